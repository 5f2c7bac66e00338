#pragma once
// What the dialog module offers: IDialogService, the one way to the scene's dialog popup
// (lines, characters, pictures, boxes and colours), and the port the popup implements.
//
//   dialogService->Show(nullptr);
//   dialogService->ShowCharacter(std::make_shared<DialogCharacterData>("CELESTE", "happy"));
//   dialogService->ShowMessage(DialogMessageData("LINE_KEY", "DIALOG"), &title, [] { /* tapped */ });
//
// Callbacks are plain actions and may be null; a null title is a line without one. The popup
// does the drawing and the timing; the service remembers the characters it has put on screen
// and hands the popup's line-dismissed event to whoever showed the line last.
#include <functional>
#include <memory>
#include <string>

#include "platform/canvas/UIEvent.h"
#include "platform/math/Vector.h"
#include "scripts/dialog/DialogData.h"

namespace engine {
struct Sprite;
}

namespace zentaro::dialog {

using Callback = std::function<void()>;

// Optional; nothing in the game implements one.
class IDialogEventsListener {
 public:
  virtual ~IDialogEventsListener() = default;
  virtual void OnDialogFinished() = 0;
  virtual void OnDialogStepReached() = 0;
};

// The scene's dialog popup as the service drives it.
class IDialogPopup {
 public:
  virtual ~IDialogPopup() = default;
  // The player tapped to go on after a line had finished typing.
  virtual engine::ui::UIEvent<>& OnLineDismissed() = 0;
  // The hide sequence has ended.
  virtual engine::ui::UIEvent<>& OnClose() = 0;
  // A line has finished typing.
  virtual engine::ui::UIEvent<>& OnLineFinishedDisplaying() = 0;
  // Set when a show ends, cleared when a hide ends.
  virtual bool IsVisible() const = 0;
  // A show, hide or line change is running.
  virtual bool IsChangingVisibility() const = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void SubscribeToEvents() = 0;
  virtual void UnSubscribeToEvents() = 0;
  // onComplete when shown; at once when already shown.
  virtual void Show(Callback onComplete) = 0;
  virtual void ShowMessage(const DialogMessageData& message, const DialogTitleData* title) = 0;
  virtual void ShowMessage(const DialogMessageData& message, const DialogTitleData* title, const DialogBoxData& boxData) = 0;
  virtual void ShowCharacter(const DialogCharacterDataPtr& data) = 0;
  virtual void HideCharacter(const std::string& characterId, eCharacterAlignment exitPoint) = 0;
  virtual void ShowExtraImage(std::shared_ptr<const engine::Sprite> sprite) = 0;
  virtual void ShowExtraImage(const std::string& name) = 0;
  virtual void SetDialogBoxData(const DialogBoxData& data) = 0;
  virtual void SetDialogBoxOffset(engine::Vector2 offset) = 0;
  virtual void SetColors(const std::string& colorCode) = 0;
  virtual void HideExtraImage() = 0;
  virtual void Hide(Callback onFinished) = 0;
  virtual void ShowArrow() = 0;
  virtual void HideArrow() = 0;
};

}  // namespace zentaro::dialog

namespace zentaro::dialog::Primary {

class IDialogService {
 public:
  virtual ~IDialogService() = default;
  // Shown, or showing, hiding or changing line.
  virtual bool IsVisible() const = 0;
  virtual void Initialize() = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual void Dispose() = 0;
  virtual void FinishCurrentDialog() = 0;
  virtual void Show(Callback onComplete) = 0;
  virtual void Hide(Callback onComplete) = 0;
  virtual void SetBoxData(const DialogBoxData& boxData) = 0;
  virtual void SetBoxOffset(engine::Vector2 offset) = 0;
  virtual void SetColors(const std::string& colorCode) = 0;
  virtual void ShowExtraImage(const std::string& imageName) = 0;
  virtual void HideExtraImage() = 0;
  virtual void ShowArrow() = 0;
  virtual void HideArrow() = 0;
  // The callback is called on each dismissal until another line replaces it.
  virtual void ShowMessage(const DialogMessageData& message, const DialogTitleData* title, Callback onLineDispatched) = 0;
  virtual void ShowMessage(const DialogMessageData& message, const DialogTitleData* title, const DialogBoxData& boxData,
                           Callback onLineDispatched) = 0;
  // The record last shown for the id, or null.
  virtual DialogCharacterDataPtr GetActiveCharacterData(const std::string& characterId) const = 0;
  // Shows the popup first when it is hidden; the character is placed when the show ends.
  virtual void ShowCharacter(const DialogCharacterDataPtr& data) = 0;
  virtual void HideCharacter(const std::string& characterId, eCharacterAlignment exitPoint) = 0;
};

}  // namespace zentaro::dialog::Primary
