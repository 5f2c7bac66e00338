/*
 * Runs the VIP menu and its two parts. The menu passes its model to the extra money widget and
 * only a flag to the offer widget, then refreshes both. Video results and the close tap travel the
 * other way, to the menu's listener, together with the model. Those callbacks hold weak references
 * and check widget, listener and data again when they fire.
 */
#include "ui/screens/offers/VipMenu.h"

#include "platform/scene/GameObject.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {

// ---- Extra money ----------------------------------------------------------------------

void ExtraMoneyWidget::Refresh(bool) {
  if (auto* b = _videoButton.Get()) {
    // The button is reset even without data, so an earlier video's state isn't carried over.
    b->ResetState();
    b->Refresh();
  }
  if (!_data) return;
  SetText(_descriptionLabel, _data->VipDescription());
  SetText(_moneyPerVideoLabel, _data->GetRewardFormatted());
  if (auto* l = _moneyPerVideoLabel.Get()) l->color = _data->TextColor();
}

void ExtraMoneyWidget::TickInternal(float deltaTime) {
  if (auto* b = _videoButton.Get()) b->Tick(deltaTime);
}

void ExtraMoneyWidget::InitializeInternal() { InitializeRef(_videoButton); }
void ExtraMoneyWidget::DisposeInternal() { DisposeRef(_videoButton); }

void ExtraMoneyWidget::SubscribeToEventsInternal() {
  auto* b = _videoButton.Get();
  if (!b) return;
  engine::WeakRef<ExtraMoneyWidget> self(this);
  // The model is held for the call: the listener may drop the menu's.
  auto tell = [self](void (IVipMenuEventsListener::*what)(IUIVipModel&)) {
    // Everything is looked up at the time of the event, as the widget, its listener or its data
    // may have gone since the subscription.
    ExtraMoneyWidget* w = self.Get();
    if (!w || !w->_listener || !w->_data) return;
    VipModelPtr model = w->_data;
    (w->_listener->*what)(*model);
  };
  videoListeners_.Hook(*b, [tell] { tell(&IVipMenuEventsListener::OnVipVideoWatched); },
                       [tell] { tell(&IVipMenuEventsListener::OnVipVideoCanceled); },
                       [tell] { tell(&IVipMenuEventsListener::OnVipVideoError); });
}

void ExtraMoneyWidget::UnSubscribeToEventsInternal() {
  if (auto* b = _videoButton.Get()) videoListeners_.Unhook(*b);
}

// ---- Offer ----------------------------------------------------------------------------

void VipOfferWidget::SetData(bool hasVipObtained) {
  _hasVipObtained = hasVipObtained;
  // The qualified name calls the base version directly; an unqualified call would come back to
  // this override without end.
  VexmoorBaseWidget<bool>::SetData(hasVipObtained);
}

void VipOfferWidget::Refresh(bool) {
  if (auto* o = _notObtainedState.Get()) o->SetActive(!_hasVipObtained);
  if (auto* o = _obtainedState.Get()) o->SetActive(_hasVipObtained);
  if (auto* bg = _background.Get()) bg->color = _hasVipObtained ? _obtainedBackgroundColor : _notObtainedBackgroundColor;
}

// ---- Menu -----------------------------------------------------------------------------

void VipMenu::SetDataInternal(const VipModelPtr& model) {
  if (auto* w = _extraMoneyWidget.Get()) w->SetData(model);
  // The flag is the inverse of the offer: a model with an offer gives false, and no offer or no
  // model gives true.
  if (auto* w = _vipOfferWidget.Get()) w->SetData(!(model && model->HasOffer()));
}

void VipMenu::Refresh(bool refreshInstantly) {
  if (auto* w = _vipOfferWidget.Get()) {
    // Without an offer the whole widget is hidden, whatever state it holds.
    w->GetGameObject().SetActive(_data && _data->HasOffer());
    w->Refresh(refreshInstantly);
  }
  if (auto* w = _extraMoneyWidget.Get()) w->Refresh(refreshInstantly);
}

void VipMenu::InitializeInternal() {
  PartsMenu::InitializeInternal();
  SetListenerInternal(_listener);
}

void VipMenu::SubscribeToEventsInternal() {
  PartsMenu::SubscribeToEventsInternal();
  // After the menu's own close listener: the tap starts closing the menu, then dismisses.
  if (auto* click = core::ui::ClickEventOf(closeButton.Get())) {
    engine::WeakRef<VipMenu> self(this);
    closeListener_ = click->AddListener([self] {
      VipMenu* m = self.Get();
      if (!m || !m->_listener || !m->_data) return;
      // This copy keeps the model alive even if the listener clears the menu's data during the
      // call.
      VipModelPtr model = m->_data;
      m->_listener->OnCloseMenuButtonClicked(*model);
    });
  }
}

void VipMenu::UnSubscribeToEventsInternal() {
  // An id of 0 means nothing was subscribed, so there is nothing to remove.
  if (auto* click = core::ui::ClickEventOf(closeButton.Get()); click && closeListener_) click->RemoveListener(closeListener_);
  closeListener_ = 0;
  PartsMenu::UnSubscribeToEventsInternal();
}

}  // namespace zentaro::vexmoor::ui
