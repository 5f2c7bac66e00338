/*
 * Each step does its work in DoStart and then reports Complete, either directly or from a routine
 * it starts when the work takes several frames. Steps that need the kernel or the restart manager
 * look them up with TryResolve and hold them weakly, so without one they do nothing and still
 * complete, and the graph goes on. The installers supply the restart manager and the text table,
 * and the registration at the end ties the type names used in scene data to these classes and
 * their fields.
 */
#include "kernel/scenes/KernelTasks.h"

#include <exception>

#include "kernel/KernelComponents.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/Culture.h"

namespace zentaro::core {

// ---- TaskInitLocale ----

void TaskInitLocale::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  SetServices(injector.TryResolve<KernelSettings>(), injector.TryResolve<engine::text::ILocalization>());
}

void TaskInitLocale::DoStart() {
  // Set before the work, so a failed language switch isn't tried again by a later start.
  dontRunAgain = true;
  try {
    engine::text::eLanguageCode code = LanguageUtil::GetLanguageCode(LanguageUtil::GetDeviceLanguage());
#ifndef NDEBUG
    // Compiled in only where NDEBUG is undefined, where it overrides the device language. For
    // example EN is 2 in the kernel's enum and becomes 1 in the table's.
    if (settings_ && settings_->forcedLanguage != LANGUAGE_CODE::DISABLED) {
      // The kernel's codes start with DISABLED; the table's with ES.
      code = static_cast<engine::text::eLanguageCode>(static_cast<int>(settings_->forcedLanguage) - 1);
    }
#endif
    // A missing localization service and a refused language end in the same error, and the task
    // goes on.
    if (!localization_ || !localization_->SwitchLanguage(code)) engine::Log::Error("Local localization loading failed");
    if (engine::text::CurrentCulture().name == "tr-TR") engine::text::SetCurrentCulture("en-US");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Local localization loading exception: ") + e.what());
  }
  // Reached after a failed switch or a caught exception too, so missing texts don't hold up the
  // boot.
  Complete();
}

// ---- scenes ----

void KernelStepTask::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  kernel_ = engine::WeakRef<Kernel>(injector.TryResolve<Kernel>());
}

void RestartStepTask::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  restartManager_ = engine::WeakRef<RestartManager>(injector.TryResolve<RestartManager>());
}

void TaskEnterScene::DoStart() {
  Kernel* kernel = kernel_.Get();
  KernelSettings* settings = kernel ? kernel->Settings() : nullptr;
  // A name that is set but unknown doesn't fall back to the id: the look-up gives null, which
  // EnterScene logs and ignores. With sceneId 4 and an empty name, scene 4 is entered.
  if (settings) kernel->EnterScene(sceneName.empty() ? settings->GetSceneById(sceneId) : settings->GetSceneByName(sceneName));
  Complete();
}

void TaskUnloadScene::DoStart() {
  engine::SceneManager& scenes = GetSceneManager();
  // Nothing to unload counts as done, so the step can be run twice.
  if (!scenes.IsLoaded(sceneName)) {
    Complete();
    return;
  }
  (void)StartRoutine(Unload());
}

engine::Routine TaskUnloadScene::Unload() {
  engine::SceneManager& scenes = GetSceneManager();
  scenes.UnloadScene(sceneName);
  // The unload takes the scene out at once; its objects go at the end of the frame.
  while (scenes.IsLoaded(sceneName)) co_await engine::NextFrame{};
  (void)StartRoutine(CleanMemory());
  // Doesn't wait for the memory clean-up, which runs on in its own routine.
  Complete();
}

engine::Routine TaskUnloadScene::CleanMemory() {
  // The unloaded scene's objects live until the end of the frame and may still hold their assets;
  // an earlier clean-up would find those in use.
  co_await engine::EndOfFrame{};
  GetSceneManager().GetEngine().GetResources().UnloadUnusedAssets();
}

void TaskWait::DoStart() { (void)StartRoutine(Wait()); }

engine::Routine TaskWait::Wait() {
  co_await engine::WaitSeconds{secondsToWait};
  Complete();
}

// ---- kernel and restart ----

void TaskStartKernel::DoStart() {
  // Completes without waiting for the start-up boot, which runs on in the kernel's own routine.
  if (Kernel* kernel = kernel_.Get()) kernel->StartTasks();
  Complete();
}

void TaskStopKernel::DoStart() {
  if (Kernel* kernel = kernel_.Get()) kernel->StopTasks();
  Complete();
}

void TaskRestart::DoStart() {
  // Completes first: the restart sequence may hold this very task and start it again.
  Complete();
  // Restart also switches the inactivity check off; TaskEnableInactivityCheck can switch it on
  // again later.
  if (RestartManager* manager = restartManager_.Get()) manager->Restart();
}

void TaskEnableInactivityCheck::DoStart() {
  // Enabling also stamps the current time as the last touch, so the idle period starts now and
  // time spent loading doesn't count.
  if (RestartManager* manager = restartManager_.Get()) manager->SetInactivityCheckDisabled(false);
  Complete();
}

void DIRestartManagerInstaller::InstallBindings(engine::DiContainer& container) {
  // Without a manager nothing is bound, and the restart steps, which use TryResolve, then have
  // none to act on.
  if (RestartManager* manager = restartManager.Get()) container.Bind<RestartManager>().FromInstance(manager);
}

namespace {
// The table the text helpers read while it lives.
class GameTexts final : public engine::text::ILocalization {
 public:
  // The table is built before the body runs, so the text helpers never see this object half made.
  GameTexts() : table_(engine::text::LocalizationTable::DefaultRoot()) { Texts::SetLocalization(this); }
  // Clears the shared pointer without checking whose it is, so no second instance may be alive
  // when one is destroyed.
  ~GameTexts() override { Texts::SetLocalization(nullptr); }
  std::string Get(std::string_view key, std::string_view sheet) const override { return table_.Get(key, sheet); }
  bool Has(std::string_view key, std::string_view sheet) const override { return table_.Has(key, sheet); }
  bool SwitchLanguage(engine::text::eLanguageCode code) override { return table_.SwitchLanguage(code); }
  bool HasLanguage() const override { return table_.HasLanguage(); }
  engine::text::eLanguageCode CurrentLanguage() const override { return table_.CurrentLanguage(); }

 private:
  engine::text::LocalizationTable table_;
};
}  // namespace

void DILocalizationInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<engine::text::ILocalization>().To<GameTexts>();
}

// The strings must match the type and field names in the scene data exactly; renaming a class is
// harmless, renaming its string is not.
void RegisterKernelTaskComponents(engine::ComponentRegistry& registry) {
  registry.Register<RestartManager>("RestartManager", [](RestartManager& m, const engine::FieldReader& f) {
    m.restartTasks = f.Ref<TaskManager>("restartTasks");
    m.inactivityTasks = f.Ref<TaskManager>("inactivityTasks");
  });
  registry.Register<DIRestartManagerInstaller>(
      "DIRestartManagerInstaller",
      [](DIRestartManagerInstaller& i, const engine::FieldReader& f) { i.restartManager = f.Ref<RestartManager>("restartManager"); });
  registry.Register<DILocalizationInstaller>("DILocalizationInstaller");
  RegisterTask<TaskInitLocale>(registry, "TaskInitLocale");
  RegisterTask<TaskEnterScene>(registry, "TaskEnterScene", [](TaskEnterScene& t, const engine::FieldReader& f) {
    f.Read("sceneId", t.sceneId);
    f.Read("sceneName", t.sceneName);
  });
  RegisterTask<TaskUnloadScene>(registry, "TaskUnloadScene",
                                [](TaskUnloadScene& t, const engine::FieldReader& f) { f.Read("sceneName", t.sceneName); });
  RegisterTask<TaskWait>(registry, "TaskWait",
                         [](TaskWait& t, const engine::FieldReader& f) { f.Read("secondsToWait", t.secondsToWait); });
  RegisterTask<TaskStartKernel>(registry, "TaskStartKernel");
  RegisterTask<TaskStopKernel>(registry, "TaskStopKernel");
  RegisterTask<TaskRestart>(registry, "TaskRestart");
  RegisterTask<TaskEnableInactivityCheck>(registry, "TaskEnableInactivityCheck");
  RegisterTask<TaskSetCrashReportUserId>(registry, "TaskSetCrashReportUserId");
  // Registered under its qualified name, unlike the others.
  RegisterTask<kernel::TaskInitControllers>(registry, "zentaro.kernel.TaskInitControllers");
}

}  // namespace zentaro::core
