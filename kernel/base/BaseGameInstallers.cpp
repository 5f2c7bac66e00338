/*
 * Binds the base game's services into the container and registers its installers, components and
 * tasks under the names that scene data uses. The two halves meet through the components: a
 * registered reader fills an installer's fields, and InstallBindings hands those fields or newly
 * bound types to the container. Bindings with needs of their own use lambdas that look up their
 * dependencies and give a null object when a required one is absent. The bound interface types are
 * the keys by which WarehousesFiller later finds the models, warehouses and factories.
 */
#include "kernel/base/BaseGameInstallers.h"

#include "kernel/base/SplashScreen.h"

#include "kernel/KernelComponents.h"
#include "kernel/assertions/AssertionSystem.h"
#include "kernel/base/BaseGameTasks.h"
#include "kernel/base/ConnectionStatus.h"
#include "kernel/base/CopyToClipboard.h"
#include "kernel/base/CoreInstallers.h"
#include "kernel/base/SnapshotCamera.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/data/template/ServerModels.h"
#include "kernel/data/template/TemplateModels.h"
#include "kernel/json/JsonSystem.h"
#include "platform/prefs/Preferences.h"

namespace zentaro::core {

using namespace data;

void DIJsonInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<json::IJsonSystem>().To<json::JsonSystem>();
}

void DIGameDataInstaller::InstallBindings(engine::DiContainer& container) {
  using StaticModel = GameStaticModel<>;
  container.Bind<IGameStaticModel, StaticModel>()
      .FromMethod([](engine::Injector& injector) -> std::unique_ptr<StaticModel> {
        auto* json = injector.Resolve<json::IJsonSystem>();
        auto* prefs = injector.Resolve<engine::IPreferences>();
        // JSON and preferences are passed by reference, so without either one no model can be
        // built. Analytics and the cache are looked up with TryResolve and handed on as pointers,
        // which may be null.
        if (!json || !prefs) return nullptr;
        auto model = std::make_unique<StaticModel>(*json, *prefs, injector.TryResolve<analytics::IAnalyticsProvider>());
        model->SetCache(injector.TryResolve<IGameDataCache>());
        return model;
      })
      .NonLazy();
  container.Bind<IGameDynamicModel, GameDynamicModel>()
      .FromMethod([](engine::Injector& injector) -> std::unique_ptr<GameDynamicModel> {
        auto* json = injector.Resolve<json::IJsonSystem>();
        // The dynamic model needs just the JSON system; without it the binding yields null, and
        // WarehousesFiller then refuses to fill.
        if (!json) return nullptr;
        return std::make_unique<GameDynamicModel>(*json);
      })
      .NonLazy();
}

void DIWarehousesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IWarehouse<Building>, BuildingWarehouse>().To<BuildingWarehouse>().NonLazy();
  container.Bind<IWarehouse<Character>, CharacterWarehouse>().To<CharacterWarehouse>().NonLazy();
  container.Bind<IWarehouse<Inventory>, InventoryWarehouse>()
      .FromMethod([](engine::Injector& injector) {
        // The item warehouse is bound after this one, which works because the lookup happens when
        // the lambda is called, not when it is written into the binding. The pointer may be null,
        // so an inventory warehouse can be made without an item warehouse.
        return std::make_unique<InventoryWarehouse>(injector.TryResolve<IWarehouse<Item>>());
      })
      .NonLazy();
  container.Bind<IWarehouse<Item>, ItemWarehouse>().To<ItemWarehouse>().NonLazy();
  container.Bind<IWarehouse<Player>, PlayerWarehouse>()
      .FromMethod([](engine::Injector& injector) -> std::unique_ptr<PlayerWarehouse> {
        auto* characters = injector.Resolve<IWarehouse<Character>>();
        // Unlike the inventory warehouse, this one takes its dependency by reference, so a missing
        // character warehouse means no player warehouse either.
        if (!characters) return nullptr;
        return std::make_unique<PlayerWarehouse>(*characters);
      })
      .NonLazy();
  container.Bind<IWarehouse<Progress>, ProgressWarehouse>().To<ProgressWarehouse>().NonLazy();
  container.Bind<IWarehouse<Arena>, ArenasWarehouse>().To<ArenasWarehouse>().NonLazy();
  container.Bind<IWarehouse<Statistic>, StatisticsWarehouse>().To<StatisticsWarehouse>().NonLazy();
  container.Bind<IWarehouse<ChestModel>, ChestWarehouse>().To<ChestWarehouse>().NonLazy();
  // Both sales warehouses are keyed by the interface of what they hold. A consumer has to ask for
  // IWarehouse<IIncrementalSale>, as WarehousesFiller does; asking with the concrete sale type
  // names a different key.
  container.Bind<IWarehouse<IIncrementalSale>, IncrementalSalesWarehouse>().To<IncrementalSalesWarehouse>().NonLazy();
  container.Bind<IWarehouse<ISale>, SalesWarehouse>().To<SalesWarehouse>().NonLazy();
}

void DICharacterInstaller::InstallBindings(engine::DiContainer& container) {
  using Factory = ICharacterFactory<Character, CharacterStaticModel, CharacterDynamicModel>;
  // The key is the whole three-argument interface type, not CharacterFactory. WarehousesFiller
  // spells out the same arguments, so changing one here without the other leaves its factory
  // pointer null.
  container.Bind<Factory>()
      .FromMethod([](engine::Injector& injector) -> std::unique_ptr<Factory> {
        auto* model = injector.Resolve<IGameStaticModel>();
        auto* inventories = injector.Resolve<IWarehouse<Inventory>>();
        if (!model || !inventories) return nullptr;
        return std::make_unique<CharacterFactory>(*model, *inventories);
      })
      .NonLazy();
}

// The argument types are part of the factory's key and must match the lookup in WarehousesFiller:
// static template first, dynamic record second. When this has not been called on the filler's
// container or one it draws from, Fill finds no item factory and fills nothing.
void BindItemFactory(engine::DiContainer& container) {
  container.BindFactory<Item, const ItemStaticModel*, ItemDynamicModel*>().To<Item>();
}

// The inventory factory is as necessary to Fill as the item factory, although inventories get no
// separate Init call there.
void BindInventoryFactory(engine::DiContainer& container) {
  container.BindFactory<Inventory, const InventoryStaticModel*, InventoryDynamicModel*>().To<Inventory>();
}

void BindBuildingFactory(engine::DiContainer& container) {
  container.BindFactory<Building, const BuildingStaticModel*, BuildingDynamicModel*>().To<Building>();
}

// This factory takes no arguments; a chest receives its record and template afterwards, through
// ChestModel::Init in WarehousesFiller::Fill.
void BindChestFactory(engine::DiContainer& container) { container.BindFactory<ChestModel>().To<ChestModel>(); }

// The players in the player warehouse do not come from this binding: WarehousesFiller makes them
// directly with make_shared.
void DIPlayerInstaller::InstallBindings(engine::DiContainer& container) { container.Bind<Player>().To<Player>(); }

void GameSettingsInstaller::InstallBindings(engine::DiContainer& container) {
  // The instance is a member of this installer, so the pointer is valid only while the component
  // lives.
  container.Bind<GameSettings>().FromInstance(&settings);
}

void DIControllerInstaller::InstallBindings(engine::DiContainer& container) {
  // The weak reference can be empty, for instance when the scene names no controller; then nothing
  // is bound.
  if (PooledByTypeController* controller = pooledByTypeController.Get())
    container.Bind<PooledByTypeController>().FromInstance(controller);
}

// The strings are the keys by which scene data names a component, so renaming a class is harmless
// to scenes as long as its string stays, while changing a string breaks the scenes that use it.
// Entries without a reader take no fields of their own here.
void RegisterBaseGameComponents(engine::ComponentRegistry& registry) {
  RegisterSplashComponents(registry);
  RegisterConnectionStatusComponents(registry);
  registry.Register<DIJsonInstaller>("DIJsonInstaller");
  registry.Register<DIGameDataInstaller>("DIGameDataInstaller");
  registry.Register<DIWarehousesInstaller>("DIWarehousesInstaller");
  registry.Register<DICharacterInstaller>("DICharacterInstaller");
  registry.Register<DIPlayerInstaller>("DIPlayerInstaller");
  registry.Register<DiAssertionSystemInstaller>(
      "DiAssertionSystemInstaller", [](DiAssertionSystemInstaller& installer, const engine::FieldReader& fields) {
        fields.Read("ShowPopupOnError", installer.settings.ShowPopupOnError);
        fields.Read("SendAnalyticOnError", installer.settings.SendAnalyticOnError);
      });
  registry.Register<GameSettingsInstaller>(
      "GameSettingsInstaller", [](GameSettingsInstaller& installer, const engine::FieldReader& fields) {
        // The reader writes into the same settings object that InstallBindings binds, so consumers
        // see the values from the scene. A new setting needs a Read line here, or it keeps its
        // default.
        GameSettings& s = installer.settings;
        fields.Read("APP_NAME", s.APP_NAME);
        fields.Read("APP_VERSION", s.APP_VERSION);
        fields.Read("URL_APPSTORE", s.URL_APPSTORE);
        fields.Read("URL_GOOGLE_PLAY", s.URL_GOOGLE_PLAY);
        fields.Read("GOOGLE_SENDER_ID", s.GOOGLE_SENDER_ID);
        fields.Read("DISABLE_LOGS", s.DISABLE_LOGS);
        fields.Read("TUTORIAL_DISABLED", s.TUTORIAL_DISABLED);
        fields.Read("DISABLE_REBUILD_WAREHOUSES_IN_QUESTS", s.DISABLE_REBUILD_WAREHOUSES_IN_QUESTS);
        fields.Read("CLANS_CACHE_EXPIRATION_TIME", s.CLANS_CACHE_EXPIRATION_TIME);
      });
  registry.Register<SetupTargetFrameRate>(
      "SetupTargetFrameRate",
      [](SetupTargetFrameRate& c, const engine::FieldReader& fields) { fields.Read("_frameRate", c._frameRate); });
  registry.Register<UINotificationController>("UINotificationController");
  registry.Register<DIContainerInstaller>("DIContainerInstaller");
  registry.Register<CopyToClipboard>("CopyToClipboard", [](CopyToClipboard& c, const engine::FieldReader& fields) {
    c.label = fields.Ref<engine::ui::Text>("label");
    c.richLabel = fields.Ref<engine::ui::Text>("richLabel");
  });
  registry.Register<DIControllerInstaller>("DIControllerInstaller", [](DIControllerInstaller& i,
                                                                       const engine::FieldReader& f) {
    i.pooledByTypeController = f.Ref<PooledByTypeController>("pooledByTypeController");
  });
  // Each pool is a node {"Type", "Pool": a generic pooled controller}.
  registry.Register<PooledByTypeController>("PooledByTypeController", [](PooledByTypeController& c,
                                                                         const engine::FieldReader& f) {
    // Checked first because at() throws on a missing key; a controller without pools is allowed
    // and keeps an empty list.
    if (!f.Has("Pools")) return;
    // Each node adds one entry in scene order, even an incomplete one: a node without "Type" gets
    // an empty type string, and one without "Pool" passes a null JSON value to RefFrom.
    for (const auto& node : f.Fields().at("Pools"))
      c.Pools.push_back({node.value("Type", std::string()), f.RefFrom<GenericPooledController>(node.value("Pool", nlohmann::json())).Get()});
  });
  registry.Register<GenericPooledController>("GenericPooledController", [](GenericPooledController& c,
                                                                           const engine::FieldReader& f) {
    // The pool is fetched from its reference while the fields are read, whereas
    // DIControllerInstaller keeps the reference and asks it at binding time.
    c.Pool = f.Ref<ObjectPool>("Pool").Get();
  });
  registry.Register<SnapshotCamera>("SnapshotCamera", [](SnapshotCamera& c, const engine::FieldReader& fields) {
    fields.Read("resolutionDownsampling", c.resolutionDownsampling);
    fields.Read("exposureTime", c.exposureTime);
    // A texture is created here only when the scene describes one. Missing sizes keep the
    // descriptor's defaults: {"width": 512} gives a texture 512 wide with the default height.
    if (fields.Has("targetTexture")) {
      engine::RenderTextureDescriptor descriptor;
      const nlohmann::json& texture = fields.Fields().at("targetTexture");
      descriptor.width = texture.value("width", descriptor.width);
      descriptor.height = texture.value("height", descriptor.height);
      c.targetTexture = std::make_shared<engine::RenderTexture>(descriptor);
    }
  });
  RegisterTask<TaskInitWarehouses>(registry, "TaskInitWarehouses");
  // This key carries a namespace prefix, unlike the other tasks' keys, and scene data must name it
  // in exactly this form.
  RegisterTask<TaskInitControllers>(registry, "Zentaro.Core.TaskInitControllers", [](TaskInitControllers& t,
                                                                                       const engine::FieldReader& f) {
    // The task keeps the reference and asks it in DoStart, so the controller need not be available
    // while the fields are read.
    t.pooledByTypeController = f.Ref<PooledByTypeController>("pooledByTypeController");
  });
  RegisterTask<TaskLoadBundles>(registry, "TaskLoadBundles",
                                [](TaskLoadBundles& t, const engine::FieldReader& f) { f.Read("platform", t.platform); });
  RegisterTask<TaskInitRegionChat>(registry, "TaskInitRegionChat");
  RegisterTask<TaskIDFATracking>(registry, "TaskIDFATracking");
  RegisterTask<TaskInitializePushMessaging>(registry, "TaskInitializePushMessaging");
  RegisterTask<TaskTestAdNetworkIntegration>(registry, "TaskTestAdNetworkIntegration");
}

}  // namespace zentaro::core
