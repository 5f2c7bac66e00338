/*
 * Checks how command-line arguments become the app's options and how a display is detected, by
 * calling the two functions directly with no game started. ParseAppOptions hands back either a
 * filled set of options or nothing plus a reason in the caller's string, so the tests look at the
 * result first and then at its fields or at the reason. HasDisplay is given its two display names
 * as plain arguments, so the outcome does not depend on the machine running the tests.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

namespace vexmoor::app {
namespace {

TEST(AppOptions, ReadsEveryOption) {
  std::string error;
  // The session options are left out here and parsed further down, because a session player is
  // refused together with --scene.
  auto options = ParseAppOptions({"--headless", "--frames", "120", "--seconds", "2.5", "--data-dir", "/tmp/d",
                                  "--assets", "/tmp/a", "--log-level", "warning", "--server", "http://127.0.0.1:8080/",
                                  "--server-clock-offset", "-1200", "--scene", "WalkDemo"},
                                 error);
  // Stops the test on a refusal, since the lines below dereference the result.
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 120);
  EXPECT_DOUBLE_EQ(*options->seconds, 2.5);
  EXPECT_EQ(options->dataDir, "/tmp/d");
  EXPECT_EQ(options->assets, "/tmp/a");
  EXPECT_EQ(options->logLevel, engine::eLogLevel::Warning);
  EXPECT_EQ(options->server, "http://127.0.0.1:8080/");
  // A negative offset is valid here, unlike a negative --frames.
  EXPECT_EQ(options->serverClockOffset, -1200);
  EXPECT_EQ(options->scene, "WalkDemo");

  auto defaults = ParseAppOptions({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->headless);
  EXPECT_FALSE(defaults->frames);
  EXPECT_TRUE(defaults->dataDir.empty());
  EXPECT_TRUE(defaults->server.empty()) << "the embedded server by default";
  EXPECT_EQ(defaults->serverClockOffset, 0);
  EXPECT_FALSE(ParseAppOptions({"--server-clock-offset", "20min"}, error));

  // --headless must be present: both --session-player and --frame-time are refused without it. The
  // 0.1 is the largest frame time accepted, so this also covers the inclusive end of the range.
  auto session = ParseAppOptions({"--headless", "--session-player", "42", "--session-goal", "highest", "--session-stays",
                                  "--frame-time", "0.1"},
                                 error);
  ASSERT_TRUE(session) << error;
  EXPECT_EQ(session->sessionSeed, 42u);
  EXPECT_EQ(session->sessionGoal, "highest");
  EXPECT_TRUE(session->sessionStays);
  EXPECT_DOUBLE_EQ(*session->frameTime, 0.1);
  EXPECT_FALSE(defaults->sessionSeed);
  EXPECT_FALSE(defaults->sessionStays);
}

TEST(AppOptions, RefusesBadArgumentsWithAReason) {
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  // Rows about a later rule first satisfy the earlier ones: 'x7' comes with --headless, or the
  // missing --headless could be the reason given instead. "12x" starts with a number and "nan" is
  // one to the usual parsers, yet both must be refused.
  for (const Case& c : std::vector<Case>{
           {{"--frames"}, "--frames needs a value"},
           {{"--frames", "ten"}, "--frames wants a whole number of frames, not 'ten'"},
           {{"--frames", "-3"}, "--frames wants a whole number of frames, not '-3'"},
           {{"--frames", "12x"}, "--frames wants a whole number of frames, not '12x'"},
           {{"--seconds", "nan"}, "--seconds wants a number of seconds, not 'nan'"},
           {{"--seconds", "-1"}, "--seconds wants a number of seconds, not '-1'"},
           {{"--data-dir", ""}, "--data-dir wants a folder"},
           {{"--log-level", "loud"}, "--log-level is info, warning or error, not 'loud'"},
           {{"--fast"}, "unknown option '--fast'"},
           {{"--scene"}, "--scene needs a value"},
           {{"--scene", ""}, "--scene wants the name of a demonstration scene"},
           {{"--server", "ftp://host/"}, "--server wants an http:// or https:// address, not 'ftp://host/'"},
           {{"--server", "http://"}, "--server wants an http:// or https:// address, not 'http://'"},
           {{"--session-player", "7"}, "--session-player plays headless: add --headless"},
           {{"--headless", "--session-player", "x7"}, "--session-player wants a whole number to seed its choices, not 'x7'"},
           {{"--headless", "--session-player", "7", "--session-goal", "all"}, "--session-goal is built or highest, not 'all'"},
           {{"--headless", "--session-goal", "built"}, "--session-goal is the session player's: add --session-player SEED"},
           {{"--headless", "--session-stays"}, "--session-stays is the session player's: add --session-player SEED"},
           {{"--headless", "--session-player", "7", "--scene", "WalkDemo"}, "--session-player plays the game, not a demonstration scene"},
           {{"--frame-time", "0.05"}, "--frame-time steps headless frames: add --headless"},
           {{"--headless", "--frame-time", "0.5"}, "--frame-time wants the seconds of one frame, more than 0 and at most 0.1, not '0.5'"},
       }) {
    std::string error;
    EXPECT_FALSE(ParseAppOptions(c.args, error)) << c.args[0];
    // The whole text is compared, so rewording a message in the parser means changing its row
    // here.
    EXPECT_EQ(error, c.reason);
  }
}

TEST(AppOptions, ADisplayIsX11OrWayland) {
  // Null and empty both mean no display; one non-empty name of either kind is enough.
  EXPECT_FALSE(HasDisplay(nullptr, nullptr));
  EXPECT_FALSE(HasDisplay("", ""));
  EXPECT_TRUE(HasDisplay(":0", nullptr));
  EXPECT_TRUE(HasDisplay(nullptr, "wayland-0"));
}

}  // namespace
}  // namespace vexmoor::app
