/*
 * Creates a controller for each city in the static data and takes one city at a time through
 * loading, ticking and unloading. CitySystem owns the controllers and orders the switch: the old
 * scene is disposed of, the new one is loaded, then pathfinding is rebuilt. Each controller wraps
 * the scene load with its listener, zone, view and persistence steps, while the additive scene
 * service does the loading in routines spread over several frames. The layers are joined by tasks,
 * and a fault passed up through them skips the steps that were to follow it.
 */
#include "game/world/city/CityRuntime.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace zentaro::city {

using vexmoor::game::GameTask;
using vexmoor::game::GameTaskPtr;

// TryResolve makes each service optional: an unbound one stays null, and the controller checks for
// that wherever it uses one.
CityControllerServices CityControllerServices::From(engine::Injector& in) {
  CityControllerServices s;
  s._cityZonesService = in.TryResolve<ICityZonesService>();
  s._sceneLoader = in.TryResolve<ICitySceneService>();
  s._eventListener = in.TryResolve<ICityEventListener>();
  s._persistentLoadService = in.TryResolve<ICityPersistentDataService>();
  s._sceneFinder = in.TryResolve<vexmoor::game::ISceneFinderService>();
  s._timeService = in.TryResolve<vexmoor::game::ITimeService>();
  return s;
}

// Level 3 gives "C03" and level 12 gives "C12"; a controller without a model has level 0 and gives
// "C00".
std::string CityController::CityCode() const { return fmt::format("C{:02d}", Level()); }

void CityController::PrefetchScene() {
  if (s_._sceneLoader && Model && Model->staticModel) s_._sceneLoader->PrefetchScene(Model->staticModel->sceneName);
}

// With no scene loader or static model the load counts as completed, and the remaining steps still
// run. The callback uses this, so the controller must stay alive until the returned task is done.
GameTaskPtr CityController::InitializeScene() {
  auto done = GameTask::Create();
  if (s_._eventListener) s_._eventListener->BeforeCitySceneLoaded(*this);
  GameTaskPtr load = s_._sceneLoader && Model && Model->staticModel ? s_._sceneLoader->LoadScene(Model->staticModel->sceneName)
                                                                     : GameTask::CompletedTask();
  load->OnDone([this, done](const GameTask& loaded) {
    if (loaded.IsFaulted()) {
      done->Fail(loaded.Error());
      return;
    }
    // Zones, view and persistent data are handled only after the scene has loaded, and the
    // listener hears of it last, when all three are ready.
    if (s_._cityZonesService) s_._cityZonesService->InitializeScene();
    SetupView();
    // A missing persistent model only changes the log line; the city still counts as loaded.
    bool persisted = s_._persistentLoadService && s_._persistentLoadService->TryLoadPersistentModel();
    engine::Log::Info(persisted ? "#CITY# Loaded successfully!" : "#CITY# Load failed!");
    if (s_._eventListener) s_._eventListener->OnCitySceneLoaded(*this);
    done->Complete();
  });
  return done;
}

// Elements registered with the time service here are unregistered in DisposeScene, so both loops
// must cover the same list.
void CityController::SetupView() {
  view_ = s_._sceneFinder ? s_._sceneFinder->FindImplementationWithTag<ICityView>(CITY_TAG, true) : nullptr;
  if (!view_) return;
  view_->Initialize();
  view_->SetupCameraBounds();
  if (s_._timeService)
    for (vexmoor::game::ITimeScheduled* element : view_->TimeScheduledElements())
      if (element) s_._timeService->Register(element);
}

GameTaskPtr CityController::DisposeScene() {
  // Runs first because the elements are reached through the view, which is dropped below before
  // its scene unloads.
  if (view_ && s_._timeService)
    for (vexmoor::game::ITimeScheduled* element : view_->TimeScheduledElements())
      if (element) s_._timeService->Unregister(element);
  if (s_._eventListener) s_._eventListener->BeforeCitySceneUnloaded(*this);
  if (s_._cityZonesService) s_._cityZonesService->DisposeScene();
  view_ = nullptr;
  auto done = GameTask::Create();
  GameTaskPtr unload = s_._sceneLoader ? s_._sceneLoader->UnloadScene() : GameTask::CompletedTask();
  unload->OnDone([this, done](const GameTask& unloaded) {
    if (unloaded.IsFaulted()) {
      done->Fail(unloaded.Error());
      return;
    }
    if (s_._eventListener) s_._eventListener->OnCitySceneUnloaded(*this);
    done->Complete();
  });
  return done;
}

void CityController::Tick(float deltaTime) {
  if (s_._eventListener) s_._eventListener->OnCitySceneTick(deltaTime);
}

// A number without a static model is logged and skipped, leaving a gap: with a count of 3 and no
// model for 2, the map holds keys 1 and 3.
void CitiesDictionary::CreateCityControllers(CityMap& target) {
  int count = _cityStaticService.CitiesCount();
  for (int n = 1; n <= count; ++n) {
    std::shared_ptr<CityStaticModel> staticModel = _cityStaticService.FindCityStaticModel(n);
    if (!staticModel) {
      engine::Log::Error(fmt::format("Unable to create controller for city {}. No static model found.", n));
      engine::Log::Error(fmt::format("Failed to create controller for city {}", n));
      continue;
    }
    auto controller = _controllerFactory.Create(_modelFactory.Create(n, std::move(staticModel)));
    if (!controller) continue;
    controller->Initialize();
    target[n] = std::move(controller);
  }
}

// The current and pending cities are plain pointers into the map, so they are reset together with
// it. Pointers obtained earlier from FindCity end here too.
void CitySystem::ClearCities() {
  for (auto& [number, city] : _cities) city->Dispose();
  _cities.clear();
  _currentLoadedCity = nullptr;
  _cityToLoad = nullptr;
}

void CitySystem::Initialize() {
  ClearCities();
  _citiesDictionary.CreateCityControllers(_cities);
  // Which city loads is known once the save is read, after the login; the first is the one a
  // new or early game loads (the only one of the shipped data), and reading its large scene
  // ahead hides the parse behind the login.
  if (!_cities.empty()) _cities.begin()->second->PrefetchScene();
}

CityController* CitySystem::FindCity(int cityLevel) const {
  auto it = _cities.find(cityLevel);
  return it == _cities.end() ? nullptr : it->second.get();
}

// Only records the choice; LoadCity takes its own number. An unknown level leaves the earlier
// choice in place.
void CitySystem::SetCityToLoad(int cityLevel) {
  CityController* city = FindCity(cityLevel);
  if (!city) {
    engine::Log::Error(fmt::format("No city level {} found.", cityLevel));
    return;
  }
  _cityToLoad = city;
}

// The current city is set before its scene starts loading, so ticks reach it during the load as
// well.
void CitySystem::Tick(float deltaTime) {
  if (_currentLoadedCity) _currentLoadedCity->Tick(deltaTime);
}

GameTaskPtr CitySystem::DisposeSceneCurrentCity() {
  if (!_currentLoadedCity) return GameTask::CompletedTask();
  auto done = GameTask::Create();
  _currentLoadedCity->DisposeScene()->OnDone([this, done](const GameTask& disposed) {
    // Must come before the task completes: a waiting LoadCity sets the new current city in its
    // callback, and clearing afterwards could wipe that out. It is cleared even when the unload
    // faulted.
    _currentLoadedCity = nullptr;
    if (disposed.IsFaulted())
      done->Fail(disposed.Error());
    else
      done->Complete();
  });
  return done;
}

// An unknown number completes the task with a null city instead of failing it, so callers have to
// check city as well as the fault state. Loading the current city again disposes of its scene and
// loads it anew.
CityTaskPtr CitySystem::LoadCity(int cityNumber) {
  auto result = std::make_shared<CityTask>();
  CityController* city = FindCity(cityNumber);
  if (!city) {
    engine::Log::Error(fmt::format("No CityController for city {}. Ignoring LoadCity.", cityNumber));
    result->Complete();
    return result;
  }
  DisposeSceneCurrentCity()->OnDone([this, city, result](const GameTask& unloaded) {
    if (unloaded.IsFaulted()) {
      result->Fail(unloaded.Error());
      return;
    }
    _currentLoadedCity = city;
    city->InitializeScene()->OnDone([this, city, result](const GameTask& loaded) {
      if (loaded.IsFaulted()) {
        result->Fail(loaded.Error());
        return;
      }
      // Waits for the new scene to be set up, since the rebuild should see that city and not the
      // previous one.
      if (_pathFindingSystem) _pathFindingSystem->Rebuild();
      // Set before Complete so that callbacks on the task find the city already there.
      result->city = city;
      result->Complete();
    });
  });
  return result;
}

GameTaskPtr CitySystem::Dispose() {
  auto done = GameTask::Create();
  DisposeSceneCurrentCity()->OnDone([this, done](const GameTask& unloaded) {
    // The controllers are destroyed only after the unload has ended, because its callbacks still
    // run on them. This happens on a fault too.
    ClearCities();
    if (unloaded.IsFaulted())
      done->Fail(unloaded.Error());
    else
      done->Complete();
  });
  return done;
}

// Both the scene manager and the engine must be bound, as their resolved pointers are dereferenced
// at once.
AdditiveCitySceneService::AdditiveCitySceneService(engine::Injector& injector, Waiting waiting)
    : AdditiveCitySceneService(*injector.Resolve<engine::SceneManager>(), injector.Resolve<engine::Engine>()->Routines(),
                               waiting) {}

// The default service polls every 5 / 1000 = 0.005 seconds; a pollSeconds of 0 resumes on the next
// frame.
engine::Routine AdditiveCitySceneService::Wait() {
  if (waiting_.pollSeconds > 0.0f)
    co_await engine::WaitSeconds{waiting_.pollSeconds};
  else
    co_await engine::NextFrame{};
}

GameTaskPtr AdditiveCitySceneService::LoadScene(const std::string& sceneName) {
  auto done = GameTask::Create();
  // Started with this as the owner, which lets the destructor stop any routine still running.
  routines_.Start(this, Load(sceneName, done));
  return done;
}

// Takes the name by value because the routine outlives the call that supplied it. With the guard
// on, it first waits for a running unload, which also clears _loadedScene, so the same scene isn't
// unloaded twice.
engine::Routine AdditiveCitySceneService::Load(std::string name, GameTaskPtr done) {
  while (waiting_.guardUnloading && _isUnloading) co_await Wait();
  if (!_loadedScene.empty()) {
    GameTaskPtr unloaded = UnloadScene();
    while (!unloaded->IsDone()) co_await Wait();
  }
  auto operation = scenes_.LoadSceneAsync(name, engine::eLoadSceneMode::Additive);
  while (!operation->IsDone()) co_await Wait();
  if (!operation->Succeeded()) engine::Log::Error("#CITY# The city scene " + name + " could not be loaded");
  _loadedScene = name;
  done->Complete();
}

GameTaskPtr AdditiveCitySceneService::UnloadScene() {
  auto done = GameTask::Create();
  if (_loadedScene.empty()) {
    done->Complete();
    return done;
  }
  routines_.Start(this, Unload(done));
  return done;
}

engine::Routine AdditiveCitySceneService::Unload(GameTaskPtr done) {
  // Set before the first wait so that a load starting meanwhile can see the unload in progress.
  _isUnloading = true;
  if (waiting_.logUnload) engine::Log::Info("SCENE NAME - " + _loadedScene);
  scenes_.UnloadScene(_loadedScene);
  // The scene's objects are freed at the end of this frame.
  co_await Wait();
  // There is no wait between here and Complete, so other routines never see the flag cleared while
  // the old scene name is still set.
  _isUnloading = false;
  _loadedScene = SCENE_NOT_LOADED;
  done->Complete();
}

// CitySystem answers to both its interface and its own type. CitiesDictionary also needs an
// ICityStaticModelsService, which is not bound here.
void CityModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ICitySystem, CitySystem>().To<CitySystem>();
  container.Bind<CitiesDictionary>().To<CitiesDictionary>();
  container.Bind<ICityModelFactory>().To<CityModelFactory>();
  container.Bind<ICityControllerFactory>().To<CityControllerFactory>();
}

}  // namespace zentaro::city
