/*
 * Declares the widgets, pooled displayers, menu and controller that together make up one zone's
 * screen. Models pass down from InfoZoneMenu to the tier, upgrade, stats and items widgets, and a
 * states widget picks one of its state widgets through GetWidgetToShow. Clicks travel the other
 * way, over listener interfaces that the controller implements, so a single object answers for the
 * nested buttons. After a change the controller asks the menu to refresh, and the menu also hears
 * of finished builds, given prizes, tokens and cooldowns through interfaces of its own. Displayers
 * store their data first and create widgets in a separate spawn step.
 */
#pragma once
// The zone-info screen: a built zone's improvement tier (rank and progress), and below it either
// the tier's improvements with their level-up buttons, the zone's next level once the tier is
// complete, or the running build with its finish-for-gems button. It stays open while the zone
// builds and refreshes itself when the build ends.
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/zones/BuildZoneMenu.h"
#include "ui/screens/common/CurrencyWidget.h"
#include "ui/screens/zones/ProgressTimeReducer.h"
#include "ui/screens/zones/ZoneWidgets.h"
#include "ui/screens/zones/ZonesUI.h"

namespace zentaro::vexmoor::ui {

using ImprovementModelPtr = std::shared_ptr<IImprovementWidgetModel>;
using StatModelPtr = std::shared_ptr<IImprovementStatWidgetModel>;

class IImprovementWidgetEventsListener {
 public:
  virtual ~IImprovementWidgetEventsListener() = default;
  // The shared pointer comes by value, so the model stays alive for the whole call even if the
  // widget that sent the click drops its own copy during the refresh that follows.
  virtual void OnLevelUpImprovementButtonClicked(ImprovementModelPtr model) = 0;
};

// Joins the build, video and improvement callbacks, so the states of the upgrade block can share
// one listener type. A pointer to it converts implicitly to each of the three bases, which lets a
// state hand the same listener on to a nested widget that knows just one of them.
class IUpgradeZoneWidgetEventsListener : public IBuildZoneWidgetEventsListener,
                                         public IProgressTimeReducerWidgetEventsListener,
                                         public IImprovementWidgetEventsListener {};

// Adds the items callback for the screen as a whole. A new pure virtual method in one of the bases
// has to be implemented in ZoneButtonsController or in the classes derived from it, or those can
// no longer be instantiated.
class IInfoZoneMenuEventsListener : public IUpgradeZoneWidgetEventsListener,
                                    public IZoneItemsInfoWidgetEventsListener {};

// ---- Improvement widgets --------------------------------------------------------------

class ImprovementStatWidget final : public VexmoorBaseWidget<StatModelPtr> {
 public:
  // References to scene objects are weak throughout these widgets: the scene owns the objects, and
  // the component registration leaves a reference empty when its key is absent. Code that uses one
  // must test what Get() returns.
  engine::WeakRef<engine::ui::Image> _icon;
  engine::WeakRef<engine::ui::Text> _valueLabel;
  engine::WeakRef<engine::ui::Image> _panel;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
};

// Name, description and icon, shared by every improvement state.
struct ImprovementLabels {
  engine::WeakRef<engine::ui::Text> _improvementNameLabel, _improvementDescriptionLabel;
  engine::WeakRef<engine::ui::Image> _improvementIcon;
  // Can be const although it changes what is shown: it works through the references and leaves the
  // references themselves as they are.
  void Write(IImprovementWidgetModel& model) const;
};

// Takes a listener, unlike the done and locked states, because it is the one improvement state
// that holds a button.
class ImprovementInProgressState final
    : public StateWidgetWithListener<ImprovementModelPtr, IImprovementWidgetEventsListener> {
 public:
  ImprovementLabels labels;
  engine::WeakRef<RepeatableBuyButton> _levelImprovementButton;
  engine::WeakRef<engine::ui::Text> _levelsLabel;
  std::vector<engine::WeakRef<engine::ui::Image>> _imagesToColor;
  engine::WeakRef<engine::ui::Slider> _levelSlider;
  engine::WeakRef<engine::ui::Image> _progressFillImage;
  // Two instances of one widget type, so the values before and after the level-up each need a stat
  // model of their own.
  engine::WeakRef<ImprovementStatWidget> _currentStatWidget, _nextStatWidget;
  // The component registration reads no key into this colour, so its value has to be set in code
  // before it is used as the colour to return to.
  engine::Color _baseColor;

  void Refresh(bool refreshInstantly) override;

 protected:
  void SetDataInternal(const ImprovementModelPtr& model) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  void RefreshProgress(bool refreshInstantly);
  // A member and not a local, so the tween can still be reached by a later refresh or by disposal
  // after the call that started it has returned.
  engine::tween::Sequence _progressSequence;
  int clickListener_ = 0;
};

// At its maximum level (the completed and the maxed states look alike).
class ImprovementDoneState final : public StateWidgetWithData<ImprovementModelPtr> {
 public:
  ImprovementLabels labels;
  std::vector<engine::WeakRef<engine::ui::Image>> _imagesToColor;
  void Refresh(bool refreshInstantly) override;
};

// An improvement a later tier brings.
class ImprovementLockedState final : public StateWidgetWithData<ImprovementModelPtr> {
 public:
  ImprovementLabels labels;
  engine::WeakRef<engine::ui::Image> _iconPanel;
  engine::WeakRef<engine::ui::Text> _availabilityLabel;
  void Refresh(bool refreshInstantly) override;
};

// Passes itself to StatesWidget as the first template argument. ForEachState is a member template
// and so cannot be virtual; knowing the concrete type is what lets the base call it.
class ImprovementWidget final
    : public StatesWidget<ImprovementWidget, ImprovementModelPtr, IImprovementWidgetEventsListener, eStateEvents::StatesOwn> {
 public:
  engine::WeakRef<ImprovementInProgressState> _inProgressState;
  // Both use the same class but remain separate references, read from separate keys, so the scene
  // can give each condition its own object.
  engine::WeakRef<ImprovementDoneState> _completedState, _maxedState;
  engine::WeakRef<ImprovementLockedState> _lockedState;
  template <class F>
  void ForEachState(F&& f) {
    // The callable is passed on as an lvalue and not forwarded, because the same one serves
    // several states in turn. A new state has to be added here as well as in GetWidgetToShow, or
    // whatever walks the states will miss it.
    EachState(f, _inProgressState, _completedState, _lockedState, _maxedState);
  }

  IStateWidget* GetWidgetToShow() override;

 protected:
  void TickInternal(float deltaTime) override;
};

// The improvement widgets of one tier, pooled; more than the scene holds are made from the
// "_widgetPrefab" template.
class ImprovementWidgetDisplayer final : public VexmoorWidgetsDisplayer<ImprovementWidget, ImprovementModelPtr>,
                                         public engine::IInjectable {
 public:
  std::string _widgetPrefab;
  void Inject(engine::Injector& injector) override;
  // Stores the list and nothing more; the widgets on screen follow at the next spawn, which asks
  // GetDependantElements. The parameter is moved, so a caller that passes a temporary pays for no
  // copy.
  void SetData(std::vector<ImprovementModelPtr> models) { _models = std::move(models); }
  // Borrowed, not owned: the listener has to outlive its use by the widgets or be replaced before
  // it goes away.
  void SetListener(IImprovementWidgetEventsListener* listener) { _listener = listener; }
  // Meant for a change to one improvement, whereas SetData replaces the whole list.
  void RefreshImprovementWidget(const ImprovementModelPtr& model);

 protected:
  // Copies the vector but not the models: the pointers are shared, so a spawned widget and the
  // stored list look at the same model objects.
  std::vector<ImprovementModelPtr> GetDependantElements() override { return _models; }
  // This displayer holds a listener besides its models, unlike the two other displayers in this
  // header, so filling a spawned widget takes a step of its own here.
  void SetDataToSpawnedWidget(ImprovementWidget& widget, const ImprovementModelPtr& model) override;
  void InitializeInternal() override;

 private:
  // Starts null and is not owned. Making further widgets from the template depends on it, so
  // injection has to come before the first spawn that needs one.
  engine::SceneManager* _sceneManager = nullptr;
  IImprovementWidgetEventsListener* _listener = nullptr;
  std::vector<ImprovementModelPtr> _models;
};

// ---- Improvement tier -----------------------------------------------------------------

using TierModelPtr = std::shared_ptr<IImprovementTierWidgetModel>;
using PrizeModelPtr = std::shared_ptr<IImprovementTierPrizeWidgetModel>;

// Adds nothing to its base, but a type of its own is needed so that it can be registered under its
// name and referenced separately from the unclaimed state.
class ImprovementTierPrizeClaimedState final : public StateWidgetWithData<PrizeModelPtr> {};

class ImprovementTierPrizeNotClaimedState final : public StateWidgetWithData<PrizeModelPtr> {
 public:
  engine::WeakRef<CurrencyWidget> _currencyWidget;
  void Refresh(bool refreshInstantly) override;

 protected:
  void SetDataInternal(const PrizeModelPtr& model) override;
};

// A tier prize, placed along the tier's bar at its threshold.
class ImprovementTierPrizeWidget final
    : public StatesWidget<ImprovementTierPrizeWidget, PrizeModelPtr, void, eStateEvents::StatesOwn> {
 public:
  // Belongs to the single prize and marks its place; the tier's actual progress is on _progressBar
  // of ImprovementTierBarState.
  engine::WeakRef<engine::ui::Slider> _progressNeededSlider;
  engine::WeakRef<ImprovementTierPrizeClaimedState> _claimedState;
  engine::WeakRef<ImprovementTierPrizeNotClaimedState> _notClaimedState;
  template <class F>
  void ForEachState(F&& f) {
    EachState(f, _claimedState, _notClaimedState);
  }
  IStateWidget* GetWidgetToShow() override;
  // Overridden here because this widget has a slider of its own to keep up to date, beyond what
  // its two states show.
  void Refresh(bool refreshInstantly) override;
};

// The current tier's prizes, asked for anew at each spawn.
class ImprovementTierPrizeWidgetsDisplayer final
    : public VexmoorWidgetsDisplayer<ImprovementTierPrizeWidget, PrizeModelPtr>,
      public engine::IInjectable {
 public:
  std::string _widgetPrefab;
  void Inject(engine::Injector& injector) override;
  // Stores the tier without touching the widgets, so a Respawn has to follow before its prizes
  // appear.
  void SetData(TierModelPtr model) { _model = std::move(model); }
  void Respawn() {
    // The old set goes first because the new list may be shorter: going from three prizes to two,
    // a widget left in place would stand for a prize that no longer belongs to the tier.
    DespawnWidgets();
    SpawnWidgets();
  }

 protected:
  std::vector<PrizeModelPtr> GetDependantElements() override;
  void InitializeInternal() override;

 private:
  engine::SceneManager* _sceneManager = nullptr;
  TierModelPtr _model;
};

// What the in-progress and the maximum-rank states share: the bar and the prizes along it,
// respawned whenever the state shows or refreshes.
class ImprovementTierBarState : public StateWidgetWithData<TierModelPtr> {
 public:
  engine::WeakRef<engine::ui::Slider> _progressBar;
  engine::WeakRef<ImprovementTierPrizeWidgetsDisplayer> _prizesDisplayer;

 protected:
  void SetDataInternal(const TierModelPtr& model) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  // Runs before the state appears, so a prize claimed while it was hidden is already up to date
  // when it becomes visible.
  void PreShow() override { RespawnPrizes(); }
  void PostHide() override;
  void RespawnPrizes();
};

class ImprovementTierInProgressState final : public ImprovementTierBarState {
 public:
  engine::WeakRef<engine::ui::Text> _rankLabel;
  engine::WeakRef<engine::ui::Image> _progressImage;
  void Refresh(bool refreshInstantly) override;

 protected:
  // These two replace the versions in ImprovementTierBarState. The base's setup and teardown of
  // the shared parts run only if the overrides call them explicitly.
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  engine::Color _baseColor{1, 1, 1, 1};
  engine::tween::Sequence _flash;
};

// Adds only its own Refresh; data, setup, teardown and the prize respawn are inherited, so a
// change to the base class reaches this state directly.
class ImprovementTierMaxedState final : public ImprovementTierBarState {
 public:
  void Refresh(bool refreshInstantly) override;
};

// Derives from the plain data state and not from the bar state, so it has no prizes and brings its
// own slider. It is also the one tier state with a tick of its own, as its display belongs to a
// running build.
class ImprovementTierUpgradingState final : public StateWidgetWithData<TierModelPtr> {
 public:
  engine::WeakRef<engine::ui::Text> _currentRankLabel, _nextRankLabel;
  engine::WeakRef<engine::ui::Slider> _nextRankSlider;
  void Refresh(bool refreshInstantly) override;

 protected:
  void TickInternal(float deltaTime) override;
};

// The listener argument is void because none of the three tier states takes a listener; they
// receive a model only.
class ImprovementTierWidget final
    : public StatesWidget<ImprovementTierWidget, TierModelPtr, void, eStateEvents::StatesOwn> {
 public:
  engine::WeakRef<ImprovementTierInProgressState> _inProgressState;
  engine::WeakRef<ImprovementTierMaxedState> _maxRankState;
  engine::WeakRef<ImprovementTierUpgradingState> _upgradingState;
  template <class F>
  void ForEachState(F&& f) {
    EachState(f, _inProgressState, _maxRankState, _upgradingState);
  }
  IStateWidget* GetWidgetToShow() override;
};

// ---- Upgrade block --------------------------------------------------------------------

using UpgradeModelPtr = std::shared_ptr<IUpgradeZoneWidgetModel>;

// Offers two ways to shorten the build, the accelerate button and the nested video widget. One
// listener covers both, since its type derives from both callback interfaces.
class ZoneBuildingState final : public StateWidgetWithListener<UpgradeModelPtr, IUpgradeZoneWidgetEventsListener> {
 public:
  engine::WeakRef<engine::ui::Text> _timeLeftLabel;
  engine::WeakRef<BuyButton> _accelerateButton;
  engine::WeakRef<ProgressTimeReducerWidget> _progressTimeReducerWidget;
  void Refresh(bool refreshInstantly) override;

 protected:
  void SetDataInternal(const UpgradeModelPtr& model) override;
  void SetListenerInternal(IUpgradeZoneWidgetEventsListener* listener) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  void RefreshBuildValues();
  int clickListener_ = 0;
};

class UpgradeImprovementsState final
    : public StateWidgetWithListener<UpgradeModelPtr, IUpgradeZoneWidgetEventsListener> {
 public:
  engine::WeakRef<ImprovementWidgetDisplayer> _improvementWidgetDisplayer;
  void Refresh(bool refreshInstantly) override;
  void UpdateImprovementModelsAndSpawnWidgets();
  // One link in the path of a levelled improvement: the menu, UpgradeZoneWidget, this state and
  // the displayer each have a method that takes the same model pointer.
  void RefreshImprovementWidget(const ImprovementModelPtr& model);

 protected:
  void SetDataInternal(const UpgradeModelPtr& model) override;
  void SetListenerInternal(IUpgradeZoneWidgetEventsListener* listener) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void TickInternal(float deltaTime) override;
};

using NextLevelModelPtr = std::shared_ptr<INextLevelImprovementWidgetModel>;

class NextLevelImprovementWidget final : public VexmoorBaseWidget<NextLevelModelPtr> {
 public:
  engine::WeakRef<engine::ui::Text> _improvementNameLabel, _improvementValueLabel;
  engine::WeakRef<engine::ui::Image> _backgroundImage, _icon;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
};

// The gains of the zone's next level, asked for anew at each spawn.
class NextLevelImprovementWidgetsDisplayer final
    : public VexmoorWidgetsDisplayer<NextLevelImprovementWidget, NextLevelModelPtr>,
      public engine::IInjectable {
 public:
  std::string _widgetPrefab;
  void Inject(engine::Injector& injector) override;
  // Keeps the id only. The gains are asked for at the next spawn, so a change of zone shows after
  // Respawn and not before.
  void SetData(std::string zoneId) { _zoneId = std::move(zoneId); }
  void Respawn() {
    DespawnWidgets();
    SpawnWidgets();
  }

 protected:
  std::vector<NextLevelModelPtr> GetDependantElements() override;
  void InitializeInternal() override;

 private:
  engine::SceneManager* _sceneManager = nullptr;
  INextLevelImprovementWidgetModelService* _service = nullptr;
  std::string _zoneId;
};

class ImprovementsMaxedState final : public StateWidgetWithListener<UpgradeModelPtr, IUpgradeZoneWidgetEventsListener> {
 public:
  engine::WeakRef<LevelUpZoneWidget> _buildZoneWidget;
  engine::WeakRef<NextLevelImprovementWidgetsDisplayer> _nextLevelImprovementWidgetsDisplayer;
  void Refresh(bool refreshInstantly) override;

 protected:
  void PreShow() override;
  void PreHide() override;
  void SetDataInternal(const UpgradeModelPtr& model) override;
  void SetListenerInternal(IUpgradeZoneWidgetEventsListener* listener) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void TickInternal(float deltaTime) override;
};

// The three states take the same model and listener types, so one pair of them serves whichever
// state is shown, including after a build starts or ends.
class UpgradeZoneWidget final
    : public StatesWidget<UpgradeZoneWidget, UpgradeModelPtr, IUpgradeZoneWidgetEventsListener, eStateEvents::StatesOwn> {
 public:
  engine::WeakRef<ImprovementsMaxedState> _improvementsMaxedState;
  engine::WeakRef<UpgradeImprovementsState> _upgradeImprovementsState;
  engine::WeakRef<ZoneBuildingState> _zoneBuildingState;
  template <class F>
  void ForEachState(F&& f) {
    EachState(f, _improvementsMaxedState, _upgradeImprovementsState, _zoneBuildingState);
  }

  IStateWidget* GetWidgetToShow() override;
  void UpdateImprovementWidgets();
  void RefreshAfterImprovementLevelUp(const ImprovementModelPtr& model);

 protected:
  void TickInternal(float deltaTime) override;
};

// ---- Menu and controller --------------------------------------------------------------

class InfoZoneMenu final
    : public VexmoorMenuWithDataAndListener<std::shared_ptr<IInfoZoneMenuModel>, IInfoZoneMenuEventsListener>,
      public IZoneBuildFinishedListener,
      public IImprovementTierPrizeGivenListener,
      public ITokenEntitiesListener,
      public IProgressTimeReducerEventsListener {
 public:
  engine::WeakRef<engine::GameObject> _backgroundHolder;
  engine::WeakRef<engine::ui::Image> _backgroundGradient, _background;
  engine::WeakRef<engine::ui::Text> _title;
  engine::WeakRef<engine::ui::Image> _titleTab;
  engine::WeakRef<ImprovementTierWidget> _improvementTierWidget;
  engine::WeakRef<UpgradeZoneWidget> _upgradeZoneWidget;
  engine::WeakRef<ZoneStatsContainerWidget> _zoneStatsContainerWidget;
  engine::WeakRef<ZoneItemsInfoWidget> _zoneItemsInfoWidget;

  void Inject(engine::Injector& injector) override;
  void DespawnAndRespawnDisplayedWidgets();
  void OnTokenEntitiesGiven() override;

  void Refresh(bool refreshInstantly) override;
  void RefreshAfterImprovementLevelUp(const ImprovementModelPtr& model);
  // Receives the id of the zone whose build ended, which can be compared with the zone on show.
  void OnZoneBuildFinished(const std::string& zoneId) override;
  void OnImprovementTierPrizeGiven() override;
  void OnCooldownFinished(const std::string& processId) override;

 protected:
  void SetDataInternal(const std::shared_ptr<IInfoZoneMenuModel>& model) override;
  void SetListenerInternal(IInfoZoneMenuEventsListener* listener) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  // Takes the model by reference, so the caller has to make sure that there is one before it
  // dereferences its pointer.
  void RebuildBackground(IInfoZoneMenuModel& model);
  engine::SceneManager* _sceneManager = nullptr;
};

// What a screen that shows a zone does with its buttons: the zone-info screen and the office's
// page build, accelerate, reduce a build's time, level an improvement up and open the items.
template <class TMenu>
class ZoneButtonsController : public VexmoorMenuController<TMenu>, public IInfoZoneMenuEventsListener {
 public:
  // Borrowed pointers that may be null. Each handler tests the one it needs, so a controller
  // without a given service just skips that call.
  IUIZonesService* _uiZonesService = nullptr;
  IUIImprovementsService* _uiImprovementsService = nullptr;
  IZoneMenuController* _itemsMenuController = nullptr;

  void OnBuildZoneButtonClicked(IBuildZoneWidgetModel& model) override {
    // The menu is tested before the service is called, so without a menu no level-up is attempted,
    // and the refresh follows only if LevelUpZone returns true. The this-> is required because
    // menu is inherited from a base class that depends on TMenu.
    if (this->menu && _uiZonesService && _uiZonesService->LevelUpZone(model.GetZoneId())) this->menu->Refresh(false);
  }
  void OnAccelerateButtonClicked(IBuildZoneWidgetModel& model) override {
    if (!_uiZonesService) return;
    // The callback may run after the menu has been destroyed, so it captures a weak reference and
    // neither this nor the raw pointer. Get() is asked when the callback runs, and a null result
    // ends it quietly.
    engine::WeakRef<TMenu> shown(this->menu);
    _uiZonesService->AccelerateZoneBuild(
        model.GetZoneId(),
        [shown] {
          if (auto* m = shown.Get()) m->Refresh(false);
        },
        nullptr);
  }
  void OnProgressTimeReducerButtonClicked(const std::string& zoneId) override {
    if (_uiZonesService) _uiZonesService->ReduceBuildTime(zoneId);
    // Runs whatever came of the reduction, since no result is looked at, so the display is brought
    // into line with the build's state either way.
    if (this->menu) this->menu->Refresh(false);
  }
  void OnLevelUpImprovementButtonClicked(ImprovementModelPtr model) override {
    if (!model || !_uiImprovementsService) return;
    // The order is the reverse of OnBuildZoneButtonClicked: the service is called first, so the
    // level-up goes through even without a menu and only the refresh is dropped. A false result
    // leaves the widgets as they are.
    if (_uiImprovementsService->LevelUpImprovement(model->GetImprovementId(), model->GetZoneId()) && this->menu)
      this->menu->RefreshAfterImprovementLevelUp(model);
  }
  // The items menu opens above the screen.
  void OnItemsInfoButtonClicked(IZoneItemsInfoWidgetModel& data) override {
    // Hands over nothing but the zone id, so the items menu does not depend on this screen's
    // model.
    if (_itemsMenuController) _itemsMenuController->Show(data.ZoneId());
  }

 protected:
  // Protected, so only derived controllers can be created. TMenu has to offer Refresh(bool) and
  // RefreshAfterImprovementLevelUp(ImprovementModelPtr), as the handlers call both.
  ZoneButtonsController(TMenu* menu, VexmoorUISystem* ui, IUIZonesService* zones, IUIImprovementsService* improvements,
                        IZoneMenuController* itemsMenu)
      : VexmoorMenuController<TMenu>(menu, ui),
        _uiZonesService(zones),
        _uiImprovementsService(improvements),
        _itemsMenuController(itemsMenu) {}
};

// Implements the same interface as the items menu that it can open, so another screen can open
// this one by zone id without knowing its type.
class InfoZoneMenuController final : public ZoneButtonsController<InfoZoneMenu>, public IZoneMenuController {
 public:
  // Only itemsMenu may be left out; a click on the items button then has no effect, while the
  // other buttons work as usual.
  InfoZoneMenuController(InfoZoneMenu* menu, VexmoorUISystem* uiSystem, IUIZonesService* zones,
                         IUIImprovementsService* improvements, IZoneMenuController* itemsMenu = nullptr);
  void Show(const std::string& zoneId) override;
};

}  // namespace zentaro::vexmoor::ui
