#pragma once
#include "platform/random/Random.h"

namespace zentaro::vexmoor::cases {

// The injected source, or the module's own when none is bound.
inline engine::IRandom& RandomOr(engine::IRandom* random) {
  static engine::Random fallback(0xCA5E5u);
  return random ? *random : fallback;
}

}  // namespace zentaro::vexmoor::cases
