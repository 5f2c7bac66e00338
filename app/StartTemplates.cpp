/*
 * Saves a list of paths as text, one a line, and reads it back; both directions share the count
 * and length limits, which also bound the file size the reader accepts.
 */
#include "app/StartTemplates.h"

#include <optional>
#include <string_view>

#include "platform/files/Files.h"

namespace vexmoor::app {

namespace {
constexpr size_t kMaxPathLength = 1024;
}

std::vector<std::string> ReadStartTemplates(const std::filesystem::path& file) {
  std::vector<std::string> paths;
  // Larger than the longest list written: not one of ours, and not read whole.
  const std::optional<engine::FileStamp> stamp = engine::StampOf(file);
  // Each path may need two more bytes for CR and LF, and 256 leaves room for the header line: 4096
  // * 1026 + 256 = 4,202,752 bytes at most.
  if (!stamp || stamp->size > kMaxStartTemplates * (kMaxPathLength + 2) + 256) return paths;
  std::string text;
  if (!engine::ReadFile(file, text)) return paths;
  std::string_view rest = text;
  while (!rest.empty() && paths.size() < kMaxStartTemplates) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a newline is still taken; emptying rest then ends the loop.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#' || line.size() > kMaxPathLength) continue;
    paths.emplace_back(line);
  }
  return paths;
}

bool WriteStartTemplates(const std::filesystem::path& file, const std::vector<std::string>& paths) {
  std::string text = "# The templates the last start loaded, in order; the next start reads them ahead.\n";
  size_t kept = 0;
  for (const std::string& path : paths) {
    if (kept == kMaxStartTemplates) break;
    // A line break inside a path would read back as two entries. Skipped paths don't count towards
    // the limit.
    if (path.empty() || path.size() > kMaxPathLength || path.find_first_of("\r\n") != std::string::npos) continue;
    text += path + '\n';
    ++kept;
  }
  return engine::AtomicWriteFile(file, text);
}

}  // namespace vexmoor::app
