#pragma once
// Named layers (0 to 31) for raycasts and rendering. "Default" is layer 0; any other name
// gets the next free number the first time it is asked for, so scene files and code can
// both use names ("Gameplay").
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // The layer of that name, made on first use; -1 when all 32 are taken.
  static int NameToLayer(std::string_view name);
  // The layer of that name if it has one, without making it; -1 otherwise.
  static int FindLayer(std::string_view name);
  // The number the `n`-th name still to be made (from 0) would get; -1 when there is none.
  static int FreeLayer(int n);
  // Empty for a number without a name.
  static std::string LayerToName(int layer);
  static uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
};

}  // namespace engine
