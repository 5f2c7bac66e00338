// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "cases/detectives/Detectives.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::detectives::DetectivesPersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::detectives::DetectivesSystemPersistentData);
