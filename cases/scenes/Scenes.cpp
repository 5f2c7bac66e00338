/*
 * Runs the life of scenes: the registry owns them by id, and each scene drives one part for its
 * view and one for its jobs. Dependencies must be injected before a scene is initialised, since
 * that step passes them on to the two parts. Spawning reserves a place, builds the view there and
 * reveals clue props. A worker then takes a free slot, a timed job starts on arrival, and its end
 * removes clues from the scene's model and frees the slot. Worker, job and slot are tied together
 * by the job's id.
 */
#include "cases/scenes/Scenes.h"

#include <algorithm>

#include "cases/common/Random.h"
#include "platform/di/DiContainer.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::vexmoor::cases::scenes {

// ---- jobs ----

void SceneJobsSubController::Inject(engine::Injector& injector) {
  InjectDependencies(injector.TryResolve<timedjobs::ITimedJobsSystem>(), injector.TryResolve<ISceneEventsEmitter>());
}

// The pointer leads into the jobs vector, so adding or removing a job makes it invalid.
SceneJobsSubController::Job* SceneJobsSubController::FindJob(int id) {
  for (Job& job : jobs)
    if (job.id == id) return &job;
  return nullptr;
}

void SceneJobsSubController::RemoveJob(int id) {
  jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [id](const Job& e) { return e.id == id; }), jobs.end());
}

// Books a slot and sends the worker there. The job is only created here; OnArrivedAtSlot starts
// it, so walking time does not count.
void SceneJobsSubController::ReceiveSceneElement(ISceneElement& element, SceneSlot& slot) {
  if (!timedJobsSystem) {
    engine::Log::Error("#Scenes# No timed jobs system; scene " + sceneController.Model().Id() + " can't start a job");
    return;
  }
  const float duration = sceneController.GetJobDuration();
  timedjobs::TimedJobPtr job = timedJobsSystem->Create(duration, {}, this);
  // Leaves before the slot is locked, so a failed creation does not block it.
  if (!job) return;
  const int id = job->Model().id;
  // The element is kept as a plain pointer and used again when the job ends, so it must live until
  // then. The slot is a weak reference because the view can go first.
  jobs.push_back(Job{id, &element, engine::WeakRef<SceneSlot>(&slot)});
  slot.Lock();
  // Listening starts before the walk, so an arrival reported at once is still heard.
  element.AddListener(this);
  // The worker takes the job's id, which is how its arrival leads back to both the entry and the
  // timed job.
  element.SetId(id);
  element.SetSlot(&slot);
  element.GoToSceneSlot();
}

void SceneJobsSubController::OnArrivedAtSlot(int elementId) {
  auto* entry = FindJob(elementId);
  if (!entry) {
    engine::Log::Error("#Scenes# Scene element with id " + std::to_string(elementId) + " is not registered");
    return;
  }
  timedjobs::TimedJobPtr job = timedJobsSystem ? timedJobsSystem->Find(elementId) : nullptr;
  if (!job) return;
  ISceneElement* element = entry->element;
  // The view is bound before the start so that progress from the first moment has somewhere to
  // show.
  job->BindView(element->GetTimedJobView());
  job->Start();
  element->DoSceneSlotAnimation();
}

void SceneJobsSubController::OnJobProgress(timedjobs::TimedJobController& job) {
  // A job may have no view; its progress is then simply not shown.
  if (timedjobs::ITimedJobView* view = job.View()) view->ShowProgress(job.Progress());
}

void SceneJobsSubController::OnJobFinished(timedjobs::TimedJobController& job) {
  // The finish is shown first, since the view can no longer be reached through the job after it is
  // unbound.
  if (timedjobs::ITimedJobView* view = job.View()) {
    view->ShowFinish();
    job.UnbindView();
  }
  const int id = job.Model().id;
  auto* entry = FindJob(id);
  if (!entry) {
    engine::Log::Error("#Scenes# Couldn't find tuple with id " + std::to_string(id));
    return;
  }
  ISceneElement* element = entry->element;
  // Copied out of the entry because RemoveJob erases it further down.
  engine::WeakRef<SceneSlot> slot = entry->slot;
  element->TeleportToPosition(sceneController.GetEntryPoint());
  element->RemoveListener(this);
  // This also takes the clues out of the scene's model, so it must run once per finished job.
  std::vector<std::string> clues = sceneController.GetCluesToAssign();
  element->AssignClues(clues);
  // Empty when the view was destroyed during the job; there is then no slot to free.
  if (SceneSlot* held = slot.Get()) held->Free();
  RemoveJob(id);
  // Sent last, when the slot is free and the job is gone, so handlers see the scene ready for the
  // next worker.
  if (eventsEmitter) eventsEmitter->OnClueRevealedOnScene(sceneController, clues);
}

void SceneJobsSubController::FinishAllJobs() {
  // Ids are collected first because finishing a job leads to OnJobFinished, which erases from the
  // jobs vector and would break a loop over it.
  std::vector<int> ids;
  for (const Job& job : jobs) ids.push_back(job.id);
  for (int id : ids) {
    timedjobs::TimedJobPtr job = timedJobsSystem ? timedJobsSystem->Find(id) : nullptr;
    if (job) job->Finish();
  }
}

// ---- visuals ----

std::string SceneVisualSubController::GetVisualPath() const {
  std::string path = ScenesConstants::SCENE_RESOURCES_PATH_FORMAT;
  // Swaps the three characters of the placeholder for the scene's visual suffix: a format
  // "a/{0}_b" with suffix "x" gives "a/x_b". The format must contain "{0}", or replace throws
  // std::out_of_range.
  return path.replace(path.find("{0}"), 3, sceneController.Model().StaticModel().VisualSuffix());
}

// Needs a position bound beforehand. A second call while the view exists does nothing.
void SceneVisualSubController::SpawnView(const std::string& sceneId) {
  if (sceneView.Get()) return;
  engine::GameObject* position = scenePosition.Get();
  if (!position) {
    engine::Log::Error("#Scenes# Tried to spawn view with no position assigned");
    return;
  }
  const std::string path = GetVisualPath();
  // Without a factory the panel gets a null model and its Refresh leaves it unchanged.
  std::shared_ptr<ISceneInfoViewModel> panelModel =
      sceneInfoViewModelFactory ? sceneInfoViewModelFactory->CreateModel(sceneController) : nullptr;
  engine::GameObject* made = position->GetSceneManager().Instantiate(path, position);
  SceneView* view = made ? made->GetComponent<SceneView>() : nullptr;
  if (!view) {
    engine::Log::Error("#Scenes# No scene view template at " + path);
    // The object was created but has no scene view on it, so it is removed instead of being left
    // standing in the world.
    if (made) made->Destroy();
    return;
  }
  sceneView = view;
  view->SetId(sceneId);
  // The order counts: the panel needs its model before Refresh, and Initialize hides the props
  // before SpawnInWorld reveals some of them.
  view->SetData(panelModel);
  view->Initialize();
  view->Refresh();
}

void SceneVisualSubController::DespawnView() {
  if (SceneView* view = sceneView.Get()) view->GetGameObject().Destroy();
  // The position is dropped too, because SpawnSceneById takes a bound position as a sign that the
  // scene is already out.
  scenePosition.Reset();
  sceneView.Reset();
}

// Picks at random among the slots that are not occupied; null when there is no live view or all
// are taken. With slots 0 to 3 and 1 occupied, the choice is among 0, 2 and 3.
SceneSlot* SceneVisualSubController::GetFreeSceneSlot(engine::IRandom& random) const {
  SceneView* view = sceneView.Get();
  if (!view || view->IsDestroyed()) return nullptr;
  std::vector<SceneSlot*> free;
  for (SceneSlot* slot : view->Slots())
    if (!slot->IsOcuppied()) free.push_back(slot);
  if (free.empty()) return nullptr;
  return free[static_cast<size_t>(random.Range(0, static_cast<int>(free.size())))];
}

engine::GameObject* SceneVisualSubController::GetEntryPoint() const {
  SceneView* view = sceneView.Get();
  return view ? view->EntryPoint() : nullptr;
}

// ---- the scene ----

SceneController::~SceneController() = default;

// Only stores the pointers. Call it before Initialize, which hands the panel factory, container
// and emitter on; later changes do not reach parts already built.
void SceneController::InjectDependencies(ISceneSettingsProvider* settings, engine::DiContainer* di,
                                         ISceneJobDurationService* durations, ISceneEventsEmitter* emitter,
                                         ISceneInfoViewModelFactory* panels, ISceneCluesService* clues,
                                         engine::IRandom* rng) {
  settingsProvider = settings;
  container = di;
  jobDurationService = durations;
  eventsEmitter = emitter;
  sceneInfoViewModelFactory = panels;
  cluesService = clues;
  random = rng;
}

void SceneController::Inject(engine::Injector& injector) {
  InjectDependencies(injector.TryResolve<ISceneSettingsProvider>(), &injector.Container(),
                     injector.TryResolve<ISceneJobDurationService>(), injector.TryResolve<ISceneEventsEmitter>(),
                     injector.TryResolve<ISceneInfoViewModelFactory>(), injector.TryResolve<ISceneCluesService>(),
                     injector.TryResolve<engine::IRandom>());
}

void SceneController::Initialize() {
  visualSubController = std::make_unique<SceneVisualSubController>(*this, sceneInfoViewModelFactory);
  sceneJobsController = std::make_unique<SceneJobsSubController>(*this);
  if (container) {
    // The jobs part gets its own injector, made for its type over the same container.
    engine::Injector injector(*container, typeid(SceneJobsSubController));
    sceneJobsController->Inject(injector);
  } else {
    // Without a container there is no timed jobs system, so the scene works but logs an error when
    // a worker should start a job.
    sceneJobsController->InjectDependencies(nullptr, eventsEmitter);
  }
}

void SceneController::Dispose() {
  if (visualSubController) visualSubController->Dispose();
  if (sceneJobsController) sceneJobsController->Dispose();
  // Later calls that need the jobs part check for null and do nothing.
  sceneJobsController.reset();
}

ISceneView* SceneController::View() const { return visualSubController ? visualSubController->View() : nullptr; }

engine::GameObject* SceneController::Position() const {
  return visualSubController ? visualSubController->ScenePosition() : nullptr;
}

// False while the scene has no view, since the slots belong to the view.
bool SceneController::CanReceiveSceneElement() const {
  if (!visualSubController || !visualSubController->View()) return false;
  for (SceneSlot* slot : visualSubController->View()->Slots())
    if (!slot->IsOcuppied()) return true;
  return false;
}

// Returns without a word when no slot is free, so ask CanReceiveSceneElement first if the worker
// must not be left waiting.
void SceneController::ReceiveSceneElement(ISceneElement& element) {
  if (!visualSubController || !sceneJobsController) return;
  SceneSlot* slot = visualSubController->GetFreeSceneSlot(RandomOr(random));
  if (!slot) return;
  sceneJobsController->ReceiveSceneElement(element, *slot);
}

engine::GameObject* SceneController::GetEntryPoint() const {
  return visualSubController ? visualSubController->GetEntryPoint() : nullptr;
}

void SceneController::AddClue(const std::string& type, int32_t quantity) {
  // The weight is read from the settings when the clue is added and stored with it; without
  // settings it is 0.
  const int32_t weight = settingsProvider ? settingsProvider->GetClueWeight(type) : 0;
  model->AddClue(SceneClue{type, weight, quantity});
}

std::vector<std::string> SceneController::GetClueTypes() const {
  std::vector<std::string> types = model->GetClueTypes();
  // Adds the default clue only to the returned copy, so the model stays empty.
  if (types.empty()) types.emplace_back(DEFAULT_CLUE);
  return types;
}

// A type's share of the total weight: with weights 3 and 1 the results are 0.75 and 0.25. A total
// of 0 gives the default clue probability 1 and the others 0, which also avoids dividing by zero.
// A negative weight counts as 0.
float SceneController::GetProbabilityClueType(const std::string& type) const {
  const int32_t total = model->GetTotalCluesWeight();
  if (total <= 0) return type == DEFAULT_CLUE ? 1.0f : 0.0f;
  return static_cast<float>(std::max(model->GetClueWeight(type), 0)) / static_cast<float>(total);
}

int32_t SceneController::MaxDetectivesAssignables() const {
  return settingsProvider ? settingsProvider->GetMaxDetectivesAssignedToScene() : 0;
}

bool SceneController::AssignDetective(int32_t detectiveId) {
  // The limit is checked before the model changes, and the false result is what keeps the
  // detective's own record untouched.
  if (!HasRoomForDetective()) return false;
  model->AssignDetective(detectiveId);
  RefreshView();
  return true;
}

void SceneController::UnassignDetective(int32_t detectiveId) {
  model->UnassignDetective(detectiveId);
  RefreshView();
}

void SceneController::AssignInspector(ISceneInspector* sceneInspector) {
  // The first inspector stays until unassigned; a second is ignored, not swapped in.
  if (!sceneInspector || inspector) return;
  inspector = sceneInspector;
  // The inspector is recorded even when no view is spawned, and is then not moved.
  ISceneView* view = View();
  if (engine::GameObject* point = view ? view->InspectorPoint() : nullptr)
    inspector->MoveToPosition(point->GetTransform().Position(), point->GetTransform().Rotation());
}

void SceneController::UnassignInspector(const std::string& inspectorId) {
  // The id must match, so a late call for another inspector does not remove the current one.
  if (inspector && inspector->Id() == inspectorId) inspector = nullptr;
}

void SceneController::FinishAllJobs() {
  if (sceneJobsController) sceneJobsController->FinishAllJobs();
}

void SceneController::SpawnInWorld() {
  if (!visualSubController) return;
  visualSubController->SpawnView(model->Id());
  // Asks the model, not GetClueTypes of this class, so a scene without clues reveals no prop for
  // the default type. One prop per type is shown, whatever the quantity.
  if (ISceneView* view = View())
    for (const std::string& type : model->GetClueTypes()) view->EnablaRandomClueByType(type);
}

void SceneController::DespawnInWorld() {
  if (visualSubController) visualSubController->DespawnView();
}

void SceneController::BindPosition(engine::GameObject* transform) {
  if (visualSubController) visualSubController->BindPosition(transform);
}

void SceneController::RefreshView() {
  if (ISceneView* view = View()) view->Refresh();
}

// Decides what a finished job yields and takes it from the model. The list is never empty, because
// the default clue steps in.
std::vector<std::string> SceneController::GetCluesToAssign() {
  std::vector<std::string> clues;
  if (cluesService) clues = cluesService->CalculateCluesToGive(*this);
  if (clues.empty()) clues.emplace_back(DEFAULT_CLUE);
  const std::string type = clues.front();
  // Only the first type is removed, by the length of the whole list, so the service is expected to
  // give clues of one type: two entries of "a" remove 2 of "a".
  model->RemoveClue(type, static_cast<int32_t>(clues.size()));
  // Read after the removal, so listeners get the quantity that is left.
  const int remaining = model->GetClueQuantity(type);
  if (eventsEmitter) eventsEmitter->OnRemovedClue(*this, type, remaining);
  RefreshView();
  return clues;
}

float SceneController::GetJobDuration() const {
  // Without a duration service jobs last 0.
  return jobDurationService ? jobDurationService->GetJobDuration(*this) : 0.0f;
}

// ---- the registry ----

ScenesSystem::ScenesSystem(engine::Injector& injector)
    : ScenesSystem(*injector.Resolve<ISceneControllerFactory>(), injector.TryResolve<IScenePositionsService>()) {}

void ScenesSystem::Initialize() {
  // Starts with an empty registry; calling it again would drop the scenes already held.
  scenes = std::make_unique<core::OrderedDictionary<std::string, std::unique_ptr<SceneController>>>();
}

void ScenesSystem::Dispose() {
  // Scenes are disposed while the registry still holds them, and only then destroyed.
  if (scenes)
    for (auto& [id, scene] : *scenes) scene->Dispose();
  scenes.reset();
  scenePositions = nullptr;
  scenePositionsComponent.Reset();
}

IScenePositions* ScenesSystem::Positions() const {
  // For a ScenePositions component the weak reference is used, since the raw pointer would dangle
  // once the bureau is unloaded. The raw pointer serves other implementations of the interface.
  if (!scenePositionsComponent.Empty()) return scenePositionsComponent.Get();
  return scenePositions;
}

ScenesSystemPersistentData ScenesSystem::GeneratePersistentData() {
  ScenesSystemPersistentData data;
  if (!scenes) return data;
  for (const auto& [id, scene] : *scenes) data.scenes.Set(id, scene->GeneratePersistentData());
  return data;
}

// Adds saved scenes to those already registered. One whose id is taken is skipped, so a live scene
// is not overwritten.
void ScenesSystem::LoadPersistendData(const ScenesSystemPersistentData& data) {
  if (!scenes) Initialize();
  for (const auto& [key, record] : data.scenes) {
    if (scenes->Contains(record.id)) {
      engine::Log::Error("#Scenes# The saved scene " + record.id + " is already registered; the saved copy is skipped");
      continue;
    }
    std::unique_ptr<SceneController> scene = sceneControllerFactory.CreateSceneFromPersisntence(record);
    if (!scene) continue;
    // State is loaded before Add, which reads the id from the model and then builds the scene's
    // parts.
    scene->LoadPersistentData(record);
    Add(std::move(scene));
  }
}

// Needs a registry, a scene that is not null and an id not yet in use; both callers check this
// first.
ISceneController* ScenesSystem::Add(std::unique_ptr<SceneController> scene) {
  // Copied before the move, after which the scene can no longer be asked.
  const std::string id = scene->Model().Id();
  SceneController* held = scenes->Set(id, std::move(scene)).get();
  held->Initialize();
  return held;
}

ISceneController* ScenesSystem::CreateScene(const std::string& staticId) {
  if (!scenes) {
    engine::Log::Error("#Scenes# Tried to create a scene before the registry was initialised");
    return nullptr;
  }
  std::unique_ptr<SceneController> scene = sceneControllerFactory.CreateScene(staticId);
  if (!scene) {
    engine::Log::Error("#Scenes# Failed to create scene controller with static " + staticId);
    return nullptr;
  }
  if (scenes->Contains(scene->Model().Id())) {
    engine::Log::Error("#Scenes# The new scene's id " + scene->Model().Id() + " is already taken");
    // The new scene is destroyed on return, and the registered one with that id stays.
    return nullptr;
  }
  return Add(std::move(scene));
}

void ScenesSystem::UpdatePositions() {
  scenePositions = sceneViewService ? sceneViewService->GetScenePositions() : nullptr;
  scenePositionsComponent.Reset();
  // The cast picks the way Positions() answers; when it fails, the weak reference stays empty.
  if (auto* component = dynamic_cast<ScenePositions*>(scenePositions)) scenePositionsComponent = component;
}

SceneController* ScenesSystem::FindController(const std::string& sceneId) {
  if (!scenes) return nullptr;
  auto* held = scenes->Find(sceneId);
  return held ? held->get() : nullptr;
}

void ScenesSystem::SpawnSceneById(const std::string& sceneId) {
  SceneController* scene = FindController(sceneId);
  // A bound position means the scene already has a place, so a repeated call does not reserve a
  // second one.
  if (!scene || scene->Position()) return;
  // The bureau may have loaded without telling the registry.
  if (!Positions()) UpdatePositions();
  IScenePositions* positions = Positions();
  // With no free place the position is null; SpawnView then logs an error and the scene stays
  // registered without a view.
  scene->BindPosition(positions ? positions->GetNextFreePositionForScene(sceneId) : nullptr);
  scene->SpawnInWorld();
}

void ScenesSystem::RemoveScene(const std::string& sceneId) {
  if (!scenes) return;
  auto* held = scenes->Find(sceneId);
  if (!held) return;
  // Ownership is taken out before the entry is removed, so the scene can no longer be found by id
  // while it is disposed, yet lives until this method ends. The reserved place is released by
  // DespawnSceneById, so call that first.
  std::unique_ptr<SceneController> scene = std::move(*held);
  scenes->Remove(sceneId);
  scene->Dispose();
}

// Frees the place and removes the view but keeps the scene registered, so it can be spawned again.
// The place is freed even when the scene itself is not found.
void ScenesSystem::DespawnSceneById(const std::string& sceneId) {
  if (IScenePositions* positions = Positions()) positions->ReleaseScenePositionForSceneId(sceneId);
  if (SceneController* scene = FindController(sceneId)) scene->DespawnInWorld();
}

ISceneController* ScenesSystem::Find(const std::string& sceneId) { return FindController(sceneId); }

// An empty filter matches every scene. The pointers are borrowed and end with the scene's removal.
std::vector<ISceneController*> ScenesSystem::FindScenes(const SceneFilter& filter) {
  std::vector<ISceneController*> out;
  if (!scenes) return out;
  for (auto& [id, scene] : *scenes)
    if (!filter || filter(*scene)) out.push_back(scene.get());
  return out;
}

ISceneController* ScenesSystem::FindFirst(const SceneFilter& filter) {
  if (!scenes) return nullptr;
  for (auto& [id, scene] : *scenes)
    if (!filter || filter(*scene)) return scene.get();
  return nullptr;
}

// Compares the place at this index with the positions bound to the scenes, not with the place
// records. A bad index, a lost place or a missing registry counts as not occupied.
bool ScenesSystem::IsScenePositionOccupied(size_t index) const {
  IScenePositions* positions = Positions();
  if (!positions || !scenes) return false;
  const auto all = positions->Positions();
  if (index >= all.size() || !all[index]) return false;
  for (const auto& [id, scene] : *scenes)
    if (scene->Position() == all[index]) return true;
  return false;
}

}  // namespace zentaro::vexmoor::cases::scenes
