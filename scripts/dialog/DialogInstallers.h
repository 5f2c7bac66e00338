#pragma once
// The dialog module's wiring. DialogInstaller binds the scene's dialog popup (found in the
// scene, inactive objects included) as itself and as IDialogPopup, and IDialogService;
// DialogUseCasesInstaller binds the game root's facade; DialogTxtCommandsInstaller
// (DialogTxtCommands.h) binds the dialog's script commands. All three are module installers the
// game's root installer installs by name. DialogShortcuts is a developer aid placed in a scene.
#include <string>

#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "scripts/dialog/Primary.h"

namespace engine {
class Resources;
}

namespace zentaro::dialog {

class DialogInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Editor buttons for trying the dialog by hand; nothing calls them.
class DialogShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  std::string _characterId = "CELESTE";
  std::string _expression = "happy";

  void Inject(engine::Injector& injector) override { _dialogService = injector.TryResolve<Primary::IDialogService>(); }
  void InjectDependencies(Primary::IDialogService* service) { _dialogService = service; }
  void ShowDialog();
  void HideDialog();
  void ShowDemoCharacter();
  void ShowDemoText();

 private:
  Primary::IDialogService* _dialogService = nullptr;
};

// "DialogPopup", "DialogMessageWidget", "DialogTitleWidget", "DefaultDialogAnimation",
// "DialogPopupCharactersContent", "DialogCharacterWidget", "DialogCharacterDisplayer",
// "DialogCharacter2D", "DialogCharacter3D", "DialogPopupExtraImageContent" and "DialogShortcuts".
void RegisterDialogComponents(engine::ComponentRegistry& registry, const engine::Resources& resources);
// "DialogInstaller", "DialogUseCasesInstaller" and "DialogTxtCommandsInstaller".
void RegisterDialogInstallers();

}  // namespace zentaro::dialog

namespace zentaro::domains::dialog::usecases {

class DialogUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::domains::dialog::usecases
