#pragma once
// The base game's start-up tasks. Which of them the boot graph holds, and their order, is
// scene data.
#include <memory>
#include <string>

#include "kernel/base/SalesWarehouses.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/data/template/ServerModels.h"
#include "kernel/data/template/TemplateModels.h"
#include "kernel/mvc/Controllers.h"
#include "kernel/tasks/Task.h"
#include "platform/di/DiContainer.h"

namespace zentaro::core {

// Clears and refills the template warehouses from the base game's dynamic and static models.
class WarehousesFiller {
 public:
  WarehousesFiller() = default;
  explicit WarehousesFiller(engine::Injector& injector);

  // Without the models (or a warehouse) it logs what is missing, fills nothing and answers false.
  bool Fill();

  static void InitCharacterWarehouse(data::IGameDynamicModel& dynamicModel, data::IGameStaticModel& staticModel,
                                     IWarehouse<data::Character>& characterWarehouse,
                                     data::ICharacterFactory<data::Character, data::CharacterStaticModel,
                                                             data::CharacterDynamicModel>& characterFactory);
  static void InitCharacter(data::CharacterDynamicModel* record, data::IGameStaticModel& staticModel,
                            IWarehouse<data::Character>& characterWarehouse,
                            data::ICharacterFactory<data::Character, data::CharacterStaticModel,
                                                    data::CharacterDynamicModel>& characterFactory);

 private:
  data::IGameDynamicModel* _gameDynamicModel = nullptr;
  data::IGameStaticModel* _gameStaticModel = nullptr;
  IWarehouse<data::Building>* _buildingWarehouse = nullptr;
  IWarehouse<data::Character>* _characterWarehouse = nullptr;
  IWarehouse<data::Inventory>* _inventoryWarehouse = nullptr;
  IWarehouse<data::Item>* _itemWarehouse = nullptr;
  IWarehouse<data::Player>* _playerWarehouse = nullptr;
  IWarehouse<data::Arena>* _arenasWarehouse = nullptr;
  IWarehouse<data::ChestModel>* _chestWarehouse = nullptr;
  // Optional: without it no incremental sale is registered.
  IWarehouse<data::IIncrementalSale>* _incrementalSalesWarehouse = nullptr;
  // Optional: the sales system where this context has one.
  Secondary::ISalesWarehouses* _salesSystem = nullptr;
  data::ICharacterFactory<data::Character, data::CharacterStaticModel, data::CharacterDynamicModel>*
      _characterFactory = nullptr;
  engine::Factory<data::ChestModel>* _chestFactory = nullptr;
  engine::Factory<data::Building, const data::BuildingStaticModel*, data::BuildingDynamicModel*>* _buildingFactory =
      nullptr;
  engine::Factory<data::Item, const data::ItemStaticModel*, data::ItemDynamicModel*>* _itemFactory = nullptr;
  engine::Factory<data::Inventory, const data::InventoryStaticModel*, data::InventoryDynamicModel*>*
      _inventoryFactory = nullptr;
};

// The start-up task over the filler; it completes whether or not the warehouses could be
// filled, so the boot goes on.
class TaskInitWarehouses : public Task {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  void DoStart() override;

 private:
  WarehousesFiller filler_;
};

// Initialises the scene's pooled-by-type view controller, once per application run.
class TaskInitControllers : public Task {
 public:
  engine::WeakRef<PooledByTypeController> pooledByTypeController;

 protected:
  void DoStart() override;
};

// The asset-bundle start-up task completes at once: the bureau ships its assets in data/.
class TaskLoadBundles : public Task {
 public:
  std::string platform = "android";
};
class TaskInitRegionChat : public Task {};
class TaskIDFATracking : public Task {};
class TaskInitializePushMessaging : public Task {
 public:
  void Next() { Complete(); }
};
class TaskTestAdNetworkIntegration : public Task {
 public:
  // The desktop has no ad network to validate.
  void PerformIntegrationTest() {}
};

}  // namespace zentaro::core
