#pragma once
// What a walk controller needs of the object it walks, and what it tells its listener.
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace engine {
class Transform;
namespace navigation {
class PathSeeker;
}
}  // namespace engine

namespace zentaro::walk {

class INavigationUnit {
 public:
  virtual ~INavigationUnit() = default;
  virtual engine::Vector3 Position() const = 0;
  virtual void SetPosition(engine::Vector3 position) = 0;
  virtual engine::Quaternion Rotation() const = 0;
  virtual void SetRotation(engine::Quaternion rotation) = 0;
  // World units per second.
  virtual float Speed() const = 0;
  virtual void SetSpeed(float speed) = 0;
  // Degrees per second.
  virtual float RotationSpeed() const = 0;
  virtual bool IsMoving() const = 0;
  virtual void SetIsMoving(bool moving) = 0;
  virtual engine::Transform& Transform() = 0;
  // Null when the unit has no path requester.
  virtual engine::navigation::PathSeeker* PathfindingSeeker() = 0;
};

class INavigationEventsListener {
 public:
  virtual ~INavigationEventsListener() = default;
  virtual void OnNavigationCompleted() = 0;
  // A segment begins; its direction, for the listener to turn the unit.
  virtual void OnNavigationSegmentCompleted(engine::Vector3 directionNextPoint) = 0;
  virtual void OnNavigationError(const std::string& errorMessage) = 0;
};

}  // namespace zentaro::walk
