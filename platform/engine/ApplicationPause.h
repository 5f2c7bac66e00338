#pragma once
// The app going to the background and coming back: the window reports it (minimised and
// restored), tests post it, and whoever cares subscribes.
#include "platform/engine/ListenerList.h"

namespace engine {

// Told true when the app goes to the background, false when it is back.
class ApplicationPause : public ListenerList<bool> {
 public:
  static ApplicationPause& Default();
};

}  // namespace engine
