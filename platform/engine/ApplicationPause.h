#pragma once
// The app going to the background and coming back, and the app quitting: the window reports
// the first (minimised and restored), the program the second when its frame loop ends; tests
// post both, and whoever cares subscribes. The window losing (true) and regaining (false) the
// focus travels the same way on ApplicationPause::Focus().
#include "platform/engine/ListenerList.h"

namespace engine {

// Told true when the app goes to the background, false when it is back.
class ApplicationPause : public ListenerList<bool> {
 public:
  static ApplicationPause& Default();
  static ApplicationPause& Focus();
};

// Told once when the app is about to quit, before the scenes are torn down.
class ApplicationQuit : public ListenerList<> {
 public:
  static ApplicationQuit& Default();
};

}  // namespace engine
