/*
 * Keeps the ids of hired managers and answers bonus, count and ownership questions by looking each
 * id up again in the static game data. Calls from the game enter ManagersSystem, which turns an
 * eManagerType into its text name and passes the question on to ManagersService, the holder of the
 * ids and of a map of scene views. Initialize and Dispose both empty the ids, so a load has to
 * follow Initialize and a save has to come before Dispose. Loading does not touch the views, so
 * they show the loaded ids only when InitializeScene runs afterwards.
 */
#include "economy/managers/Managers.h"

#include <algorithm>

#include "game/models/VexmoorGameStaticModel.h"
#include "game/save/PersistenceSections.h"
#include "game/save/RecordChecks.h"
#include "game/save/SaveService.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace zentaro::vexmoor::economy::managers {

// The text must equal the `type` of the static records exactly, since the sums and counts compare
// the two with `==`.
std::string ManagerTypeName(eManagerType type) {
  switch (type) {
    case eManagerType::NO_ADS: return "NO_ADS";
    case eManagerType::INCOME: return "INCOME";
    case eManagerType::LAB_PROCESSING_SPEED: return "LAB_PROCESSING_SPEED";
    case eManagerType::OFFLINE: return "OFFLINE";
  }
  return {};
}

// ---- the package ----

ManagersService::ManagersService(engine::Injector& injector)
    : ManagersService(injector.TryResolve<Secondary::IManagerStaticModelsService>(), nullptr,
                      injector.TryResolve<Secondary::IManagersServiceEventListener>()) {
  // The delegated constructor got a null save service, so the container is kept for HireManager to
  // resolve it from. A service built from the three pointers has no container and uses just the
  // save service it was given.
  _container = &injector.Container();
}

void ManagersService::Initialize() {
  _unlockedManagers.clear();
  _managerViews.clear();
}

// Views from an earlier call stay in the map until Initialize or Dispose. When two views report
// the same id, the later one takes the entry.
void ManagersService::InitializeScene(Secondary::IManagersView& managersView) {
  for (Secondary::IManagerView* view : managersView.GetManagerViews())
    if (view) _managerViews[view->GetId()] = view;
  for (auto& [id, view] : _managerViews) {
    if (HasManager(id))
      view->ShowUnlocked();
    else
      view->ShowLocked();
  }
}

// The views are set back to locked before the map goes, because the map is how they are reached.
// It does not own them, so they must still exist when this runs.
void ManagersService::Dispose() {
  _unlockedManagers.clear();
  for (auto& [id, view] : _managerViews) view->ShowLocked();
  _managerViews.clear();
}

// An unknown id or one already hired returns early, with no event and no save. Otherwise the id is
// recorded first, so that the listener and the save both see the new manager.
void ManagersService::HireManager(const std::string& managerId) {
  std::unique_ptr<ManagerStaticModel> record =
      _staticModelService ? _staticModelService->FindManagerStaticModel(managerId) : nullptr;
  if (!record || HasManager(record->id)) return;
  _unlockedManagers.push_back(record->id);
  // A hire with no registered view is still valid; InitializeScene shows it as unlocked once its
  // view arrives.
  if (const auto view = _managerViews.find(record->id); view != _managerViews.end()) view->second->ShowUnlocked();
  engine::Log::Info("#Managers# Hired " + record->id + " (" + record->type + " " + std::to_string(record->value) + ")");
  if (_listener) _listener->OnManagerHired();
  // A service that was found is kept for later hires; while none is found, the next hire tries
  // again.
  if (!_saveService && _container) _saveService = _container->TryResolve<core::save::ISaveService>();
  if (_saveService) _saveService->Save(nullptr);
}

float ManagersService::GetUnlockedManagerBonusByType(const std::string& type) {
  float sum = 0.0f;
  for (const std::string& id : _unlockedManagers) {
    std::unique_ptr<ManagerStaticModel> record =
        _staticModelService ? _staticModelService->FindManagerStaticModel(id) : nullptr;
    if (record && record->type == type) sum += record->value;
  }
  return sum;
}

int32_t ManagersService::GetUnlockedManagerCountByType(const std::string& type) {
  int32_t count = 0;
  for (const std::string& id : _unlockedManagers) {
    std::unique_ptr<ManagerStaticModel> record =
        _staticModelService ? _staticModelService->FindManagerStaticModel(id) : nullptr;
    if (record && record->type == type) ++count;
  }
  return count;
}

// Sums over all static records, hired or not. If INCOME has records of 0.5 and 0.25 and just the
// first is hired, this gives 0.75 while the unlocked bonus gives 0.5.
float ManagersService::GetManagerMaxBonusByType(const std::string& type) {
  float sum = 0.0f;
  if (!_staticModelService) return sum;
  for (const auto& [id, record] : _staticModelService->GetManagerStaticModels())
    if (record.type == type) sum += record.value;
  return sum;
}

bool ManagersService::HasManager(const std::string& managerId) {
  return std::find(_unlockedManagers.begin(), _unlockedManagers.end(), managerId) != _unlockedManagers.end();
}

// ---- the game's module ----

ManagersSystem::ManagersSystem(engine::Injector& injector)
    : ManagersSystem(injector.Resolve<IManagerService>(), injector.TryResolve<Secondary::IManagerStaticModelsService>()) {}

void ManagersSystem::Initialize() {
  if (_managersService) _managersService->Initialize();
}

void ManagersSystem::InitializeScene(city::Secondary::IManagersView& view) {
  // The city passes its own base interface, which lacks GetManagerViews. The pointer form of the
  // cast gives null for a foreign view instead of throwing, and hiring then still works without
  // anything being shown.
  auto* managersView = dynamic_cast<Secondary::IManagersView*>(&view);
  if (!managersView) {
    engine::Log::Error("#Managers# The bureau's managers view is not the managers' own");
    return;
  }
  if (_managersService) _managersService->InitializeScene(*managersView);
}

void ManagersSystem::Dispose() {
  if (_managersService) _managersService->Dispose();
}

void ManagersSystem::HireManager(const std::string& managerId) {
  if (_managersService && !HasManager(managerId)) _managersService->HireManager(managerId);
}

float ManagersSystem::GetUnlockedManagerBonusByType(eManagerType type) {
  return _managersService ? _managersService->GetUnlockedManagerBonusByType(ManagerTypeName(type)) : 0.0f;
}

int32_t ManagersSystem::GetUnlockedManagerCountByType(eManagerType type) {
  return _managersService ? _managersService->GetUnlockedManagerCountByType(ManagerTypeName(type)) : 0;
}

float ManagersSystem::GetManagerMaxBonusByType(eManagerType type) {
  return _managersService ? _managersService->GetManagerMaxBonusByType(ManagerTypeName(type)) : 0.0f;
}

bool ManagersSystem::HasManager(const std::string& managerId) {
  return _managersService && _managersService->HasManager(managerId);
}

// The model is a fresh copy and is never null, even without a service, so later hires do not
// change a record already handed out.
ManagersSystemPersistentData ManagersSystem::GeneratePersistentData() {
  return ManagersSystemPersistentData{std::make_shared<ManagerServicePersistentModel>(
      _managersService ? _managersService->Save() : ManagerServicePersistentModel{})};
}

// A null record or a null model leaves the current ids as they are; an empty model clears them.
void ManagersSystem::LoadPersistentData(const ManagersSystemPersistentData* record) {
  if (record && record->model && _managersService) _managersService->Load(*record->model);
}

// Summed bonuses in single precision can differ with the order of the sums even when every
// manager is hired, so the ids are compared.
bool ManagersSystem::HasAllManagersOfType(eManagerType type) {
  // With no static data no manager can be missing, the same answer as for a type that has no
  // records.
  if (!_staticModelService) return true;
  const std::string name = ManagerTypeName(type);
  // With INCOME records a and b and only a hired, the loop passes a and returns false at b.
  for (const auto& [id, record] : _staticModelService->GetManagerStaticModels())
    if (record.type == name && !HasManager(record.id)) return false;
  return true;
}

namespace {
// The values are matched by position, and the first three members are all strings, so a changed
// member order could still compile.
ManagerStaticModel Transform(const game::models::GameManagerStaticModel& record) {
  return ManagerStaticModel{record.id, record.type, record.subtype, record.value};
}
}  // namespace

ManagerStaticModelsService::ManagerStaticModelsService(engine::Injector& injector)
    : ManagerStaticModelsService(injector.TryResolve<game::models::VexmoorGameStaticModel>()) {}

// Each call builds a new copy that the caller owns, so changing it does not reach the static data.
std::unique_ptr<ManagerStaticModel> ManagerStaticModelsService::FindManagerStaticModel(const std::string& id) {
  const game::models::GameManagerStaticModel* record = _gameStaticModel ? _gameStaticModel->GetManager(id) : nullptr;
  return record ? std::make_unique<ManagerStaticModel>(Transform(*record)) : nullptr;
}

std::vector<std::pair<std::string, ManagerStaticModel>> ManagerStaticModelsService::GetManagerStaticModels() {
  std::vector<std::pair<std::string, ManagerStaticModel>> all;
  if (!_gameStaticModel) return all;
  for (const auto& [id, record] : _gameStaticModel->managers)
    if (record) all.emplace_back(id, Transform(*record));
  return all;
}

void ManagerView::ShowUnlocked() {
  if (auto* locked = _lockedObject.Get()) locked->SetActive(false);
  if (auto* unlocked = _unlockedObject.Get()) unlocked->SetActive(true);
}

void ManagerView::ShowLocked() {
  if (auto* locked = _lockedObject.Get()) locked->SetActive(true);
  if (auto* unlocked = _unlockedObject.Get()) unlocked->SetActive(false);
}

// GetManagerViews returns an empty list until this has run, so it must come before
// ManagersSystem::InitializeScene. References that resolve to nothing are left out.
void ManagerViews::Initialize() {
  _managerViews.clear();
  for (auto& view : _views)
    if (ManagerView* v = view.Get()) _managerViews.push_back(v);
}

// ---- installers ----

void ManagersDomainInstaller::InstallBindings(engine::DiContainer& container) {
  // Bound for ManagersSystem alone; other classes go through one of the system's interfaces.
  container.Bind<IManagerService>().To<ManagersService>().WhenInjectedInto<ManagersSystem>();
  container.Bind<ManagersSystem, IManagersSystem, zones::Secondary::IManagersSystem, city::Secondary::IManagersSystem>()
      .To<ManagersSystem>();
  container.Bind<IManagersPersistenceSystem>().To<ManagersPersistenceSystem>();
}

void ManagersServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<Secondary::IManagersServiceEventListener>().To<ManagersServiceEventListener>();
  container.Bind<Secondary::IManagerStaticModelsService>().To<ManagerStaticModelsService>();
}

// Returns a message for the first id the game data does not know and an empty text when there is
// none. A null model passes, matching LoadPersistentData, which ignores it.
std::string CheckManagersRecord(const ManagersSystemPersistentData& record,
                                const game::models::VexmoorGameStaticModel& game) {
  if (!record.model) return {};
  for (const std::string& id : record.model->unlockedManagers)
    if (!game.GetManager(id)) return save::NotInGameData("manager", id);
  return {};
}

void ManagersModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<ManagersDomainInstaller>();
  container.Install<ManagersServicesInstaller>();
  container.Install<ManagersUseCasesInstaller>();
  using Persistence = IManagersPersistenceSystem;
  save::BindPersistenceSection<ManagersSystemPersistentData, Persistence>(
      container, save::sections::kManagers, [](Persistence& p) { return p.GenerateDefaultPersistentData(); },
      [](Persistence& p) { return p.GeneratePersistentData(); },
      [](Persistence& p, const ManagersSystemPersistentData& record) {
        p.LoadPersistentData(&record);
        // Loading is complete when the call above returns, so a default task pointer is handed
        // back.
        return game::GameTaskPtr();
      },
      save::CheckAgainst(&CheckManagersRecord));
}

void GameManagersServiceInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::IGameManagersService>().To<GameManagersService>();
}

void RegisterManagersComponents(engine::ComponentRegistry& registry) {
  // The quoted names are the keys asked of the reader. Renaming a C++ member leaves them alone,
  // while changing the text changes which data is read.
  registry.Register<ManagerView>("ManagerView", [](ManagerView& v, const engine::FieldReader& f) {
    f.Read("_id", v._id);
    v._lockedObject = f.Object("_lockedObject");
    v._unlockedObject = f.Object("_unlockedObject");
  });
  registry.Register<ManagerViews>("ManagerViews", [](ManagerViews& v, const engine::FieldReader& f) {
    v._views = f.Refs<ManagerView>("_views");
  });
}

}  // namespace zentaro::vexmoor::economy::managers
