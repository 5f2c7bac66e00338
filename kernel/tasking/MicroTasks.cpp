/*
 * Runs small pieces of work with follow-ups and an error action in three ways: at once in the
 * caller, on a thread of its own, or as a routine on a host component. A threaded task posts its
 * outcome to a dispatcher queue, and Pump later runs the follow-ups or the error action from
 * there. The factory supplies an error action that throws when the caller gives none.
 */
#include "kernel/tasking/MicroTasks.h"

#include <stdexcept>

#include "platform/log/Log.h"

namespace zentaro::kernel::tasking {
namespace {

std::string Describe(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
  }
  return "unknown error";
}

ErrorAction Chain(ErrorAction first, ErrorAction second) {
  if (!first) return second;
  return [first = std::move(first), second = std::move(second)](std::exception_ptr e) {
    first(e);
    second(e);
  };
}

}  // namespace

// --- MicroTask ------------------------------------------------------------------------

Promise& MicroTask::Then(Action thenAction) {
  // Follow-ups become part of the work itself: they run in the order added, an exception in the
  // work skips them, and one thrown by a follow-up reaches taskOnError too.
  taskToRun = [work = std::move(taskToRun), then = std::move(thenAction)] {
    if (work) work();
    if (then) then();
  };
  return *this;
}

void MicroTask::SafeExecution() {
  try {
    if (taskToRun) taskToRun();
  } catch (...) {
    // An error action that throws, as the default one does, passes its exception to the caller,
    // and Dispose isn't reached.
    if (taskOnError) taskOnError(std::current_exception());
  }
  Dispose();
}

void MicroTask::Dispose() {
  taskToRun = nullptr;
  taskOnError = nullptr;
}

// --- Dispatcher -----------------------------------------------------------------------

MainThreadDispatcher& MainThreadDispatcher::Default() {
  static MainThreadDispatcher dispatcher;
  return dispatcher;
}

void MainThreadDispatcher::Post(Action action) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(action));
}

void MainThreadDispatcher::Pump() {
  std::vector<Action> batch;
  {
    // The batch is taken out under the lock and run without it, so an action may call Post without
    // blocking on the same mutex; what it posts waits for the next Pump.
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (Action& action : batch) {
    try {
      action();
    } catch (...) {
      engine::Log::Error("#Tasks# A micro task's report failed: " + Describe(std::current_exception()));
    }
  }
}

size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

// --- AsyncMicroTask -------------------------------------------------------------------

Promise& AsyncMicroTask::Then(Action thenAction) {
  followUps_.push_back(std::move(thenAction));
  return *this;
}

void AsyncMicroTask::Run() {
  if (thread_.joinable() || !taskToRun) return;
  Action work = std::move(taskToRun);
  ErrorAction onError = std::move(taskOnError);
  std::vector<Action> followUps = std::move(followUps_);
  // A moved-from function may still hold something, so the members are emptied explicitly; another
  // Run then finds no work and returns.
  Dispose();
  followUps_.clear();
  MainThreadDispatcher* dispatcher = &dispatcher_;
  thread_ = std::thread([work = std::move(work), onError = std::move(onError), followUps = std::move(followUps),
                         dispatcher]() mutable {
    std::exception_ptr error;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    // Only the work ran here; what it reports is the main thread's.
    dispatcher->Post([error, onError = std::move(onError), followUps = std::move(followUps)] {
      // Either the error action or the follow-ups run, not both. An exception thrown by them ends
      // in Pump's log.
      if (error) {
        if (onError) onError(error);
        return;
      }
      for (const Action& then : followUps)
        if (then) then();
    });
  });
}

// Waits for the work and the queueing of its report, not for the follow-ups, which need a Pump.
void AsyncMicroTask::Join() {
  if (thread_.joinable()) thread_.join();
}

// --- CoroutineMicroTask ---------------------------------------------------------------

CoroutineMicroTask::CoroutineMicroTask(engine::Component* host_) : host(host_) {
  // Later actions are chained behind this one, so fail is set even if one of them throws.
  taskOnError = [this](std::exception_ptr) { fail = true; };
}

CoroutineMicroTask::CoroutineMicroTask(engine::Component* host_, RoutineWork work, ErrorAction onError)
    : CoroutineMicroTask(host_) {
  routineToRun = std::move(work);
  taskOnError = Chain(std::move(taskOnError), std::move(onError));
}

Promise& CoroutineMicroTask::Then(Action action) {
  thenAction = [before = std::move(thenAction), after = std::move(action)] {
    if (before) before();
    if (after) after();
  };
  return *this;
}

// self lives in the routine's frame and keeps the task alive while the routine waits. Work that
// reports an error through the handler it is given sets fail, and thenAction is skipped.
engine::Routine CoroutineMicroTask::Execute(std::shared_ptr<CoroutineMicroTask> self) {
  if (self->routineToRun) co_await self->routineToRun(self->taskOnError);
  if (!self->fail && self->thenAction) self->thenAction();
  self->Dispose();
}

void CoroutineMicroTask::SafeExecution() {
  if (!host) return;
  try {
    // shared_from_this needs a task owned by a shared pointer; otherwise it throws and the error
    // action is called.
    host->StartRoutine(Execute(std::static_pointer_cast<CoroutineMicroTask>(shared_from_this())));
  } catch (...) {
    if (taskOnError) taskOnError(std::current_exception());
  }
}

void CoroutineMicroTask::Dispose() {
  host = nullptr;
  MicroTask::Dispose();
}

// --- Factory --------------------------------------------------------------------------

void MicroTaskFactory::DefaultErrorAction(std::exception_ptr) { throw std::runtime_error("task failed"); }

void MicroTaskFactory::PopulateTask(MicroTask& task, Action taskToRun, ErrorAction taskOnError) {
  if (!taskOnError) taskOnError = DefaultErrorAction;
  task.taskOnError = Chain(std::move(task.taskOnError), std::move(taskOnError));
  // Replaces the work together with follow-ups that MicroTask::Then wrapped around it, so that
  // Then belongs after this call.
  task.taskToRun = std::move(taskToRun);
}

void MicroTaskFactory::PopulateTask(CoroutineMicroTask& task, CoroutineMicroTask::RoutineWork taskToRun,
                                    ErrorAction taskOnError) {
  if (!taskOnError) taskOnError = DefaultErrorAction;
  task.taskOnError = Chain(std::move(task.taskOnError), std::move(taskOnError));
  // Execute reads routineToRun and not taskToRun, hence the separate overload; thenAction is left
  // untouched.
  task.routineToRun = std::move(taskToRun);
}

std::shared_ptr<MicroTask> MicroTaskFactory::CreateMicroTask(Action taskToRun, ErrorAction taskOnError) {
  auto task = std::make_shared<MicroTask>();
  PopulateTask(*task, std::move(taskToRun), std::move(taskOnError));
  return task;
}

std::shared_ptr<AsyncMicroTask> MicroTaskFactory::CreateAsyncMicroTask(Action taskToRun, ErrorAction taskOnError) {
  auto task = std::make_shared<AsyncMicroTask>();
  PopulateTask(*task, std::move(taskToRun), std::move(taskOnError));
  return task;
}

std::shared_ptr<CoroutineMicroTask> MicroTaskFactory::CreateCoroutineMicroTask(engine::Component* host,
                                                                               CoroutineMicroTask::RoutineWork work,
                                                                               ErrorAction taskOnError) {
  auto task = std::make_shared<CoroutineMicroTask>(host);
  PopulateTask(*task, std::move(work), std::move(taskOnError));
  return task;
}

void RegisterMicroTaskComponents(engine::ComponentRegistry& registry) {
  registry.Register<MainThreadDispatcherDriver>("MainThreadDispatcherDriver");
}

}  // namespace zentaro::kernel::tasking
