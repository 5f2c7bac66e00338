// CAMERA, SCROLL, PARTICLE and the scroll helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasComponents.h"
#include "platform/canvas/Controls.h"
#include "platform/tween/TweenDriver.h"
#include "scripts/usecases/CameraCommands.h"
#include "tests/scripts/CommandFakes.h"

namespace zentaro::txtcommands {
namespace {

using testing::FakeCamera;

// Built on the first call and shared by the whole suite. The process id in the name keeps test
// processes running side by side out of each other's folders.
std::filesystem::path EffectsRoot() {
  static const std::filesystem::path root = [] {
    auto dir = std::filesystem::temp_directory_path() / ("vexmoor-effects-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Effects");
    std::ofstream(dir / "Effects/Sparkle.json")
        << R"({"objects": [{"name": "Sparkle", "components": [{"type": "ParticleSystem"}]}]})";
    return dir;
  }();
  return root;
}

// Each test gets a new scene with the fake camera and a Desk to aim at, while the effects folder
// is shared until the suite ends.
class CameraCommandsTest : public testing::ScriptFixture {
 protected:
  // The argument is evaluated before the base is built, so the effect file exists by the time the
  // engine receives its resources path.
  CameraCommandsTest() : ScriptFixture(EffectsRoot()) {
    camera.journal = &journal;
    container.Bind<cameramanager::ICameraService>().FromInstance(&camera);
    engine::ui::RegisterCanvasComponents(engine.Components(), engine.GetResources());
    scene.CreateObject("Tweens").AddComponent<engine::tween::TweenDriver>();
    // Not at the origin, so a journalled point shows whether the target's position was added:
    // (2,0,4) plus the offset (0,5,0) gives (2,5,4).
    scene.CreateObject("Desk").GetTransform().SetPosition({2, 0, 4});
  }
  // The tween manager is shared by the process, so tweens left running would outlive this scene
  // and its objects.
  ~CameraCommandsTest() override { engine::tween::TweenManager::Default().KillAll(); }
  static void TearDownTestSuite() { std::filesystem::remove_all(EffectsRoot()); }

  // A view 100 units tall over content 1100 tall, at the top, and an element 100 below the top.
  engine::ui::ScrollRect& MakeList() {
    engine::GameObject& view = scene.CreateObject("List");
    auto& viewRect = view.AddComponent<engine::ui::RectTransform>();
    // Anchors and pivots at zero make each position a plain offset from the parent's lower left
    // corner.
    viewRect.anchorMin = viewRect.anchorMax = viewRect.pivot = {0, 0};
    viewRect.sizeDelta = {200, 100};
    auto& list = view.AddComponent<engine::ui::ScrollRect>();
    auto& content = view.CreateChild("Content").AddComponent<engine::ui::RectTransform>();
    content.anchorMin = content.anchorMax = content.pivot = {0, 0};
    content.sizeDelta = {200, 1100};
    // The content's top is at -1000 + 1100 = 100, level with the view's top. The scrollable
    // distance is 1100 - 100 = 1000.
    content.anchoredPosition = {0, -1000};
    auto& row = content.GetGameObject().CreateChild("Row").AddComponent<engine::ui::RectTransform>();
    row.anchorMin = row.anchorMax = row.pivot = {0, 0};
    row.sizeDelta = {200, 50};
    row.anchoredPosition = {0, 950};  // its top at 1000: 100 below the content's top
    list.content = &content;
    return list;
  }

  FakeCamera camera;
  // Lives as long as the test, so a check at the end still finds what an earlier case logged.
  engine::LogCapture log;
};

TEST_F(CameraCommandsTest, CameraActionsAndHowLongTheyHold) {
  struct Case {
    const char* line;
    std::vector<std::string> calls;
    float seconds;  // until the command ends; 0: within the launch
  } cases[] = {
      {"CAMERA ZOOM 0.5 2", {"camera lock", "zoom 0.500000 in 2.000000"}, 2.1f},
      {"CAMERA ZOOM 0.5 2 NO_WAIT", {"camera lock", "zoom 0.500000 in 2.000000"}, 0},
      {"CAMERA CENTER Desk 1 (0,5,0)", {"camera lock", "center (2,5,4) in 1.000000"}, 1.1f},
      // NO_WAIT standing in the time field: the move takes no time.
      {"CAMERA CENTER Desk NO_WAIT", {"camera lock", "center (2,0,4) in 0.000000"}, 0},
      {"CAMERA LOCK Desk", {"camera follows Desk"}, 0},
      {"CAMERA LOCK", {"camera lock"}, 0},
      {"CAMERA UNLOCK", {"camera unlock"}, 0},
      {"CAMERA CENTER Nobody 1", {"camera lock"}, 0},
      {"CAMERA zoom 1", {}, 0},
  };
  for (const auto& c : cases) {
    // The cases share one journal, and each list must match in full.
    journal.lines.clear();
    const float seconds = SecondsToEnd(c.line, 0.05f);
    EXPECT_EQ(journal.lines, c.calls) << c.line;
    // Exactly 0 means the callback ran inside Launch, before a step was counted. Timed cases allow
    // one step either way: 2.1 accepts 2.05, 2.10 and 2.15 but not 2.00, and the -1 of a timeout
    // fails both checks.
    if (c.seconds == 0)
      EXPECT_EQ(seconds, 0.0f) << c.line;
    else
      EXPECT_NEAR(seconds, c.seconds, 0.051f) << c.line;
  }
  // Action names are case-sensitive: lower-case zoom reaches no camera call. A missing target is
  // noticed later, after the camera lock is already journalled.
  EXPECT_TRUE(log.Contains("#TxtCommands# Invalid camera command"));
  EXPECT_TRUE(log.Contains("Command targetable: target not found Nobody"));
}

TEST_F(CameraCommandsTest, ScrollMovesTheViewInItsTime) {
  engine::ui::ScrollRect& list = MakeList();
  // 1 is the top of the content and 0 the bottom.
  EXPECT_NEAR(list.VerticalNormalizedPosition(), 1.0f, 1e-4f);
  EXPECT_NEAR(SecondsToEnd("SCROLL List 0"), 1.0f, 0.051f) << "a second when the line gives none";
  EXPECT_NEAR(list.VerticalNormalizedPosition(), 0.0f, 1e-4f);
  EXPECT_NEAR(SecondsToEnd("SCROLL List 1 0.25"), 0.25f, 0.051f);
  EXPECT_NEAR(list.VerticalNormalizedPosition(), 1.0f, 1e-4f);
  EXPECT_EQ(SecondsToEnd("SCROLL List 0.5 x"), 0.0f) << "a time that is no number jumps at once";
  EXPECT_NEAR(list.VerticalNormalizedPosition(), 0.5f, 1e-4f);

  // An object without a scroll view and a name that matches nothing both end the command inside
  // Launch, so a script is not held up.
  EXPECT_EQ(SecondsToEnd("SCROLL Desk 1"), 0.0f);
  EXPECT_TRUE(log.Contains("#TxtCommands# SCROLL: Desk has no scroll view"));
  EXPECT_EQ(SecondsToEnd("SCROLL Nobody 1"), 0.0f);
}

TEST_F(CameraCommandsTest, ScrollToTargetBringsTheElementsTopToTheViewsTop) {
  engine::ui::ScrollRect& list = MakeList();
  auto* row = engine.Scenes().FindObject("Row")->GetComponent<engine::ui::RectTransform>();
  ScrollRectUtils::ScrollToTarget(list, row);
  // The row's top is 100 below the content's top and 1000 can be scrolled, so the position is 1 -
  // 100 / 1000 = 0.9.
  EXPECT_NEAR(list.VerticalNormalizedPosition(), 0.9f, 1e-4f);

  // Content no taller than its view: nothing to scroll, never a division by nothing.
  list.content->sizeDelta = {200, 100};
  for (int axis : {0, 1, 2}) EXPECT_EQ(ScrollRectUtils::NormalizeScrollDistance(list, axis, 50), 0.0f) << axis;
  // An unknown axis gives the same 0 as content that fits, so the log line is what tells them
  // apart.
  EXPECT_EQ(ScrollRectUtils::NormalizeScrollDistance(list, 3, 50), 0.0f);
  EXPECT_TRUE(log.Contains("no axis 3"));
  // Without a space to transform into, the result is empty bounds, not a crash.
  const Bounds3 none = ScrollRectUtils::TransformBoundsTo(nullptr, *row);
  EXPECT_EQ(none.Size(), (engine::Vector3{}));
}

TEST_F(CameraCommandsTest, ParticlePlaysAnEffectFromTheResourcesAsTheTargetsChild) {
  engine::GameObject& desk = *engine.Scenes().FindObject("Desk");
  txt->Launch("PARTICLE PLAY Effects/Sparkle Desk (0,1,0)", nullptr, "p");
  // The effect is already there when Launch returns, before any frame is stepped.
  ASSERT_EQ(desk.ChildCount(), 1u);
  engine::GameObject& effect = *desk.Child(0);
  // The offset is local to the target; with Desk at (2,0,4) a world position would read
  // differently.
  EXPECT_EQ(effect.GetTransform().LocalPosition(), (engine::Vector3{0, 1, 0}));
  EXPECT_TRUE(effect.GetComponent<engine::ui::ParticleSystem>()->IsPlaying());
  EXPECT_TRUE(txt->IsRunning()) << "it ends a frame later";
  Frames(1);
  EXPECT_FALSE(txt->IsRunning());

  // In turn: a path that climbs out of the resources, an effect that does not exist, a missing
  // target, and an action other than PLAY.
  for (const char* line : {"PARTICLE PLAY ../Effects/Sparkle Desk", "PARTICLE PLAY Effects/None Desk",
                           "PARTICLE PLAY Effects/Sparkle Nobody", "PARTICLE STOP Effects/Sparkle Desk"}) {
    txt->Launch(line, nullptr, "p");
    Frames(1);
    EXPECT_FALSE(txt->IsRunning()) << line;
  }
  // The one child is the effect from the first launch: the refused lines added none and the STOP
  // line did not remove it.
  EXPECT_EQ(desk.ChildCount(), 1u);
  EXPECT_TRUE(log.Contains("PARTICLE: refused the effect path '../Effects/Sparkle'"));
}

}  // namespace
}  // namespace zentaro::txtcommands
