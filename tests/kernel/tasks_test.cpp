/*
 * Runs a task manager on a real engine with a hand-moved clock and checks when tasks start,
 * complete, stop and let the boot end. A test adds tasks below the container object, wires their
 * dependencies, calls StartTasks and then steps frames, because waiting tasks and the boot are
 * looked at by polls that need frames to run. What happened is read back from the shared journal,
 * the counters in the tasks, the loading events on the bus and the captured log. Frame time and
 * clock time are separate: frames carry the polls forward, the clock supplies the times in events
 * and log lines.
 */
#include "kernel/tasks/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "kernel/bus/Messages.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace zentaro::core {
namespace {

// Lives outside the fixture so that a task can write to it without a pointer to the test. SetUp
// empties it; otherwise the starts of an earlier test would upset the order checks.
std::vector<std::string> journal;

// Completes at once unless held; remembers its starts and stops.
class StepTask : public Task {
 public:
  // Read only inside DoStart, so a change after the start takes effect at the next one. A held
  // task stays open until the test calls Complete.
  bool hold = false;
  int starts = 0;
  // The manager also stops a task as part of starting it, so one start followed by one StopTask
  // counts 2.
  int stops = 0;
  bool waitForever = false;

 protected:
  void DoStart() override {
    ++starts;
    journal.push_back("start " + Name());
    // Takes precedence over hold: the early return skips Complete, which leaves the task open with
    // one running routine.
    if (waitForever) {
      (void)StartRoutine(Forever());
      return;
    }
    if (!hold) Complete();
  }
  void DoStop() override { ++stops; }

 private:
  // Has no end of its own, so its running count falls to zero only by cancellation. The wait in
  // each round hands control back to the engine; without it the loop would hang the frame.
  engine::Routine Forever() {
    while (true) co_await engine::NextFrame{};
  }
};

class TasksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    engine::Log::SetConsoleEnabled(false);
    manager = &root->AddComponent<TaskManager>();
    manager->SetBus(&bus);
    manager->SetSettings(&settings);
    // StartTasks collects the tasks below this object, which is why Add places its children there
    // by default.
    manager->taskContainer = root;
    bus.Subscribe<LoadingStartEvent>(this, [this](const LoadingStartEvent& e) { starts.push_back(e.startTime); });
    bus.Subscribe<LoadingEndEvent>(this, [this](const LoadingEndEvent& e) { ends.push_back(e); });
  }
  // The console switch is static state shared by the whole test program, so it has to be put back
  // for whatever runs next.
  void TearDown() override { engine::Log::SetConsoleEnabled(true); }

  // Passing another parent keeps the task out of the manager's container, so StartTasks does not
  // pick it up.
  StepTask& Add(const std::string& name, bool boot = false, engine::GameObject* parent = nullptr) {
    auto& task = (parent ? parent : root)->CreateChild(name).AddComponent<StepTask>();
    task.SetSettings(&settings);
    task.isBoot = boot;
    return task;
  }
  // The default step is shorter than the poll interval: one frame is too early and the second, at
  // 0.02 s, triggers the poll. Stepping does not move the manual clock.
  void Frame(float dt = 0.01f) { engine.Step(dt); }

  // Members are initialised in the order written: the engine takes the clock, the scene comes from
  // the engine and the root from the scene. Reordering them would use an object before it exists.
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Engine engine{engine::EngineOptions{clock}};
  engine::Scene& scene = engine.Scenes().CreateScene("Kernel");
  engine::GameObject* root = &scene.CreateObject("Tasks");
  TaskManagerSettings settings;
  MessageBus bus;
  TaskManager* manager = nullptr;
  std::vector<float> starts;
  std::vector<LoadingEndEvent> ends;
  engine::LogCapture log;
};

TEST_F(TasksTest, ReadyTasksStartInsideStartTasksInListOrderAndLateOnesAtTheirNextPoll) {
  StepTask& b = Add("B");
  StepTask& c = Add("C");
  StepTask& a = Add("A");
  b.dependencies.emplace_back(&a);  // A completes only after B's first check
  settings.enableTaskLogs = true;
  manager->StartTasks();
  EXPECT_EQ(journal, (std::vector<std::string>{"start C", "start A"}));
  std::vector<std::string> order;
  // Keeps the waiting and started lines and cuts the latter before their time, so the comparison
  // does not depend on the clock. A waiting line holds no " at ", so find returns npos and substr
  // keeps it whole.
  for (const auto& line : log.Lines())
    if (line.text.find("is now waiting") != std::string::npos || line.text.find(" started at ") != std::string::npos)
      order.push_back(line.text.substr(0, line.text.find(" at ")));
  EXPECT_EQ(order, (std::vector<std::string>{"#Tasks# Task B is now waiting for its dependencies to complete.",
                                             "#Tasks# Task C is now waiting for its dependencies to complete.",
                                             "#Tasks# C started", "#Tasks# Task A is now waiting for its dependencies to complete.",
                                             "#Tasks# A started"}))
      << "a ready task starts before the next one is looked at";
  EXPECT_EQ(b.starts, 0);
  Frame();
  EXPECT_EQ(b.starts, 0) << "the poll waits one interval";
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"start C", "start A", "start B"}));
  EXPECT_TRUE(c.IsCompleted());
}

TEST_F(TasksTest, EmptyAndDestroyedDependenciesCountAsComplete) {
  StepTask& gone = Add("Gone", false, &scene.CreateObject("Elsewhere"));
  StepTask& t = Add("T");
  t.dependencies = {engine::WeakRef<Task>(), engine::WeakRef<Task>(&gone)};
  // The task is neither started nor completed, so T can start only because a reference whose
  // target is destroyed no longer blocks.
  gone.hold = true;
  gone.GetGameObject().Destroy();
  manager->StartTasks();
  EXPECT_EQ(t.starts, 1);
}

TEST_F(TasksTest, ManagerWithoutBootTaskEndsItsBootOneIntervalAfterItsStart) {
  StepTask& never = Add("Never");
  never.hold = true;
  // A start time other than zero makes the end time and the duration differ, so a mix-up of the
  // two would show.
  clock->Advance(2.0);
  manager->StartTasks();
  ASSERT_EQ(starts, (std::vector<float>{2.0f}));
  EXPECT_TRUE(ends.empty());
  Frame();  // 0.01 s: before the interval
  EXPECT_FALSE(manager->bootCompleted());
  // Moves only the time that events report: the end comes at 2.0 + 0.5 = 2.5 with a delta of 0.5,
  // while the poll has still seen just 0.02 s of frames.
  clock->Advance(0.5);
  Frame();  // 0.02 s
  EXPECT_TRUE(manager->bootCompleted());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FLOAT_EQ(ends[0].endTime, 2.5f);
  EXPECT_FLOAT_EQ(ends[0].delta, 0.5f);
  EXPECT_EQ(ends[0].scene, "Kernel");
  EXPECT_FALSE(never.IsCompleted());
}

TEST_F(TasksTest, BootWaitsForEveryBootTaskAndProgressIsTheirShare) {
  StepTask& one = Add("One", true);
  StepTask& two = Add("Two", true);
  StepTask& three = Add("Three", true);
  // An open task that is not a boot task must neither hold up the boot nor count in its progress.
  Add("NotBoot").hold = true;
  one.hold = two.hold = three.hold = true;
  manager->StartTasks();
  EXPECT_FLOAT_EQ(manager->GetBootProgress(), 0.0f);
  one.Complete();
  EXPECT_FLOAT_EQ(manager->GetBootProgress(), 1.0f / 3.0f);
  // Five frames make 0.05 s, enough for more than one poll, so the boot stays open because of the
  // held tasks and not for want of a look.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(manager->bootCompleted());
  two.Complete();
  three.SetProgress(0.5f);
  // One and Two count in full and Three by half: (1 + 1 + 0.5) / 3.
  EXPECT_FLOAT_EQ(manager->GetBootProgress(), 2.5f / 3.0f);
  three.Complete();
  EXPECT_FALSE(manager->bootCompleted()) << "boot completion is seen by the poll";
  Frame();
  Frame();
  EXPECT_TRUE(manager->bootCompleted());
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(TasksTest, RestartResetsEveryTaskAndPostsOneEndPerStart) {
  StepTask& boot = Add("Boot", true);
  StepTask& looping = Add("Looping");
  looping.waitForever = true;
  manager->StartTasks();
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(manager->bootCompleted());
  EXPECT_EQ(engine.Routines().RunningCount(&looping), 1u);

  // Set after the first run so that the second start leaves the task open; otherwise it would
  // complete again inside StartTasks and hide the reset.
  boot.hold = true;
  manager->StartTasks();
  EXPECT_FALSE(manager->bootCompleted());
  EXPECT_FALSE(boot.IsCompleted());
  EXPECT_FLOAT_EQ(boot.Progress(), 0.0f);
  EXPECT_EQ(boot.stops, 2) << "DoStop runs at every start";
  EXPECT_EQ(engine.Routines().RunningCount(&looping), 1u) << "the old routine was cancelled, a new one runs";
  EXPECT_EQ(starts.size(), 2u);
  boot.Complete();
  // No frame has run since the second start, so that run never gets to report its end. Boot is
  // held again and needs another Complete.
  manager->StartTasks();  // a third start before the second one's poll ended
  boot.Complete();
  // Leaves time for a leftover poll of the second run to post a surplus event. Three starts thus
  // give two ends, from the first run and the third.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(TasksTest, StopTasksResetsTasksButKeepsBootCompleted) {
  StepTask& boot = Add("Boot", true);
  StepTask& looping = Add("Looping");
  looping.waitForever = true;
  manager->StartTasks();
  Frame();
  Frame();
  ASSERT_TRUE(manager->bootCompleted());
  manager->StopTasks();
  EXPECT_TRUE(manager->bootCompleted());
  EXPECT_FALSE(boot.IsCompleted());
  EXPECT_EQ(engine.Routines().RunningCount(&looping), 0u);
  // The manager's own polling stops along with the routines of its tasks.
  EXPECT_EQ(engine.Routines().RunningCount(manager), 0u);
}

TEST_F(TasksTest, StopTaskResetsOneTaskAndCancelsItsRoutines) {
  StepTask& looping = Add("Looping");
  looping.waitForever = true;
  StepTask& done = Add("Done");
  manager->StartTasks();
  // Gives the task a progress other than zero, so the check for 0 after StopTask shows a real
  // reset.
  done.SetProgress(0.7f);
  done.Complete();
  ASSERT_EQ(engine.Routines().RunningCount(&looping), 1u);
  looping.StopTask();
  done.StopTask();
  EXPECT_EQ(engine.Routines().RunningCount(&looping), 0u);
  EXPECT_EQ(looping.stops, 2) << "once at the start, once now";
  EXPECT_FALSE(done.IsCompleted());
  EXPECT_FLOAT_EQ(done.Progress(), 0.0f);
}

TEST_F(TasksTest, BootProgressWithoutWeightIsZeroAndAManagerWithoutTasksEndsItsBoot) {
  StepTask& light = Add("Light", true);
  // The only boot task now weighs nothing, so the share would be 0 / 0 although the task is
  // complete.
  light.SetMaxProgress(0.0f);
  manager->StartTasks();
  ASSERT_TRUE(light.IsCompleted());
  EXPECT_FLOAT_EQ(manager->GetBootProgress(), 0.0f) << "no division by a zero weight";

  // Without a container the manager falls back on its list as it stands, so the list has to be
  // emptied too.
  manager->taskContainer = nullptr;
  manager->tasks.clear();
  manager->StartTasks();
  EXPECT_FLOAT_EQ(manager->GetBootProgress(), 0.0f);
  // A single step as long as the interval is enough for the poll. The first start had no frame, so
  // the one end event belongs to the second.
  Frame(0.02f);
  EXPECT_TRUE(manager->bootCompleted());
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(TasksTest, RunOnceTaskCompletesOnLaterStartsWithoutItsWork) {
  class Once : public StepTask {
   protected:
    void DoStart() override {
      // Set while the first run is under way: that run still does its work, and the next start
      // completes the task without calling DoStart.
      dontRunAgain = true;
      StepTask::DoStart();
    }
  };
  auto& once = root->CreateChild("Once").AddComponent<Once>();
  StepTask& after = Add("After");
  after.dependencies.emplace_back(&once);
  manager->StartTasks();
  manager->StartTasks();
  EXPECT_EQ(once.starts, 1);
  EXPECT_TRUE(once.IsCompleted());
  // The skipped task must still count as completed on the second run, or After would be left
  // waiting for it.
  EXPECT_EQ(after.starts, 2);
}

TEST_F(TasksTest, CacheableTaskCompletesAtOnceAfterItsFirstCompletion) {
  struct Cached : TaskCacheable {
    int work = 0;
    void DoStartCache() override { ++work; }
  };
  auto& cached = root->CreateChild("Cached").AddComponent<Cached>();
  manager->StartTasks();
  EXPECT_FALSE(cached.IsCompleted());
  // DoStartCache leaves the task open, so this call is what completes it. From then on a start
  // completes at once and the work counter stays at 1.
  cached.Complete();
  manager->StartTasks();
  EXPECT_TRUE(cached.IsCompleted());
  EXPECT_EQ(cached.work, 1);
}

TEST_F(TasksTest, TasksThatWaitForEachOtherNeverStart) {
  StepTask& a = Add("A", true);
  StepTask& b = Add("B");
  a.dependencies.emplace_back(&b);
  b.dependencies.emplace_back(&a);
  manager->StartTasks();
  // Twenty frames make 0.2 s, many polls long, so both tasks had ample chance to start. A is a
  // boot task, which keeps the boot open as well.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(a.starts + b.starts, 0);
  EXPECT_FALSE(manager->bootCompleted());
}

TEST_F(TasksTest, InactiveObjectsAreSkippedAndTheContainerListReplacesTheSceneList) {
  StepTask& off = Add("Off");
  off.GetGameObject().SetActive(false);
  StepTask& on = Add("On");
  StepTask& outside = Add("Outside", false, &scene.CreateObject("Other"));
  // Set by hand to show that StartTasks replaces it while a container is set. Of the three tasks
  // just On remains: Off is inactive and Outside has another parent.
  manager->tasks = {&outside};
  manager->StartTasks();
  EXPECT_EQ(off.starts, 0);
  EXPECT_EQ(outside.starts, 0);
  EXPECT_EQ(on.starts, 1);
  ASSERT_EQ(manager->Tasks().size(), 1u);
  EXPECT_EQ(on.GetTaskManager(), manager);

  manager->taskContainer = nullptr;  // then the scene-set list is used as it stands
  manager->tasks = {&outside};
  manager->StartTasks();
  EXPECT_EQ(outside.starts, 1);
}

TEST_F(TasksTest, EditingDependenciesAnswersWhetherTheListChangedAndLogsEitherWay) {
  StepTask& a = Add("A");
  StepTask& b = Add("B");
  EXPECT_TRUE(a.AddDependency(&b));
  // Edits are logged although the task log switch keeps its default, under which starts and
  // completions write nothing. A changed list and a refused edit carry different prefixes.
  EXPECT_TRUE(log.Contains("#Tasks# Task A now depends on B"));
  EXPECT_FALSE(a.AddDependency(&b));
  EXPECT_TRUE(log.Contains("#Tasks Editor# Task A already depends on B. Ignoring dependency addition"));
  EXPECT_EQ(a.dependencies.size(), 1u);
  EXPECT_TRUE(a.HasDependency(&b));
  EXPECT_TRUE(a.RemoveDependency(&b));
  EXPECT_TRUE(log.Contains("#Tasks# Task A no longer depends on B"));
  EXPECT_FALSE(a.RemoveDependency(&b));
  EXPECT_TRUE(log.Contains("#Tasks Editor# Task A does not depend on B. Ignoring remove."));
  EXPECT_TRUE(a.dependencies.empty());
}

TEST_F(TasksTest, TaskLogsAreWrittenOnlyWhenSwitchedOn) {
  StepTask& dep = Add("Dep");
  StepTask& t = Add("T", true);
  StepTask& late = Add("Late");
  dep.hold = true;
  late.dependencies.emplace_back(&dep);
  t.dependencies.emplace_back(&dep);
  manager->StartTasks();
  EXPECT_EQ(log.Count("#Tasks# "), 0u);

  // The manager and the tasks hold the address of these settings, so the switch reaches them
  // without being handed over again.
  settings.enableTaskLogs = true;
  log.Clear();
  clock->Advance(1.0);
  manager->StartTasks();
  // The second start is at 1.0, so Dep completes at 1.25 with a duration of 0.25. T starts in the
  // poll after that and completes in the same instant: duration 0, total 1.25 - 1 = 0.25.
  clock->Advance(0.25);
  dep.Complete();
  Frame(0.02f);
  for (const char* line : {
           "#Tasks# Task T is now waiting for its dependencies to complete.",
           "#Tasks# Task Dep has not yet finished, and is a dependency for task T",
           "#Tasks# Task T can't start because some dependencies have not completed.",
           "#Tasks# Dependencies for task T have completed and now can start.",
           "#Tasks# T started at 1.25",
           "#Tasks# T completed. Start: 1.25 Duration:0 IsBoot: True Total duration: 0.25",
           "#Tasks# Dep completed. Start: 1 Duration:0.25 IsBoot: False Total duration: 0.25",
       }) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
  // T and Late both wait for Dep, which gives the two lines.
  EXPECT_EQ(log.Count("can't start"), 2u) << "once per waiting task, not per poll";
}

}  // namespace
}  // namespace zentaro::core
