/*
 * Presses continue on the top menu once its button has stayed clickable for kSecondsShown. Poll
 * has to be called repeatedly, since it keeps the awaited button and its start time between calls.
 */
#include "ui/screens/HeadlessContinue.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/framework/core/UISystem.h"
#include "ui/screens/LevelUpPopup.h"
#include "ui/screens/WelcomeBackMenu.h"

namespace zentaro::vexmoor::ui {

namespace {
core::ui::ButtonBase* ContinueOf(core::ui::Menu* menu) {
  if (auto* levelUp = dynamic_cast<LevelUpPopup*>(menu)) return levelUp->ContinueButton();
  if (auto* welcome = dynamic_cast<WelcomeBackMenu*>(menu)) return welcome->ContinueButton();
  return nullptr;
}
}  // namespace

std::string HeadlessContinue::Poll(core::ui::UISystem& ui, double gameSeconds) {
  core::ui::Menu* top = ui.MenusStack().empty() ? nullptr : ui.MenusStack().back();
  core::ui::ButtonBase* button = top ? ContinueOf(top) : nullptr;
  const bool ready = button && top->IsVisible && !top->IsTransitioning && button->Interactable() &&
                     button->GetGameObject().ActiveInHierarchy();
  if (!ready) {
    waitingOn_ = nullptr;
    return {};
  }
  // A different button restarts the wait: one first ready at 10.0 s is pressed by the first poll
  // at 10.5 s or later.
  if (waitingOn_ != button) {
    waitingOn_ = button;
    readySince_ = gameSeconds;
  }
  if (gameSeconds - readySince_ < kSecondsShown) return {};
  // Reset and name copy come before the click, whose listeners may close the menu or poll again.
  waitingOn_ = nullptr;
  const std::string name = top->GetGameObject().Name();
  engine::Log::Info("#UI# No player at the screen: continue pressed on " + name);
  button->onClick.Invoke();
  return name;
}

}  // namespace zentaro::vexmoor::ui
