#pragma once
// The game's one kind of city, the bureau: bureaus come from the static data as "BUREAU_NN",
// the bureau scene loads beside the game scene, and loading it creates the zones, centres the
// camera on the view's zoom point inside its four bound planes, and tells the case scenes and
// the managers that their scene objects are there. The save keeps only the bureau's number.
#include <array>

#include "game/root/GameServices.h"
#include "game/world/city/CityRuntime.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::vexmoor::game::models {
class IVexmoorGameStaticModel;
}
namespace zentaro::vexmoor::camera::domain {
class IVexmoorCameraSystem;
}
namespace zentaro::cameramanager {
class ICameraService;
}

namespace zentaro::vexmoor::city {

using game::GameTaskPtr;

namespace Secondary {
// The managers' scene view on the bureau (the managers module's component).
class IManagersView {
 public:
  virtual ~IManagersView() = default;
  virtual void Initialize() = 0;
};
// The case scenes, which re-read their spots once the bureau is there.
class IScenesSystem {
 public:
  virtual ~IScenesSystem() = default;
  virtual void UpdatePositions() = 0;
};
class IManagersSystem {
 public:
  virtual ~IManagersSystem() = default;
  virtual void InitializeScene(IManagersView& view) = 0;
};
}  // namespace Secondary

struct VexmoorCityStaticModel final : zentaro::city::CityStaticModel {};

class ICameraBoundsService {
 public:
  virtual ~ICameraBoundsService() = default;
  // Left, right, bottom, top.
  virtual void SetVolumePlanesFromTransforms(const std::array<engine::GameObject*, 4>& transforms) = 0;
  virtual void CenterOnPoint(engine::Vector3 point, float zoom) = 0;
};

class CameraBoundsService final : public ICameraBoundsService {
 public:
  static constexpr float kCentreDuration = 0.5f;
  CameraBoundsService(camera::domain::IVexmoorCameraSystem* cameraSystem, cameramanager::ICameraService* cameraService)
      : _cameraSystem(cameraSystem), cameraService_(cameraService) {}
  explicit CameraBoundsService(engine::Injector& injector);
  void SetVolumePlanesFromTransforms(const std::array<engine::GameObject*, 4>& transforms) override;
  void CenterOnPoint(engine::Vector3 point, float zoom) override;

 private:
  camera::domain::IVexmoorCameraSystem* _cameraSystem;
  cameramanager::ICameraService* cameraService_;
};

// On the bureau scene's object tagged "CityView".
class VexmoorCityView final : public engine::Component, public zentaro::city::ICityView, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;

  const std::vector<game::ITimeScheduled*>& TimeScheduledElements() const override { return _timeScheduledElements; }
  void Initialize() override;
  void SetupCameraBounds() override;
  engine::Vector3 SpawnPoint() const;
  Secondary::IManagersView* ManagerViews() const { return _managersView; }

  engine::WeakRef<engine::GameObject> _zoomPoint;
  float _zoom = 0.5f;
  engine::WeakRef<engine::GameObject> _spawnPoint;
  engine::WeakRef<engine::GameObject> _leftPlane, _rightPlane, _bottomPlane, _topPlane;
  engine::WeakRef<engine::GameObject> _managerViewsObject;

 private:
  ICameraBoundsService* _cameraBoundsService = nullptr;
  std::vector<game::ITimeScheduled*> _timeScheduledElements;
  Secondary::IManagersView* _managersView = nullptr;
};

class VexmoorCitySystem final : public zentaro::city::ICitySystem {
 public:
  explicit VexmoorCitySystem(zentaro::city::ICitySystem& coreCitySystem) : _coreCitySystem(coreCitySystem) {}
  explicit VexmoorCitySystem(engine::Injector& injector)
      : VexmoorCitySystem(*injector.Resolve<zentaro::city::ICitySystem>()) {}
  zentaro::city::CityController* CurrentLoadedCity() const override { return _coreCitySystem.CurrentLoadedCity(); }
  zentaro::city::CityController* CityToLoad() const override { return _coreCitySystem.CityToLoad(); }
  const zentaro::city::CityMap& Cities() const override { return _coreCitySystem.Cities(); }
  void Initialize() override { _coreCitySystem.Initialize(); }
  GameTaskPtr Dispose() override { return _coreCitySystem.Dispose(); }
  void Tick(float deltaTime) override { _coreCitySystem.Tick(deltaTime); }
  zentaro::city::CityTaskPtr LoadCity(int n) override { return _coreCitySystem.LoadCity(n); }
  void SetCityToLoad(int n) override { _coreCitySystem.SetCityToLoad(n); }
  zentaro::city::CityController* FindCity(int n) const override { return _coreCitySystem.FindCity(n); }
  bool CanUnlockCity(int n) override { return _coreCitySystem.CanUnlockCity(n); }
  bool IsCityUnlocked(int n) override { return _coreCitySystem.IsCityUnlocked(n); }
  bool IsCurrentCity(int n) const override { return _coreCitySystem.IsCurrentCity(n); }

 private:
  zentaro::city::ICitySystem& _coreCitySystem;
};

class IVexmoorCityPersistenceSystem {
 public:
  virtual ~IVexmoorCityPersistenceSystem() = default;
  virtual int32_t GeneratePersistentData() = 0;
  virtual GameTaskPtr LoadPersistentData(int32_t level) = 0;
  virtual int32_t GenerateDefaultPersistentData() = 0;
};

class VexmoorCityPersistenceSystem final : public IVexmoorCityPersistenceSystem {
 public:
  explicit VexmoorCityPersistenceSystem(zentaro::city::ICitySystem& citySystem) : _citySystem(citySystem) {}
  explicit VexmoorCityPersistenceSystem(engine::Injector& injector)
      : VexmoorCityPersistenceSystem(*injector.Resolve<zentaro::city::ICitySystem>()) {}
  // The bureau to load, else the loaded one; with neither (a save before the bureau is
  // there) the default record, so a save never reads a missing city.
  int32_t GeneratePersistentData() override;
  GameTaskPtr LoadPersistentData(int32_t level) override;
  int32_t GenerateDefaultPersistentData() override { return 1; }

 private:
  zentaro::city::ICitySystem& _citySystem;
};

class VexmoorCityStaticModelsService final : public zentaro::city::ICityStaticModelsService {
 public:
  static constexpr const char* CITY_PREFIX = "BUREAU_";
  explicit VexmoorCityStaticModelsService(const game::models::IVexmoorGameStaticModel* gameStaticModel)
      : _gameStaticModel(gameStaticModel) {}
  explicit VexmoorCityStaticModelsService(engine::Injector& injector);
  int CitiesCount() override;
  std::shared_ptr<zentaro::city::CityStaticModel> FindCityStaticModel(int cityNumber) override;
  static std::string CityNumberToCityId(int cityNumber);

 private:
  const game::models::IVexmoorGameStaticModel* _gameStaticModel;
};

// Loads the bureau additively, checking once a frame.
class VexmoorCitySceneService final : public zentaro::city::AdditiveCitySceneService {
 public:
  VexmoorCitySceneService(engine::SceneManager& scenes, engine::RoutineScheduler& routines)
      : AdditiveCitySceneService(scenes, routines, {}) {}
  explicit VexmoorCitySceneService(engine::Injector& injector) : AdditiveCitySceneService(injector, {}) {}
};

class VexmoorCityEventListener final : public zentaro::city::ICityEventListener {
 public:
  VexmoorCityEventListener(Secondary::IScenesSystem* scenesSystem, Secondary::IManagersSystem* managersSystem)
      : _scenesSystem(scenesSystem), _managersSystem(managersSystem) {}
  explicit VexmoorCityEventListener(engine::Injector& injector)
      : VexmoorCityEventListener(injector.TryResolve<Secondary::IScenesSystem>(),
                                 injector.TryResolve<Secondary::IManagersSystem>()) {}
  void BeforeCitySceneLoaded(zentaro::city::CityController&) override {}
  void OnCitySceneLoaded(zentaro::city::CityController& city) override;
  void OnCitySceneUnloaded(zentaro::city::CityController&) override {}
  void BeforeCitySceneUnloaded(zentaro::city::CityController&) override {}
  void OnCitySceneTick(float) override {}

 private:
  Secondary::IScenesSystem* _scenesSystem;
  Secondary::IManagersSystem* _managersSystem;
};

class VexmoorCityPersistenceService final : public zentaro::city::ICityPersistentDataService {
 public:
  bool TryLoadPersistentModel() override { return true; }
};

class VexmoorCityProgressService final : public zentaro::city::ICityProgressService {
 public:
  bool IsCityUnlocked(int) override { return true; }
  bool CanUnlockCity(int) override { return true; }
};

class VexmoorCityPathfindingSystem final : public zentaro::city::ICityPathfindingSystem {
 public:
  void Rebuild() override {}
};

// The game root's city facade.
class GameCityService final : public game::IGameCityService {
 public:
  explicit GameCityService(zentaro::city::ICitySystem& citySystem) : _citySystem(citySystem) {}
  void Initialize() override { _citySystem.Initialize(); }
  GameTaskPtr Dispose() override { return _citySystem.Dispose(); }
  void Tick(float deltaTime) override { _citySystem.Tick(deltaTime); }

 private:
  zentaro::city::ICitySystem& _citySystem;
};

// The bureau's number as the save document's "cityLevel" section.
// A saved city level that names no city of the game data.
std::string CheckCityLevelRecord(const int32_t& level, const game::models::IVexmoorGameStaticModel& game);
void BindCityLevelSection(engine::DiContainer& container);

// The game root's city facade: "GameCityService" of the game's services order.
void BindGameCityService(engine::DiContainer& container);

class VexmoorCityDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
// Every city service but the zones' one, which the zones module binds.
class VexmoorCityServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class VexmoorCityUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
class VexmoorCityModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// "VexmoorCityView".
void RegisterCityComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::city
