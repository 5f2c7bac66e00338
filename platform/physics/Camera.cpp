#include "platform/physics/Camera.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace engine {

namespace {
Vector2 ToViewport(const Camera& c, Vector2 screen) {
  return {c.pixelWidth > 0 ? screen.x / c.pixelWidth : 0.0f, c.pixelHeight > 0 ? screen.y / c.pixelHeight : 0.0f};
}
}  // namespace

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
  const Transform& t = GetTransform();
  const Quaternion rotation = t.Rotation();
  const float x = viewport.x * 2.0f - 1.0f;
  const float y = viewport.y * 2.0f - 1.0f;
  if (orthographic) {
    Vector3 offset{x * orthographicSize * Aspect(), y * orthographicSize, 0.0f};
    return {t.Position() + rotation * offset, rotation * Vector3::Forward()};
  }
  const float tanHalf = std::tan(fieldOfView * 0.5f * math::kDegToRad);
  Vector3 local{x * tanHalf * Aspect(), y * tanHalf, 1.0f};
  return {t.Position(), (rotation * local).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const { return ViewportPointToRay(ToViewport(*this, screen)); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = GetTransform();
  Vector3 local = t.Rotation().Inverse() * (world - t.Position());
  float halfHeight = orthographicSize;
  if (!orthographic) {
    if (std::fabs(local.z) < math::kEpsilon) return {0.5f, 0.5f, local.z};
    halfHeight = local.z * std::tan(fieldOfView * 0.5f * math::kDegToRad);
  }
  float halfWidth = halfHeight * Aspect();
  return {(local.x / halfWidth + 1.0f) * 0.5f, (local.y / halfHeight + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth, v.y * pixelHeight, v.z};
}

}  // namespace engine
