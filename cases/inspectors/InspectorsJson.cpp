// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "cases/inspectors/Inspectors.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::inspectors::InspectorPersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::inspectors::InspectorsSystemPersistentData);
