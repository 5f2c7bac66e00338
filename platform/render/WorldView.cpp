/*
 * Paints the scene as flat polygons, with painting order in place of a depth buffer. Render picks
 * a camera, has Collect turn renderers and registered sources into WorldItems, adds the debug
 * lines, tints the colours by the time of day and hands the list to Draw. Draw sorts the items
 * into three layers and calls one helper per mesh kind, which projects points with
 * ViewProjection::ToImage and fills shapes through the Painter. Image y grows downwards, so moving
 * up in a helper is a subtraction. In a perspective view a point's x and y mean nothing unless its
 * depth is positive.
 */
#include "platform/render/WorldView.h"

#include "platform/scene/Layers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace engine {

namespace {

const Quaternion kIsometric = Quaternion::Euler(30.0f, 45.0f, 0.0f);
// Light from above, a little from the camera's left, so the three visible faces differ.
const Vector3 kLight = Vector3{-0.35f, 1.0f, -0.55f}.Normalized();

// Half the shade is ambient and half follows the light, so a face turned away still gets 0.5. On
// an upright box the top comes to about 0.92, the -z side to 0.73 and the -x side to 0.65.
float FaceShade(Vector3 normal) { return 0.5f + 0.5f * std::max(0.0f, Vector3::Dot(normal, kLight)); }

// The bureau's shaders light the world by the time of day, "_CyclePosition" from 0 to 1: full
// light at the start of the day (0 and 1), dim and bluish at its middle (0.5), so a bureau
// opens in daylight.
uint32_t DayLight(uint32_t argb, float cycle) {
  const float daylight = 0.5f + 0.5f * std::cos(cycle * 6.2831853f);
  const float light = 0.55f + 0.45f * daylight;
  const float a = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
  const float r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
  const float g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
  const float b = static_cast<float>(argb & 0xFF) / 255.0f;
  // Blue loses only 60% of what red and green lose: at cycle 0.5 they are scaled by 0.55 and blue
  // by 0.73. Alpha is left alone.
  const float blue = light + (1.0f - light) * 0.4f;
  return ToArgb(Color{r * light, g * light, std::min(1.0f, b * blue), a});
}

// A development line as a thin box from one end to the other.
WorldItem LineItem(const DebugLines::Line& line) {
  WorldItem item;
  const Vector3 along = line.to - line.from;
  item.center = (line.from + line.to) * 0.5f;
  // The length goes on z because LookRotation turns the item's z along the line. A line shorter
  // than 0.08 becomes a small cube, so it still shows.
  item.size = {0.08f, 0.08f, std::max(along.Length(), 0.08f)};
  if (along.Length() > 1e-5f) item.rotation = Quaternion::LookRotation(along);
  item.color = ToArgb(line.color);
  return item;
}

// Pixels per world unit at the item's depth.
float PixelsPerUnit(const ViewProjection& view, Vector3 at) {
  // Stepping along the camera's own right keeps both points at one depth, so their horizontal gap
  // is the scale there, in perspective too. The floor keeps the result above zero when both points
  // lie behind the camera and project to the same spot.
  const Vector3 right = view.rotation * Vector3::Right();
  const Vector3 a = view.ToImage(at), b = view.ToImage(at + right);
  return std::max(std::fabs(b.x - a.x), 0.01f);
}

// At most three faces pass the test below, one of each opposite pair. Faces of a convex box that
// are turned to the viewer don't hide one another, so they need no sorting.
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
        // A corner behind the camera has no place in the image, so the rest of the box is given
        // up.
        if (!view.orthographic && p.z <= 0.0f) return;
        points.push_back({p.x, p.y});
      }
      painter.FillPolygon(points, Shade(item.color, FaceShade(normal)));
    }
  }
}

// Where a figure's parts stand in the image, and how far its walk swings them.
struct FigurePlace {
  float x, feetY, topY, height, half, head, shoulder, hip;
  float swing, bob;
  uint32_t body, dark;
};

// Legs from the hips to the feet, apart by the stride.
void DrawFigureLegs(const WorldItem& item, const FigurePlace& f, Painter& painter) {
  const float x = f.x, half = f.half, hip = f.hip, bob = f.bob;
  const uint32_t trousers = Shade(item.color, 0.45f);
  const float legGap = half * 0.28f;
  for (float side : {-1.0f, 1.0f}) {
    // The feet move opposite ways: with half 10 and swing 1 they land 11.8 pixels either side of
    // the middle, and at swing -1 they cross over to 6.2. Only the hip end takes the bob, so the
    // shoes stay on the ground.
    const float step = side * f.swing * half * 0.9f;
    painter.FillPolygon({{x + side * legGap - half * 0.32f, hip - bob}, {x + side * legGap + half * 0.32f, hip - bob},
                         {x + side * legGap + step + half * 0.3f, f.feetY}, {x + side * legGap + step - half * 0.3f, f.feetY}},
                        trousers);
    painter.FillRect(x + side * legGap + step - half * 0.36f, f.feetY - half * 0.22f, x + side * legGap + step + half * 0.36f,
                     f.feetY + half * 0.08f, 0xFF1B1B1Bu);
  }
}

// Arms behind the body, then the body and what the role wears over it.
void DrawFigureBody(const WorldItem& item, const FigurePlace& f, Painter& painter) {
  const FigureLook& look = item.look;
  const float x = f.x, half = f.half, height = f.height, shoulder = f.shoulder, hip = f.hip, bob = f.bob;
  const uint32_t body = f.body, dark = f.dark;
  const float reach = item.pose == WorldItem::ePose::Work ? half * 0.9f : 0.0f;
  for (float side : {-1.0f, 1.0f}) {
    // The minus sign swings each arm against the leg on its side.
    const float hand = -side * f.swing * half * 0.8f;
    painter.FillPolygon({{x + side * half * 0.95f, shoulder - bob}, {x + side * half * 0.55f, shoulder - bob},
                         {x + side * (half * 0.75f) + hand + reach, hip + height * 0.06f - bob},
                         {x + side * (half * 1.15f) + hand + reach, hip + height * 0.06f - bob}},
                        dark);
  }
  // Image y grows downwards, so the two coats hang below the hips, over the legs already painted.
  const float torsoBottom = look.mark == eFigureMark::Hat || look.mark == eFigureMark::LabCoat ? hip + height * 0.14f : hip;
  painter.FillPolygon({{x - half, shoulder - bob}, {x + half, shoulder - bob}, {x + half * 0.9f, torsoBottom - bob},
                       {x - half * 0.9f, torsoBottom - bob}},
                      Shade(body, 0.9f));
  switch (look.mark) {
    case eFigureMark::LabCoat:
      // An open coat over the shirt's colour.
      painter.FillPolygon({{x - half, shoulder - bob}, {x - half * 0.4f, shoulder - bob}, {x - half * 0.3f, torsoBottom - bob},
                           {x - half * 0.9f, torsoBottom - bob}},
                          look.markColor);
      painter.FillPolygon({{x + half * 0.4f, shoulder - bob}, {x + half, shoulder - bob}, {x + half * 0.9f, torsoBottom - bob},
                           {x + half * 0.3f, torsoBottom - bob}},
                          look.markColor);
      break;
    case eFigureMark::HardHat:
      // A high-visibility stripe across the vest.
      painter.FillRect(x - half * 0.95f, shoulder + (hip - shoulder) * 0.45f - bob, x + half * 0.95f,
                       shoulder + (hip - shoulder) * 0.6f - bob, 0xFFE8F5A0u);
      break;
    case eFigureMark::Hat:
      // A trench coat's belt and lapels.
      painter.FillRect(x - half * 0.92f, hip - height * 0.02f - bob, x + half * 0.92f, hip + height * 0.03f - bob, dark);
      painter.FillPolygon({{x - half * 0.45f, shoulder - bob}, {x, shoulder + height * 0.12f - bob}, {x + half * 0.45f, shoulder - bob}},
                          Shade(body, 1.25f));
      break;
    case eFigureMark::Cap:
      // A badge on the chest.
      painter.FillCircle({x - half * 0.45f, shoulder + (hip - shoulder) * 0.3f - bob}, std::max(half * 0.22f, 1.0f),
                         look.markColor);
      break;
    case eFigureMark::Tie:
      painter.FillPolygon({{x - half * 0.14f, shoulder - bob}, {x + half * 0.14f, shoulder - bob}, {x, shoulder + height * 0.2f - bob}},
                          look.markColor);
      break;
    case eFigureMark::None: break;
  }
}

// The head, its hair or headgear.
void DrawFigureHead(const WorldItem& item, const FigurePlace& f, Painter& painter) {
  const FigureLook& look = item.look;
  const float head = f.head;
  const uint32_t body = f.body;
  const Vector2 face{f.x, f.topY + head - f.bob};
  painter.FillCircle(face, head, look.skin);
  switch (look.mark) {
    case eFigureMark::Hat:
      painter.FillRect(face.x - head * 1.6f, face.y - head * 0.55f, face.x + head * 1.6f, face.y - head * 0.25f, look.markColor);
      painter.FillRect(face.x - head * 0.95f, face.y - head * 1.3f, face.x + head * 0.95f, face.y - head * 0.45f, look.markColor);
      break;
    case eFigureMark::HardHat:
      // The shell is larger than the head and hides the face, so a smaller face is painted back
      // over it and over the middle of the brim.
      painter.FillCircle({face.x, face.y - head * 0.35f}, head * 1.05f, look.markColor);
      painter.FillRect(face.x - head * 1.35f, face.y - head * 0.4f, face.x + head * 1.35f, face.y - head * 0.15f, look.markColor);
      painter.FillCircle(face, head * 0.7f, look.skin);
      break;
    case eFigureMark::Cap:
      painter.FillRect(face.x - head * 1.05f, face.y - head * 1.15f, face.x + head * 1.05f, face.y - head * 0.4f, Shade(body, 0.7f));
      painter.FillRect(face.x - head * 1.3f, face.y - head * 0.5f, face.x + head * 0.6f, face.y - head * 0.25f, 0xFF1B1B1Bu);
      break;
    // LabCoat, Tie and None come here, as would a new mark without a case of its own.
    default:
      painter.FillPolygon({{face.x - head, face.y - head * 0.1f}, {face.x - head * 0.8f, face.y - head * 0.85f},
                           {face.x + head * 0.8f, face.y - head * 0.85f}, {face.x + head, face.y - head * 0.1f},
                           {face.x, face.y - head * 0.5f}},
                          look.hair);
      break;
  }
}

// A person seen from above and the side: shadow, legs, body, arms, head, and what the
// role wears. Walkers scissor their legs and swing their arms with the ground they cover;
// workers reach forward; idle people stand straight.
void DrawFigure(const WorldItem& item, const ViewProjection& view, Painter& painter) {
  // The item's rotation is not used: a figure stands along the world's up and looks the same from
  // every side.
  const Vector3 up = Vector3::Up();
  const Vector3 feet = view.ToImage(item.center - up * (item.size.y * 0.5f));
  const Vector3 top = view.ToImage(item.center + up * (item.size.y * 0.5f));
  if (!view.orthographic && (feet.z <= 0.0f || top.z <= 0.0f)) return;
  const float ppu = PixelsPerUnit(view, item.center);
  FigurePlace f{};
  f.x = feet.x;
  f.feetY = feet.y;
  f.topY = top.y;
  // At 72 pixels per unit and a 30 degree tilt, a figure 1.8 tall comes to 1.8 * 72 * cos 30,
  // about 112 pixels, with a head radius near 14.6. The minimums keep distant figures visible.
  f.height = std::max(feet.y - top.y, 6.0f);
  f.half = std::max(item.size.x * 0.5f * ppu, 2.0f);
  f.head = std::max(f.height * 0.13f, 1.5f);
  f.shoulder = top.y + f.head * 2.1f;
  f.hip = feet.y - f.height * 0.42f;
  f.body = item.color;
  f.dark = Shade(item.color, 0.62f);
  const bool walking = item.pose == WorldItem::ePose::Walk;
  // The stride is a position and not a time, so the legs freeze when the walker stops. A full
  // swing takes about 1.14 units of it (2 pi / 5.5).
  f.swing = walking ? std::sin(item.stride * 5.5f) : 0.0f;
  f.bob = walking ? std::fabs(f.swing) * f.height * 0.02f : 0.0f;
  painter.FillCircle({f.x, feet.y}, f.half * 1.15f, 0x50000000u);
  DrawFigureLegs(item, f, painter);
  DrawFigureBody(item, f, painter);
  DrawFigureHead(item, f, painter);
}

// A dark diamond with a smaller coloured one on top, which leaves a rim: with r = 10 the colour
// reaches 7 pixels sideways, so 3 stay dark.
void DrawMarker(const WorldItem& item, const ViewProjection& view, Painter& painter) {
  const Vector3 p = view.ToImage(item.center);
  if (!view.orthographic && p.z <= 0.0f) return;
  const float r = std::max(item.size.x * 0.5f * PixelsPerUnit(view, item.center), 3.0f);
  painter.FillPolygon({{p.x, p.y - r * 1.3f}, {p.x + r, p.y}, {p.x, p.y + r * 1.3f}, {p.x - r, p.y}}, 0xFF1B1B1Bu);
  const float i = r * 0.7f;
  painter.FillPolygon({{p.x, p.y - i * 1.3f}, {p.x + i, p.y}, {p.x, p.y + i * 1.3f}, {p.x - i, p.y}}, item.color);
}

// Points down at its centre from above, outlined so it reads over any floor.
void DrawArrow(const WorldItem& item, const ViewProjection& view, Painter& painter) {
  const Vector3 p = view.ToImage(item.center);
  if (!view.orthographic && p.z <= 0.0f) return;
  const float r = std::max(item.size.x * 0.5f * PixelsPerUnit(view, item.center), 4.0f);
  // The seven corners run round the outline from the tip, which sits on the item's centre. With r
  // = 10 the head is 12 pixels high and the shaft 13 more; `grow` widens the shape for the dark
  // copy underneath.
  auto arrow = [&](float grow) {
    const float head = r * 1.2f, shaft = r * 0.42f + grow;
    return std::vector<Vector2>{{p.x, p.y + grow},
                                {p.x + r + grow, p.y - head},
                                {p.x + shaft, p.y - head},
                                {p.x + shaft, p.y - head - r * 1.3f - grow},
                                {p.x - shaft, p.y - head - r * 1.3f - grow},
                                {p.x - shaft, p.y - head},
                                {p.x - r - grow, p.y - head}};
  };
  painter.FillPolygon(arrow(2.0f), 0xFF1B1B1Bu);
  painter.FillPolygon(arrow(0.0f), item.color);
}

void DrawBar(const WorldItem& item, const ViewProjection& view, Painter& painter) {
  const Vector3 p = view.ToImage(item.center);
  if (!view.orthographic && p.z <= 0.0f) return;
  const float ppu = PixelsPerUnit(view, item.center);
  const float hw = std::max(item.size.x * 0.5f * ppu, 6.0f), hh = std::max(item.size.y * 0.5f * ppu, 2.5f);
  // A fill that is NaN or infinite shows as an empty bar and never reaches the pixel coordinates.
  const float fill = math::Clamp01(std::isfinite(item.fill) ? item.fill : 0.0f);
  painter.FillRect(p.x - hw - 1.5f, p.y - hh - 1.5f, p.x + hw + 1.5f, p.y + hh + 1.5f, 0xFF101010u);
  painter.FillRect(p.x - hw, p.y - hh, p.x + hw, p.y + hh, 0xFF4A4A4Au);
  // With hw = 20 and fill 0.25 the colour covers the left 10 of 40 pixels.
  painter.FillRect(p.x - hw, p.y - hh, p.x - hw + 2.0f * hw * fill, p.y + hh, item.color);
}

}  // namespace

// A snapshot: later changes to the camera don't reach it. The size is that of the image drawn
// into, which sets the aspect.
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
    // Half the box's diagonal, the radius of a sphere round it, so the bounds hold the item
    // however it is turned.
    const float r = std::sqrt(h.x * h.x + h.y * h.y + h.z * h.z);
    lo = {std::min(lo.x, item.center.x - r), std::min(lo.y, item.center.y - r), std::min(lo.z, item.center.z - r)};
    hi = {std::max(hi.x, item.center.x + r), std::max(hi.y, item.center.y + r), std::max(hi.z, item.center.z + r)};
  }
  // Without this the untouched start values would give bounds of 1e30 and an endless view.
  if (items.empty()) lo = hi = Vector3::Zero();
  const Vector3 middle = (lo + hi) * 0.5f;
  // Half the view's height that holds every corner of the bounds, with a margin.
  const Quaternion inverse = v.rotation.Inverse();
  float halfW = 1.0f, halfH = 1.0f;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the sides: 5 is high x, low y, high z.
    const Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    const Vector3 local = inverse * (corner - middle);
    halfW = std::max(halfW, std::fabs(local.x));
    halfH = std::max(halfH, std::fabs(local.y));
  }
  const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
  // The size is half a height, so the half width is divided by the aspect first. At 1280 x 720,
  // halfW 16 and halfH 5 need 9, and 9.9 with the margin.
  v.orthographicSize = std::max(halfH, halfW / aspect) * 1.1f;
  // In an orthographic view the distance doesn't change the scale; it only puts the items in front
  // of the camera.
  v.position = middle - v.Forward() * 100.0f;
  return v;
}

// Orthographic example at 1280 x 720 with size 5: a point one unit above the view's axis has vy
// 0.6 and lands at y = 288, which is 72 pixels above the middle.
Vector3 ViewProjection::ToImage(Vector3 world) const {
  const Vector3 local = rotation.Inverse() * (world - position);
  float halfHeight = orthographicSize;
  if (!orthographic) {
    // Dividing by a depth near zero or below would blow up or mirror the point. Only z is
    // meaningful in this answer, so perspective callers must test it before using x and y.
    if (local.z <= 1e-4f) return {0.0f, 0.0f, local.z};
    // The visible height grows with depth, which makes far things smaller: at 60 degrees and depth
    // 10 it is about 5.77 each way.
    halfHeight = local.z * std::tan(fieldOfView * 0.5f * math::kDegToRad);
  }
  const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
  const float halfWidth = halfHeight * aspect;
  const float vx = (local.x / halfWidth + 1.0f) * 0.5f;
  const float vy = (local.y / halfHeight + 1.0f) * 0.5f;
  return {vx * width, (1.0f - vy) * height, local.z};
}

// Created on the first call and shared by every caller, so sources added here stay until they are
// removed.
WorldView& WorldView::Default() {
  static WorldView view;
  return view;
}

// Ids count up and are not reused after a removal. The map is ordered by id, so sources run in the
// order they were added.
int WorldView::AddSource(Source source) {
  const int id = nextId_++;
  sources_.emplace(id, std::move(source));
  return id;
}

// An unknown id does nothing. Don't call this from inside a running source: Collect is looping
// over the same map, and erasing the current entry breaks the loop. Remove a source before
// anything it captured by reference is destroyed.
void WorldView::RemoveSource(int id) { sources_.erase(id); }

// Appends to `out` without clearing it, so a list used again must be cleared by the caller.
void WorldView::Collect(const SceneManager& scenes, WorldDrawList& out, uint32_t layerMask) const {
  for (Renderer* renderer : scenes.FindObjectsOfType<Renderer>()) {
    if (!renderer->IsActiveAndEnabled()) continue;
    if ((Layers::Mask(renderer->GetGameObject().Layer()) & layerMask) == 0) continue;
    const Transform& t = renderer->GetTransform();
    WorldItem item;
    item.mesh = renderer->mesh;
    item.center = t.TransformPoint(renderer->center);
    // A mirrored object has a negative scale. Passed on as a negative size, it would put DrawBox's
    // faces on the side opposite to their normals, hence the absolute values.
    const Vector3 scale = t.LossyScale();
    item.size = {renderer->size.x * std::fabs(scale.x), renderer->size.y * std::fabs(scale.y),
                 renderer->size.z * std::fabs(scale.z)};
    item.rotation = t.Rotation();
    if (const Material* material = renderer->SharedMaterial().get()) {
      item.color = material->color;
      // A material without "_Fill" leaves the item's default of 1, a full bar.
      if (material->floats.count("_Fill")) item.fill = material->GetFloat("_Fill");
    }
    if (item.mesh == eMesh::Figure) {
      item.look = renderer->look;
      item.stride = item.center.x + item.center.z;
      if (const Animator* animator = renderer->GetGameObject().GetComponentInParent<Animator>()) {
        // People fire triggers ("walk", "Idle", a slot's work) rather than play states.
        const std::string& state = animator->LastTrigger().empty() ? animator->CurrentState() : animator->LastTrigger();
        // The last trigger wins over the playing state. The names are matched exactly, and
        // whatever is neither walking nor idle counts as work.
        item.pose = state == "walk" ? WorldItem::ePose::Walk
                    : state.empty() || state == "Idle" || state == "idle" ? WorldItem::ePose::Idle
                                                                          : WorldItem::ePose::Work;
      }
    }
    out.Add(item);
  }
  // Sources are not told the layer mask, so their items are added whatever layers the camera
  // draws.
  for (const auto& [id, source] : sources_) source(scenes, out);
}

void WorldView::Draw(const WorldDrawList& list, const ViewProjection& view, Painter& painter) const {
  painter.Clear(background);
  // Floors and plots lie under everything; bars and markers float over every solid. Each
  // layer is painted far to near.
  std::vector<std::pair<float, const WorldItem*>> flats, solids, overlays;
  for (const WorldItem& item : list.Items()) {
    const float depth = view.ToImage(item.center).z;
    const bool overlay = item.mesh == eMesh::Bar || item.mesh == eMesh::Marker || item.mesh == eMesh::Arrow;
    // Thin on its own is not enough: a 10 x 0.1 x 10 slab is flat, but a 0.3 x 0.1 x 0.3 tile is a
    // solid, since 0.1 exceeds a quarter of 0.3. Debug lines are solids for the same reason.
    const bool flat = item.mesh == eMesh::Box && item.size.y <= 0.25f && item.size.y < 0.25f * std::min(item.size.x, item.size.z);
    (overlay ? overlays : flat ? flats : solids).push_back({depth, &item});
  }
  auto farFirst = [](const auto& a, const auto& b) { return a.first > b.first; };
  // A stable sort keeps items of equal depth in list order, so they don't swap places between
  // frames.
  for (auto* group : {&solids, &overlays}) std::stable_sort(group->begin(), group->end(), farFirst);
  // A plot lies on the floor: flats go lowest first.
  std::stable_sort(flats.begin(), flats.end(), [](const auto& a, const auto& b) {
    // Compares top surfaces, because depth alone could paint a wide floor over a plot whose centre
    // is farther away.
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
        case eMesh::Arrow: DrawArrow(*item, view, painter); break;
      }
    }
}

// The order matters: debug lines join before the tint and the framing, so they are tinted like the
// rest and, when there is no camera, counted in the view's bounds. The background colour is not
// tinted.
void WorldView::Render(const SceneManager& scenes, Painter& painter) const {
  const Camera* camera = FindMainCamera(scenes);
  const CameraCullingMask* culling = camera ? camera->GetGameObject().GetComponent<CameraCullingMask>() : nullptr;
  WorldDrawList list;
  Collect(scenes, list, culling ? culling->cullingMask : 0xFFFFFFFFu);
  for (const DebugLines::Line& line : DebugLines::Default().Take()) list.Add(LineItem(line));
  const ShaderGlobals& globals = ShaderGlobals::Instance();
  if (globals.HasFloat("_CyclePosition")) {
    const float cycle = globals.GetFloat("_CyclePosition");
    WorldDrawList lit;
    // Items() is read-only, so each item is copied, tinted and added to a second list that
    // replaces the first.
    for (WorldItem item : list.Items()) {
      item.color = DayLight(item.color, cycle);
      lit.Add(item);
    }
    list = std::move(lit);
  }
  const int w = painter.Image().width, h = painter.Image().height;
  Draw(list, camera ? ViewProjection::FromCamera(*camera, w, h) : ViewProjection::Framing(list.Items(), w, h),
       painter);
}

// The pointer is borrowed from the scene. Render looks it up on each call, so a camera switched
// off is passed over in the next picture.
Camera* FindMainCamera(const SceneManager& scenes) {
  Camera* first = nullptr;
  for (Camera* camera : scenes.FindObjectsOfType<Camera>()) {
    if (!camera->IsActiveAndEnabled() || camera->targetTexture) continue;
    if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
    // Only remembered, since a tagged camera may still come later in the list.
    if (!first) first = camera;
  }
  return first;
}

}  // namespace engine
