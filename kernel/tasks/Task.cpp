/*
 * Runs a graph of dependent steps by polling. A manager start resets each task and lets it poll
 * its dependencies; a task with none pending runs its work inside that same call, the others look
 * again after each interval. Completion is a flag that dependents and the manager's own boot poll
 * read on their next round, so nothing is pushed from one task to another. Once no boot task is
 * pending, the manager raises its flag, posts the end event and calls its hook, in that order.
 */
#include "kernel/tasks/Task.h"

#include <fmt/format.h>

#include <algorithm>

#include "kernel/bus/MessageBus.h"
#include "kernel/bus/Messages.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace zentaro::core {
namespace {

// Stands in when no settings were injected or set, so tasks built in code run with the struct's
// default interval and with logs off.
const TaskManagerSettings kDefaultSettings{};

// Seconds as the logs write them.
std::string Seconds(double seconds) { return fmt::format("{}", static_cast<float>(seconds)); }

}  // namespace

// ---- Task ----

void Task::Inject(engine::Injector& injector) { settings_ = injector.TryResolve<TaskManagerSettings>(); }

// Looked up on every use, so a settings pointer set while a poll runs takes effect from the next
// read.
const TaskManagerSettings& Task::Settings() const { return settings_ ? *settings_ : kDefaultSettings; }

double Task::Now() const { return GetTime().RealTimeSinceStart(); }

// The flag drops before DoStop runs, so a DoStop override already sees the task as not completed.
// Stopping the routines also ends a dependency poll still waiting and work started on this
// component.
void Task::Reset() {
  completed_ = false;
  progress_ = 0.0f;
  StopAllRoutines();
  DoStop();
}

void Task::StopTask() { Reset(); }

void Task::WaitDependencies() {
  if (Settings().enableTaskLogs)
    engine::Log::Info("#Tasks# Task " + Name() + " is now waiting for its dependencies to complete.");
  // Must come before the new poll starts: it stops the earlier one, which would otherwise start
  // the work a second time.
  Reset();
  (void)StartRoutine(PollDependencies());
}

// Takes the first pending entry in list order; the poll needs just one to keep waiting and to name
// it in the log.
const Task* Task::FirstIncompleteDependency() const {
  for (const auto& dependency : dependencies) {
    const Task* task = dependency.Get();
    if (task && !task->IsDestroyed() && !task->completed_) return task;
  }
  return nullptr;
}

// Ends only when no dependency is pending, so the graph must be free of cycles: two tasks that
// wait for each other would keep polling. The whole list is checked again each round, which lets
// dependencies be added or removed while the task waits.
engine::Routine Task::PollDependencies() {
  bool waited = false;
  while (const Task* pending = FirstIncompleteDependency()) {
    // Read once per round, so both log lines below follow the same setting.
    const bool logs = Settings().enableTaskLogs;
    if (logs)
      engine::Log::Info("#Tasks# Task " + pending->Name() + " has not yet finished, and is a dependency for task " +
                        Name());
    if (!waited && logs)
      engine::Log::Info("#Tasks# Task " + Name() + " can't start because some dependencies have not completed.");
    // Limits the "can't start" line to the first round, while the line naming the pending
    // dependency repeats each round.
    waited = true;
    co_await engine::WaitSeconds{Settings().checkCompletedTaskInterval};
  }
  if (Settings().enableTaskLogs)
    engine::Log::Info("#Tasks# Dependencies for task " + Name() + " have completed and now can start.");
  // Taken after the wait, so the duration logged by Complete covers the work and not the time
  // spent on dependencies.
  startTime_ = Now();
  TryStart();
}

void Task::TryStart() {
  if (Settings().enableTaskLogs) engine::Log::Info("#Tasks# " + Name() + " started at " + Seconds(startTime_));
  if (dontRunAgain)
    Complete();
  else
    DoStart();
}

// Dependents see the flag on their next poll. Overrides must end up here, as TaskCacheable does,
// or the task stays pending for its dependents and the boot.
void Task::Complete() {
  completed_ = true;
  progress_ = 1.0f;
  if (!Settings().enableTaskLogs) return;
  const double now = Now();
  // Without a manager the total is now - now, which logs 0.
  const TaskManager* manager = taskManager_.Get();
  engine::Log::Info("#Tasks# " + Name() + " completed. Start: " + Seconds(startTime_) +
                    " Duration:" + Seconds(now - startTime_) + " IsBoot: " + (isBoot ? "True" : "False") +
                    " Total duration: " + Seconds(now - (manager ? manager->startTime_ : now)));
}

bool Task::HasDependency(const Task* task) const {
  return std::any_of(dependencies.begin(), dependencies.end(), [&](const auto& d) { return d.Get() == task; });
}

namespace {
std::string NameOf(const Task* task) { return task ? task->ToString() : "null"; }
}  // namespace

bool Task::AddDependency(Task* task) {
  if (HasDependency(task)) {
    engine::Log::Warning("#Tasks Editor# Task " + ToString() + " already depends on " + NameOf(task) +
                         ". Ignoring dependency addition");
    return false;
  }
  dependencies.emplace_back(task);
  engine::Log::Info("#Tasks# Task " + ToString() + " now depends on " + NameOf(task));
  return true;
}

// Erases the first match only and keeps the order of the other entries.
bool Task::RemoveDependency(Task* task) {
  auto it = std::find_if(dependencies.begin(), dependencies.end(), [&](const auto& d) { return d.Get() == task; });
  if (it == dependencies.end()) {
    engine::Log::Warning("#Tasks Editor# Task " + ToString() + " does not depend on " + NameOf(task) +
                         ". Ignoring remove.");
    return false;
  }
  dependencies.erase(it);
  engine::Log::Info("#Tasks# Task " + ToString() + " no longer depends on " + NameOf(task));
  return true;
}

// ---- TaskCacheable ----

void TaskCacheable::DoStart() {
  // The qualified call bypasses overrides of Complete, so a derived class's completion code does
  // not run again for a cached start.
  if (alreadyCompleted)
    Task::Complete();
  else
    DoStartCache();
}

// Reset leaves alreadyCompleted alone, which is how the result outlives a restart.
void TaskCacheable::Complete() {
  alreadyCompleted = true;
  Task::Complete();
}

// ---- TaskManager ----

void TaskManager::Inject(engine::Injector& injector) {
  bus_ = injector.Resolve<IMessageBus>();
  // May stay null; Settings() then answers with the defaults.
  settings_ = injector.TryResolve<TaskManagerSettings>();
}

const TaskManagerSettings& TaskManager::Settings() const { return settings_ ? *settings_ : kDefaultSettings; }

void TaskManager::StartTasks() {
  // Cleared first, so code that runs during this start does not see the previous boot's result.
  bootCompleted_ = false;
  startTime_ = GetTime().RealTimeSinceStart();
  // Sent before any task starts, since a task may do its work and complete within the loop below.
  if (bus_) bus_->Notify(LoadingStartEvent(static_cast<float>(startTime_)));
  if (taskContainer) {
    tasks.clear();
    for (Task* task : taskContainer->GetComponentsInChildren<Task>(false)) tasks.emplace_back(task);
  }
  // A copy: a task's work may change the scene-set list.
  const auto started = tasks;
  for (const auto& ref : started) {
    Task* task = ref.Get();
    if (!task || task->IsDestroyed()) continue;
    // Set before the wait begins, because the task may start inside that call and ask for its
    // manager.
    task->taskManager_ = this;
    task->WaitDependencies();
  }
  // A second start replaces the running poll, so one start posts one LoadingEndEvent.
  StopRoutine(bootPoll_);
  bootPoll_ = StartRoutine(PollBoot());
}

// Waits one interval before its first check, so the boot never completes inside StartTasks, and
// with no boot tasks it completes after that one wait. The member list is read each round, so
// changes made to it by running tasks count.
engine::Routine TaskManager::PollBoot() {
  while (true) {
    co_await engine::WaitSeconds{Settings().checkCompletedTaskInterval};
    const bool pending = std::any_of(tasks.begin(), tasks.end(), [](const engine::WeakRef<Task>& ref) {
      const Task* task = ref.Get();
      return task && task->isBoot && !task->IsCompleted();
    });
    if (!pending) break;
  }
  // Set before the event and the hook, so code reacting to either already reads bootCompleted() as
  // true.
  bootCompleted_ = true;
  const double now = GetTime().RealTimeSinceStart();
  if (bus_)
    bus_->Notify(LoadingEndEvent(static_cast<float>(now), static_cast<float>(now - startTime_),
                                 GetSceneManager().ActiveSceneName()));
  OnBootTasksCompleted();
}

// Ending the boot poll first means that no LoadingEndEvent follows until the tasks are started
// again.
void TaskManager::StopTasks() {
  StopAllRoutines();
  for (const auto& ref : tasks)
    if (Task* task = ref.Get()) task->Reset();
}

// Two boot tasks with a maximum of 1, one completed and one at 0.5, give 1.5 / 2 = 0.75. Tasks
// that are not boot tasks count on neither side.
float TaskManager::GetBootProgress() const {
  float progress = 0.0f;
  float maximum = 0.0f;
  for (const auto& ref : tasks) {
    const Task* task = ref.Get();
    if (!task || !task->isBoot) continue;
    progress += task->Progress();
    maximum += task->MaxProgress();
  }
  // The second test keeps a zero or negative maximum out of the division.
  return progress == 0.0f || maximum <= 0.0f ? 0.0f : progress / maximum;
}

void DITaskManagerInstaller::InstallBindings(engine::DiContainer& container) {
  // Hands over the address of the member, so this component has to stay alive as long as that
  // address is in use.
  container.Bind<TaskManagerSettings>().FromInstance(&settings);
}

}  // namespace zentaro::core
