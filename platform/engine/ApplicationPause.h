#pragma once
// The app going to the background and coming back: the window reports it (minimised and
// restored), tests post it, and whoever cares subscribes.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class ApplicationPause {
 public:
  using Listener = std::function<void(bool paused)>;
  static ApplicationPause& Default();
  int Subscribe(Listener listener);
  void Unsubscribe(int id);
  // Listeners run in subscription order; one that unsubscribes meanwhile still hears this one.
  void Notify(bool paused);

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_ = 1;
};

}  // namespace engine
