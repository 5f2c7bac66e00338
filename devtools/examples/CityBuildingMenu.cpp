/*
 * Drives a menu that tries out the building system: it lists the buildings, lets one be selected,
 * and runs one operation per button on it. Scene fields are read on registration, services arrive
 * through `Inject`, and `InitializeInternal` then fills the labels and wires the buttons. A button
 * handler checks the selection, calls the system, shows the result and refreshes the labels that
 * may have changed. Besides the clicks, `Update` advances the system each frame and finishes
 * constructions that are due. `_selectedBuilding` shares ownership of its record, so it can
 * outlast the system's list entry.
 */
#include "devtools/examples/CityBuildingMenu.h"

#include <algorithm>

#include "kernel/data/static/GameStaticModel.h"
#include "kernel/data/template/TemplateModels.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "rules/records/ErrorCodes.h"
#include "server/user/UserController.h"
#include "templates/domain/buildings/BuildingSystem.h"
#include "ui/framework/core/CoreUIComponents.h"

namespace zentaro::core {

using engine::Log;

// Cells are reused for other rows, so both the record and the label are replaced; a null building
// leaves just "Building ".
void BuildingCellView::SetData(const std::shared_ptr<data::Building>& building) {
  _building = building;
  if (auto* label = text.Get()) label->text = "Building " + (building ? building->Id() : std::string());
}

void BuildingCellView::OnCellViewClick() {
  // Passes the record the cell shows now, not the one it had when the callback was set.
  if (_callback) _callback(_building);
}

void CityBuildingMenu::Inject(engine::Injector& injector) {
  // Services are only tried for, so the menu has to cope with null ones; it stays usable as far as
  // the remaining services allow.
  InjectDependencies(injector.TryResolve<BuildingSystem>(), injector.TryResolve<data::IGameStaticModel>(),
                     injector.TryResolve<networking::UserController>());
}

void CityBuildingMenu::InjectDependencies(BuildingSystem* buildingSystem, data::IGameStaticModel* staticModel,
                                          networking::UserController* userController) {
  _buildingSystem = buildingSystem;
  _gameStaticModel = staticModel;
  _userController = userController;
}

// The code `BuildingsNone` means no error. Any other is shown by number, so a failing code 5 reads
// "ERROR: 5".
std::string CityBuildingMenu::ResultText(int32_t code) {
  return code == ErrorCodes::BuildingsNone ? std::string("SUCCESS") : "ERROR: " + std::to_string(code);
}

void CityBuildingMenu::SetLabel(const engine::WeakRef<engine::ui::Text>& label, const std::string& text) {
  // A label missing from the scene, or destroyed since, is skipped.
  if (auto* l = label.Get()) l->text = text;
}

void CityBuildingMenu::ShowResult(const std::string& text) {
  SetLabel(resultLabel, text);
  // An empty text clears the label without leaving a line in the log.
  if (!text.empty()) Log::Info("#Buildings# " + Name() + ": " + text);
}

void CityBuildingMenu::InitializeInternal() {
  // The list needs its source before `ReloadList` below asks for cells.
  if (auto* list = buildingsScroller.Get()) list->SetSource(this);
  _selectedBuilding = nullptr;
  // The system is initialized before the list is reloaded, so the cells show what it has loaded.
  if (_buildingSystem)
    _buildingSystem->Init();
  else
    Log::Error("#Buildings# " + Name() + " has no building system");
  if (auto* dropdown = templateIdDropdown.Get()) {
    // Cleared first, so that a repeated initialization doesn't add the templates twice.
    dropdown->ClearOptions();
    if (_gameStaticModel) dropdown->AddOptions(_gameStaticModel->Buildings());
  }
  ReloadList();
  SetLabel(timeLeftLabel, "");
  SetLabel(statsLabel, kNoBuilding);
  SetLabel(resultLabel, "");
  RefreshResources();
  WireButtons();
}

void CityBuildingMenu::WireButtons() {
  // Initialization may run again, and a second set of listeners would run each operation twice per
  // click.
  if (wired_) return;
  wired_ = true;
  // Listeners hold the menu weakly: a click that comes after its destruction finds nothing and
  // does nothing.
  engine::WeakRef<CityBuildingMenu> self(this);
  auto wire = [&](const engine::WeakRef<engine::Component>& button, void (CityBuildingMenu::*operation)()) {
    // A button without a click event is passed over, so a scene may leave buttons out.
    if (auto* click = ui::ClickEventOf(button.Get()))
      click->AddListener([self, operation] {
        if (CityBuildingMenu* menu = self.Get()) (menu->*operation)();
      });
  };
  wire(createButton, &CityBuildingMenu::OnCreateButtonClick);
  wire(createInstantlyButton, &CityBuildingMenu::OnCreateInstantlyButtonClick);
  wire(buildButton, &CityBuildingMenu::OnBuildButtonClick);
  wire(buildInstantlyButton, &CityBuildingMenu::OnBuildInstantlyButtonClick);
  wire(cancelButton, &CityBuildingMenu::OnCancelButtonClick);
  wire(finishBuildInstantlyButton, &CityBuildingMenu::OnFinishBuildInstantlyButtonClick);
  wire(collectResourcesButton, &CityBuildingMenu::OnCollectResourcesButtonClick);
  wire(boostProductionButton, &CityBuildingMenu::OnBoostProductionButtonClick);
}


int CityBuildingMenu::GetNumberOfCells(engine::ui::RecyclingScroller&) {
  // Must agree with the bounds check in `GetCellView`; without a system there are no rows.
  return _buildingSystem ? static_cast<int>(_buildingSystem->buildings.size()) : 0;
}

float CityBuildingMenu::GetCellViewSize(engine::ui::RecyclingScroller&, int) { return kCellSize; }

engine::ui::RecyclingCell* CityBuildingMenu::GetCellView(engine::ui::RecyclingScroller& scroller, int dataIndex, int) {
  // An index can be stale if the list has shrunk since the last reload, so it is checked again
  // before use.
  if (!_buildingSystem || dataIndex < 0 || dataIndex >= static_cast<int>(_buildingSystem->buildings.size()))
    return nullptr;
  // The scroller supplies the cell from the template. A template whose component isn't a
  // `BuildingCellView` gives null here, and the row stays empty.
  auto* cell = dynamic_cast<BuildingCellView*>(scroller.GetCellView(cellTemplate));
  if (!cell) return nullptr;
  cell->GetGameObject().SetName("Cell " + std::to_string(dataIndex));
  cell->SetData(_buildingSystem->buildings[static_cast<size_t>(dataIndex)]);
  engine::WeakRef<CityBuildingMenu> self(this);
  // Set on each request, as the cell may be a reused one. The weak reference keeps a cell from
  // calling a destroyed menu.
  cell->SetCallback([self](const std::shared_ptr<data::Building>& building) {
    if (CityBuildingMenu* menu = self.Get()) menu->SetSelectedBuilding(building);
  });
  return cell;
}

void CityBuildingMenu::ReloadList() {
  if (auto* list = buildingsScroller.Get()) list->ReloadData(0.0f);
}

void CityBuildingMenu::SetSelectedBuilding(const std::shared_ptr<data::Building>& building) {
  // Null is accepted and means no selection; the stats then say so.
  _selectedBuilding = building;
  RefreshStats();
}

// Not a plain query: on failure it also writes the error to the result label, so handlers can
// simply return. True guarantees both the building and the system, which the handlers then use
// unchecked.
bool CityBuildingMenu::HasSelection() {
  if (_selectedBuilding && _buildingSystem) return true;
  ShowResult(std::string("ERROR: ") + kNoBuilding);
  return false;
}

void CityBuildingMenu::Create(bool instantly) {
  if (!_buildingSystem) return;
  auto* dropdown = templateIdDropdown.Get();
  // Without a dropdown the template id is empty, and the system's answer to that is shown like any
  // other result.
  const std::string templateId = dropdown ? dropdown->SelectedText() : std::string();
  // The id is made for the chosen template just before use, so each click asks for a new one.
  const std::string id = _buildingSystem->GetNewBuildingId(templateId);
  const int32_t code = instantly ? _buildingSystem->CreateInstantly(id, templateId, true)
                                 : _buildingSystem->Create(id, templateId, true);
  ShowResult(ResultText(code));
  // A refused creation leaves the list and resources as they were. A successful one adds a row,
  // hence the reload; the selection doesn't move to it.
  if (code != ErrorCodes::BuildingsNone) return;
  RefreshResources();
  ReloadList();
}

void CityBuildingMenu::OnCreateButtonClick() { Create(false); }
void CityBuildingMenu::OnCreateInstantlyButtonClick() { Create(true); }

void CityBuildingMenu::BuildSelected(bool instantly) {
  if (!HasSelection()) return;
  const std::string id = _selectedBuilding->Id();
  // The level passed is the building's present one, not the one being built towards.
  const int32_t level = _selectedBuilding->Level();
  const int32_t code =
      instantly ? _buildingSystem->BuildInstantly(id, level, true) : _buildingSystem->Build(id, level, true);
  ShowResult(ResultText(code));
  if (code != ErrorCodes::BuildingsNone) return;
  // No list reload here: building changes the record, not the set of rows, and a cell shows only
  // the id.
  RefreshResources();
  RefreshStats();
}

void CityBuildingMenu::OnBuildButtonClick() { BuildSelected(false); }
void CityBuildingMenu::OnBuildInstantlyButtonClick() { BuildSelected(true); }

void CityBuildingMenu::OnCancelButtonClick() {
  if (!HasSelection()) return;
  const int32_t code = _buildingSystem->CancelBuild(_selectedBuilding->Id());
  ShowResult(ResultText(code));
  if (code != ErrorCodes::BuildingsNone) return;
  // A first construction cancelled leaves no building: its record is gone, so its level is
  // read only while the system still lists it.
  const auto& listed = _buildingSystem->buildings;
  // Compared by pointer, so it asks whether this very record is still listed. The selection's
  // shared ownership keeps the pointer valid even if the system has dropped it.
  const bool kept = std::find(listed.begin(), listed.end(), _selectedBuilding) != listed.end();
  // The order matters: `Level()` is read only if the record is still listed. A level below 0 also
  // counts as no building.
  if (!kept || _selectedBuilding->Level() < 0) {
    // Cleared before the refreshes below, so the stats turn to the no-building text instead of
    // describing the cancelled one.
    _selectedBuilding = nullptr;
    ReloadList();
  }
  RefreshResources();
  RefreshStats();
}

void CityBuildingMenu::OnFinishBuildInstantlyButtonClick() {
  if (!HasSelection()) return;
  const int32_t code = _buildingSystem->FinishBuildInstantly(_selectedBuilding->Id(), true);
  ShowResult(ResultText(code));
  if (code == ErrorCodes::BuildingsNone) RefreshResources();
}

void CityBuildingMenu::OnCollectResourcesButtonClick() {
  if (!HasSelection()) return;
  // This call returns an amount instead of an error code, so the text doesn't go through
  // `ResultText`; collecting nothing reads "SUCCESS, resources collected: 0".
  const int32_t amount = _buildingSystem->CollectResources(_selectedBuilding->Id());
  ShowResult("SUCCESS, resources collected: " + std::to_string(amount) +
                            ", resource id: " + _selectedBuilding->GetResourceProduced(_selectedBuilding->Level()));
  RefreshResources();
}

void CityBuildingMenu::OnBoostProductionButtonClick() {
  if (!HasSelection()) return;
  const int32_t code = _buildingSystem->BoostProduction(_selectedBuilding->Id());
  ShowResult(ResultText(code));
  if (code == ErrorCodes::BuildingsNone) RefreshResources();
}

// Expects a building and a system that aren't null; `Update`, its caller, has checked both.
void CityBuildingMenu::FinishBuilding(const std::shared_ptr<data::Building>& building) {
  const int32_t code = _buildingSystem->FinishBuild(building->Id(), true);
  ShowResult(ResultText(code));
  // Stats describe the selected building alone, so finishing another one leaves them.
  if (building == _selectedBuilding) RefreshStats();
}

void CityBuildingMenu::Update(float) {
  // Frames may come before the menu is initialized, when the system hasn't been given its `Init`
  // yet.
  if (!_buildingSystem || !IsInitialized) return;
  // Time moves on before the checks, so completion and boosts are judged by this frame's time.
  _buildingSystem->UpdateTime();
  // A finish may change the list: walk a copy.
  const auto buildings = _buildingSystem->buildings;
  for (const auto& building : buildings) {
    if (!building) continue;
    // One step per building and frame: a construction that completes is finished now and its boost
    // waits for the next frame. One still under way falls through to the boost check.
    if (building->IsBuilding() && _buildingSystem->CheckBuildCompletion(building->Id()))
      FinishBuilding(building);
    else if (building->IsBoosted())
      _buildingSystem->UpdateBoostState(building->Id());
  }
  // Runs each frame, so the empty text set on initialization lasts only until the first update.
  RefreshTimeLeft();
}

void CityBuildingMenu::RefreshTimeLeft() {
  // Tests the pointers itself rather than through `HasSelection`, which would write an error to
  // the label and log on each frame.
  if (!_selectedBuilding || !_buildingSystem) {
    SetLabel(timeLeftLabel, kNoBuilding);
    return;
  }
  const std::string& id = _selectedBuilding->Id();
  // The remaining time is asked for only while it applies; otherwise it is "0s". A construction
  // with 12 seconds left and no boost gives "BUILD TIME LEFT: 12s, BOOST TIME LEFT: 0s".
  const std::string build =
      _selectedBuilding->IsBuilding()
          ? std::to_string(_buildingSystem->CalculateBuildRemainingTime(id, _selectedBuilding->Level())) + "s"
          : std::string("0s");
  const std::string boost = _selectedBuilding->IsBoosted()
                                ? std::to_string(_buildingSystem->CalculateRemainingBoostTime(id)) + "s"
                                : std::string("0s");
  SetLabel(timeLeftLabel, "BUILD TIME LEFT: " + build + ", BOOST TIME LEFT: " + boost);
}

// Not called from `Update` directly, so whatever changes the selection or its level has to call
// it.
void CityBuildingMenu::RefreshStats() {
  if (!_selectedBuilding) {
    SetLabel(statsLabel, kNoBuilding);
    return;
  }
  SetLabel(statsLabel, _selectedBuilding->Id() + ", template: " + _selectedBuilding->TemplateId() +
                           ", level: " + std::to_string(_selectedBuilding->Level()));
}

void CityBuildingMenu::RefreshResources() {
  std::string text;
  if (_gameStaticModel)
    for (const std::string& resource : _gameStaticModel->Resources()) {
      // The separator goes before each entry but the first, giving for example "wood: 5, stone:
      // 0". Amounts read 0 without a user controller.
      if (!text.empty()) text += ", ";
      text += resource + ": " + std::to_string(_userController ? _userController->GetResourceAmount(resource) : 0);
    }
  SetLabel(resourcesLabel, text);
}

void RegisterCityBuildingComponents(engine::ComponentRegistry& registry) {
  using engine::FieldReader;
  registry.Register<BuildingCellView>("BuildingCellView",
                                      [](BuildingCellView& c, const FieldReader& f) { c.text = f.Ref<engine::ui::Text>("text"); });
  registry.Register<CityBuildingMenu>("CityBuildingMenu", [](CityBuildingMenu& m, const FieldReader& f) {
    // The fields shared by menus are read first, then this menu's own. The keys below must match
    // the scene's names.
    ui::ReadMenuFields(m, f);
    m.buildingsScroller = f.Ref<engine::ui::RecyclingScroller>("buildingsScroller");
    f.Read("cellTemplate", m.cellTemplate);
    m.templateIdDropdown = f.Ref<engine::ui::Dropdown>("templateIdDropdown");
    m.timeLeftLabel = f.Ref<engine::ui::Text>("timeLeftLabel");
    m.statsLabel = f.Ref<engine::ui::Text>("statsLabel");
    m.resultLabel = f.Ref<engine::ui::Text>("resultLabel");
    m.resourcesLabel = f.Ref<engine::ui::Text>("resourcesLabel");
    // Buttons are kept as plain component references; their click events are looked up later, in
    // `WireButtons`.
    m.createButton = ui::ButtonRef(f, "createButton");
    m.createInstantlyButton = ui::ButtonRef(f, "createInstantlyButton");
    m.buildButton = ui::ButtonRef(f, "buildButton");
    m.buildInstantlyButton = ui::ButtonRef(f, "buildInstantlyButton");
    m.cancelButton = ui::ButtonRef(f, "cancelButton");
    m.finishBuildInstantlyButton = ui::ButtonRef(f, "finishBuildInstantlyButton");
    m.collectResourcesButton = ui::ButtonRef(f, "collectResourcesButton");
    m.boostProductionButton = ui::ButtonRef(f, "boostProductionButton");
  });
}

}  // namespace zentaro::core
