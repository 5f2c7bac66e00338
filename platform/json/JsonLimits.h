#pragma once
// Limits for JSON that comes from outside the program (files, server replies, requests).
//
// Copying, comparing, writing or walking a parsed tree recurses once per level, so a text
// nested tens of thousands of levels deep would exhaust the stack. Every reader of outside
// text parses it through Parse (or checks WithinDepth first), which refuses nesting beyond
// kMaxDepth before anything is built. Numbers meant as integers are read with ReadInteger,
// which refuses values outside the target type instead of converting them.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/json/Nlohmann.h"

namespace engine::json_limits {

// The deepest nesting of arrays and objects accepted from outside text.
inline constexpr int kMaxDepth = 256;

// Whether no array or object in the text nests deeper than kMaxDepth. Only the nesting is
// counted (strings skipped), so a malformed text may pass and then fail to parse.
bool WithinDepth(std::string_view text);

// The refusal text for a nesting beyond kMaxDepth.
std::string TooDeepMessage();

// Parses outside text into `out`; false, with the parser's reason or the depth refusal in
// `error`, when it is malformed or nested too deep. Never throws.
template <class J>
bool Parse(std::string_view text, J& out, std::string& error) {
  if (!WithinDepth(text)) {
    error = TooDeepMessage();
    return false;
  }
  try {
    out = J::parse(text.begin(), text.end());
    return true;
  } catch (const typename J::exception& e) {
    error = e.what();
    return false;
  }
}

// Parses outside text; discarded when malformed or too deep, like J::parse(text, nullptr, false).
template <class J>
J ParseOrDiscard(std::string_view text) {
  if (!WithinDepth(text)) return J(J::value_t::discarded);
  return J::parse(text.begin(), text.end(), nullptr, false);
}

enum class eFraction { Refuse, Truncate };
enum class eIntegerRead { Ok, NotNumber, NotWhole, OutOfRange };

// A JSON number as an integer of type T. A float is refused when not finite; a fraction is
// refused or cut toward zero as asked. Anything outside T's range is OutOfRange, `out`
// untouched on every failure.
template <class T, class J>
eIntegerRead ReadInteger(const J& value, T& out, eFraction fraction = eFraction::Refuse) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  using Limits = std::numeric_limits<T>;
  if (value.is_number_unsigned()) {
    const auto u = value.template get<uint64_t>();
    if (u > static_cast<uint64_t>(Limits::max())) return eIntegerRead::OutOfRange;
    out = static_cast<T>(u);
    return eIntegerRead::Ok;
  }
  if (value.is_number_integer()) {
    const auto i = value.template get<int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (i < static_cast<int64_t>(Limits::min()) || i > static_cast<int64_t>(Limits::max()))
        return eIntegerRead::OutOfRange;
    } else {
      if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(Limits::max())) return eIntegerRead::OutOfRange;
    }
    out = static_cast<T>(i);
    return eIntegerRead::Ok;
  }
  if (value.is_number_float()) {
    double d = value.template get<double>();
    if (!std::isfinite(d)) return eIntegerRead::NotWhole;
    if (d != std::trunc(d)) {
      if (fraction == eFraction::Refuse) return eIntegerRead::NotWhole;
      d = std::trunc(d);
    }
    // max + 1 is a power of two, exact as a double; max itself rounds up to it, so the
    // upper bound is exclusive (2^63 and 2^64 are out).
    const double upper = (static_cast<double>(Limits::max() / 2) + 1.0) * 2.0;
    if (d < static_cast<double>(Limits::min()) || d >= upper) return eIntegerRead::OutOfRange;
    out = static_cast<T>(d);
    return eIntegerRead::Ok;
  }
  return eIntegerRead::NotNumber;
}

// The value's text for a log line, cut to about `limit` characters.
template <class J>
std::string Excerpt(const J& value, size_t limit = 200) {
  std::string text = value.dump(-1, ' ', false, J::error_handler_t::replace);
  if (text.size() > limit) text = text.substr(0, limit) + "...";
  return text;
}

// ReadInteger for readers that report through the JSON library's exceptions: throws its
// type_error for a value that is not a number and out_of_range for one that does not fit.
// A fraction is cut toward zero, as the library's own conversion does.
template <class T, class J>
T GetInteger(const J& value) {
  T out{};
  switch (ReadInteger(value, out, eFraction::Truncate)) {
    case eIntegerRead::Ok:
      return out;
    case eIntegerRead::NotNumber:
      throw J::type_error::create(302, std::string("type must be number, but is ") + value.type_name(), &value);
    case eIntegerRead::NotWhole:
    case eIntegerRead::OutOfRange:
      break;
  }
  throw J::out_of_range::create(406, "number " + Excerpt(value) + " does not fit an integer of " +
                                         std::to_string(sizeof(T) * 8) + " bits",
                                &value);
}

// value.get_to(field), with an integer field read through GetInteger.
template <class J, class T>
void GetTo(const J& value, T& field) {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    field = GetInteger<T>(value);
  } else {
    value.get_to(field);
  }
}

}  // namespace engine::json_limits
