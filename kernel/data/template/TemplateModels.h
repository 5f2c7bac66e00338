/*
 * Puts objects over the shared static records and the mutable dynamic ones. Their inline accessors
 * answer a default or null when a record is missing, and the inline setters for record fields
 * write straight into the dynamic record. An object is given its records and registered by id in a
 * typed warehouse, which queues it until its references resolve. Characters wait there for their
 * evolution target and players for their characters, so players can resolve only after the
 * character warehouse holds what they own. The inline per-level getters share one clamping helper,
 * so a level beyond the data reads the nearest entry.
 */
#pragma once
// Run-time objects of the shared game template over the records of the static and dynamic
// models: items and inventories, characters with their stat curves, buildings, players and
// chests, and the arenas, progress and statistics that the warehouses keep beside them.
// Records are held by non-owning pointer: the models own them and the warehouses are
// rebuilt from the models at start.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/collections/OrderedDictionary.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/records/CoreDynamicRecords.h"
#include "kernel/data/records/CoreStaticRecords.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/data/warehouses/DataWarehouse.h"
#include "kernel/enums/EnumBaseType.h"
#include "kernel/stats/Stats.h"
#include "platform/di/DiContainer.h"

namespace zentaro::core::data {

class ItemCategory final : public EnumBaseType {
 public:
  static constexpr const char* FullName = "zentaro::core::data::ItemCategory";
  static const std::vector<const ItemCategory*>& Enumerators() {
    // NONE and ALL pick their entries by position, 0 and 11, so a name inserted before ALL means
    // changing that index too. The list is read on the first call only; later calls return the
    // same vector.
    return Define<ItemCategory>({"NONE", "WEAPON", "SHIELD", "HEAD", "CHEST", "FEET", "ONE_HAND", "EQUIPPABLE",
                                 "CONSUMABLE", "CRAFTING", "FRAGMENTS", "ALL"});
  }
  static const ItemCategory& NONE() { return *Enumerators()[0]; }
  static const ItemCategory& ALL() { return *Enumerators()[11]; }
  // Public because Define makes the enumerators through make_unique and Parse builds a temporary
  // one. Each construction takes a number from the shared counter, so a separately made "WEAPON"
  // does not equal the listed one.
  explicit ItemCategory(std::string_view name) : EnumBaseType(name) {}
  // Parse answers with this for a name that is not listed, so an unknown category in the data
  // becomes NONE after an error in the log.
  const EnumBaseType& GetDefaultValue() const override { return NONE(); }
};

class ItemType final : public EnumBaseType {
 public:
  static constexpr const char* FullName = "zentaro::core::data::ItemType";
  static const std::vector<const ItemType*>& Enumerators() {
    // Numbers come from the counter shared with the other enumerations, so they depend on which
    // type is used first. If ItemCategory is the first, it takes 0 to 11 and these take 12 to 17;
    // in the reverse order these take 0 to 5. Do not store Value() in saved data. CHEST here and
    // CHEST in ItemCategory have different numbers and compare unequal.
    return Define<ItemType>({"NONE", "ITEM", "CRAFTING", "PETFRAGMENT", "SLOTITEM", "CHEST"});
  }
  static const ItemType& NONE() { return *Enumerators()[0]; }
  explicit ItemType(std::string_view name) : EnumBaseType(name) {}
  const EnumBaseType& GetDefaultValue() const override { return NONE(); }
};

// The entry of a per-level list at `index` clamped into the list; the fallback when it is
// empty. Game data is never read past its arrays.
template <class V>
V ClampedEntry(const std::vector<V>& list, int index, V fallback) {
  // Has to come first, as front() and back() are undefined on an empty vector. For {10, 20, 30},
  // index -1 gives 10, index 1 gives 20 and index 7 gives 30.
  if (list.empty()) return fallback;
  // Tested before the cast below, which would turn -1 into a huge number and select the last entry
  // instead of the first.
  if (index < 0) return list.front();
  if (static_cast<size_t>(index) >= list.size()) return list.back();
  return list[static_cast<size_t>(index)];
}

class Item {
 public:
  Item() = default;
  // A virtual call made in a constructor does not reach a subclass, so this runs Item::Init. A
  // subclass that overrides Init has to call its own version once it is constructed.
  Item(const ItemStaticModel* itemTemplate, ItemDynamicModel* itemData) { Init(itemTemplate, itemData); }
  virtual ~Item() = default;

  virtual const std::string& Id() const;
  virtual void SetId(const std::string& id);
  virtual void Init(const ItemStaticModel* itemTemplate, ItemDynamicModel* itemData);
  // Modifiers come from the item's own record, not its template.
  virtual void CreateAndSetModifiers();
  virtual void LevelUp();
  // Goes through the virtual call, so a subclass that overrides CreateAndSetModifiers changes what
  // Refresh does as well.
  virtual void Refresh() { CreateAndSetModifiers(); }

  // Returned by value, like the other texts and lists below, because without a record there is no
  // member to refer to. Each call makes a copy, so keep the result when looping over it.
  std::string TemplateId() const { return Template ? Template->id : std::string(); }
  // Records count levels from 0, items show them from 1.
  int Level() const { return Data ? Data->level + 1 : 1; }
  int Quantity() const { return Data ? Data->quantity : 0; }
  // Stores the number as given, without comparing it to StackSize or zero, and does nothing when
  // there is no record.
  void SetQuantity(int quantity) {
    if (Data) Data->quantity = quantity;
  }
  bool IsStackable() const { return Template && Template->is_stackable; }
  int StackSize() const { return Template ? Template->stack_size : 0; }
  std::string DescriptionKey() const { return Template ? Template->definition_key : std::string(); }
  std::vector<std::string> StatsModified() const { return Data ? Data->stats_modified : std::vector<std::string>{}; }
  std::vector<std::string> StatsModifiedValues() const {
    return Data ? Data->stats_modified_values : std::vector<std::string>{};
  }
  // Comes from the shared template and is therefore the same for all items made from it, while
  // StatsModified reads this item's own record.
  std::vector<std::string> StatsStaticModified() const { return Template ? Template->stats_modified : Empty(); }
  std::vector<std::string> StatsStaticModifiedValues() const {
    return Template ? Template->stats_modified_values : Empty();
  }
  std::vector<std::string> CraftingMaterials() const { return Template ? Template->crafting_materials : Empty(); }
  std::vector<int32_t> CraftingAmount() const { return Template ? Template->crafting_amount : std::vector<int32_t>{}; }
  std::vector<std::string> CraftingStats() const { return Template ? Template->crafting_stats : Empty(); }
  std::vector<int32_t> CraftingStatsAmount() const {
    return Template ? Template->crafting_stats_amount : std::vector<int32_t>{};
  }
  std::string GetCraftingCurrency() const { return Template ? Template->crafting_currency : std::string(); }
  int GetCraftingCost() const { return Template ? Template->crafting_cost : 0; }
  // Refers to the item's own member, so the reference must not outlive the item.
  const std::vector<rpg::stats::StatModifierPtr>& Modifiers() const { return modifiers; }

  const ItemStaticModel* Template = nullptr;
  // The pointer does not keep the record alive. Drop the item or give it new records through Init
  // before the model frees this one.
  ItemDynamicModel* Data = nullptr;
  // Starts at NONE rather than null, so a new item can be compared by type at once. The first Item
  // made may also be what creates the ItemType enumerators and draws their numbers.
  const ItemType* Type = &ItemType::NONE();
  // Points at enumerators that are kept for the process, so nothing here owns or deletes them.
  std::vector<const ItemCategory*> Categories;

 private:
  // A braced {} cannot be a branch of a conditional expression, so the accessors above call this
  // for their empty list.
  static std::vector<std::string> Empty() { return {}; }
  std::vector<rpg::stats::StatModifierPtr> modifiers;
};

class Inventory {
 public:
  Inventory() = default;
  // Sets the two services only. Until Init supplies the records, Template and Data are null, and
  // Size, UpgradeCost and SlotCount all give 0.
  Inventory(IWarehouse<Item>* itemsWarehouse, IGameDynamicModel* gameDynamicModel)
      : itemsWarehouse(itemsWarehouse), gameDynamicModel(gameDynamicModel) {}
  // What the container's factory makes: injected, then initialised over the two records.
  Inventory(engine::Injector& injector, const InventoryStaticModel* inventoryTemplate,
            InventoryDynamicModel* inventoryData);
  virtual ~Inventory() = default;

  virtual const std::string& Id() const;
  virtual void SetId(const std::string& id);
  virtual void Init(const InventoryStaticModel* inventoryTemplate, InventoryDynamicModel* inventoryData);

  std::string TemplateId() const { return Template ? Template->id : std::string(); }
  bool IsOwnerAffected() const { return Template && Template->affect_owner; }
  // Counts from 0 as the record does, unlike Item::Level, because the lists below are indexed with
  // it. With sizes {10, 20, 30}, level 1 gives 20 and level 5 gives 30.
  int Level() const { return Data ? Data->level : 0; }
  // The template's lists at the record's level, clamped into them.
  int Size() const { return Template ? ClampedEntry<int32_t>(Template->size, Level(), 0) : 0; }
  // Keeps answering the last listed cost at or past the end of the list, so the cost alone does
  // not tell that no upgrade is left.
  int UpgradeCost() const { return Template ? ClampedEntry<int32_t>(Template->upgrade_cost, Level(), 0) : 0; }
  // Counts the entries of CategoriesAllowed, which is a different figure from Size and from the
  // number of slots in the record.
  int SlotCount() const { return static_cast<int>(CategoriesAllowed.size()); }

  std::vector<std::shared_ptr<Item>> GetItems() const;
  std::shared_ptr<Item> GetItemBySlotPosition(int position) const;
  std::shared_ptr<Item> GetItemById(const std::string& itemId) const;
  // The first item of that template with a quantity of 1 or more, else the last one met.
  std::shared_ptr<Item> GetitemByTemplate(const std::string& templateId) const;
  bool Contains(const std::string& itemId) const;
  // Slot 0 is a real position, so a negative result is what stands for no slot. The answer holds
  // only until the inventory changes.
  bool CanStoreItem(const Item& item) const { return FindFreeValidSlotForItem(item) >= 0; }
  int FindFreeValidSlotForItem(const Item& item) const;
  bool IsValidSlot(int slotIndex, const Item& item) const;
  // Whether the slot's group admits the item, whatever the slot holds now.
  bool AdmitsCategory(int slotIndex, const Item& item) const;
  bool AddItem(Item& item);
  bool AddItemAtSlot(int position, Item& item);
  void SetOrRemoveSlot(int position, const std::string& itemId);
  // Also unregisters the slot's item and removes its record from the dynamic model.
  void RemoveSlot(int position);
  void Remove(const Item& item);
  // Passes on only the position, so a caller with an older copy of a slot removes what is at that
  // position now. The position is copied before the call, so the argument may be the very entry
  // that is removed.
  void Remove(const Slot& slot) { RemoveSlot(slot.position); }
  int GetSlotPostion(const std::shared_ptr<Item>& item);
  int GetSlotPostion(const std::string& itemId) const;

  const InventoryStaticModel* Template = nullptr;
  InventoryDynamicModel* Data = nullptr;
  std::vector<const ItemCategory*> CategoriesAllowed;
  // This and the pointer below are not owned and have to outlive the inventory. The default
  // constructor leaves both null.
  IWarehouse<Item>* itemsWarehouse = nullptr;
  IGameDynamicModel* gameDynamicModel = nullptr;

 private:
  bool AddAt(int position, Item& item);
  std::shared_ptr<Item> ItemOf(const Slot& slot) const;
};

class Character {
 public:
  Character(const CharacterStaticModel* characterTemplate, CharacterDynamicModel* data,
            const Section<std::shared_ptr<LevelingStaticModel>>* leveling,
            OrderedDictionary<std::string, std::shared_ptr<Inventory>> inventories);
  virtual ~Character() = default;
  // A copy would write through the same Data record and share the HP and MAX_HP objects, so one
  // record would have two characters. Pass characters around by shared_ptr.
  Character(const Character&) = delete;
  Character& operator=(const Character&) = delete;

  // "{id}[{templateId}]".
  virtual std::string ToString() const;
  // Games add their own stats here.
  virtual void SetupStats() {}

  // ceil(min + (max - min) * curve[level * n / max_level]) in single precision, the position
  // clamped into the curve. Missing limits, an empty curve or a max level of 0 give the minimum.
  float CalculateStatValue(const std::vector<int32_t>& statLimits, const std::vector<float>& curve) const;

  void EquipAllItems();
  void EquipItem(const std::shared_ptr<Item>& item);
  void EquipItems(const std::vector<std::shared_ptr<Item>>& items);
  void UnEquipitem(const std::shared_ptr<Item>& item);
  void UnEquipItems(const std::vector<std::shared_ptr<Item>>& items);

  // The const covers the character, not the stat: the reference returned is mutable, so a stat can
  // be changed through a const Character.
  rpg::stats::IStat& GetStat(const rpg::stats::StatType& type) const { return statsCollection.GetStat(type); }
  float GetStatValue(const rpg::stats::StatType& type) const { return GetStat(type).GetCurrentValue(); }
  std::shared_ptr<Inventory> GetInventoryByTemplate(const std::string& inventoryTemplateID) const;

  std::string Id() const { return Data ? Data->id : std::string(); }
  std::string staticId() const { return TemplateId(); }
  std::string TemplateId() const { return Template ? Template->id : std::string(); }
  int Level() const { return Data ? Data->rxLevel.Value() : 0; }
  // Stores the level as given, without a check against MaxLevel; a caller that must keep to the
  // limit compares first.
  void SetLevel(int level) {
    if (Data) Data->rxLevel = level;
  }
  int ExperiencePoints() const { return Data ? Data->rxXp.Value() : 0; }
  void SetExperiencePoints(int xp) {
    if (Data) Data->rxXp = xp;
  }
  int Fragments() const { return Data ? Data->fragments : 0; }
  void SetFragments(int fragments) {
    if (Data) Data->fragments = fragments;
  }
  int HealthPoints() const { return Data ? Data->current_health : 0; }
  // Writes the number in the record only. The HP stat is a separate object that this method does
  // not touch.
  void SetHealthPoints(int hp) {
    if (Data) Data->current_health = hp;
  }
  std::string Name() const { return Template ? Template->name : std::string(); }
  int Rarity() const { return Template ? Template->rarity : 0; }
  int MaxLevel() const { return Template ? Template->max_level : 0; }
  std::vector<std::string> InventoriesIDs() const { return Data ? Data->inventories : std::vector<std::string>{}; }
  // Null until a target is set, and null again once nothing else owns that target. Test and use
  // one returned pointer instead of calling twice.
  std::shared_ptr<Character> EvolutionTarget() const { return evolutionTarget_.lock(); }
  void SetEvolutionTarget(const std::shared_ptr<Character>& target) { evolutionTarget_ = target; }
  const std::vector<std::shared_ptr<Item>>& EquipedItems() const { return equipedItems; }

  // This pointer and the two after it have no default value, so any constructor has to set them.
  const Section<std::shared_ptr<LevelingStaticModel>>* leveling;
  const CharacterStaticModel* Template;
  CharacterDynamicModel* Data;
  OrderedDictionary<std::string, std::shared_ptr<Inventory>> inventories;
  // Shares ownership, so an item here stays alive after a warehouse unregisters it, but the record
  // its Data points to does not. Unequip an item before its record is removed.
  std::vector<std::shared_ptr<Item>> equipedItems;
  rpg::stats::StatsCollection statsCollection;
  std::shared_ptr<rpg::stats::Stat> HP;
  std::shared_ptr<rpg::stats::Stat> MAX_HP;

 private:
  // Weak: a character may evolve into one that evolves back.
  std::weak_ptr<Character> evolutionTarget_;
};

// A template so that a game can build its own character type from its own records. The static
// record is const because characters share it; the dynamic one is mutable because the character
// writes its state there.
template <class TCharacter, class TStatic, class TDynamic>
class ICharacterFactory {
 public:
  virtual ~ICharacterFactory() = default;
  virtual std::shared_ptr<TCharacter> Create(const TStatic* characterTemplate, TDynamic* data) = 0;
};

class CharacterFactory final : public ICharacterFactory<Character, CharacterStaticModel, CharacterDynamicModel> {
 public:
  CharacterFactory(IGameStaticModel& gameModel, IWarehouse<Inventory>& inventoryWarehouse)
      : gameModel(gameModel), inventoryWarehouse(inventoryWarehouse) {}
  // Inventories of the record that the warehouse lacks are skipped.
  std::shared_ptr<Character> Create(const CharacterStaticModel* characterTemplate,
                                    CharacterDynamicModel* data) override;

 private:
  IGameStaticModel& gameModel;
  // Fill it before calling Create, as an inventory registered later is missed by a Create that has
  // already run. Both references have to outlive the factory.
  IWarehouse<Inventory>& inventoryWarehouse;
};

class Building {
 public:
  Building() = default;
  // Runs Building::Init even for a subclass, since virtual calls in a constructor stop at the
  // class being built.
  Building(const BuildingStaticModel* buildingTemplate, BuildingDynamicModel* data) { Init(buildingTemplate, data); }
  virtual ~Building() = default;
  virtual void Init(const BuildingStaticModel* buildingTemplate, BuildingDynamicModel* data) {
    Template = buildingTemplate;
    Data = data;
  }

  std::string Id() const { return Data ? Data->id : std::string(); }
  std::string TemplateId() const { return Template ? Template->id : std::string(); }
  int Level() const { return Data ? Data->level : 0; }
  int StoredResources() const { return Data ? Data->storedResources : 0; }
  int64_t LastProductionTime() const { return Data ? Data->lastProductionTime : 0; }
  int64_t StartBuildTime() const { return Data ? Data->startBuildTime : 0; }
  int64_t BoostStartTime() const { return Data ? Data->boostStartTime : 0; }
  // The flag is stored as a number, and any value other than 0 counts as true.
  bool IsBuilding() const { return Data && Data->bIsBuilding != 0; }
  bool IsBoosted() const { return Data && Data->bIsBoosted != 0; }
  std::string Name() const { return Template ? Template->name : std::string(); }
  int Width() const { return Template ? Template->width : 0; }
  int Height() const { return Template ? Template->height : 0; }
  std::string Category() const { return Template ? Template->category : std::string(); }
  // An empty text and "none" both mean that no worker is needed. The comparison is exact, so
  // "None" would count as a requirement.
  bool WorkerRequired() const {
    return Template && !Template->worker_required.empty() && Template->worker_required != "none";
  }
  // The highest index of build_duration: four entries give 3. The size is cast before subtracting,
  // so an empty list gives -1, the same as no template, instead of wrapping around as an unsigned
  // number.
  int MaxLevel() const { return Template ? static_cast<int>(Template->build_duration.size()) - 1 : -1; }
  int BoostDuration() const { return Template ? Template->boost_duration : 0; }
  double BoostFactor() const { return Template ? Template->boost_factor : 0.0; }

  // Per-level lists read at the level itself, clamped into the list; an empty list reads 0.
  int GetBuildDuration(int level) const { return IntAt(&BuildingStaticModel::build_duration, level); }
  int GetExperienceReward(int level) const { return IntAt(&BuildingStaticModel::experience_reward, level); }
  int GetMainBuildingRequirement(int level) const {
    return IntAt(&BuildingStaticModel::main_building_requeriment, level);
  }
  // Indexed by the level of the main building, not of this one. With {1, 1, 2}, main level 2 gives
  // 2, and so does main level 9.
  int GetMaxPerMainBuildingLevel(int mainBuildingLevel) const {
    return IntAt(&BuildingStaticModel::max_per_main_building_level, mainBuildingLevel);
  }
  // "none" for an empty list, as for no resource.
  std::string GetResourceProduced(int level) const { return TextAt(&BuildingStaticModel::resource_produced, level); }
  // Clamped by the length of its own list, separately from GetResourceProduced. With one resource
  // name and productions {5, 8}, level 1 gives that single name together with 8.
  int GetResourceProduction(int level) const { return IntAt(&BuildingStaticModel::resource_production, level); }
  int GetResourceStorage(int level) const { return IntAt(&BuildingStaticModel::resource_storage, level); }
  int GetBoostCost(int level) const { return IntAt(&BuildingStaticModel::boost_cost, level); }
  std::string GetBuildResource(int level, int resourceIndex) const;
  int GetBuildCost(int level, int resourceIndex) const;

  const BuildingStaticModel* Template = nullptr;
  BuildingDynamicModel* Data = nullptr;

 private:
  // The pointer to member selects which list of the template to read, so the null check and the
  // clamping are written once. Called with boost_cost holding {5, 9} and level 3, it returns 9.
  int IntAt(std::vector<int32_t> BuildingStaticModel::* list, int level) const {
    return Template ? ClampedEntry<int32_t>(Template->*list, level, 0) : 0;
  }
  std::string TextAt(std::vector<std::string> BuildingStaticModel::* list, int level) const {
    // The type is spelled out because it cannot be deduced from both a vector of strings and a
    // character literal.
    return Template ? ClampedEntry<std::string>(Template->*list, level, "none") : std::string("none");
  }
};

class Player {
 public:
  Player() = default;
  explicit Player(PlayerDynamicModel* data) { Init(data); }
  virtual ~Player() = default;
  virtual void Init(PlayerDynamicModel* data) { Data = data; }

  PlayerDynamicModel* Data = nullptr;
  // Init replaces Data alone, so calling it again leaves these characters in place.
  std::vector<std::shared_ptr<Character>> OwnedCharacters;
};

// Holds its records weakly: once a login has replaced them (a restart's new data), the chest
// reads no record rather than a freed one.
class ChestModel {
 public:
  virtual ~ChestModel() = default;
  // Adds no owner, so the caller has to keep both records held elsewhere; otherwise the getters
  // return null at once. It may be called again to point the chest at new records.
  void Init(std::weak_ptr<ChestDynamicModel> newData, std::weak_ptr<const ChestStaticModel> newTemplate) {
    data_ = std::move(newData);
    template_ = std::move(newTemplate);
  }
  // Null once the record is gone.
  std::shared_ptr<ChestDynamicModel> data() const { return data_.lock(); }
  // Locked separately from data(), so one can be null while the other is not. The pointer returned
  // keeps its record alive for as long as it is held.
  std::shared_ptr<const ChestStaticModel> chestTemplate() const { return template_.lock(); }

 private:
  std::weak_ptr<ChestDynamicModel> data_;
  std::weak_ptr<const ChestStaticModel> template_;
};

// What the template's arena, progress and statistic objects need here: their records.
class Arena {
 public:
  explicit Arena(const ArenaStaticModel* arenaTemplate) : Template(arenaTemplate) {}
  std::string Id() const { return Template ? Template->id : std::string(); }
  int MinElo() const { return Template ? Template->min_elo : 0; }
  int MaxElo() const { return Template ? Template->max_elo : 0; }
  std::string GachaOnWinId() const { return Template ? Template->gacha_on_win : std::string(); }
  const ArenaStaticModel* Template;
};
class Progress {
 public:
  // Set by whoever makes the object, and needed before Id() is used as a warehouse key, since Id()
  // is empty without it.
  ProgressDynamicModel* Data = nullptr;
  std::string Id() const { return Data ? Data->id : std::string(); }
  // Changes the record only. A warehouse files objects under the id given to Register, so one
  // already registered is still found under the old id.
  void Id(const std::string& id) {
    if (Data) Data->id = id;
  }
};
class Statistic {
 public:
  // There is no Id() here, so the caller that registers a statistic has to supply the key itself.
  StatisticsDynamicModel* Data = nullptr;
};

// --- Typed warehouses ------------------------------------------------------------------

class BuildingWarehouse final : public DataWarehouse<Building> {
 public:
  // The name is used for log messages and TypeName(). With no reference rule of its own, this
  // warehouse still queues what Register receives: three buildings leave three entries in
  // FailedElements, and one ResolveFailed pass empties it.
  BuildingWarehouse() : DataWarehouse("BuildingWarehouse") {}
};
class ItemWarehouse final : public DataWarehouse<Item> {
 public:
  ItemWarehouse() : DataWarehouse("ItemWarehouse") {}
};
class InventoryWarehouse final : public DataWarehouse<Inventory> {
 public:
  explicit InventoryWarehouse(IWarehouse<Item>* itemsWarehouse = nullptr)
      : DataWarehouse("InventoryWarehouse"), itemsWarehouse(itemsWarehouse) {}
  // Null when default-constructed. The base class does not read it, so registering and finding
  // inventories works without it.
  IWarehouse<Item>* itemsWarehouse;
};
class ChestWarehouse final : public DataWarehouse<ChestModel> {
 public:
  ChestWarehouse() : DataWarehouse("ChestWarehouse") {}
};
class ArenasWarehouse final : public DataWarehouse<Arena> {
 public:
  ArenasWarehouse() : DataWarehouse("ArenasWarehouse") {}
};
class ProgressWarehouse final : public DataWarehouse<Progress> {
 public:
  ProgressWarehouse() : DataWarehouse("ProgressWarehouse") {}
};
class StatisticsWarehouse final : public DataWarehouse<Statistic> {
 public:
  StatisticsWarehouse() : DataWarehouse("StatisticsWarehouse") {}
};

// A character resolves once the character it evolves into is registered here.
class CharacterWarehouse final : public DataWarehouse<Character> {
 public:
  CharacterWarehouse() : DataWarehouse("CharacterWarehouse") {}
  using DataWarehouse::ResolveReferences;

 protected:
  // Hides the base overloads that take an id or a pointer, which is why the using line above
  // brings them back. Returning false queues the character for another try, so this has to be
  // repeatable. If A and B evolve into each other and go through RegisterAndResolve in turn, A
  // fails and waits; B then finds A, and the retry that follows resolves A.
  bool ResolveReferences(Character& model) override;
};

// A player resolves once every character it owns is in the character warehouse.
class PlayerWarehouse final : public DataWarehouse<Player> {
 public:
  explicit PlayerWarehouse(IWarehouse<Character>& charactersWarehouse)
      : DataWarehouse("PlayerWarehouse"), CharactersWarehouse(charactersWarehouse) {}
  using DataWarehouse::ResolveReferences;

  // Has to outlive this warehouse, which holds only a reference to it.
  IWarehouse<Character>& CharactersWarehouse;

 protected:
  // Each warehouse retries only its own queue, so registering a missing character does not resolve
  // a waiting player. Call ResolveFailed or ResolvePending on this warehouse afterwards.
  bool ResolveReferences(Player& model) override;
};

}  // namespace zentaro::core::data
