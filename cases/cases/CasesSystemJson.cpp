// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "cases/cases/CasesSystem.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::cases::StagePersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::cases::CasePersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::cases::CaseStageRewardPersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::cases::CaseCompletionRewardPersistentData);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::cases::cases::CasesSystemPersistentData);
