/*
 * Plays instant operations, cancelling, rewards and workers against the controller, and lists and
 * runs the suite's routines. A scenario edits the template from Tavern(), sets exact warehouse
 * amounts, calls the controller and then compares amounts, level and building flag. Template edits
 * reach the controller's later calls, so they must come before the operation that depends on them.
 * The clock is set through UpdateTime as an absolute number of seconds, never as a step. Level -1
 * marks a first build still under way, and 0 is the first finished level.
 */
#include <iostream>

#include "rules/scenarios/buildings/UnitTests.h"

namespace zentaro::buildings::test {

// --- Instant operations, premium and cancelling ---

void UnitTests::testInstantBuilding() {
  // Walks the gem price through shrinking build times. The expected amounts fix it at 2 gems for
  // 100 wood and 10 seconds, and at 1 gem for the same wood with no build time, so time and
  // materials both add to the price.
  controller->UpdateTime(0);
  auto t = Tavern();
  t->max_per_main_building_level[0] = 999;
  t->build_resource_1[0] = "wood";
  t->build_cost_1[0] = 100;
  // Overwrites the fixture's second cost, so that the price rests on the wood and the duration
  // alone.
  t->build_resource_2[0] = "none";
  t->build_cost_2[0] = 0;
  t->build_duration[0] = 10;
  resources->Set("wood", 99999);
  resources->Set(resources->GetPremiumId(), 99999);
  // Must follow the premium line above: if the premium id names this same resource, the 500 has to
  // be the amount that stands when the price is taken.
  resources->Set("gems", 500);

  SCENARIO_TRUE(controller->CreateInstantly("Test_Building_Data_01", "TAVERN"));
  SCENARIO_EQUAL(498, resources->Get("gems"));

  // The template is edited after the building exists. The call below names level 0 again and is
  // expected to cost the same 2 gems as the creation did, 500 to 498.
  t->build_duration[1] = 10;
  resources->Set("gems", 500);
  SCENARIO_TRUE(controller->BuildInstantly("Test_Building_Data_01", 0));
  SCENARIO_EQUAL(498, resources->Get("gems"));

  // With no build time Create completes at once, so there is nothing left to finish:
  // FinishBuildInstantly must return false and take no gem.
  t->build_duration[0] = 0;
  resources->Set("gems", 500);
  SCENARIO_TRUE(controller->Create("Test_Building_Data_02", "TAVERN"));
  SCENARIO_FALSE(controller->FinishBuildInstantly("Test_Building_Data_02"));
  SCENARIO_EQUAL(500, resources->Get("gems"));

  // A zero duration does not make an instant creation free. The 100 wood still has to be bought
  // out, which takes 1 gem, 500 to 499.
  t->build_duration[0] = 0;
  resources->Set("gems", 500);
  SCENARIO_TRUE(controller->CreateInstantly("Test_Building_Data_03", "TAVERN"));
  auto d = controller->GetData("Test_Building_Data_03");
  SCENARIO_EQUAL(0, d->bIsBuilding);
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_EQUAL(499, resources->Get("gems"));

  t->build_duration[1] = 0;
  // The price is asked of the controller and funded to the gem, so this step proves that the
  // quoted and the charged price agree and that an exact balance is enough. It does not pin the
  // number itself.
  const int32_t price = controller->CalculateBuildPremiumCost("Test_Building_Data_03", 1);
  resources->Set("gems", price);
  SCENARIO_TRUE(controller->BuildInstantly("Test_Building_Data_03", 1));
  SCENARIO_EQUAL(0, resources->Get("gems"));
}

// Covers both outcomes of CancelBuild. Cancelling a first build refunds the full cost and removes
// the building, while cancelling an upgrade refunds it and leaves the building at the level it
// had.
void UnitTests::testCancelBuilding() {
  controller->UpdateTime(0);
  auto t = Tavern();
  SetLevel(*t, 0, 10, 999, "wood", 100, "gold", 50);
  resources->Set("wood", 100);
  resources->Set("gold", 100);
  const std::string id = "Test_Building_Data_01";
  SCENARIO_TRUE(controller->Create(id, "TAVERN"));
  auto d = controller->GetData(id);
  SCENARIO_HOLDS({"wood", 0}, {"gold", 50});
  SCENARIO_EQUAL(-1, d->level);
  SCENARIO_TRUE(controller->CancelBuild(id));
  SCENARIO_HOLDS({"wood", 100}, {"gold", 100});
  // The record is gone, not merely reset, which is what lets the second half create a building
  // under the same id.
  SCENARIO_EQUAL(nullptr, controller->GetData(id));

  // Zero duration brings the second creation straight to level 0, so an upgrade can start without
  // moving the clock.
  SetLevel(*t, 0, 0, 999, "wood", 100, "gold", 50);
  // Set field by field rather than through SetLevel, which would also replace the level-1 maximum
  // taken from the fixture.
  t->build_resource_1[1] = "wood";
  t->build_cost_1[1] = 100;
  t->build_resource_2[1] = "gold";
  t->build_cost_2[1] = 50;
  t->build_duration[1] = 10;
  // Enough for both levels with 100 wood and 50 gold to spare: wood goes 200, 100, 0 and gold 150,
  // 100, 50, and the cancel brings back the upgrade's 100 and 50 but not the creation's cost.
  resources->Set("wood", 200);
  resources->Set("gold", 150);
  SCENARIO_TRUE(controller->Create(id, "TAVERN"));
  // Fetched again because the earlier pointer belongs to the cancelled building.
  d = controller->GetData(id);
  SCENARIO_HOLDS({"wood", 100}, {"gold", 100});
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_TRUE(controller->Build(id, 1));
  SCENARIO_HOLDS({"wood", 0}, {"gold", 50});
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_TRUE(controller->CancelBuild(id));
  SCENARIO_HOLDS({"wood", 100}, {"gold", 100});
  SCENARIO_EQUAL(0, controller->GetData(id)->level);
}

// Shared body of the three instant creations. Level 0 costs 100 wood, 1000 gold and 40 seconds,
// which comes to 10 premium. Wood and gold must come out unchanged whether or not the call
// succeeds, since an instant creation is paid in premium alone. A failed expectation returns from
// this helper, not from its caller, so steps added after a call to it would still run.
void UnitTests::InstantCreation(int32_t wood, int32_t gold, int32_t premium, bool succeeds) {
  controller->UpdateTime(0);
  auto t = Tavern();
  SetLevel(*t, 0, 40, 1, "wood", 100, "gold", 1000);
  resources->Set("wood", wood);
  resources->Set("gold", gold);
  resources->Set(resources->GetPremiumId(), premium);
  const bool result = controller->CreateInstantly("Test_Building_01", "TAVERN");
  auto d = controller->GetData("Test_Building_01");
  // A refused creation must leave no record behind, so in that case d is null and the flag may be
  // read only under the condition below.
  SCENARIO_EQUAL(succeeds, d != nullptr);
  SCENARIO_EQUAL(succeeds, result);
  if (succeeds) {
    SCENARIO_TRUE(d->bIsBuilding != 1);
  }
  SCENARIO_HOLDS({"wood", wood}, {"gold", gold});
  // A refusal takes no part payment: 5 premium against a price of 10 stays 5.
  SCENARIO_EQUAL(succeeds ? premium - 10 : premium, resources->GetPremium());
}

// An empty stock of wood and gold is no obstacle when the 10 premium cover the whole price.
void UnitTests::testInstantlyCreationOnlyPremium() { InstantCreation(0, 0, 10, true); }

// The stock would cover the regular cost exactly, yet it must stay untouched and the price must
// not drop below 10.
void UnitTests::testInstantlyCreationWithRegularResources() { InstantCreation(100, 1000, 10, true); }

// Wood and gold suffice here but premium is 5 short; the controller must not make up the gap from
// the regular stock.
void UnitTests::testInstantlyCreationWithNoResources() { InstantCreation(100, 1000, 5, false); }

namespace {

// Gives levels 0 and 1 the same cost and duration, so buying out either one takes 10 premium and
// the expected balances fall in equal steps. The maximum of 1 leaves room for the single building
// these scenarios use.
void TwoEqualLevels(BuildingStaticModel& t) {
  for (size_t level = 0; level <= 1; ++level) {
    t.max_per_main_building_level[level] = 1;
    t.build_resource_1[level] = "wood";
    t.build_cost_1[level] = 100;
    t.build_resource_2[level] = "gold";
    t.build_cost_2[level] = 1000;
    t.build_duration[level] = 40;
  }
}

}  // namespace

// Creates a building instantly and then tries to raise it to level 1 the same way. With 20 premium
// the balance runs 20, 10, 0 and the upgrade succeeds; with 10 it runs 10, 0 and the upgrade is
// refused.
void UnitTests::InstantUpgrade(int32_t wood, int32_t gold, int32_t premium, int32_t premiumAfterCreate,
                               bool succeeds) {
  controller->UpdateTime(0);
  TwoEqualLevels(*Tavern());
  resources->Set("wood", wood);
  resources->Set("gold", gold);
  resources->Set(resources->GetPremiumId(), premium);
  bool result = controller->CreateInstantly("Test_Building_01", "TAVERN");
  auto d = controller->GetData("Test_Building_01");
  SCENARIO_TRUE(d != nullptr);
  SCENARIO_TRUE(result);
  SCENARIO_TRUE(d->bIsBuilding != 1);
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_HOLDS({"wood", wood}, {"gold", gold});
  SCENARIO_EQUAL(premiumAfterCreate, resources->GetPremium());
  result = controller->BuildInstantly("Test_Building_01", 1);
  SCENARIO_TRUE(d != nullptr);
  SCENARIO_EQUAL(succeeds, result);
  // d is not fetched again after the upgrade, so these checks also rely on the controller changing
  // the existing record in place.
  SCENARIO_TRUE(d->bIsBuilding != 1);
  SCENARIO_EQUAL(succeeds ? 1 : 0, d->level);
  SCENARIO_HOLDS({"wood", wood}, {"gold", gold});
  // Zero holds in both cases: a successful upgrade spends the last 10, and a refused one finds the
  // balance already at 0.
  SCENARIO_EQUAL(0, resources->GetPremium());
}

void UnitTests::testInstantlyUpgradeWithOnlyPremium() { InstantUpgrade(0, 0, 20, 10, true); }

void UnitTests::testInstantlyUpgradeWithRegularResources() { InstantUpgrade(200, 2000, 20, 10, true); }

// The stock covers both levels in wood and gold, but the creation uses up the 10 premium, so the
// upgrade fails and the level stays 0.
void UnitTests::testInstantlyUpgradeWithNoResources() { InstantUpgrade(200, 2000, 10, 0, false); }

// Mixes the two ways of paying: level 0 takes all the wood and gold and leaves the premium alone,
// then level 1 is bought with the 10 premium while both regular stocks are empty.
void UnitTests::testMixedUpgradeWithNoResources() {
  controller->UpdateTime(0);
  TwoEqualLevels(*Tavern());
  resources->Set("wood", 100);
  resources->Set("gold", 1000);
  resources->Set(resources->GetPremiumId(), 10);
  const bool created = controller->Create("Test_Building_01", "TAVERN");
  auto d = controller->GetData("Test_Building_01");
  SCENARIO_TRUE(d != nullptr);
  SCENARIO_TRUE(created);
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_EQUAL(-1, d->level);
  SCENARIO_HOLDS({"wood", 0}, {"gold", 0});
  SCENARIO_EQUAL(10, resources->GetPremium());
  // The creation started at 0 and lasts 40 seconds, so this is the first moment it counts as due;
  // FinishBuild has to be called for the level to move from -1 to 0.
  controller->UpdateTime(40);
  SCENARIO_TRUE(controller->FinishBuild("Test_Building_01"));
  SCENARIO_TRUE(d->bIsBuilding != 1);
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_HOLDS({"wood", 0}, {"gold", 0});
  SCENARIO_EQUAL(10, resources->GetPremium());
  const bool upgraded = controller->BuildInstantly("Test_Building_01", 1);
  SCENARIO_TRUE(d != nullptr);
  SCENARIO_TRUE(upgraded);
  SCENARIO_TRUE(d->bIsBuilding != 1);
  SCENARIO_EQUAL(1, d->level);
  SCENARIO_HOLDS({"wood", 0}, {"gold", 0});
  SCENARIO_EQUAL(0, resources->GetPremium());
}

// Cancels a timed upgrade after a timed creation. Wood runs 200, 100, 0, 100 and gold 2000, 1000,
// 0, 1000: the cancel returns the upgrade's cost only, and premium stays at 10 throughout.
void UnitTests::testCancelUpgrade() {
  controller->UpdateTime(0);
  TwoEqualLevels(*Tavern());
  resources->Set("wood", 200);
  resources->Set("gold", 2000);
  resources->Set(resources->GetPremiumId(), 10);
  const bool created = controller->Create("Test_Building_01", "TAVERN");
  auto d = controller->GetData("Test_Building_01");
  SCENARIO_TRUE(d != nullptr);
  SCENARIO_TRUE(created);
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_EQUAL(-1, d->level);
  SCENARIO_HOLDS({"wood", 100}, {"gold", 1000});
  SCENARIO_EQUAL(10, resources->GetPremium());
  controller->UpdateTime(40);
  SCENARIO_TRUE(controller->FinishBuild("Test_Building_01"));
  SCENARIO_TRUE(d->bIsBuilding != 1);
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_HOLDS({"wood", 100}, {"gold", 1000});
  SCENARIO_EQUAL(10, resources->GetPremium());
  SCENARIO_TRUE(controller->Build("Test_Building_01", 1));
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_HOLDS({"wood", 0}, {"gold", 0});
  SCENARIO_EQUAL(10, resources->GetPremium());
  SCENARIO_TRUE(controller->CancelBuild("Test_Building_01"));
  // Unlike a cancelled first build, the building survives, so d stays valid and shows the level it
  // had before the upgrade.
  SCENARIO_TRUE(d->bIsBuilding != 1);
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_HOLDS({"wood", 100}, {"gold", 1000});
  SCENARIO_EQUAL(10, resources->GetPremium());
}

// An instant creation must go through while the single worker is busy on another building, and
// must neither need nor release that worker.
void UnitTests::testCreateInstantlyWhileCreating() {
  controller->UpdateTime(0);
  auto t = Tavern();
  // Two buildings of the same template exist at once here, so a maximum of 1 would get in the way
  // of the second.
  t->max_per_main_building_level[0] = 2;
  t->max_per_main_building_level[1] = 2;
  t->build_resource_1[0] = "wood";
  t->build_cost_1[0] = 100;
  t->build_duration[0] = 10;
  t->build_resource_1[1] = "wood";
  t->build_cost_1[1] = 200;
  t->build_duration[1] = 20;
  t->worker_required = "builder";
  resources->Set("wood", 300);
  // Exactly the price of one instant creation at 100 wood and 10 seconds, as
  // testWorkerRequiredForCreateInstant shows with the same costs.
  resources->Set("gems", 2);
  resources->Set("builder", 1);
  SCENARIO_TRUE(controller->Create("Test_Building_01", "TAVERN"));
  SCENARIO_EQUAL(0, resources->Get("builder"));
  SCENARIO_TRUE(controller->CreateInstantly("KELDO", "TAVERN"));
  SCENARIO_EQUAL(0, resources->Get("builder"));
  SCENARIO_EQUAL(0, controller->GetData("KELDO")->bIsBuilding);
}

// The same rule for upgrades: two buildings are raised to level 0 one after the other, since they
// share one worker, then one is upgraded on the clock and the other instantly.
void UnitTests::testBuildInstantlyWhileBuilding() {
  controller->UpdateTime(0);
  auto t = Tavern();
  t->max_per_main_building_level[0] = 2;
  t->max_per_main_building_level[1] = 2;
  t->build_resource_1[0] = "wood";
  t->build_cost_1[0] = 100;
  t->build_duration[0] = 10;
  t->build_resource_1[1] = "wood";
  t->build_cost_1[1] = 200;
  t->build_duration[1] = 10;
  t->worker_required = "builder";
  // Two creations at 100 and one upgrade at 200 use up all 400, so the instant upgrade of the
  // second building has no wood to draw on.
  resources->Set("wood", 400);
  resources->Set("gems", 4);
  resources->Set("builder", 1);
  SCENARIO_TRUE(controller->Create("Test_Building_01", "TAVERN"));
  SCENARIO_EQUAL(0, resources->Get("builder"));
  controller->UpdateTime(10);
  SCENARIO_TRUE(controller->FinishBuild("Test_Building_01"));
  SCENARIO_EQUAL(1, resources->Get("builder"));
  SCENARIO_TRUE(controller->Create("KELDO", "TAVERN"));
  SCENARIO_EQUAL(0, resources->Get("builder"));
  SCENARIO_EQUAL(1, controller->GetData("KELDO")->bIsBuilding);
  controller->UpdateTime(20);
  SCENARIO_TRUE(controller->FinishBuild("KELDO"));
  SCENARIO_EQUAL(1, resources->Get("builder"));
  SCENARIO_EQUAL(0, controller->GetData("KELDO")->bIsBuilding);
  SCENARIO_TRUE(controller->Build("Test_Building_01", 1));
  SCENARIO_EQUAL(0, resources->Get("builder"));
  SCENARIO_EQUAL(1, controller->GetData("Test_Building_01")->bIsBuilding);
  SCENARIO_TRUE(controller->BuildInstantly("KELDO", 1));
  // Still 0, because the worker belongs to the upgrade running on the first building; an instant
  // upgrade that handed one back would show 1 here.
  SCENARIO_EQUAL(0, resources->Get("builder"));
  SCENARIO_EQUAL(0, controller->GetData("KELDO")->bIsBuilding);
}

// --- Experience, workers and free operations ---

void UnitTests::testXpReward() {
  // The reward is read from lastOperation directly after each FinishBuild. The levels carry
  // different rewards, 10 and 20, so that a mix-up of levels shows.
  controller->UpdateTime(0);
  auto t = Tavern();
  t->max_per_main_building_level[0] = 1;
  t->max_per_main_building_level[1] = 1;
  for (size_t level = 0; level <= 1; ++level) {
    t->build_resource_1[level] = "wood";
    t->build_cost_1[level] = 100;
    t->build_resource_2[level] = "gold";
    t->build_cost_2[level] = 1000;
    t->build_duration[level] = 40;
    t->experience_reward[level] = level == 0 ? 10 : 20;
  }
  resources->Set("wood", 200);
  resources->Set("gold", 2000);
  resources->Set(resources->GetPremiumId(), 10);
  const std::string id = "Test_Building_01";
  const bool created = controller->Create(id, "TAVERN");
  auto d = controller->GetData(id);
  SCENARIO_TRUE(d != nullptr);
  SCENARIO_TRUE(created);
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_EQUAL(-1, d->level);
  SCENARIO_HOLDS({"wood", 100}, {"gold", 1000});
  SCENARIO_EQUAL(10, resources->GetPremium());
  controller->UpdateTime(40);
  SCENARIO_TRUE(controller->FinishBuild(id));
  SCENARIO_TRUE(d->bIsBuilding != 1);
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_HOLDS({"wood", 100}, {"gold", 1000});
  SCENARIO_EQUAL(10, resources->GetPremium());
  SCENARIO_EQUAL(10, controller->lastOperation->xp);
  SCENARIO_TRUE(controller->Build(id, 1));
  SCENARIO_EQUAL(1, d->bIsBuilding);
  SCENARIO_EQUAL(0, d->level);
  SCENARIO_HOLDS({"wood", 0}, {"gold", 0});
  SCENARIO_EQUAL(10, resources->GetPremium());
  // The upgrade began at 40 and takes 40 seconds, hence 80.
  controller->UpdateTime(80);
  SCENARIO_TRUE(controller->FinishBuild(id));
  SCENARIO_TRUE(d->bIsBuilding != 1);
  SCENARIO_EQUAL(1, d->level);
  SCENARIO_HOLDS({"wood", 0}, {"gold", 0});
  SCENARIO_EQUAL(10, resources->GetPremium());
  // 20 and not 30: the value is the reward of the level just finished, not a running total.
  SCENARIO_EQUAL(20, controller->lastOperation->xp);
}

// Sets the clock to 0 and prices level 0 at 100 wood and 10 seconds, and on request level 1 at 200
// wood and 20 seconds. Without twoLevels the level-1 cost and duration stay as the fixture has
// them, so scenarios that upgrade must pass true.
void UnitTests::WorkerEdits(bool twoLevels) {
  controller->UpdateTime(0);
  auto t = Tavern();
  t->max_per_main_building_level[0] = 1;
  t->max_per_main_building_level[1] = 1;
  t->build_resource_1[0] = "wood";
  t->build_cost_1[0] = 100;
  t->build_duration[0] = 10;
  if (twoLevels) {
    t->build_resource_1[1] = "wood";
    t->build_cost_1[1] = 200;
    t->build_duration[1] = 20;
  }
  // One field for the whole template, so the worker is asked for at creation and at upgrades
  // alike.
  t->worker_required = "builder";
}

// The worker is lent while the wood is spent: starting takes both to 0, and finishing returns the
// builder but no wood.
void UnitTests::testWorkerRequiredForCreate() {
  WorkerEdits(false);
  resources->Set("wood", 100);
  resources->Set("builder", 1);
  SCENARIO_TRUE(controller->Create("Test_Building_01", "TAVERN"));
  SCENARIO_HOLDS({"wood", 0}, {"builder", 0});
  controller->UpdateTime(10);
  SCENARIO_TRUE(controller->FinishBuild("Test_Building_01"));
  SCENARIO_HOLDS({"wood", 0}, {"builder", 1});
}

// Enough wood does not help without a free worker, and the refusal must leave the wood at 100.
void UnitTests::testWorkerRequiredForCreateFail() {
  WorkerEdits(false);
  resources->Set("wood", 100);
  resources->Set("builder", 0);
  SCENARIO_FALSE(controller->Create("Test_Building_01", "TAVERN"));
  SCENARIO_HOLDS({"wood", 100}, {"builder", 0});
}

// Skipping the build time also skips the worker: the builder stays at 1 and the 2 gems replace the
// wood.
void UnitTests::testWorkerRequiredForCreateInstant() {
  WorkerEdits(false);
  resources->Set("wood", 100);
  resources->Set("builder", 1);
  resources->Set("gems", 2);
  SCENARIO_TRUE(controller->CreateInstantly("Test_Building_01", "TAVERN"));
  SCENARIO_HOLDS({"wood", 100}, {"gems", 0}, {"builder", 1});
}

// Repeats the instant creation with no builder at all, which shows that the worker is not even
// checked for, rather than taken and given back.
void UnitTests::testWorkerNotRequiredForCreateInstant() {
  WorkerEdits(false);
  resources->Set("wood", 100);
  resources->Set("builder", 0);
  resources->Set("gems", 2);
  SCENARIO_TRUE(controller->CreateInstantly("Test_Building_01", "TAVERN"));
  SCENARIO_HOLDS({"wood", 100}, {"gems", 0}, {"builder", 0});
}

// The worker makes the round trip twice, once for the creation and once for the upgrade. The
// second finish is due at 30, the start at 10 plus 20 seconds.
void UnitTests::testWorkerRequiredForBuild() {
  WorkerEdits(true);
  resources->Set("wood", 300);
  resources->Set("builder", 1);
  SCENARIO_TRUE(controller->Create("Test_Building_01", "TAVERN"));
  SCENARIO_HOLDS({"wood", 200}, {"builder", 0});
  controller->UpdateTime(10);
  SCENARIO_TRUE(controller->FinishBuild("Test_Building_01"));
  SCENARIO_HOLDS({"wood", 200}, {"builder", 1});
  SCENARIO_TRUE(controller->Build("Test_Building_01", 1));
  SCENARIO_HOLDS({"wood", 0}, {"builder", 0});
  controller->UpdateTime(30);
  SCENARIO_TRUE(controller->FinishBuild("Test_Building_01"));
  SCENARIO_HOLDS({"wood", 0}, {"builder", 1});
}

// After a regular creation the upgrade is bought out: 200 wood and 20 seconds take exactly the 4
// gems, twice the price of level 0, while wood and builder stay put.
void UnitTests::testWorkerRequiredForBuildInstant() {
  WorkerEdits(true);
  resources->Set("wood", 300);
  resources->Set("gems", 4);
  resources->Set("builder", 1);
  SCENARIO_TRUE(controller->Create("Test_Building_01", "TAVERN"));
  SCENARIO_HOLDS({"wood", 200}, {"gems", 4}, {"builder", 0});
  controller->UpdateTime(10);
  SCENARIO_TRUE(controller->FinishBuild("Test_Building_01"));
  SCENARIO_HOLDS({"wood", 200}, {"gems", 4}, {"builder", 1});
  SCENARIO_TRUE(controller->BuildInstantly("Test_Building_01", 1));
  SCENARIO_HOLDS({"wood", 200}, {"gems", 0}, {"builder", 1});
}

// Finishing early charges for the time left, not for the materials, which Build has already taken.
// The upgrade runs from 10 to 30, so at 20 there are 10 seconds left, worth 1 gem, and the worker
// comes back at once.
void UnitTests::testWorkerRequiredForFinishInstant() {
  WorkerEdits(true);
  resources->Set("wood", 300);
  resources->Set("gems", 1);
  resources->Set("builder", 1);
  SCENARIO_TRUE(controller->Create("Test_Building_01", "TAVERN"));
  SCENARIO_HOLDS({"wood", 200}, {"gems", 1}, {"builder", 0});
  controller->UpdateTime(10);
  SCENARIO_TRUE(controller->FinishBuild("Test_Building_01"));
  SCENARIO_HOLDS({"wood", 200}, {"gems", 1}, {"builder", 1});
  SCENARIO_TRUE(controller->Build("Test_Building_01", 1));
  SCENARIO_HOLDS({"wood", 0}, {"gems", 1}, {"builder", 0});
  controller->UpdateTime(20);
  SCENARIO_TRUE(controller->FinishBuildInstantly("Test_Building_01"));
  SCENARIO_HOLDS({"wood", 0}, {"gems", 0}, {"builder", 1});
}

// The false argument waives the wood but nothing else: the worker is still taken and the 10
// seconds still have to pass.
void UnitTests::testFreeCreate() {
  WorkerEdits(true);
  resources->Set("wood", 300);
  resources->Set("builder", 1);
  SCENARIO_TRUE(controller->Create("Test_Building_01", "TAVERN", false));
  SCENARIO_HOLDS({"wood", 300}, {"builder", 0});
  controller->UpdateTime(10);
  SCENARIO_TRUE(controller->FinishBuild("Test_Building_01"));
  SCENARIO_HOLDS({"wood", 300}, {"builder", 1});
}

// For an instant creation the waived cost is the gems; 2 would have been the price.
void UnitTests::testFreeCreateInstantly() {
  WorkerEdits(true);
  resources->Set("wood", 300);
  resources->Set("gems", 2);
  resources->Set("builder", 1);
  SCENARIO_TRUE(controller->CreateInstantly("Test_Building_01", "TAVERN", false));
  SCENARIO_HOLDS({"wood", 300}, {"gems", 2}, {"builder", 1});
}

// The free instant creation merely supplies a level-0 building at time 0, so the free upgrade of
// 20 seconds is due at 20. Wood and gems never move, but the worker does.
void UnitTests::testFreeBuild() {
  WorkerEdits(true);
  resources->Set("wood", 300);
  resources->Set("gems", 2);
  resources->Set("builder", 1);
  SCENARIO_TRUE(controller->CreateInstantly("Test_Building_01", "TAVERN", false));
  SCENARIO_HOLDS({"wood", 300}, {"gems", 2}, {"builder", 1});
  SCENARIO_TRUE(controller->Build("Test_Building_01", 1, false));
  SCENARIO_HOLDS({"wood", 300}, {"gems", 2}, {"builder", 0});
  controller->UpdateTime(20);
  SCENARIO_TRUE(controller->FinishBuild("Test_Building_01"));
  SCENARIO_HOLDS({"wood", 300}, {"gems", 2}, {"builder", 1});
}

// With the cost waived on both instant calls nothing in the warehouse changes, the worker
// included.
void UnitTests::testFreeBuildInstantly() {
  WorkerEdits(true);
  resources->Set("wood", 300);
  resources->Set("gems", 2);
  resources->Set("builder", 1);
  SCENARIO_TRUE(controller->CreateInstantly("Test_Building_01", "TAVERN", false));
  SCENARIO_HOLDS({"wood", 300}, {"gems", 2}, {"builder", 1});
  SCENARIO_TRUE(controller->BuildInstantly("Test_Building_01", 1, false));
  SCENARIO_HOLDS({"wood", 300}, {"gems", 2}, {"builder", 1});
}

// The upgrade itself is paid, 300 to 100 wood; only the early finish is free. At 10 of 20 seconds
// the rest would cost 1 gem, yet both gems stay and the worker is still released.
void UnitTests::testFreeFinishInstantly() {
  WorkerEdits(true);
  resources->Set("wood", 300);
  resources->Set("gems", 2);
  resources->Set("builder", 1);
  SCENARIO_TRUE(controller->CreateInstantly("Test_Building_01", "TAVERN", false));
  SCENARIO_HOLDS({"wood", 300}, {"gems", 2}, {"builder", 1});
  SCENARIO_TRUE(controller->Build("Test_Building_01", 1));
  SCENARIO_HOLDS({"wood", 100}, {"gems", 2}, {"builder", 0});
  controller->UpdateTime(10);
  SCENARIO_TRUE(controller->FinishBuildInstantly("Test_Building_01", false));
  SCENARIO_HOLDS({"wood", 100}, {"gems", 2}, {"builder", 1});
}

// --- The suite's routines and its entry ---

std::vector<scenarios::ScenarioSuite::Routine> UnitTests::Routines() {
// Takes the reported name and the call from the same token, so the two cannot drift apart. A new
// scenario method has to be added to this list as well as declared, or it will not run. The
// lambdas capture this, so the routines must not be used after the suite is destroyed.
#define ROUTINE(name) Routine{#name, [this] { name(); }}
  return {
      ROUTINE(testCreateBuildingInvalidId),
      ROUTINE(testCreateBuildingUsedId),
      ROUTINE(testCreateBuildingWithNoTime),
      ROUTINE(testCreateBuildingWithTime),
      ROUTINE(testBuildingUpgradeLevel),
      ROUTINE(testCreateVarious),
      ROUTINE(testUpgradeBuilding),
      ROUTINE(testUpgradeBuildingStillBuilding),
      ROUTINE(testCreation),
      ROUTINE(testCheckFinished),
      ROUTINE(testCheckUnfinished),
      ROUTINE(testUpgrade),
      ROUTINE(testBoostedProduction),
      ROUTINE(testRegularProduction),
      ROUTINE(testTotalProduction),
      ROUTINE(testProduction),
      ROUTINE(testCombinedProduction),
      ROUTINE(testCombinedProductionFail),
      ROUTINE(testCombinedProductionWhenFull),
      ROUTINE(testProductionPrecision),
      ROUTINE(testInstantBuilding),
      ROUTINE(testCancelBuilding),
      ROUTINE(testInstantlyCreationOnlyPremium),
      ROUTINE(testInstantlyCreationWithRegularResources),
      ROUTINE(testInstantlyCreationWithNoResources),
      ROUTINE(testInstantlyUpgradeWithOnlyPremium),
      ROUTINE(testInstantlyUpgradeWithRegularResources),
      ROUTINE(testInstantlyUpgradeWithNoResources),
      ROUTINE(testMixedUpgradeWithNoResources),
      ROUTINE(testCancelUpgrade),
      ROUTINE(testXpReward),
      ROUTINE(testWorkerRequiredForCreate),
      ROUTINE(testWorkerRequiredForCreateFail),
      ROUTINE(testWorkerRequiredForCreateInstant),
      ROUTINE(testWorkerNotRequiredForCreateInstant),
      ROUTINE(testWorkerRequiredForBuild),
      ROUTINE(testWorkerRequiredForBuildInstant),
      ROUTINE(testWorkerRequiredForFinishInstant),
      ROUTINE(testFreeCreate),
      ROUTINE(testFreeCreateInstantly),
      ROUTINE(testFreeBuild),
      ROUTINE(testFreeBuildInstantly),
      ROUTINE(testCreateInstantlyWhileCreating),
      ROUTINE(testBuildInstantlyWhileBuilding),
      ROUTINE(testFreeFinishInstantly),
      ROUTINE(testCreationWithNoTime),
      ROUTINE(testBuildWithNoTime),
      ROUTINE(testBuildWithMixedTime),
      ROUTINE(testSimpleBuild),
      ROUTINE(testProduceWhileCreating),
      ROUTINE(testProductionWithCorruptedBuilding),
      ROUTINE(testCapacity),
      ROUTINE(testMaxUpgradeWithBuild),
      ROUTINE(testMaxUpgradeWithFinish),
      ROUTINE(testClear),
      ROUTINE(testRemoveResources),
  };
#undef ROUTINE
}

bool DoTests::main() { return main(std::cout); }

// Lets a caller choose where the report goes; the version without arguments passes standard
// output. The suite is handed over as a shared pointer, and the runner's result is returned
// unchanged.
bool DoTests::main(std::ostream& out) {
  scenarios::ScenarioRunner runner(out);
  runner.add(std::make_shared<UnitTests>());
  return runner.run();
}

}  // namespace zentaro::buildings::test
