/*
 * Keeps two records of the fingers: touches_ holds those down now and drives the gestures, while
 * frameTouches_ also keeps those lifted in this frame for code that polls. The Inject calls update
 * both and tell the handlers through Raise before they return. The swiping_, pinching_ and
 * tapSpoiled_ flags carry a gesture from one call to the next.
 */
#include "platform/input/TouchInput.h"

#include <cmath>

namespace engine::input {

TouchInput& TouchInput::Default() {
  static TouchInput input;
  return input;
}

void TouchInput::BeginFrame() {
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
  scrollDelta_ = {};
  std::erase_if(frameTouches_, [](const TouchState& t) { return t.released; });
  for (TouchState& t : frameTouches_) t.pressed = false;
}

// Passes over lifted entries, since a finger that goes up and down again within one frame has two:
// the lifted one and the live one.
TouchState* TouchInput::FrameTouch(int finger) {
  for (TouchState& t : frameTouches_)
    if (t.finger == finger && !t.released) return &t;
  return nullptr;
}

int TouchInput::Subscribe(eGesture kind, Handler handler) {
  int id = nextId_++;
  handlers_[id] = {kind, std::move(handler)};
  return id;
}

void TouchInput::Unsubscribe(int id) { handlers_.erase(id); }

// Handlers are told in the order they subscribed, as ids only grow and the map sorts by them.
void TouchInput::Raise(eGesture kind, Vector2 start, Vector2 position, Vector2 delta, float pinch) {
  Gesture g{kind, start, position, delta, pinch, TouchCount()};
  // A copy: handlers may (un)subscribe while told.
  std::vector<Handler> targets;
  for (const auto& [id, entry] : handlers_)
    if (entry.first == kind) targets.push_back(entry.second);
  for (const auto& h : targets) h(g);
}

float TouchInput::FingerDistance() const {
  if (touches_.size() < 2) return 0.0f;
  auto it = touches_.begin();
  Vector2 a = it->second.position;
  Vector2 b = (++it)->second.position;
  return Vector2::Distance(a, b);
}

void TouchInput::EndSwipe(Vector2 start, Vector2 at) {
  if (!swiping_) return;
  swiping_ = false;
  Raise(eGesture::SwipeEnd, start, at);
}

void TouchInput::InjectTouchDown(int finger, Vector2 p) {
  if (touches_.count(finger)) return;
  frameTouches_.push_back({finger, p, true, false});
  if (touches_.empty()) {
    pressedThisFrame_ = true;
    tapSpoiled_ = false;
    position_ = p;
  } else {
    tapSpoiled_ = true;
    const Touch& first = touches_.begin()->second;
    // A swipe under way ends at the first finger's last point, before the new finger is counted.
    EndSwipe(first.start, first.position);
  }
  touches_[finger] = {p, p};
  if (touches_.size() == 2) {
    pinching_ = true;
    pinchDistance_ = FingerDistance();
  }
}

void TouchInput::InjectTouchMove(int finger, Vector2 p) {
  auto it = touches_.find(finger);
  if (it == touches_.end()) return;
  Vector2 previous = it->second.position;
  it->second.position = p;
  if (TouchState* t = FrameTouch(finger)) t->position = p;
  if (it == touches_.begin()) position_ = p;
  if (touches_.size() >= 2) {
    float distance = FingerDistance();
    float change = distance - pinchDistance_;
    pinchDistance_ = distance;
    if (change == 0.0f) return;
    Raise(eGesture::Pinch, it->second.start, p);
    Raise(change > 0 ? eGesture::PinchOut : eGesture::PinchIn, it->second.start, p, {}, std::fabs(change));
    return;
  }
  // Press at x 0, then move to 6 and 12: the first move raises nothing, the second raises
  // SwipeStart with a delta of 12. After a pinch, tapSpoiled_ keeps the finger left over from
  // starting a swipe.
  if (!swiping_ && !tapSpoiled_ && Vector2::Distance(it->second.start, p) >= kMoveThreshold) {
    swiping_ = true;
    tapSpoiled_ = true;
    Raise(eGesture::SwipeStart, it->second.start, p, p - it->second.start);
    return;
  }
  if (swiping_) Raise(eGesture::Swipe, it->second.start, p, p - previous);
}

void TouchInput::InjectTouchUp(int finger, Vector2 p) {
  auto it = touches_.find(finger);
  if (it == touches_.end()) return;
  Vector2 previous = it->second.position;
  it->second.position = p;
  if (TouchState* t = FrameTouch(finger)) {
    t->position = p;
    t->released = true;
  }
  Vector2 start = it->second.start;
  if (pinching_) {
    pinching_ = false;
    // Removed before PinchEnd is raised, so its touchCount covers the fingers still down; SwipeEnd
    // below still counts the lifted one.
    touches_.erase(it);
    Raise(eGesture::PinchEnd, start, p);
  } else {
    if (swiping_) {
      // Covers the travel since the last move, so the deltas add up to the whole path.
      if (p != previous) Raise(eGesture::Swipe, start, p, p - previous);
      EndSwipe(start, p);
    }
    touches_.erase(it);
  }
  position_ = touches_.empty() ? p : touches_.begin()->second.position;
  if (!touches_.empty()) return;
  releasedThisFrame_ = true;
  bool tap = !tapSpoiled_ && Vector2::Distance(start, p) < kMoveThreshold;
  tapSpoiled_ = false;
  if (tap) Raise(eGesture::SimpleTap, start, p);
}

void TouchInput::InjectHover(Vector2 screenPoint) {
  if (touches_.empty()) position_ = screenPoint;
}

void TouchInput::InjectMouseWheel(float notches) {
  if (notches == 0.0f) return;
  scrollDelta_.y += notches;
  Raise(eGesture::Pinch, position_, position_);
  // Half a notch towards the user (-0.5) gives PinchIn with a deltaPinch of 150.
  Raise(notches > 0 ? eGesture::PinchOut : eGesture::PinchIn, position_, position_, {},
        std::fabs(notches) * kWheelPinchPixels);
  Raise(eGesture::PinchEnd, position_, position_);
}

}  // namespace engine::input
