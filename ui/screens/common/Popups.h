/*
 * Separates the choice popup into a view, which fills labels and reports clicks through a listener
 * interface, and a controller, which implements that interface and turns a click into a hide
 * followed by a stored callback. The controller registers itself with the view on initialisation,
 * so showing and answering go through the same object. The loading popup has no content of its own
 * and just overrides three menu policies.
 */
#pragma once
// The choice popup (a question with reject and confirm, or a message with one button) and
// the loading popup that covers the screen while a server call runs.
#include <functional>
#include <string>

#include "platform/canvas/Graphics.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/VexmoorMenu.h"

namespace zentaro::vexmoor::ui {

class IBinaryChoicePopupEventsListener {
 public:
  virtual ~IBinaryChoicePopupEventsListener() = default;
  virtual void OnConfirmButtonClicked() = 0;
  virtual void OnRejectButtonClicked() = 0;
};

class BinaryChoicePopup : public VexmoorMenu {
 public:
  // Not owned. It may be null, which makes clicks do nothing; otherwise it must stay valid as long
  // as clicks can arrive.
  IBinaryChoicePopupEventsListener* _listener = nullptr;
  // Each label and button is optional: an unset or vanished one is skipped when filling or
  // subscribing.
  engine::WeakRef<engine::ui::Text> _titleLabel, _messageLabel, _rejectButtonLabel, _confirmButtonLabel;
  engine::WeakRef<core::ui::ButtonBase> _rejectButton, _confirmButton;

  // With onlyConfirm the reject label is still written, but its button is switched off.
  void SetData(const std::string& titleText, const std::string& messageText, const std::string& rejectButtonText,
               const std::string& confirmButtonText, bool onlyConfirm);

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  int rejectListener_ = 0, confirmListener_ = 0;
};

class BinaryChoicePopupController : public VexmoorMenuController<BinaryChoicePopup>,
                                    public IBinaryChoicePopupEventsListener {
 public:
  using VexmoorMenuController::VexmoorMenuController;
  void ShowMenu(const std::string& titleText, const std::string& messageText, const std::string& rejectButtonText,
                const std::string& confirmButtonText, std::function<void()> onRejectCallback,
                std::function<void()> onConfirmCallback);
  void ShowMenuAsConfirmationPopup(const std::string& titleText, const std::string& messageText,
                                   const std::string& confirmButtonText, std::function<void()> onConfirmCallback);
  void OnConfirmButtonClicked() override;
  void OnRejectButtonClicked() override;

 protected:
  void InitializeInternal() override;

 private:
  void HideThen(std::function<void()> callback);
  // Belong to the latest show. Either may be empty, in which case the click just hides the popup.
  std::function<void()> _onRejectCallback, _onConfirmCallback;
};

// Opening and closing it never hides or re-shows the main menu.
class LoadingPopup : public VexmoorMenu {
 public:
  bool ShouldHideMainMenuOnShow() const override { return false; }
  bool ShouldShowMainMenuOnHide() const override { return false; }
  bool NeedsPlayer() const override { return false; }
};

class LoadingPopupController : public VexmoorMenuController<LoadingPopup> {
 public:
  using VexmoorMenuController::VexmoorMenuController;
};

}  // namespace zentaro::vexmoor::ui
