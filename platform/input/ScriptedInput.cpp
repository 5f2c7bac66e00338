/*
 * Turns scene-file entries into time-ordered steps and plays them into the input devices. Update
 * first releases what the previous update pressed, then moves the gesture under way, then takes
 * the steps whose time has come. Key and button steps last from one update to the next, while a
 * gesture keeps its own state over several updates and holds back the steps behind it.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Taps.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace engine::input {

namespace {
// The primary pointer, as the mouse is.
constexpr int kScriptFinger = 0;
constexpr std::array<std::pair<std::string_view, eKey>, 18> kKeyNames{{
    {"Escape", eKey::Escape}, {"Return", eKey::Return}, {"Space", eKey::Space}, {"Plus", eKey::Plus},
    {"Minus", eKey::Minus},   {"Left", eKey::Left},     {"Right", eKey::Right}, {"Up", eKey::Up},
    {"Down", eKey::Down},     {"A", eKey::A},           {"D", eKey::D},         {"1", eKey::Alpha1},
    {"2", eKey::Alpha2},      {"3", eKey::Alpha3},      {"F5", eKey::F5},
    {"F6", eKey::F6},         {"F7", eKey::F7},         {"F8", eKey::F8},
}};

std::string_view NameOf(eKey key) {
  for (const auto& [name, k] : kKeyNames)
    if (k == key) return name;
  return "?";
}
}  // namespace

// The match is exact, case included: "a" finds nothing, and the digit keys are "1" to "3", not
// "Alpha1".
std::optional<eKey> KeyByName(std::string_view name) {
  for (const auto& [n, key] : kKeyNames)
    if (n == name) return key;
  return std::nullopt;
}

void ScriptedInput::Press(const ScriptedPress& step, bool down) {
  if (step.key) {
    if (down) {
      keys_->InjectKeyDown(*step.key);
      Log::Info("#Input# Scripted key " + std::string(NameOf(*step.key)));
    } else {
      keys_->InjectKeyUp(*step.key);
    }
  } else if (step.mouseButton >= 0) {
    if (down) {
      buttons_->InjectButtonDown(step.mouseButton);
      Log::Info("#Input# Scripted mouse button " + std::to_string(step.mouseButton));
    } else {
      buttons_->InjectButtonUp(step.mouseButton);
    }
  }
}

bool ScriptedInput::StartGesture(const ScriptedPress& step) {
  const SceneManager& scenes = GetSceneManager();
  GameObject* node = ui::FindNode(scenes, step.node, true);
  const ui::TapPoint at = node ? ui::CanvasTapPoint(scenes, *node) : ui::TapPoint{std::nullopt, "no such node"};
  if (!at) {
    Log::Warning("#Input# Scripted " + std::string(step.dragTo.empty() ? "tap on " : "drag of ") + step.node +
                 " refused: " + at.refusal);
    return false;
  }
  Gesture g;
  // For a tap all three points stay equal and frames stays 0, so the next MoveGesture lifts the
  // finger at once without a move.
  g.from = g.to = g.at = *at.point;
  if (!step.dragTo.empty()) {
    GameObject* target = ui::FindNode(scenes, step.dragTo, true);
    auto* rect = target ? target->GetComponent<ui::RectTransform>() : nullptr;
    if (!rect || !target->ActiveInHierarchy()) {
      Log::Warning("#Input# Scripted drag of " + step.node + " refused: no shown node " + step.dragTo);
      return false;
    }
    const ScreenRect r = rect->WorldRect();
    g.to = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // At least one move, so a drag given 0 or fewer frames still travels to the target before the
    // lift.
    g.frames = std::max(1, step.frames);
  }
  Log::Info("#Input# Scripted " + std::string(step.dragTo.empty() ? "tap on " + step.node
                                                                   : "drag of " + step.node + " to " + step.dragTo));
  // Touching down comes after both checks, so a refused drag leaves no finger down.
  touch_->InjectTouchDown(kScriptFinger, g.from);
  gesture_ = g;
  return true;
}

void ScriptedInput::MoveGesture() {
  Gesture& g = *gesture_;
  if (g.frame < g.frames) {
    ++g.frame;
    // Worked out from the start each time, so rounding doesn't add up: from x 100 to 300 over 10
    // frames, the third move is at 160. The lift follows one update after the tenth.
    g.at = g.from + (g.to - g.from) * (static_cast<float>(g.frame) / static_cast<float>(g.frames));
    touch_->InjectTouchMove(kScriptFinger, g.at);
    return;
  }
  touch_->InjectTouchUp(kScriptFinger, g.to);
  gesture_.reset();
}

void ScriptedInput::Update(float deltaTime) {
  // Released before new presses go in, as the devices ignore a press of something already held: a
  // key due in two updates running goes up and down again.
  for (const ScriptedPress& step : held_) Press(step, false);
  held_.clear();
  if (gesture_) MoveGesture();
  clock_ += deltaTime;
  // Restarts only when every step has been taken and no gesture plays. Subtracting the loop keeps
  // the overshoot: with a loop of 10, a clock of 10.02 goes on from 0.02.
  if (loop > 0 && next_ >= steps.size() && clock_ >= loop && !gesture_) {
    clock_ -= loop;
    next_ = 0;
  }
  while (next_ < steps.size() && steps[next_].at <= clock_) {
    const ScriptedPress& step = steps[next_];
    if (step.IsGesture()) {
      // Leaves next_ where it is, so the same step is tried again next update, and later steps,
      // key presses included, wait behind it.
      if (gesture_) break;
      StartGesture(step);
    } else {
      Press(step, true);
      held_.push_back(step);
    }
    ++next_;
  }
}

void RegisterInputComponents(ComponentRegistry& registry) {
  registry.Register<ScriptedInput>("ScriptedInput", [](ScriptedInput& s, const FieldReader& f) {
    f.Read("loop", s.loop);
    const nlohmann::json& fields = f.Fields();
    if (!fields.contains("steps") || !fields["steps"].is_array()) return;
    for (const nlohmann::json& item : fields["steps"]) {
      if (!item.is_object()) continue;
      ScriptedPress step;
      step.at = item.value("at", 0.0);
      // An entry naming several kinds counts as one: key first, then drag, tap and mouseButton.
      if (item.contains("key")) {
        const std::string name = item["key"].is_string() ? item["key"].get<std::string>() : std::string();
        step.key = KeyByName(name);
        if (!step.key) {
          Log::Error("#Input# " + f.Source() + ": no key named '" + name + "'");
          continue;
        }
      } else if (item.contains("tap") || item.contains("drag")) {
        const bool drag = item.contains("drag");
        const nlohmann::json& node = drag ? item["drag"] : item["tap"];
        step.node = node.is_string() ? node.get<std::string>() : std::string();
        if (drag) step.dragTo = item.contains("to") && item["to"].is_string() ? item["to"].get<std::string>() : std::string();
        step.frames = item.value("frames", step.frames);
        if (step.node.empty() || (drag && step.dragTo.empty())) {
          Log::Error("#Input# " + f.Source() + ": a scripted " + (drag ? "drag wants a node and a \"to\" node" : "tap wants a node"));
          continue;
        }
      } else if (item.contains("mouseButton")) {
        step.mouseButton = FieldReader::Convert<int>(item["mouseButton"]);
        if (step.mouseButton < 0 || step.mouseButton >= MouseButtons::kCount) {
          Log::Error("#Input# " + f.Source() + ": no mouse button " + std::to_string(step.mouseButton));
          continue;
        }
      } else {
        continue;
      }
      s.steps.push_back(step);
    }
    // Update stops at the first step still to come, so the list must be in time order; a stable
    // sort keeps file order for equal times.
    std::stable_sort(s.steps.begin(), s.steps.end(),
                     [](const ScriptedPress& a, const ScriptedPress& b) { return a.at < b.at; });
  });
}

}  // namespace engine::input
