/*
 * Places builder crews on zone slots and lends them out from one pool per builder type. The pool
 * service must be initialized before Spawn can find a pool; a spawned crew is placed with
 * ShowOnSlots and later handed back through Despawn. Spawn chooses the pool from the type's text,
 * but Despawn goes by the crew's own _type. The installers bind the builders' services and let
 * them run without a view pool when the scene gives no container.
 */
#include "zones/game/builders/BuilderViews.h"

#include <algorithm>

#include "game/root/GameInstallers.h"
#include "platform/log/Log.h"
#include "zones/engine/views/ZoneViews.h"

namespace zentaro::vexmoor::builders {

using zentaro::builders::IBuilderView;
using zentaro::zones::SlotController;

void BuilderView::ShowOnSlots(const std::vector<SlotController*>& slots) {
  for (auto& changer : _interiorMaterialsChanger)
    if (changer) changer->Initialize();
  // Figure i goes to slot i until the shorter list ends: with 3 slots and 2 figures, the third
  // slot stays empty. Figures past this count keep their current state, since only Hide switches
  // figures off.
  size_t n = std::min(slots.size(), _workers.size());
  for (size_t i = 0; i < n; ++i) {
    engine::GameObject* figure = _workers[i].Get();
    SlotController* slot = slots[i];
    // A gap drops just this pair; later figures keep their own index and don't move up to fill it.
    if (!figure || !slot || !slot->View()) continue;
    figure->SetActive(true);
    figure->GetTransform().SetPositionAndRotation(slot->View()->Position(), slot->View()->Rotation());
    // The animation name belongs to BaseSlotView, not to ISlotView, so on another kind of view the
    // figure is placed but no animation is started here.
    auto* slotView = dynamic_cast<zentaro::zones::BaseSlotView*>(slot->View());
    if (auto* animator = figure->GetComponent<engine::Animator>(); animator && slotView)
      animator->Play(slotView->animationName);
  }
  // This pass comes after the placing loop so that the overlap is forced with the figures already
  // on their slots.
  for (auto& changer : _interiorMaterialsChanger) {
    if (!changer) continue;
    changer->ForceOverlap();
    changer->Refresh();
  }
}

void BuilderView::Hide() {
  for (auto& figure : _workers)
    if (figure) figure->SetActive(false);
}

void BuilderView::Dispose() {
  // With the list empty, a later ShowOnSlots places nobody.
  _workers.clear();
  for (auto& changer : _interiorMaterialsChanger)
    if (changer) changer->Dispose();
}

void BuilderViewsPoolService::Initialize() {
  for (const PoolSetup& setup : _settings.poolsSetup) {
    // The first setup of a type wins. Assigning again would destroy the pool already made, along
    // with its hold on crews in use. A second Initialize without Dispose also ends up here for
    // every type.
    if (_pools.count(setup.type)) {
      engine::Log::Error("BuilderViewsPoolService: builder type " + std::to_string(setup.type) + " is set up twice");
      continue;
    }
    engine::GameObject& team =
        _container.GetGameObject().CreateChild("BuildersTeam" + _builderTypeConversion.ConvertToBuilderTypeString(setup.type));
    _pools[setup.type] =
        std::make_unique<core::InternalPool<BuilderView>>(setup.objectTemplate, team.GetTransform(), 1, _diContainer);
  }
}

IBuilderView* BuilderViewsPoolService::Spawn(const std::string& builderType) {
  auto it = _pools.find(_builderTypeConversion.ConvertToBuilderType(builderType));
  // Null means that no pool was set up for the type, so the caller has to be ready for it.
  return it == _pools.end() ? nullptr : it->second->Spawn();
}

void BuilderViewsPoolService::Despawn(IBuilderView* view) {
  // A null view, or one of another class, yields null here and is ignored.
  auto* crew = dynamic_cast<BuilderView*>(view);
  if (!crew) return;
  // The _type set on the crew's template has to equal the type its pool was set up under, or the
  // crew won't find its way back to that pool.
  auto it = _pools.find(static_cast<int>(crew->_type));
  if (it != _pools.end()) it->second->Despawn(crew);
}

void BuilderViewsPoolService::Dispose() {
  // Pools are disposed while the map still owns them; after the clear, Spawn returns null until
  // Initialize runs again.
  for (auto& [type, pool] : _pools) pool->Dispose();
  _pools.clear();
}

void VexmoorBuildersDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<zentaro::builders::IBuildersService>().To<zentaro::builders::BuildersService>();
}

void VexmoorBuildersServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<zentaro::builders::IBuildersFactory>().To<VexmoorBuildersFactory>();
  container.Bind<zentaro::builders::IBuildersEventsListener>().To<VexmoorBuildersEventsListener>();
  container.Bind<zentaro::builders::IBuildersDataProvider>().To<VexmoorBuildersDataProvider>();
  container.Bind<zentaro::builders::IBuilderTypeConversionService>().To<BuilderTypeConversionService>();
  engine::GameObject* poolContainer = _poolContainer.Get();
  if (!poolContainer) {
    engine::Log::Error("VexmoorBuildersServicesInstaller has no pool container; builders work without crews");
    // The four bindings above stay in place; only the view pool is left unbound.
    return;
  }
  container.Bind<zentaro::builders::IBuilderViewsPoolService>().FromMethod(
      [poolContainer](engine::Injector& in) -> std::unique_ptr<zentaro::builders::IBuilderViewsPoolService> {
        auto* types = in.Resolve<zentaro::builders::IBuilderTypeConversionService>();
        if (!types) return nullptr;
        // Settings are optional: without them the service has no pools and Spawn returns null. The
        // service copies what it is given.
        static const BuilderViewsPoolService::Settings none;
        auto* settings = in.TryResolve<BuilderViewsPoolService::Settings>();
        return std::make_unique<BuilderViewsPoolService>(*types, poolContainer->GetTransform(), settings ? *settings : none,
                                                         &in.Container());
      });
}

std::function<void(engine::DiContainer&)>& BuildersModuleInstaller::UserBindings() {
  // A function-local static is built on first use, so it can be assigned during startup whatever
  // the order of other statics. All containers share it.
  static std::function<void(engine::DiContainer&)> bindings;
  return bindings;
}

void BuildersModuleInstaller::InstallBindings(engine::DiContainer& container) {
  // Calling an empty std::function throws, hence the test.
  if (UserBindings()) UserBindings()(container);
  container.Install<VexmoorBuildersDomainInstaller>();
}

void BindGameBuildersService(engine::DiContainer& container) {
  container.Bind<game::IGameBuildersService>().FromMethod(
      [](engine::Injector& in) -> std::unique_ptr<GameBuildersService> {
        auto* service = in.Resolve<zentaro::builders::IBuildersService>();
        return service ? std::make_unique<GameBuildersService>(*service) : nullptr;
      });
}

void RegisterBuildersInstallers() {
  game::ModuleInstallers::Global().Register("BuildersModuleInstaller",
                                            [] { return std::make_unique<BuildersModuleInstaller>(); });
  game::ModuleInstallers::Global().RegisterBindings("GameBuildersService", BindGameBuildersService);
}

void RegisterBuildersComponents(engine::ComponentRegistry& registry) {
  registry.Register<BuilderView>("BuilderView", [](BuilderView& v, const engine::FieldReader& f) {
    // Without this key the list stays untouched; with it, the clear keeps a repeated read from
    // appending the figures twice.
    if (f.Has("_workers")) {
      v._workers.clear();
      for (const auto& item : f.Fields().at("_workers")) v._workers.emplace_back(f.ResolveRef(item));
    }
    v._type = static_cast<eVexmoorBuilderType>(f.Get<int>("_type", 0));
    v._interiorMaterialsChanger = f.Refs<materials::InteriorMaterialChanger>("_interiorMaterialsChanger");
  });
  registry.Register<VexmoorBuildersServicesInstaller>(
      "VexmoorBuildersServicesInstaller",
      [](VexmoorBuildersServicesInstaller& i, const engine::FieldReader& f) { i._poolContainer = f.Object("_poolContainer"); });
}

}  // namespace zentaro::vexmoor::builders
