/*
 * Runs the start-up tasks and then drives main-scene changes as routines that wait frame by frame.
 * A request goes through EnterScene, which either loads a controller-less additive scene on the
 * side or starts ChangeScene, and that runs exit tasks, load and enter tasks in this order. The
 * load and its waiter share SceneModel::loadProgress, while the two change flags tell other code
 * how far a change has got. The SceneModel pointers kept here point into KernelSettings::scenes,
 * so that vector must not be resized or reordered while the kernel runs.
 */
#include "kernel/scenes/Kernel.h"

#include <exception>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::core {

engine::DiContainer* InjectionSystem::Container = nullptr;

// ---- settings ----

SceneController* SceneModel::sceneController(const engine::SceneManager& scenes) const {
  // A scene may go without a controller; callers take null as "no enter or exit tasks".
  if (sceneControllerName.empty()) return nullptr;
  engine::GameObject* object = scenes.FindObject(sceneControllerName);
  return object ? object->GetComponent<SceneController>() : nullptr;
}

SceneModel* KernelSettings::GetSceneById(int id) {
  for (SceneModel& scene : scenes)
    if (scene.id == id) return &scene;
  return nullptr;
}

SceneModel* KernelSettings::GetSceneByName(std::string_view name) {
  for (SceneModel& scene : scenes)
    if (scene.sceneName == name) return &scene;
  return nullptr;
}

int KernelSettings::GetSceneIndexById(int id) const {
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].id == id) return static_cast<int>(i);
  return 0;
}

// ---- scene controller ----

namespace {

// Ends when the manager reports its boot completed, or at once when there is none.
engine::Routine WaitForBoot(engine::WeakRef<TaskManager> manager) {
  while (manager && !manager->bootCompleted()) co_await engine::NextFrame{};
}

}  // namespace

void SceneController::StopTasks() {
  if (enterTasks) enterTasks->StopTasks();
  if (exitTasks) exitTasks->StopTasks();
}

// Both managers are stopped first, so exit tasks still running from an earlier change can't
// overlap the enter tasks.
void SceneController::Enter() {
  StopTasks();
  if (enterTasks) enterTasks->StartTasks();
}

void SceneController::Exit() {
  StopTasks();
  if (exitTasks) exitTasks->StartTasks();
}

// Not a coroutine itself: Enter runs during this call, before anyone awaits the returned routine,
// which does nothing but the waiting. An exception from Enter therefore leaves at the call.
engine::Routine SceneController::EnterAndWait() {
  Enter();
  return WaitForBoot(enterTasks);
}

engine::Routine SceneController::ExitAndWait() {
  Exit();
  return WaitForBoot(exitTasks);
}

// ---- kernel ----

void Kernel::Inject(engine::Injector& injector) { settings_ = injector.Resolve<KernelSettings>(); }

void Kernel::Initialize() {
  GetEngine().GetTime().SetTargetFrameRate(FRAME_RATE);
  const std::string active = GetSceneManager().ActiveSceneName();
  // Null is allowed here: the start-up tasks still run, and StartUp looks at currentScene_ again
  // after their boot, when one of them may have set it.
  currentScene_ = settings_ ? settings_->GetSceneByName(active) : nullptr;
  if (!currentScene_)
    engine::Log::Warning("The initial scene isn't defined in KernelSettings. Add it to fix the error.");
  StartTasks();
}

void Kernel::StartTasks() {
  engine::Log::Info("#Kernel# Kernel initialized. Start tasks can now be started.");
  // Ends an earlier start-up still waiting for its boot, so a second StartTasks can't leave two
  // routines that both enter the scene.
  StopRoutine(startUpRoutine_);
  startUpRoutine_ = StartRoutine(StartUp());
}

engine::Routine Kernel::StartUp() {
  engine::Log::Info("#Kernel# Starting kernel initial tasks.");
  // Held weakly because the manager may be destroyed between two frames; the wait below then ends
  // instead of reading a dead object.
  engine::WeakRef<TaskManager> manager = tasks;
  if (manager) {
    manager->StartTasks();
  } else {
    engine::Log::Error("#Kernel# The kernel has no start-up task manager; no start-up task runs");
  }
  while (manager && !manager->bootCompleted()) co_await engine::NextFrame{};

  std::string problem;
  // Read after the boot, so a scene entered by a start-up task is the one whose controller is used
  // here.
  if (!currentScene_) {
    problem = "there is no current scene";
  } else if (SceneController* controller = currentScene_->sceneController(GetSceneManager())) {
    // A task's reset may throw out of Enter: reported like a missing scene, and the routine ends.
    try {
      // Starts the enter tasks without waiting for them; the start-up routine ends right after.
      controller->Enter();
    } catch (const std::exception& e) {
      problem = e.what();
    } catch (...) {
      problem = "unknown exception";
    }
  } else {
    problem = "the scene '" + currentScene_->sceneName + "' has no scene controller object '" +
              currentScene_->sceneControllerName + "'";
  }
  if (!problem.empty()) engine::Log::Warning("Unable to enter current scene from kernel: " + problem);
}

void Kernel::StopTasks() {
  // The start-up routine goes first; otherwise it could still enter the scene after its tasks were
  // stopped.
  StopRoutine(startUpRoutine_);
  if (tasks) tasks->StopTasks();
  // A scene change under way waits on the scene's exit or enter tasks stopped here, which would
  // never end: it ends with them, and the next start enters the scene again.
  EndSceneChange();
  if (currentScene_)
    if (SceneController* controller = currentScene_->sceneController(GetSceneManager())) controller->StopTasks();
}

// Clears both flags along with the routine, since the stopped routine can no longer do it and a
// lock left set would refuse each later main-scene change.
void Kernel::EndSceneChange() {
  if (!changingMainScene_) return;
  StopRoutine(changeRoutine_);
  changingMainScene_ = false;
  enterMainSceneLocked_ = false;
}

void Kernel::EnterScene(int id, ILoadingScreen* loadingScreen) {
  SceneModel* scene = settings_ ? settings_->GetSceneById(id) : nullptr;
  if (!scene) {
    engine::Log::Error("The scene doesn't exist, id: " + std::to_string(id));
    return;
  }
  EnterScene(scene, loadingScreen);
}

void Kernel::EnterScene(SceneModel* scene, ILoadingScreen* loadingScreen) {
  if (!scene) {
    engine::Log::Error("#Kernel# EnterScene was given no scene; ignored");
    return;
  }
  // An additive scene without a controller has no tasks to run, so it loads beside the main scene:
  // currentScene_ stays as it is and the change lock isn't consulted.
  if (scene->sceneControllerName.empty() && scene->isAdditive()) {
    (void)StartRoutine(SceneLoad::LoadScene(GetSceneManager(), scene));
    return;
  }
  // The lock covers a change from its start to the end of its load. A request arriving later,
  // while the new scene's enter tasks run, gets through and replaces the waiting routine below.
  if (enterMainSceneLocked_) {
    engine::Log::Error("EnterScene ignored, already changing scene");
    return;
  }
  StopRoutine(changeRoutine_);
  changeRoutine_ = StartRoutine(ChangeScene(scene, loadingScreen));
}

void Kernel::RestartScene() {
  // Releases the lock of a change under way, which would make EnterScene refuse the request.
  // Before the first change previousScene_ is null, and EnterScene logs and ignores it.
  EndSceneChange();
  EnterScene(previousScene_, nullptr);
}

engine::Routine Kernel::ChangeScene(SceneModel* scene, ILoadingScreen* loadingScreen) {
  engine::SceneManager& scenes = GetSceneManager();
  previousScene_ = currentScene_;
  changingMainScene_ = true;
  enterMainSceneLocked_ = true;
  if (previousScene_) previousScene_->loadProgress = 0.0f;
  // Set before the load, so during the whole change currentScene() already names the target and
  // previousScene() the scene being left.
  currentScene_ = scene;

  // A screen that is already visible gets neither Show() nor the wait. Otherwise the change stays
  // here, locked, until MarksLoadingScreenAsShown() is called.
  if (loadingScreen && !loadingScreen->IsVisible()) {
    loadingScreen->Show();
    while (!hasLoadingScreenFinishedShowing_) co_await engine::NextFrame{};
  }

  if (previousScene_)
    if (SceneController* controller = previousScene_->sceneController(scenes)) co_await controller->ExitAndWait();

  // Assets only the cache still holds go before the new scene loads; there is no collector.
  GetEngine().GetResources().UnloadUnusedAssets();

  // A scene that is already loaded skips the load and goes straight on to its enter tasks.
  if (!scenes.IsLoaded(scene->sceneName)) {
    if (!loadingScreen) {
      co_await SceneLoad::LoadScene(scenes, scene);
    } else {
      (void)StartRoutine(SceneLoad::LoadScene(GetSceneManager(), scene));
      // The load runs as a routine of its own so that this one can feed the screen each frame. The
      // loop relies on LoadScene writing exactly 1 at its end, whatever the load type.
      while (scene->loadProgress < 1.0f) {
        loadingScreen->SetProgress(scene->loadProgress);
        co_await engine::NextFrame{};
      }
      // The loop passes on values below 1 only, so the full bar is set here, also when the load
      // ended before the first check.
      loadingScreen->SetProgress(1.0f);
    }
  }

  // Unlocked before the enter tasks so that one of them may itself ask for another scene.
  // changingMainScene_ stays true until they have booted.
  enterMainSceneLocked_ = false;
  // The initial scene is left to StartUp, which enters the current scene after the start-up boot.
  // With initialSceneId 3, a change to scene 3 runs no enter tasks here, while a change to scene 5
  // runs them and waits.
  if (!settings_ || scene->id != settings_->initialSceneId)
    if (SceneController* controller = scene->sceneController(scenes)) co_await controller->EnterAndWait();

  if (loadingScreen) loadingScreen->Hide();
  // Reset so that the next change waits for its own screen to finish showing.
  hasLoadingScreenFinishedShowing_ = false;
  scene->loadProgress = 0.0f;
  changingMainScene_ = false;
}

// ---- scene loads ----

engine::Routine SceneLoad::LoadScene(engine::SceneManager& scenes, SceneModel* scene) {
  scene->loadProgress = 0.0f;
  switch (scene->loadType) {
    case LOAD_TYPE::SYNC:
      LoadScene(scenes, *scene, engine::eLoadSceneMode::Single);
      break;
    case LOAD_TYPE::ADDITIVE_SYNC:
      LoadScene(scenes, *scene, engine::eLoadSceneMode::Additive);
      break;
    case LOAD_TYPE::ASYNC:
      co_await LoadSceneAsync(scenes, scene, engine::eLoadSceneMode::Single);
      break;
    case LOAD_TYPE::ADDITIVE_ASYNC:
      co_await LoadSceneAsync(scenes, scene, engine::eLoadSceneMode::Additive);
      break;
  }
  // Says that the load has ended, not that it succeeded: the synchronous branches drop the result,
  // and a waiter in ChangeScene would loop on without this value.
  scene->loadProgress = 1.0f;
}

bool SceneLoad::LoadScene(engine::SceneManager& scenes, const SceneModel& scene, engine::eLoadSceneMode mode) {
  return scenes.LoadScene(scene.sceneName, mode);
}

engine::Routine SceneLoad::LoadSceneAsync(engine::SceneManager& scenes, SceneModel* scene, engine::eLoadSceneMode mode) {
  auto load = scenes.LoadSceneAsync(scene->sceneName, mode);
  while (!load->IsDone()) {
    co_await engine::NextFrame{};
    // Copied after the frame's wait, so a load that is done at the first check copies nothing and
    // leaves the final 1 to LoadScene.
    scene->loadProgress = load->Progress();
  }
}

// ---- tasks ----

void TaskSetSceneContext::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  container_ = &injector.Container();
}

void TaskSetSceneContext::DoStart() {
  InjectionSystem::UpdateContext(container_);
  Complete();
}

void TaskEnterInitialScene::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  kernel_ = injector.Resolve<Kernel>();
}

// The task stays uncompleted when this returns; the routine completes it once the change is over.
void TaskEnterInitialScene::DoStart() { (void)StartRoutine(EnterInitialScene()); }

engine::Routine TaskEnterInitialScene::EnterInitialScene() {
  // A local weak copy, tested again after each wait because the kernel may go while this routine
  // is suspended.
  engine::WeakRef<Kernel> kernel = kernel_;
  if (!kernel || !kernel->Settings()) {
    engine::Log::Error("#Kernel# " + Name() + " has no kernel to enter the initial scene with");
    co_return;
  }
  const int id = kernel->Settings()->initialSceneId;
  SceneModel* scene = kernel->Settings()->GetSceneById(id);
  while (kernel && kernel->changingMainScene()) co_await engine::NextFrame{};
  if (!kernel) co_return;
  if (!scene) {
    // Nothing to enter; completing keeps a boot that waits for this task from hanging.
    engine::Log::Error("#Kernel# The initial scene id " + std::to_string(id) + " isn't listed in KernelSettings");
    Complete();
    co_return;
  }
  // The wait below needs changingMainScene() to be true by the time this returns. If the request
  // starts no main-scene change, the wait ends at once and the task completes.
  kernel->EnterScene(scene, nullptr);
  while (kernel && kernel->changingMainScene()) co_await engine::NextFrame{};
  Complete();
}

// ---- installer ----

void DIKernelInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<engine::DiContainer>().FromInstance(&container).WithId("MainContainer");
  // Binds the address of the installer's own member; the kernel and its scene pointers depend on
  // it, so the installer must outlive them.
  container.Bind<KernelSettings>().FromInstance(&settings);
  if (kernel)
    container.Bind<Kernel>().FromInstance(kernel.Get());
  else
    engine::Log::Error("#Kernel# DIKernelInstaller has no kernel set");
}

}  // namespace zentaro::core
