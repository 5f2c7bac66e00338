// One whole game frame of BUREAU_01 with every zone built and N people working a case (the
// game root's tick with the walk steps, the machines' routines and the zones' queues), against
// the walk system's frame alone for the same number of walkers. The game boots in-process over
// the embedded game server.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/BenchGame.h"
#include "bench/BenchRatios.h"
#include "platform/engine/Engine.h"
#include "platform/time/Clock.h"
#include "vexmoor/SourcePaths.h"

namespace {

using vexmoor_bench::kFrame;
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
  for (auto _ : state) bureau.Frame();
  state.counters["people"] = bureau.count;
}

// The same frame with no game scene: the engine's own work around the tick.
void BM_EmptyFrame(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Engine engine(engine::EngineOptions(clock, kData / "resources", kData / "scenes"));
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
