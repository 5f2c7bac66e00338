#pragma once
// The shipped kernel and game scenes over the embedded game server, stepped frame by frame in
// this process.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/Game.h"
#include "app/GameServerLink.h"
#include "game/root/GameSystem.h"
#include "platform/di/Context.h"
#include "platform/di/SceneContexts.h"
#include "platform/engine/Engine.h"
#include "platform/files/Files.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TempDir.h"

namespace vexmoor_testing {

struct RunningGame {
  RunningGame() {
    engine::SetDataFolder(data.Path());
    std::string error;
    started = server.Start("", data.Path(), error);
    EXPECT_TRUE(started) << error;
    vexmoor::app::RegisterGameTypes(engine);
    project.Container().Bind<engine::IPreferences>().FromInstance(&preferences);
    project.Container().Bind<engine::Engine>().FromInstance(&engine);
    project.Container().Bind<engine::SceneManager>().FromInstance(&engine.Scenes());
    project.Container().Bind<zentaro::core::networking::ServerAddress>().FromInstance(&server.Address());
    project.Run();
  }
  ~RunningGame() { engine.Scenes().Clear(); }

  // Fixed frames until `done`; the server answers in real time, so a real-time cap ends a
  // start that never gets there.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.Step(1.0f / 60.0f);
    }
    return true;
  }
  // What the game scene's container holds, once the game scene is there.
  template <class T>
  T* InGame() {
    engine::Scene* game = engine.Scenes().GetScene("Game");
    return game ? contexts.ContextOf(*game).Container().TryResolve<T>() : nullptr;
  }
  zentaro::vexmoor::game::GameSystem* Game() { return InGame<zentaro::vexmoor::game::GameSystem>(); }
  bool Playing() {
    auto* game = Game();
    return game && game->IsPlaying();
  }

  vexmoor_testing::TempDir data;
  vexmoor::app::GameServerLink server;
  bool started = false;
  engine::Engine engine;
  engine::MemoryPreferences preferences;
  engine::Context project{"Project"};
  engine::SceneContexts contexts{engine.Scenes(), project};
};

}  // namespace vexmoor_testing
