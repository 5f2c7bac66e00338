/*
 * Fills, scales and places a job's marker, and sets up the pool that hands markers out. ShowStart
 * and ShowFinish both go through Pop, one growing the container from an empty bar and the other
 * shrinking it with a full one, while ShowProgress alone changes the fill in between. The
 * installer only binds a factory, so the pool is built from what still exists when the factory
 * runs.
 */
#include "zones/game/timedjobs/TimedJobViews.h"

#include "platform/scene/SceneManager.h"
#include "platform/tween/TransformTweens.h"

namespace zentaro::vexmoor::timedjobs {

engine::Vector3 VexmoorTimedJobView::GetPosition() const {
  return _container.Get() ? GetTransform().Position() : engine::Vector3::Zero();
}

void VexmoorTimedJobView::SetPosition(const engine::Vector3& position) {
  if (_container.Get()) GetTransform().SetPosition(position);
}

void VexmoorTimedJobView::ShowProgress(float progress) {
  engine::Renderer* renderer = _fillRenderer.Get();
  if (renderer && renderer->SharedMaterial()) renderer->SharedMaterial()->SetFloat(FILL_ATTRIBUTE_NAME, progress);
}

// Returns before touching the fill when there is no container.
void VexmoorTimedJobView::Pop(float progress, float scale, engine::tween::eEase ease) {
  engine::GameObject* container = _container.Get();
  if (!container) return;
  ShowProgress(progress);
  // A finish can come while the start is still scaling. Without this, two tweens would pull the
  // same scale towards 1 and 0.
  engine::tween::KillTweensOf(&container->GetTransform());
  engine::tween::ScaleTo(container->GetTransform(), scale, SCALE_DURATION).SetEase(ease, OVERSHOOT);
}

void VexmoorTimedJobView::ShowStart() { Pop(0, 1.0f, engine::tween::eEase::OutBack); }

void VexmoorTimedJobView::ShowFinish() { Pop(1, 0.0f, engine::tween::eEase::InBack); }

// Ends a running scale so that no tween goes on with a transform whose marker is being destroyed.
void VexmoorTimedJobView::OnDestroy() {
  if (engine::GameObject* container = _container.Get()) engine::tween::KillTweensOf(&container->GetTransform());
}

void VexmoorTimedJobsViewsPool::Despawn(zentaro::timedjobs::ITimedJobView* view) {
  // The cast gives null both for a null view and for another view type, so one test covers the
  // two.
  if (auto* marker = dynamic_cast<VexmoorTimedJobView*>(view)) pool.Despawn(marker);
}

void TimedJobsServicesInstaller::InstallBindings(engine::DiContainer& container) {
  // Without a template the jobs run without markers.
  if (_viewSource.empty() || !_timedJobViewParent.Get()) return;
  // Copies, so that the factory does not reach back into this component, which may be gone by the
  // time it runs.
  std::string source = _viewSource;
  engine::WeakRef<engine::GameObject> parentRef = _timedJobViewParent;
  container.Bind<zentaro::timedjobs::ITimedJobViewsPool>().FromMethod(
      [source, parentRef](engine::Injector& in) -> std::unique_ptr<zentaro::timedjobs::ITimedJobViewsPool> {
        auto* scenes = in.TryResolve<engine::SceneManager>();
        engine::GameObject* parent = parentRef.Get();
        // The parent is checked again because the weak reference may have emptied since the
        // binding was made.
        if (source.empty() || !parent || !scenes) return nullptr;
        core::PoolObjectTemplate make = [scenes, source](engine::GameObject& under) {
          return scenes->Instantiate(source, &under, engine::eInjection::None);
        };
        return std::make_unique<VexmoorTimedJobsViewsPool>(std::move(make), parent->GetTransform(), &in.Container());
      });
}

void RegisterTimedJobViewComponents(engine::ComponentRegistry& registry) {
  registry.Register<VexmoorTimedJobView>("VexmoorTimedJobView", [](VexmoorTimedJobView& v, const engine::FieldReader& f) {
    v._fillRenderer = f.Ref<engine::Renderer>("_fillRenderer");
    v._container = f.Object("_container");
  });
  registry.Register<TimedJobsServicesInstaller>(
      "TimedJobsServicesInstaller", [](TimedJobsServicesInstaller& i, const engine::FieldReader& f) {
        f.Read("_viewSource", i._viewSource);
        i._timedJobViewParent = f.Object("_timedJobViewParent");
      });
}

}  // namespace zentaro::vexmoor::timedjobs
