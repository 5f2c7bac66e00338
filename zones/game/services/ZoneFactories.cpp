/*
 * Turns zone records into running zones in three steps: a template is made from a record, a model
 * joins an instance id to that template, and a controller takes over the model. Each step answers
 * null when its input is missing, so callers have to check the result. The installer at the end
 * binds these factories and the other zone services in the container.
 */
#include "zones/game/services/ZoneFactories.h"

#include "game/models/VexmoorGameStaticModel.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/domain/VexmoorZonesSystem.h"
#include "zones/game/domain/ZonesConstants.h"
#include "zones/game/services/BuildBonusesService.h"
#include "zones/game/usecases/IncomeZonesUseCases.h"

namespace zentaro::vexmoor::zones::services {

using namespace domain;

VexmoorZoneStaticModelsRepository::VexmoorZoneStaticModelsRepository(engine::Injector& injector)
    : VexmoorZoneStaticModelsRepository(injector.TryResolve<game::models::IVexmoorGameStaticModel>()) {}

// Without a game model the lookup behaves as if the data held no zones.
std::shared_ptr<VexmoorZoneStaticModel> VexmoorZoneStaticModelsRepository::Get(const std::string& staticId) {
  const game::models::VexmoorGameZoneStaticModel* record = _gameStaticModel ? _gameStaticModel->GetZone(staticId) : nullptr;
  return record ? MakeVexmoorZoneStaticModel(*record) : nullptr;
}

// An unknown template id ends here with null, so no model is made without its template.
std::unique_ptr<zentaro::zones::ZoneModel> VexmoorZoneModelFactory::Create(const std::string& id,
                                                                          const std::string& templateId) {
  std::shared_ptr<VexmoorZoneStaticModel> record = _staticRepo.Get(templateId);
  if (!record) return nullptr;
  return std::make_unique<VexmoorZoneModel>(id, record);
}

std::unique_ptr<zentaro::zones::ZoneController> VexmoorZoneControllerFactory::Create(
    std::unique_ptr<zentaro::zones::ZoneModel> model) {
  if (!model || !model->templateModel) return nullptr;
  // The controller type exists only on the game's own template class, so a model over another kind
  // of template is refused.
  const auto* statics = dynamic_cast<const VexmoorZoneStaticModel*>(model->templateModel.get());
  if (!statics) return nullptr;
  // Refers into the template held by the model, so the comparisons below are made before the model
  // is moved into a controller.
  const std::string& type = statics->controllerType;
  std::unique_ptr<VexmoorZoneController> controller;
  if (type == ZonesConstants::LAB_CONTROLLER_TYPE)
    controller = std::make_unique<LabController>(std::move(model), _subControllers);
  else if (type == ZonesConstants::WORKSTATION_CONTROLLER_TYPE)
    controller = std::make_unique<WorkstationController>(std::move(model), _subControllers);
  else if (type == ZonesConstants::OFFICE_CONTROLLER_TYPE)
    controller = std::make_unique<OfficeController>(std::move(model), _subControllers);
  else
    controller = std::make_unique<VexmoorZoneController>(std::move(model), _subControllers);
  // Runs after construction, so the controllers' constructors can't use what is injected here.
  // Without a container the controller is returned uninjected.
  if (_container) _container->Inject(*controller);
  return controller;
}

void VexmoorZonesServicesInstaller::InstallBindings(engine::DiContainer& container) {
  // Both interfaces and the class itself lead to the one repository type, so the engine and the
  // model factory look templates up through the same code.
  container.Bind<IVexmoorZoneStaticModelsRepository, zentaro::zones::IZoneStaticModelsService,
                 VexmoorZoneStaticModelsRepository>()
      .To<VexmoorZoneStaticModelsRepository>();
  container.Bind<zentaro::zones::IZoneModelFactory>().To<VexmoorZoneModelFactory>();
  container.Bind<zentaro::zones::IZoneControllerFactory>().To<VexmoorZoneControllerFactory>();
  container.Bind<IBuildBonusesService>().To<BuildBonusesService>();
  container.Bind<zentaro::zones::ISlotEventsListener>().To<VexmoorSlotEventsListener>();
  container.Bind<IZonesEventsListener>().To<ZonesEventsListener>();
  container.Bind<IZonesStatsCalculatorService>().To<ZonesStatsCalculatorService>();
  container.Bind<usecases::IncomeZonesUseCases>().To<usecases::IncomeZonesUseCases>();
}

}  // namespace zentaro::vexmoor::zones::services
