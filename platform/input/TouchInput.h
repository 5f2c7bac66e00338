#pragma once
// The pointer: touches (or the mouse as one finger) turned into pressed / held / released
// states and gestures. The window feeds it the mouse (InjectMouse...), tests feed it touches.
//
// Screen points are pixels with (0, 0) at the bottom-left corner and y up; InjectMouse...
// takes window coordinates (y down) and flips them with the screen height.
//
// Each frame: BeginFrame() first (clears this frame's pressed / released flags), then the
// events of the frame. Gestures are raised at once, inside the Inject call:
// - simple tap: one finger pressed and released without moving 10 pixels or more from where
//   it went down, and no second finger meanwhile; at the release point.
// - swipe start / swipe / swipe end: one finger that moved 10 pixels or more from where it
//   went down; start carries the press point as its start position, every later move is a
//   swipe, the release (or a second finger) ends it. No tap follows a swipe.
// - pinch: while two fingers are down, each move that changes their distance raises pinch,
//   then pinch out (fingers apart) or pinch in (fingers together) with the change in pixels
//   as a positive delta; lifting either finger raises pinch end. The mouse wheel (and the
//   zoom keys) is a pinch of 300 pixels a notch: pinch, pinch out for a positive (away from
//   the user) notch or pinch in for a negative one, then pinch end.
// - pointer over UI: the UI sets a query (null: never over UI); gesture users ask it.
// Handlers may subscribe or unsubscribe while a gesture is raised; the change counts from
// the next gesture.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/math/Vector.h"

namespace engine::input {

enum class eGesture : uint8_t { SimpleTap, SwipeStart, Swipe, SwipeEnd, Pinch, PinchIn, PinchOut, PinchEnd };

// One finger in this frame: where it is, and whether it went down or up in this frame. A
// finger that went up stays listed until the next BeginFrame.
struct TouchState {
  int finger = 0;
  Vector2 position;
  bool pressed = false;
  bool released = false;
};

struct Gesture {
  eGesture kind = eGesture::SimpleTap;
  Vector2 startPosition;
  Vector2 position;
  // Pixels of the finger's move since the previous swipe event.
  Vector2 deltaPosition;
  // Pinch in / out: the change of the distance between the fingers, always positive.
  float deltaPinch = 0.0f;
  int touchCount = 0;
};

class TouchInput {
 public:
  using Handler = std::function<void(const Gesture&)>;
  static constexpr float kMoveThreshold = 10.0f;
  static constexpr float kWheelPinchPixels = 300.0f;

  // The pointer the game reads; the window feeds it.
  static TouchInput& Default();

  // ---- feeding ----
  void BeginFrame();
  void InjectTouchDown(int finger, Vector2 screenPoint);
  void InjectTouchMove(int finger, Vector2 screenPoint);
  void InjectTouchUp(int finger, Vector2 screenPoint);
  // Window coordinates (y down); the mouse is finger 0.
  void InjectMouseDown(Vector2 windowPoint) { InjectTouchDown(0, FromWindow(windowPoint)); }
  void InjectMouseMove(Vector2 windowPoint) { InjectTouchMove(0, FromWindow(windowPoint)); }
  void InjectMouseUp(Vector2 windowPoint) { InjectTouchUp(0, FromWindow(windowPoint)); }
  // The mouse moved with no button down: while no finger is down the pointer's point follows
  // it, so the wheel scrolls (or pinches) what is under the mouse, not where it last pressed.
  void InjectHover(Vector2 screenPoint);
  void InjectMouseHover(Vector2 windowPoint) { InjectHover(FromWindow(windowPoint)); }
  void InjectMouseWheel(float notches);
  void SetScreenHeight(float pixels) { screenHeight_ = pixels; }

  // ---- reading ----
  // A finger went down / the last finger went up in this frame.
  bool IsPressed() const { return pressedThisFrame_; }
  bool IsReleased() const { return releasedThisFrame_; }
  // At least one finger is down.
  bool IsHeld() const { return !touches_.empty(); }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // The first finger's point, or the last one seen.
  Vector2 Position() const { return position_; }
  // Every finger down in this frame or lifted in it, in the order they went down.
  const std::vector<TouchState>& FrameTouches() const { return frameTouches_; }
  // Wheel notches of this frame (y: away from the user is positive).
  Vector2 ScrollDelta() const { return scrollDelta_; }

  // ---- gestures ----
  // Answers an id for Unsubscribe (never 0).
  int Subscribe(eGesture kind, Handler handler);
  void Unsubscribe(int id);

  void SetPointerOverUiQuery(std::function<bool(Vector2)> query) { overUi_ = std::move(query); }
  bool IsPointerOverUi(Vector2 screenPoint) const { return overUi_ && overUi_(screenPoint); }

 private:
  struct Touch {
    Vector2 start;
    Vector2 position;
  };
  Vector2 FromWindow(Vector2 p) const { return {p.x, screenHeight_ - p.y}; }
  void Raise(eGesture kind, Vector2 start, Vector2 position, Vector2 delta = {}, float pinch = 0.0f);
  float FingerDistance() const;
  void EndSwipe(Vector2 start, Vector2 at);

  TouchState* FrameTouch(int finger);

  std::map<int, Touch> touches_;
  std::vector<TouchState> frameTouches_;
  Vector2 scrollDelta_;
  std::map<int, std::pair<eGesture, Handler>> handlers_;
  int nextId_ = 1;
  std::function<bool(Vector2)> overUi_;
  Vector2 position_;
  float screenHeight_ = 720.0f;
  float pinchDistance_ = 0.0f;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  bool swiping_ = false;
  bool tapSpoiled_ = false;  // moved too far or a second finger came
  bool pinching_ = false;
};

}  // namespace engine::input
