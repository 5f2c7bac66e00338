// WAIT, WAIT_EVENT and WAIT_MULTI_EVENT as scripts use them.
#include <gtest/gtest.h>

#include "scripts/usecases/WaitCommands.h"
#include "tests/scripts/ScriptFixture.h"

namespace zentaro::txtcommands {
namespace {

// Adds access to the concrete event service, because ending a wait is only half of what these
// tests check: the listener it added must be gone as well.
class WaitCommandsTest : public testing::ScriptFixture {
 protected:
  // ListenerCount() is read through the concrete type, so the object behind Events() has to be a
  // TxtEventService.
  TxtEventService& Service() { return *dynamic_cast<TxtEventService*>(&Events()); }
};

TEST_F(WaitCommandsTest, WaitCountsGameSecondsAndANumberItCannotReadIsZero) {
  EXPECT_NEAR(SecondsToEnd("wait 1.5"), 1.5f, 0.051f);
  EXPECT_NEAR(SecondsToEnd("WAIT 0.25\nWAIT 0.25"), 0.5f, 0.051f);
  // A comma is no decimal point here: "1,5" gives zero, not 1. No frame is stepped before the
  // check, so the callback has to run inside Launch itself.
  for (const char* text : {"WAIT 1,5", "WAIT", "WAIT -2", "WAIT inf"}) {
    bool done = false;
    txt->Launch(text, [&] { done = true; }, "zero");
    EXPECT_TRUE(done) << text;
  }
  // Game time: at half speed the same wait takes twice the frames.
  engine.GetTime().SetTimeScale(0.5f);
  EXPECT_NEAR(SecondsToEnd("WAIT 1"), 2.0f, 0.051f);
  engine.GetTime().SetTimeScale(1.0f);
  // While it waits nothing can be pressed.
  txt->Launch("WAIT 1", nullptr, "locked");
  EXPECT_EQ(select.filter, TxtCommandEngine::LockAllFilter());
}

TEST_F(WaitCommandsTest, WaitEventKeepsTheFilterAndEndsOnItsEventOnly) {
  // A filter set beforehand shows whether the wait left it alone or replaced it.
  select.filter = "BuildButton";
  bool done = false;
  txt->Launch("WAIT_EVENT UI/BUTTON_CLICKED/BuildButton", [&] { done = true; }, "w");
  EXPECT_EQ(select.filter, "BuildButton");
  // Three near misses: the right name in another case, another button, and an unrelated name.
  // Names must match whole and with their case.
  for (const char* other : {"UI/BUTTON_CLICKED/buildbutton", "UI/BUTTON_CLICKED/ShopButton", "ON_BUTTON_CLICKED"})
    Events().SendEvent(other);
  // Extra frames give a wrong match time to show before done is checked.
  Frames(3);
  EXPECT_FALSE(done);
  Events().SendEvent("UI/BUTTON_CLICKED/BuildButton");
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(Service().ListenerCount(), 0u);
}

TEST_F(WaitCommandsTest, TheHistoryOptionEndsAtOnceAfterAnEarlierEvent) {
  bool done = false;
  txt->Launch("WAIT_EVENT ON_MENU_OPEN false CHECK_HISTORY", [&] { done = true; }, "h");
  EXPECT_FALSE(done);
  Events().SendEvent("ON_MENU_OPEN");
  Frames(1);
  EXPECT_TRUE(done);

  done = false;
  // The event sent above is now in the history, so the same line ends within Launch, with no frame
  // stepped.
  txt->Launch("WAIT_EVENT ON_MENU_OPEN false CHECK_HISTORY", [&] { done = true; }, "h2");
  EXPECT_TRUE(done);
  // Without the option the history is not looked at.
  done = false;
  txt->Launch("WAIT_EVENT ON_MENU_OPEN", [&] { done = true; }, "h3");
  Frames(2);
  EXPECT_FALSE(done);
}

TEST_F(WaitCommandsTest, WaitEventFieldsAsWritten) {
  struct Case {
    const char* line;
    std::string event;
    bool lock, history;
  } cases[] = {
      {"WAIT_EVENT CLUE_PROCESSED true", "CLUE_PROCESSED", true, false},
      {"WAIT_EVENT CLUE_PROCESSED TRUE CHECK_HISTORY", "CLUE_PROCESSED", true, true},
      // The option straight after the name: not a boolean, so no lock.
      {"WAIT_EVENT CLUE_PROCESSED CHECK_HISTORY", "CLUE_PROCESSED", false, true},
      {"WAIT_EVENT CLUE_PROCESSED maybe", "CLUE_PROCESSED", false, false},
  };
  for (const auto& c : cases) {
    // Parsed without being launched, so the fields can be read without a running wait.
    TxtCommandWaitEvent command(&Events(), &select);
    command.Parse(c.line);
    EXPECT_EQ(command.Event(), c.event) << c.line;
    EXPECT_EQ(command.LockInput(), c.lock) << c.line;
    EXPECT_EQ(command.CheckHistory(), c.history) << c.line;
  }
  select.filter = "CALLER";
  txt->Launch("WAIT_EVENT CLUE_PROCESSED true", nullptr, "lock");
  EXPECT_EQ(select.filter, TxtCommandEngine::LockAllFilter());
}

TEST_F(WaitCommandsTest, AWaitThatCouldNeverEndEndsAtOnceWithAnError) {
  engine::LogCapture log;
  // The double space leaves the name field empty, and NAME after it is not taken in its place.
  for (const char* text : {"WAIT_EVENT", "WAIT_EVENT  NAME", "WAIT_MULTI_EVENT"}) {
    bool done = false;
    txt->Launch(text, [&] { done = true; }, "never");
    EXPECT_TRUE(done) << text;
  }
  EXPECT_EQ(log.Count("names no event; it ends at once"), 3u);
}

TEST_F(WaitCommandsTest, MultiEventEndsOnWhicheverComesFirst) {
  // One round for each listed name, so both positions are shown to end the wait.
  for (const char* event : {"CLUE_DELIVERED", "CLUE_PROCESSED"}) {
    bool done = false;
    txt->Launch("WAIT_MULTI_EVENT CLUE_DELIVERED CLUE_PROCESSED", [&] { done = true; }, "multi");
    Events().SendEvent("CLUE_REVEALED");
    Frames(1);
    EXPECT_FALSE(done);
    Events().SendEvent(event);
    Frames(1);
    EXPECT_TRUE(done) << event;
  }
  // Covers the name that did not arrive too: its listener must go when the other one ends the
  // wait.
  EXPECT_EQ(Service().ListenerCount(), 0u);
}

TEST_F(WaitCommandsTest, AReplacedWaitLeavesTheEventService) {
  txt->Launch("WAIT_EVENT A\nWAIT_MULTI_EVENT B", nullptr, "first");
  // One listener, not two: the second line has not started while the first still waits.
  EXPECT_EQ(Service().ListenerCount(), 1u);
  txt->Launch("PROBE next None 0", nullptr, "second");
  EXPECT_EQ(Service().ListenerCount(), 0u);
  // Events after the replacement reach nobody that is gone.
  Events().SendEvent("A");
  Frames(1);
}

}  // namespace
}  // namespace zentaro::txtcommands
