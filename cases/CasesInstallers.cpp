/*
 * Binds the services of the cases module into the dependency container and publishes the module's
 * installers in a global registry under fixed names. Small port classes adapt services of the game
 * root to the interfaces in Secondary, so the case code depends on those interfaces alone.
 * Registration comes first and stores factories; an installer made by one of them later fills the
 * container it is given. The settings component takes another path: its values are read from scene
 * fields, and it then binds its own members as instances.
 */
#include "cases/CasesInstallers.h"

#include "cases/cases/CasesSystem.h"
#include "cases/clues/Clues.h"
#include "cases/detectives/DetectiveActions.h"
#include "cases/detectives/DetectivePeople.h"
#include "cases/detectives/DetectiveServices.h"
#include "cases/inspectors/Inspectors.h"
#include "cases/items/Items.h"
#include "cases/tokens/TokenEntities.h"
#include "cases/scenes/SceneServices.h"
#include "cases/scenes/SceneUseCases.h"
#include "game/root/DynamicIds.h"
#include "game/root/GameInstallers.h"
#include "game/root/Select.h"
#include "game/world/camera/CameraService.h"
#include "cases/common/RecordChecks.h"
#include "game/save/PersistenceSections.h"

namespace zentaro::vexmoor::cases {

namespace {
// The script commands' camera over the world camera, looked up at first use: the camera is
// bound by the game root after the cases.
class CameraServicePort final : public Secondary::ICameraService {
 public:
  // The port keeps its own Injector object, not the reference, because the lookup happens long
  // after construction.
  explicit CameraServicePort(engine::Injector& injector) : injector(injector) {}
  void CenterOn(engine::Vector3 point, float duration) override {
    // While no camera can be resolved the call does nothing, so a script that moves the camera
    // still runs on.
    if (cameramanager::ICameraService* camera = Camera()) camera->CenterOn(point, duration);
  }
  void LockOnElement(engine::GameObject* element) override {
    if (cameramanager::ICameraService* camera = Camera()) camera->LockOnElement(element);
  }

 private:
  cameramanager::ICameraService* Camera() {
    // Only a found camera is remembered. A null result leaves the field null, so the next command
    // looks again, and a camera bound late is still picked up.
    if (!camera) camera = injector.TryResolve<cameramanager::ICameraService>();
    return camera;
  }
  engine::Injector injector;
  cameramanager::ICameraService* camera = nullptr;
};
// The scene commands' input filter is the game's tap selection (also the interface's presses).
class SelectServicePort final : public Secondary::ISelectService {
 public:
  // Works like the camera port: it holds an Injector for a later lookup and not the service
  // itself.
  explicit SelectServicePort(engine::Injector& injector) : injector(injector) {}
  void Lock(const std::string& objectName) override {
    // A lock asked for before the select service can be resolved is dropped, not queued; it is not
    // applied once the service appears.
    if (game::ISelectService* select = Select()) select->Lock(objectName);
  }
  void Unlock() override {
    if (game::ISelectService* select = Select()) select->Unlock();
  }

 private:
  game::ISelectService* Select() {
    // The found pointer is kept without ownership, so the select service has to outlive this port.
    if (!select) select = injector.TryResolve<game::ISelectService>();
    return select;
  }
  engine::Injector injector;
  game::ISelectService* select = nullptr;
};

// The game's dynamic ids, which the clue and scene factories take their ids from.
class DynamicIdsPort final : public Secondary::IDynamicIdsSystem {
 public:
  // Takes a reference, unlike the two ports above, because the binding below creates this port
  // only once the ids service is known to exist. That service must outlive the port.
  explicit DynamicIdsPort(game::IDynamicIdsSystem& ids) : ids(ids) {}
  std::string GetDynamicId() override { return ids.GetDynamicId(); }
  void RegisterId(const std::string& id) override { ids.RegisterId(id); }

 private:
  game::IDynamicIdsSystem& ids;
};
// A game-root facade bound over its module's system.
template <class TFacade, class TImpl>
struct FacadeInstaller final : engine::IInstaller {
  // The "template" keyword is needed because the type returned by Bind depends on TFacade; without
  // it the compiler would read the "<" after To as a comparison.
  void InstallBindings(engine::DiContainer& container) override { container.Bind<TFacade>().template To<TImpl>(); }
};
}  // namespace

namespace scenes {
void ScenesUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  // Each use-case class is bound to itself, as no interface stands in front of it.
  container.Bind<AssignDetectiveToSceneUseCases>().To<AssignDetectiveToSceneUseCases>();
  container.Bind<SelectSceneUseCases>().To<SelectSceneUseCases>();
  container.Bind<BonusesScenesUseCases>().To<BonusesScenesUseCases>();
  // The script engine makes a new command for every line that names one.
  container.BindFactory<txtcommands::TxtCommandBase>().To<SceneCameraCenterTxtCommand>().WithId("SCENE_CAMERA_CENTER");
  container.BindFactory<txtcommands::TxtCommandBase>().To<SceneFilterTxtCommand>().WithId("SCENE_FILTER");
  container.BindFactory<txtcommands::TxtCommandBase>().To<ScenePointTxtCommand>().WithId("SCENE_POINT");
}

void ScenesModuleInstaller::InstallBindings(engine::DiContainer& container) {
  // The scenes module is the sum of three installers, so a new scene binding belongs in the one
  // for its layer and not here.
  container.Install<ScenesDomainInstaller>();
  container.Install<ScenesServicesInstaller>();
  container.Install<ScenesUseCasesInstaller>();
}
}  // namespace scenes

namespace cases {
void CasesModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ICasesRepositoryService>().To<CasesRepositoryService>();
  container.Bind<IStageControllerFactory>().To<StageControllerFactory>();
  // The implementation comes from the scenes namespace. Case controllers know their scenes only
  // through ICaseSceneFactory and ICaseScene.
  container.Bind<ICaseSceneFactory>().To<scenes::StageSceneWrapperFactory>();
  container.Bind<ICaseEventsEmitter>().To<CaseEventsEmitter>();
  // Named under both the class and its interface, so a consumer may ask for either.
  container.Bind<CaseControllerFactory, ICaseControllerFactory>().To<CaseControllerFactory>();
  container.Bind<ICaseLevelService>().To<CaseLevelService>();
  // The second contract lets the zones module query the cases through its own interface, without
  // including this module's headers.
  container.Bind<ICasesSystem, zones::Secondary::ICasesSystem>().To<CasesSystem>();
  container.Bind<ICasesPersistenceSystem>().To<CasesPersistenceSystem>();
  container.Bind<DeliverCluesUseCases>().To<DeliverCluesUseCases>();
  container.Bind<Secondary::ICameraService>().To<CameraServicePort>();
  container.Bind<Secondary::ISelectService>().To<SelectServicePort>();
  // Without the game's ids (a module alone) the factories count on their own.
  container.Bind<Secondary::IDynamicIdsSystem>().FromMethod(
      [](engine::Injector& injector) -> std::unique_ptr<Secondary::IDynamicIdsSystem> {
        // TryResolve gives null when no ids service is bound, and the null is passed on as the
        // result of the binding. Users of Secondary::IDynamicIdsSystem therefore have to accept a
        // null pointer.
        auto* ids = injector.TryResolve<game::IDynamicIdsSystem>();
        return ids ? std::make_unique<DynamicIdsPort>(*ids) : nullptr;
      });
  // Ties the cases record to its section of the save. The three callbacks give the record for a
  // new game, the record of the current state, and the way back from a loaded record into the
  // system.
  save::BindPersistenceSection<CasesSystemPersistentData, ICasesPersistenceSystem>(
      container, save::sections::kCases, [](ICasesPersistenceSystem& s) { return s.GenerateDefaultPersistentData(); },
      [](ICasesPersistenceSystem& s) { return s.GeneratePersistentData(); },
      [](ICasesPersistenceSystem& s, const CasesSystemPersistentData& record) {
        // Loading finishes inside this call, so the empty task pointer returned next means there
        // is nothing to wait for.
        s.LoadPersistentData(&record);
        return game::GameTaskPtr();
      },
      CheckAgainstCasesData(&CheckCasesRecord));
}

void GameCasesServiceInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::IGameCasesService>().To<GameCasesService>();
}
}  // namespace cases

void RegisterCasesInstallers() {
  // The detective kind and state machine actions are registered here directly; they do not go
  // through the installer registry.
  detectives::RegisterDetectivePeopleKind();
  StateMachineActions::People::Detectives::RegisterDetectiveActions();
  // Each entry is a name and a lambda that makes a new installer, so registering builds none of
  // them. The names are lookup keys: changing one here breaks whoever installs the module by that
  // name.
  auto& registry = game::ModuleInstallers::Global();
  registry.Register("CluesModuleInstaller", [] { return std::make_unique<clues::CluesModuleInstaller>(); });
  registry.Register("ScenesModuleInstaller", [] { return std::make_unique<scenes::ScenesModuleInstaller>(); });
  registry.Register("GameCluesService", [] { return std::make_unique<clues::GameCluesServiceInstaller>(); });
  registry.Register("GameScenesService", [] { return std::make_unique<scenes::GameScenesServiceInstaller>(); });
  registry.Register("CasesModuleInstaller", [] { return std::make_unique<cases::CasesModuleInstaller>(); });
  registry.Register("GameCasesService", [] { return std::make_unique<cases::GameCasesServiceInstaller>(); });
  registry.Register("DetectivesModuleInstaller", [] { return std::make_unique<detectives::DetectivesModuleInstaller>(); });
  registry.Register("GameDetectivesService",
                    [] { return std::make_unique<detectives::GameDetectivesServiceInstaller>(); });
  registry.Register("TokenEntitiesModuleInstaller", [] { return std::make_unique<tokens::TokenEntitiesModuleInstaller>(); });
  registry.Register("VexmoorSelectModuleInstaller",
                    [] { return std::make_unique<scenes::VexmoorSelectModuleInstaller>(); });
  registry.Register("ItemsModuleInstaller", [] { return std::make_unique<items::ItemsModuleInstaller>(); });
  // The token, inspector and item facades need a single binding each, so they share the
  // FacadeInstaller template in place of installer classes of their own.
  registry.Register("GameTokenEntitiesService", [] {
    return std::make_unique<FacadeInstaller<game::IGameTokenEntitiesService, tokens::GameTokenEntitiesService>>();
  });
  registry.Register("GameInspectorsService", [] {
    return std::make_unique<FacadeInstaller<game::IGameInspectorsService, inspectors::GameInspectorsService>>();
  });
  registry.Register("GameItemsService",
                    [] { return std::make_unique<FacadeInstaller<game::IGameItemsService, items::GameItemsService>>(); });
}

void CasesSettingsInstaller::InstallBindings(engine::DiContainer& container) {
  // The container receives the addresses of this component's members. The component must stay
  // alive as long as anything uses these settings, and its fields should be read before they are
  // relied on.
  container.Bind<game::OfficeSettings>().FromInstance(&office);
  container.Bind<game::ScenesSettings>().FromInstance(&scenes);
  container.Bind<game::CluesSettings>().FromInstance(&clues);
}

void RegisterCasesComponents(engine::ComponentRegistry& registry) {
  scenes::RegisterSceneComponents(registry);
  tokens::RegisterTokenEntitiesComponents(registry);
  inspectors::RegisterInspectorsComponents(registry);
  registry.Register<CasesSettingsInstaller>("CasesSettingsInstaller", [](CasesSettingsInstaller& s, const engine::FieldReader& f) {
    f.Read("baseNumberOfDetectives", s.office._baseNumberOfDetectives);
    f.Read("maxDetectivesAssignedToScene", s.scenes._maxDetectivesAssignedToScene);
    // Entries are checked one by one and a malformed one is skipped without a message. For example
    // {"clue": "a", "weight": 3} is added, while a weight of 2.5, a weight written as text or a
    // missing clue drops that entry. A missing key reads as a null value, which fails the type
    // test. Order and duplicates are kept.
    if (f.Has("clueWeights") && f.Fields().at("clueWeights").is_array())
      for (const auto& item : f.Fields().at("clueWeights"))
        if (item.is_object() && item.value("clue", nlohmann::json()).is_string() && item.value("weight", nlohmann::json()).is_number_integer())
          s.clues._clueWeights.push_back({item.at("clue").get<std::string>(), item.at("weight").get<int>()});
  });
}

}  // namespace zentaro::vexmoor::cases
