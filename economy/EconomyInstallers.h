#pragma once
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::vexmoor::economy {

// "BonusesModuleInstaller", "CurrenciesModuleInstaller", "ImprovementsModuleInstaller",
// "ManagersModuleInstaller", "PlayerLevelModuleInstaller", "VexmoorStatisticsModuleInstaller"
// and the facades "GameBonusesService", "GameCurrenciesService", "GameImprovementsService",
// "GameManagersService", "GamePlayerLevelService", "GameStatisticsService".
void RegisterEconomyInstallers();

// The money bursts, the fly-to effects and their installers, and the managers' scene views.
void RegisterEconomyComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::economy
