// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "zones/game/persistence/ZonesPersistence.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::zones::persistence::ZonesSystemPersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::buildjob::BuildJobSaveModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::zones::persistence::VexmoorZonePersistentData);
