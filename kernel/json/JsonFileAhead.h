#pragma once
// JSON files read and parsed on threads of their own ahead of their use, so that a large
// document's parse overlaps whatever the start-up does meanwhile. The user takes the tree
// and the text when the file is unchanged since it was read; otherwise it reads the file
// itself, and a file that could not be read or parsed is left to it to report.
//
// Start and Take are called from one thread.
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>

#include "kernel/json/Json.h"
#include "platform/files/Files.h"

namespace zentaro::core::json {

class JsonFileAhead {
 public:
  JsonFileAhead() = default;
  // Waits for the reads still running.
  ~JsonFileAhead();
  JsonFileAhead(const JsonFileAhead&) = delete;
  JsonFileAhead& operator=(const JsonFileAhead&) = delete;

  // Starts reading the file unless it is being read already.
  void Start(const std::filesystem::path& file);

  struct Parsed {
    std::string text;
    Json tree;
  };
  // The file's text and tree when it was started, read, parsed and is unchanged; waits for
  // the read. Each file is taken once.
  std::optional<Parsed> Take(const std::filesystem::path& file);

 private:
  struct Read {
    std::optional<engine::FileStamp> stamp;
    Parsed parsed;
  };
  std::map<std::filesystem::path, std::future<Read>> reads_;
};

}  // namespace zentaro::core::json
