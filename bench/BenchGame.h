#pragma once
// The whole game booted in-process over the embedded game server, on a manual clock, until it
// plays: what the benchmarks of a running game start from.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "app/Game.h"
#include "app/GameServerLink.h"
#include "bench/PlayedFolders.h"
#include "kernel/data/static/GameStaticModel.h"
#include "cases/scenes/SceneUseCases.h"
#include "game/root/GameSystem.h"
#include "people/runtime/People.h"
#include "platform/di/Context.h"
#include "platform/di/SceneContexts.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "server/login/Login.h"
#include "vexmoor/SourcePaths.h"
#include "ui/player/HeadlessPlayer.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace vexmoor_bench {

inline constexpr float kFrame = 1.0f / 60.0f;

struct BenchGame {
  // `name` names the data folder; `logVariable` set in the environment shows the info lines.
  // With `played`, the game starts on a copy of that data folder (a played folder's player
  // returning, its preferences and account read from the copy as the game reads them).
  BenchGame(const std::string& name, const char* logVariable, const std::filesystem::path& played = {}) {
    const std::filesystem::path data = VEXMOOR_SOURCE_DATA_DIR;
    engine::Log::SetConsoleLevel(std::getenv(logVariable) ? engine::eLogLevel::Info : engine::eLogLevel::Error);
    folder = std::filesystem::temp_directory_path() / ("vexmoor-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (!played.empty() && !CopyFolder(played, folder)) return;
    engine::SetDataFolder(folder);
    std::string error;
    if (!server.Start("", folder, error)) return;
    engine = std::make_unique<engine::Engine>(engine::EngineOptions(clock, data / "resources", data / "scenes"));
    vexmoor::app::RegisterGameTypes(*engine);
    if (played.empty()) {
      preferences = std::make_unique<engine::MemoryPreferences>();
    } else {
      settings = std::make_unique<engine::JsonFilePreferences>(folder / "prefs.json");
      account = std::make_unique<engine::JsonFilePreferences>(folder / "account.json");
      preferences = std::make_unique<engine::SplitPreferences>(
          *settings, *account,
          std::vector<std::string>{zentaro::core::data::StaticModelCore::kLocalUserIdKey,
                                   zentaro::core::networking::CallUserRegisterLoginBase::kInstallSecretKey});
    }
    project = std::make_unique<engine::Context>("Project");
    project->Container().Bind<engine::IPreferences>().FromInstance(preferences.get());
    project->Container().Bind<engine::Engine>().FromInstance(engine.get());
    project->Container().Bind<engine::SceneManager>().FromInstance(&engine->Scenes());
    project->Container().Bind<zentaro::core::networking::ServerAddress>().FromInstance(&server.Address());
    project->Run();
    contexts = std::make_unique<engine::SceneContexts>(engine->Scenes(), *project);
    // A returning player's start waits for the player (the welcome back): the headless
    // player's presses go in until the game plays, through the touch input as a finger's.
    if (!played.empty()) {
      player.emplace(engine->Scenes());
      pressing = true;
      zentaro::vexmoor::ui::AddDefaultHeadlessPresses(*player);
      engine->SetInputPump([this](engine::Engine& e) {
        engine::input::TouchInput::Default().BeginFrame();
        if (pressing) player->Poll(e.GetTime().TimeSinceStart());
      });
    }
    if (!engine->Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single)) return;
    // The login goes over loopback: frames run until the game plays, for at most half a minute.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Playing() && std::chrono::steady_clock::now() < until) {
      Frame();
      std::this_thread::yield();
    }
    pressing = false;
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
  std::unique_ptr<engine::JsonFilePreferences> settings, account;
  std::unique_ptr<engine::IPreferences> preferences;
  std::unique_ptr<engine::Context> project;
  std::unique_ptr<engine::SceneContexts> contexts;
  std::optional<zentaro::vexmoor::ui::HeadlessPlayer> player;
  bool pressing = false;
};

}  // namespace vexmoor_bench
