// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "cases/clues/Clues.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::clues::CluePersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::clues::CluesSystemPersistentData);
