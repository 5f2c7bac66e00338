/*
 * Builds the VIP menu from two parts that share one listener type. VipMenu owns the shared model
 * and distributes it, ExtraMoneyWidget displays it and reports video results, and VipOfferWidget
 * needs just a bool.
 */
#pragma once
// The VIP menu: a VIP visitor's reward for watching a video, with an offer leading to the
// shop's managers. A watched video claims the VIP; closing the menu dismisses it.
#include <memory>

#include "platform/canvas/Graphics.h"
#include "platform/math/Color.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/PartsMenu.h"
#include "ui/screens/common/VideoButtonListeners.h"
#include "ui/screens/offers/AchieveOffer.h"
#include "ui/screens/offers/Vips.h"

namespace zentaro::vexmoor::ui {

using VipModelPtr = std::shared_ptr<IUIVipModel>;

// Extends the offer's listener, so a single object can answer both parts and the menu itself. The
// callers here keep the model alive only for the length of a call, so don't store its address.
class IVipMenuEventsListener : public IAchieveOfferListener {
 public:
  virtual void OnVipVideoWatched(IUIVipModel& model) = 0;
  virtual void OnVipVideoError(IUIVipModel& model) = 0;
  virtual void OnVipVideoCanceled(IUIVipModel& model) = 0;
  virtual void OnCloseMenuButtonClicked(IUIVipModel& model) = 0;
};

class ExtraMoneyWidget final : public VexmoorBaseWidgetWithListener<VipModelPtr, IVipMenuEventsListener> {
 public:
  engine::WeakRef<VideoButton> _videoButton;
  engine::WeakRef<engine::ui::Text> _descriptionLabel, _moneyPerVideoLabel;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  // Keeps the subscriptions made by Hook so that Unhook can undo them.
  VideoButtonListeners videoListeners_;
};

class VipOfferWidget final : public AchieveOfferWidget<bool> {
 public:
  engine::WeakRef<engine::ui::Image> _background;
  engine::WeakRef<engine::GameObject> _notObtainedState, _obtainedState;
  engine::Color _obtainedBackgroundColor, _notObtainedBackgroundColor;
  // Refresh reads this copy; until SetData is called it shows the not-obtained state.
  bool _hasVipObtained = false;

  void SetData(bool hasVipObtained) override;
  void Refresh(bool refreshInstantly) override;
};

class VipMenu final : public PartsMenu<VipMenu, VipModelPtr, IVipMenuEventsListener> {
 public:
  engine::WeakRef<VipOfferWidget> _vipOfferWidget;
  engine::WeakRef<ExtraMoneyWidget> _extraMoneyWidget;
  // PartsMenu receives VipMenu as a template argument and can therefore reach this without a
  // virtual call. A new part has to be added to this list.
  template <class F>
  void ForEachPart(F&& f) {
    EachPart(f, _extraMoneyWidget, _vipOfferWidget);
  }
  void Refresh(bool refreshInstantly) override;

 protected:
  void SetDataInternal(const VipModelPtr& model) override;
  void InitializeInternal() override;
  // The close button dismisses the VIP, after the menu's own close.
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  // 0 while not subscribed.
  int closeListener_ = 0;
};

}  // namespace zentaro::vexmoor::ui
