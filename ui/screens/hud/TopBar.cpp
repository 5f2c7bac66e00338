/*
 * Fills the top bar's counters from the resource and level services, shows or hides them by header
 * state, and opens the shop from two of them. A tap goes from the inner button to the counter's
 * own event and from there to the header, which picks the shop section. Show, ShowWithState and
 * Hide put their work into tween callbacks, so the change comes when the returned sequence plays.
 * A service that could not be resolved leaves the texts it would fill unchanged.
 */
#include "ui/screens/hud/TopBar.h"

#include "kernel/bus/MessageBus.h"
#include "kernel/util/Extensions.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "server/calls/CallBase.h"

namespace zentaro::vexmoor::ui {

using engine::tween::TweenManager;

void ResourceWidget::SetAmount(const std::string& text) {
  if (auto* l = amountLabel.Get()) l->text = text;
}

void ResourceWidget::SetResource(std::shared_ptr<const engine::Sprite> sprite) {
  if (auto* i = resourceIcon.Get()) i->sprite = std::move(sprite);
}

void ResourceButtonWidget::InitializeInternal() {
  if (auto* b = _buttonBase.Get()) b->Initialize();
}

void ResourceButtonWidget::DisposeInternal() {
  if (auto* b = _buttonBase.Get()) b->Dispose();
}

void ResourceButtonWidget::SubscribeToEventsInternal() {
  auto* b = _buttonBase.Get();
  if (!b) return;
  engine::WeakRef<ResourceButtonWidget> self(this);
  // Passes the button's event on as the counter's own, so outside listeners attach to the counter
  // and not to the scene's button.
  clickListener_ = b->onClick.AddListener([self] {
    if (auto* w = self.Get()) w->onClick.Invoke();
  });
  releaseListener_ = b->onClickReleased.AddListener([self] {
    if (auto* w = self.Get()) w->onClickReleased.Invoke();
  });
}

void ResourceButtonWidget::UnSubscribeToEventsInternal() {
  if (auto* b = _buttonBase.Get()) {
    b->onClick.RemoveListener(clickListener_);
    b->onClickReleased.RemoveListener(releaseListener_);
  }
  clickListener_ = releaseListener_ = 0;
}

void UserLevelWidget::SetLevel(const std::string& text) {
  if (auto* l = _levelLabel.Get()) l->text = text;
}

void UserLevelWidget::SetProgress(float fill) {
  // Values outside the range are cut: 1.2 draws a full bar and -0.1 an empty one.
  if (auto* b = _bar.Get()) b->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// ---- VexmoorHeader --------------------------------------------------------------------

void VexmoorHeader::Inject(engine::Injector& injector) {
  InjectDependencies(injector.TryResolve<IShopMenuController>(), injector.TryResolve<IUIResourcesService>(),
                     injector.TryResolve<IUIPlayerLevelService>());
  // Resolved apart from the services above: a header set up through InjectDependencies alone has
  // no bus, and so does not refresh its gems on server replies.
  bus_ = injector.TryResolve<core::IMessageBusGlobalSubscriber>();
}

void VexmoorHeader::InjectDependencies(IShopMenuController* shop, IUIResourcesService* resources,
                                       IUIPlayerLevelService* level) {
  shop_ = shop;
  _uiCurrencyService = resources;
  _uiPlayerLevelService = level;
}

void VexmoorHeader::InitializeInternal() {
  // Lets a Show that comes before any ShowWithState apply the state set up in the scene.
  _currentState = _initialState;
  if (auto* w = _gemsWidget.Get()) w->Initialize();
  if (auto* w = _buildersWidget.Get()) w->Initialize();
  if (bus_) {
    engine::WeakRef<VexmoorHeader> self(this);
    // Registered with this as the subscriber, which DisposeInternal passes again to remove it. The
    // handler refreshes the gems alone; the other counters wait for their own Refresh.
    bus_->SubscribeToGlobalBus<core::networking::OnCallBaseOk>(this, [self](const core::networking::OnCallBaseOk&) {
      if (VexmoorHeader* header = self.Get()) header->Refresh(eResource::GEMS);
    });
  }
}

void VexmoorHeader::DisposeInternal() {
  // Undoes InitializeInternal in reverse order: the bus subscription ends before the counters are
  // disposed.
  if (bus_) bus_->UnSubscribeFromGlobalBus<core::networking::OnCallBaseOk>(this);
  if (auto* w = _gemsWidget.Get()) w->Dispose();
  if (auto* w = _buildersWidget.Get()) w->Dispose();
}

void VexmoorHeader::OpenShop(eShopSections section) {
  // Without a shop the tap ends in a log line and no menu opens.
  if (shop_)
    shop_->Show(section);
  else
    engine::Log::Info("#UI# The shop is not built yet; section " + std::to_string(static_cast<int>(section)));
}

void VexmoorHeader::SubscribeToEventsInternal() {
  engine::WeakRef<VexmoorHeader> self(this);
  // Both counters open the shop: not tappable while there is none.
  const bool shop = shop_ && shop_->HasScreen();
  // A missing counter gives a null button and is skipped. SetInteractable is called just when the
  // value differs, so a button already in the right state is left alone. This is worked out at
  // subscription, so a shop that appears later counts from the next one.
  for (auto* w : {_gemsWidget.Get(), _buildersWidget.Get()})
    if (auto* b = w ? w->_buttonBase.Get() : nullptr; b && b->Interactable() != shop) b->SetInteractable(shop);
  if (auto* w = _gemsWidget.Get()) {
    gemsListener_ = w->onClick.AddListener([self] {
      if (auto* h = self.Get()) h->OpenShop(eShopSections::GEMS);
    });
    // Connects the counter to its inner button; without this step the listener added above would
    // never hear a tap.
    w->SubscribeToEvents();
  }
  if (auto* w = _buildersWidget.Get()) {
    buildersListener_ = w->onClick.AddListener([self] {
      if (auto* h = self.Get()) h->OpenShop(eShopSections::BUILDERS);
    });
    w->SubscribeToEvents();
  }
}

void VexmoorHeader::UnSubscribeToEventsInternal() {
  if (auto* w = _gemsWidget.Get()) {
    w->onClick.RemoveListener(gemsListener_);
    w->UnSubscribeToEvents();
  }
  if (auto* w = _buildersWidget.Get()) {
    w->onClick.RemoveListener(buildersListener_);
    w->UnSubscribeToEvents();
  }
  // Cleared even when a counter is gone, since the ids have no use after this.
  gemsListener_ = buildersListener_ = 0;
}

void VexmoorHeader::ApplyState(const HeaderState& state) {
  // Remembered so that a later Show brings back the same counters.
  _currentState = state;
  // Generic because the references are to three different widget types; a missing widget is
  // skipped.
  auto show = [](auto& ref, bool on) {
    if (auto* w = ref.Get()) w->GetGameObject().SetActive(on);
  };
  show(_moneyWidget, state.showMoney);
  show(_gemsWidget, state.showGems);
  show(_buildersWidget, state.showBuilders);
  show(_detectivesWidget, state.showDetectives);
  // The level widget follows the prestige flag.
  show(_playerlevel, state.showPrestige);
}

// Brings the bar back with the state applied last. That state is read when the callback runs, not
// when the sequence is built, so a ShowWithState that plays in between decides what appears.
Sequence VexmoorHeader::Show() {
  Sequence s = TweenManager::Default().NewSequence();
  engine::WeakRef<VexmoorHeader> self(this);
  s.AppendCallback([self] {
    if (auto* h = self.Get()) h->GetGameObject().SetActive(true);
  });
  s.AppendCallback([self] {
    if (auto* h = self.Get()) h->ApplyState(h->_currentState);
  });
  return s;
}

Sequence VexmoorHeader::ShowWithState(const HeaderState& state) {
  Sequence s = TweenManager::Default().NewSequence();
  engine::WeakRef<VexmoorHeader> self(this);
  // The state is captured by value, because the caller's object may be gone by the time the
  // sequence plays.
  s.AppendCallback([self, state] {
    if (auto* h = self.Get()) {
      h->GetGameObject().SetActive(true);
      h->ApplyState(state);
    }
  });
  return s;
}

// Switches off the bar as a whole and leaves _currentState alone, so Show can restore it.
Sequence VexmoorHeader::Hide() {
  Sequence s = TweenManager::Default().NewSequence();
  engine::WeakRef<VexmoorHeader> self(this);
  s.AppendCallback([self] {
    if (auto* h = self.Get()) h->GetGameObject().SetActive(false);
  });
  return s;
}

void VexmoorHeader::ChangeSortingOrder(int sortingOrder) {
  if (auto* c = _canvas.Get()) c->sortingOrder = sortingOrder;
}

void VexmoorHeader::Refresh(eResource resource) {
  // Takes the service's text as it is, with no formatting here. The reference is generic because
  // plain and tappable counters differ in type.
  auto write = [this, resource](auto& ref) {
    if (auto* w = ref.Get(); w && _uiCurrencyService) w->SetAmount(_uiCurrencyService->GetResource(resource));
  };
  switch (resource) {
    case eResource::MONEY: write(_moneyWidget); break;
    case eResource::GEMS: write(_gemsWidget); break;
    case eResource::BUILDER: write(_buildersWidget); break;
    case eResource::DETECTIVES: write(_detectivesWidget); break;
    case eResource::PLAYER_LEVEL:
      // The level has a number and a bar and comes from a service of its own, so it cannot go
      // through write.
      if (auto* w = _playerlevel.Get(); w && _uiPlayerLevelService) {
        w->SetLevel(core::IntExtensions::ToDotSeparated(_uiPlayerLevelService->GetCurrentLevel(), "N0"));
        w->SetProgress(_uiPlayerLevelService->GetCurrentProgress());
      }
      break;
    // No counter shows this amount, so refreshing it changes nothing.
    case eResource::PRESTIGE: break;
  }
}

void VexmoorHeader::RefreshAll() {
  // The list is written out by hand: a new resource has to be added here as well as to the switch
  // in Refresh.
  for (eResource r : {eResource::MONEY, eResource::GEMS, eResource::BUILDER, eResource::DETECTIVES,
                      eResource::PRESTIGE, eResource::PLAYER_LEVEL})
    Refresh(r);
}

}  // namespace zentaro::vexmoor::ui
