#pragma once
// Developer shortcuts: scene components that act on the running game. They act only in
// developer builds; in a release build they stay inert, so the same scene files load.
#include <string>

#include "platform/di/DiContainer.h"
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
// Off for a run whose presses come from the session player, which plays as a player: the
// shortcuts that act by themselves (a zone built, the free draw claimed) would play for it.
void SetSelfActingShortcuts(bool on);

// Claims its spin by id through the spins system, as the shop would. With
// `_claimWhenAvailable` it claims the spin whenever it is available while the game plays, and
// waits `kRetrySeconds` after a refusal.
class ShortcutsSpinsUseCases final : public engine::Component, public engine::IInjectable {
 public:
  static constexpr float kRetrySeconds = 10;
  std::string _spinId;
  bool _claimWhenAvailable = false;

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
  float retryIn_ = 0;  // after a refused claim, so a claim the server can't take yet isn't sent every frame
};

// Builds zones as the build button would (the level-up use case, which spends the money and
// takes a builder). With `_buildWhenAffordable` it builds, while the game plays, the first
// zone not built yet that can be built now, up to `_maxBuilds` builds a run; it looks again
// every `kRetrySeconds`.
class ShortcutsZonesUseCases final : public engine::Component, public engine::IInjectable {
 public:
  static constexpr float kRetrySeconds = 10;
  bool _buildWhenAffordable = false;
  int _maxBuilds = 1;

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
  int builds_ = 0;
  float retryIn_ = 0;
};

// The shortcut components and the template examples' (RegisterTemplateExampleComponents).
void RegisterDevtoolsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::devtools
