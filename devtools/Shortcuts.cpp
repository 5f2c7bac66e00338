/*
 * Lets a developer claim a spin or build a zone in the running game with a key press. Each
 * component takes its systems by injection, polls its key in Update, and acts on it only while the
 * game is playing; the public actions check for a developer build themselves, so calling them
 * directly is gated too. Registration at the end makes the components available to scenes by name.
 */
#include "devtools/Shortcuts.h"

#include "devtools/examples/TemplateExamples.h"
#include "game/root/GameSystem.h"
#include "platform/log/Log.h"
#include "platform/system/BuildKind.h"
#include "server/economy/Spins.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vexmoor::devtools {

bool DeveloperBuild() { return engine::IsDeveloperBuild(); }

void ShortcutsSpinsUseCases::Inject(engine::Injector& injector) {
  // A pointer already set, for instance through InjectDependencies, wins over the container's.
  if (!_spinsSystem) _spinsSystem = injector.TryResolve<spins::ISpinsSystem>();
  if (!_gameSystem) _gameSystem = injector.TryResolve<game::GameSystem>();
}

bool ShortcutsSpinsUseCases::ClaimSpin() {
  if (!DeveloperBuild()) {
    if (!offLogged_) engine::Log::Info("#Shortcuts# Developer shortcuts are off in this build");
    offLogged_ = true;
    return false;
  }
  if (!_spinsSystem || claiming_) return false;
  // Set before the call: if the answer came back synchronously, setting it afterwards would leave
  // it true and block later claims.
  claiming_ = true;
  engine::Log::Info("#Shortcuts# Claiming spin " + _spinId);
  // Another claim waits for this one's answer, whichever it is.
  _spinsSystem->ClaimSpin(
      _spinId, [this](const std::vector<core::GachaPrizesModel>&) { claiming_ = false; }, [this] { claiming_ = false; });
  return true;
}

void ShortcutsSpinsUseCases::Update(float) {
  if (!DeveloperBuild() || !engine::input::Keyboard::Default().GetKeyDown(kKey)) return;
  if (_gameSystem && _gameSystem->IsPlaying()) ClaimSpin();
}

void ShortcutsZonesUseCases::Inject(engine::Injector& injector) {
  if (!_zonesSystem) _zonesSystem = injector.TryResolve<zentaro::zones::IZonesSystem>();
  if (!_buildZonesUseCases) _buildZonesUseCases = injector.TryResolve<zones::usecases::BuildZonesUseCases>();
  if (!_gameSystem) _gameSystem = injector.TryResolve<game::GameSystem>();
}

std::string ShortcutsZonesUseCases::BuildFirstUnbuiltZone() {
  if (!DeveloperBuild() || !_zonesSystem || !_buildZonesUseCases) return {};
  using Response = zones::usecases::BuildZonesUseCases::eCanLevelUpResponse;
  // Stops at the first match in All()'s order. Zones of another class, zones above level 0 and
  // zones the use case refuses are passed over.
  for (zentaro::zones::ZoneController* zone : _zonesSystem->All()) {
    auto* game = dynamic_cast<zones::domain::VexmoorZoneController*>(zone);
    if (!game || game->Level() > 0 || _buildZonesUseCases->CanLevelUpZoneInternal(*game) != Response::SUCCESS) continue;
    // A refusal here ends the search with an empty id; later zones aren't tried.
    if (!_buildZonesUseCases->LevelUpZone(*game)) return {};
    engine::Log::Info("#Shortcuts# Building zone " + game->Id());
    return game->Id();
  }
  return {};
}

void ShortcutsZonesUseCases::Update(float) {
  if (!DeveloperBuild() || !engine::input::Keyboard::Default().GetKeyDown(kKey)) return;
  if (_gameSystem && _gameSystem->IsPlaying() && BuildFirstUnbuiltZone().empty())
    engine::Log::Info("#Shortcuts# No zone can be built now");
}

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry) {
  registry.Register<ShortcutsZonesUseCases>("ShortcutsZonesUseCases");
  registry.Register<ShortcutsSpinsUseCases>("ShortcutsSpinsUseCases",
                                            [](ShortcutsSpinsUseCases& c, const engine::FieldReader& f) {
                                              // The spin id comes from the component's scene field
                                              // of the same name.
                                              f.Read("_spinId", c._spinId);
                                            });
  RegisterTemplateExampleComponents(registry);
}

}  // namespace zentaro::vexmoor::devtools
