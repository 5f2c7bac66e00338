// Zones made from the views of a loaded scene, wired through the engine's installers.
#include "vexmoor/SourcePaths.h"
#include <gtest/gtest.h>

#include "platform/di/Context.h"
#include "platform/engine/Engine.h"
#include "platform/fsm/Graph.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "game/root/GameInstallers.h"
#include "tests/zones/ZoneFakes.h"
#include "zones/engine/ZonesInstallers.h"
#include "zones/engine/views/ZoneViews.h"

namespace zentaro::zones {
namespace {

// Built from the source directory, so the tests find their data whatever the working directory is.
const std::filesystem::path kData = std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / ".." / "tests" / "zones" / "data";

// Loads a scene and turns its views into linked zones before each test, using the real installers
// with hand-made static models. Members are destroyed in reverse order, so the engine and statics
// declared above the project context outlive the container that holds pointers to them.
struct ZoneScene : ::testing::Test {
  engine::Engine engine{engine::EngineOptions(nullptr, kData / "resources", kData / "scenes")};
  testing::MapStaticModels statics;
  engine::Context project{"Project"};
  IZonesSystem* zones = nullptr;

  void SetUp() override {
    statics.Add("lab", 2, {5, 10});
    statics.Add("ws", 1, {4});
    statics.Add("office", 1, {3});
    // The component types have to be known before LoadScene, which creates the scene's zone views
    // from data.
    RegisterZoneEngineComponents(engine.Components());
    auto& c = project.Container();
    c.Bind<engine::SceneManager>().FromInstance(&engine.Scenes());
    c.Bind<IZoneStaticModelsService>().FromInstance(&statics);
    c.Install<TimedJobsModuleInstaller>();
    c.Install<TimedJobsGameDefaultInstaller>();
    c.Install<ZonesModuleInstaller>();
    c.Install<ZonesGameDefaultInstaller>();
    project.Run();
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a loaded
    // scene and a zone system.
    ASSERT_TRUE(engine.Scenes().LoadScene("ZonesTest", engine::eLoadSceneMode::Single));
    zones = c.Resolve<IZonesSystem>();
    ASSERT_NE(zones, nullptr);
    // Zones first, links second: resolving the hierarchy works on zones that are already
    // registered.
    c.Resolve<IZonesCreationService>()->Create();
    c.Resolve<IZonesHierarchyService>()->ResolveHierarchy();
  }

  // Gives the model object now shown for a zone, or null if there is none or the view is of
  // another type. The zone must exist, because the result of Find is used unchecked. Ask again
  // after a level change, as the model is replaced.
  engine::GameObject* Model(const char* zoneId) {
    auto* view = dynamic_cast<ZoneView*>(zones->Find(zoneId)->BaseView());
    return view ? view->CurrentModel() : nullptr;
  }
  // One frame moves the zone logic first and the engine second, so the engine steps with the state
  // the zones have just reached.
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
      zones->Tick(dt);
      engine.Step(dt);
    }
  }
};

TEST_F(ZoneScene, ViewsBecomeLinkedZonesShowingTheirLevelModels) {
  ZoneController* lab = zones->Find("lab_1");
  ZoneController* ws = zones->Find("ws_1");
  ASSERT_NE(lab, nullptr);
  ASSERT_NE(ws, nullptr);
  EXPECT_EQ(lab->Level(), 1);
  EXPECT_EQ(ws->Hierarchy()->ParentZone(), lab);
  EXPECT_EQ(zones->Find("office_1")->Hierarchy()->ParentZone(), nullptr);
  ASSERT_NE(Model("lab_1"), nullptr);
  // Model names end in the level as two digits, so level 1 of lab is lab_01 and an unbuilt ws
  // shows ws_00.
  EXPECT_EQ(Model("lab_1")->Name(), "lab_01");
  EXPECT_EQ(Model("ws_1")->Name(), "ws_00");
  // The view's own slot first, then the level model's.
  EXPECT_EQ(lab->Slots()->Slots().size(), 2u);
}

// The zone passes through three models: its level model, the building model while the job runs,
// and the new level's model after the finish.
TEST_F(ZoneScene, BuildJobLevelsUpAZoneAndSwapsItsModel) {
  ZoneController* ws = zones->Find("ws_1");
  ws->Build()->LevelUp();
  Frames(1, 0.1f);
  EXPECT_EQ(Model("ws_1")->Name(), "ws_Building");
  EXPECT_EQ(ws->Build()->Progress(), 0.0f);  // the engine's default speed levels start at 0
  ws->Build()->SpeedUp();
  // 50 frames of 0.1 make about 5 seconds against a build of 4, which leaves room for rounding in
  // the float sum.
  Frames(50, 0.1f);
  EXPECT_EQ(ws->Level(), 1);
  EXPECT_FALSE(ws->Build()->IsBuilding());
  EXPECT_EQ(Model("ws_1")->Name(), "ws_01");
}

TEST_F(ZoneScene, MissingLevelModelIsLoggedAndShowsNothing) {
  ZoneController* lab = zones->Find("lab_1");
  engine::LogCapture log;
  lab->Model().level = 2;
  lab->ShowViewCurrentLevel();
  EXPECT_NE(Model("lab_1"), nullptr);  // lab_02 exists
  auto* view = dynamic_cast<ZoneView*>(lab->BaseView());
  // Called on the view directly, so the zone's maximum of 2 does not apply. The failed load also
  // takes away the previous model, which is why the view ends up with none.
  view->ShowLevel(7);
  EXPECT_TRUE(log.Contains("No prefab found at path Zones/lab_07"));
  EXPECT_EQ(view->CurrentModel(), nullptr);
}

TEST(PrefabCollectionLoader, NamesPathsAndCommonPrefix) {
  engine::Engine engine{engine::EngineOptions(nullptr, kData / "resources", kData / "scenes")};
  engine::Scene& scene = engine.Scenes().CreateScene("Loader");
  engine::GameObject& container = scene.CreateObject("Container");
  // Created before the loader, because the loader looks for an existing child when it is
  // constructed.
  container.CreateChild("zone_3");
  prefabloader::PrefabCollectionLoader loader("Levels", "zone", container, false);
  EXPECT_EQ(loader.TemplateName("2"), "zone_2");
  EXPECT_EQ(loader.TemplatePath("2"), "Levels/zone_2");
  // A trailing slash or underscore in the arguments is not doubled, and an empty folder below adds
  // no leading slash.
  EXPECT_EQ(prefabloader::PrefabCollectionLoader("Levels/", "zone_", container, false).TemplatePath("2"),
            "Levels/zone_2");
  EXPECT_EQ(prefabloader::PrefabCollectionLoader("", "zone", container, false).TemplatePath("2"), "zone_2");
  // The child already under the container is adopted and kept.
  ASSERT_NE(loader.InstanceInScene(), nullptr);
  EXPECT_EQ(loader.Load("3"), loader.InstanceInScene());
  // The suffix 3 matches the adopted zone_3, so Load returns that object and creates no second
  // child.
  EXPECT_EQ(container.ChildCount(), 1u);

  // The text shared by 01 and 02 is zone_0, and its zero is dropped as part of the number; the 1
  // shared by 10 and 11 stays. A lone name loses its whole number, and no names give an empty
  // prefix.
  EXPECT_EQ(prefabloader::CommonPrefabPrefix({"zone_01", "zone_02"}), "zone_");
  EXPECT_EQ(prefabloader::CommonPrefabPrefix({"zone_10", "zone_11"}), "zone_1");
  EXPECT_EQ(prefabloader::CommonPrefabPrefix({"lab_03"}), "lab_");
  EXPECT_EQ(prefabloader::CommonPrefabPrefix({}), "");
}

TEST(PrefabCollectionLoader, SameSuffixTwiceMakesOneInstance) {
  engine::Engine engine{engine::EngineOptions(nullptr, kData / "resources", kData / "scenes")};
  zones::RegisterZoneEngineComponents(engine.Components());
  engine::Scene& scene = engine.Scenes().CreateScene("Loader");
  engine::GameObject& container = scene.CreateObject("Container");
  prefabloader::PrefabCollectionLoader loader("Zones", "office", container, false);
  engine::GameObject* first = loader.Load("00");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(loader.Load("00"), first);
  engine::GameObject* second = loader.Load("01");
  ASSERT_NE(second, nullptr);
  // The loader holds one instance at a time, so another suffix destroys the first. No engine step
  // has run since, and the old object can still be asked for its state.
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_EQ(second->Name(), "office_01");
}

}  // namespace
}  // namespace zentaro::zones

namespace zentaro::zones {
namespace {

// Follows use events from the view to the state machine on its level model. The machine is
// expected to be enabled once the level is shown, with no further call by the test.
TEST(ZoneViewBehaviour, LevelModelMachineIsEnabledAndGetsUseEvents) {
  engine::Engine engine{engine::EngineOptions(nullptr, kData / "resources", kData / "scenes")};
  RegisterZoneEngineComponents(engine.Components());
  // Registered under a name so that prefab data can refer to it, and before ShowLevel, which loads
  // the prefab. The field reader is ignored, so each such component gets the same graph.
  engine.Components().Register<engine::fsm::MachineComponent>(
      "TestMachine", [](engine::fsm::MachineComponent& m, const engine::FieldReader&) {
        // The event names are the contract with the view: OnStartUsing has to arrive as
        // USING_STARTED and OnFinishUsing as USING_FINISHED, or the machine stays where it is.
        m.Load(engine::fsm::Graph::FromText(
                   R"({"start": "Idle", "states": [{"name": "Idle", "transitions": [{"event": "USING_STARTED", "to": "Busy"}]},
                       {"name": "Busy", "transitions": [{"event": "USING_FINISHED", "to": "Idle"}]}]})",
                   "test"));
      });
  engine::Scene& scene = engine.Scenes().CreateScene("Desk");
  engine::GameObject& object = scene.CreateObject("Desk");
  ZoneView& view = object.AddComponent<ZoneView>();
  view.prefabFolder = "Zones";
  view.prefabPrefix = "desk";
  view.Initialize();
  view.ShowLevel(1);
  ASSERT_NE(view.Fsm(), nullptr);
  ASSERT_TRUE(view.Fsm()->GetMachine()->IsEnabled());
  view.OnStartUsing();
  // The view is ticked before the state is read, so the test does not depend on whether the event
  // is handled at once or during the tick.
  view.Tick(0.1f);
  EXPECT_EQ(view.Fsm()->GetMachine()->CurrentState(), "Busy");
  view.OnFinishUsing();
  view.Tick(0.1f);
  EXPECT_EQ(view.Fsm()->GetMachine()->CurrentState(), "Idle");
}

}  // namespace
}  // namespace zentaro::zones

namespace zentaro::zones {
namespace {

TEST(ZoneViewModels, LevelAndBuildingModelsCarryTheirOwnSlots) {
  engine::Engine engine{engine::EngineOptions(nullptr, kData / "resources", kData / "scenes")};
  RegisterZoneEngineComponents(engine.Components());
  engine::Scene& scene = engine.Scenes().CreateScene("Depot");
  engine::GameObject& object = scene.CreateObject("Depot");
  ZoneView& view = object.AddComponent<ZoneView>();
  view.prefabFolder = "Zones";
  view.prefabPrefix = "depot";
  engine::GameObject& gate = object.CreateChild("Gate");
  // This slot sits on the zone's own object and not in a model, so it must survive each model
  // change and stay first in the list.
  BaseSlotView& gateSlot = gate.AddComponent<BaseSlotView>();
  view.Initialize();
  view.SetVisualOverrides({});  // no overrides: model n for level n

  view.ShowBuilding();
  ASSERT_NE(view.CurrentModel(), nullptr);
  engine::GameObject* building = view.CurrentModel();
  EXPECT_EQ(building->Name(), "depot_Building");
  // One slot is the gate and the other comes with the building model. Showing level 2 drops the
  // latter and adds two, which makes 3 and not 4.
  ASSERT_EQ(view.Slots()->size(), 2u);
  EXPECT_EQ((*view.Slots())[0], &gateSlot);

  view.ShowLevel(2);
  ASSERT_NE(view.CurrentModel(), nullptr);
  engine::GameObject* model = view.CurrentModel();
  EXPECT_EQ(model->Name(), "depot_02");
  EXPECT_TRUE(building->IsDestroyed());
  // The view's own slot, then the model's in hierarchy order, parents first.
  ASSERT_EQ(view.Slots()->size(), 3u);
  EXPECT_EQ((*view.Slots())[0], &gateSlot);
  // The cast is unchecked and holds because the slots in this test are BaseSlotView components.
  EXPECT_EQ(static_cast<BaseSlotView*>((*view.Slots())[1])->GetGameObject().Name(), "Shelf");
  EXPECT_EQ(static_cast<BaseSlotView*>((*view.Slots())[2])->GetGameObject().Name(), "Ladder");

  view.ShowLevel(2);  // the same level keeps the loaded model and its slots once
  EXPECT_EQ(view.CurrentModel(), model);
  EXPECT_EQ(view.Slots()->size(), 3u);
}

// Plain objects between two views are skipped, so Wing does not hide Bureau from Lab. The search
// starts above the view's own object, and the topmost view gets null.
TEST(ZoneViewModels, ParentViewIsTheNearestZoneViewAbove) {
  engine::Engine engine{engine::EngineOptions(nullptr, kData / "resources", kData / "scenes")};
  engine::Scene& scene = engine.Scenes().CreateScene("Nested");
  engine::GameObject& top = scene.CreateObject("Bureau");
  ZoneView& topView = top.AddComponent<ZoneView>();
  engine::GameObject& wing = top.CreateChild("Wing");
  engine::GameObject& lab = wing.CreateChild("Lab");
  ZoneView& labView = lab.AddComponent<ZoneView>();
  // CreateChild returns the new child, so despite its name the variable refers to Desk, two levels
  // below Lab.
  engine::GameObject& bench = lab.CreateChild("Bench").CreateChild("Desk");
  ZoneView& deskView = bench.AddComponent<ZoneView>();
  for (ZoneView* v : {&topView, &labView, &deskView}) v->Initialize();
  EXPECT_EQ(topView.ParentZoneView(), nullptr);
  EXPECT_EQ(labView.ParentZoneView(), &topView);
  EXPECT_EQ(deskView.ParentZoneView(), &labView);
}

}  // namespace
}  // namespace zentaro::zones

namespace zentaro::zones {
namespace {

// The load is already done when LoadAsync returns, for a missing prefab as well, so callers must
// check the instance and not just completion.
TEST(PrefabCollectionLoader, LoadAsyncCompletesWithTheInstanceOrNull) {
  engine::Engine engine{engine::EngineOptions(nullptr, kData / "resources", kData / "scenes")};
  engine::Scene& scene = engine.Scenes().CreateScene("Loader");
  engine::GameObject& container = scene.CreateObject("Container");
  prefabloader::PrefabCollectionLoader loader("Zones", "office", container, false);
  auto found = loader.LoadAsync("01");
  ASSERT_TRUE(found->IsDone());
  ASSERT_NE(found->Instance(), nullptr);
  EXPECT_EQ(found->Instance(), loader.InstanceInScene());
  engine::GameObject* seen = nullptr;
  // A handler added after completion runs at once, inside OnCompleted; otherwise seen would still
  // be null on the next line.
  found->OnCompleted([&](const prefabloader::PrefabLoadResult& r) { seen = r.Instance(); });
  EXPECT_EQ(seen, found->Instance());

  engine::LogCapture log;
  auto missing = loader.LoadAsync("09");
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->Instance(), nullptr);
  // The failed load has also removed office_01, so the loader holds nothing and not the last good
  // instance.
  EXPECT_EQ(loader.InstanceInScene(), nullptr);
  EXPECT_TRUE(log.Contains("No prefab found at path Zones/office_09"));
}

TEST(PrefabCollectionLoader, ModuleInstallerBindsTheFactoryZoneViewsUse) {
  // Installers are also listed by name in a global registry, and this one must be found there
  // without the test adding it.
  EXPECT_TRUE(vexmoor::game::ModuleInstallers::Global().Has("PrefabCollectionLoaderModuleInstaller"));
  engine::Engine engine{engine::EngineOptions(nullptr, kData / "resources", kData / "scenes")};
  engine::Scene& scene = engine.Scenes().CreateScene("Loader");
  engine::GameObject& holder = scene.CreateObject("Holder");
  {
    engine::DiContainer c;
    c.Install<prefabloader::PrefabCollectionLoaderModuleInstaller>();
    auto* factory = c.Resolve<prefabloader::PrefabCollectionLoader::Factory>();
    ASSERT_NE(factory, nullptr);
    auto loader = factory->Create("Zones", "office", holder);
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->Load("00"), nullptr);
    EXPECT_EQ(loader->InstanceInScene()->Name(), "office_00");
    // Unloaded by hand to clear the holder before the loader and its container go out of scope at
    // the end of this block.
    loader->Unload();
  }
  // A zone view makes its loader through the injected factory.
  engine::DiContainer c;
  std::vector<std::string> made;
  // Stands in for the installed binding and notes the folder and prefix of each request, which
  // shows that the view went through the factory and did not build a loader itself.
  c.BindFactory<prefabloader::PrefabCollectionLoader, std::string, std::string, engine::GameObject&>().FromMethod(
      [&made](engine::Injector&, std::string folder, std::string prefix, engine::GameObject& at) {
        made.push_back(folder + "/" + prefix);
        return std::make_unique<prefabloader::PrefabCollectionLoader>(folder, prefix, at, false);
      });
  engine::GameObject& object = scene.CreateObject("Office");
  ZoneView& view = object.AddComponent<ZoneView>();
  view.prefabFolder = "Zones";
  view.prefabPrefix = "office";
  // Injection has to come before Initialize, because that is where the view asks the factory for
  // its loader.
  c.Inject(view);
  view.Initialize();
  // Checked before any level is shown: the loader is made once, up front, and not on the first
  // ShowLevel.
  EXPECT_EQ(made, (std::vector<std::string>{"Zones/office"}));
  view.ShowLevel(1);
  ASSERT_NE(view.CurrentModel(), nullptr);
  EXPECT_EQ(view.CurrentModel()->Name(), "office_01");
}

}  // namespace
}  // namespace zentaro::zones
