// The walk system's frame (StartJob + ProcessEvents) against a naive loop over walker
// objects doing the same work: as the game has its walkers (under their pool, each with its
// visual's parts, with bodies the trigger pass reads between frames) and at scene roots that
// nothing reads; the transform writes alone (the floor of both), and the movement kernel alone
// through the jobs path.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "bench/BenchRatios.h"
#include "people/walk/Walk.h"
#include "platform/engine/Engine.h"
#include "platform/jobs/Jobs.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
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
    if (turnBack) std::swap(path.front(), path.back());
    if (restart || turnBack) walk->MoveWithPath(path);
  }
  void OnNavigationSegmentCompleted(engine::Vector3) override {}
  void OnNavigationError(const std::string&) override {}

  UnitWalkController* walk = nullptr;
  bool restart = false;
  bool turnBack = false;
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

// The game's crowd: people under their type's pool below a plain "People" root, each view
// with a body for the triggers and its visual's parts below it, walking to and fro between
// the bureau's rooms (trigger boxes, some turned). Between frames the trigger pass reads every
// walker's world pose, as the game's does, so every move finds its transform read.
struct Crowd {
  static constexpr int kRooms = 17;
  static constexpr float kRoomSize = 8.0f;

  explicit Crowd(int count) {
    engine::Log::SetConsoleLevel(engine::eLogLevel::Error);
    scene = &engine.Scenes().CreateScene("Bench");
    for (int r = 0; r < kRooms; ++r) {
      engine::GameObject& room = scene->CreateObject("Room");
      room.GetTransform().SetPosition({(r % 6) * kRoomSize, 0, (r / 6) * kRoomSize});
      if (r % 3 == 0) room.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
      auto& box = room.AddComponent<engine::physics::BoxCollider>();
      box.isTrigger = true;
      box.size = {kRoomSize - 0.5f, 3, kRoomSize - 0.5f};
    }
    engine::GameObject& pool = scene->CreateObject("People").CreateChild("DETECTIVE_Pool");
    for (int i = 0; i < count; ++i) {
      engine::GameObject& view = pool.CreateChild("DETECTIVE_View");
      view.AddComponent<engine::physics::Rigidbody>();
      auto& body = view.AddComponent<engine::physics::BoxCollider>();
      body.center = {0, 0.9f, 0};
      body.size = {0.5f, 1.8f, 0.5f};
      engine::GameObject& visual = view.CreateChild("detective_00");
      visual.CreateChild("Body");
      visual.CreateChild("Root").CreateChild("pt_pos_circle");
      visual.CreateChild("Light_effect");
      views.push_back(&view.GetTransform());
      paths.push_back(Leg(i));
    }
  }
  // From one room to another, 5 to 40 units long.
  static std::vector<engine::Vector3> Leg(int i) {
    const float a = static_cast<float>(i % 37) * 1.3f, b = static_cast<float>(i % 23) * 1.7f;
    const engine::Vector3 from{std::fmod(a, 44.0f), 0, std::fmod(b, 20.0f)};
    const float length = 5.0f + static_cast<float>(i % 36);
    const float angle = static_cast<float>(i) * 0.7f;
    return {from, from + engine::Vector3{std::cos(angle) * length, 0, std::sin(angle) * length}};
  }
  // What happens between two walk frames.
  void Between() { triggers.Update(engine.Scenes()); }

  engine::Engine engine{engine::EngineOptions(std::make_shared<engine::ManualClock>())};
  engine::Scene* scene = nullptr;
  engine::physics::TriggerSystem triggers;
  std::vector<engine::Transform*> views;
  std::vector<std::vector<engine::Vector3>> paths;
};

struct WalkingCrowd : Crowd {
  explicit WalkingCrowd(int count) : Crowd(count) {
    system.Initialize(0.0f);
    for (size_t i = 0; i < views.size(); ++i) {
      auto unit = std::make_unique<Unit>(views[i]->GetGameObject());
      auto walk = std::make_unique<UnitWalkController>(nullptr, unit.get(), unit.get(), false);
      walk->Initialize(&system);
      unit->walk = walk.get();
      unit->path = paths[i];
      unit->turnBack = true;
      walk->MoveWithPath(unit->path);
      units.push_back(std::move(unit));
      walks.push_back(std::move(walk));
    }
  }
  UnitWalkSystem system;
  std::vector<std::unique_ptr<Unit>> units;
  std::vector<std::unique_ptr<UnitWalkController>> walks;
};

// Times the frame alone; what comes between frames runs outside the clock.
template <class Body>
void TimedFrame(benchmark::State& state, Body&& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void PerWalker(benchmark::State& state) {
  state.counters["s_per_walker"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WalkSystemFrameInGame(benchmark::State& state) {
  WalkingCrowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TimedFrame(state, [&crowd] {
      crowd.system.EndJob();
      crowd.system.ProcessEvents();
      crowd.system.StartJob(kFrame);
    });
    crowd.Between();
  }
  state.counters["overlaps"] = static_cast<double>(crowd.triggers.OverlapCount());
  PerWalker(state);
}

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
  // A leg at speed 1 from `from` to `to` that starts again the other way when it ends.
  NaiveWalker(engine::Transform& transform, engine::Vector3 from, engine::Vector3 to) : transform_(&transform) {
    Start(0, from, to);
    turnBack_ = true;
  }
  virtual void Update(double time) {
    if (segment_.EndTime < time) {
      ended_ = true;
      if (turnBack_) Start(time, segment_.End, segment_.Start);
    }
    transform_->SetPosition(UnitWalkJob::Evaluate(segment_, time).position);
  }

 private:
  void Start(double time, engine::Vector3 from, engine::Vector3 to) {
    segment_.inUse = 1;
    segment_.StartTime = time;
    segment_.Start = from;
    segment_.End = to;
    segment_.Displacement = to - from;
    segment_.MaxTimeToReachEnd = segment_.Displacement.Length();
    segment_.EndTime = time + segment_.MaxTimeToReachEnd;
  }

  engine::Transform* transform_;
  UnitWalkSegment segment_;
  bool ended_ = false;
  bool turnBack_ = false;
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

// The baseline in the game's case: the same crowd, read by the same trigger pass between
// frames, each walker a heap object that turns back at its leg's end.
void BM_NaiveWalkerObjectsInGame(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  std::vector<std::unique_ptr<NaiveWalker>> walkers;
  for (size_t i = 0; i < crowd.views.size(); ++i)
    walkers.push_back(std::make_unique<NaiveWalker>(*crowd.views[i], crowd.paths[i].front(), crowd.paths[i].back()));
  double time = 0;
  for (auto _ : state) {
    time += kFrame;
    TimedFrame(state, [&] {
      for (auto& walker : walkers) walker->Update(time);
    });
    crowd.Between();
  }
  PerWalker(state);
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

BENCHMARK(BM_WalkSystemFrameInGame)->Arg(100)->Arg(1000)->Arg(2500)->UseManualTime();
BENCHMARK(BM_NaiveWalkerObjectsInGame)->Arg(100)->Arg(1000)->Arg(2500)->UseManualTime();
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
                                      {{"BM_WalkSystemFrameInGame", "BM_NaiveWalkerObjectsInGame"},
                                       {"BM_WalkSystemFrame", "BM_NaiveWalkerObjects"},
                                       {"BM_WalkSystemFrameThenRead", "BM_NaiveWalkerObjects"},
                                       {"BM_WalkKernelJobs", "BM_WalkKernelOneThread"}});
}
