#pragma once
// Listeners of one kind of notice, called in subscription order.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;
  int Subscribe(Listener listener) {
    listeners_.emplace_back(next_, std::move(listener));
    return next_++;
  }
  void Unsubscribe(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
        listeners_.end());
  }
  // Listeners run in subscription order; one that unsubscribes meanwhile still hears this one.
  void Notify(Args... args) {
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_ = 1;
};

}  // namespace engine
