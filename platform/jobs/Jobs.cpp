#include "platform/jobs/Jobs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

namespace engine::jobs {

// A job's range is cut into chunks that the pool's workers and the completing thread claim
// one at a time; the last chunk to finish marks the job done.
struct JobHandle::State {
  std::function<void(std::size_t, std::size_t)> body;
  std::size_t count = 0;
  std::size_t grain = 1;
  std::size_t chunks = 0;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> remaining{0};
  // Set by the first body that throws: the chunks not yet started are skipped.
  std::atomic<bool> failed{false};
  std::atomic<bool> done{false};
  bool waited = false;
};

namespace {

void Report(const char* what) {
  Log::Exception(std::string("#Jobs# job body threw") + (what ? std::string(": ") + what : std::string()));
}

// Runs the body over [begin, end); a throw reaches `onThrow` with its message (null when it
// is no std::exception).
template <typename OnThrow>
void RunGuarded(const std::function<void(std::size_t, std::size_t)>& body, std::size_t begin, std::size_t end,
                OnThrow&& onThrow) {
  try {
    body(begin, end);
  } catch (const std::exception& e) {
    onThrow(e.what());
  } catch (...) {
    onThrow(nullptr);
  }
}

// Runs chunks of `job` until none is left to claim; false when there was none.
bool RunChunks(JobHandle::State& job) {
  bool ran = false;
  for (std::size_t chunk; (chunk = job.next.fetch_add(1, std::memory_order_relaxed)) < job.chunks;) {
    ran = true;
    if (!job.failed.load(std::memory_order_relaxed)) {
      const std::size_t begin = chunk * job.grain;
      RunGuarded(job.body, begin, std::min(job.count, begin + job.grain), [&job](const char* what) {
        if (!job.failed.exchange(true)) Report(what);
      });
    }
    if (job.remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      job.done.store(true, std::memory_order_release);
      job.done.notify_all();
    }
  }
  return ran;
}

constexpr std::chrono::microseconds kLookBeforeSleeping{100};

// The worker threads, started by the first job that goes parallel (a run that never does
// starts none) and joined at exit.
class WorkerPool {
 public:
  static WorkerPool& Instance() {
    static WorkerPool pool;
    return pool;
  }

  // One worker fewer than the cores: the completing thread works too.
  static std::size_t Workers() {
    static const std::size_t workers = std::max(2u, std::thread::hardware_concurrency()) - 1;
    return workers;
  }

  void Post(std::shared_ptr<JobHandle::State> job) {
    {
      std::lock_guard lock(mutex_);
      if (threads_.empty())
        for (std::size_t i = 0; i < Workers(); ++i) threads_.emplace_back([this] { Work(); });
      queue_.push_back(std::move(job));
      posted_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
  }

  ~WorkerPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (queue_.empty() && !stopping_) {
        // A frame's jobs come one soon after another: a worker that looks for the next one a
        // little while is there at once, where one woken from its sleep arrives late.
        const std::uint64_t seen = posted_.load(std::memory_order_relaxed);
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + kLookBeforeSleeping;
        // Yielding, so a busy machine still runs the thread that holds a job's last chunk.
        while (posted_.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < until)
          std::this_thread::yield();
        lock.lock();
      }
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      std::shared_ptr<JobHandle::State> job = queue_.front();
      lock.unlock();
      const bool ran = RunChunks(*job);
      lock.lock();
      // Every chunk is claimed: later workers need not look at it again.
      if (!ran && !queue_.empty() && queue_.front() == job) queue_.pop_front();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<JobHandle::State>> queue_;
  std::vector<std::thread> threads_;
  std::atomic<std::uint64_t> posted_{0};
  bool stopping_ = false;
};

}  // namespace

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
    RunChunks(*state_);
    // The chunks still running end soon: looking beats being woken late, as for the workers.
    const auto until = std::chrono::steady_clock::now() + kLookBeforeSleeping;
    while (!state_->done.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until)
      std::this_thread::yield();
    state_->done.wait(false, std::memory_order_acquire);
    // Past the last chunk no worker calls the body again: what it holds goes here, on the
    // caller's thread, not on whichever worker lets go of the job last.
    state_->body = nullptr;
  }
  state_.reset();
}

bool JobHandle::IsCompleted() const { return !state_ || state_->done.load(std::memory_order_acquire); }

JobHandle ScheduleParallelForRange(std::size_t count,
                                   std::function<void(std::size_t, std::size_t)> body,
                                   std::size_t serialThreshold) {
  if (count == 0 || !body) return JobHandle();
  if (count < serialThreshold) {
    RunGuarded(body, 0, count, Report);
    return JobHandle();
  }
  auto state = std::make_shared<JobHandle::State>();
  state->count = count;
  // A few chunks per thread, so a slow chunk does not hold up the rest.
  state->grain = std::max<std::size_t>(1, count / ((WorkerPool::Workers() + 1) * 4));
  state->chunks = (count + state->grain - 1) / state->grain;
  state->remaining.store(state->chunks, std::memory_order_relaxed);
  state->body = std::move(body);
  WorkerPool::Instance().Post(state);
  return JobHandle(std::move(state));
}

}  // namespace engine::jobs
