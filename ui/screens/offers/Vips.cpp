/*
 * Converts between the VIP enum and its text id, and carries VIP events to the main menu's
 * buttons. The events listener looks up the main menu anew on each event and asks it to show or
 * hide the button. A click goes the other way, from the button through the widget to its listener.
 * The bonus widget polls its model on each tick.
 */
#include "ui/screens/offers/Vips.h"

#include <algorithm>
#include <cctype>

#include "platform/scene/GameObject.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/hud/MainMenu.h"

namespace zentaro::vexmoor::ui {

std::string VipName(eVips vip) {
  switch (vip) {
    case eVips::VIP_MONEY:
      return "VIP_MONEY";
  }
  return "";
}

// "vip_money" is uppercased to "VIP_MONEY" and matches. "money" does not, and then vip keeps the
// value the caller gave it.
bool ParseVip(const std::string& name, eVips& vip) {
  std::string upper = name;
  // The parameter is unsigned char because std::toupper is undefined for negative values other
  // than EOF.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (upper != VipName(eVips::VIP_MONEY)) return false;
  vip = eVips::VIP_MONEY;
  return true;
}

namespace {
// Null without a UI system, or when its base menu is absent or of another type, so callers test
// the result.
VexmoorMainMenu* MainMenuOf(VexmoorUISystem* ui) {
  return ui ? dynamic_cast<VexmoorMainMenu*>(ui->MainMenuBase()) : nullptr;
}
}  // namespace

void UIVipsEventsListener::OnVipAvailable(eVips vip) {
  if (auto* main = MainMenuOf(_uiSystem)) main->ShowVipButton(vip);
}

void UIVipsEventsListener::OnVipClaimed(eVips vip) {
  if (auto* main = MainMenuOf(_uiSystem)) main->HideVipButton(vip);
}

void UIVipsEventsListener::OnVipDismissed(eVips vip) {
  if (auto* main = MainMenuOf(_uiSystem)) main->HideVipButton(vip);
}

void MainMenuVipWidget::Show() { GetGameObject().SetActive(true); }
void MainMenuVipWidget::Hide() { GetGameObject().SetActive(false); }

void MainMenuVipWidget::InitializeInternal() {
  if (auto* b = _vexmoorButton.Get()) b->Initialize();
}

void MainMenuVipWidget::DisposeInternal() {
  if (auto* b = _vexmoorButton.Get()) b->Dispose();
}

void MainMenuVipWidget::SubscribeToEventsInternal() {
  auto* b = _vexmoorButton.Get();
  if (!b) return;
  // Weak, so a click that arrives after the widget is gone does nothing.
  engine::WeakRef<MainMenuVipWidget> self(this);
  clickListener_ = b->onClick.AddListener([self] {
    if (auto* w = self.Get()) w->OnVipButtonClicked();
  });
}

void MainMenuVipWidget::UnSubscribeToEventsInternal() {
  if (auto* b = _vexmoorButton.Get()) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

void MainMenuVipWidget::OnVipButtonClicked() {
  if (_listener) _listener->OnVipWidgetButtonClicked(_vipType);
}

// Without a model the label and bar keep what they last showed.
void VipBonusWidget::RefreshData() {
  if (!_model) return;
  if (auto* label = _timeLeftLabel.Get()) label->text = _model->TimeLeft();
  if (auto* slider = _fillSlider.Get()) slider->SetValue(_model->TimeLeftPercentage());
}

void VipBonusWidget::TickInternal(float) { RefreshData(); }

}  // namespace zentaro::vexmoor::ui
