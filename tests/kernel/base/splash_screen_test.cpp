#include "kernel/base/SplashScreen.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>

#include "kernel/base/BaseGameUtilities.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace {

using namespace zentaro::core;
using engine::ui::CanvasGroup;

// Answers the integers it was given, in order, then the lowest of the range.
struct ScriptedRandom final : engine::IRandom {
  std::deque<int> next;
  int Range(int minInclusive, int maxExclusive) override {
    lastMax = maxExclusive;
    if (next.empty()) return minInclusive;
    const int n = next.front();
    next.pop_front();
    return n;
  }
  float Value() override { return 0.0f; }
  float Range(float minInclusive, float) override { return minInclusive; }
  int lastMax = 0;
};

struct User final : IUserIdSource {
  std::string UserId() const override { return "4f2a9c01b7"; }
};

class SplashScreenTest : public ::testing::Test {
 protected:
  SplashScreenTest() {
    engine::tween::TweenManager::Default().KillAll();
    settings.scenes.push_back(SceneModel{});
    settings.scenes.back().id = 1;
    settings.scenes.back().sceneName = "Game";
    gameSettings.APP_VERSION = 1.25f;
    engine::GameObject& root = scene.CreateObject("Splash");
    root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::ui::Canvas>();
    splash = &root.AddComponent<SplashScreen>();
    splash->progressBarArea = Area(root, "ProgressBarArea");
    splash->tipArea = Area(root, "TipArea");
    splash->versionArea = Area(root, "VersionArea");
    splash->tipLabel = Label(root, "Tip");
    splash->versionLabel = Label(root, "Version");
    splash->userIdLabel = Label(root, "UserId");
    engine::GameObject& bar = splash->progressBarArea.Get()->GetGameObject().CreateChild("Progress");
    bar.AddComponent<engine::ui::RectTransform>();
    splash->Progress = engine::WeakRef<engine::ui::Slider>(&bar.AddComponent<engine::ui::Slider>());
    random = std::make_shared<ScriptedRandom>();
    splash->SetServices(nullptr, &settings, &gameSettings, &user, random);
  }
  ~SplashScreenTest() override { engine::tween::TweenManager::Default().KillAll(); }

  engine::WeakRef<CanvasGroup> Area(engine::GameObject& parent, const char* name) {
    engine::GameObject& o = parent.CreateChild(name);
    o.AddComponent<engine::ui::RectTransform>();
    return engine::WeakRef<CanvasGroup>(&o.AddComponent<CanvasGroup>());
  }
  engine::WeakRef<engine::ui::Text> Label(engine::GameObject& parent, const char* name) {
    engine::GameObject& o = parent.CreateChild(name);
    o.AddComponent<engine::ui::RectTransform>();
    return engine::WeakRef<engine::ui::Text>(&o.AddComponent<engine::ui::Text>());
  }
  // The tweens move with the frames, in fixed steps.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) engine::tween::TweenManager::Default().Update(0.05f);
  }
  float Bar() const { return splash->Progress.Get()->Value(); }

  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Kernel");
  KernelSettings settings;
  GameSettings gameSettings;
  User user;
  std::shared_ptr<ScriptedRandom> random;
  SplashScreen* splash = nullptr;
};

TEST_F(SplashScreenTest, InitialisingShowsTheVersionTheUserAndATipAndLeadsToSceneOne) {
  random->next = {7};
  splash->Initialize();
  EXPECT_EQ(splash->versionLabel.Get()->text, "1.25");
  EXPECT_EQ(splash->userIdLabel.Get()->text, "4f2a9c01b7");
  EXPECT_EQ(splash->tipLabel.Get()->text, "UI_TIP_7");  // no table set: the key reads as itself
  EXPECT_EQ(random->lastMax, 18);                         // 1..17 inclusive
  EXPECT_EQ(splash->SceneModelShown(), settings.GetSceneById(1));
  EXPECT_EQ(VersionText(1.0f), "1.0");
}

TEST_F(SplashScreenTest, TipsAreNumberedOneToSeventeenNeverZeroOrEighteen) {
  auto real = std::make_shared<engine::Random>(42);
  splash->SetServices(nullptr, &settings, &gameSettings, &user, real);
  splash->Initialize();
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    splash->ChangeTipForRandomTip();
    seen.insert(splash->TipNumber());
  }
  EXPECT_EQ(seen.size(), 17u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 17);
}

TEST_F(SplashScreenTest, TheTipChangesOnTheFirstFrameWithFiveSecondsAndTheCounterRestartsAtZero) {
  random->next = {3, 9};
  splash->Initialize();
  splash->Tick(4.9f);
  Run(1.0f);
  EXPECT_EQ(splash->TipNumber(), 3);
  splash->Tick(0.3f);  // 5.2 s: the remainder is dropped
  EXPECT_FLOAT_EQ(splash->SecondsSinceLastTip(), 0.0f);
  Run(0.15f);
  EXPECT_EQ(splash->TipNumber(), 3);  // still bouncing out
  Run(0.3f);
  EXPECT_EQ(splash->TipNumber(), 9);
  EXPECT_EQ(splash->tipLabel.Get()->text, "UI_TIP_9");
  EXPECT_TRUE(splash->tipArea.Get()->GetGameObject().ActiveSelf());
}

TEST_F(SplashScreenTest, TheBarFollowsTheSceneLoadOnceInitialisedAndShowingDoesNotResetIt) {
  splash->Progress.Get()->SetValue(0.7f);
  settings.GetSceneById(1)->loadProgress = 0.5f;
  splash->Tick(0.016f);
  EXPECT_FLOAT_EQ(Bar(), 0.7f);  // not initialised: left alone
  splash->Initialize();
  splash->Tick(0.016f);
  EXPECT_FLOAT_EQ(Bar(), 0.5f);
  splash->HideInstantly();
  splash->Show();
  Run(1.0f);
  EXPECT_FLOAT_EQ(Bar(), 0.5f);
}

TEST_F(SplashScreenTest, InstantHideLeavesItOpaqueAndCollapsedAndTheAnimatedHideDeactivatesIt) {
  splash->Initialize();
  splash->HideInstantly();
  Run(0.1f);
  EXPECT_FALSE(splash->IsVisible());
  EXPECT_TRUE(splash->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(splash->GetGameObject().GetComponent<CanvasGroup>()->alpha, 1.0f);
  EXPECT_FALSE(splash->progressBarArea.Get()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(splash->tipArea.Get()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(splash->versionArea.Get()->GetGameObject().ActiveSelf());

  splash->Show();
  splash->Hide();  // skipped: the show is running
  Run(1.0f);
  EXPECT_TRUE(splash->IsVisible());
  EXPECT_TRUE(splash->tipArea.Get()->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(splash->tipArea.Get()->GetGameObject().GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(splash->versionArea.Get()->GetGameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition.x,
                  -135.0f);
  splash->Hide();
  Run(1.0f);
  EXPECT_FALSE(splash->IsVisible());
  EXPECT_FALSE(splash->GetGameObject().ActiveSelf());
}

TEST(TaskHideSplashScreen, CompletesOneSecondAfterItsStartEvenWithoutASplashScreen) {
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  auto& task = scene.CreateObject("Hide").AddComponent<TaskHideSplashScreen>();
  TaskManagerSettings settings;
  task.SetSettings(&settings);
  engine.Step(0.016f);
  task.WaitDependencies();
  for (int i = 0; i < 50; ++i) engine.Step(0.016f);
  EXPECT_FALSE(task.IsCompleted());
  for (int i = 0; i < 20; ++i) engine.Step(0.016f);
  EXPECT_TRUE(task.IsCompleted());
}

}  // namespace
