#include "zones/game/persistence/ZonesPersistence.h"

#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::zones::persistence {

using domain::VexmoorZoneController;

ZonesSystemPersistentData VexmoorZonesPersistenceSystem::GeneratePersistentData() {
  ZonesSystemPersistentData data;
  auto zones = _zonesSystem.Find<VexmoorZoneController>([](const VexmoorZoneController& zone) {
    return zone.IsBuilt() || (zone.Build() && zone.Build()->IsBuilding());
  });
  for (VexmoorZoneController* zone : zones) {
    std::unique_ptr<zentaro::zones::ZoneSaveModel> saved = zone->Save();
    if (auto* record = dynamic_cast<VexmoorZonePersistentData*>(saved.get())) data.zones.Set(zone->Id(), *record);
  }
  return data;
}

void VexmoorZonesPersistenceSystem::LoadPersistentData(const ZonesSystemPersistentData& data) {
  auto zones = _zonesSystem.Find<VexmoorZoneController>([](const VexmoorZoneController&) { return true; });
  for (VexmoorZoneController* zone : zones)
    if (const VexmoorZonePersistentData* record = data.zones.Find(zone->Id())) zone->Load(*record);
  // After every level is known, so parents and children show the right state.
  for (VexmoorZoneController* zone : zones) zone->ShowViewCurrentLevel();
}

}  // namespace zentaro::vexmoor::zones::persistence
