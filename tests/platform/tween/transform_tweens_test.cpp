/*
 * Checks the tween helpers for transforms against a real engine, scene and object. Two tests pass
 * their own TweenManager and move it by calling Update; the last uses the default manager, which a
 * TweenDriver component ticks from engine.Step. Between them they cover the end values, killing by
 * transform, an object destroyed under a running tween, and time scaling.
 */
#include "platform/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenDriver.h"

namespace engine::tween {
namespace {

class TransformTweensTest : public ::testing::Test {
 protected:
  // The order of these members matters: scene comes from engine and box from scene. Being last,
  // tweens is destroyed first, before the objects its tweens act on.
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  Scene& scene = engine.Scenes().CreateScene("S");
  GameObject& box = scene.CreateObject("box");
  TweenManager tweens;
};

TEST_F(TransformTweensTest, MoveRotateAndScaleEndOnTheirTargets) {
  Transform& t = box.GetTransform();
  Quaternion turned = Quaternion::Euler(0, 90, 0);
  MoveTo(t, {1, 2, 3}, 1.0f, tweens);
  RotateTo(t, turned, 1.0f, tweens).SetEase(eEase::Linear);
  ScaleTo(t, 0.0f, 0.5f, tweens);
  // Half of the one-second linear turn to 90 degrees gives 45. The scale tween lasts only 0.5 s,
  // so it is already over here and must be exactly zero.
  tweens.Update(0.5f);
  EXPECT_NEAR(Quaternion::Angle(t.Rotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.1f);
  EXPECT_EQ(t.LocalScale(), Vector3::Zero());
  tweens.Update(0.5f);
  EXPECT_EQ(t.Position(), (Vector3{1, 2, 3}));
  EXPECT_NEAR(Quaternion::Angle(t.Rotation(), turned), 0.0f, 0.01f);
}

TEST_F(TransformTweensTest, KillTweensOfTheTransformAndDestroyedObjects) {
  Transform& t = box.GetTransform();
  bool completed = false;
  MoveTo(t, {5, 0, 0}, 1.0f, tweens).OnComplete([&] { completed = true; });
  tweens.Update(0.5f);
  // The helper registers the transform as the tween's target, which is why its address finds the
  // tween. Without the completion flag the object stays where it was and OnComplete is not called.
  EXPECT_EQ(tweens.KillTweensOf(&t), 1);
  Vector3 stopped = t.Position();
  tweens.Update(1.0f);
  EXPECT_EQ(t.Position(), stopped);
  EXPECT_FALSE(completed);

  Tween orphan = ScaleTo(t, 3.0f, 1.0f, tweens).OnComplete([&] { completed = true; });
  box.Destroy();
  engine.Step(0.1f);  // frees the object
  // The transform no longer exists at this point, so the tween has to notice that and end without
  // writing a scale or calling OnComplete.
  tweens.Update(2.0f);
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(TransformTweensTest, DriverTicksTheDefaultManagerWithScaledTime) {
  // The default manager is shared by the whole process, so tweens left in it by other tests are
  // cleared first.
  TweenManager::Default().KillAll();
  box.AddComponent<TweenDriver>();
  float value = 0.0f;
  Tween t = FromTo(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(eEase::Linear);
  engine.GetTime().SetTimeScale(0.5f);
  // One second at a time scale of 0.5 moves the tween by 0.5 s, so the one-second tween needs two
  // steps to finish.
  engine.Step(1.0f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  engine.Step(1.0f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace engine::tween
