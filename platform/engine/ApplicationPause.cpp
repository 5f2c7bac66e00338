#include "platform/engine/ApplicationPause.h"

#include <algorithm>

namespace engine {

ApplicationPause& ApplicationPause::Default() {
  static ApplicationPause instance;
  return instance;
}

int ApplicationPause::Subscribe(Listener listener) {
  listeners_.emplace_back(next_, std::move(listener));
  return next_++;
}

void ApplicationPause::Unsubscribe(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void ApplicationPause::Notify(bool paused) {
  auto listeners = listeners_;
  for (auto& [id, listener] : listeners) listener(paused);
}

}  // namespace engine
