#pragma once
// Start-up and scene steps. A Task is a scene component that waits for the tasks it depends
// on and then does its work in DoStart, calling Complete when done. A TaskManager starts every
// task under its container and reports its boot completed once every boot task completed.
//
// Writing a task: derive from Task, do the work in DoStart, call Complete when it is done (at
// once, from a callback or at the end of a routine started on the task itself, so that a
// restart cancels it), and set dontRunAgain for work that runs once per application run.
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace zentaro::core {

class IMessageBus;
class TaskManager;

// One instance, injected into every task and manager.
struct TaskManagerSettings {
  float checkCompletedTaskInterval = 0.016f;  // seconds between dependency and boot polls
  bool enableTaskLogs = false;                // the "#Tasks# " progress lines
};

class Task : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  // For tests and code-built scenes.
  void SetSettings(const TaskManagerSettings* settings) { settings_ = settings; }

  // Restarts the task from scratch: reset, then poll the dependencies (the first check runs
  // at once) and start when they have all completed.
  void WaitDependencies();
  void StopTask();
  virtual void Complete();

  bool HasDependency(const Task* task) const;
  // Editing operations of the task graph; they answer whether the list changed.
  bool AddDependency(Task* task);
  bool RemoveDependency(Task* task);

  TaskManager* GetTaskManager() const { return taskManager_.Get(); }
  bool IsCompleted() const { return completed_; }
  float Progress() const { return progress_; }
  void SetProgress(float progress) { progress_ = progress; }
  float MaxProgress() const { return maxProgress_; }
  void SetMaxProgress(float maxProgress) { maxProgress_ = maxProgress; }
  std::string ToString() const { return Name(); }

  // Set in the scene. Empty or destroyed entries count as completed.
  std::vector<engine::WeakRef<Task>> dependencies;
  bool isBoot = false;
  // Set by a task whose work runs once per application run: later starts complete it at once.
  bool dontRunAgain = false;
  // Where the task graph editor draws the node; no effect at run time.
  float NodePosition[2] = {0.0f, 0.0f};
  int Depth = 0;

 protected:
  // The work. By default the task completes at once.
  virtual void DoStart() { Complete(); }
  virtual void DoStop() {}

  const TaskManagerSettings& Settings() const;
  double Now() const;

 private:
  friend class TaskManager;
  void Reset();
  engine::Routine PollDependencies();
  const Task* FirstIncompleteDependency() const;
  void TryStart();

  engine::WeakRef<TaskManager> taskManager_;
  const TaskManagerSettings* settings_ = nullptr;
  double startTime_ = 0.0;
  bool completed_ = false;
  float progress_ = 0.0f;
  float maxProgress_ = 1.0f;
};

// Once completed, every later start completes it at once without work.
class TaskCacheable : public Task {
 public:
  void Complete() override;
  bool alreadyCompleted = false;

 protected:
  void DoStart() override;
  virtual void DoStartCache() {}
};

class ITaskManager {
 public:
  virtual ~ITaskManager() = default;
  virtual bool bootCompleted() const = 0;
  virtual void StartTasks() = 0;
  virtual void StopTasks() = 0;
  virtual float GetBootProgress() const = 0;
};

class TaskManager : public engine::Component, public engine::IInjectable, public ITaskManager {
 public:
  void Inject(engine::Injector& injector) override;
  // For tests and code-built scenes.
  void SetBus(IMessageBus* bus) { bus_ = bus; }
  void SetSettings(const TaskManagerSettings* settings) { settings_ = settings; }

  bool bootCompleted() const override { return bootCompleted_; }
  // Starts (or restarts) every task; tasks without pending dependencies start inside this call.
  void StartTasks() override;
  // Stops the boot poll and resets every task; bootCompleted stays as it was.
  void StopTasks() override;
  // Over the boot tasks: summed progress / summed maximum progress; 0 while nothing progressed.
  float GetBootProgress() const override;

  const std::vector<engine::WeakRef<Task>>& Tasks() const { return tasks; }
  double StartTime() const { return startTime_; }

  // Set in the scene: the tasks are those under the container (inactive objects skipped),
  // or the scene-set list when there is no container.
  engine::WeakRef<engine::GameObject> taskContainer;
  std::vector<engine::WeakRef<Task>> tasks;

 protected:
  // Called when the boot completed; for a derived manager.
  virtual void OnBootTasksCompleted() {}

 private:
  friend class Task;
  engine::Routine PollBoot();
  const TaskManagerSettings& Settings() const;

  IMessageBus* bus_ = nullptr;
  const TaskManagerSettings* settings_ = nullptr;
  engine::RoutineHandle bootPoll_;
  double startTime_ = 0.0;
  bool bootCompleted_ = false;
};

// Binds the scene's TaskManagerSettings.
class DITaskManagerInstaller : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  TaskManagerSettings settings;
};

}  // namespace zentaro::core
