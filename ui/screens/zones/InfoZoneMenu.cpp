/*
 * Runs the zone-info screen as a tree of widgets, many of which show one of several states.
 * InfoZoneMenuController::Show gets a model from the zones service, and the menu hands it down to
 * the tier bar, the upgrade block, the stats and the items. Data has to be set before Refresh,
 * which writes the values: at once on opening, with short tweens and white flashes after a change.
 * Outside events refresh only the parts they touch. Countdowns and buy buttons live on the tick
 * passed down the tree, while clicks travel up through listener pointers.
 */
#include "ui/screens/zones/InfoZoneMenu.h"

#include <fmt/format.h>

#include "game/root/Settings.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "ui/screens/common/WidgetHelpers.h"
#include "ui/screens/common/WidgetTemplates.h"

namespace zentaro::vexmoor::ui {

using engine::tween::TweenManager;

namespace {

std::string Whole(int value) { return core::IntExtensions::ToDotSeparated(value); }

// A slider moved at once, or over 0.2 s; nothing when it already shows the value.
void MoveSlider(engine::ui::Slider* slider, float value, bool instantly) {
  // Without the equality test, a refresh that changes nothing would still start a tween.
  if (!slider || slider->Value() == value) return;
  if (instantly) {
    slider->SetValue(value);
    return;
  }
  // The tween holds the slider weakly: if it is destroyed within the 0.2 s, the setter does
  // nothing and the getter answers 0 just to return something.
  engine::WeakRef<engine::ui::Slider> ref(slider);
  TweenManager::Default().To([ref] { return ref ? ref->Value() : 0.0f; },
                             [ref](float v) {
                               if (ref) ref->SetValue(v);
                             },
                             value, 0.2f);
}

}  // namespace

// ---- Improvement widgets --------------------------------------------------------------

void ImprovementStatWidget::Refresh(bool) {
  if (!_data) return;
  SetText(_valueLabel, _data->GetValue());
  if (auto* i = _icon.Get()) i->sprite = _data->GetIcon();
  if (auto* p = _panel.Get()) p->color = _data->GetColor();
}

// Shared by the in-progress, done and locked states, so name, description and icon are written the
// same way in all three.
void ImprovementLabels::Write(IImprovementWidgetModel& model) const {
  SetText(_improvementNameLabel, model.GetImprovementName());
  SetText(_improvementDescriptionLabel, model.GetImprovementDescription());
  if (auto* i = _improvementIcon.Get()) i->sprite = model.GetIcon();
}

// The two stat models are made once for each new model and not on Refresh, which only has the stat
// widgets read them again. A null model leaves the stat widgets with the data they had.
void ImprovementInProgressState::SetDataInternal(const ImprovementModelPtr& model) {
  if (!model) return;
  if (auto* w = _currentStatWidget.Get()) w->SetData(model->CreateCurrentStatWidgetModel());
  if (auto* w = _nextStatWidget.Get()) w->SetData(model->CreateNextStatWidgetModel());
}

void ImprovementInProgressState::Refresh(bool refreshInstantly) {
  if (!_data) return;
  labels.Write(*_data);
  // Level 3 of 10 is written as "3/10".
  SetText(_levelsLabel, fmt::format("{}/{}", _data->GetCurrentLevel(), _data->GetMaxLevel()));
  RefreshProgress(refreshInstantly);
  const engine::Color color = _data->GetImprovementPanelColor();
  for (const auto& image : _imagesToColor)
    if (auto* i = image.Get()) i->color = color;
  // Kept for later flashes. RefreshProgress above has already run with the previous value; the
  // instant refresh at spawning starts no flash and so puts the first colour in place.
  _baseColor = color;
  if (auto* b = _levelImprovementButton.Get()) {
    b->resource = eResource::MONEY;
    b->SetPrice(_data->GetImprovementLevelUpCost());
  }
  if (auto* w = _currentStatWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _nextStatWidget.Get()) w->Refresh(refreshInstantly);
}

void ImprovementInProgressState::RefreshProgress(bool refreshInstantly) {
  auto* slider = _levelSlider.Get();
  if (!slider) return;
  const float target = _data->GetProgress();
  if (refreshInstantly) {
    slider->SetValue(target);
    return;
  }
  // An unchanged level gives neither tween nor flash. A rise from 0.3 to 0.4 gives both.
  if (slider->Value() == target) return;
  // The bar moves while its fill flashes white and back to the panel's colour.
  if (_progressSequence.IsActive()) _progressSequence.Kill(true);
  MoveSlider(slider, target, false);
  // The flash of an earlier change was killed above, so two sequences do not fight over the colour
  // of the same fill.
  _progressSequence = FlashWhite(_progressFillImage.Get(), _baseColor);
}

void ImprovementInProgressState::InitializeInternal() { InitializeRef(_levelImprovementButton); }
void ImprovementInProgressState::DisposeInternal() {
  // The flash ends before the button is disposed, so nothing goes on colouring the fill of a
  // disposed widget.
  if (_progressSequence.IsActive()) _progressSequence.Kill(true);
  DisposeRef(_levelImprovementButton);
}

void ImprovementInProgressState::SubscribeToEventsInternal() {
  auto* b = _levelImprovementButton.Get();
  if (!b) return;
  engine::WeakRef<ImprovementInProgressState> self(this);
  clickListener_ = b->onClick.AddListener([self] {
    // Passes the shared_ptr itself and not a reference, because RefreshImprovementWidget later
    // finds the widget by comparing this pointer.
    if (auto* s = self.Get(); s && s->_listener && s->_data) s->_listener->OnLevelUpImprovementButtonClicked(s->_data);
  });
}

void ImprovementInProgressState::UnSubscribeToEventsInternal() {
  if (auto* b = _levelImprovementButton.Get()) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

void ImprovementInProgressState::TickInternal(float deltaTime) {
  // The button clicks from its tick (also each repeat while held) and follows the wallet there.
  if (auto* b = _levelImprovementButton.Get()) b->Tick(deltaTime);
}

void ImprovementDoneState::Refresh(bool) {
  if (!_data) return;
  labels.Write(*_data);
  const engine::Color color = _data->GetImprovementPanelColor();
  for (const auto& image : _imagesToColor)
    if (auto* i = image.Get()) i->color = color;
}

void ImprovementLockedState::Refresh(bool) {
  if (!_data) return;
  labels.Write(*_data);
  SetText(_availabilityLabel, _data->GetUnlockText());
  if (auto* p = _iconPanel.Get()) p->color = _data->GetImprovementPanelColor();
}

// The order decides when several answers are true: locked wins over completed, and completed over
// maxed. An improvement that is both completed and maxed therefore shows the completed state.
IStateWidget* ImprovementWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  if (_data->IsLocked()) return _lockedState.Get();
  if (_data->IsCompleted()) return _completedState.Get();
  if (_data->IsMaxed()) return _maxedState.Get();
  return _inProgressState.Get();
}

void ImprovementWidget::TickInternal(float deltaTime) {
  WidgetWithStates::TickInternal(deltaTime);
  // The in-progress state is ticked even while another state is on show, so its button still gets
  // its tick. The current state is left out because the base's tick serves it, and a second tick
  // would run its button twice as fast.
  if (auto* s = _inProgressState.Get(); s && s != _currentState) s->TickState(deltaTime);
}

void ImprovementWidgetDisplayer::Inject(engine::Injector& injector) {
  _diContainer = &injector.Container();
  _sceneManager = injector.TryResolve<engine::SceneManager>();
}

void ImprovementWidgetDisplayer::InitializeInternal() {
  // Needs the scene manager from Inject, so injection has to come before initialisation. The
  // template is set before the base initialises, so that the base finds it ready.
  widgetTemplate = WidgetFromTemplate(_sceneManager, _widgetPrefab);
  VexmoorWidgetsDisplayer::InitializeInternal();
}

// Data and listener go in before the refresh that reads them. The refresh is instant because a
// newly spawned widget has no earlier value to animate from. The listener is the one the displayer
// holds at this moment.
void ImprovementWidgetDisplayer::SetDataToSpawnedWidget(ImprovementWidget& widget, const ImprovementModelPtr& model) {
  widget.SetData(model);
  widget.SetListener(_listener);
  widget.Refresh(true);
}

void ImprovementWidgetDisplayer::RefreshImprovementWidget(const ImprovementModelPtr& model) {
  // Compares the pointers, not the contents: a second model made for the same improvement matches
  // no widget, and nothing is refreshed.
  for (ImprovementWidget* w : _widgets)
    if (w->Data() == model) w->Refresh(false);
}

// ---- Improvement tier -----------------------------------------------------------------

void ImprovementTierPrizeNotClaimedState::SetDataInternal(const PrizeModelPtr& model) {
  if (auto* w = _currencyWidget.Get()) w->SetData(model);
}

void ImprovementTierPrizeNotClaimedState::Refresh(bool refreshInstantly) {
  if (auto* w = _currencyWidget.Get()) w->Refresh(refreshInstantly);
}

IStateWidget* ImprovementTierPrizeWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  // The casts give both branches one type, as the conditional operator does not look for a common
  // base of two different pointer types.
  return _data->IsClaimed() ? static_cast<IStateWidget*>(_claimedState.Get())
                            : static_cast<IStateWidget*>(_notClaimedState.Get());
}

void ImprovementTierPrizeWidget::Refresh(bool refreshInstantly) {
  WidgetWithStates::Refresh(refreshInstantly);
  // The unclaimed state is refreshed directly, so its currency widget is up to date even while the
  // claimed state is the one on show.
  if (auto* s = _notClaimedState.Get()) s->Refresh(refreshInstantly);
  if (auto* slider = _progressNeededSlider.Get(); slider && _data) slider->SetValue(_data->GetProgressNeeded());
}

void ImprovementTierPrizeWidgetsDisplayer::Inject(engine::Injector& injector) {
  _diContainer = &injector.Container();
  _sceneManager = injector.TryResolve<engine::SceneManager>();
}

void ImprovementTierPrizeWidgetsDisplayer::InitializeInternal() {
  widgetTemplate = WidgetFromTemplate(_sceneManager, _widgetPrefab);
  VexmoorWidgetsDisplayer::InitializeInternal();
}

std::vector<PrizeModelPtr> ImprovementTierPrizeWidgetsDisplayer::GetDependantElements() {
  // Asks the model anew at each spawn, so the prizes are listed as they stand then; without a
  // model the list is empty and none appear.
  return _model ? _model->CreateImprovementTierPrizeWidgetModels() : std::vector<PrizeModelPtr>{};
}

void ImprovementTierBarState::SetDataInternal(const TierModelPtr& model) {
  if (auto* d = _prizesDisplayer.Get()) d->SetData(model);
}

void ImprovementTierBarState::InitializeInternal() { InitializeRef(_prizesDisplayer); }
void ImprovementTierBarState::DisposeInternal() { DisposeRef(_prizesDisplayer); }

// The prizes stay until the state has finished hiding, so they do not vanish from a bar still on
// screen. The next Refresh spawns them again.
void ImprovementTierBarState::PostHide() {
  if (auto* d = _prizesDisplayer.Get()) d->DespawnWidgets();
}

// Replaces the prize widgets instead of updating them, so a prize just claimed comes back in its
// claimed state. A pointer to a prize widget must not be kept across a refresh.
void ImprovementTierBarState::RespawnPrizes() {
  if (auto* d = _prizesDisplayer.Get()) d->Respawn();
}

void ImprovementTierInProgressState::InitializeInternal() {
  ImprovementTierBarState::InitializeInternal();
  // The fill's own colour is read here, before any flash has touched it. Read later, it could be
  // caught partly white and would then become the colour later flashes return to.
  if (auto* i = _progressImage.Get()) _baseColor = i->color;
}

void ImprovementTierInProgressState::DisposeInternal() {
  if (_flash.IsActive()) _flash.Kill(true);
  ImprovementTierBarState::DisposeInternal();
}

void ImprovementTierInProgressState::Refresh(bool refreshInstantly) {
  if (!_data) return;
  SetText(_rankLabel, Whole(_data->GetTierRank()));
  auto* slider = _progressBar.Get();
  const float target = _data->GetTierProgress();
  // MoveSlider makes the same comparison, but it is needed here too, because the flash may start
  // only when the bar really moves.
  if (slider && slider->Value() != target) {
    MoveSlider(slider, target, refreshInstantly);
    if (!refreshInstantly) {
      // The bar's fill flashes white while it moves.
      if (_flash.IsActive()) _flash.Kill(true);
      _flash = FlashWhite(_progressImage.Get(), _baseColor);
    }
  }
  // Runs even when the bar stands still: a prize being given changes the prizes without changing
  // the progress.
  RespawnPrizes();
}

void ImprovementTierMaxedState::Refresh(bool refreshInstantly) {
  if (!_data) return;
  // MoveSlider accepts a missing slider, so no check is needed here. The full bar moves without a
  // flash.
  MoveSlider(_progressBar.Get(), _data->GetTierProgress(), refreshInstantly);
  RespawnPrizes();
}

void ImprovementTierUpgradingState::Refresh(bool) {
  if (!_data) return;
  SetText(_currentRankLabel, Whole(_data->GetTierRank()));
  // While tier 3 is building into the next, the labels read 3 and 4.
  SetText(_nextRankLabel, Whole(_data->GetTierRank() + 1));
}

void ImprovementTierUpgradingState::TickInternal(float) {
  // Only the bar follows the tick; the two ranks hold for the whole build and are written on
  // Refresh. The progress is set as a fraction of the slider's own range and needs no tween, since
  // it is updated continuously.
  if (auto* s = _nextRankSlider.Get(); s && _data) s->SetNormalizedValue(_data->GetBuildProgress());
}

IStateWidget* ImprovementTierWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  // Building is asked first, so a tier under way shows its build whatever its progress. The last
  // tier counts as maxed only once it is completed; until then it keeps the ordinary bar.
  if (_data->IsBuilding()) return _upgradingState.Get();
  if (_data->IsMaxTier() && _data->IsCompleted()) return _maxRankState.Get();
  return _inProgressState.Get();
}

// ---- Upgrade block --------------------------------------------------------------------

void ZoneBuildingState::RefreshBuildValues() {
  if (!_data) return;
  // Reached from the tick as well as from Refresh, so the price and the time left follow the build
  // without any event.
  if (auto* b = _accelerateButton.Get()) b->SetPrice(_data->GetAccelerateBuildCost(), true);
  SetText(_timeLeftLabel, _data->GetBuildingTimeLeft());
}

void ZoneBuildingState::Refresh(bool refreshInstantly) {
  RefreshBuildValues();
  if (auto* w = _progressTimeReducerWidget.Get()) w->Refresh(refreshInstantly);
}

void ZoneBuildingState::SetDataInternal(const UpgradeModelPtr& model) {
  // The upgrade model serves the time reducer as well, so both show the same build.
  if (auto* w = _progressTimeReducerWidget.Get()) w->SetData(model);
}

// The screen answers the build video itself.
void ZoneBuildingState::SetListenerInternal(IUpgradeZoneWidgetEventsListener* listener) {
  if (auto* w = _progressTimeReducerWidget.Get()) w->SetListener(listener);
}

void ZoneBuildingState::InitializeInternal() {
  InitializeRef(_accelerateButton);
  InitializeRef(_progressTimeReducerWidget);
}

void ZoneBuildingState::DisposeInternal() {
  DisposeRef(_accelerateButton);
  DisposeRef(_progressTimeReducerWidget);
}

void ZoneBuildingState::SubscribeToEventsInternal() {
  auto* b = _accelerateButton.Get();
  if (!b) return;
  engine::WeakRef<ZoneBuildingState> self(this);
  clickListener_ = b->onClick.AddListener([self] {
    // Listener and data are tested at the click and not on subscribing, as either may be set or
    // replaced in between.
    if (auto* s = self.Get(); s && s->_listener && s->_data) s->_listener->OnAccelerateButtonClicked(*s->_data);
  });
}

void ZoneBuildingState::UnSubscribeToEventsInternal() {
  if (auto* b = _accelerateButton.Get()) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

void ZoneBuildingState::TickInternal(float deltaTime) {
  RefreshBuildValues();
  // The time reducer is ticked from here, after the price and the time have been written.
  if (auto* w = _progressTimeReducerWidget.Get()) w->Tick(deltaTime);
}

// The parameter is unused because the rebuild reads _data, which therefore has to hold the new
// model before this hook runs.
void UpgradeImprovementsState::SetDataInternal(const UpgradeModelPtr&) { UpdateImprovementModelsAndSpawnWidgets(); }

void UpgradeImprovementsState::UpdateImprovementModelsAndSpawnWidgets() {
  auto* d = _improvementWidgetDisplayer.Get();
  if (!d) return;
  // The new models go in first, then the old widgets leave and new ones spawn from the list.
  // Without data the list is empty, which clears the block. This also runs when a build ends, with
  // the zone and its model unchanged.
  d->SetData(_data ? _data->CreateImprovementWidgetModels() : std::vector<ImprovementModelPtr>{});
  d->DespawnWidgets();
  d->SpawnWidgets();
}

void UpgradeImprovementsState::SetListenerInternal(IUpgradeZoneWidgetEventsListener* listener) {
  if (auto* d = _improvementWidgetDisplayer.Get()) d->SetListener(listener);
}

void UpgradeImprovementsState::Refresh(bool refreshInstantly) {
  if (auto* d = _improvementWidgetDisplayer.Get()) d->Refresh(refreshInstantly);
}

void UpgradeImprovementsState::RefreshImprovementWidget(const ImprovementModelPtr& model) {
  if (auto* d = _improvementWidgetDisplayer.Get()) d->RefreshImprovementWidget(model);
}

void UpgradeImprovementsState::InitializeInternal() { InitializeRef(_improvementWidgetDisplayer); }
void UpgradeImprovementsState::DisposeInternal() { DisposeRef(_improvementWidgetDisplayer); }

void UpgradeImprovementsState::TickInternal(float deltaTime) {
  // Passed on because the improvement buttons in the spawned widgets click from their tick.
  if (auto* d = _improvementWidgetDisplayer.Get()) d->Tick(deltaTime);
}

void NextLevelImprovementWidget::Refresh(bool) {
  if (!_data) return;
  SetText(_improvementNameLabel, _data->ImprovementName());
  SetText(_improvementValueLabel, _data->ImprovementValue());
  if (auto* i = _icon.Get()) i->sprite = _data->Icon();
  if (auto* b = _backgroundImage.Get()) b->color = _data->PanelColor();
}

void NextLevelImprovementWidgetsDisplayer::Inject(engine::Injector& injector) {
  _diContainer = &injector.Container();
  _sceneManager = injector.TryResolve<engine::SceneManager>();
  _service = injector.TryResolve<INextLevelImprovementWidgetModelService>();
}

void NextLevelImprovementWidgetsDisplayer::InitializeInternal() {
  widgetTemplate = WidgetFromTemplate(_sceneManager, _widgetPrefab);
  VexmoorWidgetsDisplayer::InitializeInternal();
}

std::vector<NextLevelModelPtr> NextLevelImprovementWidgetsDisplayer::GetDependantElements() {
  // Works from the zone id and not from a model, so the service is asked again at each spawn.
  // Without the service or an id the list is empty.
  return _service && !_zoneId.empty() ? _service->GetNextLevelImprovementWidgetModels(_zoneId)
                                      : std::vector<NextLevelModelPtr>{};
}

void ImprovementsMaxedState::SetDataInternal(const UpgradeModelPtr& model) {
  if (auto* w = _buildZoneWidget.Get()) w->SetData(model);
  if (auto* d = _nextLevelImprovementWidgetsDisplayer.Get()) d->SetData(model ? model->GetZoneId() : std::string());
}

void ImprovementsMaxedState::PreShow() {
  // The rows are made before the state appears, so it does not come up empty. They leave in
  // PreHide, earlier than the prizes of the tier bar, which wait until the hide is over.
  if (auto* d = _nextLevelImprovementWidgetsDisplayer.Get()) d->Respawn();
}

void ImprovementsMaxedState::PreHide() {
  if (auto* d = _nextLevelImprovementWidgetsDisplayer.Get()) d->DespawnWidgets();
}

void ImprovementsMaxedState::SetListenerInternal(IUpgradeZoneWidgetEventsListener* listener) {
  if (auto* w = _buildZoneWidget.Get()) w->SetListener(listener);
}

void ImprovementsMaxedState::Refresh(bool refreshInstantly) {
  if (auto* w = _buildZoneWidget.Get()) w->Refresh(refreshInstantly);
  // The rows are spawned again on a refresh, since the values of the next level may have changed
  // while the state stayed on show.
  if (auto* d = _nextLevelImprovementWidgetsDisplayer.Get()) d->Respawn();
}

void ImprovementsMaxedState::InitializeInternal() {
  InitializeRef(_buildZoneWidget);
  InitializeRef(_nextLevelImprovementWidgetsDisplayer);
}

void ImprovementsMaxedState::DisposeInternal() {
  DisposeRef(_buildZoneWidget);
  DisposeRef(_nextLevelImprovementWidgetsDisplayer);
}

void ImprovementsMaxedState::TickInternal(float deltaTime) {
  // Only the build widget is ticked: the next-level rows hold labels and images that change on
  // Refresh alone.
  if (auto* w = _buildZoneWidget.Get()) w->Tick(deltaTime);
}

IStateWidget* UpgradeZoneWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  // A running build comes first. After it, improvements are shown while the tier is unfinished.
  // They also stay at the zone's last level, even with the tier complete, as there is no further
  // level to build. In the remaining case, a complete tier below the last level, the block offers
  // the next level.
  if (_data->IsZoneBuilding()) return _zoneBuildingState.Get();
  if (!_data->IsImprovementTierCompleted() || _data->IsZoneAtMaxLevel()) return _upgradeImprovementsState.Get();
  return _improvementsMaxedState.Get();
}

void UpgradeZoneWidget::UpdateImprovementWidgets() {
  if (auto* s = _upgradeImprovementsState.Get()) s->UpdateImprovementModelsAndSpawnWidgets();
}

void UpgradeZoneWidget::RefreshAfterImprovementLevelUp(const ImprovementModelPtr& model) {
  // Completing the tier can change which state is shown, so the whole block is refreshed.
  // Otherwise only the widget of the raised improvement is touched and its neighbours keep their
  // running animations.
  if (_data && _data->IsImprovementTierCompleted()) {
    Refresh(false);
    return;
  }
  if (auto* s = _upgradeImprovementsState.Get()) s->RefreshImprovementWidget(model);
}

void UpgradeZoneWidget::TickInternal(float deltaTime) {
  WidgetWithStates::TickInternal(deltaTime);
  // Both states are ticked even when hidden, apart from the current one, which the base's tick
  // serves. The casts are needed because the braced list must have a single element type.
  for (IStateWidget* s : {static_cast<IStateWidget*>(_upgradeImprovementsState.Get()),
                          static_cast<IStateWidget*>(_zoneBuildingState.Get())})
    if (s && s != _currentState) s->TickState(deltaTime);
}

// ---- Menu -----------------------------------------------------------------------------

void InfoZoneMenu::Inject(engine::Injector& injector) {
  VexmoorMenu::Inject(injector);
  _sceneManager = injector.TryResolve<engine::SceneManager>();
}

void InfoZoneMenu::SetDataInternal(const std::shared_ptr<IInfoZoneMenuModel>& model) {
  // With a null model the children keep what they had, background included.
  if (!model) return;
  RebuildBackground(*model);
  if (auto* t = _titleTab.Get()) t->color = model->GetTitleTabColor();
  SetText(_title, model->GetMenuTitle());
  // The same model object feeds the tier bar and the upgrade block, so the two cannot disagree
  // about the zone. The stats and the items get only the data cut out for them.
  if (auto* w = _improvementTierWidget.Get()) w->SetData(model);
  if (auto* w = _upgradeZoneWidget.Get()) w->SetData(model);
  if (auto* w = _zoneStatsContainerWidget.Get()) w->SetData(model->GetZoneId(), model->GetZoneStats());
  if (auto* w = _zoneItemsInfoWidget.Get()) w->SetData(model->GetZoneItemsInfo());
}

// The previous zone's background goes before this zone's is made.
void InfoZoneMenu::RebuildBackground(IInfoZoneMenuModel& model) {
  if (engine::GameObject* holder = _backgroundHolder.Get()) {
    for (engine::GameObject* child : holder->Children()) child->Destroy();
    if (_sceneManager) _sceneManager->Instantiate(model.GetBackgroundPrefab(), holder);
  }
  // Colour and gradient do not depend on the holder, so they are set even in a layout without one.
  if (auto* b = _background.Get()) b->color = model.GetBackgroundSolidColor();
  if (auto* g = _backgroundGradient.Get()) g->sprite = model.GetBackgroundGradientSprite();
}

void InfoZoneMenu::SetListenerInternal(IInfoZoneMenuEventsListener* listener) {
  // Only the upgrade block and the items report clicks; the tier bar and the stats are display
  // only and get no listener.
  if (auto* w = _upgradeZoneWidget.Get()) w->SetListener(listener);
  if (auto* w = _zoneItemsInfoWidget.Get()) w->SetListener(listener);
}

void InfoZoneMenu::Refresh(bool refreshInstantly) {
  if (auto* w = _improvementTierWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _upgradeZoneWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _zoneStatsContainerWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _zoneItemsInfoWidget.Get()) w->Refresh(refreshInstantly);
}

void InfoZoneMenu::DespawnAndRespawnDisplayedWidgets() {
  if (auto* w = _zoneItemsInfoWidget.Get()) w->DespawnAndRespawnZoneItemWidgets();
}

void InfoZoneMenu::RefreshAfterImprovementLevelUp(const ImprovementModelPtr& model) {
  // A single level-up refreshes as little as it can: the tier bar, which animates to its new
  // progress, then the upgrade block, which decides how much of itself to redraw, and last the one
  // stat that this improvement raises.
  if (auto* w = _improvementTierWidget.Get()) w->Refresh(false);
  if (auto* w = _upgradeZoneWidget.Get()) w->RefreshAfterImprovementLevelUp(model);
  if (auto* w = _zoneStatsContainerWidget.Get(); w && model) w->RefreshStat(model->GetStat());
}

void InfoZoneMenu::OnTokenEntitiesGiven() {
  if (auto* w = _zoneItemsInfoWidget.Get()) w->Refresh(false);
}

void InfoZoneMenu::OnZoneBuildFinished(const std::string& zoneId) {
  // Other zones may finish building while this screen is open; their events are dropped here.
  if (!_data || _data->GetZoneId() != zoneId) return;
  // The finished build made the next tier: its improvements replace the old ones.
  if (auto* w = _upgradeZoneWidget.Get()) w->UpdateImprovementWidgets();
  // Comes after the new widgets exist: the refresh picks the state again and so leaves the
  // building state for the improvements just spawned.
  Refresh(false);
}

void InfoZoneMenu::OnImprovementTierPrizeGiven() {
  // Enough to show the change, as the bar states spawn their prizes again on refresh. The bar
  // itself does not move if the progress is the same.
  if (auto* w = _improvementTierWidget.Get()) w->Refresh(false);
}

void InfoZoneMenu::OnCooldownFinished(const std::string&) {
  // The id is not compared: the end of any cooldown refreshes the upgrade block, which at worst
  // draws the same values again.
  if (auto* w = _upgradeZoneWidget.Get()) w->Refresh(false);
}

void InfoZoneMenu::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  InitializeRef(_improvementTierWidget);
  InitializeRef(_upgradeZoneWidget);
  InitializeRef(_zoneStatsContainerWidget);
  InitializeRef(_zoneItemsInfoWidget);
}

void InfoZoneMenu::DisposeInternal() {
  // Children are disposed before the base, the reverse of InitializeInternal, so they go while the
  // menu beneath them is still in place.
  DisposeRef(_improvementTierWidget);
  DisposeRef(_upgradeZoneWidget);
  DisposeRef(_zoneStatsContainerWidget);
  DisposeRef(_zoneItemsInfoWidget);
  VexmoorMenu::DisposeInternal();
}

void InfoZoneMenu::TickInternal(float deltaTime) {
  VexmoorMenu::TickInternal(deltaTime);
  // The upgrade block needs the tick for its buttons and its countdown, the tier bar for its build
  // progress. The stats and the items get none from here.
  if (auto* w = _upgradeZoneWidget.Get()) w->Tick(deltaTime);
  if (auto* w = _improvementTierWidget.Get()) w->Tick(deltaTime);
}

// ---- Controller -----------------------------------------------------------------------

InfoZoneMenuController::InfoZoneMenuController(InfoZoneMenu* menu, VexmoorUISystem* uiSystem, IUIZonesService* zones,
                                               IUIImprovementsService* improvements, IZoneMenuController* itemsMenu)
    : ZoneButtonsController(menu, uiSystem, zones, improvements, itemsMenu) {
  // The listener is set on construction, ahead of any Show, so it is in place when SetData spawns
  // the improvement widgets, which take theirs as they spawn.
  if (menu) menu->SetListener(this);
}

void InfoZoneMenuController::Show(const std::string& zoneId) {
  if (!menu) {
    engine::Log::Info("#UI# The zone-info menu is not in this scene; nothing opens for zone " + zoneId);
    return;
  }
  // A missing service and an unknown zone both end in a null model. The method then stops before
  // touching the menu, which keeps the zone it had.
  std::shared_ptr<IInfoZoneMenuModel> model = _uiZonesService ? _uiZonesService->CreateInfoZoneMenuModel(zoneId) : nullptr;
  if (!model) {
    engine::Log::Warning("#UI# No zone " + zoneId + " to show");
    return;
  }
  // The model is moved into the menu, so the local pointer must not be used below this line. The
  // item widgets are then spawned from the new data, before Refresh fills them.
  menu->SetData(std::move(model));
  menu->DespawnAndRespawnDisplayedWidgets();
  // Until the items screen exists its button leads nowhere.
  if (auto* items = menu->_zoneItemsInfoWidget.Get())
    items->SetItemsButtonInteractable(_itemsMenuController && _itemsMenuController->HasScreen());
  // Instant, so that the bars do not slide from the values of the zone shown before. It runs ahead
  // of ShowMenu so that the screen opens already filled.
  menu->Refresh(true);
  ShowMenu();
}

}  // namespace zentaro::vexmoor::ui
