/*
 * Pins down how amounts, percentages, distances and colours turn into what the player sees. The
 * money tests run under a fixed culture and a small set of unit names, because separators and long
 * names depend on both. Limits are tested at and just below the value where the text changes form,
 * and the unit helpers are checked apart from the full texts they relate to.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/util/MoneyUtils.h"
#include "platform/text/Culture.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "ui/framework/game/ColorLibrary.h"

namespace zentaro::core::formatting_test {
namespace {

class MoneyText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name is saved before the switch, so TearDown can restore the culture even when a test
    // has changed it again.
    previous_ = engine::text::CurrentCulture().name;
    engine::text::SetCurrentCulture("en-US");
    // The unit names carry their own leading space, which is what separates them from the number
    // in "1.50 millions".
    texts_.Set("CM_MILLION", "COMMON", " million");
    texts_.Set("CM_MILLIONS", "COMMON", " millions");
    texts_.Set("CM_BILLIONS", "COMMON", " billions");
    texts_.Set("CM_A_LOT", "COMMON", "a lot");
    texts_.Set("CM_PER_HOUR", "COMMON", "/h");
  }
  void TearDown() override { engine::text::SetCurrentCulture(previous_); }
  std::string previous_;
  testing::FakeLocalization texts_;
};

using F = MoneyUtils::FORMAT;

TEST_F(MoneyText, ReadableMoneyFollowsTheThresholdsAndUnitSteps) {
  struct Case {
    double money;
    F format;
    const char* text;
  };
  const Case cases[] = {
      {99999999, F::A, "99,999,999"},     {100000000, F::A, "100.00M"},
      {999999999, F::A, "1,000.00M"},     {999999, F::B, "999,999"},
      {1000000, F::B, "1.00M"},           {1500000, F::B, "1.50M"},
      {2500000000, F::B, "2,500.00M"},    {10000000000, F::B, "10.00B"},
      {123456789012, F::B, "123.46B"},    {1e13, F::B, "10.00T"},
      {-2000000000, F::B, "-2,000,000,000"}, {0, F::A, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(MoneyUtils::ToReadableMoney(c.money, c.format, true), c.text) << c.money;
  EXPECT_EQ(MoneyUtils::ToReadableMoney(1500000, F::B, false), "1.50 millions");
  // The long name is asked for with the amount, which is never exactly 1 here.
  EXPECT_EQ(MoneyUtils::ToReadableMoney(1000000, F::B, false), "1.00 millions");
  EXPECT_EQ(MoneyUtils::ToReadableMoneyDelta(0.0, F::A, true), "+0");
  EXPECT_EQ(MoneyUtils::ToReadableMoneyDelta(-5.0, F::A, true), "-5");
  EXPECT_EQ(MoneyUtils::ToReadableMoneyDelta(1500000, F::B, true), "+1.50M");
}

// Nt stands for 1e120, so 5e122 still fits in it. From 1e123 on, infinity included, the text
// replaces the number altogether.
TEST_F(MoneyText, TheLargestUnitIsNtAndBeyondItALotAlone) {
  const std::string nt = MoneyUtils::ToReadableMoney(5e122, F::A, true);
  EXPECT_EQ(nt.substr(nt.size() - 2), "Nt");
  EXPECT_EQ(MoneyUtils::ToReadableMoney(1e123, F::A, true), "a lot");
  EXPECT_EQ(MoneyUtils::ToReadableMoney(1e300, F::A, false), "a lot");
  EXPECT_EQ(MoneyUtils::ToReadableMoney(std::numeric_limits<double>::infinity(), F::A, true), "a lot");
  // Each step multiplies by less than 10, so no power of ten is jumped over and every thousandfold
  // unit up to the limit gets at least one value.
  for (double v = 1e6; v < 1e130; v *= 7.3) {
    const std::string text = MoneyUtils::ToReadableMoney(v, F::B, true);
    EXPECT_EQ(text.find("[X]"), std::string::npos) << v;
  }
}

// Unit n begins at 1e6 times 1000 to the power n, and -1 means below the first. So 1e9 is unit 1
// and 1e120 is unit 38; 1e300 would be 98 but is capped at 39, the one named "a lot". The long
// name is singular for an amount of exactly 1.
TEST_F(MoneyText, UnitHelpersMatchTheTables) {
  EXPECT_EQ(MoneyUtils::GetUnitForValue(99, 100), -1);
  EXPECT_EQ(MoneyUtils::GetUnitForValue(1e6, 1e6), 0);
  EXPECT_EQ(MoneyUtils::GetUnitForValue(1e9, 1e6), 1);
  EXPECT_EQ(MoneyUtils::GetUnitForValue(1e300, 1e6), 39);
  EXPECT_DOUBLE_EQ(MoneyUtils::MinimizeValue(2.5e9), 2.5);
  EXPECT_EQ(MoneyUtils::GetUnitShortName(0, 38), "Nt");
  EXPECT_EQ(MoneyUtils::GetUnitShortName(0, 40), "");
  EXPECT_EQ(MoneyUtils::GetUnitLongName(1, 0), " million");
  EXPECT_EQ(MoneyUtils::GetUnitLongName(2, 0), " millions");
  EXPECT_EQ(MoneyUtils::GetUnitLongName(2, 39), "a lot");
  EXPECT_DOUBLE_EQ(MoneyUtils::GetNonUnitMaxValueForFormat(F::A), 1e8);
  EXPECT_DOUBLE_EQ(MoneyUtils::GetNonUnitMaxValueForFormat(F::B), 1e6);
}

// Decimals are dropped for larger values: 99.5 keeps its half while 150.25 becomes 150. An hourly
// salary gains a minus sign.
TEST_F(MoneyText, TheGamesSmallerNumberTexts) {
  EXPECT_EQ(VexmoorExtensionUtils::ToDotSeparatedDefaultOptionalDecimals(99.5f), "99.5");
  EXPECT_EQ(VexmoorExtensionUtils::ToDotSeparatedDefaultOptionalDecimals(150.25f), "150");
  EXPECT_EQ(VexmoorExtensionUtils::ToDotSeparatedDefaultOptionalDecimals(99.25), "99.3");
  EXPECT_EQ(VexmoorExtensionUtils::ToPercentageOptionalDecimals(0.125f, 1, true), "12.5%");
  EXPECT_EQ(VexmoorExtensionUtils::ToPercentageOptionalDecimals(0.5f, 2, false), "50");
  EXPECT_EQ(VexmoorExtensionUtils::FormatAsHourlySalary(12.5f), "-12.5/h");
  EXPECT_EQ(VexmoorExtensionUtils::GetOptionalDecimalsFormat(0), "#,0");
  EXPECT_EQ(VexmoorExtensionUtils::GetOptionalDecimalsFormat(3), "#,0.###");
  // -1.5 gives -2, where a cast to int would give -1, and 7.9 gives 7, where rounding to nearest
  // would give 8.
  EXPECT_EQ(VexmoorExtensionUtils::FormatAsInt(-1.5f), "-2");
  EXPECT_EQ(VexmoorExtensionUtils::FormatAsIntWithPrefix(7.9f, "x"), "x7");
  // Zero gets no sign here, unlike in ToReadableMoneyDelta.
  EXPECT_EQ(VexmoorExtensionUtils::ToDotSeparatedWithSign(0, "N0"), "0");
  EXPECT_EQ(VexmoorExtensionUtils::ToDotSeparatedWithSign(1234, "N0"), "+1,234");
  engine::text::SetCurrentCulture("es-ES");
  EXPECT_EQ(VexmoorExtensionUtils::ToLocalMeasuringSystem(10), "10m");
  engine::text::SetCurrentCulture("en-US");
  // Accepts either unit, following what the culture itself reports; 10 metres at 3.28 feet each is
  // 32.80.
  EXPECT_EQ(VexmoorExtensionUtils::ToLocalMeasuringSystem(10), engine::text::CurrentCulture().isMetric ? "10m" : "32.80ft");
}

// The blue text_gems comes first and hides the red one. Keys are matched by case, so Text_money
// doesn't answer for text_money and the grey default is returned.
TEST(ColorLibraryTest, TheFirstNodeOfAKeyWinsAndUnknownKeysGetTheDefault) {
  vexmoor::ui::ColorLibrary library;
  library.defaultColor = {0.5f, 0.5f, 0.5f, 1};
  library.colors = {{"text_gems", {0, 0, 1, 1}}, {"text_gems", {1, 0, 0, 1}}, {"Text_money", {0, 1, 0, 1}}};
  EXPECT_EQ(library.GetAssociatedColor("text_gems"), (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(library.GetAssociatedColor("text_money"), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace zentaro::core::formatting_test
