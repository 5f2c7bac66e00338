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
// The local position, the stale mark and the world version live apart from the rest, in a
// TransformCell of the scene manager's pool (16 bytes, side by side for objects made in a
// row): a pass that moves a crowd every frame writes those and nothing else, and every
// reader reads them there.
#include <cstdint>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace engine {

class GameObject;
class Transform;
class TransformPool;

class alignas(16) TransformCell {
 public:
  // Transform::SetLocalPosition but for the push down to the children: true when the
  // transform had been read since its last move and a child of it may have been read too, so
  // the children still have to be told (Transform::TellChildrenMoved).
  bool MoveLocal(Vector3 p) {
    localPosition_ = p;
    if (state_ & kStale) return false;
    const bool tell = (state_ & kChildFresh) != 0;
    state_ = (state_ & ~kChildFresh) + kStale + kVersionStep;
    return tell;
  }
  bool Stale() const { return (state_ & kStale) != 0; }
  // Transform::WorldVersion without working the pose out: the number is the same, as a read
  // never moves it.
  uint32_t Version() const { return state_ >> 3; }

 private:
  friend class Transform;
  friend class TransformPool;
  friend class GameObject;
  // Stale: the kept world position must be worked out again; pose stale: the kept rotation,
  // scale and matrix too (a move of the position alone leaves them as they were). Child
  // fresh: a child may have worked its pose out since this one last told its children (a
  // fresh child's parent is fresh, so a move finds every fresh transform below it through
  // these marks). A stale transform's children are stale, a pose-stale one's pose-stale.
  static constexpr uint32_t kStale = 1, kPoseStale = 2, kChildFresh = 4, kVersionStep = 8;
  Vector3 localPosition_;
  // The world version in steps of eight, and the marks in the low bits: a move writes this
  // word and nothing of the transform.
  uint32_t state_ = kStale | kPoseStale;
};

// Where SetPosition puts a child of one transform for a world point: the local steps of the
// transform and its ancestors, root first, with the ones that change nothing left out. It
// holds until one of those transforms changes.
class ChildSpace {
 public:
  // The same arithmetic as a child's SetPosition, so the same point.
  Vector3 ToLocal(Vector3 world) const;
  // No step: a world point is the local one (a zero's sign aside).
  bool IsIdentity() const { return steps_.empty(); }

 private:
  friend class Transform;
  struct Step {
    Vector3 position;
    Quaternion inverse;
    Vector3 scale;
  };
  std::vector<Step> steps_;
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
    Turned();
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Turned();
  }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) {
    localRotation_ = Quaternion::Euler(degrees);
    Turned();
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
    return cell_->state_ >> 3;
  }

  // Where the local position, stale mark and world version are kept, for a pass that writes
  // many (TransformCell::MoveLocal).
  TransformCell& Cell() const { return *cell_; }
  // The second half of a move through the cell: the children learn that their world
  // position changed.
  void TellChildrenMoved();
  // The space of this transform's children, into `out` (its buffer kept).
  void GetChildSpace(ChildSpace& out) const;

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
    if (cell_->state_ & TransformCell::kStale) Refresh();
    return world_;
  }
  void Refresh() const;
  // A local point of this transform in the world (TransformPoint without this transform's
  // own step applied twice): the kept pose below a parent, the local step at a root.
  Vector3 Apply(Vector3 local) const;
  // The world rotation without keeping it, for writes.
  Quaternion RotationForWrite() const;
  // A change of the position alone (the world rotation and scale below stay as they were),
  // and of anything else (rotation, scale, parent). Each stops where it finds its marks set,
  // as everything below has them then.
  void Moved() {
    if (!(cell_->state_ & TransformCell::kStale)) MarkStale();
  }
  void Turned() {
    constexpr uint32_t kBoth = TransformCell::kStale | TransformCell::kPoseStale;
    if ((cell_->state_ & kBoth) != kBoth) MarkPoseStale();
  }
  void MarkStale();
  void MarkPoseStale();

  GameObject* owner_;
  TransformCell* cell_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  mutable WorldPose world_{};
};

}  // namespace engine
