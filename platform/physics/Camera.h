#pragma once
// The world camera: looks along its transform's forward (+z) with its up, either in
// perspective (vertical field of view) or orthographic (half the view's height in world
// units, as the isometric view uses). It turns screen points into rays and world points into
// viewport points; the renderers draw through it.
//
// Screen points are pixels from the bottom-left corner, y up; viewport points run 0..1 over
// the screen. Rays start at the camera's position (perspective) or on the plane through it
// (orthographic) and have unit direction.
#include <array>
#include <memory>
#include <optional>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace engine {

class RenderTexture;

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance = 0; the positive side is where the normal points.
struct Plane {
  Vector3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  static Plane Through(Vector3 normal, Vector3 point) {
    Vector3 n = normal.Normalized();
    return {n, -Vector3::Dot(n, point)};
  }
  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  // Where the ray meets the plane, as a distance along it; none when parallel or behind.
  std::optional<float> Raycast(const Ray& ray) const;
};

class Camera final : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;  // vertical, degrees
  float orthographicSize = 5.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // The screen it draws to; the window (or a headless default) sets it.
  int pixelWidth = 1280;
  int pixelHeight = 720;
  // Set: the camera films into this texture (platform/render/Shapes.h), not onto the screen.
  std::shared_ptr<RenderTexture> targetTexture;

  float Aspect() const { return pixelHeight > 0 ? static_cast<float>(pixelWidth) / pixelHeight : 1.0f; }

  Ray ViewportPointToRay(Vector2 viewport) const;
  Ray ScreenPointToRay(Vector2 screen) const;
  // x, y on the viewport; z the distance in front of the camera (negative behind it).
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Left, right, bottom, top, near, far; each normal points into the view, so a point is
  // seen when it is on the positive side of all six.
  std::array<Plane, 6> FrustumPlanes() const;
};

}  // namespace engine
