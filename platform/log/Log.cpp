/*
 * Sends each message through one process-wide state to stderr, an optional size-limited file and
 * the registered sinks. The four level shortcuts all go through Write, which does the console and
 * file work under the state's mutex and then calls copies of the sinks after releasing it. The
 * setters change the same state under the same mutex, so they may be called while other threads
 * log. LogCapture is one such sink, storing lines under a mutex of its own.
 */
#include "platform/log/Log.h"
#include "platform/log/LogText.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <fstream>
#include <map>

namespace engine {
namespace {

struct LogState {
  // Guards all the fields below; Rotate takes the state by reference and relies on its caller
  // already holding this.
  std::mutex mutex;
  bool enabled = true;
  bool console = true;
  eLogLevel consoleLevel = eLogLevel::Info;
  std::ofstream file;
  std::filesystem::path path;
  // Running size of the open file, kept here so that Write need not ask the file system for every
  // line.
  uintmax_t fileBytes = 0;
  uintmax_t maxFileBytes = Log::kMaxFileBytes;
  int keptFiles = Log::kKeptFiles;
  std::map<int, Log::Sink> sinks;
  int nextSink = 1;
};

// Built on first use, so logging works even from another unit's static initialisers.
LogState& State() {
  static LogState state;
  return state;
}

// Appends to the whole name instead of replacing the extension: "game.log" with 1 gives
// "game.log.1".
std::filesystem::path Kept(const std::filesystem::path& path, int n) {
  std::filesystem::path kept = path;
  kept += "." + std::to_string(n);
  return kept;
}

// The file moves to ".1", ".1" to ".2" and so on; the oldest beyond the kept number goes. A
// rename that fails (a read-only folder) leaves the file growing rather than losing lines.
void Rotate(LogState& s) {
  s.file.close();
  std::error_code ec;
  std::filesystem::remove(Kept(s.path, s.keptFiles), ec);
  // Goes from the oldest down so that each target name is already free: with 3 kept, ".3" is
  // removed, ".2" becomes ".3", then ".1" becomes ".2".
  for (int n = s.keptFiles - 1; n >= 1; --n) std::filesystem::rename(Kept(s.path, n), Kept(s.path, n + 1), ec);
  if (s.keptFiles > 0) {
    std::filesystem::rename(s.path, Kept(s.path, 1), ec);
  } else {
    std::filesystem::remove(s.path, ec);
  }
  s.file.open(s.path, std::ios::app);
  // Measured again rather than set to zero, because after a failed rename the old content is still
  // in the file.
  s.fileBytes = std::filesystem::file_size(s.path, ec);
  if (ec) s.fileBytes = 0;
}

}  // namespace

const char* ToString(eLogLevel level) {
  switch (level) {
    case eLogLevel::Info: return "info";
    case eLogLevel::Warning: return "warning";
    case eLogLevel::Error: return "error";
    case eLogLevel::Exception: return "exception";
  }
  return "?";
}

void Log::Info(std::string_view m) { Write(eLogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(eLogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(eLogLevel::Error, m); }
void Log::Exception(std::string_view m) { Write(eLogLevel::Exception, m); }

std::string LogText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Unsigned, so bytes from 0x80 up, such as those of UTF-8 text, are not taken for control
    // bytes and pass through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    // Two hex digits, high half first: 0x1b becomes "\x1b".
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

void Log::Write(eLogLevel level, std::string_view message) {
  std::vector<Sink> sinks;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.enabled) return;
    if (level >= s.consoleLevel) {
      // A string_view need not end in a null character, so the length is passed along with the
      // pointer.
      if (s.console) std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
      if (s.file.is_open()) {
        // The 4 stands for two brackets, a space and the newline: "hello" at info level counts 4 +
        // 4 + 5 = 13 bytes.
        const uintmax_t bytes = std::char_traits<char>::length(ToString(level)) + 4 + message.size();
        // An empty file is never rotated, so a single line longer than the limit is still written,
        // to a file of its own.
        if (s.fileBytes > 0 && s.fileBytes + bytes > s.maxFileBytes) Rotate(s);
        s.file << '[' << ToString(level) << "] " << message << '\n';
        // Flushed per line so that lines already logged are not left in the stream's buffer if the
        // program crashes.
        s.file.flush();
        s.fileBytes += bytes;
      }
    }
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Outside the lock so that a sink may log or remove itself.
  for (auto& sink : sinks) sink(level, message);
}

void Log::SetEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().enabled = enabled;
}

bool Log::IsEnabled() {
  std::lock_guard lock(State().mutex);
  return State().enabled;
}

void Log::SetConsoleLevel(eLogLevel level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().console = enabled;
}

bool Log::SetFile(const std::filesystem::path& path, uintmax_t maxBytes, int keptFiles) {
  std::lock_guard lock(State().mutex);
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  s.path = path;
  // The limits of the previous file stay as they were; closing counts as success.
  if (path.empty()) return true;
  s.maxFileBytes = maxBytes;
  s.keptFiles = keptFiles < 0 ? 0 : keptFiles;
  std::error_code ec;
  // Errors are ignored here, since whether the file opens decides the result.
  std::filesystem::create_directories(path.parent_path(), ec);
  s.file.open(path, std::ios::app);
  s.fileBytes = std::filesystem::file_size(path, ec);
  if (ec) s.fileBytes = 0;
  if (s.file.is_open() && s.fileBytes >= s.maxFileBytes) Rotate(s);
  return s.file.is_open();
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  // Ids count up and are not reused, so a stale id cannot remove a later sink.
  int id = State().nextSink++;
  State().sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why the class cannot be copied and the
  // destructor unregisters it.
  id_ = Log::AddSink([this](eLogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// Takes no lock itself: Count does, and locking this non-recursive mutex twice would deadlock.
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences; an empty fragment matches every line.
size_t LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
