#include "platform/jobs/Jobs.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

#include <atomic>
#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace engine::jobs {
namespace {

void RunGuarded(const std::function<void(std::size_t, std::size_t)>& body, std::size_t begin,
                std::size_t end) {
  try {
    body(begin, end);
  } catch (const std::exception& e) {
    Log::Exception(std::string("#Jobs# job body threw: ") + e.what());
  } catch (...) {
    Log::Exception("#Jobs# job body threw");
  }
}

}  // namespace

struct JobHandle::State {
  tbb::task_group group;
  std::atomic<bool> done{false};
  bool waited = false;
};

JobHandle& JobHandle::operator=(JobHandle&& other) noexcept {
  if (this != &other) {
    Complete();
    state_ = std::move(other.state_);
  }
  return *this;
}

JobHandle::~JobHandle() { Complete(); }

void JobHandle::Complete() {
  if (!state_) return;
  if (!state_->waited) {
    state_->waited = true;
    try {
      state_->group.wait();
    } catch (const std::exception& e) {
      Log::Exception(std::string("#Jobs# job failed: ") + e.what());
    } catch (...) {
      Log::Exception("#Jobs# job failed");
    }
  }
  state_.reset();
}

bool JobHandle::IsCompleted() const { return !state_ || state_->done.load(std::memory_order_acquire); }

JobHandle ScheduleParallelForRange(std::size_t count,
                                   std::function<void(std::size_t, std::size_t)> body,
                                   std::size_t serialThreshold) {
  if (count == 0 || !body) return JobHandle();
  if (count < serialThreshold) {
    RunGuarded(body, 0, count);
    return JobHandle();
  }
  auto state = std::make_shared<JobHandle::State>();
  // The task keeps only a raw pointer: the handle owns the state and waits before freeing it.
  JobHandle::State* raw = state.get();
  raw->group.run([raw, count, body = std::move(body)] {
    try {
      tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count),
                        [&body](const tbb::blocked_range<std::size_t>& range) {
                          body(range.begin(), range.end());
                        });
    } catch (const std::exception& e) {
      Log::Exception(std::string("#Jobs# job body threw: ") + e.what());
    } catch (...) {
      Log::Exception("#Jobs# job body threw");
    }
    raw->done.store(true, std::memory_order_release);
  });
  return JobHandle(std::move(state));
}

}  // namespace engine::jobs
