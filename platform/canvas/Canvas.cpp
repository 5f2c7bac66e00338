/*
 * Works out where the rectangles of a UI tree land on the screen, and how its canvases sort. Frame
 * climbs to the root canvas, or to the screen if there is none, then applies each level's anchors,
 * pivot, rotation and scale on the way back down. Rectangles and mappings are not cached here, so
 * a query follows the current fields of the whole chain. Sorting and group state come from similar
 * walks up the parents, and the sorting layer names are one list shared by the process.
 */
#include "platform/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/canvas/Controls.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine::ui {

Vector2 Affine2::Inverse(Vector2 p) const {
  // Without rotation each axis is undone by itself, and an axis scaled to zero answers 0 instead
  // of dividing by it.
  if (AxisAligned())
    return {scale.x != 0.0f ? (p.x - offset.x) / scale.x : 0.0f, scale.y != 0.0f ? (p.y - offset.y) / scale.y : 0.0f};
  const float a = xAxis.x * scale.x, b = yAxis.x * scale.y, c = xAxis.y * scale.x, d = yAxis.y * scale.y;
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-6f) return {};  // turned edge-on: nothing maps back
  const float dx = p.x - offset.x, dy = p.y - offset.y;
  // Solves the two linear equations by determinants. With the axes turned 90 degrees, a scale of 2
  // and no offset, a, b, c, d are 0, -2, 2, 0 and the determinant is 4, so the point (0, 2) maps
  // back to (1, 0).
  return {(d * dx - b * dy) / det, (a * dy - c * dx) / det};
}

bool Affine2::Invertible() const {
  // The same determinant and threshold as in Inverse, so a turned mapping that passes here does
  // not take its edge-on exit.
  const float det = (xAxis.x * yAxis.y - yAxis.x * xAxis.y) * scale.x * scale.y;
  return std::fabs(det) >= 1e-6f;
}

bool Affine2::AxisAligned() const {
  constexpr float kEps = 1e-6f;
  // Looks at the axes and not at the scale, so a mirror held as a negative scale still counts as
  // aligned.
  return std::fabs(xAxis.y) < kEps && std::fabs(yAxis.x) < kEps && std::fabs(xAxis.x - 1.0f) < kEps &&
         std::fabs(yAxis.y - 1.0f) < kEps;
}

Affine2 Affine2::Then(Vector2 localOffset, Vector2 localX, Vector2 localY, Vector2 localScale) const {
  // Columns of the combined linear part: this mapping's linear part times the local one.
  auto linear = [&](Vector2 v) {
    return Vector2{xAxis.x * scale.x * v.x + yAxis.x * scale.y * v.y, xAxis.y * scale.x * v.x + yAxis.y * scale.y * v.y};
  };
  // The local scale and axes act first, then this mapping, so a child inherits its parent's turn
  // and scale.
  const Vector2 cx = linear({localX.x * localScale.x, localX.y * localScale.x});
  const Vector2 cy = linear({localY.x * localScale.y, localY.y * localScale.y});
  Affine2 out;
  out.offset = Apply(localOffset);
  const float lx = std::sqrt(cx.x * cx.x + cx.y * cx.y), ly = std::sqrt(cy.x * cy.x + cy.y * cy.y);
  // Keep the sign of an axis-aligned flip in the scale, so unturned mirrors stay aligned.
  if (std::fabs(cx.y) < 1e-6f && std::fabs(cy.x) < 1e-6f) {
    // A parent scale of 2 and a local x scale of -1 give -2 here, with the axes left at their
    // defaults. Taking lengths as below would give 2 and a reversed axis, which AxisAligned
    // rejects.
    out.scale = {cx.x, cy.y};
    return out;
  }
  out.scale = {lx, ly};
  // A column of length zero has no direction; its axis stays at the default rather than being
  // divided by zero.
  if (lx > 0.0f) out.xAxis = {cx.x / lx, cx.y / lx};
  if (ly > 0.0f) out.yAxis = {cy.x / ly, cy.y / ly};
  return out;
}

namespace {

const Canvas* RootCanvasOf(const GameObject& object) {
  const Canvas* root = nullptr;
  // Doesn't stop at the first match: each canvas found higher up replaces the last, which leaves
  // the topmost.
  for (const GameObject* o = &object; o; o = o->Parent())
    if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

Vector2 ScaleOf(const GameObject& object) {
  const Vector3 s = object.GetTransform().LocalScale();
  return {s.x, s.y};
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
  // Parents without a RectTransform are passed over, so they add nothing to the layout.
  for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
    if (auto* rect = o->GetComponent<RectTransform>()) return rect;
  return nullptr;
}

namespace {

// The canvas of a node at the top of a canvas tree, which spans the screen.
const Canvas* RootCanvasHere(const GameObject& object) {
  const auto* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

ScreenRect ScreenArea() { return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

ScreenRect RootRect(float scale) {
  // In canvas units, centred on the origin: a 1920 by 1080 screen at scale 2 gives 960 by 540,
  // starting at (-480, -270). The scale must not be zero.
  const float w = Screen::Width() / scale, h = Screen::Height() / scale;
  return {-0.5f * w, -0.5f * h, w, h};
}

// Undoes that centring: at scale 2 on a 1920 wide screen, -480 maps to -480 * 2 + 960 = 0, the
// screen's edge.
Affine2 RootToWorld(float scale) { return {{Screen::Width() * 0.5f, Screen::Height() * 0.5f}, {scale, scale}}; }

std::array<Vector2, 4> CornersOf(const ScreenRect& r, const Affine2& m) {
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.YMax()}), m.Apply({r.XMax(), r.YMax()}), m.Apply({r.XMax(), r.y})};
}

ScreenRect BoundsOf(const std::array<Vector2, 4>& c) {
  const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
  const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

ScreenRect RectTransform::ParentArea() const {
  const RectTransform* parent = ParentRect();
  return parent ? parent->Rect() : ScreenArea();
}

ScreenRect RectTransform::RectIn(const ScreenRect& parent) const {
  // The size is the span between the anchors plus sizeDelta. In a parent 800 wide, anchors 0 and 1
  // with a sizeDelta of -20 give 780; a pivot of 0.5 then puts the left edge at -390, as the
  // rectangle is measured from its own pivot.
  const float spanX = parent.width * (anchorMax.x - anchorMin.x), spanY = parent.height * (anchorMax.y - anchorMin.y);
  const Vector2 size{spanX + sizeDelta.x, spanY + sizeDelta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::ToWorldIn(const ScreenRect& parent, const Affine2& parentToWorld) const {
  const Vector2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  const Vector2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  // The pivot sits at its own fraction of the way between the anchors, moved by anchoredPosition.
  // With a parent from -400 to 400, anchors 0 and 1 and a pivot of 0.5, that is 0, the middle.
  const Vector2 pivotInParent{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                              lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
  // The local rotation seen straight on: where the turned x and y axes land on the screen.
  const Quaternion turn = GetGameObject().GetTransform().LocalRotation();
  const Vector3 ax = turn * Vector3{1.0f, 0.0f, 0.0f}, ay = turn * Vector3{0.0f, 1.0f, 0.0f};
  return parentToWorld.Then(pivotInParent, {ax.x, ax.y}, {ay.x, ay.y}, ScaleOf(GetGameObject()));
}

void RectTransform::Frame(ScreenRect& rect, Affine2& toWorld) const {
  // A root canvas spans the screen, so its own anchors, size and scale are ignored; this also ends
  // the recursion.
  if (const Canvas* root = RootCanvasHere(GetGameObject())) {
    const float s = root->ScaleFactor();
    rect = RootRect(s);
    toWorld = RootToWorld(s);
    return;
  }
  ScreenRect parent = ScreenArea();
  Affine2 parentToWorld;
  // The parent comes first, since both results below depend on its rectangle. With no parent the
  // screen's area and the default mapping stand.
  if (const RectTransform* above = ParentRect()) above->Frame(parent, parentToWorld);
  rect = RectIn(parent);
  toWorld = ToWorldIn(parent, parentToWorld);
}

ScreenRect RectTransform::Rect() const {
  if (const Canvas* root = RootCanvasHere(GetGameObject())) return RootRect(root->ScaleFactor());
  // Sizes don't depend on rotation or position, so this climbs through the parents' rectangles
  // without building mappings.
  return RectIn(ParentArea());
}

Affine2 RectTransform::LocalToWorld() const {
  ScreenRect rect;
  Affine2 m;
  Frame(rect, m);
  return m;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  ScreenRect rect;
  Affine2 m;
  Frame(rect, m);
  if (!m.Invertible()) return false;  // scaled to nothing or edge-on
  // Unturned rectangles are compared on the screen, where BoundsOf puts mirrored corners back in
  // order. For turned ones the point is taken into local space instead.
  if (m.AxisAligned()) return BoundsOf(CornersOf(rect, m)).Contains(screen);
  return rect.Contains(m.Inverse(screen));
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
  ScreenRect rect;
  Affine2 m;
  Frame(rect, m);
  return CornersOf(rect, m);
}

ScreenRect RectTransform::WorldRect() const { return BoundsOf(GetWorldCorners()); }

void RectTransform::SetSizeWithCurrentAnchors(eAxis axis, float size) {
  const ScreenRect parent = ParentArea();
  // RectIn's formula solved for sizeDelta: for a size of 500 in a parent 800 wide with anchors
  // 0.25 and 0.75, the span is 400 and sizeDelta becomes 100. The anchors stay as they are.
  if (axis == eAxis::Horizontal)
    sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetAsLastSibling() {
  GameObject& o = GetGameObject();
  const size_t count = o.Parent() ? o.Parent()->ChildCount() : o.GetScene().RootCount();
  // The count includes this object, so the last place is one less.
  if (count > 0) o.SetSiblingIndex(count - 1);
}

void RectTransform::SetAsFirstSibling() { GetGameObject().SetSiblingIndex(0); }

float CanvasScaler::ScaleFactorFor(int width, int height) const {
  if (uiScaleMode == eCanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  // Guards the divisions and logarithms below, which need positive sizes.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || width <= 0 || height <= 0) return 1.0f;
  // Blends the two ratios as logarithms, so that doubling one side and halving the other cancel
  // out. At 3840 by 1080 against 1920 by 1080 the logs are 1 and 0; a match of 0.5 gives 2^0.5,
  // about 1.41.
  const float logW = std::log2(width / referenceResolution.x), logH = std::log2(height / referenceResolution.y);
  const float match = math::Clamp01(matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * match);
}

namespace {
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

int SortingLayers::Value(std::string_view name) {
  // The overlay layer is not in the list and takes the largest int, so no listed layer sorts above
  // it.
  if (name == OVERLAY) return std::numeric_limits<int>::max();
  auto& names = LayerNames();
  auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) return static_cast<int>(it - names.begin());
  // An unknown name joins the end of the list, so layers rank by first use: after "Default" at 0,
  // the first new name gets 1.
  names.emplace_back(name);
  return static_cast<int>(names.size()) - 1;
}

void SortingLayers::Reset() { LayerNames() = {"Default"}; }

bool Canvas::IsRootCanvas() const {
  for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootCanvas() { return const_cast<Canvas*>(RootCanvasOf(GetGameObject())); }

float Canvas::ScaleFactor() const {
  const Canvas* root = RootCanvasOf(GetGameObject());
  const CanvasScaler* scaler = root ? root->GetGameObject().GetComponent<CanvasScaler>() : nullptr;
  return scaler ? scaler->ScaleFactorFor(Screen::Width(), Screen::Height()) : 1.0f;
}

const Canvas* Canvas::SortingCanvas() const {
  for (const GameObject* o = &GetGameObject(); o; o = o->Parent())
    if (const Canvas* c = o->GetComponent<Canvas>())
      if (c->overrideSorting || c->IsRootCanvas()) return c;
  return this;
}

int Canvas::EffectiveLayerValue() const { return SortingLayers::Value(SortingCanvas()->sortingLayerName); }
int Canvas::EffectiveSortingOrder() const { return SortingCanvas()->sortingOrder; }

GroupState GroupStateOf(const GameObject& node) {
  GroupState state;
  for (const GameObject* o = &node; o; o = o->Parent()) {
    const CanvasGroup* group = o->GetComponent<CanvasGroup>();
    // A disabled group is skipped entirely, including its ignoreParentGroups.
    if (!group || !group->Enabled()) continue;
    // Alphas multiply up the chain, 0.5 inside 0.5 giving 0.25, while one false is enough to
    // switch off either flag.
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    // Checked after the group's own values are counted, so it cuts off just the groups above.
    if (group->ignoreParentGroups) break;
  }
  return state;
}

void ChangeSortOrder(GameObject& root, const std::string& layerName, int order) {
  Canvas* canvas = root.GetComponent<Canvas>();
  if (!canvas) canvas = &root.AddComponent<Canvas>();
  // Read before it is overwritten, because the shifts below are measured from it.
  const int oldOrder = canvas->sortingOrder;
  canvas->overrideSorting = true;
  canvas->sortingLayerName = layerName;
  canvas->sortingOrder = order;
  // Particles and nested canvases keep their distance from the root: when it goes from 3 to 10, a
  // child at 5 goes to 12.
  for (ParticleSystemRenderer* particles : root.GetComponentsInChildren<ParticleSystemRenderer>(true))
    particles->sortingOrder = order + particles->sortingOrder - oldOrder;
  for (Canvas* nested : root.GetComponentsInChildren<Canvas>(true))
    if (nested != canvas) nested->sortingOrder = order + nested->sortingOrder - oldOrder;
}

}  // namespace engine::ui
