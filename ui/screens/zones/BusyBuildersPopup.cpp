/*
 * Keeps the popup in step with a running build and turns its two buttons into calls on the
 * controller. Show gets a model from the zones service, gives it to the popup, refreshes it and
 * only then shows the menu. Price, time left and bar are read from that model again on each tick,
 * so the popup keeps no clock of its own. The controller holds the same model, which tells it
 * which zone to finish.
 */
#include "ui/screens/zones/BusyBuildersPopup.h"

#include "kernel/util/Extensions.h"
#include "platform/log/Log.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {

void BusyBuildersPopup::Refresh(bool) {
  if (!_data) return;
  SetText(_nameLabel, _data->ZoneName());
  RefreshBuild();
}

void BusyBuildersPopup::RefreshBuild() {
  if (!_data) return;
  if (auto* b = _finishButton.Get()) b->SetPrice(_data->FinishPrice(), true);
  SetTimer(_data->RemainingTime());
  if (auto* bar = _progressBar.Get()) bar->SetValue(_data->BuildingProgress());
}

// At most three units: the popup's label is short.
void BusyBuildersPopup::SetTimer(int time) {
  SetText(_remainingTimeLabel, core::IntExtensions::ToShortReadableTime(time, 3));
}

// Closes through the back-button handler, so the end of a build and the player backing out take
// the same path.
void BusyBuildersPopup::OnZoneBuildFinished(const std::string&) { OnAndroidBackButtonClicked(); }

void BusyBuildersPopup::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  InitializeRef(_shopButton);
  InitializeRef(_finishButton);
}

void BusyBuildersPopup::DisposeInternal() {
  DisposeRef(_shopButton);
  DisposeRef(_finishButton);
  VexmoorMenu::DisposeInternal();
}

void BusyBuildersPopup::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  // The callbacks hold the popup weakly, as a button could outlive it, and look up the listener at
  // the click, so one set after subscribing still works.
  engine::WeakRef<BusyBuildersPopup> self(this);
  if (auto* b = _shopButton.Get())
    shopListener_ = b->onClick.AddListener([self] {
      if (auto* p = self.Get(); p && p->_listener) p->_listener->OnShopButtonClicked();
    });
  if (auto* b = _finishButton.Get())
    finishListener_ = b->onClick.AddListener([self] {
      if (auto* p = self.Get(); p && p->_listener) p->_listener->OnFinishButtonClicked();
    });
}

void BusyBuildersPopup::UnSubscribeToEventsInternal() {
  if (auto* b = _shopButton.Get()) b->onClick.RemoveListener(shopListener_);
  if (auto* b = _finishButton.Get()) b->onClick.RemoveListener(finishListener_);
  shopListener_ = finishListener_ = 0;
  VexmoorMenu::UnSubscribeToEventsInternal();
}

void BusyBuildersPopup::TickInternal(float deltaTime) {
  VexmoorMenu::TickInternal(deltaTime);
  // The buy button clicks and follows the wallet from its own tick, so it has to be passed on
  // here.
  if (auto* b = _finishButton.Get()) b->Tick(deltaTime);
  RefreshBuild();
}

BusyBuildersPopupController::BusyBuildersPopupController(BusyBuildersPopup* popup, VexmoorUISystem* uiSystem,
                                                         IUIZonesService* zones, IShopMenuController* shop)
    : VexmoorMenuController(popup, uiSystem), _uiZonesService(zones), _shop(shop) {
  if (popup) popup->SetListener(this);
}

void BusyBuildersPopupController::Show() {
  _model = _uiZonesService ? _uiZonesService->CreateBusyBuildersPopupModel() : nullptr;
  if (!_model) {
    if (_shop) _shop->Show(eShopSections::BUILDERS);
    return;
  }
  if (!menu) {
    engine::Log::Info("#UI# The busy-builders popup is not in this scene; nothing opens for zone " + _model->ZoneId());
    return;
  }
  menu->SetData(_model);
  menu->Refresh(true);
  ShowMenu();
}

void BusyBuildersPopupController::OnShopButtonClicked() {
  Sequence hide = HideMenu();
  // The callback captures a copy of the shop pointer and not the controller. It is appended to the
  // hide sequence, so the shop opens after the popup has gone.
  IShopMenuController* shop = _shop;
  hide.AppendCallback([shop] {
    if (shop) shop->Show(eShopSections::BUILDERS);
  });
}

void BusyBuildersPopupController::OnFinishButtonClicked() {
  if (_uiZonesService && _model) _uiZonesService->AccelerateZoneBuild(_model->ZoneId(), nullptr, nullptr);
}

}  // namespace zentaro::vexmoor::ui
