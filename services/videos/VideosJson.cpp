// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "services/videos/Videos.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::videos::VideosProfitsPersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::videos::VideosSystemPersistentData);
