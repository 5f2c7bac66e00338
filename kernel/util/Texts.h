#pragma once
// The localisation table the kernel's static text helpers read. The game sets it once at
// start; until then (and in tests that set none) a key reads as itself.
#include <string>
#include <string_view>

#include "platform/text/Localization.h"

namespace zentaro::core {

class Texts {
 public:
  static void SetLocalization(const engine::text::ILocalization* localization);
  static const engine::text::ILocalization* Localization();
  static std::string Get(std::string_view key, std::string_view sheet);
};

}  // namespace zentaro::core
