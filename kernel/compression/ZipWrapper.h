#pragma once
// Text to one line of Base64 over raw DEFLATE and back: the form the remote save is sent
// and stored in. Decompressing accepts text that was never compressed (a plain JSON copy).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/crypto/Crypto.h"

namespace zentaro::compression {

class ZipWrapper {
 public:
  // The largest inflated text accepted from outside; a bigger one is answered unchanged, so a
  // few bytes of hostile input cannot exhaust memory.
  static constexpr std::size_t kMaxDecompressedSize = engine::crypto::kDefaultInflateLimit;

  ZipWrapper() = default;

  // UTF-8 bytes, raw DEFLATE at best compression, standard Base64 with padding, no line breaks.
  static std::string CompressString(std::string_view s);
  // The inflated text, or `s` itself when it is not Base64 of a raw DEFLATE stream of UTF-8
  // text, or when it would inflate above `maxSize`. Never fails.
  static std::string DecompressToString(std::string_view s, std::size_t maxSize = kMaxDecompressedSize);
};

}  // namespace zentaro::compression
