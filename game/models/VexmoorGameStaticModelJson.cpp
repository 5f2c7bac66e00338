// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::VexmoorGameStaticModel);
