/*
 * Packs text for transport by deflating it and then Base64-encoding the bytes, and undoes the two
 * steps in reverse. Unpacking runs as a chain of gates: alphabet check, Base64 decoding, inflation
 * under a size limit, then a UTF-8 check. Whichever gate fails, the caller receives the input text
 * back.
 */
#include "kernel/compression/ZipWrapper.h"

#include "platform/log/Log.h"

namespace zentaro::compression {
namespace {

bool IsBase64Text(std::string_view s) {
  for (unsigned char c : s) {
    const bool digit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                       c == '/' || c == '=';
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    // A JSON object stops here at its opening brace, but a bare word such as "hello" passes and is
    // left to the later gates.
    if (!digit && !blank) return false;
  }
  return true;
}

// Strict: overlong forms, surrogates and code points above U+10FFFF are not text.
bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Must precede the loop, which would otherwise read past the end on a cut-off sequence.
    if (i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 decode to 0 with length 2, below the minimum 0x80, so they are refused; E2
    // 82 AC gives 0x20AC and passes.
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::string ZipWrapper::CompressString(std::string_view s) {
  return engine::crypto::Base64Encode(engine::crypto::DeflateRaw(s));
}

std::string ZipWrapper::DecompressToString(std::string_view s, std::size_t maxSize) {
  // Plain JSON is the usual uncompressed input; it is answered without a failure logged.
  if (s.empty() || !IsBase64Text(s)) return std::string(s);
  std::string packed;
  if (!engine::crypto::Base64Decode(s, packed)) return std::string(s);
  std::string text;
  if (!engine::crypto::InflateRaw(packed, text, maxSize)) {
    // The platform logged why; this says what the caller gets.
    engine::Log::Warning("#Compression# Text of " + std::to_string(s.size()) +
                         " characters is not a compressed text within the size limit; answered unchanged");
    return std::string(s);
  }
  if (!IsValidUtf8(text)) return std::string(s);
  return text;
}

}  // namespace zentaro::compression
