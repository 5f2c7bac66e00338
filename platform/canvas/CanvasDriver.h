#pragma once
// Drives the canvas headless, for tests: taps, presses, moves and releases by node name or
// screen point, frames stepped with a fixed time, keys, and reads of labels, active flags,
// colours, slider values and sort orders. Each input goes in at the start of a frame and
// the frame is stepped, as the window's input pump would.
//
// Names find the first node of that name in the loaded scenes, depth-first from the roots,
// inactive ones included; a tap by name lands on the centre of the node's rectangle, so a
// node covered by another taps the one on top, as a finger would.
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas/Events.h"
#include "platform/input/Keyboard.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class CanvasDriver {
 public:
  explicit CanvasDriver(Engine& engine, float frameTime = 1.0f / 60.0f);

  void Step(int frames = 1);

  // False (nothing happens) when no active node has that name.
  bool Tap(std::string_view name);
  bool Press(std::string_view name);
  void Tap(Vector2 screenPoint);
  void Press(Vector2 screenPoint);
  // Moves the pressed finger in `frames` even steps.
  void Move(Vector2 screenPoint, int frames = 1);
  void Release();
  void Release(Vector2 screenPoint);
  // Down in one frame, up in the next.
  void PressKey(input::eKey key);

  GameObject* Find(std::string_view name) const;
  std::optional<Vector2> CentreOf(std::string_view name) const;
  // The topmost node a tap at the point would hit; null over nothing.
  GameObject* HitAt(Vector2 screenPoint) const;
  // The text of the label on the node or below it; empty when there is none.
  std::string Label(std::string_view name) const;
  bool IsActive(std::string_view name) const;
  // The node's graphic's colour (white when it has none).
  Color ColorOf(std::string_view name) const;
  float SliderValue(std::string_view name) const;
  // The order of the canvas the node sorts with (0 outside any canvas).
  int SortOrder(std::string_view name) const;

 private:
  void BeginFrame();
  Engine& engine_;
  float frameTime_;
  Vector2 finger_;
  bool down_ = false;
};

}  // namespace engine::ui
