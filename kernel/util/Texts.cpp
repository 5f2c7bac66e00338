#include "kernel/util/Texts.h"

namespace zentaro::core {

namespace {
const engine::text::ILocalization* g_localization = nullptr;
}

void Texts::SetLocalization(const engine::text::ILocalization* localization) { g_localization = localization; }

const engine::text::ILocalization* Texts::Localization() { return g_localization; }

std::string Texts::Get(std::string_view key, std::string_view sheet) {
  if (!g_localization) return std::string(key);
  return g_localization->Get(key, sheet);
}

}  // namespace zentaro::core
