#pragma once
// With nobody at the screen (a headless run), a popup that only waits for its continue button
// would hold the game for ever: once the top menu's continue has been clickable for a while,
// it is pressed for the player, through the button, so the popup closes as a tap would.
#include <string>

namespace zentaro::core::ui {
class ButtonBase;
class UISystem;
}  // namespace zentaro::core::ui

namespace zentaro::vexmoor::ui {

class HeadlessContinue {
 public:
  static constexpr double kSecondsShown = 0.5;
  // Answers the pressed menu's name, empty when nothing was pressed.
  std::string Poll(core::ui::UISystem& ui, double gameSeconds);

 private:
  const core::ui::ButtonBase* waitingOn_ = nullptr;
  double readySince_ = 0.0;
};

}  // namespace zentaro::vexmoor::ui
