// The heap of the whole game left to play, headless, for 100,000 game seconds (more than a
// day), every zone built and 40 people at work, against the heap after its first hour: every
// per-frame and per-event structure is bounded, so the two stay within a fixed bound. The heap
// is malloc's count of the bytes in use (mallinfo2). The game runs in 0.2 s frames.
#include <benchmark/benchmark.h>

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>
#endif

#include <cstdio>
#include <string>

#include "bench/BenchGame.h"

namespace {

constexpr float kStep = 0.2f;
constexpr double kWarmUpSeconds = 3600;
constexpr double kRunSeconds = 100000;
// More than this over the first hour's heap is growth, not noise.
constexpr double kBoundMiB = 16;

double HeapMiB() {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitiser's allocator serves every malloc; mallinfo2 sees none of it.
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#endif
}

void PlayUntil(vexmoor_bench::BenchGame& game, double gameSeconds) {
  while (game.engine->GetTime().TimeSinceStart() < gameSeconds) game.Frame(kStep);
}

void BM_HeapOver100000GameSeconds(benchmark::State& state) {
  vexmoor_bench::BenchGame game("memory-bench", "MEMORY_BENCH_LOG");
  const int people = game.StaffEveryZone(40);
  if (people == 0) {
    state.SkipWithError("the bureau did not start playing");
    return;
  }
  double warm = 0, end = 0;
  for (auto _ : state) {
    const double start = game.engine->GetTime().TimeSinceStart();
    PlayUntil(game, start + kWarmUpSeconds);
    warm = HeapMiB();
    PlayUntil(game, start + kRunSeconds);
    end = HeapMiB();
  }
  state.counters["people"] = people;
  state.counters["heap_after_1h_MiB"] = warm;
  state.counters["heap_after_100000s_MiB"] = end;
  state.counters["ratio"] = warm > 0 ? end / warm : 0;
  std::printf("heap after %.0f game s: %.1f MiB; after %.0f game s: %.1f MiB; ratio %.3f\n", kWarmUpSeconds, warm,
              kRunSeconds, end, warm > 0 ? end / warm : 0.0);
  if (end - warm > kBoundMiB)
    state.SkipWithError(("the heap grew by " + std::to_string(end - warm) + " MiB").c_str());
}

}  // namespace

BENCHMARK(BM_HeapOver100000GameSeconds)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
