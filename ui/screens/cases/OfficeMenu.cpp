/*
 * Shows a menu with two pages, the office zone and the current case, and connects its parts to the
 * scene data. The controller makes a model for each page in Show and hands both to the menu, which
 * passes them to the pages, and these pass them on to their widgets. Game events come in at the
 * menu and are routed to the page they concern, while Refresh and the tick reach only the page
 * that is current in the tab controller. Widgets are reached through weak references and skipped
 * when none is bound. Data has to be set before a refresh, as bars and labels are read from the
 * stored model.
 */
#include "ui/screens/cases/OfficeMenu.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/screens/cases/InfoSceneMenu.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {

using engine::FieldReader;

// ---- Stage progression ----------------------------------------------------------------

void StageProgressionWidget::SetDataInternal(const std::shared_ptr<IStageProgressionWidgetModel>& model) {
  // A null model is turned into an empty list, so the displayer is handed new data either way
  // instead of keeping the rows of an earlier stage.
  if (auto* rows = _remainingCluesDisplayer.Get()) rows->SetData(model ? model->GetRemainingClues() : ClueModels{});
}

void StageProgressionWidget::RefreshBar() {
  // Without a model the bar and the count keep what they showed last.
  if (!_data) return;
  if (auto* bar = _stageProgressBar.Get()) bar->SetNormalizedValue(_data->GetStageProgress());
  SetText(_stageCountLabel, _data->GetStageCount());
}

void StageProgressionWidget::Refresh(bool refreshInstantly) {
  if (auto* rows = _remainingCluesDisplayer.Get()) rows->Refresh(refreshInstantly);
  RefreshBar();
  if (_data) SetText(_caseTitleLabel, _data->GetCaseTitle());
}

// The id goes unused. The bar and the count are read again along with the rows, since a delivered
// clue moves the stage's progress too; the case title is left to Refresh.
void StageProgressionWidget::RefreshClue(const std::string&) {
  if (auto* rows = _remainingCluesDisplayer.Get(); rows && _data) rows->SetData(_data->GetRemainingClues());
  RefreshBar();
}

void StageProgressionWidget::InitializeInternal() { InitializeRef(_remainingCluesDisplayer); }
void StageProgressionWidget::DisposeInternal() { DisposeRef(_remainingCluesDisplayer); }

// ---- Pages ----------------------------------------------------------------------------

void DetectiveSubMenu::SetData(std::shared_ptr<IInfoZoneMenuModel> model) {
  // A null model is stored before the return, so OnZoneBuildFinished then ignores every zone,
  // while the child widgets keep the model they were given last.
  _data = std::move(model);
  if (!_data) return;
  if (auto* w = _improvementTierWidget.Get()) w->SetData(_data);
  if (auto* w = _upgradeZoneWidget.Get()) w->SetData(_data);
  if (auto* w = _zoneStatsContainerWidget.Get()) w->SetData(_data->GetZoneId(), _data->GetZoneStats());
  if (auto* w = _zoneItemsInfoWidget.Get()) w->SetData(_data->GetZoneItemsInfo());
}

void DetectiveSubMenu::SetListener(IInfoZoneMenuEventsListener* listener) {
  if (auto* w = _upgradeZoneWidget.Get()) w->SetListener(listener);
  if (auto* w = _zoneItemsInfoWidget.Get()) w->SetListener(listener);
}

void DetectiveSubMenu::Refresh(bool refreshInstantly) {
  if (auto* w = _improvementTierWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _upgradeZoneWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _zoneStatsContainerWidget.Get()) w->Refresh(refreshInstantly);
  RefreshZoneItemsInfoWidget(refreshInstantly);
}

// Stands apart from Refresh so that newly given token entities can update the item list without
// touching the tier, upgrade and stat widgets.
void DetectiveSubMenu::RefreshZoneItemsInfoWidget(bool refreshInstantly) {
  if (auto* w = _zoneItemsInfoWidget.Get()) w->Refresh(refreshInstantly);
}

void DetectiveSubMenu::DespawnAndRespawnZoneItemWidgets() {
  if (auto* w = _zoneItemsInfoWidget.Get()) w->DespawnAndRespawnZoneItemWidgets();
}

// Runs only while this page is current, because the menu ticks no other page. A countdown added
// here must not rely on summing deltaTime, which misses the time spent on the case page.
void DetectiveSubMenu::Tick(float deltaTime) {
  if (auto* w = _upgradeZoneWidget.Get()) w->Tick(deltaTime);
  if (auto* w = _improvementTierWidget.Get()) w->Tick(deltaTime);
}

void DetectiveSubMenu::Initialize() {
  InitializeRef(_improvementTierWidget);
  InitializeRef(_upgradeZoneWidget);
  InitializeRef(_zoneStatsContainerWidget);
  InitializeRef(_zoneItemsInfoWidget);
}

// Mirrors Initialize: a widget added to one of the two has to be added to the other.
void DetectiveSubMenu::Dispose() {
  DisposeRef(_improvementTierWidget);
  DisposeRef(_upgradeZoneWidget);
  DisposeRef(_zoneStatsContainerWidget);
  DisposeRef(_zoneItemsInfoWidget);
}

void DetectiveSubMenu::SubscribeToEvents() {
  if (auto* w = _upgradeZoneWidget.Get()) w->SubscribeToEvents();
  if (auto* w = _zoneItemsInfoWidget.Get()) w->SubscribeToEvents();
}

void DetectiveSubMenu::UnSubscribeToEvents() {
  if (auto* w = _upgradeZoneWidget.Get()) w->UnSubscribeToEvents();
  if (auto* w = _zoneItemsInfoWidget.Get()) w->UnSubscribeToEvents();
}

void DetectiveSubMenu::OnZoneBuildFinished(const std::string& zoneId) {
  // The event reports whichever zone has finished; only the zone of the stored model concerns this
  // page.
  if (!_data || _data->GetZoneId() != zoneId) return;
  // Comes before the refresh, so that the refresh runs over improvement widgets that already match
  // the finished build.
  if (auto* w = _upgradeZoneWidget.Get()) w->UpdateImprovementWidgets();
  Refresh(false);
}

void DetectiveSubMenu::OnImprovementTierPrizeGiven() {
  if (auto* w = _improvementTierWidget.Get()) w->Refresh(false);
}

// Updates only what one level touches: the tier, the upgrade widget and the single stat the
// improvement feeds. A null model skips the stat but still reaches the upgrade widget.
void DetectiveSubMenu::RefreshAfterImprovementLevelUp(const ImprovementModelPtr& model) {
  if (auto* w = _improvementTierWidget.Get()) w->Refresh(false);
  if (auto* w = _upgradeZoneWidget.Get()) w->RefreshAfterImprovementLevelUp(model);
  if (auto* w = _zoneStatsContainerWidget.Get(); w && model) w->RefreshStat(model->GetStat());
}

// The id is not compared with anything, so any finished cooldown refreshes the upgrade widget,
// even one that belongs to another zone.
void DetectiveSubMenu::RefreshZoneBuildWidget(const std::string&) {
  if (auto* w = _upgradeZoneWidget.Get()) w->Refresh(false);
}

void CaseSubMenu::SetData(std::shared_ptr<ICaseSubMenuModel> model) {
  // Unlike the office page, this one passes a null model on, so its widgets do not go on holding
  // the earlier case.
  _data = std::move(model);
  if (auto* w = _stageProgressionWidget.Get()) w->SetData(_data);
  // The displayer takes a raw pointer while _data keeps the ownership. Whenever _data is replaced,
  // this pointer has to be replaced too, and before the cards are spawned again.
  if (auto* cards = _sceneInfoWidgetDisplayer.Get()) cards->SetModelService(_data.get());
  DespawnAndSpawnSceneWidgets();
}

void CaseSubMenu::SetListener(ISceneInfoWidgetEventsListener* listener) {
  if (auto* cards = _sceneInfoWidgetDisplayer.Get()) cards->SetListener(listener);
}

void CaseSubMenu::Refresh(bool refreshInstantly) {
  if (auto* w = _stageProgressionWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* cards = _sceneInfoWidgetDisplayer.Get()) cards->Refresh(refreshInstantly);
  // The description is written only here; clue events leave it as it is.
  if (_data) SetText(_caseDescriptionLabel, _data->GetCaseDescription());
}

void CaseSubMenu::RefreshCasesClue(const std::string& clueId) {
  if (auto* w = _stageProgressionWidget.Get()) w->RefreshClue(clueId);
}

void CaseSubMenu::RefreshSceneClue(const std::string& sceneId, const std::string& clueId) {
  if (auto* cards = _sceneInfoWidgetDisplayer.Get()) cards->RefreshSceneClue(sceneId, clueId);
}

void CaseSubMenu::DespawnAndSpawnSceneWidgets() {
  auto* cards = _sceneInfoWidgetDisplayer.Get();
  if (!cards) return;
  // The old cards are given up before new ones are made, so a scene does not end up with two.
  cards->DespawnWidgets();
  cards->SpawnWidgets();
}

void CaseSubMenu::Initialize() {
  InitializeRef(_stageProgressionWidget);
  InitializeRef(_sceneInfoWidgetDisplayer);
}

void CaseSubMenu::Dispose() {
  DisposeRef(_stageProgressionWidget);
  DisposeRef(_sceneInfoWidgetDisplayer);
}

// ---- Menu -----------------------------------------------------------------------------

void OfficeMenu::SetData(std::shared_ptr<IInfoZoneMenuModel> office, std::shared_ptr<ICaseSubMenuModel> currentCase) {
  // Both pages get their model whichever one is current, so switching tabs needs no new data.
  if (auto* page = _detectiveSubMenu.Get()) page->SetData(std::move(office));
  if (auto* page = _caseSubMenu.Get()) page->SetData(std::move(currentCase));
}

void OfficeMenu::SetCurrentSubMenu(int index) {
  if (index == -1) return;
  if (auto* tabs = _tabSubMenusController.Get()) tabs->SetCurrentSubMenu(index);
}

// Answers the office page for everything that is not the case page, including a missing tab
// controller or no current page. The test on current matters: with neither a current page nor a
// bound case page, both sides of the comparison would be null and the answer would be 1 instead of
// 0.
int OfficeMenu::CurrentSubMenuIndex() const {
  auto* tabs = _tabSubMenusController.Get();
  SubMenu* current = tabs ? tabs->CurrentSubMenu() : nullptr;
  if (current && current == _caseSubMenu.Get()) return OfficeMenuController::CASE_SUB_MENU;
  return OfficeMenuController::OFFICE_SUB_MENU;
}

void OfficeMenu::SetListeners(IInfoZoneMenuEventsListener* office, ISceneInfoWidgetEventsListener* sceneCards) {
  if (auto* page = _detectiveSubMenu.Get()) page->SetListener(office);
  if (auto* page = _caseSubMenu.Get()) page->SetListener(sceneCards);
}

// The page in the background is left out. Events for the office page still reach it there, because
// their handlers address it directly and not through the tabs.
void OfficeMenu::Refresh(bool refreshInstantly) {
  auto* tabs = _tabSubMenusController.Get();
  if (SubMenu* current = tabs ? tabs->CurrentSubMenu() : nullptr) current->Refresh(refreshInstantly);
}

void OfficeMenu::RefreshAfterImprovementLevelUp(const ImprovementModelPtr& model) {
  if (auto* page = _detectiveSubMenu.Get()) page->RefreshAfterImprovementLevelUp(model);
}

// Covers the office page alone; the case page respawns its cards in its own SetData.
void OfficeMenu::DespawnAndRespawnDisplayedWidgets() {
  if (auto* page = _detectiveSubMenu.Get()) page->DespawnAndRespawnZoneItemWidgets();
}

void OfficeMenu::OnTokenEntitiesGiven() {
  if (auto* page = _detectiveSubMenu.Get()) page->RefreshZoneItemsInfoWidget(false);
}

void OfficeMenu::OnZoneBuildFinished(const std::string& zoneId) {
  if (auto* page = _detectiveSubMenu.Get()) page->OnZoneBuildFinished(zoneId);
}

void OfficeMenu::OnImprovementTierPrizeGiven() {
  if (auto* page = _detectiveSubMenu.Get()) page->OnImprovementTierPrizeGiven();
}

void OfficeMenu::OnCaseClueDelivered(const std::string& clueId) {
  // The office page leaves the stage alone; switching to the case page refreshes it.
  if (CurrentSubMenuIndex() != OfficeMenuController::CASE_SUB_MENU) return;
  if (auto* page = _caseSubMenu.Get()) page->RefreshCasesClue(clueId);
}

// Acts whichever page is current, unlike OnCaseClueDelivered. With 1 clue remaining only that clue
// on the scene's card is refreshed; with 0 all cards are made again.
void OfficeMenu::OnSceneClueChanged(const std::string& sceneId, const std::string& clueId, int remainingClues) {
  auto* page = _caseSubMenu.Get();
  if (!page) return;
  // The card loses a row with the type's last clue.
  if (remainingClues < 1) page->DespawnAndSpawnSceneWidgets();
  else page->RefreshSceneClue(sceneId, clueId);
}

void OfficeMenu::OnStageCompleted() {
  if (_uiSystem) _uiSystem->CloseMenu(this);
}

void OfficeMenu::OnCooldownFinished(const std::string& progressId) {
  if (auto* page = _detectiveSubMenu.Get()) page->RefreshZoneBuildWidget(progressId);
}

void OfficeMenu::TickInternal(float deltaTime) {
  // The base runs first, so if its tick changes the page, the lookup below already finds the new
  // one.
  VexmoorTabsMenu::TickInternal(deltaTime);
  auto* tabs = _tabSubMenusController.Get();
  if (SubMenu* current = tabs ? tabs->CurrentSubMenu() : nullptr) current->Tick(deltaTime);
}

// ---- Controller -----------------------------------------------------------------------

OfficeMenuController::OfficeMenuController(OfficeMenu* menu, VexmoorUISystem* ui, IUIZonesService* zones,
                                           IUIImprovementsService* improvements, IUICasesService* cases)
    : ZoneButtonsController(menu, ui, zones, improvements, nullptr), _uiCasesService(cases) {
  // The controller is both listeners at once, so the office page's buttons and the scene cards
  // call back into this object. They hold it by raw pointer, and it has to live as long as they
  // may call.
  if (menu) menu->SetListeners(this, this);
}

// Prepares everything before ShowMenu, so the menu does not appear with the content of its last
// visit. The models are made anew on each call; a missing service gives its page a null model.
void OfficeMenuController::Show(int subMenuIndex) {
  if (!menu) {
    engine::Log::Info("#UI# The office menu is not in this scene; nothing opens for page " + std::to_string(subMenuIndex));
    return;
  }
  menu->SetData(_uiZonesService ? _uiZonesService->CreateInfoZoneMenuModelForOffice() : nullptr,
                _uiCasesService ? _uiCasesService->CreateCaseSubMenuModel() : nullptr);
  // Has to come before Refresh, which updates only the page that is current by then.
  menu->SetCurrentSubMenu(subMenuIndex);
  // Follows SetData, because the item icons are spawned from the zone items handed over there.
  menu->DespawnAndRespawnDisplayedWidgets();
  // The items button reacts only if there is an items controller and its menu has a screen in this
  // scene.
  if (auto* page = menu->_detectiveSubMenu.Get())
    if (auto* items = page->_zoneItemsInfoWidget.Get())
      items->SetItemsButtonInteractable(_itemsMenuController && _itemsMenuController->HasScreen());
  // The true asks for an instant refresh, since the menu is not on view yet.
  menu->Refresh(true);
  ShowMenu();
}

void OfficeMenuController::OnGoToSceneButtonClicked(const std::string& sceneId) {
  // The pointer and the id are captured by value and this is not. The callback runs after the hide
  // sequence, when the string behind the sceneId reference may be gone.
  InfoSceneMenuController* scenes = _infoSceneMenuController;
  HideMenu().AppendCallback([scenes, sceneId] {
    if (scenes) scenes->Show(sceneId);
  });
}

// ---- Scene components -----------------------------------------------------------------

void RegisterOfficeMenuComponents(engine::ComponentRegistry& registry) {
  // Each lambda copies references from the scene data into one component. The quoted names are the
  // keys in that data, so renaming a field here without changing the data leaves it unbound.
  registry.Register<TabSubMenusController>("TabSubMenusController", [](TabSubMenusController& c, const FieldReader& f) {
    // The page list is read without asking Has, while the single references are tested first and
    // stay unbound when the data lacks them.
    c._subMenus = f.Refs<SubMenu>("_subMenus");
    if (f.Has("_tabButtonsGroup")) c._tabButtonsGroup = f.Ref<VexmoorTabButtonsGroup>("_tabButtonsGroup");
  });
  registry.Register<StageProgressionWidget>("StageProgressionWidget", [](StageProgressionWidget& w, const FieldReader& f) {
    if (f.Has("_remainingCluesDisplayer")) w._remainingCluesDisplayer = f.Ref<ClueWidgetDisplayer>("_remainingCluesDisplayer");
    if (f.Has("_stageProgressBar")) w._stageProgressBar = f.Ref<engine::ui::Slider>("_stageProgressBar");
    if (f.Has("_stageCountLabel")) w._stageCountLabel = f.Ref<engine::ui::Text>("_stageCountLabel");
    if (f.Has("_caseTitleLabel")) w._caseTitleLabel = f.Ref<engine::ui::Text>("_caseTitleLabel");
  });
  registry.Register<DetectiveSubMenu>("DetectiveSubMenu", [](DetectiveSubMenu& p, const FieldReader& f) {
    // This field is inherited from SubMenu, yet each page's reader has to fill it itself.
    if (f.Has("_canvasGroup")) p._canvasGroup = f.Ref<engine::ui::CanvasGroup>("_canvasGroup");
    if (f.Has("_improvementTierWidget")) p._improvementTierWidget = f.Ref<ImprovementTierWidget>("_improvementTierWidget");
    if (f.Has("_upgradeZoneWidget")) p._upgradeZoneWidget = f.Ref<UpgradeZoneWidget>("_upgradeZoneWidget");
    if (f.Has("_zoneStatsContainerWidget"))
      p._zoneStatsContainerWidget = f.Ref<ZoneStatsContainerWidget>("_zoneStatsContainerWidget");
    if (f.Has("_zoneItemsInfoWidget")) p._zoneItemsInfoWidget = f.Ref<ZoneItemsInfoWidget>("_zoneItemsInfoWidget");
  });
  registry.Register<CaseSubMenu>("CaseSubMenu", [](CaseSubMenu& p, const FieldReader& f) {
    if (f.Has("_canvasGroup")) p._canvasGroup = f.Ref<engine::ui::CanvasGroup>("_canvasGroup");
    if (f.Has("_stageProgressionWidget")) p._stageProgressionWidget = f.Ref<StageProgressionWidget>("_stageProgressionWidget");
    if (f.Has("_sceneInfoWidgetDisplayer"))
      p._sceneInfoWidgetDisplayer = f.Ref<SceneInfoWidgetDisplayer>("_sceneInfoWidgetDisplayer");
    if (f.Has("_caseDescriptionLabel")) p._caseDescriptionLabel = f.Ref<engine::ui::Text>("_caseDescriptionLabel");
  });
  registry.Register<OfficeMenu>("OfficeMenu", [](OfficeMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    // Without this reference CurrentSubMenuIndex reports the office page, and neither Refresh nor
    // the tick reaches a page.
    if (f.Has("_tabSubMenusController")) m._tabSubMenusController = f.Ref<TabSubMenusController>("_tabSubMenusController");
    if (f.Has("_detectiveSubMenu")) m._detectiveSubMenu = f.Ref<DetectiveSubMenu>("_detectiveSubMenu");
    if (f.Has("_caseSubMenu")) m._caseSubMenu = f.Ref<CaseSubMenu>("_caseSubMenu");
  });
}

}  // namespace zentaro::vexmoor::ui
