#include "economy/EconomyInstallers.h"

#include "economy/bonuses/Bonuses.h"
#include "economy/statistics/Statistics.h"
#include "game/root/GameInstallers.h"

namespace zentaro::vexmoor::economy {

void RegisterEconomyInstallers() {
  auto& registry = game::ModuleInstallers::Global();
  registry.Register("BonusesModuleInstaller", [] { return std::make_unique<bonuses::BonusesModuleInstaller>(); });
  registry.Register("GameBonusesService", [] { return std::make_unique<bonuses::GameBonusesServiceInstaller>(); });
  registry.Register("VexmoorStatisticsModuleInstaller",
                    [] { return std::make_unique<statistics::VexmoorStatisticsModuleInstaller>(); });
  registry.Register("GameStatisticsService",
                    [] { return std::make_unique<statistics::GameStatisticsServiceInstaller>(); });
}

}  // namespace zentaro::vexmoor::economy
