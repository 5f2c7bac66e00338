#pragma once

namespace zentaro::vexmoor::economy {

// "BonusesModuleInstaller", "VexmoorStatisticsModuleInstaller" and the facades
// "GameBonusesService", "GameStatisticsService".
void RegisterEconomyInstallers();

}  // namespace zentaro::vexmoor::economy
