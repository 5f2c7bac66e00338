/*
 * Turns pointer events into control values and scroll offsets, sizes and places nodes for layout,
 * and runs particle effects. A slider or toggle stores its new state and updates its visuals
 * before it tells listeners. Scrolling works through normalised positions measured in the view's
 * space, and dragging relies on the press point being recorded before the first drag event. Layout
 * measures recursively: PreferredSizeOf asks a node's group, which asks PreferredSizeOf for each
 * child. Particles are started by Play, moved on by Simulate and only read by Draw.
 */
#include "platform/canvas/Controls.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Graphics.h"
#include "platform/render/Painter.h"
#include "platform/scene/GameObject.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && GroupStateOf(GetGameObject()).interactable;
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

// Sets the graphic even when the value is unchanged, so it can bring the graphic in line with the
// state. SetIsOn returns early in that case and touches nothing.
void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  if (Graphic* g = graphic.Get()) g->GetGameObject().SetActive(on);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

float Slider::Clamp(float value) const {
  // NaN would slip through std::clamp, as its comparisons are all false. Infinities of either sign
  // also become minValue.
  if (!std::isfinite(value)) value = minValue;
  // std::clamp needs its bounds in order, so they are sorted first; minValue may then be the
  // larger one for a slider that counts down.
  value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  const float clamped = Clamp(value);
  // Compared after clamping, so pushing a slider that is already at its maximum further up raises
  // no event.
  const bool changed = clamped != value_;
  value_ = clamped;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

// With a range of 0 to 10, 0.25 asks for 2.5, which Clamp rounds to 3 when only whole numbers are
// allowed.
void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * math::Clamp01(normalized)); }

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const bool vertical = direction == eSliderDirection::BottomToTop || direction == eSliderDirection::TopToBottom;
  const bool reversed = direction == eSliderDirection::RightToLeft || direction == eSliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  auto set = [&](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
  // Only the anchors along the slider's axis are written. At n = 0.3 a reversed slider's fill
  // spans 0.7 to 1 and its handle sits at 0.7; otherwise the fill spans 0 to 0.3 with the handle
  // at 0.3.
  if (RectTransform* fill = fillRect.Get()) {
    set(fill->anchorMin, reversed ? 1.0f - n : 0.0f);
    set(fill->anchorMax, reversed ? 1.0f : n);
  }
  if (RectTransform* handle = handleRect.Get()) {
    set(handle->anchorMin, reversed ? 1.0f - n : n);
    set(handle->anchorMax, reversed ? 1.0f - n : n);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  // The track is the fill's parent when there is one, else the slider itself.
  RectTransform* track = nullptr;
  // The fill itself can't serve as the track, since its anchors move with the value being set.
  if (RectTransform* fill = fillRect.Get()) track = fill->ParentRect();
  if (!track) track = GetGameObject().GetComponent<RectTransform>();
  if (!track) return;
  const ScreenRect r = track->WorldRect();
  const bool vertical = direction == eSliderDirection::BottomToTop || direction == eSliderDirection::TopToBottom;
  const bool reversed = direction == eSliderDirection::RightToLeft || direction == eSliderDirection::TopToBottom;
  // A track from x = 100 with width 200 puts a pointer at 150 at 0.25, or 0.75 when reversed. A
  // pointer beyond the ends is clamped by SetNormalizedValue, and a track without size reads as 0
  // instead of dividing by zero.
  float n = vertical ? (r.height > 0 ? (screen.y - r.y) / r.height : 0.0f) : (r.width > 0 ? (screen.x - r.x) / r.width : 0.0f);
  if (reversed) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetGameObject().GetComponent<RectTransform>();
}

// Fills both outputs only when it returns true; without content or a view they stay as they were.
bool ScrollRect::Bounds(ScreenRect& view, ScreenRect& bounds) const {
  RectTransform* v = View();
  RectTransform* c = content.Get();
  if (!v || !c) return false;
  view = v->Rect();
  const auto corners = c->GetWorldCorners();
  const Vector2 lo = v->InverseTransformPoint(corners[0]), hi = v->InverseTransformPoint(corners[2]);
  // Taking the minimum and the absolute difference keeps the size from going negative when the
  // content is mirrored relative to the view.
  bounds = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
  return true;
}

Vector2 ScrollRect::NormalizedPosition() const {
  ScreenRect view, bounds;
  if (!Bounds(view, bounds)) return {};
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
    // The part of the content that doesn't fit. With the view at 0 and 100 wide, and content at
    // -150 and 300 wide, 200 is hidden and the position is 150 / 200 = 0.75. Content that fits has
    // no range to divide by, so it reports just 0 or 1.
    const float hidden = contentSize - viewSize;
    if (hidden <= 0.0f) return viewMin > contentMin + 1e-3f ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
  };
  return {axis(view.x, view.width, bounds.x, bounds.width), axis(view.y, view.height, bounds.y, bounds.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  ScreenRect view, bounds;
  if (!Bounds(view, bounds)) return;
  const Vector2 before = NormalizedPosition();
  Vector2 offset;
  const float hiddenX = bounds.width - view.width, hiddenY = bounds.height - view.height;
  // Solves NormalizedPosition for the content's edge. With 200 hidden and the view at 0, position
  // 0.25 wants that edge at -50; from -150 the offset is +100. An axis with nothing hidden isn't
  // moved.
  if (hiddenX > 0.0f) offset.x = (view.x - hiddenX * position.x) - bounds.x;
  if (hiddenY > 0.0f) offset.y = (view.y - hiddenY * position.y) - bounds.y;
  RectTransform* c = content.Get();
  RectTransform* v = View();
  // View space to the content's parent space: the same scale for a plain hierarchy.
  const Affine2 toWorld = v->LocalToWorld();
  const Affine2 parentToWorld = c->ParentRect() ? c->ParentRect()->LocalToWorld() : Affine2{};
  // Scaled up to world units by the view, then down to the units of the content's parent; a zero
  // parent scale counts as 1 to avoid dividing by zero.
  c->anchoredPosition.x += offset.x * toWorld.scale.x / (parentToWorld.scale.x != 0 ? parentToWorld.scale.x : 1.0f);
  c->anchoredPosition.y += offset.y * toWorld.scale.y / (parentToWorld.scale.y != 0 ? parentToWorld.scale.y : 1.0f);
  if (NormalizedPosition() != before) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::MoveContent(Vector2 offset) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) offset.x = 0.0f;
  if (!vertical) offset.y = 0.0f;
  const Vector2 before = NormalizedPosition();
  c->anchoredPosition += offset;
  // The move is made in full first and then corrected: where content is hidden, a position that
  // ran to 1.2 is put back to 1.
  if (movementType == eMovementType::Clamped) {
    const Vector2 now = NormalizedPosition();
    SetNormalizedPosition({math::Clamp01(now.x), math::Clamp01(now.y)});
  }
  if (NormalizedPosition() != before) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) { lastPointer_ = data.position; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  // The content follows the finger from where it went down, threshold included.
  dragging_ = true;
  onBeginDrag.Invoke(data);
}

void ScrollRect::OnDrag(PointerEventData& data) {
  // Drag events that come without a begin, or after the end, don't move the content.
  if (!dragging_) return;
  const Affine2 toWorld = content.Get() && content.Get()->ParentRect() ? content.Get()->ParentRect()->LocalToWorld() : Affine2{};
  const Vector2 delta = data.position - lastPointer_;
  lastPointer_ = data.position;
  // Pointer movement is in screen pixels, anchoredPosition in the parent's units: 30 pixels under
  // a scale of 2 move the content by 15.
  MoveContent({toWorld.scale.x != 0 ? delta.x / toWorld.scale.x : delta.x, toWorld.scale.y != 0 ? delta.y / toWorld.scale.y : delta.y});
  onDrag.Invoke(data);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  // Cleared before the event goes out, so listeners already find IsDragging false; OnBeginDrag
  // likewise sets it before its event.
  dragging_ = false;
  onEndDrag.Invoke(data);
}

void ScrollRect::OnScroll(PointerEventData& data) {
  // A wheel notch up shows what is above: the content moves down.
  Vector2 d = data.scrollDelta;
  // A view that scrolls only vertically takes sideways wheel movement instead, which MoveContent
  // would otherwise drop.
  if (vertical && !horizontal && d.y == 0.0f) d.y = d.x;
  MoveContent({-d.x * scrollSensitivity, -d.y * scrollSensitivity});
}

Vector2 PreferredSizeOf(const RectTransform& rect) {
  const GameObject& o = rect.GetGameObject();
  Vector2 size = rect.Size();
  // Negative means no answer, and each axis is settled by itself. A group asking for 200 x 50 on a
  // node whose layout element sets only a width of 300 gives 300 x 50. The graphic is asked only
  // when there is no enabled group.
  float gw = -1.0f, gh = -1.0f;
  if (const auto* group = o.GetComponent<LayoutGroup>(); group && group->Enabled()) {
    const Vector2 p = group->PreferredSize();
    gw = p.x;
    gh = p.y;
  } else if (const auto* graphic = o.GetComponent<Graphic>()) {
    gw = graphic->PreferredWidth();
    gh = graphic->PreferredHeight();
  }
  if (gw >= 0.0f) size.x = gw;
  if (gh >= 0.0f) size.y = gh;
  if (const auto* element = o.GetComponent<LayoutElement>(); element && element->Enabled()) {
    if (element->preferredWidth >= 0.0f) size.x = element->preferredWidth;
    if (element->preferredHeight >= 0.0f) size.y = element->preferredHeight;
  }
  return size;
}

namespace {
// Measuring and placing both take their children from here, so they agree on which ones count. A
// disabled LayoutElement can't opt its node out.
std::vector<RectTransform*> LaidOutChildren(const GameObject& group) {
  std::vector<RectTransform*> out;
  for (GameObject* child : group.Children()) {
    if (!child->ActiveSelf()) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    const auto* element = child->GetComponent<LayoutElement>();
    if (element && element->Enabled() && element->ignoreLayout) continue;
    out.push_back(rect);
  }
  return out;
}
}  // namespace

Vector2 LayoutGroup::PreferredSize() const {
  const auto children = LaidOutChildren(GetGameObject());
  float along = 0.0f, across = 0.0f;
  for (size_t i = 0; i < children.size(); ++i) {
    const Vector2 p = PreferredSizeOf(*children[i]);
    const float a = axis_ == eAxis::Horizontal ? p.x : p.y, c = axis_ == eAxis::Horizontal ? p.y : p.x;
    // Spacing goes only between children: widths 50 and 30 with spacing 10 and padding 5 on each
    // side make 100. Across the axis the largest child decides.
    along += a + (i > 0 ? spacing : 0.0f);
    across = std::max(across, c);
  }
  const float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
  return axis_ == eAxis::Horizontal ? Vector2{along + padX, across + padY} : Vector2{across + padX, along + padY};
}

void LayoutGroup::ApplyLayout() {
  auto* own = GetGameObject().GetComponent<RectTransform>();
  if (!own) return;
  const Vector2 area = own->Size();
  const bool horizontalAxis = axis_ == eAxis::Horizontal;
  float cursor = horizontalAxis ? padding.left : padding.top;
  for (RectTransform* child : LaidOutChildren(GetGameObject())) {
    const Vector2 preferred = PreferredSizeOf(*child);
    const Vector2 current = child->Size();
    float w = childControlWidth ? preferred.x : current.x;
    float h = childControlHeight ? preferred.y : current.y;
    // Forced expansion acts only across the axis, and there it overrides both the preferred and
    // the current size.
    if (horizontalAxis && childForceExpandHeight) h = area.y - padding.top - padding.bottom;
    if (!horizontalAxis && childForceExpandWidth) w = area.x - padding.left - padding.right;
    const float x = horizontalAxis ? cursor : padding.left;
    const float y = horizontalAxis ? padding.top : cursor;
    // Anchored at the group's top-left corner: the child's left edge at x, its top at -y.
    child->anchorMin = child->anchorMax = {0.0f, 1.0f};
    child->sizeDelta = {w, h};
    // anchoredPosition places the pivot, not the corner, hence the pivot terms. A 100 x 40 child
    // with a centred pivot at x = 10, y = 5 gets (60, -25); y is negative because the cursor
    // counts downwards.
    child->anchoredPosition = {x + child->pivot.x * w, -(y + (1.0f - child->pivot.y) * h)};
    cursor += (horizontalAxis ? w : h) + spacing;
  }
}

void ContentSizeFitter::Fit() {
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return;
  // Runs before measuring because it may resize children, and a child with no preferred size of
  // its own is measured by its current size.
  if (auto* group = GetGameObject().GetComponent<LayoutGroup>()) group->ApplyLayout();
  const Vector2 preferred = PreferredSizeOf(*rect);
  if (horizontalFit == eFitMode::PreferredSize) rect->SetSizeWithCurrentAnchors(eAxis::Horizontal, preferred.x);
  if (verticalFit == eFitMode::PreferredSize) rect->SetSizeWithCurrentAnchors(eAxis::Vertical, preferred.y);
}

// Restarts the clock and reseeds the generator, so each run draws the same random sequence for the
// same seed. Particles still alive from an earlier run stay.
void ParticleSystem::Play() {
  playing_ = true;
  elapsed_ = 0.0f;
  emitDebt_ = 0.0f;
  random_.Seed(seed);
  Emit(burst);
}

void ParticleSystem::Emit(int count) {
  constexpr float kDegrees = 3.14159265f / 180.0f;
  // Room for the most it may hold at its first burst, not a growth step at each new high.
  if (count > 0 && particles_.capacity() == 0) particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  // Particles beyond maxParticles are dropped, not put off until there is room.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // 90 degrees is straight up and the spread is split evenly around it: a spreadAngle of 60
    // gives directions from 60 to 120 degrees.
    const float angle = (90.0f + random_.Range(-0.5f, 0.5f) * spreadAngle) * kDegrees;
    particles_.push_back({{}, {std::cos(angle) * startSpeed, std::sin(angle) * startSpeed}, 0.0f});
  }
}

void ParticleSystem::Simulate(float deltaTime) {
  if (deltaTime < 0.0f || !std::isfinite(deltaTime)) return;
  for (Particle& p : particles_) {
    p.age += deltaTime;
    // Velocity changes before position, so the step already uses the new speed: 100 upwards with
    // gravity 50 over 0.1 s becomes 95 and moves 9.5.
    p.velocity.y -= gravity * deltaTime;
    p.position = p.position + p.velocity * deltaTime;
  }
  // Expired particles go before new ones are emitted, which frees their places under maxParticles.
  // This comes ahead of the playing check so that a stopped effect's particles still age and
  // vanish.
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= startLifetime; });
  if (!playing_) return;
  elapsed_ += deltaTime;
  // Carries fractions of a particle between frames. At 10 a second and 0.016 s a frame the debt
  // grows by 0.16; the seventh frame reaches 1.12, emits one and keeps 0.12.
  emitDebt_ += std::max(rateOverTime, 0.0f) * deltaTime;
  const int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  Emit(due);
  // Checked after emitting, so the step that reaches the duration still emits its share.
  if (!loop && elapsed_ >= duration) playing_ = false;
}

void ParticleSystem::Draw(Painter& painter, float alpha) const {
  // A lifetime of zero or less would break the division by startLifetime below.
  if (particles_.empty() || startLifetime <= 0.0f) return;
  // Particles fly from the pivot of the node (or of the nearest node above it).
  const RectTransform* rect = GetGameObject().GetComponentInParent<RectTransform>();
  const Affine2 toWorld = rect ? rect->LocalToWorld() : Affine2{};
  const int height = painter.Image().height;
  for (const Particle& p : particles_) {
    const float life = std::clamp(1.0f - p.age / startLifetime, 0.0f, 1.0f);
    const Vector2 at = toWorld.Apply(p.position);
    // Life runs from 1 at birth to 0 at the end, but the radius only halves: a startSize of 8 goes
    // from 4 to 2 before the node's scale. The alpha below fades all the way to 0.
    const float radius = 0.5f * startSize * (0.5f + 0.5f * life) * std::fabs(toWorld.scale.x);
    Color c = startColor;
    c.a *= alpha * life;
    painter.FillCircle({at.x, static_cast<float>(height) - at.y}, radius, ToArgb(c));
  }
}

}  // namespace engine::ui
