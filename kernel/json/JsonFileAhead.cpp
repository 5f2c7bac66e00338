#include "kernel/json/JsonFileAhead.h"

#include <system_error>

#include "kernel/json/JsonText.h"

namespace zentaro::core::json {

JsonFileAhead::~JsonFileAhead() {
  for (auto& [file, read] : reads_)
    if (read.valid()) read.wait();
}

void JsonFileAhead::Start(const std::filesystem::path& file) {
  if (reads_.count(file)) return;
  try {
    reads_.emplace(file, std::async(std::launch::async, [file] {
                     Read read;
                     // A file that changed while it was read, or that is no JSON, is left to its user.
                     read.stamp = engine::ReadFileStamped(file, read.parsed.text);
                     if (read.stamp && !ParseJsonText(read.parsed.text, read.parsed.tree)) read.stamp.reset();
                     return read;
                   }));
  } catch (const std::system_error&) {
    // No thread to spare: the user reads the file.
  }
}

std::optional<JsonFileAhead::Parsed> JsonFileAhead::Take(const std::filesystem::path& file) {
  auto it = reads_.find(file);
  if (it == reads_.end()) return std::nullopt;
  Read read = it->second.get();
  reads_.erase(it);
  if (!read.stamp || engine::StampOf(file) != read.stamp) return std::nullopt;
  return std::move(read.parsed);
}

}  // namespace zentaro::core::json
