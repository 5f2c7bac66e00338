// The server side of the template's inventories and items: a starter kit for every player, and
// moving, swapping, removing, improving and crafting, checked as the client checks them.
#include <algorithm>
#include <cctype>

#include "localserver/templates/TemplateCommands.h"

namespace zentaro::localserver {

namespace {

// Gives players their starting records and handles the calls that move, swap, remove, improve and
// craft items. An item's place is kept in its inventory's slots list, and its own record also
// names that inventory, so a change of inventory has to update both. The calls follow one pattern:
// EnsurePlayer, read copies of the records, check everything that can refuse the call, then change
// the copies and write them back with PutRecord. SlotsOf and SetSlots convert the stored list to
// an ordered map and back, while the static templates supply sizes, slot groups and recipes.
constexpr const char* kInventory = "inventory";
constexpr const char* kItem = "item";

// An inventory record's slots as position -> item id.
std::map<int64_t, std::string> SlotsOf(const Json& inventory) {
  // The map is ordered, so loops over it visit the lowest position first, which decides the stack
  // a recipe uses. Entries without a position or an item id are dropped, and of two entries for
  // one position the later wins.
  std::map<int64_t, std::string> slots;
  for (const Json& slot : inventory.value("slots", Json::array())) {
    if (!slot.is_object()) continue;
    const auto position = IntParam(slot, "position");
    const std::string itemId = slot.value("itemId", "");
    if (position && !itemId.empty()) slots[*position] = itemId;
  }
  return slots;
}

// Replaces the whole list with the filled slots in order of position; an empty slot is simply
// absent from it.
void SetSlots(Json& inventory, const std::map<int64_t, std::string>& slots) {
  Json list = Json::array();
  for (const auto& [position, itemId] : slots) list.push_back(Json{{"position", position}, {"itemId", itemId}});
  inventory["slots"] = std::move(list);
}

// Tells whether the recipe is marked as none, which makes ImproveItem and CraftItem refuse the
// item. It matches a part of the name in any case, so "None" and "MATERIAL_NONE" both count. A
// missing or empty list returns false.
bool FirstMaterialIsNone(const Json& itemTemplate) {
  const Json materials = itemTemplate.value("crafting_materials", Json::array());
  if (!materials.is_array() || materials.empty() || !materials[0].is_string()) return false;
  std::string first = materials[0].get<std::string>();
  // The lambda takes unsigned char because tolower is undefined for negative char values.
  std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) { return std::tolower(c); });
  return first.find("none") != std::string::npos;
}

// A missing or non-integer amount counts as 0: the recipe loops then still require a stack of that
// material but take nothing from it.
int64_t AmountAt(const Json& itemTemplate, size_t index) {
  const Json amounts = itemTemplate.value("crafting_amount", Json::array());
  return amounts.is_array() && index < amounts.size() && amounts[index].is_number_integer() ? amounts[index].get<int64_t>()
                                                                                            : 0;
}

// The slots an inventory template gives at its level (the last size listed).
int64_t SizeOf(const Json* inventoryTemplate) {
  // An unknown template has size 0, so the range checks in the callers refuse whatever position is
  // asked for.
  if (!inventoryTemplate) return 0;
  const Json sizes = inventoryTemplate->value("size", Json::array());
  return sizes.is_array() && !sizes.empty() && sizes.back().is_number_integer() ? sizes.back().get<int64_t>() : 0;
}

// Whether a slot of the inventory admits the item: the slot's group is the template's
// "slot_groups" entry at its position (the last one past the list, none without a list); a
// group "ALL" admits anything, another only an item of that category.
bool SlotAdmits(const Json* inventoryTemplate, int64_t position, const Json* itemTemplate) {
  if (!inventoryTemplate || !itemTemplate || position < 0 || position >= SizeOf(inventoryTemplate)) return false;
  const auto upper = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
  };
  const Json groups = inventoryTemplate->value("slot_groups", Json::array());
  std::string group = "NONE";
  if (groups.is_array() && !groups.empty()) {
    // The negative position was refused above, so the cast keeps its value. With groups ["WEAPON",
    // "ALL"], position 0 uses WEAPON and position 5 uses index min(5, 1) = 1, which is ALL.
    const Json& entry = groups[std::min<size_t>(static_cast<size_t>(position), groups.size() - 1)];
    group = entry.is_string() ? upper(entry.get<std::string>()) : std::string();
  }
  if (group == "ALL") return true;
  const Json categories = itemTemplate->value("categories", Json::array());
  // One matching category is enough, compared in upper case on both sides; an item without
  // categories fits only an ALL slot.
  return categories.is_array() && std::any_of(categories.begin(), categories.end(), [&](const Json& category) {
           return category.is_string() && upper(category.get<std::string>()) == group;
         });
}

}  // namespace

// Returns the lowest free number: with sword-1 and sword-3 present it gives sword-2. Nothing is
// reserved, so the caller must store the record before asking again, or it gets the same id twice.
std::string TemplateCommands::NewRecordId(const std::string& userId, const char* kind, const std::string& prefix) {
  for (int n = 1;; ++n) {
    const std::string id = prefix + "-" + std::to_string(n);
    if (!Record(userId, kind, id)) return id;
  }
}

// Does not look for an earlier kit: a second run would write the inventories with empty slots and
// add the items again under new ids. Entries that name an unknown template are skipped and the
// rest is still given.
void TemplateCommands::GiveStarterKit(const std::string& userId) {
  const auto kit = data_.find("starterKit");
  if (kit == data_.end() || !kit->is_object()) return;
  // Inventories come first, because the items below are skipped when their inventory has no
  // record. The template id doubles as the record id, which is how the kit's items name their
  // inventory.
  for (const Json& templateId : kit->value("inventories", Json::array()))
    if (templateId.is_string() && StaticRecord("inventories", templateId.get<std::string>()))
      PutRecord(userId, kInventory, templateId.get<std::string>(),
                Json{{"id", templateId}, {"templateId", templateId}, {"level", 0}, {"slots", Json::array()}});
  for (const Json& entry : kit->value("items", Json::array())) {
    if (!entry.is_object()) continue;
    const std::string templateId = entry.value("templateId", "");
    const std::string inventoryId = entry.value("inventory", "");
    // Read afresh for each entry, so the slots written for the entries before it are kept.
    auto inventory = Record(userId, kInventory, inventoryId);
    if (!StaticRecord("items", templateId) || !inventory) continue;
    const std::string id = NewRecordId(userId, kItem, templateId);
    PutRecord(userId, kItem, id,
              Json{{"id", id}, {"templateId", templateId}, {"level", 0}, {"quantity", entry.value("quantity", 1)},
                   {"stats_modified", Json::array()}, {"stats_modified_values", Json::array()},
                   {"inventory", inventoryId}});
    auto slots = SlotsOf(*inventory);
    slots[entry.value("slot", int64_t{0})] = id;
    SetSlots(*inventory, slots);
    PutRecord(userId, kInventory, inventoryId, *inventory);
  }
  for (const char* kind : {"playerChests", "freeChests"}) {
    for (const Json& templateId : kit->value(kind, Json::array())) {
      if (!templateId.is_string() || !StaticRecord("chests", templateId.get<std::string>())) continue;
      const bool player = std::string_view(kind) == "playerChests";
      const char* recordKind = player ? "playerChest" : "freeChest";
      // Chest ids are one space over both kinds: a free chest's id says so.
      const std::string id = NewRecordId(userId, recordKind, (player ? "" : "FREE_") + templateId.get<std::string>());
      PutRecord(userId, recordKind, id,
                Json{{"id", id}, {"templateId", templateId}, {"arena", ""}, {"isOpening", false},
                     {"startOpenTime", 0}, {"finishOpenTime", 0}});
    }
  }
}

bool TemplateCommands::ItemFitsSlot(const std::string& userId, const std::string& itemId, const Json* inventoryTemplate,
                                    int64_t position) {
  // An empty id stands for an empty target slot: nothing is displaced, so nothing has to fit.
  if (itemId.empty()) return true;
  const auto item = Record(userId, kItem, itemId);
  return item && SlotAdmits(inventoryTemplate, position, StaticRecord("items", item->value("templateId", "")));
}

Json TemplateCommands::Swap(Context& call) {
  const std::string inventoryId = TextParam(call.params, "dynamicInventoryId").value_or("");
  const auto source = IntParam(call.params, "sourceSlotId");
  const auto target = IntParam(call.params, "targetSlotId");
  if (!source || !target) return ErrorReply(ErrorCodes::BadParameters);
  EnsurePlayer(call.userId);
  auto inventory = Record(call.userId, kInventory, inventoryId);
  if (!inventory) return ErrorReply(ErrorCodes::InventoryInvalidInstanceId);
  const int64_t size = SizeOf(StaticRecord("inventories", inventory->value("templateId", "")));
  // Only the target needs the range check here; the source has to be found among the filled slots
  // below.
  if (*target < 0 || *target >= size) return ErrorReply(ErrorCodes::InventoryInvalidSlot);
  auto slots = SlotsOf(*inventory);
  const auto moved = slots.find(*source);
  if (moved == slots.end()) return ErrorReply(ErrorCodes::InventoryInvalidSlot);
  const auto item = Record(call.userId, kItem, moved->second);
  if (!item || item->value("quantity", int64_t{0}) < 1) return ErrorReply(ErrorCodes::ItemsNoQuantity);
  // Copied out because erasing the source slot further down invalidates the iterator.
  const std::string movedId = moved->second;
  const auto targetSlot = slots.find(*target);
  const std::string targetId = targetSlot == slots.end() ? std::string() : targetSlot->second;
  const Json* inventoryTemplate = StaticRecord("inventories", inventory->value("templateId", ""));
  // Both directions must fit: the moved item in the target slot and the displaced one, if there is
  // any, in the source slot.
  if (!SlotAdmits(inventoryTemplate, *target, StaticRecord("items", item->value("templateId", ""))) ||
      !ItemFitsSlot(call.userId, targetId, inventoryTemplate, *source))
    return ErrorReply(ErrorCodes::InventoryInvalidSlot);
  // With slots {0: A, 3: B}, moving 0 to 3 gives {0: B, 3: A}; with 3 empty it gives {3: A}. If
  // source and target are the same slot, the item is put back where it was. The item records stay
  // as they are, since the inventory does not change.
  slots.erase(*source);
  if (!targetId.empty()) slots[*source] = targetId;
  slots[*target] = movedId;
  SetSlots(*inventory, slots);
  PutRecord(call.userId, kInventory, inventoryId, *inventory);
  return Reply(call.userId);
}

Json TemplateCommands::Move(Context& call) {
  const std::string sourceId = TextParam(call.params, "dynamicInventoryId").value_or("");
  const std::string targetInventoryId = TextParam(call.params, "targetInventoryId").value_or("");
  const auto source = IntParam(call.params, "sourceSlotId");
  const auto target = IntParam(call.params, "targetSlotId");
  if (!source || !target) return ErrorReply(ErrorCodes::BadParameters);
  // Below, the two inventories are separate copies. If both were the same record, the second write
  // would undo the first, so a move within one inventory goes to Swap.
  if (sourceId == targetInventoryId) return Swap(call);
  EnsurePlayer(call.userId);
  auto from = Record(call.userId, kInventory, sourceId);
  auto to = Record(call.userId, kInventory, targetInventoryId);
  if (!from || !to) return ErrorReply(ErrorCodes::InventoryInvalidInstanceId);
  const int64_t size = SizeOf(StaticRecord("inventories", to->value("templateId", "")));
  if (*target < 0 || *target >= size) return ErrorReply(ErrorCodes::InventoryInvalidSlot);
  auto fromSlots = SlotsOf(*from);
  auto toSlots = SlotsOf(*to);
  const auto moved = fromSlots.find(*source);
  if (moved == fromSlots.end()) return ErrorReply(ErrorCodes::InventoryInvalidSlot);
  auto item = Record(call.userId, kItem, moved->second);
  if (!item || item->value("quantity", int64_t{0}) < 1) return ErrorReply(ErrorCodes::ItemsNoQuantity);
  const std::string movedId = moved->second;
  const auto targetSlot = toSlots.find(*target);
  const std::string targetId = targetSlot == toSlots.end() ? std::string() : targetSlot->second;
  // Both ways: the moved item into the target's slot group, the item it displaces into the
  // source's.
  if (!SlotAdmits(StaticRecord("inventories", to->value("templateId", "")), *target,
                  StaticRecord("items", item->value("templateId", ""))) ||
      !ItemFitsSlot(call.userId, targetId, StaticRecord("inventories", from->value("templateId", "")), *source))
    return ErrorReply(ErrorCodes::InventoryInvalidSlot);
  fromSlots.erase(*source);
  if (!targetId.empty()) {
    fromSlots[*source] = targetId;
    // The displaced item changes inventory too, so its record must name the source inventory, just
    // as the moved item's record names the target.
    if (auto other = Record(call.userId, kItem, targetId)) {
      (*other)["inventory"] = sourceId;
      PutRecord(call.userId, kItem, targetId, *other);
    }
  }
  toSlots[*target] = movedId;
  (*item)["inventory"] = targetInventoryId;
  PutRecord(call.userId, kItem, movedId, *item);
  SetSlots(*from, fromSlots);
  SetSlots(*to, toSlots);
  PutRecord(call.userId, kInventory, sourceId, *from);
  PutRecord(call.userId, kInventory, targetInventoryId, *to);
  return Reply(call.userId);
}

// The item must sit in the named inventory, not merely belong to the player. Taking part of a
// stack changes its quantity, while taking all of it frees the slot and deletes the record.
Json TemplateCommands::RemoveItem(Context& call) {
  const std::string inventoryId = TextParam(call.params, "dynamicInventoryId").value_or("");
  const std::string itemId = TextParam(call.params, "dynamicItemId").value_or("");
  const auto quantity = IntParam(call.params, "quantity");
  if (!quantity) return ErrorReply(ErrorCodes::BadParameters);
  EnsurePlayer(call.userId);
  auto inventory = Record(call.userId, kInventory, inventoryId);
  if (!inventory) return ErrorReply(ErrorCodes::InventoryInvalidInstanceId);
  auto slots = SlotsOf(*inventory);
  const auto slot = std::find_if(slots.begin(), slots.end(), [&](const auto& entry) { return entry.second == itemId; });
  auto item = Record(call.userId, kItem, itemId);
  if (slot == slots.end() || !item) return ErrorReply(ErrorCodes::InventoryInvalidSlot);
  const int64_t held = item->value("quantity", int64_t{0});
  // Keeps the remainder from going below zero: from a stack of 5, removing 2 leaves 3, removing 5
  // deletes it, and removing 6 is refused.
  if (*quantity < 1 || *quantity > held) return ErrorReply(ErrorCodes::ItemsNoQuantity);
  if (*quantity == held) {
    slots.erase(slot);
    SetSlots(*inventory, slots);
    PutRecord(call.userId, kInventory, inventoryId, *inventory);
    DeleteRecord(call.userId, kItem, itemId);
  } else {
    (*item)["quantity"] = held - *quantity;
    PutRecord(call.userId, kItem, itemId, *item);
  }
  return Reply(call.userId);
}

Json TemplateCommands::ImproveItem(Context& call) {
  const std::string itemId = TextParam(call.params, "Id").value_or("");
  EnsurePlayer(call.userId);
  auto item = Record(call.userId, kItem, itemId);
  // Stays null when the item is missing, so the next line covers both an unknown item and an
  // unknown template.
  const Json* itemTemplate = item ? StaticRecord("items", item->value("templateId", "")) : nullptr;
  if (!item || !itemTemplate) return ErrorReply(ErrorCodes::ItemsInvalidInstanceId);
  if (FirstMaterialIsNone(*itemTemplate)) return ErrorReply(ErrorCodes::ItemsInvalidOperation);
  // The client names no inventory: the materials are the first usable stacks, inventory by
  // inventory, as its resources inventory would hold them.
  const Json inventories = Records(call.userId, kInventory);
  const Json materials = itemTemplate->value("crafting_materials", Json::array());
  // Collects what to take without changing anything, so a material missing late in the list
  // refuses the call with the earlier stacks untouched.
  std::vector<std::pair<std::string, int64_t>> taken;
  for (size_t i = 0; i < materials.size(); ++i) {
    if (!materials[i].is_string()) continue;
    std::optional<Json> stack;
    for (const auto& [id, inventory] : inventories.items()) {
      for (const auto& [position, held] : SlotsOf(inventory)) {
        auto candidate = Record(call.userId, kItem, held);
        // Exhausted stacks are passed over, and the first one with anything in it is final. Stacks
        // are not added together: if 3 are needed and the first holds 2, the call is refused even
        // if a later stack holds 5.
        if (candidate && candidate->value("templateId", "") == materials[i] && candidate->value("quantity", 0) >= 1) {
          stack = candidate;
          break;
        }
      }
      if (stack) break;
    }
    if (!stack) return ErrorReply(ErrorCodes::ItemsSourceItemNotFound);
    if (stack->value("quantity", int64_t{0}) < AmountAt(*itemTemplate, i))
      return ErrorReply(ErrorCodes::ItemsCraftingInsufficientItems);
    taken.emplace_back(stack->value("id", ""), AmountAt(*itemTemplate, i));
  }
  for (const auto& [id, amount] : taken) {
    auto stack = Record(call.userId, kItem, id);
    if (!stack) continue;
    (*stack)["quantity"] = stack->value("quantity", int64_t{0}) - amount;  // an empty stack keeps its slot
    PutRecord(call.userId, kItem, id, *stack);
  }
  (*item)["level"] = item->value("level", int64_t{0}) + 1;
  PutRecord(call.userId, kItem, itemId, *item);
  return Reply(call.userId);
}

Json TemplateCommands::CraftItem(Context& call) {
  const std::string templateId = TextParam(call.params, "item").value_or("");
  const std::string itemId = TextParam(call.params, "dynamic_id").value_or("");
  const std::string inventoryId = TextParam(call.params, "craft_inventory").value_or("");
  // The client chooses the id of the new item, so the id is checked before it can become a record
  // key.
  if (!IsSafeName(itemId) || IntParam(call.params, "quantity").value_or(0) < 1) return ErrorReply(ErrorCodes::BadParameters);
  EnsurePlayer(call.userId);
  const Json* itemTemplate = StaticRecord("items", templateId);
  if (!itemTemplate) return ErrorReply(ErrorCodes::ItemsInvalidTemplateId);
  auto inventory = Record(call.userId, kInventory, inventoryId);
  if (!inventory) return ErrorReply(ErrorCodes::InventoryInvalidInstanceId);
  const std::string currency = itemTemplate->value("crafting_currency", "");
  // A negative cost becomes 0; otherwise the charge below, which adds -cost, would pay the player.
  // A cost of 20 adds -20.
  const int64_t cost = std::max<int64_t>(0, itemTemplate->value("crafting_cost", int64_t{0}));
  if (cost > 0 && server_.Balance(call.userId, currency) < cost) return ErrorReply(ErrorCodes::ItemsCraftingNotEnoughResources);
  if (FirstMaterialIsNone(*itemTemplate)) return ErrorReply(ErrorCodes::ItemsInvalidOperation);
  auto slots = SlotsOf(*inventory);
  const Json materials = itemTemplate->value("crafting_materials", Json::array());
  // Slots are noted instead of item ids, because an emptied stack has to be erased from its
  // position later.
  std::vector<std::pair<int64_t, int64_t>> taken;  // slot, amount
  for (size_t i = 0; i < materials.size(); ++i) {
    std::optional<int64_t> found;
    // Unlike ImproveItem, this searches just the inventory the client named, lowest position
    // first.
    for (const auto& [position, held] : slots) {
      auto candidate = Record(call.userId, kItem, held);
      if (candidate && candidate->value("templateId", "") == materials[i] && candidate->value("quantity", 0) >= 1) {
        found = position;
        if (candidate->value("quantity", int64_t{0}) < AmountAt(*itemTemplate, i))
          return ErrorReply(ErrorCodes::ItemsCraftingInsufficientItems);
        break;
      }
    }
    if (!found) return ErrorReply(ErrorCodes::ItemsSourceItemNotFound);
    taken.emplace_back(*found, AmountAt(*itemTemplate, i));
  }
  // Where the crafted item goes: onto a stack of its kind, else into the first free slot; none
  // refuses the craft before anything is spent.
  std::optional<std::string> stack;
  // Quantity is not looked at here, so a stack that ImproveItem left at 0 in its slot is filled
  // again.
  for (const auto& [position, held] : slots) {
    auto candidate = Record(call.userId, kItem, held);
    if (candidate && candidate->value("templateId", "") == templateId) {
      stack = held;
      break;
    }
  }
  const int64_t size = SizeOf(StaticRecord("inventories", inventory->value("templateId", "")));
  std::optional<int64_t> freeSlot;
  // Looks for the lowest free position, and only when there is no stack to join. Slots the
  // materials are about to free do not count: with size 2 and both slots filled, the craft is
  // refused even if it would empty one.
  for (int64_t position = 0; position < size && !stack && !freeSlot; ++position)
    if (!slots.count(position)) freeSlot = position;
  if (!stack && !freeSlot) return ErrorReply(ErrorCodes::InventoryFull);
  // A new record must not replace an existing item. When the craft joins a stack, the client's id
  // is not used and may already exist.
  if (!stack && Record(call.userId, kItem, itemId)) return ErrorReply(ErrorCodes::BadParameters);

  // Spending starts here, after the last refusal, so a refused craft costs neither currency nor
  // materials.
  if (cost > 0) server_.AddResource(call.userId, currency, -cost);
  for (const auto& [position, amount] : taken) {
    const std::string heldId = slots[position];
    auto material = Record(call.userId, kItem, heldId);
    if (!material) continue;
    // From a stack of 5 with an amount of 3, 2 are left and the slot stays; with an amount of 5
    // the slot is dropped from the map.
    const int64_t left = material->value("quantity", int64_t{0}) - amount;
    (*material)["quantity"] = left;
    PutRecord(call.userId, kItem, heldId, *material);
    if (left <= 0) slots.erase(position);  // the emptied stack leaves its slot
  }
  if (stack) {
    auto held = Record(call.userId, kItem, *stack);
    (*held)["quantity"] = held->value("quantity", int64_t{0}) + 1;
    PutRecord(call.userId, kItem, *stack, *held);
  } else {
    PutRecord(call.userId, kItem, itemId,
              Json{{"id", itemId}, {"templateId", templateId}, {"level", 0}, {"quantity", 1},
                   {"stats_modified", itemTemplate->value("stats_modified", Json::array())},
                   {"stats_modified_values", itemTemplate->value("stats_modified_values", Json::array())},
                   {"inventory", inventoryId}});
    slots[*freeSlot] = itemId;
  }
  // The map now holds both the freed slots and the new item, so the inventory is written once,
  // after the item records it refers to.
  SetSlots(*inventory, slots);
  PutRecord(call.userId, kInventory, inventoryId, *inventory);
  return Reply(call.userId);
}

}  // namespace zentaro::localserver
