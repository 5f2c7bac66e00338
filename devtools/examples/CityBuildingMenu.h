#pragma once
// A developer menu over the template building system: the player's buildings in a recycling
// list, a drop-down of building templates to create from, a button per building operation on
// the selected building with the operation's result code, the player's resources and the
// selected building's construction and boost times. It drives the building system's clock
// every frame and finishes the constructions whose time is up. The bureau never opens it.
#include <functional>
#include <memory>
#include <string>

#include "platform/canvas/Events.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/Lists.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/ComponentRegistry.h"
#include "devtools/examples/PlainMenu.h"

namespace zentaro::core::data {
class Building;
class IGameStaticModel;
}  // namespace zentaro::core::data
namespace zentaro::core::networking {
class UserController;
}
namespace zentaro::core {
class BuildingSystem;
}

namespace zentaro::core {

class BuildingCellView : public engine::ui::RecyclingCell, public engine::ui::IPointerClickHandler {
 public:
  using OnSelectedBuilding = std::function<void(const std::shared_ptr<data::Building>&)>;
  engine::WeakRef<engine::ui::Text> text;

  void SetData(const std::shared_ptr<data::Building>& building);
  void SetCallback(OnSelectedBuilding callback) { _callback = std::move(callback); }
  void OnCellViewClick();
  void RefreshCellView() override {}
  void OnPointerClick(engine::ui::PointerEventData&) override { OnCellViewClick(); }
  const std::shared_ptr<data::Building>& Building() const { return _building; }
  bool HasCallback() const { return static_cast<bool>(_callback); }

 protected:
  // A recycled cell selects nothing until it is given a building again.
  void OnDisable() override { _callback = nullptr; }

 private:
  std::shared_ptr<data::Building> _building;
  OnSelectedBuilding _callback;
};

class CityBuildingMenu : public PlainMenu, public engine::ui::IRecyclingListSource, public engine::IInjectable {
 public:
  static constexpr float kCellSize = 200.0f;
  static constexpr const char* kNoBuilding = "NO BUILDING SELECTED";

  engine::WeakRef<engine::ui::RecyclingScroller> buildingsScroller;
  // The resource path of the cell template (a BuildingCellView).
  std::string cellTemplate;
  engine::WeakRef<engine::ui::Dropdown> templateIdDropdown;
  engine::WeakRef<engine::ui::Text> timeLeftLabel, statsLabel, resultLabel, resourcesLabel;
  // The operation buttons, wired to the operations when the menu initialises.
  engine::WeakRef<engine::Component> createButton, createInstantlyButton, buildButton, buildInstantlyButton,
      cancelButton, finishBuildInstantlyButton, collectResourcesButton, boostProductionButton;

  void Inject(engine::Injector& injector) override;
  void InjectDependencies(BuildingSystem* buildingSystem, data::IGameStaticModel* staticModel,
                          networking::UserController* userController);

  void SetSelectedBuilding(const std::shared_ptr<data::Building>& building);
  const std::shared_ptr<data::Building>& SelectedBuilding() const { return _selectedBuilding; }

  void OnCreateButtonClick();
  void OnCreateInstantlyButtonClick();
  void OnBuildButtonClick();
  void OnBuildInstantlyButtonClick();
  void OnCancelButtonClick();
  void OnFinishBuildInstantlyButtonClick();
  void OnCollectResourcesButtonClick();
  void OnBoostProductionButtonClick();

  // "SUCCESS" for the buildings' success code, else "ERROR: " and the code.
  static std::string ResultText(int32_t code);

  int GetNumberOfCells(engine::ui::RecyclingScroller& scroller) override;
  float GetCellViewSize(engine::ui::RecyclingScroller& scroller, int dataIndex) override;
  engine::ui::RecyclingCell* GetCellView(engine::ui::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

 protected:
  void InitializeInternal() override;
  void Update(float deltaTime) override;

 private:
  void WireButtons();
  // False (the result label says so) with nothing selected.
  bool HasSelection();
  void Create(bool instantly);
  void BuildSelected(bool instantly);
  void FinishBuilding(const std::shared_ptr<data::Building>& building);
  void RefreshStats();
  void RefreshResources();
  void RefreshTimeLeft();
  void ReloadList();
  void SetLabel(const engine::WeakRef<engine::ui::Text>& label, const std::string& text);
  // The result label, and the log (a headless run shows what the menu did).
  void ShowResult(const std::string& text);

  BuildingSystem* _buildingSystem = nullptr;
  data::IGameStaticModel* _gameStaticModel = nullptr;
  networking::UserController* _userController = nullptr;
  std::shared_ptr<data::Building> _selectedBuilding;
  bool wired_ = false;
};

// "BuildingCellView" (text) and "CityBuildingMenu" (the fields above, refs but cellTemplate).
void RegisterCityBuildingComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core
