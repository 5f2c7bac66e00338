#include "scripts/tutorials/Tutorials.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/analytics/TutorialAnalytics.h"
#include "game/root/GameInstallers.h"
#include "game/root/Select.h"
#include "game/root/TutorialIds.h"
#include "game/save/PersistenceSections.h"
#include "game/save/RecordChecks.h"
#include "game/save/SaveService.h"
#include "game/world/camera/CameraService.h"
#include "kernel/KernelComponents.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace zentaro::tutorial {

// ---- Progress -------------------------------------------------------------------------

void TutorialProgressService::Complete(const std::string& tutorialId) {
  if (!IsCompleted(tutorialId)) _completedTutorials.push_back(tutorialId);
}

bool TutorialProgressService::IsCompleted(const std::string& tutorialId) {
  return std::find(_completedTutorials.begin(), _completedTutorials.end(), tutorialId) != _completedTutorials.end();
}

void TutorialProgressService::LoadPersistentData(const TutorialsPersistentData& data) {
  _completedTutorials = data.completedTutorials;
}

TutorialsPersistentData TutorialProgressService::GeneratePersistentData() const {
  TutorialsPersistentData data;
  data.completedTutorials = _completedTutorials;
  return data;
}

// ---- Tutorial -------------------------------------------------------------------------

void TutorialController::Inject(engine::Injector& injector) {
  _progressService = injector.TryResolve<ITutorialProgressService>();
}

bool TutorialController::IsCompleted() const { return _progressService && _progressService->IsCompleted(Id()); }

void TutorialController::Initialize() { _conditions = GetGameObject().GetComponent<TutorialConditions>(); }

void TutorialController::Dispose() {
  UnSubscribeToEvents();
  _conditions = nullptr;
}

void TutorialController::SubscribeToEvents() {
  if (_isSubscribedToEvents) {
    UnSubscribeToEventsInternal();
    _isSubscribedToEvents = false;
  }
  SubscribeToEventsInternal();
  _isSubscribedToEvents = true;
}

void TutorialController::UnSubscribeToEvents() {
  if (!_isSubscribedToEvents) return;
  UnSubscribeToEventsInternal();
  _isSubscribedToEvents = false;
}

void TutorialController::StartTutorial() {
  SubscribeToEvents();
  StartTutorialInternal();
}

void TutorialController::Complete() {
  UnSubscribeToEvents();
  if (_progressService) _progressService->Complete(Id());
}

// Without conditions a tutorial neither starts nor counts as done: it can only wait.
bool TutorialController::ShouldStart() const { return _conditions && _conditions->ShouldStart(); }
bool TutorialController::ShouldBeCompleted() const { return _conditions && _conditions->ShouldBeCompleted(); }

// ---- Repository -----------------------------------------------------------------------

void DefaultTutorialControllerRepository::InstallBindings(engine::DiContainer& container) {
  container.Bind<ITutorialControllerRepository>().FromInstance(this);
  container.Bind<vexmoor::tutorials::Secondary::ITutorialProgressService>().FromResolve<ITutorialProgressService>();
}

std::vector<TutorialController*> DefaultTutorialControllerRepository::GetTutorialControllers() {
  return GetGameObject().GetComponentsInChildren<TutorialController>();
}

std::vector<std::string> DefaultTutorialControllerRepository::GetTutorialNames() {
  std::vector<std::string> names;
  for (TutorialController* tutorial : GetTutorialControllers()) {
    const std::string id = tutorial->Id();
    if (std::find(names.begin(), names.end(), id) != names.end()) engine::Log::Error("#Tutorials# Duplicated tutorial name.");
    names.push_back(id);
  }
  return names;
}

std::string DefaultTutorialControllerRepository::GenerateFileContent(const std::vector<std::string>& names) {
  std::ostringstream out;
  out << "// Generated from the tutorials under the repository; do not edit.\n";
  out << "struct TutorialIds {\n";
  for (const std::string& name : names) out << "  static constexpr const char* " << name << " = \"" << name << "\";\n";
  out << "};\n";
  return out.str();
}

bool DefaultTutorialControllerRepository::CheckFileChanged(const std::string& path, const std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str() != content;
}

// ---- Listener -------------------------------------------------------------------------

DefaultTutorialEventsListener::DefaultTutorialEventsListener(engine::Injector& injector)
    : DefaultTutorialEventsListener(injector.TryResolve<vexmoor::game::ISelectService>(),
                                    injector.TryResolve<cameramanager::ICameraService>(),
                                    injector.TryResolve<core::save::ISaveService>(),
                                    injector.TryResolve<vexmoor::analytics::usecases::TutorialAnalytics>()) {}

void DefaultTutorialEventsListener::Started(const std::string& id) {
  engine::Log::Info("#Tutorials# " + id + "-START");
  if (_tutorialAnalytics) _tutorialAnalytics->SendTutorialStart(id);
}

void DefaultTutorialEventsListener::Finished(const std::string& id) {
  engine::Log::Info("#Tutorials# " + id + "-FINISH");
  if (_tutorialAnalytics) _tutorialAnalytics->SendTutorialFinish(id);
}

void DefaultTutorialEventsListener::OnTutorialStarted(TutorialController& tutorial) { Started(tutorial.Id()); }

void DefaultTutorialEventsListener::OnTutorialAutocompleted(TutorialController& tutorial) {
  Started(tutorial.Id());
  Finished(tutorial.Id());
}

void DefaultTutorialEventsListener::OnTutorialFinished(TutorialController& tutorial) {
  Finished(tutorial.Id());
  if (_saveService) _saveService->Save(nullptr);
}

void DefaultTutorialEventsListener::OnReturnToGameplay() {
  if (_selectService) _selectService->Unlock();
  if (_cameraService) _cameraService->Unlock();
}

// ---- System ---------------------------------------------------------------------------

std::string ITutorialsSystem::ActiveTutorialId() const {
  TutorialController* active = ActiveTutorial();
  return active ? active->Id() : std::string();
}

bool ITutorialsSystem::Keeps(const std::string& runningScriptId) const {
  TutorialController* active = ActiveTutorial();
  return active && active->Id() == runningScriptId;
}

TutorialsSystem::TutorialsSystem(engine::Injector& injector)
    : TutorialsSystem(injector.TryResolve<ITutorialEventsListener>(), injector.TryResolve<ITutorialProgressService>(),
                      injector.TryResolve<ITutorialSettingsRepository>()) {
  InjectDependencies(injector.TryResolve<ITutorialControllerRepository>());
}

void TutorialsSystem::Initialize() {
  if (!_controllerRepository) {
    engine::Log::Warning("#Tutorials# No tutorials repository in this scene; no tutorial will run");
    return;
  }
  for (TutorialController* tutorial : _controllerRepository->GetTutorialControllers()) {
    tutorial->Initialize();
    const std::string id = tutorial->Id();
    if (!tutorial->HasConditions()) engine::Log::Error("#Tutorials# No tutorial conditions were found in tutorial: " + id);
    // The first of a repeated id is the one tried; a second could never be told apart.
    if (_controllers.count(id)) {
      engine::Log::Error("#Tutorials# Duplicated tutorial name. " + id + " is tried once");
      continue;
    }
    _controllers.emplace(id, engine::WeakRef<TutorialController>(tutorial));
    _order.push_back(id);
  }
}

void TutorialsSystem::Dispose() {
  for (const std::string& id : _order)
    if (TutorialController* tutorial = _controllers[id].Get()) tutorial->Dispose();
  _controllers.clear();
  _order.clear();
  // A tutorial cut off by the teardown is played again from its start in the next game; left
  // active, it would refuse every tutorial there.
  _activeTutorial = nullptr;
  _enabled = false;
}

TutorialController* TutorialsSystem::Find(const std::string& tutorialId) const {
  auto it = _controllers.find(tutorialId);
  return it == _controllers.end() ? nullptr : it->second.Get();
}

void TutorialsSystem::CompleteTheCompletedOnes() {
  for (const std::string& id : _order) {
    TutorialController* tutorial = Find(id);
    if (!tutorial || tutorial->IsCompleted() || !tutorial->ShouldBeCompleted()) continue;
    tutorial->Complete();
    if (_eventsListener) _eventsListener->OnTutorialAutocompleted(*tutorial);
  }
}

bool TutorialsSystem::TryStartTutorial(const std::string& id) {
  if (!_enabled || _activeTutorial ||
      (_tutorialsSettingsRepository && _tutorialsSettingsRepository->AreTutorialsDisabled()))
    return false;
  CompleteTheCompletedOnes();
  if (_progressService && _progressService->IsCompleted(id)) return false;
  TutorialController* tutorial = Find(id);
  if (!tutorial) {
    engine::Log::Error("#Tutorials# Trying to start tutorial with id: " + id + ", but no tutorial was found with this name");
    return false;
  }
  if (!tutorial->ShouldStart()) return false;
  _activeTutorial = tutorial;
  if (_eventsListener) _eventsListener->OnTutorialStarted(*tutorial);
  tutorial->SubscribeToEvents();
  tutorial->StartTutorialInternal();
  return true;
}

bool TutorialsSystem::TryStartTutorial(const std::vector<std::string>& tutorialIds) {
  for (const std::string& id : tutorialIds)
    if (TryStartTutorial(id)) return true;
  return false;
}

bool TutorialsSystem::TryStartAnyTutorial() {
  // A copy: a tutorial's start may complete it and start the next from inside this loop.
  const std::vector<std::string> order = _order;
  return TryStartTutorial(order);
}

void TutorialsSystem::CompleteActiveTutorial() {
  TutorialController* tutorial = _activeTutorial;
  if (!tutorial) {
    engine::Log::Error("#Tutorials# CompleteActiveTutorial with no active tutorial; nothing is completed");
    return;
  }
  tutorial->Complete();
  _activeTutorial = nullptr;
  if (_eventsListener) _eventsListener->OnTutorialFinished(*tutorial);
  if (!TryStartAnyTutorial() && _eventsListener) _eventsListener->OnReturnToGameplay();
}

// ---- Task, facade, installers ---------------------------------------------------------

void TaskTryStartTutorial::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _tutorialsSystem = injector.TryResolve<ITutorialsSystem>();
}

void TaskTryStartTutorial::DoStart() {
  if (_tutorialsSystem) {
    _tutorialsSystem->Enable();
    _tutorialsSystem->TryStartAnyTutorial();
  }
  Complete();
}

GameTutorialServices::GameTutorialServices(engine::Injector& injector)
    : GameTutorialServices(injector.TryResolve<ITutorialsSystem>()) {}

void GameTutorialServices::Initialize() {
  if (_tutorialsSystem) _tutorialsSystem->Initialize();
}
void GameTutorialServices::Dispose() {
  if (_tutorialsSystem) _tutorialsSystem->Dispose();
}
void GameTutorialServices::Enable() {
  if (_tutorialsSystem) _tutorialsSystem->Enable();
}

void TutorialInstaller::InstallBindings(engine::DiContainer& container) {
  // Module: the system, also the cases' and the zones' port to it.
  container
      .Bind<ITutorialsSystem, vexmoor::cases::Secondary::ITutorialsSystem, vexmoor::zones::Secondary::ITutorialsSystem,
            txtcommands::ITxtScriptKeeper>()
      .To<TutorialsSystem>();
  // Services.
  // The away earnings' and the sales' port is bound by the scene's repository: they wait on
  // "TUTORIAL1" only in a scene with tutorials that can complete it.
  container.Bind<ITutorialProgressService>().To<TutorialProgressService>();
  container.Bind<ITutorialEventsListener>().To<DefaultTutorialEventsListener>();
  container.Bind<ITutorialSettingsRepository>().To<DefaultTutorialSettingsRepository>();
  vexmoor::save::BindPersistenceSection<TutorialsPersistentData, ITutorialProgressService>(
      container, vexmoor::save::sections::kTutorials, [](ITutorialProgressService&) { return TutorialsPersistentData{}; },
      [](ITutorialProgressService& progress) { return progress.GeneratePersistentData(); },
      [](ITutorialProgressService& progress, const TutorialsPersistentData& record) -> vexmoor::game::GameTaskPtr {
        progress.LoadPersistentData(record);
        return nullptr;
      },
      [](engine::Injector&) -> vexmoor::save::RecordCheck<TutorialsPersistentData> {
        return [](const TutorialsPersistentData& record) {
          for (const auto& [id, step] : record.tutorialsSteps)
            if (std::string problem = vexmoor::save::CheckNotNegative("the step of tutorial " + id, step); !problem.empty())
              return problem;
          return std::string();
        };
      });
  // Use cases.
  container.Bind<vexmoor::game::IGameTutorialService>().To<GameTutorialServices>();
}

void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
  registry.Register<DefaultTutorialControllerRepository>(
      "DefaultTutorialControllerRepository", [](DefaultTutorialControllerRepository& r, const engine::FieldReader& f) {
        f.Read("savePath", r.savePath);
        f.Read("enumTemplate", r.enumTemplate);
      });
  registry.Register<DefaultTutorialCondition>("DefaultTutorialCondition");
  core::RegisterTask<TaskTryStartTutorial>(registry, "TaskTryStartTutorial");
}

void RegisterTutorialInstallers() {
  vexmoor::game::ModuleInstallers::Global().Register("TutorialInstaller", [] { return std::make_unique<TutorialInstaller>(); });
}

}  // namespace zentaro::tutorial
