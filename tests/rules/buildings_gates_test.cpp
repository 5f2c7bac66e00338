/*
 * Tests the single gates behind creation and building by calling them directly: worker capacity
 * and use, quantity, main building level and resources. Instances are planted with chosen levels
 * and flags instead of being built, so stock and counts have to be set by hand where a gate reads
 * them. Levels beyond a limit array take its last entry, while an empty limit array or a missing
 * main building makes the gate refuse.
 */
#include <gtest/gtest.h>

#include "support/BuildingRulesFixture.h"

namespace zentaro::buildings {
namespace {

using testing::BuildingRulesTest;

class BuildingGatesTest : public BuildingRulesTest {
 protected:
  // A finished producer of "builder" units at `level`, optionally being upgraded.
  void AddGuild(const std::string& id, int32_t level, bool building = false) {
    auto d = std::make_shared<BuildingDynamicModel>();
    d->id = id;
    d->templateId = "GUILD";
    d->level = level;
    d->bIsBuilding = building ? 1 : 0;
    controller.SetData({d});
  }
  // Plants a first construction under way. No worker is taken from the warehouse for it, so a test
  // can set the free units and the units in use independently.
  void AddSite(const std::string& id, const std::string& templateId) {
    auto d = std::make_shared<BuildingDynamicModel>();
    d->id = id;
    d->templateId = templateId;
    d->level = -1;
    d->bIsBuilding = 1;
    controller.SetData({d});
  }
};

TEST_F(BuildingGatesTest, WorkerCapacityCountsBuiltProducersAtTheirReachedLevel) {
  auto guild = AddTemplate("GUILD", 3);
  guild->resource_produced = {"builder", "builder", "builder"};
  guild->resource_storage = {1, 2, 3};
  struct Case {
    int32_t level;
    bool upgrading;
    int32_t capacity;
  };
  // Storage at the reached level is the capacity: level 2 gives 3, and level 5 takes the last
  // entry, also 3. A guild still in its first construction gives 0, and one upgrading from level 1
  // keeps its 2.
  for (const auto& k : {Case{2, false, 3}, Case{5, false, 3}, Case{-1, true, 0}, Case{1, true, 2}}) {
    controller.RemoveData("g");
    AddGuild("g", k.level, k.upgrading);
    EXPECT_EQ(k.capacity, controller.CalculateWorkerCapacity("builder")) << k.level;
  }
  EXPECT_EQ(0, controller.CalculateWorkerCapacity("gold"));
}

TEST_F(BuildingGatesTest, WorkersInUseCountsConstructionsThatNeedTheWorker) {
  AddTemplate("NEEDS")->worker_required = "builder";
  AddTemplate("FREE");
  AddSite("a", "NEEDS");
  AddSite("b", "NEEDS");
  AddSite("c", "FREE");
  // Sites "a" and "b" need a builder; "c" is under construction too, but its template asks for
  // none.
  EXPECT_EQ(2, controller.CalculateWorkersInUse("builder"));
}

TEST_F(BuildingGatesTest, WorkerAvailability) {
  auto guild = AddTemplate("GUILD", 1);
  guild->resource_produced = {"builder"};
  guild->resource_storage = {1};
  AddGuild("g", 0);
  AddTemplate("NEEDS")->worker_required = "builder";
  AddSite("a", "NEEDS");
  AddSite("b", "NEEDS");
  AddSite("c", "NEEDS");
  const auto before = controller.lastOperation;

  warehouse->Set("builder", 1);
  // Three sites use builders against a capacity of 1, yet the plain form answers true, because it
  // looks only for a free unit in the warehouse.
  EXPECT_TRUE(controller.IsWorkerAvailable("builder"));
  warehouse->Set("builder", 0);
  EXPECT_FALSE(controller.IsWorkerAvailable("builder"));
  // The plain form is a query and leaves the last record as it was, even when it answers false.
  EXPECT_EQ(before, controller.lastOperation);

  // Only the recorded form compares with the capacity, and then fails even with units free.
  warehouse->Set("builder", 1);
  controller.RemoveData("b");
  controller.RemoveData("c");
  // One site is left against a capacity of 1, and reaching the capacity is already enough to
  // refuse.
  EXPECT_FALSE(controller.IsWorkerAvailable("builder", true));
  ASSERT_EQ(ErrorCodes::BuildingsMaxWorkersUsed, LastCode());
  EXPECT_EQ(Text("There are 1/1 workers being used, so no more workers can be used. (Workers in resources = 1"),
            controller.lastOperation->message);
  controller.RemoveData("a");
  EXPECT_TRUE(controller.IsWorkerAvailable("builder", true));
  warehouse->Set("builder", 0);
  EXPECT_FALSE(controller.IsWorkerAvailable("builder", true));

  // The warehouse holds 0 builders here, and using one leaves it at 0 instead of going negative;
  // freeing one then adds a unit.
  controller.UseWorker("builder");
  EXPECT_EQ(0, Held("builder"));
  controller.FreeWorker("builder");
  EXPECT_EQ(1, Held("builder"));
}

TEST_F(BuildingGatesTest, QuantityAndLevelGates) {
  auto t = AddTemplate("TAVERN");
  t->max_per_main_building_level = {1, 2};
  auto main = Data("MAIN_BUILDING");
  struct Case {
    int32_t mainLevel;
    int32_t count;
    bool allowed;
  };
  // Main building level 3 lies past the two entries, so the last one, 2, is the limit: a count of
  // 1 passes and 2 does not. Level -1 uses the first entry, 1.
  for (const auto& k : {Case{3, 1, true}, Case{3, 2, false}, Case{-1, 0, true}, Case{-1, 1, false}}) {
    main->level = k.mainLevel;
    controller.buildings_type_quantities["TAVERN"] = k.count;
    EXPECT_EQ(k.allowed, controller.CanBeBuiltByQuantity("TAVERN")) << k.mainLevel << "/" << k.count;
  }

  main->level = 2;
  EXPECT_EQ(0, controller.GetMainBuildingRequirement("TAVERN", 1));  // no requirement array
  t->main_building_requeriment = {0, 2, 3};
  // The main building is at level 2: enough for level 1, which needs 2, but not for level 2, which
  // needs 3. Level 9 takes the last entry.
  EXPECT_TRUE(controller.CanBeBuiltByLevel("TAVERN", 1));
  EXPECT_FALSE(controller.CanBeBuiltByLevel("TAVERN", 2));
  EXPECT_EQ(3, controller.GetMainBuildingRequirement("TAVERN", 9));

  EXPECT_FALSE(controller.RequiresWorker("TAVERN"));
  t->worker_required = "builder";
  EXPECT_TRUE(controller.RequiresWorker("TAVERN"));
}

TEST_F(BuildingGatesTest, ResourceGateGivesNoExemptionToNone) {
  auto t = AddTemplate("TAVERN", 1);
  t->build_cost_1 = {100};
  t->build_resource_2 = {"none"};
  t->build_cost_2 = {1};
  warehouse->Set("wood", 100);
  // Wood is covered, so the missing unit of "none" alone refuses. Create lets such a cost pass, so
  // this gate can be stricter than the creation itself.
  EXPECT_FALSE(controller.CanBeBuiltByResources("TAVERN", 0));
  warehouse->Set("none", 1);
  EXPECT_TRUE(controller.CanBeBuiltByResources("TAVERN", 0));
  EXPECT_FALSE(controller.CanBeBuiltByResources("TAVERN", 1));  // no such level: refused, not read
}

TEST_F(BuildingGatesTest, GatesOutsideTheirLimitsRefuseInsteadOfReadingPastArrays) {
  auto t = AddTemplate("TAVERN");
  t->max_per_main_building_level.clear();
  EXPECT_FALSE(controller.CanBeBuiltByQuantity("TAVERN"));
  EXPECT_FALSE(controller.CanBeBuiltByQuantity("MISSING"));
  controller.RemoveData("MAIN_BUILDING");
  // Without a main building there is no level to compare, so even level 0, for which no
  // requirement is set, is refused.
  EXPECT_FALSE(controller.CanBeBuiltByLevel("TAVERN", 0));
  auto guild = AddTemplate("GUILD", 1);
  guild->resource_produced.clear();
  AddGuild("g", 0);
  AddSite("orphan", "NOT_LOADED");
  // A guild that names no product adds no capacity, and below, a site whose template is not loaded
  // is not counted as using a worker.
  EXPECT_EQ(0, controller.CalculateWorkerCapacity("gold"));
  EXPECT_EQ(0, controller.CalculateWorkersInUse("builder"));
}

}  // namespace
}  // namespace zentaro::buildings
