/*
 * Lets events in a scene act on a running game through the game's own services. The scene loader
 * creates the components by the names registered at the end, and Inject then looks up the services
 * they work on. An operation that a scene calls asks ShortcutAllowed first, then checks its
 * pointers, so a service that was not found turns the call into a no-op. The spins and menu
 * components also keep the container and resolve their menu controllers only when an operation
 * needs them.
 */
#include "devtools/shortcuts/GameShortcuts.h"

#include "cases/cases/CasesSystem.h"
#include "cases/inspectors/Inspectors.h"
#include "cases/scenes/SceneUseCases.h"
#include "devtools/shortcuts/EditorShortcuts.h"
#include "economy/improvements/Improvements.h"
#include "game/world/camera/CameraService.h"
#include "kernel/assets/AssetProvider.h"
#include "people/game/alerts/Alerts.h"
#include "platform/input/Keyboard.h"
#include "platform/log/Log.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/render/WorldView.h"
#include "platform/scene/GameObject.h"
#include "platform/system/BuildKind.h"
#include "server/economy/Spins.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/cases/CasePopups.h"
#include "ui/screens/offers/LevelUpPopup.h"
#include "ui/screens/common/MenuControllers.h"
#include "ui/screens/shop/GachaRewardModels.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/engine/zone/Zone.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::editorshortcuts {

using cases::scenes::ISceneController;

namespace {
// Shared by the detective and the test worker operations, so both choose a scene by the same rule.
bool CanReceive(const ISceneController& scene) { return scene.CanReceiveSceneElement(); }
}  // namespace

// ---- detectives ----

void DetectivesShortcuts::Inject(engine::Injector& injector) {
  // Only a null pointer is looked up, so a service handed over earlier through InjectDependencies
  // is kept, and a second Inject changes nothing already found. The other components follow the
  // same rule for their services.
  if (!_scenesSystem) _scenesSystem = injector.TryResolve<cases::scenes::IScenesSystem>();
  if (!_assignDetectiveUseCases)
    _assignDetectiveUseCases = injector.TryResolve<cases::scenes::AssignDetectiveToSceneUseCases>();
}

void DetectivesShortcuts::AssignDetectiveToScene() {
  // The permission check stands first, so a refusal is logged even when a service is absent too.
  if (!ShortcutAllowed("AssignDetectiveToScene") || !_scenesSystem || !_assignDetectiveUseCases) return;
  ISceneController* scene = _scenesSystem->FindFirst(CanReceive);
  if (!scene) return;
  // The use case picks the detective; this call only names the scene, by its own id and not its
  // static id. A false result changes nothing here and is just logged.
  if (!_assignDetectiveUseCases->AssignAvailableDetective(scene->Model().Id()))
    engine::Log::Error("#Shortcuts# Detective not assigned to " + scene->Model().Id() + " scene.");
}

// ---- improvements ----

void ImprovementShortcuts::Inject(engine::Injector& injector) {
  if (!_improvementsSystem) _improvementsSystem = injector.TryResolve<economy::improvements::IImprovementsSystem>();
}

void ImprovementShortcuts::LevelUpImprovement() {
  if (ShortcutAllowed("LevelUpImprovement") && _improvementsSystem)
    _improvementsSystem->LevelUpImprovement(_improvementStaticId, _zoneId);
}

// ---- inspectors ----

void InspectorsShortcuts::Inject(engine::Injector& injector) {
  if (!_scenesSystem) _scenesSystem = injector.TryResolve<cases::scenes::IScenesSystem>();
  if (!_inspectorsSystem) _inspectorsSystem = injector.TryResolve<cases::inspectors::InspectorsSystem>();
}

void InspectorsShortcuts::AssignInspector(const std::string& inspectorId) {
  if (!ShortcutAllowed("AssignInspector") || !_scenesSystem || !_inspectorsSystem) return;
  cases::inspectors::InspectorController* inspector = _inspectorsSystem->FindInspectorById(inspectorId);
  // An unknown id ends here, and so does an inspector who already has a scene: a second call with
  // the same id does not move him.
  if (!inspector || inspector->Model().HasAssociatedScene()) return;
  // When every scene has an inspector the search gives null, and the inspector stays free.
  if (ISceneController* scene =
          _scenesSystem->FindFirst([](const ISceneController& s) { return !s.HasInspectorAssigned(); }))
    inspector->AssignScene(scene->Model().Id());
}

void InspectorsShortcuts::RemoveInspector(const std::string& inspectorId) {
  if (!ShortcutAllowed("RemoveInspector") || !_inspectorsSystem) return;
  cases::inspectors::InspectorController* inspector = _inspectorsSystem->FindInspectorById(inspectorId);
  if (inspector && inspector->Model().HasAssociatedScene()) inspector->RemoveFromScene();
}

// ---- scenes ----

void ScenesShortcuts::Inject(engine::Injector& injector) {
  if (!_scenesSystem) _scenesSystem = injector.TryResolve<cases::scenes::IScenesSystem>();
  if (!_casesSystem) _casesSystem = injector.TryResolve<cases::cases::ICasesSystem>();
  if (!_zonesSystem) _zonesSystem = injector.TryResolve<zentaro::zones::IZonesSystem>();
}

// Turns the static id in _id into a live scene. Several scenes may share a static id; the first
// one the search meets is returned. The null test on the system also covers the callers: a
// non-null result means _scenesSystem is set.
ISceneController* ScenesShortcuts::FirstOfStaticId() const {
  if (!_scenesSystem) return nullptr;
  return _scenesSystem->FindFirst([this](const ISceneController& s) { return s.Model().StaticModel().Id() == _id; });
}

void ScenesShortcuts::CreateCase() {
  if (ShortcutAllowed("CreateCase") && _casesSystem) _casesSystem->CreateCase();
}

void ScenesShortcuts::CreateScene() {
  if (ShortcutAllowed("CreateScene") && _scenesSystem) _scenesSystem->CreateScene(_id);
}

void ScenesShortcuts::RemoveScene() {
  if (ShortcutAllowed("RemoveScene") && _scenesSystem) _scenesSystem->RemoveScene(_id);
}

// Reads _id as a static id and passes on the found scene's own id. DespawnSceneInPosition does no
// such lookup and hands _id over unchanged.
void ScenesShortcuts::SpawnSceneInPosition() {
  if (!ShortcutAllowed("SpawnSceneInPosition")) return;
  if (ISceneController* scene = FirstOfStaticId()) _scenesSystem->SpawnSceneById(scene->Model().Id());
}

void ScenesShortcuts::DespawnSceneInPosition() {
  if (ShortcutAllowed("DespawnSceneInPosition") && _scenesSystem) _scenesSystem->DespawnSceneById(_id);
}

// The order matters: spawning and filling both find the scene by its static id, so it has to be
// created first. If no scene has that id afterwards, both steps do nothing. A clue entry with type
// "dna" and quantity 3 becomes AddClue("dna", 3).
void ScenesShortcuts::CreateSpawnFillScene() {
  if (!ShortcutAllowed("CreateSpawnFillScene")) return;
  CreateScene();
  SpawnSceneInPosition();
  // The scene takes each clue's weight from its own settings.
  if (ISceneController* scene = FirstOfStaticId())
    for (const SceneClue& clue : _scenesClues) scene->AddClue(clue.type, clue.quantity);
}

void ScenesShortcuts::SceneReceiveElement() {
  if (!ShortcutAllowed("SceneReceiveElement") || !_scenesSystem) return;
  ISceneController* scene = _scenesSystem->FindFirst(CanReceive);
  if (!scene) return;
  // The worker is stored before the scene gets it, because the scene keeps a reference. The vector
  // holds unique_ptrs, so its growth moves the pointers but not the workers, and earlier
  // references stay valid. Workers live as long as this component.
  elements_.push_back(std::make_unique<SceneElementTest>());
  scene->ReceiveSceneElement(*elements_.back());
}

void ScenesShortcuts::RefreshCase() {
  if (!ShortcutAllowed("RefreshCase") || !_zonesSystem) return;
  // The cast gives null both when no such zone is found and when it has another controller type;
  // either way nothing is refreshed.
  if (auto* office = dynamic_cast<zones::domain::OfficeController*>(_zonesSystem->Find("OFFICE"))) office->RefreshBoard();
}

// ---- spins ----

void SpinsShortcuts::Inject(engine::Injector& injector) {
  if (!_spinsSystem) _spinsSystem = injector.TryResolve<spins::ISpinsSystem>();
  _container = &injector.Container();
}

void SpinsShortcuts::ClaimSpin(const std::string& spinId) {
  if (!ShortcutAllowed("ClaimSpin") || !_spinsSystem) return;
  // A local copy lets the callback capture the container and not this component, so it never
  // touches the component's fields. The container itself must outlive a pending claim.
  engine::DiContainer* container = _container;
  _spinsSystem->ClaimSpin(
      spinId,
      [container](const std::vector<zentaro::core::GachaPrizesModel>& prizes) {
        // Looked up when the prizes arrive, not when the claim is sent. Without a menu controller
        // the prizes are simply not shown.
        if (auto* gacha = container ? container->TryResolve<ui::GachaMenuController>() : nullptr) gacha->ShowPrizes(prizes);
      },
      [] {});
}

// ---- menus ----

void UIShortcuts::Inject(engine::Injector& injector) {
  if (!_uiSystem) _uiSystem = injector.TryResolve<ui::VexmoorUISystem>();
  _container = &injector.Container();
}

void UIShortcuts::Update(float) {
  // The build test comes before the key test, so in a release build F6 never reaches
  // ShortcutAllowed and logs nothing.
  if (engine::IsDeveloperBuild() && engine::input::Keyboard::Default().GetKeyDown(engine::input::eKey::F6))
    ToggleGachaMenu();
}

void UIShortcuts::ShowHideUI() {
  if (ShortcutAllowed("ShowHideUI") && _uiSystem) _uiSystem->ShowHideUI();
}

// Serves controllers whose Show takes no arguments. A controller that has no MenuBase yet counts
// as hidden and is shown. The template body is in this source file, so only code here can
// instantiate it.
template <class TController>
void UIShortcuts::Toggle(const char* operation) {
  if (!ShortcutAllowed(operation) || !_container) return;
  TController* controller = _container->TryResolve<TController>();
  if (!controller) return;
  if (controller->MenuBase() && controller->MenuBase()->IsVisible)
    controller->HideMenu();
  else
    controller->Show();
}

void UIShortcuts::ToggleCaseCompletionMenu() { Toggle<ui::CaseCompletionMenuController>("ToggleCaseCompletionMenu"); }
// Cannot go through Toggle, since this controller's Show needs the list of cards and it is closed
// with Hide.
void UIShortcuts::ToggleGachaMenu() {
  if (!ShortcutAllowed("ToggleGachaMenu") || !_container) return;
  auto* controller = _container->TryResolve<ui::GachaMenuController>();
  if (!controller) return;
  if (controller->MenuBase() && controller->MenuBase()->IsVisible) {
    controller->Hide();
    return;
  }
  // The five demo cards, drawn with the game's pictures and colours.
  ui::GachaRewardLooks looks;
  looks.assets = _container->TryResolve<zentaro::core::assets::IAssetProvider>();
  looks.colors = _container->TryResolve<zones::Secondary::IColorLibrary>();
  controller->Show(ui::TestGachaRewardWidgetModelService(looks).GetRewardWidgetModels({}));
}
void UIShortcuts::ToggleLevelUpPopup() { Toggle<ui::LevelUpPopupController>("ToggleLevelUpPopup"); }
void UIShortcuts::ToggleStageCompletionMenu() {
  Toggle<ui::StageCompletionMenuController>("ToggleStageCompletionMenu");
}

// ---- alerts ----

void AlertsShortCuts::Inject(engine::Injector& injector) {
  if (!_alertsSystem) _alertsSystem = injector.TryResolve<alerts::IAlertsSystem>();
  if (!_zonesAlertsUseCases) _zonesAlertsUseCases = injector.TryResolve<alerts::ZonesAlertsUseCases>();
  if (!_cameraSystem) _cameraSystem = injector.TryResolve<cameramanager::ICameraService>();
}

void AlertsShortCuts::HideAlerts() {
  if (!ShortcutAllowed("HideAlerts") || !_cameraSystem) return;
  engine::Camera* camera = _cameraSystem->Camera();
  if (!camera) return;
  engine::GameObject& object = camera->GetGameObject();
  // The culling component is added on the first call and reused later, so repeated calls only
  // write the same mask again.
  engine::CameraCullingMask* culling = object.GetComponent<engine::CameraCullingMask>();
  if (!culling) culling = &object.AddComponent<engine::CameraCullingMask>();
  culling->cullingMask = _hideAlertsMask;
}

void AlertsShortCuts::ShowAlert(const std::string&) {
  if (ShortcutAllowed("ShowAlert") && _zonesAlertsUseCases) _zonesAlertsUseCases->UpdateUpgradableAlerts();
}

// Takes away the alert of the named zone only, while ShowAlert refreshes without looking at the
// name.
void AlertsShortCuts::HideAlert(const std::string& zoneId) {
  if (ShortcutAllowed("HideAlert") && _alertsSystem) _alertsSystem->RemoveAlert(alerts::eAlert::UPGRADABLE, zoneId);
}

// The strings are the names under which components are registered, so they have to agree with the
// scene data, including the capital C in "AlertsShortCuts". Components without a reader take no
// fields from the scene.
void RegisterGameShortcutsComponents(engine::ComponentRegistry& registry) {
  registry.Register<DetectivesShortcuts>("DetectivesShortcuts");
  registry.Register<ImprovementShortcuts>("ImprovementShortcuts", [](ImprovementShortcuts& c, const engine::FieldReader& f) {
    f.Read("_zoneId", c._zoneId);
    f.Read("_improvementStaticId", c._improvementStaticId);
  });
  registry.Register<InspectorsShortcuts>("InspectorsShortcuts");
  registry.Register<ScenesShortcuts>("ScenesShortcuts", [](ScenesShortcuts& c, const engine::FieldReader& f) {
    f.Read("_id", c._id);
    // The clues are a list of objects, so they are read from the raw JSON. A missing or non-array
    // list leaves _scenesClues empty, with _id already read.
    const nlohmann::json& fields = f.Fields();
    const auto clues = fields.find("_scenesClues");
    if (clues == fields.end() || !clues->is_array()) return;
    for (const nlohmann::json& entry : *clues) {
      if (!entry.is_object()) continue;
      SceneClue clue;
      // Types are tested before each get, because the JSON library throws on a mismatch such as a
      // number read as a string.
      if (auto type = entry.find("type"); type != entry.end() && type->is_string()) clue.type = type->get<std::string>();
      if (auto weight = entry.find("weight"); weight != entry.end() && weight->is_number_integer())
        clue.weight = weight->get<int32_t>();
      // Only whole JSON integers count: 3 is taken, while 3.0 or "3" leaves the quantity at 0.
      if (auto quantity = entry.find("quantity"); quantity != entry.end() && quantity->is_number_integer())
        clue.quantity = quantity->get<int32_t>();
      // An entry without a type is dropped; one with only the type "dna" is kept with weight 0 and
      // quantity 0.
      if (!clue.type.empty()) c._scenesClues.push_back(std::move(clue));
    }
  });
  registry.Register<SpinsShortcuts>("SpinsShortcuts");
  registry.Register<UIShortcuts>("UIShortcuts");
  registry.Register<AlertsShortCuts>("AlertsShortCuts", [](AlertsShortCuts& c, const engine::FieldReader& f) {
    // The mask is the names of the layers that stay drawn.
    std::vector<std::string> layers;
    f.Read("_hideAlertsMask", layers);
    // Starts from zero and adds one layer at a time: layers with masks 1 and 32 give 33. An empty
    // list leaves 0, so no layer is kept.
    c._hideAlertsMask = 0;
    for (const std::string& layer : layers) c._hideAlertsMask |= engine::physics::LayerMask({layer});
  });
}

}  // namespace zentaro::vexmoor::editorshortcuts
