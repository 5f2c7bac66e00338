// The city runtime over scripted services, and the game's bureau loaded through its
// installers into a real engine with the camera on it.
#include <gtest/gtest.h>

#include "vexmoor/SourcePaths.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "game/world/camera/CameraService.h"
#include "game/world/city/VexmoorCity.h"
#include "kernel/json/JsonSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace zentaro::vexmoor::city {
namespace {

using zentaro::city::CityController;
using zentaro::city::CityStaticModel;

// One list shared by the fakes, so a test can check the order of calls across different services.
struct Journal {
  std::vector<std::string> lines;
};

// The count and the scenes are set separately, so a test can have a number within the count that
// has no model; the lookup then returns null.
struct FakeStatics : zentaro::city::ICityStaticModelsService {
  std::map<int, std::string> scenes;  // number -> scene name
  int count = 0;
  int CitiesCount() override { return count; }
  std::shared_ptr<CityStaticModel> FindCityStaticModel(int n) override {
    auto it = scenes.find(n);
    if (it == scenes.end()) return nullptr;
    auto model = std::make_shared<CityStaticModel>();
    model->sceneName = it->second;
    return model;
  }
};

// Loads and unloads return tasks that are already complete, so a whole city change finishes inside
// LoadCity without stepping an engine. Prefetches go to a list of their own, which lets an empty
// journal mean that nothing was loaded.
struct FakeScenes : zentaro::city::ICitySceneService {
  Journal& journal;
  explicit FakeScenes(Journal& j) : journal(j) {}
  GameTaskPtr LoadScene(const std::string& name) override {
    journal.lines.push_back("load " + name);
    return game::GameTask::CompletedTask();
  }
  GameTaskPtr UnloadScene() override {
    journal.lines.push_back("unload");
    return game::GameTask::CompletedTask();
  }
  void PrefetchScene(const std::string& name) override { prefetched.push_back(name); }
  std::vector<std::string> prefetched;
};

struct FakeZones : zentaro::city::ICityZonesService {
  Journal& journal;
  explicit FakeZones(Journal& j) : journal(j) {}
  void InitializeScene() override { journal.lines.push_back("zones"); }
  void DisposeScene() override { journal.lines.push_back("zones gone"); }
};

// Writes the city's code with each event, so lines for the old and the new city can be told apart.
// Ticks are left out of the journal.
struct Listener : zentaro::city::ICityEventListener {
  Journal& journal;
  explicit Listener(Journal& j) : journal(j) {}
  void BeforeCitySceneLoaded(CityController& c) override { journal.lines.push_back("before load " + c.CityCode()); }
  void OnCitySceneLoaded(CityController& c) override { journal.lines.push_back("loaded " + c.CityCode()); }
  void OnCitySceneUnloaded(CityController& c) override { journal.lines.push_back("unloaded " + c.CityCode()); }
  void BeforeCitySceneUnloaded(CityController& c) override { journal.lines.push_back("before unload " + c.CityCode()); }
  void OnCitySceneTick(float) override {}
};

// The members are declared in order of use: the fakes hold a reference to the journal, the
// dictionary is built on the fakes and factories, and the system on the dictionary. Destruction
// runs the other way, so nothing outlives what it refers to.
struct CityRuntime : ::testing::Test {
  Journal journal;
  FakeStatics statics;
  FakeScenes scenes{journal};
  FakeZones zones{journal};
  Listener listener{journal};
  VexmoorCityPersistenceService persistence;
  VexmoorCityProgressService progress;
  zentaro::city::CityModelFactory models;
  std::unique_ptr<zentaro::city::CityControllerFactory> controllers;
  std::unique_ptr<zentaro::city::CitiesDictionary> dictionary;
  std::unique_ptr<zentaro::city::CitySystem> system;
  engine::LogCapture log;

  void SetUp() override {
    zentaro::city::CityControllerServices s;
    s._cityZonesService = &zones;
    s._sceneLoader = &scenes;
    s._eventListener = &listener;
    s._persistentLoadService = &persistence;
    controllers = std::make_unique<zentaro::city::CityControllerFactory>(s);
    // The tests fill in statics after this point; the cities are read from it when the system is
    // initialised.
    dictionary = std::make_unique<zentaro::city::CitiesDictionary>(statics, models, *controllers);
    system = std::make_unique<zentaro::city::CitySystem>(nullptr, &progress, *dictionary);
  }
};

TEST_F(CityRuntime, RegistryHoldsTheNumberedCitiesThatHaveStaticModels) {
  statics.count = 3;
  // City 2 is within the count but has no model. It is logged and skipped without stopping city 3
  // from being registered, while 0 and 4 lie outside the range.
  statics.scenes = {{1, "One"}, {3, "Three"}};
  system->Initialize();
  EXPECT_NE(system->FindCity(1), nullptr);
  EXPECT_EQ(system->FindCity(2), nullptr);
  EXPECT_NE(system->FindCity(3), nullptr);
  EXPECT_EQ(system->FindCity(0), nullptr);
  EXPECT_EQ(system->FindCity(4), nullptr);
  EXPECT_TRUE(log.Contains("Unable to create controller for city 2. No static model found."));
  EXPECT_TRUE(log.Contains("Failed to create controller for city 2"));
  EXPECT_FALSE(system->IsCurrentCity(1));

  // A refused load still returns a task, already complete and with a null city, so callers have to
  // look at the city and not just at completion.
  auto refused = system->LoadCity(4);
  EXPECT_TRUE(refused->IsCompleted());
  EXPECT_EQ(refused->city, nullptr);
  EXPECT_TRUE(log.Contains("No CityController for city 4. Ignoring LoadCity."));
  system->SetCityToLoad(9);
  EXPECT_TRUE(log.Contains("No city level 9 found."));
  EXPECT_EQ(system->CityToLoad(), nullptr);
}

// The first city's scene is read ahead as soon as the cities are known; none when none is.
TEST_F(CityRuntime, InitializeReadsTheFirstCitysSceneAhead) {
  // The count is still 0 here, so there is no scene to read ahead. The second Initialize below
  // reads the statics afresh.
  system->Initialize();
  EXPECT_TRUE(scenes.prefetched.empty());
  statics.count = 3;
  // City 1 has no model, so the first city that exists is 2, and its scene is the one read ahead.
  statics.scenes = {{2, "Two"}, {3, "Three"}};
  system->Initialize();
  EXPECT_EQ(scenes.prefetched, std::vector<std::string>{"Two"});
  EXPECT_TRUE(journal.lines.empty()) << "nothing is loaded before LoadCity";
}

TEST_F(CityRuntime, LoadingAnotherCityUnloadsTheFirstBeforeLoadingTheSecond) {
  statics.count = 2;
  statics.scenes = {{1, "One"}, {2, "Two"}};
  EXPECT_EQ(system->LoadCity(1)->city, nullptr);  // before Initialize nothing is registered
  system->Initialize();
  auto first = system->LoadCity(1);
  ASSERT_TRUE(first->IsCompleted());
  EXPECT_EQ(first->city, system->FindCity(1));
  EXPECT_TRUE(system->IsCurrentCity(1));
  // Drops the lines of the first load, so that the journal holds just the change from city 1 to
  // city 2.
  journal.lines.clear();
  system->LoadCity(2);
  // The zones go before the scene they belong to is unloaded, and new ones are made after the next
  // scene is loaded. The old city is wholly gone before the first event of the new one.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"before unload C01", "zones gone", "unload", "unloaded C01",
                                                      "before load C02", "load Two", "zones", "loaded C02"}));
  EXPECT_TRUE(system->IsCurrentCity(2));
  EXPECT_TRUE(log.Contains("#CITY# Loaded successfully!"));

  auto disposed = system->Dispose();
  EXPECT_TRUE(disposed->IsCompleted());
  EXPECT_EQ(system->CurrentLoadedCity(), nullptr);
  // Dispose empties the registry as well as leaving the current city.
  EXPECT_TRUE(system->Cities().empty());
}

TEST(CityCode, LevelInAtLeastTwoDigits) {
  for (auto [level, code] : std::vector<std::pair<int, std::string>>{{7, "C07"}, {12, "C12"}, {123, "C123"}}) {
    // The code depends on the level alone, so a null static model and empty services will do.
    CityController city(std::make_unique<zentaro::city::CityModel>(level, nullptr), {});
    EXPECT_EQ(city.CityCode(), code);
  }
  EXPECT_EQ(VexmoorCityStaticModelsService::CityNumberToCityId(1), "BUREAU_01");
  EXPECT_EQ(VexmoorCityStaticModelsService::CityNumberToCityId(12), "BUREAU_12");
}

// Steps up out of the game's data directory to the scenes kept for these tests. The scene service
// test at the end uses the same path.
const std::filesystem::path kScenes =
    std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / ".." / "tests" / "game" / "world" / "data" / "scenes";

// The game's city module installed in a container over a real engine, with the world camera.
struct GameCity : ::testing::Test {
  // Declared before the engine and so destroyed after it, because the camera's components are
  // given a pointer to it.
  engine::input::TouchInput input;
  engine::Engine engine{engine::EngineOptions(nullptr, {}, kScenes)};
  engine::MemoryPreferences prefs;
  core::json::JsonSystem json;
  std::unique_ptr<game::models::VexmoorGameStaticModel> statics;
  engine::DiContainer container;
  Journal journal;
  FakeZones zones{journal};
  camerabounds3d::CameraInsideVolume3d* rig = nullptr;
  std::unique_ptr<camera::domain::VexmoorCameraSystem> cameraSystem;
  engine::LogCapture log;

  void SetUp() override {
    // As the tween manager is shared, tweens left by another test could otherwise move this
    // camera.
    engine::tween::TweenManager::Default().KillAll();
    game::models::RegisterModelTypes();
    statics = std::make_unique<game::models::VexmoorGameStaticModel>(json, prefs, nullptr);
    RegisterCityComponents(engine.Components());
    engine::Scene& world = engine.Scenes().CreateScene("World");
    engine::GameObject& cam = world.CreateObject("WorldCamera");
    cam.GetTransform().SetPosition({0, 10, -10});
    cam.GetTransform().SetEulerAngles({45, 0, 0});
    cam.AddComponent<engine::Camera>();
    rig = &cam.AddComponent<camerabounds3d::CameraInsideVolume3d>();
    rig->SetInput(&input);
    // The distance from (0, 10, -10) to the origin, sqrt(10*10 + 10*10), so the rig agrees with
    // where the camera was placed.
    rig->Distance = std::sqrt(200.0f);
    auto& zoom = cam.AddComponent<camerabounds3d::CameraBounds3dZoom>();
    zoom.SetInput(&input);
    zoom.OnEnable();
    cameraSystem = std::make_unique<camera::domain::VexmoorCameraSystem>(rig, &zoom);
    cameraSystem->Initialize();

    container.Bind<engine::SceneManager>().FromInstance(&engine.Scenes());
    container.Bind<engine::Engine>().FromInstance(&engine);
    container.Bind<game::models::IVexmoorGameStaticModel>().FromInstance(
        static_cast<game::models::IVexmoorGameStaticModel*>(statics.get()));
    // Both interfaces lead to the one camera system, so a move asked for through either acts on
    // the same rig.
    container.Bind<cameramanager::ICameraService, camera::domain::IVexmoorCameraSystem>().FromInstance(cameraSystem.get());
    container.Bind<zentaro::city::ICityZonesService>().FromInstance(&zones);
    container.Install<game::SceneFinderModuleInstaller>();
    container.Install<game::VexmoorTimeModuleInstaller>();
    container.Install<VexmoorCityModuleInstaller>();
  }
  void TearDown() override { engine::tween::TweenManager::Default().KillAll(); }

  // Wraps the records in the document's outer objects and fills the existing static model, the one
  // already bound in the container. Call it before the city system is initialised, since the
  // registry is built then.
  void Bureaus(const std::string& records) {
    core::data::GameDataDocument document{statics.get()};
    ASSERT_TRUE(json.PopulateObject(R"({"gameData": {"cities": {)" + records + "}}}", core::json::Ref(document)));
  }
  // Steps the engine and then the tweens by the same time, so scene loading and the camera's timed
  // moves go on together.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
      engine.Step(dt);
      engine::tween::TweenManager::Default().Update(dt);
    }
  }
  // The ground point in the middle of the screen, which shows what the camera is centred on.
  engine::Vector3 GroundUnderCentre() const { return rig->GroundPoint(rig->ScreenCentre()); }
};

TEST_F(GameCity, NewSaveLoadsTheFirstBureauAndCentresTheCameraOnItsZoomPoint) {
  Bureaus(R"("BUREAU_01": {"id": "BUREAU_01", "scene": "TestBureau", "initial_money": 60})");
  auto* persistence = container.Resolve<IVexmoorCityPersistenceSystem>();
  auto* cities = container.Resolve<zentaro::city::ICitySystem>();
  ASSERT_NE(persistence, nullptr);
  // The container must give out the game's own city system and not the plain one.
  ASSERT_NE(dynamic_cast<VexmoorCitySystem*>(cities), nullptr);
  // A save before the bureau is there writes the default record instead of failing.
  EXPECT_EQ(persistence->GeneratePersistentData(), 1);
  cities->Initialize();
  // The default data stands for a new save, and loading it brings in city 1 without a direct
  // LoadCity call.
  auto loading = persistence->LoadPersistentData(persistence->GenerateDefaultPersistentData());
  Frames(3);
  ASSERT_TRUE(loading->IsCompleted());
  EXPECT_TRUE(engine.Scenes().IsLoaded("TestBureau"));
  // Scenes are loaded by the real service here, so the fake zones are the journal's sole writer.
  EXPECT_EQ(journal.lines, std::vector<std::string>{"zones"});
  EXPECT_TRUE(cities->IsCurrentCity(1));
  EXPECT_EQ(persistence->GeneratePersistentData(), 1);

  Frames(30);  // 0.5 s
  EXPECT_TRUE(engine::Vector3::Approximately(GroundUnderCentre(), {6, 0, 4}, 1e-2f));
  EXPECT_NEAR(cameraSystem->ZoomFactor(), 0.5f, 1e-3f);
  // The view's planes now bound the camera.
  ASSERT_EQ(rig->VolumePlanes().size(), 4u);
  // A distance of 0 for (30, 0, 0) means that the right plane now passes through x 30.
  EXPECT_NEAR(rig->VolumePlanes()[camerabounds3d::CameraInsideVolume3d::RIGHT].GetDistanceToPoint({30, 0, 0}), 0.0f,
              1e-4f);
  auto* view = dynamic_cast<VexmoorCityView*>(cities->CurrentLoadedCity()->View());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->SpawnPoint(), engine::Vector3(-2, 0, 1));

  auto gone = cities->Dispose();
  // Unlike the scripted services, the real scene unload needs engine steps before the task
  // completes.
  Frames(2);
  EXPECT_TRUE(gone->IsCompleted());
  EXPECT_FALSE(engine.Scenes().IsLoaded("TestBureau"));
}

TEST_F(GameCity, BureauWithoutCityViewStillMakesItsZones) {
  Bureaus(R"("BUREAU_01": {"id": "BUREAU_01", "scene": "TestBureauBare"})");
  auto* cities = container.Resolve<zentaro::city::ICitySystem>();
  cities->Initialize();
  auto loading = cities->LoadCity(1);
  Frames(3);
  ASSERT_TRUE(loading->IsCompleted());
  EXPECT_EQ(journal.lines, std::vector<std::string>{"zones"});
  // The missing view is logged as FATAL, yet the load carries on: the zones are made, the task
  // completes and View stays null.
  EXPECT_TRUE(log.Contains("FATAL: Unable to find gameobject with tag CityView"));
  EXPECT_TRUE(log.Contains("#CITY# Loaded successfully!"));
  EXPECT_EQ(cities->CurrentLoadedCity()->View(), nullptr);
}

TEST_F(GameCity, BureausAreCountedByRecordAndNumberedFromOne) {
  Bureaus(R"("BUREAU_01": {"id": "BUREAU_01", "scene": "TestBureauBare"},
             "BUREAU_03": {"id": "BUREAU_03", "scene": "TestBureauBare"})");
  auto* statics = container.Resolve<zentaro::city::ICityStaticModelsService>();
  // The count is the number of records, 2, not the highest number in an id. Cities 1 and 2 are
  // therefore tried: BUREAU_02 has no record, and BUREAU_03 lies past the count, so city 1 is the
  // one registered.
  EXPECT_EQ(statics->CitiesCount(), 2);
  auto* cities = container.Resolve<zentaro::city::ICitySystem>();
  cities->Initialize();
  EXPECT_NE(cities->FindCity(1), nullptr);
  EXPECT_EQ(cities->FindCity(2), nullptr);
  EXPECT_EQ(cities->FindCity(3), nullptr);
  EXPECT_TRUE(log.Contains("Unable to create controller for city 2. No static model found."));
  // These answers do not depend on registration: city 2 has no controller, and 7 is far past the
  // count.
  EXPECT_TRUE(cities->IsCityUnlocked(2));
  EXPECT_TRUE(cities->CanUnlockCity(7));
}

}  // namespace
}  // namespace zentaro::vexmoor::city

namespace zentaro::city {
namespace {

TEST(CitySceneDefaultService, LoadsBesideTheOpenScenesAndReplacesItsOwn) {
  engine::Engine engine{engine::EngineOptions(nullptr, {}, vexmoor::city::kScenes)};
  vexmoor::city::RegisterCityComponents(engine.Components());
  // An unrelated open scene, there to show that loading a city leaves it in place.
  engine.Scenes().CreateScene("Game");
  CitySceneDefaultService scenes(engine.Scenes(), engine.Routines());
  engine::LogCapture log;
  auto first = scenes.LoadScene("TestBureauBare");
  // The load runs over engine steps. The limit turns a task that never finishes into a failed
  // assertion, not an endless loop.
  for (int i = 0; i < 10 && !first->IsDone(); ++i) engine.Step(0.01f);
  ASSERT_TRUE(first->IsCompleted());
  EXPECT_TRUE(engine.Scenes().IsLoaded("Game"));
  EXPECT_TRUE(engine.Scenes().IsLoaded("TestBureauBare"));
  // No UnloadScene comes first: the service removes its own earlier scene as part of the load. The
  // limit is 20 steps here, as there is an unload as well as a load to get through.
  auto second = scenes.LoadScene("TestBureau");
  for (int i = 0; i < 20 && !second->IsDone(); ++i) engine.Step(0.01f);
  ASSERT_TRUE(second->IsCompleted());
  EXPECT_TRUE(log.Contains("SCENE NAME - TestBureauBare"));
  EXPECT_FALSE(engine.Scenes().IsLoaded("TestBureauBare"));
  EXPECT_EQ(scenes.LoadedScene(), "TestBureau");
  // Unloading by request also takes engine steps, and it clears the remembered scene name.
  auto gone = scenes.UnloadScene();
  for (int i = 0; i < 10 && !gone->IsDone(); ++i) engine.Step(0.01f);
  EXPECT_TRUE(gone->IsCompleted());
  EXPECT_EQ(scenes.LoadedScene(), "");
  EXPECT_TRUE(scenes.UnloadScene()->IsCompleted());  // nothing loaded: done at once
}

}  // namespace
}  // namespace zentaro::city
