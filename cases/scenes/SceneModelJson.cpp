// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "cases/scenes/SceneModel.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::scenes::SceneCluePersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::scenes::ScenePersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::scenes::ScenesSystemPersistentData);
