/*
 * Makes the economy known to the game by name: one function adds installer factories to the global
 * module registry, the other adds scene components to a registry it is handed. Each installer
 * entry is a lambda, so registering builds no installer; one is created when the lambda is run. A
 * feature has two entries, one for its module installer and one for its facade service.
 */
#include "economy/EconomyInstallers.h"

#include "economy/bonuses/Bonuses.h"
#include "economy/currencies/Currencies.h"
#include "economy/effects/Effects.h"
#include "economy/improvements/ImprovementUseCases.h"
#include "economy/managers/Managers.h"
#include "economy/playerlevel/PlayerLevel.h"
#include "economy/statistics/Statistics.h"
#include "game/root/GameInstallers.h"

namespace zentaro::vexmoor::economy {

void RegisterEconomyInstallers() {
  auto& registry = game::ModuleInstallers::Global();
  registry.Register("BonusesModuleInstaller", [] { return std::make_unique<bonuses::BonusesModuleInstaller>(); });
  registry.Register("GameBonusesService", [] { return std::make_unique<bonuses::GameBonusesServiceInstaller>(); });
  registry.Register("CurrenciesModuleInstaller", [] { return std::make_unique<currencies::CurrenciesModuleInstaller>(); });
  // This facade installer comes from effects, unlike the module installer above it, which comes
  // from currencies, so the two currency entries depend on different headers.
  registry.Register("GameCurrenciesService", [] { return std::make_unique<effects::GameCurrenciesServiceInstaller>(); });
  registry.Register("ImprovementsModuleInstaller",
                    [] { return std::make_unique<improvements::ImprovementsModuleInstaller>(); });
  registry.Register("GameImprovementsService",
                    [] { return std::make_unique<improvements::GameImprovementsServiceInstaller>(); });
  registry.Register("ManagersModuleInstaller", [] { return std::make_unique<managers::ManagersModuleInstaller>(); });
  registry.Register("GameManagersService", [] { return std::make_unique<managers::GameManagersServiceInstaller>(); });
  registry.Register("PlayerLevelModuleInstaller",
                    [] { return std::make_unique<playerlevel::PlayerLevelModuleInstaller>(); });
  registry.Register("GamePlayerLevelService",
                    [] { return std::make_unique<playerlevel::GamePlayerLevelServiceInstaller>(); });
  registry.Register("VexmoorStatisticsModuleInstaller",
                    [] { return std::make_unique<statistics::VexmoorStatisticsModuleInstaller>(); });
  registry.Register("GameStatisticsService",
                    [] { return std::make_unique<statistics::GameStatisticsServiceInstaller>(); });
}

// Only effects and managers register components here, and they go to the registry passed in, not
// to the global one used above.
void RegisterEconomyComponents(engine::ComponentRegistry& registry) {
  effects::RegisterEffectsComponents(registry);
  managers::RegisterManagersComponents(registry);
}

}  // namespace zentaro::vexmoor::economy
