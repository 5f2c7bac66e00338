/*
 * Guards each change with the held state, so a repeated down or an unmatched up does nothing,
 * while a press and release within one frame leave both flags set.
 */
#include "platform/input/MouseButtons.h"

namespace engine::input {

MouseButtons& MouseButtons::Default() {
  static MouseButtons buttons;
  return buttons;
}

void MouseButtons::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
}

void MouseButtons::InjectButtonDown(int button) {
  if (!Valid(button) || held_[button]) return;
  held_[button] = true;
  down_[button] = true;
}

void MouseButtons::InjectButtonUp(int button) {
  if (!Valid(button) || !held_[button]) return;
  held_[button] = false;
  up_[button] = true;
}

}  // namespace engine::input
