/*
 * Covers the resource warehouse: stored amounts, loading definitions, and pricing an amount in
 * premium currency. Amounts are changed through checked spending and storing or set directly.
 * Conversions read a table of breakpoints and values, either by steps or by interpolation, and
 * most of the worked cases are about the edges of such tables.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "rules/resources/ResourcesWarehouse.h"

namespace zentaro::resources {
namespace {

std::shared_ptr<ResourceStaticModel> Definition(const std::string& id, int32_t initial, bool premium = false) {
  auto def = std::make_shared<ResourceStaticModel>();
  def->id = id;
  def->initial = initial;
  def->premium = premium;
  return def;
}

TEST(ResourcesWarehouse, AmountsSpendAndStore) {
  ResourcesWarehouse w;
  EXPECT_EQ(0, w.Get("wood"));
  // Set does not check its amount, so even a negative one is kept; the limits apply to Spend and
  // Store.
  w.Set("wood", -5);
  EXPECT_EQ(-5, w.Get("wood"));

  ResourcesWarehouse fresh;
  // Spending 0 succeeds even for a resource that was never set.
  EXPECT_TRUE(fresh.Spend("wood", 0));
  EXPECT_EQ(0, fresh.Get("wood"));
  EXPECT_FALSE(fresh.Spend("wood", 1));

  struct Case {
    const char* what;
    bool spend;
    int32_t amount;
    bool ok;
    int32_t after;
  };
  const std::vector<Case> cases = {
      {"spend all", true, 100, true, 0},   {"spend too much", true, 101, false, 100},
      {"spend negative", true, -1, false, 100}, {"store negative", false, -1, false, 100},
      {"store zero", false, 0, true, 100}, {"store some", false, 5, true, 105},
  };
  for (const auto& c : cases) {
    // A new warehouse per case keeps the start at 100, and a refused operation must leave exactly
    // that.
    ResourcesWarehouse h;
    h.Set("wood", 100);
    EXPECT_EQ(c.ok, c.spend ? h.Spend("wood", c.amount) : h.Store("wood", c.amount)) << c.what;
    EXPECT_EQ(c.after, h.Get("wood")) << c.what;
  }
}

TEST(ResourcesWarehouse, StorePastTheIntegerRangeIsRefused) {
  ResourcesWarehouse w;
  w.Set("wood", std::numeric_limits<int32_t>::max() - 1);
  EXPECT_TRUE(w.Store("wood", 1));
  // The amount is already at the maximum, so one more is refused and it stays there instead of
  // wrapping to a negative number.
  EXPECT_FALSE(w.Store("wood", 1));
  EXPECT_EQ(std::numeric_limits<int32_t>::max(), w.Get("wood"));
}

TEST(ResourcesWarehouse, InitWithArrayOverwritesAndKeepsTheRest) {
  ResourcesWarehouse w;
  auto first = Definition("wood", 10);
  w.InitWithArray({first, Definition("gold", 5)});
  // Moves gold away from its initial 5, so the check for 7 shows that loading wood again does not
  // reset other resources.
  w.Set("gold", 7);
  auto second = Definition("wood", 20);
  w.InitWithArray({second});
  EXPECT_EQ(20, w.Get("wood"));
  EXPECT_EQ(second, w.GetDefinition("wood"));
  EXPECT_EQ(7, w.Get("gold"));
  // Definitions are held, not copied.
  second->initial = 99;
  EXPECT_EQ(99, w.GetDefinition("wood")->initial);
  EXPECT_EQ(nullptr, w.GetDefinition("stone"));
}

TEST(ResourcesWarehouse, PremiumId) {
  ResourcesWarehouse w;
  EXPECT_EQ("", w.GetPremiumId());
  EXPECT_EQ(0, w.GetPremium());
  w.InitWithArray({Definition("wood", 1), Definition("gems", 12, true)});
  EXPECT_EQ("gems", w.GetPremiumId());
  EXPECT_EQ(12, w.GetPremium());
}

TEST(ResourcesWarehouse, InitReadsJsonAndRejectsBadText) {
  ResourcesWarehouse w;
  ASSERT_TRUE(w.Init(R"([{"id":"gems","premium":true,"initial":3,"unknown":1},
                         {"id":"time","interpolate_conversion":true,
                          "premium_conversion_range":[0,60,3600],"premium_conversion_value":[0,1,10]}])"));
  EXPECT_EQ(3, w.GetPremium());
  EXPECT_TRUE(w.GetDefinition("time")->interpolate_conversion);
  // 61 is one past the breakpoint at 60: 1 + 1 * 9 / 3540 is just above 1 and is rounded up to 2.
  EXPECT_EQ(2, w.CalculateConversionToPremium("time", 61));

  engine::LogCapture log;
  ResourcesWarehouse bad;
  // The first text is cut off and the second is valid JSON but an object instead of a list; both
  // are refused and leave no definitions.
  EXPECT_FALSE(bad.Init("[{\"id\":"));
  EXPECT_FALSE(bad.Init("{\"id\":\"gems\"}"));
  EXPECT_TRUE(bad.definitions.empty());
  EXPECT_TRUE(log.Contains("#Resources# "));
}

// One amount priced in two ways against the same table: by the last breakpoint reached, and by the
// line between breakpoints.
struct ConversionCase {
  int32_t amount;
  std::vector<double> ranges;
  std::vector<double> values;
  int32_t step;
  int32_t interpolated;
};

TEST(ResourcesWarehouse, ConversionTables) {
  const std::vector<double> r3 = {0, 60, 3600}, v3 = {0, 1, 10};
  const std::vector<double> r2 = {60, 3600}, v2 = {1, 10};
  const std::vector<double> rEq = {0, 10, 10, 20}, vEq = {0, 5, 6, 8};
  // Interpolated prices are rounded up: 1800 gives 1 + 1740 * 9 / 3540, about 5.4, so 6. Beyond
  // the last breakpoint the last slope goes on, so 7200 gives 10 + 3600 * 9 / 3540, about 19.2, so
  // 20. Below a first breakpoint above 0 the line starts from 0, so 30 of 60 costs 0.5, rounded up
  // to 1. Where two breakpoints are equal, the later value counts, so 10 gives 6.
  const std::vector<ConversionCase> cases = {
      {0, r3, v3, 0, 0},          {30, r3, v3, 0, 1},        {59, r3, v3, 0, 1},
      {60, r3, v3, 1, 1},         {61, r3, v3, 1, 2},        {1800, r3, v3, 1, 6},
      {3599, r3, v3, 1, 10},      {3600, r3, v3, 10, 10},    {7200, r3, v3, 10, 20},
      {100000, r3, v3, 10, 256},  {0, r2, v2, 0, 0},         {30, r2, v2, 0, 1},
      {1830, r2, v2, 1, 6},       {7140, r2, v2, 10, 19},    {10, rEq, vEq, 6, 6},
      {15, rEq, vEq, 6, 7},       {25, rEq, vEq, 8, 9},
      // A value list shorter than the breakpoints prices the missing ones at 0.
      {3600, r3, {0, 1}, 0, 0},
      // Entries are read as integers, halves to even.
      {1, {0, 2.5}, {0, 2.5}, 0, 1},  {3, {0, 3.5}, {0, 3.5}, 0, 3},
      {2, {0, 2.5}, {0, 2.5}, 2, 2},  {4, {0, 3.5}, {0, 3.5}, 4, 4},
  };
  ResourcesWarehouse w;
  for (const auto& c : cases) {
    EXPECT_EQ(c.step, w.ValueByRange(c.amount, c.ranges, c.values)) << c.amount;
    EXPECT_EQ(c.interpolated, w.InterpolatedValueByRange(c.amount, c.ranges, c.values)) << c.amount;
  }
}

TEST(ResourcesWarehouse, DegenerateTablesDoNotDivideByZero) {
  ResourcesWarehouse w;
  // One breakpoint, equal last breakpoints, empty lists: no division by zero, no reads past the end.
  EXPECT_EQ(5, w.InterpolatedValueByRange(100, {60}, {5}));
  // The last two breakpoints are both 10, so the slope past them would have a width of 0; the last
  // value, 6, is used instead.
  EXPECT_EQ(6, w.InterpolatedValueByRange(20, {0, 10, 10}, {0, 5, 6}));
  EXPECT_EQ(0, w.InterpolatedValueByRange(20, {}, {1}));
  EXPECT_EQ(0, w.ValueByRange(20, {}, {1}));
  EXPECT_EQ(0, w.ValueByRange(20, {0}, {}));
  // A price beyond the 32-bit range saturates.
  EXPECT_EQ(std::numeric_limits<int32_t>::max(),
            w.InterpolatedValueByRange(std::numeric_limits<int32_t>::max(), {0, 1}, {0, 1000}));
}

TEST(ResourcesWarehouse, ConversionToPremium) {
  ResourcesWarehouse w;
  auto time = Definition("time", 0);
  time->premium_conversion_range = {0, 60, 3600};
  time->premium_conversion_value = {0, 1, 10};
  w.InitWithArray({time});
  // No resource called "none" is defined, and the price is 0 rather than an error; "stone" below
  // behaves the same with 30.
  EXPECT_EQ(0, w.CalculateConversionToPremium("none", 500));
  EXPECT_EQ(0, w.CalculateConversionToPremium("time", -1));
  EXPECT_EQ(0, w.CalculateConversionToPremium("time", 0));
  EXPECT_EQ(1, w.CalculateConversionToPremium("time", 60));
  // Takes effect at once because the warehouse holds this same definition. By steps, 30 would cost
  // 0, as it lies below 60; interpolated it is 0.5, rounded up to 1.
  time->interpolate_conversion = true;
  EXPECT_EQ(1, w.CalculateConversionToPremium("time", 30));
  EXPECT_EQ(0, w.CalculateConversionToPremium("stone", 30));
}

}  // namespace
}  // namespace zentaro::resources
