#pragma once
// A video button's three outcomes, hooked and unhooked together by the widget that holds it.
#include <functional>
#include "ui/framework/game/GameButtons.h"

namespace zentaro::vexmoor::ui {

class VideoButtonListeners {
 public:
  using Handler = std::function<void()>;

  // Subscribes the button and hooks every outcome that has a handler.
  void Hook(VideoButton& button, Handler watched, Handler canceled = {}, Handler error = {}) {
    button.SubscribeToEvents();
    if (watched) watched_ = button.onVideoWatched.AddListener(std::move(watched));
    if (canceled) canceled_ = button.onVideoCanceled.AddListener(std::move(canceled));
    if (error) error_ = button.onVideoError.AddListener(std::move(error));
  }

  // Takes the hooks off again and unsubscribes the button.
  void Unhook(VideoButton& button) {
    if (watched_) button.onVideoWatched.RemoveListener(watched_);
    if (canceled_) button.onVideoCanceled.RemoveListener(canceled_);
    if (error_) button.onVideoError.RemoveListener(error_);
    watched_ = canceled_ = error_ = 0;
    button.UnSubscribeToEvents();
  }

 private:
  int watched_ = 0, canceled_ = 0, error_ = 0;
};

}  // namespace zentaro::vexmoor::ui
