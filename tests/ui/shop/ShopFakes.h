/*
 * Gives the shop's models a small in-memory game to read, with no server or real store behind it.
 * ShopWorld loads the JSON records into a static model and points ShopServices at the fakes. Store
 * shares its Managers and Crews with the availability rules, so a purchase changes what the models
 * then offer. Tests steer the fakes through their public fields and read back what was bought or
 * claimed. Spin claims stay pending until a test runs the stored callback, whereas purchases are
 * answered at once.
 */
#pragma once
// Fakes of what the shop's models read (managers, builder crews, videos, the store, sales,
// tutorials and spins) and a world of packs, managers and gem packs over them.
#include <map>
#include <set>

#include "economy/managers/Managers.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/data/records/CoreDynamicRecords.h"
#include "kernel/json/JsonSystem.h"
#include "platform/prefs/Preferences.h"
#include "server/economy/Sales.h"
#include "server/economy/Spins.h"
#include "server/economy/TutorialProgress.h"
#include "ui/screens/shop/ShopModels.h"
#include "zones/engine/builders/Builders.h"

namespace zentaro::vexmoor::ui::shop_testing {

using economy::managers::eManagerType;

struct Managers : economy::managers::IManagersSystem {
  void Initialize() override {}
  void InitializeScene(city::Secondary::IManagersView&) override {}
  void Dispose() override {}
  // Hiring the same manager twice leaves one entry. Ids aren't checked against the game data, so
  // M_GONE, which advanced_pack lists without a manager record, can be hired too.
  void HireManager(const std::string& id) override { hired.insert(id); }
  float GetUnlockedManagerBonusByType(eManagerType) override { return 0; }
  int32_t GetUnlockedManagerCountByType(eManagerType) override { return 0; }
  float GetManagerMaxBonusByType(eManagerType) override { return 0; }
  bool HasManager(const std::string& id) override { return hired.contains(id); }
  economy::managers::ManagersSystemPersistentData GeneratePersistentData() override { return {}; }
  void LoadPersistentData(const economy::managers::ManagersSystemPersistentData*) override {}
  bool HasAllManagersOfType(eManagerType) override { return false; }
  std::set<std::string> hired;
};

struct Crews : zentaro::builders::IBuildersService {
  int MaxBuilders() const override { return 4; }
  // Only the length of the list means anything: with `held` at 2 it returns two null pointers,
  // which must be counted and not dereferenced.
  std::vector<zentaro::builders::IBuilderController*> Builders() const override {
    return std::vector<zentaro::builders::IBuilderController*>(static_cast<size_t>(held), nullptr);
  }
  std::vector<zentaro::builders::IBuilderController*> IdleBuilders() const override { return {}; }
  zentaro::builders::IBuilderController* AnyIdle() const override { return nullptr; }
  bool ThereIsAnyIdle() const override { return false; }
  std::vector<zentaro::builders::IBuilderController*> BusyBuilders() const override { return {}; }
  // Uses >= because a purchase adds to `held` without a cap. The 4 has to stay equal to
  // MaxBuilders.
  bool HasMaxBuilders() const override { return held >= 4; }
  void Initialize() override {}
  void StartService() override {}
  zentaro::builders::IBuilderController* CreateBuilder(const std::string&) override { return nullptr; }
  bool PutToWork(zentaro::builders::IBuilderController*, zentaro::zones::ZoneController*) override { return false; }
  bool ReleaseFromZone(zentaro::zones::ZoneController&) override { return false; }
  bool AreEnoughBuildersIdle(int) const override { return false; }
  void Dispose() override {}
  // Starts two short of the maximum, so two packs with one builder each fill the crews: 2 + 1 + 1
  // = 4.
  int held = 2;
};

struct Videos : IUIVideosService {
  bool HasNoAds() override { return noAds; }
  bool HasNoAdsVisible() override { return visible; }
  bool noAds = false, visible = false;
};

struct Store : inapps::IVexmoorInAppsSystem {
  void ApplyInApp(const inapps::InAppGrant&, const core::data::InAppStaticModel*) override {}
  bool ApplySale(const inapps::InAppGrant&, const core::data::SaleDynamicModel&, const std::function<void()>&) override {
    return false;
  }
  // Builds a price that can be told apart for each pack: "builder" costs "$builder".
  std::string GetInAppPriceById(const std::string& id) override { return "$" + id; }
  // Granted at once: the pack's managers are hired and its builders join the crews.
  void PurchaseInApp(const std::string& id, const std::string& sale, std::function<void()> ok, std::function<void()> fail,
                     std::function<void()>) override {
    // Noted before the refusal is looked at, so refused attempts are listed too. A plain purchase
    // reads "builder", one made through a sale reads as the pack id, a slash and the sale id.
    bought.push_back(id + (sale.empty() ? "" : "/" + sale));
    // A refusal returns before anything is granted, and `ok` is not called.
    if (refuse) {
      if (fail) fail();
      return;
    }
    // Without a static model, or when the lookup gives null, nothing is granted but the purchase
    // still succeeds. The managers and crews links are optional in the same way.
    if (const auto* pack = statics ? statics->GetVexmoorInApp(id) : nullptr) {
      if (pack->managers && managers)
        for (const std::string& m : *pack->managers) managers->HireManager(m);
      // For starter_pack, which holds one builder, crews at 2 go to 3.
      if (crews) crews->held += inapps::InAppAvailabilityUseCases::GetResourceInPack(*pack, "builders");
    }
    // Runs after the grants, so a callback that rebuilds the shop already sees the new managers
    // and builders.
    if (ok) ok();
  }
  std::vector<std::string> bought;
  bool refuse = false;
  Managers* managers = nullptr;
  Crews* crews = nullptr;
  game::models::VexmoorGameStaticModel* statics = nullptr;
};

struct Sales : sales::IVexmoorSalesSystem {
  // Every sale counts as active, even one whose end has passed. The pointers lead into the `sales`
  // vector, so adding a sale can invalidate those handed out earlier.
  std::vector<core::data::SaleDynamicModel*> GetActiveSales() override {
    std::vector<core::data::SaleDynamicModel*> active;
    for (auto& sale : sales) active.push_back(&sale);
    return active;
  }
  bool HasDiscountedSales() override { return false; }
  int32_t GetSaleTimeLeft(const core::data::SaleDynamicModel& sale) override {
    // The test sets the clock: with `now` at 100 and an end time of 160, 60 seconds are left. Past
    // the end the result is negative, as nothing clamps it.
    return static_cast<int32_t>(sale.end_time - now);
  }
  void PurchaseSale(const core::data::SaleDynamicModel&, std::function<void()>, std::function<void()>) override {}
  std::vector<core::data::SaleDynamicModel> sales;
  int64_t now = 0;
};

struct Tutorials : tutorials::Secondary::ITutorialProgressService {
  // Only TUTORIAL1 can be completed; any other id stays open even with `done` set.
  bool IsCompleted(const std::string& id) override { return done && id == "TUTORIAL1"; }
  bool done = false;
};

struct Spins : spins::ISpinsSystem {
  void Initialize() override {}
  void Dispose() override {}
  void Tick(float) override {}
  spins::ISpinController* GetSpin(const std::string& id) override {
    auto it = spins.find(id);
    return it == spins.end() ? nullptr : it->second.get();
  }
  // Answers nothing by itself: the callbacks are kept so that a test can look at the waiting state
  // and then run onClaimed or onFailed. A second claim replaces the callbacks of the first.
  void ClaimSpin(const std::string& id, OnClaimed ok, std::function<void()> fail) override {
    claimed.push_back(id);
    onClaimed = std::move(ok);
    onFailed = std::move(fail);
  }
  spins::SpinsSystemPersistentData GeneratePersistenData() override { return {}; }
  void LoadPersistentData(const spins::SpinsSystemPersistentData*) override {}
  // The token lists run in parallel by index: money comes as 1 to 2 tokens of 1 to 3 each, item
  // tokens as 2 to 3 of 4 to 6 each.
  void Add(const std::string& id, float timeLeft) {
    game::models::GameVexmoorSpinStaticModel record;
    record.id = id;
    record.amount = 50;
    record.localizationKey = id;
    record.iconName = "icon_mix_spin";
    record.tokenType = {"SPIN_CONTENT_MONEY", "SPIN_CONTENT_ITEM_TOKENS"};
    record.minTokenQuantity = {1, 2};
    record.maxTokenQuantity = {2, 3};
    record.minTokenAmount = {1, 4};
    record.maxTokenAmount = {3, 6};
    auto model = std::make_unique<spins::SpinModel>(std::make_shared<spins::SpinStaticModel>(record));
    model->SetTimeLeft(timeLeft);
    // Adding an id again destroys its former controller, so a pointer from GetSpin must not be
    // kept across that. The member `spins` doesn't hide the namespace here, because a name before
    // :: is looked up only among namespaces and types.
    spins[id] = std::make_unique<spins::PeriodicSpinController>(std::move(model));
  }
  std::map<std::string, std::unique_ptr<spins::SpinController>> spins;
  std::vector<std::string> claimed;
  OnClaimed onClaimed;
  std::function<void()> onFailed;
};

// Packs of every kind the lists tell apart; "zent10gems" and "pro_pack" are missing on purpose.
inline const char* kGameData = R"({"gameData": {
  "inApps": {
    "starter_pack": {"id": "starter_pack", "resource1": "gems", "amount1": 100, "resource2": "builders", "amount2": 1,
                     "resource3": "none", "icon": "icon_pack_starter", "localizationKey": "PACK_STARTER",
                     "color": "pack_green", "managers": ["M_INCOME"], "fakePercentDiscount": 50},
    "advanced_pack": {"id": "advanced_pack", "resource1": "gems", "amount1": 300, "resource2": "money",
                      "amount2": 5000, "managers": ["M_INCOME", "M_OFFLINE", "M_GONE"]},
    "master_pack": {"id": "master_pack", "resource1": "coins", "amount1": 9, "resource2": "money", "amount2": 1234567,
                    "managers": ["M_INCOME", "M_OFFLINE"]},
    "builder": {"id": "builder", "resource1": "builders", "amount1": 1, "icon": "icon_builder"},
    "manager_income": {"id": "manager_income", "resource1": "none", "resource2": "none", "resource3": "none",
                       "managers": ["M_INCOME"]},
    "manager_offline": {"id": "manager_offline", "resource1": "none", "resource2": "none", "resource3": "none",
                        "managers": ["M_OFFLINE"]},
    "plain": {"id": "plain", "resource1": "none", "resource2": "none", "resource3": "none"},
    "zent1gems": {"id": "zent1gems", "resource1": "gems", "amount1": 80, "icon": "icon_gems"},
    "zent5gems": {"id": "zent5gems", "resource1": "gems", "amount1": 500, "icon": "icon_gems"},
    "zent20gems": {"id": "zent20gems", "resource1": "gems", "amount1": 2500, "icon": "icon_gems"},
    "zent50gems": {"id": "zent50gems", "resource1": "gems", "amount1": 6500, "icon": "icon_gems"},
    "zent100gems": {"id": "zent100gems", "resource1": "gems", "amount1": 14000, "icon": "icon_gems"}},
  "managers": {
    "M_INCOME": {"id": "M_INCOME", "type": "INCOME", "value": 0.25, "icon_name": "icon_money",
                 "localization_key": "MANAGER_INCOME"},
    "NO_ADS": {"id": "NO_ADS", "type": "NO_ADS", "value": 1, "icon_name": "icon_noads"},
    "M_OFFLINE": {"id": "M_OFFLINE", "type": "OFFLINE", "value": 2, "icon_name": "icon_time2"}}}})";

// The world the models read: its services point at the fakes.
struct ShopWorld {
  // Stores addresses of the world's own members, so a world must stay where it was built: in a
  // copied or moved one they would still lead to the old object.
  ShopWorld() {
    game::models::RegisterModelTypes();
    // The result is kept rather than checked here, so a test can assert `loaded` before relying on
    // the records.
    loaded = statics.Set(core::json::Ref(document), kGameData);
    services.staticModel = &statics;
    services.inApps = &store;
    services.availability = &availability;
    services.sales = &sales;
    services.salesUseCases = &salesUseCases;
    services.managers = &managers;
    services.builders = &builders;
    services.spins = &spins;
    services.videos = &videos;
    // These are the same objects that `availability` reads, so buying starter_pack makes M_INCOME
    // count as hired there as well.
    store.managers = &managers;
    store.crews = &builders;
    store.statics = &statics;
  }
  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  // Members are built in the order they are declared, so json and prefs must come before this
  // model, and this model before the document that points at it.
  game::models::VexmoorGameStaticModel statics{json, prefs, nullptr};
  core::data::GameDataDocument document{&statics};
  bool loaded = false;
  Managers managers;
  Crews builders;
  Videos videos;
  Store store;
  Sales sales;
  Tutorials tutorials;
  Spins spins;
  inapps::InAppAvailabilityUseCases availability{&managers, &builders};
  // The tutorials have no entry of their own in `services`; the models reach them through these
  // sale rules.
  sales::UISalesUseCases salesUseCases{&tutorials, &sales};
  ShopServices services;
};

}  // namespace zentaro::vexmoor::ui::shop_testing
