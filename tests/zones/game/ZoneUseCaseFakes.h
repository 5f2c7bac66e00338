/*
 * Replaces money, builders, gems, improvements, screens and bonuses with small in-memory versions
 * for tests of the zones' use cases. A test sets public fields such as an amount or a tier, runs a
 * use case, then compares the log lines and the values left behind. Several fakes implement more
 * than one interface, so that calls arriving by different routes work on the same state. Each log
 * belongs to one fake, so the order of calls between two fakes can't be read from them.
 */
#pragma once
// Stand-ins for the economy, screens, scripts and people that the zones' use cases and
// services call, each recording what it was asked.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "zones/engine/builders/Builders.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/usecases/Secondary.h"
#include "zones/game/workers/Workers.h"

namespace zentaro::vexmoor::zones::testing {

// Is both the system and the money controller it returns, so spending through either route changes
// the same amount.
struct FakeMoney : Secondary::ICurrencyController, Secondary::ICurrenciesSystem {
  double amount = 0;
  std::vector<std::string> log;
  bool CanAffordCurrencyPrice(double price) const override { return amount >= price; }
  bool SpendAmount(double price, const std::string& type, const std::string& id, const std::string&) override {
    // Logged before the check below, so a refused payment also leaves a line and the log alone
    // doesn't prove that money was taken. The price is cut to a whole number for the text: 12.9
    // appears as 12, while amount still falls by 12.9.
    log.push_back("spend " + std::to_string(static_cast<long long>(price)) + " " + type + " " + id);
    if (amount < price) return false;
    amount -= price;
    return true;
  }
  void AddAmount(double add, const std::string& type, const std::string& id, const std::string&) override {
    log.push_back("add " + std::to_string(static_cast<long long>(add)) + " " + type + " " + id);
    amount += add;
  }
  ICurrencyController* MoneyController() override { return this; }
};

struct FakeBuilder : zentaro::builders::IBuilderController {
  zentaro::builders::IBuilderView* View() const override { return nullptr; }
  // Needs model to be set first, as it starts out null.
  const zentaro::builders::BuilderModel& Model() const override { return *model; }
  // The zone id is the whole state: a builder is busy while it holds one and idle once Rest clears
  // it.
  bool IsBusy() const override { return !zone.empty(); }
  const std::string& WorkingZoneId() const override { return zone; }
  bool GoWork(const std::string& zoneId) override {
    zone = zoneId;
    return true;
  }
  bool Rest() override {
    zone.clear();
    return true;
  }
  zentaro::builders::BuilderModel* model = nullptr;
  std::string zone;
};

struct FakeBuilders : zentaro::builders::IBuildersService {
  // Callers receive pointers to these elements, so the vector must not grow or shrink while such a
  // pointer is in use.
  std::vector<FakeBuilder> crew;
  std::vector<std::string> log;
  explicit FakeBuilders(int count = 1) : crew(static_cast<size_t>(count)) {}
  int MaxBuilders() const override { return static_cast<int>(crew.size()); }
  // The list queries give nothing even when the crew is not empty. Use AnyIdle or read crew to
  // learn who is free.
  std::vector<zentaro::builders::IBuilderController*> Builders() const override { return {}; }
  std::vector<zentaro::builders::IBuilderController*> IdleBuilders() const override { return {}; }
  // Picks the first idle builder in crew order and gives null when all are busy. The cast is
  // needed because the method is const while the caller has to be able to send the builder to
  // work.
  zentaro::builders::IBuilderController* AnyIdle() const override {
    for (const FakeBuilder& b : crew)
      if (!b.IsBusy()) return const_cast<FakeBuilder*>(&b);
    return nullptr;
  }
  bool ThereIsAnyIdle() const override { return AnyIdle() != nullptr; }
  std::vector<zentaro::builders::IBuilderController*> BusyBuilders() const override { return {}; }
  bool HasMaxBuilders() const override { return true; }
  void Initialize() override {}
  void StartService() override {}
  zentaro::builders::IBuilderController* CreateBuilder(const std::string&) override { return nullptr; }
  bool PutToWork(zentaro::builders::IBuilderController* builder, zentaro::zones::ZoneController* zone) override;
  bool ReleaseFromZone(zentaro::zones::ZoneController& zone) override;
  bool AreEnoughBuildersIdle(int) const override { return true; }
  void Dispose() override {}
};

// Settles gem payments when the test says so.
struct FakePremium : Secondary::IPremiumCurrencyUseCases, Secondary::ITimeToGemsSystem {
  int gems = 100;
  std::vector<std::string> log;
  std::function<void()> pendingSuccess;
  // Costs one gem per unit of time with the fraction dropped, so 59.9 costs 59.
  int GetGemsCost(float time) override { return static_cast<int>(time); }
  void SpendGems(int amount, const std::string& type, const std::string& id, std::function<void()> success,
                 std::function<void()> fail) override {
    log.push_back("gems " + std::to_string(amount) + " " + type + " " + id);
    // A price equal to the balance is accepted: 100 of 100 leaves 0. A refusal calls fail at once,
    // without waiting for Settle.
    if (amount > gems) {
      fail();
      return;
    }
    // The gems go immediately, but success waits for Settle, so a test can look at the state in
    // between. A second payment before Settle replaces the waiting callback.
    gems -= amount;
    pendingSuccess = std::move(success);
  }
  void Settle() {
    // The callback is taken out and the field cleared before it runs. If it starts another
    // payment, the new callback stays pending and isn't wiped out, and a second Settle doesn't
    // repeat the first.
    auto success = std::move(pendingSuccess);
    pendingSuccess = nullptr;
    if (success) success();
  }
};

struct FakeTier : Secondary::IImprovementTierController {
  // Tiers count as complete unless a test says otherwise, so a test of an unfinished tier must set
  // this to false.
  bool completed = true;
  std::vector<Secondary::ImprovementInTier> improvements;
  bool IsCompleted() const override { return completed; }
  std::vector<Secondary::ImprovementInTier> ImprovementControllers() const override { return improvements; }
};

struct FakeImprovements : Secondary::IImprovementsSystem, Secondary::IZonesImprovementsUseCases {
  std::map<std::string, FakeTier> tiers;
  float maxFactor = 0;
  std::vector<std::string> log;
  Secondary::IImprovementTierController* GetImprovementTierController(const std::string& zoneId) override {
    auto it = tiers.find(zoneId);
    // Points into the map, whose elements stay in place when others are added, so the pointer
    // lasts until that entry is removed. A zone without an entry gives null.
    return it == tiers.end() ? nullptr : &it->second;
  }
  float GetMaxFactorForStatInTier(const std::string& zoneId, const std::string& tierId,
                                  const std::string& statId) override {
    log.push_back("max " + zoneId + " " + tierId + " " + statId);
    return maxFactor;
  }
  void CreateImprovementTier(domain::VexmoorZoneController& zone) override;
};

struct FakeUI : Secondary::IVexmoorUISystem, Secondary::IUIEventsListener {
  std::vector<std::string> log;
  void ShowBuildZoneMenu(const std::string& id) override { log.push_back("build " + id); }
  void ShowOfficeMenuWithOfficeSubMenu() override { log.push_back("office"); }
  void ShowInfoZoneMenu(const std::string& id) override { log.push_back("info " + id); }
  void ShowBusyBuildersPopup() override { log.push_back("busy"); }
  void OnZoneBuildFinished(const std::string& id) override { log.push_back("ui finished " + id); }
};

// Serves several bonus sources from one object. Each source has its own field, so a test can set
// one and leave the others at 0.
struct FakeBonuses : Secondary::IBonusesSystem, domain::IItemsSystem, Secondary::IManagersSystem,
                     Secondary::IVideosSystem, Secondary::IVideosProfitsService {
  std::map<std::pair<std::string, std::string>, float> bonuses;
  std::map<std::pair<std::string, domain::eItemBonusType>, float> items;
  std::map<Secondary::eManagerType, float> managers;
  float video = 0;
  // Reading a missing pair adds it with 0, so an unset bonus gives 0 and later reads find the same
  // entry. The item and manager lookups work alike.
  float GetBonus(const std::string& id, const std::string& bonusId) override { return bonuses[{id, bonusId}]; }
  void AddBonus(const std::string& id, const std::string& bonusId, float amount) override {
    // Amounts of zero or less are ignored and others add up: 0.25 and then 0.5 give 0.75.
    if (amount > 0) bonuses[{id, bonusId}] += amount;
  }
  float GetItemBonus(const std::string& id, domain::eItemBonusType type) override { return items[{id, type}]; }
  float GetUnlockedManagerBonusByType(Secondary::eManagerType type) override { return managers[type]; }
  IVideosProfitsService* VideosProfitsService() override { return this; }
  float GetProfitsBonus() override { return video; }
};

inline bool FakeBuilders::PutToWork(zentaro::builders::IBuilderController* builder, zentaro::zones::ZoneController* zone) {
  // A missing builder or zone is refused before anything is logged, so a work line means that both
  // were there.
  if (!builder || !zone) return false;
  log.push_back("work " + zone->Id());
  return builder->GoWork(zone->Id());
}

inline bool FakeBuilders::ReleaseFromZone(zentaro::zones::ZoneController& zone) {
  // Logged even when no builder is at this zone, in which case the result is false.
  log.push_back("release " + zone.Id());
  for (FakeBuilder& b : crew)
    if (b.zone == zone.Id()) return b.Rest();
  return false;
}

inline void FakeImprovements::CreateImprovementTier(domain::VexmoorZoneController& zone) {
  // Records the zone's level at the time of the call and adds nothing to tiers, so a later lookup
  // still gives null unless the test has put a tier there.
  log.push_back("tier " + zone.Id() + " " + std::to_string(zone.Level()));
}

}  // namespace zentaro::vexmoor::zones::testing
