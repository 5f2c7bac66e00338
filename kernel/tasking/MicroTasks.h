#pragma once
// Micro tasks: one piece of work with an error callback and follow-up actions, run at once
// on the caller's thread, on a thread of its own, or as a frame-stepped routine hosted by a
// scene component. Errors are exceptions carried as std::exception_ptr.
//
// A task on a thread runs only its work there: its follow-ups and its error callback are
// handed to the main thread (MainThreadDispatcher, drained once per frame), so they may
// touch scene objects.
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::kernel::tasking {

using Action = std::function<void()>;
using ErrorAction = std::function<void(std::exception_ptr)>;

class Promise {
 public:
  virtual ~Promise() = default;
  virtual void Run() = 0;
  virtual Promise& Then(Action thenAction) = 0;
};

class MicroTask : public Promise, public std::enable_shared_from_this<MicroTask> {
 public:
  MicroTask() : taskToRun([] {}), taskOnError([](std::exception_ptr) {}) {}
  MicroTask(Action toRun, ErrorAction onError) : taskToRun(std::move(toRun)), taskOnError(std::move(onError)) {}

  // The follow-up runs after the work, in the same call; an error in the work skips it.
  Promise& Then(Action thenAction) override;
  void Run() override { SafeExecution(); }
  // Runs the work; an error goes to the error callback. An error raised by the callback itself
  // leaves to the caller, and the task is then not disposed.
  virtual void SafeExecution();
  virtual void Dispose();

  Action taskToRun;
  ErrorAction taskOnError;
};

// Work handed back to the main thread by other threads.
class MainThreadDispatcher {
 public:
  static MainThreadDispatcher& Default();
  void Post(Action action);
  // Runs what was posted, in order; an action that throws is logged and the rest still run.
  void Pump();
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Action> queue_;
};

// Drains the default dispatcher once per frame.
class MainThreadDispatcherDriver final : public engine::Component {
 protected:
  void Update(float) override { MainThreadDispatcher::Default().Pump(); }
};

class AsyncMicroTask final : public MicroTask {
 public:
  explicit AsyncMicroTask(MainThreadDispatcher& dispatcher = MainThreadDispatcher::Default())
      : dispatcher_(dispatcher) {}
  ~AsyncMicroTask() override { Join(); }

  Promise& Then(Action thenAction) override;
  // Starts the work on a new thread and returns at once.
  void Run() override;
  // Waits for the thread, if one runs.
  void Join();

 private:
  MainThreadDispatcher& dispatcher_;
  std::vector<Action> followUps_;
  std::thread thread_;
};

class CoroutineMicroTask final : public MicroTask {
 public:
  using RoutineWork = std::function<engine::Routine(ErrorAction onError)>;

  explicit CoroutineMicroTask(engine::Component* host);
  CoroutineMicroTask(engine::Component* host, RoutineWork work, ErrorAction onError);

  // Appends to the follow-ups, which run after the routine unless it reported an error.
  Promise& Then(Action thenAction) override;
  void SafeExecution() override;
  void Dispose() override;

  bool Failed() const { return fail; }

  RoutineWork routineToRun;

 private:
  static engine::Routine Execute(std::shared_ptr<CoroutineMicroTask> self);

  engine::Component* host;
  Action thenAction = [] {};
  bool fail = false;
};

class MicroTaskFactory {
 public:
  static std::shared_ptr<MicroTask> CreateMicroTask(Action taskToRun, ErrorAction taskOnError);
  static std::shared_ptr<AsyncMicroTask> CreateAsyncMicroTask(Action taskToRun, ErrorAction taskOnError);
  static std::shared_ptr<CoroutineMicroTask> CreateCoroutineMicroTask(engine::Component* host,
                                                                      CoroutineMicroTask::RoutineWork taskToRun,
                                                                      ErrorAction taskOnError);
  // A missing error callback becomes the default one; the callback is appended to the task's.
  static void PopulateTask(MicroTask& task, Action taskToRun, ErrorAction taskOnError);
  static void PopulateTask(CoroutineMicroTask& task, CoroutineMicroTask::RoutineWork taskToRun,
                           ErrorAction taskOnError);
  // Raises "task failed".
  static void DefaultErrorAction(std::exception_ptr e);
};

void RegisterMicroTaskComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::kernel::tasking
