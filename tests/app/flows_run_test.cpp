// The player's flows in the running game: the shipped scenes over the embedded game server,
// played with taps where the controls are drawn, through the window's input path. A tap that
// something covers is refused, so a flow that leaves the player stuck fails here.
#include <gtest/gtest.h>

#include "economy/currencies/Currencies.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "tests/app/RunningGame.h"
#include "ui/framework/game/VexmoorUISystem.h"

namespace {

using vexmoor_testing::RunningGame;
using vexmoor_testing::TempDir;
namespace ui = zentaro::vexmoor::ui;

bool Start(RunningGame& run) {
  return run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single);
}

std::string Stack(RunningGame& run) {
  auto* uiSystem = run.InGame<ui::VexmoorUISystem>();
  std::string names;
  if (uiSystem)
    for (auto* m : uiSystem->MenusStack()) names += m->GetGameObject().Name() + " ";
  auto* main = uiSystem ? uiSystem->MainMenu() : nullptr;
  return names + (main && main->IsVisible ? "(main menu shown)" : "(no main menu)");
}

bool MainMenuShown(RunningGame& run) {
  auto* uiSystem = run.InGame<ui::VexmoorUISystem>();
  auto* main = uiSystem ? uiSystem->MainMenu() : nullptr;
  return main && main->IsVisible && !main->IsTransitioning && uiSystem->MenusStack().empty();
}

TEST(FlowsRun, ComingBackTwentyMinutesLaterTheWelcomeBackPopupCanBeContinuedAndTheMainMenuFollows) {
  TempDir folder;
  engine::MemoryPreferences preferences;  // the player's id and secret, kept between the two starts
  {
    RunningGame first(&folder, &preferences);
    ASSERT_TRUE(Start(first));
    ASSERT_TRUE(first.StepUntil([&] { return first.Playing(); })) << "the game never started";
    ASSERT_TRUE(first.CloseStartUpSale()) << first.driver.LastRefusal();
    // The main menu's show saves the game.
    ASSERT_TRUE(first.StepUntil([&] { return MainMenuShown(first); })) << Stack(first);
    first.Seconds(5.0f);
  }
  engine::LogCapture log;
  RunningGame second(&folder, &preferences, 20 * 60);
  ASSERT_TRUE(Start(second));
  ASSERT_TRUE(second.TapWhenShown("WelcomeBackMenu/ContinueButton")) << second.driver.LastRefusal();
  ASSERT_TRUE(second.StepUntil([&] { return log.Contains("#Away# Credited the welcome-back money and experience"); }));
  ASSERT_TRUE(second.StepUntil([&] { return second.Playing(); })) << "the start-up went on after the popup";
  ASSERT_TRUE(second.CloseStartUpSale()) << second.driver.LastRefusal();
  EXPECT_TRUE(second.StepUntil([&] { return MainMenuShown(second); })) << Stack(second);
}

}  // namespace
