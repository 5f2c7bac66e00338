#pragma once
// The runtime's own marker of a timed job: it stands where its object stands and shows
// nothing. The game's jobs use their own marker (VexmoorTimedJobView).
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "zones/engine/timedjobs/TimedJobs.h"

namespace zentaro::timedjobs {

class TimedJobDefaultView final : public engine::Component, public ITimedJobView {
 public:
  engine::Vector3 GetPosition() const override { return GetTransform().Position(); }
  void SetPosition(const engine::Vector3& position) override { GetTransform().SetPosition(position); }
  void ShowStart() override {}
  void ShowProgress(float) override {}
  void ShowFinish() override {}
};

}  // namespace zentaro::timedjobs
