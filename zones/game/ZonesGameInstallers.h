#pragma once
// The zones' game-side installers by the names the game's scene data lists, and the pieces
// that the zones' module installer puts together.
#include "game/root/GameServices.h"
#include "game/world/city/CityRuntime.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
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

// A city scene's zones: made from the zone views now in the scene, then linked into their tree.
class CityZonesDefaultService final : public zentaro::city::ICityZonesService {
 public:
  CityZonesDefaultService(zentaro::zones::IZonesCreationService& zonesCreationService,
                          zentaro::zones::IZonesHierarchyService& zonesHierarchyService)
      : _zonesCreationService(zonesCreationService), _zonesHierarchyService(zonesHierarchyService) {}
  void InitializeScene() override {
    _zonesCreationService.Create();
    _zonesHierarchyService.ResolveHierarchy();
  }
  void DisposeScene() override {}

 private:
  zentaro::zones::IZonesCreationService& _zonesCreationService;
  zentaro::zones::IZonesHierarchyService& _zonesHierarchyService;
};

// The registry (the game's over the engine's), the sub-controller maker, the settings and
// the slot factory.
class VexmoorZonesDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// A scene installer on the game scene: the zones' domain, services and use cases, the
// services that make the zones of a loaded bureau, and the game root's zones facade.
class VexmoorZonesModuleInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  // The build progress view's template (a resource path) and its pool's container; without
  // them building zones get no progress marker.
  std::string _buildJobViewTemplate;
  engine::WeakRef<engine::GameObject> _buildJobViewsContainer;
};

// "WorkersModuleInstaller", "VexmoorZonesUseCasesInstaller" and "VexmoorZonesGameServicesInstaller".
void RegisterZoneGameInstallers();
// "VexmoorZonesModuleInstaller".
void RegisterZoneGameComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::zones
