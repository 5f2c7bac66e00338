#pragma once
#include <string>
#include <string_view>

namespace zentaro::core::networking {

// The request signature that the server checks.
class ISecuritySigner {
 public:
  virtual ~ISecuritySigner() = default;
  virtual std::string Sign(std::string_view text) = 0;
  virtual bool Check(std::string_view text, std::string_view signature) = 0;
  virtual std::string Md5(std::string_view text) = 0;
};

}  // namespace zentaro::core::networking
