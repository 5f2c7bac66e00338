#pragma once
// The kernel: the first object of the system to act. Initialised by the container, it sets
// the frame rate, finds the scene it sits in among KernelSettings' scenes, runs the start-up
// tasks and, once their boot completed, enters the current scene through its controller's
// enter tasks. Later it changes the main scene on request: exit tasks of the old scene, load
// of the new one by its load type, enter tasks of the new one, optionally behind a loading
// screen. The kernel's own scene must be persistent: the loads it starts must not replace it.
#include <string>
#include <string_view>
#include <vector>

#include "kernel/scenes/LoadingScreen.h"
#include "kernel/tasks/Task.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Roles.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace engine {
class SceneManager;
enum class eLoadSceneMode;
}

namespace zentaro::core {

enum class LOAD_TYPE { SYNC = 0, ADDITIVE_SYNC = 1, ASYNC = 2, ADDITIVE_ASYNC = 3 };

enum class LANGUAGE_CODE { DISABLED = 0, ES = 1, EN = 2, DE = 3, PT = 4, RU = 5, IT = 6, FR = 7, ZH = 8, ZH_TW = 9, JA = 10 };

class SceneController;

struct SceneModel {
  std::string sceneName;
  int id = 0;
  std::string sceneControllerName;  // the object carrying the scene's SceneController; may be empty
  LOAD_TYPE loadType = LOAD_TYPE::ASYNC;
  float loadProgress = 0.0f;  // of the running load; not saved

  bool isAsync() const { return loadType == LOAD_TYPE::ASYNC || loadType == LOAD_TYPE::ADDITIVE_ASYNC; }
  bool isAdditive() const { return loadType == LOAD_TYPE::ADDITIVE_SYNC || loadType == LOAD_TYPE::ADDITIVE_ASYNC; }
  // The controller on the active object named sceneControllerName, or null.
  SceneController* sceneController(const engine::SceneManager& scenes) const;
};

struct KernelSettings {
  std::vector<SceneModel> scenes;
  int initialSceneId = 0;
  float maxMinimizedDuration = 60.0f;
  float maxInactivityDuration = 60.0f;
  bool blockCallOnInvalidSession = true;
  LANGUAGE_CODE forcedLanguage = LANGUAGE_CODE::DISABLED;

  // Linear searches, first match wins.
  SceneModel* GetSceneById(int id);
  SceneModel* GetSceneByName(std::string_view name);
  // 0 when absent, the same as the first scene's index.
  int GetSceneIndexById(int id) const;
};

// A scene's steps: its enter and exit task managers, each optional.
class SceneController : public engine::Component {
 public:
  void StopTasks();
  void Enter();
  void Exit();
  // Enter or Exit, then wait (checking once per frame) for that manager's boot.
  engine::Routine EnterAndWait();
  engine::Routine ExitAndWait();

  engine::WeakRef<TaskManager> enterTasks;
  engine::WeakRef<TaskManager> exitTasks;
};

// The scene loads the kernel runs; the routines run on whoever starts them.
struct SceneLoad {
  // By the scene's load type; loadProgress is 0 during the load and 1 once it ended.
  static engine::Routine LoadScene(engine::SceneManager& scenes, SceneModel* scene);
  // The engine's one-step load by name; false (logged) when it fails.
  static bool LoadScene(engine::SceneManager& scenes, const SceneModel& scene, engine::eLoadSceneMode mode);
  // Ends in the frame the load reports done, copying its progress into loadProgress each frame.
  static engine::Routine LoadSceneAsync(engine::SceneManager& scenes, SceneModel* scene, engine::eLoadSceneMode mode);
};

class Kernel : public engine::Component, public engine::IInjectable, public engine::IInitializable {
 public:
  static constexpr int FRAME_RATE = 60;

  void Inject(engine::Injector& injector) override;
  void SetSettings(KernelSettings* settings) { settings_ = settings; }

  void Initialize() override;
  void StartTasks();
  void StopTasks();
  void EnterScene(int id, ILoadingScreen* loadingScreen = nullptr);
  // Entering no scene (a look-up that found nothing) is logged and ignored.
  void EnterScene(SceneModel* scene, ILoadingScreen* loadingScreen = nullptr);
  void MarksLoadingScreenAsShown() { hasLoadingScreenFinishedShowing_ = true; }
  void RestartScene();

  SceneModel* currentScene() const { return currentScene_; }
  SceneModel* previousScene() const { return previousScene_; }
  bool changingMainScene() const { return changingMainScene_; }
  bool enterMainSceneLocked() const { return enterMainSceneLocked_; }
  KernelSettings* Settings() const { return settings_; }

  // Set in the scene: the start-up task manager.
  engine::WeakRef<TaskManager> tasks;

 private:
  engine::Routine StartUp();
  engine::Routine ChangeScene(SceneModel* scene, ILoadingScreen* loadingScreen);
  void EndSceneChange();

  KernelSettings* settings_ = nullptr;
  SceneModel* currentScene_ = nullptr;
  SceneModel* previousScene_ = nullptr;
  bool changingMainScene_ = false;
  bool enterMainSceneLocked_ = false;
  engine::RoutineHandle changeRoutine_;
  engine::RoutineHandle startUpRoutine_;
  bool hasLoadingScreenFinishedShowing_ = false;
};

// A static holder of one container, for code that is not injected.
class InjectionSystem {
 public:
  static engine::DiContainer* Container;
  static void UpdateContext(engine::DiContainer* container) { Container = container; }
};

// Makes its scene's container the one InjectionSystem holds.
class TaskSetSceneContext : public Task {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  void DoStart() override;

 private:
  engine::DiContainer* container_ = nullptr;
};

// Enters KernelSettings' initial scene once no other main-scene change runs, and completes
// when that change has ended.
class TaskEnterInitialScene : public Task {
 public:
  void Inject(engine::Injector& injector) override;
  void SetKernel(Kernel* kernel) { kernel_ = kernel; }

 protected:
  void DoStart() override;

 private:
  engine::Routine EnterInitialScene();
  engine::WeakRef<Kernel> kernel_;
};

// Binds the container as "MainContainer", the kernel's settings and the kernel.
class DIKernelInstaller : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  KernelSettings settings;
  engine::WeakRef<Kernel> kernel;
};

}  // namespace zentaro::core
