/*
 * Holds the outcome of one piece of work and the callbacks waiting for it. Complete and Fail both
 * go through Finish, which settles the state and then runs the callbacks in the order they were
 * added.
 */
#pragma once
// A piece of asynchronous work that completes on a later frame, or fails.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zentaro::vexmoor::game {

class GameTask {
 public:
  using Callback = std::function<void(const GameTask&)>;

  static std::shared_ptr<GameTask> Create() { return std::make_shared<GameTask>(); }
  static std::shared_ptr<GameTask> CompletedTask() {
    auto task = Create();
    task->Complete();
    return task;
  }

  bool IsDone() const { return done_; }
  bool IsCompleted() const { return done_ && !faulted_; }
  bool IsFaulted() const { return faulted_; }
  const std::string& Error() const { return error_; }

  void Complete() { Finish(false, {}); }
  void Fail(std::string error) { Finish(true, std::move(error)); }

  // Runs at once when the task is already done.
  void OnDone(Callback callback) {
    if (done_) {
      callback(*this);
      return;
    }
    callbacks_.push_back(std::move(callback));
  }

 private:
  void Finish(bool faulted, std::string error) {
    // The first outcome wins; later calls to Complete or Fail change nothing.
    if (done_) return;
    done_ = true;
    faulted_ = faulted;
    error_ = std::move(error);
    // Moved to a local so that the callbacks and what they capture are released after the loop,
    // even if the task lives on.
    auto callbacks = std::move(callbacks_);
    for (auto& cb : callbacks) cb(*this);
  }

  bool done_ = false;
  bool faulted_ = false;
  std::string error_;
  std::vector<Callback> callbacks_;
};

using GameTaskPtr = std::shared_ptr<GameTask>;

}  // namespace zentaro::vexmoor::game
