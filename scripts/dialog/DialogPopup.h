#pragma once
// The game scene's one dialog popup. It shows and hides itself with short sequences (one at a
// time: a new show, hide or line change first completes the one running, callbacks included),
// selects the message box lines use, changes lines with a fade of the line area, and turns the
// player's taps on its full-screen background button ("DialogBackgroundButton", the one object
// a running SAY lets taps through to) into finishing the typing at once or dismissing the line.
// Characters go to its characters content, pictures to its extra image panel.
//
// Timing: a show is the popup's fade (0.15 s) then the box's own show; a hide is the box's
// hide with the popup's fade out (0.15 s) beside it; a line change fades the old line out
// (0.2 s, when one shows), starts typing the new one and fades it in (0.2 s). Taps are ignored
// while any of them runs. The continue button is listened to from the end of a show to the end
// of the next hide; only box 0 has it.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/assets/AssetProvider.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphics.h"
#include "platform/di/DiContainer.h"
#include "platform/render/RenderState.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "scripts/dialog/DialogCharacters.h"
#include "scripts/dialog/DialogWidgets.h"
#include "scripts/dialog/Primary.h"

namespace zentaro::core::ui {
class ButtonBase;
}

namespace zentaro::dialog {

// The picture panel: pictures asked for while one shows or moves wait their turn; each shown
// one hides when the next is due. Its animator plays "Show" and "Hide" on those triggers, and
// each state's end must send "OnAnimationFinished" to this component (scene data).
class DialogPopupExtraImageContent final : public engine::Component,
                                           public engine::IInjectable,
                                           public engine::IAnimationEventReceiver {
 public:
  static constexpr const char* ANIMATION_FINISHED_EVENT = "OnAnimationFinished";

  engine::WeakRef<engine::ui::Image> _image;
  engine::WeakRef<engine::Animator> _animator;

  void Inject(engine::Injector& injector) override { _assetProvider = injector.TryResolve<core::assets::IAssetProvider>(); }
  void InjectDependencies(core::assets::IAssetProvider* assets) { _assetProvider = assets; }
  void Initialize();
  void Dispose() { _imageQueue.clear(); }
  void ShowExtraImage(std::shared_ptr<const engine::Sprite> sprite);
  // A name the assets do not hold shows the panel without a picture.
  void ShowExtraImage(const std::string& spriteName);
  void HideExtraImage();
  void OnAnimationFinished();
  void OnAnimationEvent(const std::string& eventName) override;

  bool IsShowing() const { return _showing; }
  bool IsPictureVisible() const { return _visible; }
  size_t Waiting() const { return _imageQueue.size(); }

 private:
  void SetTrigger(const std::string& trigger);
  void ShowNow(std::shared_ptr<const engine::Sprite> sprite);

  core::assets::IAssetProvider* _assetProvider = nullptr;
  std::deque<std::shared_ptr<const engine::Sprite>> _imageQueue;
  bool _showing = false;
  bool _visible = false;
  // Our animator takes trigger names as they are, so nothing needs hashing.
  std::string _showTrigger, _hideTrigger;
};

class DialogPopup final : public engine::Component, public IDialogPopup {
 public:
  engine::WeakRef<engine::ui::CanvasGroup> _canvasGroup;
  engine::WeakRef<engine::ui::CanvasGroup> _lineContainer;
  engine::WeakRef<core::ui::ButtonBase> _backgroundButton;
  engine::WeakRef<engine::GameObject> _arrow;
  std::vector<engine::WeakRef<widgets::DialogMessageWidget>> _messageWidgets;
  engine::WeakRef<DialogPopupCharactersContent> _charactersContent;
  engine::WeakRef<DialogPopupExtraImageContent> _extraImageContent;
  int _defaultBoxType = 0;

  engine::ui::UIEvent<>& OnLineDismissed() override { return onLineDismissed; }
  engine::ui::UIEvent<>& OnClose() override { return onClose; }
  engine::ui::UIEvent<>& OnLineFinishedDisplaying() override { return onLineFinishedDisplaying; }
  bool IsVisible() const override { return _isVisible; }
  bool IsChangingVisibility() const override { return _isChangingVisibility; }
  void Initialize() override;
  void Dispose() override;
  void SubscribeToEvents() override;
  void UnSubscribeToEvents() override;
  void Show(Callback onComplete) override;
  void ShowMessage(const DialogMessageData& message, const DialogTitleData* title) override;
  void ShowMessage(const DialogMessageData& message, const DialogTitleData* title, const DialogBoxData& boxData) override;
  void ShowCharacter(const DialogCharacterDataPtr& data) override;
  void HideCharacter(const std::string& characterId, eCharacterAlignment exitPoint) override;
  void ShowExtraImage(std::shared_ptr<const engine::Sprite> sprite) override;
  void ShowExtraImage(const std::string& name) override;
  void SetDialogBoxData(const DialogBoxData& data) override;
  void SetDialogBoxOffset(engine::Vector2 offset) override;
  void SetColors(const std::string& colorCode) override;
  void HideExtraImage() override;
  void Hide(Callback onFinished) override;
  void ShowArrow() override;
  void HideArrow() override;

  widgets::DialogMessageWidget* CurrentMessageWidget() const { return _currentMessageWidget.Get(); }
  bool IsHiding() const { return _isHiding; }
  // The continue button's tap, as the button reports it.
  void OnContinueButtonClicked();

  engine::ui::UIEvent<> onLineDismissed, onClose, onLineFinishedDisplaying;

 private:
  void SetMessageWidget(int index);
  void HideInstantly();
  void ShowLine(const DialogMessageData& message, const std::optional<DialogTitleData>& title);
  void ResetShowSequence();

  engine::WeakRef<widgets::DialogMessageWidget> _currentMessageWidget;
  engine::tween::Sequence _showSequence;
  bool _isHiding = false;
  bool _isSubscribedToEvents = false;
  bool _isVisible = false;
  bool _isChangingVisibility = false;
  int _continueListener = 0;
};

}  // namespace zentaro::dialog
