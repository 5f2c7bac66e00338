// One whole game frame of BUREAU_01 with every zone built and N people working a case (the
// game root's tick with the walk steps, the machines' routines and the zones' queues), against
// the walk system's frame alone for the same number of walkers. The game boots in-process over
// the embedded game server. Every allocation of the process is counted, so each case also
// reports how many a frame makes (a steady frame should make none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "bench/BenchGame.h"
#include "bench/BenchRatios.h"
#include "platform/engine/Engine.h"
#include "platform/time/Clock.h"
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

}  // namespace

BENCHMARK(BM_BureauFrame)->Arg(10)->Arg(40)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Arg(10)->Arg(40)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return vexmoor_bench::RunWithRatios(argc, argv, {{"BM_BureauFrame", "BM_EmptyFrame"}});
}
