#pragma once
// The office menu: the bureau's headquarters with two pages, the office zone (its improvement
// tier and upgrades, as on the zone-info screen) and the current case (its stage progress, the
// clues the stage still needs and one card per scene, whose button opens the scene menu).
#include <memory>
#include <string>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/game/Tabs.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/cases/CaseWidgets.h"
#include "ui/screens/zones/InfoZoneMenu.h"
#include "ui/screens/zones/ZoneWidgets.h"
#include "ui/screens/zones/ZonesUI.h"

namespace zentaro::vexmoor::ui {

class InfoSceneMenuController;
class ItemsMenuController;

class StageProgressionWidget final : public VexmoorBaseWidget<std::shared_ptr<IStageProgressionWidgetModel>> {
 public:
  engine::WeakRef<ClueWidgetDisplayer> _remainingCluesDisplayer;
  engine::WeakRef<engine::ui::Slider> _stageProgressBar;
  engine::WeakRef<engine::ui::Text> _stageCountLabel, _caseTitleLabel;
  void Refresh(bool refreshInstantly) override;
  // The rows are read again: a type whose need reached 0 leaves.
  void RefreshClue(const std::string& clueId);

 protected:
  void SetDataInternal(const std::shared_ptr<IStageProgressionWidgetModel>& model) override;
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  void RefreshBar();
};

class DetectiveSubMenu final : public SubMenu {
 public:
  engine::WeakRef<ImprovementTierWidget> _improvementTierWidget;
  engine::WeakRef<UpgradeZoneWidget> _upgradeZoneWidget;
  engine::WeakRef<ZoneStatsContainerWidget> _zoneStatsContainerWidget;
  engine::WeakRef<ZoneItemsInfoWidget> _zoneItemsInfoWidget;
  void SetData(std::shared_ptr<IInfoZoneMenuModel> model);
  void SetListener(IInfoZoneMenuEventsListener* listener);
  void Refresh(bool refreshInstantly) override;
  void Tick(float deltaTime) override;
  void Initialize() override;
  void Dispose() override;
  void SubscribeToEvents() override;
  void UnSubscribeToEvents() override;
  void OnZoneBuildFinished(const std::string& zoneId);
  void OnImprovementTierPrizeGiven();
  void RefreshAfterImprovementLevelUp(const ImprovementModelPtr& model);
  void RefreshZoneBuildWidget(const std::string& progressId);
  void RefreshZoneItemsInfoWidget(bool refreshInstantly);
  void DespawnAndRespawnZoneItemWidgets();

 private:
  std::shared_ptr<IInfoZoneMenuModel> _data;
};

class CaseSubMenu final : public SubMenu {
 public:
  engine::WeakRef<StageProgressionWidget> _stageProgressionWidget;
  engine::WeakRef<SceneInfoWidgetDisplayer> _sceneInfoWidgetDisplayer;
  engine::WeakRef<engine::ui::Text> _caseDescriptionLabel;
  void SetData(std::shared_ptr<ICaseSubMenuModel> model);
  void SetListener(ISceneInfoWidgetEventsListener* listener);
  void Refresh(bool refreshInstantly) override;
  void RefreshCasesClue(const std::string& clueId);
  void RefreshSceneClue(const std::string& sceneId, const std::string& clueId);
  void DespawnAndSpawnSceneWidgets();
  void Initialize() override;
  void Dispose() override;
  void SubscribeToEvents() override {}
  void UnSubscribeToEvents() override {}

 private:
  std::shared_ptr<ICaseSubMenuModel> _data;
};

class OfficeMenu final : public VexmoorTabsMenu,
                         public IZoneBuildFinishedListener,
                         public IImprovementTierPrizeGivenListener,
                         public ICaseClueDeliveredListener,
                         public ISceneCluesListener,
                         public ITokenEntitiesListener,
                         public ICaseStageListener,
                         public IProgressTimeReducerEventsListener {
 public:
  engine::WeakRef<DetectiveSubMenu> _detectiveSubMenu;
  engine::WeakRef<CaseSubMenu> _caseSubMenu;

  void SetData(std::shared_ptr<IInfoZoneMenuModel> office, std::shared_ptr<ICaseSubMenuModel> currentCase);
  void SetCurrentSubMenu(int index);
  int CurrentSubMenuIndex() const;
  void SetListeners(IInfoZoneMenuEventsListener* office, ISceneInfoWidgetEventsListener* sceneCards);
  void Refresh(bool refreshInstantly);
  void RefreshAfterImprovementLevelUp(const ImprovementModelPtr& model);
  // The office page's item icons are pooled; a new model's come from the pool again.
  void DespawnAndRespawnDisplayedWidgets();

  void OnZoneBuildFinished(const std::string& zoneId) override;
  void OnImprovementTierPrizeGiven() override;
  void OnCaseClueDelivered(const std::string& clueId) override;
  void OnSceneClueChanged(const std::string& sceneId, const std::string& clueId, int remainingClues) override;
  void OnTokenEntitiesGiven() override;
  // Its case page shows the stage's scenes, which go with it: the menu closes, whatever is
  // stacked over it.
  void OnStageCompleted() override;
  void OnCooldownFinished(const std::string& progressId) override;

 protected:
  void TickInternal(float deltaTime) override;
};

class OfficeMenuController final : public ZoneButtonsController<OfficeMenu>,
                                   public IOfficeMenuController,
                                   public ISceneInfoWidgetEventsListener {
 public:
  static constexpr int OFFICE_SUB_MENU = 0;
  static constexpr int CASE_SUB_MENU = 1;
  IUICasesService* _uiCasesService = nullptr;
  InfoSceneMenuController* _infoSceneMenuController = nullptr;

  OfficeMenuController(OfficeMenu* menu, VexmoorUISystem* ui, IUIZonesService* zones,
                       IUIImprovementsService* improvements, IUICasesService* cases);
  // -1 keeps the page shown last.
  void Show(int subMenuIndex) override;
  bool HasScreen() const override { return menu != nullptr; }
  // The scene menu shows once the office has faded out.
  void OnGoToSceneButtonClicked(const std::string& sceneId) override;
};

void RegisterOfficeMenuComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
