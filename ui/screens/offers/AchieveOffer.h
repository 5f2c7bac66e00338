/*
 * Forwards taps on an offer's button to the listener its menu sets; the model type is a template
 * parameter because nothing here reads the model. The button is initialized and disposed with the
 * widget, while the click handler lasts from subscription to unsubscription.
 */
#pragma once
// The offer the income-bonus and VIP menus show, which leads to the shop's managers: its button
// tells the menu's listener.
#include "platform/scene/Object.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/GameWidgets.h"

namespace zentaro::vexmoor::ui {

class IAchieveOfferListener {
 public:
  virtual ~IAchieveOfferListener() = default;
  virtual void OnAchieveButtonClicked() = 0;
};

template <class TModel>
class AchieveOfferWidget : public WithListener<VexmoorBaseWidget<TModel>, IAchieveOfferListener> {
 public:
  engine::WeakRef<core::ui::ButtonBase> _offertButton;

 protected:
  void InitializeInternal() override {
    if (auto* b = _offertButton.Get()) b->Initialize();
  }
  void DisposeInternal() override {
    if (auto* b = _offertButton.Get()) b->Dispose();
  }
  void SubscribeToEventsInternal() override {
    auto* b = _offertButton.Get();
    if (!b) return;
    engine::WeakRef<AchieveOfferWidget> self(this);
    clickListener_ = b->onClick.AddListener([self] {
      // The listener is looked up at the tap, so it may be set or replaced after subscribing.
      if (auto* w = self.Get(); w && w->_listener) w->_listener->OnAchieveButtonClicked();
    });
  }
  void UnSubscribeToEventsInternal() override {
    // An id of 0 means that no handler was added, as when the button was missing at subscription.
    if (auto* b = _offertButton.Get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
    clickListener_ = 0;
  }

 private:
  int clickListener_ = 0;
};

}  // namespace zentaro::vexmoor::ui
