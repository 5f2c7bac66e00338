#pragma once
// A video service that answers every video at once with the outcome the test scripts.
#include <string>
#include <vector>

#include "ui/framework/game/UIPorts.h"

namespace zentaro::vexmoor::ui::testing {

struct ScriptedVideos : IUIVideosService {
  enum class eAnswer { WATCHED, CANCELED, ERROR } answer = eAnswer::WATCHED;
  bool available = true;
  bool HasVideo() override { return available; }
  bool HasNoAdsVisible() override { return false; }
  void WatchVideo(const std::string& context, IUIVideosEventsListener* listener) override {
    contexts.push_back(context);
    if (answer == eAnswer::WATCHED) listener->OnVideoWatched();
    if (answer == eAnswer::CANCELED) listener->OnVideoCanceled();
    if (answer == eAnswer::ERROR) listener->OnVideoError();
  }
  std::vector<std::string> contexts;
};

}  // namespace zentaro::vexmoor::ui::testing
