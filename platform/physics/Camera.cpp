/*
 * Converts between pixels, 0..1 viewport points and world space from the transform's pose and the
 * lens fields, read on each call. Screen input is scaled to the viewport before it becomes a ray;
 * the way back passes through camera space and scales to pixels last. The frustum planes rest on
 * the same half-extents, so a change to the projection must be made in all three places.
 */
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
  // From 0..1 to -1..1 about the view's centre: 0.75 becomes 0.5, halfway to the right edge.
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
    // At the camera's own depth the division below would blow up, so the centre stands in.
    if (std::fabs(local.z) < math::kEpsilon) return {0.5f, 0.5f, local.z};
    // Negative behind the camera, which mirrors x and y there; check z before using them.
    halfHeight = local.z * std::tan(fieldOfView * 0.5f * math::kDegToRad);
  }
  float halfWidth = halfHeight * Aspect();
  return {(local.x / halfWidth + 1.0f) * 0.5f, (local.y / halfHeight + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth, v.y * pixelHeight, v.z};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
  float along = Vector3::Dot(normal, ray.direction);
  if (std::fabs(along) < math::kEpsilon) return std::nullopt;
  // From 6 above a floor with direction y -0.5, this gives 6 / 0.5 = 12.
  float t = -GetDistanceToPoint(ray.origin) / along;
  if (t < 0.0f) return std::nullopt;
  return t;
}

std::array<Plane, 6> Camera::FrustumPlanes() const {
  const Transform& t = GetTransform();
  const Quaternion r = t.Rotation();
  const Vector3 position = t.Position();
  auto world = [&](Vector3 localNormal, Vector3 localPoint) {
    return Plane::Through(r * localNormal, position + r * localPoint);
  };
  std::array<Plane, 6> planes;
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * Aspect();
    planes[0] = world({1, 0, 0}, {-w, 0, 0});
    planes[1] = world({-1, 0, 0}, {w, 0, 0});
    planes[2] = world({0, 1, 0}, {0, -h, 0});
    planes[3] = world({0, -1, 0}, {0, h, 0});
  } else {
    const float tanV = std::tan(fieldOfView * 0.5f * math::kDegToRad), tanH = tanV * Aspect();
    // The side planes pass through the camera: x + z * tanH >= 0 keeps points right of the left
    // edge. Through normalizes these normals.
    planes[0] = world({1, 0, tanH}, {});
    planes[1] = world({-1, 0, tanH}, {});
    planes[2] = world({0, 1, tanV}, {});
    planes[3] = world({0, -1, tanV}, {});
  }
  planes[4] = world({0, 0, 1}, {0, 0, nearClip});
  planes[5] = world({0, 0, -1}, {0, 0, farClip});
  return planes;
}

}  // namespace engine
