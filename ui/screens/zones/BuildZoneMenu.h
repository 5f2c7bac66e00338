/*
 * The code here comes in three layers: listener interfaces for clicks and events, state widgets
 * that each draw one situation, and the menu with its controller. Data goes down as shared_ptr
 * models, BuildModelPtr for the build blocks and BuildMenuModelPtr for the menu and its header.
 * Clicks go up through the listener interfaces to BuildZoneMenuController, which implements them.
 * The containers name their children in a ForEach template and choose the state to show in
 * GetWidgetToShow. Children are held by WeakRef, so a holder has to check that a child is still
 * there before using it.
 */
#pragma once
// The build-zone screen of a zone not built yet: its name, description, picture and header
// colour, the cost and time of the build and the build button (or the player level it needs);
// while the zone builds, the time left and a progress bar, the finish-for-gems button and the
// build video. It closes when the zone's build ends. Its build widgets also make the level-up
// block of the zone-info screen.
#include <memory>
#include <string>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/framework/game/PartsMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/zones/ProgressTimeReducer.h"
#include "ui/screens/zones/ZonesUI.h"

namespace zentaro::vexmoor::ui {

using BuildModelPtr = std::shared_ptr<IBuildZoneWidgetModel>;
using BuildMenuModelPtr = std::shared_ptr<IBuildZoneMenuModel>;

// The narrow half of the screen's events. LevelUpZoneWidget asks for no more than this, so the
// zone-info screen can answer the two clicks without taking on the video or the end of the build.
class IBuildZoneWidgetEventsListener {
 public:
  virtual ~IBuildZoneWidgetEventsListener() = default;
  virtual void OnBuildZoneButtonClicked(IBuildZoneWidgetModel& model) = 0;
  virtual void OnAccelerateButtonClicked(IBuildZoneWidgetModel& model) = 0;
};

// One pointer of this type serves the whole build block: it converts to either base, so it can
// also be given to BuildAvailableWidget, which asks only for the click interface.
class IBuildZoneMenuEventsListener : public IBuildZoneWidgetEventsListener,
                                     public IProgressTimeReducerWidgetEventsListener {
 public:
  // Takes no zone id, unlike BuildZoneMenu::OnZoneBuildFinished, so any check of which zone ended
  // has to be made before this is called.
  virtual void OnZoneBuildFinished() = 0;
};

// Used by both BuildZoneWidget and LevelUpZoneWidget, so a change here shows on two screens.
class BuildAvailableWidget final : public StateWidgetWithListener<BuildModelPtr, IBuildZoneWidgetEventsListener> {
 public:
  engine::WeakRef<BuyButton> _buildZoneButton;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  // Handle of the click subscription, kept so that the same handler can be removed on
  // unsubscribing; it is 0 before the first subscription.
  int clickListener_ = 0;
};

// Takes data but no listener, as it holds one label and no button.
class BuildWithRequirementsWidget final : public StateWidgetWithData<BuildModelPtr> {
 public:
  engine::WeakRef<engine::ui::Text> _levelRequiredLabel;
  void Refresh(bool refreshInstantly) override;
};

// Asks for the wide listener because it carries the time reducer beside the accelerate button; the
// narrow listener of LevelUpZoneWidget would not be enough for it.
class BuildInProgressWidget final : public StateWidgetWithListener<BuildModelPtr, IBuildZoneMenuEventsListener> {
 public:
  engine::WeakRef<BuyButton> _accelerateButton;
  engine::WeakRef<ProgressTimeReducerWidget> _timeReducerWidget;
  void Refresh(bool refreshInstantly) override;

 protected:
  void SetDataInternal(const BuildModelPtr& model) override;
  void SetListenerInternal(IBuildZoneMenuEventsListener* listener) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  int clickListener_ = 0;
};

// The build block of the build-zone screen.
class BuildZoneWidget final : public StatesWidget<BuildZoneWidget, BuildModelPtr, IBuildZoneMenuEventsListener> {
 public:
  engine::WeakRef<BuildAvailableWidget> _buildAvailable;
  engine::WeakRef<BuildWithRequirementsWidget> _buildWithRequirements;
  engine::WeakRef<BuildInProgressWidget> _buildInProgress;
  // The base gets this class as its first template argument and can call the method without a
  // virtual function. A new state has to be named here as well as returned from GetWidgetToShow.
  template <class F>
  void ForEachState(F&& f) {
    EachState(f, _buildAvailable, _buildWithRequirements, _buildInProgress);
  }
  IStateWidget* GetWidgetToShow() override;
  void Refresh(bool refreshInstantly) override;

 protected:
  void TickInternal(float deltaTime) override;
};

// The zone's next level on the zone-info screen: the build button with its cost, or the
// player level it needs.
class LevelUpZoneWidget final
    : public StatesWidget<LevelUpZoneWidget, BuildModelPtr, IBuildZoneWidgetEventsListener, eStateEvents::StatesOwn> {
 public:
  // Belongs to the container and not to a state, so it does not depend on which of the two is
  // shown.
  engine::WeakRef<engine::ui::Text> _buildTimeLabel;
  engine::WeakRef<BuildAvailableWidget> _buildAvailable;
  engine::WeakRef<BuildWithRequirementsWidget> _buildWithRequirements;
  template <class F>
  void ForEachState(F&& f) {
    EachState(f, _buildAvailable, _buildWithRequirements);
  }
  IStateWidget* GetWidgetToShow() override;
  void Refresh(bool refreshInstantly) override;

 protected:
  void TickInternal(float deltaTime) override;
};

// Overrides no tick, unlike BuildingState, whose time left and bar move while the screen is open.
class DefaultState final : public StateWidgetWithData<BuildMenuModelPtr> {
 public:
  engine::WeakRef<engine::ui::Text> _buildTimeLabel;
  void Refresh(bool refreshInstantly) override;
};

class BuildingState final : public StateWidgetWithData<BuildMenuModelPtr> {
 public:
  engine::WeakRef<engine::ui::Text> _remainingTimeLabel;
  engine::WeakRef<engine::ui::Slider> _progressBar;
  void Refresh(bool refreshInstantly) override;

 protected:
  void TickInternal(float deltaTime) override;
};

// The header of the build-zone screen.
class ZoneInfoWidget final : public StatesWidget<ZoneInfoWidget, BuildMenuModelPtr, void, eStateEvents::StatesOwn> {
 public:
  // These belong to the header itself, since the two states differ only in how they show time. The
  // listener type is void because nothing in the header is clicked.
  engine::WeakRef<engine::ui::Text> _zoneNameLabel, _descriptionNameLabel;
  engine::WeakRef<engine::ui::Image> _zoneImage, _headerbackgroundImage;
  engine::WeakRef<DefaultState> _defaultState;
  engine::WeakRef<BuildingState> _buildingState;
  template <class F>
  void ForEachState(F&& f) {
    EachState(f, _defaultState, _buildingState);
  }
  IStateWidget* GetWidgetToShow() override;
  void Refresh(bool refreshInstantly) override;
};

// The two extra bases bring in events from outside the screen, the end of a zone's build and the
// end of a cooldown. Both arrive with a string id, as they may concern something other than what
// is on show.
class BuildZoneMenu final
    : public PartsMenu<BuildZoneMenu, BuildMenuModelPtr, IBuildZoneMenuEventsListener, ePartEvents::PartsOwn>,
      public IZoneBuildFinishedListener,
      public IProgressTimeReducerEventsListener {
 public:
  engine::WeakRef<ZoneInfoWidget> _zoneInfoWidget;
  engine::WeakRef<BuildZoneWidget> _buildZoneWidget;
  template <class F>
  void ForEachPart(F&& f) {
    EachPart(f, _buildZoneWidget, _zoneInfoWidget);
  }

  void Refresh(bool refreshInstantly) override;
  void OnZoneBuildFinished(const std::string& zoneId) override;
  void OnCooldownFinished(const std::string& progressId) override;

 protected:
  void SetDataInternal(const BuildMenuModelPtr& model) override;
};

class BuildZoneMenuController final : public VexmoorMenuController<BuildZoneMenu>,
                                      public IZoneMenuController,
                                      public IBuildZoneMenuEventsListener {
 public:
  // Borrowed, not owned: nothing here deletes it, so the service has to outlive the controller.
  IUIZonesService* _zonesService = nullptr;

  BuildZoneMenuController(BuildZoneMenu* menu, VexmoorUISystem* uiSystem, IUIZonesService* zones)
      : VexmoorMenuController(menu, uiSystem), _zonesService(zones) {}
  void Show(const std::string& zoneId) override;
  void OnBuildZoneButtonClicked(IBuildZoneWidgetModel& model) override;
  void OnAccelerateButtonClicked(IBuildZoneWidgetModel& model) override;
  // The time reducer reports by id and not by model; for a build, that id is the zone's.
  void OnProgressTimeReducerButtonClicked(const std::string& zoneId) override;
  void OnZoneBuildFinished() override;
};

}  // namespace zentaro::vexmoor::ui
