#pragma once
// Atomic writes (AtomicWriteFile) on a thread of their own, so the thread that asks never waits
// for the disk's flushes. A write is told done, with its result, from Deliver() on the asking
// thread, and only once the file is durable. A write asked for while an earlier one of the same
// path still waits its turn takes that one's place: the newer bytes hold all the older did, and
// both are told the one result. The destructor finishes every write asked for (untold).
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/Files.h"

namespace engine {

class DurableWriter {
 public:
  // `error` is errno of the failed step; 0 when written.
  using Done = std::function<void(bool written, int error)>;

  DurableWriter() = default;
  ~DurableWriter();
  DurableWriter(const DurableWriter&) = delete;
  DurableWriter& operator=(const DurableWriter&) = delete;

  // `failAt`: the step to fail as if its system call had (for tests).
  void Write(std::filesystem::path path, std::string bytes, Done done, std::optional<eWriteStep> failAt = {});
  // Tells the writes that ended since the last call, in the order they were asked for; how many.
  int Deliver();
  // Waits until every write asked for has ended, then tells them.
  void Finish();
  // Writes asked for and not yet told.
  int Pending() const;

 private:
  struct Job {
    std::filesystem::path path;
    std::string bytes;
    std::optional<eWriteStep> failAt;
    std::vector<Done> done;
    bool written = false;
    int error = 0;
  };
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_, ended_;
  std::deque<Job> queued_;
  std::vector<Job> finished_;
  bool busy_ = false;
  bool stopping_ = false;
  int pending_ = 0;
  // Started by the first write, so a process that never writes has no thread for it.
  std::thread thread_;
};

}  // namespace engine
