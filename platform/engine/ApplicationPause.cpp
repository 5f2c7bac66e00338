#include "platform/engine/ApplicationPause.h"

namespace engine {

ApplicationPause& ApplicationPause::Default() {
  static ApplicationPause instance;
  return instance;
}

}  // namespace engine
