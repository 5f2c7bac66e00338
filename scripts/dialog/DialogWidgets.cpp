/*
 * Builds the tween sequences that open and close a message box, type its line and recolour its
 * speaker title. The box's Show and Hide hand the motion to an attached animation when there is
 * one, while ShowLine updates the title, ends a line still typing and builds the next typing
 * sequence. One flag, raised when typing is set up and lowered by a callback inside the sequence,
 * tells Continue whether a tap completes the line or dismisses it. Initialize has to run before
 * any offset is applied, because it records the resting position that offsets are measured from.
 * Callbacks hold weak references, so one that fires after its object has gone does nothing.
 */
#include "scripts/dialog/DialogWidgets.h"

#include <regex>

#include "game/root/Settings.h"
#include "platform/scene/GameObject.h"
#include "ui/framework/core/UIAnimations.h"

namespace zentaro::dialog::widgets {

namespace Tweens = core::ui::Tweens;
using engine::Vector3;
using engine::tween::eEase;
using engine::tween::TweenManager;

namespace {

// Puts the colour code into the key format, so "dialog_title_{0}" with code "RED" asks for
// "dialog_title_RED". Without a library the result is a default-constructed colour.
engine::Color Lookup(IColorLibrary* library, const char* format, const std::string& code) {
  return library ? library->GetAssociatedColor(vexmoor::game::FormatWith(format, code)) : engine::Color{};
}

}  // namespace

// ---- the default animation ----

Sequence DefaultDialogAnimation::Show() {
  Sequence s = TweenManager::Default().NewSequence();
  engine::ui::CanvasGroup* group = _canvasGroup.Get();
  engine::GameObject* self = HasGameObject() ? &GetGameObject() : nullptr;
  if (!self) return s;
  engine::WeakRef<engine::GameObject> object(self);
  // The start state is set by the sequence's first step, not while it is being built, so the
  // object stays as it was until the sequence runs.
  s.AppendCallback([object, group = _canvasGroup] {
    if (engine::GameObject* o = object.Get()) {
      o->SetActive(true);
      o->GetTransform().SetLocalScale(Vector3{0.5f, 0.5f, 0.5f});
    }
    if (engine::ui::CanvasGroup* g = group.Get()) g->alpha = 0.0f;
  });
  s.Append(Tweens::Scale(*self, Vector3::One(), 0.2f).SetEase(eEase::OutBack));
  // Joined to the scale tween, so both run over the same 0.2 s.
  if (group) s.Join(Tweens::Alpha(*group, 1.0f, 0.2f));
  return s;
}

Sequence DefaultDialogAnimation::Hide() {
  Sequence s = TweenManager::Default().NewSequence();
  engine::GameObject* self = HasGameObject() ? &GetGameObject() : nullptr;
  if (!self) return s;
  s.Append(Tweens::Scale(*self, Vector3{0.5f, 0.5f, 0.5f}, 0.2f).SetEase(eEase::OutBack));
  if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) s.Join(Tweens::Alpha(*group, 0.0f, 0.2f));
  engine::WeakRef<engine::GameObject> object(self);
  // Deactivation comes last; done any earlier, it would cut off the shrink and fade.
  s.AppendCallback([object] {
    if (engine::GameObject* o = object.Get()) o->SetActive(false);
  });
  return s;
}

// ---- the title ----

void DialogTitleWidget::Inject(engine::Injector& injector) { InjectDependencies(injector.TryResolve<IColorLibrary>()); }

void DialogTitleWidget::Initialize() {
  _canvasGroup = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
  if (auto* group = _canvasGroup.Get()) group->alpha = 0.0f;
}

void DialogTitleWidget::Dispose() {
  _showSequence.Kill();
  _canvasGroup = {};
}

// The text changes at once while the colours and opacity blend in. The previous sequence is killed
// first so that an unfinished fade-out cannot compete with the new fade-in; the tweens all start
// at time 0 and overlap.
void DialogTitleWidget::Show(const DialogTitleData& titleData) {
  if (auto* label = _titleLabel.Get()) label->text = titleData.Title();
  _showSequence.Kill();
  _showSequence = TweenManager::Default().NewSequence();
  _showSequence.SetId(UI_TWEEN_ID);
  if (auto* group = _canvasGroup.Get()) _showSequence.Insert(0.0f, Tweens::Alpha(*group, 1.0f, 0.25f));
  if (auto* background = _backgroundImage.Get())
    _showSequence.Insert(0.0f, Tweens::Tint(*background, Lookup(_colorLibrary, COLOR_BACKGROUND_FORMAT, titleData.colorCode), 0.2f));
  if (auto* label = _titleLabel.Get())
    _showSequence.Insert(0.0f, Tweens::Tint(*label, Lookup(_colorLibrary, COLOR_TITLE_FORMAT, titleData.colorCode), 0.2f));
}

void DialogTitleWidget::Hide() {
  _showSequence.Kill();
  _showSequence = TweenManager::Default().NewSequence();
  _showSequence.SetId(UI_TWEEN_ID);
  if (auto* group = _canvasGroup.Get()) _showSequence.Append(Tweens::Alpha(*group, 0.0f, 0.2f));
}

// ---- the message box ----

void DialogMessageWidget::Inject(engine::Injector& injector) { InjectDependencies(injector.TryResolve<IColorLibrary>()); }

void DialogMessageWidget::Initialize() {
  // Calling this again while an offset is applied would record the shifted place as the resting
  // one.
  if (auto* rect = _rectTransform.Get()) _originalPosition = rect->anchoredPosition;
  HideInstantly();
  if (DialogTitleWidget* title = _titleWidget.Get()) title->Initialize();
}

// The line is killed without completing it, unlike in ShowLine and Continue, which pass true.
void DialogMessageWidget::Dispose() {
  if (DialogTitleWidget* title = _titleWidget.Get()) title->Dispose();
  _lineSequence.Kill();
}

// The old text is cleared immediately so that it does not reappear with the box. With an animation
// attached, activating and moving the box is left to it. Otherwise the box is activated here and
// the two steps are appended, so it fades in for 0.25 s and only then grows for 0.25 s.
Sequence DialogMessageWidget::Show() {
  ClearLine();
  Sequence s = TweenManager::Default().NewSequence();
  engine::WeakRef<DialogMessageWidget> self(this);
  s.AppendCallback([self] {
    if (DialogMessageWidget* box = self.Get()) box->PlayAppearSound();
  });
  if (DialogAnimation* animation = _animation.Get()) {
    s.Append(animation->Show());
    return s;
  }
  GetGameObject().SetActive(true);
  if (auto* group = canvasGroup.Get()) s.Append(Tweens::Alpha(*group, 1.0f, 0.25f));
  s.Append(Tweens::Scale(GetGameObject(), Vector3::One(), 0.25f).SetEase(eEase::InSine));
  return s;
}

// The title's fade and the sound start on the call itself; the returned sequence holds only the
// box's own motion.
Sequence DialogMessageWidget::Hide() {
  HideTitle();
  PlayDisappearSound();
  if (DialogAnimation* animation = _animation.Get()) return animation->Hide();
  // Without an animation of its own the box vanishes with the popup.
  return TweenManager::Default().NewSequence();
}

// Leaves the half size and zero opacity from which the built-in motion in Show starts.
void DialogMessageWidget::HideInstantly() {
  GetGameObject().SetActive(false);
  GetGameObject().GetTransform().SetLocalScale(Vector3{0.5f, 0.5f, 0.5f});
  if (auto* group = canvasGroup.Get()) group->alpha = 0.0f;
}

// Each search resumes where the last tag was erased, so adjacent tags are caught too. The two
// patterns are static and are compiled only once.
std::string DialogMessageWidget::StripTags(std::string text) {
  for (const char* tag : {"<b>", "</b>", "<i>", "</i>"})
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) text.erase(at, std::char_traits<char>::length(tag));
  static const std::regex kColorOpen("<color=#[a-h0-9]*>");
  static const std::regex kColorClose("</color>");
  text = std::regex_replace(text, kColorOpen, "");
  return std::regex_replace(text, kColorClose, "");
}

// The tween counts visible letters from 0 up to the stripped length, while the duration comes from
// the caller. For "<b>Hi</b>" at speed 30, ShowLine passes 9 / 30 = 0.3 s and 2 letters appear in
// that time.
Sequence DialogMessageWidget::TypingSequence(const std::string& text, float duration) {
  const int letters = engine::ui::CountLetters(StripTags(text));
  engine::ui::Text* label = _messageLabel.Get();
  if (label) label->maxVisibleCharacters = 0;
  engine::WeakRef<engine::ui::Text> labelRef(label);
  engine::tween::Tween typing = TweenManager::Default()
                                    .To<float>([labelRef] { return labelRef ? static_cast<float>(labelRef->maxVisibleCharacters) : 0.0f; },
                                               [labelRef](float v) {
                                                 // Rounds to the nearest whole letter, so a value of
                                                 // 1.6 already shows two.
                                                 if (engine::ui::Text* l = labelRef.Get()) l->maxVisibleCharacters = static_cast<int>(std::lround(v));
                                               },
                                               static_cast<float>(letters), duration)
                                    .SetEase(eEase::Linear);
  _isPlayingLine = true;
  engine::WeakRef<DialogMessageWidget> self(this);
  Sequence s = TweenManager::Default().NewSequence();
  s.SetId(UI_TWEEN_ID);
  s.AppendCallback([self] {
    if (DialogMessageWidget* box = self.Get()) box->PlayTextLoopSound();
  });
  s.Append(typing);
  s.AppendCallback([self] {
    if (DialogMessageWidget* box = self.Get()) {
      // Lowered when the typing ends, before the arrow steps ShowLine appends, so a tap during the
      // arrow's fade already counts as a dismissal.
      box->_isPlayingLine = false;
      box->StopTextLoopSound();
    }
  });
  return s;
}

Sequence DialogMessageWidget::ShowLine(const DialogMessageData& message, const DialogTitleData* title, float textSpeed) {
  if (DialogTitleWidget* titleWidget = _titleWidget.Get()) {
    if (title)
      titleWidget->Show(*title);
    else
      titleWidget->Hide();
  }
  const std::string text = message.Message();
  if (auto* label = _messageLabel.Get()) label->text = text;
  if (auto* arrow = _arrowCanvasGroup.Get()) arrow->alpha = 0.0f;
  // The line still typing ends first, its completion callbacks included.
  if (IsPlayingLine()) _lineSequence.Kill(true);
  // A speed of zero or less gives a duration of 0 instead of a division by zero.
  const float duration = textSpeed > 0.0f ? static_cast<float>(engine::ui::CountLetters(text)) / textSpeed : 0.0f;
  // Must follow the kill above: completing the old line lowers the typing flag and reveals its
  // full letter count, and this call then raises the flag and resets the count to 0.
  _lineSequence = TypingSequence(text, duration);
  // Narrator lines end with the typing, with no arrow shown or animated.
  if (message.colorCode != NARRATOR_COLOR_CODE) {
    if (auto* arrow = _arrowCanvasGroup.Get()) _lineSequence.Append(Tweens::Alpha(*arrow, 1.0f, 0.2f));
    engine::WeakRef<engine::Animation> arrowAnim = _arrowAnim;
    _lineSequence.AppendCallback([arrowAnim] {
      if (engine::Animation* anim = arrowAnim.Get()) anim->Play();
    });
  }
  return _lineSequence;
}

// The first tap during typing completes the line and returns without calling the callback;
// completion lowers the flag, so the next tap reaches it. A null callback is ignored.
void DialogMessageWidget::Continue(const std::function<void()>& onLineDismissed) {
  if (IsPlayingLine()) {
    _lineSequence.Kill(true);
    return;
  }
  if (onLineDismissed) onLineDismissed();
}

// Applied at once, without a tween; the title's colours are left to its own Show.
void DialogMessageWidget::SetColors(const std::string& colorCode) {
  if (auto* background = _backgroundImage.Get()) background->color = Lookup(_colorLibrary, COLOR_BACKGROUND_FORMAT, colorCode);
  if (auto* label = _messageLabel.Get()) label->color = Lookup(_colorLibrary, COLOR_MESSAGE_FORMAT, colorCode);
}

// Measured from the resting place, not the current one, so repeated calls do not add up: with a
// resting place of (100, 50), an offset of (10, -5) gives (110, 45) however often it is set.
void DialogMessageWidget::SetOffset(engine::Vector2 offset) {
  if (auto* rect = _rectTransform.Get()) rect->anchoredPosition = {_originalPosition.x + offset.x, _originalPosition.y + offset.y};
}

void DialogMessageWidget::ResetOriginalPosition() {
  if (auto* rect = _rectTransform.Get()) rect->anchoredPosition = _originalPosition;
}

void DialogMessageWidget::HideTitle() {
  if (DialogTitleWidget* title = _titleWidget.Get()) title->Hide();
}

void DialogMessageWidget::ClearLine() {
  if (auto* label = _messageLabel.Get()) label->text.clear();
}

void DialogMessageWidget::PlayTextLoopSound() {
  if (auto* player = _soundPlayer.Get()) player->Play();
}

// The platform's effects are one-shots that end by themselves: nothing is left to stop.
void DialogMessageWidget::StopTextLoopSound() {}

void DialogMessageWidget::PlayAppearSound() {
  if (auto* player = _soundPlayer.Get(); player && _appearSoundClip) player->PlayOneShot(_appearSoundClip);
}

void DialogMessageWidget::PlayDisappearSound() {
  if (auto* player = _soundPlayer.Get(); player && _disappearSoundClip) player->PlayOneShot(_disappearSoundClip);
}

}  // namespace zentaro::dialog::widgets
