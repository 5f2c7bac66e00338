#include "platform/render/WorldView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace engine {

namespace {

const Quaternion kIsometric = Quaternion::Euler(30.0f, 45.0f, 0.0f);
// Light from above, a little from the camera's left, so the three visible faces differ.
const Vector3 kLight = Vector3{-0.35f, 1.0f, -0.55f}.Normalized();

float FaceShade(Vector3 normal) { return 0.5f + 0.5f * std::max(0.0f, Vector3::Dot(normal, kLight)); }

// Pixels per world unit at the item's depth.
float PixelsPerUnit(const ViewProjection& view, Vector3 at) {
  const Vector3 right = view.rotation * Vector3::Right();
  const Vector3 a = view.ToImage(at), b = view.ToImage(at + right);
  return std::max(std::fabs(b.x - a.x), 0.01f);
}

void DrawBox(const WorldItem& item, const ViewProjection& view, Painter& painter) {
  const Vector3 h = item.size * 0.5f;
  const Vector3 axes[3] = {item.rotation * Vector3::Right(), item.rotation * Vector3::Up(),
                           item.rotation * Vector3::Forward()};
  const Vector3 extents[3] = {axes[0] * h.x, axes[1] * h.y, axes[2] * h.z};
  const Vector3 toViewer = view.orthographic ? -view.Forward() : (view.position - item.center).Normalized();
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      const Vector3 normal = axes[axis] * sign;
      if (Vector3::Dot(normal, toViewer) <= 1e-4f) continue;
      const Vector3 faceCentre = item.center + extents[axis] * sign;
      const Vector3 u = extents[(axis + 1) % 3], v = extents[(axis + 2) % 3];
      std::vector<Vector2> points;
      for (Vector3 corner : {faceCentre - u - v, faceCentre + u - v, faceCentre + u + v, faceCentre - u + v}) {
        const Vector3 p = view.ToImage(corner);
        if (!view.orthographic && p.z <= 0.0f) return;
        points.push_back({p.x, p.y});
      }
      painter.FillPolygon(points, Shade(item.color, FaceShade(normal)));
    }
  }
}

void DrawFigure(const WorldItem& item, const ViewProjection& view, Painter& painter) {
  // Feet at the bottom of the item, a body and a head in the item's colour.
  const Vector3 up = Vector3::Up();
  const Vector3 feet = view.ToImage(item.center - up * (item.size.y * 0.5f));
  const Vector3 top = view.ToImage(item.center + up * (item.size.y * 0.5f));
  if (!view.orthographic && (feet.z <= 0.0f || top.z <= 0.0f)) return;
  const float ppu = PixelsPerUnit(view, item.center);
  const float halfWidth = std::max(item.size.x * 0.5f * ppu, 1.5f);
  const float headRadius = halfWidth * 0.85f;
  const float neck = top.y + headRadius * 2.0f;
  painter.FillCircle({feet.x, feet.y}, halfWidth * 1.1f, 0x50000000u);
  painter.FillPolygon({{feet.x - halfWidth, feet.y}, {feet.x + halfWidth, feet.y}, {top.x + halfWidth, neck},
                       {top.x - halfWidth, neck}},
                      Shade(item.color, 0.8f));
  painter.FillCircle({top.x, top.y + headRadius}, headRadius, 0xFFF1C9A5u);
}

void DrawMarker(const WorldItem& item, const ViewProjection& view, Painter& painter) {
  const Vector3 p = view.ToImage(item.center);
  if (!view.orthographic && p.z <= 0.0f) return;
  const float r = std::max(item.size.x * 0.5f * PixelsPerUnit(view, item.center), 3.0f);
  painter.FillPolygon({{p.x, p.y - r * 1.3f}, {p.x + r, p.y}, {p.x, p.y + r * 1.3f}, {p.x - r, p.y}}, 0xFF1B1B1Bu);
  const float i = r * 0.7f;
  painter.FillPolygon({{p.x, p.y - i * 1.3f}, {p.x + i, p.y}, {p.x, p.y + i * 1.3f}, {p.x - i, p.y}}, item.color);
}

void DrawBar(const WorldItem& item, const ViewProjection& view, Painter& painter) {
  const Vector3 p = view.ToImage(item.center);
  if (!view.orthographic && p.z <= 0.0f) return;
  const float ppu = PixelsPerUnit(view, item.center);
  const float hw = std::max(item.size.x * 0.5f * ppu, 6.0f), hh = std::max(item.size.y * 0.5f * ppu, 2.5f);
  const float fill = math::Clamp01(std::isfinite(item.fill) ? item.fill : 0.0f);
  painter.FillRect(p.x - hw - 1.5f, p.y - hh - 1.5f, p.x + hw + 1.5f, p.y + hh + 1.5f, 0xFF101010u);
  painter.FillRect(p.x - hw, p.y - hh, p.x + hw, p.y + hh, 0xFF4A4A4Au);
  painter.FillRect(p.x - hw, p.y - hh, p.x - hw + 2.0f * hw * fill, p.y + hh, item.color);
}

}  // namespace

ViewProjection ViewProjection::FromCamera(const Camera& camera, int width, int height) {
  ViewProjection v;
  v.position = camera.GetTransform().Position();
  v.rotation = camera.GetTransform().Rotation();
  v.orthographic = camera.orthographic;
  v.orthographicSize = camera.orthographicSize;
  v.fieldOfView = camera.fieldOfView;
  v.width = width;
  v.height = height;
  return v;
}

ViewProjection ViewProjection::Framing(const std::vector<WorldItem>& items, int width, int height) {
  ViewProjection v;
  v.rotation = kIsometric;
  v.width = width;
  v.height = height;
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (const WorldItem& item : items) {
    const Vector3 h = item.size * 0.5f;
    const float r = std::sqrt(h.x * h.x + h.y * h.y + h.z * h.z);
    lo = {std::min(lo.x, item.center.x - r), std::min(lo.y, item.center.y - r), std::min(lo.z, item.center.z - r)};
    hi = {std::max(hi.x, item.center.x + r), std::max(hi.y, item.center.y + r), std::max(hi.z, item.center.z + r)};
  }
  if (items.empty()) lo = hi = Vector3::Zero();
  const Vector3 middle = (lo + hi) * 0.5f;
  // Half the view's height that holds every corner of the bounds, with a margin.
  const Quaternion inverse = v.rotation.Inverse();
  float halfW = 1.0f, halfH = 1.0f;
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    const Vector3 local = inverse * (corner - middle);
    halfW = std::max(halfW, std::fabs(local.x));
    halfH = std::max(halfH, std::fabs(local.y));
  }
  const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
  v.orthographicSize = std::max(halfH, halfW / aspect) * 1.1f;
  v.position = middle - v.Forward() * 100.0f;
  return v;
}

Vector3 ViewProjection::ToImage(Vector3 world) const {
  const Vector3 local = rotation.Inverse() * (world - position);
  float halfHeight = orthographicSize;
  if (!orthographic) {
    if (local.z <= 1e-4f) return {0.0f, 0.0f, local.z};
    halfHeight = local.z * std::tan(fieldOfView * 0.5f * math::kDegToRad);
  }
  const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
  const float halfWidth = halfHeight * aspect;
  const float vx = (local.x / halfWidth + 1.0f) * 0.5f;
  const float vy = (local.y / halfHeight + 1.0f) * 0.5f;
  return {vx * width, (1.0f - vy) * height, local.z};
}

WorldView& WorldView::Default() {
  static WorldView view;
  return view;
}

int WorldView::AddSource(Source source) {
  const int id = nextId_++;
  sources_.emplace(id, std::move(source));
  return id;
}

void WorldView::RemoveSource(int id) { sources_.erase(id); }

void WorldView::Collect(const SceneManager& scenes, WorldDrawList& out) const {
  for (Renderer* renderer : scenes.FindObjectsOfType<Renderer>()) {
    if (!renderer->IsActiveAndEnabled()) continue;
    const Transform& t = renderer->GetTransform();
    WorldItem item;
    item.mesh = renderer->mesh;
    item.center = t.TransformPoint(renderer->center);
    const Vector3 scale = t.LossyScale();
    item.size = {renderer->size.x * std::fabs(scale.x), renderer->size.y * std::fabs(scale.y),
                 renderer->size.z * std::fabs(scale.z)};
    item.rotation = t.Rotation();
    if (const Material* material = renderer->SharedMaterial().get()) {
      item.color = material->color;
      if (material->floats.count("_Fill")) item.fill = material->GetFloat("_Fill");
    }
    out.Add(item);
  }
  for (const auto& [id, source] : sources_) source(scenes, out);
}

void WorldView::Draw(const WorldDrawList& list, const ViewProjection& view, Painter& painter) const {
  painter.Clear(background);
  // Floors and plots lie under everything; bars and markers float over every solid. Each
  // layer is painted far to near.
  std::vector<std::pair<float, const WorldItem*>> flats, solids, overlays;
  for (const WorldItem& item : list.Items()) {
    const float depth = view.ToImage(item.center).z;
    const bool overlay = item.mesh == eMesh::Bar || item.mesh == eMesh::Marker;
    const bool flat = item.mesh == eMesh::Box && item.size.y <= 0.25f && item.size.y < 0.25f * std::min(item.size.x, item.size.z);
    (overlay ? overlays : flat ? flats : solids).push_back({depth, &item});
  }
  auto farFirst = [](const auto& a, const auto& b) { return a.first > b.first; };
  for (auto* group : {&solids, &overlays}) std::stable_sort(group->begin(), group->end(), farFirst);
  // A plot lies on the floor: flats go lowest first.
  std::stable_sort(flats.begin(), flats.end(), [](const auto& a, const auto& b) {
    const float ta = a.second->center.y + a.second->size.y * 0.5f, tb = b.second->center.y + b.second->size.y * 0.5f;
    return ta != tb ? ta < tb : a.first > b.first;
  });
  for (const auto* group : {&flats, &solids, &overlays})
    for (const auto& [depth, item] : *group) {
      switch (item->mesh) {
        case eMesh::Box: DrawBox(*item, view, painter); break;
        case eMesh::Figure: DrawFigure(*item, view, painter); break;
        case eMesh::Marker: DrawMarker(*item, view, painter); break;
        case eMesh::Bar: DrawBar(*item, view, painter); break;
      }
    }
}

void WorldView::Render(const SceneManager& scenes, Painter& painter) const {
  WorldDrawList list;
  Collect(scenes, list);
  const int w = painter.Image().width, h = painter.Image().height;
  const Camera* camera = FindMainCamera(scenes);
  Draw(list, camera ? ViewProjection::FromCamera(*camera, w, h) : ViewProjection::Framing(list.Items(), w, h),
       painter);
}

Camera* FindMainCamera(const SceneManager& scenes) {
  Camera* first = nullptr;
  for (Camera* camera : scenes.FindObjectsOfType<Camera>()) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

}  // namespace engine
