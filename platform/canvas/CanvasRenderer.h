#pragma once
// The canvases' draw list: every graphic of an active node under a canvas, in drawing
// order ((sorting layer, order) of its sorting canvas, then hierarchy order), with its
// alpha, whether its groups let raycasts through and the mask rectangles that clip it.
// Particle effects are entries of their own (no graphic, never hit) at their renderer's
// sort key. Drawing walks it from the start, hit testing from the end. A turned or mirrored
// (negative scale) node is drawn upright into a picture of its own and mapped onto the screen; masks clip to the
// screen rectangle around their (possibly turned) node.
#include <vector>

#include "platform/canvas/Events.h"
#include "platform/render/Screen.h"

namespace engine {
class Painter;
class SceneManager;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Graphic;
class ParticleSystem;
class RectTransform;

struct CanvasElement {
  GameObject* node = nullptr;
  Graphic* graphic = nullptr;  // null for a particle effect
  RectTransform* rect = nullptr;
  int sortingLayer = 0;
  int sortingOrder = 0;
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  // Screen rectangles of the masks above (and at) the node.
  std::vector<ScreenRect> clips;
  ParticleSystem* particles = nullptr;
};

class CanvasRenderer {
 public:
  static std::vector<CanvasElement> BuildDrawList(const SceneManager& scenes);
  static void DrawAll(const SceneManager& scenes, Painter& painter);
  // Raycast targets under the point, topmost first.
  static std::vector<RaycastResult> Raycast(const SceneManager& scenes, Vector2 screenPoint);
  // The same over a draw list built once, for several points of one frame.
  static std::vector<RaycastResult> Raycast(const std::vector<CanvasElement>& list, Vector2 screenPoint);
};

}  // namespace engine::ui
