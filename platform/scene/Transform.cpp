/*
 * Works out world poses on demand. A write changes local values and pushes marks down the
 * hierarchy; the next read climbs through World and Refresh to the nearest fresh ancestor and
 * fills the kept poses on the way back. The state word in the cells joins the two halves: a write
 * stops descending where its marks are already set. SetPosition and SetRotation convert through
 * local values or unkept results, so they leave the ancestors' kept poses alone.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace engine {
namespace {
// A divisor within epsilon of zero gives 0, so an axis scaled flat maps back to 0 instead of
// infinity or NaN.
float SafeDivide(float a, float b) { return std::fabs(b) < math::kEpsilon ? 0.0f : a / b; }

// Row-major rotation times a column scale: the local step's linear part.
void RotationScale(Quaternion q, Vector3 s, float out[9]) {
  // Expects a unit quaternion. Scaling the columns applies scale before rotation: a quarter turn
  // about z with scale (2, 1, 1) takes (1, 0, 0) to (0, 2, 0).
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  const float r[9] = {1.0f - 2.0f * (yy + zz), 2.0f * (xy - wz),        2.0f * (xz + wy),
                      2.0f * (xy + wz),        1.0f - 2.0f * (xx + zz), 2.0f * (yz - wx),
                      2.0f * (xz - wy),        2.0f * (yz + wx),        1.0f - 2.0f * (xx + yy)};
  for (int row = 0; row < 3; ++row) {
    out[row * 3 + 0] = r[row * 3 + 0] * s.x;
    out[row * 3 + 1] = r[row * 3 + 1] * s.y;
    out[row * 3 + 2] = r[row * 3 + 2] * s.z;
  }
}

// One transform's step from its parent's space into its own, for points.
Vector3 InverseStep(Vector3 p, Vector3 position, Quaternion inverse, Vector3 scale) {
  // Undoes the forward step in reverse order: position, rotation, then scale. With position 1, no
  // turn and scale 2, x = 7 becomes 3.
  Vector3 v = inverse * (p - position);
  return {SafeDivide(v.x, scale.x), SafeDivide(v.y, scale.y), SafeDivide(v.z, scale.z)};
}

Vector3 Multiply(const float m[9], Vector3 v) {
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
          m[6] * v.x + m[7] * v.y + m[8] * v.z};
}
}  // namespace

Transform* Transform::Parent() const {
  GameObject* parent = owner_->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::MarkStale() {
  // Read before the next line clears the mark. Moved calls this only while the stale bit is clear,
  // so the addition cannot carry into the version: state 12 (version 1, child fresh) becomes 17
  // (version 2, stale).
  const bool tell = (cell_->state_ & TransformCell::kChildFresh) != 0;
  cell_->state_ = (cell_->state_ & ~TransformCell::kChildFresh) + TransformCell::kStale + TransformCell::kVersionStep;
  if (tell) TellChildrenMoved();
}

void Transform::TellChildrenMoved() {
  for (size_t i = 0, n = owner_->ChildCount(); i < n; ++i) owner_->Child(i)->GetTransform().Moved();
}

// Every child is told, fresh or only position-stale: its rotation and matrix change too.
void Transform::MarkPoseStale() {
  uint32_t state = cell_->state_ & ~TransformCell::kChildFresh;
  // A transform already stale has had its version stepped since the last read, so state 17 becomes
  // 19 and stays at version 2.
  if (!(state & TransformCell::kStale)) state += TransformCell::kVersionStep;
  cell_->state_ = state | TransformCell::kStale | TransformCell::kPoseStale;
  for (size_t i = 0, n = owner_->ChildCount(); i < n; ++i) owner_->Child(i)->GetTransform().Turned();
}

// Although const, this writes the kept pose and the cells of both this transform and its parent,
// so a first read after a change is not a read-only operation.
void Transform::Refresh() const {
  const Transform* parent = Parent();
  const bool pose = (cell_->state_ & TransformCell::kPoseStale) != 0;
  if (!parent) {
    world_.position = cell_->localPosition_;
    if (pose) {
      world_.rotation = localRotation_;
      world_.scale = localScale_;
      RotationScale(localRotation_, localScale_, world_.linear);
    }
  } else {
    // Recurses upwards, so the parent's pose is current before anything here is derived from it.
    const WorldPose& up = parent->World();
    // Read once, written only when it changes: siblings share their parent's line.
    if (!(parent->cell_->state_ & TransformCell::kChildFresh)) parent->cell_->state_ |= TransformCell::kChildFresh;
    world_.position = parent->Apply(cell_->localPosition_);
    if (pose) {
      float local[9];
      RotationScale(localRotation_, localScale_, local);
      // Normalized at each level so that rounding does not build up down a deep chain.
      world_.rotation = (up.rotation * localRotation_).Normalized();
      world_.scale = Vector3::Scale(up.scale, localScale_);
      // Parent matrix times local matrix. Unlike the scale above, this keeps the skew that a
      // turned child gets under a non-uniformly scaled parent.
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
          world_.linear[row * 3 + col] = up.linear[row * 3 + 0] * local[0 * 3 + col] +
                                         up.linear[row * 3 + 1] * local[1 * 3 + col] +
                                         up.linear[row * 3 + 2] * local[2 * 3 + col];
    }
  }
  // The version bits stay as they are: only writes step them.
  cell_->state_ &= ~(TransformCell::kStale | TransformCell::kPoseStale);
}

Vector3 Transform::Apply(Vector3 local) const {
  if (!owner_->Parent()) return cell_->localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  const WorldPose& world = World();
  return world.position + Multiply(world.linear, local);
}

Quaternion Transform::RotationForWrite() const {
  // A position-only move leaves the kept rotation valid, so the climb ends at the first ancestor
  // that is not pose-stale.
  if (!(cell_->state_ & TransformCell::kPoseStale)) return world_.rotation;
  const Transform* parent = Parent();
  return parent ? (parent->RotationForWrite() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetPosition(Vector3 world) {
  Transform* parent = Parent();
  cell_->localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
  Moved();
}

void Transform::SetRotation(Quaternion world) {
  Transform* parent = Parent();
  // Takes the parent's turn off the left: under a parent turned 30 degrees about y, a world turn
  // of 90 about y is stored as 60.
  localRotation_ = parent ? (parent->RotationForWrite().Inverse() * world).Normalized() : world.Normalized();
  Turned();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  // If the transform was fresh, the first call steps the version and the second only adds the pose
  // mark.
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // This transform's own step comes from its local values, so only the parent's kept pose may need
  // refreshing.
  Vector3 p = cell_->localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  Transform* parent = Parent();
  return parent ? parent->Apply(p) : p;
}

// Walks the locals rather than the kept poses: writes use it and must not fill them.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* parent = Parent();
  Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
  return InverseStep(p, cell_->localPosition_, localRotation_.Inverse(), localScale_);
}

void Transform::GetChildSpace(ChildSpace& out) const {
  out.steps_.clear();
  for (const Transform* t = this; t; t = t->Parent()) {
    const Quaternion inverse = t->localRotation_.Inverse();
    // Subtracting zero, turning by no turn and dividing by one give the point back.
    if (t->cell_->localPosition_ == Vector3{} && inverse == Quaternion::Identity() && t->localScale_ == Vector3::One())
      continue;
    out.steps_.push_back({t->cell_->localPosition_, inverse, t->localScale_});
  }
  // Collected from this transform up to the root, but a world point must be undone from the root
  // down.
  std::reverse(out.steps_.begin(), out.steps_.end());
}

Vector3 ChildSpace::ToLocal(Vector3 world) const {
  Vector3 p = world;
  // With steps at x = 10, then x = 2 with scale 2, a world x of 16 becomes 6, then 2.
  for (const Step& step : steps_) p = InverseStep(p, step.position, step.inverse, step.scale);
  return p;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 dir = worldTarget - Position();
  // A target at the transform's own position gives no direction, so the rotation is kept. The
  // squared length is what is compared with epsilon.
  if (dir.SqrLength() < math::kEpsilon) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
