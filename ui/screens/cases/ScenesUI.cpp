/*
 * Supplies what a menu shows of one scene and carries out its commands: sending a detective,
 * calling one back and moving the camera. UIScenesService finds the scene by id and builds models
 * that keep a SceneRef rather than a controller pointer. The models ask that reference again at
 * each read and fall back to 0, empty text or null when the scene is gone. Collaborators that are
 * still null are taken from the injector on first use, so each public service method calls Resolve
 * before it touches them.
 */
#include "ui/screens/cases/ScenesUI.h"

#include <cmath>

#include "cases/inspectors/Inspectors.h"
#include "cases/scenes/SceneUseCases.h"
#include "cases/scenes/SceneViews.h"
#include "cases/scenes/Scenes.h"
#include "game/root/Settings.h"
#include "kernel/assets/AssetProvider.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/screens/cases/InspectorsItemsUI.h"

namespace zentaro::vexmoor::ui {

using cases::inspectors::InspectorController;
using cases::scenes::ISceneController;

// ---- UIScenesFormatService ------------------------------------------------------------

std::string UIScenesFormatService::GetSceneTitle(const std::string& sceneId) {
  lazy_.Once([this](engine::Injector& in) {
    // A system given to the constructor is kept; the injector is asked only when there is none.
    if (!_scenesSystem) _scenesSystem = in.TryResolve<cases::scenes::IScenesSystem>();
  });
  ISceneController* scene = _scenesSystem ? _scenesSystem->Find(sceneId) : nullptr;
  // An unknown scene gives an empty title. Otherwise the text comes from the scene's static data
  // key, not from its id.
  return scene ? core::Texts::Get(scene->Model().StaticModel().LocalizationKey(), SHEET) : std::string();
}

// ---- Models ---------------------------------------------------------------------------

SpritePtr SceneClueWidgetModel::ClueIcon() {
  // The type is put into the pattern as it stands, so each clue type needs a sprite whose name
  // ends in exactly that string.
  return core::assets::SpriteToShow(_assetProvider, game::FormatWith(SPRITE_FORMAT, _clueType));
}

std::string SceneClueWidgetModel::ClueLabel() {
  const ISceneController* scene = _sceneController.Get();
  if (!scene) return std::string();
  const float chance = scene->GetProbabilityClueType(_clueType);
  // Cutting instead of rounding keeps an uncertain clue from reading as certain: 0.999 becomes
  // 99.9 and shows "99%".
  return std::to_string(static_cast<int>(std::trunc(chance * 100.0f))) + "%";
}

int DetectiveInfoModel::AssignedDetectives() {
  const ISceneController* scene = _scene.Get();
  return scene ? scene->AssignedDetectivesCount() : 0;
}

int DetectiveInfoModel::MaxDetectives() {
  const ISceneController* scene = _scene.Get();
  return scene ? scene->MaxDetectivesAssignables() : 0;
}

// The scene's own inspector serves only for its id; the controller with level and texts comes from
// the inspectors system. The result is null when the scene is gone, its slot is empty, the system
// is missing or the id is unknown, and each getter below has to test for that.
const InspectorController* InspectorAssignationWidgetModel::Inspector() const {
  const ISceneController* scene = _scene.Get();
  const auto* onScene = scene ? scene->Inspector() : nullptr;
  if (!onScene || !_inspectorsSystem) return nullptr;
  return _inspectorsSystem->FindInspectorById(onScene->Id());
}

// Asks the scene and not Inspector(), so it can be true while the name is empty, for example when
// there is no inspectors system.
bool InspectorAssignationWidgetModel::IsInspectorAssigned() {
  const ISceneController* scene = _scene.Get();
  return scene && scene->HasInspectorAssigned();
}

std::string InspectorAssignationWidgetModel::InspectorName() {
  const InspectorController* inspector = Inspector();
  return inspector ? game::InspectorsSharedUtils::GetInspectorName(InspectorTexts(*inspector)) : std::string();
}

std::string InspectorAssignationWidgetModel::InpectorDescription() {
  const InspectorController* inspector = Inspector();
  return inspector ? game::InspectorsSharedUtils::GetInspectorDescription(InspectorTexts(*inspector)) : std::string();
}

std::string InspectorAssignationWidgetModel::InspectorLevel() {
  const InspectorController* inspector = Inspector();
  return inspector ? core::IntExtensions::ToDotSeparated(inspector->Model().Level()) : std::string();
}

SpritePtr InspectorAssignationWidgetModel::InspectorPortrait() {
  const InspectorController* inspector = Inspector();
  // The provider is dereferenced in the call below, so it needs its own test here.
  if (!inspector || !_assetProvider) return nullptr;
  return game::InspectorsSharedUtils::GetInspectorPortraitSprite(InspectorTexts(*inspector), *_assetProvider);
}

ClueModels SceneSummaryWidgetModel::ClueWidgetModels() {
  // The service is asked at every read, so the rows follow the clue types the scene has at that
  // moment.
  return s_.uiScenesService ? s_.uiScenesService->GetCluesGenerationPercentage(_scene.Id()) : ClueModels{};
}

std::shared_ptr<IInspectorAssignationWidgetModel> SceneSummaryWidgetModel::InspectorAssignationWidgetModel() {
  // The ui:: prefix is needed: inside this class the bare name means this method, which hides the
  // type.
  return std::make_shared<ui::InspectorAssignationWidgetModel>(s_.inspectorsSystem, s_.assetProvider, _scene);
}

std::string InfoSceneMenuModel::SceneId() { return _scene.Id(); }

std::string InfoSceneMenuModel::MenuTitle() {
  return _uiScenesFormatService ? _uiScenesFormatService->GetSceneTitle(SceneId()) : std::string();
}

// ---- UIScenesService ------------------------------------------------------------------

void UIScenesService::Resolve() {
  // Fields already assigned win over the injector. Whatever cannot be resolved stays null, which
  // is why the methods below test each pointer before use.
  lazy_.Once([this](engine::Injector& in) {
    if (!_scenesSystem) _scenesSystem = in.TryResolve<cases::scenes::IScenesSystem>();
    if (!assignDetectiveUseCase) assignDetectiveUseCase = in.TryResolve<cases::scenes::AssignDetectiveToSceneUseCases>();
    if (!_cameraSystem) _cameraSystem = in.TryResolve<cases::Secondary::ICameraService>();
    if (!_uiScenesFormatService) _uiScenesFormatService = in.TryResolve<IUIScenesFormatService>();
    if (!_inspectorsSystem) _inspectorsSystem = in.TryResolve<cases::inspectors::InspectorsSystem>();
    if (!_assetProvider) _assetProvider = in.TryResolve<core::assets::IAssetProvider>();
  });
}

bool UIScenesService::AssignDetectiveToScene(const std::string& sceneId) {
  Resolve();
  // False also covers a missing use case, so callers cannot tell that from a refused assignment.
  return assignDetectiveUseCase && assignDetectiveUseCase->AssignAvailableDetective(sceneId);
}

bool UIScenesService::UnassignDetectiveToScene(const std::string& sceneId) {
  Resolve();
  return assignDetectiveUseCase && assignDetectiveUseCase->UnassignDetective(sceneId);
}

std::shared_ptr<IInfoSceneMenuModel> UIScenesService::CreateInfoSceneMenuModel(const std::string& sceneId) {
  Resolve();
  ISceneController* scene = _scenesSystem ? _scenesSystem->Find(sceneId) : nullptr;
  // The lookup only turns away unknown ids. The models get a SceneRef instead of this pointer, so
  // they may outlive the scene.
  if (!scene) return nullptr;
  // The models keep this service as a raw pointer and call it for clue rows, so it has to outlive
  // them.
  SceneModelServices services{this, _uiScenesFormatService, _inspectorsSystem, _assetProvider};
  const SceneRef held(_scenesSystem, sceneId);
  return std::make_shared<InfoSceneMenuModel>(held, std::make_shared<SceneSummaryWidgetModel>(services, held),
                                              std::make_shared<DetectiveInfoModel>(held), _uiScenesFormatService);
}

ClueModels UIScenesService::GetCluesGenerationPercentage(const std::string& sceneId) {
  Resolve();
  ClueModels rows;
  ISceneController* scene = _scenesSystem ? _scenesSystem->Find(sceneId) : nullptr;
  // An empty list therefore means either an unknown scene or one without clue types.
  if (!scene) return rows;
  for (const std::string& type : scene->GetClueTypes())
    rows.push_back(std::make_shared<SceneClueWidgetModel>(_assetProvider, SceneRef(_scenesSystem, sceneId), type));
  return rows;
}

std::string UIScenesService::GetFirstSceneId() {
  Resolve();
  // The predicate accepts everything, so the system's own order decides which scene is first.
  ISceneController* first = _scenesSystem ? _scenesSystem->FindFirst([](const ISceneController&) { return true; }) : nullptr;
  return first ? first->Model().Id() : std::string();
}

// The target is worked out now, but the camera moves only when the returned sequence runs.
Sequence UIScenesService::CenterCameraOnScene(const std::string& sceneId) {
  Resolve();
  ISceneController* scene = _scenesSystem ? _scenesSystem->Find(sceneId) : nullptr;
  cases::scenes::ISceneView* view = scene ? scene->View() : nullptr;
  engine::GameObject* zoomPoint = view ? view->ZoomPoint() : nullptr;
  // Held weakly because the zoom point may be destroyed before the callback runs; the move is then
  // skipped.
  engine::WeakRef<engine::GameObject> target(zoomPoint);
  cases::Secondary::ICameraService* camera = _cameraSystem;
  Sequence s = engine::tween::NewSequence();
  s.AppendCallback([camera, target] {
    if (engine::GameObject* point = target.Get(); point && camera)
      camera->CenterOn(point->GetTransform().Position(), CAMERA_MOVE_SECONDS);
  });
  // Added even when there is nothing to move to, so steps chained after the sequence start half a
  // second later in either case.
  s.AppendInterval(CAMERA_MOVE_SECONDS);
  return s;
}

}  // namespace zentaro::vexmoor::ui
