/*
 * Splits the zone screens into abstract widget models, which views read, and services, which take
 * zone ids and hand out those models or pass the player's commands on. A service resolves its
 * collaborators into a ZoneModelServices, finds the zone's controller and builds a model that gets
 * the controller by reference and the collaborators by copy. Each concrete model refers to a
 * domain object it does not own, so it must be dropped before that object is destroyed.
 * Collaborators have to be resolved before a model is made, since a copy taken earlier keeps its
 * null pointers.
 */
#pragma once
// What the zone-info screen reads of a zone and its improvement tier, as live models over the
// zone's controller, and the ports that carry the player's choices back to the domain.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/math/Color.h"
#include "platform/resources/Sprite.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/screens/common/CurrencyWidget.h"
#include "ui/framework/game/UIExtensions.h"

namespace zentaro::zones {
// The types declared ahead here and below appear in this header as pointers or references, so
// their names are enough. A source file that calls through them has to include their own headers.
class IZonesSystem;
}

namespace zentaro::core::assets {
class IAssetProvider;
}

namespace zentaro::vexmoor::zones::usecases {
class BuildZonesUseCases;
class UIZoneStatsUseCases;
}  // namespace zentaro::vexmoor::zones::usecases

namespace zentaro::vexmoor::zones::domain {
class IZonesStatsCalculatorService;
}

namespace zentaro::vexmoor::zones::Secondary {
class IColorLibrary;
class ITimeToGemsSystem;
}  // namespace zentaro::vexmoor::zones::Secondary

namespace zentaro::vexmoor::timereducer {
class ZonesProgressTimeReducerUseCases;
}


namespace zentaro::vexmoor::cases::items {
class IItemsSystem;
class IItemController;
}  // namespace zentaro::vexmoor::cases::items

namespace zentaro::vexmoor::economy::improvements {
class IImprovementsSystem;
class ZonesImprovementsUseCases;
class IImprovementTierController;
class IImprovementTierPrizeModel;
namespace Secondary {
class IImprovementController;
}
}  // namespace zentaro::vexmoor::economy::improvements

namespace zentaro::vexmoor::ui {

// One view type serves two cases: ImprovementWidgetModel for the current tier and
// NextTierImprovementWidgetModel for a statistic a later tier improves. A reader should test
// IsLocked first, because the locked kind answers the level, progress and cost getters with fixed
// zeros.
class IImprovementWidgetModel : public IDynamicWidgetModel {
 public:
  virtual bool IsCompleted() = 0;
  virtual bool IsMaxed() = 0;
  virtual bool IsLocked() = 0;
  // Empty for an improvement that is not locked, so it has meaning just when IsLocked is true.
  virtual std::string GetUnlockText() = 0;
  virtual std::string GetImprovementName() = 0;
  virtual std::string GetImprovementDescription() = 0;
  virtual int GetCurrentLevel() = 0;
  // A locked model gives 0 here and for the current level, so a view that works out its own ratio
  // would divide zero by zero. GetProgress avoids that.
  virtual int GetMaxLevel() = 0;
  virtual float GetProgress() = 0;
  virtual std::string GetZoneId() = 0;
  virtual std::string GetImprovementId() = 0;
  // 0 from a locked model is a filler and not a free upgrade; IsLocked tells the two apart.
  virtual double GetImprovementLevelUpCost() = 0;
  virtual std::shared_ptr<const engine::Sprite> GetIcon() = 0;
  // Null for a locked improvement, as is the next one below, so the caller has to test both before
  // binding a stat widget.
  virtual std::shared_ptr<IImprovementStatWidgetModel> CreateCurrentStatWidgetModel() = 0;
  virtual std::shared_ptr<IImprovementStatWidgetModel> CreateNextStatWidgetModel() = 0;
  virtual engine::Color GetImprovementPanelColor() = 0;
  // The statistic's id as handed to the model, not a text for display.
  virtual std::string GetStat() = 0;
};

// A prize is drawn as a currency, so its icon and quantity come from the base; this adds what is
// needed to place it on the tier's bar and mark it as taken.
class IImprovementTierPrizeWidgetModel : public ICurrencyWidgetModel {
 public:
  virtual bool IsClaimed() = 0;
  // Where along the tier's progress (0 to 1) the prize is due.
  virtual float GetProgressNeeded() = 0;
};

// Kept apart from the zone interfaces so that a tier widget can be bound without knowing about
// zones. InfoZoneMenuModel implements it by forwarding some of its answers to the zone getters.
class IImprovementTierWidgetModel {
 public:
  virtual ~IImprovementTierWidgetModel() = default;
  virtual bool IsBuilding() = 0;
  virtual bool IsMaxTier() = 0;
  virtual bool IsCompleted() = 0;
  virtual int GetTierRank() = 0;
  virtual float GetTierProgress() = 0;
  virtual float GetBuildProgress() = 0;
  virtual std::vector<std::shared_ptr<IImprovementTierPrizeWidgetModel>> CreateImprovementTierPrizeWidgetModels() = 0;
};

// A zone build's video speed-up as its widget shows it.
class IProgressTimeReducerWidgetModel {
 public:
  virtual ~IProgressTimeReducerWidgetModel() = default;
  // The zone's id.
  virtual std::string GetId() = 0;
  // A view can combine this with IsInCooldown and IsZoneBuilding to decide whether to offer the
  // video, since those are the conditions listed at ReduceBuildTime.
  virtual bool HasReachedMaximumAds() = 0;
  virtual bool IsInCooldown() = 0;
  // "{watched}/{limit}".
  virtual std::string GetWatchedVideosFormatted() = 0;
  virtual std::string GetCooldownTimeLeftFormatted() = 0;
  // "UI_ADVANCE", a blank and the time one video cuts.
  virtual std::string GetReduceTimeFormatted() = 0;
};

// The interfaces from here to IUpgradeZoneWidgetModel inherit virtually, so a model that reaches
// the time-reducer part by several paths still has one such base. The price is that going from a
// virtual base back down to a derived interface needs dynamic_cast; static_cast does not compile.
class IBuildZoneWidgetModel : public virtual IProgressTimeReducerWidgetModel {
 public:
  // The same value as GetId in ZoneBuildModel; the two names exist because the time-reducer widget
  // knows nothing of zones.
  virtual std::string GetZoneId() = 0;
  virtual double GetBuildMoneyAmount() = 0;
  virtual std::string GetZoneBuildDuration() = 0;
  // Says whether the requirement is met, while GetLevelRequired gives the number to show when it
  // is not.
  virtual bool IsAtLevelRequired() = 0;
  virtual int GetLevelRequired() = 0;
  virtual engine::Color GetTitleTabColor() = 0;
  virtual bool IsZoneBuilding() = 0;
  virtual std::string GetBuildingTimeLeft() = 0;
  // A whole number, unlike GetBuildMoneyAmount and the popup's FinishPrice, which are doubles.
  // Mixing them in one expression converts this one.
  virtual int GetAccelerateBuildCost() = 0;
};

// The build-zone screen: the zone's picture and texts besides its build values.
class IBuildZoneMenuModel : public virtual IBuildZoneWidgetModel {
 public:
  virtual std::string GetZoneName() = 0;
  virtual std::string GetZoneDescription() = 0;
  virtual std::shared_ptr<const engine::Sprite> GetZoneSprite() = 0;
  // 0 to 1 while the zone builds.
  virtual float GetZoneBuildProgress() = 0;
};

// Adds the tier's state and its improvements to the build values, so one model can feed both the
// upgrade list and the build button.
class IUpgradeZoneWidgetModel : public virtual IBuildZoneWidgetModel {
 public:
  virtual bool IsImprovementTierCompleted() = 0;
  virtual bool IsZoneAtMaxLevel() = 0;
  // Returns the list by value with shared ownership of its entries, so a view may keep single
  // models after dropping the list.
  virtual std::vector<std::shared_ptr<IImprovementWidgetModel>> CreateImprovementWidgetModels() = 0;
};

class IZoneItemWidgetModel {
 public:
  virtual ~IZoneItemWidgetModel() = default;
  virtual std::shared_ptr<const engine::Sprite> Icon() = 0;
  virtual bool IsAssigned() = 0;
};

// A zone's chief (its income item) and its other items; the currency is the chief's bonus.
class IZoneItemsInfoWidgetModel : public ICurrencyWidgetModel {
 public:
  virtual std::string ZoneId() = 0;
  // To be asked before the chief's name, level and portrait are shown, because a zone may have no
  // chief assigned.
  virtual bool IsChiefAssigned() = 0;
  virtual std::string ChiefName() = 0;
  virtual std::string ChiefLevel() = 0;
  virtual std::shared_ptr<const engine::Sprite> ChiefPortrait() = 0;
  virtual std::vector<std::shared_ptr<IZoneItemWidgetModel>> GetItems() = 0;
};

class IZoneStatWidgetModel {
 public:
  virtual ~IZoneStatWidgetModel() = default;
  // The id that selects the statistic; GetStatText is the one meant for display.
  virtual std::string GetStat() = 0;
  virtual engine::Color GetTabColor() = 0;
  virtual std::string GetValueFormatted() = 0;
  virtual std::string GetStatText() = 0;
  virtual std::shared_ptr<const engine::Sprite> GetIcon() = 0;
};

// Builds a model from two ids, so a view needs no access to the controller or the calculator
// behind the value.
class IZoneStatWidgetModelService {
 public:
  virtual ~IZoneStatWidgetModelService() = default;
  // Null for a zone that is not one of the game's.
  virtual std::shared_ptr<IZoneStatWidgetModel> GetStatWidgetModel(const std::string& zoneId,
                                                                   const std::string& statId) = 0;
};

// A gain the zone's next level brings.
class INextLevelImprovementWidgetModel {
 public:
  virtual ~INextLevelImprovementWidgetModel() = default;
  virtual std::string ImprovementName() = 0;
  virtual std::string ImprovementValue() = 0;
  virtual std::shared_ptr<const engine::Sprite> Icon() = 0;
  virtual engine::Color PanelColor() = 0;
};

class INextLevelImprovementWidgetModelService {
 public:
  virtual ~INextLevelImprovementWidgetModelService() = default;
  virtual std::vector<std::shared_ptr<INextLevelImprovementWidgetModel>> GetNextLevelImprovementWidgetModels(
      const std::string& zoneId) = 0;
};

// Joins the tier view and the upgrade view of one zone. Both bases ask about building, the highest
// tier and completion under different names, so an implementation must keep each pair in
// agreement.
class IInfoZoneMenuModel : public IImprovementTierWidgetModel, public IUpgradeZoneWidgetModel {
 public:
  virtual std::string GetMenuTitle() = 0;
  virtual std::vector<std::string> GetZoneStats() = 0;
  // The object template shown behind the screen, by its path under the resources.
  virtual std::string GetBackgroundPrefab() = 0;
  virtual engine::Color GetBackgroundSolidColor() = 0;
  virtual std::shared_ptr<const engine::Sprite> GetBackgroundGradientSprite() = 0;
  virtual std::shared_ptr<IZoneItemsInfoWidgetModel> GetZoneItemsInfo() = 0;
};

// The building zone that finishes first, as the busy-builders popup shows it.
class IBusyBuildersPopupModel {
 public:
  virtual ~IBusyBuildersPopupModel() = default;
  virtual std::string ZoneName() = 0;
  // Whole seconds, rounded up.
  virtual int RemainingTime() = 0;
  virtual float BuildingProgress() = 0;
  virtual double FinishPrice() = 0;
  virtual std::string ZoneId() = 0;
};

// The boundary between screens and domain: callers pass ids and get models, booleans or callbacks,
// never a controller. Methods that can miss their zone say so by null or false, so the results
// need testing.
class IUIZonesService {
 public:
  virtual ~IUIZonesService() = default;
  // Null when the zone is missing.
  virtual std::shared_ptr<IBuildZoneMenuModel> CreateBuildZoneMenuModel(const std::string& zoneId) = 0;
  // True when the build started; false for a missing zone or a failed check.
  virtual bool LevelUpZone(const std::string& zoneId) = 0;
  // Null when the zone is missing.
  virtual std::shared_ptr<IInfoZoneMenuModel> CreateInfoZoneMenuModel(const std::string& zoneId) = 0;
  // The outcome comes through the callbacks and not as a return value, as it does for LevelUpZone.
  // Whatever they capture by reference must still be alive when one of them runs.
  virtual void AccelerateZoneBuild(const std::string& zoneId, std::function<void()> onAccelerateSuccess,
                                   std::function<void()> onAccelerateFail) = 0;
  // After the build video was watched: cuts the build by its tier's reduction when the zone
  // builds, is not cooling down and has videos left.
  virtual void ReduceBuildTime(const std::string& zoneId) = 0;
  // The building zone that finishes first; null (and logged) when none builds.
  virtual std::shared_ptr<IBusyBuildersPopupModel> CreateBusyBuildersPopupModel() = 0;
  // The first office's; null when there is none.
  virtual std::shared_ptr<IInfoZoneMenuModel> CreateInfoZoneMenuModelForOffice() = 0;
};

class IUIImprovementsService {
 public:
  virtual ~IUIImprovementsService() = default;
  // The improvement id comes first and the zone id second. Both are strings, so swapped arguments
  // compile without a word.
  virtual bool LevelUpImprovement(const std::string& improvementId, const std::string& zoneId) = 0;
};

// The collaborators every zone model reads; any may be missing (no icon, default colour).
struct ZoneModelServices {
  // All these pointers are non-owning and start null. Copying the struct copies the addresses, so
  // a model shares the collaborators but does not notice if the struct it was copied from is
  // filled later.
  engine::DiContainer* container = nullptr;
  economy::improvements::IImprovementsSystem* improvementsSystem = nullptr;
  core::assets::IAssetProvider* assetProvider = nullptr;
  zones::Secondary::IColorLibrary* colorLibrary = nullptr;
  zones::usecases::BuildZonesUseCases* buildZonesUseCases = nullptr;
  zones::usecases::UIZoneStatsUseCases* uiZoneStatsUseCases = nullptr;
  zones::domain::IZonesStatsCalculatorService* statsCalculators = nullptr;
  timereducer::ZonesProgressTimeReducerUseCases* progressTimeReducerUseCases = nullptr;
  zones::Secondary::ITimeToGemsSystem* timeToGems = nullptr;
  cases::items::IItemsSystem* itemsSystem = nullptr;
  zentaro::zones::IZonesSystem* zonesSystem = nullptr;
  // Takes the injector to fill the pointers above, so it belongs before the first model is built
  // from this struct.
  void Resolve(engine::Injector& injector);
};

// Stateless helpers, which let different zone models derive the same name, text and colour from a
// controller without sharing a base class.
class UIZonesUtils {
 public:
  static std::string GetZoneName(const zones::domain::VexmoorZoneController& zone);
  static std::string GetZoneDescription(const zones::domain::VexmoorZoneController& zone);
  // Returns a string and not a sprite, so getting the picture itself is a separate step for the
  // caller.
  static std::string GetZoneBuildImage(const zones::domain::VexmoorZoneController& zone);
  static engine::Color GetTitleTabColor(const zones::domain::VexmoorZoneController& zone,
                                        zones::Secondary::IColorLibrary* colorLibrary);
};

// The values of a zone's next level and its running build, which every zone screen shows.
template <class TModel>
class ZoneBuildModel : public TModel {
 public:
  // The zone is kept by reference and the services by value. The model therefore depends on the
  // controller's lifetime, but not on that of the service that made it.
  ZoneBuildModel(zones::domain::VexmoorZoneController& zone, ZoneModelServices services) : _zone(zone), s(services) {}

  std::string GetZoneId() override;
  // Goes through the virtual GetZoneId, so both interfaces name the same zone even if a derived
  // class overrides that one.
  std::string GetId() override { return GetZoneId(); }
  // From here on most members are declared without a body. As this is a template, their
  // definitions must be visible where it is instantiated, or be explicitly instantiated in the
  // source file that holds them.
  double GetBuildMoneyAmount() override;
  std::string GetZoneBuildDuration() override;
  bool IsAtLevelRequired() override;
  int GetLevelRequired() override;
  engine::Color GetTitleTabColor() override;
  bool IsZoneBuilding() override;
  std::string GetBuildingTimeLeft() override;
  int GetAccelerateBuildCost() override;
  bool HasReachedMaximumAds() override;
  bool IsInCooldown() override;
  std::string GetWatchedVideosFormatted() override;
  std::string GetCooldownTimeLeftFormatted() override;
  std::string GetReduceTimeFormatted() override;

 protected:
  // Protected, so that the derived screen models read the same controller and collaborators
  // instead of keeping second copies.
  zones::domain::VexmoorZoneController& _zone;
  ZoneModelServices s;
};

// The template derives from the interface given as its argument, so the build getters are already
// overridden there; what is left here are the four that the build screen adds.
class BuildZoneMenuModel final : public ZoneBuildModel<IBuildZoneMenuModel> {
 public:
  using ZoneBuildModel::ZoneBuildModel;
  std::string GetZoneName() override;
  std::string GetZoneDescription() override;
  std::shared_ptr<const engine::Sprite> GetZoneSprite() override;
  float GetZoneBuildProgress() override;
};

// Gets the shared build getters from the template and supplies the tier, background, item and
// improvement parts itself.
class InfoZoneMenuModel final : public ZoneBuildModel<IInfoZoneMenuModel> {
 public:
  using ZoneBuildModel::ZoneBuildModel;

  std::string GetMenuTitle() override;
  std::vector<std::string> GetZoneStats() override;
  std::string GetBackgroundPrefab() override;
  engine::Color GetBackgroundSolidColor() override;
  std::shared_ptr<const engine::Sprite> GetBackgroundGradientSprite() override;
  std::shared_ptr<IZoneItemsInfoWidgetModel> GetZoneItemsInfo() override;
  // This and the two similar forwards below give the tier interface the zone interface's answer,
  // so a tier widget and an upgrade widget bound to one model cannot disagree.
  bool IsBuilding() override { return IsZoneBuilding(); }
  bool IsMaxTier() override { return IsZoneAtMaxLevel(); }
  bool IsZoneAtMaxLevel() override;
  bool IsCompleted() override { return IsImprovementTierCompleted(); }
  bool IsImprovementTierCompleted() override;
  int GetTierRank() override;
  // Progress through the tier's improvements is separate from GetBuildProgress, which concerns the
  // running build; a view must not use one for the other.
  float GetTierProgress() override;
  float GetBuildProgress() override;
  std::vector<std::shared_ptr<IImprovementTierPrizeWidgetModel>> CreateImprovementTierPrizeWidgetModels() override;
  std::vector<std::shared_ptr<IImprovementWidgetModel>> CreateImprovementWidgetModels() override;

 private:
  // The class has no field for the tier, so getters ask for it through here and a model that stays
  // open does not hold on to the tier it was created with. The pointer does not pass ownership.
  economy::improvements::IImprovementTierController* Tier() const;
};

// Bound to one zone for life, because a reference cannot be pointed elsewhere. If another zone
// becomes the first to finish, a new model has to be created.
class BusyBuildersPopupModel final : public IBusyBuildersPopupModel {
 public:
  BusyBuildersPopupModel(zones::domain::VexmoorZoneController& zone, ZoneModelServices services)
      : _zone(zone), s(services) {}
  std::string ZoneName() override;
  // Rounding up keeps a build that is still running from reading as done: 0.4 seconds left shows
  // as 1, and 12.1 as 13.
  int RemainingTime() override;
  float BuildingProgress() override;
  double FinishPrice() override;
  std::string ZoneId() override;

 private:
  zones::domain::VexmoorZoneController& _zone;
  ZoneModelServices s;
};

class ImprovementTierPrizeWidgetModel final : public IImprovementTierPrizeWidgetModel {
 public:
  // Takes the asset provider alone instead of the whole services struct. The prize is kept by
  // reference, so it has to live as long as this model.
  ImprovementTierPrizeWidgetModel(const economy::improvements::IImprovementTierPrizeModel& prize,
                                  core::assets::IAssetProvider* assets);
  std::shared_ptr<const engine::Sprite> CurrencyIcon() override;
  std::string CurrencyQuantityFormatted() override;
  bool IsClaimed() override;
  float GetProgressNeeded() override;

 private:
  const economy::improvements::IImprovementTierPrizeModel& _prize;
  core::assets::IAssetProvider* _assetProvider;
  // Not static, so each prize model carries its own table.
  std::map<std::string, std::string> PRIZE_ICON_DICTIONARY;
};

// The item texts and pictures the zone and items screens share; sheet "ITEMS".
class UIZonesItemsUtils {
 public:
  // A single name for all items, which is why GetItemCurrencyIcon needs no item, just the
  // provider.
  static constexpr const char* CURRENCY_ICON_NAME = "icon_money";
  static std::string GetItemName(const cases::items::IItemController& item);
  // Its "{0}" is the bonus in percent, up to two decimals where needed.
  static std::string GetItemDescription(const cases::items::IItemController& item);
  static std::string GetItemLevel(const cases::items::IItemController& item);
  // "{tokens}/{tokens of the current level}".
  static std::string GetItemLevelProgressLabel(const cases::items::IItemController& item);
  static bool IsMaxed(const cases::items::IItemController& item);
  // "icon_clue_{0}" with the zone's type.
  static std::shared_ptr<const engine::Sprite> GetZoneIcon(const zones::domain::VexmoorZoneController& zone,
                                                           core::assets::IAssetProvider* assets);
  // The provider comes in as a raw pointer, and ZoneModelServices allows it to be missing, so
  // callers should be ready for a result without a picture. The same goes for the other sprite
  // helpers here.
  static std::shared_ptr<const engine::Sprite> GetItemPortrait(const cases::items::IItemController& item,
                                                               core::assets::IAssetProvider* assets);
  static std::shared_ptr<const engine::Sprite> GetItemMiniIcon(const cases::items::IItemController& item,
                                                               core::assets::IAssetProvider* assets);
  static std::shared_ptr<const engine::Sprite> GetItemCurrencyIcon(core::assets::IAssetProvider* assets);
};

// Holds the item by reference and no copy of its state. A list of these must be released before
// the items they point at.
class ZoneItemWidgetModel final : public IZoneItemWidgetModel {
 public:
  ZoneItemWidgetModel(const cases::items::IItemController& item, core::assets::IAssetProvider* assets)
      : _item(item), _assetProvider(assets) {}
  std::shared_ptr<const engine::Sprite> Icon() override;
  bool IsAssigned() override;

 private:
  const cases::items::IItemController& _item;
  core::assets::IAssetProvider* _assetProvider;
};

class ZoneItemsInfoWidgetModel final : public IZoneItemsInfoWidgetModel {
 public:
  // Looks the zone's chief up once.
  ZoneItemsInfoWidgetModel(zones::domain::VexmoorZoneController& zone, ZoneModelServices services);
  std::string ZoneId() override;
  bool IsChiefAssigned() override;
  std::string ChiefName() override;
  std::string ChiefLevel() override;
  std::shared_ptr<const engine::Sprite> ChiefPortrait() override;
  std::shared_ptr<const engine::Sprite> CurrencyIcon() override;
  std::string CurrencyQuantityFormatted() override;
  // One per bonus type but income, in the type's order; a type the zone lacks is logged and left out.
  std::vector<std::shared_ptr<IZoneItemWidgetModel>> GetItems() override;

 private:
  zones::domain::VexmoorZoneController& _zone;
  ZoneModelServices s;
  // Stays null when the constructor finds no chief, and the members that read it depend on that.
  // As the search is made once, a chief that appears later is seen by a newly built model.
  const cases::items::IItemController* _chief = nullptr;
};

// Ties one statistic of one zone to the calculator that works it out. The calculator is a plain
// pointer the model does not own, so it has to outlive the model along with the zone.
class ZoneStatWidgetModel final : public IZoneStatWidgetModel {
 public:
  ZoneStatWidgetModel(zones::domain::IZoneStatsCalculator* calculator, zones::domain::VexmoorZoneController& zone,
                      std::string stat, ZoneModelServices services)
      : _calculator(calculator), _zone(zone), _stat(std::move(stat)), s(services) {}
  std::string GetStat() override { return _stat; }
  engine::Color GetTabColor() override;
  std::string GetValueFormatted() override;
  std::string GetStatText() override;
  std::shared_ptr<const engine::Sprite> GetIcon() override;

 private:
  zones::domain::IZoneStatsCalculator* _calculator;
  zones::domain::VexmoorZoneController& _zone;
  std::string _stat;
  ZoneModelServices s;
};

class ZoneStatWidgetModelService final : public IZoneStatWidgetModelService {
 public:
  // Stores the injector in the resolver and leaves services_ with null pointers, so the service
  // can be constructed before its collaborators are available. The lookup method has to resolve
  // them before using any.
  explicit ZoneStatWidgetModelService(engine::Injector& injector) : lazy_(injector) {}
  std::shared_ptr<IZoneStatWidgetModel> GetStatWidgetModel(const std::string& zoneId,
                                                           const std::string& statId) override;

 private:
  ZoneModelServices services_;
  LazyResolver lazy_;
};

// Takes the same zone, statistic and calculator as ZoneStatWidgetModel, but presents what the next
// level adds and not the present value.
class NextLevelImprovementWidgetModel final : public INextLevelImprovementWidgetModel {
 public:
  NextLevelImprovementWidgetModel(std::string stat, zones::domain::VexmoorZoneController& zone,
                                  zones::domain::IZoneStatsCalculator* calculator, ZoneModelServices services)
      : _stat(std::move(stat)), _zone(zone), _calculator(calculator), s(services) {}
  std::string ImprovementName() override;
  std::string ImprovementValue() override;
  std::shared_ptr<const engine::Sprite> Icon() override;
  engine::Color PanelColor() override;

 private:
  std::string _stat;
  zones::domain::VexmoorZoneController& _zone;
  zones::domain::IZoneStatsCalculator* _calculator;
  ZoneModelServices s;
};

// Returns a list where ZoneStatWidgetModelService returns one model, so the caller passes just the
// zone and does not pick the statistics.
class NextLevelImprovementWidgetModelService final : public INextLevelImprovementWidgetModelService {
 public:
  explicit NextLevelImprovementWidgetModelService(engine::Injector& injector) : lazy_(injector) {}
  std::vector<std::shared_ptr<INextLevelImprovementWidgetModel>> GetNextLevelImprovementWidgetModels(
      const std::string& zoneId) override;

 private:
  ZoneModelServices services_;
  LazyResolver lazy_;
};

// An improvement of the zone's current tier.
class ImprovementWidgetModel final : public IImprovementWidgetModel {
 public:
  // Both controllers are references to objects owned elsewhere, while the statistic's id is moved
  // in and belongs to the model.
  ImprovementWidgetModel(economy::improvements::Secondary::IImprovementController& improvement,
                         zones::domain::VexmoorZoneController& zone, std::string statId, ZoneModelServices services)
      : _improvement(improvement), _zone(zone), _statId(std::move(statId)), s(services) {}
  // Also serves as the improvement id through GetImprovementId, so a change to its format changes
  // the id a view passes to LevelUpImprovement.
  std::string DynamicWidgetModelId() const override;
  bool IsCompleted() override;
  bool IsMaxed() override;
  bool IsLocked() override { return false; }
  std::string GetUnlockText() override { return ""; }
  std::string GetImprovementName() override;
  std::string GetImprovementDescription() override;
  int GetCurrentLevel() override;
  int GetMaxLevel() override;
  float GetProgress() override;
  std::string GetZoneId() override;
  std::string GetImprovementId() override { return DynamicWidgetModelId(); }
  double GetImprovementLevelUpCost() override;
  std::shared_ptr<const engine::Sprite> GetIcon() override;
  std::shared_ptr<IImprovementStatWidgetModel> CreateCurrentStatWidgetModel() override;
  std::shared_ptr<IImprovementStatWidgetModel> CreateNextStatWidgetModel() override;
  engine::Color GetImprovementPanelColor() override;
  std::string GetStat() override { return _statId; }

 private:
  // Lets the current and the next stat model share one construction path: TStat names the concrete
  // type to create, and the result is returned as the common interface.
  template <class TStat>
  std::shared_ptr<IImprovementStatWidgetModel> MakeStat();
  economy::improvements::Secondary::IImprovementController& _improvement;
  zones::domain::VexmoorZoneController& _zone;
  std::string _statId;
  ZoneModelServices s;
};

// A statistic that a later tier of the zone improves: shown locked with that tier's rank.
class NextTierImprovementWidgetModel final : public IImprovementWidgetModel {
 public:
  // Receives a static model in place of an improvement controller, so there is no level, progress
  // or price to read. It shares ownership of that model, which therefore lives on with the widget
  // model, unlike the zone.
  NextTierImprovementWidgetModel(int tierAvailable, zones::domain::VexmoorZoneController& zone, std::string statId,
                                 std::shared_ptr<economy::improvements::Secondary::IImprovementStaticModel> staticModel,
                                 ZoneModelServices services)
      : _tierAvailable(tierAvailable), _zone(zone), _statId(std::move(statId)), _staticModel(std::move(staticModel)),
        s(services) {}
  std::string DynamicWidgetModelId() const override;
  bool IsCompleted() override { return false; }
  bool IsMaxed() override { return false; }
  bool IsLocked() override { return true; }
  // The one place where the locked state needs words: it has _tierAvailable to tell the player
  // which tier brings the improvement.
  std::string GetUnlockText() override;
  std::string GetImprovementName() override;
  std::string GetImprovementDescription() override;
  int GetCurrentLevel() override { return 0; }
  int GetMaxLevel() override { return 0; }
  float GetProgress() override { return 0; }
  std::string GetZoneId() override;
  std::string GetImprovementId() override { return DynamicWidgetModelId(); }
  double GetImprovementLevelUpCost() override { return 0; }
  std::shared_ptr<const engine::Sprite> GetIcon() override;
  // With no controller behind this improvement there are no current or next values to compare, so
  // both stat models are null.
  std::shared_ptr<IImprovementStatWidgetModel> CreateCurrentStatWidgetModel() override { return nullptr; }
  std::shared_ptr<IImprovementStatWidgetModel> CreateNextStatWidgetModel() override { return nullptr; }
  engine::Color GetImprovementPanelColor() override;
  std::string GetStat() override { return _statId; }

 private:
  int _tierAvailable;
  zones::domain::VexmoorZoneController& _zone;
  std::string _statId;
  std::shared_ptr<economy::improvements::Secondary::IImprovementStaticModel> _staticModel;
  ZoneModelServices s;
};

// Keeps one set of collaborators for all its calls and copies it into every model it makes. It
// holds no models itself, so each belongs to whoever asked for it.
class UIZonesService final : public IUIZonesService {
 public:
  explicit UIZonesService(engine::Injector& injector) : lazy_(injector) {}
  std::shared_ptr<IBuildZoneMenuModel> CreateBuildZoneMenuModel(const std::string& zoneId) override;
  bool LevelUpZone(const std::string& zoneId) override;
  std::shared_ptr<IInfoZoneMenuModel> CreateInfoZoneMenuModel(const std::string& zoneId) override;
  void AccelerateZoneBuild(const std::string& zoneId, std::function<void()> onAccelerateSuccess,
                           std::function<void()> onAccelerateFail) override;
  // Returns nothing, so a caller learns whether the build was cut by reading the time left or the
  // watched count again.
  void ReduceBuildTime(const std::string& zoneId) override;
  std::shared_ptr<IBusyBuildersPopupModel> CreateBusyBuildersPopupModel() override;
  // Needs no id, as the service picks the zone, and gives the same model type as
  // CreateInfoZoneMenuModel, so one screen can show either.
  std::shared_ptr<IInfoZoneMenuModel> CreateInfoZoneMenuModelForOffice() override;

 private:
  // Returns a pointer and not a reference so that an unknown id can be reported as null. It relies
  // on the collaborators, so Resolve has to come first.
  zones::domain::VexmoorZoneController* Find(const std::string& zoneId);
  void Resolve();
  ZoneModelServices services_;
  LazyResolver lazy_;
};

// Passes on a command and builds no models, so it keeps a single use-case pointer in place of the
// whole ZoneModelServices.
class UIImprovementsService final : public IUIImprovementsService {
 public:
  explicit UIImprovementsService(engine::Injector& injector) : lazy_(injector) {}
  bool LevelUpImprovement(const std::string& improvementId, const std::string& zoneId) override;

 private:
  // Null after construction, so it must be resolved through lazy_ before LevelUpImprovement can
  // use it. The service does not own it.
  economy::improvements::ZonesImprovementsUseCases* _useCases = nullptr;
  LazyResolver lazy_;
};

}  // namespace zentaro::vexmoor::ui
