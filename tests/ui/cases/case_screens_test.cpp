// The scene menu and the office's case page built from the shipped scene data and pressed
// through the canvas: the detective buttons, the inspector slot, the scene cards' go buttons,
// the pages and the stage's own events.
#include "platform/scene/GameObject.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/ui/DataUIFixture.h"
#include "tests/ui/UIFixture.h"
#include "ui/screens/cases/InfoSceneMenu.h"
#include "ui/screens/cases/InspectorsItemsMenus.h"
#include "ui/screens/cases/OfficeMenu.h"

namespace zentaro::vexmoor::ui::case_screens_test {
namespace {

// Makes a sprite with a name and nothing else set, which is enough for widgets that only need an
// icon to hold.
SpritePtr Named(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

struct Row final : IClueWidgetModel {
  Row(std::string type, std::string label) : type(std::move(type)), label(std::move(label)) {}
  SpritePtr ClueIcon() override { return Named("icon_clue_" + type); }
  std::string ClueLabel() override { return label; }
  std::string type, label;
};

// Keeps the order of the list, which the tests rely on when they compare the labels of the rows.
ClueModels Rows(std::initializer_list<std::pair<const char*, const char*>> rows) {
  ClueModels out;
  for (const auto& [type, label] : rows) out.push_back(std::make_shared<Row>(type, label));
  return out;
}

// One scene as the scene menu reads it: its rows, detectives and inspector are the test's.
struct Scene {
  ClueModels rows = Rows({{"dna", "75%"}, {"ballistic", "25%"}});
  int assigned = 2, max = 4;
  bool inspector = false;
  bool gone = false;
};

// Answers for a single scene whatever id is asked, and logs the id instead. The models it hands
// out refer to the same Scene, so a test that changes the scene changes what an open menu reads
// next, without making a new model.
struct ScreenScenes final : IUIScenesService {
  struct Slot final : IInspectorAssignationWidgetModel {
    explicit Slot(Scene& s) : s(s) {}
    bool IsInspectorAssigned() override { return s.inspector; }
    std::string InspectorName() override { return "Inspector Vale"; }
    std::string InpectorDescription() override { return "+10% clues"; }
    std::string InspectorLevel() override { return "3"; }
    SpritePtr InspectorPortrait() override { return Named("Vexmoor/UI/Portraits/portrait_inspector_01"); }
    Scene& s;
  };
  // One object plays three parts: the menu's model, the summary's and the detectives'. They all
  // read the shared Scene at the time of the call, so no copy can go stale.
  struct Model final : IInfoSceneMenuModel, ISceneSummaryWidgetModel, IDetectiveInfoModel {
    Model(std::string id, Scene& s) : id(std::move(id)), s(s) {}
    std::string SceneId() override { return id; }
    bool IsSceneGone() override { return s.gone; }
    std::string MenuTitle() override { return "Back alley"; }
    // The pointer returned shares ownership with the Model but points at its detective part.
    // Wrapping this in a new shared_ptr would give a second owner and delete the object twice. The
    // summary below uses the same form.
    std::shared_ptr<IDetectiveInfoModel> DetectiveModel() override { return {self.lock(), this}; }
    std::shared_ptr<ISceneSummaryWidgetModel> SceneSummaryModel() override { return {self.lock(), this}; }
    ClueModels ClueWidgetModels() override { return s.rows; }
    std::shared_ptr<IInspectorAssignationWidgetModel> InspectorAssignationWidgetModel() override {
      return std::make_shared<Slot>(s);
    }
    int AssignedDetectives() override { return s.assigned; }
    int MaxDetectives() override { return s.max; }
    std::string id;
    Scene& s;
    // Weak, because a strong pointer from the object to itself would keep it alive for ever.
    std::weak_ptr<Model> self;
  };

  bool AssignDetectiveToScene(const std::string& id) override {
    // Logged before the limit is checked, so a refused request leaves an entry too. From 2 of 4,
    // two requests succeed and the third returns false with the count still at 4.
    log.push_back("assign " + id);
    if (scene.assigned >= scene.max) return false;
    ++scene.assigned;
    return true;
  }
  bool UnassignDetectiveToScene(const std::string& id) override {
    log.push_back("unassign " + id);
    // Stops at zero, so the count can't become negative.
    if (scene.assigned == 0) return false;
    --scene.assigned;
    return true;
  }
  std::shared_ptr<IInfoSceneMenuModel> CreateInfoSceneMenuModel(const std::string& id) override {
    if (id == "nowhere") return nullptr;
    auto model = std::make_shared<Model>(id, scene);
    // Must be set before the model is handed out: until then the lock gives no owner, and the part
    // models would point at the Model without keeping it alive.
    model->self = model;
    return model;
  }
  ClueModels GetCluesGenerationPercentage(const std::string&) override { return scene.rows; }
  std::string GetFirstSceneId() override { return "S1"; }
  Sequence CenterCameraOnScene(const std::string& id) override {
    log.push_back("camera " + id);
    // The empty sequence takes no time, so showing the menu does not wait for a camera move; the
    // log entry is the proof that it was asked for.
    return engine::tween::NewSequence();
  }
  Scene scene;
  std::vector<std::string> log;
};

// The id serves both as the widget's key in its list and as the scene to open, so it must be
// unique among the cards of a page.
struct Card final : ISceneInfoWidgetModel {
  explicit Card(std::string id) : id(std::move(id)) {}
  std::string DynamicWidgetModelId() const override { return id; }
  std::string SceneId() override { return id; }
  std::string SceneTitle() override { return "Scene " + id; }
  std::string AssignedDetectives() override { return "1"; }
  SpritePtr SceneIcon() override { return Named("Vexmoor/UI/Portraits/icon_scene_alley"); }
  ClueModels GetCluesPercentages() override { return Rows({{"dna", "100%"}}); }
  std::string id;
};

// Reads its fields on each call and builds new cards from the list of ids, so a test changes a
// field and then sends an event to see whether the page reads it again.
struct CasePage final : ICaseSubMenuModel {
  std::string GetCaseDescription() override { return "Someone took the ledger."; }
  std::string GetCaseTitle() override { return "The docks job"; }
  std::string GetStageCount() override { return std::to_string(stage) + "/3"; }
  float GetStageProgress() override { return progress; }
  ClueModels GetRemainingClues() override { return remaining; }
  std::vector<std::shared_ptr<ISceneInfoWidgetModel>> GetModels() override {
    std::vector<std::shared_ptr<ISceneInfoWidgetModel>> out;
    for (const auto& id : scenes) out.push_back(std::make_shared<Card>(id));
    return out;
  }
  int stage = 1;
  float progress = 0.5f;
  ClueModels remaining = Rows({{"dna", "2"}, {"trace", "1"}});
  std::vector<std::string> scenes{"A#0", "B#1"};
};

struct ScreenCases final : IUICasesService {
  std::shared_ptr<CasePage> page = std::make_shared<CasePage>();
  engine::tween::Sequence AddStageCompletionExperience() override { return engine::tween::NewSequence(); }
  engine::tween::Sequence AddCaseCompletionExperience() override { return engine::tween::NewSequence(); }
  // Hands out the same page each time, so changes made through cases.page also reach an office
  // that is already open.
  std::shared_ptr<ICaseSubMenuModel> CreateCaseSubMenuModel() override { return page; }
  void SetCaseShown() override {}
  float GetCurrentStageProgress() override { return page->progress; }
  bool ShouldShowStageCompletionMenu() override { return false; }
  bool ShouldShowCaseCompletionMenu() override { return false; }
  bool ShouldShowNewCasePopup() override { return false; }
};

class CaseScreensTest : public testing::DataUIFixture {
 protected:
  // Builds both menus from the game scene, initializes them, and only then makes the controllers
  // that drive them. The office controller gets the scene menu's controller, which its cards' go
  // buttons need to open a scene.
  CaseScreensTest() {
    engine::GameObject* sceneRoot = FromGameScene("infoSceneMenu");
    sceneMenu = sceneRoot ? sceneRoot->GetComponent<InfoSceneMenu>() : nullptr;
    engine::GameObject* officeRoot = FromGameScene("officeMenu");
    office = officeRoot ? officeRoot->GetComponent<OfficeMenu>() : nullptr;
    EXPECT_NE(sceneMenu, nullptr);
    EXPECT_NE(office, nullptr);
    // A constructor can't use ASSERT, so a missing menu is reported and the rest is skipped. The
    // controllers then stay null, which is why the tests start by asserting their menu.
    if (!sceneMenu || !office) return;
    sceneMenu->Initialize();
    office->Initialize();
    sceneController = std::make_unique<InfoSceneMenuController>(sceneMenu, ui, &scenes, &inspectors);
    officeController = std::make_unique<OfficeMenuController>(office, ui, nullptr, nullptr, &cases);
    officeController->_infoSceneMenuController = sceneController.get();
    ui->Initialize();
  }

  // The labels of the clue rows under a node, in order.
  static std::vector<std::string> ClueLabels(const ClueWidgetDisplayer* rows) {
    std::vector<std::string> out;
    if (!rows) return out;
    for (const ClueWidget* row : rows->Widgets()) out.push_back(row->_clueLabel ? row->_clueLabel->text : "(none)");
    return out;
  }
  void TapNode(const engine::Component& node) {
    ASSERT_TRUE(driver.Tap(node.GetGameObject())) << driver.LastRefusal();
  }
  std::string Text(const engine::WeakRef<engine::ui::Text>& label) { return label ? label->text : "(none)"; }

  ScreenScenes scenes;
  ScreenCases cases;
  // Made without a menu, system or services, so it has nothing to open; the inspector test looks
  // for the log line that says so.
  InspectorsMenuController inspectors{nullptr, nullptr, nullptr, nullptr};
  InfoSceneMenu* sceneMenu = nullptr;
  OfficeMenu* office = nullptr;
  // The controllers come after the fakes they point to, so they are destroyed first and never
  // outlive them.
  std::unique_ptr<InfoSceneMenuController> sceneController;
  std::unique_ptr<OfficeMenuController> officeController;
};

TEST_F(CaseScreensTest, TheSceneMenuShowsChancesAndDetectivesAndItsButtonsSendAndCallBack) {
  ASSERT_NE(sceneMenu, nullptr);
  sceneController->Show("S1");
  Seconds(0.5f);
  ASSERT_EQ(ui->CurrentMenuInStack(), sceneMenu);
  EXPECT_EQ(scenes.log, (std::vector<std::string>{"camera S1"}));
  EXPECT_EQ(Text(sceneMenu->_titleLabel), "Back alley");
  EXPECT_EQ(ClueLabels(sceneMenu->_sceneSummaryWidget->_cluesDisplayer.Get()), (std::vector<std::string>{"75%", "25%"}));
  auto* detectives = sceneMenu->_detectivesAssignationWidget.Get();
  EXPECT_EQ(Text(detectives->_assignedDectectivesLabel), "2");
  EXPECT_EQ(Text(detectives->_maxDectectivesLabel), "/4");

  ASSERT_TRUE(driver.Tap("AssignDetectiveButton"));
  Seconds(0.2f);
  EXPECT_EQ(Text(detectives->_assignedDectectivesLabel), "3");
  ASSERT_TRUE(driver.Tap("AssignDetectiveButton"));
  Seconds(0.2f);
  ASSERT_TRUE(driver.Tap("AssignDetectiveButton"));  // full: refused, nothing changes
  Seconds(0.2f);
  EXPECT_EQ(Text(detectives->_assignedDectectivesLabel), "4");
  ASSERT_TRUE(driver.Tap("UnassignDetectiveButton"));
  Seconds(0.2f);
  EXPECT_EQ(Text(detectives->_assignedDectectivesLabel), "3");
  // Three assign entries against a count that rose by two: the last request reached the service
  // and was refused there, not held back by the button.
  EXPECT_EQ(scenes.log, (std::vector<std::string>{"camera S1", "assign S1", "assign S1", "assign S1", "unassign S1"}));
}

TEST_F(CaseScreensTest, TheSceneMenuRebuildsItsRowsWhenATypeRunsOutAndIgnoresOtherScenes) {
  ASSERT_NE(sceneMenu, nullptr);
  sceneController->Show("S1");
  Seconds(0.5f);
  // The data changes first, so the old labels after the event for S2 show that the menu did not
  // read again, not that there was nothing new to read.
  scenes.scene.rows = Rows({{"dna", "100%"}});
  sceneMenu->OnSceneClueChanged("S2", "ballistic", 0);
  EXPECT_EQ(ClueLabels(sceneMenu->_sceneSummaryWidget->_cluesDisplayer.Get()), (std::vector<std::string>{"75%", "25%"}));
  sceneMenu->OnSceneClueChanged("S1", "ballistic", 0);
  EXPECT_EQ(ClueLabels(sceneMenu->_sceneSummaryWidget->_cluesDisplayer.Get()), (std::vector<std::string>{"100%"}));
}

TEST_F(CaseScreensTest, TheInspectorSlotShowsItsStateAndOpensTheInspectorsForTheScene) {
  ASSERT_NE(sceneMenu, nullptr);
  sceneController->Show("S1");
  Seconds(0.5f);
  auto* slot = sceneMenu->_sceneSummaryWidget->_inspectorAssignationWidget.Get();
  EXPECT_TRUE(slot->_inspectorUnassignedState->GetGameObject().ActiveSelf());
  EXPECT_FALSE(slot->_inspectorAssignedState->GetGameObject().ActiveSelf());
  engine::LogCapture log;
  ASSERT_TRUE(driver.Tap("PlaceInspectorButton"));
  EXPECT_TRUE(log.Contains("opens nothing for scene S1"));

  // Changing the scene alone does not redraw the slot; the menu reads it again on the event that
  // names its scene as the second argument.
  scenes.scene.inspector = true;
  sceneMenu->OnInspectorChanged("INSPECTOR_01", "S1");
  Seconds(0.5f);
  EXPECT_TRUE(slot->_inspectorAssignedState->GetGameObject().ActiveSelf());
  EXPECT_EQ(Text(slot->_inspectorAssignedState->_inspectorLevelLabel), "3");
  EXPECT_EQ(Text(slot->_inspectorAssignedState->_inspectorNameLabel), "Inspector Vale");
}

// A stage's end removes its scenes: a menu that shows one must not stay behind, covered or not.
TEST_F(CaseScreensTest, ACompletedStageClosesTheSceneMenuAndTheOfficeWhateverIsStackedOverThem) {
  ASSERT_NE(sceneMenu, nullptr);
  sceneController->Show("S1");
  Seconds(0.5f);
  // The event is called on the menu directly, as the events port would do, and closes it with
  // nothing else in the stack.
  sceneMenu->OnStageCompleted();
  Seconds(0.5f);
  EXPECT_FALSE(ui->HasCurrentMenuInStack());

  sceneController->Show("S1");
  Seconds(0.5f);
  // The office now lies over the scene menu, so the next event reaches a menu that is covered and
  // has no focus.
  officeController->Show(OfficeMenuController::CASE_SUB_MENU);
  Seconds(0.5f);
  ASSERT_EQ(ui->CurrentMenuInStack(), office);
  sceneMenu->OnStageCompleted();
  Seconds(0.5f);
  EXPECT_FALSE(sceneMenu->IsVisible) << "under the office, the scene menu closes too";
  EXPECT_FALSE(ui->IsInStack(sceneMenu));
  ASSERT_EQ(ui->CurrentMenuInStack(), office) << "the office keeps its place on top";
  EXPECT_TRUE(office->HasFocus);

  // The order is turned round: the scene menu goes on top of the office, and then the office is
  // told that the stage is over.
  sceneController->Show("S1");
  Seconds(0.5f);
  office->OnStageCompleted();
  Seconds(0.5f);
  EXPECT_EQ(ui->CurrentMenuInStack(), sceneMenu) << "the office closed from under the scene menu";
  EXPECT_TRUE(sceneMenu->HasFocus);
}

// Whatever removed the scene, the menu showing it closes by itself, wherever it lies; one still
// showing closes once it has shown.
TEST_F(CaseScreensTest, ASceneMenuWhoseSceneIsGoneClosesByItselfEvenWhileShowing) {
  ASSERT_NE(sceneMenu, nullptr);
  // The game root ticks the UI every frame.
  struct Ticker final : engine::Component {
    VexmoorUISystem* ui = nullptr;
    void Update(float dt) override { ui->Tick(dt); }
  };
  // The closing depends on the UI system's tick, which the fixture does not supply; this component
  // passes it on with every engine step.
  scene.CreateObject("UITicker").AddComponent<Ticker>().ui = ui;
  sceneController->Show("S1");
  Seconds(0.5f);
  officeController->Show(OfficeMenuController::CASE_SUB_MENU);
  Seconds(0.5f);
  // No event follows, only a changed answer from the model, so the menu can find out only by
  // asking again while the system ticks.
  scenes.scene.gone = true;
  Seconds(0.5f);
  EXPECT_FALSE(ui->IsInStack(sceneMenu));
  EXPECT_FALSE(sceneMenu->GetGameObject().ActiveSelf());
  EXPECT_EQ(ui->CurrentMenuInStack(), office);
  officeController->HideMenu();
  Seconds(0.5f);

  scenes.scene.gone = false;
  sceneController->Show("S1");
  // Two steps are 1/30 second, too short for the menu to finish showing. The assert below guards
  // that premise: if the transition became that quick, the test would no longer check a menu that
  // is still opening.
  driver.Step(2);
  ASSERT_TRUE(sceneMenu->IsTransitioning);
  scenes.scene.gone = true;
  // Long enough for the interrupted case to play out in full: the menu finishes showing and then
  // hides again.
  Seconds(0.6f);
  EXPECT_FALSE(ui->IsInStack(sceneMenu));
  EXPECT_FALSE(sceneMenu->IsVisible);
}

TEST_F(CaseScreensTest, TheOfficeOpensOnTheCasePageWithTheStageAndOneCardPerScene) {
  ASSERT_NE(office, nullptr);
  officeController->Show(OfficeMenuController::CASE_SUB_MENU);
  Seconds(0.5f);
  ASSERT_EQ(ui->CurrentMenuInStack(), office);
  ASSERT_EQ(office->CurrentSubMenuIndex(), OfficeMenuController::CASE_SUB_MENU);
  auto* stage = office->_caseSubMenu->_stageProgressionWidget.Get();
  EXPECT_EQ(Text(stage->_caseTitleLabel), "The docks job");
  EXPECT_EQ(Text(stage->_stageCountLabel), "1/3");
  EXPECT_FLOAT_EQ(stage->_stageProgressBar->NormalizedValue(), 0.5f);
  EXPECT_EQ(ClueLabels(stage->_remainingCluesDisplayer.Get()), (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(Text(office->_caseSubMenu->_caseDescriptionLabel), "Someone took the ledger.");
  const auto& cards = office->_caseSubMenu->_sceneInfoWidgetDisplayer->Widgets();
  // One card for each id in the page's list, in the same order, so the second card is "B#1".
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(Text(cards[1]->_sceneTitle), "Scene B#1");
  EXPECT_EQ(Text(cards[1]->_assignedDetectivesLabel), "1");

  // A clue delivered: the rows are read again, a type whose need is met leaves.
  cases.page->remaining = Rows({{"trace", "1"}});
  cases.page->progress = 0.75f;
  // The event carries only the clue type; the new rows and the progress come from the page, which
  // was changed just before.
  office->OnCaseClueDelivered("dna");
  EXPECT_EQ(ClueLabels(stage->_remainingCluesDisplayer.Get()), (std::vector<std::string>{"1"}));
  EXPECT_FLOAT_EQ(stage->_stageProgressBar->NormalizedValue(), 0.75f);

  // The second card's go button: the office fades out, then the scene menu opens on that scene.
  TapNode(*cards[1]->_goButton);
  // A full second, as two transitions run one after the other here.
  Seconds(1.0f);
  EXPECT_EQ(ui->CurrentMenuInStack(), sceneMenu);
  EXPECT_FALSE(office->IsVisible);
  // The id arrives whole, with the part after the # kept.
  EXPECT_EQ(sceneController->SceneId(), "B#1");
}

TEST_F(CaseScreensTest, TheOfficePageKeepsItsStageUntilTheCasePageShowsAndShowWithMinusOneKeepsThePage) {
  ASSERT_NE(office, nullptr);
  officeController->Show(OfficeMenuController::CASE_SUB_MENU);
  Seconds(0.5f);
  ASSERT_TRUE(driver.Tap("OfficeTab"));
  // Changing the page is a transition of its own, so the index is checked only after it has had
  // time to end.
  Seconds(1.0f);
  ASSERT_EQ(office->CurrentSubMenuIndex(), OfficeMenuController::OFFICE_SUB_MENU);
  auto* stage = office->_caseSubMenu->_stageProgressionWidget.Get();
  // The progress changes while the office page is open. The bar keeps 0.5 through the event and
  // takes 0.9 only once the case page is shown again, so opening that page must always read the
  // stage anew.
  cases.page->progress = 0.9f;
  office->OnCaseClueDelivered("dna");
  EXPECT_FLOAT_EQ(stage->_stageProgressBar->NormalizedValue(), 0.5f) << "the office page leaves the stage alone";
  ASSERT_TRUE(driver.Tap("CaseTab"));
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(stage->_stageProgressBar->NormalizedValue(), 0.9f);

  // Back to the office page before closing, so that the page to be remembered is not the case page
  // the office was first opened on.
  ASSERT_TRUE(driver.Tap("OfficeTab"));
  Seconds(1.0f);
  TapNode(*office->closeButton.Get());
  Seconds(0.5f);
  // A page of -1 means the one last open, here the office page, and it survives closing and
  // reopening.
  officeController->Show(-1);
  Seconds(0.5f);
  EXPECT_EQ(office->CurrentSubMenuIndex(), OfficeMenuController::OFFICE_SUB_MENU);
  ui->HideMenu(office);
  Seconds(0.5f);
  // A real page index wins over the remembered one.
  officeController->Show(OfficeMenuController::CASE_SUB_MENU);
  Seconds(0.5f);
  EXPECT_EQ(office->CurrentSubMenuIndex(), OfficeMenuController::CASE_SUB_MENU);
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::case_screens_test
