/*
 * Fills and drives two card menus, one for the inspectors of a scene and one for the chief and
 * items of a zone. A controller's Show stores the id, asks its service for a model, hands that to
 * the menu, respawns the cards and only then shows the menu. Each card widget picks one state from
 * its model's flags, and that state draws the model. Clicks run through a ClickRelay to the
 * listener, which is the controller that registered itself in its constructor. The last part binds
 * the serialized fields of the scene components to these classes.
 */
#include "ui/screens/cases/InspectorsItemsMenus.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {

using engine::FieldReader;

namespace {

// A bar that is not wired up, or whose object is gone, is skipped, so one card class can serve
// prefabs with and without it. SetSprite does the same for images.
void SetBar(const engine::WeakRef<engine::ui::Slider>& bar, float value) {
  if (auto* b = bar.Get()) b->SetNormalizedValue(value);
}
void SetSprite(const engine::WeakRef<engine::ui::Image>& image, SpritePtr sprite) {
  if (auto* i = image.Get()) i->sprite = std::move(sprite);
}

}  // namespace

// Unhooks first, so hooking twice leaves one listener and one click makes one call. With a null
// button the relay simply stays empty.
void ClickRelay::Hook(core::ui::ButtonBase* button, std::function<void()> call) {
  Unhook();
  if (!button) return;
  button_ = button;
  id_ = button->onClick.AddListener(std::move(call));
}

// Can be called repeatedly. The weak reference covers a button destroyed before its relay, and id
// 0 means nothing is registered, so a second call finds nothing to remove.
void ClickRelay::Unhook() {
  if (auto* b = button_.Get(); b && id_) b->onClick.RemoveListener(id_);
  id_ = 0;
  button_ = nullptr;
}

void GoToGachaShopWidget::SubscribeToEventsInternal() {
  // The button may outlive this widget, so the callback holds a weak reference and does nothing
  // once the widget is gone. The listener is looked up at click time, so a later SetListener takes
  // effect without hooking again.
  engine::WeakRef<GoToGachaShopWidget> self(this);
  relay_.Hook(_goToGachaShopButton.Get(), [self] {
    if (auto* w = self.Get(); w && w->_listener) w->_listener->OnGoToGachaShopButtonClicked();
  });
}

// ---- Inspector cards ------------------------------------------------------------------

void InspectorCardState::Refresh(bool) {
  if (!_data) return;
  SetSprite(_portrait, _data->InspectorPortrait());
  SetText(_nameLabel, _data->InspectorName());
  SetText(_descriptionLabel, _data->InpectorDescription());
  SetText(_levelLabel, _data->InspectorLevel());
  SetBar(_levelProgressBar, _data->InspectorLevelProgress());
}

// Shared by the inspector card states. The click checks the state, its listener and its model, and
// then Tell lets each state choose which listener method receives the model.
void InspectorCardState::SubscribeToEventsInternal() {
  engine::WeakRef<InspectorCardState> self(this);
  relay_.Hook(_button.Get(), [self] {
    InspectorCardState* s = self.Get();
    if (!s || !s->_listener || !s->_data) return;
    // Copies the pointer before calling out, because the listener may hide the menu or give this
    // card other data while it still uses the model reference.
    InspectorCardModelPtr model = s->_data;
    s->Tell(*s->_listener, *model);
  });
}

// The order of the tests matters. An inspector working in the scene being viewed may also count as
// assigned, so the current scene is tested first; otherwise that card would look like one taken
// from another scene. Locked comes after both, and unassigned is what remains when all three flags
// are false.
IStateWidget* InspectorInfoWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  if (_data->IsInspectorAssignedInCurrentScene()) return _inspectorAssignedCurrentSceneState.Get();
  if (_data->IsInspectorAssigned()) return _inspectorAssignedState.Get();
  if (_data->IsInspectorLocked()) return _inspectorLockedState.Get();
  return _inspectorUnassignedState.Get();
}

// Supplies the models the cards are spawned from, one list per call. Without a service the list is
// empty, so the menu shows no cards.
std::vector<InspectorCardModelPtr> InspectorInfoWidgetDisplayer::GetDependantElements() {
  return _widgetModelService ? _widgetModelService->GetModels() : std::vector<InspectorCardModelPtr>{};
}

void InspectorInfoWidgetDisplayer::SetDataToSpawnedWidget(InspectorInfoWidget& widget, const InspectorCardModelPtr& model) {
  widget.SetData(model);
  widget.SetListener(_listener);
  widget.Refresh(true);
}

void InspectorsMenu::SetDataInternal(const std::shared_ptr<IInspectorsMenuModel>& model) {
  // The displayer gets a raw pointer to the model, which doubles as its card service. The model
  // must therefore stay alive while the displayer can still ask for cards. A null model clears the
  // service.
  if (auto* cards = _inspectorInfoWidgetDisplayer.Get()) cards->SetModelService(model.get());
}

void InspectorsMenu::SetListenerInternal(IInspectorsMenuEventsListener* listener) {
  if (auto* cards = _inspectorInfoWidgetDisplayer.Get()) cards->SetListener(listener);
  if (auto* shop = _goToInspectorsShopWidget.Get()) shop->SetListener(listener);
}

void InspectorsMenu::Refresh(bool refreshInstantly) {
  if (auto* cards = _inspectorInfoWidgetDisplayer.Get()) cards->Refresh(refreshInstantly);
}

// Removes the old cards before spawning new ones, so cards from an earlier scene do not stay
// beside the new. It reads whatever model service is set at that moment, so SetData has to come
// first.
void InspectorsMenu::DespawnAndSpawnCards() {
  auto* cards = _inspectorInfoWidgetDisplayer.Get();
  if (!cards) return;
  cards->DespawnWidgets();
  cards->SpawnWidgets();
}

// The base is set up first, then the children. The controller sets its listener in its
// constructor, which can run before this, so the listener is handed down again once the children
// are initialised.
void InspectorsMenu::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  InitializeRef(_inspectorInfoWidgetDisplayer);
  InitializeRef(_goToInspectorsShopWidget);
  SetListenerInternal(_listener);
}

// Reverses the set-up: the children are disposed while the base menu is still intact.
void InspectorsMenu::DisposeInternal() {
  DisposeRef(_inspectorInfoWidgetDisplayer);
  DisposeRef(_goToInspectorsShopWidget);
  VexmoorMenu::DisposeInternal();
}

void InspectorsMenu::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  if (auto* shop = _goToInspectorsShopWidget.Get()) shop->SubscribeToEvents();
}

void InspectorsMenu::UnSubscribeToEventsInternal() {
  if (auto* shop = _goToInspectorsShopWidget.Get()) shop->UnSubscribeToEvents();
  VexmoorMenu::UnSubscribeToEventsInternal();
}

InspectorsMenuController::InspectorsMenuController(InspectorsMenu* menu, VexmoorUISystem* ui,
                                                   IUIInspectorsService* inspectors, IShopMenuController* shop)
    : VexmoorMenuController(menu, ui), _uiInspectorsService(inspectors), _shop(shop) {
  // The menu and its child widgets receive a plain pointer to this controller, so it must stay
  // alive for as long as they can report clicks.
  if (menu) menu->SetListener(this);
}

void InspectorsMenuController::Show(const std::string& sceneId) {
  // Stored before the checks, because the assign callbacks later read it to know which scene the
  // clicked inspector goes to.
  _sceneId = sceneId;
  std::shared_ptr<IInspectorsMenuModel> model =
      _uiInspectorsService ? _uiInspectorsService->CreateInspectorsMenuModel(sceneId) : nullptr;
  // Either a missing menu or a missing model ends the call here with a log line, and the menu
  // keeps the data it had.
  if (!menu || !model) {
    engine::Log::Info("#UI# The inspectors menu opens nothing for scene " + sceneId);
    return;
  }
  // The order counts: cards are spawned from the new model, so spawning before SetData would use
  // the previous scene's list. ShowMenu comes last so the menu appears already filled. The model
  // is moved away here and must not be used below.
  menu->SetData(std::move(model));
  menu->DespawnAndSpawnCards();
  menu->Refresh(true);
  ShowMenu();
}

// Sends the clicked inspector to the scene this menu was opened for, then closes the menu. The
// menu closes whether or not the assignment took effect, since no result is checked.
void InspectorsMenuController::OnUnassignedInspectorClicked(IInspectorInfoWidgetModel& model) {
  if (_uiInspectorsService) _uiInspectorsService->AssignInspectorToScene(model.InspectorId(), _sceneId);
  HideMenu();
}

// Moving an inspector uses the same single call as a first assignment. If the menu is open for
// scene B and the inspector works in A, the service is only told the inspector's id and B;
// releasing A is left to it.
void InspectorsMenuController::OnInspectorAssignedToAnotherSceneClicked(IInspectorInfoWidgetModel& model) {
  OnUnassignedInspectorClicked(model);
}

// The inspector is already where the player wants it, so no service call is made.
void InspectorsMenuController::OnInspectorAssignedToCurrentSceneClicked(IInspectorInfoWidgetModel&) { HideMenu(); }

// A locked inspector cannot be assigned, so the click leads to the gacha section of the shop. This
// menu is not hidden here.
void InspectorsMenuController::OnInspectorLockedClicked(IInspectorInfoWidgetModel&) { ShowShopGachas(); }

void InspectorsMenuController::ShowShopGachas() {
  if (_shop) _shop->Show(eShopSections::GACHAS);
}

// ---- Chief and item cards -------------------------------------------------------------

void ChiefInfoLockedState::SubscribeToEventsInternal() {
  engine::WeakRef<ChiefInfoLockedState> self(this);
  relay_.Hook(_button.Get(), [self] {
    ChiefInfoLockedState* s = self.Get();
    if (!s || !s->_listener || !s->_data) return;
    ChiefModelPtr model = s->_data;
    s->_listener->OnChiefLockedClicked(*model);
  });
}

// ChiefInfoWidget also picks this state when there is no chief model. The button is then switched
// off, leaving nothing to click; with a model it is switched back on.
void ChiefInfoLockedState::Refresh(bool) {
  if (auto* b = _button.Get()) b->GetGameObject().SetActive(_data != nullptr);
}

// Draws a chief that is unlocked or maxed. The income widget is given the same model, and it must
// get it before its own refresh or it would draw the previous chief's income.
void ChiefInfoShownState::Refresh(bool refreshInstantly) {
  if (!_data) return;
  if (auto* income = _income.Get()) {
    income->SetData(_data);
    income->Refresh(refreshInstantly);
  }
  SetSprite(_portrait, _data->ChiefPortrait());
  SetText(_nameLabel, _data->ChiefName());
  SetText(_levelLabel, _data->ChiefLevel());
  SetBar(_levelProgressBar, _data->ChiefLevelProgress());
  SetText(_progressLabel, _data->ChiefLevelProgressLabel());
}

// A missing model falls back to the locked state, whose Refresh hides its button, so something
// valid is returned as long as that state is wired. Maxed is tested before locked, so if both
// flags were true the chief would show as maxed.
IStateWidget* ChiefInfoWidget::GetWidgetToShow() {
  if (!_data) return _chiefLockedState.Get();
  if (_data->IsChiefMaxed()) return _chiefMaxedState.Get();
  if (_data->IsChiefLocked()) return _chiefLockedState.Get();
  return _chiefUnlockedState.Get();
}

void ItemInfoLockedState::Refresh(bool) {
  if (!_data) return;
  SetSprite(_portrait, _data->ItemPortrait());
  SetText(_nameLabel, _data->ItemName());
  SetText(_descriptionLabel, _data->ItemDescription());
  SetSprite(_zoneIcon, _data->ZoneIcon());
}

void ItemInfoLockedState::SubscribeToEventsInternal() {
  engine::WeakRef<ItemInfoLockedState> self(this);
  relay_.Hook(_button.Get(), [self] {
    ItemInfoLockedState* s = self.Get();
    if (!s || !s->_listener || !s->_data) return;
    // As with the inspector cards, the local copy keeps the reference valid for the listener even
    // if this state's _data is replaced during the call.
    ItemCardModelPtr model = s->_data;
    s->_listener->OnItemLockedClicked(*model);
  });
}

void ItemInfoShownState::Refresh(bool) {
  if (!_data) return;
  SetSprite(_portrait, _data->ItemPortrait());
  SetText(_nameLabel, _data->ItemName());
  SetText(_descriptionLabel, _data->ItemDescription());
  SetText(_levelLabel, _data->ItemLevel());
  SetBar(_levelProgressBar, _data->ItemLevelProgress());
  SetText(_levelProgressLabel, _data->ItemLevelProgressLabel());
  SetSprite(_zoneIcon, _data->ZoneIcon());
}

// Unlike the chief widget, an item card without a model shows no state at all. Maxed wins over
// locked, and an item that is neither is shown as unlocked.
IStateWidget* ItemInfoWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  if (_data->IsItemMaxed()) return _itemMaxedState.Get();
  if (_data->IsItemLocked()) return _itemLockedState.Get();
  return _itemUnlockedState.Get();
}

std::vector<ItemCardModelPtr> ItemInfoWidgetDisplayer::GetDependantElements() {
  return _modelsService ? _modelsService->GetItemInfoWidgetModels() : std::vector<ItemCardModelPtr>{};
}

// The states' Refresh methods above read only the model, so drawing does not depend on the
// listener. The locked card looks its listener up when it is clicked.
void ItemInfoWidgetDisplayer::SetDataToSpawnedWidget(ItemInfoWidget& widget, const ItemCardModelPtr& model) {
  widget.SetData(model);
  widget.Refresh(true);
  widget.SetListener(_listener);
}

// Splits one menu model into the item card service and the chief's model. A null model clears
// both: the displayer then yields an empty card list, and the chief widget falls back to its
// locked state.
void ItemsMenu::SetDataInternal(const std::shared_ptr<IItemsMenuModel>& model) {
  if (auto* cards = _itemInfoWidgetDisplayer.Get()) cards->SetData(model ? model->GetItemInfoWidgetModelService() : nullptr);
  if (auto* chief = _chiefInfoWidget.Get()) chief->SetData(model ? model->GetChiefInfoModel() : nullptr);
}

void ItemsMenu::SetListenerInternal(IItemsMenuEventsListener* listener) {
  if (auto* cards = _itemInfoWidgetDisplayer.Get()) cards->SetListener(listener);
  if (auto* shop = _goToItemsShopWidget.Get()) shop->SetListener(listener);
  if (auto* chief = _chiefInfoWidget.Get()) chief->SetListener(listener);
}

// Redraws the cards that already exist and never spawns or removes any; a changed set of items
// needs DespawnAndSpawnCards.
void ItemsMenu::Refresh(bool refreshInstantly) {
  if (auto* cards = _itemInfoWidgetDisplayer.Get())
    for (ItemInfoWidget* card : cards->Widgets()) card->Refresh(refreshInstantly);
  if (auto* chief = _chiefInfoWidget.Get()) chief->Refresh(refreshInstantly);
}

void ItemsMenu::DespawnAndSpawnCards() {
  auto* cards = _itemInfoWidgetDisplayer.Get();
  if (!cards) return;
  cards->DespawnWidgets();
  cards->SpawnWidgets();
}

void ItemsMenu::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  InitializeRef(_chiefInfoWidget);
  InitializeRef(_itemInfoWidgetDisplayer);
  InitializeRef(_goToItemsShopWidget);
  // Repeats the hand-over for the same reason as in InspectorsMenu: the listener may have been set
  // before the children were initialised.
  SetListenerInternal(_listener);
}

void ItemsMenu::DisposeInternal() {
  DisposeRef(_chiefInfoWidget);
  DisposeRef(_itemInfoWidgetDisplayer);
  DisposeRef(_goToItemsShopWidget);
  VexmoorMenu::DisposeInternal();
}

void ItemsMenu::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  if (auto* shop = _goToItemsShopWidget.Get()) shop->SubscribeToEvents();
}

// Mirrors the subscription in reverse, so the shop button stops reporting before the base menu
// unsubscribes.
void ItemsMenu::UnSubscribeToEventsInternal() {
  if (auto* shop = _goToItemsShopWidget.Get()) shop->UnSubscribeToEvents();
  VexmoorMenu::UnSubscribeToEventsInternal();
}

ItemsMenuController::ItemsMenuController(ItemsMenu* menu, VexmoorUISystem* ui, IUIItemsService* items,
                                         IShopMenuController* shop)
    : VexmoorMenuController(menu, ui), _uiItemsService(items), _shop(shop) {
  if (menu) menu->SetListener(this);
}

// Follows the same order as the inspectors menu: data, spawn, refresh, show. The model itself is
// not checked here, because SetDataInternal accepts null and then leaves the menu without item
// cards.
void ItemsMenuController::Show(const std::string& zoneId) {
  _zoneId = zoneId;
  if (!menu || !_uiItemsService) {
    engine::Log::Info("#UI# The items menu opens nothing for zone " + zoneId);
    return;
  }
  menu->SetData(_uiItemsService->CreateItemsMenuModel(zoneId));
  menu->DespawnAndSpawnCards();
  // The new cards were drawn as they spawned, but the chief widget was only given data, so this
  // call is what draws it.
  menu->Refresh(true);
  ShowMenu();
}

void ItemsMenuController::ShowShopGachas() {
  if (_shop) _shop->Show(eShopSections::GACHAS);
}

// ---- Scene components -----------------------------------------------------------------

namespace {

// One reader for all four inspector card states. Each field is optional, so a prefab lists only
// the parts it has and the rest stay as they were, to be skipped when drawing.
template <class S>
void ReadInspectorCard(S& s, const FieldReader& f) {
  if (f.Has("_button")) s._button = f.Ref<core::ui::ButtonBase>("_button");
  // Some cards name their button _assignButton instead. Both names fill the same member, and if a
  // prefab had both, this later one would win.
  if (f.Has("_assignButton")) s._button = f.Ref<core::ui::ButtonBase>("_assignButton");
  if (f.Has("_portrait")) s._portrait = f.Ref<engine::ui::Image>("_portrait");
  if (f.Has("_nameLabel")) s._nameLabel = f.Ref<engine::ui::Text>("_nameLabel");
  if (f.Has("_descriptionLabel")) s._descriptionLabel = f.Ref<engine::ui::Text>("_descriptionLabel");
  if (f.Has("_levelLabel")) s._levelLabel = f.Ref<engine::ui::Text>("_levelLabel");
  if (f.Has("_levelProgressBar")) s._levelProgressBar = f.Ref<engine::ui::Slider>("_levelProgressBar");
}

// Holds the fields that shown chief and item cards have in common; the registrations below add
// what differs.
template <class S>
void ReadShownItem(S& s, const FieldReader& f) {
  if (f.Has("_portrait")) s._portrait = f.Ref<engine::ui::Image>("_portrait");
  if (f.Has("_zoneIcon")) s._zoneIcon = f.Ref<engine::ui::Image>("_zoneIcon");
  if (f.Has("_nameLabel")) s._nameLabel = f.Ref<engine::ui::Text>("_nameLabel");
  if (f.Has("_levelLabel")) s._levelLabel = f.Ref<engine::ui::Text>("_levelLabel");
  if (f.Has("_levelProgressBar")) s._levelProgressBar = f.Ref<engine::ui::Slider>("_levelProgressBar");
}

// Reads what a displayer needs to create cards: the prefab, the initial size and the optional
// parent object to spawn under.
template <class W>
void ReadDisplayer(W& d, const FieldReader& f) {
  f.Read("_widgetPrefab", d._widgetPrefab);
  f.Read("_initialSize", d._initialSize);
  if (f.Has("_widgetParent")) d._widgetParent = f.Object("_widgetParent");
}

}  // namespace

// Ties each component name used in scene data to its class and field reader. The names and field
// strings must match that data exactly, so renaming one here without the other breaks the link.
void RegisterInspectorsItemsComponents(engine::ComponentRegistry& registry) {
  registry.Register<GoToGachaShopWidget>("GoToGachaShopWidget", [](GoToGachaShopWidget& w, const FieldReader& f) {
    if (f.Has("_goToGachaShopButton")) w._goToGachaShopButton = f.Ref<core::ui::ButtonBase>("_goToGachaShopButton");
  });
  registry.Register<InspectorInfoLockedState>("InspectorInfoLockedState", ReadInspectorCard<InspectorInfoLockedState>);
  registry.Register<InspectorInfoUnassignedState>("InspectorInfoUnassignedState", ReadInspectorCard<InspectorInfoUnassignedState>);
  registry.Register<InspectorInfoAssignedState>("InspectorInfoAssignedState", ReadInspectorCard<InspectorInfoAssignedState>);
  registry.Register<InspectorInfoAssignedCurrentSceneState>("InspectorInfoAssignedCurrentSceneState",
                                                            ReadInspectorCard<InspectorInfoAssignedCurrentSceneState>);
  registry.Register<InspectorInfoWidget>("InspectorInfoWidget", [](InspectorInfoWidget& w, const FieldReader& f) {
    w._inspectorLockedState = f.Ref<InspectorInfoLockedState>("_inspectorLockedState");
    w._inspectorUnassignedState = f.Ref<InspectorInfoUnassignedState>("_inspectorUnassignedState");
    w._inspectorAssignedState = f.Ref<InspectorInfoAssignedState>("_inspectorAssignedState");
    w._inspectorAssignedCurrentSceneState = f.Ref<InspectorInfoAssignedCurrentSceneState>("_inspectorAssignedCurrentSceneState");
  });
  registry.Register<InspectorInfoWidgetDisplayer>("InspectorInfoWidgetDisplayer", ReadDisplayer<InspectorInfoWidgetDisplayer>);
  registry.Register<InspectorsMenu>("InspectorsMenu", [](InspectorsMenu& m, const FieldReader& f) {
    // The shared menu fields are read first, then the children this menu adds. The same holds for
    // ItemsMenu.
    ReadVexmoorMenu(m, f);
    m._inspectorInfoWidgetDisplayer = f.Ref<InspectorInfoWidgetDisplayer>("_inspectorInfoWidgetDisplayer");
    m._goToInspectorsShopWidget = f.Ref<GoToGachaShopWidget>("_goToInspectorsShopWidget");
  });
  registry.Register<ChiefInfoLockedState>("ChiefInfoLockedState", [](ChiefInfoLockedState& s, const FieldReader& f) {
    if (f.Has("_button")) s._button = f.Ref<core::ui::ButtonBase>("_button");
  });
  // A generic lambda, so the unlocked and maxed chief states share one reader although they are
  // separate types. Both must have every member named inside it, or the registration does not
  // compile.
  auto chief = [](auto& s, const FieldReader& f) {
    ReadShownItem(s, f);
    if (f.Has("_progressLabel")) s._progressLabel = f.Ref<engine::ui::Text>("_progressLabel");
    if (f.Has("_income")) s._income = f.Ref<CurrencyWidget>("_income");
  };
  registry.Register<ChiefInfoUnlockedState>("ChiefInfoUnlockedState", chief);
  registry.Register<ChiefInfoMaxedState>("ChiefInfoMaxedState", chief);
  registry.Register<ChiefInfoWidget>("ChiefInfoWidget", [](ChiefInfoWidget& w, const FieldReader& f) {
    w._chiefLockedState = f.Ref<ChiefInfoLockedState>("_chiefLockedState");
    w._chiefUnlockedState = f.Ref<ChiefInfoUnlockedState>("_chiefUnlockedState");
    w._chiefMaxedState = f.Ref<ChiefInfoMaxedState>("_chiefMaxedState");
  });
  registry.Register<ItemInfoLockedState>("ItemInfoLockedState", [](ItemInfoLockedState& s, const FieldReader& f) {
    if (f.Has("_button")) s._button = f.Ref<core::ui::ButtonBase>("_button");
    if (f.Has("_portrait")) s._portrait = f.Ref<engine::ui::Image>("_portrait");
    if (f.Has("_zoneIcon")) s._zoneIcon = f.Ref<engine::ui::Image>("_zoneIcon");
    if (f.Has("_nameLabel")) s._nameLabel = f.Ref<engine::ui::Text>("_nameLabel");
    if (f.Has("_descriptionLabel")) s._descriptionLabel = f.Ref<engine::ui::Text>("_descriptionLabel");
  });
  // The item counterpart of the chief reader. It adds a description and uses _levelProgressLabel,
  // where the chief's field is _progressLabel; the two names are not interchangeable.
  auto item = [](auto& s, const FieldReader& f) {
    ReadShownItem(s, f);
    if (f.Has("_descriptionLabel")) s._descriptionLabel = f.Ref<engine::ui::Text>("_descriptionLabel");
    if (f.Has("_levelProgressLabel")) s._levelProgressLabel = f.Ref<engine::ui::Text>("_levelProgressLabel");
  };
  registry.Register<ItemInfoUnlockedState>("ItemInfoUnlockedState", item);
  registry.Register<ItemInfoMaxedState>("ItemInfoMaxedState", item);
  registry.Register<ItemInfoWidget>("ItemInfoWidget", [](ItemInfoWidget& w, const FieldReader& f) {
    w._itemLockedState = f.Ref<ItemInfoLockedState>("_itemLockedState");
    w._itemUnlockedState = f.Ref<ItemInfoUnlockedState>("_itemUnlockedState");
    w._itemMaxedState = f.Ref<ItemInfoMaxedState>("_itemMaxedState");
  });
  registry.Register<ItemInfoWidgetDisplayer>("ItemInfoWidgetDisplayer", ReadDisplayer<ItemInfoWidgetDisplayer>);
  registry.Register<ItemsMenu>("ItemsMenu", [](ItemsMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    m._chiefInfoWidget = f.Ref<ChiefInfoWidget>("_chiefInfoWidget");
    m._itemInfoWidgetDisplayer = f.Ref<ItemInfoWidgetDisplayer>("_itemInfoWidgetDisplayer");
    m._goToItemsShopWidget = f.Ref<GoToGachaShopWidget>("_goToItemsShopWidget");
  });
}

}  // namespace zentaro::vexmoor::ui
