#include "zones/game/ZonesGameInstallers.h"

#include "game/root/GameInstallers.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/services/ZoneServices.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vexmoor::zones {

void VexmoorZonesCreationService::BeforeBind(zentaro::zones::ZoneController& zone, zentaro::zones::IZoneView& view) {
  if (view.InitialLevel() <= 0 || !_zonesImprovementsUseCases) return;
  if (auto* gameZone = dynamic_cast<domain::VexmoorZoneController*>(&zone))
    _zonesImprovementsUseCases->CreateImprovementTier(*gameZone);
}

void RegisterZoneGameInstallers() {
  auto& registry = game::ModuleInstallers::Global();
  registry.Register("WorkersModuleInstaller", [] { return std::make_unique<workers::WorkersModuleInstaller>(); });
  registry.Register("VexmoorZonesUseCasesInstaller",
                    [] { return std::make_unique<usecases::VexmoorZonesUseCasesInstaller>(); });
  registry.Register("VexmoorZonesGameServicesInstaller",
                    [] { return std::make_unique<services::VexmoorZonesGameServicesInstaller>(); });
}

}  // namespace zentaro::vexmoor::zones
