/*
 * Opens menus through their controllers and copes with scenes that don't contain the menu. Open()
 * is the common gate: it reports whether the menu could be shown, and the Show methods build on
 * that answer or ignore it.
 */
#include "ui/screens/MenuControllers.h"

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

void LevelUpPopupController::Show() {
  if (Open("the new level")) return;
  // Without a popup in the scene the prize is given directly, so the level's reward isn't lost.
  if (_uiSystem && _uiSystem->_uiPlayerLevelService) _uiSystem->_uiPlayerLevelService->GivePlayerLevelPrize();
}

void IncomeBonusMenuController::ShowMenu(std::shared_ptr<IUIProfitBonusModel> model) {
  // Stored before opening, so showing the menu already finds the new model. A null model is
  // accepted and still opens it.
  _model = std::move(model);
  Open(_model ? "the income boost" : "no income boost");
}

void VipMenuController::Show(std::shared_ptr<IUIVipModel> model) {
  _model = std::move(model);
  Open(_model ? "VIP " + _model->Id() : "no VIP");
}

TxtCommandOpenNewCasePopup::TxtCommandOpenNewCasePopup(engine::Injector& injector)
    : _uiSystem(injector.TryResolve<VexmoorUISystem>()),
      _newCasePopupController(injector.TryResolve<NewCasePopupController>()) {}

engine::Routine TxtCommandOpenNewCasePopup::Process() {
  if (_newCasePopupController) _newCasePopupController->Show();
  else engine::Log::Warning("#UI# NEW_CASE_POPUP: no new-case popup controller");
  co_await engine::NextFrame{};
}

}  // namespace zentaro::vexmoor::ui
