/*
 * Follows a spin from the claim to its prizes, then checks the local rules and the server call
 * behind a launch. In the first part SpinsSystem runs over fakes: a claim reaches the launcher,
 * which keeps the callbacks until the test answers, and a success restarts the wait, hands out
 * prizes and reports the claim. Time there moves only through Tick, so waits are exact. The second
 * part drives GachaSpinSystem with a fixed clock and an engine that stores calls instead of
 * sending them.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/data/records/CoreStaticRecords.h"
#include "rules/records/ErrorCodes.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/economy/GachaSpinSystem.h"
#include "server/economy/Gachas.h"
#include "server/economy/Spins.h"
#include "server/net/IWebCallEngine.h"
#include "server/settings/CoreServerSettings.h"
#include "tests/support/LogLines.h"
#include "tests/support/RecordingAnalytics.h"

namespace zentaro::vexmoor::spins {
namespace {

using game::models::GameVexmoorSpinStaticModel;

// The minutes matter only to the "periodic" kind; left at 0, such a spin never waits.
GameVexmoorSpinStaticModel Record(const std::string& id, const std::string& kind, int minutes = 0) {
  GameVexmoorSpinStaticModel r;
  r.id = id;
  r.active = true;
  r.controllerType = kind;
  r.free_every_minutes = minutes;
  return r;
}

// Each request builds new models from the records, so records must be filled before the system is
// initialized. Lookup by id finds nothing, since these tests work from the full list.
struct Repository final : ISpinStaticModelRepository {
  std::vector<GameVexmoorSpinStaticModel> records;
  std::unique_ptr<ISpinStaticModel> GetGachaModel(const std::string&) override { return nullptr; }
  std::vector<std::shared_ptr<ISpinStaticModel>> GetAllStaticModels() override {
    std::vector<std::shared_ptr<ISpinStaticModel>> all;
    for (const auto& r : records) all.push_back(std::make_shared<SpinStaticModel>(r));
    return all;
  }
};

// Answers each launch when the test says so.
struct Launcher final : ISpinLauncher {
  struct Pending {
    std::string spin, variant;
    std::function<void(const std::vector<GachaPrizesModel>&)> ok;
    std::function<void(int32_t)> fail;
  };
  // Launches are never removed: back() is the latest one, and the size counts every launch made in
  // the test.
  std::vector<Pending> launches;
  void LaunchSpin(const std::string& spinId, const std::string& variant,
                  std::function<void(const std::vector<GachaPrizesModel>&)> onSuccess,
                  std::function<void(int32_t)> onError) override {
    launches.push_back({spinId, variant, std::move(onSuccess), std::move(onError)});
  }
};

// The prizes fake and the claim callbacks write to this same log, which lets a test compare the
// order of calls across collaborators.
struct Events final : ISpinsEventsEmitter {
  std::vector<std::string> log;
  void OnSpinBecomeAvailable(ISpinController& spin) override { log.push_back("available " + spin.Model().StaticModel().Id()); }
  void OnSpinClaimed(ISpinController& spin) override { log.push_back("claimed " + spin.Model().StaticModel().Id()); }
};

struct Prizes final : ISpinPrizesService {
  // Points to the log in Events and must be set before a launch succeeds; Build does so.
  std::vector<std::string>* log;
  void ProcessPrizes(const std::vector<GachaPrizesModel>& prizes) override {
    log->push_back("prizes " + std::to_string(prizes.size()));
  }
};

struct Variant final : gachas::IVariantService {
  std::string GetVariant() override { return "7"; }
};

struct NextDay final : INextDayTimeLeftService {
  float seconds = 0;
  float GetTimeLeftForNextDay() override { return seconds; }
};

class SpinsSystemTest : public ::testing::Test {
 protected:
  // The order matters: the records and the log pointer come first, then the factory, then the
  // system that takes it, and Initialize last because it creates the controllers from the records.
  void Build(std::vector<GameVexmoorSpinStaticModel> records) {
    repository.records = std::move(records);
    prizes.log = &events.log;
    factory = std::make_unique<SpinControllerFactory>(&events, &nextDay);
    system = std::make_unique<SpinsSystem>(&launcher, &repository, factory.get(), &prizes, &variant, &events);
    system->Initialize();
  }
  float TimeLeft(const std::string& id) { return system->GetSpin(id)->Model().TimeLeftForAvailability(); }
  // Claims the spin and answers its launch with one prize; the callbacks' calls are logged.
  void ClaimAndSucceed(const std::string& id) {
    system->ClaimSpin(id, [&](const auto& p) { events.log.push_back("success " + std::to_string(p.size())); },
                      [&] { events.log.push_back("fail"); });
    // Keeps back() from being used on an empty vector when the claim was refused. A failed ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_FALSE(launcher.launches.empty());
    launcher.launches.back().ok({GachaPrizesModel{}});
  }

  // Members are destroyed in reverse order, so the system and the factory go before the
  // collaborators whose addresses they were given. Keep those two last.
  Repository repository;
  Launcher launcher;
  Events events;
  Prizes prizes;
  Variant variant;
  NextDay nextDay;
  std::unique_ptr<SpinControllerFactory> factory;
  std::unique_ptr<SpinsSystem> system;
};

TEST_F(SpinsSystemTest, AClaimRestartsTheWaitByKindThenGivesThePrizesAnswersAndReports) {
  // From 18:00:00 to midnight there are 6 hours, 6 * 3600 = 21600 seconds.
  nextDay.seconds = 21600;  // claimed at 18:00:00 UTC
  Build({Record("P", "periodic", 240), Record("D", "daily"), Record("A", "alwaysAvailable"), Record("Z", "periodic", 0)});
  struct Case {
    const char* id;
    float waits;
  };
  // A periodic spin waits its minutes in seconds, 240 * 60 = 14400. A daily one takes what the
  // next-day service returns, 21600. An always available one, and a periodic one of 0 minutes,
  // wait 0 and can be claimed again at once.
  for (const Case c : {Case{"P", 14400}, Case{"D", 21600}, Case{"A", 0}, Case{"Z", 0}}) {
    events.log.clear();
    ClaimAndSucceed(c.id);
    EXPECT_EQ(launcher.launches.back().spin, c.id);
    EXPECT_EQ(launcher.launches.back().variant, "7");
    EXPECT_EQ(TimeLeft(c.id), c.waits) << c.id;
    // Prizes are processed before the caller's success callback runs, so that callback can count
    // on them; the claimed event comes last.
    EXPECT_EQ(events.log, (std::vector<std::string>{"prizes 1", "success 1", std::string("claimed ") + c.id})) << c.id;
  }
  // The spins that don't wait are claimed again at once.
  ClaimAndSucceed("A");
  ClaimAndSucceed("Z");
  EXPECT_EQ(events.log.back(), "claimed Z");
}

TEST_F(SpinsSystemTest, AWaitingSpinCountsDownByTicksAndIsReportedAvailableOnce) {
  Build({Record("P", "periodic", 240), Record("Z", "periodic", 0)});
  ClaimAndSucceed("P");
  ClaimAndSucceed("Z");
  // Drops the entries of the two claims, so what remains afterwards was written by ticks alone.
  events.log.clear();
  // 1440 ticks of 10 s make 14400 s, exactly the wait of 240 minutes. These values are whole
  // numbers that a float holds exactly, so the time left reaches 0 with no rounding, and 0 already
  // counts as available.
  for (int i = 0; i < 1440; ++i) system->Tick(10.0f);
  EXPECT_TRUE(system->GetSpin("P")->IsAvailable());
  // Ticks after the wait has ended must not report the spin a second time.
  for (int i = 0; i < 10; ++i) system->Tick(1.0f);
  EXPECT_EQ(events.log, (std::vector<std::string>{"available P"})) << "once, and never for the spin that never waited";

  // Not clamped: a tick of 5 s on 3 s left leaves -2, and the save holds it.
  ClaimAndSucceed("P");
  system->GetSpin("P");
  // 14400 - 14397 leaves 3 s, and the next tick of 5 s takes it to -2.
  system->Tick(14397.0f);
  system->Tick(5.0f);
  EXPECT_FLOAT_EQ(TimeLeft("P"), -2.0f);
  EXPECT_FLOAT_EQ(system->GeneratePersistenData().spins.at("P").timeLeft, -2.0f);
  EXPECT_EQ(system->GeneratePersistenData().spins.at("P").Id, "P");
}

TEST_F(SpinsSystemTest, RefusedClaimsCallOnlyTheFailureAndLeaveTheSpinAsItWas) {
  ::vexmoor::testing::LogLines logs;
  // "weekly" is not a known kind, so Initialize logs it and creates no controller, while P is
  // still built. The log collector has to exist before Build to see that message.
  Build({Record("P", "periodic", 240), Record("X", "weekly")});
  int failed = 0, succeeded = 0;
  // Counts outcomes only for claims made through it; ClaimAndSucceed passes callbacks of its own.
  auto claim = [&](const std::string& id) {
    system->ClaimSpin(id, [&](const auto&) { ++succeeded; }, [&] { ++failed; });
  };
  EXPECT_EQ(logs.Count("#Spins# Didnt find controller for type weekly"), 1);
  EXPECT_EQ(system->GetSpin("X"), nullptr);
  claim("X");
  EXPECT_EQ(logs.Count("#Spins# Spin with id X doesn't exist"), 1);

  // A launch that fails leaves the spin available and gives nothing.
  claim("P");
  ASSERT_EQ(launcher.launches.size(), 1u);
  // The wait starts on a successful answer and not at the claim, so after an error there is
  // nothing to roll back.
  launcher.launches[0].fail(ErrorCodes::ResultCallError);
  EXPECT_TRUE(system->GetSpin("P")->IsAvailable());
  EXPECT_EQ(failed, 2);
  EXPECT_TRUE(events.log.empty());

  ClaimAndSucceed("P");
  // P now has 14400 s to wait, so this claim is refused before it gets to the launcher and the
  // launch count stays at 2.
  claim("P");
  EXPECT_EQ(logs.Count("#Spins# Tried to spin non available spin P"), 1);
  EXPECT_EQ(launcher.launches.size(), 2u) << "a waiting spin is not launched";
  // The three failures are the unknown spin, the launch answered with an error and the claim on a
  // waiting spin. Each refusal calls the failure callback once.
  EXPECT_EQ(failed, 3);
  EXPECT_EQ(succeeded, 0);
}

TEST_F(SpinsSystemTest, LoadingRestoresWaitsOfKnownSpinsOnly) {
  Build({Record("P", "periodic", 240), Record("V", "periodic", 60)});
  SpinsSystemPersistentData saved;
  saved.spins["P"] = {"P", 120.5f};
  // A saved spin without a record is dropped on loading. In the other direction V has a record but
  // no saved entry, and keeps a wait of 0.
  saved.spins["GONE"] = {"GONE", 50.0f};
  system->LoadPersistentData(&saved);
  // Null stands for no save: it is accepted and leaves the waits just loaded as they are.
  system->LoadPersistentData(nullptr);
  EXPECT_FLOAT_EQ(TimeLeft("P"), 120.5f);
  EXPECT_FLOAT_EQ(TimeLeft("V"), 0.0f);
  // The save has one entry for each existing spin, P and V, including the one that isn't waiting.
  // GONE is not carried over.
  EXPECT_EQ(system->GeneratePersistenData().spins.size(), 2u);

  // A reply that comes after the table was rebuilt touches no freed spin.
  system->ClaimSpin("V", nullptr, nullptr);
  // The launch of V is still unanswered here. Dispose and Initialize replace the controllers,
  // while the launcher goes on holding the callbacks made for the old ones.
  system->Dispose();
  system->Initialize();
  // The late answer must not start the 60-minute wait on the new controller of V, and it arrives
  // with no callbacks from the caller.
  launcher.launches.back().ok({});
  EXPECT_FLOAT_EQ(TimeLeft("V"), 0.0f);
}

TEST(NextDayTimeLeftServiceTest, SecondsToTheNextMidnightUtc) {
  // This is 19792 * 86400, a whole number of days since the Unix epoch, and so a midnight in UTC.
  constexpr int64_t kMidnight = 1'710'028'800;
  struct Case {
    int64_t at;
    float left;
  };
  // The time left is 86400 minus the seconds since midnight: 86400 - 64800 = 21600, and 30 s just
  // before the day ends. At midnight itself it is the full 86400 and not 0, so a daily spin
  // claimed at that moment still waits a day.
  for (const Case c : {Case{kMidnight + 64800, 21600}, Case{kMidnight + 86370, 30}, Case{kMidnight, 86400}}) {
    NextDayTimeLeftService service([&] { return c.at; });
    EXPECT_FLOAT_EQ(service.GetTimeLeftForNextDay(), c.left) << c.at - kMidnight;
  }
}

TEST(SpinsEventsEmitterTest, AClaimIsReportedAsItsDesignEvent) {
  core::networking::testing::RecordingAnalytics analytics;
  struct UI final : Secondary::IUIEventsListener {
    std::vector<std::string> ids;
    void OnSpinBecomeAvailable(const std::string& id) override { ids.push_back(id); }
  } ui;
  SpinsEventsEmitter emitter(&ui, &analytics);
  Repository repository;
  repository.records = {Record("FREE_SPIN", "periodic", 1)};
  // No next-day service is needed, because the only spin made here is periodic.
  SpinControllerFactory factory(&emitter, nullptr);
  auto spin = factory.CreateSpinController(repository.GetAllStaticModels()[0]);
  emitter.OnSpinClaimed(*spin);
  emitter.OnSpinBecomeAvailable(*spin);
  // Each event has one destination: two events were emitted, yet analytics holds only the claim
  // and the listener only the availability.
  ASSERT_EQ(analytics.designs.size(), 1u);
  EXPECT_EQ(analytics.designs[0].Name, "SPIN_FREE_SPIN");
  EXPECT_EQ(analytics.designs[0].Categories, std::vector<std::string>{"Progress"}) << "a progress event like the others";
  EXPECT_EQ(ui.ids, (std::vector<std::string>{"FREE_SPIN"}));
}

}  // namespace
}  // namespace zentaro::vexmoor::spins

namespace zentaro::core {
namespace {

using Seconds = std::chrono::seconds;
// Turns Unix seconds into a time point. At(0) is the epoch, which the checks below treat as an
// unset date.
std::chrono::system_clock::time_point At(int64_t s) { return std::chrono::system_clock::time_point(Seconds(s)); }

TEST(GachaSpinSystemTest, LocalChecksComeInOrderAndAnUnsetDateLeavesItsSideOpen) {
  constexpr int64_t kNow = 1'710'000'000;
  auto spin = [](bool active, int64_t start, int64_t end, int amount) {
    data::GachaSpinStaticModel s;
    s.active = active;
    s.start_date = At(start);
    s.end_date = At(end);
    s.resource = "gems";
    s.amount = amount;
    return s;
  };
  struct Case {
    const char* what;
    data::GachaSpinStaticModel spin;
    int32_t held;
    int32_t code;
  };
  // The start is inclusive and the end exclusive: a spin that starts at kNow passes, one that ends
  // at kNow doesn't. Holding exactly the price is enough, 100 for 100, while 99 is refused. The
  // inactive spin is also outside its dates and still answers SpinNotActive, which shows that the
  // active flag is checked before the dates.
  const Case cases[] = {
      {"ends now", spin(true, 0, kNow, 0), 0, ErrorCodes::SpinInvalidDate},
      {"starts now", spin(true, kNow, kNow + 1, 0), 0, 0},
      {"starts later", spin(true, kNow + 1, 0, 0), 0, ErrorCodes::SpinInvalidDate},
      {"exactly affordable", spin(true, 0, 0, 100), 100, 0},
      {"one gem short", spin(true, 0, 0, 100), 99, ErrorCodes::SpinNotEnoughResources},
      {"inactive and outside its dates", spin(false, kNow + 10, kNow + 20, 0), 0, ErrorCodes::SpinNotActive},
      // Without an end date there is no upper bound, as without a start date no lower one.
      {"no end date", spin(true, kNow - 10, 0, 0), 0, 0},
      {"no dates", spin(true, 0, 0, 0), 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GachaSpinSystem::CheckSpin(&c.spin, kNow, c.held), c.code) << c.what;
  // A null model is a valid argument, meaning that the lookup found no spin.
  EXPECT_EQ(GachaSpinSystem::CheckSpin(nullptr, kNow, 0), ErrorCodes::SpinNotFound);
}

// Keeps the calls in the order they were added, so a test can read their parameters and answer
// them by hand through ProcessResult.
struct Captured : networking::IWebCallEngine {
  void AddNewCall(std::shared_ptr<networking::CallBase> call) override { calls.push_back(std::move(call)); }
  void InitEngine() override {}
  void Stop() override {}
  std::vector<std::shared_ptr<networking::CallBase>> calls;
};


TEST(GachaSpinSystemTest, ALaunchSendsSpinAndVariantAndAnyServerRefusalReachesTheCallerAs2) {
  networking::CoreServerSettings settings(nullptr, true);
  Captured engine;
  networking::CallServices services;
  services.serverSettings = &settings;
  services.engine = &engine;
  networking::CallFactory factory;
  networking::CallSpinLaunch::Factory creator(factory, services);

  data::GachaSpinStaticModel record;
  record.id = "MIX_SPIN";
  record.active = true;
  record.resource = "gems";
  record.amount = 50;
  // Returns a pointer to the local record, or null for any other id, which LaunchSpin reports as
  // SpinNotFound.
  auto records = [&](const std::string& id) { return id == "MIX_SPIN" ? &record : nullptr; };
  // The resource lookup captures this by reference, so raising it later changes what the next
  // launch sees without building the system again.
  int32_t gems = 49;
  GachaSpinSystem spins(records, [] { return int64_t{1'710'000'000}; }, [&](const std::string&) { return gems; }, &factory);

  std::vector<int32_t> errors;
  int successes = 0;
  auto launch = [&](const std::string& id) {
    spins.LaunchSpin(id, "3", [&](const auto&) { ++successes; }, [&](int32_t code) { errors.push_back(code); });
  };
  launch("MIX_SPIN");
  launch("NONE");
  // Local refusals reach the caller with their own codes: 49 gems are too few for a price of 50,
  // and NONE has no record.
  EXPECT_EQ(errors, (std::vector<int32_t>{ErrorCodes::SpinNotEnoughResources, ErrorCodes::SpinNotFound}));
  EXPECT_TRUE(engine.calls.empty()) << "a local refusal sends nothing";

  gems = 50;
  launch("MIX_SPIN");
  ASSERT_EQ(engine.calls.size(), 1u);
  auto& call = *engine.calls[0];
  EXPECT_EQ(call.command, "/Spin/Launch");
  EXPECT_EQ(call.callParameters.at("spin"), "MIX_SPIN");
  EXPECT_EQ(call.callParameters.at("variant"), "3");
  // The answer is filled in by hand. The server's own error code is not passed on: the caller gets
  // ResultCallError, although the same shortage found locally would arrive as
  // SpinNotEnoughResources.
  call.result = 2;
  call.errorCode = ErrorCodes::SpinNotEnoughResources;
  call.ProcessResult();
  EXPECT_EQ(errors.back(), ErrorCodes::ResultCallError);
  EXPECT_EQ(successes, 0);

  spins.LaunchSpin("MIX_SPIN", "3", nullptr, nullptr);  // silent without callbacks
  EXPECT_EQ(engine.calls.size(), 2u);
}

}  // namespace
}  // namespace zentaro::core
