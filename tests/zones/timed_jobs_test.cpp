/*
 * Runs timed jobs through the system that creates, ticks and drops them, while a listener and an
 * effect record what they are told. A job does nothing until it is started. Each tick then adds
 * the scaled time and sends either progress or, once the duration is reached, the finish. The
 * tests also fix when a job leaves the system and what loading a saved job reports.
 */
#include "zones/engine/timedjobs/TimedJobs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentaro::timedjobs {
namespace {

// Events carry the job id, as in "start:1", so one listener can serve several jobs.
struct RecordingListener : ITimedJobEventsListener {
  std::vector<std::string> events;
  std::function<void(TimedJobController&)> onFinished;
  void OnJobStarted(TimedJobController& job) override { events.push_back("start:" + std::to_string(job.Model().id)); }
  void OnJobProgress(TimedJobController& job) override { events.push_back("progress:" + std::to_string(job.Model().id)); }
  void OnJobFinished(TimedJobController& job) override {
    events.push_back("finish:" + std::to_string(job.Model().id));
    // Runs inside the system's own tick when a job ends there, which lets a test create jobs in
    // the middle of a pass.
    if (onFinished) onFinished(job);
  }
};

struct RecordingEffect : ITimedJobEffect {
  std::vector<std::string> calls;
  void MergeEffect(ITimedJobEffect*) override {}
  void Start() override { calls.push_back("start"); }
  void Apply(float) override { calls.push_back("apply"); }
  void Finish() override { calls.push_back("finish"); }
};

struct HalfSpeed : ITimedJobSpeedFactorService {
  float GetSpeedFactor() override { return 0.5f; }
};

class TimedJobsTest : public ::testing::Test {
 protected:
  TimedJobModelDefaultFactory modelFactory;
  TimedJobControllerDefaultFactory controllerFactory;
  // Built from the two factories, which therefore have to be declared above it. Every test gets a
  // new fixture, so ids start at 1 again.
  TimedJobsSystem system{modelFactory, controllerFactory};
  RecordingListener listener;
};

TEST_F(TimedJobsTest, IdsCountUpInCreationOrderAndAreNeverReused) {
  EXPECT_EQ(system.Create(1, {}, nullptr)->Model().id, 1);
  EXPECT_EQ(system.Create(1, {}, nullptr)->Model().id, 2);
  system.Dispose();
  EXPECT_TRUE(system.CurrentJobs().empty());
  // Dispose empties the list but leaves the id counter alone. An id kept from before can therefore
  // never match a newer job.
  EXPECT_EQ(system.Create(1, {}, nullptr)->Model().id, 3);
}

TEST_F(TimedJobsTest, ZeroOrNegativeDurationFinishesOnFirstTickWithoutProgress) {
  for (float duration : {0.0f, -2.0f}) {
    listener.events.clear();
    // The second round gets id 2 from the same system, so the expected texts are built from the
    // job's own id.
    auto job = system.Create(duration, {}, &listener);
    job->Start();
    system.Tick(0.016f);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"start:" + std::to_string(job->Model().id),
                                                         "finish:" + std::to_string(job->Model().id)}));
    // A job that ends during a tick is dropped in that same tick.
    EXPECT_EQ(system.Find(job->Model().id), nullptr);
  }
}

// The tick that reaches the duration reports only the finish. With 2 seconds and two ticks of 1,
// the first gives progress and apply, the second neither.
TEST_F(TimedJobsTest, FinishingTickSendsNoProgressAndEffectsGetNoApply) {
  auto effect = std::make_shared<RecordingEffect>();
  auto job = system.Create(2.0f, {effect}, &listener);
  job->Start();
  system.Tick(1.0f);
  system.Tick(1.0f);  // elapsed exactly equals the duration
  EXPECT_EQ(listener.events, (std::vector<std::string>{"start:1", "progress:1", "finish:1"}));
  EXPECT_EQ(effect->calls, (std::vector<std::string>{"start", "apply", "finish"}));
  EXPECT_FLOAT_EQ(job->Progress(), 1.0f);
  EXPECT_TRUE(job->IsFinished());
  EXPECT_FALSE(job->IsWorking());
}

TEST_F(TimedJobsTest, FinishTwiceSendsOneEventAndJobIsDroppedNextTick) {
  auto job = system.Create(10.0f, {}, &listener);
  job->Start();
  job->Finish();
  // The second call is ignored, so a reward given in the finish event cannot be given twice.
  job->Finish();
  EXPECT_EQ(listener.events, (std::vector<std::string>{"start:1", "finish:1"}));
  // Finished outside a tick, the job stays findable until the next tick clears it out.
  EXPECT_NE(system.Find(1), nullptr);
  system.Tick(0.1f);
  EXPECT_EQ(system.Find(1), nullptr);
}

TEST_F(TimedJobsTest, UnstartedJobStaysAndNeverAdvances) {
  auto job = system.Create(1.0f, {}, &listener);
  // Five seconds pass for a job of one second, but time counts only after Start.
  for (int i = 0; i < 5; ++i) system.Tick(1.0f);
  EXPECT_EQ(job->Model().timeElapsed, 0.0f);
  EXPECT_NE(system.Find(1), nullptr);
  EXPECT_TRUE(listener.events.empty());
}

TEST_F(TimedJobsTest, SpeedFactorScalesElapsedTime) {
  auto job = system.CreateWithSpeedFactor(10.0f, {}, std::make_shared<HalfSpeed>(), nullptr);
  job->Start();
  system.Tick(4.0f);
  // Four seconds at a factor of 0.5 count as 2.
  EXPECT_FLOAT_EQ(job->Model().timeElapsed, 2.0f);
  auto plain = system.Create(10.0f, {}, nullptr);
  plain->Start();
  system.Tick(0.25f);
  // Without a speed service the time is added unscaled.
  EXPECT_FLOAT_EQ(plain->Model().timeElapsed, 0.25f);
}

// A listener may add jobs while the system is walking through its list. The new job must not
// receive the time of the frame in which it was created.
TEST_F(TimedJobsTest, JobCreatedByListenerDuringPassAdvancesNextFrame) {
  // Declared outside the callback so that the job can be inspected after the tick.
  TimedJobPtr created;
  listener.onFinished = [&](TimedJobController&) {
    created = system.Create(5.0f, {}, nullptr);
    created->Start();
  };
  auto job = system.Create(0.0f, {}, &listener);
  job->Start();
  system.Tick(1.0f);
  ASSERT_NE(created, nullptr);
  // Already started, yet the tick of 1 second that created it has added nothing.
  EXPECT_EQ(created->Model().timeElapsed, 0.0f);
  system.Tick(1.0f);
  EXPECT_FLOAT_EQ(created->Model().timeElapsed, 1.0f);
}

TEST_F(TimedJobsTest, LoadRestoresWorkingJobOrOnlyReportsFinish) {
  auto running = system.Create(10.0f, {}, &listener);
  // 4 seconds of the job's own 10 have elapsed, so it resumes as working and reports start and
  // progress at once.
  running->Load({99.0f, 4.0f, 1.0f});
  EXPECT_TRUE(running->IsWorking());
  EXPECT_FLOAT_EQ(running->Model().duration, 10.0f);  // the saved duration is not read back
  EXPECT_EQ(listener.events, (std::vector<std::string>{"start:1", "progress:1"}));

  listener.events.clear();
  auto done = system.Create(10.0f, {}, &listener);
  // The saved time equals the full duration. The listener hears the finish without a start, and
  // the job itself changes to neither working nor finished.
  done->Load({10.0f, 10.0f, 1.0f});
  EXPECT_EQ(listener.events, (std::vector<std::string>{"finish:2"}));
  EXPECT_FALSE(done->IsWorking());
  EXPECT_FALSE(done->IsFinished());
  system.Tick(1.0f);
  EXPECT_NE(system.Find(2), nullptr);  // never dropped
}

TEST_F(TimedJobsTest, FindByPredicate) {
  system.Create(1.0f, {}, nullptr);
  system.Create(5.0f, {}, nullptr);
  system.Create(7.0f, {}, nullptr);
  // The durations 5 and 7 pass the test and 1 does not. Jobs that were never started are searched
  // too.
  auto longJobs = system.Find([](const TimedJobController& j) { return j.Model().duration > 2; });
  EXPECT_EQ(longJobs.size(), 2u);
}

}  // namespace
}  // namespace zentaro::timedjobs
