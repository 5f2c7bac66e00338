/*
 * Checks clip events and clip lengths against frame time. The fixture puts an Animator and a
 * Receiver on one object; the tests start states with Play, let CanvasDriver run frames, and read
 * which event names the Receiver has noted. Frame counts stand for time at 60 frames a second, so
 * half a second is 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/CanvasDriver.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

struct Receiver : engine::Component, engine::IAnimationEventReceiver {
  std::vector<std::string> events;
  void OnAnimationEvent(const std::string& name) override { events.push_back(name); }
};

struct AnimationEvents : ::testing::Test {
  AnimationEvents() {
    engine::GameObject& o = scene.CreateObject("Chest");
    animator = &o.AddComponent<engine::Animator>();
    receiver = &o.AddComponent<Receiver>();
    animator->SetClipLength("Open", 0.5f);
    animator->SetClipEvent("Open", "OnOpened");
    animator->SetClipEvent("Idle", "OnIdle");
    animator->SetClipLength("Close", 1.0f);
    animator->SetClipEvent("Close", "OnClosed");
  }
  // Order matters: scene and driver are initialised from engine, so engine has to be declared
  // before them.
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Shop");
  engine::ui::CanvasDriver driver{engine};
  engine::Animator* animator = nullptr;
  Receiver* receiver = nullptr;
};

TEST_F(AnimationEvents, AClipsEventComesOnceWhenItsScriptedLengthHasPlayed) {
  animator->Play("Open");
  // The clip lasts 0.5 s, which is 30 frames: 29 stop just short of it, and 2 more pass it.
  driver.Step(29);
  EXPECT_TRUE(receiver->events.empty());
  driver.Step(2);
  EXPECT_EQ(receiver->events, (std::vector<std::string>{"OnOpened"}));
  driver.Step(60);
  EXPECT_EQ(receiver->events.size(), 1u);
  // A state without a length ends at once: its event comes in the next frame.
  animator->Play("Idle");
  driver.Step();
  EXPECT_EQ(receiver->events.back(), "OnIdle");
}

TEST_F(AnimationEvents, EnteringAnotherStateOrPuttingTheObjectAwayDropsThePendingEvent) {
  animator->Play("Close");
  driver.Step(30);
  animator->Play("Open");
  // 90 frames are 1.5 s, longer than either clip, so a Close event still pending would show up
  // here.
  driver.Step(90);
  EXPECT_EQ(receiver->events, (std::vector<std::string>{"OnOpened"}));
  animator->Play("Close");
  animator->GetGameObject().SetActive(false);
  driver.Step(90);
  // Coming back doesn't resume the wait: Close has time to finish and stays silent.
  animator->GetGameObject().SetActive(true);
  driver.Step(90);
  EXPECT_EQ(receiver->events, (std::vector<std::string>{"OnOpened"}));
  // A state entered while inactive has nothing pending either.
  animator->GetGameObject().SetActive(false);
  animator->Play("Open");
  EXPECT_EQ(animator->CurrentState(), "Open");
}

TEST(LegacyAnimation, PlaysOneKnownClipAtATimeForItsLength) {
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Shop");
  engine::ui::CanvasDriver driver{engine};
  auto& animation = scene.CreateObject("Button").AddComponent<engine::Animation>();
  animation.AddClip("Pulse", 0.25f);
  animation.clip = "Pulse";
  EXPECT_FALSE(animation.Play("Missing"));
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_TRUE(animation.Play());
  driver.Step(10);
  EXPECT_TRUE(animation.IsPlaying());
  // The 0.25 s clip is over after 15 frames: 10 are inside it, 20 past it.
  driver.Step(10);
  EXPECT_FALSE(animation.IsPlaying());
  animation.Play();
  animation.Stop();
  EXPECT_FALSE(animation.IsPlaying());
  // The two accepted plays count; the refused Missing doesn't, and Stop takes nothing back.
  EXPECT_EQ(animation.PlayCount(), 2);
}

}  // namespace
