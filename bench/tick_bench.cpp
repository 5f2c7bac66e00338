// One whole game frame of BUREAU_01 with every zone built and N people working a case (the
// game root's tick with the walk steps, the machines' routines and the zones' queues), against
// the walk system's frame alone for the same number of walkers. The game boots in-process over
// the embedded game server.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <cstdlib>

#include <unistd.h>

#include "app/Game.h"
#include "app/GameServerLink.h"
#include "bench/BenchRatios.h"
#include "cases/scenes/SceneUseCases.h"
#include "game/root/GameSystem.h"
#include "people/runtime/People.h"
#include "platform/di/Context.h"
#include "platform/di/SceneContexts.h"
#include "platform/engine/Engine.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "vexmoor/SourcePaths.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kData = VEXMOOR_SOURCE_DATA_DIR;

struct Bureau {
  explicit Bureau(int people) {
    engine::Log::SetConsoleLevel(getenv("TICK_BENCH_LOG") ? engine::eLogLevel::Info : engine::eLogLevel::Error);
    folder = std::filesystem::temp_directory_path() / ("vexmoor-tick-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::SetDataFolder(folder);
    std::string error;
    if (!server.Start("", folder, error)) return;
    engine = std::make_unique<engine::Engine>(engine::EngineOptions(clock, kData / "resources", kData / "scenes"));
    vexmoor::app::RegisterGameTypes(*engine);
    preferences = std::make_unique<engine::MemoryPreferences>();
    project = std::make_unique<engine::Context>("Project");
    project->Container().Bind<engine::IPreferences>().FromInstance(preferences.get());
    project->Container().Bind<engine::Engine>().FromInstance(engine.get());
    project->Container().Bind<engine::SceneManager>().FromInstance(&engine->Scenes());
    project->Container().Bind<zentaro::core::networking::ServerAddress>().FromInstance(&server.Address());
    project->Run();
    contexts = std::make_unique<engine::SceneContexts>(engine->Scenes(), *project);
    if (!engine->Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single)) return;
    // The login goes over loopback: frames run until the game plays, for at most half a minute.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Playing() && std::chrono::steady_clock::now() < until) {
      Frame();
      std::this_thread::yield();
    }
    if (!Playing()) return;
    engine::DiContainer& c = contexts->ContextOf(*engine->Scenes().GetScene("Game")).Container();
    auto* zones = c.TryResolve<zentaro::zones::IZonesSystem>();
    if (!zones) return;
    // Every zone built: its worker and the labs' queues come with it.
    for (zentaro::zones::ZoneController* zone : zones->All())
      if (zone->Level() == 0) zone->Model().level = 1;
    for (zentaro::zones::ZoneController* zone : zones->All()) zone->ShowViewCurrentLevel();
    auto* people_ = c.TryResolve<zentaro::people::IPeopleSystem>();
    const int workers = people_ ? static_cast<int>(people_->Find([](zentaro::people::PeopleController&) { return true; }).size()) : 0;
    // The rest are detectives, made and placed as the office makes its own.
    auto* office = zones->FindFirst<zentaro::vexmoor::zones::domain::OfficeController>(
        [](const zentaro::vexmoor::zones::domain::OfficeController&) { return true; });
    auto* factory = c.TryResolve<zentaro::vexmoor::zones::domain::IOfficeDetectiveFactory>();
    for (int i = workers; office && factory && i < people; ++i) {
      std::unique_ptr<zentaro::vexmoor::zones::domain::IOfficeDetective> detective = factory->CreateOfficeDetective(*office);
      if (!detective) break;
      detective->SpawnInSlot(office->GetSlotForDetectiveSpawn());
    }
    if (auto* assign = c.TryResolve<zentaro::vexmoor::cases::scenes::AssignDetectiveToSceneUseCases>())
      assign->AssignFreeDetectivesToScenes();
    count = people_ ? static_cast<int>(people_->Find([](zentaro::people::PeopleController&) { return true; }).size()) : 0;
    for (int i = 0; i < 600; ++i) Frame();
    ready = true;
  }
  ~Bureau() {
    if (engine) engine->Scenes().Clear();
    contexts.reset();
    project.reset();
    engine.reset();
    server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  bool Playing() const {
    engine::Scene* game = engine->Scenes().GetScene("Game");
    auto* root = game ? engine->Scenes().FindObjectOfType<zentaro::vexmoor::game::GameSystem>() : nullptr;
    return root && root->IsPlaying();
  }
  void Frame() {
    clock->Advance(kFrame);
    engine->Step(kFrame);
  }

  std::filesystem::path folder;
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  vexmoor::app::GameServerLink server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::MemoryPreferences> preferences;
  std::unique_ptr<engine::Context> project;
  std::unique_ptr<engine::SceneContexts> contexts;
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
