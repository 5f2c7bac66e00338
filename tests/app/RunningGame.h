#pragma once
// The shipped kernel and game scenes over the embedded game server, stepped frame by frame in
// this process. A test plays as a player does: `driver` taps controls where they are drawn
// through the window's input path, and refuses a tap that something else covers.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/Game.h"
#include "app/GameServerLink.h"
#include "game/root/GameSystem.h"
#include "platform/di/Context.h"
#include "platform/di/SceneContexts.h"
#include "platform/canvas/CanvasDriver.h"
#include "platform/engine/Engine.h"
#include "platform/files/Files.h"
#include "platform/input/TouchInput.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "scripts/tutorials/Tutorials.h"
#include "tests/support/TempDir.h"
#include "ui/player/HeadlessPlayer.h"
#include "ui/screens/shop/GachaMenu.h"

namespace vexmoor_testing {

struct RunningGame {
  // A game of its own; or, to play one game again later, the same folder and preferences,
  // with the server's clock that many seconds ahead. `serverUrl` empty: the embedded server;
  // `callClock`: the clock the server calls' tries are timed on (the steady clock when none).
  RunningGame() : RunningGame(nullptr, nullptr) {}
  RunningGame(const std::string& serverUrl, engine::IClock* callClock)
      : RunningGame(nullptr, nullptr, 0, serverUrl, callClock) {}
  RunningGame(const TempDir* folder, engine::IPreferences* prefs, int64_t serverClockOffset = 0,
              const std::string& serverUrl = "", engine::IClock* callClock = nullptr)
      : folder(folder ? folder->Path() : data.Path()) {
    engine::SetDataFolder(this->folder);
    std::string error;
    started = server.Start(serverUrl, this->folder, error, serverClockOffset);
    EXPECT_TRUE(started) << error;
    vexmoor::app::RegisterGameTypes(engine);
    if (callClock) project.Container().Bind<engine::IClock>().FromInstance(callClock);
    project.Container().Bind<engine::IPreferences>().FromInstance(prefs ? prefs : &preferences);
    project.Container().Bind<engine::Engine>().FromInstance(&engine);
    project.Container().Bind<engine::SceneManager>().FromInstance(&engine.Scenes());
    project.Container().Bind<zentaro::core::networking::ServerAddress>().FromInstance(&server.Address());
    project.Run();
    player.AddSource(std::make_unique<zentaro::vexmoor::ui::ScriptTargetPresses>());
    engine.SetInputPump([this](engine::Engine& e) {
      if (playerAtScreen) player.Poll(e.GetTime().TimeSinceStart());
    });
  }
  // The tweens run on the program's one manager: a game left in the middle of an animation
  // must not run its callbacks into the next test's game.
  ~RunningGame() {
    engine.Scenes().Clear();
    engine::tween::TweenManager::Default().KillAll();
  }

  // Fixed frames until `done`; the server answers in real time, so a real-time cap ends a
  // start that never gets there.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      driver.Step();
    }
    return true;
  }
  void Seconds(float seconds) { driver.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Waits until the control (by name, "Menu/Button" for one under a menu) has been tappable
  // for half a second, as a player sees it and then taps, then taps it; false when it never
  // could be.
  bool TapWhenShown(const std::string& name) {
    int steady = 0;
    // Never tappable: the tap is refused and the refusal says why.
    StepUntil([&] {
      steady = driver.CanTap(name) ? steady + 1 : 0;
      return steady >= 30;
    });
    return driver.Tap(name);
  }
  // A new game starts with its first tutorial, which holds the input until it ends: played
  // as the headless player plays it (the hand's targets, the dialog's lines), true once it
  // is completed and play is handed back. The later tutorials then count as seen, so none
  // takes the screen in the middle of a test about something else.
  bool PlayFirstTutorial() {
    auto done = [this] {
      auto* progress = InGame<zentaro::tutorial::ITutorialProgressService>();
      auto* tutorials = InGame<zentaro::tutorial::ITutorialsSystem>();
      return Playing() && progress && tutorials && progress->IsCompleted("TUTORIAL1") &&
             !tutorials->IsAnyTutorialRunning();
    };
    // Coarser frames than a test's: the tutorial takes half a minute of game time, which a
    // loaded machine would not step at 60 frames a second within the cap.
    playerAtScreen = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine::input::TouchInput::Default().BeginFrame();
      engine.Step(0.1f);
    }
    playerAtScreen = false;
    if (!done()) return false;
    auto* progress = InGame<zentaro::tutorial::ITutorialProgressService>();
    if (auto* system = dynamic_cast<zentaro::tutorial::TutorialsSystem*>(InGame<zentaro::tutorial::ITutorialsSystem>()))
      for (const std::string& id : system->Order()) progress->Complete(id);
    return true;
  }
  // The shipped start-up to a game that plays, its first tutorial played.
  bool StartAndPlayFirstTutorial() {
    return started && engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single) &&
           StepUntil([this] { return Playing(); }) && PlayFirstTutorial();
  }
  // Once the first tutorial is done, the server's starter sale opens its popup at a start; a
  // player closes it.
  bool CloseStartUpSale() { return TapWhenShown("SaleMenu/CloseButton"); }
  // A stage, a case or a level finished while the test plays: a player continues its popup,
  // and taps through the prizes a level's claim reveals.
  void ContinueCasePopups() {
    for (const char* control : {"StageCompletionMenu/ContinueButton", "CaseCompletionMenu/ContinueButton",
                                "NewCasePopup/StartButton", "LevelUpPopup/ContinueButton"})
      if (driver.CanTap(control)) (void)driver.Tap(control);
    if (auto* reveal = Reveal(); reveal && reveal->IsVisible && reveal->WaitsForTap() && driver.CanTap(kRevealScreen))
      (void)driver.Tap(kRevealScreen);
  }
  // The prize-draw screen (a shop draw, a level's prizes).
  static constexpr const char* kRevealScreen = "GachaMenu/ScreenButton";
  zentaro::vexmoor::ui::GachaMenu* Reveal() {
    auto* controller = InGame<zentaro::vexmoor::ui::GachaMenuController>();
    return controller ? dynamic_cast<zentaro::vexmoor::ui::GachaMenu*>(controller->menu) : nullptr;
  }
  // Taps the reveal on screen through, each tap once it waits for one (the folder's opening, a
  // card each, the close); `onCard` sees each card as it rests on screen. The taps it took, or
  // -1 when it did not close.
  int TapThroughReveal(const std::function<void(zentaro::vexmoor::ui::GachaRewardWidget&)>& onCard = {}) {
    auto* reveal = Reveal();
    if (!reveal || !StepUntil([&] { return reveal->IsVisible && !reveal->IsTransitioning && reveal->WaitsForTap(); }))
      return -1;
    int taps = 0;
    while (reveal->IsVisible && taps < 30) {
      if (!StepUntil([&] { return !reveal->IsVisible || reveal->WaitsForTap(); })) return -1;
      if (!reveal->IsVisible) break;
      if (onCard && reveal->LastReward()) onCard(*reveal->LastReward());
      if (!driver.Tap(kRevealScreen)) return -1;
      ++taps;
      StepUntil([&] { return !reveal->IsVisible || !reveal->WaitsForTap(); });
    }
    return reveal->IsVisible ? -1 : taps;
  }
  // The top bar's money and gems are on screen, drawn over whatever menu is up.
  bool TopBarOnTop() {
    for (const char* counter : {"TopBar/MoneyAmount", "TopBar/GemsAmount"}) {
      const auto at = driver.CentreOf(counter);
      engine::GameObject* hit = at ? driver.HitAt(*at) : nullptr;
      bool inBar = false;
      for (engine::GameObject* o = hit; o && !inBar; o = o->Parent()) inBar = o->Name() == "TopBar";
      if (!driver.IsActive(counter) || !inBar) return false;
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
  std::filesystem::path folder;
  vexmoor::app::GameServerLink server;
  bool started = false;
  engine::Engine engine;
  engine::ui::CanvasDriver driver{engine};
  // Presses only what a script points at, and only inside PlayFirstTutorial.
  zentaro::vexmoor::ui::HeadlessPlayer player{engine.Scenes()};
  bool playerAtScreen = false;
  engine::MemoryPreferences preferences;
  engine::Context project{"Project"};
  engine::SceneContexts contexts{engine.Scenes(), project};
};

}  // namespace vexmoor_testing
