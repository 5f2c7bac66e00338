/*
 * Stands between the dialog's callers and the popup. Most requests pass straight through and do
 * nothing without a popup; the service itself adds the record of shown characters and the callback
 * for a dismissed line. Initialize prepares the popup and starts listening to it, and Dispose
 * undoes both in reverse order.
 */
#include "scripts/dialog/DialogService.h"

#include "platform/log/Log.h"

namespace zentaro::dialog {

DialogService::DialogService(engine::Injector& injector)
    : DialogService(injector.TryResolve<IDialogPopup>(), injector.TryResolve<IDialogEventsListener>()) {}

// Counts the changes too, so the dialog reads as visible from the first step of a show to the last
// step of a hide.
bool DialogService::IsVisible() const {
  return _dialogPopup && (_dialogPopup->IsVisible() || _dialogPopup->IsChangingVisibility());
}

void DialogService::Initialize() {
  _activeCharacters.clear();
  // Returns before SubscribeToEvents, which uses the popup without a check.
  if (!_dialogPopup) {
    engine::Log::Error("#Dialog# No dialog popup 'binded'. Configure it in the game scene.");
    return;
  }
  _dialogPopup->Initialize();
  SubscribeToEvents();
}

void DialogService::SubscribeToEvents() {
  if (_isSubscribedToEvents) UnSubscribeToEvents();
  // The callback is looked up at the moment of dismissal, so one listener serves every line. It is
  // not cleared afterwards: a second dismissal of the same line calls it again.
  _dismissedListener = _dialogPopup->OnLineDismissed().AddListener([this] {
    if (_onDialogLineDismissed) _onDialogLineDismissed();
  });
  _isSubscribedToEvents = true;
}

void DialogService::UnSubscribeToEvents() {
  if (!_isSubscribedToEvents || !_dialogPopup) return;
  _dialogPopup->OnLineDismissed().RemoveListener(_dismissedListener);
  _isSubscribedToEvents = false;
}

void DialogService::Dispose() {
  UnSubscribeToEvents();
  _activeCharacters.clear();
  if (_dialogPopup) _dialogPopup->Dispose();
}

// Only tells the listener; the popup stays as it is until Hide is called.
void DialogService::FinishCurrentDialog() {
  if (_listener) _listener->OnDialogFinished();
}

void DialogService::Show(Callback onComplete) {
  if (_dialogPopup) _dialogPopup->Show(std::move(onComplete));
}

void DialogService::Hide(Callback onComplete) {
  if (_dialogPopup) _dialogPopup->Hide(std::move(onComplete));
}

void DialogService::SetBoxData(const DialogBoxData& boxData) {
  if (_dialogPopup) _dialogPopup->SetDialogBoxData(boxData);
}

void DialogService::SetBoxOffset(engine::Vector2 offset) {
  if (_dialogPopup) _dialogPopup->SetDialogBoxOffset(offset);
}

void DialogService::SetColors(const std::string& colorCode) {
  if (_dialogPopup) _dialogPopup->SetColors(colorCode);
}

void DialogService::ShowExtraImage(const std::string& imageName) {
  if (_dialogPopup) _dialogPopup->ShowExtraImage(imageName);
}

void DialogService::HideExtraImage() {
  if (_dialogPopup) _dialogPopup->HideExtraImage();
}

void DialogService::ShowArrow() {
  if (_dialogPopup) _dialogPopup->ShowArrow();
}

void DialogService::HideArrow() {
  if (_dialogPopup) _dialogPopup->HideArrow();
}

void DialogService::ShowMessage(const DialogMessageData& message, const DialogTitleData* title, Callback onLineDispatched) {
  // Replaced before the popup is asked, so a dismissal always calls the line shown last.
  _onDialogLineDismissed = std::move(onLineDispatched);
  if (_dialogPopup) _dialogPopup->ShowMessage(message, title);
}

void DialogService::ShowMessage(const DialogMessageData& message, const DialogTitleData* title,
                                const DialogBoxData& boxData, Callback onLineDispatched) {
  _onDialogLineDismissed = std::move(onLineDispatched);
  if (_dialogPopup) _dialogPopup->ShowMessage(message, title, boxData);
}

// Hands out the stored record itself, not a copy, so a change the caller makes is seen here too.
// An unknown or hidden character gives null.
DialogCharacterDataPtr DialogService::GetActiveCharacterData(const std::string& characterId) const {
  auto it = _activeCharacters.find(characterId);
  return it != _activeCharacters.end() ? it->second : nullptr;
}

void DialogService::ShowCharacter(const DialogCharacterDataPtr& data) {
  if (!data) return;
  if (_dialogPopup) {
    // The box takes the character's colours before anything moves.
    _dialogPopup->SetColors(data->colorCode);
    // A visible popup runs the callback at once; otherwise the character waits for the end of the
    // show. The record is stored below without waiting, so a lookup finds it straight away.
    _dialogPopup->Show([popup = _dialogPopup, data] { popup->ShowCharacter(data); });
  }
  _activeCharacters[data->characterId] = data;
}

void DialogService::HideCharacter(const std::string& characterId, eCharacterAlignment exitPoint) {
  if (_dialogPopup) _dialogPopup->HideCharacter(characterId, exitPoint);
  _activeCharacters.erase(characterId);
}

}  // namespace zentaro::dialog
