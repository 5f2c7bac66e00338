// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "kernel/data/records/CoreDynamicRecords.h"
#include "kernel/json/Json.h"

// The list has to name the same nineteen records as the one at the end of the header. A record
// declared there but left out here would compile in the files using it and fail when the program
// is linked.
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::PlayerDynamicModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::CharacterDynamicModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::ItemDynamicModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::BuildingDynamicModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::Slot);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::InventoryDynamicModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::ProgressDynamicModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::QuestDynamicModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::QuestGroupDynamicModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::StatisticsDynamicModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::SaleDynamicModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::IncrementalSaleDynamicModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::ChestDynamicModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::TextType);
// The loot entries are of type GachaPrizesModel, which comes from a header of its own and is
// therefore not listed here.
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::BodyType);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::Message);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::InBoxModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::FriendModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::SuggestedFriendsModel);
