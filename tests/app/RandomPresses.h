#pragma once
// Presses at random what a player could press, from a seeded source, through the tap harness:
//
//   RandomPresses presses(run, seed);
//   for (...) { presses.PressOne(); run.Seconds(0.5f); }
//   if (presses.SecondsRefused(now) > 60) ...   // the game left the player nothing to press
//
// Each press is, at random, one of the controls drawn now (a button, a toggle, a tab: anything
// that takes a press, pressed where it is drawn and only when nothing covers it), an object of
// the bureau that answers taps (a zone or a case scene, where the camera shows it), or a raw
// point of the screen (a finger can land anywhere; nothing is checked). While a script keeps
// the taps for one thing (a tutorial's hand, a dialog's line) that thing is pressed half the
// time, as a player follows the hand. A press "goes" when the harness lets something take it.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Events.h"
#include "platform/canvas/Taps.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/app/RunningGame.h"
#include "ui/framework/core/FilteredInput.h"

namespace vexmoor_testing {

class RandomPresses {
 public:
  RandomPresses(RunningGame& run, uint32_t seed) : run_(run), random_(seed) {}

  // One press; what it went to ("" when it went nowhere).
  std::string PressOne(double gameSeconds) {
    const int kind = Pick(10);
    std::string went;
    // A player follows the hand of a script that keeps the taps for one thing, most times.
    if (engine::GameObject* kept = KeptFor(); kept && kind < 5) went = PressKept(*kept);
    else if (kind < 6) went = PressAControl();
    else if (kind < 8) went = PressAnObjectOfTheBureau();
    else PressAPoint();
    if (!went.empty()) lastWent_ = gameSeconds;
    ++presses_;
    return went;
  }
  // Game seconds since a control or an object last took a press.
  double SecondsRefused(double gameSeconds) const { return gameSeconds - lastWent_; }
  void Restarted(double gameSeconds) { lastWent_ = gameSeconds; }
  int Presses() const { return presses_; }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  static bool TakesPresses(engine::GameObject& node) {
    for (engine::Component* c : node.AllComponents())
      if (dynamic_cast<engine::ui::IPointerDownHandler*>(c) || dynamic_cast<engine::ui::IPointerClickHandler*>(c))
        return true;
    return false;
  }

  // What a script keeps the taps for now, when it is something to press.
  engine::GameObject* KeptFor() const {
    auto* input = run_.engine.Scenes().FindObjectOfType<zentaro::core::ui::FilteredInputModule>();
    if (!input || !input->isFilterEnabled() || *input->clickableObject == zentaro::core::ui::InputConstants::LOCK_ALL_FILTER)
      return nullptr;
    return engine::ui::FindNode(run_.engine.Scenes(), *input->clickableObject, true);
  }

  std::string PressKept(engine::GameObject& kept) {
    const bool pressed = kept.GetComponent<engine::ui::RectTransform>()
                             ? run_.driver.Tap(kept)
                             : run_.driver.TapWorld(kept, engine::physics::LayerMask({"Gameplay"}));
    return pressed ? engine::ui::NodePath(&kept) : std::string();
  }

  std::string PressAControl() {
    std::vector<engine::GameObject*> controls;
    for (engine::Scene* scene : run_.engine.Scenes().LoadedScenes())
      for (engine::GameObject* root : scene->RootObjects())
        for (auto* rect : root->GetComponentsInChildren<engine::ui::RectTransform>(false))
          if (TakesPresses(rect->GetGameObject())) controls.push_back(&rect->GetGameObject());
    // Drawn where a finger reaches it: finding where every control is drawn at each press would
    // cost more than the game, so a few are tried at random; the harness refuses one covered.
    for (int tries = 0; tries < 6 && !controls.empty(); ++tries) {
      const size_t at = static_cast<size_t>(Pick(static_cast<int>(controls.size())));
      engine::GameObject* chosen = controls[at];
      const std::string path = engine::ui::NodePath(chosen);
      if (run_.driver.Tap(*chosen)) return path;
      controls[at] = controls.back();
      controls.pop_back();
    }
    return {};
  }

  std::string PressAnObjectOfTheBureau() {
    const uint32_t gameplay = engine::physics::LayerMask({"Gameplay"});
    std::vector<engine::GameObject*> objects;
    for (engine::Scene* scene : run_.engine.Scenes().LoadedScenes())
      for (engine::GameObject* root : scene->RootObjects())
        for (auto* box : root->GetComponentsInChildren<engine::physics::BoxCollider>(false))
          if (((1u << box->GetGameObject().Layer()) & gameplay) != 0 && box->Participates())
            objects.push_back(&box->GetGameObject());
    if (objects.empty()) return {};
    engine::GameObject* chosen = objects[static_cast<size_t>(Pick(static_cast<int>(objects.size())))];
    // A script that keeps the taps for one object lets nothing else of the bureau answer.
    auto* input = run_.engine.Scenes().FindObjectOfType<zentaro::core::ui::FilteredInputModule>();
    if (input && input->isFilterEnabled()) {
      bool named = false;
      for (const engine::GameObject* o = chosen; o && !named; o = o->Parent()) named = o->Name() == *input->clickableObject;
      if (!named) return {};
    }
    return run_.driver.TapWorld(*chosen, gameplay) ? engine::ui::NodePath(chosen) : std::string();
  }

  void PressAPoint() {
    const float x = std::uniform_real_distribution<float>(0.0f, static_cast<float>(engine::Screen::Width()))(random_);
    const float y = std::uniform_real_distribution<float>(0.0f, static_cast<float>(engine::Screen::Height()))(random_);
    run_.driver.Tap(engine::Vector2{x, y});
  }

  RunningGame& run_;
  std::mt19937 random_;
  double lastWent_ = 0.0;
  int presses_ = 0;
};

}  // namespace vexmoor_testing
