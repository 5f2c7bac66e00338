// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "kernel/data/records/CoreStaticRecords.h"
#include "kernel/json/Json.h"

// These are the record types that GameStaticModel<> keeps in its sections, with the checksum list
// as the one section that holds plain text instead. A record type newly used by a core section
// belongs in this list too.
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::InGameStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::InAppStaticModel);
// This type, GachaSpinStaticModel and InAppStaticModel are defaults that a game may replace in
// GameStaticModel. A replacement is a type of its own, which these lines don't cover.
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::ConfigurationStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::GachaSpinStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::BundleModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::ResourceStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::BuildingStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::CharacterStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::LevelingStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::ItemStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::InventoryStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::ChestStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::ArenaStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::QuestGroupStaticModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::QuestStaticModel);
