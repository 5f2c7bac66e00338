/*
 * Passes case events on to the office and level gains on to the zones' build indicators, and finds
 * a zone's stat calculator in the container. The office is looked up again for each case event, so
 * no pointer to it is kept between calls; when there is none, the event is logged and dropped.
 */
#include "zones/game/domain/VexmoorZonesSystem.h"

#include "platform/log/Log.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::zones::domain {

// The predicate accepts any office, so with several of them only the one FindFirst returns hears
// of the event.
OfficeController* ZonesEventsListener::FindOffice() const {
  OfficeController* office = _zonesSystem.FindFirst<OfficeController>([](const OfficeController&) { return true; });
  if (!office) engine::Log::Warning("ZonesEventsListener: no office in the bureau for a case event");
  return office;
}

void ZonesEventsListener::OnClueDelivered(const std::string& clueId, int remainingAmount) {
  if (OfficeController* office = FindOffice()) {
    office->RefreshBoard();
    office->RefreshPanel(clueId, remainingAmount);
  }
}

void ZonesEventsListener::OnClueDelivered(const std::string&) {
  if (OfficeController* office = FindOffice()) office->RefreshBoard();
}

void ZonesEventsListener::OnStageStarted(const StageClues& stageClues) {
  if (OfficeController* office = FindOffice()) office->ShowOfficePanel(stageClues);
}

void ZonesEventsListener::OnStageClosed() {
  if (OfficeController* office = FindOffice()) office->CloseOfficePanel();
}

// The new level is not handed on; each zone is only told to refresh its indicator.
void ZonesEventsListener::OnPlayerLevelGained(int) {
  for (VexmoorZoneController* zone : _zonesSystem.Find<VexmoorZoneController>(nullptr)) zone->RefreshBuildIndicator();
}

// Null when the zone has no game template or its controller type is empty, so callers must check
// the result.
IZoneStatsCalculator* ZonesStatsCalculatorService::GetZoneStatCalculator(const VexmoorZoneController& zone) {
  const VexmoorZoneStaticModel* statics = zone.VexmoorStaticModel();
  if (!statics || statics->controllerType.empty()) return nullptr;
  return _container.TryResolve<IZoneStatsCalculator>(statics->controllerType);
}

}  // namespace zentaro::vexmoor::zones::domain
