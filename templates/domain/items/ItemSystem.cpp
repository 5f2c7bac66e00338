/*
 * Applies inventory and crafting changes to the local warehouses and records first, then tells the
 * server and compares notes when the answer comes. A public operation looks its objects up, runs
 * its checks, changes items and slots, and sends one call whose callbacks carry copies of the ids
 * and expected results, because they run after the operation has returned. Slot operations re-read
 * the dynamic model on success and post a sync error when it differs from what they left;
 * improving and crafting only report success or failure to their caller. New items live outside
 * the model until they are stored, so a refused craft leaves no trace.
 */
#include "templates/domain/items/ItemSystem.h"

#include <algorithm>
#include <cctype>

#include "kernel/bus/Messages.h"
#include "kernel/util/Extensions.h"
#include "rules/records/ErrorCodes.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/InventoryCalls.h"
#include "server/calls/catalogue/ItemCalls.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserController.h"

namespace zentaro::core {

namespace {

using ::zentaro::ErrorCodes;
using data::InventoryDynamicModel;

// Matches "none" anywhere in the first material's name and in any case, so "None" and "item_NONE"
// both count. A template with no materials at all gives false and so passes this test.
bool FirstMaterialIsNone(const data::ItemStaticModel& itemTemplate) {
  if (itemTemplate.crafting_materials.empty()) return false;
  std::string first = itemTemplate.crafting_materials.front();
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) { return std::tolower(c); });
  return first.find("none") != std::string::npos;
}

// The slot's item id, or empty for a slot with no entry.
std::string SlotItem(const InventoryDynamicModel* inventory, int32_t slot) {
  if (!inventory) return {};
  const data::Slot& held = inventory->GetSlotByPosition(slot);
  // Compares addresses, not contents: the model hands back one shared null slot for a position
  // without an entry, so only identity tells a missing slot from a real one.
  return &held == &InventoryDynamicModel::NullSlot() ? std::string() : held.itemId;
}

// An empty itemId asks whether the slot is empty. A null inventory also reads as empty, so callers
// must test the record itself before relying on a match.
bool SlotHolds(const InventoryDynamicModel* inventory, int32_t slot, const std::string& itemId) {
  return SlotItem(inventory, slot) == itemId;
}

}  // namespace

// The pointers are tested for null where they are used, so a service that is not there ends in an
// error code or a skipped step rather than a crash.
ItemSystem::ItemSystem(engine::Injector& injector)
    : _gameStaticModel(injector.Resolve<data::IGameStaticModel>()),
      _gameDynamicModel(injector.Resolve<data::IGameDynamicModel>()),
      _itemsWarehouse(injector.Resolve<IWarehouse<data::Item>>()),
      _inventoriesWarehouse(injector.Resolve<IWarehouse<data::Inventory>>()),
      _messageBus(injector.TryResolve<IMessageBusGlobalSubscriber>()),
      _serverTimeController(injector.Resolve<networking::ServerTimeController>()),
      _callFactory(injector.Resolve<networking::CallFactory>()),
      _userController(injector.Resolve<networking::UserController>()),
      _itemFactory(injector.Resolve<ItemFactory>()),
      _random(injector.TryResolve<engine::IRandom>()) {}

// Gives 0 when there is no time controller, and the calls then carry 0 as their time.
int64_t ItemSystem::Now() const { return _serverTimeController ? _serverTimeController->GetServerTimestamp() : 0; }

// Does nothing without a message bus. The success handlers also come here when the records
// disagree, passing on whatever error code the finished call holds.
void ItemSystem::SendSyncErrorEvent(int32_t errorCode) {
  if (_messageBus) _messageBus->Notify(SyncErrorEvent(errorCode));
}

// ---- Moving, swapping, removing ---------------------------------------------------------

int32_t ItemSystem::MoveOrSwap(const std::string& sourceInventoryId, int32_t sourceSlot,
                               const std::string& targetInventoryId, int32_t targetSlot) {
  // The choice rests on the inventory ids alone. Moving to an empty slot of the same inventory
  // therefore goes through Swap, which accepts an empty target.
  if (sourceInventoryId == targetInventoryId) return Swap(sourceInventoryId, sourceSlot, targetSlot);
  return Move(sourceInventoryId, sourceSlot, targetInventoryId, targetSlot);
}

// Exchanges two slots of one inventory. With "a" in slot 3 and "b" in slot 5, slot 3 ends with "b"
// and slot 5 with "a"; with slot 5 empty, slot 3 ends empty. The source must hold at least one
// item, the target may hold none.
int32_t ItemSystem::Swap(const std::string& inventoryId, int32_t sourceSlot, int32_t targetSlot) {
  const auto inventory = _inventoriesWarehouse ? _inventoriesWarehouse->Find(inventoryId) : nullptr;
  if (!inventory || !inventory->Data) return ErrorCodes::InventoryInvalidInstanceId;
  const auto moved = inventory->GetItemBySlotPosition(sourceSlot);
  if (!moved) return ErrorCodes::InventoryInvalidSlot;
  if (moved->Quantity() < 1) return ErrorCodes::ItemsNoQuantity;
  const auto target = inventory->GetItemBySlotPosition(targetSlot);
  // Each item must belong where it goes: the moved one in the target slot's group, the one it
  // displaces in the source slot's.
  if (!inventory->AdmitsCategory(targetSlot, *moved) || (target && !inventory->AdmitsCategory(sourceSlot, *target)))
    return ErrorCodes::InventoryInvalidSlot;
  if (target) inventory->AddItemAtSlot(sourceSlot, *target);
  inventory->AddItemAtSlot(targetSlot, *moved);
  const std::string movedId = moved->Id();
  // An empty id stands for "nothing was displaced". It is used both to set the source slot and, in
  // the reply check, to expect that slot to be empty.
  const std::string targetId = target ? target->Id() : std::string();
  inventory->SetOrRemoveSlot(sourceSlot, targetId);
  inventory->SetOrRemoveSlot(targetSlot, movedId);
  auto call = _callFactory ? _callFactory->Create<networking::inventory::CallSwap>() : nullptr;
  // By now the slots have changed, so the answer is still ItemsNone: the result tells whether the
  // change was accepted here, not whether a call was sent.
  if (!call) return ErrorCodes::ItemsNone;
  call->Time(Now());
  call->SourceInventoryId(inventoryId);
  call->SourceSlotId(SlotText(sourceSlot));
  call->TargetSlotId(SlotText(targetSlot));
  // Everything the check needs is captured by value, since the arguments are references that may
  // be gone when the answer arrives.
  call->Call(guard_.Wrap([this, inventoryId, sourceSlot, targetSlot, movedId, targetId](networking::CallBase& done) {
               const InventoryDynamicModel* record = _gameDynamicModel ? _gameDynamicModel->GetInventory(inventoryId) : nullptr;
               // Both slots must agree. The record is tested first because SlotHolds would take a
               // missing inventory for an empty slot and match an empty targetId.
               const bool valid = record && SlotHolds(record, sourceSlot, targetId) && SlotHolds(record, targetSlot, movedId);
               if (!valid) SendSyncErrorEvent(done.errorCode);
             }),
             guard_.Wrap([this](networking::CallBase& done) { SendSyncErrorEvent(done.errorCode); }));
  return ErrorCodes::ItemsNone;
}

// The same exchange across two inventories. An item displaced from the target slot goes back into
// the source slot, so a full target slot is no obstacle as long as both items fit the category of
// their new place.
int32_t ItemSystem::Move(const std::string& sourceInventoryId, int32_t sourceSlot, const std::string& targetInventoryId,
                         int32_t targetSlot) {
  const auto source = _inventoriesWarehouse ? _inventoriesWarehouse->Find(sourceInventoryId) : nullptr;
  const auto destination = _inventoriesWarehouse ? _inventoriesWarehouse->Find(targetInventoryId) : nullptr;
  if (!source || !source->Data || !destination || !destination->Data) return ErrorCodes::InventoryInvalidInstanceId;
  const auto moved = source->GetItemBySlotPosition(sourceSlot);
  if (!moved) return ErrorCodes::InventoryInvalidSlot;
  if (moved->Quantity() < 1) return ErrorCodes::ItemsNoQuantity;
  const auto target = destination->GetItemBySlotPosition(targetSlot);
  // Checked before anything is touched, so a refusal leaves both inventories as they were. The
  // displaced item is tested against the source inventory, not the destination.
  if (!destination->AdmitsCategory(targetSlot, *moved) || (target && !source->AdmitsCategory(sourceSlot, *target)))
    return ErrorCodes::InventoryInvalidSlot;
  // The source slot is emptied before the displaced item is put there, so that item does not meet
  // the one moving out.
  source->SetOrRemoveSlot(sourceSlot, "");
  if (target) source->AddItemAtSlot(sourceSlot, *target);
  destination->AddItemAtSlot(targetSlot, *moved);
  const std::string movedId = moved->Id();
  const std::string targetId = target ? target->Id() : std::string();
  source->SetOrRemoveSlot(sourceSlot, targetId);
  destination->SetOrRemoveSlot(targetSlot, movedId);
  auto call = _callFactory ? _callFactory->Create<networking::inventory::CallMove>() : nullptr;
  if (!call) return ErrorCodes::ItemsNone;
  call->Time(Now());
  call->SourceInventoryId(sourceInventoryId);
  call->SourceSlotId(SlotText(sourceSlot));
  call->TargetInventoryId(targetInventoryId);
  call->TargetSlotId(SlotText(targetSlot));
  call->Call(guard_.Wrap([this, sourceInventoryId, targetInventoryId, sourceSlot, targetSlot, movedId,
                          targetId](networking::CallBase& done) {
               const auto* from = _gameDynamicModel ? _gameDynamicModel->GetInventory(sourceInventoryId) : nullptr;
               const auto* to = _gameDynamicModel ? _gameDynamicModel->GetInventory(targetInventoryId) : nullptr;
               // Both records must exist and both ends must match, because an exchange seen on one
               // side only would mean an item lost or doubled.
               const bool valid = from && to && SlotHolds(from, sourceSlot, targetId) && SlotHolds(to, targetSlot, movedId);
               if (!valid) SendSyncErrorEvent(done.errorCode);
             }),
             guard_.Wrap([this](networking::CallBase& done) { SendSyncErrorEvent(done.errorCode); }));
  return ErrorCodes::ItemsNone;
}

// Takes part of a stack or all of it. From a stack of 10, removing 3 leaves 7 in the same slot,
// removing 10 clears the slot, and removing 11 is refused with ItemsNoQuantity.
int32_t ItemSystem::Remove(const std::string& inventoryId, int32_t slot, int32_t quantity) {
  const auto inventory = _inventoriesWarehouse ? _inventoriesWarehouse->Find(inventoryId) : nullptr;
  if (!inventory || !inventory->Data) return ErrorCodes::InventoryInvalidInstanceId;
  const auto item = inventory->GetItemBySlotPosition(slot);
  if (!item) return ErrorCodes::InventoryInvalidSlot;
  // A quantity of none or less would add to the stack.
  if (quantity < 1 || item->Quantity() < quantity) return ErrorCodes::ItemsNoQuantity;
  // Read before the change, because the call names the item by id and the slot may no longer lead
  // to it.
  const std::string itemId = item->Id();
  int32_t left = 0;
  if (quantity == item->Quantity()) {
    inventory->RemoveSlot(slot);
  } else {
    item->SetQuantity(item->Quantity() - quantity);
    left = item->Quantity();
  }
  auto call = _callFactory ? _callFactory->Create<networking::inventory::CallRemove>() : nullptr;
  if (!call) return ErrorCodes::ItemsNone;
  call->Time(Now());
  call->SourceInventoryId(inventoryId);
  call->DynamicItemId(itemId);
  call->Quantity(quantity);
  call->Call(guard_.Wrap([this, inventoryId, slot, itemId, left](networking::CallBase& done) {
               const auto* record = _gameDynamicModel ? _gameDynamicModel->GetInventory(inventoryId) : nullptr;
               bool valid = record != nullptr;
               // Zero stands for a cleared slot here. A partial removal takes less than the whole
               // stack, so it leaves at least 1 and cannot be mistaken for it.
               if (valid && left == 0) {
                 valid = SlotItem(record, slot).empty();
               } else if (valid) {
                 const data::ItemDynamicModel* itemRecord = _gameDynamicModel->GetItem(itemId);
                 // For a partial removal the slot must still hold the same item and that item's
                 // own record must show the expected rest; the slot alone says nothing about the
                 // quantity.
                 valid = SlotHolds(record, slot, itemId) && itemRecord && itemRecord->quantity == left;
               }
               if (!valid) SendSyncErrorEvent(done.errorCode);
             }),
             guard_.Wrap([this](networking::CallBase& done) { SendSyncErrorEvent(done.errorCode); }));
  return ErrorCodes::ItemsNone;
}

// ---- Improving and crafting -------------------------------------------------------------

int32_t ItemSystem::CheckMaterials(const data::ItemStaticModel& itemTemplate,
                                   const data::Inventory& resourcesInventory) const {
  const auto& materials = itemTemplate.crafting_materials;
  for (size_t i = 0; i < materials.size(); ++i) {
    // A material without a matching entry in the amounts needs 0. With materials {wood, iron} and
    // amounts {5}, wood needs 5 and iron 0.
    const int32_t amount = i < itemTemplate.crafting_amount.size() ? itemTemplate.crafting_amount[i] : 0;
    const auto material = resourcesInventory.GetitemByTemplate(materials[i]);
    // At least one piece must be held even when the amount is 0, so in the same example a missing
    // iron stack gives ItemsSourceItemNotFound, while 3 wood gives ItemsCraftingInsufficientItems.
    if (!material || material->Quantity() < 1) return ErrorCodes::ItemsSourceItemNotFound;
    if (material->Quantity() < amount) return ErrorCodes::ItemsCraftingInsufficientItems;
  }
  return ErrorCodes::ItemsNone;
}

// Spends the materials and raises the item's level before the server answers. The callback runs
// only from the call's answer: when an error code is returned it is not run, so callers must
// handle the returned value as well.
int32_t ItemSystem::ImproveItem(const std::string& itemId, data::Inventory& resourcesInventory, OnFinish callback) {
  const auto item = _itemsWarehouse ? _itemsWarehouse->Find(itemId) : nullptr;
  if (!item || !item->Template) return ErrorCodes::ItemsInvalidInstanceId;
  if (FirstMaterialIsNone(*item->Template)) return ErrorCodes::ItemsInvalidOperation;
  // All materials are checked before the first one is spent; otherwise a shortage in the second
  // would leave the first already reduced.
  if (const int32_t short_ = CheckMaterials(*item->Template, resourcesInventory); short_ != ErrorCodes::ItemsNone)
    return short_;
  const auto& materials = item->Template->crafting_materials;
  for (size_t i = 0; i < materials.size(); ++i) {
    const int32_t amount = i < item->Template->crafting_amount.size() ? item->Template->crafting_amount[i] : 0;
    const auto material = resourcesInventory.GetitemByTemplate(materials[i]);
    if (material) material->SetQuantity(material->Quantity() - amount);  // an empty stack keeps its slot
  }
  item->LevelUp();
  auto call = _callFactory ? _callFactory->Create<networking::CallImproveItem>() : nullptr;
  if (!call) return ErrorCodes::ItemsNone;
  call->Time(Now());
  call->Id(itemId);
  call->Call(guard_.Wrap([callback](networking::CallBase&) {
               if (callback) callback(true);
             }),
             guard_.Wrap([this, callback](networking::CallBase& done) {
               if (callback) callback(false);
               SendSyncErrorEvent(done.errorCode);
             }));
  return ErrorCodes::ItemsNone;
}

// Crafts onto the given item by passing its id along; only its id and template id are used.
int32_t ItemSystem::CraftItem(const data::Item& item, data::Inventory& resourcesInventory, OnFinish callback,
                              int32_t quantity) {
  return doCraftItem(item.Id(), item.TemplateId(), resourcesInventory, std::move(callback), quantity);
}

int32_t ItemSystem::CraftItem(const std::string& templateId, data::Inventory& resourcesInventory, OnFinish callback,
                              int32_t quantity) {
  const auto held = resourcesInventory.GetitemByTemplate(templateId);
  std::optional<std::string> itemId;
  // An improvement can leave a stack of 0 in its slot. Such a stack is not taken as the item to
  // craft onto, and a new item is made instead.
  if (held && held->Quantity() >= 1) itemId = held->Id();
  return doCraftItem(itemId, templateId, resourcesInventory, std::move(callback), quantity);
}

int32_t ItemSystem::doCraftItem(const std::optional<std::string>& itemId, const std::string& templateId,
                                data::Inventory& resourcesInventory, OnFinish onFinish, int32_t quantity) {
  // Every check runs on the item to be: nothing is made, spent or stored before all pass.
  std::shared_ptr<data::Item> item = itemId && _itemsWarehouse ? _itemsWarehouse->Find(*itemId) : nullptr;
  // An id the warehouse does not know leads to a new item too, so item->Id() can differ from the
  // id that was passed in.
  const bool isNew = item == nullptr;
  if (isNew) item = CreateNewItem(templateId);
  if (!item || !item->Template) return ErrorCodes::ItemsInvalidInstanceId;
  const data::ItemStaticModel& itemTemplate = *item->Template;
  const std::string currency = item->GetCraftingCurrency();
  const int32_t cost = item->GetCraftingCost();
  if (_userController && _userController->GetResourceAmount(currency) < cost)
    return ErrorCodes::ItemsCraftingNotEnoughResources;
  if (FirstMaterialIsNone(itemTemplate)) return ErrorCodes::ItemsInvalidOperation;
  if (const int32_t short_ = CheckMaterials(itemTemplate, resourcesInventory); short_ != ErrorCodes::ItemsNone)
    return short_;
  // Judged while the materials are still in place: a slot that this craft would free by using up a
  // stack does not count as room yet.
  if (!resourcesInventory.CanStoreItem(*item)) return ErrorCodes::InventoryFull;

  // Stored before the inventory takes the item, so the id that enters the inventory already leads
  // to a record and a registered item.
  if (isNew) StoreNew(item);
  if (_userController && cost != 0) _userController->AddResourceAmount(currency, -cost);
  for (size_t i = 0; i < itemTemplate.crafting_materials.size(); ++i) {
    const int32_t amount = i < itemTemplate.crafting_amount.size() ? itemTemplate.crafting_amount[i] : 0;
    const auto material = resourcesInventory.GetitemByTemplate(itemTemplate.crafting_materials[i]);
    if (!material) continue;
    material->SetQuantity(material->Quantity() - amount);
    // A used-up material leaves the inventory here, whereas ImproveItem keeps the empty stack in
    // its slot.
    if (material->Quantity() <= 0) resourcesInventory.Remove(*material);
  }
  resourcesInventory.AddItem(*item);
  auto call = _callFactory ? _callFactory->Create<networking::CallCraftItem>() : nullptr;
  if (!call) return ErrorCodes::ItemsNone;
  call->Time(Now());
  call->Item(templateId);
  // The id sent is the one the client holds, which for a new item was generated here, so both
  // sides can speak of the same item.
  call->DynamicId(item->Id());
  call->CraftInventory(resourcesInventory.Id());
  call->Quantity(quantity);
  call->Call(guard_.Wrap([onFinish](networking::CallBase&) {
               if (onFinish) onFinish(true);
             }),
             guard_.Wrap([this, onFinish](networking::CallBase& done) {
               SendSyncErrorEvent(done.errorCode);
               if (onFinish) onFinish(false);
             }));
  return ErrorCodes::ItemsNone;
}

namespace {
// A new item keeps its record alive until the dynamic model holds it.
struct WithRecord {
  // Held by the deleter, which is destroyed after it has run, so the item's raw pointer to the
  // record stays valid through the item's destructor.
  std::shared_ptr<data::ItemDynamicModel> record;
  void operator()(data::Item* item) const { delete item; }
};
}  // namespace

// Gives null when the template is unknown or the factory is missing or makes nothing. The result
// can simply be dropped: item and record then go together.
std::shared_ptr<data::Item> ItemSystem::CreateNewItem(const std::string& templateId) {
  const data::ItemStaticModel* itemTemplate = _gameStaticModel ? _gameStaticModel->GetItem(templateId) : nullptr;
  if (!itemTemplate || !_itemFactory) return nullptr;
  auto record = std::make_shared<data::ItemDynamicModel>();
  record->templateId = templateId;
  // Draws ids until one has no record in the dynamic model. Without a model the first id is taken.
  do {
    record->id = RandomIdGenerator::GenerateNewId(_random ? *_random : ownRandom_,
                                                  _serverTimeController ? _serverTimeController->GetServerTime()
                                                                        : std::chrono::system_clock::now());
  } while (_gameDynamicModel && _gameDynamicModel->GetItem(record->id));
  std::unique_ptr<data::Item> made = _itemFactory->Create(itemTemplate, record.get());
  if (!made) return nullptr;
  made->Init(itemTemplate, record.get());
  made->SetQuantity(1);
  // Moving the record passes on ownership without moving the object itself, so the pointer given
  // to the factory and to Init remains good.
  return std::shared_ptr<data::Item>(made.release(), WithRecord{std::move(record)});
}

std::shared_ptr<data::Item> ItemSystem::FinItemValidInstance(const std::optional<std::string>& itemId,
                                                             const std::string& templateId,
                                                             std::shared_ptr<data::Item> item) {
  // A given id overrides the item passed in, even when the lookup finds nothing. The passed item
  // counts only when there is no id. A new item gets a generated id, not the one asked for.
  if (itemId) item = _itemsWarehouse ? _itemsWarehouse->Find(*itemId) : nullptr;
  if (item) return item;
  item = CreateNewItem(templateId);
  StoreNew(item);
  return item;
}

void ItemSystem::StoreNew(const std::shared_ptr<data::Item>& item) {
  // The deleter type marks items made by CreateNewItem. Null or an item created in another way
  // gives no deleter, and nothing is stored.
  const WithRecord* fresh = item ? std::get_deleter<WithRecord>(item) : nullptr;
  if (!fresh) return;
  if (_gameDynamicModel) _gameDynamicModel->SetItem(item->Id(), fresh->record);
  if (_itemsWarehouse) _itemsWarehouse->Register(item->Id(), item);
}

}  // namespace zentaro::core
