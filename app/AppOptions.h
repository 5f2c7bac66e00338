#pragma once
// The command line of `vexmoor`.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace vexmoor::app {

struct AppOptions {
  bool headless = false;           // asked for with --headless
  std::optional<int64_t> frames;   // --frames N: stop after N frames
  std::optional<double> seconds;   // --seconds S: stop after S seconds of game time once the game plays
  std::filesystem::path dataDir;   // --data-dir DIR: saves, preferences, logs; empty: the default
  std::filesystem::path assets;    // --assets DIR: the game's data files (scenes/, resources/); empty: the source tree's
  std::filesystem::path screenshot;  // --screenshot FILE.png: the last frame, rendered offscreen at exit
  engine::eLogLevel logLevel = engine::eLogLevel::Info;  // --log-level info|warning|error
  std::string server;              // --server URL: the game server; empty: the embedded one
  int64_t serverClockOffset = 0;   // --server-clock-offset S: the embedded server's clock runs S seconds ahead (tests)
  std::string scene;               // --scene NAME: a demonstration scene alone instead of the game
  std::optional<uint64_t> sessionSeed;  // --session-player SEED: headless, a seeded player plays a whole session
  std::string sessionGoal;         // --session-goal built|highest: the session player ends the run once the bureau is there
  bool sessionStays = false;       // --session-stays: the session player never leaves the game for a while
  std::optional<double> frameTime;  // --frame-time S: headless, each frame steps S seconds of game time (1/60 when unset)
  bool help = false;
};

// The coarsest headless frame: the walkers' and the camera's steps stay small.
inline constexpr double kLongestFrameTime = 0.1;

// Nothing, with `error` set to a one-line reason, when the arguments are wrong.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);

const char* Usage();

// A window needs X11 or Wayland.
bool HasDisplay(const char* display, const char* waylandDisplay);

}  // namespace vexmoor::app
