#pragma once
// Where a player's finger has to go to press something, and whether that something would get
// the press. Tests and the headless player tap only through these checks, so they can press
// only what a player could:
//
//   TapPoint at = CanvasTapPoint(scenes, button);
//   if (!at) Log(at.refusal);          // "covered by SplashScreen/Background", "not shown", ...
//   else finger.Tap(*at.point);
//
// A canvas node is pressed at the centre of its (possibly turned) rectangle. The press is
// refused when the node is not active in the hierarchy, faded out, or under a canvas group
// that takes no input (a menu still showing), when the topmost raycast target at
// that point is neither the node nor inside it (a splash, a popup, a blocker on top), or
// when a control inside the node would take the press instead, or while the event system's
// input module would not pass the press on (clicks locked while a menu moves, or a tutorial
// keeping them for another control).
//
// A world object is pressed through the main camera at the screen point of its collider's
// centre, else of another point of the collider's top face, the first where the ray meets
// that collider first (a workstation standing in a lab takes the taps where it stands).
// Refused when no camera sees it, when a canvas raycast target covers every such point (the
// bureau takes no tap under the UI), or when other colliders are met first at all of them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Vector.h"

namespace engine {
class GameObject;
class SceneManager;
}  // namespace engine

namespace engine::ui {

// The refusal of a world object the camera does not show.
inline constexpr std::string_view kOffTheScreen = "off the screen";

struct TapPoint {
  std::optional<Vector2> point;
  // Why the tap may not go, when there is no point.
  std::string refusal;
  explicit operator bool() const { return point.has_value(); }
};

TapPoint CanvasTapPoint(const SceneManager& scenes, const GameObject& node);
TapPoint WorldTapPoint(const SceneManager& scenes, const GameObject& object, uint32_t layerMask);

// The first node of the loaded scenes, depth-first from the roots, named `path`'s last part
// under nodes named by its earlier parts in turn ("Menu/Button": a "Button" somewhere under a
// "Menu"); only nodes active in the hierarchy when `shownOnly`. Null when there is none.
GameObject* FindNode(const SceneManager& scenes, std::string_view path, bool shownOnly);

// "Root/Child/Node": where a node sits, for messages.
std::string NodePath(const GameObject* node);

}  // namespace engine::ui
