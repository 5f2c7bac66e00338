/*
 * Paints the shapes under a camera's rig into the camera's target texture. RenderCameraTextures
 * picks the active cameras that have one; RenderCameraTexture then takes each shape's points from
 * local space to world units around the camera, then to pixels, and hands them to a Painter on the
 * texture's image. Shapes are painted in the order found, with no sorting by depth.
 */
#include "platform/render/Shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Camera.h"
#include "platform/render/Painter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace engine {

RenderTexture::RenderTexture(RenderTextureDescriptor descriptor)
    : descriptor_{std::clamp(descriptor.width, 1, 4096), std::clamp(descriptor.height, 1, 4096)},
      image_(MakeImage(descriptor_.width, descriptor_.height)) {}

// The old picture is dropped, not scaled, so the camera has to render again to fill the new one.
void RenderTexture::Resize(int width, int height) {
  descriptor_ = {std::clamp(width, 1, 4096), std::clamp(height, 1, 4096)};
  image_ = MakeImage(descriptor_.width, descriptor_.height);
}

namespace {

// The thick line from a to b as a quad.
std::vector<Vector2> Segment(Vector2 a, Vector2 b, float halfWidth) {
  const float dx = b.x - a.x, dy = b.y - a.y, length = std::sqrt(dx * dx + dy * dy);
  // Two equal points have no direction to divide by; the caller's circles still leave a dot there.
  if (length <= 0.0f) return {};
  // The line's normal, half a width long: from (0, 0) to (10, 0) with halfWidth 2 it is (0, 2), so
  // the corners lie at y 2 and -2.
  const Vector2 n{-dy / length * halfWidth, dx / length * halfWidth};
  return {{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}};
}

std::vector<Vector2> EllipsePoints(Vector2 centre, Vector2 radii) {
  constexpr int kSides = 48;
  std::vector<Vector2> points;
  points.reserve(kSides);
  for (int i = 0; i < kSides; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSides;
    points.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
  }
  return points;
}

}  // namespace

void RenderCameraTexture(const Camera& camera) {
  if (!camera.targetTexture) return;
  RenderImage& image = camera.targetTexture->Image();
  Painter painter(image);
  painter.Clear(0x00000000u);
  const float halfHeight = std::max(camera.orthographicSize, 1e-3f);
  const float halfWidth = halfHeight * static_cast<float>(image.width) / static_cast<float>(image.height);
  const Vector3 eye = camera.GetTransform().Position();
  // orthographicSize is half the view's height: 5 on an image 200 pixels high gives 20 pixels per
  // unit.
  const float pixelsPerUnit = static_cast<float>(image.height) * 0.5f / halfHeight;
  // Starting from the parent lets the camera draw shapes on its siblings too.
  GameObject* rig = camera.GetGameObject().Parent() ? camera.GetGameObject().Parent() : &camera.GetGameObject();
  for (ShapeRenderer* renderer : rig->GetComponentsInChildren<ShapeRenderer>(false)) {
    if (!renderer->IsActiveAndEnabled()) continue;
    const Transform& t = renderer->GetTransform();
    const Vector3 at = t.Position(), scale = t.LossyScale();
    auto toImage = [&](Vector2 local) {
      const float wx = at.x + local.x * scale.x - eye.x, wy = at.y + local.y * scale.y - eye.y;
      // World y goes up and image rows go down, hence the flip.
      return Vector2{(wx + halfWidth) * pixelsPerUnit, (halfHeight - wy) * pixelsPerUnit};
    };
    // Line widths take one factor for both axes, the geometric mean: a scale of 4 by 1 doubles
    // them.
    const float unit = pixelsPerUnit * std::sqrt(std::fabs(scale.x * scale.y));
    for (const Shape& shape : renderer->shapes) {
      switch (shape.kind) {
        case eShape::Ellipse: {
          std::vector<Vector2> points = EllipsePoints(shape.center, {shape.size.x * 0.5f, shape.size.y * 0.5f});
          for (Vector2& p : points) p = toImage(p);
          painter.FillPolygon(points, shape.color);
          break;
        }
        case eShape::Rect: {
          const Vector2 h{shape.size.x * 0.5f, shape.size.y * 0.5f};
          painter.FillPolygon({toImage({shape.center.x - h.x, shape.center.y - h.y}),
                               toImage({shape.center.x + h.x, shape.center.y - h.y}),
                               toImage({shape.center.x + h.x, shape.center.y + h.y}),
                               toImage({shape.center.x - h.x, shape.center.y + h.y})},
                              shape.color);
          break;
        }
        case eShape::Polygon: {
          std::vector<Vector2> points;
          for (Vector2 p : shape.points) points.push_back(toImage(p));
          painter.FillPolygon(points, shape.color);
          break;
        }
        case eShape::Line: {
          const float half = shape.width * 0.5f * unit;
          std::vector<Vector2> points;
          for (Vector2 p : shape.points) points.push_back(toImage(p));
          for (size_t i = 0; i + 1 < points.size(); ++i) painter.FillPolygon(Segment(points[i], points[i + 1], half), shape.color);
          // A circle at each point rounds the ends and fills the notches where segments meet at an
          // angle.
          for (Vector2 p : points) painter.FillCircle(p, half, shape.color);
          break;
        }
      }
    }
  }
}

void RenderCameraTextures(const SceneManager& scenes) {
  for (Camera* camera : scenes.FindObjectsOfType<Camera>())
    if (camera->targetTexture && camera->IsActiveAndEnabled()) RenderCameraTexture(*camera);
}

}  // namespace engine
