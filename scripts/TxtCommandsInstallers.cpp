/*
 * Connects the script subsystem to the dependency container and to the scene loader. The Register
 * functions tie type names to component types, field readers and installer factories; the
 * installers then bind the script engine, the services and one command factory per script word.
 * `TxtCommandsShortcuts` gets the bound engine by injection and uses it to launch a dialog file.
 * Registration has to come before a component or installer is looked up by name.
 */
#include "scripts/TxtCommandsInstallers.h"

#include "game/root/GameInstallers.h"
#include "kernel/KernelComponents.h"
#include "platform/input/Keyboard.h"
#include "platform/log/Log.h"
#include "platform/system/BuildKind.h"
#include "scripts/domain/Targetables.h"
#include "scripts/domain/TxtEvents.h"
#include "scripts/services/PointerServiceAdapter.h"
#include "scripts/tutorials/GameTutorials.h"
#include "scripts/tutorials/StateMachineTutorials.h"
#include "scripts/tutorials/Tutorials.h"
#include "scripts/usecases/CameraCommands.h"
#include "scripts/usecases/InputCommands.h"
#include "scripts/usecases/PointerCommands.h"
#include "scripts/usecases/WaitCommands.h"

namespace zentaro::txtcommands {

namespace {

// The factories share the base type TxtCommandBase, so the id is what tells them apart when one is
// requested.
template <class Command>
void BindCommand(engine::DiContainer& container, const char* id) {
  container.BindFactory<TxtCommandBase>().To<Command>().WithId(id);
}

}  // namespace

// A missing engine is logged, but the services and commands are still bound. Whatever needs the
// engine must then cope without it, as `TxtCommandsShortcuts` does by resolving it with TryResolve
// and checking for null.
void TxtCommandsInstaller::InstallBindings(engine::DiContainer& container) {
  if (TxtCommandEngine* engine = _txtCommandEngine.Get())
    container.Bind<TxtCommandEngine, ITxtCommandEngine>().FromInstance(engine);
  else
    engine::Log::Error("#TxtCommands# TxtCommandsInstaller has no script engine set");
  InstallServicesAndCommands(container);
}

void TxtCommandsInstaller::InstallServicesAndCommands(engine::DiContainer& container) {
  container.Bind<ITargetableService>().To<TargetableService>();
  // Three interfaces with the same short name, from different namespaces, share one implementation
  // type, so the qualifiers matter.
  container.Bind<ITxtEventService, vexmoor::cases::Secondary::ITxtEventService, vexmoor::zones::domain::ITxtEventService>()
      .To<TxtEventService>();
  BindCommand<TxtCommandCamera>(container, "CAMERA");
  BindCommand<TxtCommandWait>(container, "WAIT");
  BindCommand<TxtCommandWaitEvent>(container, "WAIT_EVENT");
  BindCommand<TxtCommandParticle>(container, "PARTICLE");
  BindCommand<TxtCommandClick>(container, "CLICK");
  // The id counts, not the class name, and the two can differ, as here and in the next line.
  // Changing an id breaks the scripts that use that word.
  BindCommand<TxtCommandFilterInput>(container, "FILTER");
  BindCommand<TxtCommandFilterInputByComponent>(container, "FILTER_FINDABLE");
  BindCommand<TxtCommandPoint>(container, "POINT");
  BindCommand<TxtCommandWaitMultipleEvents>(container, "WAIT_MULTI_EVENT");
  BindCommand<TxtCommandScroll>(container, "SCROLL");
  BindCommand<TxtCommandReleaseButton>(container, "RELEASE_BUTTON");
}

void TxtCommandsServiceInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IPointerServiceAdapter>().To<PointerServiceAdapter>();
}

// The path is the folder constant plus `_fileName`, with no extension added: the default gives
// "Vexmoor/Dialogs/DialogFiles/Test_Dialog". The empty callback means that nothing follows when
// the dialog ends.
void TxtCommandsShortcuts::StartDialog() {
  if (!_txtCommandEngine) {
    engine::Log::Error("#TxtCommands# TxtCommandsShortcuts has no script engine");
    return;
  }
  engine::Log::Info("#TxtCommands# Running the dialog file " + _fileName);
  _txtCommandEngine->LaunchFromFile(DIALOG_FILES + _fileName, [] {});
}

// The build kind is tested first, so other builds do not even query the keyboard.
void TxtCommandsShortcuts::Update(float) {
  if (engine::IsDeveloperBuild() && engine::input::Keyboard::Default().GetKeyDown(engine::input::eKey::F5)) StartDialog();
}

// The quoted type and field names must match the scene data letter for letter; note that "tag" has
// no leading underscore. Read fills plain values, while Ref links to another component.
void RegisterScriptsComponents(engine::ComponentRegistry& registry) {
  registry.Register<TxtCommandEngine>("TxtCommandEngine",
                                      [](TxtCommandEngine& e, const engine::FieldReader& f) { f.Read("_macros", e._macros); });
  registry.Register<TxtCommandsInstaller>("TxtCommandsInstaller", [](TxtCommandsInstaller& i, const engine::FieldReader& f) {
    i._txtCommandEngine = f.Ref<TxtCommandEngine>("_txtCommandEngine");
  });
  registry.Register<Targetable>("Targetable", [](Targetable& t, const engine::FieldReader& f) {
    f.Read("_keyId", t._keyId);
    f.Read("_autoRegister", t._autoRegister);
  });
  registry.Register<ComponentFindable>("ComponentFindable",
                                       [](ComponentFindable& c, const engine::FieldReader& f) { f.Read("tag", c.tag); });
  core::RegisterTask<TaskInjectTargetables>(registry, "TaskInjectTargetables");
  // Only the file name comes from scene data; the engine pointer is set by injection.
  registry.Register<TxtCommandsShortcuts>("TxtCommandsShortcuts", [](TxtCommandsShortcuts& s, const engine::FieldReader& f) {
    f.Read("_fileName", s._fileName);
  });
  tutorial::RegisterTutorialComponents(registry);
  vexmoor::tutorials::services::RegisterGameTutorialComponents(registry);
  core::tutorial::RegisterStateMachineTutorials(registry);
}

// Adds to the process-wide installer table. A factory is stored rather than an object, so each
// request by name builds a new installer.
void RegisterScriptsInstallers() {
  vexmoor::game::ModuleInstallers::Global().Register("TxtCommandsServiceInstaller",
                                                     [] { return std::make_unique<TxtCommandsServiceInstaller>(); });
  tutorial::RegisterTutorialInstallers();
}

}  // namespace zentaro::txtcommands
