/*
 * Hands a model to the income-bonus or VIP menu, opens it, and answers its events as the listener.
 * Video results go to a service found through the injector on first need, and the achieve button
 * leads to the shop after the menu hides. Both controllers open through one shared step that
 * refuses when the scene has no menu.
 */
#include "ui/screens/common/MenuControllers.h"

#include "platform/log/Log.h"

namespace zentaro::vexmoor::ui {

bool ScreenMenuController::Open(const std::string& what) {
  if (!menu) {
    engine::Log::Info("#UI# The " + screen_ + " is not in this scene; nothing opens for " + what);
    return false;
  }
  ShowMenu();
  return true;
}

IncomeBonusMenuController::IncomeBonusMenuController(VexmoorMenu* menu, VexmoorUISystem* ui,
                                                     std::optional<engine::Injector> injector)
    : ScreenMenuController(menu, ui, "income-bonus menu"),
      incomeMenu_(dynamic_cast<IncomeBonusMenu*>(menu)),
      injector_(injector) {
  // The cast gives null for a missing menu or one of another type, so uses of incomeMenu_ test it
  // separately from the base's menu pointer.
  if (incomeMenu_) incomeMenu_->SetListener(this);
}

void IncomeBonusMenuController::Resolve() {
  if (resolved_ || !injector_) return;
  // Set before the lookups, so a service that is not found is not searched for again. Pointers
  // assigned from outside beforehand are kept.
  resolved_ = true;
  if (!_uiVideosService) _uiVideosService = injector_->TryResolve<IUIVideosService>();
  if (!shop_) shop_ = injector_->TryResolve<IShopMenuController>();
}

void IncomeBonusMenuController::ShowMenu(std::shared_ptr<IUIProfitBonusModel> model) {
  _model = std::move(model);
  if (incomeMenu_ && _model) {
    incomeMenu_->SetData(_model);
    incomeMenu_->Refresh(true);
  }
  // The text serves the log line written when the scene has no menu; it does not decide what
  // opens.
  Open(_model ? "the income boost" : "no income boost");
}

void IncomeBonusMenuController::RefreshMenu() {
  if (incomeMenu_) incomeMenu_->Refresh(true);
}

void IncomeBonusMenuController::OnBonusVideoWatched() {
  Resolve();
  if (_uiVideosService) _uiVideosService->AddVideoProfitTime();
  RefreshMenu();
}

void IncomeBonusMenuController::OnAchieveButtonClicked() {
  Resolve();
  // The callback runs later, so it captures a copy of the shop pointer and does not reach back
  // into this controller.
  IShopMenuController* shop = shop_;
  auto openShop = [shop] {
    if (shop) shop->Show(eShopSections::MANAGERS);
  };
  // The shop opens once the menu is gone.
  HideMenu().AppendCallback(openShop);
}

VipMenuController::VipMenuController(VexmoorMenu* menu, VexmoorUISystem* ui, std::optional<engine::Injector> injector)
    : ScreenMenuController(menu, ui, "VIP menu"), vipMenu_(dynamic_cast<VipMenu*>(menu)), injector_(injector) {
  if (vipMenu_) vipMenu_->SetListener(this);
}

void VipMenuController::Resolve() {
  if (resolved_ || !injector_) return;
  resolved_ = true;
  if (!_uiVipsService) _uiVipsService = injector_->TryResolve<IUIVipsService>();
  if (!shop_) shop_ = injector_->TryResolve<IShopMenuController>();
}

void VipMenuController::Show(std::shared_ptr<IUIVipModel> model) {
  _model = std::move(model);
  if (vipMenu_ && _model) {
    vipMenu_->SetData(_model);
    vipMenu_->Refresh(true);
  }
  Open(_model ? "VIP " + _model->Id() : "no VIP");
}

void VipMenuController::OnVipVideoWatched(IUIVipModel& model) {
  Resolve();
  // The claim is made before hiding, while the model passed by the menu is in use.
  if (_uiVipsService) _uiVipsService->ClaimVip(model);
  HideMenu();
}

void VipMenuController::OnVipVideoError(IUIVipModel&) {
  if (vipMenu_) vipMenu_->Refresh(true);
}

void VipMenuController::OnVipVideoCanceled(IUIVipModel& model) {
  engine::Log::Error("Video for VIP " + model.Id() + " was cancelled");
  if (vipMenu_) vipMenu_->Refresh(true);
}

void VipMenuController::OnCloseMenuButtonClicked(IUIVipModel& model) {
  Resolve();
  // Reports the dismissal and leaves hiding to others, unlike the two handlers that call HideMenu.
  if (_uiVipsService) _uiVipsService->DismissVip(model);
}

void VipMenuController::OnAchieveButtonClicked() {
  Resolve();
  IShopMenuController* shop = shop_;
  HideMenu().AppendCallback([shop] {
    if (shop) shop->Show(eShopSections::MANAGERS);
  });
}

}  // namespace zentaro::vexmoor::ui
