#pragma once
// Money and player-level changes reach the zones' upgrade markers through this port: the
// alerts live in the people module, which comes before the economy and can't implement its
// interface.
#include "economy/Secondary.h"
#include "platform/di/DiContainer.h"

namespace zentaro::vexmoor::alerts {
class ZonesAlertsUseCases;
}

namespace zentaro::vexmoor::economy {

class ZoneAlertsPort final : public Secondary::IZonesAlertsUseCases {
 public:
  explicit ZoneAlertsPort(engine::Injector& injector) : container_(&injector.Container()) {}
  void UpdateUpgradableAlerts() override;

 private:
  // Looked up on first use: the alerts are installed by the scene after the economy.
  engine::DiContainer* container_;
  alerts::ZonesAlertsUseCases* alerts_ = nullptr;
};

}  // namespace zentaro::vexmoor::economy
