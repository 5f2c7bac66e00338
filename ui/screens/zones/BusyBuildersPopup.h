#pragma once
// The popup a build asked for with every builder busy opens: the building zone that finishes
// first, its time left and progress, a button that finishes that build for gems and one that
// opens the shop's builders. It closes as soon as any build ends, since a builder is then free.
#include <memory>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/hud/TopBar.h"
#include "ui/screens/zones/ZonesUI.h"

namespace zentaro::vexmoor::ui {

class IBusyBuildersPopupEventsListener {
 public:
  virtual ~IBusyBuildersPopupEventsListener() = default;
  virtual void OnShopButtonClicked() = 0;
  virtual void OnFinishButtonClicked() = 0;
};

class BusyBuildersPopup final
    : public VexmoorMenuWithDataAndListener<std::shared_ptr<IBusyBuildersPopupModel>, IBusyBuildersPopupEventsListener>,
      public IZoneBuildFinishedListener {
 public:
  engine::WeakRef<engine::ui::Slider> _progressBar;
  engine::WeakRef<engine::ui::Text> _nameLabel, _remainingTimeLabel;
  engine::WeakRef<VexmoorButton> _shopButton;
  engine::WeakRef<BuyButton> _finishButton;

  void Refresh(bool refreshInstantly) override;
  void SetTimer(int time);
  void OnZoneBuildFinished(const std::string& zoneId) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  void RefreshBuild();
  int shopListener_ = 0, finishListener_ = 0;
};

class BusyBuildersPopupController final : public VexmoorMenuController<BusyBuildersPopup>,
                                          public IFollowUpMenuController,
                                          public IBusyBuildersPopupEventsListener {
 public:
  IUIZonesService* _uiZonesService = nullptr;
  IShopMenuController* _shop = nullptr;

  BusyBuildersPopupController(BusyBuildersPopup* popup, VexmoorUISystem* uiSystem, IUIZonesService* zones,
                              IShopMenuController* shop);
  // With no zone building there is nothing to finish: the shop's builders open instead.
  void Show() override;
  Sequence Hide() { return HideMenu(); }
  void OnShopButtonClicked() override;
  void OnFinishButtonClicked() override;

 private:
  std::shared_ptr<IBusyBuildersPopupModel> _model;
};

}  // namespace zentaro::vexmoor::ui
