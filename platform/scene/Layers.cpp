/*
 * Keeps one table of layer names for the whole program, in which a name's index is its number and
 * an empty string marks a free slot.
 */
#include "platform/scene/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  if (name.empty()) return -1;
  for (int i = 1; i < kCount; ++i)
    if (names[static_cast<size_t>(i)].empty()) {
      names[static_cast<size_t>(i)] = std::string(name);
      return i;
    }
  return -1;
}

int Layers::FindLayer(std::string_view name) {
  // Without this check, an empty name would match the first free slot.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

int Layers::FreeLayer(int n) {
  const auto& names = Names();
  // The count drops at free slots alone: with 0, 1 and 3 taken, n = 1 passes 2 and returns 4.
  for (int i = 1; i < kCount; ++i)
    if (names[static_cast<size_t>(i)].empty() && n-- == 0) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

}  // namespace engine
