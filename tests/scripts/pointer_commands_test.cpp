// POINT and CLICK over a hand adapter that places when told: what they ask of the camera, the
// hands and the filter, in order, and what happens when targets are missing, events come
// early or hands call back late.
#include <gtest/gtest.h>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Controls.h"
#include "scripts/usecases/PointerCommands.h"
#include "tests/scripts/CommandFakes.h"

namespace zentaro::txtcommands {
namespace {

using testing::FakeCamera;
using testing::FakePointers;

class PointerCommandsTest : public testing::ScriptFixture {
 protected:
  PointerCommandsTest() {
    camera.journal = pointers.journal = &journal;
    select.journal = &journal;
    container.Bind<cameramanager::ICameraService>().FromInstance(&camera);
    container.Bind<IPointerServiceAdapter>().FromInstance(&pointers);
    // A button in a scroll list, and a crate in the bureau.
    engine::GameObject& list = scene.CreateObject("List");
    list.AddComponent<engine::ui::RectTransform>();
    scroll = &list.AddComponent<engine::ui::ScrollRect>();
    list.CreateChild("BuildButton").AddComponent<engine::ui::RectTransform>();
    scene.CreateObject("Crate").GetTransform().SetPosition({1, 2, 3});
  }
  // Launches and answers whether it ended; `ended` follows it afterwards.
  void Run(const std::string& text) {
    ended = false;
    journal.lines.clear();
    txt->Launch(text, [this] { ended = true; }, "test");
  }
  FakeCamera camera;
  FakePointers pointers;
  engine::ui::ScrollRect* scroll = nullptr;
  bool ended = false;
  engine::LogCapture log;
};

TEST_F(PointerCommandsTest, ClickLocksTheCameraPointsNarrowsWaitsLocksAllAndHidesInThatOrder) {
  Run("CLICK BuildButton UI/BUTTON_CLICKED/BuildButton");
  EXPECT_FALSE(scroll->Enabled()) << "the list can't scroll the button away under the hand";
  pointers.Place();
  Frames(1);
  Events().SendEvent("UI/BUTTON_CLICKED/ShopButton");
  Events().SendEvent("ON_BUTTON_CLICKED");
  Frames(2);
  EXPECT_FALSE(ended);
  Events().SendEvent("UI/BUTTON_CLICKED/BuildButton");
  Frames(1);
  EXPECT_FALSE(ended) << "waits for the hand to go";
  pointers.Hide();
  Frames(1);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(scroll->Enabled());
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"filter lock-all", "camera lock", "hand on BuildButton (0,0,0) type 0",
                                                     "filter BuildButton", "filter lock-all", "hide hands"}));
}

TEST_F(PointerCommandsTest, ClickFieldsAsWritten) {
  struct Case {
    const char* line;
    const char* hand;  // empty: no hand
    const char* event;
  } cases[] = {
      {"CLICK BuildButton e P (10,20,0) 1", "hand on BuildButton (10,20,0) type 1", "e"},
      {"CLICK BuildButton e NO_POINTER", "", "e"},
      {"CLICK BuildButton", "hand on BuildButton (0,0,0) type 0", "BuildButton"},
      {"CLICK BuildButton e FOLLOW (1,1,1)", "hand on BuildButton (1,1,0) type 0", "e"},
      {"CLICK Crate e P (0,1,0) 0 FOLLOW", "hand follows Crate (0,1,0)", "e"},
      {"CLICK Crate e P (0,1,0)", "hand at Crate (0,1,0)", "e"},
  };
  for (const auto& c : cases) {
    Run(c.line);
    pointers.Place();
    Frames(1);
    const bool shown = std::string(c.hand).size() > 0;
    EXPECT_EQ(journal.Count(c.hand), shown ? 1u : 0u) << c.line;
    const std::string target = TxtCommandBase::SplitWords(c.line)[1];
    EXPECT_EQ(select.filter, target) << c.line;
    Events().SendEvent(c.event);
    Frames(1);
    EXPECT_EQ(journal.Count("hide hands"), 1u) << "the hands are hidden even when none was shown: " << c.line;
    pointers.Hide();
    Frames(1);
    EXPECT_TRUE(ended) << c.line;
  }
  // NO_POINTER leaves the list above the button alone.
  EXPECT_TRUE(scroll->Enabled());
}

TEST_F(PointerCommandsTest, AnEventBeforeTheHandIsInPlaceLeavesNothingPressable) {
  Run("CLICK BuildButton e");
  Events().SendEvent("e");
  pointers.Place();
  Frames(1);
  EXPECT_EQ(select.filter, TxtCommandEngine::LockAllFilter());
  EXPECT_EQ(journal.Count("filter BuildButton"), 0u);
  pointers.Hide();
  Frames(1);
  EXPECT_TRUE(ended);
}

TEST_F(PointerCommandsTest, AClickWithoutItsTargetStillNarrowsToTheNameAndWaits) {
  Run("CLICK \"Missing Button\" e");
  EXPECT_TRUE(log.Contains("Command targetable: target not found Missing Button"));
  EXPECT_EQ(select.filter, "Missing Button");
  EXPECT_TRUE(pointers.placing.empty());
  Frames(3);
  EXPECT_FALSE(ended);
  Events().SendEvent("e");
  Frames(1);
  pointers.Hide();
  Frames(1);
  EXPECT_TRUE(ended);
}

TEST_F(PointerCommandsTest, PointPlacesTheHandByTheTargetsKindAndHideEndsAtTheFirstCallback) {
  struct Case {
    const char* line;
    const char* hand;
  } cases[] = {
      {"POINT BuildButton (1,2,0) 3", "hand on BuildButton (1,2,0) type 3"},
      {"POINT Crate", "hand at Crate (0,0,0)"},
      {"POINT Crate (0,1,0) 0 FOLLOW", "hand follows Crate (0,1,0)"},
      // The type field read as an integer: FOLLOW there is 0, and still a FOLLOW.
      {"POINT Crate (0,1,0) FOLLOW", "hand follows Crate (0,1,0)"},
  };
  for (const auto& c : cases) {
    Run(c.line);
    EXPECT_EQ(journal.Count(c.hand), 1u) << c.line;
    Frames(2);
    EXPECT_FALSE(ended) << "waits for the hand: " << c.line;
    pointers.Place();
    Frames(1);
    EXPECT_TRUE(ended) << c.line;
  }
  EXPECT_TRUE(log.Contains("the type field 'FOLLOW' is not an integer"));

  Run("POINT HIDE");
  EXPECT_EQ(journal.Count("hide hands"), 1u);
  Callback first = pointers.hiding.front();
  pointers.hiding.clear();
  first();
  Frames(1);
  EXPECT_TRUE(ended);

  Run("POINT Missing");
  EXPECT_TRUE(ended) << "a missing target ends it at once";
  EXPECT_TRUE(log.Contains("Command targetable: target not found Missing"));
}

TEST_F(PointerCommandsTest, HandsCallingBackAfterTheirCommandEndedReachNothing) {
  // A click replaced while its hand is on the way, and a hide's second call after its point ended.
  Run("CLICK BuildButton e");
  Callback lateShow = pointers.placing.front();
  Run("POINT HIDE\nWAIT 10");
  Callback hide = pointers.hiding.front();
  hide();
  Frames(1);
  Run("WAIT 10");  // both earlier scripts' commands are gone now
  lateShow();
  hide();
  Frames(1);
  EXPECT_FALSE(ended);
  EXPECT_TRUE(scroll->Enabled()) << "the replaced click gave the list back";
}

}  // namespace
}  // namespace zentaro::txtcommands
