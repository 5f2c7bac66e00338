#pragma once
// The build video of a zone's running build: a video button with the time one video would cut,
// the cooldown's time left after a video, or the notice that the build has used its videos;
// each shows how many videos were watched out of the limit.
#include <string>
#include <vector>

#include "platform/canvas/Graphics.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/screens/common/VideoButtonListeners.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/screens/zones/ZonesUI.h"

namespace zentaro::vexmoor::ui {

class IProgressTimeReducerWidgetEventsListener {
 public:
  virtual ~IProgressTimeReducerWidgetEventsListener() = default;
  // The build video of zone `id` has been watched to its end.
  virtual void OnProgressTimeReducerButtonClicked(const std::string& id) = 0;
};

using ReducerModelPtr = std::shared_ptr<IProgressTimeReducerWidgetModel>;

class CooldownState final : public StateWidgetWithData<ReducerModelPtr> {
 public:
  engine::WeakRef<engine::ui::Text> _cooldownTimeLeftLabel, _watchedVideosLabel;
  void Refresh(bool refreshInstantly) override;

 protected:
  void TickInternal(float deltaTime) override;
};

class ReachedMaximumState final : public StateWidgetWithData<ReducerModelPtr> {
 public:
  engine::WeakRef<engine::ui::Text> _watchedVideosLabel;
  void Refresh(bool refreshInstantly) override;
};

class VideoState final : public StateWidgetWithListener<ReducerModelPtr, IProgressTimeReducerWidgetEventsListener> {
 public:
  std::vector<engine::WeakRef<engine::ui::Text>> _reduceTimeLabels, _watchedVideosLabels;
  engine::WeakRef<VideoButton> _videoButton;
  void Refresh(bool refreshInstantly) override;
  void OnVideoWatched();

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  void WriteReduceTime();
  VideoButtonListeners videoListeners_;
};

class ProgressTimeReducerWidget final
    : public StatesWidget<ProgressTimeReducerWidget, ReducerModelPtr, IProgressTimeReducerWidgetEventsListener, eStateEvents::StatesOwn> {
 public:
  engine::WeakRef<CooldownState> _cooldownState;
  engine::WeakRef<ReachedMaximumState> _reachedMaximumState;
  engine::WeakRef<VideoState> _videoState;
  template <class F>
  void ForEachState(F&& f) {
    EachState(f, _cooldownState, _reachedMaximumState, _videoState);
  }

  IStateWidget* GetWidgetToShow() override;
  VideoState* Video() const { return _videoState.Get(); }
};

}  // namespace zentaro::vexmoor::ui
