/*
 * Checks how a production boost is bought, runs out and adds to output, on one MINE that stands
 * finished at level 0. The tests move the controller's clock by hand, stock gems, then read both
 * the stored bIsBoosted flag and the time left. The two can disagree: once the window has passed,
 * the flag stays set until a call such as UpdateBoostState or ProduceResources clears it.
 */
#include <gtest/gtest.h>

#include "support/BuildingRulesFixture.h"

namespace zentaro::buildings {
namespace {

class BoostTest : public testing::BuildingRulesTest {
 protected:
  void SetUp() override {
    BuildingRulesTest::SetUp();
    tmpl = AddTemplate("MINE");
    tmpl->resource_production = {10, 10, 10};
    tmpl->resource_storage = {1000, 1000, 1000};
    tmpl->boost_cost = {5, 6, 7};
    tmpl->boost_duration = 3600;
    // Level 0 takes no time, so Create leaves the mine finished and a boost costs the first entry,
    // 5 gems.
    tmpl->build_duration = {0, 60, 60};
    ASSERT_TRUE(controller.Create("m", "MINE"));
  }
  std::shared_ptr<BuildingStaticModel> tmpl;
};

TEST_F(BoostTest, WindowEndsAfterItsLastSecond) {
  const int32_t t = 1000;
  controller.UpdateTime(t);
  warehouse->Set("gems", 5);
  ASSERT_TRUE(controller.BoostProduction("m"));
  EXPECT_EQ(0, Held("gems"));
  EXPECT_EQ((std::vector<std::string>{"gems"}), controller.lastOperation->resources);
  EXPECT_EQ((std::vector<int32_t>{5}), controller.lastOperation->amounts);
  controller.UpdateTime(t + 1000);
  EXPECT_EQ(2600, controller.CalculateRemainingBoostTime("m"));
  // Bought at 1000, the window runs to 1000 + 3600 = 4600 inclusive: no time remains there, yet
  // the boost still holds.
  controller.UpdateTime(t + 3600);
  EXPECT_TRUE(controller.UpdateBoostState("m"));
  EXPECT_EQ(0, controller.CalculateRemainingBoostTime("m"));
  controller.UpdateTime(t + 3601);
  EXPECT_FALSE(controller.UpdateBoostState("m"));
  EXPECT_EQ(0, Data("m")->bIsBoosted);
}

TEST_F(BoostTest, BuyingChecksInOrderAndChangesNothingOnFailure) {
  warehouse->Set("gems", 4);
  EXPECT_FALSE(controller.BoostProduction("m"));
  EXPECT_EQ(ErrorCodes::BuildingsNoResources, LastCode());
  EXPECT_EQ(0, Data("m")->bIsBoosted);
  EXPECT_EQ(4, Held("gems"));
  // Gems are still short here, so the new code shows that the flag is tested before the price; the
  // next step puts the template before the flag.
  Data("m")->bIsBoosted = 1;
  EXPECT_FALSE(controller.BoostProduction("m"));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidOperation, LastCode());
  Data("m")->templateId = "MISSING";
  EXPECT_FALSE(controller.BoostProduction("m"));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidTemplateId, LastCode());
  EXPECT_EQ(0, controller.CalculateRemainingBoostTime("nope"));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidInstanceId, LastCode());
}

TEST_F(BoostTest, AnEndedWindowStillBlocksUntilTheStateIsUpdated) {
  warehouse->Set("gems", 10);
  ASSERT_TRUE(controller.BoostProduction("m"));
  controller.UpdateTime(5000);
  EXPECT_FALSE(controller.BoostProduction("m"));
  EXPECT_FALSE(controller.UpdateBoostState("m"));
  EXPECT_TRUE(controller.BoostProduction("m"));
}

TEST_F(BoostTest, AnUpgradeEndsTheBoostButNotItsWindow) {
  warehouse->Set("gems", 10);
  ASSERT_TRUE(controller.BoostProduction("m"));
  controller.UpdateTime(100);
  ASSERT_TRUE(controller.Build("m", 1));
  EXPECT_EQ(0, Data("m")->bIsBoosted);
  // The time left follows from the start time and ignores the cleared flag: 3600 - 100 = 3500.
  EXPECT_EQ(3500, controller.CalculateRemainingBoostTime("m"));
}

TEST_F(BoostTest, BoostedProductionCountsTheWindowOnce) {
  tmpl->boost_duration = 1800;
  Data("m")->lastProductionTime = 0;
  controller.UpdateTime(1800);
  warehouse->Set("gems", 5);
  ASSERT_TRUE(controller.BoostProduction("m"));
  controller.UpdateTime(3600);
  // The hour yields 10, and the boosted half from 1800 to 3600 adds 5 more.
  EXPECT_EQ(15, controller.ProduceResources("m"));
  EXPECT_EQ(1, Data("m")->bIsBoosted);  // 3600 is the window's last second
  controller.UpdateTime(7200);
  EXPECT_EQ(10, controller.ProduceResources("m"));
  EXPECT_EQ(0, Data("m")->bIsBoosted);
}

}  // namespace
}  // namespace zentaro::buildings
