// One whole game frame of BUREAU_01 with every zone built and N people working a case (the
// game root's tick with the walk steps, the machines' routines and the zones' queues), against
// the walk system's frame alone for the same number of walkers. The game boots in-process over
// the embedded game server. Every allocation of the process is counted, so each case also
// reports how many a frame makes (a steady frame should make none).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "bench/BenchGame.h"
#include "bench/PlayedFolders.h"
#include "bench/BenchRatios.h"
#include "game/root/GameSystem.h"
#include "platform/engine/Engine.h"
#include "platform/time/Clock.h"
#include "server/save/SaveController.h"
#include "vexmoor/SourcePaths.h"

namespace {
std::atomic<uint64_t> allocations{0};
}  // namespace

// The library's other forms (arrays, nothrow) come through these.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using vexmoor_bench::kFrame;

// Allocations per iteration of the timed loop, as a counter of the case. A frame in which
// something starts or ends (a clue processed, a save, a stage's new scenes) may allocate;
// "alloc frames" is the share of frames that did, so the mean is not read as every frame's.
struct AllocationCount {
  explicit AllocationCount(benchmark::State& state) : state(state), start(allocations.load()) {}
  ~AllocationCount() {
    const auto frames = static_cast<double>(state.iterations());
    if (frames <= 0) return;
    state.counters["allocs/frame"] = static_cast<double>(allocations.load() - start) / frames;
    if (watched) state.counters["alloc frames"] = static_cast<double>(allocatingFrames) / frames;
  }
  // Runs one frame and notes whether anything in the process allocated during it.
  template <class Frame>
  void Watch(Frame&& frame) {
    watched = true;
    const uint64_t before = allocations.load(std::memory_order_relaxed);
    frame();
    if (allocations.load(std::memory_order_relaxed) != before) ++allocatingFrames;
  }
  benchmark::State& state;
  uint64_t start;
  uint64_t allocatingFrames = 0;
  bool watched = false;
};
const std::filesystem::path kData = VEXMOOR_SOURCE_DATA_DIR;

struct Bureau {
  explicit Bureau(int people) : game("tick-bench", "TICK_BENCH_LOG") {
    if (!game.Playing()) return;
    count = game.StaffEveryZone(people);
    for (int i = 0; i < 600; ++i) Frame();
    ready = count > 0;
  }
  // The bureau of a played folder as its player finds it on return, with its own people and
  // the screens the session left, ten seconds after the start.
  explicit Bureau(const std::filesystem::path& played) : game("tick-bench", "TICK_BENCH_LOG", played) {
    if (!game.Playing()) return;
    for (int i = 0; i < 600; ++i) Frame();
    auto* everyone = game.Game().TryResolve<zentaro::people::IPeopleSystem>();
    count = everyone ? static_cast<int>(everyone->Find([](zentaro::people::PeopleController&) { return true; }).size()) : 0;
    ready = count > 0;
  }
  void Frame() { game.Frame(); }

  vexmoor_bench::BenchGame game;
  bool ready = false;
  int count = 0;
};

void BM_BureauFrame(benchmark::State& state) {
  Bureau bureau(static_cast<int>(state.range(0)));
  if (!bureau.ready) {
    state.SkipWithError("the bureau did not start playing");
    return;
  }
  {
    AllocationCount count(state);
    for (auto _ : state) count.Watch([&bureau] { bureau.Frame(); });
  }
  state.counters["people"] = bureau.count;
}

// The frame of the session player's folders (0 early, 1 mid, 2 late).
void BM_PlayedBureauFrame(benchmark::State& state) {
  static const char* const kStages[] = {"early", "mid", "late"};
  const std::string stage = kStages[state.range(0)];
  const std::filesystem::path played = vexmoor_bench::PlayedFolder(stage);
  if (played.empty()) {
    state.SkipWithError(vexmoor_bench::NoPlayedFolder(stage).c_str());
    return;
  }
  Bureau bureau(played);
  if (!bureau.ready) {
    state.SkipWithError(("the bureau of the " + stage + " folder did not start playing").c_str());
    return;
  }
  {
    AllocationCount count(state);
    for (auto _ : state) count.Watch([&bureau] { bureau.Frame(); });
  }
  state.counters["people"] = bureau.count;
}

// The same frame with no game scene: the engine's own work around the tick.
void BM_EmptyFrame(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Engine engine(engine::EngineOptions(clock, kData / "resources", kData / "scenes"));
  AllocationCount count(state);
  for (auto _ : state) {
    clock->Advance(kFrame);
    engine.Step(kFrame);
  }
}


// Another process filling the disk beside the game: 1 GB in 4 MB writes, flushed every 32 MB,
// until it is done or stopped. Removed at the end.
struct DiskHog {
  explicit DiskHog(const std::filesystem::path& folder) : file(folder / "hog.bin") {
    pid = ::fork();
    if (pid != 0) return;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    static char block[4 << 20];
    for (size_t i = 0; i < sizeof block; ++i) block[i] = static_cast<char>(i * 131);
    for (int n = 1; fd >= 0 && n <= 256; ++n) {
      if (::write(fd, block, sizeof block) != static_cast<ssize_t>(sizeof block)) break;
      if (n % 8 == 0) ::fdatasync(fd);
    }
    ::_exit(0);
  }
  ~DiskHog() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
  std::filesystem::path file;
  pid_t pid = -1;
};

// The worst frame over 100 saves of the played bureau (40 people), a few frames apart, while
// another process writes beside it. With `waitForDisk` each save's frame also waits for the
// file to be on disk, as it did when the game thread wrote it: the baseline.
void WorstSaveFrame(benchmark::State& state, bool waitForDisk) {
  Bureau bureau(40);
  auto* root = bureau.ready ? bureau.game.engine->Scenes().FindObjectOfType<zentaro::vexmoor::game::GameSystem>() : nullptr;
  auto* files = root ? bureau.game.Game().TryResolve<zentaro::core::save::SaveFileWriter>() : nullptr;
  if (!files) {
    state.SkipWithError("the bureau did not start playing");
    return;
  }
  for (auto _ : state) {
    DiskHog hog(bureau.game.folder);
    double worst = 0;
    for (int save = 0; save < 100; ++save) {
      for (int i = 0; i < 5; ++i) bureau.Frame();
      const auto start = std::chrono::steady_clock::now();
      root->Save(false);
      bureau.Frame();
      if (waitForDisk) files->Writer().Finish();
      worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    files->Writer().Finish();
    state.SetIterationTime(worst);
  }
}

void BM_WorstSaveFrame(benchmark::State& state) { WorstSaveFrame(state, false); }
void BM_WorstSaveFrameWaitingForDisk(benchmark::State& state) { WorstSaveFrame(state, true); }

}  // namespace

BENCHMARK(BM_BureauFrame)->Arg(10)->Arg(40)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayedBureauFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(10)->Arg(40)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorstSaveFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_WorstSaveFrameWaitingForDisk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv) {
  return vexmoor_bench::RunWithRatios(argc, argv, {{"BM_BureauFrame", "BM_EmptyFrame"}, {"BM_PlayedBureauFrame", "BM_EmptyFrame"}, {"BM_WorstSaveFrame", "BM_WorstSaveFrameWaitingForDisk"}});
}
