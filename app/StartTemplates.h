#pragma once
// The object templates a start loaded, in order, kept in the data folder: the next start
// reads them ahead on threads of their own while it boots. The list is only a hint: a
// missing, stale or damaged one costs the reading ahead, never a load.
#include <filesystem>
#include <string>
#include <vector>

namespace vexmoor::app {

inline constexpr const char* kStartTemplatesFile = "start-templates.txt";

// A path a line; nothing when there is no readable list, or a file larger than any list
// written. Blank lines, "#" lines and lines too long to be a resource path are skipped, and
// the list is cut at kMaxStartTemplates.
inline constexpr size_t kMaxStartTemplates = 4096;
std::vector<std::string> ReadStartTemplates(const std::filesystem::path& file);
// Written atomically; false (logged) when the write fails.
bool WriteStartTemplates(const std::filesystem::path& file, const std::vector<std::string>& paths);

}  // namespace vexmoor::app
