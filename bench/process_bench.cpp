// The game as a process: the start-up, headless with the embedded server and a warm cache
// (exec to playing, to the process's end, to the first log line) against an exec of a program that does
// nothing and an exec of the game that only prints its usage (the loader's share); and the
// memory of a long headless run (its RSS at 10,000 and at 100,000 s of game time).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchRatios.h"
#include "bench/PlayedFolders.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// VEXMOOR_BENCH_GAME names another build of the game (an older one, to compare side by side).
const std::string kGame = [] {
  const char* other = std::getenv("VEXMOOR_BENCH_GAME");
  return std::string(other && *other ? other : VEXMOOR_GAME_BINARY);
}();

std::filesystem::path DataFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexmoor-process-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  }();
  return folder;
}

// One line of the child's stdout or stderr, with the time it arrived.
using LineSink = std::function<void(bool isErr, const std::string& line, Clock::time_point at)>;

struct Run {
  bool ok = false;
  int status = -1;
  Clock::time_point started, ended;
};

// Starts the program, feeds its output lines to `sink` as they come and waits for its end.
Run Spawn(const std::vector<std::string>& args, const LineSink& sink, pid_t* pidOut = nullptr) {
  Run run;
  int out[2], err[2];
  if (::pipe(out) != 0) return run;
  if (::pipe(err) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  run.started = Clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  if (spawned != 0) {
    ::close(out[0]);
    ::close(err[0]);
    return run;
  }
  if (pidOut) *pidOut = pid;
  std::string pending[2];
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
        continue;
      }
      const auto at = Clock::now();
      pending[i].append(buffer, static_cast<size_t>(n));
      size_t start = 0;
      for (size_t end; (end = pending[i].find('\n', start)) != std::string::npos; start = end + 1)
        if (sink) sink(i == 1, pending[i].substr(start, end - start), at);
      pending[i].erase(0, start);
    }
  }
  ::waitpid(pid, &run.status, 0);
  run.ended = Clock::now();
  run.ok = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
  return run;
}

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

std::vector<std::string> Headless(double seconds, const char* logLevel, const std::filesystem::path& folder = DataFolder()) {
  return {kGame, "--headless", "--seconds", std::to_string(seconds), "--data-dir", folder.string(), "--log-level", logLevel};
}

// A returning player's folder: a minute played (the first tutorials done, so the start-up sale
// opens its popup at every later start), then one start to warm it.
const std::filesystem::path& PlayedFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path played = DataFolder().empty() ? std::filesystem::path() : DataFolder() / "played";
    std::error_code ec;
    std::filesystem::create_directories(played, ec);
    const bool ok = !played.empty() && Spawn(Headless(60, "error", played), nullptr).ok &&
                    Spawn(Headless(0, "error", played), nullptr).ok;
    return ok ? played : std::filesystem::path();
  }();
  return folder;
}

// The bundle read, the account made and the first save written: later runs start warm.
bool Warm() {
  static const bool warm = [] {
    return Spawn(Headless(0, "error"), nullptr).ok && Spawn(Headless(0, "error"), nullptr).ok;
  }();
  return warm;
}

// The floor of any start-up: a program that does nothing.
void BM_ExecNothing(benchmark::State& state) {
  for (auto _ : state) {
    Run run = Spawn({"/bin/true"}, nullptr);
    if (!run.ok) state.SkipWithError("/bin/true did not run");
    state.SetIterationTime(Seconds(run.started, run.ended));
  }
}

// The game's binary printing its usage: the loader and static initialisers, no game.
void BM_ExecGameUsage(benchmark::State& state) {
  for (auto _ : state) {
    Run run = Spawn({kGame, "--help"}, nullptr);
    if (!run.ok) state.SkipWithError("the game's usage did not print");
    state.SetIterationTime(Seconds(run.started, run.ended));
  }
}

// Exec to the first log line of a start on `folder`.
void TimeToFirstLogLine(benchmark::State& state, const std::filesystem::path& folder) {
  for (auto _ : state) {
    std::optional<Clock::time_point> first;
    Run run = Spawn(Headless(0, "info", folder), [&](bool isErr, const std::string&, Clock::time_point at) {
      if (isErr && !first) first = at;
    });
    if (!run.ok || !first) state.SkipWithError("the game did not log or did not play");
    state.SetIterationTime(first ? Seconds(run.started, *first) : 0.0);
  }
}

// Exec to playing on `folder`: the line the game logs in the first frame that plays.
void TimeToPlaying(benchmark::State& state, const std::filesystem::path& folder) {
  for (auto _ : state) {
    std::optional<Clock::time_point> playing;
    Run run = Spawn(Headless(0, "info", folder), [&](bool isErr, const std::string& line, Clock::time_point at) {
      if (isErr && !playing && line.find("#App# Playing after ") != std::string::npos) playing = at;
    });
    if (!run.ok || !playing) state.SkipWithError("the game did not start playing");
    state.SetIterationTime(playing ? Seconds(run.started, *playing) : 0.0);
  }
}

void BM_FirstLogLine(benchmark::State& state) {
  if (!Warm()) {
    state.SkipWithError("the game did not start playing");
    return;
  }
  TimeToFirstLogLine(state, DataFolder());
}

// Exec to playing, a new game's folder.
void BM_StartToPlaying(benchmark::State& state) {
  if (!Warm()) {
    state.SkipWithError("the game did not start playing");
    return;
  }
  TimeToPlaying(state, DataFolder());
}

// The same on a returning player's folder.
void BM_ReturningStartToPlaying(benchmark::State& state) {
  if (!Warm() || PlayedFolder().empty()) {
    state.SkipWithError("the game did not start playing");
    return;
  }
  TimeToPlaying(state, PlayedFolder());
}

// A copy of the session player's late folder, started once to warm it; empty when there is none.
const std::filesystem::path& LateFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path late = vexmoor_bench::PlayedFolder("late");
    const std::filesystem::path copy = DataFolder().empty() ? std::filesystem::path() : DataFolder() / "late";
    const bool ok = !late.empty() && !copy.empty() && vexmoor_bench::CopyFolder(late, copy) &&
                    Spawn(Headless(0, "error", copy), nullptr).ok;
    return ok ? copy : std::filesystem::path();
  }();
  return folder;
}

// Exec to playing on the late folder (every zone at its highest level, every case solved), and
// to its first log line.
void BM_LateStartToPlaying(benchmark::State& state) {
  if (LateFolder().empty()) {
    state.SkipWithError(vexmoor_bench::PlayedFolder("late").empty() ? vexmoor_bench::NoPlayedFolder("late").c_str()
                                                                     : "the game did not play on the late folder");
    return;
  }
  TimeToPlaying(state, LateFolder());
}

void BM_LateFirstLogLine(benchmark::State& state) {
  if (LateFolder().empty()) {
    state.SkipWithError("no warm late folder");
    return;
  }
  TimeToFirstLogLine(state, LateFolder());
}

// Exec to the process's end: `--seconds 0` ends the run in the first frame that plays, and the
// exit's save of an untouched game and the teardown follow.
void BM_StartPlayAndLeave(benchmark::State& state) {
  if (!Warm()) {
    state.SkipWithError("the game did not start playing");
    return;
  }
  for (auto _ : state) {
    Run run = Spawn(Headless(0, "error"), nullptr);
    if (!run.ok) state.SkipWithError("the game did not start playing");
    state.SetIterationTime(Seconds(run.started, run.ended));
  }
}

double RssMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

// Game seconds of a status line, "[mm:ss] money ...".
std::optional<double> StatusSeconds(const std::string& line) {
  unsigned minutes = 0, seconds = 0;
  if (std::sscanf(line.c_str(), "[%u:%u]", &minutes, &seconds) != 2) return std::nullopt;
  return minutes * 60.0 + seconds;
}

// A long headless run, its RSS read when its status lines pass 10,000 and 100,000 s.
void BM_HeadlessRss(benchmark::State& state) {
  const double early = 10000, late = static_cast<double>(state.range(0));
  if (!Warm()) {
    state.SkipWithError("the game did not start playing");
    return;
  }
  for (auto _ : state) {
    pid_t pid = -1;
    double atEarly = 0, atLate = 0, played = 0;
    Run run = Spawn(Headless(late, "error"), [&](bool isErr, const std::string& line, Clock::time_point) {
      const std::optional<double> seconds = isErr ? std::nullopt : StatusSeconds(line);
      if (!seconds) return;
      played = *seconds;
      if (atEarly == 0 && *seconds >= early) atEarly = RssMegabytes(pid);
      if (*seconds >= late - 10) atLate = RssMegabytes(pid);
    }, &pid);
    if (!run.ok || atEarly == 0 || atLate == 0) {
      state.SkipWithError("the long run did not play to its end");
      return;
    }
    state.SetIterationTime(Seconds(run.started, run.ended));
    state.counters["rss_MB_at_10000s"] = atEarly;
    state.counters["rss_MB_at_end"] = atLate;
    state.counters["growth_MB"] = atLate - atEarly;
    state.counters["end_over_10000s"] = atLate / atEarly;
    state.counters["game_s_per_real_s"] = played / Seconds(run.started, run.ended);
  }
}

}  // namespace

BENCHMARK(BM_ExecNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_ExecGameUsage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_FirstLogLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_StartToPlaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_ReturningStartToPlaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_LateStartToPlaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_LateFirstLogLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_StartPlayAndLeave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_HeadlessRss)->Arg(100000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
  const int result = vexmoor_bench::RunWithRatios(argc, argv,
                                                  {{"BM_StartToPlaying", "BM_ExecNothing"},
                                                   {"BM_ReturningStartToPlaying", "BM_StartToPlaying"},
                                                   {"BM_LateStartToPlaying", "BM_StartToPlaying"},
                                                   {"BM_LateFirstLogLine", "BM_ExecNothing"},
                                                   {"BM_StartPlayAndLeave", "BM_ExecNothing"},
                                                   {"BM_FirstLogLine", "BM_ExecNothing"},
                                                   {"BM_ExecGameUsage", "BM_ExecNothing"}});
  std::error_code ec;
  if (!DataFolder().empty()) std::filesystem::remove_all(DataFolder(), ec);
  return result;
}
