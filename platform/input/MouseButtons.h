#pragma once
// The mouse buttons by number (0 left, 1 right, 2 middle): held, and went down / up in this
// frame. The pointer's position and gestures are TouchInput's; this is only for code that
// asks for a button by number. BeginFrame() clears the per-frame flags.
#include <array>

namespace engine::input {

class MouseButtons {
 public:
  static constexpr int kCount = 3;
  static MouseButtons& Default();

  void BeginFrame();
  // Numbers outside 0..2 are ignored.
  void InjectButtonDown(int button);
  void InjectButtonUp(int button);

  bool GetButton(int button) const { return Valid(button) && held_[button]; }
  bool GetButtonDown(int button) const { return Valid(button) && down_[button]; }
  bool GetButtonUp(int button) const { return Valid(button) && up_[button]; }

 private:
  static bool Valid(int button) { return button >= 0 && button < kCount; }
  std::array<bool, kCount> held_{}, down_{}, up_{};
};

}  // namespace engine::input
