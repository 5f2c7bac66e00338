#pragma once
// Scene-file names of the camera, collider, body and trigger-driver components:
//   "Camera": orthographic, fieldOfView, orthographicSize, nearClip, farClip
//   "BoxCollider": center, size, isTrigger
//   "Rigidbody", "TriggerDriver": no fields
#include "platform/scene/ComponentRegistry.h"

namespace engine::physics {

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine::physics
