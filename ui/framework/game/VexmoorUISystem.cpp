/*
 * Builds the game's rules on the kit's menu stack. Ports and controllers are injected first;
 * initialisation then starts the controllers and the top bar and listens for the main menu being
 * shown. After that the kit's show and hide hooks carry the work: a start moves the top bar, a
 * finish reports to the ports, and the finish of a hide decides whether the main menu is owed. An
 * owed main menu is shown from a later tick, and its show event picks the follow-up menu. Ports
 * and controllers may be null, so each use is guarded.
 */
#include "ui/framework/game/VexmoorUISystem.h"

#include "kernel/base/SplashScreen.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zentaro::vexmoor::ui {

using engine::Log;

// Has to run before initialisation, which walks the controller lists stored here. Without a bound
// MenuControllers the lists and controller pointers stay as they were.
void VexmoorUISystem::Inject(engine::Injector& injector) {
  UISystem::Inject(injector);
  _uiPlayerLevelService = injector.TryResolve<IUIPlayerLevelService>();
  _uiEventsListener = injector.TryResolve<IUIEventsListener>();
  _uiCasesService = injector.TryResolve<IUICasesService>();
  _uiTutorialsService = injector.TryResolve<IUITutorialsService>();
  if (MenuControllers* controllers = injector.TryResolve<MenuControllers>()) {
    SetControllers(controllers->initializeOrder, controllers->disposeOrder);
    stageCompletionMenuController = controllers->stageCompletion;
    caseCompletionMenuController = controllers->caseCompletion;
    levelUpPopupController = controllers->levelUp;
    newCasePopupController = controllers->newCase;
    buildZoneMenuController = controllers->buildZone;
    infoZoneMenuController = controllers->infoZone;
    officeMenuController = controllers->office;
    busyBuildersController = controllers->busyBuilders;
  }
}

// The lists are copied or moved in, but the controllers in them aren't owned: they must live until
// DisposeInternal has run.
void VexmoorUISystem::SetControllers(std::vector<VexmoorMenuControllerBase*> initializeOrder,
                                     std::vector<VexmoorMenuControllerBase*> disposeOrder) {
  initializeOrder_ = std::move(initializeOrder);
  disposeOrder_ = std::move(disposeOrder);
}

// The stack's last entry may be a destroyed menu, so a non-null pointer alone isn't enough.
bool VexmoorUISystem::HasCurrentMenuInStack() const {
  Menu* top = CurrentMenuInStack();
  return top && !top->IsDestroyed();
}

void VexmoorUISystem::InitializeInternal() {
  for (VexmoorMenuControllerBase* c : initializeOrder_)
    if (c) c->Initialize();
  if (_header) _header->Initialize();
  if (Menu* main = MainMenuBase()) {
    // The listener holds a weak reference, so a main menu that outlives this system calls nothing.
    engine::WeakRef<VexmoorUISystem> self(this);
    mainMenuListener_ = main->onShow.AddListener([self](Menu* m) {
      if (VexmoorUISystem* ui = self.Get()) ui->OnMainMenuShow(m);
    });
  }
  // Set last: a menu shown while the controllers initialise leaves the top bar alone, because
  // OnMenuShowStarted checks this flag.
  _isInitialized = true;
}

void VexmoorUISystem::DisposeInternal() {
  for (VexmoorMenuControllerBase* c : disposeOrder_)
    if (c) c->Dispose();
  if (_header) _header->Dispose();
  if (Menu* main = MainMenuBase()) main->onShow.RemoveListener(mainMenuListener_);
  mainMenuListener_ = 0;
  _isInitialized = false;
}

void VexmoorUISystem::PlaceHeader(const HeaderState& state, int sortingOrder) {
  if (!_header) return;
  _header->ShowWithState(state);
  _header->ChangeSortingOrder(sortingOrder);
}

void VexmoorUISystem::OnMenuShowStarted(Menu* menu) {
  UISystem::OnMenuShowStarted(menu);
  auto* game = dynamic_cast<VexmoorMenu*>(menu);
  // A popup that waits for the player under the splash would wait for ever (the start-up
  // hides the splash only once the game runs, which may wait for that very popup).
  if (game && game->NeedsPlayer()) core::HideSplashScreens(GetGameObject().GetScene().Manager());
  // Comes after the splash is hidden, so a popup shown before initialisation ends still gets the
  // splash out of its way.
  if (!_isInitialized || !game || !_header) return;
  // The bar goes one above the menu's order: a menu at 10 puts it at 11.
  if (game->ShowHeader())
    PlaceHeader(game->GetHeaderState(), game->SortingOrder() + 1);
  else
    _header->Hide();
}

void VexmoorUISystem::OnMenuShowFinished(Menu* menu) {
  UISystem::OnMenuShowFinished(menu);
  if (_uiTutorialsService) _uiTutorialsService->TryStartTutorialsOnMenuShowFinished();
  if (_uiEventsListener) _uiEventsListener->OnMenuOpen(menu->GetGameObject().Name());
}

void VexmoorUISystem::OnMenuHideStarted(Menu* menu) {
  UISystem::OnMenuHideStarted(menu);
  auto* next = _menusStack.empty() ? nullptr : dynamic_cast<VexmoorMenu*>(_menusStack.back());
  VexmoorMenu* main = MainMenu();
  // Null `next` means an empty stack or a top that isn't a VexmoorMenu; the bar then takes the
  // main menu's state, or a default one without a main menu.
  const HeaderState state = next ? next->GetHeaderState() : main ? main->GetHeaderState() : HeaderState{};
  if (!_header) return;
  // The order comes from the closing menu, not the next one, so the bar stays above it while it is
  // still on its way out.
  if (!next || next->ShowHeader())
    PlaceHeader(state, menu->SortingOrder() + 1);
  else
    _header->Hide();
}

void VexmoorUISystem::OnMenuHideFinished(Menu* menu) {
  if (_uiEventsListener) _uiEventsListener->OnMenuClosed(menu->GetGameObject().Name());
  UISystem::OnMenuHideFinished(menu);
  auto* game = dynamic_cast<VexmoorMenu*>(menu);
  const bool wantsMainMenu = !game || game->ShouldShowMainMenuOnHide();
  if (!_menusStack.empty()) {
    // The debt only accumulates here. If a popup that wants the main menu closes over one that
    // doesn't, the flag stays true, and the second popup's hide brings the main menu back.
    mainMenuOwed_ = mainMenuOwed_ || wantsMainMenu;
    return;
  }
  if (!wantsMainMenu && !mainMenuOwed_) return;
  // From the next tick: a menu that the hide's own callbacks open (the boost menu's offer opens
  // the shop) is stacked by then and owes the main menu; shown now, the main menu would still be
  // showing when that menu asked it to hide, which it ignores, and stay under it.
  mainMenuOwed_ = true;
  engine::WeakRef<VexmoorUISystem> self(this);
  engine::tween::TweenManager::Default().NewSequence().AppendCallback([self] {
    if (VexmoorUISystem* ui = self.Get()) ui->ShowOwedMainMenu();
  });
}

// Checks again because the stack may have changed since the callback was queued. With a menu
// stacked the debt is kept for a later hide; otherwise it is cleared before the show, so a second
// queued callback does nothing.
void VexmoorUISystem::ShowOwedMainMenu() {
  if (!mainMenuOwed_ || !_menusStack.empty()) return;
  mainMenuOwed_ = false;
  Menu* main = MainMenuBase();
  if (!main || main->IsVisible) return;
  engine::WeakRef<Menu> target(main);
  // Focus is given only once the show has completed, through a weak reference in case the menu is
  // destroyed meanwhile.
  main->Show().OnComplete([target] {
    if (Menu* m = target.Get()) m->GainFocus();
  });
}

// The first condition that holds ends the search, even if its controller is null. With a stage
// completion and a level-up both due, only the first opens; the level-up is asked about again at a
// later show of the main menu.
void VexmoorUISystem::OnMainMenuShow(Menu*) {
  if (_uiTutorialsService && _uiTutorialsService->TryStartTutorialsOnMainMenuShow()) return;
  if (_uiCasesService && _uiCasesService->ShouldShowStageCompletionMenu()) {
    if (stageCompletionMenuController) stageCompletionMenuController->Show();
    return;
  }
  if (_uiCasesService && _uiCasesService->ShouldShowCaseCompletionMenu()) {
    if (caseCompletionMenuController) caseCompletionMenuController->Show();
    return;
  }
  if (_uiPlayerLevelService && _uiPlayerLevelService->CanShowLevelUpPopup()) {
    if (levelUpPopupController) levelUpPopupController->Show();
    return;
  }
  if (_uiCasesService && _uiCasesService->ShouldShowNewCasePopup()) {
    if (newCasePopupController) newCasePopupController->Show();
  }
}

void VexmoorUISystem::ShowHeader() {
  if (_header) _header->Show();
}

void VexmoorUISystem::RefreshHeader() {
  if (_header) _header->RefreshAll();
}

// Flips the container's own active flag, so a second call undoes the first.
void VexmoorUISystem::ShowHideUI() {
  if (auto* container = _uiContainer.Get()) {
    engine::GameObject& o = container->GetGameObject();
    o.SetActive(!o.ActiveSelf());
  }
}

// Without a bound controller the request is dropped with a warning that names the zone.
void VexmoorUISystem::ShowBuildZoneMenu(const std::string& zoneId) {
  if (buildZoneMenuController) buildZoneMenuController->Show(zoneId);
  else Log::Warning("#UI# No build-zone menu controller for " + zoneId);
}

void VexmoorUISystem::ShowOfficeMenuWithOfficeSubMenu() {
  if (officeMenuController) officeMenuController->ShowMenuWithOfficeSubMenu();
  else Log::Warning("#UI# No office menu controller");
}

void VexmoorUISystem::ShowInfoZoneMenu(const std::string& zoneId) {
  if (infoZoneMenuController) infoZoneMenuController->Show(zoneId);
  else Log::Warning("#UI# No zone-info menu controller for " + zoneId);
}

void VexmoorUISystem::ShowBusyBuildersPopup() {
  if (busyBuildersController) busyBuildersController->Show();
  else Log::Warning("#UI# No busy-builders popup controller");
}

}  // namespace zentaro::vexmoor::ui
