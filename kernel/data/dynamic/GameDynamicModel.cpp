/*
 * Keeps the game's dynamic state in thirteen sections of shared records keyed by string id, with
 * the inbox held beside them. Key lists, lookups, counts and serialized text are each taken
 * straight from one section, and the setters and removers forward to that same section. The
 * constructor seeds a main character so that there is a record to fill before any data arrives.
 * Lookups lend raw pointers into the sections, so a caller must not keep one past the removal or
 * replacement of its record.
 */
#include "kernel/data/dynamic/GameDynamicModel.h"

#include "platform/log/Log.h"

namespace zentaro::core::data {

// The JSON system is held by reference and must outlive the model. The seeded record sits under
// the same key that main_player_id starts with, so GetMainCharacter finds a record on a new model.
GameDynamicModel::GameDynamicModel(json::IJsonSystem& jsonSystem) : jsonSystem_(jsonSystem) {
  _characters.Set(kMainPlayer, std::make_shared<CharacterDynamicModel>());
}

// The list is the caller's own copy, so records may be added or removed while walking it. The
// lists below work the same way.
std::vector<std::string> GameDynamicModel::Players() const { return _players.Keys(); }
std::vector<std::string> GameDynamicModel::Characters() const {
  std::vector<std::string> ids;
  for (const auto& [id, record] : _characters) {
    // The seeded entry is filtered by the fixed key, not by main_player_id. If main_player_id
    // names another character, that character is still listed here.
    if (id != kMainPlayer) ids.push_back(id);
  }
  return ids;
}
std::vector<std::string> GameDynamicModel::Items() const { return _items.Keys(); }
std::vector<std::string> GameDynamicModel::Buildings() const { return _buildings.Keys(); }
std::vector<std::string> GameDynamicModel::Inventories() const { return _inventories.Keys(); }
std::vector<std::string> GameDynamicModel::Progress() const { return _progress.Keys(); }
std::vector<std::string> GameDynamicModel::Quests() const { return _quests.Keys(); }
std::vector<std::string> GameDynamicModel::QuestsGroups() const { return _questGroups.Keys(); }
std::vector<std::string> GameDynamicModel::Statistics() const { return _statistics.Keys(); }
std::vector<std::string> GameDynamicModel::Sales() const { return _sales.Keys(); }
std::vector<std::string> GameDynamicModel::IncrementalSales() const { return _incrementalSales.Keys(); }
std::vector<std::string> GameDynamicModel::PlayerChests() const { return _playerChests.Keys(); }
std::vector<std::string> GameDynamicModel::FreeChests() const { return _freeChests.Keys(); }

// These lookups answer null both for an unknown id and for an id held with a null record. The
// model is const here but the record is not: a change made through the pointer is a change to the
// stored record.
CharacterDynamicModel* GameDynamicModel::GetCharacter(const std::string& id) const { return Lookup(_characters, id); }
ItemDynamicModel* GameDynamicModel::GetItem(const std::string& id) const { return Lookup(_items, id); }
BuildingDynamicModel* GameDynamicModel::GetBuilding(const std::string& id) const { return Lookup(_buildings, id); }
InventoryDynamicModel* GameDynamicModel::GetInventory(const std::string& id) const { return Lookup(_inventories, id); }
// The progress section is searched by template id, so SetProgress must be given the template id as
// its key for the record to be found here.
ProgressDynamicModel* GameDynamicModel::GetProgressByTemplateId(const std::string& templateId) const { return Lookup(_progress, templateId); }
QuestDynamicModel* GameDynamicModel::GetQuest(const std::string& id) const { return Lookup(_quests, id); }
QuestGroupDynamicModel* GameDynamicModel::GetQuestGroup(const std::string& id) const { return Lookup(_questGroups, id); }
StatisticsDynamicModel* GameDynamicModel::GetStatistic(const std::string& id) const { return Lookup(_statistics, id); }
SaleDynamicModel* GameDynamicModel::GetSale(const std::string& id) const { return Lookup(_sales, id); }
IncrementalSaleDynamicModel* GameDynamicModel::GetIncrementalSale(const std::string& id) const { return Lookup(_incrementalSales, id); }
ChestDynamicModel* GameDynamicModel::GetPlayerChest(const std::string& id) const { return Lookup(_playerChests, id); }
ChestDynamicModel* GameDynamicModel::GetFreeChest(const std::string& id) const { return Lookup(_freeChests, id); }
// Hands out a share of ownership instead of a borrowed pointer, so the chest stays alive for the
// holder even after the model drops it. Comparing the held pointer with a fresh answer shows
// whether the model still keeps that same chest.
std::shared_ptr<ChestDynamicModel> GameDynamicModel::GetPlayerChestRecord(const std::string& id) const {
  const auto* held = _playerChests.Find(id);
  // Find gives a pointer to the stored shared_ptr, or null for an unknown id, so it has to be
  // tested before it is dereferenced.
  return held ? *held : nullptr;
}
std::shared_ptr<ChestDynamicModel> GameDynamicModel::GetFreeChestRecord(const std::string& id) const {
  const auto* held = _freeChests.Find(id);
  return held ? *held : nullptr;
}

// The setters take the record by shared_ptr, and a caller that keeps its own copy goes on sharing
// the record with the model. The key is used as given and is not compared with any id inside the
// record, and a null record is passed on unchecked; lookups then report it as absent.
void GameDynamicModel::SetPlayer(const std::string& id, std::shared_ptr<PlayerDynamicModel> record) { _players.Set(id, std::move(record)); }
void GameDynamicModel::SetCharacter(const std::string& id, std::shared_ptr<CharacterDynamicModel> record) { _characters.Set(id, std::move(record)); }
void GameDynamicModel::SetItem(const std::string& id, std::shared_ptr<ItemDynamicModel> record) { _items.Set(id, std::move(record)); }
void GameDynamicModel::SetBuilding(const std::string& id, std::shared_ptr<BuildingDynamicModel> record) { _buildings.Set(id, std::move(record)); }
void GameDynamicModel::SetInventory(const std::string& id, std::shared_ptr<InventoryDynamicModel> record) { _inventories.Set(id, std::move(record)); }
void GameDynamicModel::SetProgress(const std::string& id, std::shared_ptr<ProgressDynamicModel> record) { _progress.Set(id, std::move(record)); }
void GameDynamicModel::SetQuest(const std::string& id, std::shared_ptr<QuestDynamicModel> record) { _quests.Set(id, std::move(record)); }
void GameDynamicModel::SetQuestsGroup(const std::string& id, std::shared_ptr<QuestGroupDynamicModel> record) { _questGroups.Set(id, std::move(record)); }
void GameDynamicModel::SetStatistic(const std::string& id, std::shared_ptr<StatisticsDynamicModel> record) { _statistics.Set(id, std::move(record)); }
void GameDynamicModel::SetSale(const std::string& id, std::shared_ptr<SaleDynamicModel> record) { _sales.Set(id, std::move(record)); }
void GameDynamicModel::SetIncrementalSale(const std::string& id, std::shared_ptr<IncrementalSaleDynamicModel> record) { _incrementalSales.Set(id, std::move(record)); }
void GameDynamicModel::SetPlayerChest(const std::string& id, std::shared_ptr<ChestDynamicModel> record) { _playerChests.Set(id, std::move(record)); }
void GameDynamicModel::SetFreeChest(const std::string& id, std::shared_ptr<ChestDynamicModel> record) { _freeChests.Set(id, std::move(record)); }

// Removing drops the model's share of a record. If no one else holds a share, the record is
// destroyed and raw pointers from the matching lookup dangle.
void GameDynamicModel::RemovePlayer(const std::string& id) { _players.Remove(id); }
// Removing the id that main_player_id names makes GetMainCharacter answer null until a record is
// set under that id again.
void GameDynamicModel::RemoveCharacter(const std::string& id) { _characters.Remove(id); }
void GameDynamicModel::RemoveItem(const std::string& id) { _items.Remove(id); }
void GameDynamicModel::RemoveBuilding(const std::string& id) { _buildings.Remove(id); }
void GameDynamicModel::RemoveInventory(const std::string& id) { _inventories.Remove(id); }
void GameDynamicModel::RemoveProgress(const std::string& id) { _progress.Remove(id); }
void GameDynamicModel::RemoveQuest(const std::string& id) { _quests.Remove(id); }
void GameDynamicModel::RemoveQuestsGroup(const std::string& id) { _questGroups.Remove(id); }
void GameDynamicModel::RemoveStatistic(const std::string& id) { _statistics.Remove(id); }
void GameDynamicModel::RemoveSale(const std::string& id) { _sales.Remove(id); }
void GameDynamicModel::RemoveIncrementalSale(const std::string& id) { _incrementalSales.Remove(id); }
void GameDynamicModel::RemovePlayerChest(const std::string& id) { _playerChests.Remove(id); }
void GameDynamicModel::RemoveFreeChest(const std::string& id) { _freeChests.Remove(id); }

int32_t GameDynamicModel::GetPlayerCount() const { return static_cast<int32_t>(_players.Size()); }
// Counts each stored entry, including the seeded one that Characters leaves out. With the seeded
// record and two others, this gives 3 while Characters lists 2 ids.
int32_t GameDynamicModel::GetCharacterCount() const { return static_cast<int32_t>(_characters.Size()); }
int32_t GameDynamicModel::GetItemCount() const { return static_cast<int32_t>(_items.Size()); }
int32_t GameDynamicModel::GetBuildingCount() const { return static_cast<int32_t>(_buildings.Size()); }
int32_t GameDynamicModel::GetInventoryCount() const { return static_cast<int32_t>(_inventories.Size()); }
int32_t GameDynamicModel::GetProgressCount() const { return static_cast<int32_t>(_progress.Size()); }
int32_t GameDynamicModel::GetQuestsCount() const { return static_cast<int32_t>(_quests.Size()); }
int32_t GameDynamicModel::GetQuestsGroupsCount() const { return static_cast<int32_t>(_questGroups.Size()); }
int32_t GameDynamicModel::GetStatisticsCount() const { return static_cast<int32_t>(_statistics.Size()); }
int32_t GameDynamicModel::GetSalesCount() const { return static_cast<int32_t>(_sales.Size()); }
int32_t GameDynamicModel::GetIncrementalSalesCount() const { return static_cast<int32_t>(_incrementalSales.Size()); }
int32_t GameDynamicModel::GetPlayerChestsCount() const { return static_cast<int32_t>(_playerChests.Size()); }
int32_t GameDynamicModel::GetFreeChestsCount() const { return static_cast<int32_t>(_freeChests.Size()); }

// Each of these writes one whole section through Serialize, which logs a failure and answers an
// empty string, so an empty result means an error and not an empty section.
std::string GameDynamicModel::GetSerializedPlayerData() const { return Serialize(_players); }
std::string GameDynamicModel::GetSerializedCharacterData() const { return Serialize(_characters); }
std::string GameDynamicModel::GetSerializedItemsData() const { return Serialize(_items); }
std::string GameDynamicModel::GetSerializedBuildingsData() const { return Serialize(_buildings); }
std::string GameDynamicModel::GetSerializedInventoryData() const { return Serialize(_inventories); }
std::string GameDynamicModel::GetSerializedProgressData() const { return Serialize(_progress); }
std::string GameDynamicModel::GetSerializedQuestsData() const { return Serialize(_quests); }
std::string GameDynamicModel::GetSerializedQuestsGroupsData() const { return Serialize(_questGroups); }
std::string GameDynamicModel::GetSerializedStatisticsData() const { return Serialize(_statistics); }
std::string GameDynamicModel::GetSerializedSalesData() const { return Serialize(_sales); }
std::string GameDynamicModel::GetSerializedIncrementalSalesData() const { return Serialize(_incrementalSales); }
std::string GameDynamicModel::GetSerializedPlayerChestData() const { return Serialize(_playerChests); }
std::string GameDynamicModel::GetSerializedFreeChestData() const { return Serialize(_freeChests); }

// An absent player is answered with null, like every other lookup, so a reply that
// lacks the record cannot take the game down.
PlayerDynamicModel* GameDynamicModel::GetPlayer(const std::string& id) const {
  // An id held with a null record also falls through to the error below. The other record lookups
  // stay silent when they find nothing.
  if (PlayerDynamicModel* player = Lookup(_players, id)) return player;
  engine::Log::Error("#DynamicModel# Missing player with id " + id);
  return nullptr;
}

// Inventories are keyed by their own id, so finding one by template means walking the section. If
// several share a template, the first in the section's iteration order wins.
InventoryDynamicModel* GameDynamicModel::GetInventoryByTemplateId(const std::string& templateId) const {
  for (const auto& [id, inventory] : _inventories) {
    // A null record can be stored through SetInventory, so the pointer is tested before its
    // template is read.
    if (inventory && inventory->templateId == templateId) return inventory.get();
  }
  return nullptr;
}

int32_t GameDynamicModel::GetProgressLevel(const std::string& templateId) const {
  // Uses the silent lookup, so asking for the level of something with no progress yet leaves no
  // trace in the log.
  const ProgressDynamicModel* progress = Lookup(_progress, templateId);
  return progress ? progress->currentLevel : -1;
}

// Copies the contents across instead of swapping the pointer, so pointers from GetInbox and
// subscriptions to the held message count stay valid.
void GameDynamicModel::ReplaceInbox(InBoxModel fresh) {
  // The inbox member is public and may have been reset, so it is created again when null.
  if (!inbox) inbox = std::make_shared<InBoxModel>();
  inbox->last_refresh = fresh.last_refresh;
  inbox->messages = std::move(fresh.messages);
  // Goes through SetValue because assigning the whole model would replace the counter others are
  // subscribed to. It comes last so that a subscriber told of a change from 3 to 5 already finds
  // the new messages in place.
  inbox->message_count.SetValue(fresh.message_count.Value());
}

// Follows main_player_id as it is now, not the fixed key, so it answers null when that id names no
// stored character.
CharacterDynamicModel* GameDynamicModel::GetMainCharacter() const { return Lookup(_characters, main_player_id); }

std::vector<BuildingDynamicModel*> GameDynamicModel::GetBuildingsArray() const {
  std::vector<BuildingDynamicModel*> buildings;
  // Null records are not filtered out: the result has one entry per stored building, in section
  // order, and an entry may be null.
  for (const auto& [id, building] : _buildings) buildings.push_back(building.get());
  return buildings;
}

// Empties the thirteen sections only. The inbox, the friend lists and main_player_id keep their
// values, so inbox subscribers are undisturbed.
void GameDynamicModel::Clear() {
  _players.Clear();
  _characters.Clear();
  _items.Clear();
  _buildings.Clear();
  _inventories.Clear();
  _progress.Clear();
  _quests.Clear();
  _questGroups.Clear();
  _statistics.Clear();
  _sales.Clear();
  _incrementalSales.Clear();
  _playerChests.Clear();
  _freeChests.Clear();
}

}  // namespace zentaro::core::data
