/*
 * Each accessor hands out its own function-local static, built on first call, so pause and focus
 * subscribers stay separate.
 */
#include "platform/engine/ApplicationPause.h"

namespace engine {

ApplicationPause& ApplicationPause::Default() {
  static ApplicationPause instance;
  return instance;
}

ApplicationPause& ApplicationPause::Focus() {
  static ApplicationPause instance;
  return instance;
}

ApplicationQuit& ApplicationQuit::Default() {
  static ApplicationQuit instance;
  return instance;
}

}  // namespace engine
