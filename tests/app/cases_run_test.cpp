// The case screens in the running game, played with taps where they are drawn: the main menu's
// case button opens the office on the current case, a scene card and a tap on a scene in the
// bureau open the scene's screen, and a completed stage shows its popup, whose continue credits
// the stage's experience.
#include <gtest/gtest.h>

#include "app/ExitSave.h"
#include "cases/cases/CasesSystem.h"
#include "cases/detectives/Detectives.h"
#include "cases/scenes/SceneViews.h"
#include "cases/scenes/Scenes.h"
#include "economy/playerlevel/PlayerLevel.h"
#include "platform/log/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/GameObject.h"
#include "tests/app/RunningGame.h"
#include "server/economy/Sales.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/cases/CasePopups.h"
#include "ui/screens/cases/InfoSceneMenu.h"
#include "ui/screens/cases/InspectorsItemsMenus.h"
#include "ui/screens/cases/OfficeMenu.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace {

using vexmoor_testing::RunningGame;
namespace ui = zentaro::vexmoor::ui;

ui::VexmoorMenu* Top(RunningGame& run) {
  auto* uiSystem = run.InGame<ui::VexmoorUISystem>();
  auto* top = uiSystem ? uiSystem->CurrentMenuInStack() : nullptr;
  return dynamic_cast<ui::VexmoorMenu*>(top);
}

template <class M>
bool Shown(RunningGame& run) {
  auto* top = dynamic_cast<M*>(Top(run));
  return top && top->IsVisible && !top->IsTransitioning;
}

bool MainMenuShown(RunningGame& run) {
  auto* uiSystem = run.InGame<ui::VexmoorUISystem>();
  auto* main = uiSystem ? uiSystem->MainMenu() : nullptr;
  return main && main->IsVisible && !main->IsTransitioning && uiSystem->MenusStack().empty();
}

int Experience(RunningGame& run) {
  auto* level = run.InGame<zentaro::vexmoor::economy::playerlevel::IPlayerLevelSystem>();
  auto* current = level ? level->CurrentPlayerLevelController() : nullptr;
  return current ? current->Model().Experience() : -1;
}

TEST(CasesRun, TheCaseButtonOpensTheOfficeOnTheCaseAndASceneCardOrATapOnTheBureauOpensTheScene) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); }));
  ASSERT_TRUE(run.PlayFirstTutorial()) << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return MainMenuShown(run); }));

  ASSERT_TRUE(run.TapWhenShown("MainMenu/CaseButton")) << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return Shown<ui::OfficeMenu>(run); }));
  auto* office = dynamic_cast<ui::OfficeMenu*>(Top(run));
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->CurrentSubMenuIndex(), ui::OfficeMenuController::CASE_SUB_MENU);
  const auto& cards = office->_caseSubMenu->_sceneInfoWidgetDisplayer->Widgets();
  ASSERT_FALSE(cards.empty());
  const std::string firstScene = cards[0]->Data()->SceneId();
  EXPECT_EQ(office->_caseSubMenu->_stageProgressionWidget->_stageCountLabel->text, "1/3");

  // The tabs under the top bar switch the pages where they are drawn.
  ASSERT_TRUE(run.TapWhenShown("OfficeMenu/OfficeTab")) << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return office->CurrentSubMenuIndex() == ui::OfficeMenuController::OFFICE_SUB_MENU; }));
  ASSERT_TRUE(run.TapWhenShown("OfficeMenu/CaseTab")) << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return office->CurrentSubMenuIndex() == ui::OfficeMenuController::CASE_SUB_MENU; }));

  ASSERT_TRUE(run.TapWhenShown("OfficeMenu/GoButton")) << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return Shown<ui::InfoSceneMenu>(run); }));
  auto* sceneMenu = dynamic_cast<ui::InfoSceneMenu*>(Top(run));
  EXPECT_EQ(sceneMenu->_detectivesAssignationWidget->_maxDectectivesLabel->text, "/2");
  auto* sceneController = run.InGame<ui::InfoSceneMenuController>();
  ASSERT_NE(sceneController, nullptr);
  EXPECT_EQ(sceneController->SceneId(), firstScene);
  ASSERT_TRUE(run.TapWhenShown("InfoSceneMenu/CloseButton")) << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return !sceneMenu->IsVisible && MainMenuShown(run); }));

  // The scene itself, tapped where the bureau draws it.
  auto* scenes = run.InGame<zentaro::vexmoor::cases::scenes::IScenesSystem>();
  auto* scene = scenes ? scenes->Find(firstScene) : nullptr;
  ASSERT_TRUE(scene && scene->View());
  ASSERT_TRUE(run.driver.TapWorld(scene->View()->ViewObject(), engine::physics::LayerMask({"Gameplay"})))
      << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return Shown<ui::InfoSceneMenu>(run); }));
  EXPECT_EQ(sceneController->SceneId(), firstScene);
}

TEST(CasesRun, ACompletedStageShowsItsPopupWhoseContinueCreditsTheStagesExperience) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); }));
  ASSERT_TRUE(run.PlayFirstTutorial()) << run.driver.LastRefusal();
  // The detectives work the first stage: two minutes of play at most.
  for (int i = 0; i < 120 * 4 && !Shown<ui::StageCompletionMenu>(run); ++i) run.Seconds(0.25f);
  ASSERT_TRUE(Shown<ui::StageCompletionMenu>(run)) << "no stage completed";
  auto* popup = dynamic_cast<ui::StageCompletionMenu*>(Top(run));
  EXPECT_EQ(popup->_experienceLabel->text, "+15");
  EXPECT_TRUE(run.TopBarOnTop()) << "the popup keeps the player's money and gems in sight";
  const int before = Experience(run);
  ASSERT_TRUE(run.TapWhenShown("StageCompletionMenu/ContinueButton")) << run.driver.LastRefusal();
  run.Seconds(3.0f);
  EXPECT_EQ(Experience(run), before + 15) << "the stage's experience is credited";
  auto* cases = run.InGame<zentaro::vexmoor::cases::cases::ICasesSystem>();
  ASSERT_NE(cases, nullptr);
  EXPECT_FALSE(cases->HasPendingStageReward());
}

// The stage's end removes its scenes while the player has the scene's inspectors open over
// the scene's screen: both close, the clue events that follow read no removed scene, and the
// stage's experience still reaches the player.
TEST(CasesRun, AStageEndingUnderTheOpenInspectorsListClosesItAndTheScenesScreenAndLosesNothing) {
  RunningGame run;
  ASSERT_TRUE(run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); }));
  ASSERT_TRUE(run.PlayFirstTutorial()) << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return MainMenuShown(run); }));
  auto* cases = run.InGame<zentaro::vexmoor::cases::cases::ICasesSystem>();
  auto* scenes = run.InGame<zentaro::vexmoor::cases::scenes::IScenesSystem>();
  ASSERT_TRUE(cases && cases->CurrentCase() && scenes);
  const int stage = cases->CurrentCase()->Model().CurrentStageIndex();
  auto* scene = scenes->FindFirst([](const zentaro::vexmoor::cases::scenes::ISceneController& s) { return s.View(); });
  ASSERT_NE(scene, nullptr);
  const std::string sceneId = scene->Model().Id();
  ASSERT_TRUE(run.driver.TapWorld(scene->View()->ViewObject(), engine::physics::LayerMask({"Gameplay"})))
      << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return Shown<ui::InfoSceneMenu>(run); }));
  ASSERT_TRUE(run.TapWhenShown("InfoSceneMenu/PlaceInspectorButton")) << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return Shown<ui::InspectorsMenu>(run); }));

  // The detectives play the stage out under the two menus.
  for (int i = 0; i < 180 * 4 && cases->CurrentCase()->Model().CurrentStageIndex() == stage; ++i) run.Seconds(0.25f);
  ASSERT_NE(cases->CurrentCase()->Model().CurrentStageIndex(), stage) << "the stage never ended";
  ASSERT_EQ(scenes->Find(sceneId), nullptr) << "the stage's scenes went with it";
  // The next stage's clues come in while the menus close.
  run.Seconds(20.0f);
  auto* uiSystem = run.InGame<ui::VexmoorUISystem>();
  ASSERT_NE(uiSystem, nullptr);
  for (zentaro::core::ui::Menu* menu : uiSystem->MenusStack()) {
    EXPECT_EQ(dynamic_cast<ui::InfoSceneMenu*>(menu), nullptr) << "the scene's screen closed";
    EXPECT_EQ(dynamic_cast<ui::InspectorsMenu*>(menu), nullptr) << "the scene's inspectors closed";
  }
  const int before = Experience(run);
  ASSERT_TRUE(run.StepUntil([&] { return Shown<ui::StageCompletionMenu>(run); })) << "the stage's popup came";
  ASSERT_TRUE(run.TapWhenShown("StageCompletionMenu/ContinueButton")) << run.driver.LastRefusal();
  run.Seconds(3.0f);
  EXPECT_EQ(Experience(run), before + 15) << "the stage's experience is credited";
}

// A player who puts the stage's popup away with the back key has seen it: its experience is
// credited as continue credits it, and the popup is not shown again, now or at a later start.
TEST(CasesRun, TheBackKeyOnAStagesPopupCreditsItsExperienceAndThePopupNeverComesBack) {
  RunningGame run;
  ASSERT_TRUE(run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); }));
  ASSERT_TRUE(run.PlayFirstTutorial()) << run.driver.LastRefusal();
  for (int i = 0; i < 120 * 4 && !Shown<ui::StageCompletionMenu>(run); ++i) run.Seconds(0.25f);
  ASSERT_TRUE(Shown<ui::StageCompletionMenu>(run)) << "no stage completed";
  const int before = Experience(run);
  run.Seconds(0.5f);
  run.driver.PressKey(engine::input::eKey::Escape);
  run.Seconds(3.0f);
  EXPECT_EQ(Experience(run), before + 15) << "the stage's experience is credited";
  auto* cases = run.InGame<zentaro::vexmoor::cases::cases::ICasesSystem>();
  ASSERT_NE(cases, nullptr);
  EXPECT_FALSE(cases->HasPendingStageReward());
  // The main menu comes back and opens what else is due, never the dismissed popup.
  run.Seconds(3.0f);
  EXPECT_FALSE(run.driver.IsActive("StageCompletionMenu")) << "the dismissed popup is not shown again";
}

// A lab still to build is a normal part of a new game: a detective holding its clue goes back
// to the office at each try, and the game says so once, not as an error at every try.
TEST(CasesRun, ADetectiveHoldingTheClueOfALabStillToBuildIsToldOnceAndNoErrorIsLogged) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.StartAndPlayFirstTutorial()) << run.driver.LastRefusal();
  auto* zones = run.InGame<zentaro::zones::IZonesSystem>();
  auto* detectives = run.InGame<zentaro::vexmoor::cases::detectives::IDetectivesSystem>();
  auto* clues = run.InGame<zentaro::vexmoor::cases::detectives::IDetectiveClueFactory>();
  ASSERT_TRUE(zones && detectives && clues);
  using zentaro::vexmoor::zones::domain::LabController;
  auto* lab = zones->FindFirst<LabController>([](const LabController& l) { return l.GetTypeOfClue() == "fingerprint"; });
  ASSERT_TRUE(lab && !lab->IsBuilt()) << "a new game's fingerprint lab is still to build";
  zentaro::vexmoor::cases::detectives::DetectiveController* detective = nullptr;
  for (auto* d : detectives->Detectives())
    if (auto* c = dynamic_cast<zentaro::vexmoor::cases::detectives::DetectiveController*>(d); c && !c->HasSceneAssigned())
      detective = c;
  ASSERT_NE(detective, nullptr) << "a detective waits in the office";
  detective->AddClue(clues->CreateDetectiveClue("fingerprint"));
  detective->Fsm()->SendEvent("SCENE_PROCESSED");
  run.Seconds(60.0f);
  EXPECT_EQ(log.Count("#Detectives# The fingerprint lab is not built yet"), 1u);
  for (const engine::LogCapture::Line& line : log.Lines())
    EXPECT_FALSE(line.level == engine::eLogLevel::Error && line.text.find("#Detectives#") != std::string::npos) << line.text;
}

std::string MenusOf(RunningGame& run) {
  auto* uiSystem = run.InGame<ui::VexmoorUISystem>();
  std::string names;
  if (uiSystem)
    for (auto* m : uiSystem->MenusStack())
      names += m->GetGameObject().Name() + (m->HasFocus ? "(focus) " : " ");
  return names;
}

// A first game that completes a stage and is left on its popup: the stage's reward is pending at
// the next start, which the starter sale also opens at.
void SaveAPendingStage(vexmoor_testing::TempDir& folder, engine::MemoryPreferences& preferences) {
  RunningGame first(&folder, &preferences);
  ASSERT_TRUE(first.StartAndPlayFirstTutorial()) << first.driver.LastRefusal();
  for (int i = 0; i < 120 * 4 && !Shown<ui::StageCompletionMenu>(first); ++i) first.Seconds(0.25f);
  ASSERT_TRUE(Shown<ui::StageCompletionMenu>(first)) << "no stage completed";
  auto* kernel = first.engine.Scenes().GetScene("Kernel");
  ASSERT_NE(kernel, nullptr);
  auto* http = first.contexts.ContextOf(*kernel).Container().TryResolve<engine::http::IHttpClient>();
  ::vexmoor::app::SaveAtExit(first.engine, *first.Game(), http);
}

// The next start, up to the first menu it stacks, with the stage's reward pending.
::testing::AssertionResult StartsOnThePendingStage(RunningGame& run) {
  if (!run.started || !run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single))
    return ::testing::AssertionFailure() << "no start";
  auto uiSystem = [&] { return run.InGame<ui::VexmoorUISystem>(); };
  if (!run.StepUntil([&] { return uiSystem() && uiSystem()->HasCurrentMenuInStack(); }))
    return ::testing::AssertionFailure() << "no menu came up";
  auto* cases = run.InGame<zentaro::vexmoor::cases::cases::ICasesSystem>();
  if (!cases || !cases->HasPendingStageReward()) return ::testing::AssertionFailure() << "no stage pending";
  return ::testing::AssertionSuccess();
}

// A stage left pending by the first game; each test is the next start.
class PendingStageAtStart : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(SaveAPendingStage(folder, preferences)); }
  vexmoor_testing::TempDir folder;
  engine::MemoryPreferences preferences;
};

// The start with the pending stage: its popup comes first; its continue, tapped where it is
// drawn, credits the stage, and the starter sale follows and closes.
TEST_F(PendingStageAtStart, TheStagesPopupIsContinuedAndTheStarterSaleFollowsIt) {
  RunningGame second(&folder, &preferences);
  ASSERT_TRUE(StartsOnThePendingStage(second));
  auto* cases = second.InGame<zentaro::vexmoor::cases::cases::ICasesSystem>();
  const int before = Experience(second);
  ASSERT_TRUE(second.TapWhenShown("StageCompletionMenu/ContinueButton")) << second.driver.LastRefusal() << MenusOf(second);
  ASSERT_TRUE(second.StepUntil([&] { return !cases->HasPendingStageReward(); })) << "the continue took: " << MenusOf(second);
  EXPECT_EQ(Experience(second), before + 15) << "the stage's experience is credited";
  ASSERT_TRUE(second.CloseStartUpSale()) << "the sale comes next: " << second.driver.LastRefusal() << MenusOf(second);
}

// The sale opened in the very frame the pending stage's popup did goes on top of it, drawn there
// and with the focus, so a player closes the sale and then continues the stage, which credits it.
TEST_F(PendingStageAtStart, TheStagesPopupAndTheStarterSaleOpenedTogetherAreTappedInTheirOrder) {
  RunningGame second(&folder, &preferences);
  ASSERT_TRUE(StartsOnThePendingStage(second));
  ASSERT_NE(dynamic_cast<ui::StageCompletionMenu*>(Top(second)), nullptr) << "the pending stage's popup: " << MenusOf(second);
  auto* sales = second.InGame<zentaro::vexmoor::sales::Secondary::ISaleMenus>();
  ASSERT_NE(sales, nullptr);
  ASSERT_TRUE(sales->ShowSale("SALE_STARTER", [] {})) << "the sale opens in the popup's frame";
  auto* cases = second.InGame<zentaro::vexmoor::cases::cases::ICasesSystem>();

  ASSERT_TRUE(second.CloseStartUpSale()) << "the sale is on top: " << second.driver.LastRefusal() << MenusOf(second);
  const int before = Experience(second);
  ASSERT_TRUE(second.TapWhenShown("StageCompletionMenu/ContinueButton")) << second.driver.LastRefusal() << MenusOf(second);
  ASSERT_TRUE(second.StepUntil([&] { return !cases->HasPendingStageReward(); })) << "the continue took: " << MenusOf(second);
  EXPECT_EQ(Experience(second), before + 15) << "the stage's experience is credited";
}

}  // namespace
