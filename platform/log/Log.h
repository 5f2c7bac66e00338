#pragma once
// The engine log: one process-wide logger. Callers put their subsystem tag at the
// start of the message ("#Kernel# ..."); the logger adds only the level.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class eLogLevel : uint8_t { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* ToString(eLogLevel level);

class Log {
 public:
  using Sink = std::function<void(eLogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message);
  static void Write(eLogLevel level, std::string_view message);

  // The global switch: when off nothing is written anywhere, sinks included.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  // Lines below this level are not written to stderr or the file (sinks still get them).
  static void SetConsoleLevel(eLogLevel level);
  static void SetConsoleEnabled(bool enabled);

  // Appends every line to this file as well; an empty path closes it. A line that would take
  // the file past maxBytes first moves it aside as "<path>.1" (older ones to ".2" ... up to
  // keptFiles, the oldest dropped), so the log never grows without bound.
  static constexpr uintmax_t kMaxFileBytes = 8u << 20;
  static constexpr int kKeptFiles = 3;
  static bool SetFile(const std::filesystem::path& path, uintmax_t maxBytes = kMaxFileBytes,
                      int keptFiles = kKeptFiles);

  // Extra receivers, used by tests and by the debug overlay. Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects log lines while alive; for tests that check what was logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    eLogLevel level;
    std::string text;
  };
  std::vector<Line> Lines() const;
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear();

 private:
  int id_;
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace engine
