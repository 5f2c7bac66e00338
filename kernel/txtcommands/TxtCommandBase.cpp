/*
 * Turns the words of a script line into numbers, flags and vectors. The scalar parsers trim the
 * text, convert it and accept it only if it was used up to its end; they write the zero value
 * first, so a caller may ignore the result and still hold a defined value. The vector parsers
 * strip parentheses, split at commas and put each part through the float parser.
 */
#include "kernel/txtcommands/TxtCommandBase.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/log/Log.h"
#include "platform/log/LogText.h"

namespace zentaro::txtcommands {

namespace {

// A fixed set of six characters, so trimming does not depend on the C locale as std::isspace
// would.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a view into the caller's text, which must outlive it; text made only of white space
// gives an empty view.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The sign the parser allows in front; from_chars takes "-" but not "+".
std::string_view TakeSign(std::string_view text, bool& negative) {
  // Takes off one sign at most: "--5" leaves "-5", which the callers then reject because it does
  // not begin with a digit.
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  return text;
}

// Every piece between separators, empty ones kept.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
  // n separators give n + 1 parts: "a  b" split at a blank gives "a", "" and "b", and empty text
  // gives one empty part. The result therefore has at least one element.
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    // May equal the text's length after a trailing separator; substr accepts that and yields the
    // last empty part.
    start = at + 1;
  }
}

}  // namespace

std::vector<std::string> TxtCommandBase::SplitWords(std::string_view line) { return SplitAt(line, ' '); }

bool TxtCommandBase::TryParseFloat(std::string_view text, float& value) {
  value = 0.0f;
  bool negative = false;
  std::string_view digits = TakeSign(Trim(text), negative);
  // Only digits, a point and an exponent: no second sign, no "inf", "nan" or hexadecimal.
  if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
    return false;
  float parsed = 0.0f;
  // from_chars ignores the locale and stops at the first character it can't use, so the end check
  // below refuses "1.5x". A value too large for float, such as 1e50, is reported through ec.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed, std::chars_format::general);
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(parsed)) return false;
  value = negative ? -parsed : parsed;
  return true;
}

bool TxtCommandBase::TryParseInt(std::string_view text, int& value) {
  value = 0;
  bool negative = false;
  std::string_view digits = TakeSign(Trim(text), negative);
  if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits.front()))) return false;
  // Wider than int because the sign is applied later: "-2147483648" is first read as 2147483648,
  // which fits here and only becomes a valid int once negated. Without the sign the same digits
  // fail the range check.
  long long parsed = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  // "12.5" stops at the point and is refused, not cut to 12.
  if (ec != std::errc() || end != digits.data() + digits.size()) return false;
  if (negative) parsed = -parsed;
  if (parsed < INT32_MIN || parsed > INT32_MAX) return false;
  value = static_cast<int>(parsed);
  return true;
}

// The result tells whether the text was a bool and the value which one: "False" returns true with
// value false, while "yes" returns false with value false.
bool TxtCommandBase::TryParseBool(std::string_view text, bool& value) {
  value = false;
  const std::string_view trimmed = Trim(text);
  // Only the script text is lowered, so the word passed in must be lower case.
  auto equalsNoCase = [&](std::string_view word) {
    if (trimmed.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(trimmed[i])) != word[i]) return false;
    return true;
  };
  // An assignment, not a comparison: it stores true and returns it.
  if (equalsNoCase("true")) return value = true;
  return equalsNoCase("false");
}

// Parentheses are dropped wherever they stand, not just at the ends: "(1.5,-2,3e1)" gives "1.5",
// "-2" and "3e1".
std::vector<std::string> TxtCommandBase::GetVectorNumbers(std::string_view field) {
  std::string bare;
  bare.reserve(field.size());
  for (char c : field)
    if (c != '(' && c != ')') bare += c;
  return SplitAt(bare, ',');
}

engine::Vector2 TxtCommandBase::ParseToVector2(std::string_view field) {
  const auto parts = GetVectorNumbers(field);
  float x = 0, y = 0;
  // Parts past the second are ignored. If the second part fails, the first number is discarded
  // too.
  if (parts.size() >= 2 && TryParseFloat(parts[0], x) && TryParseFloat(parts[1], y)) return {x, y};
  engine::Log::Error("#TxtCommands# Invalid Vector2 parse from field: " + engine::LogText(field));
  return {};
}

engine::Vector3 TxtCommandBase::ParseToVector3(std::string_view field) {
  const auto parts = GetVectorNumbers(field);
  float x = 0, y = 0, z = 0;
  // The size test must come first, since it guards the three index accesses: "(1.5,-2,3e1)" gives
  // 1.5, -2 and 30, "(1,2)" the zero vector.
  if (parts.size() >= 3 && TryParseFloat(parts[0], x) && TryParseFloat(parts[1], y) && TryParseFloat(parts[2], z))
    return {x, y, z};
  return {};
}

}  // namespace zentaro::txtcommands
