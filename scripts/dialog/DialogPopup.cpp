/*
 * Drives the dialog popup and its picture panel. Show, Hide and ShowMessage first complete the
 * running sequence, then build a new one from callbacks and fades, so the state flags change as
 * the sequence plays and not when the method is called. A line change ends in ShowLine, which
 * starts the typing as a separate sequence and reports its end. Initialize comes first, because it
 * selects the message box the later calls work on. The panel moves by animator triggers instead,
 * and the event at the end of each animation takes its queue one step further.
 */
#include "scripts/dialog/DialogPopup.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/log/LogText.h"
#include "platform/scene/GameObject.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/core/UIAnimations.h"

namespace zentaro::dialog {

namespace Tweens = core::ui::Tweens;
using core::ui::UIAnimations;
using engine::tween::TweenManager;

// ---- the picture panel ----

void DialogPopupExtraImageContent::Initialize() {
  // _showing means an animation is under way; _visible means the last one to finish left the panel
  // shown. With both false the first picture goes straight to the Show trigger.
  _showing = false;
  _visible = false;
  _showTrigger = "Show";
  _hideTrigger = "Hide";
  _imageQueue.clear();
}

void DialogPopupExtraImageContent::SetTrigger(const std::string& trigger) {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void DialogPopupExtraImageContent::ShowExtraImage(const std::string& spriteName) {
  std::shared_ptr<const engine::Sprite> sprite =
      _assetProvider ? _assetProvider->ProvideResourceByName<engine::Sprite>(spriteName, false, false) : nullptr;
  // A missing picture only warns: the null sprite is passed on and takes its turn in the queue
  // like a found one.
  if (!sprite) engine::Log::Warning("#Dialog# No picture named " + engine::LogText(spriteName) + "; the panel shows without one");
  ShowExtraImage(std::move(sprite));
}

void DialogPopupExtraImageContent::ShowExtraImage(std::shared_ptr<const engine::Sprite> sprite) {
  // Keeps the order of requests: while A moves in, B and C wait as [B, C].
  if (!_imageQueue.empty() || _showing) {
    _imageQueue.push_back(std::move(sprite));
    return;
  }
  ShowNow(std::move(sprite));
}

void DialogPopupExtraImageContent::ShowNow(std::shared_ptr<const engine::Sprite> sprite) {
  _showing = true;
  // The old picture has to leave before the sprite changes. With A standing and B asked for, the
  // queue becomes [B] and the panel hides; OnAnimationFinished then takes B out and calls back
  // here with _visible false, so B is set and shown.
  if (_visible) {
    _imageQueue.push_back(std::move(sprite));
    SetTrigger(_hideTrigger);
  } else {
    if (auto* image = _image.Get()) image->sprite = std::move(sprite);
    SetTrigger(_showTrigger);
  }
}

// Which animation ended is read from _visible alone: false means a Show has ended, true a Hide.
// The animator must therefore send one event per trigger, or the state flips out of step.
void DialogPopupExtraImageContent::OnAnimationFinished() {
  _showing = false;
  if (!_visible) {
    _visible = true;
    // Pictures that arrived during the Show are due now, so the panel turns round at once. Raising
    // _showing again makes later requests queue behind them.
    if (!_imageQueue.empty()) {
      _showing = true;
      SetTrigger(_hideTrigger);
    }
    return;
  }
  _visible = false;
  if (!_imageQueue.empty()) {
    std::shared_ptr<const engine::Sprite> next = std::move(_imageQueue.front());
    _imageQueue.pop_front();
    // Its turn has come: the ones still waiting must not send it to the back again.
    ShowNow(std::move(next));
  }
}

void DialogPopupExtraImageContent::OnAnimationEvent(const std::string& eventName) {
  if (eventName == ANIMATION_FINISHED_EVENT) OnAnimationFinished();
}

void DialogPopupExtraImageContent::HideExtraImage() {
  // A hide asked for while the panel moves is dropped; pictures waiting still follow.
  if (_showing || !_visible) return;
  // _visible stays true until the animation ends; that is how OnAnimationFinished knows this was a
  // Hide.
  _showing = true;
  SetTrigger(_hideTrigger);
}

// ---- the popup ----

void DialogPopup::Initialize() {
  // The boxes are initialised before SetMessageWidget asks the chosen one whether it is
  // interactable, and HideInstantly comes last because it hides that chosen box.
  for (const auto& box : _messageWidgets)
    if (widgets::DialogMessageWidget* b = box.Get()) b->Initialize();
  SetMessageWidget(_defaultBoxType);
  if (DialogPopupCharactersContent* characters = _charactersContent.Get()) characters->Initialize();
  if (DialogPopupExtraImageContent* extra = _extraImageContent.Get()) extra->Initialize();
  HideInstantly();
}

void DialogPopup::Dispose() {
  _showSequence.Kill();
  UnSubscribeToEvents();
  if (DialogPopupExtraImageContent* extra = _extraImageContent.Get()) extra->Dispose();
  if (DialogPopupCharactersContent* characters = _charactersContent.Get()) characters->Dispose();
  for (const auto& box : _messageWidgets)
    if (widgets::DialogMessageWidget* b = box.Get()) b->Dispose();
}

// Bypasses the sequence and onClose, so starting up does not look like a dialog being closed.
void DialogPopup::HideInstantly() {
  if (DialogPopupCharactersContent* characters = _charactersContent.Get()) characters->Hide();
  GetGameObject().SetActive(false);
  if (widgets::DialogMessageWidget* box = _currentMessageWidget.Get()) box->HideInstantly();
  _isVisible = false;
  _isChangingVisibility = false;
  _isHiding = false;
}

void DialogPopup::SetMessageWidget(int index) {
  if (_messageWidgets.empty()) {
    engine::Log::Error("#Dialog# Error.No character message widgets defined. Assign a least one in DialogPopup.");
    return;
  }
  // With three boxes last is 2, so index 5 selects box 2 and -1 selects box 0.
  const int last = static_cast<int>(_messageWidgets.size()) - 1;
  _currentMessageWidget = _messageWidgets[static_cast<size_t>(std::clamp(index, 0, last))];
  const bool interactable = _currentMessageWidget && _currentMessageWidget->IsInteractable();
  if (auto* group = _canvasGroup.Get()) {
    group->interactable = interactable;
    group->blocksRaycasts = interactable;
  }
}

void DialogPopup::SetDialogBoxData(const DialogBoxData& data) {
  if (core::ui::ButtonBase* button = _backgroundButton.Get()) button->GetGameObject().SetActive(data.boxType == 0);
  SetMessageWidget(data.boxType);
}

// Completing the old sequence runs its remaining callbacks inside the new call: a show cut short
// by a hide still subscribes and calls its onComplete before the hide is built.
void DialogPopup::ResetShowSequence() {
  // The previous show, hide or line change ends in its end state first.
  if (_showSequence.IsActive()) _showSequence.Kill(true);
  _showSequence = TweenManager::Default().NewSequence();
}

void DialogPopup::SubscribeToEvents() {
  // Keeps a single registration. With two, one tap could both finish the typing and dismiss the
  // line.
  if (_isSubscribedToEvents) UnSubscribeToEvents();
  if (core::ui::ButtonBase* button = _backgroundButton.Get())
    _continueListener = button->onClick.AddListener([this] { OnContinueButtonClicked(); });
  _isSubscribedToEvents = true;
}

void DialogPopup::UnSubscribeToEvents() {
  if (!_isSubscribedToEvents) return;
  if (core::ui::ButtonBase* button = _backgroundButton.Get()) button->onClick.RemoveListener(_continueListener);
  _isSubscribedToEvents = false;
}

void DialogPopup::Show(Callback onComplete) {
  // Tested before the reset, so a popup that is already up answers at once and a running line
  // change goes on undisturbed. A popup that is hiding passes: the reset finishes the hide, then
  // the fade starts again from 0.
  if (_isVisible && !_isHiding) {
    if (onComplete) onComplete();
    return;
  }
  ResetShowSequence();
  engine::WeakRef<DialogPopup> self(this);
  _showSequence.AppendCallback([self] {
    DialogPopup* popup = self.Get();
    if (!popup) return;
    popup->_isHiding = false;
    popup->_isChangingVisibility = true;
    popup->GetGameObject().SetActive(true);
    if (auto* group = popup->_canvasGroup.Get()) group->alpha = 0.0f;
  });
  if (auto* group = _canvasGroup.Get()) _showSequence.Append(Tweens::Alpha(*group, 1.0f, 0.15f));
  if (widgets::DialogMessageWidget* box = _currentMessageWidget.Get()) _showSequence.Append(box->Show());
  _showSequence.AppendCallback([self, onComplete = std::move(onComplete)] {
    DialogPopup* popup = self.Get();
    if (!popup) return;
    popup->_isHiding = false;
    popup->_isChangingVisibility = false;
    // State and listener are settled before onComplete, so a callback that asks for Show again
    // finds the popup visible.
    popup->_isVisible = true;
    popup->SubscribeToEvents();
    if (onComplete) onComplete();
  });
}

// A popup that is already hidden is not turned away: the sequence still runs, so onFinished still
// comes for a caller waiting on it.
void DialogPopup::Hide(Callback onFinished) {
  ResetShowSequence();
  engine::WeakRef<DialogPopup> self(this);
  _showSequence.AppendCallback([self] {
    if (DialogPopup* popup = self.Get()) {
      popup->_isHiding = true;
      popup->_isChangingVisibility = true;
    }
  });
  widgets::DialogMessageWidget* box = _currentMessageWidget.Get();
  if (box) _showSequence.Append(box->Hide());
  if (auto* group = _canvasGroup.Get()) {
    // Join plays the fade beside the box's hide. Without a box the step before is a mere callback,
    // so the fade becomes a step of its own.
    if (box)
      _showSequence.Join(Tweens::Alpha(*group, 0.0f, 0.15f));
    else
      _showSequence.Append(Tweens::Alpha(*group, 0.0f, 0.15f));
  }
  _showSequence.AppendCallback([self, onFinished = std::move(onFinished)] {
    DialogPopup* popup = self.Get();
    if (!popup) return;
    popup->_isHiding = false;
    popup->_isChangingVisibility = false;
    popup->_isVisible = false;
    if (widgets::DialogMessageWidget* current = popup->_currentMessageWidget.Get()) current->ResetOriginalPosition();
    if (DialogPopupCharactersContent* characters = popup->_charactersContent.Get()) characters->Hide();
    popup->GetGameObject().SetActive(false);
    popup->UnSubscribeToEvents();
    // Raised after the flags are cleared, so a listener that calls Show passes its guard;
    // onFinished follows.
    popup->onClose.Invoke();
    if (onFinished) onFinished();
  });
}

void DialogPopup::ShowMessage(const DialogMessageData& message, const DialogTitleData* title) {
  ResetShowSequence();
  if (widgets::DialogMessageWidget* box = _currentMessageWidget.Get()) box->SetColors(message.colorCode);
  engine::WeakRef<DialogPopup> self(this);
  _showSequence.AppendCallback([self] {
    if (DialogPopup* popup = self.Get()) popup->_isChangingVisibility = true;
  });
  engine::ui::CanvasGroup* line = _lineContainer.Get();
  // The alpha is read after the reset has completed any earlier line change. At 1 the change takes
  // 0.2 + 0.2 = 0.4 s; at 0 only the 0.2 s fade in remains.
  if (line && line->alpha > 0.0f) _showSequence.Append(UIAnimations::FadeOut(line, 0.2f));
  // The title belongs to the caller and may be a local, as in SAY, while ShowLine runs later from
  // the sequence, so it needs a copy.
  std::optional<DialogTitleData> titleCopy;
  if (title) titleCopy = *title;
  _showSequence.AppendCallback([self, message, titleCopy] {
    if (DialogPopup* popup = self.Get()) popup->ShowLine(message, titleCopy);
  });
  if (line) _showSequence.Append(UIAnimations::FadeIn(line, 0.2f));
  _showSequence.AppendCallback([self] {
    if (DialogPopup* popup = self.Get()) popup->_isChangingVisibility = false;
  });
}

void DialogPopup::ShowMessage(const DialogMessageData& message, const DialogTitleData* title, const DialogBoxData& boxData) {
  // The box is switched first because colours and text go to whichever box is selected.
  SetDialogBoxData(boxData);
  ShowMessage(message, title);
}

void DialogPopup::ShowLine(const DialogMessageData& message, const std::optional<DialogTitleData>& title) {
  widgets::DialogMessageWidget* box = _currentMessageWidget.Get();
  if (!box) return;
  // Its own sequence: the next line change does not cut it; the box finishes it first.
  engine::tween::Sequence line = box->ShowLine(message, title ? &*title : nullptr, message.textSpeed());
  engine::WeakRef<DialogPopup> self(this);
  line.AppendCallback([self] {
    if (DialogPopup* popup = self.Get()) popup->onLineFinishedDisplaying.Invoke();
  });
}

void DialogPopup::OnContinueButtonClicked() {
  if (_isChangingVisibility) return;
  widgets::DialogMessageWidget* box = _currentMessageWidget.Get();
  // A line still typing takes two taps: the first completes the text, the second finds nothing
  // playing and dismisses it.
  if (box && box->IsPlayingLine()) {
    box->Continue(nullptr);
    return;
  }
  onLineDismissed.Invoke();
}

void DialogPopup::SetDialogBoxOffset(engine::Vector2 offset) {
  if (widgets::DialogMessageWidget* box = _currentMessageWidget.Get()) box->SetOffset(offset);
}

void DialogPopup::SetColors(const std::string& colorCode) {
  if (widgets::DialogMessageWidget* box = _currentMessageWidget.Get()) box->SetColors(colorCode);
}

void DialogPopup::ShowCharacter(const DialogCharacterDataPtr& data) {
  if (DialogPopupCharactersContent* characters = _charactersContent.Get()) characters->ShowCharacter(data);
}

void DialogPopup::HideCharacter(const std::string& characterId, eCharacterAlignment exitPoint) {
  if (DialogPopupCharactersContent* characters = _charactersContent.Get()) characters->HideCharacter(characterId, exitPoint);
}

void DialogPopup::ShowExtraImage(std::shared_ptr<const engine::Sprite> sprite) {
  if (DialogPopupExtraImageContent* extra = _extraImageContent.Get()) extra->ShowExtraImage(std::move(sprite));
}

void DialogPopup::ShowExtraImage(const std::string& name) {
  if (DialogPopupExtraImageContent* extra = _extraImageContent.Get()) extra->ShowExtraImage(name);
}

void DialogPopup::HideExtraImage() {
  if (DialogPopupExtraImageContent* extra = _extraImageContent.Get()) extra->HideExtraImage();
}

void DialogPopup::ShowArrow() {
  if (engine::GameObject* arrow = _arrow.Get()) arrow->SetActive(true);
}

void DialogPopup::HideArrow() {
  if (engine::GameObject* arrow = _arrow.Get()) arrow->SetActive(false);
}

}  // namespace zentaro::dialog
