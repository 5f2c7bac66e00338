/*
 * Plays JSON timetables of input steps through a ScriptedInput component and reads the outcome
 * from key, mouse-button and touch state, from canvas widgets and from the log. Time advances by
 * fixed amounts handed to engine.Step, so the frame on which a step falls due is known exactly. On
 * each frame the devices begin first and the engine steps second, which leaves the edges a script
 * raises readable until the next frame. The last test drives MouseButtons directly and pins the
 * press and release rules the timetable tests lean on.
 */
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas/CanvasComponents.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"

namespace engine::input {
namespace {

// A quarter is exact in binary, so the running time meets step times such as 0.25 and 0.5 with no
// rounding error that could push a step one frame later.
constexpr float kFrame = 0.25f;

// The script pointer is borrowed from the loaded scene and stays null until Load succeeds. Keys
// and buttons belong to the rig, so no test sees input left by another.
struct Rig : ::testing::Test {
  Engine engine{EngineOptions(std::make_shared<ManualClock>())};
  Keyboard keys;
  MouseButtons buttons;
  ScriptedInput* script = nullptr;

  // Takes the component's fields as a JSON object and splices it into a one-object scene.
  // Component types are registered before the scene is added because the scene names them by text.
  // The ASSERT lines leave this helper only, not the test that called it.
  void Load(const std::string& fields) {
    RegisterInputComponents(engine.Components());
    auto data = ParseSceneData(R"({"objects": [{"name": "S", "components": [{"type": "ScriptedInput", "fields": )" +
                                   fields + "}]}]}",
                               "test");
    ASSERT_TRUE(data);
    engine.Scenes().AddScene("Scripted", *data, eLoadSceneMode::Single);
    script = engine.Scenes().FindObjectOfType<ScriptedInput>();
    ASSERT_NE(script, nullptr);
    script->SetDevices(keys, buttons);
  }
  // BeginFrame drops the down and up edges of the previous frame, then Step lets the script raise
  // new ones. In the other order the new edges would be gone before a test could read them.
  void Frame() {
    keys.BeginFrame();
    buttons.BeginFrame();
    engine.Step(kFrame);
  }
};

TEST_F(Rig, EachStepGoesDownWhenItsTimeComesAndUpOnTheNextFrameInTimeOrder) {
  // The steps are listed out of time order on purpose: A at 0.25 must still play before the two at
  // 0.5, which go down together on the second frame.
  Load(R"({"steps": [{"at": 0.5, "mouseButton": 1}, {"at": 0.25, "key": "A"}, {"at": 0.5, "key": "3"}]})");
  Frame();  // 0.25
  EXPECT_TRUE(keys.GetKeyDown(eKey::A));
  EXPECT_FALSE(buttons.GetButton(1));
  Frame();  // 0.5
  EXPECT_TRUE(keys.GetKeyUp(eKey::A));
  EXPECT_TRUE(buttons.GetButtonDown(1));
  EXPECT_TRUE(keys.GetKeyDown(eKey::Alpha3));
  Frame();
  EXPECT_TRUE(buttons.GetButtonUp(1)) << "a click is its release";
  EXPECT_FALSE(buttons.GetButton(1));
  Frame();
  EXPECT_FALSE(keys.GetKey(eKey::Alpha3));
  EXPECT_FALSE(keys.GetKeyDown(eKey::A)) << "a timetable without a loop plays once";
}

TEST_F(Rig, ALoopPlaysTheTimetableAgainAndUnknownStepsAreLeftOut) {
  // Only the D step survives loading. Twelve frames of 0.25 make three seconds, so D goes down at
  // 0.25, 1.25 and 2.25.
  Load(R"({"loop": 1, "steps": [{"at": 0.25, "key": "D"}, {"at": 0.5, "key": "Q"}, {"at": 0.5, "mouseButton": 7}]})");
  EXPECT_EQ(script->steps.size(), 1u);
  int presses = 0;
  for (int i = 0; i < 12; ++i) {
    Frame();
    presses += keys.GetKeyDown(eKey::D) ? 1 : 0;
  }
  EXPECT_EQ(presses, 3) << "once a second for three seconds";
}

// A script's finger taps a canvas node where it is drawn, only when a player could, and
// drags from one node to another; a gesture waits for the one before it.
TEST(ScriptedFinger, TapsWhereANodeIsDrawnAndDragsToAnotherOneGestureAtATime) {
  Engine engine{EngineOptions(std::make_shared<ManualClock>())};
  RegisterInputComponents(engine.Components());
  ui::RegisterCanvasComponents(engine.Components(), engine.GetResources());
  // Builds one node as JSON but leaves its outer brace open, so the caller can append children
  // before closing it. Anchors and pivot are all zero, which makes x, y, w and h the node's
  // rectangle directly. Extra components in "more" must start with a comma, since they follow the
  // Image.
  auto node = [](const char* name, int x, int y, int w, int h, const std::string& more = "") {
    return std::string(R"({"id": ")") + name + R"(", "name": ")" + name +
           R"(", "components": [{"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0},
           "pivot": {"x": 0, "y": 0}, "anchoredPosition": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
           R"(}, "sizeDelta": {"x": )" + std::to_string(w) + R"(, "y": )" + std::to_string(h) + R"(}}}, {"type": "Image"})" + more + "]";
  };
  // Cover spans x 150 to 350 and y 0 to 100, so it lies over the whole of Hidden and blocks it
  // with nothing but an Image. View ends at y 400 and Far begins at 500, so a finger going from
  // one to the other rises by at least 100, the distance the content is later checked against.
  const std::string text = R"({"objects": [
    {"name": "S", "components": [{"type": "ScriptedInput", "fields": {"steps": [
      {"at": 0.1, "tap": "Go"}, {"at": 0.1, "drag": "View", "to": "Far", "frames": 4}, {"at": 0.2, "tap": "Hidden"},
      {"at": 0.3, "tap": "Nowhere"}, {"at": 0.3, "drag": "Go"}]}}]},
    {"name": "Events", "components": [{"type": "EventSystem"}, {"type": "StandaloneInputModule"}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [)" +
                           node("Go", 0, 0, 100, 50, R"(, {"type": "Button"})") + "}," +
                           node("Hidden", 200, 0, 100, 50, R"(, {"type": "Button"})") + "}," +
                           node("Cover", 150, 0, 200, 100) + "}," +
                           node("View", 0, 200, 200, 200, R"(, {"type": "Mask"}, {"type": "ScrollRect", "fields": {"content": {"$ref": "Content"}, "horizontal": false}})") +
                           R"(, "children": [)" + node("Content", 0, -400, 200, 600) + "}]}," + node("Far", 0, 500, 50, 50) +
                           "}]}]}";
  auto data = ParseSceneData(text, "test");
  ASSERT_TRUE(data);
  std::vector<std::string> logged;
  // Added before the scene so that messages written while it loads are caught too. The sink writes
  // into a local vector and has to be removed before that vector goes.
  const int sink = Log::AddSink([&](eLogLevel, std::string_view line) { logged.emplace_back(line); });
  engine.Scenes().AddScene("Scripted", *data, eLoadSceneMode::Single);
  int goClicks = 0, hiddenClicks = 0;
  engine.Scenes().FindObject("Go")->GetComponent<ui::Button>()->onClick.AddListener([&] { ++goClicks; });
  engine.Scenes().FindObject("Hidden")->GetComponent<ui::Button>()->onClick.AddListener([&] { ++hiddenClicks; });
  auto* content = engine.Scenes().FindObject("Content")->GetComponent<ui::RectTransform>();
  // Forty steps of 0.05 give two seconds, well past the last step at 0.3, leaving time for
  // gestures that had to wait their turn.
  for (int i = 0; i < 40; ++i) {
    TouchInput::Default().BeginFrame();
    engine.Step(0.05f);
  }
  Log::RemoveSink(sink);
  // The default TouchInput is shared and outlives this test, so edges from the last frame are run
  // off here.
  TouchInput::Default().BeginFrame();
  TouchInput::Default().BeginFrame();
  EXPECT_EQ(goClicks, 1);
  EXPECT_EQ(hiddenClicks, 0) << "covered: a player couldn't press it";
  // The drag waited for the tap, then carried the content up from the view to the far node.
  EXPECT_GT(content->anchoredPosition.y, -400.0f + 100.0f);
  // Matches whole lines, so the wording of each message is checked as well.
  auto has = [&](const std::string& line) { return std::find(logged.begin(), logged.end(), line) != logged.end(); };
  EXPECT_TRUE(has("#Input# Scripted tap on Go"));
  EXPECT_TRUE(has("#Input# Scripted drag of View to Far"));
  EXPECT_TRUE(has("#Input# Scripted tap on Hidden refused: covered by Canvas/Cover"));
  EXPECT_TRUE(has("#Input# Scripted tap on Nowhere refused: no such node"));
  EXPECT_TRUE(has("#Input# test: a scripted drag wants a node and a \"to\" node"));
}

TEST(MouseButtons, OnlyTheThreeButtonsAreKeptAndAReleaseNeedsAPress) {
  MouseButtons buttons;
  buttons.InjectButtonUp(0);
  EXPECT_FALSE(buttons.GetButtonUp(0));
  buttons.InjectButtonDown(3);
  buttons.InjectButtonDown(-1);
  EXPECT_FALSE(buttons.GetButton(3));
  buttons.InjectButtonDown(2);
  // A second down without a release between is harmless: the button still counts as pressed once
  // and needs one release.
  buttons.InjectButtonDown(2);
  EXPECT_TRUE(buttons.GetButtonDown(2));
  buttons.BeginFrame();
  EXPECT_FALSE(buttons.GetButtonDown(2));
  EXPECT_TRUE(buttons.GetButton(2));
  buttons.InjectButtonUp(2);
  EXPECT_TRUE(buttons.GetButtonUp(2));
}

}  // namespace
}  // namespace engine::input
