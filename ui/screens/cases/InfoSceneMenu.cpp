/*
 * Runs the menu of a single scene. The controller gets a model for a scene id, the menu hands its
 * parts to the summary and detectives widgets, and their clicks travel back through listener
 * pointers to the controller, which calls the scenes service and refreshes the menu. Setup,
 * subscription, refresh and teardown pass from the menu down to the same child widgets, so a new
 * child has to be added to each of those steps. Game events enter through the menu's On handlers,
 * which refresh the summary or close the menu.
 */
#include "ui/screens/cases/InfoSceneMenu.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/screens/cases/InspectorsItemsMenus.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {

using engine::FieldReader;

// ---- Inspector slot -------------------------------------------------------------------

void InspectorSlotState::SubscribeToEventsInternal() {
  auto* button = _assignButton.Get();
  if (!button) return;
  // The click handler holds a weak reference and not this, so a click that arrives after the state
  // is destroyed finds null and does nothing.
  engine::WeakRef<InspectorSlotState> self(this);
  listener_ = button->onClick.AddListener([self] {
    // The listener is read at the click, so one set or replaced after the subscription is the one
    // that gets called.
    if (auto* state = self.Get(); state && state->_listener) state->_listener->OnAssignInspectorButtonClicked();
  });
}

void InspectorSlotState::UnSubscribeToEventsInternal() {
  if (auto* button = _assignButton.Get(); button && listener_) button->onClick.RemoveListener(listener_);
  // Zero stands for not subscribed. The reset makes a second call harmless, as there is no id left
  // to remove.
  listener_ = 0;
}

void InspectorAssignedState::Refresh(bool) {
  // Without data the labels keep what they last showed.
  if (!_data) return;
  if (auto* portrait = _inspectorPortrait.Get()) portrait->sprite = _data->InspectorPortrait();
  SetText(_inspectorNameLabel, _data->InspectorName());
  SetText(_inspectorDescriptionLabel, _data->InpectorDescription());
  SetText(_inspectorLevelLabel, _data->InspectorLevel());
}

// Picks the state by the model's present answer, so assigning or removing an inspector switches
// between the two at the next read. With no data there is no state to show.
IStateWidget* InspectorAssignationWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  if (_data->IsInspectorAssigned()) return _inspectorAssignedState.Get();
  return _inspectorUnassignedState.Get();
}

// ---- Summary and detectives -----------------------------------------------------------

void SceneSummaryWidget::SetDataInternal(const std::shared_ptr<ISceneSummaryWidgetModel>& model) {
  // A null model is ignored: the children keep the data they had.
  if (!model) return;
  // The displayer's SetData despawns the old rows and spawns one per clue model, so the rows match
  // this model from the start.
  if (auto* clues = _cluesDisplayer.Get()) clues->SetData(model->ClueWidgetModels());
  if (auto* slot = _inspectorAssignationWidget.Get()) slot->SetData(model->InspectorAssignationWidgetModel());
}

void SceneSummaryWidget::SetListenerInternal(ISceneSummaryWidgetEventsListener* listener) {
  // The slot takes the same listener, so its assign button reports straight to it and the summary
  // forwards nothing itself.
  if (auto* slot = _inspectorAssignationWidget.Get()) slot->SetListener(listener);
}

// Keeps the clue rows that are there and has them read again. It can't drop a row or add one;
// RefreshDataDespawnAndSpawnClueWidgets is for that.
void SceneSummaryWidget::Refresh(bool refreshInstantly) {
  if (auto* clues = _cluesDisplayer.Get()) clues->Refresh(refreshInstantly);
  if (auto* slot = _inspectorAssignationWidget.Get()) slot->Refresh(refreshInstantly);
}

void SceneSummaryWidget::RefreshDataDespawnAndSpawnClueWidgets() {
  // Asks the stored model for its clue list again, so the menu needs no new model when a clue type
  // runs out. The inspector slot is left alone.
  if (auto* clues = _cluesDisplayer.Get(); clues && _data) clues->SetData(_data->ClueWidgetModels());
}

void SceneSummaryWidget::InitializeInternal() {
  InitializeRef(_cluesDisplayer);
  InitializeRef(_inspectorAssignationWidget);
}

void SceneSummaryWidget::DisposeInternal() {
  DisposeRef(_cluesDisplayer);
  DisposeRef(_inspectorAssignationWidget);
}

void SceneSummaryWidget::SubscribeToEventsInternal() {
  // Just the inspector slot is subscribed here; the clue rows hold an image and a label and no
  // button.
  if (auto* slot = _inspectorAssignationWidget.Get()) slot->SubscribeToEvents();
}

void SceneSummaryWidget::UnSubscribeToEventsInternal() {
  if (auto* slot = _inspectorAssignationWidget.Get()) slot->UnSubscribeToEvents();
}

// The slash belongs to the second label: 2 detectives of at most 5 are written as "2" and "/5".
void DetectivesAssignationWidget::Refresh(bool) {
  if (!_data) return;
  SetText(_assignedDectectivesLabel, std::to_string(_data->AssignedDetectives()));
  SetText(_maxDectectivesLabel, "/" + std::to_string(_data->MaxDetectives()));
}

void DetectivesAssignationWidget::SubscribeToEventsInternal() {
  // Both buttons share this weak reference, for the same reason as in the inspector slot: the
  // handler may be called after the widget is gone.
  engine::WeakRef<DetectivesAssignationWidget> self(this);
  if (auto* b = _assignDetectiveButton.Get())
    assignListener_ = b->onClick.AddListener([self] {
      if (auto* w = self.Get(); w && w->_listener) w->_listener->DetectiveAssignPressed();
    });
  if (auto* b = _unassignDetectiveButton.Get())
    unassignListener_ = b->onClick.AddListener([self] {
      if (auto* w = self.Get(); w && w->_listener) w->_listener->DetectiveUnassignPressed();
    });
}

void DetectivesAssignationWidget::UnSubscribeToEventsInternal() {
  // Each id is tested by itself, since either button may be absent and then never gave one.
  if (auto* b = _assignDetectiveButton.Get(); b && assignListener_) b->onClick.RemoveListener(assignListener_);
  if (auto* b = _unassignDetectiveButton.Get(); b && unassignListener_) b->onClick.RemoveListener(unassignListener_);
  assignListener_ = unassignListener_ = 0;
}

// ---- Menu -----------------------------------------------------------------------------

void InfoSceneMenu::SetDataInternal(const std::shared_ptr<IInfoSceneMenuModel>& model) {
  if (!model) return;
  // The title is written here and not in Refresh, so it changes only with a new model.
  SetText(_titleLabel, model->MenuTitle());
  if (auto* w = _sceneSummaryWidget.Get()) w->SetData(model->SceneSummaryModel());
  if (auto* w = _detectivesAssignationWidget.Get()) w->SetData(model->DetectiveModel());
}

// One listener serves both children, each taking it as the narrower interface it knows. The menu
// doesn't stand in the path of their clicks.
void InfoSceneMenu::SetListenerInternal(IInfoSceneMenuEventsListener* listener) {
  if (auto* w = _sceneSummaryWidget.Get()) w->SetListener(listener);
  if (auto* w = _detectivesAssignationWidget.Get()) w->SetListener(listener);
}

void InfoSceneMenu::Refresh(bool refreshInstantly) {
  if (auto* w = _sceneSummaryWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _detectivesAssignationWidget.Get()) w->Refresh(refreshInstantly);
}

// Ends in the same listener call as the assign button of the detectives widget, so both ways have
// the same effect.
void InfoSceneMenu::DetectiveAssign() {
  if (_listener) _listener->DetectiveAssignPressed();
}

void InfoSceneMenu::DetectiveUnassign() {
  if (_listener) _listener->DetectiveUnassignPressed();
}

void InfoSceneMenu::RefreshInspectorWidget() {
  // Refreshes the whole summary, so the clue rows are read again along with the inspector slot.
  if (auto* w = _sceneSummaryWidget.Get()) w->Refresh(false);
}

void InfoSceneMenu::OnSceneClueChanged(const std::string& sceneId, const std::string&, int remainingClues) {
  // The event may concern another scene, and only the one on display matters. With 3 clues left
  // the rows are just read again; with 0 the list is rebuilt, since a refresh alone would leave
  // the finished type's row standing.
  if (!_data || _data->SceneId() != sceneId) return;
  auto* summary = _sceneSummaryWidget.Get();
  if (!summary) return;
  // The type leaves the scene's list with its last clue.
  if (remainingClues < 1) summary->RefreshDataDespawnAndSpawnClueWidgets();
  else summary->Refresh(false);
}

// The ids aren't compared, unlike in OnSceneClueChanged: any inspector change refreshes the
// summary.
void InfoSceneMenu::OnInspectorChanged(const std::string&, const std::string&) { RefreshInspectorWidget(); }

void InfoSceneMenu::OnTokenEntitiesGiven() { RefreshInspectorWidget(); }

// A stage's end removes its scenes, so the menu closes instead of staying open over a scene that
// is gone.
void InfoSceneMenu::OnStageCompleted() {
  if (_uiSystem) _uiSystem->CloseMenu(this);
}

void InfoSceneMenu::InitializeInternal() {
  // The base is set up before the children, and DisposeInternal takes them down in the opposite
  // order.
  VexmoorMenu::InitializeInternal();
  InitializeRef(_sceneSummaryWidget);
  InitializeRef(_detectivesAssignationWidget);
  // A listener may have been set before the children were initialized, as the controller's
  // constructor can do, so it is handed down once more here. If none is set yet, the children get
  // null and their clicks do nothing.
  SetListenerInternal(_listener);
}

void InfoSceneMenu::DisposeInternal() {
  DisposeRef(_sceneSummaryWidget);
  DisposeRef(_detectivesAssignationWidget);
  VexmoorMenu::DisposeInternal();
}

void InfoSceneMenu::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  if (auto* w = _sceneSummaryWidget.Get()) w->SubscribeToEvents();
  if (auto* w = _detectivesAssignationWidget.Get()) w->SubscribeToEvents();
}

void InfoSceneMenu::UnSubscribeToEventsInternal() {
  // Children go first and the base last, mirroring the subscription.
  if (auto* w = _sceneSummaryWidget.Get()) w->UnSubscribeToEvents();
  if (auto* w = _detectivesAssignationWidget.Get()) w->UnSubscribeToEvents();
  VexmoorMenu::UnSubscribeToEventsInternal();
}

// ---- Controller -----------------------------------------------------------------------

InfoSceneMenuController::InfoSceneMenuController(InfoSceneMenu* menu, VexmoorUISystem* ui, IUIScenesService* scenes,
                                                 InspectorsMenuController* inspectors)
    : VexmoorMenuController(menu, ui), _uiScenesService(scenes), _inspectorsMenuController(inspectors) {
  // From here on the menu's widgets call back into this object, so it must live as long as their
  // buttons can be pressed.
  if (menu) menu->SetListener(this);
}

// For callers that don't wait for the opening; the sequence ShowScene returns is dropped.
void InfoSceneMenuController::Show(const std::string& sceneId) { ShowScene(sceneId); }

Sequence InfoSceneMenuController::ShowScene(const std::string& sceneId) {
  // Remembered for the clicks: the button callbacks carry no scene id, so they act on this one.
  _sceneId = sceneId;
  std::shared_ptr<IInfoSceneMenuModel> model = _uiScenesService ? _uiScenesService->CreateInfoSceneMenuModel(sceneId) : nullptr;
  // Covers a missing menu, a missing service and a scene the service makes no model for. The empty
  // sequence lets a caller chain on the result in each case.
  if (!menu || !model) {
    engine::Log::Error("#UI# The scene menu can't show the scene " + sceneId);
    return engine::tween::NewSequence();
  }
  menu->SetData(model);
  // Filled before ShowMenu, so the menu opens with this scene's values and not those of the scene
  // shown before it.
  menu->Refresh(true);
  // No null check is needed here: a model exists only if the service was there to make it.
  _uiScenesService->CenterCameraOnScene(sceneId);
  return ShowMenu();
}

void InfoSceneMenuController::DetectiveAssignPressed() {
  // The menu is refreshed only when the service reports that the detective was assigned; a refusal
  // leaves the labels as they are, since nothing changed.
  if (_uiScenesService && _uiScenesService->AssignDetectiveToScene(_sceneId) && menu) menu->Refresh(false);
}

void InfoSceneMenuController::DetectiveUnassignPressed() {
  if (_uiScenesService && _uiScenesService->UnassignDetectiveToScene(_sceneId) && menu) menu->Refresh(false);
}

void InfoSceneMenuController::OnAssignInspectorButtonClicked() {
  // Hands on the scene on display, so the inspector is chosen for that scene.
  if (_inspectorsMenuController) _inspectorsMenuController->Show(_sceneId);
}

// ---- Scene components -----------------------------------------------------------------

void RegisterInfoSceneMenuComponents(engine::ComponentRegistry& registry) {
  // Ties component names in the scene data to these classes and fills their references. A field
  // the data lacks leaves its reference empty, which is why the code above tests each Get before
  // use.
  registry.Register<InspectorUnassignedState>("InspectorUnassignedState", [](InspectorUnassignedState& s, const FieldReader& f) {
    if (f.Has("_assignButton")) s._assignButton = f.Ref<core::ui::ButtonBase>("_assignButton");
  });
  registry.Register<InspectorAssignedState>("InspectorAssignedState", [](InspectorAssignedState& s, const FieldReader& f) {
    if (f.Has("_assignButton")) s._assignButton = f.Ref<core::ui::ButtonBase>("_assignButton");
    if (f.Has("_inspectorPortrait")) s._inspectorPortrait = f.Ref<engine::ui::Image>("_inspectorPortrait");
    if (f.Has("_inspectorNameLabel")) s._inspectorNameLabel = f.Ref<engine::ui::Text>("_inspectorNameLabel");
    if (f.Has("_inspectorDescriptionLabel"))
      s._inspectorDescriptionLabel = f.Ref<engine::ui::Text>("_inspectorDescriptionLabel");
    if (f.Has("_inspectorLevelLabel")) s._inspectorLevelLabel = f.Ref<engine::ui::Text>("_inspectorLevelLabel");
  });
  registry.Register<InspectorAssignationWidget>("InspectorAssignationWidget",
                                                [](InspectorAssignationWidget& w, const FieldReader& f) {
    if (f.Has("_inspectorUnassignedState"))
      w._inspectorUnassignedState = f.Ref<InspectorUnassignedState>("_inspectorUnassignedState");
    if (f.Has("_inspectorAssignedState")) w._inspectorAssignedState = f.Ref<InspectorAssignedState>("_inspectorAssignedState");
  });
  registry.Register<SceneSummaryWidget>("SceneSummaryWidget", [](SceneSummaryWidget& w, const FieldReader& f) {
    if (f.Has("_cluesDisplayer")) w._cluesDisplayer = f.Ref<ClueWidgetDisplayer>("_cluesDisplayer");
    if (f.Has("_inspectorAssignationWidget"))
      w._inspectorAssignationWidget = f.Ref<InspectorAssignationWidget>("_inspectorAssignationWidget");
  });
  registry.Register<DetectivesAssignationWidget>("DetectivesAssignationWidget",
                                                 [](DetectivesAssignationWidget& w, const FieldReader& f) {
    // The quoted names are the keys looked up in the scene data, odd spelling included. Changing
    // one here without the data would leave the label unset with no error.
    if (f.Has("_assignedDectectivesLabel")) w._assignedDectectivesLabel = f.Ref<engine::ui::Text>("_assignedDectectivesLabel");
    if (f.Has("_maxDectectivesLabel")) w._maxDectectivesLabel = f.Ref<engine::ui::Text>("_maxDectectivesLabel");
    if (f.Has("_assignDetectiveButton")) w._assignDetectiveButton = f.Ref<core::ui::ButtonBase>("_assignDetectiveButton");
    if (f.Has("_unassignDetectiveButton"))
      w._unassignDetectiveButton = f.Ref<core::ui::ButtonBase>("_unassignDetectiveButton");
  });
  registry.Register<InfoSceneMenu>("InfoSceneMenu", [](InfoSceneMenu& m, const FieldReader& f) {
    // Reads the fields of the base menu, which the reads below don't cover.
    ReadVexmoorMenu(m, f);
    if (f.Has("_titleLabel")) m._titleLabel = f.Ref<engine::ui::Text>("_titleLabel");
    if (f.Has("_sceneSummaryWidget")) m._sceneSummaryWidget = f.Ref<SceneSummaryWidget>("_sceneSummaryWidget");
    if (f.Has("_detectivesAssignationWidget"))
      m._detectivesAssignationWidget = f.Ref<DetectivesAssignationWidget>("_detectivesAssignationWidget");
  });
}

}  // namespace zentaro::vexmoor::ui
