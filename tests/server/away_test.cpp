/*
 * Checks what a player earns for time spent away, from the plain calculation up to the start-up
 * task that pays it out. The Away rig joins the real service and simulator over settable clocks
 * and counters. The task fixture binds that rig with recording fakes for wallet, effects, menu and
 * saves, and Start runs a task for a chosen absence. Money can reach the player by two paths,
 * straight into the wallet or through the effects service, and the tests check both records so
 * that it is not paid twice.
 */
#include <gtest/gtest.h>

#include "economy/currencies/Currencies.h"
#include "economy/effects/Effects.h"
#include "game/save/SaveService.h"
#include "platform/engine/Engine.h"
#include "server/economy/Away.h"
#include "server/economy/Spins.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::away {
namespace {

// All values are in seconds; the limit of 86400 is one day.
struct Clocks final : IAwayTimeService {
  int64_t now = 0, start = 0, limit = 86400;
  int64_t GetCurrentTime() override { return now; }
  int64_t CalculateTimeAwayStartTime() override { return start; }
  int64_t CalculateTimeAwayLimit() override { return limit; }
  bool HasUnlimitedTime() override { return false; }
};

struct Spins final : spins::ISpinsSystem {
  // Sums the ticks, so the total is right whether the time arrives in one step or many.
  float ticked = 0;
  void Initialize() override {}
  void Dispose() override {}
  void Tick(float dt) override { ticked += dt; }
  spins::ISpinController* GetSpin(const std::string&) override { return nullptr; }
  void ClaimSpin(const std::string&, OnClaimed, std::function<void()>) override {}
  spins::SpinsSystemPersistentData GeneratePersistenData() override { return {}; }
  void LoadPersistentData(const spins::SpinsSystemPersistentData*) override {}
};

// The away runtime over scripted clocks, zones, labs, case and spins.
struct Away {
  // The simulator keeps the address of service, which already exists here because members are
  // initialised before this body runs. The lambdas read coefficient and experiencePerHour through
  // this when called, so a test may set them later, but the rig must stay at its address.
  Away() {
    AwaySimulatorService::Collaborators c;
    c.simulateZones = [this](int s) { zonesSimulated += s; };
    c.bestLabCoefficient = [this] { return coefficient; };
    c.experiencePerHour = [this] { return experiencePerHour; };
    c.spins = &spins;
    simulator = std::make_unique<AwaySimulatorService>(std::move(c), &settings, &service);
  }
  game::AwaySettings settings;
  Clocks clocks;
  Spins spins;
  int zonesSimulated = 0;
  double coefficient = 0;
  int32_t experiencePerHour = 0;
  std::unique_ptr<AwaySimulatorService> simulator;
  // Starts without a simulator, because the simulator itself needs this object's address. Wire()
  // closes the circle.
  AwayService service{&clocks, nullptr};
  // Assigns into the same object instead of making another, so the address held by the simulator
  // stays good. Call it before simulating.
  void Wire() { service = AwayService(&clocks, simulator.get()); }
};

TEST(AwaySimulation, BuildsAndSpinsTakeTheWholeTimeAwayMoneyAndExperienceTheCappedTime) {
  struct Case {
    const char* what;
    int64_t away;
    double coefficient;
    int32_t perHour;
    int limited;
    double money;
    int experience;
  };
  // Three days are 259200 seconds away, capped to 86400. Money is 86400 * 2 = 172800 and
  // experience 100 * 24 = 2400, while zones and spins still get all 259200. An hour and a half
  // stays under the cap: 5400 * 2 = 10800, and 100 * 1.5 = 150.
  const Case cases[] = {
      {"three days", 3 * 86400, 2.0, 100, 86400, 172800, 2400},
      {"an hour and a half", 5400, 2.0, 100, 5400, 10800, 150},
      {"no built lab", 5400, 0.0, 100, 5400, 0, 150},
      // A save stamped after the server's time now: no time away, never a negative one.
      {"a save from the future", -600, 2.0, 100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Away away;
    away.Wire();
    away.coefficient = c.coefficient;
    away.experiencePerHour = c.perHour;
    away.clocks.start = 1'710'000'000;
    away.clocks.now = away.clocks.start + c.away;
    // The uncapped time, with negatives already raised to zero; the cap shows only in the result
    // of SimulateGame.
    const int seconds = away.service.CalculateRealTimeAway();
    auto result = away.service.SimulateGame(seconds);
    EXPECT_EQ(seconds, std::max<int64_t>(c.away, 0)) << c.what;
    EXPECT_EQ(result->LimitedGameTimeElapsed(), c.limited) << c.what;
    EXPECT_DOUBLE_EQ(result->MoneyBalance(), c.money) << c.what;
    EXPECT_EQ(result->ExperienceGenerated(), c.experience) << c.what;
    EXPECT_EQ(away.zonesSimulated, seconds) << c.what;
    EXPECT_FLOAT_EQ(away.spins.ticked, static_cast<float>(seconds)) << c.what;
  }
}

TEST(AwayTimeServiceTest, HiredOfflineManagersRaiseTheLimitByWholeHours) {
  struct Managers final : Secondary::IAwayManagers {
    float bonus = 0;
    float GetOfflineBonus() override { return bonus; }
    bool HasAllOfflineManagers() override { return false; }
  } managers;
  game::AwaySettings settings;
  AwayTimeService time(nullptr, nullptr, &settings, &managers);
  // Fractions of an hour are dropped: 2.5 adds 2 * 3600 = 7200 and 3.5 adds 3 * 3600 = 10800. The
  // second case also rules out rounding to the nearest even number, which would turn 3.5 into 4.
  for (const auto& [bonus, limit] : {std::pair{0.0f, 86400}, std::pair{2.5f, 93600}, std::pair{3.5f, 97200}}) {
    managers.bonus = bonus;
    EXPECT_EQ(time.CalculateTimeAwayLimit(), limit) << bonus;
  }
  EXPECT_EQ(time.CalculateTimeAwayStartTime(), 0) << "no save: a new game";
}

// ---- the start-up task ----

struct Money final : zones::Secondary::ICurrencyController {
  std::vector<std::pair<double, std::string>> added;
  bool CanAffordCurrencyPrice(double) const override { return true; }
  bool SpendAmount(double, const std::string&, const std::string&, const std::string&) override { return true; }
  void AddAmount(double amount, const std::string& itemType, const std::string& itemId, const std::string&) override {
    added.emplace_back(amount, itemType + "/" + itemId);
  }
};
struct Wallet final : zones::Secondary::ICurrenciesSystem {
  Money money;
  zones::Secondary::ICurrencyController* MoneyController() override { return &money; }
};
// The pays flag decides both whether the price is affordable and how a payment ends.
struct Gems final : economy::currencies::IPremiumCurrencyController {
  bool pays = true;
  std::vector<int> spent;
  std::string type = "gems";
  const std::string& CurrencyType() const override { return type; }
  bool CanAffordPremiumPrice(int) override { return pays; }
  int GetPremiumAmount() override { return 100; }
  void SpendPremiumCurrency(int amount, std::function<void()> ok, std::function<void()> fail) override {
    // Logged before the outcome, so a refused payment appears here too. The callback then runs
    // before this method returns.
    spent.push_back(amount);
    pays ? ok() : fail();
  }
};
// Records what was sent from a UI point and credits nothing, so money paid this way never shows up
// in the fake wallet.
struct Effects final : economy::effects::IResourcesEffectsService {
  std::vector<std::string> flown;
  void Initialize() override {}
  void Dispose() override {}
  engine::tween::Sequence AddCurrencyAnimatedFromUiPoint(economy::eResource r, double amount, engine::Vector2,
                                                         const std::string& itemType) override {
    // The amount is cut to a whole number to keep the text simple, as in "MONEY 720 Away".
    flown.push_back(economy::ResourceName(r) + " " + std::to_string(static_cast<int64_t>(amount)) + " " + itemType);
    return {};
  }
  engine::tween::Sequence AddCurrencyAnimatedFromWorldPosition(economy::eResource, double, engine::Vector3,
                                                               const std::string&) override {
    return {};
  }
  void ShowCurrencyExplosion(economy::eResource) override {}
  engine::tween::Sequence ShowCurrencyTrail(economy::eResource) override { return {}; }
};
// Keeps the model and the close callback instead of showing anything. The test plays the player:
// it calls the model, then hide(). hide is empty until Show has run.
struct Menu final : Secondary::IWelcomeBackMenu {
  IWelcomeBackMenuModel* shown = nullptr;
  std::function<void()> hide;
  void Show(IWelcomeBackMenuModel& model, std::function<void()> onHidden) override {
    shown = &model;
    hide = std::move(onHidden);
  }
};
struct Tutorials final : Secondary::ITutorialProgressService {
  bool done = true;
  // Other ids are never completed, so asking for the wrong tutorial would block the reward and
  // fail the tests.
  bool IsCompleted(const std::string& id) override { return done && id == "TUTORIAL1"; }
};
// Counts forced remote saves only; a plain Save leaves no trace here.
struct Saves final : core::save::ISaveService {
  int forced = 0;
  void Initialize() override {}
  void Dispose() override {}
  void Load(core::save::ISaveDataEventListener*) override {}
  void Save(core::save::ISaveDataEventListener*) override {}
  void ForceSaveInRemote(core::save::ISaveDataEventListener*) override { ++forced; }
  core::save::GamePersistentModelBase* PersistentModelBase() override { return nullptr; }
  core::save::GamePersistentModelBase* LastSerializedModelBase() override { return nullptr; }
};

// With the values set below, a second away is worth 2 money and an hour 100 experience, which is
// where the expected amounts come from.
class TaskSimulateAwayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    away.Wire();
    away.coefficient = 2;
    away.experiencePerHour = 100;
    away.clocks.start = 1'710'000'000;
    container.Bind<game::AwaySettings>().FromInstance(&away.settings);
    container.Bind<IAwayService>().FromInstance(&away.service);
    container.Bind<zones::Secondary::ICurrenciesSystem>().FromInstance(&wallet);
    container.Bind<economy::effects::IResourcesEffectsService>().FromInstance(&effects);
    container.Bind<Secondary::IWelcomeBackMenu>().FromInstance(&menu);
    container.Bind<Secondary::ITutorialProgressService>().FromInstance(&tutorials);
    container.Bind<core::save::ISaveService>().FromInstance(&saves);
  }
  // Runs a fresh task for the given absence and steps one frame. A second call makes another task,
  // while the wallet, effects and menu keep their earlier records.
  TaskSimulateAway& Start(int64_t secondsAway) {
    // Set before the task starts, since the time away is the difference between the two clocks.
    away.clocks.now = away.clocks.start + secondsAway;
    TaskSimulateAway& task = scene.CreateObject("SimulateAway").AddComponent<TaskSimulateAway>();
    // Reports the server clock as set, so the task need not wait for a login.
    task.clockIsSet = [] { return true; };
    task.gemsController = [this] { return &gems; };
    engine::Injector injector(container, typeid(TaskSimulateAway));
    // Injection comes before WaitDependencies, so the task has its collaborators when it begins.
    task.Inject(injector);
    task.SetSettings(&settings);
    task.WaitDependencies();
    engine.Step(0.02f);
    return task;
  }

  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  core::TaskManagerSettings settings;
  engine::DiContainer container;
  Away away;
  Wallet wallet;
  Gems gems;
  Effects effects;
  Menu menu;
  Tutorials tutorials;
  Saves saves;
};

TEST_F(TaskSimulateAwayTest, AShortAbsenceCreditsTheMoneyAtOnceAndALongerOneGoesThroughTheMenu) {
  // One second under the menu's threshold: 179 * 2 = 358 goes straight to the wallet.
  TaskSimulateAway& brief = Start(179);
  EXPECT_TRUE(brief.IsCompleted());
  EXPECT_EQ(wallet.money.added, (std::vector<std::pair<double, std::string>>{{358, "Away/Away"}}));
  EXPECT_EQ(menu.shown, nullptr);
  EXPECT_TRUE(effects.flown.empty()) << "no experience for a short absence";

  // Cleared so that the last check speaks for the longer absence alone.
  wallet.money.added.clear();
  // At 180 seconds the menu takes over: 180 * 2 = 360 money, and 100 * 180 / 3600 = 5 experience.
  TaskSimulateAway& longer = Start(180);
  ASSERT_NE(menu.shown, nullptr);
  EXPECT_FALSE(longer.IsCompleted()) << "it waits for the menu";
  EXPECT_DOUBLE_EQ(menu.shown->MoneyToObtain(), 360);
  EXPECT_EQ(menu.shown->ExperienceToObtain(), 5);
  EXPECT_EQ(menu.shown->ItemType(), "Away");
  // The model is changed before the hide, because the hide pays out what the model holds then: 720
  // money and still 5 experience.
  menu.shown->OnVideoWatched();
  menu.hide();
  EXPECT_TRUE(longer.IsCompleted());
  EXPECT_EQ(effects.flown, (std::vector<std::string>{"MONEY 720 Away", "PLAYER_LEVEL 5 Away"}))
      << "the video doubles the money only";
  // The menu's money went through the effects service, so a direct credit here would pay it twice.
  EXPECT_TRUE(wallet.money.added.empty());
}

TEST_F(TaskSimulateAwayTest, ANewGameOrAPlayerBeforeTheFirstTutorialGetsNothing) {
  tutorials.done = false;
  EXPECT_TRUE(Start(5000).IsCompleted());
  tutorials.done = true;
  // Start then sets now to 5000, so the clocks differ by 5000 seconds. A start of zero has to
  // count as "no save", whatever the difference.
  away.clocks.start = 0;
  EXPECT_TRUE(Start(5000).IsCompleted());
  EXPECT_TRUE(wallet.money.added.empty());
  EXPECT_TRUE(effects.flown.empty());
  EXPECT_EQ(menu.shown, nullptr);
  // Not only the reward is skipped; the zones are not advanced either.
  EXPECT_EQ(away.zonesSimulated, 0);
}

TEST_F(TaskSimulateAwayTest, TriplingCreditsAndSavesTheMoneyOnceTheGemsArePaidAndTheHideOnlyAddsExperience) {
  TaskSimulateAway& task = Start(3600);
  ASSERT_NE(task.MenuModel(), nullptr);
  bool paid = false;
  task.TripleIncomeForGems([&](bool ok) { paid = ok; });
  EXPECT_TRUE(paid);
  EXPECT_EQ(gems.spent, std::vector<int>{0}) << "the configuration's price (none in this data)";
  // An hour gives 3600 * 2 = 7200, tripled to 21600, and it is credited before the menu closes.
  EXPECT_EQ(wallet.money.added, (std::vector<std::pair<double, std::string>>{{3 * 7200, "Away/Away"}}));
  EXPECT_EQ(saves.forced, 1) << "saved while the game is still starting";
  // paid is true from the first call, so it turns false only if the refusal is reported through
  // the callback.
  task.TripleIncomeForGems([&](bool ok) { paid = ok; });
  EXPECT_FALSE(paid) << "tripled once";
  menu.hide();
  // No MONEY entry: the tripled sum is already in the wallet, and the hide must not pay it again.
  EXPECT_EQ(effects.flown, std::vector<std::string>{"PLAYER_LEVEL 100 Away"});
  EXPECT_EQ(wallet.money.added.size(), 1u);
  EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskSimulateAwayTest, TheMenusOwnTriplingCreditsAndSavesAtOnceAndTheHideOnlyAddsExperience) {
  // The popup pays the gems through the UI and then triples the model.
  TaskSimulateAway& task = Start(3600);
  ASSERT_NE(menu.shown, nullptr);
  menu.shown->OnTripleIncome();
  EXPECT_EQ(wallet.money.added, (std::vector<std::pair<double, std::string>>{{3 * 7200, "Away/Away"}}));
  EXPECT_EQ(saves.forced, 1) << "saved while the game is still starting";
  // The money is settled, but the task still holds the start-up until the menu closes.
  EXPECT_FALSE(task.IsCompleted());
  menu.hide();
  EXPECT_EQ(effects.flown, std::vector<std::string>{"PLAYER_LEVEL 100 Away"});
  EXPECT_EQ(wallet.money.added.size(), 1u);
  EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskSimulateAwayTest, AFailedGemPaymentLeavesTheMoneyToTheHide) {
  gems.pays = false;
  TaskSimulateAway& task = Start(3600);
  // Starts as true, so the check below proves that the callback ran and reported the failure.
  bool paid = true;
  task.TripleIncomeForGems([&](bool ok) { paid = ok; });
  EXPECT_FALSE(paid);
  EXPECT_EQ(saves.forced, 0);
  menu.hide();
  // The plain 7200, not the tripled sum: the failed payment left the model as it was.
  EXPECT_EQ(effects.flown, (std::vector<std::string>{"MONEY 7200 Away", "PLAYER_LEVEL 100 Away"}));
}

TEST_F(TaskSimulateAwayTest, TheTimeAwayWaitsForTheLoginToSetTheServerClock) {
  bool clockSet = false;
  // Set up by hand because Start reports the clock as set. 179 seconds stays below the menu's
  // threshold, so the task can complete without a hide.
  away.clocks.now = away.clocks.start + 179;
  TaskSimulateAway& task = scene.CreateObject("SimulateAway").AddComponent<TaskSimulateAway>();
  // Captured by reference, so the change made further down reaches the task.
  task.clockIsSet = [&] { return clockSet; };
  engine::Injector injector(container, typeid(TaskSimulateAway));
  task.Inject(injector);
  task.SetSettings(&settings);
  task.WaitDependencies();
  // Several frames, to show that the task keeps waiting and does not give up or pay early.
  for (int i = 0; i < 10; ++i) engine.Step(0.02f);
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_TRUE(wallet.money.added.empty());
  clockSet = true;
  engine.Step(0.02f);
  EXPECT_TRUE(task.IsCompleted());
  // One credit in total: the frames spent waiting added none.
  EXPECT_EQ(wallet.money.added.size(), 1u);
}

}  // namespace
}  // namespace zentaro::vexmoor::away
