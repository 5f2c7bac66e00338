// The case popups built from the shipped scene data and pressed through the canvas: the
// completion menus show their reward and pay it at continue, the new-case popup marks its case
// shown at once and fits its icons into its slots.
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/ui/DataUIFixture.h"
#include "tests/ui/UIFixture.h"
#include "ui/screens/cases/CasePopups.h"

namespace zentaro::vexmoor::ui::case_popups_test {
namespace {

// The test fills the two sprite lists before showing the popup; the other answers are fixed texts
// that the labels are compared with.
struct NewCase final : INewCasePopupModel {
  std::vector<SpritePtr> clues, scenes;
  std::vector<SpritePtr> GetClueTypeSprites() override { return clues; }
  bool ContainsCodedClues() override { return false; }
  std::string GetCodedCluesFormated() override { return "0%"; }
  std::string GetStagesCountFormated() override { return "3"; }
  std::string GetCompletionExperience() override { return "60"; }
  std::string GetExperienceDetailedDescription() override { return "15 xp for each stage solved"; }
  std::vector<SpritePtr> GetSceneSprites() override { return scenes; }
  std::string GetCaseDescription() override { return "Someone took the ledger."; }
  std::string GetCaseTitle() override { return "The docks job"; }
};

// The cases as the popups see them: a queue of stage rewards and a trail of one second.
struct PopupCases final : IUICasesService {
  std::vector<std::pair<int, int>> stages;  // (stage index, total)
  std::vector<std::string> log;
  std::shared_ptr<NewCase> newCase = std::make_shared<NewCase>();
  // Payment happens in the call itself: the front reward is logged and removed before the sequence
  // is returned, and only the trail takes time. Stage indices count from 0, so index 1 is logged
  // as "paid stage 2". The callback uses this object, so it must outlive the steps that play the
  // sequence.
  engine::tween::Sequence AddStageCompletionExperience() override {
    log.push_back(stages.empty() ? "nothing to pay" : "paid stage " + std::to_string(stages.front().first + 1));
    if (!stages.empty()) stages.erase(stages.begin());
    return engine::tween::NewSequence().AppendInterval(1.0f).AppendCallback([this] { log.push_back("trail landed"); });
  }
  engine::tween::Sequence AddCaseCompletionExperience() override {
    log.push_back("paid case");
    // An empty sequence has no trail to wait for, so the menu can close straight away.
    return engine::tween::NewSequence();
  }
  std::shared_ptr<IStageCompletionMenuModel> CreateStageCompletionMenuModel() override {
    // With no reward pending there is no model, and the controller then leaves the menu closed.
    if (stages.empty()) return nullptr;
    return std::make_shared<StageCompletionMenuModel>(stages.front().first, stages.front().second, 15);
  }
  std::shared_ptr<ICaseCompletionMenuModel> CreateCaseCompletionMenuModel() override {
    return std::make_shared<CaseCompletionMenuModel>("CASE_07", 60);
  }
  std::shared_ptr<INewCasePopupModel> CreateNewCasePopupModel() override {
    // Logged so that a test can check that the model is made before the case is marked as shown.
    log.push_back("new-case model");
    return newCase;
  }
  void SetCaseShown() override { log.push_back("case shown"); }
  float GetCurrentStageProgress() override { return 0; }
  bool ShouldShowStageCompletionMenu() override { return !stages.empty(); }
  bool ShouldShowCaseCompletionMenu() override { return false; }
  bool ShouldShowNewCasePopup() override { return false; }
};

class CasePopupsTest : public testing::DataUIFixture {
 protected:
  // Builds the object with this id from the game scene and initializes its menu. It can return
  // null after a failed check, so a test must assert the result before using it.
  template <class M>
  M* Popup(const std::string& id) {
    engine::GameObject* root = FromGameScene(id);
    M* menu = root ? root->GetComponent<M>() : nullptr;
    // EXPECT and not ASSERT, because a fatal assertion can't return from a function that has a
    // result.
    EXPECT_NE(menu, nullptr) << id;
    if (menu) menu->Initialize();
    return menu;
  }
  // A reference that is not set reads as "(none)", so the comparison fails with a clear text
  // instead of a crash.
  std::string Label(const engine::WeakRef<engine::ui::Text>& label) { return label ? label->text : "(none)"; }
  // Looks at the image's own object only, so a hidden parent does not matter here.
  bool Active(const engine::WeakRef<engine::ui::Image>& image) { return image && image->GetGameObject().ActiveSelf(); }
  static SpritePtr Named(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
  }
  // The one text the tests supply; {0} takes the "2/5" part of the stage label.
  core::testing::FakeLocalization texts{{{{"UI_STAGE_FINISHED_FORMAT", "UI"}, "Stage {0} solved"}}};
  PopupCases cases;
};

TEST_F(CasePopupsTest, StageContinuePaysAtOnceAndTheMenuFadesOutAfterTheTrail) {
  auto* menu = Popup<StageCompletionMenu>("stageCompletionMenu");
  ASSERT_NE(menu, nullptr);
  StageCompletionMenuController controller(menu, ui, &cases);
  ui->Initialize();
  // Two rewards are queued, oldest first. Index 1 of 5 shows as "2/5" and announces new scenes;
  // index 4 of 5 is the last stage, "5/5".
  cases.stages = {{1, 5}, {4, 5}};
  controller.Show();
  Seconds(0.5f);
  ASSERT_EQ(ui->CurrentMenuInStack(), menu);
  EXPECT_EQ(Label(menu->_stageNumberLabel), "Stage 2/5 solved");
  EXPECT_EQ(Label(menu->_experienceLabel), "+15");
  EXPECT_TRUE(menu->_newScenesObject->ActiveSelf());

  ASSERT_TRUE(driver.Tap("ContinueButton"));
  EXPECT_EQ(cases.log, (std::vector<std::string>{"paid stage 2"}));
  EXPECT_FALSE(ui->HasCurrentMenuInStack()) << "off the stack while the trail flies";
  // The trail lasts 1 second from the tap. Half a second in, the menu must still be visible; at
  // 1.5 seconds the trail has landed and the fade is over.
  Seconds(0.5f);
  EXPECT_TRUE(menu->IsVisible);
  Seconds(1.0f);
  EXPECT_EQ(cases.log, (std::vector<std::string>{"paid stage 2", "trail landed"}));
  EXPECT_FALSE(menu->IsVisible);

  // The newer reward next: the last stage of the case announces no new scenes.
  controller.Show();
  Seconds(0.5f);
  EXPECT_EQ(Label(menu->_stageNumberLabel), "Stage 5/5 solved");
  EXPECT_FALSE(menu->_newScenesObject->ActiveSelf());
  ASSERT_TRUE(driver.Tap("ContinueButton"));
  Seconds(1.5f);
  EXPECT_EQ(cases.log.back(), "trail landed");

  // Nothing pending: the menu does not open.
  controller.Show();
  Seconds(0.5f);
  EXPECT_FALSE(ui->HasCurrentMenuInStack());
}

TEST_F(CasePopupsTest, CaseContinuePaysTheCaseAndCloses) {
  auto* menu = Popup<CaseCompletionMenu>("caseCompletionMenu");
  ASSERT_NE(menu, nullptr);
  CaseCompletionMenuController controller(menu, ui, &cases);
  ui->Initialize();
  controller.Show();
  Seconds(0.5f);
  // No text is supplied for this key, so the label shows the key made from the case id.
  EXPECT_EQ(Label(menu->_titleLabel), "CASE_07_NAME");
  EXPECT_EQ(Label(menu->_experienceLabel), "+60");
  ASSERT_TRUE(driver.Tap("ContinueButton"));
  Seconds(0.5f);
  EXPECT_EQ(cases.log, (std::vector<std::string>{"paid case"}));
  EXPECT_FALSE(menu->IsVisible);
}

TEST_F(CasePopupsTest, TheNewCasePopupMarksItsCaseShownBeforeItIsDrawnAndFitsItsIconsToItsSlots) {
  auto* popup = Popup<NewCasePopup>("newCasePopup");
  ASSERT_NE(popup, nullptr);
  NewCasePopupController controller(popup, ui, &cases);
  ui->Initialize();
  cases.newCase->clues = {Named("icon_clue_dna"), Named("icon_clue_trace")};
  // Six scenes are more than the popup has places for, while the two clues are fewer than its
  // places, so one test covers both overflow and unused slots.
  for (int i = 0; i < 6; ++i) cases.newCase->scenes.push_back(Named("scene " + std::to_string(i)));
  // Capturing must start before Show, since the message about the surplus scenes comes while the
  // popup is being filled.
  core::ui::testing::LogCapture log;
  controller.Show();
  // Checked right after Show, with no time stepped in between: the case counts as shown as soon as
  // the popup is asked for, not when it has faded in.
  EXPECT_EQ(cases.log, (std::vector<std::string>{"new-case model", "case shown"}));
  Seconds(0.5f);
  ASSERT_EQ(ui->CurrentMenuInStack(), popup);
  EXPECT_EQ(Label(popup->_caseTitle), "The docks job");
  EXPECT_EQ(Label(popup->_caseDescription), "Someone took the ledger.");
  EXPECT_EQ(Label(popup->_caseExperienceWidget->_totalCaseRewardLabel), "60");
  EXPECT_EQ(Label(popup->_caseExperienceWidget->_detailsLabel), "15 xp for each stage solved");
  EXPECT_EQ(Label(popup->_caseInfoWidget->_stagesCountLabel), "3");

  const auto& clueSlots = popup->_caseInfoWidget->_clueRepresentations;
  // The number of slots comes from the shipped scene data, so editing the popup there can break
  // this test without a code change.
  ASSERT_EQ(clueSlots.size(), 4u);
  EXPECT_TRUE(Active(clueSlots[0]) && Active(clueSlots[1]));
  // Slots without an icon are switched off rather than left empty.
  EXPECT_FALSE(Active(clueSlots[2]) || Active(clueSlots[3]));
  EXPECT_EQ(clueSlots[1]->sprite->name, "icon_clue_trace");
  // Six scenes for four places: the first four show, and the rest is logged.
  const auto& sceneSlots = popup->_sceneListWidget->_sceneImageLabels;
  ASSERT_EQ(sceneSlots.size(), 4u);
  for (const auto& slot : sceneSlots) EXPECT_TRUE(Active(slot));
  EXPECT_EQ(sceneSlots[3]->sprite->name, "scene 3");
  EXPECT_TRUE(log.Has("#UI# The new-case popup has 4 places for scenes and 6 to show; it shows the first 4"));

  ASSERT_TRUE(driver.Tap("StartButton"));
  Seconds(0.5f);
  EXPECT_FALSE(popup->IsVisible);
  // The log still holds only the two entries from Show, so the start button made no logged call to
  // the cases service, such as a payment.
  EXPECT_EQ(cases.log.size(), 2u) << "start only closes";
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::case_popups_test
