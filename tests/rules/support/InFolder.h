#pragma once
// The scenario suites read their fixture relative to the working directory: run a check from
// a folder and go back afterwards.
#include "vexmoor/SourcePaths.h"
#include <filesystem>

namespace zentaro::testing {

class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// The fixture folder that ships with the scenario suites.
inline std::filesystem::path ScenarioFixture() {
  return std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / ".." / "rules" / "scenarios" / "fixture";
}

}  // namespace zentaro::testing
