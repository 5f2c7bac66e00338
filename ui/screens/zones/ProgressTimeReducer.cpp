/*
 * Runs the three looks of a zone's build video and reports a watched video. GetWidgetToShow
 * chooses the look from the model, and the ticks rewrite the texts that change as time passes. A
 * finished video goes from the button's hook to OnVideoWatched and on to the listener with the
 * model's id.
 */
#include "ui/screens/zones/ProgressTimeReducer.h"

#include "platform/scene/GameObject.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {
namespace {

void SetTexts(const std::vector<engine::WeakRef<engine::ui::Text>>& labels, const std::string& text) {
  for (const auto& label : labels) SetText(label, text);
}

}  // namespace

void CooldownState::Refresh(bool) {
  if (!_data) return;
  SetText(_cooldownTimeLeftLabel, _data->GetCooldownTimeLeftFormatted());
  SetText(_watchedVideosLabel, _data->GetWatchedVideosFormatted());
}

void CooldownState::TickInternal(float) {
  // Only the countdown is rewritten per tick; the count of watched videos waits for Refresh.
  if (_data) SetText(_cooldownTimeLeftLabel, _data->GetCooldownTimeLeftFormatted());
}

void ReachedMaximumState::Refresh(bool) {
  if (_data) SetText(_watchedVideosLabel, _data->GetWatchedVideosFormatted());
}

void VideoState::Refresh(bool) {
  if (!_data) return;
  WriteReduceTime();
  SetTexts(_watchedVideosLabels, _data->GetWatchedVideosFormatted());
  if (auto* b = _videoButton.Get()) b->Refresh();
}

void VideoState::WriteReduceTime() {
  if (_data) SetTexts(_reduceTimeLabels, _data->GetReduceTimeFormatted());
}

void VideoState::OnVideoWatched() {
  if (_listener && _data) _listener->OnProgressTimeReducerButtonClicked(_data->GetId());
}

void VideoState::InitializeInternal() {
  InitializeRef(_videoButton);
}

void VideoState::DisposeInternal() { DisposeRef(_videoButton); }

void VideoState::SubscribeToEventsInternal() {
  auto* b = _videoButton.Get();
  if (!b) return;
  // The hook holds a weak reference, so a video that ends after this state is destroyed finds no
  // object and reports nothing.
  engine::WeakRef<VideoState> self(this);
  videoListeners_.Hook(*b, [self] {
    if (auto* s = self.Get()) s->OnVideoWatched();
  });
}

void VideoState::UnSubscribeToEventsInternal() {
  if (auto* b = _videoButton.Get()) videoListeners_.Unhook(*b);
}

void VideoState::TickInternal(float deltaTime) {
  if (auto* b = _videoButton.Get()) b->Tick(deltaTime);
  // The reduction follows the tier of the time left.
  WriteReduceTime();
}

IStateWidget* ProgressTimeReducerWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  // The limit is tested before the cooldown. With 3 of 3 videos watched and the last cooldown
  // still running, both tests hold and the limit notice wins; in the other order a countdown would
  // announce a video that the build no longer allows.
  if (_data->HasReachedMaximumAds()) return _reachedMaximumState.Get();
  if (_data->IsInCooldown()) return _cooldownState.Get();
  return _videoState.Get();
}

}  // namespace zentaro::vexmoor::ui
