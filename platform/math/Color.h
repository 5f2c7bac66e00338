#pragma once
// An RGBA colour, each channel 0 to 1; white by default.
namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

}  // namespace engine
