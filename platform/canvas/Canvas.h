#pragma once
// The retained-mode screen-space canvas. A UI node is a game object with a RectTransform;
// its name, active flags, parent, ordered children and sibling index are the object's.
//
// Layout: a node's rectangle follows its parent's: anchor min / max are fractions of the
// parent's rectangle, the anchored position moves the pivot from the anchors' reference
// point, the size delta is added to the anchors' span. The object's local scale (x, y)
// scales the node and its children around the pivot, and its local rotation turns them
// about it (seen straight on: a turn about z rotates, one about y or x foreshortens); the
// Transform's position is not used by the canvas. A root canvas spans the screen, in canvas units of
// screen pixels divided by its scale factor (CanvasScaler).
//
// World space is screen pixels from the bottom-left corner, y up (as screen points).
//
// Sorting: every node draws with the (sorting layer, order) of the nearest canvas that
// overrides sorting (a root canvas always does); within one key, hierarchy order (parents
// before children, siblings in order). Hit tests walk the same order from the top.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/Screen.h"
#include "platform/scene/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum class eAxis : uint8_t { Horizontal, Vertical };

// Local to world: world = offset + xAxis * (scale.x * local.x) + yAxis * (scale.y * local.y).
// The axes are the unit directions the local axes take on the screen ((1, 0) and (0, 1)
// unless a node above is turned); scale is their length.
struct Affine2 {
  Vector2 offset;
  Vector2 scale = Vector2::One();
  Vector2 xAxis{1.0f, 0.0f};
  Vector2 yAxis{0.0f, 1.0f};
  Vector2 Apply(Vector2 p) const {
    return {offset.x + xAxis.x * scale.x * p.x + yAxis.x * scale.y * p.y,
            offset.y + xAxis.y * scale.x * p.x + yAxis.y * scale.y * p.y};
  }
  // The local point that lands on p; (0, 0) when the mapping is not Invertible().
  Vector2 Inverse(Vector2 p) const;
  // False when a node above is turned edge-on (or scaled to nothing): it covers no area.
  bool Invertible() const;
  // Nothing turned: the local axes still point right and up.
  bool AxisAligned() const;
  // This mapping after a local one (the pivot's place, the turned axes and the scale).
  Affine2 Then(Vector2 localOffset, Vector2 localX, Vector2 localY, Vector2 localScale) const;
};

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 pivot{0.5f, 0.5f};

  // The node's rectangle in its own space: the pivot at (0, 0).
  ScreenRect Rect() const;
  Vector2 Size() const { return Rect().Size(); }
  // Where the node's local space lands on the screen.
  Affine2 LocalToWorld() const;
  // The four corners on the screen: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> GetWorldCorners() const;
  ScreenRect WorldRect() const;
  Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return LocalToWorld().Inverse(world); }
  // Inside the node's (possibly turned) rectangle.
  bool ContainsScreenPoint(Vector2 screen) const;

  // Keeps the anchors and sets the size along one axis (the size delta follows).
  void SetSizeWithCurrentAnchors(eAxis axis, float size);
  // The parent's rect transform; null at the top of a canvas.
  RectTransform* ParentRect() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();

 private:
  // The node's rectangle and its local-to-world mapping in one walk up the tree: asked for
  // apart, each node would ask its parent twice, twice as often at every level up.
  void Frame(ScreenRect& rect, Affine2& toWorld) const;
  // The parent's rectangle (in the parent's space), the screen at the top.
  ScreenRect ParentArea() const;
  ScreenRect RectIn(const ScreenRect& parent) const;
  Affine2 ToWorldIn(const ScreenRect& parent, const Affine2& parentToWorld) const;
};

enum class eCanvasScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };

// The canvas's scale factor: constant, or matched to a reference resolution (by width,
// by height or between, 0 to 1, in log space as phones scale).
class CanvasScaler final : public Component {
 public:
  eCanvasScaleMode uiScaleMode = eCanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;
  float ScaleFactorFor(int screenWidth, int screenHeight) const;
};

// Sorting layers by name, in drawing order: "Default" first, then each new name after the
// ones known (a scene may name "UI" first and so on).
class SortingLayers {
 public:
  // Above every other layer, whichever a scene names and in whatever order: where a phone
  // service's own screen (a rewarded video) is drawn.
  static constexpr std::string_view OVERLAY = "Overlay";
  static int Value(std::string_view name);
  static void Reset();
};

class Canvas final : public Component {
 public:
  bool overrideSorting = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // No canvas above it: it spans the screen and always sorts by its own key.
  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  float ScaleFactor() const;
  // The (layer value, order) this canvas's nodes draw with.
  int EffectiveLayerValue() const;
  int EffectiveSortingOrder() const;
  const Canvas* SortingCanvas() const;
};

// Alpha multiplies down the tree; interactable is the AND of the groups above a node; a
// group that doesn't block raycasts takes its subtree out of hit tests. A group that
// ignores its parents starts the product afresh.
class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// What the groups from a node up to its root say about it.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& node);

// Changes a canvas's sort order and carries every canvas and particle renderer below it
// (inactive ones too) by the same amount, so their offsets stay.
void ChangeSortOrder(GameObject& root, const std::string& layerName, int order);

}  // namespace engine::ui
