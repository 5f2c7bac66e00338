// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "server/quests/VexmoorQuests.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::quests::QuestPersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::quests::QuestsSystemPersistentData);
