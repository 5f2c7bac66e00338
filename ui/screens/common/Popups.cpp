/*
 * Fills the choice popup, forwards its button clicks to a listener, and lets the controller answer
 * them. Each show stores the callbacks for that question; a click hides the popup and then runs
 * the matching one. Click listeners exist between subscribing and unsubscribing, while the buttons
 * themselves are set up and torn down with the menu.
 */
#include "ui/screens/common/Popups.h"

#include "platform/scene/GameObject.h"

namespace zentaro::vexmoor::ui {

void BinaryChoicePopup::SetData(const std::string& titleText, const std::string& messageText,
                                const std::string& rejectButtonText, const std::string& confirmButtonText,
                                bool onlyConfirm) {
  if (auto* l = _titleLabel.Get()) l->text = titleText;
  if (auto* l = _messageLabel.Get()) l->text = messageText;
  if (auto* l = _rejectButtonLabel.Get()) l->text = rejectButtonText;
  if (auto* l = _confirmButtonLabel.Get()) l->text = confirmButtonText;
  // Written both ways, so a popup last used with one button gets its reject button back for the
  // next question.
  if (auto* b = _rejectButton.Get()) b->GetGameObject().SetActive(!onlyConfirm);
}

void BinaryChoicePopup::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  if (auto* b = _rejectButton.Get()) b->Initialize();
  if (auto* b = _confirmButton.Get()) b->Initialize();
}

void BinaryChoicePopup::DisposeInternal() {
  // Buttons go before the base, the reverse of InitializeInternal.
  if (auto* b = _rejectButton.Get()) b->Dispose();
  if (auto* b = _confirmButton.Get()) b->Dispose();
  VexmoorMenu::DisposeInternal();
}

void BinaryChoicePopup::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  // The handlers reach the popup through a weak reference and look up its listener at click time,
  // so a listener assigned after subscribing still gets the clicks.
  engine::WeakRef<BinaryChoicePopup> self(this);
  if (auto* b = _rejectButton.Get())
    rejectListener_ = b->onClick.AddListener([self] {
      if (auto* p = self.Get(); p && p->_listener) p->_listener->OnRejectButtonClicked();
    });
  if (auto* b = _confirmButton.Get())
    confirmListener_ = b->onClick.AddListener([self] {
      if (auto* p = self.Get(); p && p->_listener) p->_listener->OnConfirmButtonClicked();
    });
}

void BinaryChoicePopup::UnSubscribeToEventsInternal() {
  if (auto* b = _rejectButton.Get()) b->onClick.RemoveListener(rejectListener_);
  if (auto* b = _confirmButton.Get()) b->onClick.RemoveListener(confirmListener_);
  // Zero marks that no subscription is held; the ids are needed up to this point to remove the
  // right handlers.
  rejectListener_ = confirmListener_ = 0;
  VexmoorMenu::UnSubscribeToEventsInternal();
}

void BinaryChoicePopupController::InitializeInternal() {
  // Clicks reach the controller through this link; until it is made, the popup ignores them.
  if (menu) menu->_listener = this;
}

void BinaryChoicePopupController::ShowMenu(const std::string& titleText, const std::string& messageText,
                                           const std::string& rejectButtonText, const std::string& confirmButtonText,
                                           std::function<void()> onRejectCallback,
                                           std::function<void()> onConfirmCallback) {
  if (menu) menu->SetData(titleText, messageText, rejectButtonText, confirmButtonText, false);
  // Replaces the callbacks of the previous question, which stay stored after a click.
  _onRejectCallback = std::move(onRejectCallback);
  _onConfirmCallback = std::move(onConfirmCallback);
  VexmoorMenuControllerBase::ShowMenu();
}

void BinaryChoicePopupController::ShowMenuAsConfirmationPopup(const std::string& titleText,
                                                              const std::string& messageText,
                                                              const std::string& confirmButtonText,
                                                              std::function<void()> onConfirmCallback) {
  if (menu) menu->SetData(titleText, messageText, "", confirmButtonText, true);
  // Cleared so that a reject callback left from an earlier question cannot run for this message.
  _onRejectCallback = nullptr;
  _onConfirmCallback = std::move(onConfirmCallback);
  VexmoorMenuControllerBase::ShowMenu();
}

void BinaryChoicePopupController::HideThen(std::function<void()> callback) {
  // The callback may open this popup again: it runs once the hide is over.
  HideMenu().AppendCallback([callback = std::move(callback)] {
    if (callback) callback();
  });
}

// Passes a copy of the stored callback. If it opens the popup again, ShowMenu can overwrite the
// member without touching the function that is running.
void BinaryChoicePopupController::OnConfirmButtonClicked() { HideThen(_onConfirmCallback); }
void BinaryChoicePopupController::OnRejectButtonClicked() { HideThen(_onRejectCallback); }

}  // namespace zentaro::vexmoor::ui
