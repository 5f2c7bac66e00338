#pragma once
// The core and base-game scene installers: the JSON system, the base game's static and
// dynamic models, the template warehouses and the factories of their objects, and the game
// settings asset. Each is a scene component whose InstallBindings runs when the scene's
// context is built.
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/mvc/Controllers.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::core {

class DIJsonInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The base game's GameStaticModel and GameDynamicModel under their interfaces and
// themselves, made when the context starts. Needs the JSON system and the preferences.
class DIGameDataInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The building, character, inventory, item, player, progress, arena, statistic and chest
// warehouses, each under IWarehouse of its object type and its own type.
class DIWarehousesInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class DICharacterInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
// The factories of the template objects; the template installers (`templates/`) bind them
// with their systems.
void BindItemFactory(engine::DiContainer& container);
void BindInventoryFactory(engine::DiContainer& container);
void BindBuildingFactory(engine::DiContainer& container);
void BindChestFactory(engine::DiContainer& container);

class DIPlayerInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Binds the scene's settings asset so every consumer gets the one instance.
class GameSettingsInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  GameSettings settings;
};

// The scene's pooled-by-type view controller.
class DIControllerInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  engine::WeakRef<PooledByTypeController> pooledByTypeController;
};

// The scene-file names of the base game's installers, tasks and small components.
void RegisterBaseGameComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core
