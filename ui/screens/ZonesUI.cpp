/*
 * Turns the live state of a zone's controller and its improvement tier into the texts, numbers,
 * colours and icons of the zone-info screen, and passes the player's choices on to the use cases.
 * The zones service finds a zone by id, resolving its collaborators on the first lookup, and gives
 * a copy of them to the menu model, which copies them again into the improvement models it makes.
 * Getters ask the controllers anew on each call, so an open screen can poll them; the list of
 * improvement models is built once per request. A missing collaborator leads to a default such as
 * 0, false, null or a blank colour.
 */
#include "ui/screens/ZonesUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "economy/improvements/ImprovementUseCases.h"
#include "economy/improvements/Improvements.h"
#include "economy/timereducer/ProgressTimeReducer.h"
#include "game/root/Settings.h"
#include "kernel/assets/AssetProvider.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/domain/Primary.h"
#include "zones/game/domain/VexmoorZoneModels.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vexmoor::ui {

using economy::improvements::IImprovementTierController;
using zones::domain::VexmoorZoneController;

namespace {

// Rounds up to whole seconds, so 0.2 s left is shown as 1 s and zero appears only when no time is
// left. A negative time counts as 0.
std::string TimeText(float seconds) {
  return core::IntExtensions::ToShortReadableTime(static_cast<int>(std::ceil(std::max(0.0f, seconds))));
}

// Callers test the result for null before they read the stats, tiers or localization key from it.
const zones::domain::VexmoorZoneStaticModel* Template(const VexmoorZoneController& zone) {
  return zone.VexmoorStaticModel();
}

std::shared_ptr<const engine::Sprite> SpriteNamed(core::assets::IAssetProvider* assets, const std::string& name) {
  return core::assets::SpriteToShow(assets, name);
}

// Falls back to a default-built colour when the stats use cases are not resolved. Both improvement
// models use it, so a stat has the same panel colour whether it is locked or not.
engine::Color StatColor(const ZoneModelServices& s, const VexmoorZoneController& zone, const std::string& stat) {
  return s.uiZoneStatsUseCases ? s.uiZoneStatsUseCases->GetZoneStatColor(zone, stat) : engine::Color{};
}

}  // namespace

// Must run before the struct is copied into a model, because a copy keeps the pointers it was
// given and is not updated later. The container is kept as well, since MakeStat needs it to inject
// the stat models.
void ZoneModelServices::Resolve(engine::Injector& in) {
  container = &in.Container();
  improvementsSystem = in.TryResolve<economy::improvements::IImprovementsSystem>();
  assetProvider = in.TryResolve<core::assets::IAssetProvider>();
  colorLibrary = in.TryResolve<zones::Secondary::IColorLibrary>();
  buildZonesUseCases = in.TryResolve<zones::usecases::BuildZonesUseCases>();
  uiZoneStatsUseCases = in.TryResolve<zones::usecases::UIZoneStatsUseCases>();
  statsCalculators = in.TryResolve<zones::domain::IZonesStatsCalculatorService>();
  progressTimeReducerUseCases = in.TryResolve<timereducer::ZonesProgressTimeReducerUseCases>();
}

// ---- UIZonesUtils ---------------------------------------------------------------------

std::string UIZonesUtils::GetZoneName(const VexmoorZoneController& zone) {
  // The key is the static model's localization key plus "_NAME"; a zone without a static model
  // uses its own id instead, so the id "farm" would look up "farm_NAME".
  const auto* t = Template(zone);
  return core::Texts::Get((t ? t->localizationKey : zone.Id()) + "_NAME", "ZONES");
}

engine::Color UIZonesUtils::GetTitleTabColor(const VexmoorZoneController& zone,
                                             zones::Secondary::IColorLibrary* colorLibrary) {
  // The zone type picks the colour: a type "shop" would ask the library for "tab_shop".
  return colorLibrary ? colorLibrary->GetAssociatedColor("tab_" + zone.Model().Template().zoneType) : engine::Color{};
}

// ---- InfoZoneMenuModel ----------------------------------------------------------------

std::string InfoZoneMenuModel::GetZoneId() { return _zone.Id(); }
double InfoZoneMenuModel::GetBuildMoneyAmount() { return _zone.GetCurrentBuildCost(); }
std::string InfoZoneMenuModel::GetZoneBuildDuration() { return TimeText(_zone.GetCurrentBuildDuration()); }
bool InfoZoneMenuModel::IsAtLevelRequired() { return _zone.MeetsPlayerLevelForNextLevel(); }
int InfoZoneMenuModel::GetLevelRequired() { return _zone.PlayerLevelRequired(); }
engine::Color InfoZoneMenuModel::GetTitleTabColor() { return UIZonesUtils::GetTitleTabColor(_zone, s.colorLibrary); }
// Build() can be null, so it is tested first. GetBuildingTimeLeft and GetBuildProgress rely on
// this check before they dereference it.
bool InfoZoneMenuModel::IsZoneBuilding() { return _zone.Build() && _zone.Build()->IsBuilding(); }

std::string InfoZoneMenuModel::GetBuildingTimeLeft() {
  return TimeText(IsZoneBuilding() ? _zone.Build()->RemainingTime() : 0.0f);
}

int InfoZoneMenuModel::GetAccelerateBuildCost() {
  return s.buildZonesUseCases ? s.buildZonesUseCases->CalculateGemsToAccelerateBuild(_zone) : 0;
}

bool InfoZoneMenuModel::HasReachedMaximumAds() {
  return s.progressTimeReducerUseCases && s.progressTimeReducerUseCases->HasReachedMaximumAds(_zone);
}

bool InfoZoneMenuModel::IsInCooldown() {
  return s.progressTimeReducerUseCases && s.progressTimeReducerUseCases->IsInCooldown(_zone);
}

std::string InfoZoneMenuModel::GetWatchedVideosFormatted() {
  auto* r = s.progressTimeReducerUseCases;
  // Two videos watched out of five give "2/5"; without the reducer use cases the text is "0/0".
  return fmt::format("{0}/{1}", r ? r->GetVideosWatched(_zone) : 0, r ? r->GetVideoLimit(_zone) : 0);
}

std::string InfoZoneMenuModel::GetCooldownTimeLeftFormatted() {
  return TimeText(s.progressTimeReducerUseCases ? s.progressTimeReducerUseCases->GetCooldownTimeLeft(_zone) : 0.0f);
}

std::string InfoZoneMenuModel::GetReduceTimeFormatted() {
  return core::Texts::Get("UI_ADVANCE", "UI") + " " +
         TimeText(s.progressTimeReducerUseCases ? s.progressTimeReducerUseCases->GetReduceTime(_zone) : 0.0f);
}

std::string InfoZoneMenuModel::GetMenuTitle() { return UIZonesUtils::GetZoneName(_zone); }

std::vector<std::string> InfoZoneMenuModel::GetZoneStats() {
  const auto* t = Template(_zone);
  return t ? t->stats : std::vector<std::string>{};
}

bool InfoZoneMenuModel::IsZoneAtMaxLevel() { return _zone.IsAtMaxLevel(); }

// Looks the tier up on each call instead of keeping it, so the model follows the zone's current
// tier. Null when the improvements system is not resolved, and callers also allow for a zone that
// has no tier.
IImprovementTierController* InfoZoneMenuModel::Tier() const {
  return s.improvementsSystem ? s.improvementsSystem->GetImprovementTierController(_zone.Id()) : nullptr;
}

bool InfoZoneMenuModel::IsImprovementTierCompleted() {
  IImprovementTierController* tier = Tier();
  return tier && tier->IsCompleted();
}

int InfoZoneMenuModel::GetTierRank() {
  IImprovementTierController* tier = Tier();
  const auto* t = Template(_zone);
  if (!tier || !t) return 0;
  // The rank is the tier's place in the template's list counted from 1: with tiers a, b, c and b
  // current, the offset is 1 and the rank 2. Rank 0 means no tier, no static model or a tier that
  // is not in the list.
  auto it = std::find(t->improvementTiers.begin(), t->improvementTiers.end(), tier->Model().Id());
  return it == t->improvementTiers.end() ? 0 : static_cast<int>(it - t->improvementTiers.begin()) + 1;
}

float InfoZoneMenuModel::GetTierProgress() {
  IImprovementTierController* tier = Tier();
  return tier ? tier->GetProgress() : 0.0f;
}

// A zone that is not building reports 1, a full bar, rather than 0.
float InfoZoneMenuModel::GetBuildProgress() { return IsZoneBuilding() ? _zone.Build()->Progress() : 1.0f; }

// Gives at most one model per stat, in the order of the template's stats. The current tier's
// improvement comes first; failing that, the nearest later tier that has the stat gives a locked
// model. A stat found in neither is left out of the list.
std::vector<std::shared_ptr<IImprovementWidgetModel>> InfoZoneMenuModel::CreateImprovementWidgetModels() {
  std::vector<std::shared_ptr<IImprovementWidgetModel>> models;
  IImprovementTierController* tier = Tier();
  const auto* t = Template(_zone);
  if (!t) return models;
  const auto& tiers = t->improvementTiers;
  // Index of the first tier to search for locked improvements. It stays 0 without a current tier,
  // so the whole list is searched.
  size_t next = 0;
  if (tier) {
    auto it = std::find(tiers.begin(), tiers.end(), tier->Model().Id());
    // With the current tier at index 1 the search starts at 2. A tier missing from the list sets
    // the start to the list's size, so the loop below never runs and no locked models are made.
    next = it == tiers.end() ? tiers.size() : static_cast<size_t>(it - tiers.begin()) + 1;
  }
  for (const std::string& stat : t->stats) {
    if (tier)
      if (auto* improvement = tier->GetImprovementControllerByStat(stat)) {
        models.push_back(std::make_shared<ImprovementWidgetModel>(*improvement, _zone, stat, s));
        // Keeps a stat that the current tier already improves from getting a locked model too.
        continue;
      }
    if (!s.improvementsSystem) continue;
    for (size_t index = next; index < tiers.size(); ++index) {
      std::shared_ptr<economy::improvements::Secondary::IImprovementStaticModel> staticModel;
      // The call fills staticModel. The pointer is tested as well as the result because the locked
      // model dereferences it without a check.
      if (s.improvementsSystem->ImprovementTierHasStat(tiers[index], stat, staticModel) && staticModel) {
        models.push_back(std::make_shared<NextTierImprovementWidgetModel>(static_cast<int>(index), _zone, stat,
                                                                          std::move(staticModel), s));
        // Stops at the nearest tier: if the tiers at index 2 and 3 both have the stat, only index
        // 2 is shown.
        break;
      }
    }
  }
  return models;
}

// ---- ImprovementWidgetModel -----------------------------------------------------------

std::string ImprovementWidgetModel::DynamicWidgetModelId() const { return _improvement.Model().StaticModel().Id(); }
// Compares the levels directly, while IsMaxed below asks the controller whether another level can
// be bought. They are separate tests, so a change to one does not reach the other.
bool ImprovementWidgetModel::IsCompleted() { return _improvement.Model().Level() >= _improvement.Model().MaxLevel(); }
bool ImprovementWidgetModel::IsMaxed() { return !_improvement.CanLevelUp(); }

std::string ImprovementWidgetModel::GetImprovementName() {
  return UIImprovementsUtils::GetImprovementName(_improvement.Model().StaticModel());
}

std::string ImprovementWidgetModel::GetImprovementDescription() {
  return UIImprovementsUtils::GetImprovementDescription(_improvement.Model().StaticModel());
}

int ImprovementWidgetModel::GetCurrentLevel() { return _improvement.Model().Level(); }
int ImprovementWidgetModel::GetMaxLevel() { return _improvement.Model().MaxLevel(); }

float ImprovementWidgetModel::GetProgress() {
  const int max = GetMaxLevel();
  // Level 3 of 12 gives 0.25. The casts avoid integer division, and a maximum of 0 gives 0 instead
  // of dividing by zero.
  return max > 0 ? static_cast<float>(GetCurrentLevel()) / static_cast<float>(max) : 0.0f;
}

std::string ImprovementWidgetModel::GetZoneId() { return _improvement.Model().ZoneId(); }
double ImprovementWidgetModel::GetImprovementLevelUpCost() { return _improvement.GetLevelUpPrice(); }

std::shared_ptr<const engine::Sprite> ImprovementWidgetModel::GetIcon() {
  return SpriteNamed(s.assetProvider, _improvement.Model().Icon());
}

// Builds the stat model from the zone, its calculator and the stat id, then injects it by hand,
// because make_shared does not go through the container. The calculator passed in may be null, and
// without a container the model is returned uninjected.
template <class TStat>
std::shared_ptr<IImprovementStatWidgetModel> ImprovementWidgetModel::MakeStat() {
  auto* calculator = s.statsCalculators ? s.statsCalculators->GetZoneStatCalculator(_zone) : nullptr;
  auto stat = std::make_shared<TStat>(&_zone, calculator, _statId);
  if (s.container) {
    engine::Injector injector(*s.container, typeid(TStat));
    stat->Inject(injector);
  }
  return stat;
}

std::shared_ptr<IImprovementStatWidgetModel> ImprovementWidgetModel::CreateCurrentStatWidgetModel() {
  return MakeStat<CurrentImprovementWidgetStatModel>();
}

std::shared_ptr<IImprovementStatWidgetModel> ImprovementWidgetModel::CreateNextStatWidgetModel() {
  return MakeStat<NextImprovementWidgetStatModel>();
}

engine::Color ImprovementWidgetModel::GetImprovementPanelColor() { return StatColor(s, _zone, _statId); }

// ---- NextTierImprovementWidgetModel ---------------------------------------------------

std::string NextTierImprovementWidgetModel::DynamicWidgetModelId() const { return _staticModel->Id(); }

std::string NextTierImprovementWidgetModel::GetUnlockText() {
  // The stored tier index counts from 0 and the text from 1, so index 2 is shown as 3, the same
  // numbering as GetTierRank.
  return game::FormatWith(core::Texts::Get("UI_IMPROVEMENT_AVAILABLE_IN", "UI"), std::to_string(_tierAvailable + 1));
}

std::string NextTierImprovementWidgetModel::GetImprovementName() {
  // Dereferences the static model unchecked; CreateImprovementWidgetModels makes this object only
  // with a non-null one.
  return UIImprovementsUtils::GetImprovementName(*_staticModel);
}

std::string NextTierImprovementWidgetModel::GetImprovementDescription() {
  return UIImprovementsUtils::GetImprovementDescription(*_staticModel);
}

std::string NextTierImprovementWidgetModel::GetZoneId() { return _zone.Id(); }

std::shared_ptr<const engine::Sprite> NextTierImprovementWidgetModel::GetIcon() {
  return SpriteNamed(s.assetProvider, _staticModel->IconName());
}

engine::Color NextTierImprovementWidgetModel::GetImprovementPanelColor() { return StatColor(s, _zone, _statId); }

// ---- Services -------------------------------------------------------------------------

VexmoorZoneController* UIZonesService::Find(const std::string& zoneId) {
  // Also fills services_, so the public methods must call Find before they read that struct.
  lazy_.Once([this](engine::Injector& in) {
    _zonesSystem = in.TryResolve<zentaro::zones::IZonesSystem>();
    services_.Resolve(in);
  });
  // Null for an unknown id and also for a zone of another controller type, since the cast then
  // fails; callers treat both as a missing zone.
  return _zonesSystem ? dynamic_cast<VexmoorZoneController*>(_zonesSystem->Find(zoneId)) : nullptr;
}

bool UIZonesService::LevelUpZone(const std::string& zoneId) {
  VexmoorZoneController* zone = Find(zoneId);
  // The zone is tested first, so the use case is reached only with a valid reference.
  return zone && services_.buildZonesUseCases && services_.buildZonesUseCases->LevelUpZone(*zone);
}

std::shared_ptr<IInfoZoneMenuModel> UIZonesService::CreateInfoZoneMenuModel(const std::string& zoneId) {
  VexmoorZoneController* zone = Find(zoneId);
  // The model gets its own copy of the services but only a reference to the zone, so the zone must
  // outlive it.
  return zone ? std::make_shared<InfoZoneMenuModel>(*zone, services_) : nullptr;
}

void UIZonesService::AccelerateZoneBuild(const std::string& zoneId, std::function<void()> onAccelerateSuccess,
                                         std::function<void()> onAccelerateFail) {
  VexmoorZoneController* zone = Find(zoneId);
  // Neither callback is called from here when the zone or the use cases are missing.
  if (zone && services_.buildZonesUseCases)
    services_.buildZonesUseCases->AccelerateZoneBuild(*zone, std::move(onAccelerateSuccess), std::move(onAccelerateFail));
}

void UIZonesService::ReduceBuildTime(const std::string& zoneId) {
  VexmoorZoneController* zone = Find(zoneId);
  if (zone && services_.progressTimeReducerUseCases) services_.progressTimeReducerUseCases->ReduceBuildTime(*zone);
}

bool UIImprovementsService::LevelUpImprovement(const std::string& improvementId, const std::string& zoneId) {
  lazy_.Once([this](engine::Injector& in) {
    // Resolved apart from the zones service's struct, as this service needs only the one use case.
    // Both ids are passed on unchecked, and false is returned when the use case is not resolved.
    _useCases = in.TryResolve<economy::improvements::ZonesImprovementsUseCases>();
  });
  return _useCases && _useCases->LevelUpImprovement(improvementId, zoneId);
}

}  // namespace zentaro::vexmoor::ui
