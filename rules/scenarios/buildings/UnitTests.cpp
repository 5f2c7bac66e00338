/*
 * Drives a BuildingsController through creating, upgrading, finishing and clearing buildings, and
 * checks the instance state and the amounts left after each step. setup builds a new controller
 * and warehouse, so edits made by one routine do not reach the next. A routine usually overwrites
 * template entries and held amounts, moves the clock with UpdateTime, then calls the controller.
 * This works because templates, instance records and the warehouse are shared objects: a change
 * made through a pointer here is seen by the controller, and the other way round.
 */
#include "rules/scenarios/buildings/UnitTests.h"

#include <iostream>

#include "rules/records/ErrorCodes.h"
#include "rules/scenarios/BuildingFixture.h"

namespace zentaro::buildings::test {

UnitTests::UnitTests() : ScenarioSuite("zentaro.buildings.test.UnitTests") {}

std::shared_ptr<BuildingsController> UnitTests::NewController() { return std::make_shared<BuildingsController>(); }

bool UnitTests::setup(std::string& error) {
  controller = NewController();
  if (!scenarios::LoadBuildingFixture(*controller, resources, error)) return false;
  const auto m = controller->GetTemplate("MAIN_BUILDING");
  // The code below and Fund read entry 0 of these lists, so an empty list must be turned away
  // here.
  if (!m || m->build_duration.empty() || m->build_resource_1.empty() || m->build_cost_1.empty() ||
      m->build_resource_2.empty() || m->build_cost_2.empty()) {
    error = "the buildings fixture has no usable MAIN_BUILDING template";
    return false;
  }
  // With no build time the main building is complete as soon as it is created, so routines can
  // start from a finished one.
  m->build_duration[0] = 0;
  controller->UpdateTime(0);
  controller->main_building_id = m->id;
  // Set replaces the amount, so the warehouse holds exactly the price of the first level when
  // Create is called.
  resources->Set(m->build_resource_1[0], m->build_cost_1[0]);
  resources->Set(m->build_resource_2[0], m->build_cost_2[0]);
  // The instance id equals the template name here; testSimpleBuild later upgrades the building
  // under this id.
  controller->Create("MAIN_BUILDING", m->id);
  const auto g = controller->GetTemplate("BUILDERS_GUILD");
  // Falls back to the plain name when the template is absent, which avoids reading through a null
  // pointer.
  controller->Create("BUILDERS_GUILD", g ? g->id : Text("BUILDERS_GUILD"));
  return true;
}

UnitTests::TemplatePtr UnitTests::Tavern() { return controller->GetTemplate("TAVERN"); }

// Overwrites one level's entries in six parallel lists. It does not grow them, so the level must
// already exist in each list.
void UnitTests::SetLevel(BuildingStaticModel& t, size_t level, int32_t duration, int32_t maximum,
                         const std::string& resource1, int32_t cost1, const std::string& resource2, int32_t cost2) {
  t.build_duration[level] = duration;
  t.max_per_main_building_level[level] = maximum;
  t.build_resource_1[level] = resource1;
  t.build_cost_1[level] = cost1;
  t.build_resource_2[level] = resource2;
  t.build_cost_2[level] = cost2;
}

// A factor of 1.0 leaves a multiplied amount unchanged, and a duration of 0 gives the boost no
// time to run.
void UnitTests::NoBoost(BuildingStaticModel& t) {
  t.boost_factor = 1.0;
  t.boost_duration = 0;
}

// Leaves the price of one first-level build, plus the premium price of its whole build time.
// Amounts are replaced, not added, so the premium line, coming last, wins if that resource is also
// a build cost.
void UnitTests::Fund(const BuildingStaticModel& t) {
  resources->Set(t.build_resource_1[0], t.build_cost_1[0]);
  resources->Set(t.build_resource_2[0], t.build_cost_2[0]);
  resources->Set(resources->GetPremiumId(), resources->CalculateConversionToPremium("time", t.build_duration[0]));
}

// Stops at the first amount that differs. The caller passes its own line so that the report points
// at the routine and not at this helper.
bool UnitTests::Holds(std::initializer_list<std::pair<const char*, int32_t>> amounts, int line) {
  for (const auto& [resource, amount] : amounts) {
    if (!AreEqual(amount, resources->Get(resource), line)) return false;
  }
  return true;
}

// --- Creating and build timing ---

void UnitTests::testCreateBuildingInvalidId() {
  auto t = Tavern();
  SetLevel(*t, 0, 0, 1, "wood", 100, "gold", 10);
  resources->Set("wood", 150);
  resources->Set("gold", 15);
  controller->UpdateTime(0);
  // 150 wood and 15 gold cover the price of 100 and 10, so the refusal is not for lack of funds;
  // the unchanged amounts show that nothing was charged.
  SCENARIO_FALSE(controller->Create("01", "TAVERN"));
  SCENARIO_HOLDS({"wood", 150}, {"gold", 15});
}

void UnitTests::testCreateBuildingUsedId() {
  auto t = Tavern();
  SetLevel(*t, 0, 0, 1, "wood", 100, "gold", 10);
  resources->Set("wood", 250);
  resources->Set("gold", 25);
  controller->UpdateTime(0);
  SCENARIO_TRUE(controller->Create("building_01", "TAVERN"));
  SCENARIO_HOLDS({"wood", 150}, {"gold", 15});
  // The remaining 150 wood and 15 gold would pay for a second tavern, so the refusal does not come
  // from the price.
  SCENARIO_FALSE(controller->Create("building_01", "TAVERN"));
  SCENARIO_HOLDS({"wood", 150}, {"gold", 15});
}

// Shared body of two routines. The macros return only from this helper, so a caller must not go on
// with steps that depend on its success.
void UnitTests::CreateWithNoTime() {
  auto t = Tavern();
  SetLevel(*t, 0, 0, 1, "wood", 100, "gold", 10);
  resources->Set("wood", 150);
  resources->Set("gold", 15);
  controller->UpdateTime(0);
  SCENARIO_TRUE(controller->Create("building_01", "TAVERN"));
  // No FinishBuild call is needed: a build time of 0 completes inside Create.
  SCENARIO_EQUAL(0, controller->GetData("building_01")->bIsBuilding);
  SCENARIO_HOLDS({"wood", 50}, {"gold", 5});
}

void UnitTests::testCreateBuildingWithNoTime() { CreateWithNoTime(); }

void UnitTests::testCreateBuildingWithTime() {
  auto t = Tavern();
  SetLevel(*t, 0, 60, 1, "wood", 100, "gold", 10);
  resources->Set("wood", 150);
  resources->Set("gold", 15);
  controller->UpdateTime(0);
  SCENARIO_TRUE(controller->Create("building_01", "TAVERN"));
  // Fetched once and read again after each step, because the controller keeps updating this same
  // record.
  auto d = controller->GetData("building_01");
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_HOLDS({"wood", 50}, {"gold", 5});
  SCENARIO_EQUAL(60, controller->CalculateBuildRemainingTime("building_01", 0));
  // Finishing is refused at 0 and at 30 seconds and accepted at exactly 60, so the end of the
  // build time is inclusive.
  SCENARIO_FALSE(controller->FinishBuild("building_01"));
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_EQUAL(60, controller->CalculateBuildRemainingTime("building_01", 0));
  controller->UpdateTime(30);
  SCENARIO_FALSE(controller->FinishBuild("building_01"));
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_EQUAL(30, controller->CalculateBuildRemainingTime("building_01", 0));
  controller->UpdateTime(60);
  SCENARIO_TRUE(controller->FinishBuild("building_01"));
  SCENARIO_TRUE(d->bIsBuilding != 1);
  SCENARIO_EQUAL(0, controller->CalculateBuildRemainingTime("building_01", 0));
  controller->UpdateTime(90);
  // Nothing is under construction any more, so a second finish is refused even though the time has
  // passed.
  SCENARIO_FALSE(controller->FinishBuild("building_01"));
  SCENARIO_TRUE(d->bIsBuilding != 1);
  SCENARIO_EQUAL(0, controller->CalculateBuildRemainingTime("building_01", 0));
}

void UnitTests::testCreateVarious() {
  auto t = Tavern();
  SetLevel(*t, 0, 10, 2, "wood", 100, "gold", 10);
  // 300 wood and 30 gold pay for three taverns, which leaves the limit of 2 as the reason the
  // third is refused.
  resources->Set("wood", 300);
  resources->Set("gold", 30);
  controller->UpdateTime(0);
  SCENARIO_TRUE(controller->Create("building_01", "TAVERN"));
  controller->UpdateTime(10);
  SCENARIO_TRUE(controller->FinishBuild("building_01"));
  SCENARIO_TRUE(controller->Create("building_02", "TAVERN"));
  controller->UpdateTime(20);
  SCENARIO_TRUE(controller->FinishBuild("building_02"));
  SCENARIO_FALSE(controller->Create("building_03", "TAVERN"));
}

void UnitTests::testCreation() {
  controller->UpdateTime(0);
  auto t = Tavern();
  SetLevel(*t, 0, 10, 1, "wood", 100, "gold", 50);
  resources->Set(t->build_resource_1[0], 500);
  resources->Set(t->build_resource_2[0], 100);
  SCENARIO_EQUAL(500, resources->Get(t->build_resource_1[0]));
  SCENARIO_EQUAL(100, resources->Get(t->build_resource_2[0]));
  SCENARIO_TRUE(controller->Create("Test_Building_Data_01", t->id));
  SCENARIO_EQUAL(400, resources->Get("wood"));
  auto d = controller->GetData("Test_Building_Data_01");
  // Level -1 marks a building whose first construction is still running; finishing it gives level
  // 0, the first entry of the template's lists.
  SCENARIO_EQUAL(-1, d->level);
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_EQUAL(0, d->storedResources);
  controller->UpdateTime(10);
  SCENARIO_TRUE(controller->FinishBuild("Test_Building_Data_01"));
  SCENARIO_EQUAL(0, d->level);
}

void UnitTests::testCheckFinished() {
  controller->UpdateTime(0);
  auto t = Tavern();
  t->max_per_main_building_level[0] = 99;
  t->build_duration[0] = 2;
  resources->Set(t->build_resource_1[0], t->build_cost_1[0]);
  resources->Set(t->build_resource_2[0], t->build_cost_2[0]);
  controller->UpdateTime(0);
  SCENARIO_TRUE(controller->Create("Test_Building_Data_02", "TAVERN"));
  controller->UpdateTime(5);
  // The check only reports that the time is up; the level changes with the finishing call after
  // it.
  const bool finished = controller->CheckBuildCompletion("Test_Building_Data_02");
  SCENARIO_TRUE(finished);
  if (finished) controller->FinishBuildInstantly("Test_Building_Data_02");
  auto d = controller->GetData("Test_Building_Data_02");
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_TRUE(d->bIsBuilding != 1);
  SCENARIO_EQUAL(0, d->storedResources);
  // Production counts from the clock at the moment of finishing, 5, and not from second 2, when
  // the build was due.
  SCENARIO_EQUAL(5, d->lastProductionTime);
}

void UnitTests::testCheckUnfinished() {
  controller->UpdateTime(0);
  auto t = Tavern();
  t->max_per_main_building_level[0] = 1;
  t->build_resource_1[0] = "wood";
  t->build_cost_1[0] = 100;
  // "none" at cost 0 leaves the second cost slot unused, so only wood has to be funded.
  t->build_resource_2[0] = "none";
  t->build_cost_2[0] = 0;
  resources->Set("wood", 200);
  t->build_duration[0] = 10;
  controller->UpdateTime(0);
  SCENARIO_TRUE(controller->Create("Test_Building_Data_03", "TAVERN"));
  controller->UpdateTime(5);
  // Only 5 of the 10 seconds have passed, and the level and building flag must still be those of a
  // running build.
  SCENARIO_FALSE(controller->CheckBuildCompletion("Test_Building_Data_03"));
  auto d = controller->GetData("Test_Building_Data_03");
  SCENARIO_EQUAL(-1, d->level);
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_EQUAL(0, d->storedResources);
}

void UnitTests::testCreationWithNoTime() { CreateWithNoTime(); }

// --- Upgrading, maximum level and clearing ---

void UnitTests::testBuildingUpgradeLevel() {
  auto t = Tavern();
  SetLevel(*t, 0, 60, 1, "wood", 100, "gold", 10);
  SetLevel(*t, 1, 60, 1, "wood", 100, "gold", 10);
  resources->Set("wood", 200);
  resources->Set("gold", 20);
  SCENARIO_TRUE(controller->Create("TEST_TAVERN", "TAVERN"));
  auto d = controller->GetData("TEST_TAVERN");
  // The price is taken when construction starts: 200 wood drops to 100 here, stays there through
  // FinishBuild, and falls to 0 with the upgrade.
  SCENARIO_HOLDS({"wood", 100}, {"gold", 10});
  SCENARIO_EQUAL(-1, d->level);
  SCENARIO_EQUAL(1, d->bIsBuilding);
  controller->UpdateTime(60);
  SCENARIO_TRUE(controller->FinishBuild("TEST_TAVERN"));
  SCENARIO_HOLDS({"wood", 100}, {"gold", 10});
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_TRUE(d->bIsBuilding != 1);
  // The second argument is the level to reach. The old level stays in force until the upgrade is
  // finished, which is due at 60 + 60 = 120.
  SCENARIO_TRUE(controller->Build("TEST_TAVERN", 1));
  SCENARIO_HOLDS({"wood", 0}, {"gold", 0});
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_EQUAL(1, d->bIsBuilding);
  controller->UpdateTime(120);
  SCENARIO_TRUE(controller->FinishBuild("TEST_TAVERN"));
  SCENARIO_HOLDS({"wood", 0}, {"gold", 0});
  SCENARIO_EQUAL(1, d->level);
  SCENARIO_TRUE(d->bIsBuilding != 1);
}

void UnitTests::testUpgradeBuilding() {
  auto t = Tavern();
  SetLevel(*t, 0, 0, 1, "wood", 100, "gold", 10);
  SetLevel(*t, 1, 10, 2, "wood", 200, "gold", 20);
  resources->Set("wood", 1000);
  resources->Set("gold", 100);
  controller->UpdateTime(0);
  SCENARIO_TRUE(controller->Create("building_01", "TAVERN"));
  auto d = controller->GetData("building_01");
  SCENARIO_EQUAL(0, d->bIsBuilding);
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_TRUE(controller->Build("building_01", 1));
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_EQUAL(0, d->level);
  controller->UpdateTime(10);
  SCENARIO_TRUE(controller->FinishBuild("building_01"));
  SCENARIO_EQUAL(0, d->bIsBuilding);
  SCENARIO_EQUAL(1, d->level);
  // 700 wood and 70 gold are left at this point. Level 2 is not edited in this routine, so the
  // expectation rests on the entries loaded from the fixture file.
  SCENARIO_FALSE(controller->Build("building_01", 2));
}

void UnitTests::testUpgradeBuildingStillBuilding() {
  auto t = Tavern();
  SetLevel(*t, 0, 0, 1, "wood", 100, "gold", 10);
  SetLevel(*t, 1, 0, 2, "wood", 200, "gold", 20);
  SetLevel(*t, 2, 10, 2, "wood", 200, "gold", 20);
  resources->Set("wood", 1000);
  resources->Set("gold", 100);
  controller->UpdateTime(0);
  SCENARIO_TRUE(controller->Create("building_01", "TAVERN"));
  // Level 1 takes no time, so the building is free again at once and the request for level 2 can
  // follow without moving the clock.
  SCENARIO_TRUE(controller->Build("building_01", 1));
  SCENARIO_TRUE(controller->Build("building_01", 2));
  // Level 2 needs 10 seconds and the clock is still at 0. With 500 wood and 50 gold left, the
  // refusal comes from the running build and not from the price.
  SCENARIO_FALSE(controller->Build("building_01", 2));
}

void UnitTests::testUpgrade() {
  controller->UpdateTime(0);
  auto t = Tavern();
  SetLevel(*t, 0, 0, 1, "wood", 100, "none", 0);
  // Written entry by entry instead of through SetLevel, which leaves the maximum count for level 1
  // as the fixture file has it.
  t->build_resource_1[1] = "wood";
  t->build_cost_1[1] = 100;
  t->build_resource_2[1] = "none";
  t->build_cost_2[1] = 0;
  t->build_duration[1] = 10;
  resources->Set("wood", 9999);
  SCENARIO_TRUE(controller->Create("Test_Building_Data_04", "TAVERN"));
  SCENARIO_TRUE(controller->Build("Test_Building_Data_04", 1));
  // 20 is well past the 10 seconds of the upgrade, so the completion check must already hold
  // before the instant finish.
  controller->UpdateTime(20);
  SCENARIO_TRUE(controller->CheckBuildCompletion("Test_Building_Data_04"));
  SCENARIO_TRUE(controller->FinishBuildInstantly("Test_Building_Data_04"));
  auto d = controller->GetData("Test_Building_Data_04");
  SCENARIO_EQUAL(1, d->level);
  SCENARIO_TRUE(d->bIsBuilding != 1);
}

void UnitTests::testBuildWithNoTime() {
  auto t = Tavern();
  SetLevel(*t, 0, 0, 1, "wood", 100, "gold", 10);
  SetLevel(*t, 1, 0, 1, "wood", 100, "gold", 10);
  resources->Set("wood", 250);
  resources->Set("gold", 25);
  controller->UpdateTime(0);
  SCENARIO_TRUE(controller->Create("building_01", "TAVERN"));
  auto d = controller->GetData("building_01");
  SCENARIO_EQUAL(0, d->bIsBuilding);
  SCENARIO_HOLDS({"wood", 150}, {"gold", 15});
  SCENARIO_TRUE(controller->Build("building_01", 1));
  // The upgrade also completes in the starting call when its time is 0, while its price is still
  // charged: 150 - 100 = 50 wood.
  SCENARIO_EQUAL(0, d->bIsBuilding);
  SCENARIO_HOLDS({"wood", 50}, {"gold", 5});
}

void UnitTests::testBuildWithMixedTime() {
  auto t = Tavern();
  SetLevel(*t, 0, 0, 1, "wood", 100, "gold", 10);
  SetLevel(*t, 1, 10, 1, "wood", 100, "gold", 10);
  resources->Set("wood", 250);
  resources->Set("gold", 25);
  controller->UpdateTime(0);
  SCENARIO_TRUE(controller->Create("building_01", "TAVERN"));
  auto d = controller->GetData("building_01");
  SCENARIO_EQUAL(0, d->bIsBuilding);
  SCENARIO_HOLDS({"wood", 150}, {"gold", 15});
  SCENARIO_TRUE(controller->Build("building_01", 1));
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_HOLDS({"wood", 50}, {"gold", 5});
  controller->UpdateTime(10);
  SCENARIO_TRUE(controller->FinishBuild("building_01"));
  SCENARIO_EQUAL(0, d->bIsBuilding);
  // Unchanged since the upgrade began: FinishBuild charges nothing.
  SCENARIO_HOLDS({"wood", 50}, {"gold", 5});
}

void UnitTests::testSimpleBuild() {
  resources->Set("wood", 1000);
  auto m = controller->GetTemplate("MAIN_BUILDING");
  for (size_t level = 0; level <= 5; ++level) {
    m->build_cost_1[level] = 0;
    m->build_duration[level] = static_cast<int32_t>(10 * (level + 1));
  }
  struct Row {
    int32_t level;
    int32_t finishAt;
  };
  // Level n takes 10 * (n + 1) seconds and each upgrade starts when the previous one ends, so the
  // finishing times add up: 20, 20 + 30 = 50, 50 + 40 = 90, 90 + 50 = 140, 140 + 60 = 200.
  for (const Row& row : {Row{1, 20}, Row{2, 50}, Row{3, 90}, Row{4, 140}, Row{5, 200}}) {
    SCENARIO_TRUE(controller->Build("MAIN_BUILDING", row.level));
    controller->UpdateTime(row.finishAt);
    SCENARIO_TRUE(controller->FinishBuild("MAIN_BUILDING"));
  }
  // Comes last because the main building has reached level 5 by now.
  SCENARIO_TRUE(controller->Create("ID1", "SIMPLE_BUILDING"));
}

// Makes levels 0 to 2 free to build but 60 seconds long, so a level can change only through an
// instant call while the clock stands still. The lists must have at least three entries.
void UnitTests::MaxUpgradeEdits() {
  auto t = Tavern();
  for (size_t level = 0; level <= 2; ++level) {
    t->max_per_main_building_level[level] = 1;
    t->build_cost_1[level] = 0;
    t->build_cost_2[level] = 0;
    t->build_duration[level] = 60;
    t->resource_produced[level] = "gold";
    t->resource_production[level] = 0;
    t->resource_storage[level] = 60;
  }
  resources->Set("gems", 100);
}

void UnitTests::testMaxUpgradeWithBuild() {
  // Checked first because MaxUpgradeEdits reads through the template pointer without a test of its
  // own.
  SCENARIO_TRUE(Tavern() != nullptr);
  MaxUpgradeEdits();
  SCENARIO_TRUE(controller->Create("TEST_BUILDING", "TAVERN"));
  auto d = controller->GetData("TEST_BUILDING");
  SCENARIO_EQUAL(-1, d->level);
  SCENARIO_TRUE(controller->FinishBuildInstantly("TEST_BUILDING"));
  SCENARIO_EQUAL(0, d->level);
  // Starts and completes the upgrade in one call, so the level rises at once, unlike Build in
  // testMaxUpgradeWithFinish.
  SCENARIO_TRUE(controller->BuildInstantly("TEST_BUILDING", 1));
  SCENARIO_EQUAL(1, d->level);
  SCENARIO_TRUE(controller->BuildInstantly("TEST_BUILDING", 2));
  SCENARIO_EQUAL(2, d->level);
  SCENARIO_FALSE(controller->BuildInstantly("TEST_BUILDING", 3));
  // The error code must be read before another controller operation, since lastOperation describes
  // the latest one.
  SCENARIO_EQUAL(ErrorCodes::BuildingsMaxLevelReached, controller->lastOperation->errorCode);
  SCENARIO_EQUAL(2, d->level);
}

void UnitTests::testMaxUpgradeWithFinish() {
  SCENARIO_TRUE(Tavern() != nullptr);
  MaxUpgradeEdits();
  SCENARIO_TRUE(controller->Create("TEST_BUILDING", "TAVERN"));
  auto d = controller->GetData("TEST_BUILDING");
  SCENARIO_EQUAL(-1, d->level);
  SCENARIO_TRUE(controller->FinishBuildInstantly("TEST_BUILDING"));
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_TRUE(controller->Build("TEST_BUILDING", 1));
  // Build only starts the upgrade, so the level is still the old one until FinishBuildInstantly is
  // called.
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_TRUE(controller->FinishBuildInstantly("TEST_BUILDING"));
  SCENARIO_EQUAL(1, d->level);
  SCENARIO_TRUE(controller->Build("TEST_BUILDING", 2));
  SCENARIO_EQUAL(1, d->level);
  SCENARIO_TRUE(controller->FinishBuildInstantly("TEST_BUILDING"));
  SCENARIO_EQUAL(2, d->level);
  SCENARIO_FALSE(controller->Build("TEST_BUILDING", 3));
  SCENARIO_EQUAL(ErrorCodes::BuildingsMaxLevelReached, controller->lastOperation->errorCode);
  SCENARIO_EQUAL(2, d->level);
}

void UnitTests::testClear() {
  SCENARIO_TRUE(Tavern() != nullptr);
  auto t = Tavern();
  t->max_per_main_building_level[0] = 1;
  t->build_cost_1[0] = 0;
  t->build_cost_2[0] = 0;
  t->build_duration[0] = 60;
  t->resource_produced[0] = "gold";
  t->resource_production[0] = 0;
  t->resource_storage[0] = 60;
  resources->Set("gems", 100);
  SCENARIO_TRUE(controller->Create("TEST_BUILDING", "TAVERN"));
  SCENARIO_EQUAL(-1, controller->GetData("TEST_BUILDING")->level);
  // Must drop templates as well as instances; the local pointer t keeps its own record alive
  // regardless.
  controller->Clear();
  // A null shared pointer becomes the absent value in ScenarioValue, which is what makes it equal
  // to nullptr here.
  SCENARIO_EQUAL(nullptr, controller->GetTemplate("TAVERN"));
  SCENARIO_EQUAL(nullptr, controller->GetData("TEST_BUILDING"));
}

}  // namespace zentaro::buildings::test
