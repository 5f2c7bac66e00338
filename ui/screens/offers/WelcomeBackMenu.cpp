/*
 * Fills the welcome-back popup, wires its buttons and drives the ways out of it. The controller's
 * Show stores the model and the completion callback, hands data and listener to the menu,
 * refreshes it and opens it. Button clicks pass from the widgets to the controller, which may
 * change the income model and then hides the menu. The menu's onHide event finally runs the
 * completion callback, so a choice has to reach the model before the hide begins. The last
 * function connects scene fields to the components.
 */
#include "ui/screens/offers/WelcomeBackMenu.h"

#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/screens/hud/TopBar.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {

// ---- income ----

void DefaultIncomeOfflineStateWidget::Refresh(bool) {
  // Without data the label and buttons stay as they are.
  if (!_data) return;
  SetText(_incomeAmountLabel, _data->GetIncomeFormated());
  if (auto* b = _tripleIncomeButton.Get()) {
    b->SetCurrencyType(eResource::GEMS);
    b->SetPrice(_data->GetTriplePrice(), true);
  }
  if (auto* v = _adDuplicateButton.Get()) v->Refresh();
}

void DefaultIncomeOfflineStateWidget::InitializeInternal() {
  if (auto* b = _tripleIncomeButton.Get()) b->Initialize();
  if (auto* v = _adDuplicateButton.Get()) v->Initialize();
}

void DefaultIncomeOfflineStateWidget::DisposeInternal() {
  if (auto* b = _tripleIncomeButton.Get()) b->Dispose();
  if (auto* v = _adDuplicateButton.Get()) v->Dispose();
}

void DefaultIncomeOfflineStateWidget::SubscribeToEventsInternal() {
  // Clears earlier registrations first, so that subscribing twice does not make one press report
  // twice.
  UnSubscribeToEventsInternal();
  engine::WeakRef<DefaultIncomeOfflineStateWidget> self(this);
  // Turns a listener method into a click callback. _listener is read when the callback runs and
  // not when it is made, so a listener set after subscribing is still reached, and a null one is
  // skipped. The weak self makes the callback do nothing once the widget is gone.
  auto tell = [self](void (IIncomeOfflineWidgetEventsListener::*what)()) {
    return [self, what] {
      if (auto* w = self.Get(); w && w->_listener) (w->_listener->*what)();
    };
  };
  if (auto* b = _tripleIncomeButton.Get())
    tripleListener_ = b->onClick.AddListener(tell(&IIncomeOfflineWidgetEventsListener::OnTipleIncomePressed));
  if (auto* v = _adDuplicateButton.Get())
    videoListeners_.Hook(*v, tell(&IIncomeOfflineWidgetEventsListener::OnVideoWatched),
                         tell(&IIncomeOfflineWidgetEventsListener::OnVideoCanceled),
                         tell(&IIncomeOfflineWidgetEventsListener::OnVideoError));
}

void DefaultIncomeOfflineStateWidget::UnSubscribeToEventsInternal() {
  // An id of 0 means nothing is registered, which lets this run before the first subscription as
  // well as after it.
  if (auto* b = _tripleIncomeButton.Get(); b && tripleListener_) b->onClick.RemoveListener(tripleListener_);
  if (auto* v = _adDuplicateButton.Get()) videoListeners_.Unhook(*v);
  tripleListener_ = 0;
}

void DefaultIncomeOfflineStateWidget::TickInternal(float deltaTime) {
  if (auto* b = _tripleIncomeButton.Get()) b->Tick(deltaTime);
  if (auto* v = _adDuplicateButton.Get()) v->Tick(deltaTime);
}

// ---- time ----

void TimeOfflineStateWidget::Refresh(bool) {
  if (_data) SetText(_timeOfflineLabel, _data->GetTimeOfflineFormated());
}

// Picks the state from the model: the below-maximum one while IsBelowMaxTime() is true, otherwise
// the one for a time that reached the limit. No data means no state.
IStateWidget* TimeOfflineWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  // The casts give both branches one pointer type, which the conditional operator then returns as
  // the base.
  return _data->IsBelowMaxTime() ? static_cast<IStateWidget*>(_belowMaxTimeState.Get())
                                 : static_cast<IStateWidget*>(_overMaxTimeState.Get());
}

void TimeOfflineWidget::Refresh(bool refreshInstantly) {
  WidgetWithStates::Refresh(refreshInstantly);
  // Follows the base call, so that it reads _currentState after the base has done its part of the
  // refresh. The time label belongs to the state, while the maximum is this widget's own label.
  if (_currentState) _currentState->Refresh(refreshInstantly);
  if (_data) SetText(_maxTimeLabel, _data->GetMaxTimeFormatted());
}

// ---- the offer ----

void WelcomeBackVipOffer::Refresh() {
  // The two state objects get opposite flags, so one is on whenever the other is off. The
  // background colour follows the same flag.
  if (auto* o = _notObtainedState.Get()) o->SetActive(!_hasVipObtained);
  if (auto* o = _obtainedState.Get()) o->SetActive(_hasVipObtained);
  if (auto* b = _background.Get()) b->color = _hasVipObtained ? _obtainedBackgroundColor : _notObtainedBackgroundColor;
}

// ---- the menu ----

void WelcomeBackMenu::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  if (auto* w = _incomeOfflineWidget.Get()) w->Initialize();
  if (auto* w = _timeOfflineWidget.Get()) w->Initialize();
  // The offer is a plain object and not a widget, so the menu itself initializes, disposes and
  // subscribes its button.
  if (auto* b = _vipOfferWidget._offertButton.Get()) b->Initialize();
  if (auto* b = _continueButton.Get()) b->Initialize();
}

void WelcomeBackMenu::DisposeInternal() {
  if (auto* w = _incomeOfflineWidget.Get()) w->Dispose();
  if (auto* w = _timeOfflineWidget.Get()) w->Dispose();
  if (auto* b = _vipOfferWidget._offertButton.Get()) b->Dispose();
  if (auto* b = _continueButton.Get()) b->Dispose();
  // The base goes last here and first in InitializeInternal, so the parts are released while the
  // base is still initialized.
  VexmoorMenu::DisposeInternal();
}

void WelcomeBackMenu::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  // Drops the ids of an earlier subscription before they are overwritten below; afterwards those
  // listeners could no longer be removed.
  RemoveOwnListeners();
  if (auto* w = _incomeOfflineWidget.Get()) w->SubscribeToEvents();
  engine::WeakRef<WelcomeBackMenu> self(this);
  if (auto* b = _continueButton.Get())
    continueListener_ = b->onClick.AddListener([self] {
      // The listener is looked up at the click, so the order of SetListener and subscribing does
      // not matter.
      if (auto* m = self.Get(); m && m->_listener) m->_listener->OnContinueMenuPressed();
    });
  if (auto* b = _vipOfferWidget._offertButton.Get())
    offerListener_ = b->onClick.AddListener([self] {
      if (auto* m = self.Get(); m && m->_listener) m->_listener->OnAchieveButtonClicked();
    });
}

void WelcomeBackMenu::UnSubscribeToEventsInternal() {
  if (auto* w = _incomeOfflineWidget.Get()) w->UnSubscribeToEvents();
  RemoveOwnListeners();
  VexmoorMenu::UnSubscribeToEventsInternal();
}

void WelcomeBackMenu::RemoveOwnListeners() {
  if (auto* b = _continueButton.Get(); b && continueListener_) b->onClick.RemoveListener(continueListener_);
  if (auto* b = _vipOfferWidget._offertButton.Get(); b && offerListener_) b->onClick.RemoveListener(offerListener_);
  // Zeroing the ids makes a second call harmless to the buttons' later listeners, as 0 is skipped
  // above.
  continueListener_ = offerListener_ = 0;
}

void WelcomeBackMenu::TickInternal(float deltaTime) {
  VexmoorMenu::TickInternal(deltaTime);
  if (auto* w = _incomeOfflineWidget.Get()) w->Tick(deltaTime);
  if (auto* w = _timeOfflineWidget.Get()) w->Tick(deltaTime);
}

void WelcomeBackMenu::SetDataInternal(away::IWelcomeBackMenuModel* const& model) {
  // One model object serves the whole popup, and each widget gets the interface it needs from it.
  // The cast gives null when the model is null or lacks that interface, and the widgets' refreshes
  // accept null.
  if (auto* w = _incomeOfflineWidget.Get()) w->SetData(dynamic_cast<const away::IIncomeOfflineWidgetModel*>(model));
  if (auto* w = _timeOfflineWidget.Get()) w->SetData(dynamic_cast<const away::ITimeOfflineWidgetModel*>(model));
  // A copy taken when the data is set. If the managers change while the popup is open, SetData has
  // to run again before Refresh shows it.
  _vipOfferWidget._hasVipObtained = model && model->HasAllManagers();
}

void WelcomeBackMenu::SetListenerInternal(IWelcomeBackMenuEventsListener* listener) {
  // The menu's listener type extends the income widget's, so the same object serves both. The
  // continue and offer buttons read it from the menu.
  if (auto* w = _incomeOfflineWidget.Get()) w->SetListener(listener);
}

void WelcomeBackMenu::Refresh(bool refreshInstantly) {
  if (auto* w = _incomeOfflineWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _timeOfflineWidget.Get()) w->Refresh(refreshInstantly);
  _vipOfferWidget.Refresh();
}

// ---- the controller ----

WelcomeBackMenuController::WelcomeBackMenuController(WelcomeBackMenu* menu, VexmoorUISystem* ui,
                                                     IUICurrenciesService* currencies, IShopMenuController* shop)
    : VexmoorMenuController(menu, ui), _uiCurrenciesService(currencies), _shop(shop) {}

// Keeps a pointer to the model, which must therefore stay alive until the popup is done with it.
// onHidden may be empty. The steps run in a fixed order: state, hide listener, data, listener,
// refresh, and only then the opening, so the first frame shows the new values.
void WelcomeBackMenuController::Show(away::IWelcomeBackMenuModel& model, std::function<void()> onHidden) {
  if (!menu) {
    // Nothing to show it in: closed at once, as its continue would.
    engine::Log::Info("#UI# The welcome-back menu is not in this scene; the away earnings are credited at once");
    if (onHidden) onHidden();
    return;
  }
  _model = &model;
  onHidden_ = std::move(onHidden);
  // Reopens the way out. Without this reset, HideThen would ignore every button after the first
  // close.
  hiding_ = false;
  // A previous Show whose hide has not fired yet still has its listener registered; removing it
  // keeps one registration per controller.
  if (hideListener_) menu->onHide.RemoveListener(hideListener_);
  hideListener_ = menu->onHide.AddListener([this](core::ui::Menu*) {
    // Unregisters itself, so later hides of the same menu do not report again.
    if (menu && hideListener_) menu->onHide.RemoveListener(hideListener_);
    hideListener_ = 0;
    // The callback is moved to a local and the member emptied before the call. If the callback
    // opens the popup again, the onHidden_ stored by that Show is not wiped here.
    auto done = std::move(onHidden_);
    onHidden_ = nullptr;
    if (done) done();
  });
  menu->SetData(_model);
  menu->SetListener(this);
  menu->Refresh(true);
  ShowMenu();
}

// The common exit of the buttons. The first call sets hiding_ and starts the hide; later ones
// return, so continue pressed twice hides once. then, when given, is appended to the hide
// sequence. The completion callback does not pass through here but through onHide.
void WelcomeBackMenuController::HideThen(std::function<void()> then) {
  if (hiding_) return;  // one way out only
  hiding_ = true;
  Sequence s = HideMenu();
  if (then) s.AppendCallback(std::move(then));
}

void WelcomeBackMenuController::OnContinueMenuPressed() { HideThen(nullptr); }

void WelcomeBackMenuController::OnTipleIncomePressed() {
  // Once the popup is closing the income may no longer change.
  if (!_model || hiding_) return;
  auto* income = dynamic_cast<away::IIncomeOfflineWidgetModel*>(_model);
  if (!_uiCurrenciesService || !income) return;
  // Copied so that the reply can tell which popup it belongs to. If Show has meanwhile stored
  // another model, the comparison fails and the reply changes nothing.
  away::IWelcomeBackMenuModel* model = _model;
  // The income is tripled and the popup closed only in the success callback. The empty failure
  // callback leaves the popup open with hiding_ still false, so the player can choose again.
  _uiCurrenciesService->SpendGems(
      static_cast<int>(income->GetTriplePrice()), model->ItemType(), model->ItemType(),
      [this, model] {
        if (_model != model) return;
        model->OnTripleIncome();
        HideThen(nullptr);
      },
      [] {});
}

void WelcomeBackMenuController::OnVideoWatched() {
  if (!_model || hiding_) return;
  // The model learns of the video before the hide starts, since the end of the hide triggers
  // onHidden.
  _model->OnVideoWatched();
  HideThen(nullptr);
}

void WelcomeBackMenuController::OnVideoCanceled() {
  engine::Log::Info(VIDEO_CANCELLED_LOG);
  // The popup stays open and is redrawn, which also refreshes the video button through the income
  // widget.
  if (menu) menu->Refresh(true);
}

void WelcomeBackMenuController::OnVideoError() {
  engine::Log::Info(VIDEO_ERROR_LOG);
  if (menu) menu->Refresh(true);
}

void WelcomeBackMenuController::OnAchieveButtonClicked() {
  // A local copy, so the callback that runs after the hide does not reach back into the
  // controller.
  IShopMenuController* shop = _shop;
  HideThen([shop] {
    if (shop) shop->Show(eShopSections::MANAGERS);
  });
}

// ---- scene components ----

void RegisterWelcomeBackMenuComponents(engine::ComponentRegistry& registry) {
  using engine::FieldReader;
  // Has guards the menu's own references: a field missing from the scene leaves the member at its
  // default, and the menu's code tests each reference before using it. The offer's parts are read
  // here too, from fields of the menu, because the offer is no component.
  registry.Register<WelcomeBackMenu>("WelcomeBackMenu", [](WelcomeBackMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_incomeOfflineWidget")) m._incomeOfflineWidget = f.Ref<IncomeOfflineWidget>("_incomeOfflineWidget");
    if (f.Has("_timeOfflineWidget")) m._timeOfflineWidget = f.Ref<TimeOfflineWidget>("_timeOfflineWidget");
    if (f.Has("_continueButton")) m._continueButton = f.Ref<core::ui::ButtonBase>("_continueButton");
    auto& offer = m._vipOfferWidget;
    if (f.Has("_vipOfferBackground")) offer._background = f.Ref<engine::ui::Image>("_vipOfferBackground");
    if (f.Has("_vipOfferButton")) offer._offertButton = f.Ref<core::ui::ButtonBase>("_vipOfferButton");
    if (f.Has("_vipNotObtainedState")) offer._notObtainedState = f.Object("_vipNotObtainedState");
    if (f.Has("_vipObtainedState")) offer._obtainedState = f.Object("_vipObtainedState");
    core::ui::ReadColorField(f, "_obtainedBackgroundColor", offer._obtainedBackgroundColor);
    core::ui::ReadColorField(f, "_notObtainedBackgroundColor", offer._notObtainedBackgroundColor);
  });
  registry.Register<IncomeOfflineWidget>("IncomeOfflineWidget", [](IncomeOfflineWidget& w, const FieldReader& f) {
    if (f.Has("_defaultIncomeOfflineState"))
      w._defaultIncomeOfflineState = f.Ref<DefaultIncomeOfflineStateWidget>("_defaultIncomeOfflineState");
  });
  registry.Register<DefaultIncomeOfflineStateWidget>(
      "DefaultIncomeOfflineStateWidget", [](DefaultIncomeOfflineStateWidget& w, const FieldReader& f) {
        if (f.Has("_tripleIncomeButton")) w._tripleIncomeButton = f.Ref<BuyButton>("_tripleIncomeButton");
        if (f.Has("_adDuplicateButton")) w._adDuplicateButton = f.Ref<VideoButton>("_adDuplicateButton");
        if (f.Has("_incomeAmountLabel")) w._incomeAmountLabel = f.Ref<engine::ui::Text>("_incomeAmountLabel");
      });
  registry.Register<TimeOfflineWidget>("TimeOfflineWidget", [](TimeOfflineWidget& w, const FieldReader& f) {
    if (f.Has("_maxTimeLabel")) w._maxTimeLabel = f.Ref<engine::ui::Text>("_maxTimeLabel");
    if (f.Has("_overMaxTimeState")) w._overMaxTimeState = f.Ref<TimeOfflineStateWidget>("_overMaxTimeState");
    if (f.Has("_belowMaxTimeState")) w._belowMaxTimeState = f.Ref<TimeOfflineStateWidget>("_belowMaxTimeState");
  });
  registry.Register<TimeOfflineStateWidget>("TimeOfflineStateWidget", [](TimeOfflineStateWidget& w, const FieldReader& f) {
    if (f.Has("_timeOfflineLabel")) w._timeOfflineLabel = f.Ref<engine::ui::Text>("_timeOfflineLabel");
  });
}

}  // namespace zentaro::vexmoor::ui
