/*
 * Forwards the update to the zones' alerts, repeating the lookup on each call until it finds them.
 */
#include "economy/ZoneAlertsPort.h"

#include "people/game/alerts/Alerts.h"

namespace zentaro::vexmoor::economy {

void ZoneAlertsPort::UpdateUpgradableAlerts() {
  if (!alerts_ && container_) alerts_ = container_->TryResolve<alerts::ZonesAlertsUseCases>();
  if (alerts_) alerts_->UpdateUpgradableAlerts();
}

}  // namespace zentaro::vexmoor::economy
