/*
 * Gives each test a fresh engine and scene, with time that passes only when the canvas driver is
 * stepped. Screen, tweens, keyboard and touch input are shared by the whole process, so the
 * fixture resets them around a test to keep one from leaking into the next. A test usually makes a
 * system and menus, adds buttons, taps through the driver, and then reads the counters, sounds or
 * log lines that the helper types collected.
 */
#pragma once
// A canvas scene for the UI kit's tests: an event system with the filtered input module, the
// tween driver, a root canvas on the "UI" layer and helpers to build menus and buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/root/Audio.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasDriver.h"
#include "platform/canvas/Events.h"
#include "platform/canvas/Graphics.h"
#include "platform/engine/Engine.h"
#include "platform/input/Keyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenDriver.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/core/FilteredInput.h"
#include "ui/framework/core/Menu.h"
#include "ui/framework/core/UISystem.h"

namespace zentaro::core::ui::testing {

// A popup that counts its focus hooks.
class TestMenu : public PopupMenu {
 public:
  int gained = 0, lost = 0, ticks = 0;

 protected:
  void GainFocusInternal() override { ++gained; }
  void LoseFocusInternal() override { ++lost; }
  void TickInternal(float) override { ++ticks; }
};

// Notes the names of played sounds in order; the setters do nothing, so it reports full volume and
// no mute whatever a test sets.
struct FakeSound : vexmoor::game::ISoundService {
  std::vector<std::string> played;
  bool IsMuted() const override { return false; }
  void SetIsMuted(bool) override {}
  bool IsSilenced() const override { return false; }
  void SetSilenced(bool) override {}
  float Volume() const override { return 1.0f; }
  void SetVolume(float) override {}
  void PlaySound(std::string_view name) override { played.emplace_back(name); }
};

// The sink writes into this very object through its captured address, so the capture must stay
// where it was built until its destructor removes the sink.
class LogCapture {
 public:
  LogCapture()
      : id_(engine::Log::AddSink([this](engine::eLogLevel, std::string_view text) { lines.emplace_back(text); })) {}
  ~LogCapture() { engine::Log::RemoveSink(id_); }
  // Compares whole lines, so a part of a message is not found.
  bool Has(const std::string& text) const {
    for (const auto& l : lines)
      if (l == text) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  // Declared after lines, so that the list exists before the sink that appends to it is added.
  int id_;
};

class UIFixture : public ::testing::Test {
 protected:
  UIFixture() {
    engine::Screen::Reset();
    engine::ui::SortingLayers::Reset();
    engine::tween::TweenManager::Default().KillAll();
    engine::input::Keyboard::Default().ReleaseAll();
    engine::input::Keyboard::Default().BeginFrame();
    engine::GameObject& es = scene.CreateObject("EventSystem");
    es.AddComponent<engine::ui::EventSystem>();
    input = &es.AddComponent<FilteredInputModule>();
    scene.CreateObject("Tweens").AddComponent<engine::tween::TweenDriver>();
    canvas = &scene.CreateObject("UICanvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    auto& c = canvas->AddComponent<engine::ui::Canvas>();
    c.sortingLayerName = "UI";
  }
  ~UIFixture() override {
    // The body of a destructor runs before the members are destroyed, so running tweens are
    // dropped while the scene objects they may refer to still exist.
    engine::tween::TweenManager::Default().KillAll();
    engine::input::TouchInput::Default().BeginFrame();
    engine::input::TouchInput::Default().BeginFrame();
    engine::input::Keyboard::Default().ReleaseAll();
    engine::input::Keyboard::Default().BeginFrame();
    engine::Screen::Reset();
  }

  // A node at a fixed place (bottom-left corner and size, in its parent's space).
  engine::ui::RectTransform& Node(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                  engine::Vector2 size) {
    engine::GameObject& o = parent.CreateChild(name);
    auto& r = o.AddComponent<engine::ui::RectTransform>();
    // With anchors and pivot at bottom-left, the position is the node's own corner and sizeDelta
    // its full size: {100, 100} with {400, 300} spans 100 to 500 across and 100 to 400 up.
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return r;
  }
  // A full-screen menu, inactive, with a canvas, a group and a panel.
  template <class M = TestMenu>
  M& MakeMenu(const std::string& name) {
    engine::GameObject& o = canvas->CreateChild(name);
    auto& r = o.AddComponent<engine::ui::RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // The anchors already stretch to the parent's corners, so a zero delta means exactly the
    // parent's size.
    r.sizeDelta = {0, 0};
    o.AddComponent<engine::ui::Canvas>();
    o.AddComponent<engine::ui::CanvasGroup>();
    Node(o, name + "Panel", {100, 100}, {400, 300}).GetGameObject().AddComponent<engine::ui::Image>();
    // The object is switched off before the menu component is added, so the menu starts hidden;
    // Initialize is then called by hand.
    o.SetActive(false);
    auto& menu = o.AddComponent<M>();
    menu.Initialize();
    return menu;
  }
  ButtonBase& AddButton(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                        engine::Vector2 size = {100, 60}) {
    auto& node = Node(parent, name, at, size);
    auto& image = node.GetGameObject().AddComponent<engine::ui::Image>();
    auto& b = node.GetGameObject().AddComponent<ButtonBase>();
    // The image and the sound service are set before Initialize, so the button is fully wired when
    // it sets itself up.
    b._background = &image;
    b.soundService = &sound;
    b.Initialize();
    return b;
  }
  UISystem& MakeSystem() {
    engine::GameObject& o = scene.CreateObject("UISystem");
    auto& ui = o.AddComponent<UISystem>();
    ui.InjectDependencies(input);
    return ui;
  }
  // Steps are 1/60 second. Adding 0.5 before the cast rounds to the nearest step, so 0.2 seconds
  // gives 12 steps even if the float product falls just under 12.
  void Seconds(float s) { driver.Step(static_cast<int>(s * 60.0f + 0.5f)); }
  // A player's tap on the control where it is drawn, through the window's input path; fails
  // the test when something else would take it.
  void TapOn(const engine::Component* control) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(driver.Tap(control->GetGameObject())) << driver.LastRefusal();
  }
  std::optional<std::string> Filter() const { return input->clickableObject; }

  // The scene and the driver are built from the engine, so it must stay declared before them;
  // members are made in this order and destroyed in reverse.
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("UI");
  engine::ui::CanvasDriver driver{engine};
  FilteredInputModule* input = nullptr;
  engine::GameObject* canvas = nullptr;
  FakeSound sound;
};

}  // namespace zentaro::core::ui::testing
