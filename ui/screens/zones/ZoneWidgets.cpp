/*
 * Draws a zone's statistics and its chief and items from models that are handed in through
 * SetData. Containers pass models or lists down to their child widgets, and Refresh then copies
 * the model's values into labels and images. ZoneItemsInfoWidget picks between the assigned and
 * unassigned chief states, which share their item icons and button through ChiefStateBase. Scene
 * references are weak and are tested before use, so a widget missing from the scene is skipped.
 * Data has to be set before a refresh can show it.
 */
#include "ui/screens/zones/ZoneWidgets.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "ui/screens/common/WidgetHelpers.h"
#include "ui/screens/common/WidgetTemplates.h"

namespace zentaro::vexmoor::ui {

// ---- Statistics -----------------------------------------------------------------------

void ZoneStatWidget::Refresh(bool refreshInstantly) {
  // Without a model the labels and images keep what they last showed; the container hides such a
  // widget.
  if (!_data) return;
  SetText(_statTextLabel, _data->GetStatText());
  const engine::Color tab = _data->GetTabColor();
  if (auto* t = _tabImage.Get()) t->color = tab;
  SetText(_valueLabel, _data->GetValueFormatted());
  if (!refreshInstantly) {
    // The tab flashes white and back so the changed value is seen.
    if (_flash.IsActive()) _flash.Kill(true);
    // A flash still running was ended first, so two sequences never drive the same image. The
    // colour handed over is the model's, not the image's present one, which might be a half-white
    // tint.
    _flash = FlashWhite(_tabImage.Get(), tab);
  }
  if (auto* i = _icon.Get()) i->sprite = _data->GetIcon();
}

void ZoneStatWidget::DisposeInternal() {
  // Ends the sequence with the widget, so it does not go on animating an image that is being
  // disposed.
  if (_flash.IsActive()) _flash.Kill(true);
}

void ZoneStatsContainerWidget::Inject(engine::Injector& injector) {
  _modelService = injector.TryResolve<IZoneStatWidgetModelService>();
}

void ZoneStatsContainerWidget::SetData(const std::string& zoneId, const std::vector<std::string>& statIds) {
  // The loop runs over the widgets, not the statistics. With four widgets and two ids, slots 0 and
  // 1 get models and slots 2 and 3 get null; with more ids than widgets, the surplus ids are not
  // shown.
  for (size_t index = 0; index < _statWidgets.size(); ++index) {
    ZoneStatWidget* widget = _statWidgets[index].Get();
    if (!widget) continue;
    const bool shown = index < statIds.size() && _modelService;
    widget->SetData(shown ? _modelService->GetStatWidgetModel(zoneId, statIds[index]) : nullptr);
    // Data is tested as well because the service returns null for a zone it can't find, and such a
    // slot must be hidden too.
    widget->GetGameObject().SetActive(shown && widget->Data());
  }
}

void ZoneStatsContainerWidget::Refresh(bool refreshInstantly) {
  for (const auto& w : _statWidgets)
    if (auto* widget = w.Get()) widget->Refresh(refreshInstantly);
}

void ZoneStatsContainerWidget::RefreshStat(const std::string& stat) {
  // Passing false asks for the flash, and the match on the statistic keeps the other tabs still.
  for (const auto& w : _statWidgets)
    if (auto* widget = w.Get(); widget && widget->Data() && widget->Data()->GetStat() == stat) widget->Refresh(false);
}

void ZoneStatsContainerWidget::InitializeInternal() {
  for (const auto& w : _statWidgets) InitializeRef(w);
}

void ZoneStatsContainerWidget::DisposeInternal() {
  for (const auto& w : _statWidgets) DisposeRef(w);
}

// ---- Chief and items ------------------------------------------------------------------

void ZoneItemWidget::Refresh(bool) {
  auto* icon = _icon.Get();
  if (!_data || !icon) return;
  icon->sprite = _data->Icon();
  icon->color = _data->IsAssigned() ? _assignedColor : _unassignedColor;
}

void ZoneItemWidgetDisplayer::Inject(engine::Injector& injector) {
  _diContainer = &injector.Container();
  _sceneManager = injector.TryResolve<engine::SceneManager>();
}

void ZoneItemWidgetDisplayer::InitializeInternal() {
  // The template is made before the base class initialises, so it is already in place for whatever
  // the base does with it.
  widgetTemplate = WidgetFromTemplate(_sceneManager, _widgetPrefab);
  VexmoorWidgetsDisplayer::InitializeInternal();
}

void ChiefStateBase::SetDataInternal(const ZoneItemsInfoModelPtr& model) {
  // A null model becomes an empty list, which clears the displayer's models instead of leaving
  // those of the zone shown before.
  if (auto* d = _zoneItemWidgetDisplayer.Get())
    d->SetData(model ? model->GetItems() : std::vector<ZoneItemModelPtr>{});
}

void ChiefStateBase::Refresh(bool refreshInstantly) {
  if (auto* d = _zoneItemWidgetDisplayer.Get()) d->Refresh(refreshInstantly);
}

void ChiefStateBase::DespawnAndRespawnZoneItemWidgets() {
  auto* d = _zoneItemWidgetDisplayer.Get();
  if (!d) return;
  d->DespawnWidgets();
  d->SpawnWidgets();
}

void ChiefStateBase::InitializeInternal() {
  InitializeRef(_itemsInfoButton);
  InitializeRef(_zoneItemWidgetDisplayer);
}

void ChiefStateBase::DisposeInternal() {
  DisposeRef(_itemsInfoButton);
  DisposeRef(_zoneItemWidgetDisplayer);
}

void ChiefStateBase::SubscribeToEventsInternal() {
  auto* b = _itemsInfoButton.Get();
  if (!b) return;
  engine::WeakRef<ChiefStateBase> self(this);
  // The lambda holds a weak reference, so a click that outlives the widget does nothing. Listener
  // and data are read at click time, so the handler follows later changes of either without
  // subscribing again.
  clickListener_ = b->onClick.AddListener([self] {
    if (auto* s = self.Get(); s && s->_listener && s->_data) s->_listener->OnItemsInfoButtonClicked(*s->_data);
  });
}

void ChiefStateBase::UnSubscribeToEventsInternal() {
  if (auto* b = _itemsInfoButton.Get()) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

void ChiefAssignedState::SetDataInternal(const ZoneItemsInfoModelPtr& model) {
  // The model goes to the currency widget as it is, because it also supplies the currency icon and
  // the formatted bonus.
  if (auto* w = _income.Get()) w->SetData(model);
  ChiefStateBase::SetDataInternal(model);
}

void ChiefAssignedState::Refresh(bool refreshInstantly) {
  if (auto* w = _income.Get()) w->Refresh(refreshInstantly);
  ChiefStateBase::Refresh(refreshInstantly);
  if (!_data) return;
  if (auto* p = _chiefPortrait.Get()) p->sprite = _data->ChiefPortrait();
  SetText(_chiefNameLabel, _data->ChiefName());
  SetText(_chiefLevelLabel, _data->ChiefLevel());
}

void ChiefAssignedState::InitializeInternal() {
  ChiefStateBase::InitializeInternal();
  InitializeRef(_income);
}

void ChiefAssignedState::DisposeInternal() {
  DisposeRef(_income);
  ChiefStateBase::DisposeInternal();
}

IStateWidget* ZoneItemsInfoWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  // The casts give both branches one type; pointers to the two sibling state classes have no
  // common type the conditional could choose.
  return _data->IsChiefAssigned() ? static_cast<IStateWidget*>(_chiefAssignedState.Get())
                                  : static_cast<IStateWidget*>(_chiefUnassignedState.Get());
}

void ZoneItemsInfoWidget::DespawnAndRespawnZoneItemWidgets() {
  // Both states are rebuilt, not just the visible one, so a later switch between them does not
  // bring back old icons.
  if (auto* s = _chiefUnassignedState.Get()) s->DespawnAndRespawnZoneItemWidgets();
  if (auto* s = _chiefAssignedState.Get()) s->DespawnAndRespawnZoneItemWidgets();
}

void ZoneItemsInfoWidget::SetItemsButtonInteractable(bool interactable) {
  // Both buttons get the same setting whichever state is visible, and one that already has it is
  // left alone.
  for (ChiefStateBase* s : {static_cast<ChiefStateBase*>(_chiefUnassignedState.Get()),
                            static_cast<ChiefStateBase*>(_chiefAssignedState.Get())})
    if (auto* b = s ? s->_itemsInfoButton.Get() : nullptr; b && b->Interactable() != interactable)
      b->SetInteractable(interactable);
}

}  // namespace zentaro::vexmoor::ui
