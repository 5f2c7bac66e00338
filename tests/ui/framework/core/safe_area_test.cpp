// Fitting the menus to a phone's safe area and choosing the canvas's match for its screen,
// with the screen's size, safe area and orientation simulated and frames stepped.
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Camera.h"
#include "platform/render/Screen.h"
#include "tests/ui/DataUIFixture.h"
#include "ui/framework/core/SafeArea.h"
#include "ui/framework/game/VexmoorMenu.h"

namespace zentaro::vexmoor::ui::safe_area_test {
namespace {

using core::ui::iPadCanvasScaler;
using core::ui::SafeAreaFitter;
using engine::eScreenOrientation;
using engine::Screen;

// The fitter tests simulate a screen, step a frame and then read the anchors the fitter wrote to
// the RectTransform on its own object.
class SafeAreaTest : public testing::DataUIFixture {
 protected:
  // Size, safe area and orientation are set through static calls on Screen, so they outlive the
  // test's scene. Without this reset the next test would start on the phone this one simulated.
  ~SafeAreaTest() override { Screen::Reset(); }
  // A phone's screen as the fitter finds it when it is created.
  SafeAreaFitter& Fitter(int width, int height, engine::ScreenRect safe, eScreenOrientation orientation,
                         bool symmetry = false) {
    // The screen is set before the fitter exists, so its first look already finds this phone. The
    // symmetry flag goes in after AddComponent but before the step, in time for the first fit. A
    // second call in one test adds another object to the same scene and moves rect on to it.
    Screen::SetSize(width, height);
    Screen::SimulateSafeArea(safe);
    Screen::SimulateOrientation(orientation);
    engine::GameObject& o = scene.CreateObject("SafeArea");
    o.SetParent(canvas, false);
    rect = &o.AddComponent<engine::ui::RectTransform>();
    auto& fitter = o.AddComponent<SafeAreaFitter>();
    fitter._ensureNotchSymmetry = symmetry;
    driver.Step();
    return fitter;
  }
  // Anchors are fractions of the screen, 0 at the left and bottom and 1 at the right and top. This
  // reads through rect, so a test has to create its fitter first.
  void ExpectAnchors(engine::Vector2 min, engine::Vector2 max) const {
    EXPECT_NEAR(rect->anchorMin.x, min.x, 1e-5f);
    EXPECT_NEAR(rect->anchorMin.y, min.y, 1e-5f);
    EXPECT_NEAR(rect->anchorMax.x, max.x, 1e-5f);
    EXPECT_NEAR(rect->anchorMax.y, max.y, 1e-5f);
  }
  engine::ui::RectTransform* rect = nullptr;
};

// 1125 x 2436 with a 132-pixel notch at the top and a 102-pixel bottom inset.
constexpr engine::ScreenRect kNotchedPortrait{0, 102, 1125, 2436 - 132 - 102};

// The safe rectangle runs from y 102 to 2304, so the top anchor is 2304 / 2436, about 0.946, in
// both cases. Without symmetry the bottom anchor is 102 / 2436, about 0.042; with it the larger
// top inset of 132 is used there too, about 0.054.
TEST_F(SafeAreaTest, APortraitNotchIsMirroredAtTheBottomOnlyWithSymmetry) {
  struct Case {
    bool symmetry;
    float bottomInset;
  };
  for (const Case c : {Case{false, 102}, Case{true, 132}}) {
    Fitter(1125, 2436, kNotchedPortrait, eScreenOrientation::Portrait, c.symmetry);
    ExpectAnchors({0, c.bottomInset / 2436}, {1, (2436.0f - 132) / 2436});
  }
}

// On its side the phone has 132 pixels cut off at the left and 60 at the right. Symmetry widens
// the right inset to 132, so the right anchor is 2304 / 2436 and not 2376 / 2436. The same fitter
// does both fits; one step after the turn is enough.
TEST_F(SafeAreaTest, TurningThePhoneRefitsAtTheNextFrameWithTheLeftInsetAsTheNotch) {
  Fitter(1125, 2436, kNotchedPortrait, eScreenOrientation::Portrait, true);
  Screen::SetSize(2436, 1125);
  Screen::SimulateSafeArea({132, 0, 2436 - 132 - 60, 1125});
  Screen::SimulateOrientation(eScreenOrientation::LandscapeLeft);
  driver.Step();
  ExpectAnchors({132.0f / 2436, 0}, {(2436.0f - 132) / 2436, 1});
}

TEST_F(SafeAreaTest, IgnoringTheVerticalSafeAreaSpansTheFullHeight) {
  Screen::SetSize(1125, 2436);
  Screen::SimulateSafeArea(kNotchedPortrait);
  Screen::SimulateOrientation(eScreenOrientation::Portrait);
  engine::GameObject& o = scene.CreateObject("SafeArea");
  o.SetParent(canvas, false);
  rect = &o.AddComponent<engine::ui::RectTransform>();
  // Set before the first step, so no fit with the vertical insets comes first. The bottom anchor
  // would otherwise be 102 / 2436; the safe area already spans the full width, so x is 0 to 1
  // either way.
  o.AddComponent<SafeAreaFitter>()._ignoreVerticalSafeArea = true;
  driver.Step();
  ExpectAnchors({0, 0}, {1, 1});
}

// The offset is in pixels and is divided by the screen: 20 / 1000 and 40 / 2000 both give 0.02. At
// 800 the left side lands on 0.8 and the right on 1 - 0.8 = 0.2, so the two may cross. At -100
// they would be -0.1 and 1.1, and are held at 0 and 1.
TEST_F(SafeAreaTest, AnOffsetMovesEverySideInAndNeverPastTheEdges) {
  SafeAreaFitter& fitter = Fitter(1000, 2000, {0, 0, 1000, 2000}, eScreenOrientation::Portrait);
  fitter._applyOffset = true;
  fitter._offset = {20, 40};
  driver.Step();
  ExpectAnchors({0.02f, 0.02f}, {0.98f, 0.98f});
  fitter._offset = {800, 40};
  driver.Step();
  EXPECT_NEAR(rect->anchorMin.x, 0.8f, 1e-5f);
  EXPECT_NEAR(rect->anchorMax.x, 0.2f, 1e-5f) << "each side clamped to the screen, not to the other";
  fitter._offset = {-100, 40};
  driver.Step();
  EXPECT_EQ(rect->anchorMin.x, 0.0f);
  EXPECT_EQ(rect->anchorMax.x, 1.0f);
}

TEST_F(SafeAreaTest, OnlyAChangeRefitsAndAResizedWindowIsOne) {
  SafeAreaFitter& fitter = Fitter(1000, 2000, {0, 0, 1000, 2000}, eScreenOrientation::Portrait);
  fitter._applyOffset = true;
  fitter._offset = {20, 40};
  driver.Step();
  // Capturing starts after the earlier fits, so their log lines don't count.
  engine::LogCapture log;
  // As floats, 20.000001 is one step above 20, about 0.0000019 more, and 40.000001 is 40 itself.
  // The values differ, yet by too little to count as a change.
  fitter._offset = {20.000001f, 40.000001f};
  driver.Step(3);
  EXPECT_EQ(log.Count("#SAFE AREA# Safe area changed"), 0u) << "an offset moved by less than 1e-5 px";
  Screen::SetSize(1000, 1600);
  Screen::SimulateSafeArea({0, 0, 1000, 1600});
  driver.Step(3);
  EXPECT_EQ(log.Count("#SAFE AREA# Safe area changed"), 1u) << "one refit, in the next frame only";
  // The offset is still 20 by 40 pixels, but 40 / 1600 is now 0.025.
  ExpectAnchors({0.02f, 0.025f}, {0.98f, 0.975f});
}

// The game's own screen: a menu that keeps the top bar in sight lays its panel below the bar's
// counters, which are drawn over it.
TEST_F(SafeAreaTest, EveryMenuThatShowsTheTopBarLaysItsPanelBelowTheBar) {
  engine::GameObject* root = FromGameScene("ui");
  ASSERT_NE(root, nullptr);
  auto* system = root->GetComponent<VexmoorUISystem>();
  ASSERT_NE(system, nullptr);
  // Its start places the bar and the menus for the screen.
  system->Initialize();
  driver.Step();
  // Searches the whole subtree and returns the first object of that name, or null if there is
  // none.
  const auto named = [](engine::GameObject& under, const std::string& name) -> engine::GameObject* {
    for (auto* rect : under.GetComponentsInChildren<engine::ui::RectTransform>(true))
      if (rect->GetGameObject().Name() == name) return &rect->GetGameObject();
    return nullptr;
  };
  engine::GameObject* bar = named(*root, "TopBar");
  engine::GameObject* money = bar ? named(*bar, "Money") : nullptr;
  ASSERT_NE(money, nullptr);
  // The canvas counts up from the bottom.
  const float barBottom = money->GetComponent<engine::ui::RectTransform>()->WorldRect().y;
  int menus = 0;
  for (VexmoorMenu* menu : root->GetComponentsInChildren<VexmoorMenu>(true)) {
    engine::GameObject* panel = named(menu->GetGameObject(), "Panel");
    // Skips menus that hide the bar, have no Panel, or whose first Panel sits deeper than directly
    // under the menu.
    if (!menu->ShowHeader() || !panel || panel->Parent() != &menu->GetGameObject()) continue;
    ++menus;
    EXPECT_LE(panel->GetComponent<engine::ui::RectTransform>()->WorldRect().YMax(), barBottom)
        << menu->GetGameObject().Name() << " lies under the top bar";
  }
  // Without a lower bound the test would also pass if the loop had skipped every menu.
  EXPECT_GE(menus, 10);
}

// The last fit's anchors are fractions already: an orientation of no known kind keeps them
// as they are rather than dividing them by the screen again.
TEST_F(SafeAreaTest, AnUnknownOrientationKeepsTheLastFit) {
  Fitter(1125, 2436, kNotchedPortrait, eScreenOrientation::Portrait);
  Screen::SimulateOrientation(static_cast<eScreenOrientation>(6));
  // The safe area moves as well: fitted normally it would give 90 / 2436 and 2390 / 2436. The
  // anchors expected below are still those of the first fit.
  Screen::SimulateSafeArea({0, 90, 1125, 2300});
  driver.Step();
  ExpectAnchors({0, 102.0f / 2436}, {1, (2436.0f - 132) / 2436});
}

// The aspect is passed apart from the size, so a row can contradict it. 2048 x 2732 still gives 1
// with an aspect of 0.3, and 1125 x 2436 still gives 0 with 0.9, so for those the size decides.
// For other sizes the aspect does: 0.5625 gives 0 and 0.625 gives 1.
TEST_F(SafeAreaTest, TheScalerMatchesKnownTabletsByHeightAndTallPhonesByWidth) {
  struct Case {
    int width, height;
    float aspect;
    float match;
  };
  const Case cases[] = {
      {1668, 2388, 0.7f, 1}, {1080, 2340, 1080.0f / 2340, 0}, {1125, 2436, 0.9f, 0},
      {1440, 2960, 0.9f, 0}, {2048, 2732, 0.3f, 1},          {1536, 2048, 0.3f, 1},
      {1280, 720, 1280.0f / 720, 1}, {720, 1280, 0.5625f, 0}, {800, 1280, 0.625f, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(iPadCanvasScaler::MatchFor(c.width, c.height, c.aspect), c.match) << c.width << "x" << c.height;
}

TEST_F(SafeAreaTest, TheScalerWaitsForAMainCameraAndSetsItsMatchOnce) {
  Screen::SetSize(1668, 2388);
  engine::GameObject& ui = scene.CreateObject("ScaledUI");
  ui.AddComponent<engine::ui::RectTransform>();
  auto& scaler = ui.AddComponent<engine::ui::CanvasScaler>();
  // 0.5 is neither of the results the scaler is expected to choose, so any write to it shows.
  scaler.matchWidthOrHeight = 0.5f;
  auto& ipad = ui.AddComponent<iPadCanvasScaler>();
  driver.Step(3);
  EXPECT_EQ(scaler.matchWidthOrHeight, 0.5f) << "no camera yet";
  engine::GameObject& cam = scene.CreateObject("Camera");
  cam.SetTag("MainCamera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.pixelWidth = 1668;
  camera.pixelHeight = 2388;
  driver.Step(2);
  EXPECT_EQ(scaler.matchWidthOrHeight, 1.0f);
  EXPECT_TRUE(ipad._isSetup);
  scaler.matchWidthOrHeight = 0.5f;
  driver.Step(2);
  EXPECT_EQ(scaler.matchWidthOrHeight, 0.5f) << "set up once";
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::safe_area_test
