/*
 * Connects improvement tiers with money, zones, saves and the server. A level-up is paid for here
 * and, if it completes a prize threshold, leads straight into the claim. There the paths part:
 * gems wait behind a popup for the server's answer, other resources are granted first and reported
 * after. Both meet in Grant, which credits, marks and saves in that order. Because a tier can be
 * replaced while an answer is under way, a claim carries the zone id, tier id and prize index
 * instead of pointers. The file also checks saved records against the game data and installs the
 * whole module.
 */
#include "economy/improvements/ImprovementUseCases.h"

#include <algorithm>

#include "cases/common/ModuleFacade.h"
#include "economy/currencies/Currencies.h"
#include "economy/effects/Effects.h"
#include "game/root/GameSystem.h"
#include "game/root/Settings.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "game/save/PersistenceSections.h"
#include "game/save/RecordChecks.h"
#include "platform/log/Log.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::economy::improvements {

namespace {
// The resource name that sends a prize down the waiting path; it is compared with the prize's text
// exactly, case included.
constexpr const char* kGems = "gems";
}

// Just the improvements system is requested with Resolve. The zones system is wrapped so that it
// is looked up on first use and not while this object is being built.
ZonesImprovementsUseCases::ZonesImprovementsUseCases(engine::Injector& injector)
    : ZonesImprovementsUseCases(Services{injector.Resolve<IImprovementsSystem>(),
                                         injector.TryResolve<currencies::ICurrenciesSystem>(),
                                         LazyZonesSystem(injector),
                                         injector.TryResolve<Secondary::IImprovementTierPrizeClaimService>(),
                                         injector.TryResolve<effects::IResourcesEffectsService>(),
                                         injector.TryResolve<Secondary::ILoadingPopup>(),
                                         injector.TryResolve<game::GameSystem>()}) {}

void ZonesImprovementsUseCases::CreateImprovementTier(zones::domain::VexmoorZoneController& zone) {
  if (!s.improvementsSystem || !zone.VexmoorModel() || zone.Level() <= 0) return;
  const std::string tierId = zone.VexmoorModel()->GetImprovementTier(zone.Level());
  // No tier belongs to this level, so the zone keeps the one it has.
  if (tierId.empty()) return;
  // A prize a failed claim left pending is claimed before its tier goes.
  if (IImprovementTierController* current = s.improvementsSystem->GetImprovementTierController(zone.Id());
      current && current->Model().Id() != tierId && current->HasPendingPrize())
    ClaimImprovementTierPrize(zone.Id());
  // The system refuses while the current tier is unfinished, so a call in mid-tier does not wipe
  // levels already bought.
  s.improvementsSystem->CreateImprovementTierController(zone.Id(), tierId);
}

// False means that nothing changed and nothing was paid: every test that can fail stands before
// the money is taken.
bool ZonesImprovementsUseCases::LevelUpImprovement(const std::string& improvementId, const std::string& zoneId) {
  if (!s.improvementsSystem) return false;
  IImprovementTierController* tier = s.improvementsSystem->GetImprovementTierController(zoneId);
  if (!tier) return false;
  IImprovementController* improvement = tier->GetImprovementController(improvementId);
  if (!improvement) return false;
  // Read before the level-up, which raises it. With a base of 100 and a factor of 0.5, level 0
  // costs 100; asked afterwards, the same call would answer 150.
  const double price = improvement->GetLevelUpPrice();
  currencies::IVexmoorCurrencyController* money = s.currenciesSystem ? s.currenciesSystem->MoneyController() : nullptr;
  if (!money || !money->CanAffordCurrencyPrice(price)) return false;
  // Can still fail when the improvement is at its maximum, so it comes before the payment.
  if (!s.improvementsSystem->LevelUpImprovement(improvementId, zoneId)) return false;
  money->SpendAmount(price, game::VexmoorCurrenciesConstants::IMPROVEMENT_ITEM_TYPE, zoneId, "");
  if (tier->HasPendingPrize()) ClaimImprovementTierPrize(zoneId);
  return true;
}

void ZonesImprovementsUseCases::ClaimImprovementTierPrize(const std::string& zoneId) {
  if (!s.improvementsSystem) return;
  IImprovementTierController* tier = s.improvementsSystem->GetImprovementTierController(zoneId);
  zentaro::zones::ZoneController* zone = s.zonesSystem ? s.zonesSystem->Find(zoneId) : nullptr;
  if (!tier || !zone || !tier->HasPendingPrize()) return;
  // Index, resource, amount and tier id are copied now. By the time the server answers, another
  // prize may be pending or the tier object may be gone, and the callbacks must still speak of
  // this prize.
  const int index = tier->GetPendingPrizeIndex();
  const IImprovementTierPrizeModel* prize = tier->GetPendingPrize();
  const std::string resource = prize->PrizeResource();
  const double amount = prize->PrizeAmount();
  const std::string tierId = tier->Model().Id();
  // The tier's position in the zone's list: the zone's level - 1, unless the zone has already
  // moved on (a prize claimed just before its tier is replaced).
  int officeTier = zone->Level() - 1;
  if (auto* gameZone = dynamic_cast<zones::domain::VexmoorZoneController*>(zone); gameZone && gameZone->VexmoorStaticModel()) {
    // Example: the list is {A, B, C}, the zone has just reached level 3 and still holds B. The
    // search gives 1, the right position, where level - 1 would give 2.
    const auto& list = gameZone->VexmoorStaticModel()->improvementTiers;
    if (auto it = std::find(list.begin(), list.end(), tierId); it != list.end())
      officeTier = static_cast<int>(it - list.begin());
  }

  // The server pays a prize against the progress of the save it holds, so the save that shows
  // this level-up goes out ahead of the claim (the calls leave in order).
  if (resource != kGems) {
    // Granted here whatever the server answers.
    Grant(zoneId, tierId, index, resource, amount, s.claimService != nullptr);
    // The callbacks are empty because the prize is already credited, marked and saved. Grant
    // forced a remote save just when a claim service exists, as the server then needs to see that
    // progress.
    if (s.claimService) s.claimService->ClaimPrize(officeTier, zoneId, index, [] {}, [](int) {});
    return;
  }
  // Holds the values by copy but the use case by pointer, so this object must stay alive until the
  // server has answered.
  auto claim = [this, zoneId, tierId, index, resource, amount, officeTier] {
    auto hide = [this] {
      if (s.uiSystem) s.uiSystem->Hide();
    };
    // Nothing is marked here, so a later claim can still find the prize.
    if (!s.claimService) {
      engine::Log::Warning("#Improvements# No server to claim the gems prize of " + zoneId + " with; it stays pending");
      hide();
      return;
    }
    Save(true);
    // Success grants; failure depends on the code. After any error but the final refusal the prize
    // stays unclaimed, and the next level-up in this tier or the next load tries again.
    s.claimService->ClaimPrize(
        officeTier, zoneId, index,
        [this, zoneId, tierId, index, resource, amount, hide] {
          Grant(zoneId, tierId, index, resource, amount);
          hide();
        },
        [this, zoneId, tierId, index, hide](int errorCode) {
          // The server refuses the prize for good: given up, never granted.
          if (errorCode == Secondary::IImprovementTierPrizeClaimService::ERROR_CLAIM_NOT_POSSIBLE) {
            MarkClaimed(zoneId, tierId, index);
            Save();
          }
          hide();
        });
  };
  // The popup covers the screen before the request leaves, which keeps the player from acting
  // while the answer is open. Without a popup the claim starts at once.
  if (s.uiSystem) s.uiSystem->Show(claim);
  else claim();
}

void ZonesImprovementsUseCases::Grant(const std::string& zoneId, const std::string& tierId, int prizeIndex,
                                      const std::string& resource, double amount, bool forceRemoteSave) {
  // MONEY is just a starting value for the output parameter; it is used only after
  // TryParseResource has succeeded and set it.
  eResource parsed = eResource::MONEY;
  if (TryParseResource(resource, parsed) && s.resourcesEffectsService)
    s.resourcesEffectsService->AddCurrencyAnimatedFromUiPoint(parsed, amount, {0.0f, 0.0f},
                                                              game::VexmoorCurrenciesConstants::IMPROVEMENT_ITEM_TYPE);
  // Marked after the credit and before the save, so one save holds both. A save between the two
  // would let a reload pay the prize twice.
  MarkClaimed(zoneId, tierId, prizeIndex);
  Save(forceRemoteSave);
}

void ZonesImprovementsUseCases::MarkClaimed(const std::string& zoneId, const std::string& tierId, int prizeIndex) {
  IImprovementTierController* tier = s.improvementsSystem->GetImprovementTierController(zoneId);
  // The tier was replaced while the claim was under way, so its prizes no longer exist and index 0
  // would mean a prize of the new tier.
  if (!tier || tier->Model().Id() != tierId) return;
  // The usual case goes through the system, which also tells the prize listener. The direct path
  // below serves a prize that is no longer the first one pending.
  if (tier->GetPendingPrizeIndex() == prizeIndex) {
    s.improvementsSystem->ClaimImprovementTierPendingPrize(zoneId);
    return;
  }
  if (auto* typed = dynamic_cast<ImprovementTierController*>(tier)) typed->ClaimPrizeAt(prizeIndex);
}

void ZonesImprovementsUseCases::Save(bool forceRemoteSave) {
  if (s.gameSystem) s.gameSystem->Save(forceRemoteSave);
}

ImprovementsUseCases::ImprovementsUseCases(engine::Injector& injector)
    : ImprovementsUseCases(injector.Resolve<IImprovementsSystem>(), LazyZonesSystem(injector)) {}

// Answers -1 also for an unknown zone or one without static data.
int ImprovementsUseCases::GetNextImprovementLevel(const std::string& zoneId, const std::string& stat) {
  auto* zone = _zonesSystem ? dynamic_cast<zones::domain::VexmoorZoneController*>(_zonesSystem->Find(zoneId)) : nullptr;
  if (!zone || !zone->VexmoorStaticModel() || !_improvementsSystem) return -1;
  const std::vector<std::string>& list = zone->VexmoorStaticModel()->improvementTiers;
  // The ids arrive in the order of the zone's own tier list, so the first one above the current
  // level is the nearest.
  for (const std::string& tierId : _improvementsSystem->GetTiersIdByZoneIdAndStat(zoneId, stat)) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] != tierId) continue;
      // Position i in the list belongs to zone level i + 1. With {A, B, C}, the stat in A and C
      // and the zone at level 1, A gives 1 and is passed over, then C gives 3.
      const int level = static_cast<int>(i) + 1;
      if (level > zone->Level()) return level;
      // Leaves the position search alone; the outer loop goes on with the next tier id.
      break;
    }
  }
  return -1;
}

// Built on first use and returned by reference, so the server module can assign it before the
// bindings are installed.
std::function<void(engine::DiContainer&)>& ImprovementsUseCasesInstaller::ClaimCallBindings() {
  static std::function<void(engine::DiContainer&)> bindings;
  return bindings;
}

void ImprovementsUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ZonesImprovementsUseCases, zones::Secondary::IZonesImprovementsUseCases>()
      .To<ZonesImprovementsUseCases>();
  container.Bind<ImprovementsUseCases>().To<ImprovementsUseCases>();
  if (ClaimCallBindings()) ClaimCallBindings()(container);
}

// A tier of another zone, or one the zone does not list, would be taken for one the zone
// completed the tiers before: every earlier tier's improvements would apply at their maximum.
std::string CheckImprovementsRecord(const ImprovementsSystemPersistentData& record,
                                    const game::models::VexmoorGameStaticModel& game) {
  using namespace save;
  // Stops at the first mismatch and returns its message. Outer checks come first because the inner
  // ones read the zone and tier definitions found there.
  for (const ImprovementTierPersistentData& tier : record.tiers) {
    const auto* zone = game.GetZone(tier.zoneId);
    if (!zone) return NotInGameData("zone", tier.zoneId);
    const auto* definition = game.GetImprovementTier(tier.tierId);
    if (!definition || std::find(zone->improvementTiers.begin(), zone->improvementTiers.end(), tier.tierId) ==
                           zone->improvementTiers.end())
      return NotInGameData("improvement tier of zone " + tier.zoneId, tier.tierId);
    const double prizes = static_cast<double>(definition->prizeResouce.size());
    // The upper bound is included: a tier with three prizes may have given 0 to 3, where 3 means
    // the last one is gone.
    if (!Within(tier.prizesGiven, 0, prizes))
      return OutsideRange("the prizes given by tier " + tier.tierId, tier.prizesGiven, 0, prizes);
    for (const ImprovementPersistentData& improvement : tier.improvements) {
      const auto* kind = game.GetImprovement(improvement.id);
      if (!kind || std::find(definition->improvements.begin(), definition->improvements.end(), improvement.id) ==
                       definition->improvements.end())
        return NotInGameData("improvement of tier " + tier.tierId, improvement.id);
      // Also inclusive, so an improvement bought to its maximum passes.
      if (!Within(improvement.level, 0, kind->maxLevel))
        return OutsideRange("the level of improvement " + improvement.id, improvement.level, 0, kind->maxLevel);
    }
  }
  // Reaching the end means that no check objected.
  return {};
}

void ImprovementsModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<ImprovementsDomainInstaller>();
  container.Install<ImprovementsServicesInstaller>();
  container.Install<ImprovementsUseCasesInstaller>();
  using Persistence = IImprovementsPersistenceSystem;
  // Hooks the module into the save: default record, current record, loading, and the check against
  // the game data.
  save::BindPersistenceSection<ImprovementsSystemPersistentData, Persistence>(
      container, save::sections::kImprovements, [](Persistence& p) { return p.GenerateDefaultPersistentData(); },
      [](Persistence& p) { return p.GeneratePersistentData(); },
      [](Persistence& p, const ImprovementsSystemPersistentData& record) {
        p.LoadPersistentData(record);
        // Loading is finished when the call returns, so there is no task to wait for and the
        // pointer stays null.
        return game::GameTaskPtr();
      },
      save::CheckAgainst(&CheckImprovementsRecord));
}

using GameImprovementsService = vexmoor::cases::ModuleFacade<game::IGameImprovementsService, IImprovementsSystem>;

void GameImprovementsServiceInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::IGameImprovementsService>().To<GameImprovementsService>();
}

}  // namespace zentaro::vexmoor::economy::improvements
