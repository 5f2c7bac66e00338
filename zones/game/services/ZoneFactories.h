#pragma once
// How the game's zones are made: templates from the game data's zone records, models over
// them, and the controller class picked by the record's controller type.
#include <memory>
#include <string>

#include "platform/di/DiContainer.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Primary.h"

namespace zentaro::vexmoor::game::models {
class IVexmoorGameStaticModel;
}

namespace zentaro::vexmoor::zones::services {

class VexmoorZoneStaticModelsRepository final : public domain::IVexmoorZoneStaticModelsRepository,
                                                public zentaro::zones::IZoneStaticModelsService {
 public:
  explicit VexmoorZoneStaticModelsRepository(const game::models::IVexmoorGameStaticModel* gameStaticModel)
      : _gameStaticModel(gameStaticModel) {}
  explicit VexmoorZoneStaticModelsRepository(engine::Injector& injector);

  // A new template from the zone record of that id; null when the data has none.
  std::shared_ptr<domain::VexmoorZoneStaticModel> Get(const std::string& staticId) override;
  std::shared_ptr<const zentaro::zones::ZoneStaticModel> FindZoneStaticModel(const std::string& id) override {
    return Get(id);
  }

 private:
  const game::models::IVexmoorGameStaticModel* _gameStaticModel;
};

class VexmoorZoneModelFactory final : public zentaro::zones::IZoneModelFactory {
 public:
  explicit VexmoorZoneModelFactory(domain::IVexmoorZoneStaticModelsRepository& staticRepo) : _staticRepo(staticRepo) {}
  explicit VexmoorZoneModelFactory(engine::Injector& injector)
      : VexmoorZoneModelFactory(*injector.Resolve<domain::IVexmoorZoneStaticModelsRepository>()) {}
  std::unique_ptr<zentaro::zones::ZoneModel> Create(const std::string& id, const std::string& templateId) override;

 private:
  domain::IVexmoorZoneStaticModelsRepository& _staticRepo;
};

// "lab", "workstation" and "office" make their controllers (exact case); anything else a
// plain game zone. The container fills in each controller's collaborators.
class VexmoorZoneControllerFactory final : public zentaro::zones::IZoneControllerFactory {
 public:
  VexmoorZoneControllerFactory(engine::DiContainer* container, zentaro::zones::IZoneSubControllersFactory& subControllers)
      : _container(container), _subControllers(subControllers) {}
  explicit VexmoorZoneControllerFactory(engine::Injector& injector)
      : VexmoorZoneControllerFactory(&injector.Container(), *injector.Resolve<zentaro::zones::IZoneSubControllersFactory>()) {}
  std::unique_ptr<zentaro::zones::ZoneController> Create(std::unique_ptr<zentaro::zones::ZoneModel> model) override;

 private:
  engine::DiContainer* _container;
  zentaro::zones::IZoneSubControllersFactory& _subControllers;
};

// The game's zone services that exist so far: templates, models and controllers, the build
// bonuses, the slot listener, the case-event reactions, stat calculators and the labs' income.
class VexmoorZonesServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::zones::services
