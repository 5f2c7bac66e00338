/*
 * Shows one of three states for shortening a wait with videos: watch a video, cooling down, or
 * maximum reached. ProgressTimeReducerWidget hands its model to the three states and picks which
 * one to show, while the states write the model's formatted texts into their labels. A watched
 * video travels from the button through VideoState to the listener, together with the model's id.
 * Without a model nothing is shown and the refreshes write nothing.
 */
#include "ui/screens/ProgressTimeReducer.h"

#include "platform/scene/GameObject.h"
#include "ui/screens/WidgetHelpers.h"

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

// Rewrites just the countdown; the watched-videos count changes in Refresh.
void CooldownState::TickInternal(float) {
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

// Needs both the listener and the model, since the id sent comes from the model.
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
  // The hook outlives this call, so it holds a weak reference and a late callback finds null
  // instead of a destroyed state.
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

// The states receive the address of the _model member, so it must be assigned before they are
// told, and this widget has to outlive their use of it.
void ProgressTimeReducerWidget::SetData(ReducerModelPtr model) {
  _model = std::move(model);
  if (auto* s = _cooldownState.Get()) s->SetData(&_model);
  if (auto* s = _reachedMaximumState.Get()) s->SetData(&_model);
  if (auto* s = _videoState.Get()) s->SetData(&_model);
}

// Goes to the video state alone, the one state here that reports a click.
void ProgressTimeReducerWidget::SetListener(IProgressTimeReducerWidgetEventsListener* listener) {
  if (auto* s = _videoState.Get()) s->SetListener(listener);
}

// The order sets the priority: with the maximum reached and a cooldown still running, the maximum
// state wins. The result can be null when the chosen state isn't in the scene.
IStateWidget* ProgressTimeReducerWidget::GetWidgetToShow() {
  if (!_model) return nullptr;
  if (_model->HasReachedMaximumAds()) return _reachedMaximumState.Get();
  if (_model->IsInCooldown()) return _cooldownState.Get();
  return _videoState.Get();
}

void ProgressTimeReducerWidget::InitializeInternal() {
  WidgetWithStates::InitializeInternal();
  for (IStateWidget* s : std::initializer_list<IStateWidget*>{_cooldownState.Get(), _reachedMaximumState.Get(),
                                                               _videoState.Get()})
    if (s) s->Initialize();
}

void ProgressTimeReducerWidget::DisposeInternal() {
  for (IStateWidget* s : std::initializer_list<IStateWidget*>{_cooldownState.Get(), _reachedMaximumState.Get(),
                                                               _videoState.Get()})
    if (s) s->Dispose();
  // The base is torn down last, mirroring InitializeInternal, where it is set up first.
  WidgetWithStates::DisposeInternal();
}

}  // namespace zentaro::vexmoor::ui
