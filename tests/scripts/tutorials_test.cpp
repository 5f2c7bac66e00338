// The tutorials: which one starts and when, what a completion does in which order, the saved
// record, script tutorials on the real engine, and the game's conditions over real labs,
// detectives and menus.
#include <gtest/gtest.h>

#include "cases/clues/Clues.h"
#include "cases/detectives/DetectiveServices.h"
#include "cases/detectives/Detectives.h"
#include "game/root/TutorialIds.h"
#include "kernel/json/JsonSystem.h"
#include "scripts/tutorials/GameTutorials.h"
#include "scripts/tutorials/Tutorials.h"
#include "tests/cases/CaseFakes.h"
#include "tests/cases/DetectiveFakes.h"
#include "tests/scripts/CommandFakes.h"
#include "tests/scripts/ScriptFixture.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "ui/framework/game/VexmoorUISystem.h"

namespace zentaro::tutorial {
namespace {

using txtcommands::testing::Journal;

// Conditions set by the test.
struct FlagConditions final : TutorialConditions {
  // Both flags start false, so a tutorial added without further setup is neither due nor counted
  // as done. A test flips them through the reference that Add returns, even after Initialize.
  bool start = false, done = false;
  bool ShouldBeCompleted() override { return done; }
  bool ShouldStart() override { return start; }
};

// Writes its start into the journal; the test completes it.
struct JournalTutorial final : TutorialController {
  // Must be set before the tutorial starts, since StartTutorialInternal writes through it without
  // a check.
  Journal* journal = nullptr;
  void Event(const std::string&) override {}
  void StartTutorialInternal() override { journal->Add("run " + Id()); }
};

// Records callbacks together with the state at the moment of the call. The suffixes " (active)"
// and " completed" appear when the system has already set the active tutorial or recorded the
// completion, while " still active" shows that the active one was not yet cleared. Comparing whole
// lines therefore checks the order of steps inside the system, not just that the callbacks came.
struct JournalListener final : ITutorialEventsListener {
  Journal* journal = nullptr;
  ITutorialsSystem* system = nullptr;
  ITutorialProgressService* progress = nullptr;
  void OnTutorialStarted(TutorialController& t) override {
    journal->Add(t.Id() + "-START" + (system->ActiveTutorial() == &t ? " (active)" : ""));
  }
  void OnTutorialAutocompleted(TutorialController& t) override { journal->Add(t.Id() + " auto"); }
  void OnTutorialFinished(TutorialController& t) override {
    journal->Add(t.Id() + "-FINISH" + (progress->IsCompleted(t.Id()) ? " completed" : "") +
                 (system->ActiveTutorial() ? " still active" : ""));
    // A marker for the place where saving belongs in the sequence; nothing is written to disk.
    journal->Add("save");
  }
  void OnReturnToGameplay() override { journal->Add("unlock selection and camera"); }
};

// Hands out the controllers found under root, so the order in which a test adds children is the
// order the system sees. The root must be set before the first call.
struct Repository final : ITutorialControllerRepository {
  engine::GameObject* root = nullptr;
  std::vector<TutorialController*> GetTutorialControllers() override {
    return root->GetComponentsInChildren<TutorialController>();
  }
};

// A tutorials system over a fake repository and a recording listener. Tests add tutorials first,
// then call Initialize and Enable, because the system has to find the controllers before it can
// start one.
class TutorialsTest : public ::testing::Test {
 protected:
  // The listener needs the system and the system needs the listener, so the system is built with
  // the listener's address and the listener's own pointers are filled in here, before an event can
  // be sent.
  TutorialsTest() {
    listener.journal = &journal;
    listener.system = &system;
    listener.progress = &progress;
    repository.root = &scene.CreateObject("Tutorials");
    system.InjectDependencies(&repository);
  }
  // The object's name becomes the tutorial's id after the characters that do not count are
  // dropped: "TUTORIAL 2" is started as TUTORIAL2. Controller and conditions sit on the same
  // object.
  FlagConditions& Add(const std::string& name, bool start) {
    engine::GameObject& o = repository.root->CreateChild(name);
    auto& t = o.AddComponent<JournalTutorial>();
    t.journal = &journal;
    t.InjectDependencies(&progress);
    auto& c = o.AddComponent<FlagConditions>();
    c.start = start;
    return c;
  }

  // Declared before the scene, which is a reference obtained from it.
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  Journal journal;
  TutorialProgressService progress;
  JournalListener listener;
  DefaultTutorialSettingsRepository settings;
  Repository repository;
  // Holds pointers to the members above. Being declared last it is destroyed first, so the
  // listener, progress and settings outlive it.
  TutorialsSystem system{&listener, &progress, &settings};
};

TEST(TutorialIds, OnlyLettersDigitsAndUnderscoresCount) {
  // The dash and the Ñ in the fourth name both lie outside ASCII, yet the dash goes and the letter
  // stays, so dropping every non-ASCII byte would not pass. Names with nothing usable, such as "-
  // ()", give an empty id rather than an error.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"TUTORIAL-1 (a)", "TUTORIAL1a"}, {"TUTORIAL_5A", "TUTORIAL_5A"}, {"Tutorial 7.", "Tutorial7"},
      {"TUTORIAL–Ñ2", "TUTORIALÑ2"},   {"", ""},                       {"- ()", ""}};
  for (const auto& [name, id] : cases) EXPECT_EQ(vexmoor::game::TutorialIdOf(name), id) << name;
}

TEST_F(TutorialsTest, NothingStartsBeforeEnableThenTheFirstDueOneInTheRepositorysOrder) {
  Add("TUTORIAL-1", false);
  auto& second = Add("TUTORIAL 2", true);
  Add("TUTORIAL3", true);
  system.Initialize();
  second.done = false;
  // TUTORIAL2 is due by its flag, so the false answers here come from the missing Enable, for the
  // general attempt and for the one by id alike.
  EXPECT_FALSE(system.TryStartAnyTutorial());
  EXPECT_FALSE(system.TryStartTutorial("TUTORIAL2"));
  EXPECT_TRUE(journal.lines.empty()) << "nothing ran, nothing was swept";
  // The order is known after Initialize, before Enable, and holds ids instead of object names.
  EXPECT_EQ(system.Order(), (std::vector<std::string>{"TUTORIAL1", "TUTORIAL2", "TUTORIAL3"}));

  system.Enable();
  // TUTORIAL1 is passed over because its flag is false. TUTORIAL2 and TUTORIAL3 are both due, and
  // the earlier one wins.
  EXPECT_TRUE(system.TryStartAnyTutorial());
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"TUTORIAL2-START (active)", "run TUTORIAL2"}));
  EXPECT_EQ(system.ActiveTutorialId(), "TUTORIAL2");
  // One at a time.
  EXPECT_FALSE(system.TryStartTutorial("TUTORIAL3"));
  EXPECT_FALSE(system.TryStartAnyTutorial());
  EXPECT_EQ(journal.lines.size(), 2u);
}

TEST_F(TutorialsTest, CompletingRecordsClearsReportsSavesAndTriesTheNextBeforeGivingInputBack) {
  Add("TUTORIAL1", true);
  auto& next = Add("TUTORIAL2", false);
  system.Initialize();
  system.Enable();
  ASSERT_TRUE(system.TryStartAnyTutorial());
  journal.lines.clear();

  // Set before the completion, because the attempt to start the next tutorial happens inside
  // CompleteActiveTutorial.
  next.start = true;
  system.CompleteActiveTutorial();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"TUTORIAL1-FINISH completed", "save", "TUTORIAL2-START (active)",
                                                     "run TUTORIAL2"}))
      << "the next one starts at once; input stays with the tutorials";
  journal.lines.clear();
  // Now both tutorials are completed, so the attempt finds nothing to start and the return to
  // gameplay is reported. That callback belongs to the end of a chain, not to each completion.
  system.CompleteActiveTutorial();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"TUTORIAL2-FINISH completed", "save", "unlock selection and camera"}));
  EXPECT_FALSE(system.IsAnyTutorialRunning());

  // A completed id never runs again and answers false quietly, known or not.
  engine::LogCapture log;
  EXPECT_FALSE(system.TryStartTutorial("TUTORIAL1"));
  // No tutorial has this id. The quiet false shows that the completed record decides before a
  // missing tutorial is reported; NOPE, which is not in the record, does get the log line.
  progress.Complete("GONE");
  EXPECT_FALSE(system.TryStartTutorial("GONE"));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(system.TryStartTutorial("NOPE"));
  EXPECT_TRUE(log.Contains("#Tutorials# Trying to start tutorial with id: NOPE, but no tutorial was found with this name"));

  // With none active, completing logs and changes nothing.
  journal.lines.clear();
  system.CompleteActiveTutorial();
  EXPECT_TRUE(log.Contains("#Tutorials# CompleteActiveTutorial with no active tutorial; nothing is completed"));
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(TutorialsTest, OnesToCountAsDoneAreSweptAtTheNextAttemptUnplayed) {
  // Due and, a few lines later, also to be counted as done. Done has to win: the journal gets
  // "TUTORIAL5B auto" and no start line.
  auto& alternative = Add("TUTORIAL5B", true);
  Add("TUTORIAL6", false);
  system.Initialize();
  system.Enable();
  alternative.done = true;
  // The attempt names another tutorial, yet it still sweeps the whole set. TUTORIAL6 itself is not
  // due, hence the false.
  EXPECT_FALSE(system.TryStartTutorial("TUTORIAL6"));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"TUTORIAL5B auto"}));
  EXPECT_TRUE(progress.IsCompleted("TUTORIAL5B"));
  // TUTORIAL5B still has both flags set, but it is in the completed record now, so it is neither
  // started nor reported a second time.
  EXPECT_FALSE(system.TryStartAnyTutorial());
  EXPECT_EQ(journal.lines.size(), 1u) << "swept once";
}

TEST_F(TutorialsTest, TheSavedRecordListsCompletedIdsOnceAndLoadsAsItStands) {
  progress.Complete("TUTORIAL1");
  progress.Complete("TUTORIAL5A");
  // A repeated completion adds nothing: three calls leave two entries, in the order of their first
  // completion.
  progress.Complete("TUTORIAL1");
  core::json::WriteContext ctx;
  // The exact text is compared, so key names, key order and the empty tutorialsSteps object are
  // all part of the saved format.
  EXPECT_EQ(core::json::WriteValue(progress.GeneratePersistentData(), ctx).dump(),
            R"({"tutorialsSteps":{},"completedTutorials":["TUTORIAL1","TUTORIAL5A"]})");

  TutorialProgressService restarted;
  TutorialsPersistentData saved;
  // Deliberately not in sorted order, so the comparison below would notice a load that sorts the
  // list.
  saved.completedTutorials = {"TUTORIAL2", "TUTORIAL1"};
  restarted.LoadPersistentData(saved);
  EXPECT_TRUE(restarted.IsCompleted("TUTORIAL1"));
  // Ids are compared with their case.
  EXPECT_FALSE(restarted.IsCompleted("tutorial1"));
  EXPECT_EQ(restarted.CompletedTutorials(), saved.completedTutorials);
}

TEST(TutorialEventsListener, TheReturnToPlayFreesTheSelectionThenTheCamera) {
  Journal journal;
  txtcommands::testing::RecordingSelect select;
  select.journal = &journal;
  // Puts a filter in place first; otherwise the empty filter expected below would prove nothing.
  select.Lock("BuildButton");
  txtcommands::testing::FakeCamera camera;
  camera.journal = &journal;
  DefaultTutorialEventsListener listener(&select, &camera, nullptr, nullptr);
  listener.OnReturnToGameplay();
  EXPECT_EQ(select.filter, "") << "no filter left";
  // Selection and camera write into one journal, so the camera's unlock being the last line shows
  // that nothing journaled by the selection came after it.
  EXPECT_EQ(journal.lines.back(), "camera unlock");
}

// Script tutorials on the real script engine.
class ScriptTutorialsTest : public txtcommands::testing::ScriptFixture {
 protected:
  // The base SetUp runs first. The tutorials system is then bound as the script keeper, so the
  // container hands out the same object that the script tutorials are given in Add.
  void SetUp() override {
    ScriptFixture::SetUp();
    listener.journal = &journal;
    listener.system = &system;
    listener.progress = &progress;
    container.Bind<txtcommands::ITxtScriptKeeper>().FromInstance(&system);
    repository.root = &scene.CreateObject("Tutorials");
    system.InjectDependencies(&repository);
  }
  tutorial_txtcommands::TxtTutorialController& Add(const std::string& name, const std::string& script) {
    engine::GameObject& o = repository.root->CreateChild(name);
    auto& t = o.AddComponent<tutorial_txtcommands::TxtTutorialController>();
    // The script controller's own InjectDependencies hides the base one of the same name, so the
    // base call has to be qualified. Both are needed: the first gives the progress record, the
    // second the events, script engine and tutorials system.
    t.tutorial::TutorialController::InjectDependencies(&progress);
    t.InjectDependencies(&Events(), txt, &system);
    t.SetScriptText(script);
    // Makes the tutorial due without a flag, so these tests can start it right after Enable.
    o.AddComponent<DefaultTutorialCondition>();
    return t;
  }

  TutorialProgressService progress;
  JournalListener listener;
  DefaultTutorialSettingsRepository settings;
  Repository repository;
  TutorialsSystem system{&listener, &progress, &settings};
};

TEST_F(ScriptTutorialsTest, TheScriptsEndCompletesTheTutorialAndAnotherLaunchCannotCutItShort) {
  Add("TUTORIAL1", "PROBE one Lock 30\nWAIT_EVENT GO");
  system.Initialize();
  system.Enable();
  ASSERT_TRUE(system.TryStartAnyTutorial());
  // Checked before a single frame is run, so the lock must come from the start itself and not from
  // a later update.
  EXPECT_EQ(select.filter, txtcommands::TxtCommandEngine::LockAllFilter()) << "locked before the start returns";
  EXPECT_EQ(txt->RunningId(), "TUTORIAL1");

  engine::LogCapture log;
  bool otherEnded = false;
  txt->Launch("PROBE other", [&] { otherEnded = true; }, "Vexmoor/Dialogs/DialogFiles/Test_Dialog");
  EXPECT_TRUE(log.Contains(
      "#TxtCommands# The script Vexmoor/Dialogs/DialogFiles/Test_Dialog is refused: TUTORIAL1 runs to its end first"));
  // The refusal comes before the text is parsed, so the refused script leaves no trace in its
  // commands either.
  EXPECT_EQ(journal.Count("parse other"), 0u);

  // Runs past the probe's 30, which leaves WAIT_EVENT as the command that keeps the script open.
  Frames(40);
  EXPECT_TRUE(system.IsAnyTutorialRunning()) << "waits for its event";
  Events().SendEvent("GO");
  Frames(2);
  EXPECT_FALSE(system.IsAnyTutorialRunning());
  EXPECT_TRUE(progress.IsCompleted("TUTORIAL1"));
  EXPECT_EQ(journal.Count("TUTORIAL1-FINISH completed"), 1u);
  EXPECT_EQ(journal.Count("unlock selection and camera"), 1u);
  // The refused launch is dropped, not queued: its end callback has not been called even after the
  // tutorial finished.
  EXPECT_FALSE(otherEnded);
}

TEST_F(ScriptTutorialsTest, AnEmptyOrMissingScriptCompletesAtOnceAndTheNextOneFollows) {
  // A script of comments yields no commands, so it ends within its own start.
  Add("TUTORIAL1", "// nothing to do");
  auto& missing = Add("TUTORIAL2", "");
  missing.SetScriptText("");
  Add("TUTORIAL3", "PROBE three Lock 5");
  system.Initialize();
  system.Enable();
  // One call runs a chain: TUTORIAL1 ends while starting, its completion tries TUTORIAL2, which
  // ends the same way and brings up TUTORIAL3. The system must therefore cope with a completion
  // that arrives during a start.
  EXPECT_TRUE(system.TryStartAnyTutorial());
  EXPECT_TRUE(progress.IsCompleted("TUTORIAL1"));
  EXPECT_TRUE(progress.IsCompleted("TUTORIAL2"));
  EXPECT_EQ(system.ActiveTutorialId(), "TUTORIAL3");
  Frames(10);
  EXPECT_TRUE(progress.IsCompleted("TUTORIAL3"));
}

}  // namespace
}  // namespace zentaro::tutorial

// ---- the game's conditions ------------------------------------------------------------

namespace zentaro::vexmoor::tutorials::services {
namespace {

using zones::testing::GameZoneWorld;

struct ConditionsWorld : ::testing::Test {
  // The durations of 10 matter: they leave a lab in the building state after LevelUp, a state that
  // the 5A/5B and 6A/6B pairs judge differently.
  ConditionsWorld() {
    w.statics.Add("fingerprint", "lab").buildDuration = {10, 10};
    w.statics.Add("trace", "lab").buildDuration = {10, 10};
    fingerprint = w.Make<zones::domain::LabController>(w.View("lab_fp", "fingerprint"), 0);
    trace = w.Make<zones::domain::LabController>(w.View("lab_tr", "trace"), 0);
    clues.Initialize();
    detectives.Initialize();
  }
  template <class C>
  C& Make() {
    auto& c = scene.CreateObject("Conditions").AddComponent<C>();
    // The null is the inspectors system, which Tutorial7Conditions has to do without here.
    c.InjectDependencies(&ui, &detectives, &w.zones, nullptr, &progress);
    return c;
  }
  // Each call creates a new detective with one clue, so several clue types are spread over several
  // people. A failed ASSERT leaves just this helper; the calling test goes on.
  void Carry(const std::string& clueType) {
    auto* d = detectives.CreateDetective();
    ASSERT_NE(d, nullptr);
    if (auto* controller = dynamic_cast<cases::detectives::DetectiveController*>(d))
      controller->AddClue(clueFactory.CreateDetectiveClue(clueType));
  }
  static void StartBuilding(zones::domain::LabController* lab) { lab->Build()->LevelUp(); }

  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  GameZoneWorld w;
  zones::domain::LabController* fingerprint = nullptr;
  zones::domain::LabController* trace = nullptr;
  // Declaration order follows the dependencies: ids feed the clue controllers, those feed the
  // clues system, then the clue factory, then the detectives. Moving one above what it uses would
  // hand over an object not yet constructed.
  cases::testing::CountingIds ids;
  cases::clues::ClueControllerFactory clueControllers{&ids};
  cases::clues::CluesSystem clues{clueControllers};
  cases::detectives::DetectiveClueFactory clueFactory{&clues};
  cases::testing::FakePeople people;
  cases::detectives::DetectivesSystem detectives{&people, &clueFactory, nullptr, nullptr};
  ui::VexmoorUISystem& ui = scene.CreateObject("UI").AddComponent<ui::VexmoorUISystem>();
  tutorial::TutorialProgressService progress;
};

// Takes both labs through unbuilt, building and built. 5A changes to true as soon as building
// starts, 6A not until the lab is built, and each B variant is checked against its partner.
TEST_F(ConditionsWorld, TheLabPairsTellABuildingLabApart) {
  auto& a5 = Make<Tutorial5AConditions>();
  auto& b5 = Make<Tutorial5BConditions>();
  auto& a6 = Make<Tutorial6AConditions>();
  auto& b6 = Make<Tutorial6BConditions>();
  EXPECT_FALSE(a5.ShouldStart() || b5.ShouldStart() || a6.ShouldStart() || b6.ShouldStart()) << "nobody carries clues";

  Carry("dna");
  EXPECT_FALSE(b5.ShouldStart() || b6.ShouldStart()) << "clues of another type do not count";
  Carry("fingerprint");
  Carry("trace");
  EXPECT_FALSE(a5.ShouldStart());
  EXPECT_TRUE(b5.ShouldStart());
  EXPECT_FALSE(a6.ShouldStart());
  EXPECT_TRUE(b6.ShouldStart());

  StartBuilding(fingerprint);
  StartBuilding(trace);
  ASSERT_TRUE(fingerprint->Build()->IsBuilding());
  EXPECT_TRUE(a5.ShouldStart()) << "a fingerprint lab being built counts";
  EXPECT_FALSE(b5.ShouldStart());
  EXPECT_FALSE(a6.ShouldStart()) << "a trace lab being built does not";
  EXPECT_TRUE(b6.ShouldStart());

  // Ends the building at once instead of letting the duration pass.
  fingerprint->Build()->FinishBuildingProcess();
  trace->Build()->FinishBuildingProcess();
  ASSERT_TRUE(trace->IsBuilt());
  EXPECT_TRUE(a5.ShouldStart());
  EXPECT_TRUE(a6.ShouldStart());
  EXPECT_FALSE(b6.ShouldStart());
}

TEST_F(ConditionsWorld, WithoutTheLabTheLabConditionsAnswerFalse) {
  // A second world without labs. The detectives still carry matching clues, so the absent lab is
  // the reason for the false answers.
  GameZoneWorld empty;
  Carry("fingerprint");
  Carry("trace");
  for (tutorial::TutorialConditions* c : std::vector<tutorial::TutorialConditions*>{
           &Make<Tutorial5AConditions>(), &Make<Tutorial5BConditions>(), &Make<Tutorial6AConditions>(),
           &Make<Tutorial6BConditions>()}) {
    // Injecting again replaces the zones that Make supplied. The cast is needed because
    // InjectDependencies is not part of TutorialConditions, and it is valid because the list holds
    // game conditions alone.
    static_cast<GameConditionsBase*>(c)->InjectDependencies(&ui, &detectives, &empty.zones, nullptr, &progress);
    EXPECT_FALSE(c->ShouldStart());
  }
}

TEST_F(ConditionsWorld, AVariantCountsAsDoneOnceItsAlternativeIsCompleted) {
  // The name has a space while the record below says TUTORIAL5A, so the alternative has to be
  // looked up by its derived id, not by its object name.
  engine::GameObject& other = scene.CreateObject("TUTORIAL 5A");
  other.AddComponent<tutorial_txtcommands::TxtTutorialController>();
  auto& b5 = Make<Tutorial5BConditions>();
  EXPECT_FALSE(b5.ShouldBeCompleted()) << "no alternative set";
  b5._alternativeTutorial = engine::WeakRef<engine::GameObject>(&other);
  EXPECT_FALSE(b5.ShouldBeCompleted());
  progress.Complete("TUTORIAL5A");
  EXPECT_TRUE(b5.ShouldBeCompleted());
  EXPECT_FALSE(Make<Tutorial7Conditions>().ShouldStart()) << "no inspectors system, no inspector";
  EXPECT_TRUE(Make<Tutorial1Conditions>().ShouldStart());
}

}  // namespace
}  // namespace zentaro::vexmoor::tutorials::services

#include "tests/ui/UIFixture.h"
#include "ui/screens/cases/CasePopups.h"

namespace zentaro::vexmoor::tutorials::services {
namespace {

// The menu tests over a real menu stack: any menu blocks the bureau's tutorials, and the menu
// tutorials start only under their own menu.
class MenuConditions : public core::ui::testing::UIFixture {
 protected:
  // The fixture keeps ownership of the stage controller and the UI system just gets its pointer.
  // The case completion controller is left null on purpose, to cover a condition whose menu has no
  // controller.
  MenuConditions() {
    ui.InjectDependencies(input);
    stageController = std::make_unique<ui::StageCompletionMenuController>(&stage, &ui, nullptr);
    ui.stageCompletionMenuController = stageController.get();
    ui.caseCompletionMenuController = nullptr;
  }
  template <class C>
  C& Make() {
    auto& c = scene.CreateObject("Conditions").AddComponent<C>();
    // Only the UI system is supplied; conditions made here must give their answer without
    // detectives, zones or progress.
    c.InjectDependencies(&ui, nullptr, nullptr, nullptr, nullptr);
    return c;
  }
  ui::VexmoorUISystem& ui = scene.CreateObject("VexmoorUI").AddComponent<ui::VexmoorUISystem>();
  ui::StageCompletionMenu& stage = MakeMenu<ui::StageCompletionMenu>("StageCompletionMenu");
  core::ui::testing::TestMenu& other = MakeMenu("OtherMenu");
  std::unique_ptr<ui::StageCompletionMenuController> stageController;
};

TEST_F(MenuConditions, AnyMenuOnTheStackBlocksTheBureausTutorialsAndMenuTutorialsNeedTheirOwn) {
  auto& stageTutorial = Make<Tutorial2Conditions>();
  auto& caseTutorial = Make<Tutorial3Conditions>();
  auto& inspectors = Make<Tutorial7Conditions>();
  EXPECT_FALSE(stageTutorial.ShouldStart());
  EXPECT_FALSE(caseTutorial.ShouldStart()) << "no controller, no menu";

  ui.ShowMenu(&other);
  Seconds(1);
  // Makes sure the menu has really reached the stack, so the false answers that follow are given
  // with a menu present.
  ASSERT_TRUE(ui.HasCurrentMenuInStack());
  EXPECT_FALSE(stageTutorial.ShouldStart()) << "another menu on top";
  EXPECT_FALSE(inspectors.ShouldStart());
  EXPECT_FALSE(Make<Tutorial5AConditions>().ShouldStart());
  EXPECT_FALSE(Make<Tutorial6BConditions>().ShouldStart());

  // Shown while the other menu has not been closed. The stage tutorial becomes due all the same,
  // so an additional menu lower in the stack does not hold it back.
  ui.ShowMenu(&stage);
  Seconds(1);
  EXPECT_TRUE(stageTutorial.ShouldStart());
  EXPECT_FALSE(caseTutorial.ShouldStart());
}

}  // namespace
}  // namespace zentaro::vexmoor::tutorials::services
