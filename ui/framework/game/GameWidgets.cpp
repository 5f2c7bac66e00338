/*
 * Shows and hides widgets, at once or through tween sequences, and swaps one state for another. A
 * StateWidget changes its object's activation between its Pre and Post hooks. WidgetWithStates
 * asks GetWidgetToShow() for the next state and chains the old one's Hide() and the new one's
 * Show() in _switchSequence, which is completed before another switch starts.
 */
#include "ui/framework/game/GameWidgets.h"

#include "platform/scene/GameObject.h"

namespace zentaro::vexmoor::ui {

using engine::tween::TweenManager;

Sequence StateWidget::Show() {
  Sequence s = TweenManager::Default().NewSequence();
  // The callbacks run later than this call, so they hold a weak reference and do nothing once the
  // widget is gone.
  engine::WeakRef<StateWidget> self(this);
  s.AppendCallback([self] {
    if (auto* w = self.Get()) w->PreShow();
  });
  s.AppendCallback([self] {
    if (auto* w = self.Get()) w->GetGameObject().SetActive(true);
  });
  s.AppendCallback([self] {
    if (auto* w = self.Get()) w->PostShow();
  });
  return s;
}

Sequence StateWidget::Hide() {
  Sequence s = TweenManager::Default().NewSequence();
  engine::WeakRef<StateWidget> self(this);
  s.AppendCallback([self] {
    if (auto* w = self.Get()) w->PreHide();
  });
  s.AppendCallback([self] {
    if (auto* w = self.Get()) w->GetGameObject().SetActive(false);
  });
  s.AppendCallback([self] {
    if (auto* w = self.Get()) w->PostHide();
  });
  return s;
}

void StateWidget::ShowInstantly() {
  PreShow();
  GetGameObject().SetActive(true);
  PostShow();
}

void StateWidget::HideInstantly() {
  PreHide();
  GetGameObject().SetActive(false);
  PostHide();
}

void WidgetWithStates::CompleteSwitchSequence() {
  if (_switchSequence.IsActive()) _switchSequence.Kill(true);
}

void WidgetWithStates::Refresh(bool refreshInstantly) {
  IStateWidget* next = GetWidgetToShow();
  if (next && next == _currentState) {
    next->Refresh(refreshInstantly);
    return;
  }
  if (refreshInstantly)
    SetState(next);
  else
    SwitchToState(next);
}

void WidgetWithStates::SetState(IStateWidget* state) {
  // A switch still running is completed first, so its remaining callbacks cannot act on the states
  // after this change.
  CompleteSwitchSequence();
  if (_currentState) _currentState->HideInstantly();
  _currentState = state;
  if (!state) return;
  state->Refresh(true);
  state->ShowInstantly();
}

Sequence WidgetWithStates::SwitchToState(IStateWidget* state) {
  if (!state || state == _currentState) return {};
  IStateWidget* old = _currentState;
  if (_switchSequence.IsActive()) {
    CompleteSwitchSequence();
    old = _currentState;
  }
  // Set before the animation runs, so a Refresh() or tick during it already goes to the incoming
  // state.
  _currentState = state;
  state->Refresh(false);
  _switchSequence = TweenManager::Default().NewSequence();
  if (old) _switchSequence.Append(old->Hide());
  _switchSequence.Append(state->Show());
  return _switchSequence;
}

void WidgetWithStates::DisposeInternal() {
  // Not completed: StatesWidget disposes its states before it calls this, and the remaining show
  // and hide callbacks must not reach them.
  if (_switchSequence.IsActive()) _switchSequence.Kill(false);
  _switchSequence = {};
  _currentState = nullptr;
}

}  // namespace zentaro::vexmoor::ui
