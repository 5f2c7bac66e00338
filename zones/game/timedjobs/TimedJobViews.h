#pragma once
// The game's progress marker of a timed job (a filling bar that pops in and out) and its pool,
// which is what the timed-jobs runtime asks for a marker.
#include <memory>
#include <string>

#include "kernel/pools/Pools.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Ease.h"
#include "zones/engine/timedjobs/TimedJobs.h"

namespace zentaro::vexmoor::timedjobs {

class VexmoorTimedJobView final : public engine::Component, public zentaro::timedjobs::ITimedJobView {
 public:
  static constexpr const char* FILL_ATTRIBUTE_NAME = "_Fill";
  static constexpr float SCALE_DURATION = 0.2f;
  static constexpr float OVERSHOOT = 1.7f;

  // The marker's own position while it has a container; it never moves without one.
  engine::Vector3 GetPosition() const override;
  void SetPosition(const engine::Vector3& position) override;
  void ShowStart() override;
  void ShowProgress(float progress) override;
  void ShowFinish() override;

  engine::WeakRef<engine::Renderer> _fillRenderer;
  engine::WeakRef<engine::GameObject> _container;

 protected:
  void OnDestroy() override;

 private:
  // Shows the fill, then scales the container there with the ease.
  void Pop(float progress, float scale, engine::tween::eEase ease);
};

class VexmoorTimedJobsViewsPool final : public zentaro::timedjobs::ITimedJobViewsPool {
 public:
  static constexpr int INITIAL_SIZE = 10;

  VexmoorTimedJobsViewsPool(core::PoolObjectTemplate viewSource, engine::Transform& parent,
                            engine::DiContainer* injectionContainer)
      : pool(std::move(viewSource), parent, INITIAL_SIZE, injectionContainer) {}

  zentaro::timedjobs::ITimedJobView* Spawn() override { return pool.Spawn(); }
  // A marker of another kind, or none, is ignored.
  void Despawn(zentaro::timedjobs::ITimedJobView* view) override;
  const core::InternalPool<VexmoorTimedJobView>& Pool() const { return pool; }

 private:
  core::InternalPool<VexmoorTimedJobView> pool;
};

// A scene installer: the marker template (a resource path) and the object the markers live
// under, handed only to the pool.
class TimedJobsServicesInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  std::string _viewSource;
  engine::WeakRef<engine::GameObject> _timedJobViewParent;
};

// "VexmoorTimedJobView" and "TimedJobsServicesInstaller".
void RegisterTimedJobViewComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::timedjobs
