/*
 * Plays a single finger, a wheel and keys by injecting events into the default input devices and
 * stepping the engine, one BeginFrame before each step. Taps and presses on a node first ask for a
 * tap point, then go through the screen-point overloads, and finally compare the input module's
 * count of kept presses with the one taken before. The finger's place and whether it is down
 * persist between calls, so a press can be followed by moves, idle steps and a release.
 */
#include "platform/canvas/CanvasDriver.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasRenderer.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "platform/engine/Engine.h"
#include "platform/input/MouseButtons.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace engine::ui {

namespace {
constexpr int kFinger = 0;

}  // namespace

CanvasDriver::CanvasDriver(Engine& engine, float frameTime) : engine_(engine), frameTime_(frameTime) {}

void CanvasDriver::BeginFrame() {
  input::TouchInput::Default().BeginFrame();
  input::Keyboard::Default().BeginFrame();
  input::MouseButtons::Default().BeginFrame();
}

void CanvasDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    BeginFrame();
    engine_.Step(frameTime_);
  }
}

void CanvasDriver::Press(Vector2 p) {
  BeginFrame();
  // A press while the finger is down lifts it first, at its old place and in the same frame, so
  // the down and up events stay paired.
  if (down_) input::TouchInput::Default().InjectTouchUp(kFinger, finger_);
  finger_ = p;
  down_ = true;
  input::TouchInput::Default().InjectTouchDown(kFinger, p);
  engine_.Step(frameTime_);
}

void CanvasDriver::Move(Vector2 p, int frames) {
  if (!down_) return;
  const Vector2 from = finger_;
  for (int i = 1; i <= frames; ++i) {
    BeginFrame();
    // Measured from the starting point, not the last position, so steps stay even: (100, 0) to
    // (200, 0) in 4 frames visits x = 125, 150, 175, 200. The cast avoids an integer division that
    // would give 0 until the last step.
    finger_ = from + (p - from) * (static_cast<float>(i) / frames);
    input::TouchInput::Default().InjectTouchMove(kFinger, finger_);
    engine_.Step(frameTime_);
  }
}

void CanvasDriver::Release(Vector2 p) {
  if (!down_) return;
  BeginFrame();
  // The finger travels to the release point before it lifts there, within one frame.
  if (p != finger_) input::TouchInput::Default().InjectTouchMove(kFinger, p);
  finger_ = p;
  down_ = false;
  input::TouchInput::Default().InjectTouchUp(kFinger, p);
  engine_.Step(frameTime_);
}

void CanvasDriver::Release() { Release(finger_); }

void CanvasDriver::Wheel(Vector2 p, float notches) {
  BeginFrame();
  input::TouchInput::Default().InjectHover(p);
  input::TouchInput::Default().InjectMouseWheel(notches);
  engine_.Step(frameTime_);
}

void CanvasDriver::Tap(Vector2 p) {
  Press(p);
  Release(p);
}

bool CanvasDriver::Checked(std::string_view what, const TapPoint& at) {
  if (at) {
    lastRefusal_.clear();
    return true;
  }
  lastRefusal_ = "the tap on " + std::string(what) + " was refused: " + at.refusal;
  Log::Warning("#Input# " + lastRefusal_);
  return false;
}

uint64_t CanvasDriver::KeptPresses() const {
  const auto* events = engine_.Scenes().FindObjectOfType<EventSystem>();
  const BaseInputModule* input = events ? events->CurrentInputModule() : nullptr;
  return input ? input->KeptPresses() : 0;
}

// An unchanged count means the press got through. Otherwise Checked gets an empty point, which
// records and logs the refusal.
bool CanvasDriver::Reached(std::string_view what, uint64_t keptBefore) {
  if (KeptPresses() == keptBefore) return true;
  return Checked(what, TapPoint{std::nullopt, "the input was locked while the finger was down"});
}

bool CanvasDriver::Tap(std::string_view name) {
  GameObject* node = FindShown(name);
  // FindShown falls back to an inactive node, so this refusal means that no node has the name at
  // all.
  if (!node) return Checked(name, TapPoint{std::nullopt, "no such node"});
  return Tap(*node);
}

bool CanvasDriver::Press(std::string_view name) {
  GameObject* node = FindShown(name);
  if (!node) return Checked(name, TapPoint{std::nullopt, "no such node"});
  return Press(*node);
}

bool CanvasDriver::Tap(const GameObject& node) {
  // The path is taken before any frame runs, because the tap may destroy the node and Reached
  // still needs its name.
  const std::string what = NodePath(&node);
  const TapPoint at = CanvasTapPoint(engine_.Scenes(), node);
  if (!Checked(what, at)) return false;
  const uint64_t kept = KeptPresses();
  Tap(*at.point);
  return Reached(what, kept);
}

bool CanvasDriver::Press(const GameObject& node) {
  const std::string what = NodePath(&node);
  const TapPoint at = CanvasTapPoint(engine_.Scenes(), node);
  if (!Checked(what, at)) return false;
  const uint64_t kept = KeptPresses();
  Press(*at.point);
  return Reached(what, kept);
}

bool CanvasDriver::TapWorld(const GameObject& object, uint32_t layerMask) {
  const TapPoint at = WorldTapPoint(engine_.Scenes(), object, layerMask);
  if (!Checked(NodePath(&object), at)) return false;
  // Kept presses are not compared here: true means that a point was found and tapped.
  Tap(*at.point);
  return true;
}

bool CanvasDriver::CanTap(std::string_view name) const {
  GameObject* node = FindShown(name);
  return node && CanvasTapPoint(engine_.Scenes(), *node);
}

// The condition is asked before each step and once after the last, so one that already holds costs
// no frame, and maxFrames 3 asks up to 4 times.
bool CanvasDriver::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

void CanvasDriver::PressKey(input::eKey key) {
  BeginFrame();
  input::Keyboard::Default().InjectKeyDown(key);
  engine_.Step(frameTime_);
  BeginFrame();
  input::Keyboard::Default().InjectKeyUp(key);
  engine_.Step(frameTime_);
}

GameObject* CanvasDriver::Find(std::string_view name) const { return FindNode(engine_.Scenes(), name, false); }

GameObject* CanvasDriver::FindShown(std::string_view name) const {
  if (GameObject* shown = FindNode(engine_.Scenes(), name, true)) return shown;
  return Find(name);
}

std::optional<Vector2> CanvasDriver::CentreOf(std::string_view name) const {
  GameObject* node = FindShown(name);
  if (!node || !node->ActiveInHierarchy()) return std::nullopt;
  auto* rect = node->GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  const ScreenRect r = rect->WorldRect();
  return Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

GameObject* CanvasDriver::HitAt(Vector2 p) const {
  auto hits = CanvasRenderer::Raycast(engine_.Scenes(), p);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

std::string CanvasDriver::Label(std::string_view name) const {
  // Find takes the first node of the name even when it is inactive, unlike IsActive and CentreOf,
  // which prefer an active one.
  GameObject* node = Find(name);
  if (!node) return {};
  if (auto* text = node->GetComponent<Text>()) return text->text;
  auto* text = node->GetComponentInChildren<Text>(true);
  return text ? text->text : std::string();
}

bool CanvasDriver::IsActive(std::string_view name) const {
  GameObject* node = FindShown(name);
  return node && node->ActiveInHierarchy();
}

Color CanvasDriver::ColorOf(std::string_view name) const {
  GameObject* node = Find(name);
  auto* graphic = node ? node->GetComponent<Graphic>() : nullptr;
  return graphic ? graphic->color : Color{};
}

float CanvasDriver::SliderValue(std::string_view name) const {
  GameObject* node = Find(name);
  auto* slider = node ? node->GetComponent<Slider>() : nullptr;
  return slider ? slider->Value() : 0.0f;
}

int CanvasDriver::SortOrder(std::string_view name) const {
  GameObject* node = Find(name);
  // Starts at the node itself. The nearest canvas answers with its effective order, which may come
  // from a canvas above it.
  for (GameObject* o = node; o; o = o->Parent())
    if (auto* canvas = o->GetComponent<Canvas>()) return canvas->EffectiveSortingOrder();
  return 0;
}

}  // namespace engine::ui
