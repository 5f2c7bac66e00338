#pragma once
// Tutorials whose content is a behaviour machine: its states' actions narrow the input, play
// sounds, record the step reached on the server ("tutorial_<id>", 100000 once completed) and
// finish the tutorial. A tutorial resumes at its earliest resumable step and can be skipped.
// The game's own tutorials are script tutorials; only a scene that places these controllers,
// their installer and the two tasks uses this. While one runs, the user record names it, and
// the restart manager holds back its inactivity restart.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kernel/tasks/Task.h"
#include "platform/di/DiContainer.h"
#include "platform/fsm/Action.h"
#include "platform/fsm/MachineComponent.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Object.h"

namespace zentaro::core {
struct GameSettings;
}
namespace zentaro::core::analytics {
class IAnalyticsProvider;
}
namespace zentaro::core::data {
class IGameDynamicModel;
}
namespace zentaro::core::networking {
class CallFactory;
class UserModel;
}  // namespace zentaro::core::networking
namespace zentaro::core::ui {
class FilteredInputModule;
}
namespace zentaro::vexmoor::game {
class ISoundService;
}

namespace zentaro::core::tutorial {

class ResumableTutorialStep;

// A veto on enabling, on the tutorial's object.
class ITutorialCondition {
 public:
  virtual ~ITutorialCondition() = default;
  virtual bool CanEnableTutorial() = 0;
};

class TutorialController : public engine::Component, public engine::IInjectable {
 public:
  using OnTutorialFinished = std::function<void()>;
  static constexpr int32_t COMPLETED_PROGRESS_LEVEL = 100000;
  static constexpr const char* PROGRESS_PREFIX = "tutorial_";
  static constexpr const char* TRACKING_PREFIX = "tutorial_track_";

  void Inject(engine::Injector& injector) override;
  void InjectDependencies(networking::UserModel* user, ui::FilteredInputModule* input,
                          analytics::IAnalyticsProvider* analytics, data::IGameDynamicModel* dynamicModel,
                          networking::CallFactory* calls, const GameSettings* settings, bool debugBuild);

  std::string progressId() const { return PROGRESS_PREFIX + tutorialId; }
  std::string trackingProgressId() const { return TRACKING_PREFIX + tutorialId; }
  bool isRunning() const { return _isRunning; }

  virtual void ResetTutorial() {}
  virtual void SkipTutorial();

  bool CanBeEnabled();
  void Enable();
  void TrackTutorialCompletion();
  bool IsTutorialCompleted() const { return GetProgress() == COMPLETED_PROGRESS_LEVEL; }
  int32_t GetProgress() const;
  bool SetProgress(int32_t progressLevel);
  int32_t GetTrackingProgress() const;
  bool SetTrackingProgress(int32_t progressLevel);
  void Disable();

  // The machine component on this object; it is given `graph` when it holds no machine.
  engine::fsm::MachineComponent* Fsm();
  engine::fsm::Machine* Machine() { return Fsm() ? Fsm()->GetMachine() : nullptr; }
  ui::FilteredInputModule* InputModule() const { return inputModule; }
  networking::UserModel* User() const { return userModel; }
  analytics::IAnalyticsProvider* Analytics() const { return analyticsProvider; }

  std::string tutorialId;
  // Resource path of the machine's graph, set in the scene.
  std::string graph;
  OnTutorialFinished finishCallback;

 private:
  void DoSetProgress(int32_t progressLevel, const std::string& progressId);
  static bool IsEarlierValidResumableStep(engine::fsm::Action* newStep, const ResumableTutorialStep* previousEarliest);
  // Tells this machine's tutorial actions whose they are and injects them, once per machine.
  void PrepareMachine(engine::fsm::Machine& machine);
  void OnMachineFinished();
  int32_t LevelOf(const std::string& progressId) const;

  networking::UserModel* userModel = nullptr;
  ui::FilteredInputModule* inputModule = nullptr;
  analytics::IAnalyticsProvider* analyticsProvider = nullptr;
  data::IGameDynamicModel* gameDynamicModel = nullptr;
  networking::CallFactory* callFactory = nullptr;
  const GameSettings* _gameSettings = nullptr;
  engine::DiContainer* _container = nullptr;
  bool _debugBuild = false;
  bool _isRunning = false;
  engine::WeakRef<engine::fsm::MachineComponent> _fsm;
  const engine::fsm::Machine* _prepared = nullptr;
};

// The base of the actions that act on the controller of their machine's object.
class TutorialAction : public engine::fsm::Action {
 public:
  void SetController(TutorialController* controller) { _controller = controller; }
  TutorialController* Controller() const { return _controller; }

 protected:
  TutorialController* _controller = nullptr;
};

class FilterInput final : public TutorialAction {
 public:
  void Bind(engine::fsm::ActionBinder& binder) override;
  void OnEnter() override;
  engine::fsm::StringField clickableObject;
  // None given lets no other object through.
  std::vector<std::string> clickableWithoutCallbackObjects;
};

class UnfilterInput final : public TutorialAction {
 public:
  void OnEnter() override;
  static void Unfilter(ui::FilteredInputModule* inputModule);
};

class PlaySound final : public TutorialAction, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void Bind(engine::fsm::ActionBinder& binder) override { binder.Bind("soundName", soundName); }
  void OnEnter() override;
  engine::fsm::StringField soundName;
  vexmoor::game::ISoundService* soundService = nullptr;
};

class SetTutorialProgress final : public TutorialAction {
 public:
  void Bind(engine::fsm::ActionBinder& binder) override { binder.Bind("progressLevel", progressLevel); }
  void OnEnter() override;
  engine::fsm::IntField progressLevel;
};

class TrackTutorialStep final : public TutorialAction {
 public:
  void Bind(engine::fsm::ActionBinder& binder) override { binder.Bind("tutorialStep", tutorialStep); }
  void OnEnter() override;
  engine::fsm::IntField tutorialStep;
};

class FinishTutorial : public TutorialAction {
 public:
  using OnTutorialFinished = std::function<void()>;
  void SetFinishCallback(OnTutorialFinished callback) { _finishCallback = std::move(callback); }
  void OnEnter() override;
  void OnExit() override { _tutorialController = nullptr; }
  virtual void DoFinishTutorial();

 protected:
  TutorialController* _tutorialController = nullptr;
  OnTutorialFinished _finishCallback;
};

// A step a tutorial can resume at and skip; a game derives from it to say when.
class ResumableTutorialStep : public TutorialAction {
 public:
  void Bind(engine::fsm::ActionBinder& binder) override { binder.Bind("tutorialStep", tutorialStep); }
  void OnEnter() override { Finish(); }
  virtual bool ShouldResume() { return false; }
  virtual void SkipTutorialStep() {}
  engine::fsm::IntField tutorialStep{-1};
};

// Binds each of its controllers under "tutorial_<id>".
class DITutorialControllersInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  std::vector<engine::WeakRef<TutorialController>> tutorials;
};

class TaskInitTutorial final : public Task {
 public:
  void StopTutorial();
  engine::WeakRef<TutorialController> tutorial;

 protected:
  void DoStart() override;
};

class TaskStopAllTutorials final : public Task {
 protected:
  void DoStart() override;
};

// The components ("StateMachineTutorialController", "DITutorialControllersInstaller",
// "TaskInitTutorial", "TaskStopAllTutorials") and, once, the actions by their class names.
void RegisterStateMachineTutorials(engine::ComponentRegistry& registry);
// The actions, each under its class name, where the registry has none of that name yet.
void RegisterStateMachineTutorialActions(engine::fsm::ActionRegistry& actions);

}  // namespace zentaro::core::tutorial
