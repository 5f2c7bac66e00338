/*
 * Checks how scenes get their dependency contexts and when the objects in them are injected. The
 * first test builds scenes by hand and follows the chain of parent contexts from a scene through
 * the persistent one to the project, also after the persistent scene is unloaded. The second loads
 * a scene from data and records each callback in a shared event list, whose order is the thing
 * under test.
 */
#include "platform/di/SceneContexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Component.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

struct Clock2 {
  int id = 0;
};

// Keeps the pointer it was given, so a test can tell by address which binding answered.
struct NeedsClock : Component, IInjectable {
  void Inject(Injector& in) override { clock = in.Resolve<Clock2>(); }
  Clock2* clock = nullptr;
};

TEST(SceneContexts, LaterScenesHangBelowThePersistentSceneAndInjectionUsesTheObjectsScene) {
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  Context project("Project");
  Clock2 projectClock{1};
  project.Container().Bind<Clock2>().FromInstance(&projectClock);
  project.Run();
  SceneContexts contexts(engine.Scenes(), project);

  Scene& loose = engine.Scenes().CreateScene("Loose");
  // Making the scene persistent comes after both scenes exist, so neither is moved below it: their
  // contexts keep the project as parent.
  Scene& kernel = engine.Scenes().CreateScene("Kernel");
  engine.Scenes().SetPersistent(kernel, true);
  EXPECT_EQ(contexts.ContextOf(loose).Parent(), &project);
  EXPECT_EQ(contexts.ContextOf(kernel).Parent(), &project);

  Scene& game = engine.Scenes().CreateScene("Game");
  EXPECT_EQ(contexts.ContextOf(game).Parent(), &contexts.ContextOf(kernel));

  auto& inLoose = loose.CreateObject("a").AddComponent<NeedsClock>();
  engine.Scenes().Inject(inLoose.GetGameObject());
  EXPECT_EQ(inLoose.clock, &projectClock);

  // Nothing is bound in the contexts of game or kernel, so the lookup has to climb game, kernel,
  // project to find the clock. Injecting the parent must also reach the objects below it.
  GameObject& parent = game.CreateObject("p");
  auto& child = parent.CreateChild("c").AddComponent<NeedsClock>();
  parent.CreateChild("off").SetActive(false);
  auto& inactive = parent.FindChild("off")->AddComponent<NeedsClock>();
  engine.Scenes().Inject(parent);
  EXPECT_EQ(child.clock, &projectClock);
  EXPECT_EQ(inactive.clock, &projectClock) << "inactive objects are injected too";

  engine.Scenes().UnloadScene(kernel);
  // A frame is run after the unload before the contexts are looked at again.
  engine.Step(0.01f);
  EXPECT_EQ(&contexts.ContextOf(kernel), &project);
  auto& late = game.CreateObject("late").AddComponent<NeedsClock>();
  engine.Scenes().Inject(late.GetGameObject());
  EXPECT_EQ(late.clock, &projectClock) << "a disposed parent is skipped, not dereferenced";
}

// Shared by the structs below and outlives a single test, so a test that reads it must clear it
// first.
std::vector<std::string> events;

struct Counter : IInitializable, ITickable, IDisposable {
  void Initialize() override { events.push_back("initialize"); }
  void Tick(float) override { events.push_back("tick"); }
  void Dispose() override { events.push_back("dispose"); }
};

struct CounterInstaller : Component, IInstaller {
  void InstallBindings(DiContainer& c) override {
    events.push_back("install");
    c.Bind<Counter>().To<Counter>();
  }
};

// Records the call before resolving, so "inject" is in the list even when the lookup finds
// nothing.
struct User : Component, IInjectable {
  void Inject(Injector& in) override {
    events.push_back("inject");
    counter = in.Resolve<Counter>();
  }
  Counter* counter = nullptr;
};

TEST(SceneContexts, ALoadedSceneInstallsAndInjectsAtOnceAndStartsInTheNextFrame) {
  events.clear();
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  // The scene data names components by these strings, so they are registered before the scene is
  // added.
  engine.Components().Register<CounterInstaller>("CounterInstaller");
  engine.Components().Register<User>("User");
  Context project("Project");
  project.Run();
  SceneContexts contexts(engine.Scenes(), project);
  // The user is listed before the installer on purpose of order: "install" must still come first,
  // so installers of the whole scene have to run before any injection.
  auto data = ParseSceneData(
      R"({"objects": [{"name": "a", "components": [{"type": "User"}]},
                      {"name": "b", "components": [{"type": "CounterInstaller"}]}]})",
      "test.json");
  ASSERT_TRUE(data);
  Scene& scene = engine.Scenes().AddScene("Game", *data, eLoadSceneMode::Single);
  EXPECT_EQ(events, (std::vector<std::string>{"install", "inject"}));
  EXPECT_NE(scene.FindObject("a")->GetComponent<User>()->counter, nullptr);
  engine.Step(0.01f);
  engine.Step(0.01f);
  // Two frames give one "initialize" and two "tick": the first frame does both, the second just
  // ticks.
  EXPECT_EQ(events, (std::vector<std::string>{"install", "inject", "initialize", "tick", "tick"}));
  engine.Scenes().UnloadScene(scene);
  // No frame runs after UnloadScene, so the dispose has to happen within that call.
  EXPECT_EQ(events.back(), "dispose");
}

}  // namespace
}  // namespace engine
