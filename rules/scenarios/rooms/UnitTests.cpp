/*
 * Checks the room production rule on one building with a known rate, and how workers raise its
 * output. `setup` loads the fixture and prepares a free MAIN_BUILDING with no build time; the
 * routines then call `RoomOperations::ProduceResourcesInternal` and compare both its result and
 * the amount stored in the building. The three worker routines go through `ProduceOneHour`, while
 * the other two leave the clock alone and expect 0. `DoTests` runs the suite and hands back the
 * verdict.
 */
#include "rules/scenarios/rooms/UnitTests.h"

#include <iostream>

#include "rules/characters/Worker.h"
#include "rules/rooms/RoomOperations.h"
#include "rules/scenarios/BuildingFixture.h"

namespace zentaro::rooms::test {

namespace {

using WorkerList = RoomOperations::WorkerList;

// Each pair is a worker id and the share of output that worker adds, 0.1 being 10 percent.
WorkerList MakeWorkers(std::initializer_list<std::pair<const char*, double>> workers) {
  WorkerList list;
  for (const auto& [id, factor] : workers) list.push_back(std::make_shared<characters::Worker>(id, factor));
  return list;
}
}  // namespace

UnitTests::UnitTests() : ScenarioSuite("zentaro.rooms.test.UnitTests") {}

// Called from `setup` and not from the constructor, where an override in a derived class would not
// be reached yet.
std::shared_ptr<buildings::BuildingsController> UnitTests::NewController() {
  return std::make_shared<buildings::BuildingsController>();
}

// The list is written by hand, so a new routine runs only once it is added here. The closures hold
// `this`, so the suite must outlive them.
std::vector<scenarios::ScenarioSuite::Routine> UnitTests::Routines() {
  return {
      {"testInvalidParameters", [this] { testInvalidParameters(); }},
      {"testProductionAtStart", [this] { testProductionAtStart(); }},
      {"testProductionWithoutWorkers", [this] { testProductionWithoutWorkers(); }},
      {"testProductionWithOneWorker", [this] { testProductionWithOneWorker(); }},
      {"testProductionWithVariousWorkers", [this] { testProductionWithVariousWorkers(); }},
  };
}

bool UnitTests::setup(std::string& error) {
  controller = NewController();
  if (!scenarios::LoadBuildingFixture(*controller, resources, error)) return false;
  const auto t = controller->GetTemplate("MAIN_BUILDING");
  // Entry 0 of these lists is overwritten below, so an empty list is reported as an error instead
  // of being indexed.
  if (!t || t->build_resource_1.empty() || t->build_cost_1.empty() || t->build_resource_2.empty() ||
      t->build_cost_2.empty() || t->build_duration.empty() || t->resource_produced.empty() ||
      t->resource_production.empty() || t->resource_storage.empty()) {
    error = "the buildings fixture has no usable MAIN_BUILDING template";
    return false;
  }
  t->id = "MAIN_BUILDING";
  t->build_resource_1[0] = "Gold";
  t->build_cost_1[0] = 0;
  t->build_resource_2[0] = "Wood";
  t->build_cost_2[0] = 0;
  // With no build time, FinishBuild can follow Create without moving the clock. The large storage
  // below keeps the cap away from the expected figures.
  t->build_duration[0] = 0;
  t->resource_produced[0] = "Gold";
  t->resource_production[0] = 60;
  t->resource_storage[0] = 999999;
  controller->SetTemplates({t});
  controller->Create("MAIN_BUILDING", t->id);
  controller->FinishBuild("MAIN_BUILDING");
  return true;
}

// A missing controller, or a missing id and worker list, must give 0 and leave the store
// untouched. The loop repeats the first case to see that the answer stays the same.
void UnitTests::testInvalidParameters() {
  const WorkerList workers;
  const auto m = controller->GetData("MAIN_BUILDING");
  SCENARIO_TRUE(m != nullptr);
  int32_t r = RoomOperations::ProduceResourcesInternal(nullptr, "MAIN_BUILDING", &workers);
  SCENARIO_EQUAL(0, r);
  SCENARIO_EQUAL(0, m->storedResources);
  r = RoomOperations::ProduceResourcesInternal(controller.get(), std::nullopt, nullptr);
  SCENARIO_EQUAL(0, r);
  SCENARIO_EQUAL(0, m->storedResources);
  for (int i = 0; i < 2; ++i) {
    r = RoomOperations::ProduceResourcesInternal(nullptr, "MAIN_BUILDING", &workers);
    SCENARIO_EQUAL(0, r);
    SCENARIO_EQUAL(0, m->storedResources);
  }
}

// The inputs are all present here, but no time has passed since `setup`, so there is nothing to
// produce.
void UnitTests::testProductionAtStart() {
  const WorkerList workers;
  const auto m = controller->GetData("MAIN_BUILDING");
  SCENARIO_TRUE(m != nullptr);
  const int32_t r = RoomOperations::ProduceResourcesInternal(controller.get(), "MAIN_BUILDING", &workers);
  SCENARIO_EQUAL(0, r);
  SCENARIO_EQUAL(0, m->storedResources);
}

namespace {
// The steps the three production routines share: one hour at 60 units per hour.
struct HourOfProduction {
  int32_t result = 0;
  // Stays null when the controller has no such building, which the routines check before they read
  // the store.
  std::shared_ptr<buildings::BuildingDynamicModel> m;
};

HourOfProduction ProduceOneHour(buildings::BuildingsController& controller, const WorkerList& workers) {
  HourOfProduction out;
  const auto t = controller.GetTemplate("MAIN_BUILDING");
  out.m = controller.GetData("MAIN_BUILDING");
  if (!t || !out.m || t->resource_production.empty()) return out;
  t->resource_production[0] = 60;
  controller.UpdateTime(3600);
  out.result = RoomOperations::ProduceResourcesInternal(&controller, "MAIN_BUILDING", &workers);
  return out;
}
}  // namespace

void UnitTests::testProductionWithoutWorkers() {
  const HourOfProduction run = ProduceOneHour(*controller, {});
  SCENARIO_TRUE(run.m != nullptr);
  SCENARIO_EQUAL(60, run.result);
  SCENARIO_EQUAL(60, run.m->storedResources);
}

// One factor of 0.1 gives 60 * (1 + 0.1) = 66.
void UnitTests::testProductionWithOneWorker() {
  const HourOfProduction run = ProduceOneHour(*controller, MakeWorkers({{"01", 0.1}}));
  SCENARIO_TRUE(run.m != nullptr);
  SCENARIO_EQUAL(66, run.result);
  SCENARIO_EQUAL(66, run.m->storedResources);
}

// The factors are summed before they are applied: 60 * (1 + 0.6) = 96. Applying them one after
// another would give 60 * 1.1 * 1.2 * 1.3 = 102.96.
void UnitTests::testProductionWithVariousWorkers() {
  const HourOfProduction run = ProduceOneHour(*controller, MakeWorkers({{"01", 0.1}, {"02", 0.2}, {"03", 0.3}}));
  SCENARIO_TRUE(run.m != nullptr);
  SCENARIO_EQUAL(96.0, run.result);
  SCENARIO_EQUAL(96.0, run.m->storedResources);
}

bool DoTests::main() { return main(std::cout); }

// Each call makes its own runner and suite, so repeated runs share no controller or warehouse.
bool DoTests::main(std::ostream& out) {
  scenarios::ScenarioRunner runner(out);
  runner.add(std::make_shared<UnitTests>());
  return runner.run();
}

}  // namespace zentaro::rooms::test
