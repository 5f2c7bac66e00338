#pragma once
// The client side of the template's inventories and items: move, swap and remove items, improve
// an item with crafting materials and craft one from materials and a currency. Each operation
// checks its preconditions and answers an ErrorCodes value at once; when they hold the records
// change at once and the call follows. A disagreeing reply, or a failed call, posts a sync
// error so the game restarts onto the server's records. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kernel/bus/MessageBus.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/data/template/TemplateModels.h"
#include "platform/di/DiContainer.h"
#include "platform/random/Random.h"
#include "templates/services/CallGuard.h"

namespace zentaro::core::networking {
class CallBase;
class CallFactory;
class ServerTimeController;
class UserController;
}  // namespace zentaro::core::networking

namespace zentaro::core {

class ItemSystem {
 public:
  using ItemFactory = engine::Factory<data::Item, const data::ItemStaticModel*, data::ItemDynamicModel*>;
  using OnFinish = std::function<void(bool ok)>;

  explicit ItemSystem(engine::Injector& injector);
  virtual ~ItemSystem() = default;
  ItemSystem(const ItemSystem&) = delete;
  ItemSystem& operator=(const ItemSystem&) = delete;

  int32_t MoveOrSwap(const std::string& sourceInventoryId, int32_t sourceSlot, const std::string& targetInventoryId,
                     int32_t targetSlot);
  int32_t Move(const std::string& sourceInventoryId, int32_t sourceSlot, const std::string& targetInventoryId,
               int32_t targetSlot);
  int32_t Swap(const std::string& inventoryId, int32_t sourceSlot, int32_t targetSlot);
  int32_t Remove(const std::string& inventoryId, int32_t slot, int32_t quantity);
  int32_t ImproveItem(const std::string& itemId, data::Inventory& resourcesInventory, OnFinish callback);
  int32_t CraftItem(const data::Item& item, data::Inventory& resourcesInventory, OnFinish callback, int32_t quantity);
  int32_t CraftItem(const std::string& templateId, data::Inventory& resourcesInventory, OnFinish callback,
                    int32_t quantity);
  virtual int32_t doCraftItem(const std::optional<std::string>& itemId, const std::string& templateId,
                              data::Inventory& resourcesInventory, OnFinish onFinish, int32_t quantity);
  // A new item of the template under an id no record has; registered nowhere.
  std::shared_ptr<data::Item> CreateNewItem(const std::string& templateId);
  // The item of that id, else a new one of the template, stored and registered.
  std::shared_ptr<data::Item> FinItemValidInstance(const std::optional<std::string>& itemId,
                                                   const std::string& templateId, std::shared_ptr<data::Item> item);
  void SendSyncErrorEvent(int32_t errorCode);

 private:
  // The materials the template needs, checked in the resources inventory; the error when one
  // is short.
  int32_t CheckMaterials(const data::ItemStaticModel& itemTemplate, const data::Inventory& resourcesInventory) const;
  int64_t Now() const;
  // Stores a new item's record in the dynamic model and registers the item.
  void StoreNew(const std::shared_ptr<data::Item>& item);
  static std::string SlotText(int32_t slot) { return std::to_string(slot); }

  data::IGameStaticModel* _gameStaticModel;
  data::IGameDynamicModel* _gameDynamicModel;
  IWarehouse<data::Item>* _itemsWarehouse;
  IWarehouse<data::Inventory>* _inventoriesWarehouse;
  IMessageBusGlobalSubscriber* _messageBus;
  networking::ServerTimeController* _serverTimeController;
  networking::CallFactory* _callFactory;
  networking::UserController* _userController;
  ItemFactory* _itemFactory;
  engine::IRandom* _random;
  engine::Random ownRandom_;
  templates::CallGuard guard_;
};

}  // namespace zentaro::core
