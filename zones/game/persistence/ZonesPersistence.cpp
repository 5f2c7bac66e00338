/*
 * Collects the zones' save records, hands them back on loading, and checks a set of records
 * against the game data. Saving and loading match records to live zones by id, so a record without
 * a zone is passed over. CheckZonesRecord reads only its arguments, so it can run before any zone
 * is changed.
 */
#include "zones/game/persistence/ZonesPersistence.h"

#include <algorithm>

#include "game/save/RecordChecks.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::zones::persistence {

using domain::VexmoorZoneController;

ZonesSystemPersistentData VexmoorZonesPersistenceSystem::GeneratePersistentData() {
  ZonesSystemPersistentData data;
  // A zone still on its first build is not built yet, so the running build is asked for as well;
  // otherwise its progress would be missing from the save.
  auto zones = _zonesSystem.Find<VexmoorZoneController>([](const VexmoorZoneController& zone) {
    return zone.IsBuilt() || (zone.Build() && zone.Build()->IsBuilding());
  });
  for (VexmoorZoneController* zone : zones) {
    std::unique_ptr<zentaro::zones::ZoneSaveModel> saved = zone->Save();
    // The record is copied into the data, because the saved object is destroyed at the end of each
    // pass.
    if (auto* record = dynamic_cast<VexmoorZonePersistentData*>(saved.get())) data.zones.Set(zone->Id(), *record);
  }
  return data;
}

void VexmoorZonesPersistenceSystem::LoadPersistentData(const ZonesSystemPersistentData& data) {
  auto zones = _zonesSystem.Find<VexmoorZoneController>([](const VexmoorZoneController&) { return true; });
  // Zones without a record are not loaded, but the second loop still has them show their level.
  for (VexmoorZoneController* zone : zones)
    if (const VexmoorZonePersistentData* record = data.zones.Find(zone->Id())) zone->Load(*record);
  // After every level is known, so parents and children show the right state.
  for (VexmoorZoneController* zone : zones) zone->ShowViewCurrentLevel();
}

std::string CheckZonesRecord(const ZonesSystemPersistentData& data, const game::models::IVexmoorGameStaticModel& game) {
  using namespace save;
  // The first problem found ends the check, and its text is the result.
  for (const auto& [key, zone] : data.zones) {
    const game::models::VexmoorGameZoneStaticModel* definition = game.GetZone(key);
    if (!definition) return NotInGameData("zone", key);
    if (zone.id != key) return KeyMismatch("zone", key, zone.id);
    // An empty template id is accepted; only a named one must exist in the game data.
    if (!zone.templateId.empty() && !game.GetZone(zone.templateId)) return NotInGameData("zone template", zone.templateId);
    // A negative maximum counts as 0, so only level 0 fits. With a maximum of 3, level 3 passes
    // and 4 is reported.
    const int maxLevel = std::max(0, definition->maxLevel);
    if (!Within(zone.level, 0, maxLevel)) return OutsideRange("the level of zone " + key, zone.level, 0, maxLevel);
    if (!zone.buildJob) continue;
    for (const auto& [what, value] : {std::pair{"build duration", double(zone.buildJob->duration)},
                                      std::pair{"build time", double(zone.buildJob->timeElapsed)},
                                      std::pair{"build speed level", double(zone.buildJob->speedLevel)}})
      if (std::string problem = CheckNotNegative(std::string("the ") + what + " of zone " + key, value); !problem.empty())
        return problem;
  }
  return {};
}

}  // namespace zentaro::vexmoor::zones::persistence
