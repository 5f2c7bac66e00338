/*
 * Checks how much a building yields over simulated time, from the bare formulas up to stored
 * amounts, capacity and removal. Three routines feed tables of rows to static calculations; the
 * others edit a building template in place, create the building through the shared `controller`,
 * move its clock with `UpdateTime` and compare what comes out. Template edits come before the
 * Create or Build call that uses them. Times are in seconds and rates are per hour, so 10 per hour
 * over 360 s is 1.
 */
#include "rules/records/ErrorCodes.h"
#include "rules/scenarios/buildings/UnitTests.h"

namespace zentaro::buildings::test {

// Expects only the extra that a boost adds, not the total. At factor 2 the extra equals the
// regular output over the part of last..now that lies inside the boost. With a 3600 s boost from
// 0, the span 1800..10000 overlaps it for 1800 s and gives 5. A boost that starts after `now` or
// ends before `last` gives 0, and one second past its end (3601) still gives 10.
void UnitTests::testBoostedProduction() {
  struct Row {
    int32_t last, boostStart, now;
    double expected;
  };
  for (const Row& r : {Row{0, 0, 3600, 10}, Row{0, 7200, 3600, 0}, Row{0, 0, 3601, 10}, Row{4000, 0, 10000, 0},
                       Row{0, 0, 1800, 5}, Row{1800, 0, 2160, 1}, Row{1800, 0, 10000, 5}}) {
    SCENARIO_EQUAL(r.expected, BuildingsController::CalculateBoostedProduction(10, r.last, r.boostStart, 3600, 2, r.now));
  }
}

// Linear output, rate * (now - last) / 3600, with no storage limit applied: two hours at 10 give
// 20, and equal times give 0.
void UnitTests::testRegularProduction() {
  struct Row {
    int32_t last, now;
    double expected;
  };
  for (const Row& r : {Row{0, 3600, 10}, Row{0, 7200, 20}, Row{3600, 7200, 10}, Row{0, 0, 0}, Row{0, 360, 1}}) {
    SCENARIO_EQUAL(r.expected, BuildingsController::CalculateRegularProduction(10, r.last, r.now));
  }
}

// The total is the regular output plus the boosted extra, here with a boost from 1800 to 3600. For
// 0..3600 that is 10 + 5 = 15; for 3600..7200 the boost is over and the regular 10 remains.
void UnitTests::testTotalProduction() {
  struct Row {
    int32_t last, now;
    double expected;
  };
  for (const Row& r : {Row{0, 1800, 5}, Row{0, 3600, 15}, Row{0, 5400, 20}, Row{0, 7200, 25}, Row{1800, 3600, 10},
                       Row{1800, 7200, 20}, Row{3600, 7200, 10}}) {
    SCENARIO_EQUAL(r.expected, BuildingsController::CalculateProduction(10, r.last, 1800, 1800, 2, r.now));
  }
}

void UnitTests::testProduction() {
  controller->UpdateTime(0);
  auto t = Tavern();
  t->max_per_main_building_level[0] = 99;
  t->resource_produced[0] = "gold";
  t->resource_production[0] = 10;
  t->resource_storage[0] = 20;
  NoBoost(*t);
  Fund(*t);
  const std::string id = "Test_Building_Data_01";
  SCENARIO_TRUE(controller->Create(id, "TAVERN"));
  SCENARIO_TRUE(controller->FinishBuildInstantly(id));
  // Producing at the moment the build finishes covers no elapsed time, so both calls must give 0.
  const int32_t p = controller->ProduceResources(id);
  const int32_t c = controller->CollectResources(id);
  // Fetched once and read again after later calls, so the checks rely on `d` following the live
  // record.
  auto d = controller->GetData(id);
  SCENARIO_EQUAL(0, p);
  SCENARIO_EQUAL(0, c);
  SCENARIO_EQUAL(0, d->storedResources);
  struct Row {
    int32_t time, produced;
  };
  // Each collect empties the store, and the next yield counts from the previous row's time. From
  // 3600 to 18000 is four hours, worth 40, but the storage of 20 caps it.
  for (const Row& r : {Row{1800, 5}, Row{3600, 5}, Row{18000, 20}}) {
    controller->UpdateTime(r.time);
    SCENARIO_EQUAL(r.produced, controller->ProduceResources(id));
    SCENARIO_EQUAL(r.produced, d->storedResources);
    SCENARIO_EQUAL(r.produced, controller->CollectResources(id));
    SCENARIO_EQUAL(0, d->storedResources);
  }
  // The surplus cut off at 18000 is not owed later: 360 s more are worth just 1.
  controller->UpdateTime(18360);
  SCENARIO_EQUAL(1, controller->ProduceResources(id));
  SCENARIO_EQUAL(1, d->storedResources);
}

// Combined production counts what the warehouse already holds against the storage limit, as well
// as the building's own store.
void UnitTests::testCombinedProduction() {
  controller->UpdateTime(0);
  auto t = controller->GetTemplate("LIFE_MINE");
  SCENARIO_TRUE(t != nullptr);
  t->max_per_main_building_level[0] = 99;
  t->resource_produced[0] = "lives";
  t->resource_production[0] = 2;
  t->resource_storage[0] = 5;
  NoBoost(*t);
  t->build_duration[0] = 10;
  // The warehouse starts at 5, equal to the storage limit, so the first half hour finds no room
  // and yields 0.
  resources->Set(t->resource_produced[0], 5);
  Fund(*t);
  const std::string id = "Test_Building_Data_01";
  SCENARIO_TRUE(controller->Create(id, "LIFE_MINE"));
  SCENARIO_TRUE(controller->FinishBuildInstantly(id));
  const int32_t p = controller->ProduceCombinedResources(id);
  const int32_t c = controller->CollectResources(id);
  auto d = controller->GetData(id);
  SCENARIO_EQUAL(0, p);
  SCENARIO_EQUAL(0, c);
  SCENARIO_EQUAL(0, d->storedResources);
  controller->UpdateTime(1800);
  SCENARIO_EQUAL(0, controller->ProduceCombinedResources(id));
  SCENARIO_EQUAL(0, d->storedResources);
  // Emptying the warehouse makes room while the clock stays at 1800. The half hour refused above
  // is still paid: 2 per hour over 1800 s gives 1. No collect came between the two attempts,
  // unlike in testCombinedProductionWhenFull.
  resources->Set(t->resource_produced[0], 0);
  controller->UpdateTime(1800);
  int32_t r = controller->ProduceCombinedResources(id);
  SCENARIO_EQUAL(ErrorCodes::BuildingsNone, controller->lastOperation->errorCode);
  SCENARIO_EQUAL(1, r);
  SCENARIO_EQUAL(1, d->storedResources);
  SCENARIO_EQUAL(1, controller->CollectResources(id));
  SCENARIO_EQUAL(0, d->storedResources);
  controller->UpdateTime(3600);
  r = controller->ProduceCombinedResources(id);
  SCENARIO_EQUAL(ErrorCodes::BuildingsNone, controller->lastOperation->errorCode);
  SCENARIO_EQUAL(1, r);
  SCENARIO_EQUAL(1, d->storedResources);
  SCENARIO_EQUAL(1, controller->CollectResources(id));
  SCENARIO_EQUAL(0, d->storedResources);
  // Collecting puts the amount into the warehouse itself: two collects of 1 since it was set to 0.
  SCENARIO_EQUAL(2, resources->Get("lives"));
  controller->UpdateTime(18000);
  // Four hours at 2 are worth 8, but 2 lives already count against the limit of 5, so 3 fit.
  SCENARIO_EQUAL(3, controller->ProduceCombinedResources(id));
  SCENARIO_EQUAL(3, d->storedResources);
  SCENARIO_EQUAL(3, controller->CollectResources(id));
  SCENARIO_EQUAL(0, d->storedResources);
}

namespace {

// Changes the controller's template through the reference, so the edits hold for the Create that
// follows. With no cost and no build time, the two tests using it produce straight after Create,
// without a finishing call.
void QueldEnergyEdits(BuildingStaticModel& t) {
  t.build_duration[0] = 0;
  t.build_resource_1[0] = "none";
  t.build_cost_1[0] = 0;
  t.build_resource_2[0] = "none";
  t.build_cost_2[0] = 0;
  t.resource_production[0] = 30;
  t.resource_storage[0] = 60;
  t.resource_produced[0] = "lives";
}

}  // namespace

// Goes through an hour with room to store, a repeat at the same time that must give 0, and 180 s
// more with the warehouse full.
void UnitTests::testCombinedProductionFail() {
  SCENARIO_TRUE(controller->GetTemplate("QUELD_ENERGY") != nullptr);
  QueldEnergyEdits(*controller->GetTemplate("QUELD_ENERGY"));
  resources->Set("lives", 0);
  const std::string id = "Test_Building_Data_01";
  SCENARIO_TRUE(controller->Create(id, "QUELD_ENERGY"));
  int32_t p = controller->ProduceCombinedResources(id);
  int32_t c = controller->CollectResources(id);
  auto d = controller->GetData(id);
  SCENARIO_EQUAL(0, p);
  SCENARIO_EQUAL(0, c);
  SCENARIO_EQUAL(0, d->storedResources);
  struct Row {
    int32_t time, expected;
    bool store;
  };
  for (const Row& row : {Row{3600, 30, true}, Row{3600, 0, true}, Row{3780, 0, false}}) {
    controller->UpdateTime(row.time);
    p = controller->ProduceCombinedResources(id);
    c = controller->CollectResources(id);
    // CollectResources has already put its amount into the warehouse, so this adds it a second
    // time: 30 + 30 reaches the limit of 60. The last row depends on that, since 180 s at 30 per
    // hour are worth 1.5 and would otherwise yield 1.
    if (row.store) resources->Store("lives", c);
    SCENARIO_EQUAL(row.expected, p);
    SCENARIO_EQUAL(row.expected, c);
    SCENARIO_EQUAL(0, d->storedResources);
  }
}

// The warehouse starts at the limit of 60, so the 30 that an hour is worth are refused.
void UnitTests::testCombinedProductionWhenFull() {
  SCENARIO_TRUE(controller->GetTemplate("QUELD_ENERGY") != nullptr);
  QueldEnergyEdits(*controller->GetTemplate("QUELD_ENERGY"));
  resources->Set("lives", 60);
  const std::string id = "Test_Building_Data_01";
  SCENARIO_TRUE(controller->Create(id, "QUELD_ENERGY"));
  int32_t p = controller->ProduceCombinedResources(id);
  int32_t c = controller->CollectResources(id);
  auto d = controller->GetData(id);
  SCENARIO_EQUAL(0, p);
  SCENARIO_EQUAL(0, c);
  SCENARIO_EQUAL(0, d->storedResources);
  controller->UpdateTime(3600);
  p = controller->ProduceCombinedResources(id);
  c = controller->CollectResources(id);
  resources->Store("lives", c);
  SCENARIO_EQUAL(0, p);
  SCENARIO_EQUAL(0, c);
  SCENARIO_EQUAL(0, d->storedResources);
  // This frees room for 3, but the clock has not moved since the refused hour and the collect
  // after it, so nothing is paid out afterwards.
  resources->Spend("lives", 3);
  p = controller->ProduceCombinedResources(id);
  c = controller->CollectResources(id);
  SCENARIO_EQUAL(0, p);
  SCENARIO_EQUAL(0, c);
  SCENARIO_EQUAL(0, d->storedResources);
}

// Checks that fractions survive between calls. At 2 per hour, 2700 s are worth 1.5 and yield 1;
// the next 900 s are worth only 0.5, so the second 1 needs the half left over from the first call.
void UnitTests::testProductionPrecision() {
  controller->UpdateTime(0);
  auto t = Tavern();
  t->max_per_main_building_level[0] = 99;
  t->resource_produced[0] = "gold";
  t->resource_production[0] = 2;
  t->resource_storage[0] = 10;
  NoBoost(*t);
  Fund(*t);
  const std::string id = "Test_Building_Data_01";
  SCENARIO_TRUE(controller->Create(id, "TAVERN"));
  SCENARIO_TRUE(controller->FinishBuildInstantly(id));
  controller->UpdateTime(2700);
  SCENARIO_EQUAL(1, controller->ProduceResources(id));
  controller->UpdateTime(3600);
  SCENARIO_EQUAL(1, controller->ProduceResources(id));
}

// Prepares entry 0 of the template, the first level: free and 60 s to build. Callers use it before
// Create, and then need either the clock at 60 or an instant finish before the building reaches
// level 0.
void UnitTests::FreeFirstBuild(int32_t production, int32_t storage) {
  auto t = Tavern();
  t->max_per_main_building_level[0] = 1;
  t->build_cost_1[0] = 0;
  t->build_cost_2[0] = 0;
  t->build_duration[0] = 60;
  t->resource_produced[0] = "gold";
  t->resource_production[0] = production;
  t->resource_storage[0] = storage;
}

void UnitTests::testProduceWhileCreating() {
  SCENARIO_TRUE(Tavern() != nullptr);
  FreeFirstBuild(60, 60);
  const std::string id = "KELDO_KELDO";
  SCENARIO_TRUE(controller->Create(id, "TAVERN"));
  auto d = controller->GetData(id);
  // Level -1 means that the first build is not finished; finished levels count from 0, like the
  // template's entries.
  SCENARIO_EQUAL(-1, d->level);
  SCENARIO_EQUAL(1, d->bIsBuilding);
  controller->UpdateTime(30);
  SCENARIO_EQUAL(0, controller->ProduceResources(id));
  // Gems are set to the exact price of finishing now, so the instant finish has to succeed with
  // nothing to spare.
  resources->Set("gems", controller->CalculateFinishPremiumCost(id, 0));
  SCENARIO_TRUE(controller->FinishBuildInstantly(id));
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_EQUAL(0, d->bIsBuilding);
  SCENARIO_EQUAL(0, controller->ProduceResources(id));
  SCENARIO_EQUAL(0, d->storedResources);
  // From the finish at 30 to 1830 is 1800 s, which at 60 per hour gives 30.
  controller->UpdateTime(1830);
  SCENARIO_EQUAL(30, controller->ProduceResources(id));
  SCENARIO_EQUAL(30, d->storedResources);
}

void UnitTests::testProductionWithCorruptedBuilding() {
  SCENARIO_TRUE(Tavern() != nullptr);
  FreeFirstBuild(60, 60);
  const std::string id = "KELDO_KELDO";
  SCENARIO_TRUE(controller->Create(id, "TAVERN"));
  auto d = controller->GetData(id);
  SCENARIO_EQUAL(-1, d->level);
  SCENARIO_EQUAL(1, d->bIsBuilding);
  // Clearing the flag by hand leaves level -1 with no build running. An hour at 60 must still give
  // 0, as level -1 has no template entry to take a rate from.
  d->bIsBuilding = 0;
  controller->UpdateTime(3600);
  SCENARIO_EQUAL(0, controller->ProduceResources(id));
}

// Capacity follows the finished level, not the build in progress: 0 during the first build, 60 at
// level 0, still 60 while level 1 is being built, and 120 once it is done.
void UnitTests::testCapacity() {
  SCENARIO_TRUE(Tavern() != nullptr);
  FreeFirstBuild(0, 60);
  const std::string id = "KELDO_KELDO";
  SCENARIO_TRUE(controller->Create(id, "TAVERN"));
  auto d = controller->GetData(id);
  SCENARIO_EQUAL(-1, d->level);
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_EQUAL(0, controller->CalculateMaxCapacity("gold"));
  controller->UpdateTime(60);
  SCENARIO_TRUE(controller->FinishBuild(id));
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_EQUAL(0, d->bIsBuilding);
  SCENARIO_EQUAL(60, controller->CalculateMaxCapacity("gold"));
  auto t = Tavern();
  t->max_per_main_building_level[1] = 1;
  t->build_cost_1[1] = 0;
  t->build_cost_2[1] = 0;
  t->build_duration[1] = 60;
  t->resource_produced[1] = "gold";
  t->resource_production[1] = 0;
  t->resource_storage[1] = 120;
  SCENARIO_TRUE(controller->Build(id, 1));
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_EQUAL(60, controller->CalculateMaxCapacity("gold"));
  // The upgrade began at 60 and lasts 60 s, so 120 is the first moment it is due.
  controller->UpdateTime(120);
  SCENARIO_TRUE(controller->FinishBuild(id));
  SCENARIO_EQUAL(1, d->level);
  SCENARIO_EQUAL(0, d->bIsBuilding);
  SCENARIO_EQUAL(120, controller->CalculateMaxCapacity("gold"));
}

void UnitTests::testRemoveResources() {
  SCENARIO_TRUE(Tavern() != nullptr);
  FreeFirstBuild(100, 100);
  resources->Set("gold", 0);
  const std::string id = "TEST_BUILDING";
  SCENARIO_TRUE(controller->Create(id, "TAVERN"));
  auto d = controller->GetData(id);
  SCENARIO_EQUAL(-1, d->level);
  controller->UpdateTime(60);
  SCENARIO_TRUE(controller->FinishBuild(id));
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_EQUAL(0, d->storedResources);
  // The build ended at 60, so 3660 makes exactly one hour: 100 units, which also just fills the
  // storage.
  controller->UpdateTime(3660);
  SCENARIO_EQUAL(100, controller->ProduceResources(id));
  SCENARIO_EQUAL(100, d->storedResources);
  SCENARIO_EQUAL(40, controller->RemoveResources(id, 40));
  SCENARIO_EQUAL(60, d->storedResources);
  // A request above the store is cut to what is there: asking for 100 with 60 left returns 60 and
  // leaves 0.
  SCENARIO_EQUAL(60, controller->RemoveResources(id, 100));
  SCENARIO_EQUAL(0, d->storedResources);
}

}  // namespace zentaro::buildings::test
