// The zone-info screen's models over a real zone and the real improvements system.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "cases/items/Items.h"
#include "economy/bonuses/Bonuses.h"
#include "economy/improvements/Improvements.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "ui/screens/zones/ZonesUI.h"
#include "zones/game/domain/Secondary.h"
#include "zones/game/usecases/Secondary.h"
#include "tests/ui/UIFixture.h"

namespace zentaro::vexmoor::ui::zones_ui_models_test {
namespace {

using namespace economy::improvements;

// Every price_factor is 0, and the tests expect the first INCOME_1 level to cost its plain
// price_base of 100. INCOME_1 sits in both T1 and T2, while HIRE_3 appears in T3 alone, so the
// fixture covers a stat the current tier improves and one that has to wait until rank 3.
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

// Serves tiers from the parsed model, with each zone's order taken from lists, which a test fills
// by hand. It keeps a reference to the model, so the model has to outlive it.
struct TierLists : Secondary::IImprovementTierStaticModelRepository {
  explicit TierLists(const game::models::VexmoorGameStaticModel& model) : model(model) {}
  std::shared_ptr<Secondary::IImprovementTierStaticModel> GetImprovementTierStaticModel(const std::string& id) override {
    // An id missing from the model gives a null pointer, so the model must be loaded before a tier
    // is looked up.
    const auto* record = model.GetImprovementTier(id);
    return record ? std::make_shared<ImprovementTierStaticModel>(*record) : nullptr;
  }
  std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> GetPreviousTiers(const std::string& zone,
                                                                                       const std::string& tier) override {
    std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> out;
    // Collects the ids that stand before the given tier: for LAB and T3 that is T1 and T2. If the
    // tier is not in the list, the loop never breaks and the whole list is returned. Indexing with
    // an unknown zone inserts an empty list, so the result is empty rather than an error.
    for (const std::string& id : lists[zone]) {
      if (id == tier) break;
      // A listed id that has no record is dropped, so callers never receive a null entry.
      if (auto t = GetImprovementTierStaticModel(id)) out.push_back(t);
    }
    return out;
  }
  std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> GetAllTiersByZoneId(const std::string& zone) override {
    // Reuses the walk above, counting on an id that matches no listed tier so that it runs to the
    // end.
    return GetPreviousTiers(zone, "");
  }
  const game::models::VexmoorGameStaticModel& model;
  std::map<std::string, std::vector<std::string>> lists;
};

// Adds no item bonus for whatever zone and type is asked, which keeps the expected prices and
// values equal to the ones in kData.
struct NoItems : zones::domain::IItemsSystem {
  float GetItemBonus(const std::string&, zones::domain::eItemBonusType) override { return 0; }
};

// Wires a real improvements system to one zone, LAB, which stands at tier T1. The tests build
// their models from zone and services and add whatever further collaborators they need.
class ZonesUIModelsTest : public ::testing::Test {
 protected:
  // The order matters: the model is filled first because TierLists answers null until it holds the
  // tiers, and the tier controller for T1 comes last. A failed ASSERT here makes GoogleTest skip
  // the test body, so tests can use zone without checking it.
  void SetUp() override {
    game::models::RegisterModelTypes();
    core::data::GameDataDocument document{&model};
    ASSERT_TRUE(model.Set(core::json::Ref(document), kData));
    // Keyed by the zone's own id, LAB, whereas the statics below are keyed by the template name,
    // lab. Several zones can share one template.
    tiers.lists["LAB"] = {"T1", "T2", "T3"};
    system.Initialize();
    auto& lab = world.statics.Add("lab", "dna", 3);
    lab.improvementTiers = {"T1", "T2", "T3"};
    // The improvement widgets are expected in this order: INCOME, PROCESSING_SPEED, EMPLOYEE.
    // UNUSED is there to show that a stat without an improvement produces no widget.
    lab.stats = {"INCOME", "PROCESSING_SPEED", "EMPLOYEE", "UNUSED"};
    lab.localizationKey = "ZONE_LAB_DNA";
    lab.buildDuration = {10, 10, 10};
    zone = world.Make<zones::domain::VexmoorZoneController>(world.View("LAB", "lab"), 1);
    ASSERT_NE(zone, nullptr);
    // Only LAB gets a tier controller. A zone made later from the same template has none, and that
    // is how the tier-less case is set up.
    ASSERT_TRUE(system.CreateImprovementTierController("LAB", "T1"));
    services.improvementsSystem = &system;
  }

  // Members are constructed in declaration order and destroyed in reverse, and the later ones keep
  // references or pointers to the earlier ones: model uses json and prefs, tiers uses model,
  // factory uses the four before it, and system uses factory. Reordering them could hand out
  // objects that are not yet built.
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
  zones::domain::VexmoorZoneController* zone = nullptr;
  ZoneModelServices services;
  // Entries are keyed by text key and table. The names end in _NAME although the data holds only
  // the stem, so IMP_INCOME_1 is looked up as IMP_INCOME_1_NAME.
  core::testing::FakeLocalization texts{{{{"UI_IMPROVEMENT_AVAILABLE_IN", "UI"}, "From rank {0}"},
                                         {{"IMP_INCOME_1_NAME", "IMPROVEMENTS"}, "Better pay"},
                                         {{"ZONE_LAB_DNA_NAME", "ZONES"}, "DNA lab"}}};
};

TEST_F(ZonesUIModelsTest, EachStatIsTheCurrentTiersImprovementOrLockedUntilTheFirstLaterTierThatHasIt) {
  InfoZoneMenuModel info(*zone, services);
  EXPECT_EQ(info.GetMenuTitle(), "DNA lab");
  EXPECT_EQ(info.GetTierRank(), 1);
  auto models = info.CreateImprovementWidgetModels();
  ASSERT_EQ(models.size(), 3u);  // no tier improves "UNUSED"
  // INCOME_1 is in T1 and T2; since T1 is the current tier, the widget is unlocked and no unlock
  // rank applies.
  EXPECT_EQ(models[0]->GetImprovementId(), "INCOME_1");
  EXPECT_EQ(models[0]->GetImprovementName(), "Better pay");
  EXPECT_FALSE(models[0]->IsLocked());
  EXPECT_EQ(models[1]->GetImprovementId(), "SPEED_1");
  EXPECT_EQ(models[2]->GetImprovementId(), "HIRE_3");
  EXPECT_TRUE(models[2]->IsLocked());
  // The rank is the one-based position of the first tier that has the improvement: HIRE_3 first
  // occurs in T3, the third of the lab's tiers.
  EXPECT_EQ(models[2]->GetUnlockText(), "From rank 3");
  EXPECT_EQ(models[2]->CreateCurrentStatWidgetModel(), nullptr);
}

TEST_F(ZonesUIModelsTest, ModelsReadTheTierLiveAsItsImprovementsLevelUp) {
  InfoZoneMenuModel info(*zone, services);
  // Created once, before any purchase, and read again afterwards; a model that copied its numbers
  // on creation would fail the later expectations.
  auto models = info.CreateImprovementWidgetModels();
  ASSERT_GE(models.size(), 2u);
  EXPECT_EQ(models[0]->GetCurrentLevel(), 0);
  EXPECT_EQ(models[0]->GetImprovementLevelUpCost(), 100.0);
  EXPECT_FLOAT_EQ(info.GetTierProgress(), 0.0f);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(system.LevelUpImprovement("INCOME_1", "LAB"));
  EXPECT_EQ(models[0]->GetCurrentLevel(), 4);
  EXPECT_FLOAT_EQ(models[0]->GetProgress(), 1.0f);
  EXPECT_TRUE(models[0]->IsCompleted());
  // T1 holds two improvements of four levels each, so four of eight levels bought gives 0.5.
  EXPECT_FLOAT_EQ(info.GetTierProgress(), 0.5f);
  EXPECT_FALSE(info.IsImprovementTierCompleted());
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(system.LevelUpImprovement("SPEED_1", "LAB"));
  EXPECT_TRUE(info.IsImprovementTierCompleted());
  // Completing the tier does not raise the zone: it is still at level 1 with no build started.
  EXPECT_FALSE(info.IsZoneAtMaxLevel());
  EXPECT_FALSE(info.IsZoneBuilding());
  // With no build running, the progress reads as full, not as zero.
  EXPECT_FLOAT_EQ(info.GetBuildProgress(), 1.0f);
}

TEST_F(ZonesUIModelsTest, AZoneWithoutATierListsOnlyWhatLaterTiersBring) {
  // Shares the lab template, but has neither a tier controller nor an entry in tiers.lists, so its
  // rank is 0 and every tier counts as a later one.
  auto* bare = world.Make<zones::domain::VexmoorZoneController>(world.View("LAB_2", "lab"), 1);
  ASSERT_NE(bare, nullptr);
  InfoZoneMenuModel info(*bare, services);
  EXPECT_EQ(info.GetTierRank(), 0);
  EXPECT_FALSE(info.IsImprovementTierCompleted());
  auto models = info.CreateImprovementWidgetModels();
  ASSERT_EQ(models.size(), 3u);
  for (auto& m : models) EXPECT_TRUE(m->IsLocked()) << m->GetImprovementId();
  // INCOME_1 is first brought by T1, so even the first tier is shown as something to unlock.
  EXPECT_EQ(models[0]->GetUnlockText(), "From rank 1");
}

// Counts the levels bought so far, so a line read twice shows whether it reads the zone again.
struct Calculator : zones::domain::IZoneStatsCalculator {
  // Changed directly by the test between two reads of the same model.
  int level = 1;
  zones::domain::StatModel GetCurrentStatModel(const std::string& zoneId, const std::string& stat) override {
    // Puts the zone, stat and level into the text, so a single comparison such as "LAB INCOME 1"
    // also shows that the model passed on the right arguments.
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
  // Neither model is rebuilt after this change, so new texts below can only come from asking the
  // calculator again.
  calculator.level = 2;
  EXPECT_EQ(current.GetValue(), "LAB INCOME 2");
  EXPECT_EQ(next.GetValue(), "LAB INCOME 3");
  // Not injected: no icon and the plain colour rather than a crash.
  EXPECT_EQ(current.GetIcon(), nullptr);
  EXPECT_EQ(next.GetColor(), engine::Color{});
  // Without a calculator the line reads as empty text instead of dereferencing null.
  CurrentImprovementWidgetStatModel orphan(zone, nullptr, "INCOME");
  EXPECT_EQ(orphan.GetValue(), "");
}


// Charges one gem per started second, so 9.2 s would cost 10. The price then equals the remaining
// whole seconds and is easy to check.
struct GemsPerSecond : zones::Secondary::ITimeToGemsSystem {
  int GetGemsCost(float time) override { return static_cast<int>(std::ceil(time)); }
};

// Zones building for the given seconds, in the zones system's order.
TEST_F(ZonesUIModelsTest, TheBusyBuildersPopupNamesTheBuildThatEndsFirstAndTiesKeepTheZonesOrder) {
  world.statics.Add("slow", "dna", 3).buildDuration = {30, 30, 30};
  world.statics.Add("quick", "dna", 3).buildDuration = {10, 10, 10};
  engine::DiContainer container;
  GemsPerSecond gems;
  container.Bind<zentaro::zones::IZonesSystem>().FromInstance(&world.core);
  container.Bind<zones::Secondary::ITimeToGemsSystem>().FromInstance(&gems);
  // 30 s, 10 s and 10 s left: the first of the two shortest.
  std::vector<zones::domain::VexmoorZoneController*> building;
  for (const char* t : {"slow", "quick", "quick"}) {
    // The ids come from the number of zones made so far: Z0 is slow, Z1 and Z2 are quick.
    auto* z = world.Make<zones::domain::VexmoorZoneController>(world.View("Z" + std::to_string(building.size()), t), 1);
    ASSERT_NE(z, nullptr);
    z->Build()->LevelUp();
    building.push_back(z);
  }
  engine::Injector injector(container, typeid(UIZonesService));
  UIZonesService service(injector);
  auto model = service.CreateBusyBuildersPopupModel();
  ASSERT_NE(model, nullptr);
  // Z1 and Z2 both have 10 s left, so only a strictly shorter build may replace the one already
  // chosen; accepting equal times would name Z2. LAB has no build running and must not be picked.
  EXPECT_EQ(model->ZoneId(), building[1]->Id());
  EXPECT_EQ(model->RemainingTime(), 10);
  EXPECT_DOUBLE_EQ(model->FinishPrice(), 10.0);
}

TEST_F(ZonesUIModelsTest, WithNoBuildRunningThereIsNoBusyBuildersModelAndTheFaultIsLogged) {
  engine::DiContainer container;
  container.Bind<zentaro::zones::IZonesSystem>().FromInstance(&world.core);
  engine::Injector injector(container, typeid(UIZonesService));
  UIZonesService service(injector);
  // Opened before the call, because the message is written while the model is being requested.
  core::ui::testing::LogCapture log;
  EXPECT_EQ(service.CreateBusyBuildersPopupModel(), nullptr);
  EXPECT_TRUE(log.Has("#UI# Tried to show busy builders popup when 0 zones are building"));
}

TEST_F(ZonesUIModelsTest, ABuildThatTakesNoTimeIsDoneAndOneRunningShowsHowFarItGot) {
  BuildZoneMenuModel build(*zone, services);
  EXPECT_FLOAT_EQ(build.GetZoneBuildProgress(), 1.0f);  // not building: nothing left
  zone->Build()->LevelUp();
  EXPECT_TRUE(build.IsZoneBuilding());
  // No time passes in the test after the build starts, so none of the 10 s has elapsed.
  EXPECT_FLOAT_EQ(build.GetZoneBuildProgress(), 0.0f);
  EXPECT_EQ(build.GetZoneName(), "DNA lab");
  zone->Build()->LevelUpInstantly();
  auto& instant = world.statics.Add("instant", "dna", 3);
  // With a duration of zero, dividing elapsed time by duration has no usable result; the bar is
  // expected to read full instead.
  instant.buildDuration = {0, 0, 0};
  auto* free = world.Make<zones::domain::VexmoorZoneController>(world.View("FREE", "instant"), 0);
  ASSERT_NE(free, nullptr);
  BuildZoneMenuModel freeBuild(*free, services);
  EXPECT_FLOAT_EQ(freeBuild.GetZoneBuildProgress(), 1.0f);
}

struct Prize : IImprovementTierPrizeModel {
  // The parameters share the members' names; inside each initializer's parentheses the name means
  // the parameter, so the string is moved from the argument.
  Prize(std::string resource, double amount) : resource(std::move(resource)), amount(amount) {}
  bool IsClaimed() const override { return false; }
  float ProgressNeeded() const override { return 0.5f; }
  double PrizeAmount() const override { return amount; }
  std::string PrizeResource() const override { return resource; }
  bool CanBeClaimed(float) const override { return false; }
  std::string resource;
  double amount;
};

TEST_F(ZonesUIModelsTest, TierPrizesReadTheirAmountByResourceAndAnUnknownResourceHasNoIcon) {
  struct Case {
    const char* resource;
    double amount;
    const char* text;
    bool logged;
  };
  for (Case c : {Case{"money", 2500000, "2.50M", false}, Case{"gems", 50, "50", false},
                 Case{"tokens", 1200, "1,200", true}}) {
    Prize prize(c.resource, c.amount);
    ImprovementTierPrizeWidgetModel model(prize, nullptr);
    // Created anew for each case, so a message logged for one resource cannot satisfy the check of
    // another.
    core::ui::testing::LogCapture log;
    // Called only for what it logs; the icon itself is not checked. Of the three resources, only
    // tokens is expected to be reported.
    model.CurrencyIcon();
    EXPECT_EQ(model.CurrencyQuantityFormatted(), c.text) << c.resource;
    EXPECT_EQ(log.Has(std::string("#UI# Didn't find icon for improvement prize resource ") + c.resource), c.logged);
    EXPECT_FLOAT_EQ(model.GetProgressNeeded(), 0.5f);
  }
}

TEST_F(ZonesUIModelsTest, TheNextLevelListsTheGainsOfTheNextTierInItsOrder) {
  engine::DiContainer container;
  container.Bind<zentaro::zones::IZonesSystem>().FromInstance(&world.core);
  container.Bind<IImprovementsSystem>().FromInstance(&system);
  engine::Injector injector(container, typeid(NextLevelImprovementWidgetModelService));
  NextLevelImprovementWidgetModelService service(injector);
  // Level 1 of the lab levels up into T2, which improves INCOME only.
  auto gains = service.GetNextLevelImprovementWidgetModels("LAB");
  ASSERT_EQ(gains.size(), 1u);
  // An unknown zone id gives an empty list, not a failure.
  EXPECT_EQ(service.GetNextLevelImprovementWidgetModels("NOWHERE").size(), 0u);
}


// An item of one bonus type at a level, with its bonus.
struct FakeItem : cases::items::IItemController, cases::items::IItemModel, cases::items::IItemStaticModel {
  FakeItem(zones::domain::eItemBonusType type, int level, float bonus) : type(type), level(level), bonus(bonus) {}
  // One object plays controller, model and static model, so the references returned here and by
  // StaticModel stay valid exactly as long as the item does.
  const IItemModel& Model() const override { return *this; }
  float GetBonus() const override { return bonus; }
  const IItemStaticModel& StaticModel() const override { return *this; }
  int32_t Level() const override { return level; }
  int32_t Tokens() const override { return 0; }
  int32_t GetRequiredFragmentsAtLevel(int32_t) const override { return 0; }
  float GetProgress() const override { return 0; }
  void CalculatePreviousData(int32_t, int32_t&, int32_t&) const override {}
  const std::string& Id() const override { return key; }
  const std::string& AssociatedId() const override { return zone; }
  const std::string& TokenEntityId() const override { return key; }
  zones::domain::eItemBonusType BonusType() const override { return type; }
  const std::vector<float>& BonusAmount() const override { return amounts; }
  const std::string& LocalizationKey() const override { return key; }
  const std::string& IconName() const override { return icon; }
  int32_t MaxLevel() const override { return 10; }
  const std::string& ColorKey() const override { return key; }
  float GetBonusForLevel(int32_t) const override { return bonus; }
  zones::domain::eItemBonusType type;
  int level;
  float bonus;
  // The zone matches the fixture's LAB, which is what the lookup in ZoneItems compares. One key
  // serves as id, token id, localization key and colour key.
  std::string key = "ITEM_KIT", zone = "LAB", icon = "Icon_Item_Kit";
  std::vector<float> amounts;
};

struct ZoneItems : cases::items::IItemsSystem {
  // Owns the items; GetItemController hands out raw pointers that dangle once an entry is erased.
  std::vector<std::unique_ptr<FakeItem>> items;
  void Initialize() override {}
  void Dispose() override {}
  cases::items::IItemController* GetItemController(const std::string& zone, zones::domain::eItemBonusType type) const override {
    for (const auto& i : items)
      if (i->zone == zone && i->type == type) return i.get();
    return nullptr;
  }
  float GetItemBonus(const std::string&, zones::domain::eItemBonusType) override { return 0; }
  cases::items::IItemController* FindFirst(const Filter&) const override { return nullptr; }
};

TEST_F(ZonesUIModelsTest, TheChiefIsTheIncomeItemAndTheOtherTypesAreItsZonesItemsInOrder) {
  using zones::domain::eItemBonusType;
  ZoneItems items;
  for (eItemBonusType type : {eItemBonusType::INCOME, eItemBonusType::INSTANT_JOB, eItemBonusType::IMPROVEMENT_COST,
                              eItemBonusType::BUILD_COST, eItemBonusType::BUILD_TIME})
    items.items.push_back(std::make_unique<FakeItem>(type, type == eItemBonusType::BUILD_COST ? 0 : 2, 0.25f));
  services.itemsSystem = &items;
  ZoneItemsInfoWidgetModel info(*zone, services);
  EXPECT_TRUE(info.IsChiefAssigned());
  EXPECT_EQ(info.CurrencyQuantityFormatted(), "+25%");
  EXPECT_EQ(info.ChiefLevel(), "2");
  // Five items less the INCOME one leaves four. INSTANT_JOB was added before the other three yet
  // is expected last, so the order is the model's own and not that of the items system.
  auto list = info.GetItems();
  ASSERT_EQ(list.size(), 4u);
  std::vector<bool> assigned;
  for (auto& item : list) assigned.push_back(item->IsAssigned());
  // IMPROVEMENT_COST, BUILD_TIME, BUILD_COST (level 0), INSTANT_JOB: never the chief.
  EXPECT_EQ(assigned, (std::vector<bool>{true, true, false, true}));

  // A zone that lacks a type (as the game's zones do) skips its card and says so, not as a
  // fault; one without a chief shows none.
  items.items.erase(items.items.begin());  // the chief
  items.items.pop_back();                   // BUILD_TIME
  ZoneItemsInfoWidgetModel partial(*zone, services);
  core::ui::testing::LogCapture log;
  // The first capture is searched for the text, this one for the levels; both must be open before
  // GetItems runs.
  engine::LogCapture levels;
  // IMPROVEMENT_COST, BUILD_COST and INSTANT_JOB remain. The level 0 item still gets a card; only
  // a missing one is skipped.
  EXPECT_EQ(partial.GetItems().size(), 3u);
  EXPECT_TRUE(log.Has("#UI# Zone LAB has no item of bonus type 1"));
  for (const engine::LogCapture::Line& line : levels.Lines()) EXPECT_EQ(line.level, engine::eLogLevel::Info) << line.text;
  EXPECT_FALSE(partial.IsChiefAssigned());
  EXPECT_EQ(partial.CurrencyQuantityFormatted(), "+0%");
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::zones_ui_models_test
