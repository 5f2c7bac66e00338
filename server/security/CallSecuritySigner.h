#pragma once
#include "server/security/ISecuritySigner.h"
#include "server/settings/CoreServerSettings.h"

namespace zentaro::core::networking {

class CallSecuritySigner final : public ISecuritySigner {
 public:
  explicit CallSecuritySigner(CoreServerSettings& settings) : settings_(settings) {}

  // MD5 of the text followed by the plain signing hash, as 32 lower-case hex digits.
  std::string Sign(std::string_view text) override;
  bool Check(std::string_view text, std::string_view signature) override;
  std::string Md5(std::string_view text) override;

 private:
  CoreServerSettings& settings_;
};

// The cipher that the stored signing hash is kept under.
struct StringCipher {
  static std::string Decrypt(const std::string& cipherText, const std::string& key);
};

}  // namespace zentaro::core::networking
