// The case screens' models and the cases and scenes UI services over a real case, real scene
// controllers and the real cases system.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "cases/cases/CasesSystem.h"
#include "economy/effects/Effects.h"
#include "kernel/json/Json.h"
#include "server/economy/TutorialProgress.h"
#include "tests/cases/SceneFakes.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/ui/UIFixture.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/cases/CasesPorts.h"
#include "ui/screens/cases/ScenesUI.h"

namespace zentaro::vexmoor::ui::cases_ui_test {
namespace {

using cases::cases::CaseController;
using cases::cases::ICaseScene;
using cases::scenes::ISceneController;
using cases::scenes::SceneController;

// Answers with its id and does nothing else: clues and detectives a test adds go to the
// SceneController registered under the same id, not to this object.
struct PlainCaseScene : ICaseScene {
  explicit PlainCaseScene(std::string id) : id(std::move(id)) {}
  std::string Id() const override { return id; }
  void AddClue(const std::string&, int32_t) override {}
  void Show() override {}
  void Destroy() override {}
  void UnassignDetectives() override {}
  void UnassignInspector() override {}
  std::string id;
};

// Case scenes named after their static id and the order they were made: "A#0".
struct NamedCaseScenes : cases::cases::ICaseSceneFactory {
  // The count runs on across static ids, so a case with scenes A and B gets "A#0" and "B#1", not
  // "B#0". The tests below compare these exact ids, so a change in how many scenes are made, or in
  // their order, shows up there.
  std::unique_ptr<ICaseScene> CreateCaseSceneByStaticId(const std::string& staticId) override {
    return std::make_unique<PlainCaseScene>(staticId + "#" + std::to_string(made++));
  }
  // An id given in full is used as it stands and leaves the count alone.
  std::unique_ptr<ICaseScene> CreateCaseSceneById(const std::string& id) override {
    return std::make_unique<PlainCaseScene>(id);
  }
  int made = 0;
};

// The scenes registry as the UI reads it: scene controllers by id, in the order added.
struct SystemScenes : cases::scenes::IScenesSystem {
  void Initialize() override {}
  void Dispose() override {}
  cases::scenes::ScenesSystemPersistentData GeneratePersistentData() override { return {}; }
  void LoadPersistendData(const cases::scenes::ScenesSystemPersistentData&) override {}
  ISceneController* CreateScene(const std::string&) override { return nullptr; }
  void UpdatePositions() override {}
  void SpawnSceneById(const std::string&) override {}
  void RemoveScene(const std::string&) override {}
  void DespawnSceneById(const std::string&) override {}
  // A linear search where the first match wins. RegisterCurrentScenes appends without looking for
  // duplicates, so of two controllers under one id the earlier one is found.
  ISceneController* Find(const std::string& id) override {
    for (auto& [key, scene] : scenes)
      if (key == id) return scene.get();
    return nullptr;
  }
  // Keeps the order of registration, and hands out raw pointers that stay owned by the list below.
  std::vector<ISceneController*> FindScenes(const cases::scenes::SceneFilter& filter) override {
    std::vector<ISceneController*> out;
    for (auto& entry : scenes)
      if (filter(*entry.second)) out.push_back(entry.second.get());
    return out;
  }
  // Runs the filter over every scene before taking the first match; no match gives null.
  ISceneController* FindFirst(const cases::scenes::SceneFilter& filter) override {
    auto all = FindScenes(filter);
    return all.empty() ? nullptr : all.front();
  }
  // A vector rather than a map, so that tests can reach scenes by position. Pointers to
  // controllers survive growth of the vector, since each is held by a unique_ptr, but erasing an
  // entry destroys its controller.
  std::vector<std::pair<std::string, std::unique_ptr<SceneController>>> scenes;
};

struct Emitter : cases::cases::ICaseEventsEmitter {
  void OnStageStarted(const cases::cases::IStageController&) override {}
  void OnScenesForCurrentStagePrepared(cases::cases::ICaseController&) override {}
};

// Records the experience flown to the level counter; the sequence stands for the trail.
struct Effects : economy::effects::IResourcesEffectsService {
  void Initialize() override {}
  void Dispose() override {}
  // Amounts of other resources pass unrecorded, and a fraction would be cut by the cast. The
  // one-second interval gives callers a sequence with a real length to chain on.
  engine::tween::Sequence AddCurrencyAnimatedFromUiPoint(economy::eResource resource, double amount, engine::Vector2,
                                                         const std::string&) override {
    if (resource == economy::eResource::PLAYER_LEVEL) flown.push_back(static_cast<int>(amount));
    return engine::tween::NewSequence().AppendInterval(1.0f);
  }
  engine::tween::Sequence AddCurrencyAnimatedFromWorldPosition(economy::eResource, double, engine::Vector3,
                                                               const std::string&) override {
    return engine::tween::NewSequence();
  }
  void ShowCurrencyExplosion(economy::eResource) override {}
  engine::tween::Sequence ShowCurrencyTrail(economy::eResource) override { return engine::tween::NewSequence(); }
  // Amounts in the order they were paid, so a test can check both the sums and their order.
  std::vector<int> flown;
};

// One object plays both tutorial roles, so the fixture wires its address into the service twice:
// `running` answers the one, `completed` the other.
struct Tutorials : cases::Secondary::ITutorialsSystem, tutorials::Secondary::ITutorialProgressService {
  bool IsAnyTutorialRunning() const override { return running; }
  bool TryStartAnyTutorial() override { return false; }
  bool IsCompleted(const std::string& id) override { return completed.count(id) > 0; }
  bool running = false;
  // The first tutorial counts as done from the start, so popups are not held back in tests about
  // something else. A test of a new game clears the set.
  std::set<std::string> completed{"TUTORIAL1"};
};

// The JSON holds only the case definition, so the id has to be set on the record beside it.
game::models::VexmoorGameCaseStaticModel Case(const std::string& id, const std::string& definition) {
  game::models::VexmoorGameCaseStaticModel record;
  record.id = id;
  core::json::ReadText(definition, record.Case);
  return record;
}

// Three stages over two scenes: dna and trace first, fingerprint and dna after.
constexpr const char* kCase = R"({"valid_levels_range":[1,9],"stage_experience":15,"completion_experience":60,
  "scenes":["A","B"],"stages":[
  {"clues":[{"clue":"dna","min_amount":2,"max_amount":2,"target_scenes":[0]},
            {"clue":"trace","min_amount":1,"max_amount":1,"target_scenes":[1]}]},
  {"clues":[{"clue":"fingerprint","min_amount":1,"max_amount":1,"target_scenes":[0]},
            {"clue":"dna","min_amount":1,"max_amount":1,"target_scenes":[0]}]},
  {"clues":[{"clue":"dna","min_amount":1,"max_amount":1,"target_scenes":[1]}]}]})";

// A missing sprite becomes "(none)", so a lost icon fails a comparison with readable text and does
// not crash the test.
std::string Name(const SpritePtr& sprite) { return sprite ? sprite->name : "(none)"; }

// Turns each row into "icon label", such as "icon_clue_dna 75%", so one comparison covers the
// icons, the labels, the order and the number of rows.
std::vector<std::string> Rows(const ClueModels& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(Name(row->ClueIcon()) + " " + row->ClueLabel());
  return out;
}

class CasesUITest : public core::ui::testing::UIFixture {
 protected:
  // The order matters: the scene statics and the case record go in first, then the case is created
  // by its id, and only then can its current scenes be read and given controllers.
  CasesUITest() {
    // Relative weights, not percentages: a chance is a clue type's weight divided by the sum of
    // the weights of the types present in the scene.
    world.settings.weights = {{"dna", 3}, {"ballistic", 1}, {"fingerprint", 2}, {"trace", 1}};
    world.statics.Add("A", "alley");
    world.statics.Add("B", "docks");
    repository.Add(Case("CASE_07", kCase));
    casesSystem.CreateCaseById("CASE_07");
    RegisterCurrentScenes();

    // The services are wired by hand through their fields, with pointers to members of this
    // fixture. _uiSystem is not set here; the test that needs a menu stack sets it itself.
    scenesService._scenesSystem = &scenes;
    scenesService._uiScenesFormatService = &format;
    service._casesSystem = &casesSystem;
    service._tutorialsSystem = &tutorials;
    service._tutorialProgressService = &tutorials;
    service._resourcesEffectsService = &effects;
    service.models = {&casesSystem, &scenes, nullptr, &scenesService, &format};

    // The formats have one placeholder. For a stage it takes the whole "1/3", which gives "Stage
    // 1/3 solved!".
    texts.Set("UI_STAGE_FINISHED_FORMAT", "UI", "Stage {0} solved!");
    texts.Set("UI_CASE_EXPERIENCE_PER_STAGE", "UI", "{0} xp per stage");
    texts.Set("CASE_07_NAME", "CASES", "The docks job");
    texts.Set("CASE_07_DESC", "CASES", "Someone took the ledger.");
    texts.Set("SCENE_SCENE_01", "SCENES", "Back alley");
  }

  // The current case's scenes as real controllers, with the clues the test gives them.
  void RegisterCurrentScenes() {
    // The controller gets the very id of the case scene, which is what lets a card find its scene.
    // The loop covers the scenes of this moment only, so tests call it again after finishing a
    // stage.
    for (const auto& caseScene : casesSystem.CurrentCase()->CurrentScenes()) {
      auto controller = world.Make(caseScene->Id());
      scenes.scenes.emplace_back(caseScene->Id(), std::move(controller));
    }
  }
  // Positions follow registration: 0 is "A#0" and 1 is "B#1" at the start of a test. A position
  // out of range throws.
  SceneController& SceneAt(size_t i) { return *scenes.scenes.at(i).second; }
  // Hands clues straight to the cases system one at a time, without going through a scene, so the
  // clue chances of the scenes stay as they were.
  void Deliver(const std::string& type, int times = 1) {
    for (int i = 0; i < times; ++i) casesSystem.DeliverClue(type);
  }

  // The declaration order is part of the wiring. The factories and the cases system take the
  // addresses of members above them, and destruction runs in reverse, so the services and the
  // cases system go before what they point to.
  core::testing::FakeLocalization texts;
  cases::testing::SceneWorld world;
  cases::testing::ScriptedRandom random;
  NamedCaseScenes caseScenes;
  cases::cases::StageControllerFactory stages{&random};
  cases::cases::CasesRepositoryService repository{nullptr, &random};
  Emitter emitter;
  cases::cases::CaseControllerFactory factory{&repository, &caseScenes, &stages, &emitter, &random};
  cases::cases::CasesSystem casesSystem{&factory, &caseScenes, &stages, &emitter, nullptr};
  SystemScenes scenes;
  UIScenesFormatService format{&scenes};
  UIScenesService scenesService;
  Effects effects;
  Tutorials tutorials;
  UICasesService service;
};


TEST_F(CasesUITest, SceneChancesFollowTheWeightsOfTheCluesStillThere) {
  SceneController& alley = SceneAt(0);
  const std::string id = scenes.scenes[0].first;
  // No clue left: the scene hands out "trace".
  EXPECT_EQ(Rows(scenesService.GetCluesGenerationPercentage(id)), (std::vector<std::string>{"icon_clue_trace 100%"}));
  // Amounts differ on purpose. By weight the chances are 3/(3+1) = 75% and 1/(3+1) = 25%; if the
  // number of clues counted as well, three dna would give 9/10.
  alley.AddClue("dna", 3);
  alley.AddClue("ballistic", 1);
  EXPECT_EQ(Rows(scenesService.GetCluesGenerationPercentage(id)),
            (std::vector<std::string>{"icon_clue_dna 75%", "icon_clue_ballistic 25%"}));
  // This takes the last ballistic clue, so its weight leaves the sum and dna stands at 3/3.
  ASSERT_TRUE(alley.MutableModel().RemoveClue("ballistic", 1));
  EXPECT_EQ(Rows(scenesService.GetCluesGenerationPercentage(id)), (std::vector<std::string>{"icon_clue_dna 100%"}));

  // Chances are cut, not rounded: two thirds read 66%.
  world.settings.weights["dna"] = 2;
  // One dna against four ballistic: the weights 2 and 1 give 66.6% and 33.3%, cut to 66 and 33.
  // The rows may therefore add up to 99, and the larger amount of ballistic does not lift its
  // chance.
  SceneAt(1).AddClue("dna", 1);
  SceneAt(1).AddClue("ballistic", 4);
  EXPECT_EQ(Rows(scenesService.GetCluesGenerationPercentage(scenes.scenes[1].first)),
            (std::vector<std::string>{"icon_clue_dna 66%", "icon_clue_ballistic 33%"}));
  // An unknown scene gives no rows at all, unlike a known scene without clues, which falls back to
  // "trace 100%".
  EXPECT_TRUE(scenesService.GetCluesGenerationPercentage("nowhere").empty());
}

TEST_F(CasesUITest, TheSceneMenuModelReadsTitleDetectivesAndAnEmptyInspectorSlotLive) {
  const std::string id = scenes.scenes[0].first;
  // An unknown id gives a null menu model but an empty title, so callers have to check the model
  // before using it.
  EXPECT_EQ(scenesService.CreateInfoSceneMenuModel("nowhere"), nullptr);
  EXPECT_EQ(format.GetSceneTitle("nowhere"), "");
  auto model = scenesService.CreateInfoSceneMenuModel(id);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->SceneId(), id);
  EXPECT_EQ(model->MenuTitle(), "Back alley");
  // Taken once, before the assignment below. The same object must then report 1, which proves that
  // it reads the scene at each call and keeps no copy of the count.
  auto detectives = model->DetectiveModel();
  EXPECT_EQ(detectives->AssignedDetectives(), 0);
  EXPECT_EQ(detectives->MaxDetectives(), 2);
  ASSERT_TRUE(SceneAt(0).AssignDetective(7));
  EXPECT_EQ(detectives->AssignedDetectives(), 1);
  // An empty slot still has a model. Its name is empty and its portrait null, so a view has to ask
  // IsInspectorAssigned before it shows either.
  auto slot = model->SceneSummaryModel()->InspectorAssignationWidgetModel();
  EXPECT_FALSE(slot->IsInspectorAssigned());
  EXPECT_EQ(slot->InspectorName(), "");
  EXPECT_EQ(slot->InspectorPortrait(), nullptr);
  EXPECT_EQ(Rows(model->SceneSummaryModel()->ClueWidgetModels()), (std::vector<std::string>{"icon_clue_trace 100%"}));
}

TEST_F(CasesUITest, TheCasePageShowsTheStageAndDropsACluesRowOnceItsNeedIsMet) {
  // One page object serves the whole test. Each later check reads it again after the case has
  // moved on, so a page that copied its values when it was made would fail.
  auto page = service.CreateCaseSubMenuModel();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetCaseTitle(), "The docks job");
  EXPECT_EQ(page->GetCaseDescription(), "Someone took the ledger.");
  EXPECT_EQ(page->GetStageCount(), "1/3");
  EXPECT_FLOAT_EQ(page->GetStageProgress(), 0.0f);
  // The labels here are amounts still needed, not chances: the first stage asks for two dna and
  // one trace.
  EXPECT_EQ(Rows(page->GetRemainingClues()), (std::vector<std::string>{"icon_clue_dna 2", "icon_clue_trace 1"}));
  Deliver("dna");
  EXPECT_EQ(Rows(page->GetRemainingClues()), (std::vector<std::string>{"icon_clue_dna 1", "icon_clue_trace 1"}));
  Deliver("dna");
  EXPECT_EQ(Rows(page->GetRemainingClues()), (std::vector<std::string>{"icon_clue_trace 1"}));
  // Progress counts clues, not rows: two of the three clues needed are in, which gives 2/3, while
  // one of two finished rows would give 1/2.
  EXPECT_NEAR(page->GetStageProgress(), 2.0f / 3.0f, 1e-5);

  auto cards = page->GetModels();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0]->SceneId(), "A#0");
  EXPECT_EQ(cards[0]->DynamicWidgetModelId(), "A#0");
  EXPECT_EQ(cards[1]->SceneId(), "B#1");
  EXPECT_EQ(cards[0]->SceneTitle(), "Back alley");
  EXPECT_EQ(cards[0]->AssignedDetectives(), "0");
  EXPECT_EQ(Name(cards[0]->SceneIcon()), "Vexmoor/UI/Portraits/icon_alley");
  // The deliveries above put nothing into the scenes, so this card still shows the fallback chance
  // of a scene without clues.
  EXPECT_EQ(Rows(cards[1]->GetCluesPercentages()), (std::vector<std::string>{"icon_clue_trace 100%"}));

  // A case scene the registry lost has no card, and says so.
  core::ui::testing::LogCapture log;
  // Destroys the controller of "A#0" while the case still lists that scene. The page must skip it
  // and keep the other card, not return a null card.
  scenes.scenes.erase(scenes.scenes.begin());
  cards = page->GetModels();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0]->SceneId(), "B#1");
  EXPECT_TRUE(log.Has("#UI# The case scene A#0 has no scene; its card is left out"));
}

TEST_F(CasesUITest, TheNewCasePopupListsEachClueTypeOnceInTheOrderTheStagesAskForThem) {
  auto popup = service.CreateNewCasePopupModel();
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> clues;
  for (const auto& sprite : popup->GetClueTypeSprites()) clues.push_back(Name(sprite));
  // The stages ask for dna and trace, then fingerprint and dna, then dna. The repeats of dna are
  // dropped and the first appearance sets the place, so the list is neither sorted by name nor by
  // weight.
  EXPECT_EQ(clues, (std::vector<std::string>{"icon_clue_dna", "icon_clue_trace", "icon_clue_fingerprint"}));
  EXPECT_FALSE(popup->ContainsCodedClues());
  // The text is still well formed when the case has no coded clues, so the view needs
  // ContainsCodedClues to know whether to show it.
  EXPECT_EQ(popup->GetCodedCluesFormated(), "0%");
  EXPECT_EQ(popup->GetStagesCountFormated(), "3");
  EXPECT_EQ(popup->GetCompletionExperience(), "60");
  EXPECT_EQ(popup->GetExperienceDetailedDescription(), "15 xp per stage");
  EXPECT_EQ(popup->GetCaseTitle(), "The docks job");
  std::vector<std::string> sceneIcons;
  for (const auto& sprite : popup->GetSceneSprites()) sceneIcons.push_back(Name(sprite));
  // The vector holds two equal names, one icon for each of the case's two scenes: unlike clue
  // types, equal scene icons are not merged.
  EXPECT_EQ(sceneIcons, (std::vector<std::string>(2, "Vexmoor/UI/Portraits/icon_alley")));
}

TEST_F(CasesUITest, TheStageCompletionModelCountsFromOneAndKnowsTheLastStage) {
  struct Row {
    int stage, total;
    const char* text;
    bool final;
  };
  // The stage passed in counts from zero: 1 of 5 reads "2/5", and a stage is final when stage + 1
  // equals the total, so 4 of 5 is final and 1 of 5 is not.
  for (const Row& row : {Row{1, 5, "Stage 2/5 solved!", false}, Row{4, 5, "Stage 5/5 solved!", true},
                         Row{0, 3, "Stage 1/3 solved!", false}, Row{2, 3, "Stage 3/3 solved!", true}}) {
    StageCompletionMenuModel model(row.stage, row.total, 15);
    EXPECT_EQ(model.GetStageNumber(), row.text);
    EXPECT_EQ(model.IsFinalStage(), row.final) << row.text;
    EXPECT_EQ(model.GetExperience(), "+15");
  }
}

TEST_F(CasesUITest, RewardsStayPendingUntilPaidAndArePaidOldestFirst) {
  core::ui::testing::LogCapture log;
  EXPECT_EQ(service.CreateStageCompletionMenuModel(), nullptr);
  EXPECT_TRUE(log.Has("#UI# Tried to show StageCompletion with no pending stage reward"));
  // Two dna and one trace are exactly what the first stage asks for, so the last of these
  // deliveries finishes it and leaves a reward of 15 pending.
  Deliver("dna", 2);
  Deliver("trace");  // stage 1 of 3 done
  RegisterCurrentScenes();
  Deliver("fingerprint");
  Deliver("dna");  // stage 2 of 3 done
  // Two stages are finished and neither is paid, so both rewards now wait in line, and the menu
  // must present the first one.
  ASSERT_TRUE(service.ShouldShowStageCompletionMenu());
  auto shown = service.CreateStageCompletionMenuModel();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetStageNumber(), "Stage 1/3 solved!");
  // Building the model leaves the reward pending.
  EXPECT_EQ(service.CreateStageCompletionMenuModel()->GetStageNumber(), "Stage 1/3 solved!");

  // Paying is what takes the reward off the line. The next model then shows stage 2, so a caller
  // has to build the menu before it pays, or it would present the wrong stage.
  service.AddStageCompletionExperience();
  EXPECT_EQ(effects.flown, (std::vector<int>{15}));
  EXPECT_EQ(service.CreateStageCompletionMenuModel()->GetStageNumber(), "Stage 2/3 solved!");
  service.AddStageCompletionExperience();
  EXPECT_FALSE(service.ShouldShowStageCompletionMenu());
  // Nothing left: logged, nothing flies, and the sequence still exists for a hide to follow.
  engine::tween::Sequence empty = service.AddStageCompletionExperience();
  EXPECT_TRUE(log.Has("#UI# Tried to add completion experience with no pending stage reward"));
  EXPECT_EQ(effects.flown, (std::vector<int>{15, 15}));
  // A caller can chain the hide of its menu on this sequence without a check for the empty case.
  EXPECT_TRUE(empty.Valid());

  RegisterCurrentScenes();
  // Two of three stages are done, so no case reward exists yet and the model is null.
  EXPECT_EQ(service.CreateCaseCompletionMenuModel(), nullptr);
  Deliver("dna");  // the last stage: the case is solved and the next one starts
  ASSERT_TRUE(service.ShouldShowCaseCompletionMenu());
  auto solved = service.CreateCaseCompletionMenuModel();
  ASSERT_NE(solved, nullptr);
  EXPECT_EQ(solved->Title(), "The docks job");
  EXPECT_EQ(solved->Experience(), "+60");
  service.AddCaseCompletionExperience();
  // The case pays its own completion experience of 60, on top of the 15 paid for each of the two
  // stages above.
  EXPECT_EQ(effects.flown, (std::vector<int>{15, 15, 60}));
  EXPECT_FALSE(service.ShouldShowCaseCompletionMenu());
  // The first payment used up the only case reward, so a second one is logged like the stage
  // version.
  service.AddCaseCompletionExperience();
  EXPECT_TRUE(log.Has("#UI# Tried to add completion experience with no pending case reward"));
}

TEST_F(CasesUITest, NoCasePopupIsDueWhileATutorialRunsOrAMenuIsStackedNorBeforeTheFirstTutorial) {
  engine::GameObject& o = scene.CreateObject("GameUI");
  auto& ui = o.AddComponent<VexmoorUISystem>();
  ui.InjectDependencies(input);
  service._uiSystem = &ui;
  // Finishing the first stage makes the stage menu due while the case is still not marked as
  // shown, so both popups are due and each block below can show what holds them back.
  Deliver("dna", 2);
  Deliver("trace");
  ASSERT_TRUE(service.ShouldShowNewCasePopup());
  ASSERT_TRUE(service.ShouldShowStageCompletionMenu());

  // Running tutorials hold the popups back but do not use them up: the stage menu is due again
  // further down with no new delivery.
  tutorials.running = true;
  EXPECT_FALSE(service.ShouldShowStageCompletionMenu());
  EXPECT_FALSE(service.ShouldShowNewCasePopup());
  tutorials.running = false;

  auto& menu = MakeMenu<VexmoorMenu>("Office");
  menu._uiSystem = &ui;
  // Any menu on the stack is enough to hold both popups back; this one has nothing to do with
  // cases.
  ui.ShowMenu(&menu);
  EXPECT_FALSE(service.ShouldShowStageCompletionMenu());
  EXPECT_FALSE(service.ShouldShowNewCasePopup());
  ui.HideMenu(&menu);
  // Lets a second of scene time pass so that the hide can finish before the popups are asked for
  // again.
  Seconds(1.0f);
  EXPECT_TRUE(service.ShouldShowStageCompletionMenu());

  // A new game's first case waits for the first tutorial, which presents it; a stage finished
  // during that tutorial waits for its end too (a start after quitting in it).
  tutorials.completed.clear();
  // No tutorial is running at this point, so what holds the popups back is the missing "TUTORIAL1"
  // alone.
  EXPECT_FALSE(service.ShouldShowNewCasePopup());
  EXPECT_FALSE(service.ShouldShowStageCompletionMenu());
  tutorials.completed.insert("TUTORIAL1");
  EXPECT_TRUE(service.ShouldShowNewCasePopup());
  EXPECT_TRUE(service.ShouldShowStageCompletionMenu());

  // Marking the case shown stops the new-case popup for good.
  service.SetCaseShown();
  EXPECT_FALSE(service.ShouldShowNewCasePopup());
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::cases_ui_test
