// The trigger system's frame in a bureau-like layout: rooms as trigger boxes (some turned a
// quarter about the vertical axis), N people with bodies, most walking through the rooms and
// the rest standing at their desks. Each frame moves the walkers and updates the triggers;
// the baseline is the same frame's moves alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchRatios.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace {

using engine::physics::BoxCollider;
using engine::physics::Rigidbody;
using engine::physics::TriggerSystem;

constexpr int kRooms = 17;
constexpr float kRoomSize = 8.0f;

struct Bureau {
  explicit Bureau(int people) {
    engine::Log::SetConsoleLevel(engine::eLogLevel::Error);
    engine::Scene& scene = engine.Scenes().CreateScene("Bench");
    for (int r = 0; r < kRooms; ++r) {
      engine::GameObject& room = scene.CreateObject("Room");
      room.GetTransform().SetPosition({(r % 6) * kRoomSize, 0, (r / 6) * kRoomSize});
      if (r % 3 == 0) room.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
      auto& box = room.AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = {kRoomSize - 0.5f, 3, kRoomSize - 0.5f};
    }
    for (int p = 0; p < people; ++p) {
      engine::GameObject& person = scene.CreateObject("Person");
      person.AddComponent<Rigidbody>();
      person.AddComponent<BoxCollider>().size = {0.5f, 1.8f, 0.5f};
      person.GetTransform().SetPosition(Place(p, 0));
      // Three in four walk; the rest work at a desk.
      if (p % 4 != 3) walkers.push_back(&person.GetTransform());
    }
    system.Update(engine.Scenes());
  }
  // Walkers go round loops that cross the rooms' walls.
  static engine::Vector3 Place(int p, float t) {
    const float angle = t * 0.3f + static_cast<float>(p);
    const float radius = 3.0f + static_cast<float>(p % 7);
    return {20 + radius * std::cos(angle), 0.9f, 8 + radius * std::sin(angle)};
  }
  void Move() {
    time += 1.0f / 60.0f;
    for (size_t i = 0; i < walkers.size(); ++i) walkers[i]->SetPosition(Place(static_cast<int>(i), time));
  }

  engine::Engine engine{engine::EngineOptions(std::make_shared<engine::ManualClock>())};
  TriggerSystem system;
  std::vector<engine::Transform*> walkers;
  float time = 0;
};

void PerPerson(benchmark::State& state) {
  state.counters["s_per_person"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TriggerFrame(benchmark::State& state) {
  Bureau bureau(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bureau.Move();
    bureau.system.Update(bureau.engine.Scenes());
  }
  state.counters["overlaps"] = static_cast<double>(bureau.system.OverlapCount());
  PerPerson(state);
}

void BM_MovesOnly(benchmark::State& state) {
  Bureau bureau(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bureau.Move();
    benchmark::ClobberMemory();
  }
  PerPerson(state);
}

BENCHMARK(BM_TriggerFrame)->Arg(40)->Arg(100)->Arg(400)->Arg(1000);
BENCHMARK(BM_MovesOnly)->Arg(40)->Arg(100)->Arg(400)->Arg(1000);

}  // namespace

int main(int argc, char** argv) {
  return vexmoor_bench::RunWithRatios(argc, argv, {{"BM_TriggerFrame", "BM_MovesOnly"}});
}
