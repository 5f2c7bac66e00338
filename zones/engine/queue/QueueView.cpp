/*
 * Turns the children of the view's object into queue places plus one entry, and answers where each
 * of them stands. Initialize builds the list from the child order; the getters read the transforms
 * at the time of the call and fall back to the invalid constants when there is no object. AddPoint
 * and RemovePoint change the children first and then run Initialize, so list and names follow the
 * hierarchy.
 */
#include "zones/engine/queue/QueueView.h"

#include <algorithm>
#include <cstdio>

namespace zentaro::queue {

void QueueView::Initialize() {
  points.clear();
  hasPointList = true;
  entryPoint.Reset();
  std::vector<engine::GameObject*> children = GetGameObject().Children();
  for (size_t i = 0; i < children.size(); ++i) {
    engine::GameObject* child = children[i];
    if (i + 1 == children.size()) {
      child->SetName("Entry");
      entryPoint = engine::WeakRef<engine::GameObject>(child);
    } else {
      char name[16];
      std::snprintf(name, sizeof(name), "%02d", static_cast<int>(i) + 1);
      child->SetName(name);
      points.emplace_back(child);
    }
  }
}

// Clamps rather than fails: with three places, index 7 gives the third and -1 the first. The
// result can still be null, so callers check it.
const engine::GameObject* QueueView::PointAt(int index) const {
  if (points.empty()) return nullptr;
  index = std::clamp(index, 0, static_cast<int>(points.size()) - 1);
  return points[static_cast<size_t>(index)].Get();
}

engine::Vector3 QueueView::GetQueueWorldPosition(int index) const {
  const engine::GameObject* point = PointAt(index);
  return point ? point->GetTransform().Position() : QueueConstants::INVALID_QUEUE_POSITION;
}

engine::Quaternion QueueView::GetQueueWorldRotation(int index) const {
  const engine::GameObject* point = PointAt(index);
  return point ? point->GetTransform().Rotation() : QueueConstants::INVALID_QUEUE_ROTATION;
}

engine::Vector3 QueueView::GetEntryWorldPoint() const {
  const engine::GameObject* entry = entryPoint.Get();
  return entry ? entry->GetTransform().Position() : QueueConstants::INVALID_QUEUE_POSITION;
}

engine::Quaternion QueueView::GetEntryWorldRotation() const {
  const engine::GameObject* entry = entryPoint.Get();
  return entry ? entry->GetTransform().Rotation() : QueueConstants::INVALID_QUEUE_ROTATION;
}

void QueueView::AddPoint() {
  engine::GameObject& added = GetGameObject().CreateChild("New Queue Point");
  Initialize();
  // A single place gives no direction, so the new object stays where it was created.
  if (points.size() < 2) return;
  // After the rescan the last place is the old entry. Places at x = 1 and x = 2 put the new entry
  // at x = 2.5.
  engine::Vector3 last = points[points.size() - 1]->GetTransform().Position();
  engine::Vector3 before = points[points.size() - 2]->GetTransform().Position();
  engine::Vector3 direction = (last - before).Normalized();
  added.GetTransform().SetPosition(last + direction * 0.5f);
}

void QueueView::RemovePoint() {
  engine::GameObject* entry = entryPoint.Get();
  if (!entry) return;
  // Out of the children now; freeing it waits for the end of the frame.
  entry->SetParent(nullptr, true);
  entry->Destroy();
  // Must follow the unparenting, or the departing entry would be counted as a child again.
  Initialize();
}

}  // namespace zentaro::queue
