// The progress marker of a timed job and its pool.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "zones/game/timedjobs/TimedJobViews.h"

namespace zentaro::vexmoor::timedjobs {
namespace {

// A second implementation of the view interface, unrelated to VexmoorTimedJobView. Its methods are
// empty because the pool test only needs an object of a foreign type to hand to Despawn.
struct OtherView final : zentaro::timedjobs::ITimedJobView {
  engine::Vector3 GetPosition() const override { return {}; }
  void SetPosition(const engine::Vector3&) override {}
  void ShowStart() override {}
  void ShowProgress(float) override {}
  void ShowFinish() override {}
};

class TimedJobViewTest : public ::testing::Test {
 protected:
  // The default tween manager is shared between tests, so tweens left running are killed here. A
  // destructor body runs before the members are destroyed, so the engine and its scene still exist
  // at this point.
  ~TimedJobViewTest() override { engine::tween::TweenManager::Default().KillAll(); }

  // A marker as the template builds it: the bar under a scaled container.
  static engine::GameObject* MakeMarker(engine::GameObject& parent) {
    engine::GameObject& object = parent.CreateChild("TimedJobView");
    auto& view = object.AddComponent<VexmoorTimedJobView>();
    engine::GameObject& container = object.CreateChild("Container");
    container.GetTransform().SetLocalScale({0, 0, 0});
    auto& bar = container.CreateChild("Bar").AddComponent<engine::Renderer>();
    bar.SetSharedMaterial(std::make_shared<engine::Material>("fill"));
    view._container = engine::WeakRef<engine::GameObject>(&container);
    view._fillRenderer = engine::WeakRef<engine::Renderer>(&bar);
    return &object;
  }
  static float Fill(VexmoorTimedJobView& view) {
    return view._fillRenderer.Get()->SharedMaterial()->GetFloat(VexmoorTimedJobView::FILL_ATTRIBUTE_NAME);
  }
  static float Scale(VexmoorTimedJobView& view) { return view._container.Get()->GetTransform().LocalScale().x; }
  // Spreads the given time evenly: 0.3 seconds in 3 steps is three updates of 0.1 each.
  static void Tweens(float seconds, int steps) {
    for (int i = 0; i < steps; ++i) engine::tween::TweenManager::Default().Update(seconds / static_cast<float>(steps));
  }

  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Scene& scene = engine.Scenes().CreateScene("Main");
};

TEST_F(TimedJobViewTest, StartPopsInFromTheCurrentScaleAndFinishPopsOutFull) {
  auto* view = MakeMarker(scene.CreateObject("Parent"))->GetComponent<VexmoorTimedJobView>();
  view->_container.Get()->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  // A non-zero fill beforehand makes the reset visible: ShowStart has to bring it from 0.7 back to
  // 0.
  view->ShowProgress(0.7f);
  view->ShowStart();
  EXPECT_FLOAT_EQ(Fill(*view), 0.0f);
  Tweens(0.1f, 1);
  // Back-out overshoots past the end before settling.
  Tweens(0.05f, 1);
  EXPECT_GT(Scale(*view), 1.0f);
  // 0.15 seconds have run so far; two steps of 0.05 bring the total to 0.25, by which time the
  // scale rests at 1.
  Tweens(0.1f, 2);
  EXPECT_FLOAT_EQ(Scale(*view), 1.0f);
  view->ShowProgress(0.4f);
  EXPECT_FLOAT_EQ(Fill(*view), 0.4f);
  view->ShowFinish();
  EXPECT_FLOAT_EQ(Fill(*view), 1.0f);
  Tweens(0.3f, 3);
  EXPECT_FLOAT_EQ(Scale(*view), 0.0f);
}

TEST_F(TimedJobViewTest, MarkerWithoutContainerNeverMovesButStillFills) {
  auto* view = MakeMarker(scene.CreateObject("Parent"))->GetComponent<VexmoorTimedJobView>();
  engine::GameObject* container = view->_container.Get();
  // Only the reference is emptied. The object stays in the scene, and the local pointer lets the
  // test see that ShowStart left its scale at 0.
  view->_container = {};
  view->SetPosition({4, 5, 6});
  EXPECT_FLOAT_EQ(view->GetPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(view->GetTransform().Position().x, 0.0f);
  view->ShowStart();
  view->ShowProgress(0.25f);
  EXPECT_FLOAT_EQ(Fill(*view), 0.25f);
  Tweens(0.3f, 3);
  EXPECT_FLOAT_EQ(container->GetTransform().LocalScale().x, 0.0f);
  view->_container = engine::WeakRef<engine::GameObject>(container);
  view->SetPosition({4, 5, 6});
  EXPECT_FLOAT_EQ(view->GetPosition().y, 5.0f);
}

TEST_F(TimedJobViewTest, PoolFillsTenAtOnceAndIgnoresViewsOfAnotherKind) {
  engine::GameObject& parent = scene.CreateObject("Markers");
  int made = 0;
  VexmoorTimedJobsViewsPool pool([&](engine::GameObject& under) { ++made; return MakeMarker(under); },
                                 parent.GetTransform(), nullptr);
  EXPECT_EQ(made, 10);
  zentaro::timedjobs::ITimedJobView* first = pool.Spawn();
  ASSERT_NE(first, nullptr);
  OtherView other;
  pool.Despawn(&other);
  pool.Despawn(nullptr);
  // The first marker is still out, and neither the foreign view nor null put it back into the
  // pool.
  EXPECT_NE(pool.Spawn(), first);
  pool.Despawn(first);
  // The marker returned last is handed out next, ahead of the unused ones, so the factory count
  // stays at 10.
  EXPECT_EQ(pool.Spawn(), first);
  EXPECT_EQ(made, 10);
}

}  // namespace
}  // namespace zentaro::vexmoor::timedjobs
