#pragma once
// The lower half of a zone's page: its statistics side by side, each flashing when an
// improvement changes it, and its chief and items, the chief with portrait, name, level and
// income bonus once owned, the items lit when owned; the items button opens the zone's items.
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Graphics.h"
#include "platform/di/DiContainer.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/screens/common/CurrencyWidget.h"
#include "ui/screens/zones/ZonesUI.h"

namespace engine {
class SceneManager;
}

namespace zentaro::vexmoor::ui {

using ZoneStatModelPtr = std::shared_ptr<IZoneStatWidgetModel>;
using ZoneItemModelPtr = std::shared_ptr<IZoneItemWidgetModel>;
using ZoneItemsInfoModelPtr = std::shared_ptr<IZoneItemsInfoWidgetModel>;

class ZoneStatWidget final : public VexmoorBaseWidget<ZoneStatModelPtr> {
 public:
  engine::WeakRef<engine::ui::Image> _tabImage, _icon;
  engine::WeakRef<engine::ui::Text> _valueLabel, _statTextLabel;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override;

 private:
  engine::tween::Sequence _flash;
};

class ZoneStatsContainerWidget final : public BaseWidget, public engine::IInjectable {
 public:
  IZoneStatWidgetModelService* _modelService = nullptr;
  std::vector<engine::WeakRef<ZoneStatWidget>> _statWidgets;

  void Inject(engine::Injector& injector) override;
  // The widgets beyond the zone's statistics have nothing to show and are hidden.
  void SetData(const std::string& zoneId, const std::vector<std::string>& statIds);
  void Refresh(bool refreshInstantly);
  void RefreshStat(const std::string& stat);

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
};

class IZoneItemsInfoWidgetEventsListener {
 public:
  virtual ~IZoneItemsInfoWidgetEventsListener() = default;
  virtual void OnItemsInfoButtonClicked(IZoneItemsInfoWidgetModel& data) = 0;
};

class ZoneItemWidget final : public VexmoorBaseWidget<ZoneItemModelPtr> {
 public:
  engine::WeakRef<engine::ui::Image> _icon;
  engine::Color _assignedColor{1, 1, 1, 1}, _unassignedColor{1, 1, 1, 0.35f};
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
};

// Its widgets are pooled; more than the scene holds are made from the "_widgetPrefab" template.
class ZoneItemWidgetDisplayer final : public VexmoorWidgetsDisplayer<ZoneItemWidget, ZoneItemModelPtr>,
                                      public engine::IInjectable {
 public:
  std::string _widgetPrefab;
  void Inject(engine::Injector& injector) override;
  void SetData(std::vector<ZoneItemModelPtr> models) { _models = std::move(models); }

 protected:
  std::vector<ZoneItemModelPtr> GetDependantElements() override { return _models; }
  void InitializeInternal() override;

 private:
  engine::SceneManager* _sceneManager = nullptr;
  std::vector<ZoneItemModelPtr> _models;
};

// What both chief states share: the item icons and the items button.
class ChiefStateBase : public StateWidgetWithListener<ZoneItemsInfoModelPtr, IZoneItemsInfoWidgetEventsListener> {
 public:
  engine::WeakRef<VexmoorButton> _itemsInfoButton;
  engine::WeakRef<ZoneItemWidgetDisplayer> _zoneItemWidgetDisplayer;
  void Refresh(bool refreshInstantly) override;
  void DespawnAndRespawnZoneItemWidgets();

 protected:
  void SetDataInternal(const ZoneItemsInfoModelPtr& model) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  int clickListener_ = 0;
};

class ChiefUnassignedState final : public ChiefStateBase {};

class ChiefAssignedState final : public ChiefStateBase {
 public:
  engine::WeakRef<engine::ui::Image> _chiefPortrait;
  engine::WeakRef<engine::ui::Text> _chiefNameLabel, _chiefLevelLabel;
  engine::WeakRef<CurrencyWidget> _income;
  void Refresh(bool refreshInstantly) override;

 protected:
  void SetDataInternal(const ZoneItemsInfoModelPtr& model) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
};

class ZoneItemsInfoWidget final
    : public StatesWidget<ZoneItemsInfoWidget, ZoneItemsInfoModelPtr, IZoneItemsInfoWidgetEventsListener> {
 public:
  engine::WeakRef<ChiefUnassignedState> _chiefUnassignedState;
  engine::WeakRef<ChiefAssignedState> _chiefAssignedState;
  template <class F>
  void ForEachState(F&& f) {
    EachState(f, _chiefUnassignedState, _chiefAssignedState);
  }
  IStateWidget* GetWidgetToShow() override;
  void DespawnAndRespawnZoneItemWidgets();
  void SetItemsButtonInteractable(bool interactable);
};

}  // namespace zentaro::vexmoor::ui
