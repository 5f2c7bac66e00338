// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "economy/playerlevel/PlayerLevel.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::economy::playerlevel::PlayerLevelSystemPersistentData);
