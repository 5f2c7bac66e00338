#pragma once
// The game's wiring. Modules later in the build order than the game root register their
// plain installers here by name; the root's installers install them in the game's fixed
// order and skip the ones no module registered.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/root/GameSystem.h"
#include "game/root/Settings.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::vexmoor::game {

class ModuleInstallers {
 public:
  using Make = std::function<std::unique_ptr<engine::IInstaller>()>;

  // The registry the app fills at start.
  static ModuleInstallers& Global();

  void Register(std::string name, Make make);
  // Registers under `name` an installer that runs `bind`: a module's game-service facade,
  // bound where the game's services order names it.
  void RegisterBindings(std::string name, std::function<void(engine::DiContainer&)> bind);
  bool Has(const std::string& name) const { return makers_.count(name) > 0; }
  // Installs every registered name of `order`, in that order; answers how many ran.
  int InstallInOrder(engine::DiContainer& container, const std::vector<std::string>& order) const;
  void Clear() { makers_.clear(); }

 private:
  std::map<std::string, Make> makers_;
};

// The 41 module installers, in the order the game installs them.
const std::vector<std::string>& VexmoorModuleInstallerOrder();
// The facade installers of the game services, in their binding order.
const std::vector<std::string>& VexmoorGameServicesOrder();

class VexmoorInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class VexmoorGameDomainInstaller final : public engine::IInstaller {
 public:
  // Handed over by VexmoorGameInstaller: a plain installer has no scene fields.
  static VexmoorGameSystem* gameSystem;
  void InstallBindings(engine::DiContainer& container) override;
};

class VexmoorGameServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class VexmoorGameInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  engine::WeakRef<VexmoorGameSystem> _gameSystem;
};

// The game's settings objects as the scene sets them (each field's defaults are in code), bound
// as instances. The office, clue and scene settings are the cases' settings installer's; the
// records of later modules are bound by those modules' installers.
class VexmoorGeneralSettingsInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  VipsSettings vipsSettings;
  AwaySettings awaySettings;
  TutorialsSettings tutorialsSettings;
};

// "VexmoorGameSystem", "VexmoorInstaller", "VexmoorGameInstaller", the settings installer and
// the game's tasks.
void RegisterGameRootComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::game
