// The restart manager's three triggers (sync errors, a long stay in the background, a long
// time without touch) and the kernel's own steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "kernel/scenes/KernelTasks.h"
#include "kernel/scenes/RestartManager.h"
#include "platform/engine/ApplicationPause.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace zentaro::core {
namespace {

// Server time that moves only when a test changes now. It is separate from the engine's clock, so
// time in the background and time without touch can be advanced independently.
struct FakeClock final : Secondary::IRestartServerClock {
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + std::chrono::hours(1000);
  std::chrono::system_clock::time_point GetServerTime() const override { return now; }
};

struct FakeUser final : Secondary::IRestartUserRecord {
  bool tutorial = false;
  bool IsTutorialRunning() const override { return tutorial; }
};

// Counts the starts of the manager it sits under.
class CountingTask : public Task {
 public:
  int starts = 0;

 protected:
  // Completes within the start itself, so a run does not stay open on this step and a later
  // restart can start it again.
  void DoStart() override {
    ++starts;
    Complete();
  }
};

// Sets both limits to 60 seconds and gives the manager two separate task trees, each with its own
// counting step. The starts of those steps tell a restart from an inactivity run.
class RestartManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.maxMinimizedDuration = 60;
    settings.maxInactivityDuration = 60;
    restart = MakeTasks("Restart");
    inactivity = MakeTasks("Inactivity");
    manager = &scene.CreateObject("RestartManager").AddComponent<RestartManager>();
    manager->restartTasks = engine::WeakRef<TaskManager>(restart.manager);
    manager->inactivityTasks = engine::WeakRef<TaskManager>(inactivity.manager);
    manager->SetTouchInput(&input);
    manager->SetServices(&controller, &settings, &clock, &user);
    // A frame of zero seconds takes the new components through an update while engine time stays
    // at 0.
    Frame();
  }

  // Plain pointers to components owned by objects in the scene; they are valid as long as those
  // objects live.
  struct Tasks {
    TaskManager* manager = nullptr;
    CountingTask* task = nullptr;
  };
  Tasks MakeTasks(const std::string& name) {
    engine::GameObject& root = scene.CreateObject(name);
    Tasks t;
    t.manager = &root.AddComponent<TaskManager>();
    t.manager->SetBus(&local);
    t.manager->SetSettings(&taskSettings);
    // The counting step below is created on a child of this container object, not on the container
    // itself.
    t.manager->taskContainer = engine::WeakRef<engine::GameObject>(&root);
    t.task = &root.CreateChild("Step").AddComponent<CountingTask>();
    t.task->SetSettings(&taskSettings);
    return t;
  }
  // One frame of `seconds` with the pointer's events of that frame.
  void Frame(float seconds = 0.0f, bool press = false, bool release = false) {
    // The input frame is opened first, then gets its events, and the engine step comes last so
    // that the manager sees them in the same frame.
    input.BeginFrame();
    if (press) input.InjectTouchDown(0, {10, 10});
    if (release) input.InjectTouchUp(0, {10, 10});
    engine.Step(seconds);
  }
  // Advances in frames of one second, so a fraction is rounded up: Idle(2.5f) would step three
  // times.
  void Idle(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f) Frame(1.0f);
  }
  // Only the server clock moves between the two notifications. Engine time stands still, so the
  // stay does not count as time without touch.
  void Background(int seconds) {
    engine::ApplicationPause::Default().Notify(true);
    clock.now += std::chrono::seconds(seconds);
    engine::ApplicationPause::Default().Notify(false);
  }

  MessageBus local;
  MessageBusController controller{&local};
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Scene& scene = engine.Scenes().CreateScene("Kernel");
  TaskManagerSettings taskSettings;
  KernelSettings settings;
  FakeClock clock;
  FakeUser user;
  engine::input::TouchInput input;
  Tasks restart, inactivity;
  RestartManager* manager = nullptr;
};

TEST_F(RestartManagerTest, BackgroundStayOfTheLimitRestartsAndShorterOnesResetTheTouchTime) {
  Idle(30);
  // One second under the limit: no restart, but the return sets the last touch to the current
  // engine time, which Idle brought to 30.
  Background(59);
  Frame();
  EXPECT_EQ(restart.task->starts, 0);
  EXPECT_FLOAT_EQ(manager->LastTouchTime(), 30.0f);
  // A stay equal to the limit is already enough, so the bound is inclusive.
  Background(60);
  Frame();
  EXPECT_EQ(restart.task->starts, 1);
  EXPECT_TRUE(manager->IsInactivityCheckDisabled());
  // The switch turns the check off, and each restart turns it back on.
  manager->isMinimizedCheckDisabled = true;
  Background(600);
  Frame();
  // Ten times the limit changes nothing while the switch is set, so the count is still the 1 from
  // before.
  EXPECT_EQ(restart.task->starts, 1);
  manager->Restart();
  EXPECT_FALSE(manager->isMinimizedCheckDisabled);
}

TEST_F(RestartManagerTest, RepeatedPauseStatesAreIgnoredAndTheFirstReturnNeverRestarts) {
  engine::ApplicationPause::Default().Notify(false);  // back without ever leaving
  EXPECT_EQ(restart.task->starts, 0);
  engine::ApplicationPause::Default().Notify(true);
  clock.now += std::chrono::seconds(50);
  engine::ApplicationPause::Default().Notify(true);  // does not move the pause time
  clock.now += std::chrono::seconds(10);
  engine::ApplicationPause::Default().Notify(false);
  Frame();
  // The stay is measured from the first pause: 50 + 10 = 60 reaches the limit. Had the repeated
  // pause moved the start, just 10 seconds would count.
  EXPECT_EQ(restart.task->starts, 1);
}

TEST_F(RestartManagerTest, SyncErrorReachesTheManagerOnlyThroughTheController) {
  // Sent straight to the local bus, the event must not cause a restart, although the controller
  // was built on that same bus.
  local.Notify(SyncErrorEvent(3));
  Frame();
  EXPECT_EQ(restart.task->starts, 0);
  controller.Notify(SyncErrorEvent(3));
  Frame();
  EXPECT_EQ(restart.task->starts, 1);
}

TEST_F(RestartManagerTest, InactivityWaitsForNoTouchNoHoldAndNoTutorial) {
  // Twice the limit passes here, so a watch that was switched on would have fired.
  Idle(120);
  EXPECT_EQ(inactivity.task->starts, 0);  // the watch starts switched off
  manager->SetInactivityCheckDisabled(false);
  // A finger held down for 90 s never counts; lifting it starts the count again.
  Frame(0, true);
  Idle(90);
  EXPECT_EQ(inactivity.task->starts, 0);
  Frame(0, false, true);
  // Counted from the release, 59 seconds is just short of the limit. The 90 seconds of holding add
  // nothing.
  Idle(59);
  EXPECT_EQ(inactivity.task->starts, 0);
  // While a tutorial runs nothing starts; the count goes on from the last touch.
  user.tutorial = true;
  // This brings the time since the release to 89 seconds, well past the limit, so the tutorial is
  // all that holds the start back.
  Idle(30);
  EXPECT_EQ(inactivity.task->starts, 0);
  user.tutorial = false;
  // Half a second is enough because the end of the tutorial does not reset the count: 89.5 seconds
  // have passed since the release.
  Frame(0.5f);
  EXPECT_EQ(inactivity.task->starts, 1);
  EXPECT_TRUE(manager->IsInactivityCheckDisabled());
  // The watch switched itself off when it fired, so another 200 idle seconds must not start the
  // step a second time.
  Idle(200);
  EXPECT_EQ(inactivity.task->starts, 1);
}

TEST_F(RestartManagerTest, EnableInactivityTaskStartsThePeriodNow) {
  Idle(100);
  auto& enable = scene.CreateObject("Enable").AddComponent<TaskEnableInactivityCheck>();
  engine::DiContainer container;
  container.Bind<RestartManager>().FromInstance(manager);
  // Injection has to come before WaitDependencies, which starts the task and needs the manager
  // bound above.
  container.Inject(enable);
  enable.SetSettings(&taskSettings);
  enable.WaitDependencies();
  EXPECT_TRUE(enable.IsCompleted());
  EXPECT_FALSE(manager->IsInactivityCheckDisabled());
  // The period begins at the moment of enabling. If the 100 idle seconds before it counted, the
  // limit of 60 would already be exceeded.
  EXPECT_FLOAT_EQ(manager->LastTouchTime(), 100.0f);
}

// ---- the kernel's steps ----

class KernelTasksTest : public ::testing::Test {
 protected:
  // Makes a task that stands alone, without a TaskManager. The tests therefore start it themselves
  // by calling WaitDependencies.
  template <class T>
  T& Make(const std::string& name) {
    auto& task = scene.CreateObject(name).AddComponent<T>();
    task.SetSettings(&taskSettings);
    return task;
  }
  void Frame(float seconds = 0.1f) { engine.Step(seconds); }

  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Scene& scene = engine.Scenes().CreateScene("Kernel");
  TaskManagerSettings taskSettings;
};

TEST_F(KernelTasksTest, UnloadOfASceneThatIsNotLoadedCompletesAtOnce) {
  auto& unload = Make<TaskUnloadScene>("Unload");
  unload.sceneName = "Nowhere";
  unload.WaitDependencies();
  // No frame has been stepped, so with nothing to unload the task finishes within the call.
  EXPECT_TRUE(unload.IsCompleted());
  engine.Scenes().CreateScene("Extra");
  auto& second = Make<TaskUnloadScene>("Unload2");
  second.sceneName = "Extra";
  second.WaitDependencies();
  // Unlike the first case, a loaded scene is given two frames to go away before the result is
  // checked.
  Frame();
  Frame();
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_FALSE(engine.Scenes().IsLoaded("Extra"));
}

TEST_F(KernelTasksTest, WaitCountsScaledSeconds) {
  auto& wait = Make<TaskWait>("Wait");
  wait.secondsToWait = 1.0f;
  wait.WaitDependencies();
  // Five frames make 0.5 seconds, half of the wait. The seven below bring it to 1.2, far enough
  // past 1.0 that rounding in the sums of 0.1 cannot matter.
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  EXPECT_FALSE(wait.IsCompleted());
  for (int i = 0; i < 7; ++i) Frame(0.1f);
  EXPECT_TRUE(wait.IsCompleted());
}

// Records each language asked for and returns the prepared answer, so a test can make a switch
// fail and still count the attempts.
struct RecordingTexts final : engine::text::ILocalization {
  std::vector<engine::text::eLanguageCode> switches;
  bool answer = true;
  std::string Get(std::string_view key, std::string_view) const override { return std::string(key); }
  bool Has(std::string_view, std::string_view) const override { return false; }
  bool SwitchLanguage(engine::text::eLanguageCode code) override {
    switches.push_back(code);
    return answer;
  }
  bool HasLanguage() const override { return !switches.empty(); }
  engine::text::eLanguageCode CurrentLanguage() const override { return engine::text::eLanguageCode::EN; }
};

TEST_F(KernelTasksTest, LocaleSwitchesOncePerRunAndLogsAFailedSwitch) {
  KernelSettings settings;
  RecordingTexts texts;
  texts.answer = false;
  auto& locale = Make<TaskInitLocale>("Locale");
  locale.SetServices(&settings, &texts);
  std::vector<std::string> lines;
  int sink = engine::Log::AddSink([&](engine::eLogLevel, std::string_view text) { lines.emplace_back(text); });
  locale.WaitDependencies();
  // A failed switch is logged but does not hold up the kernel: the task completes all the same.
  EXPECT_TRUE(locale.IsCompleted());
  EXPECT_EQ(texts.switches.size(), 1u);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Local localization loading failed"), 1);
  // A restart completes it without switching again.
  locale.WaitDependencies();
  EXPECT_TRUE(locale.IsCompleted());
  EXPECT_EQ(texts.switches.size(), 1u);
  // The sink writes into the local vector, so it is removed while that vector still exists.
  engine::Log::RemoveSink(sink);
#ifndef NDEBUG
  // Checked only in builds without NDEBUG. It takes a new task, because the first one has already
  // made its single switch and would skip this one.
  auto& forced = Make<TaskInitLocale>("Forced");
  settings.forcedLanguage = LANGUAGE_CODE::JA;
  forced.SetServices(&settings, &texts);
  forced.WaitDependencies();
  EXPECT_EQ(texts.switches.back(), engine::text::eLanguageCode::JA);
#endif
}

}  // namespace
}  // namespace zentaro::core
