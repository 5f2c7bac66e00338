/*
 * Rebuilds the template warehouses from the game models at start-up and initialises the pooled
 * view controller. TaskInitWarehouses collects its dependencies during injection and hands the
 * work to WarehousesFiller when it starts. The filler pairs a dynamic record with its static
 * template, has a factory make the object and registers it; players, arenas and incremental sales
 * take simpler paths. Warehouses are emptied before they are refilled and their references
 * resolved after the last registration, so Fill can run again after the models change.
 */
#include "kernel/base/BaseGameTasks.h"

#include "platform/log/Log.h"

namespace zentaro::core {

using namespace data;

void TaskInitWarehouses::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  // A default-constructed filler holds null pointers and its Fill would return false, so this must
  // run before DoStart.
  filler_ = WarehousesFiller(injector);
}

// TryResolve leaves a pointer null when nothing is bound, and the decision about what is
// indispensable is left to Fill. A newly required dependency must therefore be added to the check
// there as well.
WarehousesFiller::WarehousesFiller(engine::Injector& injector) {
  _gameDynamicModel = injector.TryResolve<IGameDynamicModel>();
  _gameStaticModel = injector.TryResolve<IGameStaticModel>();
  _buildingWarehouse = injector.TryResolve<IWarehouse<Building>>();
  _characterWarehouse = injector.TryResolve<IWarehouse<Character>>();
  _inventoryWarehouse = injector.TryResolve<IWarehouse<Inventory>>();
  _itemWarehouse = injector.TryResolve<IWarehouse<Item>>();
  _playerWarehouse = injector.TryResolve<IWarehouse<Player>>();
  _arenasWarehouse = injector.TryResolve<IWarehouse<Arena>>();
  _chestWarehouse = injector.TryResolve<IWarehouse<ChestModel>>();
  _incrementalSalesWarehouse = injector.TryResolve<IWarehouse<IIncrementalSale>>();
  _salesSystem = injector.TryResolve<Secondary::ISalesWarehouses>();
  _characterFactory = injector.TryResolve<ICharacterFactory<Character, CharacterStaticModel, CharacterDynamicModel>>();
  _chestFactory = injector.TryResolve<engine::Factory<ChestModel>>();
  _buildingFactory = injector.TryResolve<engine::Factory<Building, const BuildingStaticModel*, BuildingDynamicModel*>>();
  _itemFactory = injector.TryResolve<engine::Factory<Item, const ItemStaticModel*, ItemDynamicModel*>>();
  _inventoryFactory =
      injector.TryResolve<engine::Factory<Inventory, const InventoryStaticModel*, InventoryDynamicModel*>>();
}

void WarehousesFiller::InitCharacter(
    CharacterDynamicModel* record, IGameStaticModel& staticModel, IWarehouse<Character>& characterWarehouse,
    ICharacterFactory<Character, CharacterStaticModel, CharacterDynamicModel>& characterFactory) {
  // The main player's record of a game without characters names no template.
  if (!record || record->templateId.empty()) return;
  const CharacterStaticModel* characterTemplate = staticModel.GetCharacter(record->templateId);
  if (!characterTemplate) return;  // the static model reported the missing definition
  // Under the record's own id, whatever key it is listed with.
  characterWarehouse.Register(record->id, characterFactory.Create(characterTemplate, record));
}

void WarehousesFiller::InitCharacterWarehouse(
    IGameDynamicModel& dynamicModel, IGameStaticModel& staticModel, IWarehouse<Character>& characterWarehouse,
    ICharacterFactory<Character, CharacterStaticModel, CharacterDynamicModel>& characterFactory) {
  // Emptying first also matters for the lookup of the main character below: an entry left from an
  // earlier fill would hide the new record.
  characterWarehouse.Clear();
  for (const std::string& id : dynamicModel.Characters())
    InitCharacter(dynamicModel.GetCharacter(id), staticModel, characterWarehouse, characterFactory);
  // The main player's record is usually among the characters already.
  if (const CharacterDynamicModel* main = dynamicModel.GetMainCharacter(); main && !characterWarehouse.Find(main->id))
    InitCharacter(dynamicModel.GetMainCharacter(), staticModel, characterWarehouse, characterFactory);
  // Comes after the main player's character, so that references to it can be resolved too.
  characterWarehouse.ResolvePending();
}

namespace {

// Makes and registers one object per record whose template exists; a template that is missing
// skips the record (the static model logged it).
template <class T, class TStatic, class TDynamic, class GetRecord, class GetTemplate>
void FillFrom(IWarehouse<T>& warehouse, engine::Factory<T, const TStatic*, TDynamic*>& factory,
          const std::vector<std::string>& ids, GetRecord record, GetTemplate findTemplate, bool init) {
  // With ids a, b and c, where b has no record and c names an unknown template, only a is
  // registered; one bad record does not stop the rest.
  for (const std::string& id : ids) {
    TDynamic* data = record(id);
    if (!data) continue;
    const TStatic* staticTemplate = findTemplate(data->templateId);
    if (!staticTemplate) continue;
    std::shared_ptr<T> model(factory.Create(staticTemplate, data));
    if (!model) continue;
    // Buildings and items pass true and are initialised after creation; inventories pass false and
    // keep the state that the factory gave them.
    if (init) model->Init(staticTemplate, data);
    // The key is the id from the model's list, whereas characters and chests are registered under
    // the id inside their record.
    warehouse.Register(id, std::move(model));
  }
  warehouse.ResolvePending();
}

}  // namespace

void TaskInitWarehouses::DoStart() {
  filler_.Fill();
  Complete();
}

bool WarehousesFiller::Fill() {
  // The check precedes the first Clear, so a failed call leaves the warehouses as they were. The
  // incremental sales warehouse and the sales system are absent from it because the steps below
  // test them separately.
  if (!_gameDynamicModel || !_gameStaticModel || !_buildingWarehouse || !_characterWarehouse ||
      !_inventoryWarehouse || !_itemWarehouse || !_playerWarehouse || !_arenasWarehouse || !_chestWarehouse ||
      !_characterFactory || !_chestFactory || !_buildingFactory || !_itemFactory || !_inventoryFactory) {
    engine::Log::Error("#Tasks# TaskInitWarehouses: the game models, the warehouses or their factories are not "
                       "installed; the warehouses stay empty");
    return false;
  }
  IGameDynamicModel& dynamicModel = *_gameDynamicModel;
  IGameStaticModel& staticModel = *_gameStaticModel;

  // Objects whose records have disappeared from the models would otherwise survive the refill.
  // Characters, incremental sales and chests are cleared in their own steps below.
  _buildingWarehouse->Clear();
  _inventoryWarehouse->Clear();
  _itemWarehouse->Clear();
  _playerWarehouse->Clear();
  _arenasWarehouse->Clear();

  FillFrom(*_buildingWarehouse, *_buildingFactory, dynamicModel.Buildings(),
       [&](const std::string& id) { return dynamicModel.GetBuilding(id); },
       [&](const std::string& id) { return staticModel.GetBuilding(id); }, true);
  // Items go in before inventories, because the inventory warehouse is constructed with the item
  // warehouse.
  FillFrom(*_itemWarehouse, *_itemFactory, dynamicModel.Items(),
       [&](const std::string& id) { return dynamicModel.GetItem(id); },
       [&](const std::string& id) { return staticModel.GetItem(id); }, true);
  FillFrom(*_inventoryWarehouse, *_inventoryFactory, dynamicModel.Inventories(),
       [&](const std::string& id) { return dynamicModel.GetInventory(id); },
       [&](const std::string& id) { return staticModel.GetInventory(id); }, false);

  // Characters follow inventories, which their factory draws on, and precede players, whose
  // warehouse is built over the character warehouse.
  InitCharacterWarehouse(dynamicModel, staticModel, *_characterWarehouse, *_characterFactory);

  for (const std::string& id : dynamicModel.Players())
    if (PlayerDynamicModel* record = dynamicModel.GetPlayer(id)) {
      // A player has no static template, so no factory is involved: it is created empty and tied
      // to its record by Init.
      auto player = std::make_shared<Player>();
      player->Init(record);
      _playerWarehouse->Register(id, std::move(player));
    }
  _playerWarehouse->ResolvePending();

  // Arenas come from the static model alone; there is no dynamic record to pair them with.
  for (const std::string& id : staticModel.Arenas())
    if (const ArenaStaticModel* arena = staticModel.GetArena(id)) _arenasWarehouse->Register(id, std::make_shared<Arena>(arena));
  _arenasWarehouse->ResolveAllReferences();

  if (_incrementalSalesWarehouse) {
    _incrementalSalesWarehouse->Clear();
    for (const std::string& id : dynamicModel.IncrementalSales())
      if (IncrementalSaleDynamicModel* record = dynamicModel.GetIncrementalSale(id)) {
        auto sale = std::make_shared<IncrementalSale>();
        sale->AssociateWith(record);
        _incrementalSalesWarehouse->Register(id, std::move(sale));
      }
    _incrementalSalesWarehouse->ResolveAllReferences();
  }

  // Chests start again from an empty warehouse too: a chest kept from the last build would
  // hold records a new login has replaced.
  _chestWarehouse->Clear();
  // Serves both chest lists, which share one warehouse. The finder's type is left open because
  // each call passes a different lambda.
  auto addChests = [&](const std::vector<std::string>& ids, auto find) {
    for (const std::string& id : ids) {
      std::shared_ptr<ChestDynamicModel> record = find(id);
      if (!record) continue;
      std::shared_ptr<const ChestStaticModel> chestTemplate = staticModel.GetChestRecord(record->templateId);
      if (!chestTemplate) continue;
      std::shared_ptr<ChestModel> chest(_chestFactory->Create());
      if (!chest) continue;
      // The order is record first, template second, the reverse of the Init call in FillFrom.
      chest->Init(record, chestTemplate);
      _chestWarehouse->Register(record->id, std::move(chest));
    }
  };
  addChests(dynamicModel.PlayerChests(), [&](const std::string& id) { return dynamicModel.GetPlayerChestRecord(id); });
  addChests(dynamicModel.FreeChests(), [&](const std::string& id) { return dynamicModel.GetFreeChestRecord(id); });
  _chestWarehouse->ResolvePending();
  // Runs last, when the other warehouses are already filled.
  if (_salesSystem) _salesSystem->RefreshWarehouses();
  return true;
}

void TaskInitControllers::DoStart() {
  // Set before the reference is asked, so a run that finds no controller counts as well and the
  // task still completes.
  dontRunAgain = true;
  if (PooledByTypeController* controller = pooledByTypeController.Get()) controller->Initialize();
  Complete();
}

}  // namespace zentaro::core
