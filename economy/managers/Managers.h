/*
 * Declares two layers over one list of hired ids: IManagerService, which takes type names as text,
 * and IManagersSystem, which wraps it for the zones and the city. Saving runs from
 * IManagersPersistenceSystem through IManagersSystem to IManagerService, which copies the whole
 * list out, and loading takes the same path to replace it. The main classes come with a
 * constructor from plain pointers and one from the injector that delegates to it. The service and
 * view pointers they hold are raw and are not deleted here, so their targets must outlive their
 * use.
 */
#pragma once
// Managers: permanent staff. A hired manager adds its value to the bonus of its type for the rest
// of the game and shows itself in the bureau. The package works on type names as text; the
// game's system speaks `eManagerType`. The hired ids are saved under "managers".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/root/GameServices.h"
#include "game/world/city/VexmoorCity.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::core::save {
// Only pointers to this class and to the static model below are needed here, so the full headers
// are included in Managers.cpp instead.
class ISaveService;
}
namespace zentaro::vexmoor::game::models {
class VexmoorGameStaticModel;
}

namespace zentaro::vexmoor::economy::managers {

using zones::Secondary::eManagerType;

// "NO_ADS", "INCOME", "LAB_PROCESSING_SPEED", "OFFLINE"; empty outside the enumeration.
std::string ManagerTypeName(eManagerType type);

// ---- the package ----

struct ManagerStaticModel {
  // `type` is compared with the text from ManagerTypeName. The order of these members matters,
  // because the records are filled by position.
  std::string id, type, subtype;
  // Added as it is to the sum for its type, with no scaling or clamping.
  float value = 0.0f;
};

// Only ids are saved, not types or values, so a loaded game takes its bonuses from the current
// static data.
struct ManagerServicePersistentModel {
  std::vector<std::string> unlockedManagers;
  template <class M>
  static void Describe(M& m) {
    // The quoted name is the key in the saved JSON; changing it would stop existing saves from
    // matching this field.
    m.Field("unlockedManagers", &ManagerServicePersistentModel::unlockedManagers);
  }
};

namespace Secondary {

class IManagerStaticModelsService {
 public:
  virtual ~IManagerStaticModelsService() = default;
  // Empty when there is none.
  virtual std::unique_ptr<ManagerStaticModel> FindManagerStaticModel(const std::string& id) = 0;
  // In the order of the static data.
  virtual std::vector<std::pair<std::string, ManagerStaticModel>> GetManagerStaticModels() = 0;
};

class IManagersServiceEventListener {
 public:
  virtual ~IManagersServiceEventListener() = default;
  // Called after the id is recorded and its view updated, but before the save is requested.
  virtual void OnManagerHired() = 0;
};

class IManagerView {
 public:
  virtual ~IManagerView() = default;
  // Must equal the manager's static id, because the service uses it as the map key and looks it up
  // on a hire.
  virtual std::string GetId() = 0;
  virtual void ShowUnlocked() = 0;
  virtual void ShowLocked() = 0;
};

// Derives from the city's interface so that the bureau's view can travel through the city as that
// type and be cast back in ManagersSystem::InitializeScene.
class IManagersView : public city::Secondary::IManagersView {
 public:
  virtual void Dispose() = 0;
  // The pointers are lent, not given; the service skips null entries and keeps the others until
  // Initialize or Dispose.
  virtual std::vector<IManagerView*> GetManagerViews() = 0;
};

}  // namespace Secondary

// Initialize comes first, then Load, then InitializeScene, so that the views are drawn from the
// loaded ids. Dispose ends the cycle and empties the list.
class IManagerService {
 public:
  virtual ~IManagerService() = default;
  virtual void Initialize() = 0;
  virtual void InitializeScene(Secondary::IManagersView& managersView) = 0;
  virtual void Dispose() = 0;
  virtual void Load(const ManagerServicePersistentModel& record) = 0;
  virtual ManagerServicePersistentModel Save() = 0;
  virtual void HireManager(const std::string& managerId) = 0;
  virtual float GetUnlockedManagerBonusByType(const std::string& type) = 0;
  virtual int32_t GetUnlockedManagerCountByType(const std::string& type) = 0;
  virtual float GetManagerMaxBonusByType(const std::string& type) = 0;
  virtual bool HasManager(const std::string& managerId) = 0;
};

class ManagersService final : public IManagerService {
 public:
  // Each pointer may be null: without static models no hire succeeds and the bonuses are 0,
  // without a listener or a save service that step of a hire is skipped.
  ManagersService(Secondary::IManagerStaticModelsService* staticModels, core::save::ISaveService* save,
                  Secondary::IManagersServiceEventListener* listener)
      : _staticModelService(staticModels), _saveService(save), _listener(listener) {}
  explicit ManagersService(engine::Injector& injector);

  void Initialize() override;
  void InitializeScene(Secondary::IManagersView& managersView) override;
  void Dispose() override;
  // Takes the list as it stands, without checking ids or updating views. Unknown ids are looked
  // for separately by CheckManagersRecord.
  void Load(const ManagerServicePersistentModel& record) override { _unlockedManagers = record.unlockedManagers; }
  ManagerServicePersistentModel Save() override { return ManagerServicePersistentModel{_unlockedManagers}; }
  void HireManager(const std::string& managerId) override;
  float GetUnlockedManagerBonusByType(const std::string& type) override;
  int32_t GetUnlockedManagerCountByType(const std::string& type) override;
  float GetManagerMaxBonusByType(const std::string& type) override;
  bool HasManager(const std::string& managerId) override;
  // Counts ids even when they have no static record, so it can exceed the sum of the counts by
  // type.
  int TotalManagerHired() const { return static_cast<int>(_unlockedManagers.size()); }

 private:
  Secondary::IManagerStaticModelsService* _staticModelService;
  core::save::ISaveService* _saveService;
  Secondary::IManagersServiceEventListener* _listener;
  // The save service is found at the first hire: its sections reach back to this service.
  engine::DiContainer* _container = nullptr;
  // Kept in hiring order, which is also the order in the save. HireManager adds an id only if it
  // is not yet in the list.
  std::vector<std::string> _unlockedManagers;
  // Keyed by GetId and not owning. Dispose must run while the views still exist, since it calls
  // each one before clearing.
  std::map<std::string, Secondary::IManagerView*> _managerViews;
};

// ---- the game's module ----

struct ManagersSystemPersistentData {
  // Null means there is nothing to load, which differs from a model with an empty list: the first
  // keeps the current ids, the second removes them.
  std::shared_ptr<ManagerServicePersistentModel> model;
  template <class M>
  static void Describe(M& m) {
    m.Field("model", &ManagersSystemPersistentData::model);
  }
};

// Joins what the zones and the city each ask for with the module's own calls, so one
// implementation serves all three.
class IManagersSystem : public zones::Secondary::IManagersSystem, public city::Secondary::IManagersSystem {
 public:
  virtual void Initialize() = 0;
  // `override = 0` has the signature checked against the inherited interface while leaving the
  // body to the implementing class.
  void InitializeScene(city::Secondary::IManagersView& view) override = 0;
  virtual void Dispose() = 0;
  virtual void HireManager(const std::string& managerId) = 0;
  float GetUnlockedManagerBonusByType(eManagerType type) override = 0;
  virtual int32_t GetUnlockedManagerCountByType(eManagerType type) = 0;
  virtual float GetManagerMaxBonusByType(eManagerType type) = 0;
  virtual bool HasManager(const std::string& managerId) = 0;
  virtual ManagersSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const ManagersSystemPersistentData* record) = 0;
  virtual bool HasAllManagersOfType(eManagerType type) = 0;
};

class ManagersSystem final : public IManagersSystem {
 public:
  // A null service makes the queries answer 0 or false and the other calls do nothing; a null
  // static model service affects only HasAllManagersOfType.
  ManagersSystem(IManagerService* service, Secondary::IManagerStaticModelsService* staticModels)
      : _managersService(service), _staticModelService(staticModels) {}
  explicit ManagersSystem(engine::Injector& injector);

  void Initialize() override;
  void InitializeScene(city::Secondary::IManagersView& view) override;
  void Dispose() override;
  void HireManager(const std::string& managerId) override;
  float GetUnlockedManagerBonusByType(eManagerType type) override;
  int32_t GetUnlockedManagerCountByType(eManagerType type) override;
  float GetManagerMaxBonusByType(eManagerType type) override;
  bool HasManager(const std::string& managerId) override;
  ManagersSystemPersistentData GeneratePersistentData() override;
  void LoadPersistentData(const ManagersSystemPersistentData* record) override;
  bool HasAllManagersOfType(eManagerType type) override;

 private:
  IManagerService* _managersService;
  // For the ids of a type when all of them are asked after.
  Secondary::IManagerStaticModelsService* _staticModelService;
};

// Narrows the system to what the save section needs, and adds the default record that the system
// itself does not offer.
class IManagersPersistenceSystem {
 public:
  virtual ~IManagersPersistenceSystem() = default;
  virtual ManagersSystemPersistentData GenerateDefaultPersistentData() = 0;
  virtual ManagersSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const ManagersSystemPersistentData* record) = 0;
};

class ManagersPersistenceSystem final : public IManagersPersistenceSystem {
 public:
  explicit ManagersPersistenceSystem(IManagersSystem* system) : system(system) {}
  explicit ManagersPersistenceSystem(engine::Injector& injector)
      : ManagersPersistenceSystem(injector.Resolve<IManagersSystem>()) {}
  ManagersSystemPersistentData GenerateDefaultPersistentData() override {
    // The model is created though its list is empty, so loading the default really clears the
    // hired ids; a null model would be ignored.
    return ManagersSystemPersistentData{std::make_shared<ManagerServicePersistentModel>()};
  }
  ManagersSystemPersistentData GeneratePersistentData() override {
    // Without a system the default stands in, so the caller still gets a record with a model.
    return system ? system->GeneratePersistentData() : GenerateDefaultPersistentData();
  }
  void LoadPersistentData(const ManagersSystemPersistentData* record) override {
    if (system) system->LoadPersistentData(record);
  }

 private:
  IManagersSystem* system;
};

class ManagerStaticModelsService final : public Secondary::IManagerStaticModelsService {
 public:
  explicit ManagerStaticModelsService(game::models::VexmoorGameStaticModel* model) : _gameStaticModel(model) {}
  explicit ManagerStaticModelsService(engine::Injector& injector);
  std::unique_ptr<ManagerStaticModel> FindManagerStaticModel(const std::string& id) override;
  std::vector<std::pair<std::string, ManagerStaticModel>> GetManagerStaticModels() override;

 private:
  // May be null; lookups then find nothing and the full list is empty.
  game::models::VexmoorGameStaticModel* _gameStaticModel;
};

class ManagersServiceEventListener final : public Secondary::IManagersServiceEventListener {
 public:
  void OnManagerHired() override {}
};

// What the bureau shows without and with one manager.
class ManagerView final : public engine::Component, public Secondary::IManagerView {
 public:
  // Filled from the scene data through RegisterManagersComponents, like the two references below,
  // which is why these fields are public.
  std::string _id;
  // Weak because the objects belong to the scene; each is checked before use, so a view with only
  // one of them still works.
  engine::WeakRef<engine::GameObject> _lockedObject, _unlockedObject;

  std::string GetId() override { return _id; }
  void ShowUnlocked() override;
  void ShowLocked() override;
};

class ManagerViews final : public engine::Component, public Secondary::IManagersView {
 public:
  // The references as read from the scene. Initialize resolves them into the plain pointers that
  // GetManagerViews returns.
  std::vector<engine::WeakRef<ManagerView>> _views;

  void Initialize() override;
  // Drops only the resolved pointers; `_views` stays, so Initialize can build the list again.
  void Dispose() override { _managerViews.clear(); }
  std::vector<Secondary::IManagerView*> GetManagerViews() override { return _managerViews; }

 private:
  std::vector<Secondary::IManagerView*> _managerViews;
};

// Passes the game's start and end on to the managers system. Initialize empties the hired ids, so
// it must run before a save is loaded.
class GameManagersService final : public game::IGameManagersService {
 public:
  explicit GameManagersService(IManagersSystem* system) : system(system) {}
  // Uses TryResolve, so without a managers system the object is still built and both calls do
  // nothing.
  explicit GameManagersService(engine::Injector& injector)
      : GameManagersService(injector.TryResolve<IManagersSystem>()) {}
  void Initialize() override {
    if (system) system->Initialize();
  }
  void Dispose() override {
    if (system) system->Dispose();
  }

 private:
  IManagersSystem* system;
};

class ManagersDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class ManagersServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class ManagersUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
// Installs the three installers above and then binds the save section, whose callbacks work
// through IManagersPersistenceSystem.
class ManagersModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class GameManagersServiceInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

void RegisterManagersComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::economy::managers

// Read and written by one copy, in ManagersJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::economy::managers::ManagerServicePersistentModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::economy::managers::ManagersSystemPersistentData);
