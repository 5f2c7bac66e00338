/*
 * Decides whether a zone may level up, charges for it, totals income bonuses, pays for finished
 * jobs and supplies the texts and colours of stats. Building rests on CanLevelUpZoneInternal,
 * whose single answer both the level-up and the resource-free query read. Finishing a build with
 * gems is split in time: the request fixes price, zone id and level, and a callback checks them
 * again once the payment settles. Most collaborators are optional pointers, and each use decides
 * what a null one means. The installer at the end binds the use cases.
 */
#include "zones/game/usecases/ZoneUseCases.h"

#include <cmath>

#include "game/root/Settings.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::zones::usecases {

using domain::VexmoorZoneController;
using eResponse = BuildZonesUseCases::eCanLevelUpResponse;

// The switch has no default, so a compiler can warn when a new response lacks a name. A value
// outside the enum falls through to UNKNOWN.
const char* ToString(eResponse response) {
  switch (response) {
    case eResponse::MAX_LEVEL: return "MAX_LEVEL";
    case eResponse::ALREADY_BUILDING: return "ALREADY_BUILDING";
    case eResponse::NOT_ENOUGH_PLAYER_LEVEL: return "NOT_ENOUGH_PLAYER_LEVEL";
    case eResponse::NOT_IMPROVEMENTS_COMPLETED: return "NOT_IMPROVEMENTS_COMPLETED";
    case eResponse::NOT_ENOUGH_CURRENCY: return "NOT_ENOUGH_CURRENCY";
    case eResponse::NO_BUILDERS_AVAILABLE: return "NO_BUILDERS_AVAILABLE";
    case eResponse::SUCCESS: return "SUCCESS";
  }
  return "UNKNOWN";
}

// ---- building ----

BuildZonesUseCases::BuildZonesUseCases(Secondary::ICurrenciesSystem* currenciesSystem,
                                       Secondary::ITimeToGemsSystem* timeToGemsSystem,
                                       zentaro::builders::IBuildersService* buildersService,
                                       Secondary::IPremiumCurrencyUseCases* premiumCurrencyUseCases,
                                       Secondary::IImprovementsSystem* improvementsSystem,
                                       Secondary::IVexmoorUISystem* uiSystem, zentaro::zones::IZonesSystem* zonesSystem)
    : _currenciesSystem(currenciesSystem), _timeToGemsSystem(timeToGemsSystem), _buildersService(buildersService),
      _premiumCurrencyUseCases(premiumCurrencyUseCases), _improvementsSystem(improvementsSystem), _uiSystem(uiSystem),
      _zonesSystem(zonesSystem) {}

// TryResolve may leave any of these null. A missing improvements system lets a level-up pass,
// while missing money or builders stop it.
BuildZonesUseCases::BuildZonesUseCases(engine::Injector& injector)
    : BuildZonesUseCases(injector.TryResolve<Secondary::ICurrenciesSystem>(),
                         injector.TryResolve<Secondary::ITimeToGemsSystem>(),
                         injector.TryResolve<zentaro::builders::IBuildersService>(),
                         injector.TryResolve<Secondary::IPremiumCurrencyUseCases>(),
                         injector.TryResolve<Secondary::IImprovementsSystem>(),
                         injector.TryResolve<Secondary::IVexmoorUISystem>(),
                         injector.TryResolve<zentaro::zones::IZonesSystem>()) {}

// With no improvements system, or no tier for this zone, there is nothing left to complete, so the
// zone is not held back.
bool BuildZonesUseCases::AreImprovementsCompleted(const VexmoorZoneController& zone) const {
  if (!_improvementsSystem) return true;
  Secondary::IImprovementTierController* tier = _improvementsSystem->GetImprovementTierController(zone.Id());
  return !tier || tier->IsCompleted();
}

// A missing money controller counts as unable to pay. LevelUpZone relies on this when it uses the
// controller without testing it again.
bool BuildZonesUseCases::HasMoneyToLevelUpZone(const VexmoorZoneController& zone) const {
  Secondary::ICurrencyController* money = _currenciesSystem ? _currenciesSystem->MoneyController() : nullptr;
  return money && money->CanAffordCurrencyPrice(zone.GetCurrentBuildCost());
}

// The first obstacle found is the answer, so the order is part of the contract. Money and builders
// must stay last: CanLevelUpZoneNoResourcesRequirement takes either of those answers as proof that
// the earlier checks passed. A condition added after them would be hidden whenever money is short.
eResponse BuildZonesUseCases::CanLevelUpZoneInternal(const VexmoorZoneController& zone) const {
  if (zone.IsAtMaxLevel()) return eResponse::MAX_LEVEL;
  if (zone.Build() && zone.Build()->IsBuilding()) return eResponse::ALREADY_BUILDING;
  if (!AreImprovementsCompleted(zone)) return eResponse::NOT_IMPROVEMENTS_COMPLETED;
  if (!zone.MeetsPlayerLevelForNextLevel()) return eResponse::NOT_ENOUGH_PLAYER_LEVEL;
  if (!HasMoneyToLevelUpZone(zone)) return eResponse::NOT_ENOUGH_CURRENCY;
  if (!_buildersService || !_buildersService->ThereIsAnyIdle()) return eResponse::NO_BUILDERS_AVAILABLE;
  return eResponse::SUCCESS;
}

// Tells whether only money or a free builder could still be in the way. A zone priced at 500 with
// 200 in hand, and all else met, answers NOT_ENOUGH_CURRENCY inside and true here.
bool BuildZonesUseCases::CanLevelUpZoneNoResourcesRequirement(const VexmoorZoneController& zone) const {
  eResponse response = CanLevelUpZoneInternal(zone);
  switch (response) {
    case eResponse::MAX_LEVEL:
    case eResponse::ALREADY_BUILDING:
    case eResponse::NOT_ENOUGH_PLAYER_LEVEL:
    case eResponse::NOT_IMPROVEMENTS_COMPLETED:
      return false;
    case eResponse::NOT_ENOUGH_CURRENCY:
    case eResponse::NO_BUILDERS_AVAILABLE:
    case eResponse::SUCCESS:
      return true;
  }
  // Reached only by a response without a case above; it is logged and treated as a refusal.
  engine::Log::Error("No behaviour defined for response " + std::to_string(static_cast<int>(response)));
  return false;
}

bool BuildZonesUseCases::LevelUpZone(VexmoorZoneController& zone) {
  eResponse response = CanLevelUpZoneInternal(zone);
  // This answer comes after the money check, so the popup appears only when a builder is the one
  // thing lacking. The other refusals are silent and the caller just gets false.
  if (response == eResponse::NO_BUILDERS_AVAILABLE) {
    if (_uiSystem) _uiSystem->ShowBusyBuildersPopup();
    return false;
  }
  if (response != eResponse::SUCCESS) return false;
  // SUCCESS means the money controller and the builders service were both there a moment ago, so
  // neither is tested again. The price is read before LevelUp so that it is the same cost the
  // money check used.
  double price = zone.GetCurrentBuildCost();
  _currenciesSystem->MoneyController()->SpendAmount(price, game::VexmoorCurrenciesConstants::LEVEL_UP_ZONE_ITEM_TYPE,
                                                   zone.Id(), "");
  zone.Build()->LevelUp();
  _buildersService->PutToWork(_buildersService->AnyIdle(), &zone);
  return true;
}

// A zone without a build is priced as zero time left, and without the pricing system the result is
// 0 gems.
int BuildZonesUseCases::CalculateGemsToAccelerateBuild(const VexmoorZoneController& zone) const {
  float remaining = zone.Build() ? zone.Build()->RemainingTime() : 0.0f;
  return _timeToGemsSystem ? _timeToGemsSystem->GetGemsCost(remaining) : 0;
}

// Finishes a running build in exchange for gems. A refusal here calls onAccelerateFail before this
// method returns, whereas success is reported only when the payment settles. Either callback may
// be empty, so each is tested before its call.
void BuildZonesUseCases::AccelerateZoneBuild(VexmoorZoneController& zone, std::function<void()> onAccelerateSuccess,
                                             std::function<void()> onAccelerateFail) {
  if (!_premiumCurrencyUseCases || !zone.Build() || !zone.Build()->IsBuilding()) {
    engine::Log::Warning("#Zones# Zone " + zone.Id() + " has no build to finish with gems");
    if (onAccelerateFail) onAccelerateFail();
    return;
  }
  // Fixed at the moment of the request; time that passes until the payment settles does not change
  // it.
  int gems = CalculateGemsToAccelerateBuild(zone);
  // The payment settles later: by then the zone may be gone, its build over or the next
  // level's build running, none of which these gems were for.
  std::string zoneId = zone.Id();
  // Tells one build from the next. If the gems were for a zone at level 3 and it is at level 4 and
  // building again when they settle, the levels differ and the new build is left alone.
  int levelPaidFor = zone.Level();
  _premiumCurrencyUseCases->SpendGems(
      gems, game::VexmoorCurrenciesConstants::LEVEL_UP_ZONE_ITEM_TYPE, zoneId,
      [this, zoneId, levelPaidFor, onAccelerateSuccess] {
        // Looked up again by id, since a reference to the zone could dangle by now. The cast turns
        // both an unknown id and a zone of another type into null. The callback also uses this
        // object, which must therefore outlive a pending payment.
        auto* paidZone = _zonesSystem ? dynamic_cast<VexmoorZoneController*>(_zonesSystem->Find(zoneId)) : nullptr;
        if (!paidZone || !paidZone->Build() || !paidZone->Build()->IsBuilding() || paidZone->Level() != levelPaidFor) {
          engine::Log::Warning("#Zones# The build of zone " + zoneId + " finished before its gem payment settled");
        } else {
          paidZone->Build()->FinishBuildingProcess();
        }
        // Runs in both branches, because the payment went through even if no build was left to
        // finish.
        if (onAccelerateSuccess) onAccelerateSuccess();
      },
      [onAccelerateFail] {
        if (onAccelerateFail) onAccelerateFail();
      });
}

// ---- income ----

IncomeBonusesUseCases::IncomeBonusesUseCases(engine::Injector& injector)
    : IncomeBonusesUseCases(injector.TryResolve<Secondary::IBonusesSystem>(),
                            injector.TryResolve<domain::IItemsSystem>(), injector.TryResolve<Secondary::IVideosSystem>(),
                            injector.TryResolve<Secondary::IManagersSystem>()) {}

// Adds the zone, item and manager bonuses, then lets the video boost scale that sum. Bonuses of
// 0.2, 0.3 and 0.5 make 1.0, and a video boost of 0.5 lifts it to 1.0 * 1.5 = 1.5. Each missing
// source counts as 0.
float IncomeBonusesUseCases::GetZoneIncomeBonus(const VexmoorZoneController& zone) const {
  float zoneBonus = _bonusesSystem ? _bonusesSystem->GetBonus(zone.Id(), "INCOME") : 0.0f;
  float itemBonus = _itemsSystem ? _itemsSystem->GetItemBonus(zone.Id(), domain::eItemBonusType::INCOME) : 0.0f;
  float managerBonus =
      _managersSystem ? _managersSystem->GetUnlockedManagerBonusByType(Secondary::eManagerType::INCOME) : 0.0f;
  Secondary::IVideosProfitsService* profits = _videosSystem ? _videosSystem->VideosProfitsService() : nullptr;
  float videoBonus = profits ? profits->GetProfitsBonus() : 0.0f;
  float sum = zoneBonus + itemBonus;
  sum += managerBonus;
  return sum * (1 + videoBonus);
}

// The 1 stands for the plain income, so no bonus leaves money unchanged and a bonus of 1.5 gives a
// factor of 2.5.
float IncomeBonusesUseCases::GetZoneIncomeBonusMultiplier(const VexmoorZoneController& zone) const {
  return 1 + GetZoneIncomeBonus(zone);
}

ProcessClueUseCases::ProcessClueUseCases(engine::Injector& injector)
    : ProcessClueUseCases(injector.TryResolve<Secondary::ICurrenciesSystem>(),
                          injector.TryResolve<zentaro::zones::IZonesSystem>(),
                          injector.TryResolve<Secondary::ICurrencyEffectsSystem>()) {}

// Pays the workstation's reward with no extra bonus passed in, then shows the effect if one is
// wanted.
void ProcessClueUseCases::GiveIncomeRewards(domain::WorkstationController& workstationController, bool showParticles) {
  double amount = workstationController.GetJobDoneReward(0);
  if (Secondary::ICurrencyController* money = _currenciesSystem ? _currenciesSystem->MoneyController() : nullptr)
    money->AddAmount(amount, game::VexmoorCurrenciesConstants::RESOURCE_JOB_ITEM_TYPE,
                     game::VexmoorCurrenciesConstants::RESOURCE_JOB_ITEM_TYPE, "");
  // The money is already added here, so a missing effects system, view or pivot costs only the
  // visual.
  if (!showParticles || !_currencyEffects) return;
  domain::IVexmoorZoneView* view = workstationController.VexmoorZoneView();
  engine::Transform* pivot = view ? view->JobIndicatorPivot() : nullptr;
  if (pivot) _currencyEffects->ShowInPosition("money", pivot->Position());
}

// ---- stat texts ----

UIZoneStatsUseCases::UIZoneStatsUseCases(core::assets::IAssetProvider* assetProvider,
                                         Secondary::IColorLibrary* colorLibrary)
    : _assetProvider(assetProvider), _colorLibrary(colorLibrary),
      STAT_COLORS{{"INCOME", "improvement_money"}, {"PROCESSING_SPEED", "improvement_time"},
                  {"EMPLOYEE", "improvement_employee"}},
      STAT_HIGHLIGHT{{"INCOME", "highlight_green"}, {"PROCESSING_SPEED", "highlight_blue"},
                     {"EMPLOYEE", "highlight_orange"}} {}

UIZoneStatsUseCases::UIZoneStatsUseCases(engine::Injector& injector)
    : UIZoneStatsUseCases(injector.TryResolve<core::assets::IAssetProvider>(),
                          injector.TryResolve<Secondary::IColorLibrary>()) {}

// The zone is ignored: an icon depends on the stat alone. The id is lowered first, so "INCOME"
// goes into the resource name as "income".
std::shared_ptr<const engine::Sprite> UIZoneStatsUseCases::GetZoneStatIcon(const VexmoorZoneController&,
                                                                           const std::string& stat) const {
  if (!_assetProvider) return nullptr;
  return _assetProvider->ProvideResourceByName<engine::Sprite>(
      game::FormatWith(ICON_FORMAT, core::StringExtensions::ToLowerInvariant(stat)), false, false);
}

// Without a library the result is a default-constructed colour, which need not be the white a
// library gives for an unknown key.
engine::Color UIZoneStatsUseCases::ColorOf(const std::string& key) const {
  return _colorLibrary ? _colorLibrary->GetAssociatedColor(key) : engine::Color{};
}

// The match is exact and case-sensitive: "INCOME" gives "improvement_money", while "income" gets
// the default key.
std::string UIZoneStatsUseCases::GetColorKeyForStat(const std::string& stat) const {
  auto it = STAT_COLORS.find(stat);
  return it == STAT_COLORS.end() ? DEFAULT_STAT_COLOR : it->second;
}

// Same lookup in a separate table, so a new stat needs an entry in both to have its own colour and
// highlight.
std::string UIZoneStatsUseCases::GetHighlightKeyForStat(const std::string& stat) const {
  auto it = STAT_HIGHLIGHT.find(stat);
  return it == STAT_HIGHLIGHT.end() ? DEFAULT_STAT_HIGHLIGHT : it->second;
}

engine::Color UIZoneStatsUseCases::GetZoneStatColor(const VexmoorZoneController&, const std::string& stat) const {
  return ColorOf(GetColorKeyForStat(stat));
}

engine::Color UIZoneStatsUseCases::GetZoneStatHighlight(const VexmoorZoneController&, const std::string& stat) const {
  return ColorOf(GetHighlightKeyForStat(stat));
}

engine::Color UIZoneStatsUseCases::GetZoneStatDefaultColor(const VexmoorZoneController&, const std::string&) const {
  return ColorOf(DEFAULT_STAT_FORMAT);
}

// Text keys use the upper-case id, unlike icon names, so the case of the stat passed in does not
// matter here.
std::string UIZoneStatsUseCases::GetZoneStatName(const VexmoorZoneController&, const std::string& stat) const {
  return core::Texts::Get(game::FormatWith(NAME_FORMAT, core::StringExtensions::ToUpperInvariant(stat)), "UI");
}

std::string UIZoneStatsUseCases::GetZoneStatSubText(const VexmoorZoneController&, const std::string& stat) const {
  std::string text =
      core::Texts::Get(game::FormatWith(SUBTEXT_FORMAT, core::StringExtensions::ToUpperInvariant(stat)), "UI");
  // Only the employee text gets a leading space, and the test is on the id as passed in, not on
  // its upper-case form.
  return stat == "EMPLOYEE" ? " " + text : text;
}

// ---- office, VIPs, away ----

OfficeUseCases::OfficeUseCases(engine::Injector& injector)
    : OfficeUseCases(injector.TryResolve<Secondary::IBonusesSystem>()) {}

// The bonus goes in first so that the refresh runs against the new total. Without a bonuses system
// nothing is stored, yet the office is still refreshed.
void OfficeUseCases::AddDetectivesToOffice(domain::OfficeController& office, int detectives) {
  if (_bonusesSystem) _bonusesSystem->AddBonus(office.Id(), "DETECTIVE", static_cast<float>(detectives));
  office.RefreshDetectives();
}

// Bonuses are floats, so a part of a detective is dropped: 2.9 counts as 2. For a negative bonus
// floor goes down, -0.5 to -1, where a bare cast would give 0.
int OfficeUseCases::GetOfficeBonusDetectives(const domain::OfficeController& office) const {
  return _bonusesSystem ? static_cast<int>(std::floor(_bonusesSystem->GetBonus(office.Id(), "DETECTIVE"))) : 0;
}

// Picks the built zones and asks each for the instant-job interface; zones without it are passed
// over. This class and AwayZonesUseCases need a zones system, while BuildZonesUseCases can do
// without one.
void VipsZonesUseCases::RefreshZonesInstantJobLogic() {
  for (VexmoorZoneController* zone :
       _zonesSystem.Find<VexmoorZoneController>([](const VexmoorZoneController& z) { return z.IsBuilt(); }))
    if (auto* instant = dynamic_cast<domain::IZoneWithInstantJob*>(zone)) instant->RefreshInstantJobBonusLogic();
}

// Catches builds up on time spent away. Each building zone gets the whole span in one step, so
// 3600 seconds is a single Tick(3600), and zones that are not building are left alone.
void AwayZonesUseCases::SimulateZones(int seconds) {
  // The zones are chosen before any of them ticks, so a build that ends during the loop does not
  // affect the choice.
  auto building = _zonesSystem.Find(
      [](const zentaro::zones::ZoneController& zone) { return zone.Build() && zone.Build()->IsBuilding(); });
  for (zentaro::zones::ZoneController* zone : building) zone->Build()->Tick(static_cast<float>(seconds));
}

void VexmoorZonesUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  // Each use case is bound under its own concrete type, so callers resolve the class itself and no
  // interface stands between.
  container.Bind<OfficeUseCases>().To<OfficeUseCases>();
  container.Bind<BuildZonesUseCases>().To<BuildZonesUseCases>();
  container.Bind<ProcessClueUseCases>().To<ProcessClueUseCases>();
  container.Bind<UIZoneStatsUseCases>().To<UIZoneStatsUseCases>();
  container.Bind<IncomeBonusesUseCases>().To<IncomeBonusesUseCases>();
  container.Bind<VipsZonesUseCases>().To<VipsZonesUseCases>();
  container.Bind<AwayZonesUseCases>().To<AwayZonesUseCases>();
}

}  // namespace zentaro::vexmoor::zones::usecases
