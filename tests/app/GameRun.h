#pragma once
// Runs the built game (VEXMOOR_BINARY) with arguments and collects what it prints.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace vexmoor_testing {

struct GameRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr
  std::string LastLine() const {
    std::string text = output;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.find_last_of('\n') + 1);
  }
};

// `prefix` goes before the binary (an environment setting, a wrapper such as xvfb-run).
inline GameRun RunGame(const std::string& arguments, const std::string& prefix = {}) {
  GameRun run;
  const std::string command = prefix + std::string(" '") + VEXMOOR_BINARY + "' " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace vexmoor_testing
