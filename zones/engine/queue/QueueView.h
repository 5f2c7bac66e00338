#pragma once
// The scene side of a queue: a row of child points under the view, front first; the last
// child is the entry.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "zones/engine/queue/Queue.h"

namespace zentaro::queue {

class QueueView : public engine::Component, public IQueueView {
 public:
  engine::WeakRef<engine::GameObject> entryPoint;
  // Kept by the scene too, so the capacity is known before Initialize.
  std::vector<engine::WeakRef<engine::GameObject>> points;
  bool hasPointList = true;

  int Capacity() const override { return hasPointList ? static_cast<int>(points.size()) : 0; }
  // Rescans the children: the last becomes the entry, named "Entry"; the others the places
  // "01", "02", ...
  void Initialize() override;
  engine::Vector3 GetQueueWorldPosition(int index) const override;
  engine::Quaternion GetQueueWorldRotation(int index) const override;
  engine::Vector3 GetEntryWorldPoint() const override;
  engine::Quaternion GetEntryWorldRotation() const override;
  void Dispose() override {}

  // Editing aids: a new last child becomes the entry, the old entry a place; removing
  // takes the entry away so the last place becomes the entry.
  void AddPoint();
  void RemovePoint();

 private:
  const engine::GameObject* PointAt(int index) const;
};

}  // namespace zentaro::queue
