/*
 * Declares the widgets, menus and controllers of two screens that share one design. A controller
 * shows its menu for one scene or zone, and the menu's displayer asks a model service for card
 * models and spawns one widget per model. Each card widget owns several state widgets and picks
 * the one to show from its model's flags. Clicks travel the other way: a button is hooked through
 * a relay while its widget is subscribed, the state calls the listener interface, and the
 * controller implements that interface. Models, listeners and services are held here as plain
 * pointers or shared models, so the objects behind the plain pointers have to outlive the widgets
 * that use them.
 */
#pragma once
// The inspectors menu (every inspector of the bureau as a card for one scene: pressing a card
// puts that inspector there, a locked card opens the shop's prize draws) and the items menu (a
// zone's chief and items with their levels and bonuses).
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/cases/CaseWidgets.h"
#include "ui/screens/common/CurrencyWidget.h"
#include "ui/screens/cases/InspectorsItemsUI.h"
#include "ui/screens/hud/TopBar.h"

namespace zentaro::vexmoor::ui {

class IGoToGachaShopWidgetEventsListener {
 public:
  virtual ~IGoToGachaShopWidgetEventsListener() = default;
  virtual void OnGoToGachaShopButtonClicked() = 0;
};

// A button that tells its listener; `Hook` fills `listener` with the call.
class ClickRelay {
 public:
  // Hooking belongs in the subscribe step of a widget and needs a matching Unhook in its
  // unsubscribe step, because the callback usually captures the widget itself.
  void Hook(core::ui::ButtonBase* button, std::function<void()> call);
  void Unhook();

 private:
  // A weak reference, since the button belongs to the scene's component tree and the relay must
  // not claim ownership of it.
  engine::WeakRef<core::ui::ButtonBase> button_;
  int id_ = 0;
};

// Shared by both menus, which is why it knows only the small shop interface and neither menu's own
// listener type.
class GoToGachaShopWidget final : public core::ui::BaseWidget {
 public:
  engine::WeakRef<core::ui::ButtonBase> _goToGachaShopButton;
  // Not owned and null until SetListener is called. The controller behind it has to stay alive
  // while the button can still be clicked.
  IGoToGachaShopWidgetEventsListener* _listener = nullptr;
  void SetListener(IGoToGachaShopWidgetEventsListener* listener) { _listener = listener; }

 protected:
  // There is nothing to build or tear down: the widget's whole work is the button hook, which
  // lives exactly between subscribing and unsubscribing.
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override { relay_.Unhook(); }

 private:
  ClickRelay relay_;
};

// ---- inspectors ----

class IInspectorInfoWidgetEventsListener {
 public:
  virtual ~IInspectorInfoWidgetEventsListener() = default;
  // The four calls match the four card states, so a click reports the state the card was showing.
  // Each passes the card's model, from which the receiver can read the inspector's id.
  virtual void OnUnassignedInspectorClicked(IInspectorInfoWidgetModel& model) = 0;
  virtual void OnInspectorAssignedToAnotherSceneClicked(IInspectorInfoWidgetModel& model) = 0;
  virtual void OnInspectorAssignedToCurrentSceneClicked(IInspectorInfoWidgetModel& model) = 0;
  virtual void OnInspectorLockedClicked(IInspectorInfoWidgetModel& model) = 0;
};
// Joins the card clicks and the shop button in one type, so the menu needs a single listener and
// can hand that same object to its cards and to its shop widget as their narrower interfaces.
class IInspectorsMenuEventsListener : public IInspectorInfoWidgetEventsListener,
                                      public IGoToGachaShopWidgetEventsListener {};

// One state of an inspector card: its texts and its button, which tells the listener.
class InspectorCardState : public StateWidgetWithListener<InspectorCardModelPtr, IInspectorInfoWidgetEventsListener> {
 public:
  engine::WeakRef<core::ui::ButtonBase> _button;
  engine::WeakRef<engine::ui::Image> _portrait;
  engine::WeakRef<engine::ui::Text> _nameLabel, _descriptionLabel, _levelLabel;
  engine::WeakRef<engine::ui::Slider> _levelProgressBar;
  // Fills the labels, portrait and level bar from the card model. The four states share this code
  // and differ only in what a click means.
  void Refresh(bool refreshInstantly) override;

 protected:
  // The one step a concrete state supplies: it chooses which listener method a click becomes. The
  // base passes listener and model by reference, so an implementation needs no null checks.
  virtual void Tell(IInspectorInfoWidgetEventsListener& listener, IInspectorInfoWidgetModel& model) = 0;
  void SubscribeToEventsInternal() override;
  // Releases the click callback taken in SubscribeToEventsInternal. Leaving it hooked would let a
  // click reach a card that is no longer subscribed.
  void UnSubscribeToEventsInternal() override { relay_.Unhook(); }

 private:
  ClickRelay relay_;
};

// Stands for an inspector already on the scene the menu was opened for, as opposed to one working
// on some other scene.
class InspectorInfoAssignedCurrentSceneState final : public InspectorCardState {
 protected:
  void Tell(IInspectorInfoWidgetEventsListener& l, IInspectorInfoWidgetModel& m) override {
    l.OnInspectorAssignedToCurrentSceneClicked(m);
  }
};
class InspectorInfoAssignedState final : public InspectorCardState {
 protected:
  void Tell(IInspectorInfoWidgetEventsListener& l, IInspectorInfoWidgetModel& m) override {
    l.OnInspectorAssignedToAnotherSceneClicked(m);
  }
};
class InspectorInfoUnassignedState final : public InspectorCardState {
 protected:
  void Tell(IInspectorInfoWidgetEventsListener& l, IInspectorInfoWidgetModel& m) override { l.OnUnassignedInspectorClicked(m); }
};
class InspectorInfoLockedState final : public InspectorCardState {
 protected:
  void Tell(IInspectorInfoWidgetEventsListener& l, IInspectorInfoWidgetModel& m) override { l.OnInspectorLockedClicked(m); }
};

// The class passes itself to its base as a template argument, so the base can reach ForEachState
// without a virtual call.
class InspectorInfoWidget final
    : public StatesWidget<InspectorInfoWidget, InspectorCardModelPtr, IInspectorInfoWidgetEventsListener> {
 public:
  engine::WeakRef<InspectorInfoLockedState> _inspectorLockedState;
  engine::WeakRef<InspectorInfoUnassignedState> _inspectorUnassignedState;
  engine::WeakRef<InspectorInfoAssignedState> _inspectorAssignedState;
  engine::WeakRef<InspectorInfoAssignedCurrentSceneState> _inspectorAssignedCurrentSceneState;
  // The single list of the card's states. A new state has to be added here as well as declared
  // above, otherwise code that walks the states passes it by.
  template <class F>
  void ForEachState(F&& f) {
    EachState(f, _inspectorLockedState, _inspectorUnassignedState, _inspectorAssignedState,
              _inspectorAssignedCurrentSceneState);
  }
  // The model's flags overlap: an inspector on the current scene is also reported as assigned. The
  // choice therefore has to test the current scene before the general assigned flag, or such a
  // card would look as if it belonged to another scene.
  IStateWidget* GetWidgetToShow() override;
};

// Turns the service's list of models into spawned cards, keeping the order of that list, and gives
// each card its model and the shared listener.
class InspectorInfoWidgetDisplayer final
    : public TemplateDisplayer<InspectorInfoWidget, InspectorCardModelPtr,
                               VexmoorWidgetsDisplayer<InspectorInfoWidget, InspectorCardModelPtr>> {
 public:
  // Takes the narrow service interface. The inspectors menu model implements it, so the menu's own
  // data can be passed here directly.
  void SetModelService(IInspectorInfoWidgetModelService* service) { _widgetModelService = service; }
  void SetListener(IInspectorInfoWidgetEventsListener* listener) { _listener = listener; }

 protected:
  // The models come from the service at spawn time, so despawning and spawning again is what
  // brings a new grouping onto the screen.
  std::vector<InspectorCardModelPtr> GetDependantElements() override;
  void SetDataToSpawnedWidget(InspectorInfoWidget& widget, const InspectorCardModelPtr& model) override;

 private:
  // Not owned. When this points into the menu's model, the menu has to keep that model for as long
  // as cards can be spawned.
  IInspectorInfoWidgetModelService* _widgetModelService = nullptr;
  IInspectorInfoWidgetEventsListener* _listener = nullptr;
};

// Also listens for won token entities, because a prize can arrive while the menu is open and
// change which cards are locked.
class InspectorsMenu final
    : public VexmoorMenuWithDataAndListener<std::shared_ptr<IInspectorsMenuModel>, IInspectorsMenuEventsListener>,
      public ITokenEntitiesListener {
 public:
  engine::WeakRef<InspectorInfoWidgetDisplayer> _inspectorInfoWidgetDisplayer;
  engine::WeakRef<GoToGachaShopWidget> _goToInspectorsShopWidget;
  void Refresh(bool refreshInstantly) override;
  // Rebuilds the cards instead of refreshing them, since a refresh keeps the existing order and a
  // won inspector has to move out of the group of those not won.
  void DespawnAndSpawnCards();
  // A won or levelled inspector may move between the groups.
  void OnTokenEntitiesGiven() override { DespawnAndSpawnCards(); }
  // Without data there is no scene to lose, so the answer is false. With data, the model looks the
  // scene up again on each call, so a scene that ends while the menu is open is noticed.
  bool HasLostItsObject() override { return _data && _data->IsSceneGone(); }

 protected:
  void SetDataInternal(const std::shared_ptr<IInspectorsMenuModel>& model) override;
  void SetListenerInternal(IInspectorsMenuEventsListener* listener) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  // The subscription to token entities has to be undone in the counterpart below, or the menu
  // would go on rebuilding its cards after it was closed.
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
};

// Acts as its menu's listener, so opening the menu and reacting to its clicks are decided in one
// place.
class InspectorsMenuController final : public VexmoorMenuController<InspectorsMenu>, public IInspectorsMenuEventsListener {
 public:
  InspectorsMenuController(InspectorsMenu* menu, VexmoorUISystem* ui, IUIInspectorsService* inspectors,
                           IShopMenuController* shop);
  void Show(const std::string& sceneId);
  void OnUnassignedInspectorClicked(IInspectorInfoWidgetModel& model) override;
  void OnInspectorAssignedToAnotherSceneClicked(IInspectorInfoWidgetModel& model) override;
  void OnInspectorAssignedToCurrentSceneClicked(IInspectorInfoWidgetModel& model) override;
  void OnInspectorLockedClicked(IInspectorInfoWidgetModel& model) override;
  void OnGoToGachaShopButtonClicked() override { ShowShopGachas(); }
  void ShowShopGachas();

 private:
  IUIInspectorsService* _uiInspectorsService;
  IShopMenuController* _shop;
  // The scene the menu was last opened for. Card models expose an inspector id but no scene id, so
  // the target of an assignment has to be remembered here.
  std::string _sceneId;
};

// ---- items ----

class IItemInfoWidgetEventsListener {
 public:
  virtual ~IItemInfoWidgetEventsListener() = default;
  virtual void OnItemLockedClicked(IItemInfoWidgetModel& model) = 0;
};
class IChiefInfoWidgetEventsListener {
 public:
  virtual ~IChiefInfoWidgetEventsListener() = default;
  virtual void OnChiefLockedClicked(IChiefInfoWidgetModel& model) = 0;
};
// Both locked-card events and the shop button meet here, so one controller object can serve the
// chief, the item cards and the shop widget.
class IItemsMenuEventsListener : public IItemInfoWidgetEventsListener,
                                 public IChiefInfoWidgetEventsListener,
                                 public IGoToGachaShopWidgetEventsListener {};

using ChiefModelPtr = std::shared_ptr<IChiefInfoWidgetModel>;

// Among the chief's three states, only this one has a button and a listener; the shown states just
// present data.
class ChiefInfoLockedState final : public StateWidgetWithListener<ChiefModelPtr, IChiefInfoWidgetEventsListener> {
 public:
  engine::WeakRef<core::ui::ButtonBase> _button;
  // A zone without a chief says so and offers nothing to win.
  void Refresh(bool) override;

 protected:
  void SubscribeToEventsInternal() override;
  // Ends the hook made when subscribing, so that the relay no longer calls into this state.
  void UnSubscribeToEventsInternal() override { relay_.Unhook(); }

 private:
  ClickRelay relay_;
};

// The unlocked and the maxed chief: the maxed one writes no level and no progress label.
class ChiefInfoShownState : public StateWidgetWithData<ChiefModelPtr> {
 public:
  engine::WeakRef<engine::ui::Image> _portrait, _zoneIcon;
  engine::WeakRef<engine::ui::Text> _nameLabel, _levelLabel, _progressLabel;
  engine::WeakRef<engine::ui::Slider> _levelProgressBar;
  engine::WeakRef<CurrencyWidget> _income;
  void Refresh(bool refreshInstantly) override;
};
// Adds no code. The unlocked and maxed states are separate types so that the widget can hold both
// and show one, each with its own labels set up.
class ChiefInfoUnlockedState final : public ChiefInfoShownState {};
class ChiefInfoMaxedState final : public ChiefInfoShownState {};

class ChiefInfoWidget final : public StatesWidget<ChiefInfoWidget, ChiefModelPtr, IChiefInfoWidgetEventsListener> {
 public:
  engine::WeakRef<ChiefInfoLockedState> _chiefLockedState;
  engine::WeakRef<ChiefInfoUnlockedState> _chiefUnlockedState;
  engine::WeakRef<ChiefInfoMaxedState> _chiefMaxedState;
  template <class F>
  void ForEachState(F&& f) {
    EachState(f, _chiefLockedState, _chiefUnlockedState, _chiefMaxedState);
  }
  // A zone may have no chief at all, so the model can be null. That case has to be settled before
  // the locked and maxed flags are read.
  IStateWidget* GetWidgetToShow() override;
};

// Unlike the chief's locked state, this one still shows portrait, name and description, so the
// player sees what there is to win.
class ItemInfoLockedState final : public StateWidgetWithListener<ItemCardModelPtr, IItemInfoWidgetEventsListener> {
 public:
  engine::WeakRef<core::ui::ButtonBase> _button;
  engine::WeakRef<engine::ui::Image> _portrait, _zoneIcon;
  engine::WeakRef<engine::ui::Text> _nameLabel, _descriptionLabel;
  void Refresh(bool refreshInstantly) override;

 protected:
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override { relay_.Unhook(); }

 private:
  ClickRelay relay_;
};

// The unlocked and the maxed card: the maxed one writes no level.
class ItemInfoShownState : public StateWidgetWithData<ItemCardModelPtr> {
 public:
  engine::WeakRef<engine::ui::Image> _portrait, _zoneIcon;
  engine::WeakRef<engine::ui::Text> _nameLabel, _descriptionLabel, _levelLabel, _levelProgressLabel;
  engine::WeakRef<engine::ui::Slider> _levelProgressBar;
  // Optional labels make one routine enough for both subclasses; only the level text depends on
  // whether the item is maxed.
  void Refresh(bool refreshInstantly) override;
};
class ItemInfoUnlockedState final : public ItemInfoShownState {};
class ItemInfoMaxedState final : public ItemInfoShownState {};

class ItemInfoWidget final : public StatesWidget<ItemInfoWidget, ItemCardModelPtr, IItemInfoWidgetEventsListener> {
 public:
  engine::WeakRef<ItemInfoLockedState> _itemLockedState;
  engine::WeakRef<ItemInfoUnlockedState> _itemUnlockedState;
  engine::WeakRef<ItemInfoMaxedState> _itemMaxedState;
  template <class F>
  void ForEachState(F&& f) {
    EachState(f, _itemLockedState, _itemUnlockedState, _itemMaxedState);
  }
  // Locked means level zero and maxed means the top level, so the unlocked state is what remains
  // when neither flag is set.
  IStateWidget* GetWidgetToShow() override;
};

class ItemInfoWidgetDisplayer final
    : public TemplateDisplayer<ItemInfoWidget, ItemCardModelPtr, VexmoorWidgetsDisplayer<ItemInfoWidget, ItemCardModelPtr>> {
 public:
  // Expects the service that the items menu model returns, which is that model itself. The pointer
  // is not owned, so the model must outlive its use here.
  void SetData(IItemInfoWidgetModelService* service) { _modelsService = service; }
  void SetListener(IItemInfoWidgetEventsListener* listener) { _listener = listener; }

 protected:
  std::vector<ItemCardModelPtr> GetDependantElements() override;
  void SetDataToSpawnedWidget(ItemInfoWidget& widget, const ItemCardModelPtr& model) override;

 private:
  IItemInfoWidgetEventsListener* _listener = nullptr;
  IItemInfoWidgetModelService* _modelsService = nullptr;
};

// Shows one chief next to a list of item cards. The chief is a fixed widget, whereas the cards are
// spawned from the model's list.
class ItemsMenu final : public VexmoorMenuWithDataAndListener<std::shared_ptr<IItemsMenuModel>, IItemsMenuEventsListener>,
                        public ITokenEntitiesListener {
 public:
  engine::WeakRef<ChiefInfoWidget> _chiefInfoWidget;
  engine::WeakRef<ItemInfoWidgetDisplayer> _itemInfoWidgetDisplayer;
  engine::WeakRef<GoToGachaShopWidget> _goToItemsShopWidget;
  void Refresh(bool refreshInstantly) override;
  // Asks for the item models anew, so an item that has just been won moves from the back group to
  // the front one.
  void DespawnAndSpawnCards();
  // The cards are regrouped; the chief keeps what it shows until the next refresh.
  void OnTokenEntitiesGiven() override { DespawnAndSpawnCards(); }

 protected:
  void SetDataInternal(const std::shared_ptr<IItemsMenuModel>& model) override;
  void SetListenerInternal(IItemsMenuEventsListener* listener) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
};

// Plays three parts: the controller of its menu, the entry point by which other screens open a
// zone's menu, and the listener for its clicks.
class ItemsMenuController final : public VexmoorMenuController<ItemsMenu>,
                                  public IZoneMenuController,
                                  public IItemsMenuEventsListener {
 public:
  ItemsMenuController(ItemsMenu* menu, VexmoorUISystem* ui, IUIItemsService* items, IShopMenuController* shop);
  void Show(const std::string& zoneId) override;
  // The clicked model is ignored: a locked item, a locked chief and the shop button all lead to
  // the same prize draws.
  void OnItemLockedClicked(IItemInfoWidgetModel&) override { ShowShopGachas(); }
  void OnChiefLockedClicked(IChiefInfoWidgetModel&) override { ShowShopGachas(); }
  void OnGoToGachaShopButtonClicked() override { ShowShopGachas(); }
  void ShowShopGachas();

 private:
  IUIItemsService* _uiItemsService;
  IShopMenuController* _shop;
  std::string _zoneId;
};

void RegisterInspectorsItemsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
