#pragma once
// What the economy needs of the modules after it (screens, the zone alerts, the top bar).
// Those modules implement these; installers bind them. Each is optional where it is used: a
// missing one reads as no refresh and no alert.
#include <string>

namespace zentaro::vexmoor::economy {

// The top bar's counters, and the resources the fly-to effects credit.
enum class eResource { MONEY = 0, GEMS = 1, BUILDER = 2, DETECTIVES = 3, PRESTIGE = 4, PLAYER_LEVEL = 5 };

// "MONEY", "GEMS", ... ; empty for a value outside the enumeration.
std::string ResourceName(eResource resource);
// The enumeration value named by `text` regardless of case; false when none is.
bool TryParseResource(const std::string& text, eResource& resource);

namespace Secondary {

class IUIEventsListener {
 public:
  virtual ~IUIEventsListener() = default;
  // The id is a currency id ("money", "gems"); the UI refreshes the counter it names.
  virtual void OnResourceChanged(const std::string& resourceId) = 0;
  virtual void OnExperienceAdded(int amount) = 0;
  virtual void OnPlayerLevelGained(int level) = 0;
};

// The screens' side of the improvement tiers: a tier prize was claimed (a gem prize once the
// server granted it), so the tier's prizes show it.
class IUIImprovementsEventsListener {
 public:
  virtual ~IUIImprovementsEventsListener() = default;
  virtual void OnImprovementTierPrizeGiven() = 0;
};

// The zones' UPGRADABLE alerts, recomputed for every built zone.
class IZonesAlertsUseCases {
 public:
  virtual ~IZonesAlertsUseCases() = default;
  virtual void UpdateUpgradableAlerts() = 0;
};

// The top bar.
class IHeader {
 public:
  virtual ~IHeader() = default;
  virtual void Refresh(eResource resource) = 0;
};

}  // namespace Secondary
}  // namespace zentaro::vexmoor::economy
