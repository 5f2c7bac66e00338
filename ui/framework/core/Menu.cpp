/*
 * Drives a menu through its life: initialising, gaining and losing focus, showing, hiding, ticking
 * and disposal, with the subclass's hooks called at fixed points. Focus decides whether the menu
 * listens to its close button. The animated show and hide change the flags inside sequence
 * callbacks, while the instant ones change them on the spot. Callbacks and listeners hold the menu
 * weakly, because they may run after it is destroyed.
 */
#include "ui/framework/core/Menu.h"

#include "platform/canvas/Controls.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/core/UIAnimations.h"

namespace zentaro::core::ui {

using engine::Log;
using engine::tween::TweenManager;

// Answers null for a null component or one that is neither kind of button, so callers test the
// result. The event lives inside the button and must not be kept longer than it.
engine::ui::UIEvent<>* ClickEventOf(engine::Component* button) {
  if (auto* kit = dynamic_cast<ButtonBase*>(button)) return &kit->onClick;
  if (auto* plain = dynamic_cast<engine::ui::Button*>(button)) return &plain->onClick;
  return nullptr;
}

int Menu::SortingOrder() const { return _canvas.Get() ? _canvas.Get()->sortingOrder : 0; }

void Menu::Initialize() {
  // A repeated call does nothing until Dispose clears the flag.
  if (IsInitialized) return;
  _canvas = engine::WeakRef<engine::ui::Canvas>(GetGameObject().GetComponent<engine::ui::Canvas>());
  _canvasGroup = engine::WeakRef<engine::ui::CanvasGroup>(GetGameObject().GetComponent<engine::ui::CanvasGroup>());
  // A kit button takes its resting colour at initialise; never initialised it would fade back
  // to white after its first press.
  if (auto* kit = dynamic_cast<ButtonBase*>(closeButton.Get())) kit->Initialize();
  // Runs after the canvas, the group and the close button are ready, so a subclass can use them
  // here.
  InitializeInternal();
  // An object already active in the scene counts as visible, so Show on it is ignored until it has
  // been hidden.
  IsVisible = GetGameObject().ActiveInHierarchy();
  IsInitialized = true;
}

void Menu::Dispose() {
  // Listeners go first, so none is still attached when the subclass tears down its content.
  UnSubscribeToEvents();
  DisposeInternal();
  if (auto* kit = dynamic_cast<ButtonBase*>(closeButton.Get())) kit->Dispose();
  IsInitialized = false;
}

void Menu::SubscribeToEvents() {
  // Drops the earlier listeners before adding new ones; otherwise one click would be handled twice
  // and the first listener's id would be lost.
  if (IsSubscribedToEvents) UnSubscribeToEvents();
  if (auto* click = ClickEventOf(closeButton.Get())) {
    engine::WeakRef<Menu> self(this);
    closeListener_ = click->AddListener([self] {
      if (Menu* menu = self.Get()) menu->OnCloseButtonClicked();
    });
  }
  SubscribeToEventsInternal();
  IsSubscribedToEvents = true;
}

void Menu::UnSubscribeToEvents() {
  if (!IsSubscribedToEvents) return;
  UnSubscribeToEventsInternal();
  // A zero id stands for no listener, as when there was no close button at subscription.
  if (auto* click = ClickEventOf(closeButton.Get()); click && closeListener_) click->RemoveListener(closeListener_);
  closeListener_ = 0;
  IsSubscribedToEvents = false;
}

void Menu::GainFocus() {
  HasFocus = true;
  // Subscribes before the hook, so the subclass gains focus with its listeners in place.
  SubscribeToEvents();
  GainFocusInternal();
}

void Menu::LoseFocus() {
  HasFocus = false;
  UnSubscribeToEvents();
  LoseFocusInternal();
}

Sequence Menu::Show() {
  Sequence s = TweenManager::Default().NewSequence();
  const std::string name = GetGameObject().Name();
  if (IsTransitioning) {
    s.AppendCallback([name] { Log::Warning("#UI# Element " + name + " is transitioning. Show operation ignored."); });
    return s;
  }
  if (IsVisible) {
    s.AppendCallback([name] { Log::Warning("#UI# Element " + name + " is already visible. Show operation ignored."); });
    return s;
  }
  engine::WeakRef<Menu> self(this);
  // The name is copied and the menu held weakly, so this step is harmless if the menu dies first.
  s.AppendCallback([self, name] {
    Menu* m = self.Get();
    if (!m) return;
    Log::Info("#UI# Trying to show element " + name);
    m->PreShow();
    m->IsTransitioning = true;
    if (auto* g = m->_canvasGroup.Get()) {
      // During the animation the group takes no input but still blocks raycasts, so taps don't
      // fall through to what lies below.
      g->interactable = false;
      g->blocksRaycasts = true;
    }
  });
  // ShowInternal runs now, while the sequence is being built, so it cannot see what PreShow
  // changes later.
  s.Append(ShowInternal());
  s.AppendCallback([self, name] {
    Menu* m = self.Get();
    if (!m) return;
    Log::Info("#UI# Element " + name + " finished showing.");
    // Both flags are settled before the hook and the event, so a listener of onShow can call Hide
    // at once and be accepted.
    m->IsVisible = true;
    m->IsTransitioning = false;
    if (auto* g = m->_canvasGroup.Get()) g->interactable = true;
    m->VisibleElapsedTime = 0.0f;
    m->PostShow();
    m->onShow.Invoke(m);
  });
  return s;
}

Sequence Menu::Hide() {
  Sequence s = TweenManager::Default().NewSequence();
  const std::string name = GetGameObject().Name();
  if (IsTransitioning) {
    s.AppendCallback([name] { Log::Warning("#UI# Element " + name + " is transitioning. Hide operation ignored."); });
    return s;
  }
  if (!IsVisible) {
    s.AppendCallback([name] { Log::Warning("#UI# Element " + name + " is already hidden. Hide operation ignored."); });
    return s;
  }
  engine::WeakRef<Menu> self(this);
  s.AppendCallback([self, name] {
    Menu* m = self.Get();
    if (!m) return;
    Log::Info("#UI# Trying to hide element " + name);
    m->PreHide();
    m->IsTransitioning = true;
    if (auto* g = m->_canvasGroup.Get()) g->interactable = false;
  });
  s.Append(HideInternal());
  s.AppendCallback([self, name] {
    Menu* m = self.Get();
    if (!m) return;
    Log::Info("#UI# Element " + name + " finished hidding.");
    m->IsVisible = false;
    m->IsTransitioning = false;
    if (auto* g = m->_canvasGroup.Get()) {
      // Interaction is restored for the next show; turning raycasts off is what stops the hidden
      // menu from catching taps.
      g->interactable = true;
      g->blocksRaycasts = false;
    }
    m->PostHide();
    m->onHide.Invoke(m);
  });
  return s;
}

// Skips the flag checks of Show, leaves the canvas group alone and doesn't raise onShow.
// VisibleElapsedTime carries on from its old value.
void Menu::ShowInstantly() {
  PreShow();
  IsVisible = true;
  IsTransitioning = false;
  ShowInstantlyInternal();
  PostShow();
}

void Menu::HideInstantly() {
  PreHide();
  IsVisible = false;
  IsTransitioning = false;
  HideInstantlyInternal();
  PostHide();
}

void Menu::Tick(float deltaTime) {
  // A menu that is animating out still ticks, since IsVisible falls only at the end; one animating
  // in doesn't yet.
  if (!IsVisible) return;
  VisibleElapsedTime += deltaTime;
  TickInternal(deltaTime);
}

void Menu::ChangeSortOrder(const std::string& layerName, int order) {
  engine::ui::ChangeSortOrder(GetGameObject(), layerName, order);
}

// Acts as a press of the close button, so its other listeners run too; onCloseButtonClicked then
// follows through the menu's own listener while subscribed. Without a button the event is raised
// directly.
void Menu::OnAndroidBackButtonClicked() {
  if (auto* click = ClickEventOf(closeButton.Get())) {
    click->Invoke();
    return;
  }
  onCloseButtonClicked.Invoke(this);
}

void Menu::OnCloseButtonClicked() { onCloseButtonClicked.Invoke(this); }

Sequence PopupMenu::ShowInternal() { return UIAnimations::PopupShow(_canvasGroup.Get(), contentArea.Get()); }
Sequence PopupMenu::HideInternal() { return UIAnimations::PopupHide(_canvasGroup.Get(), contentArea.Get()); }

}  // namespace zentaro::core::ui
