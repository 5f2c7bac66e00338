#pragma once
// The whole game booted in-process over the embedded game server, on a manual clock, until it
// plays: what the benchmarks of a running game start from.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "app/Game.h"
#include "app/GameServerLink.h"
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

namespace vexmoor_bench {

inline constexpr float kFrame = 1.0f / 60.0f;

struct BenchGame {
  // `name` names the data folder; `logVariable` set in the environment shows the info lines.
  BenchGame(const std::string& name, const char* logVariable) {
    const std::filesystem::path data = VEXMOOR_SOURCE_DATA_DIR;
    engine::Log::SetConsoleLevel(std::getenv(logVariable) ? engine::eLogLevel::Info : engine::eLogLevel::Error);
    folder = std::filesystem::temp_directory_path() / ("vexmoor-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::SetDataFolder(folder);
    std::string error;
    if (!server.Start("", folder, error)) return;
    engine = std::make_unique<engine::Engine>(engine::EngineOptions(clock, data / "resources", data / "scenes"));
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
  }
  ~BenchGame() {
    if (engine) engine->Scenes().Clear();
    contexts.reset();
    project.reset();
    engine.reset();
    server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  bool Playing() const {
    engine::Scene* game = engine ? engine->Scenes().GetScene("Game") : nullptr;
    auto* root = game ? engine->Scenes().FindObjectOfType<zentaro::vexmoor::game::GameSystem>() : nullptr;
    return root && root->IsPlaying();
  }
  void Frame(float seconds = kFrame) {
    clock->Advance(seconds);
    engine->Step(seconds);
  }
  // The game scene's container; only while the game scene is there.
  engine::DiContainer& Game() { return contexts->ContextOf(*engine->Scenes().GetScene("Game")).Container(); }

  // Every zone built (its worker and the labs' queues come with it) and detectives made up to
  // `people` in all, placed as the office places its own and sent to the case's scenes.
  // Answers how many people there are; 0 when the game is not playing.
  int StaffEveryZone(int people) {
    if (!Playing()) return 0;
    engine::DiContainer& c = Game();
    auto* zones = c.TryResolve<zentaro::zones::IZonesSystem>();
    auto* everyone = c.TryResolve<zentaro::people::IPeopleSystem>();
    if (!zones || !everyone) return 0;
    for (zentaro::zones::ZoneController* zone : zones->All())
      if (zone->Level() == 0) zone->Model().level = 1;
    for (zentaro::zones::ZoneController* zone : zones->All()) zone->ShowViewCurrentLevel();
    auto count = [everyone] {
      return static_cast<int>(everyone->Find([](zentaro::people::PeopleController&) { return true; }).size());
    };
    auto* office = zones->FindFirst<zentaro::vexmoor::zones::domain::OfficeController>(
        [](const zentaro::vexmoor::zones::domain::OfficeController&) { return true; });
    auto* factory = c.TryResolve<zentaro::vexmoor::zones::domain::IOfficeDetectiveFactory>();
    for (int i = count(); office && factory && i < people; ++i) {
      std::unique_ptr<zentaro::vexmoor::zones::domain::IOfficeDetective> detective = factory->CreateOfficeDetective(*office);
      if (!detective) break;
      detective->SpawnInSlot(office->GetSlotForDetectiveSpawn());
    }
    if (auto* assign = c.TryResolve<zentaro::vexmoor::cases::scenes::AssignDetectiveToSceneUseCases>())
      assign->AssignFreeDetectivesToScenes();
    return count();
  }

  std::filesystem::path folder;
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  vexmoor::app::GameServerLink server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::MemoryPreferences> preferences;
  std::unique_ptr<engine::Context> project;
  std::unique_ptr<engine::SceneContexts> contexts;
};

}  // namespace vexmoor_bench
