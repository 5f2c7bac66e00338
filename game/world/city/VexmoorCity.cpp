/*
 * Connects the bureau to the core city system and binds the parts in the container. A saved level
 * number goes through LoadPersistentData to the city system, and the static models service turns
 * such a number into the key of its game data record. After a scene load the listener passes the
 * view's managers part on to the managers system. Services found with TryResolve may be null; each
 * use tests for that, so a missing one turns its step into a no-op.
 */
#include "game/world/city/VexmoorCity.h"

#include <fmt/format.h>

#include "game/models/VexmoorGameStaticModel.h"
#include "game/save/PersistenceSections.h"
#include "game/save/RecordChecks.h"
#include "game/world/camera/CameraService.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace zentaro::vexmoor::city {

using game::GameTask;
using zentaro::city::CityController;

CameraBoundsService::CameraBoundsService(engine::Injector& injector)
    : CameraBoundsService(injector.TryResolve<camera::domain::IVexmoorCameraSystem>(),
                          injector.TryResolve<cameramanager::ICameraService>()) {}

void CameraBoundsService::SetVolumePlanesFromTransforms(const std::array<engine::GameObject*, 4>& transforms) {
  if (_cameraSystem) _cameraSystem->SetVolumePlanesFromTransforms(transforms);
}

// Depends only on the camera service, while the planes depend only on the camera system, so either
// call still works when the other's service is absent.
void CameraBoundsService::CenterOnPoint(engine::Vector3 point, float zoom) {
  if (cameraService_) cameraService_->CenterOnPoint(point, zoom, kCentreDuration);
}

// Can run more than once, so a failed lookup keeps the pointer found earlier; plain assignment
// would let a context without the service clear it.
void VexmoorCityView::Inject(engine::Injector& injector) {
  // The bureau scene's own context knows no game services; the scene finder injects again
  // from the game's container.
  if (auto* bounds = injector.TryResolve<ICameraBoundsService>()) _cameraBoundsService = bounds;
}

void VexmoorCityView::Initialize() {
  engine::GameObject* object = _managerViewsObject.Get();
  Secondary::IManagersView* view = object ? object->GetComponent<Secondary::IManagersView>() : nullptr;
  // Leaving here keeps _managersView unset on a first run, and OnCitySceneLoaded then skips the
  // managers.
  if (!view) return;
  _managersView = view;
  _managersView->Initialize();
}

void VexmoorCityView::SetupCameraBounds() {
  if (!_cameraBoundsService) return;
  // A missing zoom point skips only the centring; the planes below are still set.
  if (engine::GameObject* zoomPoint = _zoomPoint.Get())
    _cameraBoundsService->CenterOnPoint(zoomPoint->GetTransform().Position(), _zoom);
  // The array carries no names, so the order left, right, bottom, top is the contract. A plane
  // whose object is gone goes in as null.
  _cameraBoundsService->SetVolumePlanesFromTransforms(
      {_leftPlane.Get(), _rightPlane.Get(), _bottomPlane.Get(), _topPlane.Get()});
}

engine::Vector3 VexmoorCityView::SpawnPoint() const {
  engine::GameObject* spawn = _spawnPoint.Get();
  // Without a spawn object the result is a default Vector3, which a caller cannot tell from a real
  // spawn at that position.
  return spawn ? spawn->GetTransform().Position() : engine::Vector3();
}

int32_t VexmoorCityPersistenceSystem::GeneratePersistentData() {
  // The pending city wins over the loaded one: with level 1 loaded and level 2 waiting, 2 is
  // saved, so a save made during a switch keeps the destination.
  CityController* city = _citySystem.CityToLoad() ? _citySystem.CityToLoad() : _citySystem.CurrentLoadedCity();
  return city ? city->Level() : GenerateDefaultPersistentData();
}

GameTaskPtr VexmoorCityPersistenceSystem::LoadPersistentData(int32_t level) {
  // Callers wait on this separate task, not on the city task. The callback captures the handle by
  // value because it may run after this method has returned.
  auto done = GameTask::Create();
  // A refused load completes too: the game goes on without a bureau rather than hanging.
  _citySystem.LoadCity(level)->OnDone([done](const GameTask& loaded) {
    if (loaded.IsFaulted())
      done->Fail(loaded.Error());
    else
      done->Complete();
  });
  return done;
}

VexmoorCityStaticModelsService::VexmoorCityStaticModelsService(engine::Injector& injector)
    : VexmoorCityStaticModelsService(injector.TryResolve<game::models::IVexmoorGameStaticModel>()) {}

int VexmoorCityStaticModelsService::CitiesCount() { return _gameStaticModel ? _gameStaticModel->CitiesCount() : 0; }

std::string VexmoorCityStaticModelsService::CityNumberToCityId(int cityNumber) {
  // The width of two is a minimum: 1 gives "BUREAU_01", 12 gives "BUREAU_12" and 100 gives
  // "BUREAU_100". The ids in the game data must follow this form to be found.
  return fmt::format("{}{:02d}", CITY_PREFIX, cityNumber);
}

std::shared_ptr<zentaro::city::CityStaticModel> VexmoorCityStaticModelsService::FindCityStaticModel(int cityNumber) {
  // Missing game data and an unknown number both end as a null model.
  const auto* record = _gameStaticModel ? _gameStaticModel->GetCity(CityNumberToCityId(cityNumber)) : nullptr;
  if (!record) return nullptr;
  auto model = std::make_shared<VexmoorCityStaticModel>();
  model->id = record->id;
  model->initialMoney = record->initialMoney;
  model->sceneName = record->sceneName;
  return model;
}

void VexmoorCityEventListener::OnCitySceneLoaded(CityController& city) {
  if (_scenesSystem) _scenesSystem->UpdatePositions();
  // The cast gives null for a missing view or one of another type; only the managers step is then
  // skipped, as the case scenes were already updated.
  auto* view = dynamic_cast<VexmoorCityView*>(city.View());
  // ManagerViews() stays null until the view's Initialize has found the component, so that must
  // run before this event for the managers to be set up.
  if (view && view->ManagerViews() && _managersSystem) _managersSystem->InitializeScene(*view->ManagerViews());
}

// An empty string means the level exists. Level 7 is looked up as "BUREAU_07", and if that has no
// record the result reports "7" as the city level. Sharing CityNumberToCityId with the model
// lookup keeps both on the same key.
std::string CheckCityLevelRecord(const int32_t& level, const game::models::IVexmoorGameStaticModel& game) {
  if (game.GetCity(VexmoorCityStaticModelsService::CityNumberToCityId(level))) return {};
  return save::NotInGameData("city level", std::to_string(level));
}

void BindCityLevelSection(engine::DiContainer& container) {
  using System = IVexmoorCityPersistenceSystem;
  // The callbacks are, in order, the default record, the record to save and the load. They go
  // through the interface, so the section needs IVexmoorCityPersistenceSystem bound.
  save::BindPersistenceSection<int32_t, System>(
      container, save::sections::kCityLevel, [](System& s) { return s.GenerateDefaultPersistentData(); },
      [](System& s) { return s.GeneratePersistentData(); },
      [](System& s, const int32_t& level) { return s.LoadPersistentData(level); },
      save::CheckAgainst(&CheckCityLevelRecord));
}

void VexmoorCityDomainInstaller::InstallBindings(engine::DiContainer& container) {
  using namespace zentaro::city;
  container.Bind<CitiesDictionary>().To<CitiesDictionary>();
  container.Bind<ICityModelFactory>().To<CityModelFactory>();
  container.Bind<ICityControllerFactory>().To<CityControllerFactory>();
  container.Bind<ICityPathfindingSystem>().To<VexmoorCityPathfindingSystem>();
  // VexmoorCitySystem implements ICitySystem and also asks for one in its constructor. This
  // condition hands it the core CitySystem; without it the wrapper would be given its own binding
  // as its core.
  container.Bind<ICitySystem>().To<CitySystem>().WhenInjectedInto<VexmoorCitySystem>();
  container.Bind<ICitySystem, VexmoorCitySystem>().To<VexmoorCitySystem>();
  container.Bind<IVexmoorCityPersistenceSystem>().To<VexmoorCityPersistenceSystem>();
  BindCityLevelSection(container);
}

void BindGameCityService(engine::DiContainer& container) {
  // GameCityService takes a city system reference and has no injector constructor, hence the
  // factory method. A null city system gives a null service instead of being dereferenced.
  container.Bind<game::IGameCityService>().FromMethod([](engine::Injector& in) -> std::unique_ptr<GameCityService> {
    auto* cities = in.Resolve<zentaro::city::ICitySystem>();
    return cities ? std::make_unique<GameCityService>(*cities) : nullptr;
  });
}

void VexmoorCityServicesInstaller::InstallBindings(engine::DiContainer& container) {
  using namespace zentaro::city;
  // This service answers true for every number, so it puts no unlock rule on any bureau.
  container.Bind<ICityProgressService>().To<VexmoorCityProgressService>();
  container.Bind<ICityStaticModelsService>().To<VexmoorCityStaticModelsService>();
  container.Bind<ICitySceneService>().To<VexmoorCitySceneService>();
  container.Bind<ICityEventListener>().To<VexmoorCityEventListener>();
  container.Bind<ICameraBoundsService>().To<CameraBoundsService>();
  container.Bind<ICityPersistentDataService, VexmoorCityPersistenceService>().To<VexmoorCityPersistenceService>();
}

void VexmoorCityModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<VexmoorCityDomainInstaller>();
  container.Install<VexmoorCityServicesInstaller>();
  container.Install<VexmoorCityUseCasesInstaller>();
}

void RegisterCityComponents(engine::ComponentRegistry& registry) {
  // The strings are the keys by which the scene data is read, so renaming a member must not change
  // its string.
  registry.Register<VexmoorCityView>("VexmoorCityView", [](VexmoorCityView& v, const engine::FieldReader& f) {
    v._zoomPoint = f.Object("_zoomPoint");
    f.Read("_zoom", v._zoom);
    v._spawnPoint = f.Object("_spawnPoint");
    v._leftPlane = f.Object("_leftPlane");
    v._rightPlane = f.Object("_rightPlane");
    v._bottomPlane = f.Object("_bottomPlane");
    v._topPlane = f.Object("_topPlane");
    v._managerViewsObject = f.Object("_managerViewsObject");
  });
}

}  // namespace zentaro::vexmoor::city
