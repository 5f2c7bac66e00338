// The game's restart in a real start-up: the shipped kernel and game scenes over the embedded
// game server, stepped frame by frame in this process.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>

#include "app/Game.h"
#include "app/GameServerLink.h"
#include "cases/cases/CasesSystem.h"
#include "game/root/GameSystem.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/Messages.h"
#include "platform/di/Context.h"
#include "platform/di/SceneContexts.h"
#include "platform/engine/Engine.h"
#include "platform/files/Files.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "scripts/domain/TxtCommandEngine.h"
#include "tests/app/RunningGame.h"
#include "tests/support/TempDir.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "zones/engine/builders/Builders.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace {

using vexmoor_testing::RunningGame;

// What the kernel scene's objects host, and the scene contexts: their routines span the games.
std::set<const void*> KernelHosts(RunningGame& run) {
  std::set<const void*> hosts{&run.contexts};
  if (engine::Scene* kernel = run.engine.Scenes().GetScene("Kernel"))
    for (engine::GameObject* root : kernel->RootObjects())
      for (engine::Component* c : root->GetComponentsInChildren<engine::Component>(true)) hosts.insert(c);
  return hosts;
}

std::string Describe(RunningGame& run, const void* host) {
  for (engine::Scene* scene : run.engine.Scenes().LoadedScenes())
    for (engine::GameObject* root : scene->RootObjects())
      for (engine::Component* c : root->GetComponentsInChildren<engine::Component>(true))
        if (c == host) return c->GetGameObject().Name() + " (" + typeid(*c).name() + ")";
  return "a host outside the scenes";
}

// The kernel scene's bus, which outlives the games it restarts; null before the kernel loads.
zentaro::core::IMessageBusGlobalSubscriber* KernelBus(RunningGame& run) {
  engine::Scene* kernel = run.engine.Scenes().GetScene("Kernel");
  return kernel ? run.contexts.ContextOf(*kernel).Container().TryResolve<zentaro::core::IMessageBusGlobalSubscriber>()
                : nullptr;
}

// A sync error tears the running game down and starts it again: the kernel's start-up graph
// logs in anew, the game scene is entered again and the game loads and plays on.
TEST(RestartRun, ASyncErrorRestartsTheGameWhichLogsInAgainAndPlaysOn) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";
  EXPECT_EQ(log.Count("#networking# Logged in"), 1u);

  auto* bus = KernelBus(run);
  ASSERT_NE(bus, nullptr);
  bus->Notify(zentaro::core::SyncErrorEvent(0));
  EXPECT_TRUE(log.Contains("Sync Error event received"));

  ASSERT_TRUE(run.StepUntil([&] {
    return log.Count("#networking# Logged in") == 2 && log.Count("#CITY# Loaded successfully!") == 2 && run.Playing();
  }))
      << "the game did not come back after the restart";
  EXPECT_EQ(log.Count("/index.php/User/Register"), 1u);
  EXPECT_EQ(log.Count("/index.php/User/Login"), 1u);
  // A few seconds more of play after the restart stay quiet.
  log.Clear();
  for (int i = 0; i < 300; ++i) run.engine.Step(1.0f / 60.0f);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::eLogLevel::Error) << line.text;
}

// A call of the old session can fail while a restart is already under way (a return after a
// long absence restarts the game as the save asked at the return meets the expired session):
// its sync error must not leave the game half torn down and half started. The second error
// comes at several points of the first restart's start-up.
TEST(RestartRun, ASyncErrorDuringARestartStillBringsThePlayerBackToTheGame) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";
  auto* bus = KernelBus(run);
  ASSERT_NE(bus, nullptr);
  // Each point by the line the restart logs when it gets there.
  for (const char* point : {"Sync Error event received", "#Kernel# Starting kernel initial tasks.",
                            "#Game# Stopped the", "#networking# Logged in", "#Save# " /* the save read, local or remote */,
                            "#CITY# Loaded successfully!"}) {
    log.Clear();
    bus->Notify(zentaro::core::SyncErrorEvent(0));
    ASSERT_TRUE(run.StepUntil([&] { return log.Contains(point); })) << "the restart never logged " << point;
    bus->Notify(zentaro::core::SyncErrorEvent(100));
    EXPECT_TRUE(run.StepUntil([&] {
      auto* zones = run.InGame<zentaro::zones::IZonesSystem>();
      return run.Playing() && zones && !zones->All().empty();
    })) << "a second sync error at \"" << point << "\" of a restart left the game without its bureau";
    run.Seconds(1.0f);
  }
}

// Restarts the playing game by a sync error and plays until the new game plays. Between the two
// games, nothing the old one started runs: no routine of the old game's objects, and as many
// bus handlers as before it started anew.
void RestartBetweenGamesNothingRuns(RunningGame& run, engine::LogCapture& log) {
  engine::Scene* kernel = run.engine.Scenes().GetScene("Kernel");
  ASSERT_NE(kernel, nullptr);
  auto& container = run.contexts.ContextOf(*kernel).Container();
  auto* bus = container.TryResolve<zentaro::core::IMessageBusGlobalSubscriber>();
  auto* global = dynamic_cast<zentaro::core::MessageBusController*>(bus);
  auto* local = dynamic_cast<zentaro::core::MessageBus*>(container.TryResolve<zentaro::core::IMessageBus>());
  ASSERT_TRUE(global && global->GlobalBus() && local);
  auto handlers = [&] {
    return static_cast<zentaro::core::MessageBus*>(global->GlobalBus())->HandlerCount() + local->HandlerCount();
  };
  const size_t before = handlers();
  const auto oldRoutines = run.engine.Routines().Running();
  const size_t logins = log.Count("#networking# Logged in");
  bus->Notify(zentaro::core::SyncErrorEvent(0));
  ASSERT_TRUE(run.StepUntil([&] { return run.Game() && !run.Game()->IsInitialized(); })) << "the old game was never torn down";

  const auto kernelHosts = KernelHosts(run);
  std::set<uint64_t> runningNow;
  for (const auto& [host, id] : run.engine.Routines().Running()) runningNow.insert(id);
  for (const auto& [host, id] : oldRoutines)
    if (!kernelHosts.count(host) && runningNow.count(id))
      ADD_FAILURE() << "a routine of the old game runs on after its teardown, on " << Describe(run, host);
  ASSERT_TRUE(run.StepUntil([&] { return log.Count("#networking# Logged in") == logins + 1 && run.Playing(); }))
      << "the game did not come back after the restart";
  EXPECT_EQ(handlers(), before) << "the old game's bus handlers are gone, the new game's took their place";
}

// A restart in the middle of a menu's show: nothing of the old game's animations, routines or
// bus handlers runs into the new game (the sanitiser build stops at a freed object reached).
TEST(RestartRun, ARestartWhileAMenuAnimatesLeavesNothingOfTheOldGameToRunIntoTheNewOne) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.StartAndPlayFirstTutorial()) << run.driver.LastRefusal();
  auto* ui = run.InGame<zentaro::vexmoor::ui::VexmoorUISystem>();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(run.TapWhenShown("MainMenu/ShopButton")) << run.driver.LastRefusal();
  ASSERT_FALSE(ui->MenusStack().empty());
  zentaro::core::ui::Menu* shop = ui->MenusStack().back();
  run.driver.Step(3);
  ASSERT_TRUE(shop->IsTransitioning) << "the shop is still coming in";

  RestartBetweenGamesNothingRuns(run, log);
  engine::LogCapture after;
  for (int i = 0; i < 300; ++i) run.engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(shop->IsVisible) << "the old game's shop never finished its show in the new one";
  for (auto* menu : ui->MenusStack()) EXPECT_NE(menu, shop) << "the shop stayed on the new game's stack";
  for (const auto& line : after.Lines()) EXPECT_NE(line.level, engine::eLogLevel::Error) << line.text;
}

// The game restarts (a return after a long absence, a sync error) while its detectives work the
// case's scenes: the game scene stays, its modules start again with new zones and people, and a
// detective of the new game that reaches its scene reads the new game's office, not the old one's;
// the bureau's builders are there again.
TEST(RestartRun, ARestartWhileTheDetectivesWorkTheirScenesLeavesNothingOfTheOldGameInUse) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";
  ASSERT_TRUE(run.PlayFirstTutorial()) << run.driver.LastRefusal();
  // A scene job ends with its clue found.
  auto clueFound = [&](size_t before) {
    for (int i = 0; i < 240 && log.Count(" found ") <= before; ++i) {
      run.Seconds(0.5f);
      run.ContinueCasePopups();
    }
    return log.Count(" found ") > before;
  };
  ASSERT_TRUE(clueFound(0)) << "no detective worked a scene";
  auto* bus = KernelBus(run);
  ASSERT_NE(bus, nullptr);
  auto builders = [&] {
    auto* service = run.InGame<zentaro::builders::IBuildersService>();
    return service ? service->Builders().size() : 0u;
  };
  const size_t crews = builders();
  ASSERT_GT(crews, 0u);
  const size_t loads = log.Count("#CITY# Loaded successfully!");
  bus->Notify(zentaro::core::SyncErrorEvent(0));
  ASSERT_TRUE(run.StepUntil([&] { return log.Count("#CITY# Loaded successfully!") > loads && run.Playing(); }));
  EXPECT_EQ(builders(), crews);
  EXPECT_TRUE(clueFound(log.Count(" found "))) << "the new game's detectives work its scenes";
  EXPECT_TRUE(run.Playing());
}

// The game's teardown frees the detectives before the zones: a detective waiting in a lab's line
// as the game restarts leaves the line first, and the lab's closing line calls no freed detective.
TEST(RestartRun, ARestartWhileADetectiveWaitsInALabsLineLeavesTheLineClean) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";
  ASSERT_TRUE(run.PlayFirstTutorial()) << run.driver.LastRefusal();
  auto waiting = [&] {
    auto* zones = run.InGame<zentaro::zones::IZonesSystem>();
    if (!zones) return false;
    for (auto* lab : zones->Find<zentaro::vexmoor::zones::domain::LabController>(
             [](const zentaro::vexmoor::zones::domain::LabController&) { return true; }))
      if (lab->Queue().ElementsInQueue() > 0) return true;
    return false;
  };
  for (int i = 0; i < 60 * 240 && !waiting(); ++i) {
    run.driver.Step();
    if (i % 30 == 0) run.ContinueCasePopups();
  }
  ASSERT_TRUE(waiting()) << "no detective waited at a lab";
  auto* bus = KernelBus(run);
  ASSERT_NE(bus, nullptr);
  const size_t loads = log.Count("#CITY# Loaded successfully!");
  bus->Notify(zentaro::core::SyncErrorEvent(0));
  ASSERT_TRUE(run.StepUntil([&] { return log.Count("#CITY# Loaded successfully!") > loads && run.Playing(); }));
  run.Seconds(5.0f);
  EXPECT_TRUE(run.Playing());
}

// A restart in the middle of the first tutorial: its script ends with the old game, and the new
// game plays the tutorial from its start, which completes.
TEST(RestartRun, ARestartWhileATutorialsScriptRunsEndsThatScriptWithTheOldGame) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  auto scripts = [&] { return run.InGame<zentaro::txtcommands::TxtCommandEngine>(); };
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing() && scripts() && scripts()->IsRunning(); }))
      << "the first tutorial's script never ran";

  RestartBetweenGamesNothingRuns(run, log);
  engine::LogCapture after;
  EXPECT_TRUE(run.PlayFirstTutorial()) << "the tutorial played again completes";
  for (const auto& line : after.Lines()) EXPECT_NE(line.level, engine::eLogLevel::Error) << line.text;
}

// A restart while the first tutorial holds a finished stage (its forced job times finish one):
// the stage's popup is still due in the new game, where the tutorial plays again from its
// start. The popup must not cover what the tutorial points at, or the player is stuck with
// every press refused; the tutorial plays through within a minute of game time.
TEST(RestartRun, ARestartWithAStageFinishedInTheFirstTutorialLetsTheTutorialPlayThrough) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";
  auto stagePending = [&] {
    auto* cases = run.InGame<zentaro::vexmoor::cases::cases::ICasesSystem>();
    return cases && cases->HasPendingStageReward();
  };
  auto tutorialRuns = [&] {
    auto* tutorials = run.InGame<zentaro::tutorial::ITutorialsSystem>();
    return tutorials && tutorials->ActiveTutorialId() == "TUTORIAL1";
  };
  // Coarse frames, as the tutorial's own player steps them.
  auto frame = [&] {
    engine::input::TouchInput::Default().BeginFrame();
    run.engine.Step(0.1f);
  };
  // The player starts the case from the tutorial's popup, then reads slowly: the detectives
  // work on meanwhile, on the tutorial's short jobs, and finish the first stage.
  run.playerAtScreen = true;
  int afterPopup = -1;
  for (int i = 0; i < 600 && afterPopup < 30; ++i) {
    frame();
    if (afterPopup >= 0) ++afterPopup;
    else if (run.driver.IsActive("NewCasePopup/StartButton")) afterPopup = 0;
  }
  run.playerAtScreen = false;
  ASSERT_GE(afterPopup, 30) << "the first tutorial never showed its new case";
  for (int i = 0; i < 3000 && !(stagePending() && tutorialRuns()); ++i) frame();
  ASSERT_TRUE(stagePending() && tutorialRuns()) << "no stage finished while the first tutorial ran";

  // The player quits here, which saves, and starts again.
  ASSERT_NE(run.Game(), nullptr);
  run.Game()->Save(false);
  RestartBetweenGamesNothingRuns(run, log);
  ASSERT_TRUE(stagePending()) << "the new game lost the finished stage";
  auto done = [&] {
    auto* progress = run.InGame<zentaro::tutorial::ITutorialProgressService>();
    auto* tutorials = run.InGame<zentaro::tutorial::ITutorialsSystem>();
    return run.Playing() && progress && tutorials && progress->IsCompleted("TUTORIAL1") &&
           !tutorials->IsAnyTutorialRunning();
  };
  const int refusedBefore = run.player.Refused();
  run.playerAtScreen = true;
  for (int i = 0; i < 600 && !done(); ++i) frame();
  run.playerAtScreen = false;
  EXPECT_TRUE(done()) << "the first tutorial did not play through after the restart; "
                      << run.player.Refused() - refusedBefore << " presses refused";
  EXPECT_TRUE(stagePending()) << "the finished stage waits for its popup after the tutorial";
}

}  // namespace
