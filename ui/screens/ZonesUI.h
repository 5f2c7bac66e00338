/*
 * Splits what the zone-info screen needs into small interfaces, one per kind of widget, which a
 * single menu model implements together so that its answers come from the same zone. Improvements
 * share one interface with two implementations: one over a live improvement controller, and a
 * locked one for a stat that a later tier brings. The two services take ids, find the domain
 * objects on first use and pass actions on to the use cases. Models hold references to controllers
 * they do not own, so they must be dropped before those controllers go away.
 */
#pragma once
// What the zone-info screen reads of a zone and its improvement tier, as live models over the
// zone's controller, and the ports that carry the player's choices back to the domain.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/math/Color.h"
#include "platform/resources/Sprite.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/framework/game/UIExtensions.h"

namespace zentaro::zones {
// This namespace is zentaro::zones, separate from the zentaro::vexmoor::zones further down. The
// header uses these classes only through pointers and references, so the declarations are enough
// and the full headers stay in the source file.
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
}

namespace zentaro::vexmoor::timereducer {
class ZonesProgressTimeReducerUseCases;
}

namespace zentaro::vexmoor::economy::improvements {
class IImprovementsSystem;
class ZonesImprovementsUseCases;
class IImprovementTierController;
namespace Secondary {
class IImprovementController;
}
}  // namespace zentaro::vexmoor::economy::improvements

namespace zentaro::vexmoor::ui {

// One improvement as its widget shows it. Widgets should ask IsLocked first, because a locked
// improvement has no levels, no cost and no stat models.
class IImprovementWidgetModel : public IDynamicWidgetModel {
 public:
  virtual bool IsCompleted() = 0;
  // True when the improvement cannot be levelled up further; a locked one answers false.
  virtual bool IsMaxed() = 0;
  virtual bool IsLocked() = 0;
  // Empty unless the improvement is locked.
  virtual std::string GetUnlockText() = 0;
  virtual std::string GetImprovementName() = 0;
  virtual std::string GetImprovementDescription() = 0;
  virtual int GetCurrentLevel() = 0;
  virtual int GetMaxLevel() = 0;
  // Level divided by maximum level, from 0 for a locked improvement up to 1 at the maximum.
  virtual float GetProgress() = 0;
  virtual std::string GetZoneId() = 0;
  virtual std::string GetImprovementId() = 0;
  virtual double GetImprovementLevelUpCost() = 0;
  virtual std::shared_ptr<const engine::Sprite> GetIcon() = 0;
  // Null for a locked improvement, as is the next-stat model below, so test before use.
  virtual std::shared_ptr<IImprovementStatWidgetModel> CreateCurrentStatWidgetModel() = 0;
  virtual std::shared_ptr<IImprovementStatWidgetModel> CreateNextStatWidgetModel() = 0;
  virtual engine::Color GetImprovementPanelColor() = 0;
  virtual std::string GetStat() = 0;
};

// The state of the zone's current improvement tier together with its build, for the widget that
// draws both.
class IImprovementTierWidgetModel {
 public:
  virtual ~IImprovementTierWidgetModel() = default;
  virtual bool IsBuilding() = 0;
  virtual bool IsMaxTier() = 0;
  virtual bool IsCompleted() = 0;
  // Counted from 1; 0 when the zone has no known tier.
  virtual int GetTierRank() = 0;
  virtual float GetTierProgress() = 0;
  // Reads 1 when no build is running, so IsBuilding must be asked to tell a finished build from an
  // idle zone.
  virtual float GetBuildProgress() = 0;
};

// The zone's next level: its money cost, build time and the player level it needs.
// A zone build's video speed-up as its widget shows it.
class IProgressTimeReducerWidgetModel {
 public:
  virtual ~IProgressTimeReducerWidgetModel() = default;
  // The zone's id.
  virtual std::string GetId() = 0;
  virtual bool HasReachedMaximumAds() = 0;
  // Asked separately from HasReachedMaximumAds, since a zone may still have videos left while it
  // waits.
  virtual bool IsInCooldown() = 0;
  // "{watched}/{limit}".
  virtual std::string GetWatchedVideosFormatted() = 0;
  virtual std::string GetCooldownTimeLeftFormatted() = 0;
  // "UI_ADVANCE", a blank and the time one video cuts.
  virtual std::string GetReduceTimeFormatted() = 0;
};

// The bases are virtual so that a model reaching them by more than one path still holds a single
// copy and has one answer for each question.
class IBuildZoneWidgetModel : public virtual IProgressTimeReducerWidgetModel {
 public:
  virtual std::string GetZoneId() = 0;
  virtual double GetBuildMoneyAmount() = 0;
  virtual std::string GetZoneBuildDuration() = 0;
  // Tells whether the player's level is high enough for the zone's next level; GetLevelRequired
  // gives the level to show when it is not.
  virtual bool IsAtLevelRequired() = 0;
  virtual int GetLevelRequired() = 0;
  virtual engine::Color GetTitleTabColor() = 0;
  virtual bool IsZoneBuilding() = 0;
  // The text for zero seconds when the zone is not building.
  virtual std::string GetBuildingTimeLeft() = 0;
  // Price in gems to finish the running build; 0 also when the build use cases are not resolved.
  virtual int GetAccelerateBuildCost() = 0;
};

class IUpgradeZoneWidgetModel : public virtual IBuildZoneWidgetModel {
 public:
  virtual bool IsImprovementTierCompleted() = 0;
  virtual bool IsZoneAtMaxLevel() = 0;
  // Makes new model objects on each call, unlocked and locked ones mixed in the order of the
  // zone's stats. Call it again after the tier changes, because the models made earlier stay tied
  // to the improvements they were built from.
  virtual std::vector<std::shared_ptr<IImprovementWidgetModel>> CreateImprovementWidgetModels() = 0;
};

// Joins the tier view and the upgrade view, so the menu can hand one object to all its widgets.
class IInfoZoneMenuModel : public IImprovementTierWidgetModel, public IUpgradeZoneWidgetModel {
 public:
  virtual std::string GetMenuTitle() = 0;
  virtual std::vector<std::string> GetZoneStats() = 0;
};

// Names zones by id, so callers need no access to their controllers.
class IUIZonesService {
 public:
  virtual ~IUIZonesService() = default;
  // True when the build started; false for a missing zone or a failed check.
  virtual bool LevelUpZone(const std::string& zoneId) = 0;
  // Null when the zone is missing.
  virtual std::shared_ptr<IInfoZoneMenuModel> CreateInfoZoneMenuModel(const std::string& zoneId) = 0;
  virtual void AccelerateZoneBuild(const std::string& zoneId, std::function<void()> onAccelerateSuccess,
                                   std::function<void()> onAccelerateFail) = 0;
  // After the build video was watched: cuts the build by its tier's reduction when the zone
  // builds, is not cooling down and has videos left.
  virtual void ReduceBuildTime(const std::string& zoneId) = 0;
};

class IUIImprovementsService {
 public:
  virtual ~IUIImprovementsService() = default;
  // False when the improvement could not be levelled up or the use case is not resolved.
  virtual bool LevelUpImprovement(const std::string& improvementId, const std::string& zoneId) = 0;
};

// The collaborators every zone model reads; any may be missing (no icon, default colour).
struct ZoneModelServices {
  // These are borrowed pointers: copying the struct into each model is cheap, but the services and
  // the container must outlive all the models.
  engine::DiContainer* container = nullptr;
  economy::improvements::IImprovementsSystem* improvementsSystem = nullptr;
  core::assets::IAssetProvider* assetProvider = nullptr;
  zones::Secondary::IColorLibrary* colorLibrary = nullptr;
  zones::usecases::BuildZonesUseCases* buildZonesUseCases = nullptr;
  zones::usecases::UIZoneStatsUseCases* uiZoneStatsUseCases = nullptr;
  zones::domain::IZonesStatsCalculatorService* statsCalculators = nullptr;
  timereducer::ZonesProgressTimeReducerUseCases* progressTimeReducerUseCases = nullptr;
  // Sets every field above; until it runs they are all null.
  void Resolve(engine::Injector& injector);
};

class UIZonesUtils {
 public:
  static std::string GetZoneName(const zones::domain::VexmoorZoneController& zone);
  // The library is passed in and may be null, which gives a default-built colour.
  static engine::Color GetTitleTabColor(const zones::domain::VexmoorZoneController& zone,
                                        zones::Secondary::IColorLibrary* colorLibrary);
};

// Stores no zone state of its own, only the zone reference and the services, so its answers change
// as the zone does.
class InfoZoneMenuModel final : public IInfoZoneMenuModel {
 public:
  InfoZoneMenuModel(zones::domain::VexmoorZoneController& zone, ZoneModelServices services)
      : _zone(zone), s(services) {}

  std::string GetZoneId() override;
  // The video widget asks for the id under this name; forwarding keeps it equal to GetZoneId.
  std::string GetId() override { return GetZoneId(); }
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

  std::string GetMenuTitle() override;
  std::vector<std::string> GetZoneStats() override;
  // This and the two forwards below answer the tier interface with the upgrade interface's checks,
  // so the two views cannot disagree.
  bool IsBuilding() override { return IsZoneBuilding(); }
  bool IsMaxTier() override { return IsZoneAtMaxLevel(); }
  bool IsZoneAtMaxLevel() override;
  // Means that the improvement tier is completed, not that the zone's build is finished or its top
  // level reached.
  bool IsCompleted() override { return IsImprovementTierCompleted(); }
  bool IsImprovementTierCompleted() override;
  int GetTierRank() override;
  float GetTierProgress() override;
  float GetBuildProgress() override;
  std::vector<std::shared_ptr<IImprovementWidgetModel>> CreateImprovementWidgetModels() override;

 private:
  // May return null, so each caller must check it.
  economy::improvements::IImprovementTierController* Tier() const;
  zones::domain::VexmoorZoneController& _zone;
  ZoneModelServices s;
};

// An improvement of the zone's current tier.
class ImprovementWidgetModel final : public IImprovementWidgetModel {
 public:
  // The improvement and the zone are kept by reference and must outlive the model; the stat id is
  // kept by value.
  ImprovementWidgetModel(economy::improvements::Secondary::IImprovementController& improvement,
                         zones::domain::VexmoorZoneController& zone, std::string statId, ZoneModelServices services)
      : _improvement(improvement), _zone(zone), _statId(std::move(statId)), s(services) {}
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
  // The static model's id serves both as the improvement's id, which the level-up call needs, and
  // as the widget's id.
  std::string GetImprovementId() override { return DynamicWidgetModelId(); }
  double GetImprovementLevelUpCost() override;
  std::shared_ptr<const engine::Sprite> GetIcon() override;
  std::shared_ptr<IImprovementStatWidgetModel> CreateCurrentStatWidgetModel() override;
  std::shared_ptr<IImprovementStatWidgetModel> CreateNextStatWidgetModel() override;
  engine::Color GetImprovementPanelColor() override;
  std::string GetStat() override { return _statId; }

 private:
  // Defined in the source file, so it can be used only there, where both of its uses are.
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
  // tierAvailable is the tier's index counted from 0 in the zone's list, and staticModel must not
  // be null.
  NextTierImprovementWidgetModel(int tierAvailable, zones::domain::VexmoorZoneController& zone, std::string statId,
                                 std::shared_ptr<economy::improvements::Secondary::IImprovementStaticModel> staticModel,
                                 ZoneModelServices services)
      : _tierAvailable(tierAvailable), _zone(zone), _statId(std::move(statId)), _staticModel(std::move(staticModel)),
        s(services) {}
  std::string DynamicWidgetModelId() const override;
  // Fixed at false, since levels are 0 of 0 here and the 0 >= 0 comparison used for a live
  // improvement would call it completed.
  bool IsCompleted() override { return false; }
  bool IsMaxed() override { return false; }
  bool IsLocked() override { return true; }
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
  std::shared_ptr<IImprovementStatWidgetModel> CreateCurrentStatWidgetModel() override { return nullptr; }
  std::shared_ptr<IImprovementStatWidgetModel> CreateNextStatWidgetModel() override { return nullptr; }
  engine::Color GetImprovementPanelColor() override;
  std::string GetStat() override { return _statId; }

 private:
  int _tierAvailable;
  zones::domain::VexmoorZoneController& _zone;
  std::string _statId;
  // Shared ownership keeps the static model alive for as long as the widget model needs it.
  std::shared_ptr<economy::improvements::Secondary::IImprovementStaticModel> _staticModel;
  ZoneModelServices s;
};

class UIZonesService final : public IUIZonesService {
 public:
  // Only passes the injector to the lazy resolver; the service pointers stay null until the first
  // Find.
  explicit UIZonesService(engine::Injector& injector) : lazy_(injector) {}
  bool LevelUpZone(const std::string& zoneId) override;
  std::shared_ptr<IInfoZoneMenuModel> CreateInfoZoneMenuModel(const std::string& zoneId) override;
  void AccelerateZoneBuild(const std::string& zoneId, std::function<void()> onAccelerateSuccess,
                           std::function<void()> onAccelerateFail) override;
  void ReduceBuildTime(const std::string& zoneId) override;

 private:
  // Each public method starts here, since this call also resolves the services. Null when the zone
  // is missing.
  zones::domain::VexmoorZoneController* Find(const std::string& zoneId);
  // Written out in full because plain zones would mean zentaro::vexmoor::zones inside this
  // namespace.
  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
  // Filled by the first Find and copied into each menu model from then on.
  ZoneModelServices services_;
  LazyResolver lazy_;
};

class UIImprovementsService final : public IUIImprovementsService {
 public:
  explicit UIImprovementsService(engine::Injector& injector) : lazy_(injector) {}
  bool LevelUpImprovement(const std::string& improvementId, const std::string& zoneId) override;

 private:
  // Null until the first level-up request, and afterwards too if the use case is not bound; the
  // request then returns false.
  economy::improvements::ZonesImprovementsUseCases* _useCases = nullptr;
  LazyResolver lazy_;
};

}  // namespace zentaro::vexmoor::ui
