/*
 * Runs the main menu's buttons: it hooks their clicks to the shop, office and settings controllers
 * and refreshes the case progress and the no-ads button. Inject looks up the services, and any of
 * them may be missing, in which case a click is just logged and a refresh uses a fallback.
 * Subscribing records the listener ids that unsubscribing later needs. Showing the menu saves the
 * game and then refreshes the buttons.
 */
#include "ui/screens/MainMenu.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace zentaro::vexmoor::ui {

void VexmoorMainMenu::Inject(engine::Injector& injector) {
  VexmoorMenu::Inject(injector);
  _uiVideosService = injector.TryResolve<IUIVideosService>();
  _uiSaveService = injector.TryResolve<IUISaveService>();
  _uiCasesService = injector.TryResolve<IUICasesService>();
  shop_ = injector.TryResolve<IShopMenuController>();
  office_ = injector.TryResolve<IOfficeMenuController>();
  settings_ = injector.TryResolve<ISettingsMenuController>();
}

// Gathers the buttons for shared setup and teardown. The case button is rewrapped as its base
// type; a reference may be empty, so callers test Get().
std::vector<engine::WeakRef<core::ui::ButtonBase>> VexmoorMainMenu::Buttons() const {
  return {_shopButton, engine::WeakRef<core::ui::ButtonBase>(_caseButton.Get()), _settingsButton, _androidPlayButton,
          _noAdsButton};
}

void VexmoorMainMenu::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  for (const auto& b : Buttons())
    if (auto* button = b.Get()) button->Initialize();
}

void VexmoorMainMenu::DisposeInternal() {
  for (const auto& b : Buttons())
    if (auto* button = b.Get()) button->Dispose();
  VexmoorMenu::DisposeInternal();
}

void VexmoorMainMenu::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  // Click handlers hold a weak reference, so a click that arrives after the menu is gone does
  // nothing. The raw this is used just while subscribing, to fill listeners_.
  engine::WeakRef<VexmoorMainMenu> self(this);
  auto on = [this, self](const engine::WeakRef<core::ui::ButtonBase>& ref, std::function<void(VexmoorMainMenu&)> f) {
    if (auto* b = ref.Get())
      listeners_.emplace_back(ref, b->onClick.AddListener([self, f] {
        if (auto* m = self.Get()) f(*m);
      }));
  };
  on(_shopButton, [](VexmoorMainMenu& m) {
    if (m.shop_) m.shop_->Show(eShopSections::NONE);
    else engine::Log::Info("#UI# The shop is not built yet");
  });
  on(engine::WeakRef<core::ui::ButtonBase>(_caseButton.Get()), [](VexmoorMainMenu& m) {
    if (m.office_) m.office_->Show(1);
    else engine::Log::Info("#UI# The office menu is not built yet");
  });
  on(_settingsButton, [](VexmoorMainMenu& m) {
    if (m.settings_) m.settings_->RefreshAndShow();
    else engine::Log::Info("#UI# The settings menu is not built yet");
  });
  on(_noAdsButton, [](VexmoorMainMenu& m) {
    if (m.shop_) m.shop_->Show(eShopSections::MANAGERS);
    else engine::Log::Info("#UI# The shop is not built yet");
  });
  on(_androidPlayButton, [](VexmoorMainMenu&) { engine::Log::Error("Android play button clicked"); });
}

void VexmoorMainMenu::UnSubscribeToEventsInternal() {
  // A button may have been destroyed since it was hooked, so it's looked up again before its
  // listener is removed by id.
  for (auto& [ref, id] : listeners_)
    if (auto* b = ref.Get()) b->onClick.RemoveListener(id);
  // Without clearing, the next subscription would append to stale ids.
  listeners_.clear();
  VexmoorMenu::UnSubscribeToEventsInternal();
}

void VexmoorMainMenu::PreShow() {
  VexmoorMenu::PreShow();
  if (_uiSaveService) _uiSaveService->Save();
  RefreshCaseButton(true);
  RefreshNoAds();
}

void VexmoorMainMenu::Refresh(bool refreshInstantly) {
  RefreshCaseButton(refreshInstantly);
  RefreshNoAds();
}

void VexmoorMainMenu::RefreshCaseButton(bool refreshInstantly) {
  if (auto* b = _caseButton.Get())
    b->RefreshProgress(_uiCasesService ? _uiCasesService->GetCurrentStageProgress() : 0.0f, refreshInstantly);
}

void VexmoorMainMenu::RefreshNoAds() {
  // With no videos service the button is hidden, not left as the scene had it.
  if (auto* b = _noAdsButton.Get()) b->GetGameObject().SetActive(_uiVideosService && _uiVideosService->HasNoAdsVisible());
}

}  // namespace zentaro::vexmoor::ui
