/*
 * Draws the scene cards and the clue entries nested in them. Data flows down: the outer displayer
 * takes card models from its service and gives each spawned card its model and listener, and the
 * card passes its clue models on to an inner displayer. A press on a card's go button travels the
 * other way, reaching the listener as a scene id.
 */
#include "ui/screens/cases/CaseWidgets.h"

#include "platform/scene/GameObject.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {

using engine::FieldReader;

void ClueWidget::Refresh(bool) {
  if (!_data) return;
  if (auto* image = _clueImage.Get()) image->sprite = _data->ClueIcon();
  SetText(_clueLabel, _data->ClueLabel());
}

void ClueWidgetDisplayer::SetData(std::vector<ClueModelPtr> models) {
  // The new list is stored before spawning, and the old widgets are removed first so that entries
  // of the previous list do not remain beside the new ones.
  _models = std::move(models);
  DespawnWidgets();
  SpawnWidgets();
}

// The card's own labels and icon are written here and not in Refresh, which only forwards to the
// clues. A changed title or detective count therefore needs SetData again. A null model leaves the
// card as it was.
void SceneInfoWidget::SetDataInternal(const SceneCardModelPtr& model) {
  if (!model) return;
  SetText(_sceneTitle, model->SceneTitle());
  SetText(_assignedDetectivesLabel, model->AssignedDetectives());
  if (auto* icon = _sceneIcon.Get()) icon->sprite = model->SceneIcon();
  if (auto* clues = _clueWidgetDisplayer.Get()) clues->SetData(model->GetCluesPercentages());
}

void SceneInfoWidget::Refresh(bool refreshInstantly) {
  if (auto* clues = _clueWidgetDisplayer.Get()) clues->Refresh(refreshInstantly);
}

void SceneInfoWidget::InitializeInternal() {
  if (auto* clues = _clueWidgetDisplayer.Get()) clues->Initialize();
}

void SceneInfoWidget::DisposeInternal() {
  if (auto* clues = _clueWidgetDisplayer.Get()) clues->Dispose();
}

void SceneInfoWidget::SubscribeToEventsInternal() {
  auto* button = _goButton.Get();
  // A non-zero id means already subscribed, so a second call adds no second listener and one press
  // is reported once.
  if (!button || goListener_) return;
  // The button may outlive the card, so the callback holds a weak reference and checks it on each
  // press.
  engine::WeakRef<SceneInfoWidget> self(this);
  goListener_ = button->onClick.AddListener([self] {
    SceneInfoWidget* card = self.Get();
    if (!card || !card->_listener || !card->_data) return;
    card->_listener->OnGoToSceneButtonClicked(card->_data->SceneId());
  });
}

void SceneInfoWidget::UnSubscribeToEventsInternal() {
  if (auto* button = _goButton.Get(); button && goListener_) button->onClick.RemoveListener(goListener_);
  // Cleared even when the button is gone, or the guard in SubscribeToEventsInternal would block
  // the next subscription.
  goListener_ = 0;
}

std::vector<SceneCardModelPtr> SceneInfoWidgetDisplayer::GetDependantElements() {
  return _service ? _service->GetModels() : std::vector<SceneCardModelPtr>{};
}

void SceneInfoWidgetDisplayer::SetDataToSpawnedWidget(SceneInfoWidget& widget, const SceneCardModelPtr& model) {
  widget.SetData(model);
  widget.SetListener(_listener);
  widget.Refresh(true);
}

// The clue id is ignored: the whole card is refreshed, with false where a newly spawned card gets
// true.
void SceneInfoWidgetDisplayer::RefreshSceneClue(const std::string& sceneId, const std::string&) {
  RefreshWidget(sceneId, false);
}

void RegisterCaseWidgetsComponents(engine::ComponentRegistry& registry) {
  registry.Register<ClueWidget>("ClueWidget", [](ClueWidget& w, const FieldReader& f) {
    if (f.Has("_clueImage")) w._clueImage = f.Ref<engine::ui::Image>("_clueImage");
    if (f.Has("_clueLabel")) w._clueLabel = f.Ref<engine::ui::Text>("_clueLabel");
  });
  registry.Register<ClueWidgetDisplayer>("ClueWidgetDisplayer", [](ClueWidgetDisplayer& d, const FieldReader& f) {
    f.Read("_widgetPrefab", d._widgetPrefab);
    f.Read("_initialSize", d._initialSize);
    if (f.Has("_widgetParent")) d._widgetParent = f.Object("_widgetParent");
  });
  registry.Register<SceneInfoWidget>("SceneInfoWidget", [](SceneInfoWidget& w, const FieldReader& f) {
    if (f.Has("_sceneTitle")) w._sceneTitle = f.Ref<engine::ui::Text>("_sceneTitle");
    if (f.Has("_assignedDetectivesLabel")) w._assignedDetectivesLabel = f.Ref<engine::ui::Text>("_assignedDetectivesLabel");
    if (f.Has("_sceneIcon")) w._sceneIcon = f.Ref<engine::ui::Image>("_sceneIcon");
    if (f.Has("_goButton")) w._goButton = f.Ref<core::ui::ButtonBase>("_goButton");
    if (f.Has("_clueWidgetDisplayer")) w._clueWidgetDisplayer = f.Ref<ClueWidgetDisplayer>("_clueWidgetDisplayer");
  });
  registry.Register<SceneInfoWidgetDisplayer>("SceneInfoWidgetDisplayer", [](SceneInfoWidgetDisplayer& d, const FieldReader& f) {
    f.Read("_widgetPrefab", d._widgetPrefab);
    f.Read("_initialSize", d._initialSize);
    if (f.Has("_widgetParent")) d._widgetParent = f.Object("_widgetParent");
  });
}

}  // namespace zentaro::vexmoor::ui
