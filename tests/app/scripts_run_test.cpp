// Scripts in the built game: the scene's script engine hears the interface's events from a real
// press, runs the cases' and the screens' commands, and its filter reaches both the world's
// taps and the interface's presses.
#include <gtest/gtest.h>

#include <set>

#include "cases/scenes/Scenes.h"
#include "game/root/Select.h"
#include "platform/canvas/CanvasDriver.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "scripts/dialog/DialogCharacters.h"
#include "scripts/dialog/DialogPopup.h"
#include "scripts/dialog/Primary.h"
#include "scripts/domain/Primary.h"
#include "tests/app/RunningGame.h"
#include "ui/framework/core/FilteredInput.h"
#include "ui/framework/game/VexmoorUISystem.h"

namespace {

using vexmoor_testing::RunningGame;

// The game's script engine once the game plays, its first tutorial played as a player would,
// the main menu alone and the case's first scene in the bureau; null if it never does.
zentaro::txtcommands::ITxtCommandEngine* StartPlaying(RunningGame& run, const engine::LogCapture& log) {
  if (!run.started || !run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single)) return nullptr;
  if (!run.StepUntil([&] { return run.Playing(); }) || !run.PlayFirstTutorial()) return nullptr;
  const bool playing = run.StepUntil([&] {
    auto* ui = run.InGame<zentaro::vexmoor::ui::VexmoorUISystem>();
    if (!run.Playing() || !ui || ui->HasCurrentMenuInStack() || log.Count("Element MainMenu finished showing.") < 2)
      return false;
    auto* scenes = run.InGame<zentaro::vexmoor::cases::scenes::IScenesSystem>();
    auto* first = scenes ? scenes->FindFirst([](const auto&) { return true; }) : nullptr;
    return first && first->View();
  });
  return playing ? run.InGame<zentaro::txtcommands::ITxtCommandEngine>() : nullptr;
}

TEST(ScriptsRun, AScriptWaitsForAPressedMenuThenNarrowsInputToTheCasesScene) {
  engine::LogCapture log;
  RunningGame run;
  auto* engine = StartPlaying(run, log);
  ASSERT_NE(engine, nullptr);
  bool done = false;
  engine->Launch("WAIT_EVENT UI/OPEN/IncomeBonusMenu\nNEW_CASE_POPUP\nSCENE_FILTER", [&] { done = true; }, "run");

  engine::ui::CanvasDriver driver(run.engine);
  ASSERT_TRUE(driver.Tap("IncomeMultiplierButton"));
  ASSERT_TRUE(run.StepUntil([&] { return done; })) << "the menu's opening ended the wait";

  auto* select = run.InGame<zentaro::vexmoor::game::ISelectService>();
  ASSERT_NE(select, nullptr);
  const std::string scene = select->ObjectNameFilter();
  EXPECT_EQ(scene.rfind("Scene_", 0), 0u) << scene;
  auto* input = run.InGame<zentaro::core::ui::FilteredInputModule>();
  ASSERT_NE(input, nullptr);
  // The popup the script opened still comes in: nothing passes until it is shown, and then the
  // script's filter stands, not none.
  auto* ui = run.InGame<zentaro::vexmoor::ui::VexmoorUISystem>();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(run.StepUntil([&] { return ui->RunningTransitions() == 0; }));
  EXPECT_EQ(input->clickableObject, scene) << "the interface's presses are narrowed too";
  EXPECT_EQ(log.Count("Not recognized command"), 0u);
  EXPECT_EQ(log.Count("is not available in this build"), 0u);

  // The developer key runs the test dialog file through the same engine, its macros in front:
  // the popup comes up with the chief and types his line; taps on the popup's background, the
  // one object the lines let through, complete and dismiss each line until the script goes on.
  driver.PressKey(engine::input::eKey::F5);
  auto* dialog = run.InGame<zentaro::dialog::Primary::IDialogService>();
  ASSERT_NE(dialog, nullptr);
  auto* popup = run.engine.Scenes().FindObjectOfType<zentaro::dialog::DialogPopup>(true);
  ASSERT_NE(popup, nullptr);
  auto text = [&](const engine::WeakRef<engine::ui::Text>& label) { return label ? label->text : std::string(); };
  auto* box = popup->CurrentMessageWidget();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(run.StepUntil([&] { return dialog->IsVisible() && !text(box->_messageLabel).empty(); }));
  EXPECT_EQ(select->ObjectNameFilter(), "DialogBackgroundButton");
  EXPECT_EQ(text(box->_titleWidget->_titleLabel), "Chief Harlan");
  EXPECT_EQ(std::string("Good morning, detective. Sit down, the coffee is still warm.").rfind(text(box->_messageLabel), 0), 0u)
      << "typed out from the start: " << text(box->_messageLabel);
  auto* characters = run.engine.Scenes().FindObjectOfType<zentaro::dialog::DialogPopupCharactersContent>(true);
  ASSERT_NE(characters, nullptr);
  EXPECT_NE(characters->ActiveWidget("CHIEF"), nullptr);
  const engine::Vector2 background{static_cast<float>(engine::Screen::Width()) * 0.5f,
                                   static_cast<float>(engine::Screen::Height()) * 0.6f};
  int frame = 0;
  std::set<std::string> speakers;
  ASSERT_TRUE(run.StepUntil([&] {
    if (++frame % 30 == 0) driver.Tap(background);
    if (!text(box->_titleWidget->_titleLabel).empty()) speakers.insert(text(box->_titleWidget->_titleLabel));
    return !dialog->IsVisible();
  }));
  EXPECT_EQ(speakers, (std::set<std::string>{"Chief Harlan", "Celeste"}));
  EXPECT_NE(select->ObjectNameFilter(), "DialogBackgroundButton") << "the script went on past its lines";
  EXPECT_EQ(log.Count("#TxtCommands# Running the dialog file Test_Dialog"), 1u);
  EXPECT_EQ(log.Count("ERROR LOADING DIALOG FROM FILE"), 0u);
  EXPECT_EQ(log.Count("Not recognized command"), 0u);
  EXPECT_EQ(log.Count("#Dialog#"), 0u) << "every character, point and text the script names is there";
}

// The tutorial's step in the game's own window path: the hand over the button, every other
// press refused where it is drawn, the pointed button pressed, the hand put away.
TEST(ScriptsRun, AClickLetsOnlyItsButtonBePressedUnderTheScenesHand) {
  engine::LogCapture log;
  RunningGame run;
  auto* engine = StartPlaying(run, log);
  ASSERT_NE(engine, nullptr);
  bool done = false;
  engine->Launch("CLICK IncomeMultiplierButton UI/BUTTON_CLICKED/IncomeMultiplierButton", [&] { done = true; }, "tap");
  engine::ui::CanvasDriver driver(run.engine);
  driver.Step(60);
  EXPECT_TRUE(driver.IsActive("ScreenPointerPicture")) << "the hand shows";

  auto* events = run.InGame<zentaro::txtcommands::ITxtEventService>();
  ASSERT_NE(events, nullptr);
  // A finger on the shop button: the press goes in (the harness would refuse a tap by name).
  const auto shop = driver.CentreOf("ShopButton");
  ASSERT_TRUE(shop);
  driver.Tap(*shop);
  driver.Step(30);
  EXPECT_FALSE(events->HasBeenFired("UI/BUTTON_CLICKED/ShopButton")) << "the shop button is refused";
  EXPECT_EQ(log.Count("The shop is not in this scene"), 0u);
  EXPECT_FALSE(done);

  ASSERT_TRUE(driver.Tap("IncomeMultiplierButton"));
  ASSERT_TRUE(run.StepUntil([&] { return done; }));
  driver.Step(30);
  EXPECT_TRUE(log.Count("#UI# Element IncomeBonusMenu finished showing.") >= 1) << "the press did what it does";
  EXPECT_FALSE(driver.IsActive("ScreenPointerHand")) << "the hand is put away";
}

}  // namespace
