#include "platform/di/SceneContexts.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

struct Clock2 {
  int id = 0;
};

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
  Scene& kernel = engine.Scenes().CreateScene("Kernel");
  engine.Scenes().SetPersistent(kernel, true);
  EXPECT_EQ(contexts.ContextOf(loose).Parent(), &project);
  EXPECT_EQ(contexts.ContextOf(kernel).Parent(), &project);

  Scene& game = engine.Scenes().CreateScene("Game");
  EXPECT_EQ(contexts.ContextOf(game).Parent(), &contexts.ContextOf(kernel));

  auto& inLoose = loose.CreateObject("a").AddComponent<NeedsClock>();
  engine.Scenes().Inject(inLoose.GetGameObject());
  EXPECT_EQ(inLoose.clock, &projectClock);

  GameObject& parent = game.CreateObject("p");
  auto& child = parent.CreateChild("c").AddComponent<NeedsClock>();
  parent.CreateChild("off").SetActive(false);
  auto& inactive = parent.FindChild("off")->AddComponent<NeedsClock>();
  engine.Scenes().Inject(parent);
  EXPECT_EQ(child.clock, &projectClock);
  EXPECT_EQ(inactive.clock, &projectClock) << "inactive objects are injected too";

  engine.Scenes().UnloadScene(kernel);
  engine.Step(0.01f);
  EXPECT_EQ(&contexts.ContextOf(kernel), &project);
  auto& late = game.CreateObject("late").AddComponent<NeedsClock>();
  engine.Scenes().Inject(late.GetGameObject());
  EXPECT_EQ(late.clock, &projectClock) << "a disposed parent is skipped, not dereferenced";
}

}  // namespace
}  // namespace engine
