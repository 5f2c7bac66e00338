#pragma once
// The canvas's controls: buttons, toggles, sliders and scroll views; layout elements and
// the horizontal / vertical layout groups; particle emitters.
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Events.h"
#include "platform/canvas/UIEvent.h"
#include "platform/math/Color.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"

namespace engine {
class Painter;
}

namespace engine::ui {

class Graphic;

// A control the player can use while it is interactable and so are its groups.
class Selectable : public Component {
 public:
  bool interactable = true;
  bool IsInteractable() const;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& data) override;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;
  // Shown while on.
  WeakRef<Graphic> graphic;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& data) override;

 private:
  bool isOn_ = false;
};

enum class eSliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between min and max; pressing or dragging on it sets the value at the pointer.
// The fill's and the handle's anchors follow the value.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  eSliderDirection direction = eSliderDirection::LeftToRight;
  WeakRef<RectTransform> fillRect;
  WeakRef<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

 private:
  float Clamp(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);
  float value_ = 0.0f;
};

enum class eMovementType : uint8_t { Unrestricted, Clamped };

// Content moved inside a viewport by dragging (and the wheel). Normalised positions run 0
// to 1: horizontally from the content's left edge in view to its right edge, vertically
// from its bottom edge to its top edge.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  WeakRef<RectTransform> content;
  // Its own rectangle when not set.
  WeakRef<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  eMovementType movementType = eMovementType::Clamped;
  float scrollSensitivity = 20.0f;
  UIEvent<Vector2> onValueChanged;
  // Told with the event data; widgets that hand drags over read them.
  UIEvent<PointerEventData&> onBeginDrag, onDrag, onEndDrag;

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
  bool IsDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 private:
  RectTransform* View() const;
  // The content's and the view's rectangles in the view's space.
  bool Bounds(ScreenRect& view, ScreenRect& contentBounds) const;
  // Moves the content by a view-space offset, clamped when asked.
  void MoveContent(Vector2 offset);
  bool dragging_ = false;
  Vector2 lastPointer_;
};

// What a node asks of the layout group above it; -1 leaves a value to the node's graphic
// (a label's text, an image's sprite) or its current size.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Lays out its active children from the top-left corner, one after the other along its
// axis, each at its preferred size (when it controls that size; else as the child is),
// with spacing between; across the axis a child fills the group when forced to expand.
// Runs every frame and on ApplyLayout().
class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0.0f;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void ApplyLayout();
  // The group's own preferred size: its children's along the axis with spacing and padding.
  Vector2 PreferredSize() const;

 protected:
  explicit LayoutGroup(eAxis axis) : axis_(axis) {}
  void Update(float) override { ApplyLayout(); }

 private:
  eAxis axis_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(eAxis::Horizontal) {}
};
class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(eAxis::Vertical) {}
};

// A node's preferred size: its layout element, else its layout group, else its graphic,
// else its current size.
Vector2 PreferredSizeOf(const RectTransform& rect);

enum class eFitMode : uint8_t { Unconstrained, PreferredSize };

// Sizes its node to its preferred size (a scroll view's content to its layout).
class ContentSizeFitter : public Component {
 public:
  eFitMode horizontalFit = eFitMode::Unconstrained;
  eFitMode verticalFit = eFitMode::Unconstrained;
  void Fit();

 protected:
  void Update(float) override { Fit(); }
};

// A particle effect on the canvas. While playing it emits `burst` particles at once and
// `rateOverTime` a second from its node's pivot, each flying off at `startSpeed` in a
// direction within `spreadAngle` degrees of straight up, pulled down by `gravity`, and
// shrinking and fading out over `startLifetime`. Units are those of the node's canvas. A
// stopped effect emits no more; what it emitted lives on. The canvas draws the particles
// as dots at the sort key of the effect's ParticleSystemRenderer (its canvas's without one).
class ParticleSystem : public Component {
 public:
  bool playOnAwake = false;
  float duration = 1.0f;
  bool loop = false;
  float rateOverTime = 10.0f;
  int burst = 0;
  float startLifetime = 1.0f;
  float startSpeed = 100.0f;
  float startSize = 8.0f;
  float spreadAngle = 360.0f;
  float gravity = 0.0f;
  Color startColor;
  int maxParticles = 200;
  uint64_t seed = 1;

  struct Particle {
    Vector2 position;  // from the pivot, in canvas units
    Vector2 velocity;
    float age = 0.0f;
  };

  void Play();
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Moves the effect on by `deltaTime` (the frame's Update does it).
  void Simulate(float deltaTime);
  // Paints the living particles (image pixels, y down) with the alpha of the node's groups.
  void Draw(Painter& painter, float alpha) const;

 protected:
  void Start() override {
    if (playOnAwake) Play();
  }
  void Update(float deltaTime) override { Simulate(deltaTime); }

 private:
  void Emit(int count);

  bool playing_ = false;
  float elapsed_ = 0.0f;
  float emitDebt_ = 0.0f;
  std::vector<Particle> particles_;
  Random random_;
};

class ParticleSystemRenderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

}  // namespace engine::ui
