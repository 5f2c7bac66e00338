/*
 * Fixes the exact text that FormatNumber gives for doubles, floats and integers under standard
 * formats such as N2, custom patterns such as "#,0.##" and a range of cultures. Most double cases
 * sit in one parameter table, where Pick turns a culture name into a Culture. The separate tests
 * cover integers, extremes, refused formats and the overloads that use the current culture. That
 * culture is state shared beyond a single test, so the test that switches it also puts it back.
 */
#include "platform/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/log/Log.h"

namespace engine::text {
namespace {

// Uses EXPECT rather than ASSERT because a fatal assertion can't be used in a function that
// returns a value. The invariant fallback lets an unknown name fail the test without a null
// pointer being dereferenced.
const Culture& Named(const char* name) {
  const Culture* culture = Culture::Find(name);
  EXPECT_NE(culture, nullptr) << name;
  return culture != nullptr ? *culture : Culture::Invariant();
}

struct DoubleCase {
  double value;
  const char* format;
  const char* culture;  // "" = invariant, "blank" = blank-grouped invariant
  const char* expected;
};

// The names are compared as string_view because == on two const char* would compare addresses, not
// text.
const Culture& Pick(const char* name) {
  if (std::string_view(name).empty()) return Culture::Invariant();
  if (std::string_view(name) == "blank") return Culture::BlankGroupedInvariant();
  return Named(name);
}

class DoubleFormats : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleFormats, Text) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatNumber(c.value, c.format, Pick(c.culture)), c.expected)
      << c.value << " " << c.format << " " << c.culture;
}

// Midpoint results depend on what a double really holds: 0.125 is exact and goes up to 0.13, while
// 2.675 is stored slightly below its decimal value and gives 2.67. Rounding can carry into a new
// group (999.999999 gives 1,000.00), and a negative that rounds to zero loses its sign. P
// multiplies by 100 before rounding, so 0.125 is 12.5% with P1 and 13% with P0. The Russian and
// French groups use no-break spaces written as UTF-8 bytes, with the literals split so that the
// digits after them don't join the escape.
INSTANTIATE_TEST_SUITE_P(
    Cultures, DoubleFormats,
    ::testing::Values(
        // Grouping and decimal marks by culture.
        DoubleCase{99999999, "N0", "en-US", "99,999,999"},
        DoubleCase{1234567.891, "N2", "en-US", "1,234,567.89"},
        DoubleCase{1234567.891, "N2", "es-ES", "1.234.567,89"},
        DoubleCase{1234567.891, "N2", "de-DE", "1.234.567,89"},
        DoubleCase{1234567.891, "N2", "ru-RU", "1\xc2\xa0" "234\xc2\xa0" "567,89"},
        DoubleCase{1234567.891, "N2", "fr-FR", "1\xe2\x80\xaf" "234\xe2\x80\xaf" "567,89"},
        DoubleCase{1234567.891, "N2", "", "1,234,567.89"},
        DoubleCase{1234567.891, "#,0.00", "blank", "1 234 567.89"},
        DoubleCase{1234567, "#,0", "blank", "1 234 567"},
        DoubleCase{123.4567, "N3", "en-US", "123.457"},
        DoubleCase{999.999999, "N2", "en-US", "1,000.00"},
        DoubleCase{0.5, "N2", "en-US", "0.50"},
        DoubleCase{1000, "N2", "es-ES", "1.000,00"},
        DoubleCase{-2000000000, "N0", "en-US", "-2,000,000,000"},
        DoubleCase{1234.5, "F2", "en-US", "1234.50"},
        DoubleCase{1234.5, "N", "en-US", "1,234.50"},
        // Midpoints go away from zero; near-midpoints follow the exact binary value.
        DoubleCase{0.125, "N2", "en-US", "0.13"},
        DoubleCase{2.5, "N0", "en-US", "3"},
        DoubleCase{3.5, "N0", "en-US", "4"},
        DoubleCase{-2.5, "N0", "en-US", "-3"},
        DoubleCase{2.675, "N2", "en-US", "2.67"},
        DoubleCase{1.005, "N2", "en-US", "1.00"},
        DoubleCase{9.995, "N2", "en-US", "9.99"},
        DoubleCase{9.9951, "N2", "en-US", "10.00"},
        DoubleCase{-0.4, "N0", "en-US", "0"},
        DoubleCase{-0.001, "N2", "en-US", "0.00"},
        // Custom patterns.
        DoubleCase{7, "#0", "", "7"},
        DoubleCase{0, "#0", "", "0"},
        DoubleCase{5, "00", "", "05"},
        DoubleCase{62, "00", "", "62"},
        DoubleCase{99.5, "#,0.##", "en-US", "99.5"},
        DoubleCase{150.25, "#,0", "en-US", "150"},
        DoubleCase{12.5, "#,0.#", "en-US", "12.5"},
        DoubleCase{12.0, "#,0.##", "en-US", "12"},
        DoubleCase{12.5, "#,0.##", "es-ES", "12,5"},
        DoubleCase{1234.5, "#,0.00", "de-DE", "1.234,50"},
        DoubleCase{0.999, "#,0.##", "en-US", "1"},
        DoubleCase{-12.5, "#,0.#", "en-US", "-12.5"},
        DoubleCase{3, "x#0", "", "x3"},
        // Percent.
        DoubleCase{0.125, "P1", "en-US", "12.5%"},
        DoubleCase{0.125, "P0", "en-US", "13%"},
        DoubleCase{0.5, "P2", "", "50.00 %"},
        DoubleCase{0.125, "P1", "es-ES", "12,5 %"},
        DoubleCase{0.125, "P1", "tr-TR", "%12,5"},
        DoubleCase{-0.125, "P1", "en-US", "-12.5%"},
        DoubleCase{123.456, "P0", "en-US", "12,346%"},
        // Shortest text.
        DoubleCase{0.1, "", "en-US", "0.1"},
        DoubleCase{2.5, "", "es-ES", "2,5"}));

TEST(NumberFormat, FloatsUseTheirExactValue) {
  // 123.456789f is stored as 123.456787109375.
  EXPECT_EQ(FormatNumber(123.456789f, "N3", Named("en-US")), "123.457");
  EXPECT_EQ(FormatNumber(0.125f, "N2", Named("en-US")), "0.13");
  // Floats near 1e9 are 64 apart, so 1000000010 is stored as exactly 1000000000 and the ten is
  // gone before formatting starts.
  EXPECT_EQ(FormatNumber(1.00000001e9f, "N3", Named("en-US")), "1,000,000,000.000");
}

TEST(NumberFormat, Integers) {
  const Culture& us = Named("en-US");
  EXPECT_EQ(FormatNumber(1234567, "N0", us), "1,234,567");
  EXPECT_EQ(FormatNumber(-1234567, "N0", Named("es-ES")), "-1.234.567");
  EXPECT_EQ(FormatNumber(42, "N2", us), "42.00");
  EXPECT_EQ(FormatNumber(3, "#0", us), "3");
  // The zeros in "00" set a least width, not a greatest one: 5 is padded to 05, but 123 keeps its
  // three digits.
  EXPECT_EQ(FormatNumber(5, "00", us), "05");
  EXPECT_EQ(FormatNumber(123, "00", us), "123");
  EXPECT_EQ(FormatNumber(42, "D4", us), "0042");
  EXPECT_EQ(FormatNumber(-42, "", us), "-42");
  EXPECT_EQ(FormatNumber(0, "N0", us), "0");
  // The magnitude of this value is one more than the largest int64, so negating it in 64 bits
  // before printing the digits would overflow.
  EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min(), "N0", us),
            "-9,223,372,036,854,775,808");
  EXPECT_EQ(FormatNumber(1234567, "#,0", Culture::BlankGroupedInvariant()), "1 234 567");
}

TEST(NumberFormat, ExtremesAndNonFinite) {
  const Culture& us = Named("en-US");
  // Too large for any 64-bit integer but exact as a double, so the digits can't come from a cast
  // to an integer.
  EXPECT_EQ(FormatNumber(1e21, "N0", us), "1,000,000,000,000,000,000,000");
  // The largest double has 309 digits before the point; groups of three need 102 commas, and 309 +
  // 102 = 411.
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::max(), "N0", us).size(), 411u);
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::denorm_min(), "N2", us), "0.00");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "N2", us), "NaN");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "N2", us), "-Infinity");
}

TEST(NumberFormat, UnsupportedFormatIsLoggedOnceAndEmpty) {
  LogCapture capture;
  EXPECT_EQ(FormatNumber(1.0, "Q7", Named("en-US")), "");
  EXPECT_EQ(FormatNumber(1.0, "Q7", Named("en-US")), "");
  // D is a valid format for integers, as D4 shows above, but a double is refused with an empty
  // text, the same as for an unknown letter.
  EXPECT_EQ(FormatNumber(1.0, "D2", Named("en-US")), "");  // integers only
  EXPECT_EQ(capture.Count("unsupported number format \"Q7\""), 1u);
}

TEST(NumberFormat, CurrentCultureOverloadsFollowTheSwitch) {
  const Culture& before = CurrentCulture();
  ASSERT_TRUE(SetCurrentCulture("es-ES"));
  EXPECT_EQ(FormatNumber(1234.5, "N2"), "1.234,50");
  EXPECT_EQ(FormatNumber(1234, "N0"), "1.234");
  ASSERT_TRUE(SetCurrentCulture("en-US"));
  EXPECT_EQ(FormatNumber(1234.5f, "N2"), "1,234.50");
  // The setting outlasts this test, so later tests in the same process would otherwise start with
  // en-US instead of the culture they expect.
  SetCurrentCulture(before);
}

}  // namespace
}  // namespace engine::text
