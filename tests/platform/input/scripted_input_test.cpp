#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"

namespace engine::input {
namespace {

constexpr float kFrame = 0.25f;

struct Rig : ::testing::Test {
  Engine engine{EngineOptions(std::make_shared<ManualClock>())};
  Keyboard keys;
  MouseButtons buttons;
  ScriptedInput* script = nullptr;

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
  void Frame() {
    keys.BeginFrame();
    buttons.BeginFrame();
    engine.Step(kFrame);
  }
};

TEST_F(Rig, EachStepGoesDownWhenItsTimeComesAndUpOnTheNextFrameInTimeOrder) {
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
  Load(R"({"loop": 1, "steps": [{"at": 0.25, "key": "D"}, {"at": 0.5, "key": "Q"}, {"at": 0.5, "mouseButton": 7}]})");
  EXPECT_EQ(script->steps.size(), 1u);
  int presses = 0;
  for (int i = 0; i < 12; ++i) {
    Frame();
    presses += keys.GetKeyDown(eKey::D) ? 1 : 0;
  }
  EXPECT_EQ(presses, 3) << "once a second for three seconds";
}

TEST(MouseButtons, OnlyTheThreeButtonsAreKeptAndAReleaseNeedsAPress) {
  MouseButtons buttons;
  buttons.InjectButtonUp(0);
  EXPECT_FALSE(buttons.GetButtonUp(0));
  buttons.InjectButtonDown(3);
  buttons.InjectButtonDown(-1);
  EXPECT_FALSE(buttons.GetButton(3));
  buttons.InjectButtonDown(2);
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
