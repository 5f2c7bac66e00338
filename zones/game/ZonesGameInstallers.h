#pragma once
// The zones' game-side installers by the names the game's scene data lists, and the pieces
// that the zones' module installer puts together.
#include "game/root/GameServices.h"
#include "platform/di/DiContainer.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/usecases/Secondary.h"
#include "zones/game/workers/Workers.h"

namespace zentaro::vexmoor::zones {

// Creates a zone's improvement tier when its scene view starts it above level 0.
class VexmoorZonesCreationService final : public zentaro::zones::ZonesCreationDefaultService {
 public:
  explicit VexmoorZonesCreationService(Secondary::IZonesImprovementsUseCases* zonesImprovementsUseCases)
      : _zonesImprovementsUseCases(zonesImprovementsUseCases) {}

 protected:
  void BeforeBind(zentaro::zones::ZoneController& zone, zentaro::zones::IZoneView& view) override;

 private:
  Secondary::IZonesImprovementsUseCases* _zonesImprovementsUseCases;
};

// The game root's facade of the workers system.
class GameWorkersService final : public game::IGameWorkersService {
 public:
  explicit GameWorkersService(workers::IWorkersSystem* workersSystem) : _workersSystem(workersSystem) {}
  explicit GameWorkersService(engine::Injector& injector)
      : GameWorkersService(injector.Resolve<workers::IWorkersSystem>()) {}
  void Initialize() override {
    if (_workersSystem) _workersSystem->Initialize();
  }
  void Dispose() override {
    if (_workersSystem) _workersSystem->Dispose();
  }

 private:
  workers::IWorkersSystem* _workersSystem;
};

// "WorkersModuleInstaller", "VexmoorZonesUseCasesInstaller" and "VexmoorZonesGameServicesInstaller".
void RegisterZoneGameInstallers();

}  // namespace zentaro::vexmoor::zones
