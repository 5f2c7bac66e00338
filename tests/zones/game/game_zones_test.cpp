/*
 * Runs labs, workstations, offices and plain zones in a fake game world and checks how they work
 * together. Elements join a lab's queue, a zone tick hands the front one to the first ready
 * workstation, and the jobs done there pay rewards and report clues. Zones and jobs advance
 * separately: w.zones.Tick moves elements out of the line, w.jobs.Tick lets job time pass.
 * LabFixture builds the lab set-up for the flow tests, while other tests make single zones
 * straight in a GameZoneWorld. The fakes record their calls in order, so many checks compare whole
 * call lists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/di/DiContainer.h"
#include "platform/log/Log.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "zones/game/services/BuildBonusesService.h"
#include "zones/game/usecases/IncomeZonesUseCases.h"

namespace zentaro::vexmoor::zones::testing {
namespace {

using Calls = std::vector<std::string>;

// A lab at level 5 with workstations at level 1, an office, and one worker per workstation.
struct LabFixture : ::testing::Test {
  GameZoneWorld w;
  LabController* lab = nullptr;
  std::vector<WorkstationController*> stations;
  OfficeController* office = nullptr;

  void SetUp() override {
    auto& labT = w.statics.Add("dna", "lab");
    // The lists hold one value per level, starting at level 1, so the lab at level 5 pays 50 and
    // takes 1.5 s per job.
    labT.jobReward = {10, 20, 30, 40, 50};
    labT.jobDuration = {5, 4, 3, 2, 1.5f};
    auto& wsT = w.statics.Add("dna_ws", "workstation");
    // Far from the lab's values on purpose of the checks: a workstation using its own numbers
    // would pay 1000 or take 99 s and stand out at once.
    wsT.jobReward = {1000};
    wsT.jobDuration = {99};
    auto& officeT = w.statics.Add("office", "office");
    officeT.jobDuration = {2.5f};
  }

  // Makes the lab, then the workstations, and binds the lab's view last. Each workstation is
  // linked to the lab before its own view is bound, because it makes its worker only once it knows
  // its lab. With the order reversed, WorkerOf would find no worker right after Build.
  void Build(int stationCount, int queueCapacity = 3, bool open = true) {
    auto& labView = w.View("lab_1", "dna");
    labView.queueView = std::make_shared<FakeQueueView>(queueCapacity);
    labView.queueStartsOpen = open;
    lab = w.Make<LabController>(labView, 5);
    for (int i = 0; i < stationCount; ++i) {
      auto& v = w.View("ws_" + std::to_string(i), "dna_ws", &labView);
      v.AddSlot(eSlotType::POINT);
      v.AddSlot(eSlotType::PROCESS);
      auto* ws = w.Make<WorkstationController>(v, 1);
      w.Link(*lab, *ws);
      ws->BindView(&v);
      stations.push_back(ws);
    }
    lab->BindView(&labView);
  }

  // Kept apart from Build because several tests need a lab without an office, or an office with
  // its own slots.
  void AddOffice(int level = 1) {
    auto& v = w.View("office_1", "office");
    office = w.Make<OfficeController>(v, level);
    office->BindView(&v);
  }

  // Workers are stored under their workstation's id. The lookup throws when that workstation has
  // made no worker, which fails the test.
  FakeWorker& WorkerOf(int i) { return *w.workers.made.at(stations[static_cast<size_t>(i)]->Id()); }
};

TEST_F(LabFixture, FirstReadyWorkstationInChildOrderGetsTheHeadAndOneElementLeavesPerFrame) {
  Build(2);
  FakeLabElement a(1), b(2);
  ASSERT_TRUE(lab->ReceiveElement(&a));
  ASSERT_TRUE(lab->ReceiveElement(&b));

  // Both workstations are ready, yet one tick hands over only the head of the line.
  w.zones.Tick(0.016f);
  EXPECT_EQ(stations[0]->Client(), &a);
  EXPECT_EQ(stations[1]->Client(), nullptr);
  EXPECT_TRUE(a.finished);
  EXPECT_EQ(WorkerOf(0).calls, (Calls{"work:1"}));
  EXPECT_EQ(lab->Queue().ElementsInQueue(), 1);
  // The one left moved up to the front place.
  EXPECT_EQ(b.positions.back().x, 0.0f);

  // The first workstation is now serving, so the next element goes to the second.
  w.zones.Tick(0.016f);
  EXPECT_EQ(stations[1]->Client(), &b);
  EXPECT_EQ(lab->Queue().ElementsInQueue(), 0);
}

TEST_F(LabFixture, WorkstationWhoseWorkerIsNotReadyIsSkipped) {
  Build(2);
  // The workstation itself is free; a worker that is not ready is enough to pass it over.
  WorkerOf(0).ready = false;
  FakeLabElement a(1);
  lab->ReceiveElement(&a);
  w.zones.Tick(0.016f);
  EXPECT_EQ(stations[0]->Client(), nullptr);
  EXPECT_EQ(stations[1]->Client(), &a);
}

TEST_F(LabFixture, ElementsWaitWhileNoWorkstationIsFree) {
  Build(1);
  FakeLabElement a(1), b(2);
  lab->ReceiveElement(&a);
  lab->ReceiveElement(&b);
  w.zones.Tick(0.016f);
  // The first tick handed over a. This one finds the only workstation busy and must leave b in the
  // line.
  w.zones.Tick(0.016f);
  EXPECT_EQ(stations[0]->Client(), &a);
  EXPECT_EQ(lab->Queue().ElementsInQueue(), 1);
  // Dispatching the client frees the workstation, so the next tick can bring b.
  stations[0]->DispatchClient();
  w.zones.Tick(0.016f);
  EXPECT_EQ(stations[0]->Client(), &b);
}

TEST_F(LabFixture, ClientWithThreeCluesGivesThreeRewardsAtTheLabsLevelAndThreeEvents) {
  Build(1);
  FakeLabElement client(7, 3);
  lab->ReceiveElement(&client);
  w.zones.Tick(0.016f);
  WorkstationController& ws = *stations[0];
  ASSERT_EQ(ws.Client(), &client);
  // The workstation times and pays with its lab's level 5, not its own level 1.
  EXPECT_FLOAT_EQ(ws.JobDuration(), 1.5f);
  EXPECT_DOUBLE_EQ(ws.GetJobDoneReward(0), 50.0);

  for (int clue = 0; clue < client.clues; ++clue) {
    ws.StartJob();
    ASSERT_NE(ws.CurrentJob(), nullptr);
    EXPECT_FALSE(ws.IsReadyToReceiveElement());
    // A job lasts 1.5 s: the first second leaves it running and the second one finishes it. The
    // client stays in place between jobs, so the loop starts one job per clue.
    w.jobs.Tick(1.0f);
    w.jobs.Tick(1.0f);
  }
  EXPECT_EQ(w.rewards.paid, (std::vector<double>{50, 50, 50}));
  EXPECT_EQ(w.txtEvents.events, (Calls{"CLUE_PROCESSED", "CLUE_PROCESSED", "CLUE_PROCESSED"}));
  // Each clue's job is shown over the detective, ending on its finish.
  EXPECT_EQ(std::count(client.jobView.calls.begin(), client.jobView.calls.end(), "start"), 3);
  EXPECT_EQ(client.jobView.calls.back(), "finish");
  // Still serving until the worker hands the clues back.
  EXPECT_FALSE(ws.IsReadyToReceiveElement());
  ws.DispatchClient();
  // The worker hears of the client once, not once per clue, and on dispatch it is sent off before
  // it goes idle.
  EXPECT_EQ(WorkerOf(0).calls, (Calls{"work:7", "dispatch", "idle"}));
  EXPECT_EQ(ws.Client(), nullptr);
  EXPECT_EQ(ws.CurrentJob(), nullptr);
  EXPECT_TRUE(ws.IsReadyToReceiveElement());
}

TEST_F(LabFixture, JobFinishListenerIsToldBeforeTheRewardAndWithoutClientNoJobStarts) {
  Build(1);
  struct Listener : IOnJobFinishEventListener {
    RecordingRewards* rewards;
    // Starts at a value no payment count here reaches, so a listener that was never told fails the
    // check for 0.
    size_t paidWhenTold = 99;
    void OnJobFinished() override { paidWhenTold = rewards->paid.size(); }
  } listener;
  listener.rewards = &w.rewards;
  WorkstationController& ws = *stations[0];
  // There is no client yet, so the call must leave the workstation without a job.
  ws.StartJob();
  EXPECT_EQ(ws.CurrentJob(), nullptr);

  FakeLabElement client(1);
  // Handed over directly, without the lab's queue or a zone tick.
  ws.ReceiveClient(&client);
  ws.AddListener(&listener);
  ws.StartJob();
  // Longer than the 1.5 s job, so one tick finishes it.
  w.jobs.Tick(2.0f);
  EXPECT_EQ(listener.paidWhenTold, 0u);
  EXPECT_EQ(w.rewards.paid.size(), 1u);
}

TEST_F(LabFixture, InstantJobBonusFinishesTheJobAtItsFirstTick) {
  Build(1);
  w.labBonuses.instant = true;
  FakeLabElement client(1);
  stations[0]->ReceiveClient(&client);
  stations[0]->StartJob();
  // A millisecond is far short of 1.5 s, so only the bonus can have finished the job. The
  // detective's job view gets no progress call on the way.
  w.jobs.Tick(0.001f);
  EXPECT_EQ(w.rewards.paid.size(), 1u);
  EXPECT_EQ(std::count(client.jobView.calls.begin(), client.jobView.calls.end(), "progress"), 0);
}

TEST_F(LabFixture, QueueTakesItsCapacityFromTheViewAndRefusesWhenFullOrClosed) {
  Build(1, 3);
  FakeLabElement e[4] = {FakeLabElement(1), FakeLabElement(2), FakeLabElement(3), FakeLabElement(4)};
  // The fake queue view offers 3 places. These three elements fill them, and the fourth is refused
  // and logged.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(lab->ReceiveElement(&e[i]));
  engine::LogCapture logs;
  EXPECT_FALSE(lab->ReceiveElement(&e[3]));
  EXPECT_TRUE(logs.Contains("Unable to enqueue new element in queue. Queue is full."));
  EXPECT_FLOAT_EQ(lab->Queue().GetCurrentQueueCapacity(), 3.0f);
}

TEST_F(LabFixture, QueueOfAViewThatDoesNotAskToStartOpenStaysClosed) {
  Build(1, 3, false);
  FakeLabElement a(1);
  engine::LogCapture logs;
  EXPECT_FALSE(lab->ReceiveElement(&a));
  EXPECT_TRUE(logs.Contains("Unable to enqueue new element in queue. Queue is closed, it must be openned first."));
  // Opening the queue by hand is all it takes for the same element to be accepted.
  lab->Queue().OpenQueue();
  EXPECT_TRUE(lab->ReceiveElement(&a));
  // Disposing the lab reaches the elements still waiting: a is told that the line has closed.
  lab->Dispose();
  EXPECT_TRUE(a.closed);
}

// Writes joins and leaves into one list with the element's id, so their order can be checked too.
struct RecordingQueueListener : IZoneQueueEventsListener<ILabElement> {
  void OnElementEnqueued(ILabElement* e) override { calls.push_back("enq:" + std::to_string(e->ClientId())); }
  void OnElementDequeued(ILabElement* e) override { calls.push_back("deq:" + std::to_string(e->ClientId())); }
  Calls calls;
};

TEST_F(LabFixture, LeavingTheLineMovesOnlyThoseBehindAndTheLocalListenerHearsJoinsAndLeaves) {
  // There are no workstations and no ticks, so the line changes only through the calls made below.
  Build(0, 3);
  auto& queue = lab->Queue();
  RecordingQueueListener heard, other;
  queue.AddLocalListener(&heard);
  FakeLabElement a(1), b(2), c(3), d(4);
  for (FakeLabElement* e : {&a, &b, &c}) ASSERT_TRUE(lab->ReceiveElement(e));

  // The front element goes, so b moves from place 1 to 0 and c from 2 to 1.
  queue.Leave(&a);
  EXPECT_EQ(queue.ElementsInQueue(), 2);
  EXPECT_FLOAT_EQ(b.positions.back().x, 0.0f);
  EXPECT_FLOAT_EQ(c.positions.back().x, 1.0f);
  // An element no longer waiting moves nobody.
  size_t moves = b.positions.size();
  queue.Leave(&a);
  EXPECT_EQ(b.positions.size(), moves);

  EXPECT_EQ(queue.Dequeue(), &b);
  EXPECT_TRUE(b.finished);
  EXPECT_FLOAT_EQ(c.positions.back().x, 0.0f);

  // Only the registered listener can be removed.
  queue.RemoveLocalListener(&other);
  ASSERT_TRUE(lab->ReceiveElement(&d));
  queue.RemoveLocalListener(&heard);
  ASSERT_TRUE(lab->ReceiveElement(&a));
  // Leave(&a) adds no entry here, as only Dequeue is reported as "deq". The last join of a is
  // missing too, because the listener had been removed by then.
  EXPECT_EQ(heard.calls, (Calls{"enq:1", "enq:2", "enq:3", "deq:2", "enq:4"}));
  EXPECT_TRUE(other.calls.empty());
}

TEST_F(LabFixture, ReleasedClientFreesTheWorkstationWithoutDispatchingIt) {
  Build(1);
  FakeLabElement client(7);
  lab->ReceiveElement(&client);
  w.zones.Tick(0.016f);
  WorkstationController& ws = *stations[0];
  ws.StartJob();
  ASSERT_NE(ws.CurrentJob(), nullptr);
  // Drops the client and the running job together. Unlike DispatchClient it tells the worker
  // nothing, so the call list still ends with "work:7".
  ws.ReleaseClient();
  EXPECT_EQ(ws.Client(), nullptr);
  EXPECT_EQ(ws.CurrentJob(), nullptr);
  EXPECT_TRUE(ws.IsReadyToReceiveElement());
  EXPECT_EQ(WorkerOf(0).calls, (Calls{"work:7"}));
}

TEST(LabView, ViewWithoutQueueIsLoggedAndTheLabRefusesElements) {
  GameZoneWorld w;
  w.statics.Add("dna", "lab");
  // This view has no queue to offer, so the lab is bound without one.
  zentaro::zones::testing::FakeZoneView plain("lab_1", "dna", 1);
  auto* lab = dynamic_cast<LabController*>(w.zones.Create("lab_1", "dna"));
  ASSERT_NE(lab, nullptr);
  engine::LogCapture logs;
  lab->BindView(&plain);
  EXPECT_TRUE(logs.Contains("LabZoneController::BindQueueView view lab_1 is not a IVexmoorZoneWithQueueView"));
  FakeLabElement a(1);
  EXPECT_FALSE(lab->ReceiveElement(&a));
  // A lab left without a queue must also get through a tick.
  w.zones.Tick(0.016f);
}

TEST_F(LabFixture, ABuiltWorkstationMakesItsWorkerOnlyOnceItKnowsItsLab) {
  auto& labView = w.View("lab_1", "dna");
  labView.queueView = std::make_shared<FakeQueueView>(3);
  lab = w.Make<LabController>(labView, 1);
  auto& v = w.View("ws_0", "dna_ws", &labView);
  v.AddSlot(eSlotType::POINT);
  auto* ws = w.Make<WorkstationController>(v, 1);
  // The lab is not linked yet, so neither binding nor the first refresh may make a worker. The
  // refresh after Link is the one that does.
  ws->BindView(&v);
  ws->RefreshZoneLogic();
  EXPECT_TRUE(w.workers.made.empty()) << "no lab, no kind of worker";
  w.Link(*lab, *ws);
  ws->RefreshZoneLogic();
  EXPECT_EQ(w.workers.made.size(), 1u);
}

TEST_F(LabFixture, WorkerIsMadeOnceWhenTheWorkstationIsBuiltAndSpawnsOnAPointSlot) {
  Build(1);
  ASSERT_EQ(w.workers.made.size(), 1u);
  ASSERT_NE(WorkerOf(0).spawnedIn, nullptr);
  // Build gives each workstation a POINT and a PROCESS slot, and the worker must take the POINT
  // one.
  EXPECT_EQ(WorkerOf(0).spawnedIn->Type(), static_cast<int>(eSlotType::POINT));
  // Later refreshes keep the one worker.
  stations[0]->RefreshZoneLogic();
  EXPECT_EQ(w.workers.made.size(), 1u);
  EXPECT_EQ(stations[0]->ParentLab(), lab);
}

TEST_F(LabFixture, UnbuiltWorkstationHasNoWorkerAndReceivesNothing) {
  auto& labView = w.View("lab_1", "dna");
  labView.queueView = std::make_shared<FakeQueueView>(3);
  lab = w.Make<LabController>(labView, 1);
  auto& v = w.View("ws_0", "dna_ws", &labView);
  v.AddSlot(eSlotType::POINT);
  // Level 0 means not built. Link and binding still happen as usual, so the level alone accounts
  // for the missing worker.
  auto* ws = w.Make<WorkstationController>(v, 0);
  w.Link(*lab, *ws);
  ws->BindView(&v);
  lab->BindView(&labView);
  EXPECT_TRUE(w.workers.made.empty());
  FakeLabElement a(1);
  lab->ReceiveElement(&a);
  // The element is in the lab's line, but the tick finds no workstation able to take it.
  w.zones.Tick(0.016f);
  EXPECT_EQ(ws->Client(), nullptr);
}

// ---- costs, durations and rewards ----

TEST(VexmoorZoneMoney, BuildCostAndDurationAreReadAtTheNextLevelWithTheBonusMultipliers) {
  GameZoneWorld w;
  auto& t = w.statics.Add("desk", "plain");
  t.buildCost = {100, 200, 400};
  t.buildDuration = {10, 20, 40};
  t.playerLevelRequired = {1, 3, 6};
  auto& v = w.View("desk_1", "desk");
  // A zone at level 1 reads the entries for level 2, the second in each list: cost 200, duration
  // 20 and player level 3.
  auto* zone = w.Make(v, 1);
  EXPECT_DOUBLE_EQ(zone->GetCurrentBuildCost(), 200);
  EXPECT_FLOAT_EQ(zone->GetCurrentBuildDuration(), 20);
  EXPECT_EQ(zone->PlayerLevelRequired(), 3);

  // Grants bonuses to "desk_1" only: 0.25 on the build cost and 1.0 on the build time.
  struct Items : IItemsSystem {
    float GetItemBonus(const std::string& id, eItemBonusType type) override {
      if (id != "desk_1") return 0;
      return type == eItemBonusType::BUILD_COST ? 0.25f : type == eItemBonusType::BUILD_TIME ? 1.0f : 0.0f;
    }
  } items;
  services::BuildBonusesService bonuses(&items);
  zone->InjectDependencies(&bonuses, &w.playerLevel);
  // The bonus divides instead of being subtracted: 200 / (1 + 0.25) = 160, where taking a quarter
  // off would give 150. Likewise 20 / (1 + 1) = 10 for the duration.
  EXPECT_NEAR(zone->GetCurrentBuildCost(), 160, 1e-4);
  EXPECT_FLOAT_EQ(zone->GetCurrentBuildDuration(), 10);
  // The build job takes the reduced duration.
  zone->Build()->LevelUp();
  EXPECT_FLOAT_EQ(zone->Build()->RemainingTime(), 10);
}

TEST(VexmoorZoneMoney, PlayerLevelEqualToTheRequirementMeetsIt) {
  GameZoneWorld w;
  w.statics.Add("desk", "plain").playerLevelRequired = {1, 3};
  // At level 1 the zone looks at the requirement for level 2, which is 3.
  auto* zone = w.Make(w.View("desk_1", "desk"), 1);
  struct Case {
    int player;
    bool meets;
  } cases[] = {{2, false}, {3, true}, {4, true}};
  for (const auto& c : cases) {
    w.playerLevel.level = c.player;
    EXPECT_EQ(zone->MeetsPlayerLevelForNextLevel(), c.meets) << c.player;
  }
}

TEST(VexmoorZoneMoney, PlainZonePaysNothingAndOfficePaysWithItsMultiplier) {
  GameZoneWorld w;
  w.statics.Add("desk", "plain").jobReward = {30};
  w.statics.Add("office", "office").jobReward = {30};
  w.statics.Add("Lab", "Lab").jobReward = {30};
  auto* desk = w.Make(w.View("desk_1", "desk"), 1);
  auto* office = w.Make(w.View("office_1", "office"), 1);
  // Type names are matched by case: "Lab" is not "lab", so the zone is no LabController and pays
  // nothing, like a plain one.
  auto* wrongCase = w.Make(w.View("lab_x", "Lab"), 1);
  EXPECT_DOUBLE_EQ(desk->GetJobDoneReward(0), 0);
  // The multiplier is added to one: 30 * (1 + 0.5) = 45.
  EXPECT_DOUBLE_EQ(office->GetJobDoneReward(0.5f), 45);
  EXPECT_EQ(dynamic_cast<LabController*>(wrongCase), nullptr);
  EXPECT_DOUBLE_EQ(wrongCase->GetJobDoneReward(0), 0);
}

TEST(VexmoorZoneMoney, ReduceBuildTimeAdvancesOnlyARunningBuild) {
  GameZoneWorld w;
  w.statics.Add("desk", "plain").buildDuration = {10};
  auto* zone = w.Make(w.View("desk_1", "desk"), 0);
  // No build is running, so this must neither start one nor raise the level.
  zone->ReduceBuildTime(4);
  EXPECT_EQ(zone->Level(), 0);
  zone->Build()->LevelUp();
  zone->ReduceBuildTime(4);
  EXPECT_FLOAT_EQ(zone->Build()->RemainingTime(), 6);
  // After the first 4 s, 6 s are left. Taking off exactly those completes the build and raises the
  // level without any tick.
  zone->ReduceBuildTime(6);
  EXPECT_EQ(zone->Level(), 1);
}

// ---- showing the level and the build indicator ----

TEST(VexmoorZoneView, LevelZeroUnderABuiltParentShowsLevelZeroAndTheIndicator) {
  GameZoneWorld w;
  w.statics.Add("hall", "plain");
  w.statics.Add("desk", "plain").playerLevelRequired = {2};
  auto& hallView = w.View("hall_1", "hall");
  auto& deskView = w.View("desk_1", "desk", &hallView);
  auto* hall = w.Make(hallView, 1);
  auto* desk = w.Make(deskView, 0);
  w.Link(*hall, *desk);
  hall->BindView(&hallView);
  desk->BindView(&deskView);

  w.playerLevel.level = 2;
  // Binding has already made calls on the view, so the list is emptied to keep only what the next
  // call does.
  deskView.calls.clear();
  desk->ShowViewCurrentLevel();
  EXPECT_EQ(deskView.calls, (Calls{"level:0", "indicator:show"}));

  // One level below the requirement of 2: the zone still shows its level, but the indicator is now
  // hidden.
  w.playerLevel.level = 1;
  deskView.calls.clear();
  desk->ShowViewCurrentLevel();
  EXPECT_EQ(deskView.calls, (Calls{"level:0", "indicator:hide"}));
}

TEST(VexmoorZoneView, ZoneUnderAnUnbuiltParentOnlyUpdatesItsIndicator) {
  GameZoneWorld w;
  w.statics.Add("hall", "plain");
  w.statics.Add("desk", "plain");
  auto& hallView = w.View("hall_1", "hall");
  auto& deskView = w.View("desk_1", "desk", &hallView);
  // The parent is at level 0, so the desk gets no "level:0" call, only the one for its indicator.
  auto* hall = w.Make(hallView, 0);
  auto* desk = w.Make(deskView, 0);
  w.Link(*hall, *desk);
  desk->BindView(&deskView);
  deskView.calls.clear();
  desk->ShowViewCurrentLevel();
  EXPECT_EQ(deskView.calls, (Calls{"indicator:show"}));
}

TEST(VexmoorZoneView, BuildingZoneShowsTheBuildingStateAndHidesTheIndicator) {
  GameZoneWorld w;
  w.statics.Add("desk", "plain").buildDuration = {10};
  auto& v = w.View("desk_1", "desk");
  auto* desk = w.Make(v, 0);
  desk->BindView(&v);
  v.calls.clear();
  // Starting the build updates the view by itself; the test never asks for ShowViewCurrentLevel.
  desk->Build()->LevelUp();
  EXPECT_EQ(v.calls, (Calls{"building", "indicator:hide"}));
}

TEST(VexmoorZoneView, PlayerLevelGainedRefreshesEveryIndicator) {
  GameZoneWorld w;
  w.statics.Add("desk", "plain").playerLevelRequired = {3};
  auto& a = w.View("a", "desk");
  auto& b = w.View("b", "desk");
  w.Make(a, 0)->BindView(&a);
  w.Make(b, 0)->BindView(&b);
  a.calls.clear();
  b.calls.clear();
  // The zones read the level from w.playerLevel, so it has to be raised before the listener makes
  // them look again.
  w.playerLevel.level = 3;
  ZonesEventsListener listener(w.zones);
  listener.OnPlayerLevelGained(3);
  // Only the indicator is touched; the shown level is not drawn again.
  EXPECT_EQ(a.calls, (Calls{"indicator:show"}));
  EXPECT_EQ(b.calls, (Calls{"indicator:show"}));
}

// Returns empty models, because the lookup test compares only which calculator object comes back.
struct NamedStatsCalculator : IZoneStatsCalculator {
  StatModel GetCurrentStatModel(const std::string&, const std::string&) override { return {}; }
  StatModel GetNextLevelStatModel(const std::string&, const std::string&) override { return {}; }
  StatModel GetNextTierMaxedStatModel(const std::string&, const std::string&) override { return {}; }
};

// The calculator is looked up under the zone's controller type; other types have none.
TEST(ZoneStatsLookup, CalculatorIsTheOneBoundUnderTheControllerType) {
  GameZoneWorld w;
  w.statics.Add("dna", "lab");
  w.statics.Add("office", "office");
  w.statics.Add("desk", "plain");
  NamedStatsCalculator labStats, officeStats;
  engine::DiContainer container;
  container.Bind<IZoneStatsCalculator>().FromInstance(&labStats).WithId("lab");
  container.Bind<IZoneStatsCalculator>().FromInstance(&officeStats).WithId("office");
  ZonesStatsCalculatorService service(container);
  struct Case {
    const char* view;
    const char* templateId;
    IZoneStatsCalculator* expected;
  };
  for (const Case& c : {Case{"lab_1", "dna", &labStats}, Case{"office_1", "office", &officeStats},
                        Case{"desk_1", "desk", nullptr}}) {
    auto* zone = w.Make(w.View(c.view, c.templateId), 1);
    ASSERT_NE(zone, nullptr) << c.view;
    EXPECT_EQ(service.GetZoneStatCalculator(*zone), c.expected) << c.view;
  }
}

// ---- office ----

TEST_F(LabFixture, BuiltOfficeTopsUpItsDetectivesAndRefreshesTheBoard) {
  auto& v = w.View("office_1", "office");
  // Four free slots are more than needed, so the maximum sets the number here, not the room.
  for (int i = 0; i < 4; ++i) v.AddSlot(eSlotType::DETECTIVE);
  w.detectives.max = 3;
  w.detectives.current = 1;
  office = w.Make<OfficeController>(v, 1);
  office->BindView(&v);
  EXPECT_EQ(w.detectives.current, 3);
  // Going from 1 detective to 3 takes two spawns, and each must get a slot of its own.
  ASSERT_EQ(w.detectives.spawns.size(), 2u);
  EXPECT_NE(w.detectives.spawns[0], w.detectives.spawns[1]);
  EXPECT_NE(std::find(v.calls.begin(), v.calls.end(), "board:" + std::to_string(0.5f)), v.calls.end());

  // At the maximum nobody more is made.
  office->RefreshZoneLogic();
  EXPECT_EQ(w.detectives.spawns.size(), 2u);
}

TEST_F(LabFixture, OfficeWithoutFreeDetectiveSlotsMakesNoDetectiveWithoutASpot) {
  auto& v = w.View("office_1", "office");
  v.AddSlot(eSlotType::DETECTIVE);
  w.detectives.max = 3;
  office = w.Make<OfficeController>(v, 1);
  // Capturing starts before BindView, since binding is what makes the detectives and logs the
  // shortage.
  engine::LogCapture logs;
  office->BindView(&v);
  // Three are allowed but there is one slot, so a single detective is made and the office stops
  // there.
  EXPECT_EQ(w.detectives.current, 1);
  EXPECT_EQ(w.detectives.spawns.size(), 1u);
  EXPECT_TRUE(logs.Contains("has no free DETECTIVE slot"));
}

TEST_F(LabFixture, UnbuiltOfficeMakesNoDetectives) {
  auto& v = w.View("office_1", "office");
  v.AddSlot(eSlotType::DETECTIVE);
  w.detectives.max = 2;
  // With a slot free and the maximum at 2, only level 0 keeps detectives from being made.
  office = w.Make<OfficeController>(v, 0);
  office->BindView(&v);
  EXPECT_TRUE(w.detectives.spawns.empty());
}

TEST_F(LabFixture, CaseEventsReachTheOfficeBoardAndPanel) {
  auto& v = w.View("office_1", "office");
  office = w.Make<OfficeController>(v, 1);
  office->BindView(&v);
  v.calls.clear();
  ZonesEventsListener listener(w.zones);
  listener.OnClueDelivered("dna", 4);
  listener.OnStageStarted({{"dna", 3}, {"trace", 2}});
  listener.OnStageClosed();
  listener.OnClueDelivered("dna");
  std::string board = "board:" + std::to_string(0.5f);
  // A delivery with a count refreshes the board and sets "dna" to 4 on the panel. The stage start
  // shows two entries, one per clue type and not the sum of 5, and the close follows. The last
  // delivery has no count, so it touches only the board.
  EXPECT_EQ(v.calls, (Calls{board, "panel:dna:4", "panel:show:2", "panel:close", board}));
}

TEST(OfficeEvents, CaseEventWithoutAnOfficeIsLoggedNotACrash) {
  GameZoneWorld w;
  ZonesEventsListener listener(w.zones);
  engine::LogCapture logs;
  // No office exists in this world, so each of these events has no receiver and must return
  // normally.
  listener.OnClueDelivered("dna", 1);
  listener.OnStageClosed();
  EXPECT_TRUE(logs.Contains("no office"));
}

// ---- the labs' money per second ----

TEST_F(LabFixture, LabCoefficientCountsOnlyBuiltWorkstations) {
  Build(3);
  // Set directly on the model, so the third workstation counts as unbuilt although it was bound at
  // level 1.
  stations[2]->Model().level = 0;
  AddOffice();
  usecases::IncomeZonesUseCases income(w.zones);
  // 50 per clue over 1.5 s in the lab and 2.5 s in the office, two built workstations.
  EXPECT_EQ(income.GetWorkstationBuiltInLab(*lab), 2);
  EXPECT_DOUBLE_EQ(income.GetLabCoefficient(*lab), 2 * 50.0 / 4.0);
  // This is the only lab, so the best value is its own: 2 * 50 / (1.5 + 2.5) = 25.
  EXPECT_DOUBLE_EQ(income.GetBestLabCoefficient(), 25.0);
}

TEST_F(LabFixture, LabCoefficientIsZeroWithoutAnOfficeOrWithoutTime) {
  Build(1);
  usecases::IncomeZonesUseCases income(w.zones);
  // The lab alone has a reward and a job time, but the time also needs the office's share, so the
  // result is 0.
  EXPECT_EQ(income.GetLabCoefficient(*lab), 0.0);
  EXPECT_EQ(income.GetBestLabCoefficient(), 0.0);

  // With both times at 0 the total is 0 too, and the result must be 0 instead of a division by
  // zero.
  w.statics.templates["dna"]->jobDuration = {0};
  w.statics.templates["office"]->jobDuration = {0};
  AddOffice();
  EXPECT_EQ(income.GetLabCoefficient(*lab), 0.0);

  // A total below zero is treated the same way, so the income never turns negative.
  w.statics.templates["office"]->jobDuration = {-1};
  EXPECT_EQ(income.GetLabCoefficient(*lab), 0.0);
}

TEST(LabIncome, NoBuiltLabGivesZero) {
  GameZoneWorld w;
  w.statics.Add("dna", "lab").jobReward = {10};
  // The lab has a reward but is at level 0, so it is not counted.
  w.Make(w.View("lab_1", "dna"), 0);
  usecases::IncomeZonesUseCases income(w.zones);
  EXPECT_EQ(income.GetBestLabCoefficient(), 0.0);
}

TEST(BuildZoneResultFlags, ResourcesAndBuildersOnlyMatterToTheFullCheck) {
  // Filled by position, so changing the order of the struct's fields changes what this line sets.
  BuildZoneResult ok{false, false, true, true, true, true, false, true};
  EXPECT_TRUE(ok.IsResultCorrect());
  BuildZoneResult poor = ok;
  poor.hasResources = false;
  poor.hasFreeBuilders = false;
  EXPECT_FALSE(poor.IsResultCorrect());
  // Both missing parts, resources and free builders, are ignored by this check.
  EXPECT_TRUE(poor.IsResultCorrectWithoutResources());
  BuildZoneResult blocked = ok;
  // A block by improvements is different: it fails even the check that leaves resources out.
  blocked.zoneIsBlockedByImprovements = true;
  EXPECT_FALSE(blocked.IsResultCorrectWithoutResources());
}

}  // namespace
}  // namespace zentaro::vexmoor::zones::testing
