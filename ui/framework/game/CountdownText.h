#pragma once

#include <cstdint>

namespace zentaro::vexmoor::ui {

// The whole seconds a countdown label shows, so its text is made again only when they change.
struct CountdownText {
  int32_t shown = -1;

  // True when the label must be made again for `left` seconds; -1 (not known) always is.
  bool Update(int32_t left) {
    if (left >= 0 && left == shown) return false;
    shown = left;
    return true;
  }
};

}  // namespace zentaro::vexmoor::ui
