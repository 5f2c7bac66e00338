// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "game/models/VexmoorGameRecords.h"
#include "kernel/json/Json.h"

// These lines match the VEXMOOR_JSON_EXTERN lines of the header one for one and in the same order,
// which makes a forgotten record easy to spot.
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::VexmoorGameZoneStaticModel);
// The parts of a case have lines of their own, from the innermost clue quota outwards.
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::StageClueDefinition);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::StageDefinition);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::CaseDefinition);
// Its "definition" text is read and written as a CaseDefinition, so it relies on the line above.
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::VexmoorGameCaseStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::VexmoorGameSceneStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::VexmoorGamePeopleStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::VexmoorGameCityStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::VexmoorGameImprovementStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::VexmoorGameImprovementTierStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::GameVipStaticModel);
// OnDeserialized of this record is defined in VexmoorGameRecords.cpp, not here.
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::GameTokenEntityStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::GameProgressTimeReductionTierStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::GameItemStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::GamePlayerLevelStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::GameInspectorStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::GameManagerStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::GameSaleInfoStaticModel);
// This record and the next two extend core records; their Describe calls the core one, so the
// inherited keys are covered here as well.
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::VexmoorInAppStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::GameVexmoorSpinStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::VexmoorConfigurationStaticModel);
// The one record here that holds saved progress instead of static data.
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::game::models::TokenEntityDynamicModel);
