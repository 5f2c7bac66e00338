/*
 * Turns numbers into text by working on decimal digit strings instead of doing arithmetic on the
 * value. Each call parses the format into a Pattern, gets the digits of the magnitude, and hands
 * both to Compose, which shifts, rounds, pads, groups and signs them in a fixed order. Doubles get
 * their digits from their exact binary expansion and 64-bit integers from their own decimal text,
 * so neither path rounds before Compose does. A double with an empty format skips all this and is
 * written in its shortest form. The only state kept between calls is the set of bad formats
 * already logged.
 */
#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <set>

#include "platform/log/Log.h"

namespace engine::text {
namespace {

// Standard formats cannot pass this, since they take at most two digits. It matters for long
// custom formats, whose extra decimal places are dropped without an error.
constexpr int kMaxDecimals = 99;

// What a format string asks for, whichever syntax it came in. minFrac never exceeds maxFrac:
// Compose rounds to maxFrac, and for Custom then trims trailing zeros down to minFrac. The
// defaults describe a plain integer with at least one digit.
struct Pattern {
  enum class eKind { General, Number, Fixed, Percent, Decimal, Custom };
  eKind kind = eKind::General;
  bool group = false;
  int minInt = 1;
  int minFrac = 0;
  int maxFrac = 0;
  std::string prefix;
  std::string suffix;
};

// The set lives as long as the process and is guarded by the mutex, so a bad format used on every
// frame, or from several threads, gives one log line.
void LogBadFormatOnce(std::string_view format) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> seen;
  std::lock_guard lock(mutex);
  if (seen.insert(std::string(format)).second) {
    Log::Warning("#Locale# unsupported number format \"" + std::string(format) + "\"");
  }
}

// Needs a non-empty format, which Parse ensures. Anything but a known letter with up to two digits
// returns false, so "Lv 0" goes on to be read as a custom format with the prefix "Lv ".
bool ParseStandard(std::string_view format, Pattern& pattern) {
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  std::string_view digits = format.substr(1);
  if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  // -1 marks a missing count, which differs from an explicit 0: "N" gives two decimals and "N0"
  // gives none.
  int count = -1;
  if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), count);
  switch (letter) {
    case 'N': pattern.kind = Pattern::eKind::Number; pattern.group = true; break;
    case 'F': pattern.kind = Pattern::eKind::Fixed; break;
    case 'P': pattern.kind = Pattern::eKind::Percent; pattern.group = true; break;
    case 'D': pattern.kind = Pattern::eKind::Decimal; break;
    default: return false;
  }
  if (pattern.kind == Pattern::eKind::Decimal) {
    pattern.minInt = std::max(count, 1);
  } else {
    pattern.minFrac = pattern.maxFrac = count < 0 ? 2 : count;
  }
  return true;
}

// Everything before the first placeholder and after the last is literal text. A '%' there is only
// a character: "0%" does not multiply by 100 as "P" does. In between, only placeholders, commas
// and one point are accepted. "#,0.##" gives group = true, minInt 1, minFrac 0 and maxFrac 2, so
// 1234.5 is written "1,234.5".
bool ParseCustom(std::string_view format, Pattern& pattern) {
  const auto first = format.find_first_of("0#");
  if (first == std::string_view::npos) return false;
  const auto last = format.find_last_of("0#");
  pattern.kind = Pattern::eKind::Custom;
  pattern.prefix = std::string(format.substr(0, first));
  pattern.suffix = std::string(format.substr(last + 1));
  // With no '0' before the point no integer digit is forced: "#" writes zero as an empty string
  // and "#.##" writes 0.5 as ".5".
  pattern.minInt = 0;
  bool inFraction = false;
  bool sawIntegerDigit = false;
  for (char c : format.substr(first, last - first + 1)) {
    switch (c) {
      case '0':
        if (inFraction) {
          ++pattern.maxFrac;
          pattern.minFrac = pattern.maxFrac;  // a '0' after '#' still forces everything before it
        } else {
          ++pattern.minInt;
          sawIntegerDigit = true;
        }
        break;
      case '#':
        if (inFraction) ++pattern.maxFrac; else sawIntegerDigit = true;
        break;
      case ',':
        // The comma's exact place does not matter, as Group counts threes from the right.
        if (!inFraction && sawIntegerDigit) pattern.group = true;
        break;
      case '.':
        if (inFraction) return false;
        inFraction = true;
        break;
      default:
        return false;
    }
  }
  return true;
}

bool Parse(std::string_view format, Pattern& pattern) {
  if (format.empty()) return true;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  // Standard comes first because "N0" also holds a custom placeholder and would otherwise read as
  // a literal "N" before a digit.
  if (letter >= 'A' && letter <= 'Z' && ParseStandard(format, pattern)) return true;
  pattern = Pattern{};
  return ParseCustom(format, pattern);
}

// The exact decimal digits of a finite, non-negative double. A double with binary
// exponent e has at most 53 - e digits after the point, so printing that many is exact.
void ExactDigits(double value, std::string& integer, std::string& fraction) {
  int exponent = 0;
  std::frexp(value, &exponent);
  // For 0.125 the exponent is -2, so 55 digits are printed, the surplus being zeros. The smallest
  // subnormal needs 1126, which is within the upper bound.
  const int digits = value == 0.0 ? 0 : std::clamp(53 - exponent, 0, 1130);
  // Long integer parts and long fractions do not occur together: a value of 2^53 or more prints no
  // fraction, so the buffer holds either extreme.
  char buffer[1500];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const auto point = text.find('.');
  integer = std::string(text.substr(0, point));
  fraction = point == std::string_view::npos ? std::string() : std::string(text.substr(point + 1));
}

// Rounds integer.fraction to `decimals` places, a midpoint away from zero (the digits are
// exact, so "next digit is 5 or more" is exactly that rule).
void RoundDigits(std::string& integer, std::string& fraction, int decimals) {
  const auto keep = static_cast<std::size_t>(decimals);
  if (fraction.size() <= keep) {
    fraction.append(keep - fraction.size(), '0');
    return;
  }
  const bool up = fraction[keep] >= '5';
  fraction.resize(keep);
  if (!up) return;
  // Joining both parts lets a carry cross the decimal point: 9.996 to two places becomes "999",
  // then "1000", which splits into "10" and "00".
  std::string all = integer + fraction;
  std::size_t i = all.size();
  while (i > 0) {
    --i;
    if (all[i] == '9') {
      all[i] = '0';
    } else {
      ++all[i];
      break;
    }
    if (i == 0) all.insert(all.begin(), '1');
  }
  if (all.empty()) all = "1";
  integer = all.substr(0, all.size() - keep);
  fraction = all.substr(all.size() - keep);
}

// Multiplies by 100 by moving two digits across the point, which adds no binary rounding error:
// "0" and "125" become "012" and "5". Compose strips the leading zero later.
void ShiftForPercent(std::string& integer, std::string& fraction) {
  fraction.append(fraction.size() < 2 ? 2 - fraction.size() : 0, '0');
  integer += fraction.substr(0, 2);
  fraction.erase(0, 2);
}

std::string Group(const std::string& digits, const std::string& separator) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 * separator.size());
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits left are a multiple of three: "1234567" gets one before
    // '2' and one before '5'.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out.push_back(digits[i]);
  }
  return out;
}

// Each pattern character is replaced once and inserted text is not scanned again, so separators or
// signs inside the number stay as they are.
std::string ReplacePattern(std::string_view pattern, const std::string& number, const NumberSymbols& symbols) {
  std::string out;
  for (char c : pattern) {
    if (c == 'n') out += number;
    else if (c == '%') out += symbols.percentSymbol;
    else if (c == '-') out += symbols.negativeSign;
    else out.push_back(c);
  }
  return out;
}

// The order of steps matters. The percent shift precedes rounding because the decimals count
// applies to the percentage: 0.125 "P0" becomes 12.5, then 13. Leading zeros are stripped before
// the zero test and the padding, and padding precedes grouping so that added zeros are grouped
// too.
std::string Compose(bool negative, std::string integer, std::string fraction, const Pattern& pattern,
                    const Culture& culture) {
  const NumberSymbols& symbols = culture.symbols;
  if (pattern.kind == Pattern::eKind::Percent) ShiftForPercent(integer, fraction);
  if (pattern.kind != Pattern::eKind::Decimal) RoundDigits(integer, fraction, pattern.maxFrac);
  if (pattern.kind == Pattern::eKind::Custom) {
    while (static_cast<int>(fraction.size()) > pattern.minFrac && fraction.back() == '0') fraction.pop_back();
  }
  const auto firstNonZero = integer.find_first_not_of('0');
  integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
  // Tested on the rounded digits, so -0.001 under "N2" gives "0.00" with no sign.
  const bool zero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
  if (static_cast<int>(integer.size()) < pattern.minInt) integer.insert(0, pattern.minInt - integer.size(), '0');
  std::string number = pattern.group ? Group(integer, symbols.groupSeparator) : integer;
  if (!fraction.empty()) number += symbols.decimalSeparator + fraction;
  const bool showSign = negative && !zero;
  if (pattern.kind == Pattern::eKind::Percent) {
    return ReplacePattern(showSign ? symbols.percentNegativePattern : symbols.percentPositivePattern, number, symbols);
  }
  // The sign goes before the literal prefix: -5 under "$0" is "-$5".
  return (showSign ? symbols.negativeSign : std::string()) + pattern.prefix + number + pattern.suffix;
}

// Rewrites the shortest round-trip text with the culture's symbols. The sign of an exponent is
// replaced as well, and 1e+21 comes out as "1E+21".
std::string General(double value, const NumberSymbols& symbols) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string out;
  for (const char* p = buffer; p < result.ptr; ++p) {
    if (*p == '.') out += symbols.decimalSeparator;
    else if (*p == '-') out += symbols.negativeSign;
    else if (*p == 'e') out.push_back('E');
    else out.push_back(*p);
  }
  return out;
}

// Returns true when it has written the text for a NaN or an infinity; these words do not depend on
// the culture.
bool NonFinite(double value, std::string& out) {
  if (std::isnan(value)) out = "NaN";
  else if (std::isinf(value)) out = value > 0 ? "Infinity" : "-Infinity";
  else return false;
  return true;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format, const Culture& culture) {
  std::string special;
  // Must come before the digits are taken, as ExactDigits accepts finite values only. It also
  // means the format is not examined for such values.
  if (NonFinite(value, special)) return special;
  Pattern pattern;
  // "D" is for integers only, so a double with it counts as a bad format.
  if (!Parse(format, pattern) || pattern.kind == Pattern::eKind::Decimal) {
    LogBadFormatOnce(format);
    return {};
  }
  if (pattern.kind == Pattern::eKind::General) return General(value, culture.symbols);
  pattern.maxFrac = std::min(pattern.maxFrac, kMaxDecimals);
  pattern.minFrac = std::min(pattern.minFrac, kMaxDecimals);
  std::string integer, fraction;
  ExactDigits(std::fabs(value), integer, fraction);
  return Compose(std::signbit(value), std::move(integer), std::move(fraction), pattern, culture);
}

// Widening to double is exact, so the float's own value decides the rounding.
std::string FormatNumber(float value, std::string_view format, const Culture& culture) {
  return FormatNumber(static_cast<double>(value), format, culture);
}

std::string FormatNumber(std::int64_t value, std::string_view format, const Culture& culture) {
  Pattern pattern;
  if (!Parse(format, pattern)) {
    LogBadFormatOnce(format);
    return {};
  }
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the lowest int64 valid: its magnitude,
  // 9223372036854775808, does not fit in int64_t.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (pattern.kind == Pattern::eKind::General) pattern = Pattern{};  // plain digits
  pattern.maxFrac = std::min(pattern.maxFrac, kMaxDecimals);
  pattern.minFrac = std::min(pattern.minFrac, kMaxDecimals);
  pattern.minInt = std::min(pattern.minInt, kMaxDecimals);
  // The digits come from the integer itself, since a double could not hold every value above 2^53.
  // The empty fraction is padded with zeros where the format wants decimals.
  return Compose(negative, std::to_string(magnitude), std::string(), pattern, culture);
}

std::string FormatNumber(int value, std::string_view format, const Culture& culture) {
  return FormatNumber(static_cast<std::int64_t>(value), format, culture);
}

std::string FormatNumber(double value, std::string_view format) { return FormatNumber(value, format, CurrentCulture()); }
std::string FormatNumber(float value, std::string_view format) { return FormatNumber(value, format, CurrentCulture()); }
std::string FormatNumber(std::int64_t value, std::string_view format) {
  return FormatNumber(value, format, CurrentCulture());
}
std::string FormatNumber(int value, std::string_view format) { return FormatNumber(value, format, CurrentCulture()); }

}  // namespace engine::text
