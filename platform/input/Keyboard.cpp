#include "platform/input/Keyboard.h"

namespace engine::input {

Keyboard& Keyboard::Default() {
  static Keyboard keyboard;
  return keyboard;
}

void Keyboard::BeginFrame() {
  down_.clear();
  up_.clear();
}

void Keyboard::InjectKeyDown(eKey key) {
  if (takenByOverlay_) return;
  // Auto-repeat of a held key is not a new press.
  if (held_.insert(key).second) down_.insert(key);
}

void Keyboard::InjectKeyUp(eKey key) {
  if (held_.erase(key)) up_.insert(key);
}

void Keyboard::ReleaseAll() {
  for (eKey key : held_) up_.insert(key);
  held_.clear();
}

}  // namespace engine::input
