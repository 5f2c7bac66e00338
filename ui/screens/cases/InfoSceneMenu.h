/*
 * Declares the widgets, the menu and the controller behind one case scene's panel. The controller
 * is the listener at the top: the menu takes it as IInfoSceneMenuEventsListener, and its two
 * halves fit the summary widget and the detectives widget, so clicks travel up without either
 * widget knowing the controller. Data goes the other way, from the model given to the menu down to
 * the child widgets. The menu also implements four listener interfaces, through which changes to
 * clues, inspectors, tokens and the stage reach it.
 */
#pragma once
// The scene menu: one case scene's clue chances, its inspector slot and its detectives, with
// buttons that send a free detective there or call one back. Opening it moves the camera onto
// the scene; the inspector slot opens the inspectors menu for the scene.
#include <memory>
#include <string>

#include "cases/Secondary.h"
#include "platform/canvas/Graphics.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/cases/CaseWidgets.h"
#include "ui/screens/cases/ScenesUI.h"

namespace zentaro::vexmoor::ui {

// A forward declaration is enough because the controller below only stores and receives a pointer;
// the full type is needed where its methods are called.
class InspectorsMenuController;

// The callback carries no scene id, so whoever implements it must already know which scene is
// meant; the controller keeps _sceneId for that.
class ISceneSummaryWidgetEventsListener {
 public:
  virtual ~ISceneSummaryWidgetEventsListener() = default;
  virtual void OnAssignInspectorButtonClicked() = 0;
};
class IDetectiveAssignamentListener {
 public:
  virtual ~IDetectiveAssignamentListener() = default;
  virtual void DetectiveAssignPressed() = 0;
  virtual void DetectiveUnassignPressed() = 0;
};
// Joins both click interfaces so that one object can serve the whole menu. Each child widget still
// asks only for the half it uses.
class IInfoSceneMenuEventsListener : public ISceneSummaryWidgetEventsListener, public IDetectiveAssignamentListener {};

using InspectorSlotModelPtr = std::shared_ptr<IInspectorAssignationWidgetModel>;

// Both states' button opens the inspectors menu.
class InspectorSlotState : public StateWidgetWithListener<InspectorSlotModelPtr, ISceneSummaryWidgetEventsListener> {
 public:
  engine::WeakRef<core::ui::ButtonBase> _assignButton;

 protected:
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  int listener_ = 0;
};

// Adds nothing to the base: an empty slot has no inspector to draw, only the shared button.
class InspectorUnassignedState final : public InspectorSlotState {};

class InspectorAssignedState final : public InspectorSlotState {
 public:
  engine::WeakRef<engine::ui::Image> _inspectorPortrait;
  engine::WeakRef<engine::ui::Text> _inspectorNameLabel, _inspectorDescriptionLabel, _inspectorLevelLabel;
  void Refresh(bool refreshInstantly) override;
};

// Passes itself to StatesWidget as a template argument because ForEachState is a member template,
// which C++ does not allow to be virtual; the base needs the concrete type to call it.
class InspectorAssignationWidget final
    : public StatesWidget<InspectorAssignationWidget, InspectorSlotModelPtr, ISceneSummaryWidgetEventsListener> {
 public:
  engine::WeakRef<InspectorUnassignedState> _inspectorUnassignedState;
  engine::WeakRef<InspectorAssignedState> _inspectorAssignedState;
  template <class F>
  void ForEachState(F&& f) {
    // A new state has to be listed here as well as declared above, and GetWidgetToShow must be
    // able to return it.
    EachState(f, _inspectorUnassignedState, _inspectorAssignedState);
  }
  IStateWidget* GetWidgetToShow() override;
};

class SceneSummaryWidget final
    : public VexmoorBaseWidgetWithListener<std::shared_ptr<ISceneSummaryWidgetModel>, ISceneSummaryWidgetEventsListener> {
 public:
  engine::WeakRef<ClueWidgetDisplayer> _cluesDisplayer;
  engine::WeakRef<InspectorAssignationWidget> _inspectorAssignationWidget;
  void Refresh(bool refreshInstantly) override;
  void RefreshDataDespawnAndSpawnClueWidgets();

 protected:
  void SetDataInternal(const std::shared_ptr<ISceneSummaryWidgetModel>& model) override;
  void SetListenerInternal(ISceneSummaryWidgetEventsListener* listener) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
};

class DetectivesAssignationWidget final
    : public VexmoorBaseWidgetWithListener<std::shared_ptr<IDetectiveInfoModel>, IDetectiveAssignamentListener> {
 public:
  engine::WeakRef<engine::ui::Text> _assignedDectectivesLabel, _maxDectectivesLabel;
  engine::WeakRef<core::ui::ButtonBase> _assignDetectiveButton, _unassignDetectiveButton;
  // "2" and "/4"; both buttons stay enabled, the service refuses what can't be done.
  void Refresh(bool refreshInstantly) override;

 protected:
  // This widget holds only labels and buttons, with no child widgets to initialise or dispose.
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  // One id for each button, so that each click listener can be removed from the button it was
  // added to.
  int assignListener_ = 0, unassignListener_ = 0;
};

class InfoSceneMenu final : public VexmoorMenuWithDataAndListener<std::shared_ptr<IInfoSceneMenuModel>, IInfoSceneMenuEventsListener>,
                            public ISceneCluesListener,
                            public IInspectorListener,
                            public ITokenEntitiesListener,
                            public ICaseStageListener {
 public:
  engine::WeakRef<engine::ui::Text> _titleLabel;
  engine::WeakRef<SceneSummaryWidget> _sceneSummaryWidget;
  engine::WeakRef<DetectivesAssignationWidget> _detectivesAssignationWidget;

  void Refresh(bool refreshInstantly) override;
  void DetectiveAssign();
  void DetectiveUnassign();
  void RefreshInspectorWidget();

  void OnSceneClueChanged(const std::string& sceneId, const std::string& clueId, int remainingClues) override;
  void OnInspectorChanged(const std::string& inspectorId, const std::string& sceneId) override;
  void OnTokenEntitiesGiven() override;
  // The stage's scenes go with it: the menu closes, whatever is stacked over it.
  void OnStageCompleted() override;
  // With no model set the answer is false, so a menu that has not been given a scene does not
  // count as having lost one. With a model, the model decides.
  bool HasLostItsObject() override { return _data && _data->IsSceneGone(); }

 protected:
  void SetDataInternal(const std::shared_ptr<IInfoSceneMenuModel>& model) override;
  void SetListenerInternal(IInfoSceneMenuEventsListener* listener) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
};

// Other code can open the menu through the cases::Secondary interface with just a scene id,
// without depending on the UI classes. The listener methods take no arguments, so they act on the
// scene held in _sceneId.
class InfoSceneMenuController final : public VexmoorMenuController<InfoSceneMenu>,
                                      public cases::Secondary::IInfoSceneMenuController,
                                      public IInfoSceneMenuEventsListener {
 public:
  InfoSceneMenuController(InfoSceneMenu* menu, VexmoorUISystem* ui, IUIScenesService* scenes,
                          InspectorsMenuController* inspectors);
  void Show(const std::string& sceneId) override;
  // Returns a Sequence, unlike Show, for callers that need to wait for or chain onto the opening.
  Sequence ShowScene(const std::string& sceneId);
  void DetectiveAssignPressed() override;
  void DetectiveUnassignPressed() override;
  void OnAssignInspectorButtonClicked() override;
  // Returns a reference to the member, so copy the string if it must survive a change of scene or
  // the controller itself.
  const std::string& SceneId() const { return _sceneId; }

 private:
  // Both pointers are borrowed: the class declares no destructor and frees neither, so their
  // owners must keep them alive as long as the controller uses them.
  IUIScenesService* _uiScenesService;
  InspectorsMenuController* _inspectorsMenuController;
  std::string _sceneId;
};

void RegisterInfoSceneMenuComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
