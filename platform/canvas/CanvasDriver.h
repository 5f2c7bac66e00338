#pragma once
// Drives the canvas headless, for tests: taps, presses, moves and releases by node name or
// screen point, frames stepped with a fixed time, keys, and reads of labels, active flags,
// colours, slider values and sort orders. Each input goes in at the start of a frame and
// the frame is stepped, as the window's input pump would.
//
// Names find the first node of that name in the loaded scenes, depth-first from the roots,
// inactive ones included; "Menu/Button" finds a "Button" somewhere under a "Menu". A tap or
// press by name (or on a node) goes where a player would press it (`CanvasTapPoint`,
// `WorldTapPoint`) and only when the node is the topmost tap target there: covered by a
// splash, a popup or a blocker, or not shown, nothing is pressed, the call answers false and
// `LastRefusal()` says why. A tap the input module then kept from the node (a lock taken in
// the frame the finger went down, a tutorial's first) answers false too: nothing was clicked,
// and the caller taps again once it can. Taps at a screen point are not checked: a finger can
// go anywhere.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas/Events.h"
#include "platform/canvas/Taps.h"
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

  // False (nothing happens) when the node can't be tapped there, or no active node has that name.
  [[nodiscard]] bool Tap(std::string_view name);
  [[nodiscard]] bool Press(std::string_view name);
  [[nodiscard]] bool Tap(const GameObject& node);
  [[nodiscard]] bool Press(const GameObject& node);
  // A world object (a zone, a scene) through the main camera, on the given collision layers.
  [[nodiscard]] bool TapWorld(const GameObject& object, uint32_t layerMask);
  // Whether a tap by name would go now.
  bool CanTap(std::string_view name) const;
  const std::string& LastRefusal() const { return lastRefusal_; }
  // Steps frames until `done` answers true; false when `maxFrames` passed first.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 60 * 60);
  void Tap(Vector2 screenPoint);
  void Press(Vector2 screenPoint);
  // Moves the pressed finger in `frames` even steps.
  void Move(Vector2 screenPoint, int frames = 1);
  void Release();
  void Release(Vector2 screenPoint);
  // The mouse moves to the point with no button down and turns the wheel there (notches away
  // from the user positive), in one frame.
  void Wheel(Vector2 screenPoint, float notches);
  // Down in one frame, up in the next.
  void PressKey(input::eKey key);

  GameObject* Find(std::string_view name) const;
  // The first node of that name that is active in the hierarchy, else the first of that name.
  GameObject* FindShown(std::string_view name) const;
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
  bool Checked(std::string_view what, const TapPoint& at);
  uint64_t KeptPresses() const;
  // False, with the refusal, when the input module kept the press or release from `what`.
  bool Reached(std::string_view what, uint64_t keptBefore);
  Engine& engine_;
  std::string lastRefusal_;
  float frameTime_;
  Vector2 finger_;
  bool down_ = false;
};

}  // namespace engine::ui
