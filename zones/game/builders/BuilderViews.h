#pragma once
// The builders' crews in the scene: figures standing on a zone's builder slots, pooled by
// builder type; and the builders' installers and game-root facade.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/root/GameServices.h"
#include "game/world/effects/Materials.h"
#include "kernel/pools/Pools.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/ComponentRegistry.h"
#include "zones/engine/builders/Builders.h"
#include "zones/game/builders/VexmoorBuilders.h"

namespace zentaro::vexmoor::builders {

class BuilderView : public engine::Component, public zentaro::builders::IBuilderView {
 public:
  std::vector<engine::WeakRef<engine::GameObject>> _workers;
  eVexmoorBuilderType _type = eVexmoorBuilderType::BLUE;
  std::vector<engine::WeakRef<materials::InteriorMaterialChanger>> _interiorMaterialsChanger;

  // As many figures as there are slots, each on its slot playing the slot's animation.
  void ShowOnSlots(const std::vector<zentaro::zones::SlotController*>& slots) override;
  void Hide() override;
  void Dispose() override;
};

class BuilderViewsPoolService final : public zentaro::builders::IBuilderViewsPoolService {
 public:
  struct PoolSetup {
    int type = 0;
    core::PoolObjectTemplate objectTemplate;
  };
  struct Settings {
    std::vector<PoolSetup> poolsSetup;
  };

  BuilderViewsPoolService(zentaro::builders::IBuilderTypeConversionService& builderTypeConversion,
                          engine::Transform& container, const Settings& settings, engine::DiContainer* diContainer)
      : _builderTypeConversion(builderTypeConversion), _container(container), _settings(settings), _diContainer(diContainer) {}

  void Initialize() override;
  zentaro::builders::IBuilderView* Spawn(const std::string& builderType) override;
  void Despawn(zentaro::builders::IBuilderView* view) override;
  void Dispose() override;

 private:
  zentaro::builders::IBuilderTypeConversionService& _builderTypeConversion;
  engine::Transform& _container;
  Settings _settings;
  engine::DiContainer* _diContainer;
  std::map<int, std::unique_ptr<core::InternalPool<BuilderView>>> _pools;
};

class GameBuildersService final : public game::IGameBuildersService {
 public:
  explicit GameBuildersService(zentaro::builders::IBuildersService& service) : _service(service) {}
  void Initialize() override { _service.Initialize(); }
  void Dispose() override { _service.Dispose(); }
  void StartService() override { _service.StartService(); }
  void ReleaseFromZone(zentaro::zones::ZoneController& zone) override { _service.ReleaseFromZone(zone); }

 private:
  zentaro::builders::IBuildersService& _service;
};

class VexmoorBuildersDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The game root's builders facade: "GameBuildersService" of the game's services order.
void BindGameBuildersService(engine::DiContainer& container);

// The builders' domain.
class BuildersModuleInstaller final : public engine::IInstaller {
 public:
  // The server module's player record behind zentaro::builders::IUserController; set once at start.
  static std::function<void(engine::DiContainer&)>& UserBindings();
  void InstallBindings(engine::DiContainer& container) override;
};

// Placed in the scene with the transform the crews live under.
class VexmoorBuildersServicesInstaller final : public engine::Component, public engine::IInstaller {
 public:
  engine::WeakRef<engine::GameObject> _poolContainer;
  void InstallBindings(engine::DiContainer& container) override;
};

// "BuildersModuleInstaller" and "GameBuildersService" in the game root's registry.
void RegisterBuildersInstallers();
// "BuilderView" and "VexmoorBuildersServicesInstaller".
void RegisterBuildersComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::builders
