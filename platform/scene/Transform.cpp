#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

namespace engine {
namespace {
float SafeDivide(float a, float b) { return std::fabs(b) < math::kEpsilon ? 0.0f : a / b; }
}  // namespace

Transform* Transform::Parent() const {
  GameObject* parent = owner_->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
  Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  Transform* parent = Parent();
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  Transform* parent = Parent();
  return parent ? (parent->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  Transform* parent = Parent();
  localRotation_ = parent ? (parent->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

Vector3 Transform::LossyScale() const {
  Transform* parent = Parent();
  return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  Transform* parent = Parent();
  return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* parent = Parent();
  Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
  Vector3 v = localRotation_.Inverse() * (p - localPosition_);
  return {SafeDivide(v.x, localScale_.x), SafeDivide(v.y, localScale_.y), SafeDivide(v.z, localScale_.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 dir = worldTarget - Position();
  if (dir.SqrLength() < math::kEpsilon) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
