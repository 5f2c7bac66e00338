#pragma once
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::vexmoor::economy {

// "BonusesModuleInstaller", "CurrenciesModuleInstaller", "ImprovementsModuleInstaller",
// "PlayerLevelModuleInstaller", "VexmoorStatisticsModuleInstaller" and the facades
// "GameBonusesService", "GameCurrenciesService", "GameImprovementsService",
// "GamePlayerLevelService", "GameStatisticsService".
void RegisterEconomyInstallers();

// The money bursts, the fly-to effects and their installers.
void RegisterEconomyComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::economy
