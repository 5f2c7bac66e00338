#include "app/PlayClock.h"

#include <gtest/gtest.h>

namespace vexmoor::app {
namespace {

// Steps frames of 1/60 s; the game plays from `playsAtFrame` (-1: never), each frame takes
// `realPerFrame` seconds of real time. Answers the frame at which the clock ended the run (-1:
// not within `maxFrames`).
int EndFrame(PlayClock& clock, int playsAtFrame, double realPerFrame, int maxFrames = 100000) {
  for (int frame = 1; frame <= maxFrames; ++frame) {
    const bool playing = playsAtFrame >= 0 && frame >= playsAtFrame;
    if (clock.Poll(frame / 60.0, playing, frame * realPerFrame)) return frame;
  }
  return -1;
}

TEST(PlayClock, ARunsSecondsCountFromTheMomentTheGamePlays) {
  struct Case {
    const char* what;
    int playsAtFrame;
    double realPerFrame;
    int endFrame;
  };
  // Two seconds of play, however long the start-up took in frames.
  const Case cases[] = {
      {"plays at once", 1, 0.001, 121},
      {"a slow login: plays after 5000 fast frames", 5000, 0.0001, 5120},
      {"never plays: the start-up allowance of real time ends it", -1, 0.0625, 1920},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayClock clock(2.0);
    EXPECT_EQ(EndFrame(clock, c.playsAtFrame, c.realPerFrame), c.endFrame);
    EXPECT_EQ(clock.EverPlayed(), c.playsAtFrame >= 0);
    EXPECT_EQ(clock.StartUpTimedOut(), c.playsAtFrame < 0);
    if (c.playsAtFrame >= 0) {
      EXPECT_NEAR(clock.PlayedSeconds(c.endFrame / 60.0), 2.0, 1e-9);
    }
  }
}

TEST(PlayClock, WithoutALimitOnlyTheStartUpAllowanceEndsARun) {
  PlayClock unlimited(std::nullopt);
  EXPECT_EQ(EndFrame(unlimited, 10, 1.0, 10000), -1);
  PlayClock noAllowance(std::nullopt, -1.0);
  EXPECT_EQ(EndFrame(noAllowance, -1, 1.0, 10000), -1);
  EXPECT_FALSE(noAllowance.EverPlayed());
  EXPECT_EQ(noAllowance.PlayedSeconds(50.0), 0.0);
  // Once it played, a pause does not stop the count.
  PlayClock paused(1.0);
  EXPECT_FALSE(paused.Poll(0.5, true, 0.0));
  EXPECT_FALSE(paused.Poll(1.0, false, 500.0));
  EXPECT_TRUE(paused.Poll(1.5, false, 501.0));
}

}  // namespace
}  // namespace vexmoor::app
