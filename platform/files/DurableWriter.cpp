/*
 * A queue feeds one worker thread, which writes a job at a time and moves it to a finished list;
 * Deliver takes that list and runs the callbacks on its caller's thread. One mutex guards both
 * lists and the counters, but is held during neither disk writes nor callbacks.
 */
#include "platform/files/DurableWriter.h"

#include <cerrno>
#include <utility>

namespace engine {

DurableWriter::~DurableWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void DurableWriter::Write(std::filesystem::path path, std::string bytes, Done done, std::optional<eWriteStep> failAt) {
  {
    std::lock_guard lock(mutex_);
    ++pending_;
    // Only a waiting job is merged; one being written has left the queue. With v1 of a file being
    // written, asking for v2 and v3 leaves one queued job with two callbacks: pending_ is 3, the
    // disk sees two writes.
    for (Job& job : queued_)
      if (job.path == path) {
        job.bytes = std::move(bytes);
        job.failAt = failAt;
        job.done.push_back(std::move(done));
        return;
      }
    Job job;
    job.path = std::move(path);
    job.bytes = std::move(bytes);
    job.failAt = failAt;
    job.done.push_back(std::move(done));
    queued_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
}

void DurableWriter::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) return;  // stopping, and every write done
    Job job = std::move(queued_.front());
    queued_.pop_front();
    busy_ = true;
    lock.unlock();
    const std::optional<eWriteStep> failAt = job.failAt;
    const WriteFault fault = failAt ? WriteFault([failAt](eWriteStep step) { return step == *failAt; }) : WriteFault();
    job.written = AtomicWriteFile(job.path, job.bytes, fault);
    // Read at once, before a later call can change errno.
    job.error = job.written ? 0 : errno;
    job.bytes = std::string();
    lock.lock();
    busy_ = false;
    finished_.push_back(std::move(job));
    ended_.notify_all();
  }
}

int DurableWriter::Deliver() {
  std::vector<Job> ended;
  {
    std::lock_guard lock(mutex_);
    if (finished_.empty()) return 0;
    ended.swap(finished_);
  }
  int told = 0;
  for (Job& job : ended)
    for (Done& done : job.done) {
      {
        // Counted down before the callback and unlocked for it, so the callback can call Write or
        // Pending itself.
        std::lock_guard lock(mutex_);
        --pending_;
      }
      ++told;
      if (done) done(job.written, job.error);
    }
  return told;
}

void DurableWriter::Finish() {
  {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return queued_.empty() && !busy_; });
  }
  Deliver();
}

int DurableWriter::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

}  // namespace engine
