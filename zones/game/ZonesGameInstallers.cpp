/*
 * Binds the zones' systems and services into the container and registers their installers by name.
 * The module installer runs the domain, services and use-case installers, and adds the bindings
 * that join them. Many bindings are factory lambdas, which look up what they need only when they
 * run. A factory that lacks a required dependency returns null, while one that lacks an optional
 * dependency falls back to a simpler object.
 */
#include "zones/game/ZonesGameInstallers.h"

#include "game/root/GameInstallers.h"
#include "platform/scene/SceneManager.h"
#include "zones/engine/ZonesInstallers.h"
#include "zones/engine/views/ZoneViews.h"
#include "zones/game/domain/VexmoorZonesSystem.h"
#include "zones/game/services/BuildJobViews.h"
#include "zones/game/services/ZoneFactories.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/services/ZoneServices.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vexmoor::zones {

// The use cases pointer may be null because the module installer fetches it with TryResolve. An
// initial level of 0 or below creates no tier; level 1 is the first that does.
void VexmoorZonesCreationService::BeforeBind(zentaro::zones::ZoneController& zone, zentaro::zones::IZoneView& view) {
  if (view.InitialLevel() <= 0 || !_zonesImprovementsUseCases) return;
  // A zone that isn't the game's own controller class fails the cast and goes on without a tier.
  if (auto* gameZone = dynamic_cast<domain::VexmoorZoneController*>(&zone))
    _zonesImprovementsUseCases->CreateImprovementTier(*gameZone);
}

void VexmoorZonesDomainInstaller::InstallBindings(engine::DiContainer& container) {
  using namespace zentaro::zones;
  container.Bind<IZonesSystem, domain::VexmoorZonesSystem>().To<domain::VexmoorZonesSystem>();
  // The condition at the end limits this binding to VexmoorZonesSystem, which thus receives the
  // engine's plain registry. Without it, the wrapper's own request for IZonesSystem would compete
  // with the binding above, which leads back to the wrapper.
  container.Bind<IZonesSystem>()
      .FromMethod([](engine::Injector& in) -> std::unique_ptr<ZonesSystem> {
        auto* models = in.Resolve<IZoneModelFactory>();
        auto* controllers = in.Resolve<IZoneControllerFactory>();
        if (!models || !controllers) return nullptr;
        return std::make_unique<ZonesSystem>(*models, *controllers);
      })
      .WhenInjectedInto<domain::VexmoorZonesSystem>();
  BindZoneSubControllersFactory(container);
  container.Bind<IZoneSettings>().FromMethod(
      [](engine::Injector&) { return std::make_unique<ZoneDefaultSettings>(std::vector<float>{1, 1}); });
  BindSlotControllerFactory(container);
}

void VexmoorZonesModuleInstaller::InstallBindings(engine::DiContainer& container) {
  using namespace zentaro::zones;
  container.Install<VexmoorZonesDomainInstaller>();
  container.Install<services::VexmoorZonesServicesInstaller>();
  container.Install<services::VexmoorZonesGameServicesInstaller>();
  BindZoneCreationServices(container, [](engine::Injector& in) -> std::unique_ptr<ZonesCreationDefaultService> {
    return std::make_unique<VexmoorZonesCreationService>(in.TryResolve<Secondary::IZonesImprovementsUseCases>());
  });
  container.Bind<IZoneTimedJobEffectsService>().To<ZoneTimedJobEffectsDefaultService>();
  // The lambda takes copies of both fields instead of the installer itself, so it doesn't depend
  // on the component still existing when it runs. The weak reference then tells whether the
  // container object is alive.
  std::string templatePath = _buildJobViewTemplate;
  engine::WeakRef<engine::GameObject> poolContainer = _buildJobViewsContainer;
  container.Bind<IZoneBuildJobViewsPool>().FromMethod(
      [templatePath, poolContainer](engine::Injector& in) -> std::unique_ptr<IZoneBuildJobViewsPool> {
        auto* scenes = in.TryResolve<engine::SceneManager>();
        engine::GameObject* parent = poolContainer.Get();
        // One missing piece is enough for the default pool, whose markers do nothing, so callers
        // still get a marker from Spawn.
        if (templatePath.empty() || !parent || !scenes) return std::make_unique<ZoneBuildJobViewsDefaultPool>();
        // The template keeps the raw scene manager pointer, so the manager has to outlive the
        // pool.
        core::PoolObjectTemplate make = [scenes, templatePath](engine::GameObject& under) {
          return scenes->Instantiate(templatePath, &under, engine::eInjection::None);
        };
        return std::make_unique<services::VexmoorZoneBuildJobViewsPool>(std::move(make), parent->GetTransform(),
                                                                         &in.Container());
      });
  container.Bind<zentaro::city::ICityZonesService>().FromMethod(
      [](engine::Injector& in) -> std::unique_ptr<CityZonesDefaultService> {
        auto* creation = in.Resolve<IZonesCreationService>();
        auto* hierarchy = in.Resolve<IZonesHierarchyService>();
        // The service stores both as references, so a null has to be stopped here.
        if (!creation || !hierarchy) return nullptr;
        return std::make_unique<CityZonesDefaultService>(*creation, *hierarchy);
      });
  container.Install<usecases::VexmoorZonesUseCasesInstaller>();
}

void RegisterZoneGameComponents(engine::ComponentRegistry& registry) {
  // The quoted field names are the keys looked up in the scene data; renaming a member doesn't
  // require changing them.
  registry.Register<VexmoorZonesModuleInstaller>(
      "VexmoorZonesModuleInstaller", [](VexmoorZonesModuleInstaller& i, const engine::FieldReader& f) {
        f.Read("_buildJobViewTemplate", i._buildJobViewTemplate);
        i._buildJobViewsContainer = f.Object("_buildJobViewsContainer");
      });
}

void RegisterZoneGameInstallers() {
  // Register takes a maker of an installer object, whereas RegisterBindings takes a function that
  // writes to the container directly.
  auto& registry = game::ModuleInstallers::Global();
  registry.Register("WorkersModuleInstaller", [] { return std::make_unique<workers::WorkersModuleInstaller>(); });
  registry.Register("VexmoorZonesUseCasesInstaller",
                    [] { return std::make_unique<usecases::VexmoorZonesUseCasesInstaller>(); });
  registry.Register("VexmoorZonesGameServicesInstaller",
                    [] { return std::make_unique<services::VexmoorZonesGameServicesInstaller>(); });
  registry.RegisterBindings("GameZonesService", zentaro::zones::BindGameZonesService);
  registry.RegisterBindings("GameTimedJobsService", zentaro::zones::BindGameTimedJobsService);
  registry.RegisterBindings("GameWorkersService", workers::BindGameWorkersService);
}

}  // namespace zentaro::vexmoor::zones
