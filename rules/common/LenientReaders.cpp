/*
 * Turns loosely written text and JSON numbers into plain C++ values and cuts texts at a separator.
 * The two text readers scan forward by index, stop at the first character that does not fit and
 * ignore the rest, clamping or yielding infinity when a number is too large. The JSON reader
 * instead gives no value for a number it cannot hold. No state changes between calls, so the order
 * of calls does not matter.
 */
#include "rules/common/LenientReaders.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <locale.h>

namespace zentaro {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  // The digit must lie below the base, so "a" is 10 in base 16 but -1 in base 10, which ends the
  // number there.
  return v < base ? v : -1;
}

}  // namespace

std::optional<int32_t> ReadLenientInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (IsBlank(text[i]) || text[i] == '+')) ++i;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  int base = 10;
  // More than two characters must remain, so a bare "0x" stays decimal and reads as 0, while "0xg"
  // switches to base 16, finds no digit and gives no value.
  if (text.size() - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // One above the int32 maximum is exactly the magnitude of the minimum, so "-2147483648" survives
  // whole and a positive number is cut to 2147483647 further down. Clamping at each digit also
  // keeps the 64-bit product from overflowing on long input.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  bool anyDigit = false;
  for (; i < text.size(); ++i) {
    int d = DigitValue(text[i], base);
    if (d < 0) break;
    anyDigit = true;
    magnitude = std::min<int64_t>(magnitude * base + d, kLimit);
  }
  if (!anyDigit) return std::nullopt;
  int64_t value = negative ? -magnitude : magnitude;
  value = std::min<int64_t>(value, std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(value);
}

double ReadLenientNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // Either side of the point may be empty, as in "5." or ".5", but not both.
  if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
  size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, ++expDigits;
    // An exponent without digits is left out: "2e+" reads as 2, "2e+3" as 2000.
    if (expDigits > 0) end = j;
  }
  // strtod_l under the "C" locale: "." is the point whatever the process locale says, and
  // overflow and underflow come out as infinity and zero.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  // strtod_l needs a terminated string, which a view does not promise. The cut also keeps it from
  // taking "0x10" as hexadecimal.
  std::string number(text.substr(start, end - start));
  return strtod_l(number.c_str(), nullptr, cLocale);
}

std::optional<int32_t> ReadLooseInt32(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    // Tested as uint64_t, because a large unsigned value would turn negative as int64_t and could
    // pass the range check.
    if (value.is_number_unsigned()) {
      auto u = value.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
      return static_cast<int32_t>(u);
    }
    auto i = value.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(i);
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    double rounded = std::nearbyint(d);  // the default rounding mode: halves to even
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    return static_cast<int32_t>(rounded);
  }
  return std::nullopt;
}

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would match at the same place for ever.
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  size_t from = 0;
  for (;;) {
    size_t at = text.find(separator, from);
    if (at == std::string_view::npos) {
      // The rest is added even when empty, so "a," gives "a" and "", and the result has at least
      // one piece.
      pieces.emplace_back(text.substr(from));
      return pieces;
    }
    pieces.emplace_back(text.substr(from, at - from));
    from = at + separator.size();
  }
}

}  // namespace zentaro
