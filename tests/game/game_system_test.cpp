/*
 * Drives a VexmoorGameSystem whose services are fakes writing into one shared log, so a test
 * checks the order of calls across modules by comparing that log with an expected list. World owns
 * the log, the fakes and the frame time, and Make builds a game system on pointers to them. A test
 * usually initializes and starts the game, clears the log, and then makes the calls it is about.
 * The city's teardown hands back an unfinished task that the test completes or fails itself, which
 * splits the game's disposal into two halves that can be checked apart.
 */
#include "game/root/GameSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zentaro::vexmoor::game {
namespace {

using Log = std::vector<std::string>;

// Covers an interface that asks for nothing beyond Initialize and Dispose; one with more pure
// methods needs a derived fake that adds them. The log is held by reference and must outlive the
// fake.
template <typename Base>
struct Fake : Base {
  Fake(std::string name, Log& log) : name(std::move(name)), log(log) {}
  void Initialize() override { log.push_back("init:" + name); }
  void Dispose() override { log.push_back("dispose:" + name); }
  std::string name;
  Log& log;
};

template <typename Base>
struct TickedFake : Fake<Base> {
  using Fake<Base>::Fake;
  // The base class depends on the template parameter, so its members are found only through
  // this->.
  void Tick(float) override { this->log.push_back("tick:" + this->name); }
};

struct FakeUI : TickedFake<IGameUIService> {
  using TickedFake::TickedFake;
  // Calls back at once, so a caller waiting for the menu goes straight on; an empty callback is
  // accepted.
  void ShowMainMenu(std::function<void()> done) override { if (done) done(); }
  void ShowHeader() override {}
  void RefreshHeader() override {}
};
struct FakeVips : TickedFake<IGameVipsService> {
  using TickedFake::TickedFake;
  void CreateMoneyVip() override { log.push_back("vip:VIP_MONEY"); }
};
struct FakeTutorial : Fake<IGameTutorialService> {
  using Fake::Fake;
  void Enable() override {}
};
struct FakeBuilders : Fake<IGameBuildersService> {
  using Fake::Fake;
  void StartService() override {}
  void ReleaseFromZone(zentaro::zones::ZoneController&) override {}
};
// Can't derive from Fake, because this interface's Dispose returns a task instead of void.
struct FakeCity : IGameCityService {
  FakeCity(Log& log) : log(log) {}
  void Initialize() override { log.push_back("init:city"); }
  GameTaskPtr Dispose() override {
    log.push_back("dispose:city");
    // The task is left unfinished and kept in pending, so the test decides when and how the city's
    // teardown ends. Until Dispose is called, pending is null.
    pending = GameTask::Create();
    return pending;
  }
  void Tick(float) override { log.push_back("tick:city"); }
  Log& log;
  GameTaskPtr pending;
};
struct FakeSave : IGameSaveService {
  FakeSave(Log& log) : log(log) {}
  void Initialize() override {}
  // The two texts differ, so counting entries equal to "save" leaves forced saves out.
  void Save(bool force) override { log.push_back(force ? "save:forced" : "save"); }
  // A test sets the flag to make the latest save count as failed; Save itself never changes it.
  bool LastSaveFailed() const override { return failed; }
  GameTaskPtr Load() override { return GameTask::CompletedTask(); }
  bool failed = false;
  GameTaskPtr Deserialize() override { return GameTask::CompletedTask(); }
  void Dispose() override {}
  Log& log;
};
struct FakeEditor : IGameEditorShortcutsService {
  FakeEditor(Log& log) : log(log) {}
  void Tick(float) override { log.push_back("tick:editor"); }
  Log& log;
};
struct FakeWalk : Secondary::IUnitWalkSystem {
  FakeWalk(Log& log) : log(log) {}
  // Logged in whole milliseconds, so the expected text doesn't depend on how a float prints:
  // 0.016f becomes "16".
  void Initialize(float t) override { log.push_back("walk:init:" + std::to_string(static_cast<int>(t * 1000))); }
  void EndJob() override { log.push_back("walk:end"); }
  void ProcessEvents() override { log.push_back("walk:events"); }
  void StartJob(float) override { log.push_back("walk:start"); }
  void Reset() override { log.push_back("walk:reset"); }
  void Finish() override { log.push_back("walk:finish"); }
  Log& log;
};

// Every facade bound to a fake that writes into one log.
struct World {
  // Must stay the first member: the fakes below bind a reference to it as they are constructed, in
  // declaration order.
  Log log;
  FakeUI ui{"ui", log};
  FakeCity city{log};
  TickedFake<IGameZonesService> zones{"zones", log};
  FakeSave save{log};
  TickedFake<IGameCameraService> camera{"camera", log};
  Fake<IGameSelectService> select{"select", log};
  TickedFake<IGamePeopleService> people{"people", log};
  FakeWalk walk{log};
  FakeEditor editor{log};
  Fake<IGameWorkersService> workers{"workers", log};
  TickedFake<IGameCurrenciesService> currencies{"currencies", log};
  Fake<IGameDetectivesService> detectives{"detectives", log};
  TickedFake<IGameTimedJobsService> timedJobs{"timedjobs", log};
  Fake<IGameScenesService> scenes{"scenes", log};
  Fake<IGameBonusesService> bonuses{"bonuses", log};
  Fake<IGameImprovementsService> improvements{"improvements", log};
  Fake<IGameCluesService> clues{"clues", log};
  Fake<IGameAlertsService> alerts{"alerts", log};
  TickedFake<IGameSpinsService> spins{"spins", log};
  TickedFake<IGameVideosService> videos{"videos", log};
  Fake<IGameProgressTimeReductionService> reducer{"reducer", log};
  Fake<IGameTokenEntitiesService> tokens{"tokens", log};
  Fake<IGameItemsService> items{"items", log};
  Fake<IGameCasesService> cases{"cases", log};
  FakeVips vips{"vips", log};
  Fake<IGamePlayerLevelService> level{"level", log};
  Fake<IGameQuestsService> quests{"quests", log};
  Fake<IGameInspectorsService> inspectors{"inspectors", log};
  FakeBuilders builders{"builders", log};
  Fake<IGameManagersService> managers{"managers", log};
  TickedFake<IGameDialogService> dialog{"dialog", log};
  FakeTutorial tutorial{"tutorial", log};
  float frameTime = 0.016f;

  // The result holds raw pointers into this World, so the World has to outlive a game system built
  // from it. The tests declare the World first for that reason.
  VexmoorGameServices Services() {
    VexmoorGameServices s;
    s.gameUIService = &ui;
    s.cityService = &city;
    s.zonesService = &zones;
    s.saveService = &save;
    s.cameraService = &camera;
    s.selectService = &select;
    s.peopleService = &people;
    s.walkSystem = &walk;
    s.editorShortcutsService = &editor;
    s.workersService = &workers;
    s.currenciesService = &currencies;
    s.detectivesService = &detectives;
    s.timedJobsService = &timedJobs;
    s.scenesService = &scenes;
    s.bonusesService = &bonuses;
    s.improvementsService = &improvements;
    s.cluesService = &clues;
    s.alertsService = &alerts;
    s.spinsService = &spins;
    s.videosService = &videos;
    s.progressTimeReductionService = &reducer;
    s.tokenEntitiesService = &tokens;
    s.itemsService = &items;
    s.casesService = &cases;
    s.vipsService = &vips;
    s.playerLevelService = &level;
    s.questsService = &quests;
    s.inspectorsService = &inspectors;
    s.builderService = &builders;
    s.managersService = &managers;
    s.dialogService = &dialog;
    s.tutorialService = &tutorial;
    return s;
  }
  std::unique_ptr<VexmoorGameSystem> Make() {
    // The lambda reads frameTime when the game asks for it, not when the game is made.
    return std::make_unique<VexmoorGameSystem>(Services(), [this] { return frameTime; });
  }
};

TEST(VexmoorGameSystem, InitializesModulesInFixedOrderOnce) {
  World w;
  auto game = w.Make();
  game->Initialize();
  const Log expected = {"init:quests",     "init:level",      "init:spins",      "init:bonuses",   "init:currencies",
                        "init:city",       "init:managers",   "init:camera",     "init:timedjobs", "init:reducer",
                        "init:ui",         "init:select",     "init:improvements", "init:tokens",  "init:items",
                        "init:inspectors", "init:zones",      "init:builders",   "init:people",    "init:workers",
                        "init:clues",      "init:detectives", "init:alerts",     "init:scenes",    "init:cases",
                        "init:videos",     "init:vips",       "walk:init:16",    "init:dialog",    "init:tutorial"};
  EXPECT_EQ(w.log, expected);
  EXPECT_TRUE(game->IsInitialized());
  w.log.clear();
  // A repeated Initialize on a live game must leave the log empty, or the modules would be set up
  // twice.
  game->Initialize();
  EXPECT_TRUE(w.log.empty());
}

TEST(VexmoorGameSystem, TicksTwelveModulesThenTheWalkJob) {
  World w;
  auto game = w.Make();
  game->Initialize();
  game->StartGame();
  w.log.clear();
  game->FrameUpdate(0.1f);
  // The walk job is ended and its events are handled before the next job starts, and all of that
  // follows the module ticks.
  const Log expected = {"tick:spins",  "tick:timedjobs", "tick:ui",         "tick:city",   "tick:zones",
                        "tick:camera", "tick:people",    "tick:editor",     "tick:currencies", "tick:videos",
                        "tick:vips",   "tick:dialog",    "walk:end",        "walk:events", "walk:start"};
  EXPECT_EQ(w.log, expected);
}

// A crash takes at most a minute of play: a game that played saves once a minute has passed
// since its last save (any save), at once when the app loses the focus, and every ten seconds
// while saves fail; a game with nothing new saves nothing.
TEST(VexmoorGameSystem, SavesAMinuteAfterItsLastSaveOnFocusLossAndRetriesFailedSaves) {
  World w;
  auto game = w.Make();
  double now = 1000;
  // Time comes from a variable the test moves, so the minutes pass without waiting.
  game->SetClock([&] { return now; });
  game->Initialize();
  game->StartGame();
  // The log is never cleared in this test, so the counts below are running totals.
  auto saves = [&] { return std::count(w.log.begin(), w.log.end(), "save"); };
  auto play = [&](double seconds) {
    // Clock and frames advance together in half seconds: play(59.5) makes 119 frames, one short of
    // the full minute.
    for (double t = 0; t < seconds - 1e-9; t += 0.5) {
      now += 0.5;
      game->FrameUpdate(0.5f);
    }
  };
  play(59.5);
  EXPECT_EQ(saves(), 0);
  play(0.5);
  EXPECT_EQ(saves(), 1) << "a minute after the start";
  // The clock starts at 1000, so the first save falls at 1060 and the event's save at 1090. The
  // next one is due at 1150, not at 1120.
  play(30);
  game->Save(false);  // an event's save
  play(59.5);
  EXPECT_EQ(saves(), 2) << "the minute counts from the last save of any kind";
  play(0.5);
  EXPECT_EQ(saves(), 3);

  game->SaveIfChanged();
  EXPECT_EQ(saves(), 3) << "nothing played since";
  play(1);
  game->SaveIfChanged();
  EXPECT_EQ(saves(), 4);

  // Set after the fourth save, made at 1151, so that one now counts as failed. The retries then
  // fall at 1161 and 1171.
  w.save.failed = true;
  play(10);
  EXPECT_EQ(saves(), 5) << "a failed save is tried again after ten seconds";
  play(10);
  EXPECT_EQ(saves(), 6);
  // The sixth save now counts as good, so the full minute runs again from 1171 and 30 seconds
  // bring nothing.
  w.save.failed = false;
  play(30);
  EXPECT_EQ(saves(), 6);

  game->Pause();
  // Ten minutes on the clock are far past the minute, so only the pause can hold this save back.
  now += 600;
  game->FrameUpdate(0.5f);
  EXPECT_EQ(saves(), 6) << "a paused game does not play";
}

TEST(VexmoorGameSystem, NothingRunsBeforeInitializeWhilePausedOrAfterDispose) {
  World w;
  auto game = w.Make();
  game->FrameUpdate(0.1f);
  // Even a forced save is dropped while the game isn't initialized.
  game->Save(true);
  EXPECT_TRUE(w.log.empty());

  game->Initialize();
  game->Save(false);  // not playing yet
  game->StartGame();
  game->Pause();
  w.log.clear();
  game->FrameUpdate(0.1f);
  game->Save(false);
  EXPECT_TRUE(w.log.empty());

  game->Resume();
  game->Dispose();
  // Lets the second half of the teardown run; its entries are cleared so that only later calls
  // could show up.
  w.city.pending->Complete();
  w.log.clear();
  game->FrameUpdate(0.1f);
  game->Save(true);
  EXPECT_TRUE(w.log.empty());
}

TEST(VexmoorGameSystem, SaveForwardsTheForceFlag) {
  World w;
  auto game = w.Make();
  game->Initialize();
  game->StartGame();
  w.log.clear();
  game->Save(true);
  game->Save(false);
  EXPECT_EQ(w.log, (Log{"save:forced", "save"}));
}

TEST(VexmoorGameSystem, StartGameCreatesMoneyVipEveryTime) {
  World w;
  auto game = w.Make();
  // StartGame runs here without Initialize, and it has no guard against a second call: each call
  // creates the VIP again.
  game->StartGame();
  game->StartGame();
  EXPECT_EQ(w.log, (Log{"vip:VIP_MONEY", "vip:VIP_MONEY"}));
  EXPECT_TRUE(game->IsPlaying());
}

TEST(VexmoorGameSystem, DisposeWaitsForCityAndNoTickReachesHalfDisposedModules) {
  World w;
  auto game = w.Make();
  game->Initialize();
  game->StartGame();
  w.log.clear();
  GameTaskPtr done = game->Dispose();
  // This half ends with the city, since the rest waits for its task. The order isn't the plain
  // reverse of Initialize: the camera goes before the reducer and the timed jobs, although it was
  // set up before both.
  const Log firstHalf = {"dispose:tutorial", "dispose:dialog",     "dispose:videos",       "dispose:cases",
                         "dispose:scenes",   "dispose:alerts",     "dispose:detectives",   "dispose:clues",
                         "dispose:workers",  "dispose:people",     "dispose:improvements", "dispose:builders",
                         "dispose:zones",    "dispose:inspectors", "dispose:items",        "dispose:tokens",
                         "dispose:select",   "dispose:ui",         "dispose:camera",       "dispose:reducer",
                         "dispose:timedjobs", "dispose:managers",  "dispose:city"};
  EXPECT_EQ(w.log, firstHalf);
  EXPECT_FALSE(done->IsDone());
  // The game counts as initialized until the second half has run, so this flag alone doesn't tell
  // that a teardown is under way.
  EXPECT_TRUE(game->IsInitialized());

  w.log.clear();
  game->FrameUpdate(0.1f);  // still playing and initialised, but tearing down
  game->Save(true);
  EXPECT_TRUE(w.log.empty());

  // The second half runs inside Complete: the log is checked right after it, with no frame in
  // between.
  w.city.pending->Complete();
  // The walk job is ended and reset here but not finished; that is left to FrameDestroy, so the
  // game can be initialized again.
  const Log secondHalf = {"dispose:currencies", "dispose:bonuses", "dispose:spins", "dispose:vips",
                          "dispose:level",      "dispose:quests",  "walk:end",      "walk:reset"};
  EXPECT_EQ(w.log, secondHalf);
  EXPECT_TRUE(done->IsCompleted());
  EXPECT_FALSE(game->IsInitialized());
  EXPECT_TRUE(game->IsPlaying());  // left as it was
}

TEST(VexmoorGameSystem, FailedCityTeardownSkipsTheRestAndStaysInitialized) {
  World w;
  auto game = w.Make();
  game->Initialize();
  GameTaskPtr done = game->Dispose();
  w.log.clear();
  // The city's error must reach the task that Dispose returned with its text unchanged, and none
  // of the second half may run.
  w.city.pending->Fail("scene unload failed");
  EXPECT_TRUE(w.log.empty());
  EXPECT_TRUE(done->IsFaulted());
  EXPECT_EQ(done->Error(), "scene unload failed");
  EXPECT_TRUE(game->IsInitialized());
}

TEST(VexmoorGameSystem, DisposeOfUninitializedGameCompletesAtOnceAndReinitializeRunsAgain) {
  World w;
  auto game = w.Make();
  EXPECT_TRUE(game->Dispose()->IsCompleted());
  EXPECT_TRUE(w.log.empty());
  game->Initialize();
  game->Dispose();
  w.city.pending->Complete();
  // Only the restart is checked. A full teardown lets Initialize run the modules again, where a
  // repeat on a live game does nothing.
  w.log.clear();
  game->Initialize();
  EXPECT_EQ(w.log.front(), "init:quests");
  EXPECT_TRUE(game->IsInitialized());
}

TEST(VexmoorGameSystem, UnboundModulesAreSkipped) {
  World w;
  VexmoorGameServices only;
  only.zonesService = &w.zones;
  // The other service pointers keep their defaults and there is no frame-time function. With no
  // city to wait for, Dispose completes before it returns.
  VexmoorGameSystem game(only, nullptr);
  game.Initialize();
  game.StartGame();
  game.FrameUpdate(0.1f);
  auto done = game.Dispose();
  EXPECT_TRUE(done->IsCompleted());
  EXPECT_EQ(w.log, (Log{"init:zones", "tick:zones", "dispose:zones"}));
}

TEST(VexmoorGameSystem, DestroyEndsAndFreesTheWalkJob) {
  World w;
  auto game = w.Make();
  // Works on a game that was never initialized. The job is ended before it is finished.
  game->FrameDestroy();
  EXPECT_EQ(w.log, (Log{"walk:end", "walk:finish"}));
}

}  // namespace
}  // namespace zentaro::vexmoor::game

namespace zentaro::vexmoor::game {
namespace {

TEST(VexmoorGameSystemTeardown, GameFreedWhileCityTearsDownFailsTheTaskInsteadOfTouchingIt) {
  GameTaskPtr cityDone = GameTask::Create();
  struct SlowCity : IGameCityService {
    GameTaskPtr pending;
    void Initialize() override {}
    GameTaskPtr Dispose() override { return pending; }
    void Tick(float) override {}
  } city;
  city.pending = cityDone;
  VexmoorGameServices services;
  services.cityService = &city;
  auto game = std::make_unique<VexmoorGameSystem>(services, nullptr);
  game->Initialize();
  GameTaskPtr done = game->Dispose();
  // The game is freed while its Dispose still waits for the city. Once the city's task completes,
  // the outer task has to be faulted, so whoever waits on it gets an answer.
  game.reset();
  cityDone->Complete();
  EXPECT_TRUE(done->IsFaulted());
}

}  // namespace
}  // namespace zentaro::vexmoor::game
