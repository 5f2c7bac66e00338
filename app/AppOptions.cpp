#include "app/AppOptions.h"

#include <charconv>
#include <cmath>

namespace vexmoor::app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

const char* Usage() {
  return "usage: vexmoor [--headless] [--frames N] [--seconds S] [--data-dir DIR] [--assets DIR]\n"
         "               [--screenshot FILE.png] [--log-level info|warning|error] [--server URL]\n"
         "               [--server-clock-offset S] [--scene NAME] [--session-player SEED] [--session-goal built|highest]\n"
         "               [--session-stays] [--frame-time S]\n"
         "  --scene NAME opens a demonstration scene alone: FSMDemo, WalkDemo, GachaDemo, TemplateExample,\n"
         "               CityBuildingTest or InventoryExample (the last two with the game server)\n"
         "  --session-player SEED (with --headless) plays a whole session as a player would, its choices\n"
         "               drawn from SEED: builds, upgrades, cases, draws, videos, trips away (tests, benchmarks);\n"
         "               --session-goal ends it once every zone is built, or every zone is at its highest level\n"
         "               and every case solved; --session-stays never leaves the game for a while\n"
         "  --frame-time S (with --headless) steps S seconds of game time a frame, up to 0.1 (1/60 unless given)";
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // A path that must not be empty.
    auto path = [&](std::filesystem::path& out, const char* what) {
      std::string text;
      if (!value(text)) return false;
      if (text.empty()) {
        error = arg + " wants " + what;
        return false;
      }
      out = text;
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--frames") {
      int64_t frames = 0;
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, frames) || frames < 0) {
        error = "--frames wants a whole number of frames, not '" + text + "'";
        return std::nullopt;
      }
      options.frames = frames;
    } else if (arg == "--seconds") {
      double seconds = 0.0;
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0.0) {
        error = "--seconds wants a number of seconds, not '" + text + "'";
        return std::nullopt;
      }
      options.seconds = seconds;
    } else if (arg == "--data-dir") {
      if (!path(options.dataDir, "a folder")) return std::nullopt;
    } else if (arg == "--assets") {
      if (!path(options.assets, "a folder")) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!path(options.screenshot, "a file name")) return std::nullopt;
    } else if (arg == "--server") {
      if (!value(text)) return std::nullopt;
      const bool web = text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
      if (!web || text.find_first_of(" \t\r\n") != std::string::npos || text.size() <= text.find("//") + 2) {
        error = "--server wants an http:// or https:// address, not '" + text + "'";
        return std::nullopt;
      }
      options.server = text;
    } else if (arg == "--server-clock-offset") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, options.serverClockOffset)) {
        error = "--server-clock-offset wants a whole number of seconds, not '" + text + "'";
        return std::nullopt;
      }
    } else if (arg == "--scene") {
      if (!value(text)) return std::nullopt;
      if (text.empty()) {
        error = "--scene wants the name of a demonstration scene";
        return std::nullopt;
      }
      options.scene = text;
    } else if (arg == "--session-player") {
      uint64_t seed = 0;
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, seed)) {
        error = "--session-player wants a whole number to seed its choices, not '" + text + "'";
        return std::nullopt;
      }
      options.sessionSeed = seed;
    } else if (arg == "--session-goal") {
      if (!value(text)) return std::nullopt;
      if (text != "built" && text != "highest") {
        error = "--session-goal is built or highest, not '" + text + "'";
        return std::nullopt;
      }
      options.sessionGoal = text;
    } else if (arg == "--session-stays") {
      options.sessionStays = true;
    } else if (arg == "--frame-time") {
      double seconds = 0.0;
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, seconds) || !(seconds > 0.0) || seconds > kLongestFrameTime) {
        error = "--frame-time wants the seconds of one frame, more than 0 and at most 0.1, not '" + text + "'";
        return std::nullopt;
      }
      options.frameTime = seconds;
    } else if (arg == "--log-level") {
      if (!value(text)) return std::nullopt;
      if (text == "info") {
        options.logLevel = engine::eLogLevel::Info;
      } else if (text == "warning") {
        options.logLevel = engine::eLogLevel::Warning;
      } else if (text == "error") {
        options.logLevel = engine::eLogLevel::Error;
      } else {
        error = "--log-level is info, warning or error, not '" + text + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  if (options.frameTime && !options.headless) {
    error = "--frame-time steps headless frames: add --headless";
    return std::nullopt;
  }
  if (options.sessionSeed && !options.headless) {
    error = "--session-player plays headless: add --headless";
    return std::nullopt;
  }
  if ((!options.sessionGoal.empty() || options.sessionStays) && !options.sessionSeed) {
    error = std::string(options.sessionStays ? "--session-stays" : "--session-goal") +
            " is the session player's: add --session-player SEED";
    return std::nullopt;
  }
  if (options.sessionSeed && !options.scene.empty()) {
    error = "--session-player plays the game, not a demonstration scene";
    return std::nullopt;
  }
  return options;
}

bool HasDisplay(const char* display, const char* waylandDisplay) {
  return (display && *display) || (waylandDisplay && *waylandDisplay);
}

}  // namespace vexmoor::app
