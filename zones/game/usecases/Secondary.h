#pragma once
// What the zones' use cases and services need of the modules after them (economy, screens,
// scripts, ads and analytics, cases, people). Those modules implement these; installers bind
// them. Every one is optional where it is used: a missing module reads as no bonus, no
// money, no menu.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace zentaro::zones {
class ZoneController;
}

namespace zentaro::vexmoor::zones::domain {
class VexmoorZoneController;
}

namespace zentaro::vexmoor::zones::Secondary {

// ---- economy ----

class ICurrencyController {
 public:
  virtual ~ICurrencyController() = default;
  virtual bool CanAffordCurrencyPrice(double amount) const = 0;
  // False, and nothing spent, when the amount is short.
  virtual bool SpendAmount(double amount, const std::string& itemType, const std::string& itemId,
                           const std::string& tag) = 0;
  virtual void AddAmount(double amount, const std::string& itemType, const std::string& itemId,
                         const std::string& tag) = 0;
};

class ICurrenciesSystem {
 public:
  virtual ~ICurrenciesSystem() = default;
  virtual ICurrencyController* MoneyController() = 0;
};

class ITimeToGemsSystem {
 public:
  virtual ~ITimeToGemsSystem() = default;
  virtual int GetGemsCost(float time) = 0;
};

// With enough gems spends them and calls success later; otherwise calls failure at once.
class IPremiumCurrencyUseCases {
 public:
  virtual ~IPremiumCurrencyUseCases() = default;
  virtual void SpendGems(int amount, const std::string& itemType, const std::string& itemId,
                         std::function<void()> successResponse, std::function<void()> failResponse) = 0;
};

struct ImprovementInTier {
  std::string StatId;
  float ImproveFactor = 0;
};

class IImprovementTierController {
 public:
  virtual ~IImprovementTierController() = default;
  virtual bool IsCompleted() const = 0;
  // The tier's improvements in order.
  virtual std::vector<ImprovementInTier> ImprovementControllers() const = 0;
};

class IImprovementsSystem {
 public:
  virtual ~IImprovementsSystem() = default;
  virtual IImprovementTierController* GetImprovementTierController(const std::string& zoneId) = 0;
  virtual float GetMaxFactorForStatInTier(const std::string& zoneId, const std::string& tierId,
                                          const std::string& statId) = 0;
};

class IZonesImprovementsUseCases {
 public:
  virtual ~IZonesImprovementsUseCases() = default;
  virtual void CreateImprovementTier(domain::VexmoorZoneController& zone) = 0;
};

class IBonusesSystem {
 public:
  virtual ~IBonusesSystem() = default;
  virtual float GetBonus(const std::string& id, const std::string& bonusId) = 0;
  virtual void AddBonus(const std::string& id, const std::string& bonusId, float amount) = 0;
};

enum class eManagerType { NO_ADS = 0, INCOME = 1, LAB_PROCESSING_SPEED = 2, OFFLINE = 3 };

class IManagersSystem {
 public:
  virtual ~IManagersSystem() = default;
  virtual float GetUnlockedManagerBonusByType(eManagerType type) = 0;
};

class IPlayerLevelSystem {
 public:
  virtual ~IPlayerLevelSystem() = default;
  virtual int CurrentLevel() const = 0;
  virtual int32_t ExperienceLeftForNextLevel() { return 0; }
};

class ICurrencyEffectsSystem {
 public:
  virtual ~ICurrencyEffectsSystem() = default;
  virtual void ShowInPosition(const std::string& currencyType, engine::Vector3 position) = 0;
};

// ---- ads and analytics ----

class IVideosProfitsService {
 public:
  virtual ~IVideosProfitsService() = default;
  // 0.5 while the video income boost has time left, else 0.
  virtual float GetProfitsBonus() = 0;
};

class IVideosSystem {
 public:
  virtual ~IVideosSystem() = default;
  virtual IVideosProfitsService* VideosProfitsService() = 0;
};

class IZonesAnalytics {
 public:
  virtual ~IZonesAnalytics() = default;
  // "ZONE_{0}_LEVEL_{1}" with the zone's id and level.
  virtual void SendZoneLevel(zentaro::zones::ZoneController& zone) = 0;
};

// ---- screens ----

class IUIEventsListener {
 public:
  virtual ~IUIEventsListener() = default;
  virtual void OnZoneBuildFinished(const std::string& zoneId) = 0;
};

class IColorLibrary {
 public:
  virtual ~IColorLibrary() = default;
  // White for a key it lacks.
  virtual engine::Color GetAssociatedColor(const std::string& key) = 0;
};

// The menu controllers the zones open.
class IVexmoorUISystem {
 public:
  virtual ~IVexmoorUISystem() = default;
  virtual void ShowBuildZoneMenu(const std::string& zoneId) = 0;
  virtual void ShowOfficeMenuWithOfficeSubMenu() = 0;
  virtual void ShowInfoZoneMenu(const std::string& zoneId) = 0;
  virtual void ShowBusyBuildersPopup() = 0;
};

class IZonesAlertsUseCases {
 public:
  virtual ~IZonesAlertsUseCases() = default;
  virtual void UpdateUpgradableAlert(domain::VexmoorZoneController& zone) = 0;
};

// ---- scripts ----

class ITutorialsSystem {
 public:
  virtual ~ITutorialsSystem() = default;
  virtual bool IsAnyTutorialRunning() const = 0;
  // Empty when none runs.
  virtual std::string ActiveTutorialId() const = 0;
};

// ---- people and cases ----

class INavigation {
 public:
  virtual ~INavigation() = default;
  virtual void Teleport(engine::Vector3 position, engine::Quaternion rotation) = 0;
};

class IFsm {
 public:
  virtual ~IFsm() = default;
  virtual void SendEvent(const std::string& eventName) = 0;
  virtual void SetGlobalString(const std::string& parameterName, const std::string& value) = 0;
};

class IDetectiveController {
 public:
  virtual ~IDetectiveController() = default;
  virtual void AssignOffice(const std::string& officeId) = 0;
  virtual void SpawnInWorld() = 0;
  virtual INavigation* Navigation() = 0;
  virtual IFsm* Fsm() = 0;
};

class ICasesSystem {
 public:
  virtual ~ICasesSystem() = default;
  // The current stage's progress, 1 - clues left / clues needed; 0 without a current case.
  virtual float CurrentStageProgress() const = 0;
};

class IDetectivesSystem {
 public:
  virtual ~IDetectivesSystem() = default;
  // Null when no detective was made.
  virtual IDetectiveController* CreateDetective() = 0;
  virtual int GetNumberOfDetectives() const = 0;
};

}  // namespace zentaro::vexmoor::zones::Secondary
