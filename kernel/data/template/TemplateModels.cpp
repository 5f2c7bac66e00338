/*
 * Gives items, inventories, characters and buildings their behaviour over a static template and a
 * player's record. An item turns the stat names in its record into modifiers; an inventory maps
 * slots to items by looking their ids up in the items warehouse; a character gathers the items of
 * its owner-affecting inventories and feeds their modifiers into its stats. Slot lookups report a
 * miss with one shared null slot, which is recognised by its address. The warehouses at the end
 * link models by id and return false while a target cannot be found.
 */
#include "kernel/data/template/TemplateModels.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace zentaro::core::data {

using rpg::stats::EStatValueType;
using rpg::stats::StatModifierFactory;
using rpg::stats::StatType;

namespace {
// Gives Id() something lasting to refer to when there is no record.
const std::string kNoId;
}

// --- Item ------------------------------------------------------------------------------

const std::string& Item::Id() const { return Data ? Data->id : kNoId; }
void Item::SetId(const std::string& id) {
  if (Data) Data->id = id;
}

// Can be called again on a used item: the old modifiers go first, and type and categories are
// parsed anew. A null template is parsed as an empty type and an empty category list.
void Item::Init(const ItemStaticModel* itemTemplate, ItemDynamicModel* itemData) {
  modifiers.clear();
  Template = itemTemplate;
  Data = itemData;
  Type = &EnumBaseType::Parse<ItemType>(Template ? Template->type : std::string());
  Categories = EnumBaseType::Parse<ItemCategory>(Template ? Template->categories : std::vector<std::string>{});
  CreateAndSetModifiers();
}

// Names and values are parallel lists. Skipped names do not shift the index, so for names {"A",
// "", "B"} and values {"1", "2", "3"}, "B" still takes "3".
void Item::CreateAndSetModifiers() {
  modifiers.clear();
  if (!Data) return;
  const auto& names = Data->stats_modified;
  const auto& values = Data->stats_modified_values;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    const StatType& type = EnumBaseType::Parse<StatType>(names[i]);
    if (type == StatType::NONE()) continue;
    // A name without its value text parses as no number: the null modifier.
    std::optional<std::string_view> text;
    // The list of values may be shorter than the list of names; reading past its end would be
    // undefined.
    if (i < values.size()) text = values[i];
    modifiers.push_back(StatModifierFactory::Parse(text, type, false, false, EStatValueType::Equipped));
  }
}

void Item::LevelUp() {
  if (Data) ++Data->level;
}

// --- Inventory -------------------------------------------------------------------------

Inventory::Inventory(engine::Injector& injector, const InventoryStaticModel* inventoryTemplate,
                     InventoryDynamicModel* inventoryData)
    : itemsWarehouse(injector.TryResolve<IWarehouse<Item>>()),
      gameDynamicModel(injector.TryResolve<IGameDynamicModel>()) {
  Init(inventoryTemplate, inventoryData);
}

const std::string& Inventory::Id() const { return Data ? Data->id : kNoId; }
void Inventory::SetId(const std::string& id) {
  if (Data) Data->id = id;
}

// Works out one allowed category per slot; the constructor runs it as well. Without a template
// there are no categories at all.
void Inventory::Init(const InventoryStaticModel* inventoryTemplate, InventoryDynamicModel* inventoryData) {
  Template = inventoryTemplate;
  Data = inventoryData;
  CategoriesAllowed.clear();
  if (!Template) return;
  // The last entry of size is the slot count, so {4, 6} gives six slots; an empty list or a
  // negative last entry gives none.
  const int slots = Template->size.empty() ? 0 : std::max(0, Template->size.back());
  const auto groups = EnumBaseType::Parse<ItemCategory>(Template->slot_groups);
  for (int i = 0; i < slots; ++i) {
    if (groups.empty()) {
      // Without slot groups each slot gets NONE, which AdmitsCategory matches only for items that
      // carry NONE themselves.
      CategoriesAllowed.push_back(&ItemCategory::NONE());
    } else {
      // The last group covers the remaining slots: with two groups and four slots the groups used
      // are 0, 1, 1, 1.
      CategoriesAllowed.push_back(groups[std::min(static_cast<size_t>(i), groups.size() - 1)]);
    }
  }
}

// Null has several causes: no warehouse, the null slot, an empty slot, or an id the warehouse does
// not find. Callers cannot tell them apart.
std::shared_ptr<Item> Inventory::ItemOf(const Slot& slot) const {
  if (!itemsWarehouse || &slot == &InventoryDynamicModel::NullSlot() || slot.itemId.empty()) return nullptr;
  return itemsWarehouse->Find(slot.itemId);
}

std::vector<std::shared_ptr<Item>> Inventory::GetItems() const {
  std::vector<std::shared_ptr<Item>> items;
  if (!Data) return items;
  for (const Slot& slot : Data->Slots())
    if (auto item = ItemOf(slot)) items.push_back(std::move(item));
  return items;
}

std::shared_ptr<Item> Inventory::GetItemBySlotPosition(int position) const {
  return Data ? ItemOf(Data->GetSlotByPosition(position)) : nullptr;
}

std::shared_ptr<Item> Inventory::GetItemById(const std::string& itemId) const {
  return Data ? ItemOf(Data->GetSlotByItemId(itemId)) : nullptr;
}

// Prefers a stack that still has something in it. With quantities 0, 0, 2 it answers the third
// item; with 0, 0 the last empty one, so a used-up stack can be filled again.
std::shared_ptr<Item> Inventory::GetitemByTemplate(const std::string& templateId) const {
  std::shared_ptr<Item> lastEmpty;
  if (!Data) return nullptr;
  for (const Slot& slot : Data->Slots()) {
    auto item = ItemOf(slot);
    if (!item || item->TemplateId() != templateId) continue;
    if (item->Quantity() >= 1) return item;
    lastEmpty = item;
  }
  return lastEmpty;
}

bool Inventory::Contains(const std::string& itemId) const {
  // Compares addresses, not contents: only the null slot object itself means that the id was not
  // found.
  return Data && &Data->GetSlotByItemId(itemId) != &InventoryDynamicModel::NullSlot();
}

bool Inventory::AdmitsCategory(int slotIndex, const Item& item) const {
  if (!Data || slotIndex < 0 || slotIndex >= SlotCount()) return false;
  const ItemCategory* category = CategoriesAllowed[static_cast<size_t>(slotIndex)];
  return *category == ItemCategory::ALL() ||
         std::any_of(item.Categories.begin(), item.Categories.end(), [&](const ItemCategory* c) { return *c == *category; });
}

bool Inventory::IsValidSlot(int slotIndex, const Item& item) const {
  if (!AdmitsCategory(slotIndex, item)) return false;
  // Data needs no test here, as AdmitsCategory has already answered false for a null record.
  const Slot& slot = Data->GetSlotByPosition(slotIndex);
  if (&slot == &InventoryDynamicModel::NullSlot() || slot.itemId.empty()) return true;
  auto held = ItemOf(slot);
  // An occupied slot is valid only for an item of the same template, which AddAt can stack. A slot
  // whose id finds no item counts as taken.
  return held && held->TemplateId() == item.TemplateId();
}

// Answers the lowest valid index, which may be a slot already holding the same template, or -1
// when none is valid.
int Inventory::FindFreeValidSlotForItem(const Item& item) const {
  for (int i = 0; i < SlotCount(); ++i)
    if (IsValidSlot(i, item)) return i;
  return -1;
}

bool Inventory::AddItem(Item& item) {
  const int slot = FindFreeValidSlotForItem(item);
  return slot >= 0 && AddAt(slot, item);
}

bool Inventory::AddItemAtSlot(int position, Item& item) { return IsValidSlot(position, item) && AddAt(position, item); }

// Both callers check the slot with IsValidSlot first, which also ensures that Data is set. An item
// whose id is already in the inventory is refused.
bool Inventory::AddAt(int position, Item& item) {
  if (Contains(item.Id())) return false;
  // An existing stack wins over the position asked for, wherever it lies, and the given item gets
  // no slot of its own. At least 1 is added: a stack of 3 and an item of quantity 0 make 4.
  if (auto stack = GetitemByTemplate(item.TemplateId())) {
    stack->SetQuantity(stack->Quantity() + std::max(item.Quantity(), 1));
    return true;
  }
  Data->SetSlot(position, item.Id());
  return true;
}

void Inventory::SetOrRemoveSlot(int position, const std::string& itemId) {
  if (Data) Data->SetOrRemoveSlot(position, itemId);
}

void Inventory::RemoveSlot(int position) {
  if (!Data) return;
  // Copied before the slot is removed, because the warehouse and the game model are both told this
  // id afterwards.
  const std::string itemId = Data->GetSlotByPosition(position).itemId;
  Data->RemoveSlot(position);
  if (itemsWarehouse) itemsWarehouse->Unregister(itemId);
  if (gameDynamicModel) gameDynamicModel->RemoveItem(itemId);
}

// Only frees the slot. Unlike RemoveSlot, it leaves the item registered in the warehouse and in
// the game model.
void Inventory::Remove(const Item& item) {
  if (!Data) return;
  const Slot& slot = Data->GetSlotByItemId(item.Id());
  if (&slot != &InventoryDynamicModel::NullSlot()) Data->RemoveSlot(slot.position);
}

// Looks by template first, so the answer may be the slot of another item of the same kind. If
// there is none, the item is registered in the warehouse as a side effect and then looked up by
// its own id.
int Inventory::GetSlotPostion(const std::shared_ptr<Item>& item) {
  if (!item) return -1;
  auto found = GetitemByTemplate(item->TemplateId());
  if (!found) {
    if (itemsWarehouse) itemsWarehouse->Register(item->Id(), item);
    return GetSlotPostion(item->Id());
  }
  return GetSlotPostion(found->Id());
}

int Inventory::GetSlotPostion(const std::string& itemId) const {
  if (!Data) return -1;
  const Slot& slot = Data->GetSlotByItemId(itemId);
  return &slot == &InventoryDynamicModel::NullSlot() ? -1 : slot.position;
}

// --- Character -------------------------------------------------------------------------

Character::Character(const CharacterStaticModel* characterTemplate, CharacterDynamicModel* data,
                     const Section<std::shared_ptr<LevelingStaticModel>>* curves,
                     OrderedDictionary<std::string, std::shared_ptr<Inventory>> inventoriesGiven)
    : leveling(curves), Template(characterTemplate), Data(data) {
  // Stays empty when the template, the curves or the named entry is missing, and health then falls
  // back to its minimum.
  std::vector<float> curve;
  if (Template && leveling) {
    if (const auto* held = leveling->Find(Template->hp_curve); held && *held) curve = (*held)->curve;
  }
  if (Template && curve.empty())
    engine::Log::Warning("#Character# " + Template->id + " names no health curve \"" + Template->hp_curve +
                         "\"; its health is the minimum");
  const float maxHp = CalculateStatValue(Template ? Template->hp : std::vector<int32_t>{}, curve);
  MAX_HP = std::make_shared<rpg::stats::Stat>(StatType::MAX_HP(), maxHp);
  // Built after MAX_HP, because it starts from that stat's current value, before any item has been
  // equipped.
  HP = std::make_shared<rpg::stats::Stat>(StatType::HP(), MAX_HP->GetCurrentValue());
  statsCollection = rpg::stats::StatsCollection({MAX_HP, HP});
  // Has to be in place before EquipAllItems, which walks this map.
  inventories = std::move(inventoriesGiven);
  SetupStats();
  EquipAllItems();
}

std::string Character::ToString() const { return Id() + "[" + TemplateId() + "]"; }

float Character::CalculateStatValue(const std::vector<int32_t>& statLimits, const std::vector<float>& curve) const {
  const int32_t min = statLimits.empty() ? 0 : statLimits[0];
  const int32_t max = statLimits.size() < 2 ? min : statLimits[1];
  const int n = static_cast<int>(curve.size());
  if (n == 0 || MaxLevel() <= 0) return std::ceil(static_cast<float>(min));
  // Scales the level to a curve index, in 64 bits so that the product cannot overflow. With 10
  // points and a maximum level of 50, level 25 gives index 5; level 50 gives 10, which is clamped
  // to 9. For limits {100, 200} and a curve value of 0.5 the result is 150.
  const int64_t position = static_cast<int64_t>(Level()) * n / MaxLevel();
  const auto at = static_cast<size_t>(std::clamp<int64_t>(position, 0, n - 1));
  return std::ceil(static_cast<float>(min) + static_cast<float>(max - min) * curve[at]);
}

void Character::EquipAllItems() {
  // Takes everything off first, so that calling this again does not add the same modifiers twice.
  UnEquipItems(equipedItems);
  for (const auto& [templateId, inventory] : inventories) {
    if (!inventory || !inventory->IsOwnerAffected()) continue;
    EquipItems(inventory->GetItems());
  }
}

// Modifiers and list entry are added together, and UnEquipitem removes them together. The same
// item given twice is counted twice.
void Character::EquipItem(const std::shared_ptr<Item>& item) {
  if (!item) {
    engine::Log::Warning("#Item# trying to add null item");
    return;
  }
  statsCollection.AddModifierList(item->Modifiers());
  equipedItems.push_back(item);
}

void Character::EquipItems(const std::vector<std::shared_ptr<Item>>& items) {
  for (const auto& item : items) EquipItem(item);
}

void Character::UnEquipitem(const std::shared_ptr<Item>& item) {
  auto it = std::find(equipedItems.begin(), equipedItems.end(), item);
  if (!item || it == equipedItems.end()) {
    engine::Log::Error("#Item# trying to delete unequiped item");
    return;
  }
  // Hands over the modifiers the item has now, so they should not be rebuilt while it is equipped.
  // Only the first matching entry is erased.
  statsCollection.RemoveModifierList(item->Modifiers());
  equipedItems.erase(it);
}

void Character::UnEquipItems(const std::vector<std::shared_ptr<Item>>& items) {
  // A snapshot, as the list given may be the equipped list itself.
  const std::vector<std::shared_ptr<Item>> snapshot = items;
  for (const auto& item : snapshot) UnEquipitem(item);
}

std::shared_ptr<Inventory> Character::GetInventoryByTemplate(const std::string& inventoryTemplateID) const {
  const auto* held = inventories.Find(inventoryTemplateID);
  return held ? *held : nullptr;
}

std::shared_ptr<Character> CharacterFactory::Create(const CharacterStaticModel* characterTemplate,
                                                    CharacterDynamicModel* data) {
  OrderedDictionary<std::string, std::shared_ptr<Inventory>> found;
  if (data) {
    // Ids the warehouse does not find are skipped without a message. The map is keyed by template
    // id, the key GetInventoryByTemplate uses.
    for (const std::string& id : data->inventories)
      if (auto inventory = inventoryWarehouse.Find(id)) found.Set(inventory->TemplateId(), inventory);
  }
  return std::make_shared<Character>(characterTemplate, data, &gameModel.GetLeveling(), std::move(found));
}

// --- Building --------------------------------------------------------------------------

std::string Building::GetBuildResource(int level, int resourceIndex) const {
  if (resourceIndex == 0) return TextAt(&BuildingStaticModel::build_resource_1, level);
  if (resourceIndex == 1) return TextAt(&BuildingStaticModel::build_resource_2, level);
  return "none";
}

int Building::GetBuildCost(int level, int resourceIndex) const {
  if (resourceIndex == 0) return IntAt(&BuildingStaticModel::build_cost_1, level);
  if (resourceIndex == 1) return IntAt(&BuildingStaticModel::build_cost_2, level);
  return 0;
}

// --- Warehouses ------------------------------------------------------------------------

bool CharacterWarehouse::ResolveReferences(Character& model) {
  // A character without an evolution target is complete as it stands. False means the named target
  // was not found, and the model is left unchanged.
  if (!model.Template || model.Template->evolution_target.empty()) return true;
  auto target = Find(model.Template->evolution_target);
  if (!target) return false;
  model.SetEvolutionTarget(target);
  return true;
}

bool PlayerWarehouse::ResolveReferences(Player& model) {
  if (!model.Data) return true;
  bool all = true;
  for (const std::string& id : model.Data->ownedCharactersId) {
    auto character = CharactersWarehouse.Find(id);
    if (!character) {
      all = false;
      // One missing character does not stop the rest. If "b" of "a", "b", "c" is missing, a and c
      // are linked and the answer is false; a later call that finds b appends it, giving a, c, b.
      continue;
    }
    // A retry must not list a character it found before a second time.
    if (std::find(model.OwnedCharacters.begin(), model.OwnedCharacters.end(), character) ==
        model.OwnedCharacters.end())
      model.OwnedCharacters.push_back(std::move(character));
  }
  return all;
}

}  // namespace zentaro::core::data
