#pragma once
// Number conversions shared by the rule libraries. Data comes from outside (JSON,
// spreadsheets), so every conversion to a 32-bit integer saturates instead of
// overflowing and a missing list entry reads as 0.
#include <cstdint>
#include <vector>

namespace zentaro {

// Saturates a 64-bit integer into the 32-bit range.
int32_t SaturateInt32(int64_t value);

// A loosely typed number as a 32-bit integer: whole numbers unchanged, fractions to the
// nearest integer with halves to the even neighbour, saturated; not-a-number reads 0.
int32_t LooseInt32(double value);

// Entry `index` of a list of loosely typed numbers; 0 past either end.
int32_t LooseEntry(const std::vector<double>& list, int64_t index);

}  // namespace zentaro
