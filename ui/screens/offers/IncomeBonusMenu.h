#pragma once
// The income-bonus menu: what the video income boost gives, its time left as a bar and a
// countdown, a video button that adds boost time and an offer that leads to the shop's
// managers.
#include <memory>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/screens/offers/IncomeBonus.h"
#include "ui/screens/common/VideoButtonListeners.h"

namespace zentaro::vexmoor::ui {

using ProfitModelPtr = std::shared_ptr<IUIProfitBonusModel>;

class IIncomeBonusMenuEventsListener {
 public:
  virtual ~IIncomeBonusMenuEventsListener() = default;
  virtual void OnAchieveButtonClicked() = 0;
  virtual void OnBonusVideoWatched() = 0;
  virtual void OnBonusVideoCanceled() = 0;
  virtual void OnBonusVideoError() = 0;
};

class OfferWidget final : public VexmoorBaseWidgetWithListener<ProfitModelPtr, IIncomeBonusMenuEventsListener> {
 public:
  engine::WeakRef<core::ui::ButtonBase> _offertButton;
  void Refresh(bool) override {}

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  int clickListener_ = 0;
};

class MultiplierVideoWidget final : public VexmoorBaseWidgetWithListener<ProfitModelPtr, IIncomeBonusMenuEventsListener> {
 public:
  engine::WeakRef<VideoButton> _videoButton;
  engine::WeakRef<engine::ui::Text> _descriptionLabel, _timeRemainingLabel, _bonusPerVideoLabel;
  engine::WeakRef<engine::ui::Slider> _progressBar;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  void RefreshProgress();
  VideoButtonListeners videoListeners_;
};

class IncomeBonusMenu final : public VexmoorMenuWithDataAndListener<ProfitModelPtr, IIncomeBonusMenuEventsListener> {
 public:
  engine::WeakRef<OfferWidget> _offerWidget;
  engine::WeakRef<MultiplierVideoWidget> _multiplierVideoWidget;
  void Refresh(bool refreshInstantly) override;

 protected:
  void SetDataInternal(const ProfitModelPtr& model) override;
  void SetListenerInternal(IIncomeBonusMenuEventsListener* listener) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;
};

}  // namespace zentaro::vexmoor::ui
