/*
 * Joins the scene registry to the detectives, the cases, the scripts and the taps of the player.
 * An assignment is stored twice, on the scene and on the detective, so the methods here change
 * both sides together. Cases work through a wrapper that looks its scene up by id, while script
 * commands act on the first scene in the registry. Systems are held as plain pointers that may be
 * null, and a missing one turns the call into a no-op, a false result or a logged warning.
 */
#include "cases/scenes/SceneUseCases.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "zones/engine/zone/ZoneViews.h"

namespace zentaro::vexmoor::cases::scenes {

// ---- detectives on scenes ----

bool AssignDetectiveToSceneUseCases::TryAssignDetectiveToScene(detectives::IDetectiveController& detective,
                                                               ISceneController& scene) {
  // The scene goes first because it can refuse when it has no room. Asking it before touching the
  // detective means a refusal leaves both sides unchanged.
  if (!scene.AssignDetective(detective.GetDetectiveModel().DetectiveId())) return false;
  detective.AssignScene(scene.Model().Id());
  return true;
}

bool AssignDetectiveToSceneUseCases::AssignAvailableDetective(const std::string& sceneId) {
  ISceneController* scene = scenesSystem ? scenesSystem->Find(sceneId) : nullptr;
  if (!scene || !detectivesSystem) return false;
  // The detective is looked for only after the scene is known to exist. A detective who is then
  // refused by a full scene stays free, and no second one is tried.
  detectives::IDetectiveController* detective = detectivesSystem->FindFirst(&DetectiveReadyToAssignScene);
  return detective && TryAssignDetectiveToScene(*detective, *scene);
}

bool AssignDetectiveToSceneUseCases::UnassignDetective(const std::string& sceneId) {
  if (!detectivesSystem || !scenesSystem) return false;
  detectives::IDetectiveController* detective = detectivesSystem->FindFirst(
      [&](const detectives::IDetectiveController& d) { return d.GetDetectiveModel().SceneId() == sceneId; });
  // Both sides are found before either is changed, so a missing scene cannot leave the detective
  // half removed.
  ISceneController* scene = scenesSystem->Find(sceneId);
  if (!detective || !scene) return false;
  scene->UnassignDetective(detective->GetDetectiveModel().DetectiveId());
  detective->UnassignScene();
  return true;
}

void AssignDetectiveToSceneUseCases::AssignFreeDetectivesToScenes() {
  if (!detectivesSystem || !scenesSystem) return;
  auto free = detectivesSystem->FindDetectives(&DetectiveReadyToAssignScene);
  if (free.empty()) return;
  auto scenes = scenesSystem->FindScenes([](const ISceneController&) { return true; });
  if (scenes.empty()) return;
  // Starts on the last index so that the first step wraps to 0. With 3 scenes the cursor goes 2,
  // then 0, 1, 2, 0 for four detectives. It moves on even when a scene refuses, so that detective
  // stays free in this pass.
  size_t cursor = scenes.size() - 1;
  for (detectives::IDetectiveController* detective : free) {
    cursor = (cursor + 1) % scenes.size();
    TryAssignDetectiveToScene(*detective, *scenes[cursor]);
  }
}

// ---- the case's view of a scene ----

void CaseSceneWrapper::AddClue(const std::string& clueType, int32_t amount) {
  if (ISceneController* scene = Scene()) scene->AddClue(clueType, amount);
}

void CaseSceneWrapper::Show() {
  if (scenesSystem) scenesSystem->SpawnSceneById(id);
}

void CaseSceneWrapper::Destroy() {
  if (!scenesSystem) return;
  // Despawning comes before removal because it finds the scene through the registry; after
  // RemoveScene the lookup by id would fail and the view would not be reached.
  scenesSystem->DespawnSceneById(id);
  scenesSystem->RemoveScene(id);
}

void CaseSceneWrapper::UnassignDetectives() {
  ISceneController* scene = Scene();
  if (!scene) return;
  // Jobs are finished while the detectives are still assigned, so their clues are handed out
  // before the links are cut.
  scene->FinishAllJobs();
  // A copy, because UnassignDetective edits the scene's list while this loop runs.
  const std::vector<int32_t> assigned = scene->Model().AssignedDetectives();
  for (int32_t detectiveId : assigned) {
    if (detectivesSystem)
      if (detectives::IDetectiveController* detective = detectivesSystem->FindDetectiveById(detectiveId))
        detective->UnassignScene();
    // Runs even when the detective cannot be found, so the scene does not keep an id that no
    // longer leads to anyone.
    scene->UnassignDetective(detectiveId);
  }
}

void CaseSceneWrapper::UnassignInspector() {
  ISceneController* scene = Scene();
  if (!scene || !scene->Inspector() || !inspectorsSystem) return;
  // The removal goes through the inspectors system rather than straight to the scene, so without
  // that system the inspector stays.
  inspectorsSystem->RemoveInspectorFromScene(scene->Inspector()->Id());
}

std::unique_ptr<cases::ICaseScene> StageSceneWrapperFactory::Wrap(ISceneController* scene) {
  // An unknown id, a failed creation and a missing registry all end here as null, so callers must
  // check the result.
  if (!scene) return nullptr;
  return std::make_unique<CaseSceneWrapper>(scenesSystem, detectivesSystem, inspectorsSystem, *scene);
}

std::unique_ptr<cases::ICaseScene> StageSceneWrapperFactory::CreateCaseSceneByStaticId(const std::string& sceneStaticId) {
  return Wrap(scenesSystem ? scenesSystem->CreateScene(sceneStaticId) : nullptr);
}

std::unique_ptr<cases::ICaseScene> StageSceneWrapperFactory::CreateCaseSceneById(const std::string& id) {
  return Wrap(scenesSystem ? scenesSystem->Find(id) : nullptr);
}

// ---- script commands ----

engine::GameObject* SceneCameraCenterTxtCommand::GetSceneLockElement() const {
  ISceneController* scene = GetFirstSceneController();
  ISceneView* view = scene ? scene->View() : nullptr;
  return view ? &view->ViewObject() : nullptr;
}

engine::Routine SceneCameraCenterTxtCommand::Process() {
  if (engine::GameObject* target = GetSceneLockElement(); target && cameraService)
    cameraService->CenterOn(target->GetTransform().Position(), LOCK_DURATION);
  else
    engine::Log::Warning("#Scenes# SCENE_CAMERA_CENTER found no spawned scene");
  // The wait also runs when nothing was centred, so the script keeps the same timing: 1.5 + 0.1 =
  // 1.6 seconds.
  co_await engine::WaitSeconds{LOCK_DURATION + 0.1f};
}

std::string SceneFilterTxtCommand::GetSceneFilterName() const {
  ISceneController* scene = GetFirstSceneController();
  ISceneView* view = scene ? scene->View() : nullptr;
  return view ? view->ViewObject().Name() : std::string();
}

engine::Routine SceneFilterTxtCommand::Process() {
  const std::string name = GetSceneFilterName();
  // An empty name stands for no view, so a view object without a name also ends in the warning.
  if (!name.empty() && selectService)
    selectService->Lock(name);
  else
    engine::Log::Warning("#Scenes# SCENE_FILTER found no spawned scene");
  co_await engine::NextFrame{};
}

std::optional<engine::Vector3> ScenePointTxtCommand::GetScenePointerPos() const {
  ISceneController* scene = GetFirstSceneController();
  // Uses the reserved place, not the view, so this works for a scene whose place is bound but
  // whose view failed to spawn.
  engine::GameObject* position = scene ? scene->Position() : nullptr;
  if (!position) return std::nullopt;
  return position->GetTransform().Position();
}

engine::Routine ScenePointTxtCommand::Process() {
  if (auto point = GetScenePointerPos(); point && worldPointerService)
    worldPointerService->ShowWorldPointer(*point);
  else
    engine::Log::Warning("#Scenes# SCENE_POINT found no placed scene");
  co_await engine::NextFrame{};
}

VexmoorSelectServiceEventsListener::VexmoorSelectServiceEventsListener(engine::Injector& injector)
    : VexmoorSelectServiceEventsListener(nullptr, nullptr, nullptr, nullptr) {
  // Keeps the injector for later lookups; all four pointers start null and are filled by Resolve.
  this->injector = injector;
}

void VexmoorSelectServiceEventsListener::Resolve() {
  // The select service is made with the game root, before the zones and scenes it routes to.
  if (!injector) return;
  // Each pointer is looked up only while it is null, so what is still missing at one tap is tried
  // again at the next.
  if (!zonesListenerProxy) zonesListenerProxy = injector->TryResolve<zentaro::zones::IZonesEventsListenerProxy>();
  if (!zonesSystem) zonesSystem = injector->TryResolve<zentaro::zones::IZonesSystem>();
  if (!scenesSystem) scenesSystem = injector->TryResolve<IScenesSystem>();
  if (!selectSceneUseCase) selectSceneUseCase = injector->TryResolve<SelectSceneUseCases>();
}

void VexmoorSelectServiceEventsListener::OnSceneObjectSelected(engine::GameObject& sceneObject) {
  Resolve();
  if (auto* zoneView = sceneObject.GetComponent<zentaro::zones::IZoneView>()) {
    zentaro::zones::ZoneController* zone = zonesSystem ? zonesSystem->Find(zoneView->Id()) : nullptr;
    if (zone && zonesListenerProxy) zonesListenerProxy->OnZoneClicked(*zone);
    // A zone view ends the routing even when its zone is not found, so the tap does not fall
    // through to a scene view on the same object.
    return;
  }
  if (auto* sceneView = sceneObject.GetComponent<ISceneView>()) {
    ISceneController* scene = scenesSystem ? scenesSystem->Find(sceneView->Id()) : nullptr;
    if (scene && selectSceneUseCase) selectSceneUseCase->OnSceneClicked(*scene);
  }
}

void VexmoorSelectModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::ISelectServiceEventsListener>().To<VexmoorSelectServiceEventsListener>();
}

}  // namespace zentaro::vexmoor::cases::scenes
