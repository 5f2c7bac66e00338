/*
 * Tests how a building is created and gains levels through Create, Build and their instant forms,
 * by reading stock, building data and lastOperation after the calls. Two table-driven groups fix
 * the order of the conditions: a row breaks one condition and those after it, and expects the code
 * of the first. The other tests follow single constructions through costs, workers, zero
 * durations, short arrays and the limits of int32_t. Regular calls spend resources and hold a
 * worker while the construction lasts, whereas instant ones charge gems and leave workers alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "support/BuildingRulesFixture.h"

namespace zentaro::buildings {
namespace {

using testing::BuildingRulesTest;

// One row of an order table. The text only labels a failed expectation; the row's index selects
// what Break breaks, so the rows must stay in the same order as the broken(i) lines.
struct OrderCase {
  const char* broken;
  int32_t code;
};

// Creation tests run in a fixed order and the first that fails decides the code: each
// row breaks its own condition and every later one, so a reordering shows up here.
class CreateOrderTest : public BuildingRulesTest {
 protected:
  // Breaks the conditions from `first` on; returns the id to create.
  std::string Break(size_t first, bool instant) {
    // With first = 6, conditions 6, 7 and 8 are broken while 0 to 5 hold, so the call has to pass
    // six tests before it meets the expected one.
    const auto broken = [&](size_t i) { return i >= first; };
    auto t = AddTemplate("TAVERN");
    t->build_cost_1[0] = 100;
    warehouse->Set("wood", 100);
    warehouse->Set("gems", 100);
    warehouse->Set("builder", 1);
    std::string id = broken(0) ? "01" : "b1";
    if (broken(1)) {
      auto taken = std::make_shared<BuildingDynamicModel>();
      // The planted instance takes the very id that will be requested, so row 0 meets an id that
      // is both malformed and in use.
      taken->id = id;
      taken->templateId = "TAVERN";
      controller.SetData({taken});
      controller.buildings_type_quantities["TAVERN"] = 0;
    }
    if (broken(2)) templateId = "MISSING";
    if (broken(3)) controller.RemoveData("MAIN_BUILDING");
    if (broken(4)) t->max_per_main_building_level[0] = 0;
    if (broken(5)) t->main_building_requeriment = {1};
    if (broken(6)) t->build_duration[0] = -1;
    // The stock of 100 wood matches the price exactly, so one unit less is enough to fail. The
    // gems must go too, because an instant creation would otherwise pay 1 gem for the 100 wood.
    if (broken(7)) {
      warehouse->Set("wood", 99);
      warehouse->Set("gems", 0);
    }
    if (broken(8) && !instant) {
      t->worker_required = "builder";
      warehouse->Set("builder", 0);
    }
    return id;
  }
  // Break changes this member and the test passes it on. The base fixture's Reset does not know
  // it, so the test restores it before each row.
  std::string templateId = "TAVERN";
};

TEST_F(CreateOrderTest, FirstFailingTestDecidesTheCode) {
  const std::vector<OrderCase> cases = {
      {"id without a letter", ErrorCodes::BuildingsInvalidId},
      {"id in use", ErrorCodes::BuildingUsedId},
      {"template", ErrorCodes::BuildingsInvalidTemplateId},
      {"main building", ErrorCodes::BuildingsMainBuildingMissing},
      {"quantity", ErrorCodes::BuildingsMaxQuantityReached},
      {"main building level", ErrorCodes::BuildingsInvalidMainBuildingLevel},
      {"negative duration", ErrorCodes::BuildingsInvalidDefinition},
      {"resources", ErrorCodes::BuildingsNoResources},
      {"worker", ErrorCodes::BuildingsWorkerNotAvailable},
  };
  for (bool instant : {false, true}) {
    for (size_t i = 0; i < cases.size(); ++i) {
      if (instant && i == 8) continue;  // an instant creation needs no worker
      Reset();
      templateId = "TAVERN";
      const std::string id = Break(i, instant);
      // Counted after Break, which may itself have added or removed instances; only a change made
      // by the call under test should show.
      const auto count = controller.buildings_data.size();
      const bool ok = instant ? controller.CreateInstantly(id, templateId) : controller.Create(id, templateId);
      EXPECT_FALSE(ok) << cases[i].broken;
      EXPECT_EQ(cases[i].code, LastCode()) << cases[i].broken << (instant ? " (instant)" : "");
      EXPECT_FALSE(controller.lastOperation->success);
      EXPECT_EQ(count, controller.buildings_data.size()) << cases[i].broken;
      // Rows 0 to 7 start with 99 wood because the resource condition is broken in them. Row 8
      // starts with 100 and must keep it: a missing worker is found after the price test but
      // before anything is spent.
      EXPECT_EQ(i <= 7 ? 99 : 100, Held("wood")) << cases[i].broken;
    }
  }
}

TEST_F(CreateOrderTest, MainBuildingCreationSkipsTheMainBuildingGates) {
  controller.RemoveData("MAIN_BUILDING");
  controller.GetTemplate("MAIN_BUILDING")->max_per_main_building_level = {0};
  EXPECT_TRUE(controller.Create("MAIN_BUILDING", "MAIN_BUILDING"));
  controller.RemoveData("MAIN_BUILDING");
  // The template alone does not lift the gates: under the id "b1" the same MAIN_BUILDING template
  // is refused for want of a main building.
  EXPECT_FALSE(controller.Create("b1", "MAIN_BUILDING"));
  EXPECT_EQ(ErrorCodes::BuildingsMainBuildingMissing, LastCode());
}

class BuildOrderTest : public BuildingRulesTest {
 protected:
  void SetUp() override { ResetBuild(); }
  // The building is created while its template still has no price and no duration, so it stands
  // finished at level 0. Break makes the template harder only afterwards; doing so earlier would
  // make this Create fail or leave it under construction.
  void ResetBuild() {
    Reset();
    tmpl = AddTemplate("TAVERN", 2);
    ASSERT_TRUE(controller.Create("b1", "TAVERN"));
  }
  // Breaks the conditions from `first` on; returns the id and level to build.
  std::pair<std::string, int32_t> Break(size_t first) {
    const auto broken = [&](size_t i) { return i >= first; };
    tmpl->build_cost_1[1] = 100;
    warehouse->Set("wood", 100);
    warehouse->Set("builder", 1);
    auto data = Data("b1");
    std::pair<std::string, int32_t> call{broken(0) ? "nope" : "b1", 1};
    if (broken(1)) data->bIsBuilding = 1;
    if (broken(2)) data->templateId = "MISSING";
    if (broken(3)) controller.RemoveData("MAIN_BUILDING");
    // Level 1 now needs main building level 1. Row 4 also asks for level 2, which lies past this
    // array; the last entry, 1, then applies, so the level test still fails.
    if (broken(4)) tmpl->main_building_requeriment = {0, 1};
    // The template has two levels, 0 and 1, so level 2 is the first one beyond its end.
    if (broken(5)) call.second = 2;
    if (broken(6)) tmpl->build_duration[1] = -1;
    // A build tests the worker before the resources, the reverse of a creation, which is why these
    // two steps are swapped compared with CreateOrderTest.
    if (broken(7)) {
      tmpl->worker_required = "builder";
      warehouse->Set("builder", 0);
    }
    if (broken(8)) warehouse->Set("wood", 99);
    return call;
  }
  std::shared_ptr<BuildingStaticModel> tmpl;
};

TEST_F(BuildOrderTest, FirstFailingTestDecidesTheCode) {
  const std::vector<OrderCase> cases = {
      {"instance", ErrorCodes::BuildingsInvalidInstanceId},
      {"under construction", ErrorCodes::BuildingStateInvalid},
      {"template", ErrorCodes::BuildingsInvalidTemplateId},
      {"main building", ErrorCodes::BuildingsMainBuildingMissing},
      {"main building level", ErrorCodes::BuildingsInvalidMainBuildingLevel},
      {"max level", ErrorCodes::BuildingsMaxLevelReached},
      {"negative duration", ErrorCodes::BuildingsInvalidDefinition},
      {"worker", ErrorCodes::BuildingsWorkerNotAvailable},
      {"resources", ErrorCodes::BuildingsNoResources},
  };
  for (bool instant : {false, true}) {
    // An instant build tests neither the worker nor the regular costs.
    const size_t rows = instant ? 7 : cases.size();
    for (size_t i = 0; i < rows; ++i) {
      ResetBuild();
      const auto [id, level] = Break(i);
      EXPECT_FALSE(instant ? controller.BuildInstantly(id, level) : controller.Build(id, level)) << cases[i].broken;
      EXPECT_EQ(cases[i].code, LastCode()) << cases[i].broken << (instant ? " (instant)" : "");
      // Wood is the last condition and so is broken in each row: the stock starts at 99, and any
      // other value would mean that a refused build had spent or refunded something.
      EXPECT_EQ(99, Held("wood")) << cases[i].broken;
      EXPECT_EQ(0, Data("b1")->level) << cases[i].broken;
    }
  }
}

TEST_F(BuildOrderTest, InstantBuildNeedsNoWorkerAndPaysOnlyPremium) {
  // Worker missing and wood short: only the premium price matters (100 wood = 1 gem).
  ResetBuild();
  const auto [id, level] = Break(7);
  warehouse->Set("gems", 0);
  EXPECT_FALSE(controller.BuildInstantly(id, level));
  EXPECT_EQ(ErrorCodes::BuildingsNoResources, LastCode());
  warehouse->Set("gems", 1);
  EXPECT_TRUE(controller.BuildInstantly(id, level));
  // The instant build took no worker, so it must not hand one back either; a finish that freed one
  // would leave 1 here.
  EXPECT_EQ(0, Held("builder"));
  EXPECT_EQ(1, Data("b1")->level);
}

class ConstructionTest : public BuildingRulesTest {};

TEST_F(ConstructionTest, CreateSpendsAtOnceAndStartsTheFirstConstruction) {
  auto t = AddTemplate("TAVERN");
  t->worker_required = "builder";
  t->build_cost_1[0] = 100;
  t->build_resource_2[0] = "gold";
  t->build_cost_2[0] = 50;
  t->build_duration[0] = 60;
  warehouse->Set("wood", 100);
  warehouse->Set("gold", 100);
  warehouse->Set("builder", 1);
  controller.UpdateTime(7);

  ASSERT_TRUE(controller.Create("b1", "TAVERN"));
  const auto d = Data("b1");
  // Level -1 marks a building whose first construction is not complete. It also decides what a
  // cancel does: this building is removed, while one that has reached level 0 stays.
  EXPECT_EQ(-1, d->level);
  EXPECT_EQ(1, d->bIsBuilding);
  EXPECT_EQ(7, d->startBuildTime);
  EXPECT_EQ(7, d->lastProductionTime);
  EXPECT_EQ(0, Held("wood"));
  // Both costs leave the stock at the start of the construction, not at its end: 100 - 50 = 50
  // gold.
  EXPECT_EQ(50, Held("gold"));
  EXPECT_EQ(0, Held("builder"));
  EXPECT_EQ(1, controller.QuantityOf("TAVERN"));
  const auto& r = *controller.lastOperation;
  EXPECT_TRUE(r.success);
  EXPECT_EQ(ErrorCodes::BuildingsNone, r.errorCode);
  EXPECT_FALSE(r.message.has_value());
  EXPECT_EQ(7, r.time);
  EXPECT_EQ(Text("b1"), r.buildingDataId);
  EXPECT_EQ(Text("TAVERN"), r.buildingTemplateId);
  EXPECT_EQ((std::vector<std::string>{"wood", "gold"}), r.resources);
  EXPECT_EQ((std::vector<int32_t>{100, 50}), r.amounts);

  // The cancel returns both costs, removes the building and lowers the count.
  ASSERT_TRUE(controller.CancelBuild("b1"));
  EXPECT_EQ(100, Held("wood"));
  EXPECT_EQ(100, Held("gold"));
  EXPECT_EQ(1, Held("builder"));
  EXPECT_EQ(nullptr, Data("b1"));
  EXPECT_EQ(0, controller.QuantityOf("TAVERN"));
  EXPECT_EQ((std::vector<int32_t>{100, 50}), controller.lastOperation->amounts);
}

TEST_F(ConstructionTest, ZeroDurationCompletesInsideTheCall) {
  auto t = AddTemplate("TAVERN");
  t->worker_required = "builder";
  t->build_cost_1 = {100, 100, 100};
  warehouse->Set("wood", 250);
  warehouse->Set("builder", 1);
  controller.UpdateTime(5);
  // With no duration the worker is taken and given back within this one call, so a single builder
  // is enough and is free again for the next build.
  ASSERT_TRUE(controller.Create("b1", "TAVERN"));
  EXPECT_EQ(0, Data("b1")->level);
  EXPECT_EQ(0, Data("b1")->bIsBuilding);
  EXPECT_EQ(1, Held("builder"));
  EXPECT_EQ(150, Held("wood"));
  ASSERT_TRUE(controller.Build("b1", 1));
  EXPECT_EQ(1, Data("b1")->level);
  EXPECT_EQ(50, Held("wood"));
  // A second cost of 0 is still listed, so the amounts keep two entries.
  EXPECT_EQ((std::vector<int32_t>{100, 0}), controller.lastOperation->amounts);
  // The stock went 250, 150, 50, and level 2 costs 100.
  EXPECT_FALSE(controller.Build("b1", 2));
  EXPECT_EQ(ErrorCodes::BuildingsNoResources, LastCode());
}

TEST_F(ConstructionTest, FreeOperationsSpendNothingButStillRecordCreationCosts) {
  auto t = AddTemplate("TAVERN");
  t->build_cost_1 = {100, 200, 300};
  t->build_duration = {10, 10, 10};
  // The last argument turns payment off: with no wood in stock the creation still passes, as the
  // price is neither tested nor spent. The record nevertheless names the price of level 0.
  ASSERT_TRUE(controller.Create("b1", "TAVERN", false));
  EXPECT_EQ((std::vector<int32_t>{100, 0}), controller.lastOperation->amounts);
  EXPECT_EQ(0, Held("wood"));
  controller.UpdateTime(10);
  ASSERT_TRUE(controller.FinishBuild("b1"));
  ASSERT_TRUE(controller.Build("b1", 1, false));
  // A free build differs from a free creation here: its record lists no costs at all.
  EXPECT_TRUE(controller.lastOperation->resources.empty());
  EXPECT_TRUE(controller.lastOperation->amounts.empty());
}

TEST_F(ConstructionTest, TwoCostsInOneResourceAreCheckedTogether) {
  auto t = AddTemplate("TAVERN");
  t->build_cost_1[0] = 60;
  t->build_resource_2[0] = "wood";
  t->build_cost_2[0] = 60;
  warehouse->Set("wood", 100);
  // Either cost of 60 would pass alone against 100 wood, but together they need 120. Testing them
  // one by one would let the creation through and then leave the second cost uncovered.
  EXPECT_FALSE(controller.Create("b1", "TAVERN"));
  EXPECT_EQ(ErrorCodes::BuildingsNoResources, LastCode());
  EXPECT_EQ(100, Held("wood"));
  warehouse->Set("wood", 120);
  EXPECT_TRUE(controller.Create("b1", "TAVERN"));
  EXPECT_EQ(0, Held("wood"));
}

TEST_F(ConstructionTest, NoneCostsPassAndAreNotSpent) {
  auto t = AddTemplate("TAVERN");
  t->build_resource_1[0] = "none";
  t->build_cost_1[0] = 500;
  // No stock of "none" exists, yet a price of 500 in it does not block the creation.
  // CanBeBuiltByResources, called directly, makes no such exception.
  ASSERT_TRUE(controller.Create("b1", "TAVERN"));
  EXPECT_EQ(0, Held("none"));
}

TEST_F(ConstructionTest, WorkerIsTakenForTheConstructionAndReturnedByTheFinish) {
  auto t = AddTemplate("TAVERN");
  t->worker_required = "builder";
  t->build_duration = {10, 10, 10};
  warehouse->Set("builder", 1);
  ASSERT_TRUE(controller.Create("b1", "TAVERN"));
  EXPECT_EQ(0, Held("builder"));
  // Started at 0 with a duration of 10, the construction is due at exactly 10.
  controller.UpdateTime(10);
  ASSERT_TRUE(controller.FinishBuild("b1"));
  EXPECT_EQ(1, Held("builder"));
  // Both missing: the build names the worker, the creation the resources.
  t->build_cost_1 = {100, 100, 100};
  warehouse->Set("builder", 0);
  EXPECT_FALSE(controller.Build("b1", 1));
  EXPECT_EQ(ErrorCodes::BuildingsWorkerNotAvailable, LastCode());
  EXPECT_FALSE(controller.Create("b2", "TAVERN"));
  EXPECT_EQ(ErrorCodes::BuildingsNoResources, LastCode());
}

TEST_F(ConstructionTest, InstantOperationsPayPremiumOnlyAndKeepWorkers) {
  auto t = AddTemplate("TAVERN");
  t->worker_required = "builder";
  t->build_cost_1 = {100, 100, 100};
  t->build_duration = {60, 60, 60};
  warehouse->Set("wood", 50);
  warehouse->Set("gems", 4);
  warehouse->Set("builder", 0);
  // 60 s are 1 gem and 100 wood are 1 gem: 2 per level.
  ASSERT_TRUE(controller.CreateInstantly("b1", "TAVERN"));
  EXPECT_EQ(0, Data("b1")->level);
  EXPECT_EQ(0, Data("b1")->bIsBuilding);
  EXPECT_EQ(2, Held("gems"));
  // The 50 wood would not cover the regular price of 100, and they are not used as part payment:
  // the whole 100 is charged in gems.
  EXPECT_EQ(50, Held("wood"));
  EXPECT_EQ(0, Held("builder"));
  EXPECT_EQ((std::vector<std::string>{"gems"}), controller.lastOperation->resources);
  EXPECT_EQ((std::vector<int32_t>{2}), controller.lastOperation->amounts);

  // One builder is put in stock so that a worker wrongly freed by the instant build would show up
  // as 2.
  warehouse->Set("builder", 1);
  ASSERT_TRUE(controller.BuildInstantly("b1", 1));
  EXPECT_EQ(1, Data("b1")->level);
  EXPECT_EQ(0, Held("gems"));
  EXPECT_EQ(1, Held("builder"));
  EXPECT_EQ((std::vector<int32_t>{2}), controller.lastOperation->amounts);
  EXPECT_EQ(20, controller.lastOperation->xp);

  ASSERT_TRUE(controller.BuildInstantly("b1", 2, false));
  // A free instant build records 0 as its price, whereas a free instant creation records the price
  // it would have had.
  EXPECT_EQ((std::vector<int32_t>{0}), controller.lastOperation->amounts);
  EXPECT_EQ(1, Held("builder"));
}

TEST_F(ConstructionTest, AnInstantBuildAtTheTopStoredLevelChangesNothing) {
  auto t = AddTemplate("TAVERN");
  t->build_duration = {60, 60, 60};
  warehouse->Set("gems", 100);
  ASSERT_TRUE(controller.CreateInstantly("b1", "TAVERN"));
  Data("b1")->level = std::numeric_limits<int32_t>::max();
  const int32_t gems = Held("gems");
  // The requested level 1 lies within the template, so the refusal has to come from the stored
  // level. Adding one to the largest int32_t would overflow, which is undefined behaviour for
  // signed integers in C++.
  EXPECT_FALSE(controller.BuildInstantly("b1", 1));
  EXPECT_EQ(ErrorCodes::BuildingsMaxLevelReached, LastCode());
  EXPECT_EQ(std::numeric_limits<int32_t>::max(), Data("b1")->level);
  EXPECT_EQ(0, Data("b1")->bIsBuilding);
  EXPECT_EQ(gems, Held("gems"));
}

TEST_F(ConstructionTest, InstantBuildOfZeroDurationCreatesNoWorker) {
  auto t = AddTemplate("TAVERN");
  t->worker_required = "builder";
  warehouse->Set("builder", 1);
  ASSERT_TRUE(controller.CreateInstantly("b1", "TAVERN"));
  EXPECT_EQ(1, Held("builder"));
  ASSERT_TRUE(controller.BuildInstantly("b1", 1));
  EXPECT_EQ(1, Data("b1")->level);
  // A regular construction without duration gives its worker back inside the call. Here none was
  // taken, so giving one back would turn 1 builder into 2.
  EXPECT_EQ(1, Held("builder"));
}

TEST_F(ConstructionTest, InstantCreationWithoutEnoughPremiumChangesNothing) {
  auto t = AddTemplate("TAVERN");
  t->build_duration[0] = 3600;
  warehouse->Set("gems", 9);
  // An hour of construction costs 10 gems, one more than is held.
  EXPECT_FALSE(controller.CreateInstantly("b1", "TAVERN"));
  EXPECT_EQ(ErrorCodes::BuildingsNoResources, LastCode());
  EXPECT_EQ(9, Held("gems"));
  EXPECT_EQ(nullptr, Data("b1"));
  EXPECT_TRUE(controller.CreateInstantly("b1", "TAVERN", false));
  EXPECT_EQ(9, Held("gems"));
  // Nothing was paid, as the 9 gems show, but the record still states the calculated price of 10.
  EXPECT_EQ((std::vector<int32_t>{10}), controller.lastOperation->amounts);
}

TEST_F(ConstructionTest, ShortOrMissingArraysAnswerAnErrorRecord) {
  auto empty = std::make_shared<BuildingStaticModel>();
  empty->id = "EMPTY";
  empty->worker_required = "none";
  // The quantity limit is generous so that the creation gets past that gate and fails on the empty
  // arrays of the levels.
  empty->max_per_main_building_level = {9};
  controller.SetTemplates({empty});
  EXPECT_FALSE(controller.Create("b1", "EMPTY"));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidDefinition, LastCode());
  EXPECT_FALSE(controller.CreateInstantly("b1", "EMPTY"));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidDefinition, LastCode());
  // A price that cannot be worked out is reported as -1, which keeps it apart from a valid price
  // of 0.
  EXPECT_EQ(-1, controller.CalculateCreatePremiumCost("EMPTY"));

  auto shortT = AddTemplate("SHORT", 2);
  // Only the entries of level 0 remain, so the creation succeeds and the trouble starts at level
  // 1, where the arrays are too short.
  shortT->build_duration.resize(1);
  shortT->build_resource_2.resize(1);
  ASSERT_TRUE(controller.Create("b2", "SHORT"));
  EXPECT_FALSE(controller.Build("b2", 1));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidDefinition, LastCode());
  EXPECT_FALSE(controller.BuildInstantly("b2", 1));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidDefinition, LastCode());
  // A negative level would be an index before the start of the arrays; it is answered with the
  // same code as one past their end.
  EXPECT_FALSE(controller.Build("b2", -3));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidDefinition, LastCode());
  EXPECT_FALSE(controller.CheckBuildCompletion("b2"));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidDefinition, LastCode());
  // Calls that return an amount answer 0 when there is nothing to produce, with the reason kept in
  // the record.
  EXPECT_EQ(0, controller.ProduceResources("b2"));
  EXPECT_EQ(ErrorCodes::BuildingsNoProduction, LastCode());
  shortT->resource_production.clear();
  EXPECT_EQ(0, controller.ProduceResources("b2"));
  EXPECT_EQ(0, controller.CollectResources("b2"));
  EXPECT_FALSE(controller.BoostProduction("b2"));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidDefinition, LastCode());
}

TEST_F(ConstructionTest, TimesNearTheEndOfTheClockDoNotOverflow) {
  auto t = AddTemplate("TAVERN");
  t->build_duration[0] = 60;
  const int32_t late = std::numeric_limits<int32_t>::max() - 5;
  controller.UpdateTime(late);
  ASSERT_TRUE(controller.Create("b1", "TAVERN"));
  // The construction would be due at the largest int32_t plus 55. Added up in 32 bits that could
  // wrap to a negative time and look overdue; instead 5 of the 60 seconds have passed and 55
  // remain.
  controller.UpdateTime(std::numeric_limits<int32_t>::max());
  EXPECT_FALSE(controller.FinishBuild("b1"));
  EXPECT_EQ(ErrorCodes::BuildingsInvalidOperation, LastCode());
  EXPECT_EQ(55, controller.CalculateBuildRemainingTime("b1", 0));
  EXPECT_FALSE(controller.CheckBuildCompletion("b1"));
  // These 55 seconds cost nothing, while a full 60 cost 1 gem.
  EXPECT_EQ(0, controller.CalculateFinishPremiumCost("b1", 0));
  // The start time is still close to the maximum, so start plus duration is nearly twice what an
  // int32_t holds. The time left is capped at the maximum instead of wrapping.
  t->build_duration[0] = std::numeric_limits<int32_t>::max();
  controller.UpdateTime(0);
  EXPECT_EQ(std::numeric_limits<int32_t>::max(), controller.CalculateBuildRemainingTime("b1", 0));
}

TEST_F(ConstructionTest, UnrecordedSuccessKeepsTheEarlierFailure) {
  AddTemplate("TAVERN");
  EXPECT_FALSE(controller.Create("01", "TAVERN"));
  const auto failure = controller.lastOperation;
  // The final false keeps this success out of lastOperation, so a caller can still read the
  // failure that came before it.
  EXPECT_TRUE(controller.CreateInternal("b1", "TAVERN", true, false));
  EXPECT_EQ(failure, controller.lastOperation);
  // A record handed out earlier is never changed by later operations.
  EXPECT_EQ(ErrorCodes::BuildingsInvalidId, failure->errorCode);
}

}  // namespace
}  // namespace zentaro::buildings
