// Base64 and raw inflate, alone and as the remote save's text form (Base64 of raw DEFLATE),
// with their round trips.
#include "kernel/compression/ZipWrapper.h"
#include "platform/crypto/Crypto.h"
#include "tests/fuzz/FuzzSupport.h"

namespace crypto = engine::crypto;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexmoor_fuzz::QuietLog();
  const std::string_view bytes = vexmoor_fuzz::Text(data, size);
  constexpr size_t kCap = 1u << 20;

  std::string decoded;
  if (crypto::Base64Decode(bytes, decoded)) {
    std::string inflated;
    crypto::InflateRaw(decoded, inflated, kCap);
  }
  std::string inflated;
  if (crypto::InflateRaw(bytes, inflated, kCap)) vexmoor_fuzz::Require(inflated.size() <= kCap);
  zentaro::compression::ZipWrapper::DecompressToString(bytes, kCap);

  // What is written reads back unchanged.
  std::string back;
  vexmoor_fuzz::Require(crypto::Base64Decode(crypto::Base64Encode(bytes), back) && back == bytes);
  vexmoor_fuzz::Require(crypto::InflateRaw(crypto::DeflateRaw(bytes), back, bytes.size() + 1) && back == bytes);
  return 0;
}
