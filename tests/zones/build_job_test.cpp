/*
 * Checks how a build job counts elapsed time under a list of speed factors and what it tells its
 * listener. Each test starts a controller, drives it by hand with Tick, speed changes or a saved
 * state, and reads back progress or the recorded events. No clock is involved, so the results
 * depend only on the numbers passed in. A null listener is allowed, and several tests rely on
 * that.
 */
#include "zones/engine/buildjob/BuildJob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentaro::buildjob {
namespace {

struct Listener : IBuildJobListener {
  std::vector<std::string> events;
  void OnBuildJobStarted() override { events.push_back("started"); }
  // Cuts the six decimals of to_string down to two, so 0.5 is stored as updated:0.50.
  void OnBuildJobUpdated(float p) override { events.push_back("updated:" + std::to_string(p).substr(0, 4)); }
  void OnBuildJobSpeedChanged(int level) override { events.push_back("speed:" + std::to_string(level)); }
  void OnBuildJobFinished() override { events.push_back("finished"); }
};

TEST(BuildJob, RemainingDurationFallsByFrameTime) {
  BuildJobController job({1, 1}, 10.0f, nullptr);
  job.StartJob();
  EXPECT_FLOAT_EQ(job.Duration(), 10.0f);
  job.Tick(0.5f);
  EXPECT_FLOAT_EQ(job.RemainingDuration(), 9.5f);
  job.Tick(0.5f);
  EXPECT_FLOAT_EQ(job.RemainingDuration(), 9.0f);
}

// At factor 0 the three seconds add nothing. After SpeedUp the factor is 1, and two seconds of
// four give 0.5.
TEST(BuildJob, ZeroFactorHoldsUntilSpeedUp) {
  Listener l;
  BuildJobController job({0, 1}, 4.0f, &l);
  job.StartJob();
  job.Tick(3.0f);
  EXPECT_EQ(job.Progress(), 0.0f);
  EXPECT_FLOAT_EQ(job.Duration(), 4.0f);  // plain duration while the factor is 0
  job.SpeedUp();
  job.Tick(2.0f);
  EXPECT_FLOAT_EQ(job.Progress(), 0.5f);
}

// SpeedDown at level 0 and the second SpeedUp at the top level change nothing but are still
// reported. The duration is the base divided by the factor: 4 / 2 = 2.
TEST(BuildJob, SpeedLevelClampsAndAlwaysReports) {
  Listener l;
  BuildJobController job({1, 2}, 4.0f, &l);
  job.StartJob();
  job.SpeedDown();
  job.SpeedUp();
  job.SpeedUp();
  EXPECT_EQ(job.SpeedLevel(), 1);
  EXPECT_EQ(l.events, (std::vector<std::string>{"started", "speed:0", "speed:1", "speed:1"}));
  EXPECT_FLOAT_EQ(job.Duration(), 2.0f);
}

TEST(BuildJob, FinishingTickSendsNoUpdateAndLaterTicksDoNothing) {
  Listener l;
  BuildJobController job({1}, 2.0f, &l);
  job.StartJob();
  job.Tick(1.0f);
  job.Tick(1.0f);
  job.Tick(1.0f);
  EXPECT_EQ(l.events, (std::vector<std::string>{"started", "updated:0.50", "finished"}));
  EXPECT_FALSE(job.IsWorking());
  EXPECT_EQ(job.Progress(), 1.0f);
  EXPECT_EQ(job.RemainingDuration(), 0.0f);
  job.FinishJob();
  EXPECT_EQ(l.events.size(), 3u);
}

TEST(BuildJob, UnstartedJobNeitherFinishesNorAdvances) {
  Listener l;
  BuildJobController job({1}, 2.0f, &l);
  job.FinishJob();
  job.Tick(5.0f);
  EXPECT_TRUE(l.events.empty());
  EXPECT_FALSE(job.IsWorking());
  EXPECT_EQ(job.Progress(), 0.0f);
}

// Load measures the 4 elapsed seconds against the job's own duration, not the saved 30: 4 / 10
// gives 0.40. With a duration of 3 the same 4 seconds are already enough, so the job finishes at
// once.
TEST(BuildJob, LoadResumesOrFinishesAgainstCurrentDuration) {
  Listener l;
  BuildJobController job({1, 1}, 10.0f, &l);
  job.StartJob();
  job.Load({30.0f, 4.0f, 1});
  EXPECT_TRUE(job.IsWorking());
  EXPECT_EQ(job.SpeedLevel(), 1);
  EXPECT_EQ(l.events, (std::vector<std::string>{"started", "started", "updated:0.40"}));

  Listener l2;
  BuildJobController shorter({1}, 3.0f, &l2);
  shorter.StartJob();
  shorter.Load({30.0f, 4.0f, 0});
  EXPECT_EQ(l2.events.back(), "finished");
}

// Level 7 is cut to 1, the last index of two factors. One saved second plus one tick at factor 1
// gives 2 / 10 = 0.2.
TEST(BuildJob, LoadClampsSavedSpeedLevelIntoFactorList) {
  BuildJobController job({1, 1}, 10.0f, nullptr);
  job.StartJob();
  job.Load({10.0f, 1.0f, 7});
  EXPECT_EQ(job.SpeedLevel(), 1);
  job.Tick(1.0f);
  EXPECT_FLOAT_EQ(job.Progress(), 0.2f);
}

}  // namespace
}  // namespace zentaro::buildjob
