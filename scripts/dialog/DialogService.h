#pragma once
// DialogService: forwards every request to the scene's popup, keeps the character records it
// has shown (they outlive a hide of the popup) and calls the callback of the line shown last
// whenever the popup reports a dismissal. GameDialogService is the game root's facade of the
// module: it initialises, ticks and disposes the service.
#include <map>
#include <string>

#include "game/root/GameServices.h"
#include "platform/di/DiContainer.h"
#include "scripts/dialog/Primary.h"

namespace zentaro::dialog {

class DialogService final : public Primary::IDialogService {
 public:
  explicit DialogService(IDialogPopup* popup, IDialogEventsListener* listener = nullptr)
      : _dialogPopup(popup), _listener(listener) {}
  explicit DialogService(engine::Injector& injector);

  bool IsVisible() const override;
  void Initialize() override;
  void Tick(float) override {}
  void Dispose() override;
  void FinishCurrentDialog() override;
  void Show(Callback onComplete) override;
  void Hide(Callback onComplete) override;
  void SetBoxData(const DialogBoxData& boxData) override;
  void SetBoxOffset(engine::Vector2 offset) override;
  void SetColors(const std::string& colorCode) override;
  void ShowExtraImage(const std::string& imageName) override;
  void HideExtraImage() override;
  void ShowArrow() override;
  void HideArrow() override;
  void ShowMessage(const DialogMessageData& message, const DialogTitleData* title, Callback onLineDispatched) override;
  void ShowMessage(const DialogMessageData& message, const DialogTitleData* title, const DialogBoxData& boxData,
                   Callback onLineDispatched) override;
  DialogCharacterDataPtr GetActiveCharacterData(const std::string& characterId) const override;
  void ShowCharacter(const DialogCharacterDataPtr& data) override;
  void HideCharacter(const std::string& characterId, eCharacterAlignment exitPoint) override;

 private:
  void SubscribeToEvents();
  void UnSubscribeToEvents();

  IDialogPopup* _dialogPopup;
  Callback _onDialogLineDismissed;
  bool _isSubscribedToEvents = false;
  int _dismissedListener = 0;
  IDialogEventsListener* _listener;
  std::map<std::string, DialogCharacterDataPtr> _activeCharacters;
};

}  // namespace zentaro::dialog

namespace zentaro::domains::dialog::usecases {

class GameDialogService final : public vexmoor::game::IGameDialogService {
 public:
  explicit GameDialogService(zentaro::dialog::Primary::IDialogService* service) : _dialogService(service) {}
  explicit GameDialogService(engine::Injector& injector)
      : GameDialogService(injector.TryResolve<zentaro::dialog::Primary::IDialogService>()) {}
  void Initialize() override {
    if (_dialogService) _dialogService->Initialize();
  }
  void Dispose() override {
    if (_dialogService) _dialogService->Dispose();
  }
  void Tick(float deltaTime) override {
    if (_dialogService) _dialogService->Tick(deltaTime);
  }

 private:
  zentaro::dialog::Primary::IDialogService* _dialogService;
};

}  // namespace zentaro::domains::dialog::usecases
