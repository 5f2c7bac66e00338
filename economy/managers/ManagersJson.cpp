// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "economy/managers/Managers.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::economy::managers::ManagerServicePersistentModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::economy::managers::ManagersSystemPersistentData);
