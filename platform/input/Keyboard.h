#pragma once
// The keys the game reads: held, and went down / up in this frame. The window feeds it,
// tests press keys through it. BeginFrame() clears the per-frame flags.
#include <cstdint>
#include <set>

namespace engine::input {

enum class eKey : uint8_t { Escape, Return, Space, Plus, Minus, Left, Right, Up, Down, A, D, Alpha1, Alpha2, Alpha3, F5, F6, F7, F8 };

class Keyboard {
 public:
  static Keyboard& Default();

  void BeginFrame();
  void InjectKeyDown(eKey key);
  void InjectKeyUp(eKey key);
  // Lifts every key (focus lost).
  void ReleaseAll();
  // While a phone service's own screen is up (a rewarded video) the keys are its: none goes
  // down for the game (the back key must not close the menu that waits for the video).
  void SetTakenByOverlay(bool taken) { takenByOverlay_ = taken; }

  bool GetKey(eKey key) const { return held_.count(key) > 0; }
  bool GetKeyDown(eKey key) const { return down_.count(key) > 0; }
  bool GetKeyUp(eKey key) const { return up_.count(key) > 0; }

 private:
  std::set<eKey> held_, down_, up_;
  bool takenByOverlay_ = false;
};

}  // namespace engine::input
