// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "kernel/data/records/GachaPrizesModel.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::core::GachaPrizesModel);
