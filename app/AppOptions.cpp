/*
 * Turns the argument list into an AppOptions, or into nothing plus a one-line reason.
 * ParseAppOptions walks the list with one OptionCursor and offers the current argument to the
 * Read... groups in turn until one claims it. A reader that takes a value leaves the cursor on
 * that value, and the loop's Advance then moves on to the next option. Failures write their reason
 * into the caller's string through the cursor. Rules that span several options are checked after
 * the whole line is read, so the order of the options does not matter.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>

namespace vexmoor::app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be the number: "12x" parses as 12 but stops before the end, so it is
  // refused. Empty text, a leading space or plus sign, and a value out of T's range fail in
  // from_chars.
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

namespace {

// Walks the command line, one option at a time, and says what was wrong with it.
class OptionCursor {
 public:
  OptionCursor(const std::vector<std::string>& args, std::string& error) : args_(args), error_(error) {}

  bool AtEnd() const { return at_ >= args_.size(); }
  void Advance() { ++at_; }
  const std::string& Arg() const { return args_[at_]; }
  bool Is(const char* name) const { return Arg() == name; }

  // The option's value, the next argument.
  bool Value(std::string& out) {
    if (at_ + 1 >= args_.size()) return Fail(Arg() + " needs a value");
    // Leaves the cursor on the value, not past it; the caller's Advance does the rest. Whatever
    // comes next is taken, even text that starts with dashes.
    out = args_[++at_];
    return true;
  }
  // A path that must not be empty.
  bool Path(std::filesystem::path& out, const char* what) {
    // Copied before Value moves the cursor: afterwards Arg() is the value, and the message would
    // name the wrong thing.
    const std::string option = Arg();
    std::string text;
    if (!Value(text)) return false;
    if (text.empty()) return Fail(option + " wants " + what);
    out = text;
    return true;
  }
  // Returns false so that a reader can set the reason and give up in one statement.
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

 private:
  // Both are references: the arguments and the error string must outlive the cursor.
  const std::vector<std::string>& args_;
  std::string& error_;
  size_t at_ = 0;
};

// NotThisGroup promises that neither the cursor nor the options were touched, so the next group
// can try the same argument. Failed means the error is already set.
enum class eRead { NotThisGroup, Read, Failed };

eRead Done(bool ok) { return ok ? eRead::Read : eRead::Failed; }

eRead ReadModes(OptionCursor& in, AppOptions& options) {
  if (in.Is("--headless")) {
    options.headless = true;
  } else if (in.Is("--help") || in.Is("-h")) {
    options.help = true;
  } else {
    return eRead::NotThisGroup;
  }
  return eRead::Read;
}

// A number of type T that `ok` accepts, into `out`.
template <class T, class TOut, class TOk>
bool ReadNumber(OptionCursor& in, TOut& out, const char* wants, TOk ok) {
  const std::string option = in.Arg();
  std::string text;
  if (!in.Value(text)) return false;
  // Parsed into a plain T because `out` may be a std::optional<T>, which from_chars can't fill.
  // `out` is assigned only once both checks pass, so a refused value leaves it as it was.
  T value{};
  if (!ParseNumber(text, value) || !ok(value)) return in.Fail(option + " wants " + wants + ", not '" + text + "'");
  out = value;
  return true;
}

eRead ReadRunLength(OptionCursor& in, AppOptions& options) {
  if (in.Is("--frames"))
    return Done(ReadNumber<int64_t>(in, options.frames, "a whole number of frames", [](int64_t n) { return n >= 0; }));
  // from_chars also reads "inf" and "nan" as doubles. Infinity would pass s >= 0, hence isfinite.
  if (in.Is("--seconds"))
    return Done(ReadNumber<double>(in, options.seconds, "a number of seconds",
                                   [](double s) { return std::isfinite(s) && s >= 0.0; }));
  // No isfinite is needed here: nan fails the first comparison and infinity the second. 0 is
  // refused, and 0.1 itself is accepted.
  if (in.Is("--frame-time"))
    return Done(ReadNumber<double>(in, options.frameTime, "the seconds of one frame, more than 0 and at most 0.1",
                                   [](double s) { return s > 0.0 && s <= kLongestFrameTime; }));
  return eRead::NotThisGroup;
}

bool ReadScene(OptionCursor& in, AppOptions& options) {
  std::string text;
  if (!in.Value(text)) return false;
  // An empty scene name stands for "no scene asked for" in AppOptions, so it can't be accepted as
  // a value.
  if (text.empty()) return in.Fail("--scene wants the name of a demonstration scene");
  options.scene = text;
  return true;
}

eRead ReadPlaces(OptionCursor& in, AppOptions& options) {
  if (in.Is("--data-dir")) return Done(in.Path(options.dataDir, "a folder"));
  if (in.Is("--assets")) return Done(in.Path(options.assets, "a folder"));
  if (in.Is("--screenshot")) return Done(in.Path(options.screenshot, "a file name"));
  if (in.Is("--scene")) return Done(ReadScene(in, options));
  return eRead::NotThisGroup;
}

bool ReadServerAddress(OptionCursor& in, AppOptions& options) {
  std::string text;
  if (!in.Value(text)) return false;
  const bool web = text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
  if (!web || text.find_first_of(" \t\r\n") != std::string::npos || text.size() <= text.find("//") + 2) {
    return in.Fail("--server wants an http:// or https:// address, not '" + text + "'");
  }
  options.server = text;
  return true;
}

eRead ReadServer(OptionCursor& in, AppOptions& options) {
  if (in.Is("--server")) return Done(ReadServerAddress(in, options));
  // Any int64_t will do, negative ones included, which set the clock back.
  if (in.Is("--server-clock-offset"))
    return Done(ReadNumber<int64_t>(in, options.serverClockOffset, "a whole number of seconds", [](int64_t) { return true; }));
  return eRead::NotThisGroup;
}

bool ReadSessionGoal(OptionCursor& in, AppOptions& options) {
  std::string text;
  if (!in.Value(text)) return false;
  if (text != "built" && text != "highest") return in.Fail("--session-goal is built or highest, not '" + text + "'");
  options.sessionGoal = text;
  return true;
}

eRead ReadSession(OptionCursor& in, AppOptions& options) {
  // Every uint64_t is a seed, 0 included, since the optional and not the number tells whether one
  // was given. A minus sign fails in the parsing.
  if (in.Is("--session-player"))
    return Done(ReadNumber<uint64_t>(in, options.sessionSeed, "a whole number to seed its choices", [](uint64_t) { return true; }));
  if (in.Is("--session-goal")) return Done(ReadSessionGoal(in, options));
  if (in.Is("--session-stays")) {
    options.sessionStays = true;
    return eRead::Read;
  }
  return eRead::NotThisGroup;
}

bool ReadLogLevel(OptionCursor& in, AppOptions& options) {
  std::string text;
  if (!in.Value(text)) return false;
  if (text == "info") {
    options.logLevel = engine::eLogLevel::Info;
  } else if (text == "warning") {
    options.logLevel = engine::eLogLevel::Warning;
  } else if (text == "error") {
    options.logLevel = engine::eLogLevel::Error;
  } else {
    return in.Fail("--log-level is info, warning or error, not '" + text + "'");
  }
  return true;
}

eRead ReadLogging(OptionCursor& in, AppOptions& options) {
  if (in.Is("--log-level")) return Done(ReadLogLevel(in, options));
  return eRead::NotThisGroup;
}

// Options that only mean something beside others.
bool CheckCombinations(const AppOptions& options, std::string& error) {
  // These tests ask whether an option was given, not what its value is. The first rule broken is
  // the one reported.
  if (options.frameTime && !options.headless) {
    error = "--frame-time steps headless frames: add --headless";
  } else if (options.sessionSeed && !options.headless) {
    error = "--session-player plays headless: add --headless";
  } else if ((!options.sessionGoal.empty() || options.sessionStays) && !options.sessionSeed) {
    // With both options given and no seed, the message names --session-stays.
    error = std::string(options.sessionStays ? "--session-stays" : "--session-goal") +
            " is the session player's: add --session-player SEED";
  } else if (options.sessionSeed && !options.scene.empty()) {
    error = "--session-player plays the game, not a demonstration scene";
  } else {
    return true;
  }
  return false;
}

}  // namespace

// `args` holds options alone; a program name in front would be refused as unknown. For
// {"--frames", "10", "--headless"}, ReadRunLength moves the cursor from 0 to 1 to take 10, and
// Advance moves it to 2 for ReadModes. An option given twice keeps its last value, and --help does
// not stop the reading, so a later mistake still fails.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions options;
  OptionCursor in(args, error);
  for (; !in.AtEnd(); in.Advance()) {
    eRead read = eRead::NotThisGroup;
    // A new group must be added to this list, with the same signature, or its options are reported
    // as unknown.
    for (auto group : {ReadModes, ReadRunLength, ReadPlaces, ReadServer, ReadSession, ReadLogging}) {
      read = group(in, options);
      if (read != eRead::NotThisGroup) break;
    }
    if (read == eRead::Failed) return std::nullopt;
    if (read == eRead::NotThisGroup) {
      // No group moved the cursor, so Arg() is still the argument that was not recognised.
      error = "unknown option '" + in.Arg() + "'";
      return std::nullopt;
    }
  }
  if (!CheckCombinations(options, error)) return std::nullopt;
  return options;
}

bool HasDisplay(const char* display, const char* waylandDisplay) {
  // A null pointer (variable not set) and an empty string both count as no display; the null test
  // must come before the dereference.
  return (display && *display) || (waylandDisplay && *waylandDisplay);
}

}  // namespace vexmoor::app
