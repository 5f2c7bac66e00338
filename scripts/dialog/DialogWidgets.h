#pragma once
// The message boxes of the dialog popup. A box fades in and grows, types its line out letter by
// letter at the message's speed, shows a small continue arrow when the line is complete, takes
// its colours from a colour code ("dialog_background_{code}", "dialog_message_{code}" in the
// colour library) and may carry a title widget with the speaker's name ("dialog_border_{code}",
// "dialog_title_{code}"). The popup holds one box per box type and drives the current one.
//
// A line's typing time is its whole text's length, tags included, over the speed; the tags
// "<b>", "</b>", "<i>", "</i>", "<color=#...>" (lower-case digits) and "</color>" are not
// among the letters revealed. Every sequence built here for lines and titles has the id "UI".
#include <memory>
#include <string>

#include "platform/audio/AudioSourceComponent.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphics.h"
#include "platform/di/DiContainer.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "scripts/dialog/DialogData.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::dialog::widgets {

using engine::tween::Sequence;
using IColorLibrary = vexmoor::zones::Secondary::IColorLibrary;

// Replaces a box's built-in show and hide motion.
class DialogAnimation : public engine::Component {
 public:
  virtual void Initialize() {}
  virtual void Dispose() {}
  virtual Sequence Show() = 0;
  virtual Sequence Hide() = 0;
};

// Pops its object in (from half size, overshooting) and out again, fading `_canvasGroup`.
class DefaultDialogAnimation final : public DialogAnimation {
 public:
  engine::WeakRef<engine::ui::CanvasGroup> _canvasGroup;
  Sequence Show() override;
  Sequence Hide() override;
};

class DialogTitleWidget final : public engine::Component, public engine::IInjectable {
 public:
  static constexpr const char* COLOR_BACKGROUND_FORMAT = "dialog_border_{0}";
  static constexpr const char* COLOR_TITLE_FORMAT = "dialog_title_{0}";

  engine::WeakRef<engine::ui::Text> _titleLabel;
  engine::WeakRef<engine::ui::Image> _backgroundImage;

  void Inject(engine::Injector& injector) override;
  void InjectDependencies(IColorLibrary* colorLibrary) { _colorLibrary = colorLibrary; }
  void Initialize();
  void Dispose();
  void Show(const DialogTitleData& titleData);
  void Hide();
  engine::ui::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

 private:
  IColorLibrary* _colorLibrary = nullptr;
  engine::WeakRef<engine::ui::CanvasGroup> _canvasGroup;
  Sequence _showSequence;
};

class DialogMessageWidget final : public engine::Component, public engine::IInjectable {
 public:
  static constexpr const char* COLOR_BACKGROUND_FORMAT = "dialog_background_{0}";
  static constexpr const char* COLOR_MESSAGE_FORMAT = "dialog_message_{0}";
  static constexpr const char* NARRATOR_COLOR_CODE = "NARRATOR";

  engine::WeakRef<DialogTitleWidget> _titleWidget;
  engine::WeakRef<engine::ui::CanvasGroup> canvasGroup;
  engine::WeakRef<engine::ui::RectTransform> _rectTransform;
  engine::WeakRef<engine::ui::Text> _messageLabel;
  engine::WeakRef<engine::ui::Image> _backgroundImage;
  engine::WeakRef<engine::Animation> _arrowAnim;
  engine::WeakRef<engine::ui::CanvasGroup> _arrowCanvasGroup;
  bool _isInteractable = true;
  engine::WeakRef<DialogAnimation> _animation;
  // Its own clip is the typing sound.
  engine::WeakRef<engine::audio::AudioSourceComponent> _soundPlayer;
  std::shared_ptr<engine::audio::AudioClip> _appearSoundClip, _disappearSoundClip;

  void Inject(engine::Injector& injector) override;
  void InjectDependencies(IColorLibrary* colorLibrary) { _colorLibrary = colorLibrary; }

  bool IsInteractable() const { return _isInteractable; }
  void Initialize();
  void Dispose();
  Sequence Show();
  Sequence Hide();
  void HideInstantly();
  // The typing sequence, not yet played: the caller may add to it.
  Sequence ShowLine(const DialogMessageData& message, const DialogTitleData* title, float textSpeed);
  // Finishes the typing at once when a line is still typing, else calls onLineDismissed.
  void Continue(const std::function<void()>& onLineDismissed);
  bool IsPlayingLine() const { return _isPlayingLine && _lineSequence.IsActive(); }
  void SetColors(const std::string& colorCode);
  void SetOffset(engine::Vector2 offset);
  void ResetOriginalPosition();
  void HideTitle();
  void ClearLine();
  void PlayTextLoopSound();
  void StopTextLoopSound();
  void PlayAppearSound();
  void PlayDisappearSound();

  engine::Vector2 OriginalPosition() const { return _originalPosition; }
  // The letters a line reveals: its text without the tags the typing skips.
  static std::string StripTags(std::string text);

 private:
  Sequence TypingSequence(const std::string& text, float duration);

  IColorLibrary* _colorLibrary = nullptr;
  Sequence _lineSequence;
  bool _isPlayingLine = false;
  engine::Vector2 _originalPosition;
};

}  // namespace zentaro::dialog::widgets
