/*
 * Runs the shop screen: the menu passes data, listeners, ticks and refreshes on to its sections,
 * and the controller opens it and carries out purchases and draws. On opening, the controller asks
 * the shop service for a model, and the menu hands its providers to the sections before their
 * widgets are spawned. Clicks come back to the controller through listeners, go to the service,
 * and its callbacks refresh just the affected sections. Those callbacks may arrive late, so they
 * check that the controller still exists. The end of the file registers the scene components and
 * fills their fields.
 */
#include "ui/screens/shop/ShopMenu.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "ui/framework/game/UIExtensions.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {

using engine::FieldReader;
using engine::tween::TweenManager;

// ---- section buttons ----

void ShopSectionButtonWidget::InitializeInternal() {
  // The section comes from the scene field, not from a model. FocusSectionType later finds the
  // button by this value.
  SetData(_defaultType);
  // The handler captures this, so DisposeInternal has to detach it before the widget goes away.
  // The listener is looked up at the click, so it may be set or replaced after initialization.
  click_.Attach(_button.Get(), [this] {
    if (_listener) _listener->OnSectionButtonClicked(_data, _sectionRectTransform.Get());
  });
}

void ShopSectionButtonWidget::DisposeInternal() { click_.Detach(); }

// ---- the menu ----

void ShopMenu::InitializeInternal() {
  // The base menu is set up before the sections, and DisposeInternal takes it down after them.
  VexmoorMenu::InitializeInternal();
  for (auto& button : _sectionButtons) InitializeRef(button);
  InitializeRef(_managersDisplayer);
  InitializeRef(_offersDisplayer);
  InitializeRef(_timeOffersDisplayer);
  InitializeRef(_gemsDisplayer);
  InitializeRef(_buildersWiget);
  InitializeRef(_gachasWidget);
}

void ShopMenu::DisposeInternal() {
  // Comes first, so that no running scroll moves the content while the sections are being
  // disposed.
  KillScroll();
  for (auto& button : _sectionButtons) DisposeRef(button);
  DisposeRef(_managersDisplayer);
  DisposeRef(_offersDisplayer);
  DisposeRef(_timeOffersDisplayer);
  DisposeRef(_gemsDisplayer);
  DisposeRef(_buildersWiget);
  DisposeRef(_gachasWidget);
  VexmoorMenu::DisposeInternal();
}

void ShopMenu::TickInternal(float deltaTime) {
  VexmoorMenu::TickInternal(deltaTime);
  // Only the timed offers and the draws receive frame time from here. As in the rest of the menu,
  // a section absent from the scene is skipped.
  if (auto* d = _timeOffersDisplayer.Get()) d->Tick(deltaTime);
  if (auto* g = _gachasWidget.Get()) g->Tick(deltaTime);
}

// Hands out where the data comes from but creates no widgets; that waits for SpawnWidgets. A null
// model clears every provider.
void ShopMenu::SetDataInternal(const std::shared_ptr<IShopMenuModel>& model) {
  // The displayer gets a bare address into the model and does not keep it alive, so the model must
  // be held elsewhere while the section uses it.
  if (auto* d = _managersDisplayer.Get()) d->provider = model ? &model->ManagersProvider() : nullptr;
  if (auto* d = _offersDisplayer.Get()) d->provider = model ? &model->OffersProvider() : nullptr;
  // The plain and the timed offers share one provider, which can create both lists.
  if (auto* d = _timeOffersDisplayer.Get()) d->provider = model ? &model->OffersProvider() : nullptr;
  if (auto* d = _gemsDisplayer.Get()) d->provider = model ? &model->GemsProvider() : nullptr;
  if (auto* b = _buildersWiget.Get()) b->SetData(model ? model->BuildersWidgetModel() : nullptr);
  if (auto* g = _gachasWidget.Get()) g->SetData(model ? &model->GachasProvider() : nullptr);
}

void ShopMenu::SetListenerInternal(IShopMenuEventsListener* listener) {
  for (auto& ref : _sectionButtons)
    if (auto* button = ref.Get()) button->SetListener(listener);
  // The section listeners are obtained from this object, so a null listener has to stop here,
  // after the buttons have received it.
  if (!listener) return;
  if (auto* d = _managersDisplayer.Get()) d->SetListener(listener->ShopManagerWidgetEventsListener());
  if (auto* d = _offersDisplayer.Get()) d->SetListener(listener->ShopOfferWidgetEventsListener());
  if (auto* d = _timeOffersDisplayer.Get()) d->SetListener(listener->ShopTimeOfferWidgetEventsListener());
  if (auto* d = _gemsDisplayer.Get()) d->SetListener(listener->ShopGemsWidgetEventsListener());
  if (auto* b = _buildersWiget.Get()) b->SetListener(listener->ShopBuildersWidgetEventsListener());
  if (auto* g = _gachasWidget.Get()) g->SetListener(listener->ShopSectionGachaWidgetEventsListener());
}

// Empties each list section before filling it, so the shop can be opened again and again. The
// builders' widget is missing on purpose of its shape: it is a single widget that gets its model
// in SetDataInternal.
void ShopMenu::SpawnWidgets() {
  if (auto* d = _managersDisplayer.Get()) {
    d->DespawnWidgets();
    d->SpawnWidgets();
  }
  if (auto* d = _offersDisplayer.Get()) {
    d->DespawnWidgets();
    d->SpawnWidgets();
  }
  if (auto* d = _timeOffersDisplayer.Get()) {
    d->DespawnWidgets();
    d->SpawnWidgets();
  }
  if (auto* g = _gachasWidget.Get()) g->DespawnAndRespawnDisplayedWidgets();
  if (auto* d = _gemsDisplayer.Get()) {
    d->DespawnWidgets();
    d->SpawnWidgets();
  }
}

void ShopMenu::Refresh(bool refreshInstantly) {
  RefreshManagers(refreshInstantly);
  if (auto* d = _offersDisplayer.Get()) d->Refresh(refreshInstantly);
  if (auto* d = _timeOffersDisplayer.Get()) d->Refresh(refreshInstantly);
  RefreshBuildersWidget(refreshInstantly);
  if (auto* g = _gachasWidget.Get()) g->Refresh(refreshInstantly);
  if (auto* d = _gemsDisplayer.Get()) d->Refresh(refreshInstantly);
}

// Separate from Refresh, because a purchase updates this section without touching the whole shop.
void ShopMenu::RefreshManagers(bool instantly) {
  if (auto* d = _managersDisplayer.Get()) d->Refresh(instantly);
}

void ShopMenu::RefreshBuildersWidget(bool instantly) {
  if (auto* b = _buildersWiget.Get()) b->Refresh(instantly);
}

void ShopMenu::ResetGachaWidgetsToDefaultState() {
  if (auto* g = _gachasWidget.Get()) g->ResetGachaWidgetsToDefaultState();
}

void ShopMenu::RefreshGacha(const std::string& id) {
  if (auto* g = _gachasWidget.Get()) g->RefreshGacha(id);
}

// The managers are refreshed in place, while both offer lists are built anew, so that a change in
// which offers exist can show and not just a change in their looks.
void ShopMenu::RefreshManagersAndOffers() {
  RefreshManagers(false);
  if (auto* d = _offersDisplayer.Get()) {
    d->DespawnWidgets();
    d->SpawnWidgets();
  }
  if (auto* d = _timeOffersDisplayer.Get()) {
    d->DespawnWidgets();
    d->SpawnWidgets();
  }
}

void ShopMenu::OnSpinBecomeAvailable(const std::string& spinId) { RefreshGacha(spinId); }

void ShopMenu::KillScroll() {
  if (_scrollSequence.IsActive()) _scrollSequence.Kill();
}

// A scroll that is active but paused does not count as scrolling.
bool ShopMenu::IsScrolling() const { return _scrollSequence.IsActive() && _scrollSequence.IsPlaying(); }

void ShopMenu::FocusSectionType(eShopSections section, bool instant) {
  // NONE skips the search. A section without a button, or whose button has no target rectangle,
  // ends up at the same fallback as NONE.
  if (section != eShopSections::NONE)
    for (auto& ref : _sectionButtons)
      if (auto* button = ref.Get(); button && button->Data() == section && button->SectionRectTransform()) {
        FocusSectionRect(button->SectionRectTransform(), instant);
        return;
      }
  // The top at once; a scroll under way carries on.
  if (auto* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void ShopMenu::FocusSectionRect(engine::ui::RectTransform* rect, bool instant) {
  // Two sequences must not drive the same scroll view, so the old one ends before a new one
  // starts. This happens even when there is no target, in which case the view simply stops where
  // it is.
  KillScroll();
  auto* scroll = _scroll.Get();
  if (!scroll || !rect) return;
  // An instant jump is the same scroll with a duration of 0. The sequence is kept so that
  // KillScroll and IsScrolling can reach it.
  _scrollSequence = UIExtensions::ScrollToTop(*scroll, *rect, instant ? 0.0f : _autoScrollDuration);
}

// ---- the controller ----

ShopMenuController::ShopMenuController(VexmoorMenu* menu, VexmoorUISystem* uiSystem, IUIShopService* shopService)
    : VexmoorMenuController(dynamic_cast<ShopMenu*>(menu), uiSystem), _shopService(shopService) {
  // Here menu is the parameter and this->menu the result of the cast, which is null for another
  // menu type. A scene with no menu at all is not logged as an error; Show deals with that case.
  if (menu && !this->menu) engine::Log::Error("#UI# The scene's shop menu is not a ShopMenu");
  if (this->menu) this->menu->SetListener(this);
}

void ShopMenuController::Show(eShopSections focusSection) {
  if (!menu || !_shopService) {
    engine::Log::Info("#UI# The shop is not in this scene; section " + std::to_string(static_cast<int>(focusSection)));
    return;
  }
  // Data and listener come before SpawnWidgets, so the sections already have their providers when
  // they create widgets. The instant refresh runs before ShowMenu, so the shop opens with its
  // values in place.
  menu->SetData(_shopService->CreateShopMenuModel());
  menu->SetListener(this);
  menu->SpawnWidgets();
  menu->ResetGachaWidgetsToDefaultState();
  menu->Refresh(true);
  ShopMenu* shop = menu;
  // Expires together with the controller. The callback holds it weakly, so it does not prolong the
  // controller's life, and it touches the menu only while the pointer is still valid.
  std::weak_ptr<bool> alive = alive_;
  // Appended to the opening sequence, so the scroll to the requested section starts only when the
  // menu has finished opening.
  ShowMenu().AppendCallback([shop, alive, focusSection] {
    if (!alive.expired()) shop->FocusSectionType(focusSection, false);
  });
}

Sequence ShopMenuController::Hide() { return HideMenu(); }

// The section type is not needed, because the button sends the rectangle to scroll to.
void ShopMenuController::OnSectionButtonClicked(eShopSections, engine::ui::RectTransform* section) {
  if (menu) menu->FocusSectionRect(section, false);
}

// Common path of all in-app purchases. The sale flag chooses the service call, and afterPurchase
// says what to redraw on success; it may be empty.
void ShopMenuController::Buy(const std::string& inAppId, bool sale, std::function<void(ShopMenu&)> afterPurchase) {
  if (!_shopService) return;
  std::weak_ptr<bool> alive = alive_;
  auto onSuccess = [this, alive, afterPurchase = std::move(afterPurchase)] {
    // The order matters: alive is a copy held by the callback, while menu is read through this,
    // which is valid only if the controller still exists.
    if (!alive.expired() && menu && afterPurchase) afterPurchase(*menu);
  };
  if (sale)
    _shopService->PurchaseSale(inAppId, std::move(onSuccess), nullptr, nullptr);
  else
    _shopService->BuyInApp(inAppId, std::move(onSuccess), nullptr, nullptr);
}

void ShopMenuController::OnBuyButtonClicked(IShopBuildersWidgetModel& model) {
  Buy(model.InAppId(), false, [](ShopMenu& shop) {
    shop.RefreshBuildersWidget(false);
    shop.RefreshManagersAndOffers();
  });
}

// Passes no follow-up, so a successful gems purchase redraws nothing from here; Buy tests for the
// empty function.
void ShopMenuController::OnBuyButtonClicked(IShopGemsWidgetModel& model) { Buy(model.InAppId(), false, nullptr); }

void ShopMenuController::OnBuyButtonClicked(IShopManagerWidgetModel& model) {
  Buy(model.InAppId(), false, [](ShopMenu& shop) { shop.RefreshManagersAndOffers(); });
}

// A pack may bring a builder crew (the starter and master packs do): the builders' widget
// shows it too.
void ShopMenuController::OnBuyButtonClicked(IShopOfferWidgetModel& model) {
  Buy(model.InAppId(), false, [](ShopMenu& shop) {
    shop.RefreshBuildersWidget(false);
    shop.RefreshManagersAndOffers();
  });
}

void ShopMenuController::OnBuyButtonClicked(IShopTimeOfferWidgetModel& model) {
  // The one purchase that passes true and so goes through PurchaseSale instead of BuyInApp.
  Buy(model.InAppId(), true, [](ShopMenu& shop) {
    shop.RefreshBuildersWidget(false);
    shop.RefreshManagersAndOffers();
  });
}

// The price sent by the widget is ignored; the service is given just the id of the draw.
void ShopMenuController::OnBuyGemsGacha(const std::string& id, double) {
  if (!_shopService) return;
  std::weak_ptr<bool> alive = alive_;
  _shopService->SpinGacha(
      id,
      [this, alive, id] {
        if (!alive.expired() && menu) menu->RefreshGacha(id);
      },
      [this, alive] {
        // When the service calls this second callback, the shop scrolls to the gems section rather
        // than refreshing the draw.
        if (!alive.expired() && menu) menu->FocusSectionType(eShopSections::GEMS, false);
      });
}

// Uses the same service call as a draw for gems, but without a second callback, so a claim never
// moves the view to the gems section.
void ShopMenuController::OnClaimGacha(const std::string& id) {
  if (!_shopService) return;
  std::weak_ptr<bool> alive = alive_;
  _shopService->SpinGacha(
      id,
      [this, alive, id] {
        if (!alive.expired() && menu) menu->RefreshGacha(id);
      },
      nullptr);
}

// ---- scene components ----

void RegisterShopMenuComponents(engine::ComponentRegistry& registry) {
  RegisterShopWidgetComponents(registry);
  // The names in quotes are keys into the scene data and must match it letter by letter, including
  // the spelling of "_buildersWiget". A reference is replaced only if its field is present.
  registry.Register<ShopSectionButtonWidget>("ShopSectionButtonWidget", [](ShopSectionButtonWidget& w, const FieldReader& f) {
    if (f.Has("_sectionRectTransform")) w._sectionRectTransform = f.Ref<engine::ui::RectTransform>("_sectionRectTransform");
    if (f.Has("_button")) w._button = f.Ref<VexmoorButton>("_button");
    // The section is stored as a number and cast without a range check, so the numbers in the
    // scenes have to stay in step with eShopSections.
    int type = 0;
    f.Read("_defaultType", type);
    w._defaultType = static_cast<eShopSections>(type);
  });
  registry.Register<ShopMenu>("ShopMenu", [](ShopMenu& m, const FieldReader& f) {
    // Fills the fields that every menu of this kind shares, before the shop's own.
    ReadVexmoorMenu(m, f);
    if (f.Has("_managersDisplayer")) m._managersDisplayer = f.Ref<ShopManagerWidgetsDisplayer>("_managersDisplayer");
    if (f.Has("_offersDisplayer")) m._offersDisplayer = f.Ref<ShopOfferWidgetDisplayer>("_offersDisplayer");
    if (f.Has("_timeOffersDisplayer")) m._timeOffersDisplayer = f.Ref<ShopTimeOfferWidgetDisplayer>("_timeOffersDisplayer");
    if (f.Has("_buildersWiget")) m._buildersWiget = f.Ref<ShopBuildersWidget>("_buildersWiget");
    if (f.Has("_gachasWidget")) m._gachasWidget = f.Ref<ShopSectionGachaWidget>("_gachasWidget");
    if (f.Has("_gemsDisplayer")) m._gemsDisplayer = f.Ref<ShopGemsWidgetDisplayer>("_gemsDisplayer");
    if (f.Has("_scroll")) m._scroll = f.Ref<engine::ui::ScrollRect>("_scroll");
    if (f.Has("_sectionButtons")) m._sectionButtons = f.Refs<ShopSectionButtonWidget>("_sectionButtons");
    f.Read("_autoScrollDuration", m._autoScrollDuration);
  });
}

}  // namespace zentaro::vexmoor::ui
