#include "cases/CasesInstallers.h"

#include "cases/clues/Clues.h"
#include "cases/scenes/SceneServices.h"
#include "game/root/GameInstallers.h"

namespace zentaro::vexmoor::cases {

namespace scenes {
void ScenesUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<BonusesScenesUseCases>().To<BonusesScenesUseCases>();
}

void ScenesModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<ScenesDomainInstaller>();
  container.Install<ScenesServicesInstaller>();
  container.Install<ScenesUseCasesInstaller>();
}
}  // namespace scenes

void RegisterCasesInstallers() {
  auto& registry = game::ModuleInstallers::Global();
  registry.Register("CluesModuleInstaller", [] { return std::make_unique<clues::CluesModuleInstaller>(); });
  registry.Register("ScenesModuleInstaller", [] { return std::make_unique<scenes::ScenesModuleInstaller>(); });
  registry.Register("GameCluesService", [] { return std::make_unique<clues::GameCluesServiceInstaller>(); });
  registry.Register("GameScenesService", [] { return std::make_unique<scenes::GameScenesServiceInstaller>(); });
}

void RegisterCasesComponents(engine::ComponentRegistry& registry) { scenes::RegisterSceneComponents(registry); }

}  // namespace zentaro::vexmoor::cases
