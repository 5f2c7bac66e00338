/*
 * Checks when a construction counts as done, how much time is left, and what the remaining or full
 * time costs in gems. Each fixture test starts with building b1 under construction at level 0,
 * with a different duration per level so that a wrong level shows in the result. Tests then move
 * the clock and query the controller.
 */
#include <gtest/gtest.h>

#include "support/BuildingRulesFixture.h"

namespace zentaro::buildings {
namespace {

class BuildTimingTest : public testing::BuildingRulesTest {
 protected:
  void SetUp() override {
    BuildingRulesTest::SetUp();
    tmpl = AddTemplate("TAVERN");
    tmpl->build_duration = {10, 3600, 60};
    ASSERT_TRUE(controller.Create("b1", "TAVERN"));
  }
  std::shared_ptr<BuildingStaticModel> tmpl;
};

TEST_F(BuildTimingTest, CompletionAndRemainingTimeAroundTheEnd) {
  struct Case {
    int32_t time;
    bool done;
    int32_t remaining;
    bool records;
  };
  // The end is at 10 s. The completion check needs a time past it, so at 10 it still says no
  // although 0 s remain; both queries leave a record until the check turns true. lastOperation is
  // cleared before each query to tell their records apart.
  for (const auto& k : {Case{5, false, 5, true}, Case{10, false, 0, true}, Case{11, true, 0, false}}) {
    controller.UpdateTime(k.time);
    controller.lastOperation = nullptr;
    EXPECT_EQ(k.done, controller.CheckBuildCompletion("b1")) << k.time;
    EXPECT_EQ(k.records, controller.lastOperation != nullptr) << k.time;
    controller.lastOperation = nullptr;
    EXPECT_EQ(k.remaining, controller.CalculateBuildRemainingTime("b1", 0)) << k.time;
    EXPECT_EQ(k.records, controller.lastOperation != nullptr) << k.time;
  }
  // At the end second the check still says not done while the finish succeeds.
  controller.UpdateTime(10);
  EXPECT_FALSE(controller.CheckBuildCompletion("b1"));
  EXPECT_TRUE(controller.FinishBuild("b1"));
}

TEST_F(BuildTimingTest, RemainingTimeClampsTheLevel) {
  controller.UpdateTime(0);
  // Levels outside the array use the nearest end: 9 reads the last duration, -4 the first.
  EXPECT_EQ(60, controller.CalculateBuildRemainingTime("b1", 9));
  EXPECT_EQ(10, controller.CalculateBuildRemainingTime("b1", -4));
}

TEST_F(BuildTimingTest, MissingInstanceOrTemplate) {
  EXPECT_FALSE(controller.CheckBuildCompletion("nope"));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidInstanceId, LastCode());
  // The failure value is -1 because 0 is a valid answer for time and price.
  EXPECT_EQ(-1, controller.CalculateBuildRemainingTime("nope", 0));
  EXPECT_EQ(-1, controller.CalculateBuildPremiumCost("nope", 0));
  EXPECT_EQ(-1, controller.CalculateFinishPremiumCost("nope", 0));
  EXPECT_EQ(-1, controller.CalculateCreatePremiumCost("NOT_LOADED"));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidTemplateId, LastCode());
  Data("b1")->templateId = "NOT_LOADED";
  EXPECT_EQ(-1, controller.CalculateBuildRemainingTime("b1", 0));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidTemplateId, LastCode());
}

TEST_F(BuildTimingTest, PremiumPrices) {
  tmpl->build_cost_1 = {100, 100, 0};
  // 10 s are 0 gems, 3600 s 10 gems, 100 wood 1 gem.
  EXPECT_EQ(1, controller.CalculateCreatePremiumCost("TAVERN"));
  EXPECT_FALSE(controller.lastOperation->buildingDataId.has_value());
  EXPECT_EQ(Text("TAVERN"), controller.lastOperation->buildingTemplateId);
  EXPECT_EQ(controller.CalculateCreatePremiumCost("TAVERN"), controller.CalculateBuildPremiumCost("b1", 0));
  // Level 1 costs 10 gems for 3600 s plus 1 for the wood; level 7 is priced as level 2, with 60 s
  // for 1 gem and no wood.
  EXPECT_EQ(11, controller.CalculateBuildPremiumCost("b1", 1));
  EXPECT_EQ(1, controller.CalculateBuildPremiumCost("b1", 7));  // past the last level: priced as the last

  controller.UpdateTime(5);
  EXPECT_EQ(0, controller.CalculateFinishPremiumCost("b1", 0));
  controller.UpdateTime(10);
  ASSERT_TRUE(controller.FinishBuild("b1"));
  warehouse->Set("wood", 100);
  ASSERT_TRUE(controller.Build("b1", 1));
  // Finishing prices the remaining time alone, as the wood was already paid: 3600 s are 10 gems,
  // the last 60 s are 1.
  EXPECT_EQ(10, controller.CalculateFinishPremiumCost("b1", 1));
  controller.UpdateTime(10 + 3600 - 60);
  EXPECT_EQ(1, controller.CalculateFinishPremiumCost("b1", 1));
  controller.UpdateTime(99999);
  EXPECT_EQ(0, controller.CalculateFinishPremiumCost("b1", 1));
}

TEST_F(BuildTimingTest, CreatePriceOfNoneCostsIsTheDurationAlone) {
  auto t = AddTemplate("FREE");
  t->build_resource_1 = {"none"};
  // An amount listed under the resource "none" adds nothing to the price, however large.
  t->build_cost_1 = {5000};
  t->build_duration = {3600};
  EXPECT_EQ(10, controller.CalculateCreatePremiumCost("FREE"));
}

}  // namespace
}  // namespace zentaro::buildings
