#pragma once
// A disposable subscription to an observable value (see Observable.h).
#include <functional>
#include <memory>

namespace engine {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> dispose);

  // Ends the subscription; every copy of this handle sees it ended.
  void Dispose();
  // True for an empty handle and after Dispose.
  bool IsDisposed() const;

 private:
  struct State {
    std::function<void()> dispose;
    bool disposed = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
