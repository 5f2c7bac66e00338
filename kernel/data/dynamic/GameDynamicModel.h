/*
 * Declares the abstract view of the game's dynamic state and the class that stores it. Callers
 * reach records through the interface by section and id, while JSON code reaches the same storage
 * through Describe, which maps each member name in the text to a field and a merge rule. Both
 * routes meet in the same shared records, so data populated from a reply is what the next lookup
 * returns. The concrete class also turns single sections back into text through the JSON system
 * given to its constructor, which must live as long as the model.
 */
#pragma once
// The player's records as the game server keeps them, section by section. Server
// replies that carry "dynamicData" populate the model in place: each section merges
// record by record (a held record keeps its identity and takes the members the reply
// names), except "sales" and "incrementalSales", which a reply replaces whole.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/collections/OrderedDictionary.h"
#include "kernel/data/records/CoreDynamicRecords.h"
#include "kernel/json/JsonInstances.h"
#include "kernel/json/JsonSystem.h"
#include "platform/log/Log.h"

namespace zentaro::core::data {

// The contract the rest of the game codes against. For each section it offers the same operations:
// list the ids, look up, set, remove, count and serialize. A new section therefore needs an entry
// in each group here, plus a field, a Describe line and a line in Clear in the concrete class.
// Inbox replacement and the friend lists are not part of it and need the concrete type.
class IGameDynamicModel {
 public:
  // Lets an implementation be destroyed correctly through a pointer to this interface.
  virtual ~IGameDynamicModel() = default;

  virtual std::vector<std::string> Players() const = 0;
  virtual std::vector<std::string> Characters() const = 0;
  virtual std::vector<std::string> Items() const = 0;
  virtual std::vector<std::string> Buildings() const = 0;
  virtual std::vector<std::string> Inventories() const = 0;
  virtual std::vector<std::string> Progress() const = 0;
  virtual std::vector<std::string> Quests() const = 0;
  virtual std::vector<std::string> QuestsGroups() const = 0;
  virtual std::vector<std::string> Statistics() const = 0;
  virtual std::vector<std::string> Sales() const = 0;
  virtual std::vector<std::string> IncrementalSales() const = 0;
  virtual std::vector<std::string> PlayerChests() const = 0;
  virtual std::vector<std::string> FreeChests() const = 0;

  // The raw pointers returned by this group are borrowed: the model owns the records, callers must
  // not delete them, and null means there is no record under that id.
  virtual PlayerDynamicModel* GetPlayer(const std::string& id) const = 0;
  virtual CharacterDynamicModel* GetCharacter(const std::string& id) const = 0;
  virtual ItemDynamicModel* GetItem(const std::string& id) const = 0;
  virtual BuildingDynamicModel* GetBuilding(const std::string& id) const = 0;
  virtual InventoryDynamicModel* GetInventory(const std::string& id) const = 0;
  // Unlike its neighbours, progress is addressed by template id, which is also the key to pass to
  // SetProgress and RemoveProgress.
  virtual ProgressDynamicModel* GetProgressByTemplateId(const std::string& templateId) const = 0;
  virtual QuestDynamicModel* GetQuest(const std::string& id) const = 0;
  virtual QuestGroupDynamicModel* GetQuestGroup(const std::string& id) const = 0;
  virtual StatisticsDynamicModel* GetStatistic(const std::string& id) const = 0;
  virtual SaleDynamicModel* GetSale(const std::string& id) const = 0;
  virtual IncrementalSaleDynamicModel* GetIncrementalSale(const std::string& id) const = 0;
  virtual ChestDynamicModel* GetPlayerChest(const std::string& id) const = 0;
  virtual ChestDynamicModel* GetFreeChest(const std::string& id) const = 0;
  // The held records themselves, for holders that must see a replaced record go.
  virtual std::shared_ptr<ChestDynamicModel> GetPlayerChestRecord(const std::string& id) const = 0;
  virtual std::shared_ptr<ChestDynamicModel> GetFreeChestRecord(const std::string& id) const = 0;

  // Ownership is shared with the caller, so a record changed after it was handed over changes in
  // the model as well.
  virtual void SetPlayer(const std::string& id, std::shared_ptr<PlayerDynamicModel> record) = 0;
  virtual void SetCharacter(const std::string& id, std::shared_ptr<CharacterDynamicModel> record) = 0;
  virtual void SetItem(const std::string& id, std::shared_ptr<ItemDynamicModel> record) = 0;
  virtual void SetBuilding(const std::string& id, std::shared_ptr<BuildingDynamicModel> record) = 0;
  virtual void SetInventory(const std::string& id, std::shared_ptr<InventoryDynamicModel> record) = 0;
  virtual void SetProgress(const std::string& id, std::shared_ptr<ProgressDynamicModel> record) = 0;
  virtual void SetQuest(const std::string& id, std::shared_ptr<QuestDynamicModel> record) = 0;
  virtual void SetQuestsGroup(const std::string& id, std::shared_ptr<QuestGroupDynamicModel> record) = 0;
  virtual void SetStatistic(const std::string& id, std::shared_ptr<StatisticsDynamicModel> record) = 0;
  virtual void SetSale(const std::string& id, std::shared_ptr<SaleDynamicModel> record) = 0;
  virtual void SetIncrementalSale(const std::string& id, std::shared_ptr<IncrementalSaleDynamicModel> record) = 0;
  virtual void SetPlayerChest(const std::string& id, std::shared_ptr<ChestDynamicModel> record) = 0;
  virtual void SetFreeChest(const std::string& id, std::shared_ptr<ChestDynamicModel> record) = 0;

  virtual void RemovePlayer(const std::string& id) = 0;
  virtual void RemoveCharacter(const std::string& id) = 0;
  virtual void RemoveItem(const std::string& id) = 0;
  virtual void RemoveBuilding(const std::string& id) = 0;
  virtual void RemoveInventory(const std::string& id) = 0;
  virtual void RemoveProgress(const std::string& id) = 0;
  virtual void RemoveQuest(const std::string& id) = 0;
  virtual void RemoveQuestsGroup(const std::string& id) = 0;
  virtual void RemoveStatistic(const std::string& id) = 0;
  virtual void RemoveSale(const std::string& id) = 0;
  virtual void RemoveIncrementalSale(const std::string& id) = 0;
  virtual void RemovePlayerChest(const std::string& id) = 0;
  virtual void RemoveFreeChest(const std::string& id) = 0;

  virtual int32_t GetPlayerCount() const = 0;
  // Includes the seeded main character entry, so it can be larger than the length of Characters.
  virtual int32_t GetCharacterCount() const = 0;
  virtual int32_t GetItemCount() const = 0;
  virtual int32_t GetBuildingCount() const = 0;
  virtual int32_t GetInventoryCount() const = 0;
  virtual int32_t GetProgressCount() const = 0;
  virtual int32_t GetQuestsCount() const = 0;
  virtual int32_t GetQuestsGroupsCount() const = 0;
  virtual int32_t GetStatisticsCount() const = 0;
  virtual int32_t GetSalesCount() const = 0;
  virtual int32_t GetIncrementalSalesCount() const = 0;
  virtual int32_t GetPlayerChestsCount() const = 0;
  virtual int32_t GetFreeChestsCount() const = 0;

  // In the implementation below, these answer an empty string when the section cannot be
  // serialized, so callers should check for that before sending or storing the text.
  virtual std::string GetSerializedPlayerData() const = 0;
  virtual std::string GetSerializedCharacterData() const = 0;
  virtual std::string GetSerializedItemsData() const = 0;
  virtual std::string GetSerializedBuildingsData() const = 0;
  virtual std::string GetSerializedInventoryData() const = 0;
  virtual std::string GetSerializedProgressData() const = 0;
  virtual std::string GetSerializedQuestsData() const = 0;
  virtual std::string GetSerializedQuestsGroupsData() const = 0;
  virtual std::string GetSerializedStatisticsData() const = 0;
  virtual std::string GetSerializedSalesData() const = 0;
  virtual std::string GetSerializedIncrementalSalesData() const = 0;
  virtual std::string GetSerializedPlayerChestData() const = 0;
  virtual std::string GetSerializedFreeChestData() const = 0;

  // Template ids need not be unique among inventories; only one match is returned even if several
  // exist.
  virtual InventoryDynamicModel* GetInventoryByTemplateId(const std::string& templateId) const = 0;
  // The record's current level, or -1 with no record.
  virtual int32_t GetProgressLevel(const std::string& templateId) const = 0;
  // Borrowed like the record pointers. The implementation answers null if its public inbox pointer
  // has been reset.
  virtual InBoxModel* GetInbox() const = 0;
  // May be null: the answer depends on a character being stored under the current main player id.
  virtual CharacterDynamicModel* GetMainCharacter() const = 0;
  // The vector belongs to the caller but the buildings in it belong to the model, so the pointers
  // should be used at once rather than kept.
  virtual std::vector<BuildingDynamicModel*> GetBuildingsArray() const = 0;

  virtual void Save() = 0;
  virtual void Clear() = 0;
};

// Stores each section as a dictionary of shared records, so a record can be held outside the model
// and still be the one that a merge updates. The fields outside the sections are public and can be
// changed without any check, which is why the code that reads them allows for null.
class GameDynamicModel : public IGameDynamicModel {
 public:
  // Records sit behind shared_ptr so that their addresses do not depend on how the dictionary
  // arranges its entries, and so that chest records can be shared with outside holders.
  template <class T>
  using Section = OrderedDictionary<std::string, std::shared_ptr<T>>;
  // One key serves three places that must agree: the record seeded by the constructor, the
  // starting value of main_player_id, and the entry that Characters hides.
  static constexpr const char* kMainPlayer = "MAIN_PLAYER";

  explicit GameDynamicModel(json::IJsonSystem& jsonSystem);

  // Selects which stored character GetMainCharacter answers with. Changing it neither creates nor
  // moves a record, so a character must also be stored under the new id.
  std::string main_player_id = kMainPlayer;
  // Starts as an empty inbox and not null, so subscribers can attach to its message count before
  // any reply arrives. To keep them attached, update it through ReplaceInbox and do not assign a
  // new pointer.
  std::shared_ptr<InBoxModel> inbox = std::make_shared<InBoxModel>();
  std::shared_ptr<FriendModel> friends = std::make_shared<FriendModel>();
  std::shared_ptr<SuggestedFriendsModel> suggested_friends = std::make_shared<SuggestedFriendsModel>();

  std::vector<std::string> Players() const override;
  std::vector<std::string> Characters() const override;
  std::vector<std::string> Items() const override;
  std::vector<std::string> Buildings() const override;
  std::vector<std::string> Inventories() const override;
  std::vector<std::string> Progress() const override;
  std::vector<std::string> Quests() const override;
  std::vector<std::string> QuestsGroups() const override;
  std::vector<std::string> Statistics() const override;
  std::vector<std::string> Sales() const override;
  std::vector<std::string> IncrementalSales() const override;
  std::vector<std::string> PlayerChests() const override;
  std::vector<std::string> FreeChests() const override;

  PlayerDynamicModel* GetPlayer(const std::string& id) const override;
  CharacterDynamicModel* GetCharacter(const std::string& id) const override;
  ItemDynamicModel* GetItem(const std::string& id) const override;
  BuildingDynamicModel* GetBuilding(const std::string& id) const override;
  InventoryDynamicModel* GetInventory(const std::string& id) const override;
  ProgressDynamicModel* GetProgressByTemplateId(const std::string& templateId) const override;
  QuestDynamicModel* GetQuest(const std::string& id) const override;
  QuestGroupDynamicModel* GetQuestGroup(const std::string& id) const override;
  StatisticsDynamicModel* GetStatistic(const std::string& id) const override;
  SaleDynamicModel* GetSale(const std::string& id) const override;
  IncrementalSaleDynamicModel* GetIncrementalSale(const std::string& id) const override;
  ChestDynamicModel* GetPlayerChest(const std::string& id) const override;
  ChestDynamicModel* GetFreeChest(const std::string& id) const override;
  // Use this in place of GetPlayerChest when the chest is kept across replies, because the shared
  // pointer keeps it alive after a removal.
  std::shared_ptr<ChestDynamicModel> GetPlayerChestRecord(const std::string& id) const override;
  std::shared_ptr<ChestDynamicModel> GetFreeChestRecord(const std::string& id) const override;

  void SetPlayer(const std::string& id, std::shared_ptr<PlayerDynamicModel> record) override;
  void SetCharacter(const std::string& id, std::shared_ptr<CharacterDynamicModel> record) override;
  void SetItem(const std::string& id, std::shared_ptr<ItemDynamicModel> record) override;
  void SetBuilding(const std::string& id, std::shared_ptr<BuildingDynamicModel> record) override;
  void SetInventory(const std::string& id, std::shared_ptr<InventoryDynamicModel> record) override;
  void SetProgress(const std::string& id, std::shared_ptr<ProgressDynamicModel> record) override;
  void SetQuest(const std::string& id, std::shared_ptr<QuestDynamicModel> record) override;
  void SetQuestsGroup(const std::string& id, std::shared_ptr<QuestGroupDynamicModel> record) override;
  void SetStatistic(const std::string& id, std::shared_ptr<StatisticsDynamicModel> record) override;
  void SetSale(const std::string& id, std::shared_ptr<SaleDynamicModel> record) override;
  void SetIncrementalSale(const std::string& id, std::shared_ptr<IncrementalSaleDynamicModel> record) override;
  void SetPlayerChest(const std::string& id, std::shared_ptr<ChestDynamicModel> record) override;
  void SetFreeChest(const std::string& id, std::shared_ptr<ChestDynamicModel> record) override;

  void RemovePlayer(const std::string& id) override;
  void RemoveCharacter(const std::string& id) override;
  void RemoveItem(const std::string& id) override;
  void RemoveBuilding(const std::string& id) override;
  void RemoveInventory(const std::string& id) override;
  void RemoveProgress(const std::string& id) override;
  void RemoveQuest(const std::string& id) override;
  void RemoveQuestsGroup(const std::string& id) override;
  void RemoveStatistic(const std::string& id) override;
  void RemoveSale(const std::string& id) override;
  void RemoveIncrementalSale(const std::string& id) override;
  void RemovePlayerChest(const std::string& id) override;
  void RemoveFreeChest(const std::string& id) override;

  int32_t GetPlayerCount() const override;
  int32_t GetCharacterCount() const override;
  int32_t GetItemCount() const override;
  int32_t GetBuildingCount() const override;
  int32_t GetInventoryCount() const override;
  int32_t GetProgressCount() const override;
  int32_t GetQuestsCount() const override;
  int32_t GetQuestsGroupsCount() const override;
  int32_t GetStatisticsCount() const override;
  int32_t GetSalesCount() const override;
  int32_t GetIncrementalSalesCount() const override;
  int32_t GetPlayerChestsCount() const override;
  int32_t GetFreeChestsCount() const override;

  std::string GetSerializedPlayerData() const override;
  std::string GetSerializedCharacterData() const override;
  std::string GetSerializedItemsData() const override;
  std::string GetSerializedBuildingsData() const override;
  std::string GetSerializedInventoryData() const override;
  std::string GetSerializedProgressData() const override;
  std::string GetSerializedQuestsData() const override;
  std::string GetSerializedQuestsGroupsData() const override;
  std::string GetSerializedStatisticsData() const override;
  std::string GetSerializedSalesData() const override;
  std::string GetSerializedIncrementalSalesData() const override;
  std::string GetSerializedPlayerChestData() const override;
  std::string GetSerializedFreeChestData() const override;

  InventoryDynamicModel* GetInventoryByTemplateId(const std::string& templateId) const override;
  int32_t GetProgressLevel(const std::string& templateId) const override;
  // The address stays the same across ReplaceInbox as long as the inbox pointer is not null.
  InBoxModel* GetInbox() const override { return inbox.get(); }
  // Takes the new inbox's contents into the held one; its count's subscribers hear a change.
  void ReplaceInbox(InBoxModel fresh);
  CharacterDynamicModel* GetMainCharacter() const override;
  std::vector<BuildingDynamicModel*> GetBuildingsArray() const override;

  void Save() override {}
  void Clear() override;

  // One description serves both reading and writing, with M as the visitor that receives each name
  // and member. The quoted names are the keys used in the text, so renaming one breaks the
  // exchange with existing data, whereas a C++ member can be renamed freely.
  template <class M>
  static void Describe(M& m) {
    using T = GameDynamicModel;
    // This key moves the main player selection, on which the main_player entry at the end of the
    // list depends.
    m.Field("main_player_id", &T::main_player_id);
    // With records a and b held, a reply naming b and c leaves a as it was, updates b in place and
    // adds c. Leaving a record out of a reply therefore does not delete it.
    m.Field("players", &T::_players).Merge();
    m.Field("characters", &T::_characters).Merge();
    m.Field("items", &T::_items).Merge();
    m.Field("buildings", &T::_buildings).Merge();
    m.Field("inventories", &T::_inventories).Merge();
    m.Field("progress", &T::_progress).Merge();
    m.Field("quests", &T::_quests).Merge();
    m.Field("questGroups", &T::_questGroups).Merge();
    m.Field("statistics", &T::_statistics).Merge();
    // With sales 1 and 2 held, a reply naming 2 and 3 leaves just 2 and 3, which is how an ended
    // sale disappears. Pointers taken from GetSale earlier should not be used after such a reply.
    m.Field("sales", &T::_sales).Replace();
    m.Field("incrementalSales", &T::_incrementalSales).Replace();
    // Chests merge, so a chest a reply updates stays the same object for those who hold its shared
    // pointer.
    m.Field("playerChests", &T::_playerChests).Merge();
    m.Field("freeChests", &T::_freeChests).Merge();
    // The inbox keeps its identity, so those who follow its message count keep hearing it; a
    // reply that names it replaces everything it holds.
    m.template Property<InBoxModel>(
        "inbox", [](const T& t) { return t.inbox ? *t.inbox : InBoxModel{}; },
        [](T& t, InBoxModel fresh) { t.ReplaceInbox(std::move(fresh)); });
    // The friend lists are taken whole from a reply, so an entry it leaves out is gone; merging
    // would keep it.
    m.Field("friends", &T::friends).Replace();
    m.Field("suggested_friends", &T::suggested_friends).Replace();
    // The main player has no field of its own: both accessors lead to the record in the characters
    // section under main_player_id. Data under this key and data under that id in "characters"
    // thus concern one record, and the accessors yield null when no such record is stored.
    m.template Reuse<CharacterDynamicModel>(
        "main_player", [](T& t) { return t.GetMainCharacter(); },
        [](const T& t) -> const CharacterDynamicModel* { return t.GetMainCharacter(); });
  }

 protected:
  // A reference, not an owner: the JSON system must outlive the model. It also means one model
  // cannot be assigned to another.
  json::IJsonSystem& jsonSystem_;

  // A template because each section holds a different record type while the failure handling is
  // the same for all.
  template <class V>
  std::string Serialize(const V& section) const {
    std::string text;
    // The result tests false on failure and then carries the reason. Any text already written is
    // dropped, so a caller never receives half a section.
    if (auto r = jsonSystem_.SerializeObject(section, text); !r) {
      engine::Log::Error("#DynamicModel# Unable to serialize a section: " + r.error);
      return {};
    }
    return text;
  }

 private:
  // Shared by the lookups so that they agree on what absent means. The section is const but the
  // record comes back mutable, because a const shared_ptr still gives access to a non-const
  // object.
  template <class T>
  static T* Lookup(const Section<T>& section, const std::string& id) {
    // There are two levels to test: Find answers null for an unknown id, and the shared_ptr it
    // points to may itself be null. Both end up as a null result.
    const auto* held = section.Find(id);
    return held ? held->get() : nullptr;
  }

  Section<PlayerDynamicModel> _players;
  // Holds the main character alongside the others; a new model has that one entry and no more.
  Section<CharacterDynamicModel> _characters;
  Section<ItemDynamicModel> _items;
  Section<BuildingDynamicModel> _buildings;
  // Keyed by inventory id, so a search by template has to scan it.
  Section<InventoryDynamicModel> _inventories;
  // Keyed by template id, which allows a level to be read with a single lookup.
  Section<ProgressDynamicModel> _progress;
  Section<QuestDynamicModel> _quests;
  Section<QuestGroupDynamicModel> _questGroups;
  Section<StatisticsDynamicModel> _statistics;
  Section<SaleDynamicModel> _sales;
  Section<IncrementalSaleDynamicModel> _incrementalSales;
  // The two chest sections share a record type but not their ids: the same id may appear in both
  // and name different chests, so a caller must know which kind it wants.
  Section<ChestDynamicModel> _playerChests;
  Section<ChestDynamicModel> _freeChests;
};

}  // namespace zentaro::core::data

// Read and written by one copy, in GameDynamicModelJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::core::data::GameDynamicModel);
