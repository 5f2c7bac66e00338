/*
 * Assembles the game's dependency container from installers looked up by name. A global registry
 * maps names to factories, and fixed lists of names decide which run and in what order, so a
 * module takes part only if it has registered before the list is walked. Three scene components
 * drive this: one runs the module list, one binds the game system and then the services, and one
 * binds the general settings. The last function makes these components, their field readers and
 * the game tasks known to the component registry.
 */
#include "game/root/GameInstallers.h"

#include "game/models/VisitorsVipVisualData.h"
#include "game/root/DynamicIds.h"
#include "game/root/GameTasks.h"
#include "game/root/ModelsInstaller.h"
#include "game/root/Select.h"
#include "game/world/camera/CameraService.h"
#include "game/world/city/VexmoorCity.h"
#include "kernel/KernelComponents.h"
#include "kernel/prefabs/PrefabCollectionLoader.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::game {

// The registry is filled on the first call and then shared for the whole run, so callers may
// register from anywhere without caring whether it exists yet.
ModuleInstallers& ModuleInstallers::Global() {
  // The kernel is built before the game root and cannot reach this registry, so its installer
  // is registered here with the root's own; the modules after the root register theirs.
  static ModuleInstallers registry = [] {
    // Registration order has no effect on the run: "DynamicIdsModuleInstaller" is registered
    // before "VexmoorCityModuleInstaller", yet the city installer runs first because it stands
    // earlier in the order list. What matters is that a name here matches its list entry exactly.
    ModuleInstallers r;
    r.Register("PrefabCollectionLoaderModuleInstaller",
               [] { return std::make_unique<prefabloader::PrefabCollectionLoaderModuleInstaller>(); });
    r.Register("DynamicIdsModuleInstaller", [] { return std::make_unique<DynamicIdsModuleInstaller>(); });
    r.Register("VexmoorTimeModuleInstaller", [] { return std::make_unique<VexmoorTimeModuleInstaller>(); });
    r.Register("SelectModuleInstaller", [] { return std::make_unique<SelectModuleInstaller>(); });
    r.Register("SceneFinderModuleInstaller", [] { return std::make_unique<SceneFinderModuleInstaller>(); });
    r.Register("VexmoorCityModuleInstaller", [] { return std::make_unique<city::VexmoorCityModuleInstaller>(); });
    r.RegisterBindings("GameCityService", city::BindGameCityService);
    r.RegisterBindings("GameSelectService", BindGameSelectService);
    r.RegisterBindings("GameCameraService", camera::domain::BindGameCameraService);
    return r;
  }();
  return registry;
}

// Registering a name a second time replaces its factory, so the last registration wins.
void ModuleInstallers::Register(std::string name, Make make) { makers_[std::move(name)] = std::move(make); }

namespace {
// Lets a plain binding function go through the same registry as installer classes. An empty
// function binds nothing, but the installer still counts as run.
class BindingsInstaller final : public engine::IInstaller {
 public:
  explicit BindingsInstaller(std::function<void(engine::DiContainer&)> bind) : bind_(std::move(bind)) {}
  void InstallBindings(engine::DiContainer& container) override {
    if (bind_) bind_(container);
  }

 private:
  std::function<void(engine::DiContainer&)> bind_;
};
}  // namespace

void ModuleInstallers::RegisterBindings(std::string name, std::function<void(engine::DiContainer&)> bind) {
  // The stored function is copied into each new installer and never moved out, so the same name
  // can be installed repeatedly, for example into several containers.
  Register(std::move(name), [bind = std::move(bind)] { return std::make_unique<BindingsInstaller>(bind); });
}

// Walks the list front to back and returns how many installers really ran. Skipped names are not
// counted: with three names of which one is unknown, the result is 2. A name listed twice is
// installed twice.
int ModuleInstallers::InstallInOrder(engine::DiContainer& container, const std::vector<std::string>& order) const {
  int ran = 0;
  for (const std::string& name : order) {
    auto it = makers_.find(name);
    // An unregistered name is passed over without a log entry; this lets the lists name modules
    // that are not present, and a misspelt name looks just the same.
    if (it == makers_.end()) continue;
    // The installer lives only until the end of this pass, so bindings must not keep pointers into
    // it.
    std::unique_ptr<engine::IInstaller> installer = it->second();
    if (!installer) continue;
    container.Install(*installer);
    ++ran;
  }
  return ran;
}

// Position in the list is install order. New modules need an entry here as well as a registration,
// since a registered name that no list mentions is not run by the installers below.
const std::vector<std::string>& VexmoorModuleInstallerOrder() {
  static const std::vector<std::string> order = {
      "AnalyticsModuleInstaller", "AwayModuleInstaller", "BonusesModuleInstaller", "BuildersModuleInstaller",
      "CasesModuleInstaller", "VexmoorCityModuleInstaller", "CluesModuleInstaller", "CurrenciesModuleInstaller",
      "DetectivesModuleInstaller", "DynamicIdsModuleInstaller", "GachasModuleInstaller", "InAppsModuleInstaller",
      "ImprovementsModuleInstaller", "ItemsModuleInstaller", "ManagersModuleInstaller", "PlayerLevelModuleInstaller",
      "PrefabCollectionLoaderModuleInstaller", "QuestsModuleInstaller", "SalesModuleInstaller",
      "VexmoorSaveModuleInstaller", "VexmoorSelectModuleInstaller", "SelectModuleInstaller",
      "VexmoorStatisticsModuleInstaller", "SceneFinderModuleInstaller", "ScenesModuleInstaller", "SpinsInstaller",
      "VexmoorTimeModuleInstaller", "TimedJobsModuleInstaller", "TimedJobsGameDefaultInstaller",
      "TimeToGemsModuleInstaller", "ProgressTimeReducerModuleInstaller", "TokenEntitiesModuleInstaller",
      "VideoModuleInstaller", "VipsModuleInstaller", "VipModuleInstaller", "WorkersModuleInstaller", "DialogInstaller",
      "DialogUseCasesInstaller", "TxtCommandsServiceInstaller", "TutorialInstaller", "DialogTxtCommandsInstaller"};
  return order;
}

// The same rules hold for the services, which are installed in a separate run by the game
// installer, after the game system is bound.
const std::vector<std::string>& VexmoorGameServicesOrder() {
  static const std::vector<std::string> order = {
      "GameUIService",         "GameStatisticsService", "GameCityService",     "GamePeopleService",
      "GameSelectService",     "GameZonesService",      "GameCameraService",   "GameWorkersService",
      "GameSaveService",       "GameCurrenciesService", "GameDetectivesService", "GameTimedJobsService",
      "GameScenesService",     "GameBonusesService",    "GameImprovementsService", "GameCluesService",
      "GameAlertsUseCases",    "GameSpinsService",      "GameProgressTimeReductionService",
      "GameTokenEntitiesService", "GameItemsService",   "GameCasesService",    "GamePlayerLevelService",
      "GameQuestsService",     "GameInspectorsService", "GameBuildersService", "GameManagersService"};
  return order;
}

void VexmoorInstaller::InstallBindings(engine::DiContainer& container) {
  int ran = ModuleInstallers::Global().InstallInOrder(container, VexmoorModuleInstallerOrder());
  // The count is the quickest check that modules registered in time: with just the six module
  // installers that the registry adds itself, it would read 6.
  engine::Log::Info("#Game# " + std::to_string(ran) + " module installers installed");
}

// Carries the game system into the domain installer, which is installed by type alone and so gets
// no argument. It is shared by all instances and holds whatever was set last.
VexmoorGameSystem* VexmoorGameDomainInstaller::gameSystem = nullptr;

void VexmoorGameDomainInstaller::InstallBindings(engine::DiContainer& container) {
  // Without a game system neither type is bound, but the caller carries on and still installs the
  // services.
  if (!gameSystem) {
    engine::Log::Error("#Game# VexmoorGameInstaller has no game system set");
    return;
  }
  container.Bind<VexmoorGameSystem>().FromInstance(gameSystem);
  // Resolving the base type goes through the binding above, so both types lead to the same object.
  container.Bind<GameSystem>().FromResolve<VexmoorGameSystem>();
}

void VexmoorGameServicesInstaller::InstallBindings(engine::DiContainer& container) {
  ModuleInstallers::Global().InstallInOrder(container, VexmoorGameServicesOrder());
}

void VexmoorGameInstaller::InstallBindings(engine::DiContainer& container) {
  // Must come before the domain installer runs, because that reads the pointer at once.
  VexmoorGameDomainInstaller::gameSystem = _gameSystem.Get();
  container.Install<VexmoorGameDomainInstaller>();
  container.Install<VexmoorGameServicesInstaller>();
  // The customer-support adapter belongs to a later module, which registers it by name.
  ModuleInstallers::Global().InstallInOrder(container, {"SupportDeskInstaller"});
}

void VexmoorGeneralSettingsInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<VipsSettings>().FromInstance(&vipsSettings);
  container.Bind<AwaySettings>().FromInstance(&awaySettings);
  container.Bind<TutorialsSettings>().FromInstance(&tutorialsSettings);
}

namespace {
// Each value falls back to what the record already holds, so partial data is fine: an
// "awaySettings" object with just "videoMultiplier" changes that field and leaves the other three.
// A key that is present with an unconvertible type throws from the JSON library.
void ReadGeneralSettings(VexmoorGeneralSettingsInstaller& i, const engine::FieldReader& f) {
  const nlohmann::json& all = f.Fields();
  // Gives null for a key that is missing or not an object, which skips the whole section; calling
  // value() on a non-object would throw.
  auto section = [&](const char* key) -> const nlohmann::json* {
    auto it = all.find(key);
    return it != all.end() && it->is_object() ? &*it : nullptr;
  };
  if (const auto* s = section("vipsSettings")) {
    i.vipsSettings._moneyVipSecondsOfSimulation =
        s->value("_moneyVipSecondsOfSimulation", i.vipsSettings._moneyVipSecondsOfSimulation);
    i.vipsSettings._moneyVipMultiplier = s->value("_moneyVipMultiplier", i.vipsSettings._moneyVipMultiplier);
  }
  if (const auto* s = section("awaySettings")) {
    auto& a = i.awaySettings;
    a.minSecondsToSimulateOffline = s->value("minSecondsToSimulateOffline", a.minSecondsToSimulateOffline);
    a.videoMultiplier = s->value("videoMultiplier", a.videoMultiplier);
    a.simulationMultiplier = s->value("simulationMultiplier", a.simulationMultiplier);
    a.baseTimeAwayLimit = s->value("baseTimeAwayLimit", a.baseTimeAwayLimit);
  }
  if (const auto* s = section("tutorialsSettings")) {
    i.tutorialsSettings._forceJobsTutorialId = s->value("_forceJobsTutorialId", i.tutorialsSettings._forceJobsTutorialId);
    i.tutorialsSettings._forceJobsDuration = s->value("_forceJobsDuration", i.tutorialsSettings._forceJobsDuration);
  }
}
}  // namespace

// The strings are the names the types are registered under, so renaming a class does not require
// changing them.
void RegisterGameRootComponents(engine::ComponentRegistry& registry) {
  registry.Register<VexmoorGeneralSettingsInstaller>("VexmoorGeneralSettingsInstaller", ReadGeneralSettings);
  registry.Register<VexmoorGameSystem>("VexmoorGameSystem");
  city::RegisterCityComponents(registry);
  RegisterModelsComponents(registry);
  registry.Register<models::VisitorsVipVisualData>(
      "VisitorsVipVisualData", [](models::VisitorsVipVisualData& v, const engine::FieldReader& f) {
        v._animator = f.Ref<engine::Animator>("_animator");
        // Fills just the parts that are given: {"length": 2} sets the length and keeps the name,
        // and a missing or non-object entry leaves the clip as it was.
        auto clip = [&f](const char* key, engine::AnimationClip& into) {
          auto it = f.Fields().find(key);
          if (it == f.Fields().end() || !it->is_object()) return;
          into.name = it->value("name", into.name);
          into.length = it->value("length", into.length);
        };
        clip("_inAnimation", v._inAnimation);
        clip("_outAnimation", v._outAnimation);
        f.Read("_inTrigger", v._inTrigger);
        f.Read("_outTrigger", v._outTrigger);
        v._spawnPosition = f.Object("_spawnPosition");
      });
  registry.Register<VexmoorInstaller>("VexmoorInstaller");
  registry.Register<VexmoorGameInstaller>("VexmoorGameInstaller", [](VexmoorGameInstaller& i, const engine::FieldReader& f) {
    // Only the reference is stored here; the installer calls Get() on it when the bindings are
    // made, and a null result ends in the logged error of the domain installer.
    i._gameSystem = f.Ref<VexmoorGameSystem>("_gameSystem");
  });
  core::RegisterTask<TaskInitializeGame>(registry, "TaskInitializeGame");
  core::RegisterTask<TaskStartGame>(registry, "TaskStartGame");
  core::RegisterTask<TaskPauseGame>(registry, "TaskPauseGame");
  core::RegisterTask<TaskDisposeGame>(registry, "TaskDisposeGame");
  core::RegisterTask<TaskStartBuildersService>(registry, "TaskStartBuildersService");
  core::RegisterTask<TaskShowHeader>(registry, "TaskShowHeader");
  core::RegisterTask<TaskShowMainMenu>(registry, "TaskShowMainMenu");
  core::RegisterTask<TaskEnableTutorials>(registry, "TaskEnableTutorials");
  core::RegisterTask<TaskLoadPersistentData>(registry, "TaskLoadPersistentData");
  core::RegisterTask<TaskDeserializePersistentData>(registry, "TaskDeserializePersistentData");
}

}  // namespace zentaro::vexmoor::game
