/*
 * Turns zone, improvement and item controllers into the values the zone screens show, and passes
 * the player's actions back to the use cases. The services find a zone by id, then create a model
 * around its controller; the models read that controller when asked, so repeated calls follow the
 * game's state. Dependencies travel together in ZoneModelServices, which each service resolves
 * once on first use. A dependency that is absent is a null pointer, and the models answer it with
 * a neutral value such as zero, an empty string or a default colour.
 */
#include "ui/screens/zones/ZonesUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "economy/improvements/ImprovementUseCases.h"
#include "economy/improvements/Improvements.h"
#include "economy/timereducer/ProgressTimeReducer.h"
#include "game/root/Settings.h"
#include "kernel/assets/AssetProvider.h"
#include "cases/items/Items.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/MoneyUtils.h"
#include "platform/log/Log.h"
#include "zones/game/usecases/Secondary.h"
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

// Rounds up, so a timer never reads zero while time is left: 0.2 seconds shows as 1 and 59.1 as
// 60. Negative input is raised to 0 first.
std::string TimeText(float seconds) {
  return core::IntExtensions::ToShortReadableTime(static_cast<int>(std::ceil(std::max(0.0f, seconds))));
}

// May return null, so callers test the result before reading localization keys, statistics or
// tiers from it.
const zones::domain::VexmoorZoneStaticModel* Template(const VexmoorZoneController& zone) {
  return zone.VexmoorStaticModel();
}

std::shared_ptr<const engine::Sprite> SpriteNamed(core::assets::IAssetProvider* assets, const std::string& name) {
  return core::assets::SpriteToShow(assets, name);
}

// The shared colour lookup for statistic tabs and improvement panels, which keeps a statistic in
// one colour across the screen.
engine::Color StatColor(const ZoneModelServices& s, const VexmoorZoneController& zone, const std::string& stat) {
  return s.uiZoneStatsUseCases ? s.uiZoneStatsUseCases->GetZoneStatColor(zone, stat) : engine::Color{};
}

}  // namespace

// Runs inside the owning service's one-time initialiser. Each lookup is optional and independent,
// so a screen that needs only a few of these services works without the others.
void ZoneModelServices::Resolve(engine::Injector& in) {
  container = &in.Container();
  improvementsSystem = in.TryResolve<economy::improvements::IImprovementsSystem>();
  assetProvider = in.TryResolve<core::assets::IAssetProvider>();
  colorLibrary = in.TryResolve<zones::Secondary::IColorLibrary>();
  buildZonesUseCases = in.TryResolve<zones::usecases::BuildZonesUseCases>();
  uiZoneStatsUseCases = in.TryResolve<zones::usecases::UIZoneStatsUseCases>();
  statsCalculators = in.TryResolve<zones::domain::IZonesStatsCalculatorService>();
  progressTimeReducerUseCases = in.TryResolve<timereducer::ZonesProgressTimeReducerUseCases>();
  timeToGems = in.TryResolve<zones::Secondary::ITimeToGemsSystem>();
  itemsSystem = in.TryResolve<cases::items::IItemsSystem>();
  zonesSystem = in.TryResolve<zentaro::zones::IZonesSystem>();
}

// ---- UIZonesUtils ---------------------------------------------------------------------

std::string UIZonesUtils::GetZoneName(const VexmoorZoneController& zone) {
  const auto* t = Template(zone);
  // The key is the static model's localization key plus a suffix. Without a static model the zone
  // id takes its place, so a zone with id "lab" would be looked up as "lab_NAME".
  return core::Texts::Get((t ? t->localizationKey : zone.Id()) + "_NAME", "ZONES");
}

engine::Color UIZonesUtils::GetTitleTabColor(const VexmoorZoneController& zone,
                                             zones::Secondary::IColorLibrary* colorLibrary) {
  // The colour key is built from the zone type, not the zone id, so zones of one type share a
  // title colour. A new type needs a matching "tab_" entry in the library.
  return colorLibrary ? colorLibrary->GetAssociatedColor("tab_" + zone.Model().Template().zoneType) : engine::Color{};
}

std::string UIZonesUtils::GetZoneDescription(const VexmoorZoneController& zone) {
  const auto* t = Template(zone);
  return core::Texts::Get((t ? t->localizationKey : zone.Id()) + "_DESC", "ZONES");
}

std::string UIZonesUtils::GetZoneBuildImage(const VexmoorZoneController& zone) {
  const auto* t = Template(zone);
  // Without a static model only the folder prefix is returned, and the caller's sprite lookup has
  // to cope with that.
  return "Vexmoor/UI/Zones/" + (t ? t->buildImage : std::string());
}

// ---- Build values of every zone model -------------------------------------------------

template <class TModel>
std::string ZoneBuildModel<TModel>::GetZoneId() {
  return _zone.Id();
}
template <class TModel>
double ZoneBuildModel<TModel>::GetBuildMoneyAmount() {
  return _zone.GetCurrentBuildCost();
}
template <class TModel>
std::string ZoneBuildModel<TModel>::GetZoneBuildDuration() {
  // This is the whole duration of the current build step; the time still to run comes from
  // GetBuildingTimeLeft.
  return TimeText(_zone.GetCurrentBuildDuration());
}
template <class TModel>
bool ZoneBuildModel<TModel>::IsAtLevelRequired() {
  return _zone.MeetsPlayerLevelForNextLevel();
}
template <class TModel>
int ZoneBuildModel<TModel>::GetLevelRequired() {
  return _zone.PlayerLevelRequired();
}
template <class TModel>
engine::Color ZoneBuildModel<TModel>::GetTitleTabColor() {
  return UIZonesUtils::GetTitleTabColor(_zone, s.colorLibrary);
}
template <class TModel>
bool ZoneBuildModel<TModel>::IsZoneBuilding() {
  // A zone may have no build object at all, so the pointer is tested before its state. Methods
  // that read the remaining time rely on this check.
  return _zone.Build() && _zone.Build()->IsBuilding();
}

template <class TModel>
std::string ZoneBuildModel<TModel>::GetBuildingTimeLeft() {
  // The remaining time is read only while a build runs; otherwise zero seconds are formatted.
  return TimeText(IsZoneBuilding() ? _zone.Build()->RemainingTime() : 0.0f);
}

template <class TModel>
int ZoneBuildModel<TModel>::GetAccelerateBuildCost() {
  return s.buildZonesUseCases ? s.buildZonesUseCases->CalculateGemsToAccelerateBuild(_zone) : 0;
}

template <class TModel>
bool ZoneBuildModel<TModel>::HasReachedMaximumAds() {
  // Without the time reducer use cases this answers false, as does IsInCooldown, so neither limit
  // is reported.
  return s.progressTimeReducerUseCases && s.progressTimeReducerUseCases->HasReachedMaximumAds(_zone);
}

template <class TModel>
bool ZoneBuildModel<TModel>::IsInCooldown() {
  return s.progressTimeReducerUseCases && s.progressTimeReducerUseCases->IsInCooldown(_zone);
}

template <class TModel>
std::string ZoneBuildModel<TModel>::GetWatchedVideosFormatted() {
  auto* r = s.progressTimeReducerUseCases;
  // Gives watched over allowed videos, for example "2/5", and "0/0" when the use cases are absent.
  return fmt::format("{0}/{1}", r ? r->GetVideosWatched(_zone) : 0, r ? r->GetVideoLimit(_zone) : 0);
}

template <class TModel>
std::string ZoneBuildModel<TModel>::GetCooldownTimeLeftFormatted() {
  return TimeText(s.progressTimeReducerUseCases ? s.progressTimeReducerUseCases->GetCooldownTimeLeft(_zone) : 0.0f);
}

template <class TModel>
std::string ZoneBuildModel<TModel>::GetReduceTimeFormatted() {
  // Joins a localized word and the rounded-up time with a space, so the order of the two is the
  // same in every language.
  return core::Texts::Get("UI_ADVANCE", "UI") + " " +
         TimeText(s.progressTimeReducerUseCases ? s.progressTimeReducerUseCases->GetReduceTime(_zone) : 0.0f);
}

// The member bodies live in this source file, so other files can link only against the
// instantiations named here. A further menu interface built on ZoneBuildModel needs its own line.
template class ZoneBuildModel<IBuildZoneMenuModel>;
template class ZoneBuildModel<IInfoZoneMenuModel>;

// ---- BuildZoneMenuModel ---------------------------------------------------------------

std::string BuildZoneMenuModel::GetZoneName() { return UIZonesUtils::GetZoneName(_zone); }
std::string BuildZoneMenuModel::GetZoneDescription() { return UIZonesUtils::GetZoneDescription(_zone); }

std::shared_ptr<const engine::Sprite> BuildZoneMenuModel::GetZoneSprite() {
  const std::string path = UIZonesUtils::GetZoneBuildImage(_zone);
  // A missing sprite is logged with its path and returned as null, so callers must accept null. An
  // absent asset provider takes the same route.
  auto sprite = s.assetProvider ? s.assetProvider->ProvideResourceByName<engine::Sprite>(path) : nullptr;
  if (!sprite) engine::Log::Error("#UI# Sprite " + path + " not found.");
  return sprite;
}

float BuildZoneMenuModel::GetZoneBuildProgress() {
  // Outside a build the remaining time counts as 0, which makes the progress below come out as 1.
  const float remaining = IsZoneBuilding() ? _zone.Build()->RemainingTime() : 0.0f;
  const float duration = _zone.GetCurrentBuildDuration();
  // A build that takes no time is done.
  if (duration <= 0.0f) return 1.0f;
  // With 30 of 120 seconds left this gives 1 - 30 / 120 = 0.75. The clamp keeps the bar in range
  // when the remaining time is longer than the current duration or below zero.
  return std::clamp(1.0f - remaining / duration, 0.0f, 1.0f);
}

// ---- InfoZoneMenuModel ----------------------------------------------------------------

std::string InfoZoneMenuModel::GetMenuTitle() { return UIZonesUtils::GetZoneName(_zone); }

std::vector<std::string> InfoZoneMenuModel::GetZoneStats() {
  const auto* t = Template(_zone);
  // The order of this list is the order of the tabs, since the statistics container fills its
  // widgets by index.
  return t ? t->stats : std::vector<std::string>{};
}

std::string InfoZoneMenuModel::GetBackgroundPrefab() {
  return game::FormatWith("Vexmoor/Backgrounds/bg_composition_{0}", _zone.Model().Template().zoneType);
}

engine::Color InfoZoneMenuModel::GetBackgroundSolidColor() {
  // The same "bg_" key with the zone type names both the solid colour here and the gradient sprite
  // below, each in its own library, so a new zone type needs both entries.
  return s.colorLibrary ? s.colorLibrary->GetAssociatedColor(game::FormatWith("bg_{0}", _zone.Model().Template().zoneType))
                        : engine::Color{};
}

std::shared_ptr<const engine::Sprite> InfoZoneMenuModel::GetBackgroundGradientSprite() {
  return SpriteNamed(s.assetProvider, game::FormatWith("bg_{0}", _zone.Model().Template().zoneType));
}

std::shared_ptr<IZoneItemsInfoWidgetModel> InfoZoneMenuModel::GetZoneItemsInfo() {
  // Each call builds a new model, which looks up the zone's chief again.
  return std::make_shared<ZoneItemsInfoWidgetModel>(_zone, s);
}

std::vector<std::shared_ptr<IImprovementTierPrizeWidgetModel>> InfoZoneMenuModel::CreateImprovementTierPrizeWidgetModels() {
  std::vector<std::shared_ptr<IImprovementTierPrizeWidgetModel>> models;
  // No current tier means an empty list. Null prizes are skipped before they are dereferenced.
  if (IImprovementTierController* tier = Tier())
    for (const economy::improvements::IImprovementTierPrizeModel* prize : tier->Model().Prizes())
      if (prize) models.push_back(std::make_shared<ImprovementTierPrizeWidgetModel>(*prize, s.assetProvider));
  return models;
}

bool InfoZoneMenuModel::IsZoneAtMaxLevel() { return _zone.IsAtMaxLevel(); }

// Looks up the tier on each call instead of keeping it, so the model follows the zone when it
// moves to another tier. The result can be null and callers check it.
IImprovementTierController* InfoZoneMenuModel::Tier() const {
  return s.improvementsSystem ? s.improvementsSystem->GetImprovementTierController(_zone.Id()) : nullptr;
}

bool InfoZoneMenuModel::IsImprovementTierCompleted() {
  IImprovementTierController* tier = Tier();
  return tier && tier->IsCompleted();
}

// The rank is the tier's place in the zone's own list, counted from 1: the tier at index 2 has
// rank 3. Zero means there is no rank, because the tier or static model is absent or the tier is
// not in the list.
int InfoZoneMenuModel::GetTierRank() {
  IImprovementTierController* tier = Tier();
  const auto* t = Template(_zone);
  if (!tier || !t) return 0;
  auto it = std::find(t->improvementTiers.begin(), t->improvementTiers.end(), tier->Model().Id());
  return it == t->improvementTiers.end() ? 0 : static_cast<int>(it - t->improvementTiers.begin()) + 1;
}

float InfoZoneMenuModel::GetTierProgress() {
  IImprovementTierController* tier = Tier();
  return tier ? tier->GetProgress() : 0.0f;
}

// Unlike the build menu, this uses the build's own progress value. A zone that is not building
// counts as complete.
float InfoZoneMenuModel::GetBuildProgress() { return IsZoneBuilding() ? _zone.Build()->Progress() : 1.0f; }

// Makes at most one widget model for each of the zone's statistics, in the order of the static
// model. The current tier's improvement is preferred; failing that, the nearest later tier that
// has the statistic gives a locked preview. A statistic found in neither adds nothing, so the list
// can be shorter than the statistics.
std::vector<std::shared_ptr<IImprovementWidgetModel>> InfoZoneMenuModel::CreateImprovementWidgetModels() {
  std::vector<std::shared_ptr<IImprovementWidgetModel>> models;
  IImprovementTierController* tier = Tier();
  const auto* t = Template(_zone);
  if (!t) return models;
  const auto& tiers = t->improvementTiers;
  // Where the search for previews starts. With no current tier it stays 0, so the first tier is
  // considered too.
  size_t next = 0;
  if (tier) {
    auto it = std::find(tiers.begin(), tiers.end(), tier->Model().Id());
    // With the current tier at index 1 of 4, the search starts at index 2. A tier that is not in
    // the list sets the start to the list's size, so no preview is searched for.
    next = it == tiers.end() ? tiers.size() : static_cast<size_t>(it - tiers.begin()) + 1;
  }
  for (const std::string& stat : t->stats) {
    if (tier)
      if (auto* improvement = tier->GetImprovementControllerByStat(stat)) {
        models.push_back(std::make_shared<ImprovementWidgetModel>(*improvement, _zone, stat, s));
        // An improvement that can be bought now replaces any preview, so the statistic does not
        // appear twice.
        continue;
      }
    if (!s.improvementsSystem) continue;
    for (size_t index = next; index < tiers.size(); ++index) {
      std::shared_ptr<economy::improvements::Secondary::IImprovementStaticModel> staticModel;
      // The call reports through both its result and the out parameter. The pointer is checked as
      // well because the preview model dereferences it without a further test.
      if (s.improvementsSystem->ImprovementTierHasStat(tiers[index], stat, staticModel) && staticModel) {
        // The index is passed counted from 0; GetUnlockText adds 1 when it shows it.
        models.push_back(std::make_shared<NextTierImprovementWidgetModel>(static_cast<int>(index), _zone, stat,
                                                                          std::move(staticModel), s));
        // Stops at the nearest tier, so later tiers with the same statistic are not listed.
        break;
      }
    }
  }
  return models;
}

// ---- ImprovementWidgetModel -----------------------------------------------------------

std::string ImprovementWidgetModel::DynamicWidgetModelId() const { return _improvement.Model().StaticModel().Id(); }
// Compares levels only. At level 5 of 5 it is true, and a level above the maximum also counts as
// completed.
bool ImprovementWidgetModel::IsCompleted() { return _improvement.Model().Level() >= _improvement.Model().MaxLevel(); }
// The controller decides here through CanLevelUp, not the level comparison used by IsCompleted.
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
  // The casts keep the fraction: 3 of 4 levels gives 0.75, where integer division would give 0. A
  // maximum of 0 yields 0 instead of a division by zero.
  return max > 0 ? static_cast<float>(GetCurrentLevel()) / static_cast<float>(max) : 0.0f;
}

std::string ImprovementWidgetModel::GetZoneId() { return _improvement.Model().ZoneId(); }
double ImprovementWidgetModel::GetImprovementLevelUpCost() { return _improvement.GetLevelUpPrice(); }

std::shared_ptr<const engine::Sprite> ImprovementWidgetModel::GetIcon() {
  return SpriteNamed(s.assetProvider, _improvement.Model().Icon());
}

// Shared by the current and the next statistic models, which differ only in type. TStat must
// accept the zone, a calculator and the statistic id, offer Inject, and convert to the statistic
// interface.
template <class TStat>
std::shared_ptr<IImprovementStatWidgetModel> ImprovementWidgetModel::MakeStat() {
  // The calculator may be null here and is passed on as it is.
  auto* calculator = s.statsCalculators ? s.statsCalculators->GetZoneStatCalculator(_zone) : nullptr;
  auto stat = std::make_shared<TStat>(&_zone, calculator, _statId);
  // The object comes from make_shared and not from the container, so its dependencies are injected
  // by hand. Without a container it is returned uninjected.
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
  // Turns the index into a number for the player: the tier at index 2 is announced as 3, in line
  // with GetTierRank.
  return game::FormatWith(core::Texts::Get("UI_IMPROVEMENT_AVAILABLE_IN", "UI"), std::to_string(_tierAvailable + 1));
}

std::string NextTierImprovementWidgetModel::GetImprovementName() {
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

// ---- Busy builders --------------------------------------------------------------------

std::string BusyBuildersPopupModel::ZoneName() { return UIZonesUtils::GetZoneName(_zone); }

int BusyBuildersPopupModel::RemainingTime() {
  // Whole seconds, rounded up and never negative: 12.3 becomes 13. A zone without a build gives 0.
  return _zone.Build() ? static_cast<int>(std::ceil(std::max(0.0f, _zone.Build()->RemainingTime()))) : 0;
}

float BusyBuildersPopupModel::BuildingProgress() { return _zone.Build() ? _zone.Build()->Progress() : 1.0f; }

double BusyBuildersPopupModel::FinishPrice() {
  // The price is worked out from the exact remaining time, not the rounded seconds RemainingTime
  // returns, and is read afresh on each call, so it follows the countdown.
  return s.timeToGems && _zone.Build() ? static_cast<double>(s.timeToGems->GetGemsCost(_zone.Build()->RemainingTime()))
                                       : 0.0;
}

std::string BusyBuildersPopupModel::ZoneId() { return _zone.Id(); }

// ---- Tier prizes ----------------------------------------------------------------------

ImprovementTierPrizeWidgetModel::ImprovementTierPrizeWidgetModel(
    const economy::improvements::IImprovementTierPrizeModel& prize, core::assets::IAssetProvider* assets)
    : _prize(prize), _assetProvider(assets), PRIZE_ICON_DICTIONARY{{"money", "icon_money"}, {"gems", "icon_gems"}} {}

std::shared_ptr<const engine::Sprite> ImprovementTierPrizeWidgetModel::CurrencyIcon() {
  // Only the resources listed in the constructor have an icon. Another resource is logged and gets
  // null, so a new prize kind needs an entry there.
  auto it = PRIZE_ICON_DICTIONARY.find(_prize.PrizeResource());
  if (it == PRIZE_ICON_DICTIONARY.end()) {
    engine::Log::Error("#UI# Didn't find icon for improvement prize resource " + _prize.PrizeResource());
    return nullptr;
  }
  return SpriteNamed(_assetProvider, it->second);
}

std::string ImprovementTierPrizeWidgetModel::CurrencyQuantityFormatted() {
  // Money goes through the readable money format, while other resources are written as a number
  // with separators and no decimals.
  if (_prize.PrizeResource() == "money")
    return core::MoneyUtils::ToReadableMoney(_prize.PrizeAmount(), core::MoneyUtils::FORMAT::B, true);
  return core::DoubleExtensions::ToDotSeparated(_prize.PrizeAmount(), "N0");
}

bool ImprovementTierPrizeWidgetModel::IsClaimed() { return _prize.IsClaimed(); }
float ImprovementTierPrizeWidgetModel::GetProgressNeeded() { return _prize.ProgressNeeded(); }

// ---- Chief and items ------------------------------------------------------------------

std::string UIZonesItemsUtils::GetItemName(const cases::items::IItemController& item) {
  return core::Texts::Get(item.Model().StaticModel().LocalizationKey() + "_NAME", "ITEMS");
}

// An item not won yet gives nothing; its description tells what its first level gives.
std::string UIZonesItemsUtils::GetItemDescription(const cases::items::IItemController& item) {
  const float bonus = item.Model().Level() == 0 ? item.Model().StaticModel().GetBonusForLevel(1) : item.GetBonus();
  return game::FormatWith(core::Texts::Get(item.Model().StaticModel().LocalizationKey() + "_DESC", "ITEMS"),
                          core::VexmoorExtensionUtils::ToPercentageOptionalDecimals(bonus, 2, true));
}

std::string UIZonesItemsUtils::GetItemLevel(const cases::items::IItemController& item) {
  return core::IntExtensions::ToDotSeparated(static_cast<int>(item.Model().Level()));
}

std::string UIZonesItemsUtils::GetItemLevelProgressLabel(const cases::items::IItemController& item) {
  const auto& model = item.Model();
  // Shows the tokens held against those the current level requires, for example "7/10".
  return std::to_string(model.Tokens()) + "/" + std::to_string(model.GetRequiredFragmentsAtLevel(model.Level()));
}

bool UIZonesItemsUtils::IsMaxed(const cases::items::IItemController& item) {
  return item.Model().Level() == item.Model().StaticModel().MaxLevel();
}

std::shared_ptr<const engine::Sprite> UIZonesItemsUtils::GetZoneIcon(const VexmoorZoneController& zone,
                                                                    core::assets::IAssetProvider* assets) {
  // Chosen by zone type, so zones of one type share the icon.
  return SpriteNamed(assets, game::FormatWith("icon_clue_{0}", zone.Model().Template().zoneType));
}

std::shared_ptr<const engine::Sprite> UIZonesItemsUtils::GetItemPortrait(const cases::items::IItemController& item,
                                                                        core::assets::IAssetProvider* assets) {
  std::string icon = item.Model().StaticModel().IconName();
  // Portrait paths use the lower-case icon name, while the mini icon uses the name unchanged. The
  // character is taken as unsigned because tolower is undefined for negative values other than
  // EOF.
  std::transform(icon.begin(), icon.end(), icon.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return SpriteNamed(assets, game::FormatWith("Vexmoor/UI/Portraits/{0}", icon));
}

std::shared_ptr<const engine::Sprite> UIZonesItemsUtils::GetItemMiniIcon(const cases::items::IItemController& item,
                                                                        core::assets::IAssetProvider* assets) {
  return SpriteNamed(assets, item.Model().StaticModel().IconName());
}

std::shared_ptr<const engine::Sprite> UIZonesItemsUtils::GetItemCurrencyIcon(core::assets::IAssetProvider* assets) {
  return SpriteNamed(assets, CURRENCY_ICON_NAME);
}

std::shared_ptr<const engine::Sprite> ZoneItemWidgetModel::Icon() {
  return UIZonesItemsUtils::GetItemMiniIcon(_item, _assetProvider);
}

// Level 0 stands for an item not yet won, so the first level is what lights its icon.
bool ZoneItemWidgetModel::IsAssigned() { return _item.Model().Level() > 0; }

ZoneItemsInfoWidgetModel::ZoneItemsInfoWidgetModel(VexmoorZoneController& zone, ZoneModelServices services)
    : _zone(zone), s(services) {
  // The chief is the zone's item with the income bonus. It is looked up once for the model's life
  // and may be absent, so the methods below test _chief first.
  if (s.itemsSystem) _chief = s.itemsSystem->GetItemController(_zone.Id(), zones::domain::eItemBonusType::INCOME);
}

std::string ZoneItemsInfoWidgetModel::ZoneId() { return _zone.Id(); }
// A chief that exists but is at level 0 counts as unassigned, which selects the unassigned state
// even though its name can be read.
bool ZoneItemsInfoWidgetModel::IsChiefAssigned() { return _chief && _chief->Model().Level() > 0; }
std::string ZoneItemsInfoWidgetModel::ChiefName() { return _chief ? UIZonesItemsUtils::GetItemName(*_chief) : ""; }

std::string ZoneItemsInfoWidgetModel::ChiefLevel() { return _chief ? UIZonesItemsUtils::GetItemLevel(*_chief) : ""; }

std::shared_ptr<const engine::Sprite> ZoneItemsInfoWidgetModel::ChiefPortrait() {
  return _chief ? UIZonesItemsUtils::GetItemPortrait(*_chief, s.assetProvider) : nullptr;
}

std::shared_ptr<const engine::Sprite> ZoneItemsInfoWidgetModel::CurrencyIcon() {
  return UIZonesItemsUtils::GetItemCurrencyIcon(s.assetProvider);
}

std::string ZoneItemsInfoWidgetModel::CurrencyQuantityFormatted() {
  // Formats the chief's bonus as a percentage with a leading plus sign and up to two decimals;
  // with no chief the bonus is 0.
  return core::VexmoorExtensionUtils::ToPercentageOptionalDecimalsWithPrefix(_chief ? _chief->GetBonus() : 0.0f, "+",
                                                                             2);
}

std::vector<std::shared_ptr<IZoneItemWidgetModel>> ZoneItemsInfoWidgetModel::GetItems() {
  using zones::domain::eItemBonusType;
  std::vector<std::shared_ptr<IZoneItemWidgetModel>> items;
  if (!s.itemsSystem) return items;
  // The income bonus is left out because that item is shown as the chief. The order of this list
  // is the order of the models handed to the displayer, and a new bonus type has to be added here
  // to appear.
  for (eItemBonusType type : {eItemBonusType::IMPROVEMENT_COST, eItemBonusType::BUILD_TIME, eItemBonusType::BUILD_COST,
                              eItemBonusType::INSTANT_JOB}) {
    const cases::items::IItemController* item = s.itemsSystem->GetItemController(_zone.Id(), type);
    // The game's zones each have items of a few bonus types only: news, not a fault.
    if (!item) {
      engine::Log::Info(fmt::format("#UI# Zone {} has no item of bonus type {}", _zone.Id(), static_cast<int>(type)));
      continue;
    }
    // Items at level 0 are included as well; the widget dims them instead of hiding them.
    items.push_back(std::make_shared<ZoneItemWidgetModel>(*item, s.assetProvider));
  }
  return items;
}

// ---- Statistics and next-level gains --------------------------------------------------

engine::Color ZoneStatWidgetModel::GetTabColor() { return StatColor(s, _zone, _stat); }

std::string ZoneStatWidgetModel::GetValueFormatted() {
  // Reads the current value on each call, so refreshing the widget after an improvement is enough
  // to show the new number.
  return _calculator ? _calculator->GetCurrentStatModel(_zone.Id(), _stat).statFormatted : "";
}

std::string ZoneStatWidgetModel::GetStatText() {
  return s.uiZoneStatsUseCases ? s.uiZoneStatsUseCases->GetZoneStatSubText(_zone, _stat) : "";
}

std::shared_ptr<const engine::Sprite> ZoneStatWidgetModel::GetIcon() {
  return s.uiZoneStatsUseCases ? s.uiZoneStatsUseCases->GetZoneStatIcon(_zone, _stat) : nullptr;
}

std::shared_ptr<IZoneStatWidgetModel> ZoneStatWidgetModelService::GetStatWidgetModel(const std::string& zoneId,
                                                                                     const std::string& statId) {
  // Dependencies are resolved at the first request, not at construction, so the other services may
  // be bound after this one is created.
  lazy_.Once([this](engine::Injector& in) { services_.Resolve(in); });
  // Null covers three cases: no zones system, an unknown id, or a zone of another controller type.
  // All end in the same log entry and a null model, for which the container hides the widget.
  auto* zone = services_.zonesSystem ? dynamic_cast<VexmoorZoneController*>(services_.zonesSystem->Find(zoneId)) : nullptr;
  if (!zone) {
    engine::Log::Error("#UI# Couldn't find VexmoorZoneController with id " + zoneId);
    return nullptr;
  }
  auto* calculator = services_.statsCalculators ? services_.statsCalculators->GetZoneStatCalculator(*zone) : nullptr;
  return std::make_shared<ZoneStatWidgetModel>(calculator, *zone, statId, services_);
}

std::string NextLevelImprovementWidgetModel::ImprovementName() {
  return s.uiZoneStatsUseCases ? s.uiZoneStatsUseCases->GetZoneStatName(_zone, _stat) : "";
}

std::string NextLevelImprovementWidgetModel::ImprovementValue() {
  const std::string value = _calculator ? _calculator->GetNextTierMaxedStatModel(_zone.Id(), _stat).statFormatted : "";
  // The subtext is appended directly, with no space between. Without a calculator the text
  // consists of the subtext alone.
  return value + (s.uiZoneStatsUseCases ? s.uiZoneStatsUseCases->GetZoneStatSubText(_zone, _stat) : "");
}

std::shared_ptr<const engine::Sprite> NextLevelImprovementWidgetModel::Icon() {
  return s.uiZoneStatsUseCases ? s.uiZoneStatsUseCases->GetZoneStatIcon(_zone, _stat) : nullptr;
}

engine::Color NextLevelImprovementWidgetModel::PanelColor() {
  // Uses the statistic's highlight colour, where the tabs and improvement panels use its normal
  // one.
  return s.uiZoneStatsUseCases ? s.uiZoneStatsUseCases->GetZoneStatHighlight(_zone, _stat) : engine::Color{};
}

std::vector<std::shared_ptr<INextLevelImprovementWidgetModel>>
NextLevelImprovementWidgetModelService::GetNextLevelImprovementWidgetModels(const std::string& zoneId) {
  lazy_.Once([this](engine::Injector& in) { services_.Resolve(in); });
  std::vector<std::shared_ptr<INextLevelImprovementWidgetModel>> models;
  auto* zone = services_.zonesSystem ? dynamic_cast<VexmoorZoneController*>(services_.zonesSystem->Find(zoneId)) : nullptr;
  // The game-specific model is needed for the tier lookup, and it can be null even when the zone
  // was found. Either case leads to the empty list below.
  const zones::domain::VexmoorZoneModel* model = zone ? zone->VexmoorModel() : nullptr;
  if (!model || !services_.improvementsSystem) return models;
  // Asks for the tier of the level after the present one: a zone at level 3 looks up level 4.
  const std::string tierId = model->GetImprovementTier(zone->Level() + 1);
  auto* calculator = services_.statsCalculators ? services_.statsCalculators->GetZoneStatCalculator(*zone) : nullptr;
  // One model is made per statistic in that tier, in the order the improvements system returns
  // them. The calculator is fetched once and shared by all of them.
  for (const std::string& stat : services_.improvementsSystem->GetImprovementsStatsInTier(zoneId, tierId))
    models.push_back(std::make_shared<NextLevelImprovementWidgetModel>(stat, *zone, calculator, services_));
  return models;
}

// ---- Services -------------------------------------------------------------------------

void UIZonesService::Resolve() {
  // The public methods reach this directly or through Find before they use services_; a new method
  // must do the same, or it would see unresolved pointers.
  lazy_.Once([this](engine::Injector& in) { services_.Resolve(in); });
}

// Null means the zones system is absent, the id is unknown or the zone has another type. Nothing
// is logged here, so each caller handles null itself.
VexmoorZoneController* UIZonesService::Find(const std::string& zoneId) {
  Resolve();
  return services_.zonesSystem ? dynamic_cast<VexmoorZoneController*>(services_.zonesSystem->Find(zoneId)) : nullptr;
}

std::shared_ptr<IBuildZoneMenuModel> UIZonesService::CreateBuildZoneMenuModel(const std::string& zoneId) {
  VexmoorZoneController* zone = Find(zoneId);
  // The model is built around a reference to the zone, not the id, so it needs the controller to
  // stay alive as long as it is used.
  return zone ? std::make_shared<BuildZoneMenuModel>(*zone, services_) : nullptr;
}

bool UIZonesService::LevelUpZone(const std::string& zoneId) {
  VexmoorZoneController* zone = Find(zoneId);
  // The checks run from left to right, so the level-up is tried only with a zone and use cases at
  // hand. False covers both a failed lookup and a refusal by the use cases.
  return zone && services_.buildZonesUseCases && services_.buildZonesUseCases->LevelUpZone(*zone);
}

std::shared_ptr<IInfoZoneMenuModel> UIZonesService::CreateInfoZoneMenuModel(const std::string& zoneId) {
  VexmoorZoneController* zone = Find(zoneId);
  return zone ? std::make_shared<InfoZoneMenuModel>(*zone, services_) : nullptr;
}

// Both callbacks are moved into the use cases, which decide which one runs and when. They are not
// invoked here, also when the zone is not found.
void UIZonesService::AccelerateZoneBuild(const std::string& zoneId, std::function<void()> onAccelerateSuccess,
                                         std::function<void()> onAccelerateFail) {
  VexmoorZoneController* zone = Find(zoneId);
  if (zone && services_.buildZonesUseCases)
    services_.buildZonesUseCases->AccelerateZoneBuild(*zone, std::move(onAccelerateSuccess), std::move(onAccelerateFail));
}

void UIZonesService::ReduceBuildTime(const std::string& zoneId) {
  VexmoorZoneController* zone = Find(zoneId);
  // The amount of time taken off is left to the use cases; GetReduceTimeFormatted takes the figure
  // on the label from the same object.
  if (zone && services_.progressTimeReducerUseCases) services_.progressTimeReducerUseCases->ReduceBuildTime(*zone);
}

std::shared_ptr<IBusyBuildersPopupModel> UIZonesService::CreateBusyBuildersPopupModel() {
  // Called directly because this method searches all zones and does not go through Find.
  Resolve();
  std::vector<VexmoorZoneController*> building;
  if (services_.zonesSystem)
    building = services_.zonesSystem->Find<VexmoorZoneController>(
        [](const VexmoorZoneController& zone) { return zone.Build() && zone.Build()->IsBuilding(); });
  // The popup makes sense only while something is being built. Without a building zone the request
  // is logged and null is returned, so the caller has nothing to show.
  if (building.empty()) {
    engine::Log::Error("#UI# Tried to show busy builders popup when 0 zones are building");
    return nullptr;
  }
  // Equal times keep the zones system's order.
  std::stable_sort(building.begin(), building.end(), [](VexmoorZoneController* a, VexmoorZoneController* b) {
    // Puts the build that ends soonest first: with 90, 30 and 60 seconds left, the zone with 30 is
    // chosen. Build() needs no check here because the filter above kept only zones that have one.
    return a->Build()->RemainingTime() < b->Build()->RemainingTime();
  });
  return std::make_shared<BusyBuildersPopupModel>(*building.front(), services_);
}

std::shared_ptr<IInfoZoneMenuModel> UIZonesService::CreateInfoZoneMenuModelForOffice() {
  Resolve();
  // The predicate accepts every office, so the first one found is used and no zone id is needed.
  auto* office = services_.zonesSystem ? services_.zonesSystem->FindFirst<zones::domain::OfficeController>(
                                             [](const zones::domain::OfficeController&) { return true; })
                                       : nullptr;
  // The office is shown through the same model as other zones, so changes to InfoZoneMenuModel
  // affect it too.
  return office ? std::make_shared<InfoZoneMenuModel>(*office, services_) : nullptr;
}

bool UIImprovementsService::LevelUpImprovement(const std::string& improvementId, const std::string& zoneId) {
  // Only the improvements use cases are needed, so this service resolves that single dependency
  // instead of the whole ZoneModelServices bundle. It happens on the first level-up request.
  lazy_.Once([this](engine::Injector& in) {
    _useCases = in.TryResolve<economy::improvements::ZonesImprovementsUseCases>();
  });
  // Returns false when the use cases are absent, which the caller can't tell apart from a level-up
  // that was refused.
  return _useCases && _useCases->LevelUpImprovement(improvementId, zoneId);
}

}  // namespace zentaro::vexmoor::ui
