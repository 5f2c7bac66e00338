#pragma once
// Installers of the zone engine and the timed-jobs runtime, and the game-root facades
// that forward to them.
#include <functional>
#include <memory>

#include "game/root/GameServices.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/engine/timedjobs/TimedJobs.h"

namespace zentaro::zones {

class TimedJobsModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class TimedJobsGameDefaultInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The registry and the four sub-controller makers.
class ZonesModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The engine's default services: creation, hierarchy, factories, settings {0, 1}, slot
// factory, build-job views pool and job effects. Needs an IZoneStaticModelsService.
class ZonesGameDefaultInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class GameZonesService final : public vexmoor::game::IGameZonesService {
 public:
  explicit GameZonesService(IZonesSystem& zonesSystem) : _zonesSystem(zonesSystem) {}
  void Initialize() override { _zonesSystem.Initialize(); }
  void Dispose() override { _zonesSystem.Dispose(); }
  void Tick(float deltaTime) override { _zonesSystem.Tick(deltaTime); }

 private:
  IZonesSystem& _zonesSystem;
};

class GameTimedJobsService final : public vexmoor::game::IGameTimedJobsService {
 public:
  explicit GameTimedJobsService(timedjobs::ITimedJobsSystem& timedJobsSystem) : _timedJobsSystem(timedJobsSystem) {}
  void Initialize() override { _timedJobsSystem.Initialize(); }
  void Dispose() override { _timedJobsSystem.Dispose(); }
  void Tick(float deltaTime) override { _timedJobsSystem.Tick(deltaTime); }

 private:
  timedjobs::ITimedJobsSystem& _timedJobsSystem;
};

// The game root's facades over the zones registry and the timed jobs. The game binds them
// where its services order names them; the zones' own module installer binds the registry's
// with the registry.
void BindGameZonesService(engine::DiContainer& container);
void BindGameTimedJobsService(engine::DiContainer& container);
// The zones' sub-controller maker over whatever collaborators the container has.
void BindZoneSubControllersFactory(engine::DiContainer& container);
// The scene's zone views, the service that makes their zones (made by `make`, then given the
// container's view injection, the registry and the views) and the hierarchy service.
using MakeCreationService = std::function<std::unique_ptr<ZonesCreationDefaultService>(engine::Injector&)>;
void BindZoneCreationServices(engine::DiContainer& container, MakeCreationService make);
// The slot factory over the slot listener, when there is one.
void BindSlotControllerFactory(engine::DiContainer& container);

// Puts the zone engine's and timed jobs' installers and facades into the game root's
// registry, under the names the game installs them by.
void RegisterZoneEngineInstallers();

}  // namespace zentaro::zones
