/*
 * Draws the state of the video income boost and passes the outcome of its video button on to the
 * menu's listener. The menu hands the model and each refresh to the video widget, which fills its
 * labels and then keeps the bar and countdown moving from its tick while the boost runs.
 */
#include "ui/screens/offers/IncomeBonusMenu.h"

#include <fmt/format.h>

#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/scene/GameObject.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {
// ---- Multiplier video -----------------------------------------------------------------

void MultiplierVideoWidget::Refresh(bool) {
  // The button is reset and refreshed even without a model; only the bar and the labels depend on
  // _data.
  if (auto* b = _videoButton.Get()) {
    b->ResetState();
    b->Refresh();
  }
  if (!_data) return;
  RefreshProgress();
  // The format text is looked up at run time, so fmt cannot check it while compiling; a
  // placeholder that does not fit the float argument makes fmt throw.
  SetText(_descriptionLabel,
          fmt::format(fmt::runtime(core::Texts::Get("UI_BONUS_BODY_DESCRIPTION", "UI")), _data->ProfitsPercentage()));
  SetText(_bonusPerVideoLabel, "+" + ShortTimeText(_data->BonusSecondsPerVideo()));
}

// Reads _data unchecked, so callers must test it first, as Refresh and TickInternal both do.
void MultiplierVideoWidget::RefreshProgress() {
  if (auto* bar = _progressBar.Get()) bar->SetValue(_data->Progress());
  SetText(_timeRemainingLabel, ShortTimeText(_data->RemainingTime()));
}

void MultiplierVideoWidget::TickInternal(float deltaTime) {
  if (auto* b = _videoButton.Get()) b->Tick(deltaTime);
  if (_data && _data->IsActive()) RefreshProgress();
}

void MultiplierVideoWidget::InitializeInternal() { InitializeRef(_videoButton); }
void MultiplierVideoWidget::DisposeInternal() { DisposeRef(_videoButton); }

void MultiplierVideoWidget::SubscribeToEventsInternal() {
  auto* b = _videoButton.Get();
  if (!b) return;
  engine::WeakRef<MultiplierVideoWidget> self(this);
  // Builds a callback for one listener method. It holds the widget weakly and reads _listener when
  // the event fires, so a destroyed widget or an unset listener turns the event into a no-op.
  auto tell = [self](void (IIncomeBonusMenuEventsListener::*what)()) {
    return [self, what] {
      if (auto* w = self.Get(); w && w->_listener) (w->_listener->*what)();
    };
  };
  videoListeners_.Hook(*b, tell(&IIncomeBonusMenuEventsListener::OnBonusVideoWatched),
                       tell(&IIncomeBonusMenuEventsListener::OnBonusVideoCanceled),
                       tell(&IIncomeBonusMenuEventsListener::OnBonusVideoError));
}

void MultiplierVideoWidget::UnSubscribeToEventsInternal() {
  if (auto* b = _videoButton.Get()) videoListeners_.Unhook(*b);
}

// ---- Menu -----------------------------------------------------------------------------

void IncomeBonusMenu::SetDataInternal(const ProfitModelPtr& model) {
  if (auto* w = _multiplierVideoWidget.Get()) w->SetData(model);
}

void IncomeBonusMenu::Refresh(bool refreshInstantly) {
  if (auto* w = _multiplierVideoWidget.Get()) w->Refresh(refreshInstantly);
}

}  // namespace zentaro::vexmoor::ui
