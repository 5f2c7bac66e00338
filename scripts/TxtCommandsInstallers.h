#pragma once
// The script subsystem's wiring. TxtCommandsInstaller (a component of the game scene) binds
// the scene's script engine, the target registry, the script event service (also the zones'
// and the cases' event ports) and the commands of the engine's own command table, each id a
// factory so that every script line gets a new command. TxtCommandsServiceInstaller is the
// plain module installer the game root installs by name. TxtCommandsShortcuts runs a dialog
// file on a developer key.
#include <string>

#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "scripts/domain/Primary.h"
#include "scripts/domain/TxtCommandEngine.h"

namespace zentaro::txtcommands {

class TxtCommandsInstaller final : public engine::Component, public engine::IInstaller {
 public:
  engine::WeakRef<TxtCommandEngine> _txtCommandEngine;
  void InstallBindings(engine::DiContainer& container) override;
  // The script events and targets and the command table alone (tests bind an engine of their own).
  static void InstallServicesAndCommands(engine::DiContainer& container);
};

class TxtCommandsServiceInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// A developer action: runs "Vexmoor/Dialogs/DialogFiles/" + `_fileName`, on F5 in a developer build.
class TxtCommandsShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  static constexpr const char* DIALOG_FILES = "Vexmoor/Dialogs/DialogFiles/";
  std::string _fileName = "Test_Dialog";

  void Inject(engine::Injector& injector) override { _txtCommandEngine = injector.TryResolve<ITxtCommandEngine>(); }
  void InjectDependencies(ITxtCommandEngine* engine) { _txtCommandEngine = engine; }
  void StartDialog();
  void Update(float deltaTime) override;

 private:
  ITxtCommandEngine* _txtCommandEngine = nullptr;
};

// "TxtCommandEngine", "TxtCommandsInstaller", "Targetable", "ComponentFindable",
// "TaskInjectTargetables" and "TxtCommandsShortcuts".
void RegisterScriptsComponents(engine::ComponentRegistry& registry);
// The "TxtCommandsServiceInstaller" module installer.
void RegisterScriptsInstallers();

}  // namespace zentaro::txtcommands
