// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "server/economy/Spins.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::spins::SpinPersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::spins::SpinsSystemPersistentData);
