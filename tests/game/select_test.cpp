// Tap selection on the "Gameplay" layer and the scene finder.
#include "game/root/Select.h"

#include <gtest/gtest.h>

#include "game/world/camera/CameraService.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"

namespace zentaro::vexmoor::game {
namespace {

// Keeps the names in order of selection, so a test sees both what was selected and how many times.
struct Listener : ISelectServiceEventsListener {
  std::vector<std::string> selected;
  void OnSceneObjectSelected(engine::GameObject& o) override { selected.push_back(o.Name()); }
};

// Starts as "unset", a value the service is not asked to send, so finding nullopt later proves
// that the service wrote it.
struct Filter : Secondary::IFilteredInputModule {
  std::optional<std::string> filter = "unset";
  void SetClickableObjectFilter(const std::optional<std::string>& name) override { filter = name; }
};

// The camera hangs 10 units up and looks straight down on three boxes 2 units wide. Office covers
// x -1 to 1, Lab 2 to 4 and Decor -4 to -2, so a tap on one centre cannot touch a neighbour.
struct Selection : ::testing::Test {
  engine::input::TouchInput input;  // outlives the engine's components that hold handlers
  engine::Engine engine;
  Listener listener;
  Filter filter;
  std::unique_ptr<cameramanager::CameraService> camera;
  // Declared last and so destroyed first, while the camera service, listener and filter it was
  // given by pointer still exist.
  std::unique_ptr<SelectService> select;

  void SetUp() override {
    engine::Scene& scene = engine.Scenes().CreateScene("World");
    engine::GameObject& cam = scene.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 10, 0});
    cam.GetTransform().SetEulerAngles({90, 0, 0});
    cam.AddComponent<engine::Camera>();
    auto& rig = cam.AddComponent<camerabounds3d::CameraBounds3d>();
    rig.SetInput(&input);
    camera = std::make_unique<cameramanager::CameraService>(&rig, nullptr);
    camera->Initialize();
    AddBox(scene, "Office", {0, 0, 0}, "Gameplay");
    AddBox(scene, "Lab", {3, 0, 0}, "Gameplay");
    AddBox(scene, "Decor", {-3, 0, 0}, "Default");
    select = std::make_unique<SelectService>(&engine.Scenes(), camera.get(), &listener, &filter, &input);
    select->Initialize();
  }
  static void AddBox(engine::Scene& scene, const char* name, engine::Vector3 at, const char* layer) {
    engine::GameObject& o = scene.CreateObject(name);
    o.SetLayer(engine::Layers::NameToLayer(layer));
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::physics::BoxCollider>().size = {2, 2, 2};
  }
  // Projects a world point through the camera and drops the depth, so tests can name their taps by
  // world position.
  engine::Vector2 ScreenOf(engine::Vector3 world) {
    engine::Vector3 s = camera->Camera()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Press and release fall on the same pixel with no move between them, which keeps this a tap and
  // not a drag.
  void Tap(engine::Vector3 world) {
    input.InjectTouchDown(0, ScreenOf(world));
    input.InjectTouchUp(0, ScreenOf(world));
  }
};

TEST_F(Selection, TapSelectsTheGameplayObjectUnderIt) {
  // Initialize has already told the input module that no name filter applies.
  EXPECT_EQ(filter.filter, std::nullopt);
  Tap({3, 0, 0});
  Tap({-3, 0, 0});  // not on the layer
  Tap({20, 0, 0});  // nothing
  EXPECT_EQ(listener.selected, (std::vector<std::string>{"Lab"}));

  // The query now reports UI under every point, so a tap on Office, which could otherwise be
  // selected, must leave the count at 1.
  input.SetPointerOverUiQuery([](engine::Vector2) { return true; });
  Tap({0, 0, 0});
  EXPECT_EQ(listener.selected.size(), 1u);
}

TEST_F(Selection, LockedFilterLetsOnlyThatNameThrough) {
  // The name does two jobs: it is passed to the input module, and it makes the service refuse the
  // tap on Lab.
  select->Lock("Office");
  EXPECT_EQ(filter.filter, std::optional<std::string>("Office"));
  Tap({3, 0, 0});
  Tap({0, 0, 0});
  EXPECT_EQ(listener.selected, (std::vector<std::string>{"Office"}));
  // A second Lock replaces the first with no Unlock between, so Office is now refused as well.
  select->Lock("X");
  Tap({0, 0, 0});
  EXPECT_EQ(listener.selected.size(), 1u);
  select->Unlock();
  EXPECT_EQ(select->ObjectNameFilter(), "");
  EXPECT_EQ(filter.filter, std::nullopt);
  Tap({3, 0, 0});
  EXPECT_EQ(listener.selected.back(), "Lab");
}

// A lock with an empty name is a name no object has, not the end of the lock.
TEST_F(Selection, ALockOnAnEmptyNameLetsNoTapThroughUntilUnlocked) {
  select->Lock("");
  EXPECT_EQ(filter.filter, std::optional<std::string>(""));
  Tap({0, 0, 0});
  Tap({3, 0, 0});
  EXPECT_TRUE(listener.selected.empty());
  select->Unlock();
  Tap({3, 0, 0});
  EXPECT_EQ(listener.selected, (std::vector<std::string>{"Lab"}));
}

TEST_F(Selection, InitializingTwiceKeepsOneSubscription) {
  // SetUp has already initialised the service. A second subscription would record Lab twice for
  // one tap.
  select->Initialize();
  Tap({3, 0, 0});
  EXPECT_EQ(listener.selected.size(), 1u);
  // One Dispose is enough even after two Initialize calls; the next tap reaches nobody and the
  // count stays at 1.
  select->Dispose();
  EXPECT_FALSE(select->IsSubscribedToEvents());
  Tap({3, 0, 0});
  EXPECT_EQ(listener.selected.size(), 1u);
}

// Counts its injections, so the test can tell a plain lookup from one that also injects.
struct Tagged : engine::Component, engine::IInjectable {
  int injected = 0;
  void Inject(engine::Injector&) override { ++injected; }
};

TEST(SceneFinder, FindsTheTaggedComponentOrLogs) {
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("World");
  engine::GameObject& view = scene.CreateObject("City");
  view.SetTag("CityView");
  engine::DiContainer container;
  SceneFinderService finder(container, engine.Scenes());
  engine::LogCapture log;
  // The tagged object exists but lacks the component, so the message names the type as well. An
  // unknown tag, tried next, gets the shorter message.
  EXPECT_EQ(finder.FindImplementationWithTag<Tagged>("CityView", true), nullptr);
  EXPECT_TRUE(log.Contains("FATAL: Unable to find gameobject with tag CityView with type "));
  EXPECT_EQ(finder.FindImplementationWithTag<Tagged>("Nope", true), nullptr);
  EXPECT_TRUE(log.Contains("FATAL: Unable to find gameobject with tag Nope"));
  Tagged& tagged = view.AddComponent<Tagged>();
  // The second argument decides whether the found component is injected: false leaves the counter
  // at 0, true brings it to 1.
  EXPECT_EQ(finder.FindImplementationWithTag<Tagged>("CityView", false), &tagged);
  EXPECT_EQ(tagged.injected, 0);
  EXPECT_EQ(finder.FindImplementationWithTag<Tagged>("CityView", true), &tagged);
  EXPECT_EQ(tagged.injected, 1);
}

}  // namespace
}  // namespace zentaro::vexmoor::game
