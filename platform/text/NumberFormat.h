#pragma once
// Numbers as text under a culture, with the format strings the screens use.
//
// Standard formats (letter, then an optional count of decimals):
//   "N<d>"  grouped, d decimals (default 2)          1234.5 -> "1,234.50"
//   "F<d>"  ungrouped, d decimals (default 2)        1234.5 -> "1234.50"
//   "P<d>"  value times 100, d decimals, the culture's percent pattern (default 2)
//   "D<d>"  integers only: at least d digits         42 "D4" -> "0042"
//   ""      shortest text that reads back as the same value
// Custom formats of '0' (a digit always written), '#' (a digit written when needed),
// ',' between integer placeholders (grouping) and '.' (the decimal mark), with literal
// text before and after: "#0", "00", "#,0", "#,0.00", "#,0.##".
//
// Rounding: the exact binary value is rounded to the decimals written, with a midpoint
// rounded away from zero: 0.125 "N2" -> "0.13", 2.5 "N0" -> "3", -2.5 "N0" -> "-3".
// A double such as 2.675 is stored a little below 2.675, so it gives "2.67". A negative
// value that rounds to zero is written without its sign ("0", not "-0"). Floats are
// formatted from their exact value as well.
// A format this module does not understand is logged once and written as "".
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/Culture.h"

namespace engine::text {

std::string FormatNumber(double value, std::string_view format, const Culture& culture);
std::string FormatNumber(float value, std::string_view format, const Culture& culture);
std::string FormatNumber(std::int64_t value, std::string_view format, const Culture& culture);
std::string FormatNumber(int value, std::string_view format, const Culture& culture);

// The same under CurrentCulture().
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(std::int64_t value, std::string_view format);
std::string FormatNumber(int value, std::string_view format);

}  // namespace engine::text
