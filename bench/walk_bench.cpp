// The walk system's frame (StartJob + ProcessEvents) against a naive loop over walker
// objects doing the same work, the transform writes alone (the floor of both), and the
// movement kernel alone through the jobs path.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchRatios.h"
#include "people/walk/Walk.h"
#include "platform/engine/Engine.h"
#include "platform/jobs/Jobs.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace {

using zentaro::walk::UnitWalkController;
using zentaro::walk::UnitWalkJob;
using zentaro::walk::UnitWalkSegment;
using zentaro::walk::UnitWalkSystem;

constexpr float kFrame = 1.0f / 60.0f;

class Unit final : public zentaro::walk::INavigationUnit, public zentaro::walk::INavigationEventsListener {
 public:
  explicit Unit(engine::GameObject& object) : object_(&object) {}
  engine::Vector3 Position() const override { return object_->GetTransform().Position(); }
  void SetPosition(engine::Vector3 p) override { object_->GetTransform().SetPosition(p); }
  engine::Quaternion Rotation() const override { return object_->GetTransform().Rotation(); }
  void SetRotation(engine::Quaternion q) override { object_->GetTransform().SetRotation(q); }
  float Speed() const override { return 1.0f; }
  void SetSpeed(float) override {}
  float RotationSpeed() const override { return 180; }
  bool IsMoving() const override { return true; }
  void SetIsMoving(bool) override {}
  engine::Transform& Transform() override { return object_->GetTransform(); }
  engine::navigation::PathSeeker* PathfindingSeeker() override { return nullptr; }
  void OnNavigationCompleted() override {
    if (restart) walk->MoveWithPath(path);
  }
  void OnNavigationSegmentCompleted(engine::Vector3) override {}
  void OnNavigationError(const std::string&) override {}

  UnitWalkController* walk = nullptr;
  bool restart = false;
  std::vector<engine::Vector3> path;

 private:
  engine::GameObject* object_;
};

struct World {
  explicit World(int count, float pathLength) {
    engine::Log::SetConsoleLevel(engine::eLogLevel::Error);
    scene = &engine.Scenes().CreateScene("Bench");
    system.Initialize(0.0f);
    for (int i = 0; i < count; ++i) {
      auto& object = scene->CreateObject("W");
      auto unit = std::make_unique<Unit>(object);
      auto walk = std::make_unique<UnitWalkController>(nullptr, unit.get(), unit.get(), false);
      walk->Initialize(&system);
      unit->walk = walk.get();
      float z = static_cast<float>(i);
      unit->path = {{0, 0, z}, {pathLength, 0, z}};
      unit->restart = pathLength < 1.0f;
      walk->MoveWithPath(unit->path);
      units.push_back(std::move(unit));
      walks.push_back(std::move(walk));
    }
  }
  engine::Engine engine{engine::EngineOptions(std::make_shared<engine::ManualClock>())};
  engine::Scene* scene = nullptr;
  UnitWalkSystem system;
  std::vector<std::unique_ptr<Unit>> units;
  std::vector<std::unique_ptr<UnitWalkController>> walks;
};

void Frame(benchmark::State& state, float pathLength) {
  const int count = static_cast<int>(state.range(0));
  World world(count, pathLength);
  for (auto _ : state) {
    world.system.EndJob();
    world.system.ProcessEvents();
    world.system.StartJob(kFrame);
  }
  state.counters["s_per_walker"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// Walkers on long legs: every frame moves them all, none finishes.
void BM_WalkSystemFrame(benchmark::State& state) { Frame(state, 1e6f); }

// The same frame followed by a read of every walker's position, as the renderer does: each
// move then marks a transform that was read since the last.
void BM_WalkSystemFrameThenRead(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world(count, 1e6f);
  float sum = 0;
  for (auto _ : state) {
    world.system.EndJob();
    world.system.ProcessEvents();
    world.system.StartJob(kFrame);
    for (auto& unit : world.units) sum += unit->Position().x;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["s_per_walker"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
// Every walk ends in every frame and its listener starts the next at once.
void BM_WalkSystemFrameAllEnding(benchmark::State& state) { Frame(state, 0.001f); }

// The baseline: one heap object per walker, updated through a virtual call, each checking
// its own end and writing its transform.
class NaiveWalker {
 public:
  virtual ~NaiveWalker() = default;
  NaiveWalker(engine::Transform& transform, UnitWalkSegment segment) : transform_(&transform), segment_(segment) {}
  virtual void Update(double time) {
    if (segment_.EndTime < time) ended_ = true;
    transform_->SetPosition(UnitWalkJob::Evaluate(segment_, time).position);
  }

 private:
  engine::Transform* transform_;
  UnitWalkSegment segment_;
  bool ended_ = false;
};

void BM_NaiveWalkerObjects(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine engine{engine::EngineOptions(std::make_shared<engine::ManualClock>())};
  engine::Scene& scene = engine.Scenes().CreateScene("Naive");
  std::vector<std::unique_ptr<NaiveWalker>> walkers;
  for (int i = 0; i < count; ++i) {
    UnitWalkSegment s;
    s.inUse = 1;
    s.Start = {0, 0, static_cast<float>(i)};
    s.End = {1e6f, 0, static_cast<float>(i)};
    s.Displacement = s.End - s.Start;
    s.MaxTimeToReachEnd = 1e6;
    s.EndTime = 1e6;
    walkers.push_back(std::make_unique<NaiveWalker>(scene.CreateObject("N").GetTransform(), s));
  }
  double time = 0;
  for (auto _ : state) {
    time += kFrame;
    for (auto& walker : walkers) walker->Update(time);
  }
  state.counters["s_per_walker"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// The transform writes alone, through raw pointers with nothing looked up or checked: the
// floor under any walker loop that moves these objects.
void BM_TransformWritesOnly(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world(count, 1e6f);
  std::vector<engine::Transform*> transforms;
  for (auto& unit : world.units) transforms.push_back(&unit->Transform());
  float x = 0;
  for (auto _ : state) {
    x += 0.01f;
    for (engine::Transform* transform : transforms) transform->SetLocalPosition({x, 0, x});
    benchmark::ClobberMemory();
  }
  state.counters["s_per_walker"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// The movement kernel alone over many segments (beyond the game's cap), through the walk
// system's parallel-for: its lanes, one in four a curve evaluated one by one as the system
// does; the baseline runs the same kernel on one thread.
void Kernel(benchmark::State& state, bool parallel) {
  const size_t count = static_cast<size_t>(state.range(0));
  std::vector<UnitWalkSegment> segments(count);
  zentaro::walk::UnitWalkLanes lanes;
  lanes.Assign(count);
  std::vector<float> xs(count), ys(count), zs(count);
  for (size_t i = 0; i < count; ++i) {
    UnitWalkSegment& s = segments[i];
    s.inUse = 1;
    s.isCurve = static_cast<int32_t>(i % 4 == 0);
    s.Start = {0, 0, static_cast<float>(i)};
    s.End = {1e6f, 0, static_cast<float>(i) + 1};
    s.curvePivotPoint = {1e6f, 0, static_cast<float>(i)};
    s.Displacement = s.End - s.Start;
    s.MaxTimeToReachEnd = 1e6;
    s.EndTime = 1e6;
    lanes.Set(i, s);
  }
  double time = 0;
  for (auto _ : state) {
    time += kFrame;
    auto body = [&](size_t begin, size_t end) {
      lanes.Positions(begin, end, time, xs.data() + begin, ys.data() + begin, zs.data() + begin);
      for (size_t i = begin; i < end; ++i)
        if (lanes.kind[i] == zentaro::walk::UnitWalkLanes::kOther) {
          const engine::Vector3 p = UnitWalkJob::Evaluate(segments[i], time).position;
          xs[i] = p.x;
          ys[i] = p.y;
          zs[i] = p.z;
        }
    };
    if (parallel)
      zentaro::walk::RunMovement(count, body);
    else
      body(0, count);
    benchmark::DoNotOptimize(xs.data());
    benchmark::DoNotOptimize(ys.data());
    benchmark::DoNotOptimize(zs.data());
  }
}

void BM_WalkKernelJobs(benchmark::State& state) { Kernel(state, true); }
void BM_WalkKernelOneThread(benchmark::State& state) { Kernel(state, false); }

BENCHMARK(BM_WalkSystemFrame)->Arg(100)->Arg(500)->Arg(1000)->Arg(2500);
BENCHMARK(BM_WalkSystemFrameThenRead)->Arg(2500);
BENCHMARK(BM_WalkSystemFrameAllEnding)->Arg(100)->Arg(500)->Arg(1000)->Arg(2500);
BENCHMARK(BM_NaiveWalkerObjects)->Arg(100)->Arg(500)->Arg(1000)->Arg(2500);
BENCHMARK(BM_TransformWritesOnly)->Arg(100)->Arg(2500);
BENCHMARK(BM_WalkKernelJobs)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WalkKernelOneThread)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return vexmoor_bench::RunWithRatios(argc, argv,
                                      {{"BM_WalkSystemFrame", "BM_NaiveWalkerObjects"},
                                       {"BM_WalkSystemFrameThenRead", "BM_NaiveWalkerObjects"},
                                       {"BM_WalkKernelJobs", "BM_WalkKernelOneThread"}});
}
