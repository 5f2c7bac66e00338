/*
 * Checks the guards placed around the JSON library: a depth limit applied to the raw text, integer
 * reads that refuse values their type can't hold, and shortened excerpts. The depth check scans
 * characters without parsing, so most of its cases are about telling real brackets from those
 * inside strings. Integer reads come in two forms, one returning a status and one throwing the
 * library's own exceptions.
 */
#include "platform/json/JsonLimits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace engine::json_limits {
namespace {

using nlohmann::json;

// Gives, for 3 levels, "[[[" followed by "]]]".
std::string Nested(int levels, char open = '[', char close = ']') {
  return std::string(static_cast<size_t>(levels), open) + std::string(static_cast<size_t>(levels), close);
}

TEST(JsonLimits, RefusesNestingBeyondTheLimitBeforeParsing) {
  struct Case {
    const char* name;
    std::string text;
    bool within;
  };
  // Mixed kinds share one count: 200 arrays and 57 objects make 257, one too many. In the
  // even-backslash case the string really ends, so the outer bracket plus 256 more also gives 257.
  // Closers at the front must not take the count below zero, or 300 of them would hide the 257
  // openers after them.
  const Case cases[] = {
      {"arrays at the limit", Nested(kMaxDepth), true},
      {"arrays one beyond", Nested(kMaxDepth + 1), false},
      {"objects and arrays mixed", std::string(200, '[') + std::string(57, '{'), false},
      {"brackets inside a text", "[\"" + std::string(1000, '[') + "\"]", true},
      {"an escaped quote keeps the text open", "[\"\\\"" + std::string(1000, '{') + "\"]", true},
      {"an odd run of backslashes escapes the quote", "[\"a\\\\\\\"" + std::string(1000, '[') + "\"]", true},
      {"an even run of backslashes ends the text", "[\"a\\\\\"," + Nested(kMaxDepth) + "]", false},
      {"texts one after another", "[\"\",\"\\\\\",\"x\"," + Nested(kMaxDepth) + "]", false},
      {"a text never closed hides the rest", "[\"" + Nested(kMaxDepth + 1), true},
      {"closers first do not buy depth", std::string(300, ']') + Nested(kMaxDepth + 1), false},
      {"seventy thousand levels", Nested(70000), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithinDepth(c.text), c.within) << c.name;
    json parsed;
    std::string error;
    const bool ok = Parse(c.text, parsed, error);
    // Parse results are checked for refused texts only, because a text within the depth limit may
    // still be invalid JSON, such as the one with an unclosed string.
    if (!c.within) {
      EXPECT_FALSE(ok) << c.name;
      EXPECT_EQ(error, "JSON text nested deeper than 256 levels.") << c.name;
      EXPECT_TRUE(ParseOrDiscard<nlohmann::ordered_json>(c.text).is_discarded()) << c.name;
    }
  }
  json parsed;
  std::string error;
  // Ordinary syntax errors still come through with the library's message, and a failed parse
  // doesn't spoil the same variables for the next one.
  EXPECT_FALSE(Parse("{\"a\":", parsed, error));
  EXPECT_NE(error.find("parse error"), std::string::npos) << error;
  EXPECT_TRUE(Parse(Nested(kMaxDepth), parsed, error));
}

TEST(JsonLimits, IntegersOutsideTheirTypeAreRefused) {
  struct Case {
    const char* text;
    eIntegerRead int32;
    eIntegerRead int64;
    eIntegerRead uint64;
  };
  using enum eIntegerRead;
  // The decimal forms probe the edges where doubles round. 9223372036854775808.0 is 2^63, one past
  // the int64 maximum, and a comparison with that maximum converted to double would let it
  // through. Its negative is exactly the int64 minimum and fits.
  const Case cases[] = {
      {"0", Ok, Ok, Ok},
      {"2147483647", Ok, Ok, Ok},
      {"2147483648", OutOfRange, Ok, Ok},
      {"-2147483648", Ok, Ok, OutOfRange},
      {"-2147483649", OutOfRange, Ok, OutOfRange},
      {"9223372036854775807", OutOfRange, Ok, Ok},
      {"18446744073709551615", OutOfRange, OutOfRange, Ok},
      {"2147483647.0", Ok, Ok, Ok},
      {"2147483648.0", OutOfRange, Ok, Ok},
      {"-2147483648.0", Ok, Ok, OutOfRange},
      {"9223372036854775808.0", OutOfRange, OutOfRange, Ok},
      {"-9223372036854775808.0", OutOfRange, Ok, OutOfRange},
      {"18446744073709551616.0", OutOfRange, OutOfRange, OutOfRange},
      {"1e300", OutOfRange, OutOfRange, OutOfRange},
      {"-1e300", OutOfRange, OutOfRange, OutOfRange},
      {"2.5", NotWhole, NotWhole, NotWhole},
      {"\"7\"", NotNumber, NotNumber, NotNumber},
      {"null", NotNumber, NotNumber, NotNumber},
  };
  for (const Case& c : cases) {
    const json value = json::parse(c.text);
    // 11 appears in none of the cases, so finding it afterwards proves the target was not written.
    int32_t i32 = 11;
    int64_t i64 = 11;
    uint64_t u64 = 11;
    EXPECT_EQ(ReadInteger(value, i32), c.int32) << c.text;
    EXPECT_EQ(ReadInteger(value, i64), c.int64) << c.text;
    EXPECT_EQ(ReadInteger(value, u64), c.uint64) << c.text;
    if (c.int32 != Ok) {
      EXPECT_EQ(i32, 11) << c.text << ": a failed read leaves the target";
    }
  }
  int32_t cut = 0;
  // Truncation goes toward zero, so -2.9 becomes -2 and not -3.
  EXPECT_EQ(ReadInteger(json::parse("-2.9"), cut, eFraction::Truncate), eIntegerRead::Ok);
  EXPECT_EQ(cut, -2);
}

TEST(JsonLimits, GetIntegerThrowsTheLibrarysErrors) {
  // Unlike ReadInteger without a fraction mode, which reports 2.5 as NotWhole, this form drops the
  // fraction.
  EXPECT_EQ(GetInteger<int>(json::parse("3.9")), 3);
  EXPECT_THROW(GetInteger<int>(json::parse("1e300")), json::out_of_range);
  EXPECT_THROW(GetInteger<int>(json::parse("\"x\"")), json::type_error);
  std::vector<int> list;
  EXPECT_NO_THROW(GetTo(json::parse("[1,2]"), list));
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

TEST(JsonLimits, ExcerptsAreCut) {
  const json big = json(std::string(1000, 'x'));
  // Uncut, the text would be 1002 characters: a thousand plus two quotes.
  EXPECT_EQ(Excerpt(big).size(), 203u);
  EXPECT_EQ(Excerpt(json::parse("[1,2]")), "[1,2]");
}

}  // namespace
}  // namespace engine::json_limits
