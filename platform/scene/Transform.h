#pragma once
// Position, rotation and scale of a game object relative to its parent (local) and to the
// world. The world pose is worked out on the first read after a change and kept: a write
// (or a move to another parent) marks the transform and everything under it stale, so a
// parent's move is seen by its children at once and a read costs one check.
//
// Writes never fill the kept poses (they read their parents' without keeping them), so
// transforms of separate subtrees may be written from several threads at once.
//
// Scale: world scale is the product of the local scales up the chain (rotation does not
// skew it), which is exact for the uniform scales the game uses.
//
// The local position and the stale mark live apart from the rest, in a TransformCell of the
// scene manager's pool (16 bytes, side by side for objects made in a row): a pass that moves
// a crowd every frame writes those and nothing else, and every reader reads them there.
#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace engine {

class GameObject;
class Transform;
class TransformPool;

class alignas(16) TransformCell {
 public:
  // SetLocalPosition for a transform that is stale already (nothing to push down or count),
  // without touching the transform; false, and nothing written, for one that is not.
  bool TrySetLocalPosition(Vector3 p) {
    if (!stale_) return false;
    localPosition_ = p;
    return true;
  }

 private:
  friend class Transform;
  friend class TransformPool;
  friend class GameObject;
  Vector3 localPosition_;
  bool stale_ = true;
};

class Transform {
 public:
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *owner_; }
  // The parent's transform, or null at a scene root.
  Transform* Parent() const;

  Vector3 LocalPosition() const { return cell_->localPosition_; }
  void SetLocalPosition(Vector3 p) {
    cell_->localPosition_ = p;
    Moved();
  }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    Moved();
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Moved();
  }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) {
    localRotation_ = Quaternion::Euler(degrees);
    Moved();
  }

  Vector3 Position() const { return World().position; }
  void SetPosition(Vector3 world);
  Quaternion Rotation() const { return World().rotation; }
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 LossyScale() const { return World().scale; }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  // The object's axes in world space.
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

  // Local point to world point (position, rotation and scale), and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Directions are only rotated.
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

  void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

  // Moves whenever the world pose may have changed since it was last read, so a cache of
  // anything worked out from it can tell when to work it out again.
  uint32_t WorldVersion() const {
    World();
    return worldVersion_;
  }

  // Where the local position and stale mark are kept, for a pass that writes many.
  TransformCell& Cell() const { return *cell_; }

 private:
  friend class GameObject;
  friend class TransformPool;
  Transform(GameObject& owner, TransformCell& cell) : owner_(&owner), cell_(&cell) {}
  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    // Local point to world point, less the position: rotations and scales down the chain.
    float linear[9];
  };
  const WorldPose& World() const {
    if (cell_->stale_) Refresh();
    return world_;
  }
  void Refresh() const;
  // A local point of this transform in the world (TransformPoint without this transform's
  // own step applied twice): the kept pose below a parent, the local step at a root.
  Vector3 Apply(Vector3 local) const;
  // The world rotation without keeping it, for writes.
  Quaternion RotationForWrite() const;
  // Stale stays true for every transform under a stale one, so a write stops where it finds
  // one already stale.
  void Moved() {
    if (!cell_->stale_) MarkStale();
  }
  void MarkStale();

  GameObject* owner_;
  TransformCell* cell_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  uint32_t worldVersion_ = 0;
  mutable WorldPose world_{};
};

}  // namespace engine
