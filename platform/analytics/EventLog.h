#pragma once
// What an analytics service receives, on a desktop that has none: the service's stand-in SDK
// appends every event to a file of its own, one JSON object a line. A file that would grow past
// its limit is moved aside (<name>.1.jsonl, the older one to <name>.2.jsonl) and started again.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>

#include <nlohmann/json_fwd.hpp>

namespace engine::analytics {

// Unix seconds of the wall clock; tests give their own.
using WallClock = std::function<int64_t()>;
int64_t WallClockNow();

class EventLog {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 2u * 1024u * 1024u;
  static constexpr int kKeptFiles = 2;

  explicit EventLog(std::filesystem::path file, std::uintmax_t maxBytes = kDefaultMaxBytes);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // False when the line could not be written; the first failure is logged.
  bool Append(const nlohmann::ordered_json& record);
  const std::filesystem::path& Path() const { return file_; }

 private:
  bool Open();
  void Rotate();
  void Close();

  std::filesystem::path file_;
  std::uintmax_t maxBytes_;
  std::FILE* out_ = nullptr;
  std::uintmax_t size_ = 0;
  bool failureLogged_ = false;
};

}  // namespace engine::analytics
