/*
 * Runs the menu that builds or levels up a zone. The controller gets a model for a zone id from
 * the zones service and gives it to the menu, which shares it between the build block and the
 * header. Both choose their visible state from that model whenever they are evaluated, so no state
 * is stored beside it. Clicks travel back through the listener to the controller, which calls the
 * service and then refreshes the menu. When the shown zone is finished, the controller hides the
 * menu.
 */
#include "ui/screens/zones/BuildZoneMenu.h"

#include "game/root/Settings.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {

// ---- Build states ---------------------------------------------------------------------

void BuildAvailableWidget::Refresh(bool) {
  if (auto* b = _buildZoneButton.Get(); b && _data) b->SetPrice(_data->GetBuildMoneyAmount(), true);
}

void BuildAvailableWidget::InitializeInternal() { InitializeRef(_buildZoneButton); }
void BuildAvailableWidget::DisposeInternal() { DisposeRef(_buildZoneButton); }

void BuildAvailableWidget::SubscribeToEventsInternal() {
  auto* b = _buildZoneButton.Get();
  if (!b) return;
  // The handler holds a weak reference, so a click that arrives after the widget is destroyed does
  // nothing. Listener and model are read at the moment of the click, so replacing either one needs
  // no new subscription.
  engine::WeakRef<BuildAvailableWidget> self(this);
  clickListener_ = b->onClick.AddListener([self] {
    if (auto* s = self.Get(); s && s->_listener && s->_data) s->_listener->OnBuildZoneButtonClicked(*s->_data);
  });
}

void BuildAvailableWidget::UnSubscribeToEventsInternal() {
  if (auto* b = _buildZoneButton.Get()) b->onClick.RemoveListener(clickListener_);
  // Cleared even if the button is already gone, so an old id is not used again.
  clickListener_ = 0;
}

// The tick keeps the button's interactable state in step with the wallet.
void BuildAvailableWidget::TickInternal(float deltaTime) {
  if (auto* b = _buildZoneButton.Get()) b->Tick(deltaTime);
}

void BuildWithRequirementsWidget::Refresh(bool) {
  // The translated text supplies the wording and the level is put into it: a required level of 12
  // is passed as the string "12".
  if (_data) SetText(_levelRequiredLabel, game::FormatWith(core::Texts::Get("UI_LEVEL_X", "UI"),
                                                           std::to_string(_data->GetLevelRequired())));
}

void BuildInProgressWidget::SetDataInternal(const BuildModelPtr& model) {
  // The time reducer shows the same build, so it gets the same model; without this it would keep
  // the previous zone's.
  if (auto* w = _timeReducerWidget.Get()) w->SetData(model);
}

void BuildInProgressWidget::SetListenerInternal(IBuildZoneMenuEventsListener* listener) {
  if (auto* w = _timeReducerWidget.Get()) w->SetListener(listener);
}

void BuildInProgressWidget::Refresh(bool refreshInstantly) {
  if (auto* w = _timeReducerWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* b = _accelerateButton.Get(); b && _data) b->SetPrice(_data->GetAccelerateBuildCost(), true);
}

void BuildInProgressWidget::InitializeInternal() {
  InitializeRef(_accelerateButton);
  InitializeRef(_timeReducerWidget);
}

void BuildInProgressWidget::DisposeInternal() {
  DisposeRef(_accelerateButton);
  DisposeRef(_timeReducerWidget);
}

void BuildInProgressWidget::SubscribeToEventsInternal() {
  auto* b = _accelerateButton.Get();
  if (!b) return;
  engine::WeakRef<BuildInProgressWidget> self(this);
  // Follows the same pattern as the build button, but reports to the accelerate handler.
  clickListener_ = b->onClick.AddListener([self] {
    if (auto* s = self.Get(); s && s->_listener && s->_data) s->_listener->OnAccelerateButtonClicked(*s->_data);
  });
}

void BuildInProgressWidget::UnSubscribeToEventsInternal() {
  if (auto* b = _accelerateButton.Get()) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

void BuildInProgressWidget::TickInternal(float deltaTime) {
  if (auto* w = _timeReducerWidget.Get()) w->Tick(deltaTime);
}

// ---- Build block ----------------------------------------------------------------------

IStateWidget* BuildZoneWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  // Construction is tested first, because a zone being built may meet the level requirement as
  // well and must still show its progress. With IsZoneBuilding() false, the level decides between
  // the build button and the required level.
  if (_data->IsZoneBuilding()) return _buildInProgress.Get();
  if (_data->IsAtLevelRequired()) return _buildAvailable.Get();
  return _buildWithRequirements.Get();
}

// Hidden states are refreshed too, so a switch shows current values.
void BuildZoneWidget::Refresh(bool refreshInstantly) {
  WidgetWithStates::Refresh(refreshInstantly);
  if (auto* s = _buildAvailable.Get()) s->Refresh(refreshInstantly);
  if (auto* s = _buildWithRequirements.Get()) s->Refresh(refreshInstantly);
  if (auto* s = _buildInProgress.Get()) s->Refresh(refreshInstantly);
}

void BuildZoneWidget::TickInternal(float deltaTime) {
  // The base call deals with the current state, and the loop adds the hidden ones. Without the
  // comparison with _currentState, the visible state would be ticked twice in a frame.
  WidgetWithStates::TickInternal(deltaTime);
  for (IStateWidget* s : {static_cast<IStateWidget*>(_buildAvailable.Get()),
                          static_cast<IStateWidget*>(_buildWithRequirements.Get()),
                          static_cast<IStateWidget*>(_buildInProgress.Get())})
    if (s && s != _currentState) s->TickState(deltaTime);
}

IStateWidget* LevelUpZoneWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  // Has no in-progress choice, so the level check alone decides. The casts give both branches the
  // common type that the conditional operator needs.
  return _data->IsAtLevelRequired() ? static_cast<IStateWidget*>(_buildAvailable.Get())
                                    : static_cast<IStateWidget*>(_buildWithRequirements.Get());
}

void LevelUpZoneWidget::Refresh(bool refreshInstantly) {
  WidgetWithStates::Refresh(refreshInstantly);
  // The duration label belongs to this block and not to a state, so it is set whichever state is
  // visible.
  if (_data) SetText(_buildTimeLabel, _data->GetZoneBuildDuration());
}

void LevelUpZoneWidget::TickInternal(float deltaTime) {
  WidgetWithStates::TickInternal(deltaTime);
  for (IStateWidget* s : {static_cast<IStateWidget*>(_buildAvailable.Get()),
                          static_cast<IStateWidget*>(_buildWithRequirements.Get())})
    if (s && s != _currentState) s->TickState(deltaTime);
}

// ---- Header ---------------------------------------------------------------------------

void DefaultState::Refresh(bool) {
  if (_data) SetText(_buildTimeLabel, _data->GetZoneBuildDuration());
}

void BuildingState::Refresh(bool) {
  if (!_data) return;
  SetText(_remainingTimeLabel, _data->GetBuildingTimeLeft());
  if (auto* bar = _progressBar.Get()) bar->SetValue(_data->GetZoneBuildProgress());
}

// Time left and progress are read from the model, so deltaTime is not needed and no drift can
// build up here.
void BuildingState::TickInternal(float) { Refresh(true); }

IStateWidget* ZoneInfoWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  return _data->IsZoneBuilding() ? static_cast<IStateWidget*>(_buildingState.Get())
                                 : static_cast<IStateWidget*>(_defaultState.Get());
}

void ZoneInfoWidget::Refresh(bool refreshInstantly) {
  WidgetWithStates::Refresh(refreshInstantly);
  // The base refresh runs even without a model, which lets GetWidgetToShow answer null; the labels
  // and images below need one.
  if (!_data) return;
  SetText(_zoneNameLabel, _data->GetZoneName());
  SetText(_descriptionNameLabel, _data->GetZoneDescription());
  if (auto* i = _zoneImage.Get()) i->sprite = _data->GetZoneSprite();
  if (auto* i = _headerbackgroundImage.Get()) i->color = _data->GetTitleTabColor();
}

// ---- Menu -----------------------------------------------------------------------------

void BuildZoneMenu::SetDataInternal(const BuildMenuModelPtr& model) {
  if (auto* w = _buildZoneWidget.Get()) w->SetData(model);
  if (auto* w = _zoneInfoWidget.Get()) w->SetData(model);
}

void BuildZoneMenu::Refresh(bool refreshInstantly) {
  if (auto* w = _buildZoneWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _zoneInfoWidget.Get()) w->Refresh(refreshInstantly);
}

void BuildZoneMenu::OnZoneBuildFinished(const std::string& zoneId) {
  // Finished builds are reported by zone id, and just the zone on display counts. If the menu
  // shows zone A and zone B finishes, nothing happens here.
  if (_data && _listener && _data->GetZoneId() == zoneId) _listener->OnZoneBuildFinished();
}

// The id is not compared: refreshing the build block is enough to bring its time reducer up to
// date, and the header is left alone.
void BuildZoneMenu::OnCooldownFinished(const std::string&) {
  if (auto* w = _buildZoneWidget.Get()) w->Refresh(false);
}

// ---- Controller -----------------------------------------------------------------------

void BuildZoneMenuController::Show(const std::string& zoneId) {
  if (!menu) {
    engine::Log::Info("#UI# The build-zone menu is not in this scene; nothing opens for zone " + zoneId);
    return;
  }
  // A missing service gives a null model, so it ends in the same warning as an unknown zone.
  BuildMenuModelPtr model = _zonesService ? _zonesService->CreateBuildZoneMenuModel(zoneId) : nullptr;
  if (!model) {
    engine::Log::Warning("#UI# No zone " + zoneId + " to build");
    return;
  }
  // The model goes in before the refresh that reads it, and ShowMenu comes last, so the menu opens
  // already filled with this zone's values.
  menu->SetData(std::move(model));
  menu->SetListener(this);
  menu->Refresh(true);
  ShowMenu();
}

void BuildZoneMenuController::OnBuildZoneButtonClicked(IBuildZoneWidgetModel& model) {
  // Refreshes only if the service accepted the level-up; after a refusal the menu stays as it was.
  if (menu && _zonesService && _zonesService->LevelUpZone(model.GetZoneId())) menu->Refresh(false);
}

void BuildZoneMenuController::OnAccelerateButtonClicked(IBuildZoneWidgetModel& model) {
  if (!_zonesService) return;
  BuildZoneMenu* m = menu;
  // The refresh is passed as a callback, because the result is not available when this call
  // returns. It is an instant one, without transitions.
  _zonesService->AccelerateZoneBuild(
      model.GetZoneId(),
      [m] {
        if (m) m->Refresh(true);
      },
      nullptr);
}

void BuildZoneMenuController::OnProgressTimeReducerButtonClicked(const std::string& zoneId) {
  // The menu is refreshed whatever came of the request, so the time shown is taken from the model
  // again.
  if (_zonesService) _zonesService->ReduceBuildTime(zoneId);
  if (menu) menu->Refresh(false);
}

// Reached through BuildZoneMenu::OnZoneBuildFinished, which has already matched the zone id, so no
// check is needed here.
void BuildZoneMenuController::OnZoneBuildFinished() { HideMenu(); }

}  // namespace zentaro::vexmoor::ui
