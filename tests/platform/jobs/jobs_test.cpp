/*
 * Checks the contract of parallel-for jobs: full coverage of the indices, when work runs on the
 * caller, and what a JobHandle owns. Scheduling returns a handle, and Complete, destruction or
 * reassignment of that handle waits for the work. The bodies capture locals by reference, so each
 * test waits in one of these ways before it reads results or lets the locals go.
 */
#include "platform/jobs/Jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <numeric>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

namespace engine::jobs {
namespace {

TEST(Jobs, ParallelForVisitsEveryIndexExactlyOnce) {
  for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4096},
                            std::size_t{100000}}) {
    // Atomic counters let a doubled visit from two threads show up as 2 instead of being lost in a
    // race. With a count of 0 the body has nothing to visit, yet the job must still complete.
    std::vector<std::atomic<int>> hits(count);
    JobHandle job = ScheduleParallelFor(count, [&](std::size_t i) { hits[i].fetch_add(1); });
    job.Complete();
    EXPECT_TRUE(job.IsCompleted());
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(hits[i].load(), 1) << count << " at " << i;
  }
}

TEST(Jobs, BelowThresholdRunsAtOnceOnTheCallingThread) {
  std::set<std::thread::id> threads;
  std::vector<int> out(2500, 0);
  JobHandle job = ScheduleParallelFor(out.size(), [&](std::size_t i) {
    threads.insert(std::this_thread::get_id());  // safe: serial
    out[i] = static_cast<int>(i);
  });
  // No Complete call comes first: a serial job has to be finished when scheduling returns.
  EXPECT_TRUE(job.IsCompleted());
  EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(out[2499], 2499);
}

TEST(Jobs, AboveThresholdRunsWhileTheCallerGoesOn) {
  std::atomic<bool> release{false};
  std::atomic<bool> sawRelease{false};
  JobHandle job = ScheduleParallelFor(10000, [&](std::size_t i) {
    // Index 0 alone holds the job open until the caller sets the flag, so the IsCompleted check
    // below doesn't depend on how fast the workers are.
    if (i != 0) return;
    // Bounded wait: if scheduling blocked the caller, the release never comes in time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!release.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    sawRelease = release.load();
  });
  EXPECT_FALSE(job.IsCompleted());
  release = true;
  job.Complete();
  EXPECT_TRUE(job.IsCompleted());
  EXPECT_TRUE(sawRelease.load());
}

TEST(Jobs, ThresholdIsTheCallersChoice) {
  std::atomic<std::size_t> sum{0};
  // A threshold of 0 puts even ten items above it, so the sum must be atomic. The indices 0 to 9
  // add up to 45.
  JobHandle job = ScheduleParallelFor(10, [&](std::size_t i) { sum += i; }, /*serialThreshold=*/0);
  job.Complete();
  EXPECT_EQ(sum.load(), 45u);
}

TEST(Jobs, RangeBodyCoversTheWholeRangeWithoutOverlap) {
  constexpr std::size_t kCount = 50000;
  std::vector<int> out(kCount, 0);
  JobHandle job = ScheduleParallelForRange(kCount, [&](std::size_t begin, std::size_t end) {
    // The end is exclusive. Plain ints are enough here because ranges that don't overlap never
    // touch the same element.
    for (std::size_t i = begin; i < end; ++i) out[i] += 1;
  });
  job.Complete();
  EXPECT_EQ(std::accumulate(out.begin(), out.end(), 0), static_cast<int>(kCount));
}

TEST(Jobs, CompleteIsIdempotentAndEmptyHandleIsComplete) {
  JobHandle empty;
  EXPECT_TRUE(empty.IsCompleted());
  empty.Complete();
  JobHandle job = ScheduleParallelFor(10000, [](std::size_t) {});
  job.Complete();
  job.Complete();
  EXPECT_TRUE(job.IsCompleted());
}

TEST(Jobs, HandleOwnsTheWorkUntilDestroyedOrReassigned) {
  std::vector<int> out(20000, 0);
  {
    JobHandle job = ScheduleParallelFor(out.size(), [&](std::size_t i) { out[i] = 1; });
    // Ownership passes to the new handle, so it is this one whose destruction waits for the writes
    // to out.
    JobHandle moved = std::move(job);
    EXPECT_TRUE(job.IsCompleted());  // NOLINT: moved-from is empty
  }  // destruction waits
  EXPECT_EQ(std::accumulate(out.begin(), out.end(), 0), 20000);

  std::vector<int> second(20000, 0);
  JobHandle a = ScheduleParallelFor(out.size(), [&](std::size_t i) { out[i] = 2; });
  // The right-hand side is evaluated first, so the second job is scheduled before the assignment
  // waits for the first. That wait is why out can be read next without a Complete: 20000 times 2.
  a = ScheduleParallelFor(second.size(), [&](std::size_t i) { second[i] = 3; });  // waits for the first
  EXPECT_EQ(std::accumulate(out.begin(), out.end(), 0), 40000);
  a.Complete();
  EXPECT_EQ(std::accumulate(second.begin(), second.end(), 0), 60000);
}

TEST(Jobs, JobsInFlightTogetherEachRunFullyAndLetGoOfTheirBodyWhenCompleted) {
  constexpr std::size_t kJobs = 3, kCount = 30000;
  std::vector<std::vector<std::atomic<int>>> hits;
  // Atomics can't be copied, so each inner vector is built in place; growth of the outer one only
  // moves them.
  for (std::size_t j = 0; j < kJobs; ++j) hits.emplace_back(kCount);
  auto token = std::make_shared<int>(0);
  std::vector<JobHandle> jobs;
  for (std::size_t j = 0; j < kJobs; ++j)
    jobs.push_back(ScheduleParallelFor(kCount, [&hits, j, token](std::size_t i) { hits[j][i].fetch_add(1); }));
  // Completes the jobs in reverse order of scheduling, so none may rely on an earlier one being
  // completed first. Testing before the decrement gives 2, 1, 0 with no unsigned wrap.
  for (std::size_t j = kJobs; j-- > 0;) {
    jobs[j].Complete();
    for (std::size_t i = 0; i < kCount; ++i) ASSERT_EQ(hits[j][i].load(), 1) << "job " << j << " at " << i;
  }
  // What a body holds goes with the completion, not later on a worker.
  EXPECT_EQ(token.use_count(), 1);
}

TEST(Jobs, ThrowingBodyIsLoggedNotPropagated) {
  LogCapture capture;
  // The first threshold keeps the 10000 items serial, so the throw happens inside the scheduling
  // call; the second sends them the parallel way. Each must log the error once, hence the count of
  // two.
  for (std::size_t threshold : {std::size_t{1000000}, std::size_t{0}}) {
    JobHandle job = ScheduleParallelFor(
        10000, [](std::size_t i) { if (i == 7) throw std::runtime_error("bad walker"); }, threshold);
    EXPECT_NO_THROW(job.Complete());
  }
  EXPECT_EQ(capture.Count("bad walker"), 2u);
}

}  // namespace
}  // namespace engine::jobs
