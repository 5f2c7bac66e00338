/*
 * Places the build marker, feeds its fill and label, and takes used markers back into the pool.
 */
#include "zones/game/services/BuildJobViews.h"

#include "kernel/util/Extensions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "zones/engine/zone/Zone.h"
#include "zones/game/domain/Secondary.h"

namespace zentaro::vexmoor::zones::services {

void VexmoorZoneBuildJobView::BindTo(zentaro::zones::ZoneController* zone) {
  _zone = zone;
  // With a null zone, or a view that is not the game's, the pivot is null and the marker stays
  // where it was, though the zone is still recorded.
  auto* view = zone ? dynamic_cast<domain::IVexmoorZoneView*>(zone->BaseView()) : nullptr;
  engine::Transform* pivot = view ? view->BuildIndicatorPivot() : nullptr;
  // The position is copied once, so a pivot that moves later needs another BindTo.
  if (pivot) GetTransform().SetPositionAndRotation(pivot->Position(), pivot->Rotation());
}

void VexmoorZoneBuildJobView::ShowProgress(float progress) {
  engine::Renderer* renderer = _fillRenderer.Get();
  if (!renderer || !renderer->SharedMaterial()) return;
  renderer->SharedMaterial()->SetFloat(FILL_PROPERTY, progress);
}

void VexmoorZoneBuildJobView::ShowRemainingTime(float seconds) {
  _remainingTimeLabel =
      core::FloatExtensions::ToShortReadableTime(seconds, 3, core::TIME_UNIT::SECOND, core::TIME_UNIT::DAY);
}

void VexmoorZoneBuildJobViewsPool::Despawn(zentaro::zones::IZoneBuildJobView* view) {
  if (!view) return;
  view->Dispose();
  // A view of another type is disposed of but never enters this pool.
  if (auto* pooled = dynamic_cast<VexmoorZoneBuildJobView*>(view)) pool.Despawn(pooled);
}

}  // namespace zentaro::vexmoor::zones::services
