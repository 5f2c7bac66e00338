// The zone-info screen's models over a real zone and the real improvements system.
#include <gtest/gtest.h>

#include <map>

#include "economy/bonuses/Bonuses.h"
#include "economy/improvements/Improvements.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/prefs/Preferences.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "ui/screens/ZonesUI.h"
#include "zones/game/domain/Secondary.h"

namespace zentaro::vexmoor::ui {
namespace {

using namespace economy::improvements;

// T2 repeats INCOME_1 and brings nothing new, while HIRE_3 appears first in T3. That gap lets a
// test tell the rank of the first tier that has an improvement (3) from simply the next rank (2).
// INCOME_1 and SPEED_1 each have max_level 4, so completing T1 takes eight level-ups.
constexpr const char* kData = R"({"gameData":{
  "improvements":{
    "INCOME_1":{"id":"INCOME_1","max_level":4,"stat_id":"INCOME","applicator_data":"INCOME","price_base":100,
                "price_factor":0,"improve_per_level":0.05,"applicator_type":"BONUS","localization_key":"IMP_INCOME_1"},
    "SPEED_1":{"id":"SPEED_1","max_level":4,"stat_id":"PROCESSING_SPEED","applicator_data":"PROCESSING_SPEED",
               "price_base":10,"price_factor":0,"improve_per_level":0.1,"applicator_type":"BONUS"},
    "HIRE_3":{"id":"HIRE_3","max_level":1,"stat_id":"EMPLOYEE","applicator_data":"DETECTIVE","price_base":50,
              "price_factor":0,"improve_per_level":1,"applicator_type":"HIRE","localization_key":"IMP_HIRE_3"}},
  "improvementTiers":{
    "T1":{"id":"T1","improvements":["INCOME_1","SPEED_1"],"prize_resource":[],"prize":[],"progress_needed":[]},
    "T2":{"id":"T2","improvements":["INCOME_1"],"prize_resource":[],"prize":[],"progress_needed":[]},
    "T3":{"id":"T3","improvements":["HIRE_3"],"prize_resource":[],"prize":[],"progress_needed":[]}}}})";

// Answers tier lookups from the parsed model. The order of a zone's tiers comes from lists, which
// the test fills by hand, so a zone without an entry there has no previous tiers here.
struct TierLists : Secondary::IImprovementTierStaticModelRepository {
  explicit TierLists(const game::models::VexmoorGameStaticModel& model) : model(model) {}
  // Builds a new object from the record on each call, so two lookups of one id give different
  // pointers. An id the model doesn't know gives null.
  std::shared_ptr<Secondary::IImprovementTierStaticModel> GetImprovementTierStaticModel(const std::string& id) override {
    const auto* record = model.GetImprovementTier(id);
    return record ? std::make_shared<ImprovementTierStaticModel>(*record) : nullptr;
  }
  std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> GetPreviousTiers(const std::string& zone,
                                                                                       const std::string& tier) override {
    std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> out;
    // The index operator adds an empty list for an unknown zone, so the loop then has nothing to
    // visit and the result is empty.
    for (const std::string& id : lists[zone]) {
      // Stops before the given tier: for LAB and T3 the result is T1, T2. An id that isn't in the
      // list never matches, and then the whole list comes back.
      if (id == tier) break;
      // A listed id with no record in the model is skipped, so callers get no null entries.
      if (auto t = GetImprovementTierStaticModel(id)) out.push_back(t);
    }
    return out;
  }
  std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> GetAllTiersByZoneId(const std::string& zone) override {
    return GetPreviousTiers(zone, "");
  }
  const game::models::VexmoorGameStaticModel& model;
  // Keyed by zone id, as in LAB, and not by the template id lab. The order in each vector is the
  // rank order.
  std::map<std::string, std::vector<std::string>> lists;
};

struct NoItems : zones::domain::IItemsSystem {
  float GetItemBonus(const std::string&, zones::domain::eItemBonusType) override { return 0; }
};

// Members are built from top to bottom and many take the address of, or a reference to, one
// declared above them. Keep that order when adding a member, so that teardown, which runs in
// reverse, also removes the users first.
class ZonesUIModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::models::RegisterModelTypes();
    // The document is given the fixture's own model, so the parse fills the object that tiers and
    // improvements already point to.
    core::data::GameDataDocument document{&model};
    ASSERT_TRUE(model.Set(core::json::Ref(document), kData));
    tiers.lists["LAB"] = {"T1", "T2", "T3"};
    system.Initialize();
    // The controller type dna matches none of the named cases in GameControllerFactory, so the
    // zone is a plain VexmoorZoneController with a top level of 3.
    auto& lab = world.statics.Add("lab", "dna", 3);
    lab.improvementTiers = {"T1", "T2", "T3"};
    // The order matters: the widget models come out in the order of these stats. UNUSED belongs to
    // no improvement in the data and must produce no model.
    lab.stats = {"INCOME", "PROCESSING_SPEED", "EMPLOYEE", "UNUSED"};
    lab.localizationKey = "ZONE_LAB_DNA";
    lab.buildDuration = {10, 10, 10};
    zone = world.Make<zones::domain::VexmoorZoneController>(world.View("LAB", "lab"), 1);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use zone without
    // checking it again.
    ASSERT_NE(zone, nullptr);
    // Only LAB gets a tier controller. A zone made later in a test, such as LAB_2, starts without
    // one.
    ASSERT_TRUE(system.CreateImprovementTierController("LAB", "T1"));
    services.improvementsSystem = &system;
  }

  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  game::models::VexmoorGameStaticModel model{json, prefs, nullptr};
  TierLists tiers{model};
  ImprovementStaticModelRepository improvements{&model};
  economy::bonuses::BonusesSystem bonusesSystem{nullptr};
  ImprovementApplicator applicator{&bonusesSystem, nullptr, nullptr};
  NoItems items;
  ImprovementBonusService bonusService{&items};
  ImprovementTierControllerFactory factory{&tiers, &improvements, &applicator, &bonusService};
  ImprovementsSystem system{ImprovementsSystem::Services{&factory, nullptr, &tiers, &improvements, nullptr, &applicator}};
  zones::testing::GameZoneWorld world;
  // Points to a zone created through world and is not owned here.
  zones::domain::VexmoorZoneController* zone = nullptr;
  ZoneModelServices services;
  // Texts are found by key and table together. The data holds IMP_INCOME_1 and the static model
  // ZONE_LAB_DNA, while the entries here carry a _NAME ending, so the lookups have to add it.
  core::testing::FakeLocalization texts{{{{"UI_IMPROVEMENT_AVAILABLE_IN", "UI"}, "From rank {0}"},
                                         {{"IMP_INCOME_1_NAME", "IMPROVEMENTS"}, "Better pay"},
                                         {{"ZONE_LAB_DNA_NAME", "ZONES"}, "DNA lab"}}};
};

// INCOME and PROCESSING_SPEED are served by the current tier T1, so they are open. EMPLOYEE is
// served by HIRE_3, which T3 is the first to have, so it is listed as locked with rank 3, the
// one-based place of T3 in the zone's tiers.
TEST_F(ZonesUIModelsTest, EachStatIsTheCurrentTiersImprovementOrLockedUntilTheFirstLaterTierThatHasIt) {
  InfoZoneMenuModel info(*zone, services);
  EXPECT_EQ(info.GetMenuTitle(), "DNA lab");
  EXPECT_EQ(info.GetTierRank(), 1);
  auto models = info.CreateImprovementWidgetModels();
  ASSERT_EQ(models.size(), 3u);  // no tier improves "UNUSED"
  EXPECT_EQ(models[0]->GetImprovementId(), "INCOME_1");
  EXPECT_EQ(models[0]->GetImprovementName(), "Better pay");
  EXPECT_FALSE(models[0]->IsLocked());
  EXPECT_EQ(models[1]->GetImprovementId(), "SPEED_1");
  EXPECT_EQ(models[2]->GetImprovementId(), "HIRE_3");
  EXPECT_TRUE(models[2]->IsLocked());
  EXPECT_EQ(models[2]->GetUnlockText(), "From rank 3");
  EXPECT_EQ(models[2]->CreateCurrentStatWidgetModel(), nullptr);
}

// The widget models are made once, before any level-up, and read again afterwards. A model that
// copied its level when it was made would still say 0 at the second check.
TEST_F(ZonesUIModelsTest, ModelsReadTheTierLiveAsItsImprovementsLevelUp) {
  InfoZoneMenuModel info(*zone, services);
  auto models = info.CreateImprovementWidgetModels();
  ASSERT_GE(models.size(), 2u);
  EXPECT_EQ(models[0]->GetCurrentLevel(), 0);
  EXPECT_EQ(models[0]->GetImprovementLevelUpCost(), 100.0);
  EXPECT_FLOAT_EQ(info.GetTierProgress(), 0.0f);
  // Four steps take INCOME_1 from 0 to its max_level of 4.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(system.LevelUpImprovement("INCOME_1", "LAB"));
  EXPECT_EQ(models[0]->GetCurrentLevel(), 4);
  EXPECT_FLOAT_EQ(models[0]->GetProgress(), 1.0f);
  EXPECT_TRUE(models[0]->IsCompleted());
  // INCOME_1 stands at 4 of 4 and SPEED_1 at 0 of 4, so half of T1 is done.
  EXPECT_FLOAT_EQ(info.GetTierProgress(), 0.5f);
  EXPECT_FALSE(info.IsImprovementTierCompleted());
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(system.LevelUpImprovement("SPEED_1", "LAB"));
  EXPECT_TRUE(info.IsImprovementTierCompleted());
  // Completing the tier leaves the zone's own level alone: it is still 1 of 3.
  EXPECT_FALSE(info.IsZoneAtMaxLevel());
  EXPECT_FALSE(info.IsZoneBuilding());
  // With no build running, the progress reads as full and not as 0.
  EXPECT_FLOAT_EQ(info.GetBuildProgress(), 1.0f);
}

TEST_F(ZonesUIModelsTest, AZoneWithoutATierListsOnlyWhatLaterTiersBring) {
  // LAB_2 shares the template lab but has neither a tier controller nor an entry in tiers.lists.
  // The three models expected below therefore have to come from the template's improvementTiers.
  auto* bare = world.Make<zones::domain::VexmoorZoneController>(world.View("LAB_2", "lab"), 1);
  ASSERT_NE(bare, nullptr);
  InfoZoneMenuModel info(*bare, services);
  EXPECT_EQ(info.GetTierRank(), 0);
  EXPECT_FALSE(info.IsImprovementTierCompleted());
  auto models = info.CreateImprovementWidgetModels();
  ASSERT_EQ(models.size(), 3u);
  for (auto& m : models) EXPECT_TRUE(m->IsLocked()) << m->GetImprovementId();
  // With no current tier the search starts at the first one, so INCOME_1 is announced for rank 1,
  // although LAB has it open at the same zone level.
  EXPECT_EQ(models[0]->GetUnlockText(), "From rank 1");
}

// Counts the levels bought so far, so a line read twice shows whether it reads the zone again.
struct Calculator : zones::domain::IZoneStatsCalculator {
  // Tests change this between two reads to see whether the reader asks again.
  int level = 1;
  zones::domain::StatModel GetCurrentStatModel(const std::string& zoneId, const std::string& stat) override {
    return {zoneId + " " + stat + " " + std::to_string(level), static_cast<double>(level)};
  }
  zones::domain::StatModel GetNextLevelStatModel(const std::string& zoneId, const std::string& stat) override {
    return {zoneId + " " + stat + " " + std::to_string(level + 1), static_cast<double>(level + 1)};
  }
  zones::domain::StatModel GetNextTierMaxedStatModel(const std::string&, const std::string&) override { return {}; }
};

TEST_F(ZonesUIModelsTest, StatLinesReadTheCurrentAndTheNextValueAtEveryCall) {
  Calculator calculator;
  CurrentImprovementWidgetStatModel current(zone, &calculator, "INCOME");
  NextImprovementWidgetStatModel next(zone, &calculator, "INCOME");
  EXPECT_EQ(current.GetValue(), "LAB INCOME 1");
  EXPECT_EQ(next.GetValue(), "LAB INCOME 2");
  // Both lines were built before this change. They must now give 2 and 3, which a value stored at
  // construction would not.
  calculator.level = 2;
  EXPECT_EQ(current.GetValue(), "LAB INCOME 2");
  EXPECT_EQ(next.GetValue(), "LAB INCOME 3");
  // Not injected: no icon and the plain colour rather than a crash.
  EXPECT_EQ(current.GetIcon(), nullptr);
  EXPECT_EQ(next.GetColor(), engine::Color{});
  CurrentImprovementWidgetStatModel orphan(zone, nullptr, "INCOME");
  EXPECT_EQ(orphan.GetValue(), "");
}

}  // namespace
}  // namespace zentaro::vexmoor::ui
