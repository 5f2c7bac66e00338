// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "economy/improvements/Improvements.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::economy::improvements::ImprovementPersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::economy::improvements::ImprovementTierPersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::economy::improvements::ImprovementsSystemPersistentData);
