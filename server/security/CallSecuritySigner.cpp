/*
 * Signing and checking share one path: Check signs the text again and compares, so both depend on
 * the hash that the settings decipher on first use and then keep.
 */
#include "server/security/CallSecuritySigner.h"

#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"

namespace zentaro::core::networking {

std::string CallSecuritySigner::Sign(std::string_view text) {
  std::string data(text);
  data += settings_.serverHash();
  return engine::crypto::Md5Hex(data);
}

// The comparison is exact, so a signature in upper-case hex digits doesn't match.
bool CallSecuritySigner::Check(std::string_view text, std::string_view signature) { return Sign(text) == signature; }

std::string CallSecuritySigner::Md5(std::string_view text) { return engine::crypto::Md5Hex(text); }

std::string StringCipher::Decrypt(const std::string& cipherText, const std::string& key) {
  std::string plain;
  if (!engine::crypto::StringCipherDecrypt(cipherText, key, plain)) {
    // Never the texts themselves: both are secrets.
    engine::Log::Error("#networking# The stored server hash can't be deciphered; requests go out unsigned by it");
    // Failure comes back as empty text, the same as a cipher text that deciphers to nothing.
    return {};
  }
  return plain;
}

}  // namespace zentaro::core::networking
