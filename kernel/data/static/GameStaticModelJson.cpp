// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::GameDataDocument);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::GameStaticModel<>);
