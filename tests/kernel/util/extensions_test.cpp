/*
 * Checks the helpers that turn durations, large numbers, names, dates and languages into other
 * forms. The fixture supplies what the formatted texts depend on: a fake localisation with the
 * unit words and a fixed culture for separators. Tests on the fixture may add texts or switch the
 * culture, since both are undone after each test. The helpers for enum names, dates, ids,
 * languages and alerts use neither and are tested without it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernel/util/Extensions.h"
#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "tests/kernel/util/FakeLocalization.h"

namespace zentaro::core {
namespace {

using testing::FakeLocalization;

class ExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current culture is shared by the whole program, so its name is kept here and set again
    // in TearDown.
    previousCulture_ = engine::text::CurrentCulture().name;
    engine::text::SetCurrentCulture("en-US");
    // Billions have no entry here, so a test that prints their long name has to add it first.
    for (auto [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CM_SECOND_SHORT", "s"}, {"CM_MINUTE_SHORT", "m"}, {"CM_HOUR_SHORT", "h"}, {"CM_DAY_SHORT", "d"},
             {"CM_SECOND", "second"}, {"CM_SECONDS", "seconds"}, {"CM_MINUTE", "minute"},
             {"CM_MINUTES", "minutes"}, {"CM_HOUR", "hour"}, {"CM_HOURS", "hours"}, {"CM_A_LOT", "a lot"},
             {"CM_MILLION", "million"}, {"CM_MILLIONS", "millions"}})
      texts_.Set(key, "COMMON", text);
  }
  void TearDown() override { engine::text::SetCurrentCulture(previousCulture_); }

  // As a member it is registered before SetUp runs and stays so until after TearDown.
  FakeLocalization texts_;
  std::string previousCulture_;
};

struct TimeCase {
  int value;
  // The largest number of units to print: -1 sets no limit, and 0 still prints one, as 3605 giving
  // "1h" shows.
  int maxUnits;
  TIME_UNIT lowest;
  TIME_UNIT highest;
  const char* expected;
};

TEST_F(ExtensionsTest, ShortReadableTimeSkipsZeroUnitsAndStopsAtTheUnitLimit) {
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit, so a limit of 3 drops the second. With hours
  // as the highest unit, 360000 stays "100h" and is not carried into days. When no unit has a
  // value, the lowest one allowed is printed as zero.
  const TimeCase cases[] = {
      {0, -1, TIME_UNIT::SECOND, TIME_UNIT::DAY, "0s"},
      {0, -1, TIME_UNIT::MINUTE, TIME_UNIT::DAY, "0m"},
      {3605, -1, TIME_UNIT::SECOND, TIME_UNIT::DAY, "1h 5s"},
      {3605, 1, TIME_UNIT::SECOND, TIME_UNIT::DAY, "1h"},
      {3605, 0, TIME_UNIT::SECOND, TIME_UNIT::DAY, "1h"},
      {90061, 3, TIME_UNIT::SECOND, TIME_UNIT::DAY, "1d 1h 1m"},
      {90061, -1, TIME_UNIT::SECOND, TIME_UNIT::DAY, "1d 1h 1m 1s"},
      {360000, -1, TIME_UNIT::SECOND, TIME_UNIT::HOUR, "100h"},
      {-75, -1, TIME_UNIT::SECOND, TIME_UNIT::DAY, "-15s"},
      {59, -1, TIME_UNIT::MINUTE, TIME_UNIT::DAY, "0m"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IntExtensions::ToShortReadableTime(c.value, c.maxUnits, c.lowest, c.highest), c.expected)
        << c.value << " max " << c.maxUnits;
}

TEST_F(ExtensionsTest, LongReadableTimeUsesSingularOnlyForOne) {
  // 61 splits into one minute and one second, both singular. In 120 the seconds are zero and left
  // out, and a zero standing alone takes the plural.
  EXPECT_EQ(IntExtensions::ToLongReadableTime(61), "1 minute 1 second");
  EXPECT_EQ(IntExtensions::ToLongReadableTime(120), "2 minutes");
  EXPECT_EQ(IntExtensions::ToLongReadableTime(0), "0 seconds");
}

TEST_F(ExtensionsTest, CronometerPadsEveryUnitButTheFirst) {
  // 3725 is 3600 + 2 * 60 + 5. Without an hour unit the minutes take it all, 62 * 60 + 5, and a
  // zero first unit is still written.
  EXPECT_EQ(IntExtensions::ToCronometer(3725, TIME_UNIT::SECOND, TIME_UNIT::HOUR), "1:02:05");
  EXPECT_EQ(IntExtensions::ToCronometer(3725), "62:05");
  EXPECT_EQ(IntExtensions::ToCronometer(5), "0:05");
}

TEST_F(ExtensionsTest, FloatAndSpanDurationsAreFloored) {
  EXPECT_EQ(FloatExtensions::ToShortReadableTime(59.9f), "59s");
  EXPECT_EQ(TimeSpanExtensions::ToShortReadableTime(TimeSpan(61.99)), "1m 1s");
  // Converting a double outside the range of int is undefined in C++, so a huge value has to be
  // capped first. NaN becomes 0.
  EXPECT_EQ(FloatExtensions::FloorToSeconds(1e20), std::numeric_limits<int>::max());
  EXPECT_EQ(FloatExtensions::FloorToSeconds(std::nan("")), 0);
}

// Units begin at 100,000,000; one below that is still written out in full with separators. The
// value is then divided by its unit and given three decimals, so 123456789 becomes 123.457M.
TEST_F(ExtensionsTest, LargeNumbersTakeTheirUnit) {
  const std::pair<double, const char*> cases[] = {
      {99.5, "99.50"},           {99999999, "99,999,999"},   {100000000, "100.000M"},
      {123456789, "123.457M"},   {999000000, "999.000M"},    {1e9, "1.000B"},
      {4500000000.0, "4.500B"},  {1e123, "a lot"},           {-5, "-5.00"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(ExtensionsUtil::ToShortUnitWithUnits(value), expected) << value;

  std::string unit;
  EXPECT_EQ(ExtensionsUtil::ToShortUnit(1e9, unit), "1.000");
  EXPECT_EQ(unit, "B");
  // The last unit still applies at 1e120, whereas 1e123 lies beyond it and gives the "a lot" text.
  EXPECT_EQ(ExtensionsUtil::ToShortUnit(1e120, unit), "1.000");
  EXPECT_EQ(unit, "Nt");
}

TEST_F(ExtensionsTest, EveryLargeNumberFormatterWritesItsDecimalsUnitNameAndSuffix) {
  texts_.Set("CM_BILLION", "COMMON", "billion");
  texts_.Set("CM_BILLIONS", "COMMON", "billions");
  using Formatter = std::string (*)(double, std::string&);
  struct Case {
    const char* name;
    Formatter format;
    double value;
    const char* text;
    const char* unit;
  };
  // The formatters differ in where they drop decimals: noDecimalsIn keeps 42.25 and drops them
  // once a unit applies, noDecimals and neverDecimals drop them in both ranges. The long name
  // follows the scaled number, so 1e9 is "billion" and 1.235 is "billions". Rate suffixes are
  // written even without a unit.
  const Case cases[] = {
      {"short", &ExtensionsUtil::ToShortUnit, 42.25, "42.25", ""},
      {"short", &ExtensionsUtil::ToShortUnit, 1234567890, "1.235", "B"},
      {"noDecimals", &ExtensionsUtil::ToShortNoDecimalsUnit, 42.25, "42", ""},
      {"noDecimals", &ExtensionsUtil::ToShortNoDecimalsUnit, 1234567890, "1", "B"},
      // The scaled 2.5 is a midpoint: away from zero.
      {"noDecimals", &ExtensionsUtil::ToShortNoDecimalsUnit, 2500000000.0, "3", "B"},
      {"noDecimalsIn", &ExtensionsUtil::ToShortNoDecimalsInUnit, 42.25, "42.25", ""},
      {"noDecimalsIn", &ExtensionsUtil::ToShortNoDecimalsInUnit, 99999999, "99,999,999", ""},
      {"noDecimalsIn", &ExtensionsUtil::ToShortNoDecimalsInUnit, 1234567890, "1", "B"},
      {"neverDecimals", &ExtensionsUtil::ToShortNeverDecimalsInUnit, 42.25, "42", ""},
      {"neverDecimals", &ExtensionsUtil::ToShortNeverDecimalsInUnit, 100000000, "100", "M"},
      {"long", &ExtensionsUtil::ToLongUnit, 42.25, "42.25", ""},
      {"long", &ExtensionsUtil::ToLongUnit, 1234567890, "1.235", "billions"},
      {"long", &ExtensionsUtil::ToLongUnit, 1e9, "1.000", "billion"},
      {"longNoDecimals", &ExtensionsUtil::ToLongNoDecimalsUnit, 1234.4, "1,234", ""},
      {"longNoDecimals", &ExtensionsUtil::ToLongNoDecimalsUnit, 100000000, "100", "millions"},
      {"perSecond", &ExtensionsUtil::ToPerSecondUnit, 42.25, "42.25", "/sec"},
      {"perSecond", &ExtensionsUtil::ToPerSecondUnit, 1234567890, "1.235", "B/sec"},
      {"perMinute", &ExtensionsUtil::ToNoDecimalsPerMinuteUnit, 42.25, "42", "/min"},
      {"perMinute", &ExtensionsUtil::ToNoDecimalsPerMinuteUnit, 1234567890, "1", "B/min"},
      // Past the last unit the text stands alone, with no unit or suffix.
      {"perSecond", &ExtensionsUtil::ToPerSecondUnit, 1e123, "a lot", ""},
      {"long", &ExtensionsUtil::ToLongUnit, 1e123, "a lot", ""},
  };
  for (const Case& c : cases) {
    // Filled beforehand so that a formatter which forgets to clear the unit for small values or
    // past the last unit fails the check.
    std::string unit = "left over";
    EXPECT_EQ(c.format(c.value, unit), c.text) << c.name << " " << c.value;
    EXPECT_EQ(unit, c.unit) << c.name << " " << c.value;
  }
  EXPECT_EQ(ExtensionsUtil::ToNoDecimalsNoUnit(42.25), "42");
  // The number is still scaled; only the unit is left out.
  EXPECT_EQ(ExtensionsUtil::ToNoDecimalsNoUnit(1234567890), "1");
}

TEST_F(ExtensionsTest, TheUnitCheckLogsOneErrorLinePerValue) {
  // The plural alone is enough, because the scaled value in the line checked is 1.21 and not one.
  texts_.Set("CM_BILLIONS", "COMMON", "billions");
  std::vector<std::string> lines;
  // The sink holds a reference to the local vector, so it must be removed before the vector goes
  // out of scope. It keeps only error lines with the expected prefix, so other output cannot
  // change the count.
  int sink = engine::Log::AddSink([&lines](engine::eLogLevel level, std::string_view text) {
    if (level == engine::eLogLevel::Error && text.starts_with("unitValue: ")) lines.emplace_back(text);
  });
  ExtensionsUtil::TestUnits();
  engine::Log::RemoveSink(sink);
  // Must stop the test on failure, because the lines below index into the vector.
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[0], "unitValue: 1.21, short: 1.21, noDecimals: 1, long: 1.21, perSecond: 1.21/sec, noUnit: 1");
  EXPECT_EQ(lines[9], "unitValue: 1.21E+09, short: 1.210B, noDecimals: 1B, long: 1.210 billions, perSecond: "
                      "1.210B/sec, noUnit: 1");
}

TEST_F(ExtensionsTest, UnitNames) {
  // The value past the last unit has only a placeholder as its short name, and NONE has an empty
  // one.
  EXPECT_EQ(ExtensionsUtil::GetUnitShortName(1, ExtensionsUtil::UNIT::A_LOT), "[X]");
  EXPECT_EQ(ExtensionsUtil::GetUnitShortName(1, ExtensionsUtil::UNIT::NONE), "");
  EXPECT_EQ(ExtensionsUtil::GetUnitLongName(1, ExtensionsUtil::UNIT::MILLION), "million");
  EXPECT_EQ(ExtensionsUtil::GetUnitLongName(2, ExtensionsUtil::UNIT::MILLION), "millions");
  EXPECT_EQ(ExtensionsUtil::GetUnitLongNameKey(ExtensionsUtil::UNIT::NOVENTRIGINTILLION), "CM_NOVENTRIGINTILLION");
}

TEST_F(ExtensionsTest, DotSeparatedFollowsTheCurrentCulture) {
  EXPECT_EQ(IntExtensions::ToDotSeparated(1234567), "1,234,567");
  EXPECT_EQ(FloatExtensions::ToDotSeparated(2.5f), "2.50");
  engine::text::SetCurrentCulture("es-ES");
  EXPECT_EQ(IntExtensions::ToDotSeparated(1234567), "1.234.567");
  // The space form ignores the culture, which at this point would group with points.
  EXPECT_EQ(IntExtensions::ToSpaceSeparated(1234567), "1 234 567");
}

// The names differ in case so that each retry has something to find: SUCCESS by upper case,
// failure by lower.
enum class eResult { NONE, SUCCESS, failure };
constexpr EnumName<eResult> kResultNames[] = {
    {"NONE", eResult::NONE}, {"SUCCESS", eResult::SUCCESS}, {"failure", eResult::failure}};

TEST(StringExtensionsTest, ToEnumRetriesUpperThenLowerCase) {
  std::span<const EnumName<eResult>> names(kResultNames);
  EXPECT_EQ(StringExtensions::ToEnum<eResult>("success", eResult::NONE, names), eResult::SUCCESS);
  EXPECT_EQ(StringExtensions::ToEnum<eResult>("FAILURE", eResult::NONE, names), eResult::failure);
  // "Success" misses as written and matches once in upper case. "FAILURE" misses both ways and
  // matches only in lower case.
  EXPECT_EQ(StringExtensions::ToEnum<eResult>("Success", eResult::NONE, names), eResult::SUCCESS);
  EXPECT_EQ(StringExtensions::ToEnum<eResult>("other", eResult::NONE, names), eResult::NONE);
  // The fallback differs from the first enum value, so the result must come from the argument and
  // not from a zero default.
  EXPECT_EQ(StringExtensions::ToEnum<eResult>(std::nullopt, eResult::SUCCESS, names), eResult::SUCCESS);
}

TEST(StringExtensionsTest, JoinsAndDashes) {
  EXPECT_EQ(EnumerableExtensions::ToReadableString({"Progress", "LEVEL_2"}, "/"), "Progress/LEVEL_2");
  EXPECT_EQ(EnumerableExtensions::ToReadableString({}, "/"), "");
  // Despite the name, the separator is an underscore. It goes before an inner capital and replaces
  // a space; the case of the letters is kept, and a leading capital gets none.
  EXPECT_EQ(StringExtensions::ToDashSeparated("myValue"), "my_Value");
  EXPECT_EQ(StringExtensions::ToDashSeparated("big red dog"), "big_red_dog");
  EXPECT_EQ(StringExtensions::ToDashSeparated("A"), "A");
  EXPECT_EQ(StringExtensions::ToDashSeparated(""), "");
}

TEST(DateTimeExtensionsTest, TimestampsAndWeeks) {
  EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTimeExtensions::ToDateTime(1700000000)), 1700000000);
  EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTime{} + std::chrono::milliseconds(1999)), 1);
  // Parts of a second are cut towards zero, so -1.999 s gives -1 and not -2.
  EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTime{} - std::chrono::milliseconds(1999)), -1);
  // 2023-11-16 (a Thursday) 12:00 UTC; the Monday before is 2023-11-13 00:00.
  DateTime thursday = DateTimeExtensions::ToDateTime(1700136000);
  // Goes back to midnight of the latest such weekday: 3.5 days to Monday and 12 hours when the day
  // is Thursday itself. Friday lies ahead in that week, so the result is the one 6.5 days earlier.
  EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTimeExtensions::StartOfWeek(thursday, std::chrono::Monday)),
            1699833600);
  EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTimeExtensions::StartOfWeek(thursday, std::chrono::Thursday)),
            1700092800);
  EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTimeExtensions::StartOfWeek(thursday, std::chrono::Friday)),
            1699574400);
}

TEST(RandomIdGeneratorTest, IdsOfOneSecondDifferOnlyInTheRandomPart) {
  // A fixed seed makes the two ids the same on each run, so the inequality below cannot fail by
  // chance.
  engine::Random random(7);
  DateTime now = DateTimeExtensions::ToDateTime(1700000000);
  std::string a = RandomIdGenerator::GenerateNewId(random, now);
  std::string b = RandomIdGenerator::GenerateNewId(random, now);
  EXPECT_EQ(a.rfind("ID1700000000-", 0), 0u);
  EXPECT_EQ(b.rfind("ID1700000000-", 0), 0u);
  EXPECT_NE(a, b);
  // The prefix is 13 characters long: "ID", ten digits of the timestamp and the dash.
  long suffix = std::stol(a.substr(13));
  EXPECT_GE(suffix, 100000);
}

TEST(LanguageUtilTest, SpanishForSpanishCatalanAndBasque) {
  using engine::text::eLanguageCode;
  for (const char* language : {"Spanish", "Catalan", "Basque"})
    EXPECT_EQ(LanguageUtil::GetLanguageCode(language), eLanguageCode::ES);
  // A language without a mapping of its own falls back to English.
  for (const char* language : {"English", "French", "Unknown"})
    EXPECT_EQ(LanguageUtil::GetLanguageCode(language), eLanguageCode::EN);
}

TEST(NativeAlertTest, LogsAndNeverCallsBack) {
  engine::LogCapture log;
  bool called = false;
  NativeAlert::ShowQuitAlert([&](const std::string&) { called = true; });
  // Code that waits for the answer of this alert would wait for good, since here it is only
  // logged.
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains("ShowAlert"));
}

}  // namespace
}  // namespace zentaro::core
