/*
 * Pushes values from data models into scene controls for the video income boost and the running
 * sales, and passes taps on to a listener. Both widgets reread their model at ticks, so countdowns
 * and ended sales show up without any event from the model. The sale displayer gets its models
 * from a provider and gives each spawned widget its data and listener before the first refresh.
 * Scene references are weak and tested before use, so a control the scene lacks is skipped.
 */
#include "ui/screens/hud/MainMenuWidgets.h"

#include <fmt/format.h>

#include "kernel/util/Extensions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "ui/screens/common/WidgetHelpers.h"
#include "ui/screens/common/WidgetTemplates.h"

namespace zentaro::vexmoor::ui {

namespace {

void SetActive(engine::Component* c, bool active) {
  if (c) c->GetGameObject().SetActive(active);
}

}  // namespace

// ---- VideoProfitBonusWidget -----------------------------------------------------------

void VideoProfitBonusWidget::SetDataInternal(const std::shared_ptr<IUIProfitBonusModel>& model) {
  // Null leaves the old labels as they are; Refresh hides the widget when it has no data.
  if (!model) return;
  // Both groups get the same text, for example "+50%" for 50, so Refresh can switch between them
  // without formatting again.
  const std::string text = fmt::format("+{}%", model->ProfitsPercentage());
  SetText(_activeMultiplierLabel, text);
  SetText(_inactiveMultiplierLabel, text);
}

void VideoProfitBonusWidget::Refresh(bool) {
  // Without a videos module there is no boost to offer.
  GetGameObject().SetActive(_data != nullptr);
  if (!_data) return;
  if (auto* b = _videoButton.Get()) {
    b->GetGameObject().SetActive(true);
    b->SetInteractable(true);
  }
  if (auto* panel = _managerUnlockedPanel.Get()) panel->SetActive(false);
  const bool active = _data->IsActive();
  // Exactly one of the two groups is on, so the countdown label needs a new text only while the
  // boost runs.
  SetActive(_inactiveGroup.Get(), !active);
  SetActive(_activeGroup.Get(), active);
  if (active) SetText(_countdownLabel, ShortTimeText(_data->RemainingTime()));
}

void VideoProfitBonusWidget::InitializeInternal() {
  if (auto* b = _videoButton.Get()) b->Initialize();
}

void VideoProfitBonusWidget::DisposeInternal() {
  if (auto* b = _videoButton.Get()) b->Dispose();
}

void VideoProfitBonusWidget::SubscribeToEventsInternal() {
  auto* b = _videoButton.Get();
  if (!b) return;
  // The handler holds a weak reference instead of this, so a tap that comes after the widget is
  // gone does nothing.
  engine::WeakRef<VideoProfitBonusWidget> self(this);
  clickListener_ = b->onClick.AddListener([self] {
    if (auto* w = self.Get()) w->OnVideoButtonClicked();
  });
}

void VideoProfitBonusWidget::UnSubscribeToEventsInternal() {
  if (auto* b = _videoButton.Get()) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

// Refreshing at each tick moves the countdown and also swaps the groups when the boost starts or
// ends.
void VideoProfitBonusWidget::TickInternal(float) { Refresh(true); }

void VideoProfitBonusWidget::OnVideoButtonClicked() {
  if (_listener) _listener->OnVideoProfitBonusButtonClicked();
}

// ---- Sales ----------------------------------------------------------------------------

void MainMenuSaleWidget::Refresh(bool) {
  if (!_data) return;
  if (auto* i = _icon.Get()) i->sprite = _data->Icon();
  // Goes together with the text written below: ticks compare the model's seconds with this value
  // to decide on a rewrite.
  countdown_.shown = _data->SecondsLeft();
  SetText(_remainingTime, _data->RemainingTime());
}

void MainMenuSaleWidget::InitializeInternal() {
  if (auto* b = _button.Get()) b->Initialize();
}

void MainMenuSaleWidget::DisposeInternal() {
  if (auto* b = _button.Get()) b->Dispose();
}

void MainMenuSaleWidget::SubscribeToEventsInternal() {
  auto* b = _button.Get();
  if (!b) return;
  engine::WeakRef<MainMenuSaleWidget> self(this);
  clickListener_ = b->onClick.AddListener([self] {
    // The model is read at the tap, not at subscription, so a widget that was given new data
    // reports the sale it shows now.
    if (auto* w = self.Get(); w && w->_listener && w->_data) w->_listener->OnMainMenuSaleClicked(*w->_data);
  });
}

void MainMenuSaleWidget::UnSubscribeToEventsInternal() {
  if (auto* b = _button.Get()) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

void MainMenuSaleWidget::TickInternal(float) {
  if (!_data) return;
  // Tested before the countdown, so the text of an ended sale is not touched again.
  if (!_data->IsAvailable()) {
    GetGameObject().SetActive(false);
    return;
  }
  if (countdown_.Update(_data->SecondsLeft())) SetText(_remainingTime, _data->RemainingTime());
}

void MainMenuSaleWidgetsDisplayer::Inject(engine::Injector& injector) {
  _diContainer = &injector.Container();
  _sceneManager = injector.TryResolve<engine::SceneManager>();
}

void MainMenuSaleWidgetsDisplayer::InitializeInternal() {
  // Set before the base initialization, so that the base finds the template in place.
  widgetTemplate = WidgetFromTemplate(_sceneManager, _widgetPrefab);
  VexmoorDynamicWidgetsDisplayer::InitializeInternal();
}

std::vector<SaleModelPtr> MainMenuSaleWidgetsDisplayer::GetDependantElements() {
  return _provider ? _provider->CreateMainMenuSaleWidgetModels() : std::vector<SaleModelPtr>{};
}

void MainMenuSaleWidgetsDisplayer::SetDataToSpawnedWidget(MainMenuSaleWidget& widget, const SaleModelPtr& model) {
  // Data must come before Refresh, which returns at once without it and would leave the icon and
  // time unset.
  widget.SetData(model);
  widget.SetListener(_listener);
  widget.GetGameObject().SetActive(true);
  widget.Refresh(true);
}

}  // namespace zentaro::vexmoor::ui
