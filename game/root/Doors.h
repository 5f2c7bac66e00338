#pragma once
// Automatic doors: a door opens while anyone stands in its sensor area and closes when the
// last one has left.
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace zentaro::vexmoor::game {

class DoorView final : public engine::Component {
 public:
  static constexpr const char* OPEN_ANIM = "open";
  static constexpr const char* CLOSE_ANIM = "close";

  void Open();
  void Close();
  // Re-reads the animator from its own object.
  void RefreshComponents();

  engine::WeakRef<engine::Animator> animator;
};

// On the door's trigger area; people's colliders enter and leave it.
class DoorSensor final : public engine::Component, public engine::physics::ITriggerListener {
 public:
  void Start() override { Initialize(); }
  void OnDestroy() override { Dispose(); }

  // Once: when no view is set in the scene, takes the collider and view of its own object.
  void Initialize();
  // "open" while anyone is inside, "close" otherwise.
  void Refresh();
  void OnCharacterEnter(engine::physics::BoxCollider& collider);
  void OnCharacterExit(engine::physics::BoxCollider& collider);
  // Forgets who is inside; the door keeps its look.
  void Dispose() { _activators.clear(); }
  void RefreshComponents();

  void OnTriggerEnter(engine::physics::BoxCollider& other) override { OnCharacterEnter(other); }
  void OnTriggerExit(engine::physics::BoxCollider& other) override { OnCharacterExit(other); }

  int ActivatorCount() const { return static_cast<int>(_activators.size()); }

  engine::WeakRef<engine::physics::BoxCollider> _areaCollider;
  engine::WeakRef<DoorView> _view;

 private:
  std::vector<engine::physics::BoxCollider*> _activators;
  bool initialized_ = false;
};

void RegisterDoorComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::game
