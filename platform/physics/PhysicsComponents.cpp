/*
 * Ties four component types to their scene-file names in the caller's registry; Camera and
 * BoxCollider also bring a callback that reads each named field into its member.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/Physics.h"

namespace engine::physics {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // The lambda captures nothing, so it can outlive this call.
  registry.Register<Camera>("Camera", [](Camera& c, const FieldReader& f) {
    f.Read("orthographic", c.orthographic);
    f.Read("fieldOfView", c.fieldOfView);
    f.Read("orthographicSize", c.orthographicSize);
    f.Read("nearClip", c.nearClip);
    f.Read("farClip", c.farClip);
  });
  registry.Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const FieldReader& f) {
    f.Read("center", c.center);
    f.Read("size", c.size);
    f.Read("isTrigger", c.isTrigger);
  });
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<TriggerDriver>("TriggerDriver");
}

}  // namespace engine::physics
