/*
 * Checks how the building rules turn elapsed time into resources, first as bare formulas, then on
 * one building inside the controller. The fixture tests fill in a template, set the clock and
 * create the building, then compare produce, collect or remove calls with its stored amount, its
 * lastProductionTime and the record in lastOperation. The flag produce_when_full separates stock
 * mode, limited by the building's own storage, from combined mode, where the warehouse amount
 * takes up the same room.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/BuildingRulesFixture.h"

namespace zentaro::buildings {
namespace {

// Boosted is the extra on top of the regular yield, counted for the overlap of last..now with the
// boost window. In {1800, 0, 3600, 10000} the regular part covers 8200 s, but the boost just 1800
// to 3600, so at 10 an hour and factor 2 it adds 5. A window that ended before last, or has not
// begun by now, adds 0.
TEST(ProductionFormulas, RegularBoostedAndTotal) {
  struct Case {
    int32_t last, boostStart, boostDuration, now;
    double regular, boosted, total;
  };
  const std::vector<Case> cases = {
      {0, 0, 3600, 3600, 10, 10, 20},    {0, 0, 3600, 3601, 10.0 + 10.0 / 3600, 10, 20.0 + 10.0 / 3600},
      {0, 0, 3600, 1800, 5, 5, 10},      {1800, 0, 3600, 2160, 1, 1, 2},
      {1800, 0, 3600, 10000, 8200 / 3600.0 * 10, 5, 8200 / 3600.0 * 10 + 5},
      {4000, 0, 3600, 10000, 6000 / 3600.0 * 10, 0, 6000 / 3600.0 * 10},
      {0, 7200, 3600, 3600, 10, 0, 10},  {0, 1800, 1800, 1800, 5, 0, 5},
      {0, 1800, 1800, 3600, 10, 5, 15},  {0, 1800, 1800, 5400, 15, 5, 20},
      {0, 1800, 1800, 7200, 20, 5, 25},  {3600, 1800, 1800, 7200, 10, 0, 10},
      {0, 0, 0, 0, 0, 0, 0},             {0, 0, 0, 360, 1, 0, 1},
  };
  for (const auto& k : cases) {
    EXPECT_DOUBLE_EQ(k.regular, BuildingsController::CalculateRegularProduction(10, k.last, k.now)) << k.now;
    EXPECT_DOUBLE_EQ(k.boosted,
                     BuildingsController::CalculateBoostedProduction(10, k.last, k.boostStart, k.boostDuration, 2, k.now))
        << k.last << "-" << k.now;
    EXPECT_DOUBLE_EQ(k.total,
                     BuildingsController::CalculateProduction(10, k.last, k.boostStart, k.boostDuration, 2, k.now))
        << k.last << "-" << k.now;
  }
  // Elapsed time is not clamped: a now that lies an hour before last gives a negative yield.
  EXPECT_DOUBLE_EQ(-10, BuildingsController::CalculateRegularProduction(10, 3600, 0));
  EXPECT_DOUBLE_EQ(20, BuildingsController::CalculateRegularProduction(10, -2147483647 - 1, -2147483647 + 7199));
}

class ProductionTest : public testing::BuildingRulesTest {
 protected:
  // A producer finished at `finishedAt`: `perHour` of "gold" into `storage`.
  std::shared_ptr<BuildingStaticModel> AddProducer(int32_t perHour, int32_t storage, bool whenFull,
                                                   int32_t finishedAt = 0) {
    auto t = AddTemplate("MINE");
    t->resource_production = {perHour, perHour, perHour};
    t->resource_storage = {storage, storage, storage};
    t->produce_when_full = whenFull;
    t->boost_factor = 1.0;
    t->boost_duration = 0;
    // The clock is set before Create because the controller works with its stored time and takes
    // none as an argument.
    controller.UpdateTime(finishedAt);
    EXPECT_TRUE(controller.Create("m", "MINE"));
    return t;
  }
  int32_t ProduceAt(int32_t t) {
    controller.UpdateTime(t);
    return controller.ProduceResources("m");
  }
  int32_t CombinedAt(int32_t t) {
    controller.UpdateTime(t);
    return controller.ProduceCombinedResources("m");
  }
};

// Only whole units are handed out, and the clock advances by the time they took. At 2 an hour a
// unit takes 1800 s, so 2700 s yield 1 and leave the clock at 1800; the other 900 s count towards
// the unit due at 3600. Moving the clock to now would lose them.
TEST_F(ProductionTest, FractionCarriesOver) {
  AddProducer(2, 10, true);
  EXPECT_EQ(1, ProduceAt(2700));
  EXPECT_EQ(1800, Data("m")->lastProductionTime);
  EXPECT_EQ((std::vector<int32_t>{2}), controller.lastOperation->amounts);  // the hourly rate, not the units
  EXPECT_EQ(1, ProduceAt(3600));
  EXPECT_EQ(3600, Data("m")->lastProductionTime);
  EXPECT_EQ(2, Data("m")->storedResources);
}

TEST_F(ProductionTest, StorageCapsAndCollectionOfAFullBuildingRestartsTheClock) {
  AddProducer(10, 20, true);
  EXPECT_EQ(0, ProduceAt(0));
  EXPECT_EQ((std::vector<int32_t>{0}), controller.lastOperation->amounts);
  EXPECT_EQ(5, ProduceAt(1800));
  EXPECT_EQ(5, controller.CollectResources("m"));
  EXPECT_EQ(5, Held("gold"));
  EXPECT_EQ(1800, Data("m")->lastProductionTime);  // room was left: the clock stays
  // The 16200 s since 1800 are worth 45 units, of which 20 fit. Collecting from the full building
  // moves its clock to now, so the surplus is dropped.
  EXPECT_EQ(20, ProduceAt(18000));
  EXPECT_EQ(20, controller.CollectResources("m"));
  EXPECT_EQ(18000, Data("m")->lastProductionTime);
  EXPECT_EQ(1, ProduceAt(18360));
  // The warehouse has 25 gold by now; this sum takes in only what still lies in the building.
  EXPECT_EQ(1, controller.CalculateCurrentAmount("gold"));
}

TEST_F(ProductionTest, ProductionChecksInOrder) {
  struct Case {
    const char* broken;
    int32_t code;
  };
  // Stock mode: instance, template, mode, state, production.
  const std::vector<Case> stock = {
      {"instance", ErrorCodes::BuildingsInvalidInstanceId}, {"template", ErrorCodes::BuildingsInvalidTemplateId},
      {"mode", ErrorCodes::BuildingsInvalidOperation},      {"state", ErrorCodes::BuildingStateInvalid},
      {"production", ErrorCodes::BuildingsNoProduction},
  };
  // Pass i breaks check i and all checks after it, so the reported code proves that check i runs
  // ahead of the rest. Pass 2 has an unfinished building without production in the wrong mode, and
  // must report the mode.
  for (size_t i = 0; i < stock.size(); ++i) {
    Reset();
    auto t = AddProducer(10, 20, true);
    auto other = AddTemplate("OTHER");
    other->produce_when_full = false;
    t->resource_production = {0, 0, 0};
    if (i <= 3) Data("m")->bIsBuilding = 1;
    if (i <= 2) t->produce_when_full = false;
    if (i <= 1) Data("m")->templateId = "MISSING";
    EXPECT_EQ(0, controller.ProduceResources(i == 0 ? "nope" : "m")) << stock[i].broken;
    EXPECT_EQ(stock[i].code, LastCode()) << stock[i].broken;
  }
  // Combined mode: instance, state, template, production, mode.
  const std::vector<Case> combined = {
      {"instance", ErrorCodes::BuildingsInvalidInstanceId}, {"state", ErrorCodes::BuildingStateInvalid},
      {"template", ErrorCodes::BuildingsInvalidTemplateId}, {"production", ErrorCodes::BuildingsNoProduction},
      {"mode", ErrorCodes::BuildingsInvalidOperation},
  };
  // The same scheme, but here the state is checked before the template. The producer is added with
  // whenFull true, so the mode is wrong in each pass and is reported once nothing else is broken.
  for (size_t i = 0; i < combined.size(); ++i) {
    Reset();
    auto t = AddProducer(10, 20, true);
    if (i <= 3) t->resource_production = {0, 0, 0};
    if (i <= 2) Data("m")->templateId = "MISSING";
    if (i <= 1) Data("m")->level = -1;
    EXPECT_EQ(0, controller.ProduceCombinedResources(i == 0 ? "nope" : "m")) << combined[i].broken;
    EXPECT_EQ(combined[i].code, LastCode()) << combined[i].broken;
  }
}

// Two guards block a building that was never finished: the bIsBuilding flag and the level of -1.
// Clearing the flag alone does not open production, though 3600 s would be worth 60 units.
TEST_F(ProductionTest, NoProductionDuringTheFirstConstruction) {
  auto t = AddTemplate("MINE");
  t->resource_production = {60, 60, 60};
  t->resource_storage = {60, 60, 60};
  t->build_duration = {60, 60, 60};
  ASSERT_TRUE(controller.Create("m", "MINE"));
  EXPECT_EQ(0, ProduceAt(30));
  EXPECT_EQ(ErrorCodes::BuildingStateInvalid, LastCode());
  Data("m")->bIsBuilding = 0;  // cleared by hand at level -1
  EXPECT_EQ(0, ProduceAt(3600));
  EXPECT_EQ(ErrorCodes::BuildingStateInvalid, LastCode());
}

TEST_F(ProductionTest, CombinedModeSharesTheStorageWithTheWarehouse) {
  AddProducer(2, 5, false);
  warehouse->Set("gold", 5);
  EXPECT_EQ(0, CombinedAt(1800));
  EXPECT_EQ(0, Data("m")->lastProductionTime);
  warehouse->Set("gold", 0);
  EXPECT_EQ(1, CombinedAt(1800));
  EXPECT_EQ(ErrorCodes::BuildingsNone, LastCode());
  EXPECT_EQ(1800, Data("m")->lastProductionTime);
  EXPECT_EQ(1, controller.CollectResources("m"));
  EXPECT_EQ(1, CombinedAt(3600));
  EXPECT_EQ(1, controller.CollectResources("m"));
  EXPECT_EQ(2, Held("gold"));
  // From 3600 on, 14400 s are worth 8 units, but with 2 of 5 in the warehouse 3 fit. The clock
  // advances by 3 * 1800 s to 9000; collecting at full capacity then moves it to now.
  EXPECT_EQ(3, CombinedAt(18000));
  EXPECT_EQ(9000, Data("m")->lastProductionTime);
  EXPECT_EQ(3, controller.CollectResources("m"));
  EXPECT_EQ(18000, Data("m")->lastProductionTime);
}

TEST_F(ProductionTest, CombinedModeDropsTheHourSpentFull) {
  AddProducer(30, 60, false);
  warehouse->Set("gold", 60);
  EXPECT_EQ(0, CombinedAt(3600));
  // Collecting 0 still restarts the clock when the capacity is used up. Spending 3 gold makes room
  // afterwards, but the 30 units of the past hour are gone.
  EXPECT_EQ(0, controller.CollectResources("m"));
  EXPECT_EQ(3600, Data("m")->lastProductionTime);
  warehouse->Spend("gold", 3);
  EXPECT_EQ(0, CombinedAt(3600));
  EXPECT_EQ((std::vector<int32_t>{30}), controller.lastOperation->amounts);
}

TEST_F(ProductionTest, ModesRefuseEachOther) {
  AddProducer(10, 20, false);
  EXPECT_EQ(0, ProduceAt(3600));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidOperation, LastCode());
  Reset();
  AddProducer(10, 20, true);
  EXPECT_EQ(0, CombinedAt(3600));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidOperation, LastCode());
}

TEST_F(ProductionTest, UnrecordedProductionStillRecordsANonPositiveResult) {
  AddProducer(10, 20, true);
  // Cleared so that the record checked below must stem from this call and not from Create.
  controller.lastOperation = nullptr;
  EXPECT_EQ(0, controller.ProduceResourcesInternal("m", false));
  ASSERT_NE(nullptr, controller.lastOperation);
  EXPECT_EQ((std::vector<int32_t>{0}), controller.lastOperation->amounts);
}

TEST_F(ProductionTest, RemoveTakesAtMostTheStockAndNeverAddsToIt) {
  AddProducer(100, 100, true, 60);
  EXPECT_EQ(100, ProduceAt(3660));
  struct Case {
    int32_t asked, taken, left;
  };
  // The cases run on one shared stock, so their order matters: 100 - 40 leaves 60, -25 takes
  // nothing, 100 is cut to the remaining 60, and an empty stock gives 0.
  for (const auto& k : {Case{40, 40, 60}, Case{-25, 0, 60}, Case{100, 60, 0}, Case{5, 0, 0}}) {
    EXPECT_EQ(k.taken, controller.RemoveResources("m", k.asked)) << k.asked;
    EXPECT_EQ(k.left, Data("m")->storedResources) << k.asked;
    EXPECT_EQ((std::vector<int32_t>{-k.taken}), controller.lastOperation->amounts);
  }
  EXPECT_EQ(0, Held("gold"));
}

TEST_F(ProductionTest, UpdateLastProductionTimeDropsWhatAccrued) {
  AddProducer(10, 20, true);
  controller.UpdateTime(3600);
  ASSERT_TRUE(controller.UpdateLastProductionTime("m"));
  EXPECT_EQ(0, ProduceAt(3600));
  AddTemplate("STORE");
  ASSERT_TRUE(controller.Create("s", "STORE"));
  EXPECT_FALSE(controller.UpdateLastProductionTime("s"));
  EXPECT_EQ(ErrorCodes::BuildingsNoProduction, LastCode());
}

TEST_F(ProductionTest, CapacityCountsFinishedPureStorageAtItsLevel) {
  auto t = AddTemplate("VAULT");
  t->resource_storage = {60, 120, 240};
  t->build_duration = {60, 60, 60};
  ASSERT_TRUE(controller.Create("v", "VAULT"));
  EXPECT_EQ(0, controller.CalculateMaxCapacity("gold"));
  controller.UpdateTime(60);
  ASSERT_TRUE(controller.FinishBuild("v"));
  EXPECT_EQ(60, controller.CalculateMaxCapacity("gold"));
  // While the upgrade runs, the building keeps counting with its finished level.
  ASSERT_TRUE(controller.Build("v", 1));
  EXPECT_EQ(60, controller.CalculateMaxCapacity("gold"));
  controller.UpdateTime(120);
  ASSERT_TRUE(controller.FinishBuild("v"));
  EXPECT_EQ(120, controller.CalculateMaxCapacity("gold"));
  EXPECT_EQ(0, controller.CalculateMaxCapacity("Gold"));
  Data("v")->level = 7;  // beyond the arrays: the last level's figures
  EXPECT_EQ(240, controller.CalculateMaxCapacity("gold"));
}

}  // namespace
}  // namespace zentaro::buildings
