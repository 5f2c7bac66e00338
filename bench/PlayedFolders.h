#pragma once
// The session player's played folders (early, mid, late) that the benchmarks start from:
// VEXMOOR_PLAYED_FOLDERS names the folder that holds them, else the bench build's own
// (`./dev bench` makes them there once, with tools/played_folders.sh). Empty when the stage's
// folder is not there; a benchmark then says so and measures nothing.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vexmoor_bench {

inline std::filesystem::path PlayedFolder(const std::string& stage) {
  const char* chosen = std::getenv("VEXMOOR_PLAYED_FOLDERS");
  const std::filesystem::path root = chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::path(VEXMOOR_BENCH_PLAYED);
  const std::filesystem::path folder = root / stage;
  std::error_code ec;
  return std::filesystem::exists(folder / "played-session.json", ec) ? folder : std::filesystem::path();
}

inline std::string NoPlayedFolder(const std::string& stage) {
  return "no played " + stage + " folder: run ./dev bench, or set VEXMOOR_PLAYED_FOLDERS to a ./dev played-folders output";
}

// A copy of `from` in `to` (emptied first): a benchmark plays on the copy.
inline bool CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::remove_all(to, ec);
  std::filesystem::create_directories(to, ec);
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, ec);
  return !ec;
}

}  // namespace vexmoor_bench
