#pragma once
// Parallel-for over an index range, run on worker threads while the caller goes on, with
// a handle that the caller completes (waits for) before it touches the data again.
//
//   JobHandle job = ScheduleParallelFor(walkers, [&](std::size_t i) { Move(i); });
//   ... other main-thread work that does not touch what the job writes ...
//   job.Complete();
//
// Below `serialThreshold` items the body runs at once on the calling thread and the
// handle comes back completed: for a few thousand cheap items threads cost more than
// they save. The body must be safe to call for different indices at the same time.
// An exception thrown by the body is caught, logged with the "#Jobs# " tag and ends
// that job's remaining work; it never reaches the caller.
#include <cstddef>
#include <functional>
#include <memory>

namespace engine::jobs {

inline constexpr std::size_t kDefaultSerialThreshold = 4096;

class JobHandle {
 public:
  JobHandle() = default;  // a completed handle
  JobHandle(JobHandle&&) noexcept = default;
  JobHandle& operator=(JobHandle&& other) noexcept;
  JobHandle(const JobHandle&) = delete;
  JobHandle& operator=(const JobHandle&) = delete;
  // Waits: a job must never outlive the data its body refers to.
  ~JobHandle();

  // Blocks until every item has run; the calling thread helps. Idempotent.
  void Complete();
  // True when every item has run (or the handle is empty); never blocks.
  bool IsCompleted() const;

  struct State;

 private:
  friend JobHandle ScheduleParallelForRange(std::size_t, std::function<void(std::size_t, std::size_t)>,
                                            std::size_t);
  explicit JobHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// The body gets half-open sub-ranges [begin, end) of [0, count).
JobHandle ScheduleParallelForRange(std::size_t count,
                                   std::function<void(std::size_t begin, std::size_t end)> body,
                                   std::size_t serialThreshold = kDefaultSerialThreshold);

// The body gets one index at a time.
template <typename Body>
JobHandle ScheduleParallelFor(std::size_t count, Body body,
                              std::size_t serialThreshold = kDefaultSerialThreshold) {
  return ScheduleParallelForRange(
      count,
      [body = std::move(body)](std::size_t begin, std::size_t end) mutable {
        for (std::size_t i = begin; i < end; ++i) body(i);
      },
      serialThreshold);
}

}  // namespace engine::jobs
