// The state-machine tutorials: progress that only rises and is sent to the server, step
// reports, where a run resumes, the finish and the skip, the input filter, the user record's
// flag and the two start-up tasks.
#include "scripts/tutorials/StateMachineTutorials.h"

#include <gtest/gtest.h>

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/engine/Engine.h"
#include "platform/fsm/Graph.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/TemplateCalls.h"
#include "server/user/UserModel.h"
#include "tests/server/CapturedCalls.h"
#include "tests/support/RecordingAnalytics.h"
#include "ui/framework/core/FilteredInput.h"

namespace zentaro::core::tutorial {
namespace {

using networking::testing::CapturedCalls;
using networking::testing::RecordingAnalytics;

// A step that resumes when the test says so and notes its skip.
class TestStep final : public ResumableTutorialStep {
 public:
  // The machine creates its steps by type name from the graph, so a test has no instance to set up
  // beforehand. The lists are static for that reason, and the fixture clears them before each
  // test.
  static inline std::vector<int32_t> resumable;
  static inline std::vector<int32_t> skipped;
  bool ShouldResume() override {
    return std::find(resumable.begin(), resumable.end(), tutorialStep.Get()) != resumable.end();
  }
  // Notes are added in the order of the calls, so the list also shows in which order steps were
  // skipped.
  void SkipTutorialStep() override { skipped.push_back(tutorialStep.Get()); }
};

// Counts completions and every analytics record of the tutorial kind.
class TutorialAnalytics final : public analytics::IAnalyticsProvider {
 public:
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  // A completion is noted by its tutorial id and then passed on like any other event, so the
  // recorder sees the full stream and its answer is the one returned.
  bool SendEvent(const analytics::IEvent& e) override {
    if (const auto* done = dynamic_cast<const analytics::TutorialCompletionEvent*>(&e)) completions.push_back(done->tutorialId);
    return designs.SendEvent(e);
  }
  std::vector<std::string> completions;
  RecordingAnalytics designs;
};

// Sits on the tutorial's own object, where the controller asks it whether the tutorial may be
// enabled. It agrees until a test clears `allow`.
class Veto final : public engine::Component, public ITutorialCondition {
 public:
  bool CanEnableTutorial() override { return allow; }
  bool allow = true;
};

class StateMachineTutorialsTest : public ::testing::Test {
 protected:
  StateMachineTutorialsTest() {
    services.engine = &calls;
    RegisterStateMachineTutorialActions(engine::fsm::ActionRegistry::Default());
    // The default registry is shared by the tests of the process, so the step type is registered
    // once and found there by later tests.
    if (!engine::fsm::ActionRegistry::Default().Has("TestStep"))
      engine::fsm::ActionRegistry::Default().Register<TestStep>("TestStep");
    TestStep::resumable.clear();
    TestStep::skipped.clear();
  }

  // A tutorial "T1" on its own object with a machine of `states`.
  TutorialController& Make(const nlohmann::json& states) {
    // The machine and its graph are in place before the controller is added, and the id is set
    // before anything asks for progress, because the record names "tutorial_T1" and
    // "tutorial_track_T1" are made from it. The last argument of the injection marks a debug
    // build.
    engine::GameObject& object = scene.CreateObject("Tutorial");
    auto& machine = object.AddComponent<engine::fsm::MachineComponent>();
    machine.Load(engine::fsm::Graph::FromJson({{"name", "T1"}, {"states", states}}, "test"));
    auto& controller = object.AddComponent<TutorialController>();
    controller.tutorialId = "T1";
    controller.InjectDependencies(&user, &input, &analytics, &dynamicModel, &factory, &settings, true);
    controller.finishCallback = [this] { ++finished; };
    return controller;
  }
  // Writes the local record directly. Setting progress on a tutorial merely sends a call, so a
  // test that needs a stored level has to put it there with this.
  void Record(const std::string& id, int32_t level) {
    auto record = std::make_shared<data::ProgressDynamicModel>();
    record->id = id;
    record->currentLevel = level;
    dynamicModel.SetProgress(id, record);
  }
  // The progress calls sent, as "chapter=level".
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const auto& call : calls.calls)
      out.push_back(call->callParameters.at("chapter").get<std::string>() + "=" +
                    std::to_string(call->callParameters.at("current_level").get<int32_t>()));
    return out;
  }
  // Gives each step report as its name and two categories, for example "3 Tutorial/T1". A report
  // with fewer than two categories would throw here.
  std::vector<std::string> Steps() const {
    std::vector<std::string> out;
    for (const auto& d : analytics.designs.designs) out.push_back(d.Name + " " + d.Categories.at(0) + "/" + d.Categories.at(1));
    return out;
  }

  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  CapturedCalls calls;
  // Built before the factory and the creator below, which are handed references to it and to each
  // other. The constructor fills in the engine later, before a call is made.
  networking::CallServices services;
  networking::CallFactory factory;
  networking::CallProgressSet::Factory creator{factory, services};
  networking::UserModel user;
  ui::FilteredInputModule input;
  TutorialAnalytics analytics;
  json::JsonSystem json;
  data::GameDynamicModel dynamicModel{json};
  GameSettings settings;
  int finished = 0;
};

TEST_F(StateMachineTutorialsTest, ProgressOnlyRisesAndStopsAtCompletion) {
  auto& tutorial = Make(nlohmann::json::array({{{"name", "A"}}}));
  EXPECT_EQ(tutorial.GetProgress(), -1) << "no record yet";
  EXPECT_TRUE(tutorial.CanBeEnabled());

  struct Case {
    int32_t stored, asked;
    bool sent;
  };
  // A call goes out when the asked level is above the stored one: 7 to 100000 is sent, while 7 to
  // 5, 7 to 7 and everything from 100000 are not.
  const std::vector<Case> cases = {{-1, 3, true},     {7, 5, false},   {7, 7, false},
                                   {7, 100000, true}, {100000, 9, false}, {100000, 100000, false}};
  for (const Case& c : cases) {
    calls.calls.clear();
    // A stored level of -1 stands for having no record. That case has to stay first, since the
    // records written by the later ones remain.
    if (c.stored >= 0) Record("tutorial_T1", c.stored);
    EXPECT_EQ(tutorial.SetProgress(c.asked), c.sent) << c.stored << " -> " << c.asked;
    EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u) << c.stored << " -> " << c.asked;
  }
  EXPECT_EQ(dynamicModel.GetProgressLevel("tutorial_T1"), 100000) << "the call alone changes nothing locally";
  EXPECT_TRUE(tutorial.IsTutorialCompleted());
  EXPECT_FALSE(tutorial.CanBeEnabled()) << "a completed tutorial is never enabled again";
}

TEST_F(StateMachineTutorialsTest, StepsAreReportedOnceEachFromTheLastTrackedOne) {
  auto& tutorial = Make(nlohmann::json::array({
      {{"name", "Zero"}, {"actions", {{{"type", "TrackTutorialStep"}, {"params", {{"tutorialStep", 0}}}}}}},
      {{"name", "Five"}, {"actions", {{{"type", "TrackTutorialStep"}, {"params", {{"tutorialStep", 5}}}}}}},
      {{"name", "Four"}, {"actions", {{{"type", "TrackTutorialStep"}, {"params", {{"tutorialStep", 4}}}}}}},
  }));
  tutorial.Fsm();
  tutorial.Machine()->EnableAt("Zero");
  // From -1 the steps to report are those from 0 to 0, so a single one.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"0 Tutorial/T1"})) << "nothing tracked starts at -1";
  EXPECT_EQ(Sent(), (std::vector<std::string>{"tutorial_track_T1=0"}));

  Record("tutorial_track_T1", 2);
  analytics.designs.designs.clear();
  calls.calls.clear();
  // The machine is stopped first so that EnableAt enters the next state afresh and runs its
  // tracking action.
  tutorial.Machine()->Disable();
  tutorial.Machine()->EnableAt("Five");
  // The record says 2, so reaching step 5 reports 3, 4 and 5 one by one. The server gets a single
  // call with the last of them.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"3 Tutorial/T1", "4 Tutorial/T1", "5 Tutorial/T1"}));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"tutorial_track_T1=5"}));

  Record("tutorial_track_T1", 5);
  analytics.designs.designs.clear();
  calls.calls.clear();
  tutorial.Machine()->Disable();
  tutorial.Machine()->EnableAt("Four");
  // Step 4 lies below the recorded 5, so it is neither reported nor sent.
  EXPECT_TRUE(Steps().empty());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(StateMachineTutorialsTest, ARunResumesAtItsEarliestResumableStepAndFinishesWithTheRecordCleared) {
  auto& tutorial = Make(nlohmann::json::array({
      {{"name", "Intro"},
       {"actions", {{{"type", "TestStep"}, {"params", {{"tutorialStep", 1}}}}, {{"type", "PlaySound"}}}},
       {"transitions", {{{"event", "FINISHED"}, {"to", "Tap"}}}}},
      {{"name", "Tap"},
       {"actions",
        {{{"type", "TestStep"}, {"params", {{"tutorialStep", 3}}}},
         {{"type", "FilterInput"},
          {"params", {{"clickableObject", "ShopButton"}, {"clickableWithoutCallbackObjects", {"Header"}}}}}}},
       {"transitions", {{{"event", "OnTouchHandled"}, {"to", "Done"}}}}},
      {{"name", "Later"}, {"actions", {{{"type", "TestStep"}, {"params", {{"tutorialStep", 2}}}}}}},
      {{"name", "Done"},
       {"actions", {{{"type", "SetTutorialProgress"}, {"params", {{"progressLevel", 100000}}}}}},
       {"transitions", {{{"event", "FINISHED"}, {"to", "End"}}}}},
      {{"name", "End"}, {"actions", {{{"type", "FinishTutorial"}}}}},
  }));
  // "Intro" stops at its sound, "Tap" at its filter; "Later" is wholly resumable steps.
  TestStep::resumable = {1, 2, 3};
  tutorial.Enable();
  ASSERT_TRUE(tutorial.isRunning());
  // Intro and Tap each hold an action that is not a resumable step, so they can't be resumed at
  // even though their steps 1 and 3 say yes. That leaves Later with step 2.
  EXPECT_EQ(tutorial.Machine()->CurrentState(), "Later");
  EXPECT_TRUE(user.isTutorialRunning);
  EXPECT_EQ(user.currentTutorialId.value_or(""), "T1");

  // Later has no transition to leave by, so the test moves the machine to Tap by hand to follow
  // the rest of the run.
  tutorial.Machine()->Disable();
  tutorial.Machine()->EnableAt("Tap");
  EXPECT_EQ(input.clickableObject.value_or(""), "ShopButton");
  ASSERT_TRUE(input.clickableWithoutCallbackObjects.has_value());
  EXPECT_EQ(*input.clickableWithoutCallbackObjects, (std::vector<std::string>{"Header"}));
  ASSERT_TRUE(input.onTouchHandled);
  // Calls a copy, because the finish clears input.onTouchHandled while the handler is still
  // running. Calling the member itself would destroy the function during its own call.
  ui::FilteredInputModule::OnTouchHandled{input.onTouchHandled}();

  // The whole chain runs inside that one call: the touch leads to Done, which sends 100000, its
  // FINISHED leads to End, and End finishes the tutorial.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"tutorial_T1=100000"}));
  EXPECT_EQ(analytics.completions, (std::vector<std::string>{"T1"}));
  EXPECT_FALSE(tutorial.isRunning());
  EXPECT_FALSE(tutorial.Machine()->IsEnabled());
  EXPECT_FALSE(tutorial.Fsm()->Enabled());
  EXPECT_FALSE(user.isTutorialRunning);
  EXPECT_FALSE(user.currentTutorialId.has_value());
  // A filter left behind would keep the rest of the interface from being pressed after the
  // tutorial is over.
  EXPECT_FALSE(input.clickableObject.has_value()) << "the finish lifts the filter";
  EXPECT_FALSE(input.onTouchHandled);
  EXPECT_EQ(finished, 1);
}

TEST_F(StateMachineTutorialsTest, WithNothingToResumeEnableCompletesTheTutorialAtOnce) {
  auto& tutorial = Make(nlohmann::json::array({{{"name", "Only"}, {"actions", {{{"type", "PlaySound"}}}}}}));
  // PlaySound is not a resumable step, so there is no state to start at. Enabling then sends the
  // completed level, reports the completion and calls the finish callback without the tutorial
  // ever being left running.
  tutorial.Enable();
  EXPECT_FALSE(tutorial.isRunning());
  EXPECT_FALSE(user.isTutorialRunning);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"tutorial_T1=100000"}));
  EXPECT_EQ(analytics.completions, (std::vector<std::string>{"T1"}));
  EXPECT_EQ(finished, 1);
}

TEST_F(StateMachineTutorialsTest, SkipSkipsFromTheEarliestResumableStepAndFinishes) {
  auto& tutorial = Make(nlohmann::json::array({
      {{"name", "A"}, {"actions", {{{"type", "TestStep"}, {"params", {{"tutorialStep", 1}}}}}}},
      {{"name", "B"}, {"actions", {{{"type", "TestStep"}, {"params", {{"tutorialStep", 4}}}}}}},
      {{"name", "C"}, {"actions", {{{"type", "TestStep"}, {"params", {{"tutorialStep", 2}}}}}}},
      {{"name", "End"}, {"actions", {{{"type", "FinishTutorial"}}}}},
  }));
  // Earliest means the order of the states, not the step numbers: B with step 4 comes before C
  // with step 2. Skipping starts at B and goes on through C.
  TestStep::resumable = {2, 4};
  // The user record and the filter are set by hand because the tutorial is skipped without having
  // been enabled. The skip must clear them all the same.
  user.isTutorialRunning = true;
  user.currentTutorialId = "T1";
  input.clickableObject = "X";
  tutorial.SkipTutorial();
  EXPECT_EQ(TestStep::skipped, (std::vector<int32_t>{4, 2})) << "step 1 lies before the earliest resumable one";
  EXPECT_FALSE(user.isTutorialRunning);
  EXPECT_FALSE(input.clickableObject.has_value());
  EXPECT_EQ(analytics.completions, (std::vector<std::string>{"T1"}));
}

TEST_F(StateMachineTutorialsTest, EnablingIsRefusedByAVetoAndByTheDebugSettingOnlyInADebugBuild) {
  auto& tutorial = Make(nlohmann::json::array({{{"name", "A"}}}));
  auto& veto = tutorial.GetGameObject().AddComponent<Veto>();
  veto.allow = false;
  EXPECT_FALSE(tutorial.CanBeEnabled());
  // The veto is lifted before the setting is turned on, so each refusal has a single cause.
  veto.allow = true;
  settings.TUTORIAL_DISABLED = true;
  EXPECT_FALSE(tutorial.CanBeEnabled());
  // Injects again with the debug flag off while TUTORIAL_DISABLED stays on, so the flag is the one
  // thing that changed.
  tutorial.InjectDependencies(&user, &input, &analytics, &dynamicModel, &factory, &settings, false);
  EXPECT_TRUE(tutorial.CanBeEnabled()) << "a release build ignores the setting";

  engine::GameObject& bare = scene.CreateObject("NoMachine");
  // This object has no machine component, so there is nothing to run and enabling is refused.
  auto& none = bare.AddComponent<TutorialController>();
  none.tutorialId = "T2";
  none.InjectDependencies(&user, &input, &analytics, &dynamicModel, &factory, &settings, false);
  EXPECT_FALSE(none.CanBeEnabled());
}

TEST_F(StateMachineTutorialsTest, DisableClearsTheUserRecordOnlyWhenItNamesThisTutorial) {
  auto& tutorial = Make(nlohmann::json::array({{{"name", "A"}, {"actions", {{{"type", "PlaySound"}}}}}}));
  user.isTutorialRunning = true;
  user.currentTutorialId = "OTHER";
  // Another tutorial may be the one running, so disabling this one must not clear a record that
  // names "OTHER".
  tutorial.Disable();
  EXPECT_TRUE(user.isTutorialRunning);
  EXPECT_EQ(user.currentTutorialId.value_or(""), "OTHER");
  user.currentTutorialId = "T1";
  tutorial.Disable();
  EXPECT_FALSE(user.isTutorialRunning);
}

TEST_F(StateMachineTutorialsTest, TheInitTaskCompletesAtOnceForACompletedTutorialElseWhenItEnds) {
  auto& tutorial = Make(nlohmann::json::array({
      {{"name", "A"}, {"actions", {{{"type", "TestStep"}, {"params", {{"tutorialStep", 1}}}}}},
       {"transitions", {{{"event", "GO"}, {"to", "End"}}}}},
      {{"name", "End"}, {"actions", {{{"type", "FinishTutorial"}}}}},
  }));
  TestStep::resumable = {1};
  auto& task = scene.CreateObject("Init").AddComponent<TaskInitTutorial>();
  // A weak reference: the task follows the tutorial without owning it.
  task.tutorial = engine::WeakRef<TutorialController>(&tutorial);
  task.WaitDependencies();
  EXPECT_TRUE(tutorial.isRunning());
  EXPECT_FALSE(task.IsCompleted()) << "the task waits for the tutorial's end";
  // GO leads to End, whose action finishes the tutorial, and the task completes within this same
  // call.
  tutorial.Machine()->SendEvent("GO");
  EXPECT_TRUE(task.IsCompleted());

  // The finish changed no local record, so the completed level is written here before a second
  // task looks at it.
  Record("tutorial_T1", 100000);
  auto& again = scene.CreateObject("Init2").AddComponent<TaskInitTutorial>();
  again.tutorial = engine::WeakRef<TutorialController>(&tutorial);
  // Empties the list so that the check below sees calls made by the second task alone.
  calls.calls.clear();
  again.WaitDependencies();
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_FALSE(tutorial.isRunning());
  EXPECT_TRUE(Sent().empty()) << "a completed tutorial is not touched";
}

TEST_F(StateMachineTutorialsTest, StopAllDisablesTheTutorialOfEveryInitTask) {
  auto& tutorial = Make(nlohmann::json::array({{{"name", "A"}, {"actions", {{{"type", "TestStep"}, {"params", {{"tutorialStep", 1}}}}}}}}));
  TestStep::resumable = {1};
  auto& init = scene.CreateObject("Init").AddComponent<TaskInitTutorial>();
  init.tutorial = engine::WeakRef<TutorialController>(&tutorial);
  init.WaitDependencies();
  // Stops the test here if the run never began, since the checks for a stopped tutorial would then
  // pass without proving anything.
  ASSERT_TRUE(tutorial.isRunning());
  auto& stop = scene.CreateObject("Stop").AddComponent<TaskStopAllTutorials>();
  // The stopping task is given no tutorial. It reaches this one through the init task in the
  // scene, so a tutorial needs such a task to be stopped this way.
  stop.WaitDependencies();
  EXPECT_TRUE(stop.IsCompleted());
  EXPECT_FALSE(tutorial.isRunning());
  EXPECT_FALSE(tutorial.Machine()->IsEnabled());
  EXPECT_FALSE(user.isTutorialRunning);
}

}  // namespace
}  // namespace zentaro::core::tutorial
