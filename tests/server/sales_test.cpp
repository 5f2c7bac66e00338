/*
 * Follows paid packs, sales and in-game offers from game data to their effects on managers, prizes
 * and analytics. SalesTest parses one small document of packs and sales, and the derived fixtures
 * add a desktop store, a refresh call or a running scene. Purchases and refreshes are two-step:
 * the system sends a call that the captured engine holds, and nothing is granted until the test
 * answers it. Sale records come from the dynamic model while their packs are looked up in the
 * static one, so both must name the same sale. The popup tests move time by hand, one engine frame
 * at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "economy/effects/Effects.h"
#include "economy/managers/Managers.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Preferences.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/calls/catalogue/TemplateCalls.h"
#include "server/economy/Gachas.h"
#include "server/economy/InGame.h"
#include "server/economy/Sales.h"
#include "server/user/UserModel.h"
#include "server/economy/TutorialProgress.h"
#include "tests/economy/EconomyFakes.h"
#include "tests/server/CapturedCalls.h"
#include "zones/engine/builders/Builders.h"

namespace zentaro::vexmoor::sales {
namespace {

using core::data::SaleDynamicModel;
using economy::eResource;
using economy::managers::eManagerType;

struct Managers : economy::managers::IManagersSystem {
  void Initialize() override {}
  void InitializeScene(city::Secondary::IManagersView&) override {}
  void Dispose() override {}
  void HireManager(const std::string& id) override {
    // The set's insert tells whether the id is new, so `order` lists first hirings only. Tests
    // preset `hired` directly to describe managers owned beforehand, and those never show up in
    // `order`.
    if (hired.insert(id).second) order.push_back(id);
  }
  float GetUnlockedManagerBonusByType(eManagerType) override { return 0; }
  int32_t GetUnlockedManagerCountByType(eManagerType) override { return 0; }
  float GetManagerMaxBonusByType(eManagerType) override { return 0; }
  bool HasManager(const std::string& id) override { return hired.contains(id); }
  economy::managers::ManagersSystemPersistentData GeneratePersistentData() override { return {}; }
  void LoadPersistentData(const economy::managers::ManagersSystemPersistentData*) override {}
  bool HasAllManagersOfType(eManagerType) override { return false; }
  std::set<std::string> hired;
  std::vector<std::string> order;
};

// Records only the trails asked for; the other effects do nothing. Empty sequences are returned,
// so no animation runs in these tests.
struct Trails : economy::effects::IResourcesEffectsService {
  void Initialize() override {}
  void Dispose() override {}
  engine::tween::Sequence AddCurrencyAnimatedFromUiPoint(eResource, double, engine::Vector2, const std::string&) override {
    return {};
  }
  engine::tween::Sequence AddCurrencyAnimatedFromWorldPosition(eResource, double, engine::Vector3,
                                                               const std::string&) override {
    return {};
  }
  void ShowCurrencyExplosion(eResource) override {}
  engine::tween::Sequence ShowCurrencyTrail(eResource resource) override {
    shown.push_back(resource);
    return {};
  }
  std::vector<eResource> shown;
};

struct Prizes : gachas::IVexmoorGachasSystem {
  // One entry per call, holding the size of the list. The vector thus shows both how often prizes
  // were given and how many came each time.
  void ProcessGachaPrizes(const std::vector<core::GachaPrizesModel>& prizes) override { given.push_back(prizes.size()); }
  std::vector<size_t> given;
};

struct Tutorials : tutorials::Secondary::ITutorialProgressService {
  // Answers for "TUTORIAL1" alone, so a use case that asked about a different tutorial would find
  // it unfinished even with `done` set.
  bool IsCompleted(const std::string& id) override { return done && id == "TUTORIAL1"; }
  bool done = false;
};

// The packs of every kind the rules tell apart, and sales over them.
const char* kGameData = R"({"gameData": {
  "inApps": {
    "starter_pack": {"id": "starter_pack", "resource1": "gems", "amount1": 100, "resource2": "builders", "amount2": 2,
                     "managers": ["M1"]},
    "advanced_pack": {"id": "advanced_pack", "resource1": "money", "amount1": 10, "managers": ["M1", "M2"]},
    "master_pack": {"id": "master_pack", "resource1": "GEMS", "amount1": 5, "resource2": "builders", "amount2": 1,
                    "resource3": "Money", "amount3": 7, "managers": ["M1", "M2", "M3"]},
    "other_pack": {"id": "other_pack", "resource1": "gems", "amount1": 1, "managers": ["M2", "M3"]},
    "plain_pack": {"id": "plain_pack", "resource1": "builders", "amount1": 1, "resource2": "builders", "amount2": 1},
    "empty_list_pack": {"id": "empty_list_pack", "resource1": "gems", "amount1": 1, "managers": []}},
  "salesInfo": {
    "S_MASTER": {"id": "S_MASTER", "icon": "m", "localization_key": "K", "inApp": "master_pack"},
    "S_PLAIN": {"id": "S_PLAIN", "icon": "p", "localization_key": "K", "inApp": "plain_pack"},
    "S_EMPTY": {"id": "S_EMPTY", "icon": "e", "localization_key": "K", "inApp": "empty_list_pack"},
    "S_NOPACK": {"id": "S_NOPACK", "icon": "n", "localization_key": "K", "inApp": "gone_pack"}}}})";

class SalesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::models::RegisterModelTypes();
    // A document that cannot be read ends the test at this point, before its body runs, since the
    // packs and sales are looked up in it.
    ASSERT_TRUE(statics.Set(core::json::Ref(document), kGameData));
  }
  const game::models::VexmoorInAppStaticModel* Pack(const std::string& id) { return statics.GetVexmoorInApp(id); }
  void AddSale(const std::string& id, int64_t endTime) {
    auto sale = std::make_shared<SaleDynamicModel>();
    sale->id = id;
    // No pack in the document has this id. Tests that find or buy the right pack thereby show that
    // it is taken from the static sale entry and not from this record.
    sale->in_app = "x";
    sale->end_time = endTime;
    dynamic.SetSale(id, sale);
  }
  std::vector<std::string> Ids(const std::vector<SaleDynamicModel*>& sales) {
    std::vector<std::string> ids;
    for (const auto* sale : sales) ids.push_back(sale->id);
    return ids;
  }

  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  // Takes references to json and prefs, and the document below points at this model, so these
  // members depend on their order of declaration.
  game::models::VexmoorGameStaticModel statics{json, prefs, nullptr};
  core::data::GameDataDocument document{&statics};
  core::data::GameDynamicModel dynamic{json};
  Managers managers;
  Trails trails;
  Prizes prizes;
};

struct FixedBuilders : zentaro::builders::IBuildersService {
  int MaxBuilders() const override { return 4; }
  std::vector<zentaro::builders::IBuilderController*> Builders() const override {
    // Only the length of this list means anything: the entries are null, so code under test may
    // count them but not use them. With MaxBuilders at 4, `held` sets how many places are left.
    return std::vector<zentaro::builders::IBuilderController*>(static_cast<size_t>(held), nullptr);
  }
  std::vector<zentaro::builders::IBuilderController*> IdleBuilders() const override { return {}; }
  zentaro::builders::IBuilderController* AnyIdle() const override { return nullptr; }
  bool ThereIsAnyIdle() const override { return false; }
  std::vector<zentaro::builders::IBuilderController*> BusyBuilders() const override { return {}; }
  bool HasMaxBuilders() const override { return false; }
  void Initialize() override {}
  void StartService() override {}
  zentaro::builders::IBuilderController* CreateBuilder(const std::string&) override { return nullptr; }
  bool PutToWork(zentaro::builders::IBuilderController*, zentaro::zones::ZoneController*) override { return false; }
  bool ReleaseFromZone(zentaro::zones::ZoneController&) override { return false; }
  bool AreEnoughBuildersIdle(int) const override { return false; }
  void Dispose() override {}
  int held = 0;
};

TEST_F(SalesTest, APackIsOfferedWhileEnoughOfItsManagersAreUnhiredAndItsBuildersFit) {
  FixedBuilders builders;
  inapps::InAppAvailabilityUseCases useCases(&managers, &builders);
  struct Case {
    const char* pack;
    std::vector<std::string> hired;
    int heldBuilders;
    bool offered;
  };
  // The number of unhired managers needed depends on the pack: two for master_pack, one for
  // advanced_pack, none for starter_pack, and the whole list for a pack the rules don't name.
  // Independently of that, held builders plus the pack's own may reach 4 but not pass it. The
  // cases sit on both sides of each limit.
  const Case cases[] = {
      {"master_pack", {"M1", "M2"}, 0, false},  // one unhired of the two needed
      {"master_pack", {"M1"}, 0, true},
      {"master_pack", {}, 3, true},              // 1 builder more: 4 of 4
      {"starter_pack", {"M1"}, 2, true},         // needs none unhired; 2 + 2 of 4
      {"starter_pack", {}, 3, false},            // 3 + 2 > 4
      {"advanced_pack", {"M1"}, 0, true},
      {"advanced_pack", {"M1", "M2"}, 0, false},
      {"other_pack", {}, 0, true},               // unlisted: all of them unhired
      {"other_pack", {"M3"}, 0, false},
      {"plain_pack", {}, 2, true},               // no managers; its two slots give 2 builders
      {"plain_pack", {}, 3, false},
  };
  for (const Case& c : cases) {
    // Both inputs are replaced for each case, so no case inherits managers or builders from the
    // one before. The use case object is shared and has to read them afresh at each question.
    managers.hired = {c.hired.begin(), c.hired.end()};
    builders.held = c.heldBuilders;
    EXPECT_EQ(useCases.IsInAppAvailable(Pack(c.pack)), c.offered) << c.pack << " with " << c.hired.size() << " hired, "
                                                                  << c.heldBuilders << " builders";
  }
  EXPECT_FALSE(useCases.IsInAppAvailable(nullptr));
  // Amounts are summed over the resource slots, 1 + 1 here. A pack that splits its builders over
  // two slots must be measured by the total, or it could pass the builder limit.
  EXPECT_EQ(inapps::InAppAvailabilityUseCases::GetResourceInPack(*Pack("plain_pack"), "builders"), 2);
  EXPECT_EQ(inapps::InAppAvailabilityUseCases::GetResourceInPack(*Pack("master_pack"), "gems"), 0) << "compared exactly";
}

TEST_F(SalesTest, AGrantedPackHiresItsManagersCreditsItsPrizesAndShowsTheTrailsOfHeaderResources) {
  inapps::InAppApplicatorService applicator(&managers, &prizes, &trails);
  // Owned beforehand, so of M1, M2 and M3 only the first and last should be hired by the grant.
  managers.hired = {"M2"};
  inapps::InAppGrant grant;
  // Two default prizes are enough, as the recorder looks only at the list's size. What is credited
  // comes from the grant, not from the amounts written in the pack.
  grant.prizes = std::vector<core::GachaPrizesModel>(2);
  applicator.ApplyInApp(grant, Pack("master_pack"));
  EXPECT_EQ(managers.order, (std::vector<std::string>{"M1", "M3"})) << "in list order, the hired one skipped";
  EXPECT_EQ(prizes.given, (std::vector<size_t>{2}));
  // "GEMS" and "Money" parse ignoring case; "builders" is no header resource.
  EXPECT_EQ(trails.shown, (std::vector<eResource>{eResource::GEMS, eResource::MONEY}));

  // An empty grant on a pack with builders only: no managers to hire, no prizes to pass on and no
  // trail to show, so both counts stay as they were.
  applicator.ApplyInApp({}, Pack("plain_pack"));
  EXPECT_EQ(prizes.given.size(), 1u) << "a grant without prizes draws nothing";
  EXPECT_EQ(trails.shown.size(), 2u);
}

TEST_F(SalesTest, ASaleIsActiveWhileItsPackHasAManagerToHireWhateverItsTimes) {
  ActiveSalesService active(&dynamic, &statics, &managers);
  AddSale("S_MASTER", 100);
  AddSale("S_PLAIN", 100);
  AddSale("S_EMPTY", 100);
  AddSale("S_NOPACK", 100);
  AddSale("S_UNKNOWN", 100);
  // S_PLAIN's pack has no manager list and passes. S_EMPTY's has a list with nobody in it, hence
  // no one left to hire, and is dropped. S_NOPACK points to a pack that isn't in the document, and
  // S_UNKNOWN has no static entry at all.
  EXPECT_EQ(Ids(active.GetActiveSales()), (std::vector<std::string>{"S_MASTER", "S_PLAIN"}));
  managers.hired = {"M1", "M2", "M3"};
  EXPECT_EQ(Ids(active.GetActiveSales()), (std::vector<std::string>{"S_PLAIN"})) << "no list: until the server ends it";

  int64_t now = 1000;
  // The clock captures `now` by reference, so assigning to the variable moves the system's time.
  // At 1000 the sale that ends at 100 is 900 past its end and reports 0; at 40 it has 100 - 40 =
  // 60 left.
  VexmoorSalesSystem system(&active, nullptr, [&now] { return now; }, nullptr, &statics);
  const SaleDynamicModel* plain = dynamic.GetSale("S_PLAIN");
  EXPECT_EQ(system.GetSaleTimeLeft(*plain), 0) << "ended, never below 0";
  now = 40;
  EXPECT_EQ(system.GetSaleTimeLeft(*plain), 60);
  EXPECT_FALSE(system.HasDiscountedSales());
}

TEST_F(SalesTest, TheScreensListNoSaleBeforeTheFirstTutorial) {
  ActiveSalesService active(&dynamic, &statics, &managers);
  // Built without a clock or a purchase system, since listing active sales needs neither.
  VexmoorSalesSystem system(&active, nullptr, nullptr, nullptr, &statics);
  AddSale("S_MASTER", 100);
  Tutorials tutorials;
  UISalesUseCases useCases(&tutorials, &system);
  EXPECT_TRUE(useCases.GetActiveSales().empty());
  tutorials.done = true;
  EXPECT_EQ(Ids(useCases.GetActiveSales()), (std::vector<std::string>{"S_MASTER"}));
  EXPECT_EQ(Ids(UISalesUseCases(nullptr, &system).GetActiveSales()), (std::vector<std::string>{"S_MASTER"}))
      << "with no tutorials module the tutorial counts as done";
}

// Adds a desktop store that can sell and sign, and a claimable server call. The key, clock and
// player id are fixed so that a test can compute the expected receipt signature itself.
class PurchaseTest : public SalesTest {
 protected:
  PurchaseTest() {
    services.engine = &engine;
    store.SetReceiptKey("the store's key");
    store.SetCatalogue({{"master_pack", "19.99 USD"}, {"starter_pack", "1.99 USD"}});
    store.SetClock([] { return int64_t{1'700'000'000}; });
    user.id_user = "player-1";
  }
  core::networking::testing::CapturedCalls engine;
  core::networking::CallServices services;
  core::networking::CallFactory factory;
  // Constructed over the factory so that the factory can produce the purchase call; a purchase
  // system without it has nothing to send.
  core::networking::CallPurchaseInApp::Factory creator{factory, services};
  inapps::InAppApplicatorService applicator{&managers, &prizes, &trails};
  engine::store::DesktopStore store;
  core::networking::UserModel user;
  inapps::VexmoorInAppsSystem inApps{&applicator, &statics, &store, &factory, &user};
  // Each callback adds its own word, so the whole list proves that every purchase ends in exactly
  // one callback and in which order.
  std::vector<std::string> outcomes;
  std::function<void()> ok = [this] { outcomes.push_back("ok"); };
  std::function<void()> fail = [this] { outcomes.push_back("fail"); };
  std::function<void()> cancel = [this] { outcomes.push_back("cancel"); };
};

TEST_F(PurchaseTest, APackIsGrantedOnlyOnceTheServerConfirmsItsPurchase) {
  // The store refuses or the player cancels: nothing is asked of the server.
  store.ScriptNextResults({engine::store::ePurchaseResult::Failed, engine::store::ePurchaseResult::Cancelled,
                           engine::store::ePurchaseResult::Cancelled});
  // The scripted results are used up one per purchase: failed, cancelled, cancelled. The third
  // purchase passes no cancel callback, and its cancellation is reported through `fail` so the
  // caller still hears an end.
  inApps.PurchaseInApp("master_pack", "", ok, fail, cancel);
  inApps.PurchaseInApp("master_pack", "", ok, fail, cancel);
  inApps.PurchaseInApp("master_pack", "", ok, fail, nullptr);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"fail", "cancel", "fail"}));
  EXPECT_TRUE(engine.calls.empty());

  // Bought, but the server refuses the grant: nothing is applied.
  inApps.PurchaseInApp("master_pack", "", ok, fail, cancel);
  // The script is exhausted by now, so the store completes this purchase and the first server call
  // appears.
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0]->command, "/InApps/Purchase");
  const auto sent = engine.calls[0]->ParametersWithoutSession();
  EXPECT_EQ(sent.value("in_app", ""), "master_pack");
  // The purchase was made with an empty sale id, and such a purchase leaves the parameter out
  // altogether.
  EXPECT_FALSE(sent.contains("sale"));
  // The store's signed receipt goes with it, naming this pack and this player.
  engine::store::Receipt receipt{"master_pack", "player-1", sent.value("receipt_id", ""), 1'700'000'000, ""};
  EXPECT_EQ(receipt.id.size(), 32u);
  EXPECT_EQ(sent.value("receipt_time", ""), "1700000000");
  // The signature is recomputed from the values that were sent plus the expected pack and player.
  // It matches only if the store signed for exactly "master_pack" and "player-1".
  EXPECT_EQ(sent.value("receipt_signature", ""), engine::store::DesktopReceiptSignature("the store's key", receipt));
  engine.Answer({}, false, 40201);
  EXPECT_EQ(outcomes.back(), "fail");
  EXPECT_TRUE(managers.order.empty());
  EXPECT_TRUE(prizes.given.empty());

  // Confirmed: the managers are hired and the reply's prizes credited, once.
  inApps.PurchaseInApp("master_pack", "", ok, fail, cancel);
  ASSERT_EQ(engine.calls.size(), 2u);
  // The reply's two prize entries become the one list of size 2 checked below. Hiring follows the
  // pack's manager list, which the reply does not mention.
  engine.Answer({{"result", 1},
                 {"prizes", {{{"type", "RESOURCES"}, {"json", "gems"}, {"value", 5}},
                             {{"type", "RESOURCES"}, {"json", "money"}, {"value", 7}}}}});
  EXPECT_EQ(outcomes.back(), "ok");
  EXPECT_EQ(managers.order, (std::vector<std::string>{"M1", "M2", "M3"}));
  EXPECT_EQ(prizes.given, (std::vector<size_t>{2}));
  // The store was asked five times: three scripted attempts, the refused grant and the confirmed
  // one. It counts attempts that failed or were cancelled too.
  EXPECT_EQ(store.Purchased().size(), 5u);

  // An unknown pack is not sold at all.
  inApps.PurchaseInApp("gone_pack", "", ok, fail, cancel);
  EXPECT_EQ(outcomes.back(), "fail");
  // Still five, so the unknown pack was turned away before the store was asked. Otherwise a player
  // could pay for something that can't be granted.
  EXPECT_EQ(store.Purchased().size(), 5u);
  EXPECT_EQ(inApps.GetInAppPriceById("master_pack"), "19.99 USD");

  // A store without its key, or a purchase naming no player, makes no receipt: nothing is
  // bought, nothing asked of the server.
  const size_t calls = engine.calls.size();
  store.SetReceiptKey("");
  inApps.PurchaseInApp("master_pack", "", ok, fail, cancel);
  // The key is put back first so that the next failure comes from the cleared player id alone.
  store.SetReceiptKey("the store's key");
  user.id_user.clear();
  inApps.PurchaseInApp("master_pack", "", ok, fail, cancel);
  // The whole run in order: store failure, cancel, cancel without a callback, server refusal,
  // success, unknown pack, missing key, missing player. The last two add no server call.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"fail", "cancel", "fail", "fail", "ok", "fail", "fail", "fail"}));
  EXPECT_EQ(engine.calls.size(), calls);
}

TEST_F(PurchaseTest, ABoughtSaleNamesItselfToTheServerAndASaleWithoutAPackIsNotSold) {
  ActiveSalesService active(&dynamic, &statics, &managers);
  VexmoorSalesSystem system(&active, nullptr, nullptr, &inApps, &statics);
  AddSale("S_MASTER", 100);
  system.PurchaseSale(*dynamic.GetSale("S_MASTER"), ok, fail);
  ASSERT_EQ(engine.calls.size(), 1u);
  // The pack id comes from the static entry of S_MASTER; the record itself carries "x". The sale
  // id travels beside it, unlike in a direct pack purchase.
  EXPECT_EQ(engine.calls[0]->ParametersWithoutSession().value("in_app", ""), "master_pack");
  EXPECT_EQ(engine.calls[0]->ParametersWithoutSession().value("sale", ""), "S_MASTER");
  // This reply lists no prizes. A positive result is enough for success, and the managers are
  // hired all the same.
  engine.Answer({{"result", 1}});
  EXPECT_EQ(outcomes, (std::vector<std::string>{"ok"}));
  EXPECT_EQ(managers.order, (std::vector<std::string>{"M1", "M2", "M3"}));

  AddSale("S_NOPACK", 100);
  // The sale has a static entry but its pack does not exist, so the failure is reported with no
  // call sent: the count stays at 1.
  system.PurchaseSale(*dynamic.GetSale("S_NOPACK"), ok, fail);
  EXPECT_EQ(outcomes.back(), "fail");
  EXPECT_EQ(engine.calls.size(), 1u);

  // Without a call to send, a bought pack is reported failed rather than half applied.
  inapps::VexmoorInAppsSystem offline(&applicator, &statics, &store);
  offline.PurchaseInApp("starter_pack", "", ok, fail, cancel);
  EXPECT_EQ(outcomes.back(), "fail");
}

// ---- the base system's refresh ----

class SalesRefreshTest : public SalesTest {
 protected:
  SalesRefreshTest() { services.engine = &engine; }
  core::networking::testing::CapturedCalls engine;
  core::networking::CallServices services;
  core::networking::CallFactory factory;
  core::networking::CallRefreshSales::Factory creator{factory, services};
  core::data::SalesWarehouse warehouse;
  economy::testing::RecordedAnalytics analytics;
};

TEST_F(SalesRefreshTest, EachNewlyAssignedSaleIsReportedOnceAndNoSalesEmptiesEverything) {
  core::SalesSystem system(&factory, &warehouse, &dynamic, &analytics, &prefs);
  AddSale("S_MASTER", 100);
  AddSale("S_PLAIN", 100);
  system.RefreshWarehouses();
  EXPECT_EQ(warehouse.Count(), 2);
  // The preference holds a single id. With two sales handled in turn, S_MASTER then S_PLAIN, the
  // last one remains.
  EXPECT_EQ(prefs.GetString(core::SalesSystem::CURRENT_SALE), "S_PLAIN");
  ASSERT_EQ(analytics.designs.size(), 2u);
  EXPECT_EQ(analytics.designs[0].Name, "S_MASTER");
  EXPECT_EQ(analytics.designs[0].Categories, (std::vector<std::string>{"Sales", "Assigned"}));

  // Leaves only the sale whose id is stored, so a second pass has nothing new to report and the
  // design count stays at 2.
  dynamic.RemoveSale("S_MASTER");
  system.RefreshWarehouses();
  EXPECT_EQ(analytics.designs.size(), 2u) << "the stored sale again is no news";

  int succeeded = 0, failed = 0;
  system.Refresh([&] { ++succeeded; }, [&] { ++failed; });
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0]->command, "Sales/Refresh");
  // The `noSales` flag clears the player's records and the warehouse together. The stored id
  // survives, so the same sale returning later can still be recognised.
  engine.Answer({{"result", 1}, {"errorCode", 0}, {"noSales", true}});
  EXPECT_EQ(succeeded, 1);
  EXPECT_TRUE(dynamic.Sales().empty());
  EXPECT_EQ(warehouse.Count(), 0);
  EXPECT_EQ(prefs.GetString(core::SalesSystem::CURRENT_SALE), "S_PLAIN") << "kept after the sales are gone";

  // Put back so that the failing refresh has something to lose. The refusal must reach the failure
  // callback and the stored error code while the record stays.
  AddSale("S_PLAIN", 100);
  system.Refresh([&] { ++succeeded; }, [&] { ++failed; });
  engine.Answer({}, false, 1302);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(system.LastServerErrorCode, 1302);
  EXPECT_EQ(dynamic.Sales(), (std::vector<std::string>{"S_PLAIN"})) << "a failed refresh changes nothing";
}

// ---- the start-up popups ----

struct Popups : Secondary::ISaleMenus {
  // A popup counts as an open menu from ShowSale until Close, as its callback waits in `onHidden`.
  // `busy` adds a menu that has nothing to do with sales.
  bool HasCurrentMenuInStack() override { return busy || !onHidden.empty(); }
  bool ShowSale(const std::string& saleId, std::function<void()> hidden) override {
    // A refusal drops the callback without calling it, so a caller that waited for `hidden` after
    // a false answer would wait forever.
    if (saleId == refused) return false;
    shown.push_back(saleId);
    onHidden.push_back(std::move(hidden));
    return true;
  }
  void Close() {
    // The callback is moved out and its entry erased before it runs. It may then show the next
    // popup, which appends to this vector, and it already sees this one as closed. Needs at least
    // one open popup.
    auto hidden = std::move(onHidden.front());
    onHidden.erase(onHidden.begin());
    hidden();
  }
  bool busy = false;
  std::string refused;
  std::vector<std::string> shown;
  std::vector<std::function<void()>> onHidden;
};

class ShowSalesTest : public SalesTest {
 protected:
  // Binds the menus and use cases by address, so both must live as long as the task uses them. The
  // order matters: bindings exist before injection, and injection and settings are done before the
  // task starts waiting. One frame is run at the end, so tests see the state after the first step.
  void Start(Popups& popups, UISalesUseCases& useCases) {
    container.Bind<Secondary::ISaleMenus>().FromInstance(&popups);
    container.Bind<UISalesUseCases>().FromInstance(&useCases);
    task = &scene.CreateObject("ShowSales").AddComponent<TaskShowSales>();
    engine::Injector injector(container, typeid(TaskShowSales));
    task->Inject(injector);
    task->SetSettings(&settings);
    task->WaitDependencies();
    Frame();
  }
  void Frame() { engine.Step(0.02f); }

  engine::Engine engine;
  // `engine::` still names the namespace although a member called `engine` stands just above,
  // because lookup before `::` ignores variables. The scene belongs to that engine, which is
  // therefore declared first.
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  core::TaskManagerSettings settings;
  engine::DiContainer container;
  TaskShowSales* task = nullptr;
  ActiveSalesService active{&dynamic, &statics, &managers};
  VexmoorSalesSystem system{&active, nullptr, nullptr, nullptr, &statics};
  // With no tutorials service the tutorial counts as done, so sales are listed from the start. The
  // test of the earlier state passes its own use cases to Start.
  UISalesUseCases useCases{nullptr, &system};
};

TEST_F(ShowSalesTest, EverySaleIsShownOnceEachWhenNoMenuIsOpenAndTheTaskEndsAfterTheLastCloses) {
  AddSale("S_MASTER", 100);
  AddSale("S_PLAIN", 100);
  Popups popups;
  // Set before Start, because Start already runs a frame in which the first popup would otherwise
  // open.
  popups.busy = true;
  Start(popups, useCases);
  EXPECT_TRUE(popups.shown.empty()) << "a menu is open";
  Frame();
  EXPECT_TRUE(popups.shown.empty());
  popups.busy = false;
  Frame();
  EXPECT_EQ(popups.shown, (std::vector<std::string>{"S_MASTER"}));
  Frame();
  EXPECT_EQ(popups.shown.size(), 1u) << "the second waits for the first to close";
  popups.Close();
  // Another menu opens between the two popups. The close alone must not bring up the second sale;
  // the task looks at the menu stack again in a later frame.
  popups.busy = true;
  Frame();
  EXPECT_EQ(popups.shown.size(), 1u) << "and for the stack to be empty again";
  popups.busy = false;
  Frame();
  EXPECT_EQ(popups.shown, (std::vector<std::string>{"S_MASTER", "S_PLAIN"}));
  // Showing the last popup does not finish the task. It completes only after that popup is closed
  // and one more frame has run.
  EXPECT_FALSE(task->IsCompleted());
  popups.Close();
  Frame();
  EXPECT_TRUE(task->IsCompleted());
}

TEST_F(ShowSalesTest, APopupThatCannotBeShownDoesNotHoldTheOthersBack) {
  AddSale("S_MASTER", 100);
  AddSale("S_PLAIN", 100);
  Popups popups;
  popups.refused = "S_MASTER";
  Start(popups, useCases);
  // Only the frame inside Start has run, so the refused sale was passed over and the next one
  // shown within the same step.
  EXPECT_EQ(popups.shown, (std::vector<std::string>{"S_PLAIN"}));
  popups.Close();
  Frame();
  EXPECT_TRUE(task->IsCompleted());
}

// Every reply with the player's records replaces them whole, so the queue holds copies.
TEST_F(ShowSalesTest, TheQueuedSalesOutliveTheRecordsAReplyReplaces) {
  AddSale("S_MASTER", 100);
  AddSale("S_PLAIN", 100);
  Popups popups;
  // Holds back the first popup while the records change, so that both queued sales are still
  // waiting when their records go.
  popups.busy = true;
  Start(popups, useCases);
  dynamic.RemoveSale("S_MASTER");
  dynamic.RemoveSale("S_PLAIN");
  // S_OTHER arrives after the queue was filled and is not shown: the list of sales is taken once,
  // when the task starts.
  AddSale("S_OTHER", 100);
  popups.busy = false;
  Frame();
  popups.Close();
  Frame();
  EXPECT_EQ(popups.shown, (std::vector<std::string>{"S_MASTER", "S_PLAIN"}));
}

TEST_F(ShowSalesTest, BeforeTheFirstTutorialNoSaleIsShownAndTheTaskEndsAtOnce) {
  Tutorials tutorials;
  UISalesUseCases beforeTutorial(&tutorials, &system);
  AddSale("S_MASTER", 100);
  Popups popups;
  // The use cases return no sales, so the queue is empty and the task is complete after the single
  // frame that Start runs.
  Start(popups, beforeTutorial);
  EXPECT_TRUE(popups.shown.empty());
  EXPECT_TRUE(task->IsCompleted());
}

// ---- in-game offers ----

class InGameTest : public ::testing::Test {
 protected:
  // Sets up an offer that trades 50 gems for 1000 money. The two resources and amounts differ so
  // that the analytics checks can tell the price from the gain.
  InGameTest() {
    services.engine = &engine;
    offer.id = "OFFER";
    offer.resource = "gems";
    offer.amount = 50;
    offer.result_resource = "money";
    offer.amount_result = 1000;
    system.Initialize();
  }
  core::networking::testing::CapturedCalls engine;
  core::networking::CallServices services;
  core::networking::CallFactory factory;
  core::networking::CallInGame::Factory creator{factory, services};
  economy::testing::RecordedAnalytics analytics;
  core::ingame::InGameSystem system{&analytics, &factory};
  core::data::InGameStaticModel offer;
};

using core::ingame::PURCHASE_RESULT;

TEST_F(InGameTest, ASecondPurchaseWhileOneRunsIsDroppedWithNoCallback) {
  std::vector<std::string> results;
  // Purchase has two overloads, and the lambda's parameter picks one: a PURCHASE_RESULT here, the
  // ended call itself further down. Both share the same busy state.
  system.Purchase(offer, "Shop", [&](PURCHASE_RESULT r) { results.push_back("first " + std::to_string(int(r))); });
  EXPECT_EQ(system.LastPurchaseResult(), int(PURCHASE_RESULT::IN_PROCESS));
  auto other = offer;
  other.id = "OTHER";
  system.Purchase(other, "Shop", [&](PURCHASE_RESULT r) { results.push_back("second " + std::to_string(int(r))); });
  system.Purchase(other, "Shop", [&](core::networking::CallInGame*) { results.push_back("second ends"); });
  // Neither overload queues the second purchase. Its callbacks stay silent even after the first
  // one ends, so a caller must not wait for them.
  ASSERT_EQ(engine.calls.size(), 1u) << "only the first is sent";
  EXPECT_EQ(engine.calls[0]->command, "Buy/InGame");
  // The dropped purchases must not replace the current offer either, or the success below would be
  // reported for "OTHER".
  EXPECT_EQ(system.InGame()->id, "OFFER");

  engine.Answer({{"result", 1}});
  EXPECT_EQ(results, (std::vector<std::string>{"first 2"}));
  EXPECT_EQ(system.LastPurchaseResult(), int(PURCHASE_RESULT::SUCCESS));
  ASSERT_EQ(analytics.designs.size(), 1u);
  EXPECT_EQ(analytics.designs[0].Name, "OFFER");
  EXPECT_EQ(analytics.designs[0].Categories, (std::vector<std::string>{"Shop", "InGame"}));
  // One purchase makes two resource events, the price first and then the gain. Both carry the
  // place given to Purchase, "Shop", as their item type.
  ASSERT_EQ(analytics.resources.size(), 2u);
  EXPECT_EQ(analytics.resources[0].OperationType, core::analytics::ResourceEvent::EType::Substraction);
  EXPECT_EQ(analytics.resources[0].ResourceAmount, 50);
  EXPECT_EQ(analytics.resources[0].ResourceType, "gems");
  EXPECT_EQ(analytics.resources[0].ItemType, "Shop");
  EXPECT_EQ(analytics.resources[1].OperationType, core::analytics::ResourceEvent::EType::Addition);
  EXPECT_EQ(analytics.resources[1].ResourceAmount, 1000);
  EXPECT_EQ(analytics.resources[1].ResourceType, "money");
}

TEST_F(InGameTest, AFailedPurchaseReportsErrorSendsNoAnalyticsAndANewOneIsAccepted) {
  core::networking::CallInGame* ended = nullptr;
  int endings = 0;
  system.Purchase(offer, "Shop", [&](core::networking::CallInGame* call) {
    ended = call;
    ++endings;
  });
  // The refusal goes through the overload that receives the call, so the caller can read the
  // server's code from it, 3 for insufficient resources, where the other overload gives only a
  // result.
  engine.Answer({}, false, core::networking::CallInGame::ERROR_INGAME_INSUFFICIENT_RESOURCES);
  EXPECT_EQ(system.LastPurchaseResult(), int(PURCHASE_RESULT::ERROR));
  EXPECT_EQ(endings, 1);
  ASSERT_NE(ended, nullptr);
  EXPECT_EQ(ended->errorCode, 3);
  EXPECT_TRUE(analytics.designs.empty());
  EXPECT_TRUE(analytics.resources.empty());

  std::vector<PURCHASE_RESULT> results;
  system.Purchase(offer, "Shop", [&](PURCHASE_RESULT r) { results.push_back(r); });
  // A second call being sent shows that the error ended the busy state; had IN_PROCESS remained,
  // this purchase would have been dropped in silence.
  ASSERT_EQ(engine.calls.size(), 2u);
  engine.Answer({{"result", 1}});
  EXPECT_EQ(results, (std::vector<PURCHASE_RESULT>{PURCHASE_RESULT::SUCCESS}));
}

TEST_F(InGameTest, WithoutACallToSendThePurchaseEndsInErrorInsteadOfStayingBusy) {
  // No creator was registered with this factory, so it has no purchase call to hand out.
  core::networking::CallFactory none;
  core::ingame::InGameSystem lonely(&analytics, &none);
  lonely.Initialize();
  std::vector<PURCHASE_RESULT> results;
  lonely.Purchase(offer, "Shop", [&](PURCHASE_RESULT r) { results.push_back(r); });
  // The callback has run before Purchase returns, as there is no call to answer. Ending in ERROR
  // also leaves the system free for the next purchase.
  EXPECT_EQ(results, (std::vector<PURCHASE_RESULT>{PURCHASE_RESULT::ERROR}));
  EXPECT_EQ(lonely.LastPurchaseResult(), int(PURCHASE_RESULT::ERROR));
}

}  // namespace
}  // namespace zentaro::vexmoor::sales
