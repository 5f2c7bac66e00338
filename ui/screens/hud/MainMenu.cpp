/*
 * Runs the main menu: its buttons lead to the shop, cases, settings and offers, and its widgets
 * show VIPs, the income bonus and sales. Injection gathers optional services and controllers,
 * initialising prepares the widgets and names this menu as their listener, and each showing
 * refreshes what is on display. Clicks come back either through the hooks made while subscribing
 * or through the widgets' listener calls, and are passed to the matching controller.
 */
#include "ui/screens/hud/MainMenu.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace zentaro::vexmoor::ui {

// Everything is looked up with TryResolve, so any of these may be null and each use has to check.
// A scene without, say, a shop still gets a working menu.
void VexmoorMainMenu::Inject(engine::Injector& injector) {
  VexmoorMenu::Inject(injector);
  _uiVideosService = injector.TryResolve<IUIVideosService>();
  _uiSaveService = injector.TryResolve<IUISaveService>();
  _uiCasesService = injector.TryResolve<IUICasesService>();
  _uiVipsService = injector.TryResolve<IUIVipsService>();
  vip_ = injector.TryResolve<VipMenuController>();
  _uiSalesService = injector.TryResolve<IUISalesService>();
  incomeBonus_ = injector.TryResolve<IncomeBonusMenuController>();
  sale_ = injector.TryResolve<SaleMenuController>();
  shop_ = injector.TryResolve<IShopMenuController>();
  office_ = injector.TryResolve<IOfficeMenuController>();
  settings_ = injector.TryResolve<ISettingsMenuController>();
}

// The case button is stored under its own type, so it is rewrapped as a base button here.
// Initialising and disposing both walk this list; a button left out of it gets neither.
std::vector<engine::WeakRef<core::ui::ButtonBase>> VexmoorMainMenu::Buttons() const {
  return {_shopButton, engine::WeakRef<core::ui::ButtonBase>(_caseButton.Get()), _settingsButton, _androidPlayButton,
          _noAdsButton};
}

void VexmoorMainMenu::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  for (const auto& b : Buttons())
    if (auto* button = b.Get()) button->Initialize();
  // Only widgets that still resolve are kept, so the loops over the dictionary can use its
  // pointers without checking them.
  std::vector<MainMenuVipWidget*> vips;
  for (const auto& ref : _vipWidgetRefs)
    if (auto* w = ref.Get()) vips.push_back(w);
  _vipWidgets = SerializableDictionary<eVips, MainMenuVipWidget*>(std::move(vips));
  _vipWidgets.Initialize();
  for (MainMenuVipWidget* w : _vipWidgets.Values()) {
    w->Initialize();
    w->SetListener(this);
    // VIP buttons start hidden and appear one at a time through ShowVipButton.
    w->Hide();
  }
  if (auto* w = _incomeMultiplierButton.Get()) {
    w->Initialize();
    w->SetListener(this);
    // The model is set before the first refresh, which has to show it. Without a videos service
    // the widget is given null.
    w->SetData(_uiVideosService ? _uiVideosService->GetUIIncomeMultiplierModel() : nullptr);
    w->Refresh(true);
  }
  if (auto* d = _saleWidgetsDisplayer.Get()) {
    d->Initialize();
    // Provider and listener are in place before any sale widget is spawned, which first happens in
    // PreShow.
    d->_provider = _uiSalesService ? _uiSalesService->GetMainMenuSaleWidgetModelsProvider() : nullptr;
    d->_listener = this;
  }
}

// The menu's own parts go first and the base class last, the reverse of initialising.
void VexmoorMainMenu::DisposeInternal() {
  for (const auto& b : Buttons())
    if (auto* button = b.Get()) button->Dispose();
  for (MainMenuVipWidget* w : _vipWidgets.Values()) w->Dispose();
  if (auto* w = _incomeMultiplierButton.Get()) w->Dispose();
  if (auto* d = _saleWidgetsDisplayer.Get()) d->Dispose();
  // Cleared only after the loop above has used it to dispose of the widgets; it holds plain
  // pointers that must not be kept past this point.
  _vipWidgets.Clear();
  VexmoorMenu::DisposeInternal();
}

void VexmoorMainMenu::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  // The handlers capture a weak reference, so a click that arrives after the menu has gone does
  // nothing.
  engine::WeakRef<VexmoorMainMenu> self(this);
  // Hooks a button if it exists and stores its reference with the listener id, the pair that
  // unsubscribing needs.
  auto on = [this, self](const engine::WeakRef<core::ui::ButtonBase>& ref, std::function<void(VexmoorMainMenu&)> f) {
    if (auto* b = ref.Get())
      listeners_.emplace_back(ref, b->onClick.AddListener([self, f] {
        if (auto* m = self.Get()) f(*m);
      }));
  };
  on(_shopButton, [](VexmoorMainMenu& m) {
    if (m.shop_) m.shop_->Show(eShopSections::NONE);
    else engine::Log::Warning("#UI# No shop controller");
  });
  on(engine::WeakRef<core::ui::ButtonBase>(_caseButton.Get()), [](VexmoorMainMenu& m) {
    if (m.office_) m.office_->ShowMenuWithCaseSubMenu();
    else engine::Log::Warning("#UI# No office menu controller");
  });
  on(_settingsButton, [](VexmoorMainMenu& m) {
    if (m.settings_) m.settings_->RefreshAndShow();
    else engine::Log::Warning("#UI# No settings menu controller");
  });
  // Opens the same shop as the shop button, but at the managers section.
  on(_noAdsButton, [](VexmoorMainMenu& m) {
    if (m.shop_) m.shop_->Show(eShopSections::MANAGERS);
    else engine::Log::Warning("#UI# No shop controller");
  });
  on(_androidPlayButton, [](VexmoorMainMenu&) { engine::Log::Error("Android play button clicked"); });
}

void VexmoorMainMenu::UnSubscribeToEventsInternal() {
  // A button destroyed in the meantime is skipped. Clearing the list afterwards keeps a second
  // call from removing the same ids again.
  for (auto& [ref, id] : listeners_)
    if (auto* b = ref.Get()) b->onClick.RemoveListener(id);
  listeners_.clear();
  VexmoorMenu::UnSubscribeToEventsInternal();
}

// Runs for each showing: saves, brings the case progress up to date without animation, then
// rebuilds the offers.
void VexmoorMainMenu::PreShow() {
  VexmoorMenu::PreShow();
  if (_uiSaveService) _uiSaveService->Save();
  RefreshCaseButton(true);
  if (auto* d = _saleWidgetsDisplayer.Get()) {
    // Old sale widgets are removed before new ones are made, so reopening the menu does not pile
    // them up.
    d->DespawnWidgets();
    d->SpawnWidgets();
  }
  RefreshNoAds();
  ShowWhatLeadsSomewhere();
}

// A button stays pressable only if its controller exists and has a screen to open.
void VexmoorMainMenu::ShowWhatLeadsSomewhere() {
  auto lead = [](core::ui::ButtonBase* b, bool somewhere) {
    // Sets the state only when it differs, so an unchanged button is not touched.
    if (b && b->Interactable() != somewhere) b->SetInteractable(somewhere);
  };
  lead(_shopButton.Get(), shop_ && shop_->HasScreen());
  lead(_noAdsButton.Get(), shop_ && shop_->HasScreen());
  lead(_caseButton.Get(), office_ && office_->HasScreen());
  lead(_settingsButton.Get(), settings_ && settings_->HasScreen());
  // No platform game service on a desktop.
  lead(_androidPlayButton.Get(), false);
}

void VexmoorMainMenu::TickInternal(float deltaTime) {
  VexmoorMenu::TickInternal(deltaTime);
  if (auto* w = _incomeMultiplierButton.Get()) w->Tick(deltaTime);
  if (auto* d = _saleWidgetsDisplayer.Get()) d->Tick(deltaTime);
}

void VexmoorMainMenu::RefreshSaleWidgets() {
  if (auto* d = _saleWidgetsDisplayer.Get()) d->RemoveAndSpawnWidgets();
}

void VexmoorMainMenu::OnVideoProfitBonusButtonClicked() {
  if (incomeBonus_) incomeBonus_->ShowMenu(_uiVideosService ? _uiVideosService->GetUIIncomeMultiplierModel() : nullptr);
}

void VexmoorMainMenu::OnMainMenuSaleClicked(const IMainMenuSaleWidgetModel& data) {
  if (sale_) sale_->Show(data.Id());
}

// Updates the content but not whether buttons can be pressed; that is settled in PreShow.
void VexmoorMainMenu::Refresh(bool refreshInstantly) {
  RefreshCaseButton(refreshInstantly);
  RefreshSaleWidgets();
  RefreshNoAds();
}

// Without a cases service the progress is shown as 0.
void VexmoorMainMenu::RefreshCaseButton(bool refreshInstantly) {
  if (auto* b = _caseButton.Get())
    b->RefreshProgress(_uiCasesService ? _uiCasesService->GetCurrentStageProgress() : 0.0f, refreshInstantly);
}

// The lookup yields a pointer to the stored pointer, so a type with no widget gives null at the
// outer level and must be tested before reading through it.
MainMenuVipWidget* VexmoorMainMenu::VipWidget(eVips vipType) const {
  MainMenuVipWidget** w = _vipWidgets.GetValue(vipType);
  return w ? *w : nullptr;
}

void VexmoorMainMenu::ShowVipButton(eVips vipType) {
  if (auto* w = VipWidget(vipType)) w->Show();
}

void VexmoorMainMenu::HideVipButton(eVips vipType) {
  if (auto* w = VipWidget(vipType)) w->Hide();
}

// A VIP without a model has nothing to show, so its button is hidden again instead of opening an
// empty menu.
void VexmoorMainMenu::OnVipWidgetButtonClicked(eVips vip) {
  std::shared_ptr<IUIVipModel> model = _uiVipsService ? _uiVipsService->GetUIVipModel(vip) : nullptr;
  if (!model) {
    engine::Log::Error("VIP MODEL " + VipName(vip) + " IS NULL.");
    HideVipButton(vip);
    return;
  }
  if (vip_) vip_->Show(std::move(model));
}

// Switches the whole object off rather than greying the button out; with no videos service it is
// hidden as well.
void VexmoorMainMenu::RefreshNoAds() {
  if (auto* b = _noAdsButton.Get()) b->GetGameObject().SetActive(_uiVideosService && _uiVideosService->HasNoAdsVisible());
}

}  // namespace zentaro::vexmoor::ui
