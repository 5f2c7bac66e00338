/*
 * Tests the services around the zones one group at a time: bonuses, lab statistics, worker
 * suffixes, zone events, job durations, saving and loading, and workers with their job command.
 * Most tests build a GameZoneWorld, add static records, make zones at a chosen level and then call
 * one service with fakes that record what they were asked. Where order matters, several fakes
 * write to one shared log. The job command runs as an engine routine, so its fixture advances the
 * timed jobs and the engine together, frame by frame.
 */
#include "zones/game/services/ZoneServices.h"

#include <gtest/gtest.h>

#include "kernel/json/JsonSystem.h"
#include "platform/log/Log.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "tests/zones/game/ZoneUseCaseFakes.h"
#include "zones/game/persistence/ZonesPersistence.h"
#include "zones/game/services/ZoneStatsAndBonuses.h"
#include "zones/game/workers/StartJobCommand.h"
#include "platform/engine/Engine.h"
#include "platform/time/Clock.h"

namespace zentaro::vexmoor::zones {
namespace {

using testing::GameZoneWorld;

// Makes chance predictable: Value returns whatever the test has set, and both Range overloads
// return their lower bound.
struct FixedRandom : engine::IRandom {
  float value = 0;
  int Range(int min, int) override { return min; }
  float Value() override { return value; }
  float Range(float min, float) override { return min; }
};

TEST(ZoneBonusesTest, ProcessingSpeedAndInstantJobs) {
  GameZoneWorld world;
  world.statics.Add("lab", "lab");
  auto* lab = world.Make<domain::LabController>(world.View("LAB_1", "lab"), 1);
  testing::FakeBonuses bonuses;
  FixedRandom random;
  usecases::IncomeBonusesUseCases income(&bonuses, &bonuses, &bonuses, &bonuses);
  services::LaboratoryBonusesService labBonuses(&bonuses, &bonuses, &income, &bonuses, &random);
  // Speed bonuses are summed and turned into a factor for the duration, 1 / (1 + sum). With 0.5 a
  // 10 s job takes 10 / 1.5, about 6.67 s; the extra 0.5 passed in the next call makes it 10 / 2 =
  // 5 s.
  bonuses.bonuses[{"LAB_1", "PROCESSING_SPEED"}] = 0.5f;
  EXPECT_FLOAT_EQ(10 * labBonuses.GetLaboratoryProcessingSpeedReduction(*lab, 0), 10 / 1.5f);
  EXPECT_FLOAT_EQ(10 * labBonuses.GetLaboratoryProcessingSpeedReduction(*lab, 0.5f), 5);
  // The manager's bonus joins the same sum: 1 + 0.5 + 0.5 + 1 = 3, hence a factor of 1/3.
  bonuses.managers[Secondary::eManagerType::LAB_PROCESSING_SPEED] = 1;
  EXPECT_FLOAT_EQ(labBonuses.GetLaboratoryProcessingSpeedReduction(*lab, 0.5f), 1 / 3.0f);
  bonuses.bonuses[{"LAB_1", "INCOME"}] = 1;
  // Income multiplies instead of dividing, again from a sum: 1 + 1 + 0.25 = 2.25.
  EXPECT_FLOAT_EQ(labBonuses.GetLaboratoryIncomeMultiplier(*lab, 0.25f), 2.25f);

  EXPECT_FALSE(labBonuses.HasInstantJob(*lab));
  // A chance of 1 must succeed even on the highest roll, where a plain "roll below chance"
  // comparison, 1 < 1, would fail.
  random.value = 1;
  bonuses.items[{"LAB_1", domain::eItemBonusType::INSTANT_JOB}] = 1;
  EXPECT_TRUE(labBonuses.HasInstantJob(*lab));
  bonuses.items[{"LAB_1", domain::eItemBonusType::INSTANT_JOB}] = 0.3f;
  // Below certainty the comparison is strict: with a chance of 0.3 a roll of 0.3 loses and 0.29
  // wins. This also keeps a chance of zero from winning on a roll of zero, as checked above.
  random.value = 0.3f;
  EXPECT_FALSE(labBonuses.HasInstantJob(*lab));
  random.value = 0.29f;
  EXPECT_TRUE(labBonuses.HasInstantJob(*lab));

  services::OfficeBonusesService officeBonuses(&income, &bonuses);
  world.statics.Add("office", "office");
  auto* office = world.Make<domain::OfficeController>(world.View("OFFICE", "office"), 1);
  bonuses.bonuses[{"OFFICE", "PROCESSING_SPEED"}] = 1;
  // The same formula as for labs, with the bonus and the argument both 1: 1 / (1 + 1 + 1).
  EXPECT_FLOAT_EQ(officeBonuses.GetJobDurationBonus(*office, 1), 1 / 3.0f);
}

TEST(ZoneStatsTest, LabStatsReadBuiltWorkstationsAndPreviewTheNextImprovement) {
  GameZoneWorld world;
  world.statics.Add("lab", "lab").improvementTiers = {"TIER_1", "TIER_2"};
  world.statics.Add("ws", "workstation");
  auto* lab = world.Make<domain::LabController>(world.View("LAB_1", "lab"), 1);
  // Two workstations are at level 1 and the third is unbuilt, so the lab counts two employees, not
  // three.
  for (int i = 0; i < 3; ++i) world.Link(*lab, *world.Make(world.View("WS_" + std::to_string(i), "ws"), i < 2 ? 1 : 0));
  lab->RefreshZoneLogic();
  testing::FakeImprovements improvements;
  // EMPLOYEE is listed twice so that the preview has to choose: the next level adds the first
  // entry, 2 + 1 = 3, and leaves the later 7 alone.
  improvements.tiers["LAB_1"].improvements = {{"INCOME", 0.5f}, {"EMPLOYEE", 1}, {"EMPLOYEE", 7}};
  improvements.maxFactor = 4;
  services::LabStatsCalculator stats;
  stats.InjectDependencies(&world.zones, &improvements);

  EXPECT_DOUBLE_EQ(stats.GetCurrentStatModel("LAB_1", "EMPLOYEE").statValue, 2);
  EXPECT_EQ(stats.GetCurrentStatModel("LAB_1", "EMPLOYEE").statFormatted, "2");
  EXPECT_DOUBLE_EQ(stats.GetNextLevelStatModel("LAB_1", "EMPLOYEE").statValue, 3);
  // At level 1 the next tier is TIER_2, as the log below confirms. Its maximum of 4 is added to
  // the current count: 2 + 4 = 6.
  EXPECT_DOUBLE_EQ(stats.GetNextTierMaxedStatModel("LAB_1", "EMPLOYEE").statValue, 6);
  EXPECT_EQ(improvements.log, (std::vector<std::string>{"max LAB_1 TIER_2 EMPLOYEE"}));
  // An unknown stat, a zone that is not a lab and an id without a zone all give an empty text
  // instead of a failure.
  EXPECT_TRUE(stats.GetCurrentStatModel("LAB_1", "LUCK").statFormatted.empty());
  EXPECT_TRUE(stats.GetCurrentStatModel("WS_0", "EMPLOYEE").statFormatted.empty());
  EXPECT_TRUE(stats.GetCurrentStatModel("MISSING", "EMPLOYEE").statFormatted.empty());
}

TEST(ZoneServicesTest, WorkerSuffixIsTheIdsLastNumberInTwoDigits) {
  GameZoneWorld world;
  world.statics.Add("ws", "workstation");
  // The digits are read as a number and then padded, so "003" becomes 3 and then "03", the same
  // form that a bare 7 gets.
  const std::pair<const char*, const char*> cases[] = {{"DNA_WS_7", "07"}, {"DNA_WS_12", "12"}, {"WS_003", "03"}};
  for (auto [id, suffix] : cases) {
    auto* ws = world.Make<domain::WorkstationController>(world.View(id, "ws"), 1);
    EXPECT_EQ(services::WorkstationWorkerFactory::CreateWorkstationWorkerVisualSuffix(*ws), suffix) << id;
  }
  engine::LogCapture log;
  auto* odd = world.Make<domain::WorkstationController>(world.View("WS_X", "ws"), 1);
  // An id without a number gives an empty suffix and a log message that names the zone.
  EXPECT_EQ(services::WorkstationWorkerFactory::CreateWorkstationWorkerVisualSuffix(*odd), "");
  EXPECT_TRUE(log.Contains("WS_X"));
}

struct RecordingAnalytics : Secondary::IZonesAnalytics {
  // Points at a vector owned by the test, which has to set it before the first call. The three
  // recorders below share that vector, and this is what makes the order between them visible.
  std::vector<std::string>* log;
  void SendZoneLevel(zentaro::zones::ZoneController& zone) override {
    log->push_back("ZONE_" + zone.Id() + "_LEVEL_" + std::to_string(zone.Level()));
  }
};

struct RecordingBuildersFacade : game::IGameBuildersService {
  std::vector<std::string>* log;
  void Initialize() override {}
  void Dispose() override {}
  void StartService() override {}
  void ReleaseFromZone(zentaro::zones::ZoneController& zone) override { log->push_back("release " + zone.Id()); }
};

struct OrderedImprovements : Secondary::IZonesImprovementsUseCases {
  std::vector<std::string>* log;
  void CreateImprovementTier(domain::VexmoorZoneController& zone) override {
    log->push_back("tier " + zone.Id() + " " + std::to_string(zone.Level()));
  }
};

struct OrderedUI : Secondary::IUIEventsListener {
  std::vector<std::string>* log;
  void OnZoneBuildFinished(const std::string& id) override { log->push_back("ui " + id); }
};

TEST(ZoneServicesTest, BuildFinishedReleasesTheBuilderThenTierThenScreensThenAnalytics) {
  GameZoneWorld world;
  world.statics.Add("lab", "lab");
  auto* lab = world.Make(world.View("LAB_1", "lab"), 2);
  std::vector<std::string> log;
  RecordingBuildersFacade builders;
  builders.log = &log;
  OrderedImprovements improvements;
  improvements.log = &log;
  OrderedUI ui;
  ui.log = &log;
  RecordingAnalytics analytics;
  analytics.log = &log;
  // The collaborators are given by position. Two of them are null here, so finishing a build has
  // to work without them.
  services::VexmoorZonesEventsListenerProxy proxy({&improvements, nullptr, &ui, &builders, nullptr, &analytics});
  // The zone already has its new level when this is called, so the tier and the analytics entry
  // both report 2.
  proxy.OnZoneBuildFinished(*lab);
  EXPECT_EQ(log, (std::vector<std::string>{"release LAB_1", "tier LAB_1 2", "ui LAB_1", "ZONE_LAB_1_LEVEL_2"}));
}

TEST(ZoneServicesTest, ATapOpensTheMenuOfTheFirstRuleThatHolds) {
  GameZoneWorld world;
  world.statics.Add("office", "office").improvementTiers = {"T1"};
  world.statics.Add("lab", "lab").improvementTiers = {"T1"};
  world.statics.Add("desk", "plain");
  // Has the office's zone type but a plain controller and no improvement tiers, which separates
  // the rules that look at the type from those that need tiers.
  world.statics.Add("hall", "plain").zoneType = "office";
  struct Case {
    const char* id;
    const char* templateId;
    int level;
    std::vector<std::string> expected;
  };
  // Unbuilt zones with tiers open the build menu, whether lab or office; at level 1 the office
  // menu or the lab's info opens. DESK matches no rule and opens nothing. HALL is unbuilt too, but
  // without tiers it goes to the office menu.
  const Case cases[] = {
      {"OFFICE_A", "office", 0, {"build OFFICE_A"}}, {"OFFICE_B", "office", 1, {"office"}},
      {"LAB_A", "lab", 0, {"build LAB_A"}},          {"LAB_B", "lab", 1, {"info LAB_B"}},
      {"DESK", "desk", 1, {}},                       {"HALL", "hall", 0, {"office"}},
  };
  for (const Case& c : cases) {
    // A fresh fake for each case keeps the menus of one tap out of the next comparison.
    testing::FakeUI ui;
    services::VexmoorZonesEventsListenerProxy proxy({nullptr, &ui, nullptr, nullptr, nullptr, nullptr});
    auto* zone = world.Make(world.View(c.id, c.templateId), c.level);
    proxy.OnZoneClicked(*zone);
    EXPECT_EQ(ui.log, c.expected) << c.id;
  }
}

struct FakeTutorials : Secondary::ITutorialsSystem {
  // An empty id means that no tutorial is running.
  std::string active;
  bool IsAnyTutorialRunning() const override { return !active.empty(); }
  std::string ActiveTutorialId() const override { return active; }
};

TEST(ZoneServicesTest, TheForcedTutorialFixesEveryJobDuration) {
  GameZoneWorld world;
  world.statics.Add("lab", "lab").jobDuration = {12};
  world.statics.Add("ws", "workstation");
  world.statics.Add("office", "office").jobDuration = {8};
  auto* lab = world.Make<domain::LabController>(world.View("LAB", "lab"), 1);
  auto* ws = world.Make<domain::WorkstationController>(world.View("WS_1", "ws"), 1);
  auto* office = world.Make<domain::OfficeController>(world.View("OFFICE", "office"), 1);
  world.Link(*lab, *ws);
  ws->RefreshZoneLogic();
  // Instant jobs are switched on so that the test can show the tutorial's fixed time winning over
  // them: 0 s without the tutorial, 3 s with it.
  world.labBonuses.instant = true;
  FakeTutorials tutorials;
  services::VexmoorTimedJobDurationService jobs(&tutorials, {});
  services::OfficeJobDurationService officeJobs(&tutorials, {});
  EXPECT_FLOAT_EQ(jobs.GetJobDuration(*ws, 0), 0);
  EXPECT_FLOAT_EQ(officeJobs.GetJobDuration(*office), 8);
  // The configured "TUTORIAL-1" names the tutorial whose id is "TUTORIAL1".
  tutorials.active = "TUTORIAL1";
  EXPECT_FLOAT_EQ(jobs.GetJobDuration(*ws, 0), 3);
  EXPECT_FLOAT_EQ(officeJobs.GetJobDuration(*office), 3);
  // Another tutorial is running now, and the ordinary durations apply again.
  tutorials.active = "TUTORIAL2";
  world.labBonuses.instant = false;
  EXPECT_FLOAT_EQ(jobs.GetJobDuration(*ws, 0), ws->JobDuration());
  // A zone that is not a workstation gets a duration of 0, even though this lab's record says 12.
  EXPECT_FLOAT_EQ(jobs.GetJobDuration(*lab, 0), 0);
}

// ---- persistence ----

class ZonesPersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.statics.Add("lab", "lab").buildDuration = {30, 30};
    world.statics.Add("ws", "workstation").buildDuration = {10, 10};
  }
  GameZoneWorld world;
  core::json::JsonSystem json;
};

TEST_F(ZonesPersistenceTest, SavesBuiltAndBuildingZonesUnderTheirIds) {
  auto* lab = world.Make(world.View("LAB", "lab"), 0);
  auto* ws = world.Make(world.View("WS_1", "ws"), 1);
  world.Link(*lab, *ws);
  persistence::VexmoorZonesPersistenceSystem persistence(world.zones);
  // A workstation under an unbuilt lab that isn't building is left out.
  EXPECT_TRUE(persistence.GeneratePersistentData().zones.Find("WS_1") == nullptr);

  // Starting the build is what gets the unbuilt lab into the save. Its level stays 0 until the
  // build ends, so the job's 12 of 30 s carry the progress, and the workstation below it is still
  // left out.
  lab->Build()->LevelUp();
  world.zones.Tick(12);
  std::string text;
  ASSERT_TRUE(json.SerializeObject(persistence.GeneratePersistentData(), text));
  auto document = core::json::Json::parse(text);
  ASSERT_TRUE(document["zones"].contains("LAB"));
  EXPECT_FALSE(document["zones"].contains("WS_1"));
  const auto& saved = document["zones"]["LAB"];
  EXPECT_EQ(saved["id"], "LAB");
  EXPECT_EQ(saved["templateId"], "lab");
  EXPECT_EQ(saved["level"], 0);
  EXPECT_FLOAT_EQ(saved["buildJob"]["duration"].get<float>(), 30);
  EXPECT_FLOAT_EQ(saved["buildJob"]["timeElapsed"].get<float>(), 12);
  EXPECT_EQ(saved["buildJob"]["speedLevel"], 0);
}

TEST_F(ZonesPersistenceTest, ABuildingFirstLevelResumesAfterLoading) {
  std::string text;
  {
    GameZoneWorld before;
    before.statics.Add("lab", "lab").buildDuration = {30, 30};
    auto* lab = before.Make(before.View("LAB", "lab"), 0);
    auto* done = before.Make(before.View("DONE", "lab"), 1);
    // This build is finished before the other one starts, so the 30 s tick completes it at level 2
    // and adds nothing to the lab, which is saved with 12 s elapsed.
    done->Build()->LevelUp();
    before.zones.Tick(30);
    lab->Build()->LevelUp();
    before.zones.Tick(12);
    persistence::VexmoorZonesPersistenceSystem persistence(before.zones);
    ASSERT_TRUE(json.SerializeObject(persistence.GeneratePersistentData(), text));
  }
  auto data = json.DeserializeObject<persistence::ZonesSystemPersistentData>(text);
  ASSERT_NE(data, nullptr);
  // The zones are made again at level 0 under the same ids, because loading is expected to find
  // them by id. FRESH has no entry in the save.
  auto* lab = world.Make(world.View("LAB", "lab"), 0);
  auto* done = world.Make(world.View("DONE", "lab"), 0);
  auto* fresh = world.Make(world.View("FRESH", "lab"), 0);
  fresh->BindView(world.views[2].get());
  // Clears the calls made while binding, so the first entry checked at the end comes from loading.
  // Index 2 is FRESH, the third view made in this world.
  world.views[2]->calls.clear();
  persistence::VexmoorZonesPersistenceSystem persistence(world.zones);
  persistence.LoadPersistentData(*data);
  EXPECT_EQ(lab->Level(), 0);
  ASSERT_TRUE(lab->Build()->IsBuilding());
  // The saved build goes on from where it was: 30 - 12 = 18 s, and ticking exactly that long
  // brings level 1.
  EXPECT_FLOAT_EQ(lab->Build()->RemainingTime(), 18);
  EXPECT_EQ(done->Level(), 2);
  EXPECT_FALSE(done->Build()->IsBuilding());
  EXPECT_EQ(fresh->Level(), 0);
  world.zones.Tick(18);
  EXPECT_EQ(lab->Level(), 1);
  // A zone missing from the save shows its level too, once all levels are set.
  EXPECT_EQ(world.views[2]->calls.front(), "level:0");
}

// ---- workers ----

struct FakePerson : workers::Secondary::IPeoplePerson, Secondary::IFsm {
  int id = 0;
  // Person calls and state machine calls go into this one list, because Fsm() returns the same
  // object, so a test can check their order across both interfaces.
  std::vector<std::string> log;
  int Id() const override { return id; }
  void Initialize() override { log.push_back("init"); }
  void Dispose() override {}
  void SpawnInWorld() override { log.push_back("spawn"); }
  Secondary::INavigation* Navigation() override { return nullptr; }
  Secondary::IFsm* Fsm() override { return this; }
  bool ShowVisual(const std::string& suffix) override {
    log.push_back("visual " + suffix);
    return true;
  }
  void SetVisualSuffix(const std::string& suffix) override { log.push_back("suffix " + suffix); }
  void SetMachineStringOnSpawn(const std::string& k, const std::string& v) override {
    log.push_back("on spawn " + k + "=" + v);
  }
  void PlayAnimation(const std::string& name) override { log.push_back("play " + name); }
  void SetTrigger(const std::string& name) override { log.push_back("trigger " + name); }
  void SetAnimatorForSyncAnimations(engine::Animator* animator) override {
    log.push_back(animator ? "sync on" : "sync off");
  }
  void SendEvent(const std::string& e) override { log.push_back("event " + e); }
  void SetGlobalString(const std::string& k, const std::string& v) override { log.push_back(k + "=" + v); }
};

struct FakePeople : workers::Secondary::IPeopleGeneratorSystem {
  std::vector<std::string> asked;
  std::map<int, FakePerson> people;
  workers::Secondary::IPeoplePerson* CreatePeople(const std::string& staticId) override {
    asked.push_back(staticId);
    // Ids run from 1 in order of creation, taken from the size before the new entry is inserted.
    // The map keeps addresses stable, so a returned person stays valid when more are created.
    int id = static_cast<int>(people.size()) + 1;
    people[id].id = id;
    return &people[id];
  }
};

TEST(WorkersTest, WorkersAreMadeFromTheLabTypeAndGetTheirWorkstation) {
  FakePeople people;
  workers::WorkersSystem system(&people);
  system.Initialize();
  EXPECT_NE(system.CreateWorker("trace"), nullptr);
  // The person's static id is the lab type in capitals behind "WORKER_".
  EXPECT_EQ(people.asked, (std::vector<std::string>{"WORKER_TRACE"}));
  EXPECT_NE(system.FindWorkerById(1), nullptr);
  EXPECT_EQ(system.FindWorkerById(2), nullptr);

  GameZoneWorld world;
  world.statics.Add("dna", "lab");
  world.statics.Add("ws", "workstation");
  auto* lab = world.Make<domain::LabController>(world.View("DNA", "dna"), 1);
  auto* ws = world.Make<domain::WorkstationController>(world.View("DNA_WS_4", "ws"), 1);
  world.Link(*lab, *ws);
  ws->RefreshZoneLogic();
  services::WorkstationWorkerFactory factory(&system, nullptr);
  // The lab type comes from the linked lab's template, "dna", while the suffix 04 and the zone id
  // come from the workstation DNA_WS_4.
  auto worker = factory.CreateWorker(*ws);
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(people.asked.back(), "WORKER_DNA");
  worker->SpawnInSlot(nullptr);
  worker->DoIdle();
  // Suffix and zone id are set before the spawn, so the person has them when it appears; the zone
  // id is then set once more as a global string before the idle event. The null slot is accepted.
  EXPECT_EQ(people.people[2].log,
            (std::vector<std::string>{"init", "suffix 04", "on spawn ZoneId=DNA_WS_4", "spawn", "ZoneId=DNA_WS_4",
                                      "event GO_IDLE"}));
  auto* controller = dynamic_cast<workers::WorkerController*>(system.FindWorkerById(2));
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->Model().VisualSuffix(), "04");
  controller->ShowVisual();
  EXPECT_EQ(people.people[2].log.back(), "visual 04");

  engine::LogCapture log;
  // Created straight from the system, without the factory, so nothing has given this worker a
  // suffix, and showing it logs a message.
  auto* bare = dynamic_cast<workers::WorkerController*>(system.CreateWorker("dna"));
  bare->ShowVisual();
  EXPECT_TRUE(log.Contains("Tried to show WorkerController visual with empty suffix"));
}

// A workstation serving a client, its worker and the frame loop that runs the commands.
class StartJobCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.statics.Add("lab", "lab").jobDuration = {1};
    world.statics.Add("ws", "workstation");
    lab = world.Make<domain::LabController>(world.View("LAB", "lab"), 1);
    ws = world.Make<domain::WorkstationController>(world.View("WS_1", "ws"), 1);
    world.Link(*lab, *ws);
    ws->RefreshZoneLogic();
    // The client is received after the link and the refresh, so the workstation already belongs to
    // its lab. Jobs started later serve this client.
    ws->ReceiveClient(&client);
    worker = dynamic_cast<workers::WorkerController*>(system.CreateWorker("lab"));
    auto& slotView = scene.CreateObject("Process").AddComponent<domain::VexmoorSlotView>();
    slotView.hasAnimationAssociated = true;
    slotView.animationName = "process";
    this->slot = std::make_unique<zentaro::zones::SlotController>(*ws, std::make_unique<zentaro::zones::SlotModel>(0, 3), nullptr);
    this->slot->BindView(&slotView);
  }
  // Jobs advance first, so a routine resumed by the engine step sees a job that ended in the same
  // frame. At 0.25 s a frame, the lab's 1 s job takes four frames.
  void Frame() {
    world.jobs.Tick(0.25f);
    engine.Step(0.25f);
  }
  domain::VexmoorSlotView* SlotView() const { return dynamic_cast<domain::VexmoorSlotView*>(slot->View()); }

  // Members are destroyed in reverse order: the slot goes before the engine that holds its view
  // and before the world with the workstation it was built on.
  GameZoneWorld world;
  testing::FakeLabElement client{7, 3};
  FakePeople people;
  workers::WorkersSystem system{&people};
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Scene& scene = engine.Scenes().CreateScene("Main");
  std::unique_ptr<zentaro::zones::SlotController> slot;
  domain::LabController* lab = nullptr;
  domain::WorkstationController* ws = nullptr;
  workers::WorkerController* worker = nullptr;
};

TEST_F(StartJobCommandTest, EveryClueIsOneJobAndOneReward) {
  int host = 0;
  // The lambda is kept in a named variable because the routine reads the captured this through it
  // after every suspension; a temporary would be gone by then. The command lives inside the
  // routine and so lasts until its job is awaited.
  auto cycle = [this]() -> engine::Routine {
    for (int clue = 0; clue < client.clues; ++clue) {
      workers::StartJobCommand command(*worker, slot.get(), *ws);
      co_await command.Start();
    }
  };
  auto handle = engine.Routines().Start(&host, cycle());
  // Three jobs of 1 s need about 12 frames. The limit of 20 leaves room for handing over between
  // jobs and stops the test from hanging if the routine does not end.
  for (int i = 0; i < 20 && engine.Routines().IsRunning(handle); ++i) Frame();
  EXPECT_FALSE(engine.Routines().IsRunning(handle));
  EXPECT_EQ(world.rewards.paid.size(), 3u);
  EXPECT_EQ(people.people[1].log, (std::vector<std::string>{"play process", "play process", "play process"}));
}

TEST_F(StartJobCommandTest, AnInstantJobStillEndsOnlyAtTheJobsFirstTick) {
  world.labBonuses.instant = true;
  int host = 0;
  workers::StartJobCommand command(*worker, slot.get(), *ws);
  auto handle = engine.Routines().Start(&host, command.Start());
  // A job of zero length is not finished inside Start: the routine still waits, and the reward
  // comes once frames have run.
  EXPECT_TRUE(engine.Routines().IsRunning(handle));
  EXPECT_FALSE(command.JobFinished());
  Frame();
  Frame();
  EXPECT_TRUE(command.JobFinished());
  EXPECT_FALSE(engine.Routines().IsRunning(handle));
  EXPECT_EQ(world.rewards.paid.size(), 1u);
}

// A zone's level view is replaced when it levels up: the old slots' views go with it, here in
// the middle of a job whose animation plays in step with one.
TEST_F(StartJobCommandTest, ASlotViewFreedDuringTheJobIsLeftAloneAndTheJobEnds) {
  // Set before the command starts, so the job begins with a synchronised animation and the view is
  // destroyed while that is under way.
  SlotView()->hasToSyncAnims = true;
  int host = 0;
  workers::StartJobCommand command(*worker, slot.get(), *ws);
  auto handle = engine.Routines().Start(&host, command.Start());
  SlotView()->GetGameObject().Destroy();
  Frame();
  for (int i = 0; i < 20 && engine.Routines().IsRunning(handle); ++i) Frame();
  // Losing the view must not stop the job: the routine still ends and the reward is paid exactly
  // once.
  EXPECT_FALSE(engine.Routines().IsRunning(handle));
  EXPECT_TRUE(command.JobFinished());
  EXPECT_EQ(world.rewards.paid.size(), 1u);
}

TEST_F(StartJobCommandTest, CancellingLeavesTheJobRunning) {
  int host = 0;
  workers::StartJobCommand command(*worker, slot.get(), *ws);
  auto handle = engine.Routines().Start(&host, command.Start());
  // Cancelling ends the waiting routine, not the workstation's job. One frame later the job is
  // still current, and eight more frames, 2 s, carry it past its 1 s so that the reward is paid
  // without the command.
  command.Cancel();
  Frame();
  EXPECT_FALSE(engine.Routines().IsRunning(handle));
  ASSERT_NE(ws->CurrentJob(), nullptr);
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_EQ(world.rewards.paid.size(), 1u);
}

}  // namespace
}  // namespace zentaro::vexmoor::zones
