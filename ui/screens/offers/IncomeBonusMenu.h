/*
 * Connects a model of the video boost to a menu made of two parts, an offer and a video widget.
 * Both parts and the menu share one model type, and one listener interface covers the events of
 * both. Only the video widget redraws on refresh.
 */
#pragma once
// The income-bonus menu: what the video income boost gives, its time left as a bar and a
// countdown, a video button that adds boost time and an offer that leads to the shop's
// managers.
#include <memory>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/PartsMenu.h"
#include "ui/screens/common/VideoButtonListeners.h"
#include "ui/screens/offers/AchieveOffer.h"
#include "ui/screens/offers/IncomeBonus.h"

namespace zentaro::vexmoor::ui {

using ProfitModelPtr = std::shared_ptr<IUIProfitBonusModel>;

// Extends the offer's listener so that a single object can answer both the offer and the three
// outcomes of a video.
class IIncomeBonusMenuEventsListener : public IAchieveOfferListener {
 public:
  virtual void OnBonusVideoWatched() = 0;
  virtual void OnBonusVideoCanceled() = 0;
  virtual void OnBonusVideoError() = 0;
};

class OfferWidget final : public AchieveOfferWidget<ProfitModelPtr> {
 public:
  void Refresh(bool) override {}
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
  // Kept as a member because the hooks made on subscribing have to be found again on
  // unsubscribing.
  VideoButtonListeners videoListeners_;
};

// Passes its own type to PartsMenu, so the base can reach ForEachPart at compile time without a
// virtual call.
class IncomeBonusMenu final : public PartsMenu<IncomeBonusMenu, ProfitModelPtr, IIncomeBonusMenuEventsListener> {
 public:
  engine::WeakRef<OfferWidget> _offerWidget;
  engine::WeakRef<MultiplierVideoWidget> _multiplierVideoWidget;
  // A new part has to be added to this list as well as declared, or a walk over the parts passes
  // it by. The callable is handed on as an lvalue because it serves more than one part.
  template <class F>
  void ForEachPart(F&& f) {
    EachPart(f, _offerWidget, _multiplierVideoWidget);
  }
  void Refresh(bool refreshInstantly) override;

 protected:
  void SetDataInternal(const ProfitModelPtr& model) override;
};

}  // namespace zentaro::vexmoor::ui
