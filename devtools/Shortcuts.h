#pragma once
// Developer shortcuts: scene components that act on the running game. They act only in
// developer builds; in a release build they stay inert, so the same scene files load.
#include <string>

#include "platform/di/DiContainer.h"
#include "platform/input/Keyboard.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::vexmoor::game {
class GameSystem;
}
namespace zentaro::vexmoor::spins {
class ISpinsSystem;
}
namespace zentaro::zones {
class IZonesSystem;
}
namespace zentaro::vexmoor::zones::usecases {
class BuildZonesUseCases;
}

namespace zentaro::vexmoor::devtools {

// True in developer builds.
bool DeveloperBuild();

// Claims its spin by id through the spins system, as the shop would, when a developer presses
// `kKey` while the game plays (nothing claims it by itself: a headless run plays as a player).
class ShortcutsSpinsUseCases final : public engine::Component, public engine::IInjectable {
 public:
  static constexpr engine::input::eKey kKey = engine::input::eKey::F8;
  std::string _spinId;

  void Inject(engine::Injector& injector) override;
  void Update(float deltaTime) override;
  // False when the shortcut is off (a release build) or has nothing to claim with.
  bool ClaimSpin();

  void InjectDependencies(spins::ISpinsSystem* spins, game::GameSystem* gameSystem) {
    _spinsSystem = spins;
    _gameSystem = gameSystem;
  }

 private:
  spins::ISpinsSystem* _spinsSystem = nullptr;
  game::GameSystem* _gameSystem = nullptr;
  bool claiming_ = false;
  bool offLogged_ = false;
};

// Builds, as the build button would (the level-up use case, which spends the money and takes a
// builder), the first zone not built yet that can be built now, when a developer presses `kKey`
// while the game plays.
class ShortcutsZonesUseCases final : public engine::Component, public engine::IInjectable {
 public:
  static constexpr engine::input::eKey kKey = engine::input::eKey::F7;

  void Inject(engine::Injector& injector) override;
  void Update(float deltaTime) override;
  // The id of the zone whose build started; empty when none could start or the shortcut is off.
  std::string BuildFirstUnbuiltZone();

  void InjectDependencies(zentaro::zones::IZonesSystem* zones, zones::usecases::BuildZonesUseCases* build,
                          game::GameSystem* gameSystem) {
    _zonesSystem = zones;
    _buildZonesUseCases = build;
    _gameSystem = gameSystem;
  }

 private:
  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
  zones::usecases::BuildZonesUseCases* _buildZonesUseCases = nullptr;
  game::GameSystem* _gameSystem = nullptr;
};

// The shortcut components and the template examples' (RegisterTemplateExampleComponents).
void RegisterDevtoolsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::devtools
