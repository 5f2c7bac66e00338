#pragma once
// Cities: scenes loaded beside the game's main scene that hold the zone views, the case-scene
// spots, the managers' views and the camera bounds. The runtime keeps the cities the static
// data defines (numbered from 1), loads one at a time and runs the steps around the load in a
// fixed order; what a city is made of comes through the secondary interfaces below.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/root/DynamicIds.h"
#include "game/root/GameTask.h"
#include "game/root/Select.h"
#include "platform/di/DiContainer.h"
#include "platform/routines/Routine.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::city {

struct CityStaticModel {
  std::string id;
  std::string sceneName;
  double initialMoney = 0.0;
  virtual ~CityStaticModel() = default;
};

struct CityModel {
  CityModel(int level, std::shared_ptr<const CityStaticModel> staticModel)
      : staticModel(std::move(staticModel)), level(level) {}
  std::shared_ptr<const CityStaticModel> staticModel;
  int level = 0;
};

struct CitySummaryPersistentModel {
  double hourlyIncome = 0.0;
  float totalProgress = 0.0f;
};

struct CityCurrencyPersistentModel {
  std::string currencyType = "Money";
  double amount = 0.0, amountPending = 0.0, accumulatedAmount = 0.0, lifetimeAmount = 0.0;
};

template <class TZone>
struct CityPersistentModel {
  CityPersistentModel() = default;
  explicit CityPersistentModel(double initialMoney) {
    currency.amount = currency.accumulatedAmount = currency.lifetimeAmount = initialMoney;
  }
  int32_t timestamp = 0;
  std::map<std::string, TZone> zones;
  CityCurrencyPersistentModel currency;
  CitySummaryPersistentModel sumaryPersistentModel;
  std::string _currencyType = "Money";
};

class ICityView {
 public:
  virtual ~ICityView() = default;
  virtual const std::vector<vexmoor::game::ITimeScheduled*>& TimeScheduledElements() const = 0;
  virtual void Initialize() = 0;
  virtual void SetupCameraBounds() = 0;
};

class CityController;

class ICityEventListener {
 public:
  virtual ~ICityEventListener() = default;
  virtual void BeforeCitySceneLoaded(CityController& city) = 0;
  virtual void OnCitySceneLoaded(CityController& city) = 0;
  virtual void OnCitySceneUnloaded(CityController& city) = 0;
  virtual void BeforeCitySceneUnloaded(CityController& city) = 0;
  virtual void OnCitySceneTick(float deltaTime) = 0;
};

class ICityPathfindingSystem {
 public:
  virtual ~ICityPathfindingSystem() = default;
  virtual void Rebuild() = 0;
};

class ICityPersistentDataService {
 public:
  virtual ~ICityPersistentDataService() = default;
  virtual bool TryLoadPersistentModel() = 0;
};

class ICityProgressService {
 public:
  virtual ~ICityProgressService() = default;
  virtual bool IsCityUnlocked(int cityLevel) = 0;
  virtual bool CanUnlockCity(int cityLevel) = 0;
};

class ICitySceneService {
 public:
  virtual ~ICitySceneService() = default;
  virtual vexmoor::game::GameTaskPtr LoadScene(const std::string& sceneName) = 0;
  virtual vexmoor::game::GameTaskPtr UnloadScene() = 0;
  // A hint that the scene will be loaded soon: it may be read ahead meanwhile.
  virtual void PrefetchScene(const std::string& /*sceneName*/) {}
};

class ICityStaticModelsService {
 public:
  virtual ~ICityStaticModelsService() = default;
  virtual int CitiesCount() = 0;
  virtual std::shared_ptr<CityStaticModel> FindCityStaticModel(int cityNumber) = 0;
};

// The zones of a loaded city scene; the zones module binds the default one.
class ICityZonesService {
 public:
  virtual ~ICityZonesService() = default;
  virtual void InitializeScene() = 0;
  virtual void DisposeScene() = 0;
};

// What a city controller is given by its factory.
struct CityControllerServices {
  ICityZonesService* _cityZonesService = nullptr;
  ICitySceneService* _sceneLoader = nullptr;
  ICityEventListener* _eventListener = nullptr;
  ICityPersistentDataService* _persistentLoadService = nullptr;
  vexmoor::game::ISceneFinderService* _sceneFinder = nullptr;
  vexmoor::game::ITimeService* _timeService = nullptr;

  static CityControllerServices From(engine::Injector& injector);
};

class CityController {
 public:
  static constexpr const char* CITY_TAG = "CityView";

  CityController(std::unique_ptr<CityModel> model, CityControllerServices services)
      : s_(services), Model(std::move(model)) {}
  virtual ~CityController() = default;

  // "C" and the level in at least two digits.
  std::string CityCode() const;
  int Level() const { return Model ? Model->level : 0; }
  ICityView* View() const { return view_; }
  virtual void Initialize() {}
  virtual void Dispose() {}
  // Scene load, zones, view, persistence check and the loaded event, in that order.
  vexmoor::game::GameTaskPtr InitializeScene();
  // Has the city's scene read ahead of InitializeScene.
  void PrefetchScene();
  vexmoor::game::GameTaskPtr DisposeScene();
  void Tick(float deltaTime);

 private:
  void SetupView();

  CityControllerServices s_;
  ICityView* view_ = nullptr;

 public:
  std::unique_ptr<CityModel> Model;
};

class ICityModelFactory {
 public:
  virtual ~ICityModelFactory() = default;
  virtual std::unique_ptr<CityModel> Create(int level, std::shared_ptr<const CityStaticModel> staticModel) = 0;
};
class ICityControllerFactory {
 public:
  virtual ~ICityControllerFactory() = default;
  virtual std::unique_ptr<CityController> Create(std::unique_ptr<CityModel> model) = 0;
};

class CityModelFactory final : public ICityModelFactory {
 public:
  std::unique_ptr<CityModel> Create(int level, std::shared_ptr<const CityStaticModel> staticModel) override {
    return std::make_unique<CityModel>(level, std::move(staticModel));
  }
};

class CityControllerFactory final : public ICityControllerFactory {
 public:
  explicit CityControllerFactory(CityControllerServices services) : services_(services) {}
  explicit CityControllerFactory(engine::Injector& injector) : services_(CityControllerServices::From(injector)) {}
  std::unique_ptr<CityController> Create(std::unique_ptr<CityModel> model) override {
    return std::make_unique<CityController>(std::move(model), services_);
  }

 private:
  CityControllerServices services_;
};

using CityMap = std::map<int, std::unique_ptr<CityController>>;

class CitiesDictionary {
 public:
  CitiesDictionary(ICityStaticModelsService& cityStaticService, ICityModelFactory& modelFactory,
                   ICityControllerFactory& controllerFactory)
      : _cityStaticService(cityStaticService), _modelFactory(modelFactory), _controllerFactory(controllerFactory) {}
  explicit CitiesDictionary(engine::Injector& injector)
      : CitiesDictionary(*injector.Resolve<ICityStaticModelsService>(), *injector.Resolve<ICityModelFactory>(),
                         *injector.Resolve<ICityControllerFactory>()) {}

  // One controller per number 1..CitiesCount that has a static model.
  void CreateCityControllers(CityMap& target);

 private:
  ICityStaticModelsService& _cityStaticService;
  ICityModelFactory& _modelFactory;
  ICityControllerFactory& _controllerFactory;
};

// A city load's task; its city is null when the load was refused.
class CityTask final : public vexmoor::game::GameTask {
 public:
  CityController* city = nullptr;
};
using CityTaskPtr = std::shared_ptr<CityTask>;

class ICitySystem {
 public:
  virtual ~ICitySystem() = default;
  virtual CityController* CurrentLoadedCity() const = 0;
  virtual CityController* CityToLoad() const = 0;
  virtual const CityMap& Cities() const = 0;
  virtual void Initialize() = 0;
  virtual vexmoor::game::GameTaskPtr Dispose() = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual CityTaskPtr LoadCity(int cityNumber) = 0;
  virtual void SetCityToLoad(int cityLevel) = 0;
  virtual CityController* FindCity(int cityLevel) const = 0;
  virtual bool CanUnlockCity(int cityLevel) = 0;
  virtual bool IsCityUnlocked(int cityLevel) = 0;
  virtual bool IsCurrentCity(int cityLevel) const = 0;
};

class CitySystem final : public ICitySystem {
 public:
  CitySystem(ICityPathfindingSystem* pathFindingSystem, ICityProgressService* progressService,
             CitiesDictionary& citiesDictionary)
      : _pathFindingSystem(pathFindingSystem), _progressService(progressService), _citiesDictionary(citiesDictionary) {}
  explicit CitySystem(engine::Injector& injector)
      : CitySystem(injector.TryResolve<ICityPathfindingSystem>(), injector.TryResolve<ICityProgressService>(),
                   *injector.Resolve<CitiesDictionary>()) {}

  CityController* CurrentLoadedCity() const override { return _currentLoadedCity; }
  CityController* CityToLoad() const override { return _cityToLoad; }
  const CityMap& Cities() const override { return _cities; }
  void Initialize() override;
  vexmoor::game::GameTaskPtr Dispose() override;
  void Tick(float deltaTime) override;
  CityTaskPtr LoadCity(int cityNumber) override;
  void SetCityToLoad(int cityLevel) override;
  CityController* FindCity(int cityLevel) const override;
  bool CanUnlockCity(int cityLevel) override { return _progressService && _progressService->CanUnlockCity(cityLevel); }
  bool IsCityUnlocked(int cityLevel) override {
    return _progressService && _progressService->IsCityUnlocked(cityLevel);
  }
  bool IsCurrentCity(int cityLevel) const override {
    return _currentLoadedCity && _currentLoadedCity->Level() == cityLevel;
  }

 private:
  vexmoor::game::GameTaskPtr DisposeSceneCurrentCity();
  void ClearCities();

  ICityPathfindingSystem* _pathFindingSystem;
  ICityProgressService* _progressService;
  CityMap _cities;
  CitiesDictionary& _citiesDictionary;
  CityController* _currentLoadedCity = nullptr;
  CityController* _cityToLoad = nullptr;
};

// Loads one city scene at a time beside the open ones (unloading the one before) and unloads
// it with its objects. The services below differ only in how they wait and in the unload guard.
class AdditiveCitySceneService : public ICitySceneService {
 public:
  static constexpr const char* SCENE_NOT_LOADED = "";
  ~AdditiveCitySceneService() override { routines_.StopAll(this); }

  vexmoor::game::GameTaskPtr LoadScene(const std::string& sceneName) override;
  void PrefetchScene(const std::string& sceneName) override { scenes_.PrefetchScene(sceneName); }
  vexmoor::game::GameTaskPtr UnloadScene() override;
  const std::string& LoadedScene() const { return _loadedScene; }

 protected:
  struct Waiting {
    float pollSeconds = 0.0f;  // 0: once a frame
    bool guardUnloading = false;
    bool logUnload = false;
  };
  AdditiveCitySceneService(engine::SceneManager& scenes, engine::RoutineScheduler& routines, Waiting waiting)
      : scenes_(scenes), routines_(routines), waiting_(waiting) {}
  AdditiveCitySceneService(engine::Injector& injector, Waiting waiting);

 private:
  engine::Routine Load(std::string name, vexmoor::game::GameTaskPtr done);
  engine::Routine Unload(vexmoor::game::GameTaskPtr done);
  engine::Routine Wait();

  engine::SceneManager& scenes_;
  engine::RoutineScheduler& routines_;
  Waiting waiting_;
  std::string _loadedScene;
  bool _isUnloading = false;
};

// Polls every 5 ms (of scaled time) and logs each unload.
class CitySceneDefaultService final : public AdditiveCitySceneService {
 public:
  static constexpr int MILISECONDS_TO_WAIT = 5;
  CitySceneDefaultService(engine::SceneManager& scenes, engine::RoutineScheduler& routines)
      : AdditiveCitySceneService(scenes, routines, kWaiting) {}
  explicit CitySceneDefaultService(engine::Injector& injector) : AdditiveCitySceneService(injector, kWaiting) {}

 private:
  static constexpr Waiting kWaiting{MILISECONDS_TO_WAIT / 1000.0f, true, true};
};

// Binds the runtime's own pieces: the system, the dictionary and the two factories.
class CityModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::city
