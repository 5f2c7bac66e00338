/*
 * Runs tutorials described as state machine graphs and keeps their progress through server calls.
 * TaskInitTutorial enables a controller, which looks for the state to resume at and starts the
 * machine there; the actions then filter input, play sounds and record steps. FinishTutorial ends
 * the run and calls back into the controller, whose finishCallback completes the task. The running
 * flag and tutorial id in the user model and the input filter are shared by all tutorials, so they
 * have to be released when a run ends. Inject must precede Enable, because progress, user and
 * input are reached through the injected pointers.
 */
#include "scripts/tutorials/StateMachineTutorials.h"

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/KernelComponents.h"
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "game/root/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/fsm/Graph.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/TemplateCalls.h"
#include "server/user/UserModel.h"
#include "ui/framework/core/FilteredInput.h"

namespace zentaro::core::tutorial {

// ---- Controller ----------------------------------------------------------------------

void TutorialController::Inject(engine::Injector& injector) {
  // Kept because the machine is created lazily: PrepareMachine needs the container later to inject
  // the actions.
  _container = &injector.Container();
  InjectDependencies(injector.TryResolve<networking::UserModel>(), injector.TryResolve<ui::FilteredInputModule>(),
                     injector.TryResolve<analytics::IAnalyticsProvider>(), injector.TryResolve<data::IGameDynamicModel>(),
                     injector.TryResolve<networking::CallFactory>(), injector.TryResolve<GameSettings>(),
                     Debug::isDebugBuild());
}

void TutorialController::InjectDependencies(networking::UserModel* user, ui::FilteredInputModule* input,
                                            analytics::IAnalyticsProvider* analytics,
                                            data::IGameDynamicModel* dynamicModel, networking::CallFactory* calls,
                                            const GameSettings* settings, bool debugBuild) {
  userModel = user;
  inputModule = input;
  analyticsProvider = analytics;
  gameDynamicModel = dynamicModel;
  callFactory = calls;
  _gameSettings = settings;
  _debugBuild = debugBuild;
}

// Finds or builds the machine on demand. The component on the object is used if there is one;
// otherwise one is added, provided a graph is named. The graph is loaded when the component has no
// machine yet. The result is null when there is neither a component nor a graph, so callers must
// check it.
engine::fsm::MachineComponent* TutorialController::Fsm() {
  if (!_fsm) {
    auto* component = GetGameObject().GetComponent<engine::fsm::MachineComponent>();
    if (!component && !graph.empty()) component = &GetGameObject().AddComponent<engine::fsm::MachineComponent>();
    _fsm = engine::WeakRef<engine::fsm::MachineComponent>(component);
  }
  engine::fsm::MachineComponent* component = _fsm.Get();
  if (component && !component->GetMachine() && !graph.empty()) {
    if (component->Load(GetEngine().GetResources().Load<engine::fsm::Graph>(graph))) component->SetManualUpdate(false);
  }
  if (component && component->GetMachine()) PrepareMachine(*component->GetMachine());
  return component;
}

void TutorialController::PrepareMachine(engine::fsm::Machine& machine) {
  // Fsm() comes through here at each call, so the work is done once per machine. A different
  // machine, such as one loaded later, is prepared anew.
  if (_prepared == &machine) return;
  _prepared = &machine;
  // Actions reach the tutorial through this pointer; without it they find no controller and skip
  // their work.
  machine.InjectActions([this](engine::fsm::Action& action) {
    if (auto* own = dynamic_cast<TutorialAction*>(&action)) own->SetController(this);
  });
  if (_container) machine.InjectActions(*_container);
}

// -1 means no record or no model. It lies below level 0, so a tutorial without a record accepts
// any first level.
int32_t TutorialController::LevelOf(const std::string& id) const {
  const data::ProgressDynamicModel* record = gameDynamicModel ? gameDynamicModel->GetProgressByTemplateId(id) : nullptr;
  return record ? record->currentLevel : -1;
}

int32_t TutorialController::GetProgress() const { return LevelOf(progressId()); }
int32_t TutorialController::GetTrackingProgress() const { return LevelOf(trackingProgressId()); }

bool TutorialController::SetProgress(int32_t progressLevel) {
  const int32_t level = GetProgress();
  // Progress moves upwards, with completion as the exception. From a recorded 3, levels 2 and 3
  // are refused and 4 is sent; the completed level is accepted from any other level, and after it
  // nothing more is. Without a record (-1) the test is skipped.
  if (level >= 0 &&
      (level == COMPLETED_PROGRESS_LEVEL || (progressLevel != COMPLETED_PROGRESS_LEVEL && level >= progressLevel)))
    return false;
  DoSetProgress(progressLevel, progressId());
  return true;
}

bool TutorialController::SetTrackingProgress(int32_t progressLevel) {
  const int32_t level = GetTrackingProgress();
  // Tracking has no special completed level: a plain comparison refuses anything not above the
  // recorded step.
  if (level >= 0 && level >= progressLevel) return false;
  DoSetProgress(progressLevel, trackingProgressId());
  return true;
}

// Sends the level to the server under the given id. It does not write to gameDynamicModel, which
// is where GetProgress reads from.
void TutorialController::DoSetProgress(int32_t progressLevel, const std::string& id) {
  auto call = callFactory ? callFactory->Create<networking::CallProgressSet>() : nullptr;
  if (!call) {
    engine::Log::Error("#Tutorials# No server call for the progress of " + id + "; it is not recorded");
    return;
  }
  call->Chapter(id);
  call->CurrentLevel(progressLevel);
  call->Call();
}

void TutorialController::TrackTutorialCompletion() {
  if (analyticsProvider) analyticsProvider->SendEvent(analytics::TutorialCompletionEvent(tutorialId));
}

// A tutorial needs a machine, must not be switched off by the settings (which count in debug
// builds alone), must pass its object's condition if it has one, and must not be completed. One
// without a record passes the last test.
bool TutorialController::CanBeEnabled() {
  if (!Machine()) return false;
  if (_debugBuild && _gameSettings && _gameSettings->TUTORIAL_DISABLED) return false;
  if (auto* condition = GetGameObject().GetComponent<ITutorialCondition>(); condition && !condition->CanEnableTutorial())
    return false;
  return GetProgress() != COMPLETED_PROGRESS_LEVEL;
}

bool TutorialController::IsEarlierValidResumableStep(engine::fsm::Action* newStep,
                                                     const ResumableTutorialStep* previousEarliest) {
  auto* step = dynamic_cast<ResumableTutorialStep*>(newStep);
  if (!step || !step->ShouldResume()) return false;
  // Strictly lower, so of two steps with the same number the one found first is kept. Against an
  // earliest step of 3, step 2 is accepted and another 3 is not.
  return !previousEarliest || step->tutorialStep.Get() < previousEarliest->tutorialStep.Get();
}

// Resumes at the lowest step that still asks to be resumed, or completes the tutorial when there
// is none. Calling it during a run does nothing.
void TutorialController::Enable() {
  if (_isRunning) return;
  engine::fsm::Machine* machine = Machine();
  if (!machine) {
    engine::Log::Error("#Tutorials# The tutorial " + tutorialId + " has no state machine to run");
    return;
  }
  const auto& states = machine->GetGraph().states;
  const ResumableTutorialStep* earliest = nullptr;
  int resumeState = -1;
  // The scan goes on after a candidate is found, since a later state may hold a lower step or the
  // finish action that needs its callback. With resumable steps 4, 2 and 3 in three states of one
  // action each, the first is taken, the second replaces it and the third is refused, so the run
  // starts at step 2.
  for (size_t s = 0; s < states.size(); ++s) {
    const std::vector<engine::fsm::Action*> actions = machine->StateActions(s);
    bool scannedWhole = true;
    for (engine::fsm::Action* action : actions) {
      if (auto* finish = dynamic_cast<FinishTutorial*>(action)) {
        finish->SetFinishCallback([this] { OnMachineFinished(); });
        scannedWhole = false;
        break;
      }
      // One action that is not an earlier resumable step rules the state out.
      if (IsEarlierValidResumableStep(action, earliest)) continue;
      scannedWhole = false;
      break;
    }
    if (!scannedWhole) continue;
    resumeState = static_cast<int>(s);
    earliest = actions.empty() ? nullptr : dynamic_cast<const ResumableTutorialStep*>(actions.back());
  }
  if (resumeState >= 0) {
    // The flags are set before the machine starts, because the entered state may finish the
    // tutorial at once; set afterwards, they would mark a finished run as running.
    _isRunning = true;
    if (userModel) {
      userModel->isTutorialRunning = true;
      userModel->currentTutorialId = tutorialId;
    }
    Fsm()->EnableAt(states[static_cast<size_t>(resumeState)].name);
    return;
  }
  // Nothing is left to resume, so the tutorial is recorded as completed. The analytics event
  // depends on SetProgress, so enabling an already completed tutorial does not send it again. The
  // callback still runs, or the waiting task would not end.
  if (SetProgress(COMPLETED_PROGRESS_LEVEL)) TrackTutorialCompletion();
  if (finishCallback) finishCallback();
}

// The machine is stopped and the flag cleared before the callback, so whatever the callback starts
// finds this controller idle.
void TutorialController::OnMachineFinished() {
  if (engine::fsm::MachineComponent* component = Fsm()) component->Disable();
  _isRunning = false;
  if (finishCallback) finishCallback();
}

void TutorialController::Disable() {
  _isRunning = false;
  // This may be called on a controller that is not running, as TaskStopAllTutorials does, so the
  // user's flags are cleared only when they belong to this tutorial. finishCallback is not run
  // here.
  if (userModel && userModel->currentTutorialId == tutorialId) {
    userModel->isTutorialRunning = false;
    userModel->currentTutorialId.reset();
  }
  if (engine::fsm::MachineComponent* component = Fsm()) component->Disable();
}

// Ends the tutorial without playing it: the remaining steps are skipped, then the finish action is
// run directly.
void TutorialController::SkipTutorial() {
  engine::fsm::Machine* machine = Machine();
  if (!machine) return;
  const ResumableTutorialStep* earliest = nullptr;
  FinishTutorial* finish = nullptr;
  for (size_t s = 0; s < machine->GetGraph().states.size(); ++s) {
    for (engine::fsm::Action* action : machine->StateActions(s)) {
      if (IsEarlierValidResumableStep(action, earliest)) {
        earliest = static_cast<const ResumableTutorialStep*>(action);
        break;
      }
      if (auto* f = dynamic_cast<FinishTutorial*>(action); f && !finish) finish = f;
    }
  }
  // Without a step to resume at every step is skipped; without a finish nothing ends the run.
  const int32_t from = earliest ? earliest->tutorialStep.Get() : INT32_MIN;
  // Steps below the resume point are left alone. If 2 no longer asks to be resumed and 3 and 4 do,
  // from is 3, and 3 and 4 are skipped.
  for (auto* step : machine->ActionsOfType<ResumableTutorialStep>())
    if (step->tutorialStep.Get() >= from) step->SkipTutorialStep();
  if (!finish) {
    engine::Log::Error("#Tutorials# The tutorial " + tutorialId + " has no finish to skip to");
    return;
  }
  // The finish action is run without being entered, so OnEnter has not stored a controller for it;
  // this makes sure it has one.
  finish->SetController(this);
  finish->DoFinishTutorial();
}

// ---- Actions -------------------------------------------------------------------------

void FilterInput::Bind(engine::fsm::ActionBinder& binder) {
  // The default goes in before Bind, as setting it afterwards would overwrite a bound value.
  clickableObject = engine::fsm::StringField(ui::InputConstants::LOCK_ALL_FILTER);
  binder.Bind("clickableObject", clickableObject);
  binder.Bind("clickableWithoutCallbackObjects", clickableWithoutCallbackObjects);
}

void FilterInput::OnEnter() {
  ui::FilteredInputModule* input = _controller ? _controller->InputModule() : nullptr;
  if (input) {
    input->SetFilter(clickableObject.Get());
    input->clickableWithoutCallbackObjects = clickableWithoutCallbackObjects;
    // The callbacks outlive the state: they reach the machine only while its controller lives.
    engine::WeakRef<TutorialController> controller(_controller);
    // The machine is looked up when the touch arrives, not captured. Entering another FilterInput
    // replaces both callbacks.
    input->onTouchUnhandled = [controller] {
      if (TutorialController* c = controller.Get(); c && c->Machine()) c->Machine()->SendEvent("OnTouchUnhandled");
    };
    input->onTouchHandled = [controller] {
      if (TutorialController* c = controller.Get(); c && c->Machine()) c->Machine()->SendEvent("OnTouchHandled");
    };
  } else {
    engine::Log::Error("#Tutorials# FilterInput has no input module to filter");
  }
  // Finishes with or without an input module, so the state is not held up by a missing one.
  Finish();
}

// Static, so that FinishTutorial can lift the filter without an UnfilterInput action in the graph.
void UnfilterInput::Unfilter(ui::FilteredInputModule* inputModule) {
  if (inputModule) inputModule->ClearFilter();
}

void UnfilterInput::OnEnter() {
  Unfilter(_controller ? _controller->InputModule() : nullptr);
  Finish();
}

// The service comes from the container pass in PrepareMachine. Without it the action plays nothing
// and still finishes.
void PlaySound::Inject(engine::Injector& injector) { soundService = injector.TryResolve<vexmoor::game::ISoundService>(); }

void PlaySound::OnEnter() {
  if (soundService) soundService->PlaySound(soundName.Get());
  Finish();
}

void SetTutorialProgress::OnEnter() {
  // Entering this again after a resume does not lower the progress, since SetProgress refuses such
  // a level.
  if (_controller) _controller->SetProgress(progressLevel.Get());
  Finish();
}

void TrackTutorialStep::OnEnter() {
  if (_controller) {
    const int32_t step = tutorialStep.Get();
    const int32_t tracked = _controller->GetTrackingProgress();
    // Steps passed over are reported too, one event each: with 2 tracked and step 5, events 3, 4
    // and 5 go out and 5 is stored. Without a record the count starts at 0. A step already tracked
    // sends nothing.
    if (tracked < step) {
      if (analytics::IAnalyticsProvider* analytics = _controller->Analytics())
        for (int32_t n = tracked + 1; n <= step; ++n)
          analytics->SendEvent(analytics::DesignEvent(std::to_string(n), {}, {"Tutorial", _controller->tutorialId}));
      _controller->SetTrackingProgress(step);
    }
  }
  Finish();
}

void FinishTutorial::OnEnter() {
  _tutorialController = _controller;
  // The action is marked finished before DoFinishTutorial, whose callback disables the machine it
  // runs in.
  Finish();
  DoFinishTutorial();
}

// Reached from OnEnter or straight from SkipTutorial, hence the fallback to _controller. The
// filter and the user's flags are released before the callback, because the callback may lead to
// another tutorial, whose flags a later reset would wipe.
void FinishTutorial::DoFinishTutorial() {
  TutorialController* controller = _tutorialController ? _tutorialController : _controller;
  if (controller) {
    UnfilterInput::Unfilter(controller->InputModule());
    if (networking::UserModel* user = controller->User()) {
      user->isTutorialRunning = false;
      user->currentTutorialId.reset();
    }
    controller->TrackTutorialCompletion();
  }
  if (_finishCallback) _finishCallback();
}

// ---- Installer and tasks -------------------------------------------------------------

void DITutorialControllersInstaller::InstallBindings(engine::DiContainer& container) {
  // Each controller is bound under its own id, so tutorialId must be unique among them. References
  // that no longer resolve are passed over.
  for (const auto& ref : tutorials)
    if (TutorialController* controller = ref.Get())
      container.Bind<TutorialController>().FromInstance(controller).WithId(TutorialController::PROGRESS_PREFIX +
                                                                             controller->tutorialId);
}

void TaskInitTutorial::DoStart() {
  TutorialController* controller = tutorial.Get();
  // A tutorial that is missing or may not run completes the task at once, so it does not hold up
  // what waits for it.
  if (!controller || !controller->CanBeEnabled()) {
    Complete();
    return;
  }
  engine::WeakRef<TaskInitTutorial> self(this);
  // Set before Enable, which can call it before returning when there is no step to resume. The
  // controller may outlive the task, hence the weak reference. A tutorial already running just
  // gets the new callback.
  controller->finishCallback = [self] {
    if (TaskInitTutorial* task = self.Get(); task && !task->IsCompleted()) task->Complete();
  };
  if (!controller->isRunning()) controller->Enable();
}

void TaskInitTutorial::StopTutorial() {
  if (TutorialController* controller = tutorial.Get()) {
    controller->ResetTutorial();
    controller->Disable();
  }
}

void TaskStopAllTutorials::DoStart() {
  // Controllers are reached through the tasks in the scene, so one that no task refers to is not
  // stopped.
  for (TaskInitTutorial* task : GetEngine().Scenes().FindObjectsOfType<TaskInitTutorial>())
    if (TutorialController* controller = task->tutorial.Get()) {
      controller->ResetTutorial();
      controller->Disable();
    }
  Complete();
}

void RegisterStateMachineTutorials(engine::ComponentRegistry& registry) {
  // The registered name differs from the class name; scene data must use the registered one.
  registry.Register<TutorialController>("StateMachineTutorialController",
                                        [](TutorialController& t, const engine::FieldReader& f) {
                                          f.Read("tutorialId", t.tutorialId);
                                          f.Read("graph", t.graph);
                                        });
  registry.Register<DITutorialControllersInstaller>(
      "DITutorialControllersInstaller", [](DITutorialControllersInstaller& i, const engine::FieldReader& f) {
        i.tutorials = f.Refs<TutorialController>("tutorials");
      });
  RegisterTask<TaskInitTutorial>(registry, "TaskInitTutorial", [](TaskInitTutorial& t, const engine::FieldReader& f) {
    t.tutorial = f.Ref<TutorialController>("tutorial");
  });
  RegisterTask<TaskStopAllTutorials>(registry, "TaskStopAllTutorials");
  RegisterStateMachineTutorialActions(engine::fsm::ActionRegistry::Default());
}

namespace {
template <class T>
void AddAction(engine::fsm::ActionRegistry& actions, const char* name) {
  // A name already present is kept, so the registration can be repeated on the same registry.
  if (!actions.Has(name)) actions.Register<T>(name);
}
}  // namespace

void RegisterStateMachineTutorialActions(engine::fsm::ActionRegistry& actions) {
  AddAction<FilterInput>(actions, "FilterInput");
  AddAction<UnfilterInput>(actions, "UnfilterInput");
  AddAction<PlaySound>(actions, "PlaySound");
  AddAction<SetTutorialProgress>(actions, "SetTutorialProgress");
  AddAction<TrackTutorialStep>(actions, "TrackTutorialStep");
  AddAction<FinishTutorial>(actions, "FinishTutorial");
  AddAction<ResumableTutorialStep>(actions, "ResumableTutorialStep");
}

}  // namespace zentaro::core::tutorial
