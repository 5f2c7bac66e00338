/*
 * Tests the ways a construction ends: FinishBuild once it is due, FinishBuildInstantly for gems,
 * CancelBuild with a refund, and Destroy without one. The tests work on a TAVERN whose first
 * construction has just started, so its price is already spent and its builder is in use. Moving
 * the clock decides whether the construction is due and what finishing early costs. Each ending
 * has to give the builder back exactly once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/BuildingRulesFixture.h"

namespace zentaro::buildings {
namespace {

class FinishingTest : public testing::BuildingRulesTest {
 protected:
  void SetUp() override { ResetFinishing(); }
  // Starts the construction at level -1 and leaves 900 wood and no builder in stock. Durations are
  // a parameter because they must be in the template before Create: a zero there would finish the
  // building inside that call.
  void ResetFinishing(std::vector<int32_t> durations = {60, 60, 60}) {
    Reset();
    tmpl = AddTemplate("TAVERN");
    tmpl->worker_required = "builder";
    tmpl->build_duration = durations;
    tmpl->build_cost_1 = {100, 200, 300};
    tmpl->build_resource_2 = {"gold", "none", "none"};
    tmpl->build_cost_2 = {50, 7, 0};
    warehouse->Set("wood", 1000);
    warehouse->Set("gold", 1000);
    warehouse->Set("builder", 1);
    ASSERT_TRUE(controller.Create("b1", "TAVERN"));
  }
  std::shared_ptr<BuildingStaticModel> tmpl;
};

TEST_F(FinishingTest, FinishChecksInOrder) {
  struct Case {
    const char* broken;
    int32_t code;
  };
  const std::vector<Case> cases = {
      {"instance", ErrorCodes::BuildingsInvalidInstanceId},
      {"template", ErrorCodes::BuildingsInvalidTemplateId},
      {"not under construction", ErrorCodes::BuildingStateInvalid},
      {"not due", ErrorCodes::BuildingsInvalidOperation},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    ResetFinishing();
    // One second short of the 60, so the last condition, not being due, is broken in each row.
    controller.UpdateTime(59);
    auto d = Data("b1");
    if (i <= 2) d->bIsBuilding = 0;
    if (i <= 1) d->templateId = "MISSING";
    const std::string id = i == 0 ? "nope" : "b1";
    EXPECT_FALSE(controller.FinishBuild(id)) << cases[i].broken;
    EXPECT_EQ(cases[i].code, LastCode()) << cases[i].broken;
    EXPECT_EQ(-1, d->level);
    // The instant finish and the cancel share the first three tests.
    if (i <= 2) {
      EXPECT_FALSE(controller.FinishBuildInstantly(id)) << cases[i].broken;
      EXPECT_EQ(cases[i].code, LastCode());
      EXPECT_FALSE(controller.CancelBuild(id)) << cases[i].broken;
      EXPECT_EQ(cases[i].code, LastCode());
    }
    // A refused cancel must not refund: 1000 - 100 stays 900.
    EXPECT_EQ(900, Held("wood"));
  }
}

TEST_F(FinishingTest, FinishCompletesTheLevelAndReportsItsExperience) {
  controller.UpdateTime(60);
  ASSERT_TRUE(controller.FinishBuild("b1"));
  auto d = Data("b1");
  EXPECT_EQ(0, d->level);
  EXPECT_EQ(0, d->bIsBuilding);
  // Production is counted from the moment of the finish, so the construction time yields nothing.
  EXPECT_EQ(60, d->lastProductionTime);
  EXPECT_EQ(1, Held("builder"));
  EXPECT_EQ(10, controller.lastOperation->xp);
  EXPECT_TRUE(controller.lastOperation->resources.empty());
  ASSERT_TRUE(controller.Build("b1", 1));
  // Level 1 was started at 60 and due at 120; finishing it much later is accepted and gives the
  // same experience.
  controller.UpdateTime(500);
  ASSERT_TRUE(controller.FinishBuild("b1"));
  EXPECT_EQ(20, controller.lastOperation->xp);
  EXPECT_FALSE(controller.FinishBuild("b1"));
  EXPECT_EQ(ErrorCodes::BuildingStateInvalid, LastCode());
}

TEST_F(FinishingTest, InstantFinishPaysForTheTimeLeft) {
  ResetFinishing({3600, 60, 60});
  // The price moves in steps: one second earlier, with the full 3600 left, it would be 10 gems.
  controller.UpdateTime(1);  // 3599 s left: 1 gem
  warehouse->Set("gems", 0);
  EXPECT_FALSE(controller.FinishBuildInstantly("b1"));
  EXPECT_EQ(ErrorCodes::BuildingsNoResources, LastCode());
  // A finish that cannot be paid leaves the construction running, so it can be tried again.
  EXPECT_EQ(1, Data("b1")->bIsBuilding);
  warehouse->Set("gems", 1);
  ASSERT_TRUE(controller.FinishBuildInstantly("b1"));
  EXPECT_EQ(0, Held("gems"));
  EXPECT_EQ(0, Data("b1")->level);
  EXPECT_EQ(1, Data("b1")->lastProductionTime);
  EXPECT_EQ(1, Held("builder"));
  EXPECT_EQ((std::vector<std::string>{"gems"}), controller.lastOperation->resources);
  EXPECT_EQ((std::vector<int32_t>{1}), controller.lastOperation->amounts);
  EXPECT_EQ(10, controller.lastOperation->xp);
}

TEST_F(FinishingTest, FreeAndOverdueInstantFinishes) {
  ResetFinishing({3600, 60, 60});
  warehouse->Set("gems", 0);
  ASSERT_TRUE(controller.FinishBuildInstantly("b1", false));
  EXPECT_EQ(0, Held("gems"));
  // The record states the price of the 3600 seconds left, although the gems were neither needed
  // nor spent.
  EXPECT_EQ((std::vector<int32_t>{10}), controller.lastOperation->amounts);
  ASSERT_TRUE(controller.Build("b1", 1));
  controller.UpdateTime(9999);
  ASSERT_TRUE(controller.FinishBuildInstantly("b1"));
  EXPECT_EQ((std::vector<int32_t>{0}), controller.lastOperation->amounts);
  tmpl->build_duration[2] = -1;
  EXPECT_FALSE(controller.Build("b1", 2));
  // Build refuses the negative duration, so the flag is set by hand to bring the instant finish to
  // level 2, the one after the level reached.
  Data("b1")->bIsBuilding = 1;
  EXPECT_FALSE(controller.FinishBuildInstantly("b1"));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidDefinition, LastCode());
}

TEST_F(FinishingTest, CancelRefundsTheLevelUnderConstruction) {
  controller.UpdateTime(60);
  ASSERT_TRUE(controller.FinishBuild("b1"));
  ASSERT_TRUE(controller.Build("b1", 1));
  // Levels 0 and 1 have cost 100 + 200 by now.
  EXPECT_EQ(700, Held("wood"));
  controller.UpdateTime(9999);  // overdue but not finished: still cancelled and refunded
  ASSERT_TRUE(controller.CancelBuild("b1"));
  auto d = Data("b1");
  ASSERT_NE(nullptr, d);
  // Unlike a cancelled first construction, a cancelled upgrade keeps the building at the level it
  // had. Only the 200 wood of level 1 come back; the 100 for level 0 stay spent.
  EXPECT_EQ(0, d->level);
  EXPECT_EQ(0, d->bIsBuilding);
  EXPECT_EQ(9999, d->lastProductionTime);
  EXPECT_EQ(900, Held("wood"));
  EXPECT_EQ(7, Held("none"));  // the second cost is refunded under "none"
  EXPECT_EQ(1, Held("builder"));
  EXPECT_EQ((std::vector<std::string>{"wood", "none"}), controller.lastOperation->resources);
  EXPECT_EQ((std::vector<int32_t>{200, 7}), controller.lastOperation->amounts);
}

TEST_F(FinishingTest, DestroyReturnsTheWorkerOfAConstructionUnderWay) {
  EXPECT_EQ(0, Held("builder"));
  ASSERT_TRUE(controller.Destroy("b1"));
  EXPECT_EQ(nullptr, Data("b1"));
  EXPECT_EQ(1, Held("builder"));
  EXPECT_EQ(0, controller.QuantityOf("TAVERN"));
  EXPECT_EQ(900, Held("wood"));  // no refund
  EXPECT_TRUE(controller.lastOperation->success);
  EXPECT_FALSE(controller.Destroy("b1"));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidInstanceId, LastCode());
}

TEST_F(FinishingTest, DestroyOfAnUncountedInstanceLeavesMinusOne) {
  auto d = std::make_shared<BuildingDynamicModel>();
  d->id = "x";
  d->templateId = "UNCOUNTED";
  // Writing straight into the map leaves this type without a count, and its template is not
  // loaded. Destroy needs neither and still subtracts one: 0 - 1 = -1, with no floor at zero.
  controller.buildings_data["x"] = d;
  ASSERT_TRUE(controller.Destroy("x"));
  EXPECT_EQ(-1, controller.QuantityOf("UNCOUNTED"));
}

}  // namespace
}  // namespace zentaro::buildings
