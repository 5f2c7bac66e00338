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

namespace zentaro::vexmoor::devtools {

// True in developer builds.
bool DeveloperBuild();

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

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::devtools
