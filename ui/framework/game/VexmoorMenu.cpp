/*
 * Runs the showing and hiding of a menu at three levels. A controller calls its pre hook, changes
 * its event subscriptions and asks the UI system to show or hide the menu; VexmoorMenu builds the
 * sequence with its sound and animation; CinematicMenuAnimation can stand in for the default fade
 * by playing an animator state. Work placed in sequence callbacks happens as the sequence plays,
 * while the rest happens during the call.
 */
#include "ui/framework/game/VexmoorMenu.h"

#include "game/root/Audio.h"
#include "platform/scene/GameObject.h"
#include "ui/framework/core/UIAnimations.h"
#include "ui/framework/game/VexmoorUISystem.h"

namespace zentaro::vexmoor::ui {

using core::ui::UIAnimations;
using engine::tween::TweenManager;

void VexmoorMenu::Inject(engine::Injector& injector) {
  _uiSystem = injector.TryResolve<VexmoorUISystem>();
  _soundService = injector.TryResolve<game::ISoundService>();
}

void VexmoorMenu::InitializeInternal() {
  if (auto* alt = _closeButtonAlt.Get()) alt->Initialize();
  if (auto* animation = _menuAnimation.Get()) animation->Initialize();
}

void VexmoorMenu::DisposeInternal() {
  if (auto* alt = _closeButtonAlt.Get()) alt->Dispose();
  if (auto* animation = _menuAnimation.Get()) animation->Dispose();
}

void VexmoorMenu::SubscribeToEventsInternal() {
  auto* alt = _closeButtonAlt.Get();
  if (!alt) return;
  // The listener holds the menu weakly, so a click after the menu is gone does nothing. The
  // alternative button takes the same route as the Android back button.
  engine::WeakRef<VexmoorMenu> self(this);
  altListener_ = alt->onClick.AddListener([self] {
    if (VexmoorMenu* m = self.Get()) m->OnAndroidBackButtonClicked();
  });
}

void VexmoorMenu::UnSubscribeToEventsInternal() {
  if (auto* alt = _closeButtonAlt.Get()) alt->onClick.RemoveListener(altListener_);
  altListener_ = 0;
}

Sequence VexmoorMenu::ShowInternal() {
  if (PlaySound() && _soundService) _soundService->PlaySound(APPEAR_SOUND);
  if (auto* group = GetCanvasGroup()) group->alpha = 1.0f;
  // Show and hide share _sequence, so one still running is ended before its replacement is built;
  // otherwise both would drive the same menu.
  if (_sequence.IsActive()) _sequence.Kill(true);
  _sequence = TweenManager::Default().NewSequence();
  // The main menu is hidden only by the first stacked menu; with two on the stack this step is
  // skipped. The test relies on this menu already being on the stack. The hide is appended first,
  // so it precedes this menu's own animation.
  if (_uiSystem && ShouldHideMainMenuOnShow() && _uiSystem->MenusStack().size() == 1 &&
      _uiSystem->MenusStack().front() == this)
    if (Menu* main = _uiSystem->MainMenuBase(); main && main->IsVisible) _sequence.Append(main->Hide());
  if (auto* animation = _menuAnimation.Get())
    _sequence.Append(animation->Show());
  else
    _sequence.Append(UIAnimations::FadeIn(GetCanvasGroup(), 0.2f));
  return _sequence;
}

Sequence VexmoorMenu::HideInternal() {
  if (PlaySound() && _soundService) _soundService->PlaySound(DISAPPEAR_SOUND);
  if (_sequence.IsActive()) _sequence.Kill(true);
  _sequence = TweenManager::Default().NewSequence();
  if (auto* animation = _menuAnimation.Get())
    _sequence.Append(animation->Hide());
  else
    _sequence.Append(UIAnimations::FadeOut(GetCanvasGroup(), 0.2f));
  return _sequence;
}

// ---- CinematicMenuAnimation ----------------------------------------------------------

void CinematicMenuAnimation::Initialize() {
  _animator = engine::WeakRef<engine::Animator>(GetGameObject().GetComponent<engine::Animator>());
}

void CinematicMenuAnimation::Dispose() { _animator = nullptr; }

Sequence CinematicMenuAnimation::Show() { return AnimatorSequence(SHOW_STATE_NAME, _showAnimationClip, true); }

Sequence CinematicMenuAnimation::Hide() { return AnimatorSequence(HIDE_STATE_NAME, _hideAnimationClip, false); }

Sequence CinematicMenuAnimation::AnimatorSequence(const char* state, const std::optional<engine::AnimationClip>& clip,
                                                  bool show) {
  // Without a clip the wait is zero, so hiding deactivates the object with no pause after starting
  // the state.
  const float interval = clip ? clip->length : 0.0f;
  engine::WeakRef<CinematicMenuAnimation> self(this);
  Sequence s = TweenManager::Default().NewSequence();
  // The object is activated before the state is played, since an inactive object's animator would
  // not run.
  if (show)
    s.AppendCallback([self] {
      if (auto* a = self.Get()) a->GetGameObject().SetActive(true);
    });
  // The state name is copied into the callback, which runs later than this call. A missing
  // animator skips the state but not the interval.
  s.AppendCallback([self, state = std::string(state)] {
    if (auto* a = self.Get())
      if (engine::Animator* animator = a->_animator.Get()) animator->Play(state);
  });
  s.AppendInterval(interval);
  // Deactivation comes after the interval: with a clip of 0.5 seconds the object stays active for
  // that time, so the animation can be seen.
  if (!show)
    s.AppendCallback([self] {
      if (auto* a = self.Get()) a->GetGameObject().SetActive(false);
    });
  return s;
}

// ---- Controllers ----------------------------------------------------------------------

void VexmoorMenuControllerBase::Initialize() {
  // Without a menu, InitializeInternal is skipped too, so overrides can count on menuBase_ being
  // set.
  if (!menuBase_) return;
  menuBase_->Initialize();
  InitializeInternal();
  // Hiding comes last, so the menu has been initialised by then and starts out of sight.
  menuBase_->HideInstantly();
}

void VexmoorMenuControllerBase::Dispose() {
  // Runs before the menu is disposed, so overrides can still use it, but also when there is no
  // menu and InitializeInternal never ran.
  DisposeInternal();
  if (menuBase_) menuBase_->Dispose();
}

void VexmoorMenuControllerBase::SubscribeToEvents() {
  // Subscribing again first drops the earlier subscription, so handlers are not registered twice.
  if (isSubscribedToEvents) UnSubscribeToEvents();
  SubscribeToEventsInternal();
  isSubscribedToEvents = true;
}

void VexmoorMenuControllerBase::UnSubscribeToEvents() {
  if (!isSubscribedToEvents) return;
  UnSubscribeToEventsInternal();
  isSubscribedToEvents = false;
}

Sequence VexmoorMenuControllerBase::ShowMenu() {
  PreShow();
  SubscribeToEvents();
  // Without a system or menu an empty sequence stands in, so PostShow is still queued and the
  // caller still gets something to chain.
  Sequence s = _uiSystem && menuBase_ ? _uiSystem->ShowMenu(menuBase_) : TweenManager::Default().NewSequence();
  s.AppendCallback([this] { PostShow(); });
  return s;
}

Sequence VexmoorMenuControllerBase::HideMenu() {
  PreHide();
  // Events are dropped before the hide sequence is built, so the controller's handlers do not
  // react while the menu is leaving; PostHide waits for the end of the sequence.
  UnSubscribeToEvents();
  Sequence s = TweenManager::Default().NewSequence();
  if (_uiSystem && menuBase_) s.Append(_uiSystem->HideMenu(menuBase_));
  s.AppendCallback([this] { PostHide(); });
  return s;
}

}  // namespace zentaro::vexmoor::ui
