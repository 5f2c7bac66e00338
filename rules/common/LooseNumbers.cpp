/*
 * Narrows 64-bit integers and doubles to int32_t by clamping at the ends of the range, so that a
 * list entry of whatever size can be read without overflow.
 */
#include "rules/common/LooseNumbers.h"

#include <cmath>
#include <limits>

namespace zentaro {

int32_t SaturateInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t LooseInt32(double value) {
  // NaN compares false with both limits below and would reach the cast, which is undefined for it;
  // infinities are caught by those comparisons.
  if (std::isnan(value)) return 0;
  // nearbyint follows the default rounding mode, which rounds halves to even.
  const double rounded = std::nearbyint(value);
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(rounded);
}

int32_t LooseEntry(const std::vector<double>& list, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(list.size())) return 0;
  return LooseInt32(list[static_cast<size_t>(index)]);
}

}  // namespace zentaro
