// The tracking-consent flow is there but inert: a new game starts with its task completed at
// once, no consent call sent and the kernel scene's menu hidden; the menu itself works when
// shown, pressed where it is drawn.
#include <gtest/gtest.h>

#include "kernel/tasks/Task.h"
#include "platform/log/Log.h"
#include "server/login/Idfa.h"
#include "tests/app/RunningGame.h"


namespace {

using vexmoor_testing::RunningGame;
using zentaro::core::networking::CallAdvertisingTrackingRequest;
using zentaro::core::networking::IdfaConfirmationMenu;
using zentaro::core::networking::IdfaSystem;

TEST(TrackingConsentRun, ANewGameCompletesTheConsentTaskAtOnceAndShowsNoMenu) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";

  engine::Scene* kernel = run.engine.Scenes().GetScene("Kernel");
  ASSERT_NE(kernel, nullptr);
  engine::GameObject* taskObject = run.engine.Scenes().FindObject("IDFATracking");
  ASSERT_NE(taskObject, nullptr);
  auto* task = taskObject->GetComponent<zentaro::core::Task>();
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(task->IsCompleted());
  task->WaitDependencies();
  EXPECT_TRUE(task->IsCompleted()) << "started again, it completes inside the start";
  EXPECT_EQ(log.Count("AdvertisingTrackingRequest"), 0u) << "no consent call is sent";

  IdfaConfirmationMenu* menu = IdfaConfirmationMenu::Instance();
  ASSERT_NE(menu, nullptr) << "the menu is in the kernel scene";
  EXPECT_EQ(&menu->GetGameObject().GetScene(), kernel);
  EXPECT_FALSE(menu->IsShown());
  EXPECT_FALSE(run.driver.CanTap("IdfaOkButton"));

  auto& container = run.contexts.ContextOf(*kernel).Container();
  EXPECT_NE(container.TryResolve<CallAdvertisingTrackingRequest::Factory>(), nullptr);
  auto* consent = container.TryResolve<IdfaSystem>();
  ASSERT_NE(consent, nullptr);
  EXPECT_EQ(container.TryResolve<IdfaSystem>(), consent) << "one instance";
  EXPECT_FALSE(consent->ShouldShowMenu());
  int calledBack = 0;
  consent->ShowMenu(true, [&] { ++calledBack; });
  EXPECT_EQ(calledBack, 1) << "called back before returning";
  run.Seconds(0.5f);
  EXPECT_FALSE(menu->IsShown());

  // Shown, the menu's button calls its callback; the system's OK hides it again. The first
  // tutorial holds the input of a new game, so it is played first.
  ASSERT_TRUE(run.PlayFirstTutorial());
  int clicked = 0;
  menu->SetText("Tracking");
  menu->SetCallback([&] { ++clicked; });
  menu->Show();
  run.Seconds(0.5f);
  ASSERT_TRUE(run.driver.Tap("IdfaOkButton")) << run.driver.LastRefusal();
  EXPECT_EQ(clicked, 1);
  consent->OnMenuOk();
  run.Seconds(0.1f);
  EXPECT_FALSE(menu->IsShown());
  EXPECT_FALSE(run.driver.CanTap("IdfaOkButton"));
  EXPECT_EQ(clicked, 1);
}

}  // namespace
