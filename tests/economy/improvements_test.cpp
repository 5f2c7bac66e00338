/*
 * Buys zone improvements level by level and checks what follows: prices, bonuses, progress prizes,
 * saves and the move from one tier to the next. ImprovementsSystem keeps a tier controller per
 * zone, built by a factory from the static records, and hands each level bought or loaded to an
 * applicator. The first fixture drives that system alone. The second puts the use cases on top,
 * with a wallet, real zones and a recorded claim service whose answers the tests give by hand.
 * Saved levels are applied again on load, so bonuses are rebuilt from them and are not stored.
 */
#include <gtest/gtest.h>

#include <map>

#include "economy/bonuses/Bonuses.h"
#include "economy/currencies/Currencies.h"
#include "economy/effects/Effects.h"
#include "economy/improvements/ImprovementUseCases.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/prefs/Preferences.h"
#include "tests/economy/EconomyFakes.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "zones/game/usecases/ZoneUseCases.h"
#include "zones/game/domain/Secondary.h"

namespace zentaro::vexmoor::economy::improvements {
namespace {

// The checks are worked out from these numbers. T1 offers INCOME (5 levels) and SPEED (10 levels),
// 15 in all, because GONE has no definition and adds nothing. Both of its prizes ask for a
// progress of 0.2, which is 3 levels of 15. T2 has only INCOME, and EMPTY has nothing to buy.
constexpr const char* kData = R"({"gameData":{
  "improvements":{
    "INCOME":{"id":"INCOME","max_level":5,"stat_id":"INCOME","applicator_data":"INCOME","price_base":100,
              "price_factor":0.15,"improve_per_level":0.05,"applicator_type":"BONUS"},
    "SPEED":{"id":"SPEED","max_level":10,"stat_id":"SPEED","applicator_data":"PROCESSING_SPEED","price_base":10,
             "price_factor":0,"improve_per_level":0.1,"applicator_type":"BONUS"},
    "HIRE":{"id":"HIRE","max_level":1,"stat_id":"EMPLOYEE","applicator_data":"DETECTIVE","price_base":50,
            "price_factor":0,"improve_per_level":2.7,"applicator_type":"HIRE"}},
  "improvementTiers":{
    "T1":{"id":"T1","improvements":["INCOME","GONE","SPEED"],"prize_resource":["money","gems"],"prize":[500,10],
          "progress_needed":[0.2,0.2]},
    "T2":{"id":"T2","improvements":["INCOME"],"prize_resource":[],"prize":[],"progress_needed":[]},
    "EMPTY":{"id":"EMPTY","improvements":[],"prize_resource":[],"prize":[],"progress_needed":[]}}}})";

// The zone's tier lists, in level order, instead of the zones system.
struct TierLists : Secondary::IImprovementTierStaticModelRepository {
  // Keeps a reference, so the model must outlive this object. The fixture declares the model first
  // for that reason.
  explicit TierLists(const game::models::VexmoorGameStaticModel& model) : model(model) {}
  // Wraps the record found at the moment of the call, and gives null for an id without a record.
  std::shared_ptr<Secondary::IImprovementTierStaticModel> GetImprovementTierStaticModel(const std::string& id) override {
    const auto* record = model.GetImprovementTier(id);
    return record ? std::make_shared<ImprovementTierStaticModel>(*record) : nullptr;
  }
  // Collects tiers in list order up to the stop id, which is itself left out. A null stop takes
  // the whole list, and so does a stop that isn't in it. Ids without a record are skipped. For
  // LAB, stopping at T2 gives just T1. A zone with no list yet gets an empty one through the map
  // lookup, and so an empty result.
  std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> Walk(const std::string& zone,
                                                                            const std::string* stop) {
    std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> out;
    for (const std::string& id : lists[zone]) {
      if (stop && id == *stop) break;
      if (auto tier = GetImprovementTierStaticModel(id)) out.push_back(tier);
    }
    return out;
  }
  std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> GetPreviousTiers(const std::string& zone,
                                                                                       const std::string& tier) override {
    return Walk(zone, &tier);
  }
  std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> GetAllTiersByZoneId(const std::string& zone) override {
    return Walk(zone, nullptr);
  }
  const game::models::VexmoorGameStaticModel& model;
  std::map<std::string, std::vector<std::string>> lists;
};

struct Items : zones::domain::IItemsSystem {
  // Only LAB gets a cost bonus, so another zone or another bonus type reads as zero.
  float GetItemBonus(const std::string& zone, zones::domain::eItemBonusType type) override {
    return type == zones::domain::eItemBonusType::IMPROVEMENT_COST && zone == "LAB" ? costBonus : 0.0f;
  }
  float costBonus = 0.0f;
};

// Counts calls under a key such as "LAB/INCOME". An improvement has to be applied once per level,
// so the count equals the levels applied.
struct Counting : Secondary::IImprovementApplicator {
  void ApplyImprovement(const std::string& zoneId, const Secondary::IImprovementStaticModel& i) override {
    ++applied[zoneId + "/" + i.Id()];
  }
  std::map<std::string, int> applied;
};

// One improvement definition of a given kind and data.
struct Definition : Secondary::IImprovementStaticModel {
  Definition(std::string type, std::string data, float factor) : type(std::move(type)), data(std::move(data)), factor(factor) {}
  // The getters return references, so even an unused text needs a member behind it. A temporary
  // would be gone before the caller read it.
  std::string id = "X", type, data, empty;
  float factor = 0;
  const std::string& Id() const override { return id; }
  int32_t MaxLevel() const override { return 1; }
  const std::string& StatId() const override { return empty; }
  float PriceBase() const override { return 0; }
  float PriceFactor() const override { return 0; }
  const std::string& ApplicatorData() const override { return data; }
  const std::string& ApplicatorType() const override { return type; }
  float ImproveFactor() const override { return factor; }
  const std::string& IconName() const override { return empty; }
  const std::string& LocalizationFormat() const override { return empty; }
  const std::string& LocalizationKey() const override { return empty; }
  float GetImproveFactorForLevel(int32_t) const override { return 0; }
  float GetImproveFactorForMaxLevel() const override { return 0; }
};

class ImprovementsTest : public ::testing::Test {
 protected:
  // The model types are registered before the data is parsed, and the tier list is in place before
  // the system is initialized.
  void SetUp() override {
    game::models::RegisterModelTypes();
    core::data::GameDataDocument document{&model};
    ASSERT_TRUE(model.Set(core::json::Ref(document), kData));
    tiers.lists["LAB"] = {"", "T1", "T2"};
    system.Initialize();
  }

  // Asks the system each time, so after a tier swap the tests see the new controller and don't
  // hold on to the old one.
  ImprovementTierController* Tier(const std::string& zone = "LAB") { return system.GetImprovementTierController(zone); }

  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  game::models::VexmoorGameStaticModel model{json, prefs, nullptr};
  TierLists tiers{model};
  ImprovementStaticModelRepository improvements{&model};
  bonuses::BonusesSystem bonusesSystem{nullptr};
  // Without zones and office use cases, only improvements of the BONUS kind have an effect through
  // this applicator.
  ImprovementApplicator applicator{&bonusesSystem, nullptr, nullptr};
  Items items;
  ImprovementBonusService bonusService{&items};
  testing::RecordedUI ui;
  ImprovementTierControllerFactory factory{&tiers, &improvements, &applicator, &bonusService};
  // The system and its factory are given the same tiers, improvements and applicator. With
  // different ones, levels bought and levels loaded could be applied to different targets. Each
  // member uses those above it, so the order of declaration is also the order of construction.
  ImprovementsSystem system{ImprovementsSystem::Services{&factory, nullptr, &tiers, &improvements, nullptr, &applicator}};
};

TEST_F(ImprovementsTest, PricesGrowBySingleFloatPowersAndAnItemCostBonusCutsThem) {
  ASSERT_TRUE(system.CreateImprovementTierController("LAB", "T1"));
  IImprovementController* income = Tier()->GetImprovementController("INCOME");
  ASSERT_NE(income, nullptr);
  EXPECT_EQ(Tier()->GetImprovementController("GONE"), nullptr);  // listed without a definition
  EXPECT_EQ(income->GetLevelUpPrice(), 100.0);
  ASSERT_TRUE(system.LevelUpImprovement("INCOME", "LAB"));
  ASSERT_TRUE(system.LevelUpImprovement("INCOME", "LAB"));
  // After two levels the price is 100 times 1.15 squared. The power is rounded to single precision
  // before it is multiplied, which gives 132.24999904632568 and not 132.25. The exact comparison
  // would catch a change to double precision.
  EXPECT_EQ(income->GetLevelUpPrice(), 132.24999904632568);
  items.costBonus = 1.0f;
  // A cost bonus of 1 halves the price and doesn't bring it to zero. The controller created
  // earlier shows it at once, so the bonus is read on each price query.
  EXPECT_EQ(income->GetLevelUpPrice(), 132.24999904632568 / 2);
}

TEST_F(ImprovementsTest, ProgressPrizesAndTheTierSwapFollowTheLevelsBought) {
  ASSERT_TRUE(system.CreateImprovementTierController("LAB", "T1"));
  EXPECT_FALSE(Tier()->HasPendingPrize());
  for (int i = 0; i < 3; ++i) system.LevelUpImprovement("INCOME", "LAB");  // 3 of 15
  // Three levels of fifteen are exactly 0.2, and a threshold counts as reached when progress
  // equals it.
  EXPECT_FLOAT_EQ(Tier()->GetProgress(), 0.2f);
  // Both thresholds are reached: the first in record order is pending, then the second.
  EXPECT_EQ(Tier()->GetPendingPrizeIndex(), 0);
  EXPECT_TRUE(system.ClaimImprovementTierPendingPrize("LAB"));
  EXPECT_EQ(Tier()->GetPendingPrizeIndex(), 1);
  EXPECT_FALSE(system.CreateImprovementTierController("LAB", "T2"));  // not complete: refused
  EXPECT_EQ(Tier()->Model().Id(), "T1");
  // Both loops end because a level-up at the maximum returns false. They buy the last 2 levels of
  // INCOME and all 10 of SPEED, which brings the tier to 15 of 15.
  while (system.LevelUpImprovement("INCOME", "LAB")) {}
  while (system.LevelUpImprovement("SPEED", "LAB")) {}
  EXPECT_FALSE(system.LevelUpImprovement("SPEED", "LAB"));  // at the maximum: refused
  EXPECT_TRUE(Tier()->IsCompleted());
  // Five levels at 0.05 each.
  EXPECT_FLOAT_EQ(bonusesSystem.GetBonus("LAB", "INCOME"), 0.25f);
  // The second prize was never claimed here. An unclaimed prize does not hold back the swap; only
  // unfinished levels do.
  EXPECT_TRUE(system.CreateImprovementTierController("LAB", "T2"));
  EXPECT_EQ(Tier()->Model().Id(), "T2");
  EXPECT_FLOAT_EQ(Tier()->GetProgress(), 0.0f);
}

TEST_F(ImprovementsTest, ATierOutlivesARefreshOfTheGameData) {
  ASSERT_TRUE(system.CreateImprovementTierController("LAB", "T1"));
  system.LevelUpImprovement("INCOME", "LAB");
  core::data::GameDataDocument document{&model};
  // The controller was built from the old records. The level-up and the reads after this line
  // succeed only if it doesn't depend on those records staying in place.
  ASSERT_TRUE(model.Set(core::json::Ref(document), kData));  // the records are replaced
  EXPECT_TRUE(system.LevelUpImprovement("INCOME", "LAB"));
  // The price after two levels, one bought before the refresh and one after it, so the level count
  // carried over.
  EXPECT_EQ(Tier()->GetImprovementController("INCOME")->GetLevelUpPrice(), 132.24999904632568);
  EXPECT_EQ(system.GeneratePersistentData().tiers.at(0).improvements.at(0).level, 2);
  EXPECT_EQ(Tier()->Model().Prizes().at(1)->PrizeResource(), "gems");
}

TEST_F(ImprovementsTest, ATierWithNothingToBuyIsCompleteSoItsZoneCanLevelUp) {
  ASSERT_TRUE(system.CreateImprovementTierController("OFFICE", "EMPTY"));
  // Nothing out of nothing counts as complete. Otherwise a zone with an empty tier could never
  // move on.
  EXPECT_TRUE(Tier("OFFICE")->IsCompleted());
  EXPECT_FALSE(Tier("OFFICE")->HasPendingPrize());
  EXPECT_TRUE(system.CanCreateImprovementTierControllerForZoneId("OFFICE"));
}

TEST_F(ImprovementsTest, LoadingClampsLevelsAndAppliesEachLevelOnce) {
  Counting counting;
  // The counter replaces the applicator in the factory as well as in the system, so applications
  // from either side are counted.
  ImprovementTierControllerFactory countingFactory{&tiers, &improvements, &counting, nullptr};
  ImprovementsSystem loaded{ImprovementsSystem::Services{&countingFactory, nullptr, &tiers, &improvements, nullptr, &counting}};
  loaded.Initialize();
  ImprovementsSystemPersistentData record;
  // The fields are tier id, zone id, prizes given and levels. The levels include one above the
  // maximum, one below zero and one id the tier doesn't list.
  record.tiers.push_back({"T1", "LAB", 0, {{"INCOME", 12}, {"SPEED", -1}, {"NOT_IN_TIER", 3}}});
  loaded.LoadPersistentData(record);
  EXPECT_EQ(counting.applied["LAB/INCOME"], 5);  // 12 clamped to the maximum 5
  EXPECT_EQ(counting.applied.count("LAB/SPEED"), 0u);
  EXPECT_EQ(loaded.GetImprovementTierController("LAB")->GetImprovementController("SPEED")->Model().Level(), 0);

  // A later tier: the tiers before it are applied at their maximum first.
  counting.applied.clear();
  ImprovementsSystemPersistentData later;
  later.tiers.push_back({"T2", "LAB", 0, {{"INCOME", 1}}});
  loaded.LoadPersistentData(later);
  // 5 from T1 at its maximum plus the 1 saved in T2. SPEED, which T2 doesn't have, gets its 10
  // from T1 alone.
  EXPECT_EQ(counting.applied["LAB/INCOME"], 5 + 1);
  EXPECT_EQ(counting.applied["LAB/SPEED"], 10);
}

TEST_F(ImprovementsTest, ABonusIsRebuiltOnLoadNotAddedAgain) {
  ASSERT_TRUE(system.CreateImprovementTierController("LAB", "T1"));
  for (int i = 0; i < 4; ++i) system.LevelUpImprovement("INCOME", "LAB");
  EXPECT_FLOAT_EQ(bonusesSystem.GetBonus("LAB", "INCOME"), 0.2f);
  // Claimed out of order: only the leading run counts as given.
  Tier()->ClaimPrizeAt(1);
  // The save holds a count of prizes, not a list of those claimed. With prize 1 claimed and prize
  // 0 still open, the leading run is empty and the count is 0, so after loading both are open
  // again.
  ImprovementsSystemPersistentData saved = system.GeneratePersistentData();
  ASSERT_EQ(saved.tiers.size(), 1u);
  EXPECT_EQ(saved.tiers[0].prizesGiven, 0);
  std::string text;
  ASSERT_TRUE(json.Serialize(core::json::Ref(saved), text));
  // The whole text is compared, so field order matters, and an improvement still at level 0 is
  // written too.
  EXPECT_EQ(text, R"({"tiers":[{"tierId":"T1","zoneId":"LAB","prizesGiven":0,"improvements":[{"id":"INCOME","level":4},{"id":"SPEED","level":0}]}]})");

  // A new bonuses system starts from nothing, so the 0.2 found after loading can come only from
  // applying the four saved levels again.
  bonuses::BonusesSystem freshBonuses{nullptr};
  ImprovementApplicator freshApplicator{&freshBonuses, nullptr, nullptr};
  ImprovementTierControllerFactory freshFactory{&tiers, &improvements, &freshApplicator, &bonusService};
  ImprovementsSystem restarted{ImprovementsSystem::Services{&freshFactory, nullptr, &tiers, &improvements, nullptr,
                                                            &freshApplicator}};
  restarted.Initialize();
  ImprovementsSystemPersistentData read;
  ASSERT_TRUE(json.DeserializeInto(text, core::json::Ref(read)));
  restarted.LoadPersistentData(read);
  EXPECT_FLOAT_EQ(freshBonuses.GetBonus("LAB", "INCOME"), 0.2f);
  EXPECT_EQ(restarted.GetImprovementTierController("LAB")->GetPendingPrizeIndex(), 0);
}

TEST_F(ImprovementsTest, StatQueriesReadTheTierDefinitions) {
  ASSERT_TRUE(system.CreateImprovementTierController("LAB", "T1"));
  system.LevelUpImprovement("SPEED", "LAB");
  const StatValues maxed = system.GetImprovementTierMaxedValues("LAB", "T1");
  // Two entries, since GONE has no definition to take a value from. They come in the order in
  // which the tier lists them, and the indexes below rely on that.
  ASSERT_EQ(maxed.size(), 2u);
  EXPECT_EQ(maxed[0].first, "INCOME");
  EXPECT_FLOAT_EQ(maxed[0].second, 0.25f);
  // Ten levels at 0.1 make 1.0, whatever level has been bought so far. The current value on the
  // next line counts just the one bought level.
  EXPECT_FLOAT_EQ(system.GetMaxFactorForStatInTier("LAB", "T1", "SPEED"), 1.0f);
  EXPECT_FLOAT_EQ(system.GetImprovementTierCurrentValues("LAB")[1].second, 0.1f);
  EXPECT_EQ(system.GetTiersIdByZoneIdAndStat("LAB", "INCOME"), (std::vector<std::string>{"T1", "T2"}));
  EXPECT_EQ(system.GetImprovementsStatsInTier("LAB", "T1"), (std::vector<std::string>{"INCOME", "SPEED"}));
  // The zones' view: the stat with what its next level would give.
  auto view = Tier()->ImprovementControllers();
  ASSERT_EQ(view.size(), 2u);
  // SPEED stands at level 1, so the view shows the factor of level 2: 2 times 0.1.
  EXPECT_FLOAT_EQ(view[1].ImproveFactor, 0.2f);
  EXPECT_EQ(tiers.GetPreviousTiers("LAB", "T2").size(), 1u);
  EXPECT_EQ(tiers.GetAllTiersByZoneId("LAB").size(), 2u);
}

TEST(ImprovementApplicatorTest, HireNeedsDetectiveDataAndAnOffice) {
  Definition definition{"HIRE", "DETECTIVE", 2.7f};
  bonuses::BonusesSystem bonusesSystem{nullptr};
  ImprovementApplicator applicator{&bonusesSystem, nullptr, nullptr};
  // The same definition is given each type in turn, with no zones or office to act on. Kinds are
  // matched by exact case; had "bonus" been accepted, the DETECTIVE bonus would no longer be zero.
  for (const char* type : {"HIRE", "BUILD", "bonus", "OTHER"}) {
    definition.type = type;
    applicator.ApplyImprovement("OFFICE", definition);  // no zones: nothing, no crash
  }
  EXPECT_FLOAT_EQ(bonusesSystem.GetBonus("OFFICE", "DETECTIVE"), 0.0f);  // "bonus" is not "BONUS"
}

// ---- use cases ----

struct Claims : Secondary::IImprovementTierPrizeClaimService, Secondary::ILoadingPopup {
  // Keeps the two callbacks and calls neither, so a test decides when the answer comes and what it
  // is. A second claim replaces the callbacks of the first.
  void ClaimPrize(int tier, const std::string& office, int index, std::function<void()> ok,
                  std::function<void(int)> fail) override {
    calls.push_back(std::to_string(tier) + " " + office + " " + std::to_string(index));
    onOk = std::move(ok);
    onFail = std::move(fail);
  }
  // Calls back at once, so whatever waits for the popup runs within the same call and is logged
  // after "popup".
  void Show(std::function<void()> shown) override {
    calls.push_back("popup");
    shown();
  }
  void Hide() override { calls.push_back("hide"); }
  std::vector<std::string> calls;
  std::function<void()> onOk;
  std::function<void(int)> onFail;
};


struct FlyTo : effects::IResourcesEffectsService {
  void Initialize() override {}
  void Dispose() override {}
  engine::tween::Sequence AddCurrencyAnimatedFromUiPoint(eResource r, double amount, engine::Vector2,
                                                         const std::string& itemType) override {
    // Logs the resource, the whole part of the amount and the item type. Credits from a world
    // position are not logged.
    credits.push_back(ResourceName(r) + " " + std::to_string(static_cast<int>(amount)) + " " + itemType);
    return {};
  }
  engine::tween::Sequence AddCurrencyAnimatedFromWorldPosition(eResource, double, engine::Vector3,
                                                               const std::string&) override {
    return {};
  }
  void ShowCurrencyExplosion(eResource) override {}
  engine::tween::Sequence ShowCurrencyTrail(eResource) override { return {}; }
  std::vector<std::string> credits;
};

// Serves the currencies system both as the source of opening amounts and as the factory of its
// controllers. There is no gems controller, so a gems prize can be seen only in the credits FlyTo
// logs.
struct Wallet : currencies::IResourcesRepository, currencies::ICurrenciesControllerFactory {
  std::vector<std::string> GetResourceTypes() override { return {"money"}; }
  int GetInitialAmount(const std::string&) override { return initial; }
  std::unique_ptr<currencies::VexmoorCurrencyController> CreateCurrencyController(const std::string& id) override {
    return std::make_unique<currencies::VexmoorCurrencyController>(id);
  }
  std::unique_ptr<currencies::IPremiumCurrencyController> CreateGemsController() override { return nullptr; }
  int initial = 0;
};

// The real zones of a lab of three levels whose tiers are T1 then T2.
class ImprovementUseCasesTest : public ImprovementsTest {
 protected:
  void SetUp() override {
    ImprovementsTest::SetUp();
    auto& lab = world.statics.Add("lab", "plain", 3);
    // One tier per zone level, with level 1 first, so a lab at level 2 gets T2.
    lab.improvementTiers = {"T1", "T2", ""};
    lab.buildDuration = {10, 10, 10};
    zone = world.Make<zones::domain::VexmoorZoneController>(world.View("LAB", "lab"), 1);
    ASSERT_NE(zone, nullptr);
    // The opening amount has to be set before Initialize, which is when the wallet takes it.
    wallet.initial = 300;
    currencies.Initialize();
  }
  ZonesImprovementsUseCases UseCases() {
    // The same object is both the claim service and the loading popup, so one list shows how the
    // popup and the claims follow each other.
    return ZonesImprovementsUseCases({&system, &currencies, &world.zones, &claims, &flyTo, &claims, &saves});
  }
  double Money() { return currencies.MoneyController()->GetAmount(); }

  zones::testing::GameZoneWorld world;
  zones::domain::VexmoorZoneController* zone = nullptr;
  Wallet wallet;
  currencies::CurrenciesSystem currencies{&wallet, &wallet};
  Claims claims;
  FlyTo flyTo;
  testing::RecordedSaves saves;
};

TEST_F(ImprovementUseCasesTest, AZoneGetsTheTierOfItsLevel) {
  ZonesImprovementsUseCases useCases = UseCases();
  auto* unbuilt = world.Make<zones::domain::VexmoorZoneController>(world.View("LAB_2", "lab"), 0);
  // At level 0 there is no tier to match, so the zone stays without a controller.
  useCases.CreateImprovementTier(*unbuilt);
  EXPECT_EQ(Tier("LAB_2"), nullptr);
  zone->Model().level = 2;
  useCases.CreateImprovementTier(*zone);
  ASSERT_NE(Tier(), nullptr);
  EXPECT_EQ(Tier()->Model().Id(), "T2");
}

TEST_F(ImprovementUseCasesTest, MoneyBuysALevelAndAMoneyPrizeIsGrantedAtOnceWhateverTheServerSays) {
  ZonesImprovementsUseCases useCases = UseCases();
  useCases.CreateImprovementTier(*zone);
  EXPECT_FALSE(useCases.LevelUpImprovement("NOPE", "LAB"));
  double spent = 0;
  for (int i = 0; i < 2; ++i) {
    // The price is read before each purchase, since buying raises it: 100, then about 115. That
    // leaves about 85 of the 300, less than the third price, so the next step sets the amount by
    // hand.
    spent += Tier()->GetImprovementController("INCOME")->GetLevelUpPrice();
    EXPECT_TRUE(useCases.LevelUpImprovement("INCOME", "LAB"));
  }
  EXPECT_EQ(Money(), 300.0 - spent);
  // Sets exactly the price, to check that a balance equal to the price is enough.
  currencies.MoneyController()->SetAmount(Tier()->GetImprovementController("INCOME")->GetLevelUpPrice(), "");
  EXPECT_TRUE(useCases.LevelUpImprovement("INCOME", "LAB"));  // exactly the price: 3 of 15 reached 0.2
  EXPECT_EQ(Money(), 0.0);
  // The money prize: credited, then the claim names the index it had, after a save for the
  // server, which pays against it.
  EXPECT_EQ(flyTo.credits, (std::vector<std::string>{"MONEY 500 Improvement"}));
  // The claim names the tier's position, the zone and the prize index, all counted as they stood
  // before the prize was marked as given.
  EXPECT_EQ(claims.calls, (std::vector<std::string>{"0 LAB 0"}));
  EXPECT_EQ(saves.saves, (std::vector<bool>{true}));
  // The money was granted before the server answered, so a refusal neither takes it back nor
  // credits it twice.
  claims.onFail(7);
  EXPECT_EQ(flyTo.credits.size(), 1u);
  EXPECT_FALSE(useCases.LevelUpImprovement("INCOME", "LAB"));  // no money left: nothing bought
  EXPECT_EQ(Tier()->GetImprovementController("INCOME")->Model().Level(), 3);
}

TEST_F(ImprovementUseCasesTest, AGemsPrizeWaitsForTheServerAndARefusalGivesItUpWithoutGems) {
  ZonesImprovementsUseCases useCases = UseCases();
  useCases.CreateImprovementTier(*zone);
  // Levels are bought on the system directly, past the use cases, so no prize is granted on the
  // way and the wallet isn't charged.
  for (int i = 0; i < 3; ++i) system.LevelUpImprovement("INCOME", "LAB");
  ASSERT_TRUE(system.ClaimImprovementTierPendingPrize("LAB"));  // the money prize out of the way
  ASSERT_EQ(Tier()->GetPendingPrizeIndex(), 1);

  // Unlike money, gems are credited only after a good answer. Until then the prize stays pending
  // and the credits stay empty.
  useCases.ClaimImprovementTierPrize("LAB");
  EXPECT_EQ(claims.calls, (std::vector<std::string>{"popup", "0 LAB 1"}));
  EXPECT_EQ(saves.saves, (std::vector<bool>{true})) << "the server's copy goes ahead of the claim";
  EXPECT_TRUE(flyTo.credits.empty());
  claims.onFail(1101);  // any other error (a progress the server's copy doesn't show): still pending
  EXPECT_EQ(Tier()->GetPendingPrizeIndex(), 1);
  EXPECT_EQ(claims.calls.back(), "hide");

  useCases.ClaimImprovementTierPrize("LAB");
  EXPECT_EQ(saves.saves, (std::vector<bool>{true, true}));
  // Only this error ends the matter: the prize is marked as given without any credit, and the
  // change is saved with the flag false. After other errors the claim can be repeated, as above.
  claims.onFail(Secondary::IImprovementTierPrizeClaimService::ERROR_CLAIM_NOT_POSSIBLE);
  EXPECT_FALSE(Tier()->HasPendingPrize());
  EXPECT_EQ(saves.saves, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(flyTo.credits.empty());
  EXPECT_EQ(claims.calls.back(), "hide");
}

TEST_F(ImprovementUseCasesTest, AGemsPrizeLeftPendingIsClaimedAtLoadAndBeforeItsTierGoes) {
  ZonesImprovementsUseCases useCases = UseCases();
  ImprovementsSystemPersistentData record;
  // Every level is bought and one prize has been given, so the gems prize at index 1 is the one
  // still open.
  record.tiers.push_back({"T1", "LAB", 1, {{"INCOME", 5}, {"SPEED", 10}}});
  // The callback holds useCases by reference and is run for the zone once its tier is loaded.
  // useCases is declared first and so outlives it.
  ImprovementsPersistenceSystem persistence{&system, [&](const std::string& z) { useCases.TryClaimPendingPrize(z); }};
  persistence.LoadPersistentData(record);
  EXPECT_EQ(claims.calls, (std::vector<std::string>{"popup", "0 LAB 1"}));
  claims.onOk();
  EXPECT_EQ(flyTo.credits, (std::vector<std::string>{"GEMS 10 Improvement"}));
  EXPECT_FALSE(Tier()->HasPendingPrize());

  // Pending again (a failed claim), and the zone reaches its next level: claimed first.
  ImprovementsSystemPersistentData again;
  again.tiers.push_back({"T1", "LAB", 1, {{"INCOME", 5}, {"SPEED", 10}}});
  // Loads through the system and not the persistence wrapper, so no claim is made yet and the
  // prize is still pending when the zone moves up.
  system.LoadPersistentData(again);
  claims.calls.clear();
  zone->Model().level = 2;
  // The claim is sent while T1 is still in place, and the swap to T2 doesn't wait for the answer.
  useCases.CreateImprovementTier(*zone);
  // The claim names the position of the tier it came from, not the zone's new level.
  EXPECT_EQ(claims.calls, (std::vector<std::string>{"popup", "0 LAB 1"}));
  EXPECT_EQ(Tier()->Model().Id(), "T2");
  claims.onOk();  // the answer comes after the swap: the gems are credited, the new tier untouched
  EXPECT_EQ(flyTo.credits.back(), "GEMS 10 Improvement");
}

TEST_F(ImprovementUseCasesTest, AFirstBuildStillRunningFromASaveIsNotStartedAgain) {
  auto& desk = world.statics.Add("desk", "plain", 2);
  desk.buildDuration = {10, 10};
  auto* building = world.Make<zones::domain::VexmoorZoneController>(world.View("DESK", "desk"), 0);
  Definition definition{"BUILD", "DESK", 1.0f};
  ImprovementApplicator builds{nullptr, &world.zones, nullptr};
  // The definition's data names the zone to build, DESK. The zone that owns the improvement, LAB,
  // is only the one it was bought in.
  builds.ApplyImprovement("LAB", definition);
  ASSERT_TRUE(building->Build()->IsBuilding());
  // 4 of 10 seconds are run so that there is progress to lose: a restarted build would fall back
  // to zero and fail the comparison below.
  building->Build()->Tick(4.0f);
  const float progress = building->Build()->Progress();
  ASSERT_GT(progress, 0.0f);
  builds.ApplyImprovement("LAB", definition);  // applied again while loading: left alone
  EXPECT_TRUE(building->Build()->IsBuilding());
  EXPECT_FLOAT_EQ(building->Build()->Progress(), progress);
  EXPECT_EQ(building->Level(), 0);
}

TEST_F(ImprovementUseCasesTest, AHireLevelAsksTheOfficeForTheWholeDetectivesOfItsFactor) {
  world.statics.Add("office", "office", 3);
  auto* office = world.Make<zones::domain::OfficeController>(world.View("OFFICE", "office"), 1);
  ASSERT_NE(office, nullptr);
  bonuses::BonusesSystem officeBonuses{nullptr};
  zones::usecases::OfficeUseCases officeUseCases{&officeBonuses};
  ImprovementApplicator hires{&officeBonuses, &world.zones, &officeUseCases};
  hires.ApplyImprovement("OFFICE", Definition{"HIRE", "DETECTIVE", 2.7f});
  // Only whole detectives are hired, so a factor of 2.7 gives 2.
  EXPECT_FLOAT_EQ(officeBonuses.GetBonus("OFFICE", "DETECTIVE"), 2.0f);
  hires.ApplyImprovement("OFFICE", Definition{"HIRE", "WORKER", 2.7f});  // not detectives: nothing
  hires.ApplyImprovement("LAB", Definition{"HIRE", "DETECTIVE", 2.7f});  // not an office: nothing
  // Still 2 after the calls with other data and another zone, and the lab has gained no bonus of
  // its own.
  EXPECT_FLOAT_EQ(officeBonuses.GetBonus("OFFICE", "DETECTIVE"), 2.0f);
  EXPECT_FLOAT_EQ(officeBonuses.GetBonus("LAB", "DETECTIVE"), 0.0f);
}

}  // namespace
}  // namespace zentaro::vexmoor::economy::improvements
