/*
 * Wires the zone engine and the timed jobs into a dependency container. Each installer or Bind
 * function registers interfaces, and the registered methods build the services from collaborators
 * they take from the injector. The module installers bind the runtime systems, while the game
 * default installers bind the factories, settings and services those systems depend on, so the two
 * kinds are meant to be used together. Collaborators a service cannot work without are fetched
 * with Resolve, and optional ones with TryResolve.
 */
#include "zones/engine/ZonesInstallers.h"

#include "game/root/GameInstallers.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "zones/engine/views/ZoneViews.h"

namespace zentaro::zones {

using engine::DiContainer;
using engine::Injector;

// The facade keeps a reference to the zones system, so it is built only when that system resolves,
// and the system has to outlive it. With no system the method yields a null service instead of a
// facade with nothing behind it.
void BindGameZonesService(DiContainer& container) {
  container.Bind<vexmoor::game::IGameZonesService>().FromMethod([](Injector& in) -> std::unique_ptr<GameZonesService> {
    auto* zones = in.Resolve<IZonesSystem>();
    return zones ? std::make_unique<GameZonesService>(*zones) : nullptr;
  });
}

void BindGameTimedJobsService(DiContainer& container) {
  container.Bind<vexmoor::game::IGameTimedJobsService>().FromMethod(
      [](Injector& in) -> std::unique_ptr<GameTimedJobsService> {
        auto* jobs = in.Resolve<timedjobs::ITimedJobsSystem>();
        return jobs ? std::make_unique<GameTimedJobsService>(*jobs) : nullptr;
      });
}

// Every collaborator here is optional: a missing one leaves a null pointer in the services struct,
// and the factory is still made. That lets the module installer bind this without knowing which
// game services exist.
void BindZoneSubControllersFactory(DiContainer& container) {
  container.Bind<IZoneSubControllersFactory>().FromMethod([](Injector& in) {
    ZoneSubControllerServices s;
    s.settings = in.TryResolve<IZoneSettings>();
    s.buildJobViewsPool = in.TryResolve<IZoneBuildJobViewsPool>();
    s.listener = in.TryResolve<IZonesEventsListenerProxy>();
    s.slotControllerFactory = in.TryResolve<ISlotControllerFactory>();
    s.jobsSystem = in.TryResolve<timedjobs::ITimedJobsSystem>();
    s.effectsService = in.TryResolve<IZoneTimedJobEffectsService>();
    s.durationProvider = in.TryResolve<ITimedJobDurationProvider>();
    engine::IRandom* random = in.TryResolve<engine::IRandom>();
    // The lambda is set only when a random source exists, so s.random otherwise keeps its default
    // state. It captures the raw pointer, so the source must live as long as the factory that
    // receives it.
    if (random) s.random = [random](int count) { return random->Range(0, count); };
    return std::make_unique<ZoneSubControllersDefaultFactory>(std::move(s));
  });
}

void BindZoneCreationServices(DiContainer& container, MakeCreationService make) {
  container.Bind<IZonesInSceneService>().FromMethod([](Injector& in) -> std::unique_ptr<ZonesInSceneDefaultService> {
    auto* scenes = in.Resolve<engine::SceneManager>();
    return scenes ? std::make_unique<ZonesInSceneDefaultService>(*scenes) : nullptr;
  });
  // The caller's maker is moved into the binding, so a game can supply its own way to construct
  // the creation service while the wiring below stays shared. It must return a real object,
  // because dependencies are injected into it straight away.
  container.Bind<IZonesCreationService>().FromMethod([make = std::move(make)](Injector& in) {
    std::unique_ptr<ZonesCreationDefaultService> service = make(in);
    // The view callback outlives this method, so it captures the container's address and not the
    // injector. The container must therefore outlive the creation service.
    engine::DiContainer* owner = &in.Container();
    service->InjectDependencies(
        [owner](IZoneView& view) {
          // Views that do not implement IInjectable fail the cast and are passed over, so a plain
          // view needs no injection support.
          if (auto* injectable = dynamic_cast<engine::IInjectable*>(&view)) owner->Inject(*injectable);
        },
        in.Resolve<IZonesSystem>(), in.Resolve<IZonesInSceneService>());
    return service;
  });
  container.Bind<IZonesHierarchyService>().FromMethod([](Injector& in) {
    auto service = std::make_unique<ZonesHierarchyDefaultService>();
    service->InjectDependencies(in.Resolve<IZonesSystem>());
    return service;
  });
}

void BindSlotControllerFactory(DiContainer& container) {
  container.Bind<ISlotControllerFactory>().FromMethod(
      [](Injector& in) { return std::make_unique<SlotControllerDefaultFactory>(in.TryResolve<ISlotEventsListener>()); });
}

void TimedJobsModuleInstaller::InstallBindings(DiContainer& container) {
  container.Bind<timedjobs::ITimedJobsSystem, timedjobs::TimedJobsSystem>().FromMethod([](Injector& in) {
    auto* models = in.Resolve<timedjobs::ITimedJobModelFactory>();
    auto* controllers = in.Resolve<timedjobs::ITimedJobControllerFactory>();
    // Both factories are held by reference, so neither may be missing. The empty pointer is
    // spelled with its full type because the lambda declares no return type and both returns must
    // deduce the same one.
    if (!models || !controllers) return std::unique_ptr<timedjobs::TimedJobsSystem>();
    return std::make_unique<timedjobs::TimedJobsSystem>(*models, *controllers);
  });
}

void TimedJobsGameDefaultInstaller::InstallBindings(DiContainer& container) {
  container.Bind<timedjobs::ITimedJobControllerFactory>().FromMethod([](Injector& in) {
    // The views pool may be absent, in which case the controller factory receives null.
    return std::make_unique<timedjobs::TimedJobControllerDefaultFactory>(
        in.TryResolve<timedjobs::ITimedJobViewsPool>());
  });
  container.Bind<timedjobs::ITimedJobModelFactory>().To<timedjobs::TimedJobModelDefaultFactory>();
}

void ZonesModuleInstaller::InstallBindings(DiContainer& container) {
  BindGameZonesService(container);
  // The model and controller factories come from ZonesGameDefaultInstaller or a replacement for
  // it. If either does not resolve, the zones system is null, and BindGameZonesService then yields
  // a null facade too.
  container.Bind<IZonesSystem, ZonesSystem>().FromMethod([](Injector& in) {
    auto* models = in.Resolve<IZoneModelFactory>();
    auto* controllers = in.Resolve<IZoneControllerFactory>();
    if (!models || !controllers) return std::unique_ptr<ZonesSystem>();
    return std::make_unique<ZonesSystem>(*models, *controllers);
  });
  BindZoneSubControllersFactory(container);
}

void ZonesGameDefaultInstaller::InstallBindings(DiContainer& container) {
  BindZoneCreationServices(container, [](Injector&) { return std::make_unique<ZonesCreationDefaultService>(); });
  container.Bind<IZoneControllerFactory>().FromMethod([](Injector& in) {
    // The sub-controllers factory is bound by ZonesModuleInstaller, so this installer relies on
    // that one, or an equivalent binding, being in the same container.
    return std::make_unique<ZoneControllerDefaultFactory>(*in.Resolve<IZoneSubControllersFactory>());
  });
  container.Bind<IZoneModelFactory>().FromMethod([](Injector& in) {
    return std::make_unique<ZoneModelDefaultFactory>(*in.Resolve<IZoneStaticModelsService>());
  });
  container.Bind<IZoneSettings>().FromMethod(
      [](Injector&) { return std::make_unique<ZoneDefaultSettings>(std::vector<float>{0, 1}); });
  BindSlotControllerFactory(container);
  container.Bind<IZoneBuildJobViewsPool>().To<ZoneBuildJobViewsDefaultPool>();
  container.Bind<IZoneTimedJobEffectsService>().To<ZoneTimedJobEffectsDefaultService>();
}

namespace {

// Gives each installer type its own plain function with the same signature, so the registry can
// store a pointer to it and create the installer by name.
template <class T>
struct Plain {
  static std::unique_ptr<engine::IInstaller> Make() { return std::make_unique<T>(); }
};

}  // namespace

void RegisterZoneEngineInstallers() {
  auto& registry = vexmoor::game::ModuleInstallers::Global();
  registry.Register("TimedJobsModuleInstaller", &Plain<TimedJobsModuleInstaller>::Make);
  registry.Register("TimedJobsGameDefaultInstaller", &Plain<TimedJobsGameDefaultInstaller>::Make);
}

}  // namespace zentaro::zones
