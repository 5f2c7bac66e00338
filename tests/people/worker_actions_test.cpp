// A lab worker's behaviour through the real chain: the workstation makes its worker through
// the workers system and the people registry, the shipped worker graph idles it at the lab
// and serves a client at the workstation, with the walk on a line of waypoints.
#include "people/game/WorkerActions.h"

#include "tests/people/GamePeopleFixture.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "zones/game/services/ZoneServices.h"

namespace zentaro::vexmoor::people {
namespace {

using zentaro::zones::eSlotType;
using zentaro::zones::SlotController;

// A slot view standing at a point of the waypoint line.
struct PlacedSlotView final : zentaro::zones::ISlotView {
  PlacedSlotView(eSlotType type, float x) : type(static_cast<int>(type)), at{x, 0, 0} {}
  int Type() const override { return type; }
  engine::Vector3 Position() const override { return at; }
  engine::Quaternion Rotation() const override { return engine::Quaternion::Identity(); }
  ISlotView* SlotDependency() const override { return nullptr; }
  int type;
  engine::Vector3 at;
};

// What the worker did to its client, in order.
struct ClientRecord {
  workers::Secondary::IPeoplePerson* person = nullptr;
  int clues = 0;
  std::vector<std::string> calls;
};

// Each wrapper writes into a record it doesn't own, so the factory that holds the record must
// outlive it. The two getters leave no entry, which keeps the call list to what the worker does to
// the client.
struct RecordingClient final : workers::Secondary::IWorkerClientWrapper {
  explicit RecordingClient(ClientRecord& record) : record(record) {}
  workers::Secondary::IPeoplePerson* ClientPeopleController() override { return record.person; }
  void FreeCurrentSlot() override { record.calls.push_back("free slot"); }
  void ReceiveClues() override { record.calls.push_back("receive"); }
  int CluesCount() override { return record.clues; }
  void MoveAlertAndFollow(workers::Secondary::IPeoplePerson&) override { record.calls.push_back("follow"); }
  void PerformWaitingWorkerAnimation() override { record.calls.push_back("wait"); }
  void StopFollowing() override { record.calls.push_back("stop following"); }
  void SetProcessingStateToAlert() override { record.calls.push_back("processing"); }
  void SetProcessedStateToAlert() override { record.calls.push_back("processed"); }
  ClientRecord& record;
};

struct RecordingClientFactory final : workers::Secondary::IWorkerClientWrapperFactory {
  // The id is ignored: every wrapper shares the one record, so a test can fill in the person and
  // the clue count before it hands a client over.
  std::unique_ptr<workers::Secondary::IWorkerClientWrapper> Create(int) override {
    return std::make_unique<RecordingClient>(record);
  }
  ClientRecord record;
};

struct WorkerActionsTest : fixtures::WalkingPeopleTest {
  void SetUp() override {
    // The initialiser of a static local runs once per process, so the actions are registered once
    // however many tests use this fixture.
    static const bool registered = (RegisterPeopleActions(), true);
    (void)registered;
    container.Bind<zentaro::zones::IZonesSystem>().FromInstance(&world.zones);
    container.Bind<workers::IWorkersSystem>().FromInstance(&workersSystem);
    fixtures::WalkingPeopleTest::SetUp();
    // The generator isn't bound above, so it is resolved only after the base set-up. The workers
    // system needs it before Build, where the workstation asks for its worker.
    workersSystem.InjectDependencies(container.Resolve<workers::Secondary::IPeopleGeneratorSystem>());
    workersSystem.Initialize();
    world.controllerFactory.workers = &workerFactory;
    world.statics.Add("dna", "lab").jobDuration = {1};
    world.statics.Add("dna_ws", "workstation");
    labView = &world.View("LAB", "dna");
    labView->queueView = std::make_shared<zones::testing::FakeQueueView>(3);
    labView->slots.push_back(&idleSlot);
    wsView = &world.View("WS_01", "dna_ws", labView);
    // The push order fixes the indices the tests pass to FindSlot: 0 is the point at x 5, 1 the
    // reception at 6, 2 the process slot at 9.
    for (auto* slot : {&pointSlot, &receptionSlot, &processSlot}) wsView->slots.push_back(slot);
  }

  // People go before the zones whose slots they hold.
  void TearDown() override {
    // The zones sit in members of this class, which are destroyed before the inherited ones, so
    // leaving the people to the destructors would turn the order round.
    if (people) people->Dispose();
  }

  // Builds the lab and its workstation, which makes and spawns its worker.
  void Build() {
    lab = world.Make<zones::domain::LabController>(*labView, 1);
    ws = world.Make<zones::domain::WorkstationController>(*wsView, 1);
    world.Link(*lab, *ws);
    ws->BindView(wsView);
    lab->BindView(labView);
    ws->RefreshZoneLogic();
    // The registry is searched by type, which finds the right worker only while there is one:
    // MakeClientPerson adds a second, so it has to come after Build.
    worker = dynamic_cast<WorkerController*>(people->FindFirst(
        [](PeopleController& p) { return dynamic_cast<WorkerController*>(&p) != nullptr; }));
    ASSERT_NE(worker, nullptr);
    zoneWorker = dynamic_cast<workers::WorkerController*>(workersSystem.FindWorkerById(worker->Id()));
    ASSERT_NE(zoneWorker, nullptr);
  }
  void Step(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) {
      // One step is one frame for three clocks. Jobs go first, so a job that ends in this step is
      // already over when the people tick. At the default 0.1, 60 steps make 6 seconds.
      world.jobs.Tick(dt);
      people->Tick(dt);
      Frames(1, dt);
    }
  }
  std::string State() const {
    // The call is qualified to get the Fsm of the people base class. Without a running machine the
    // result is an empty string, which matches no state name.
    auto* machine = dynamic_cast<ClientFsm*>(worker->PeopleController::Fsm());
    return machine && machine->RuntimeMachine() ? machine->RuntimeMachine()->CurrentState() : std::string();
  }
  SlotController* LabIdleSlot() const { return lab->Slots()->FindSlot(0); }
  float X() const { return worker->View()->Position().x; }
  // A second worker stands in as the client's person.
  WorkerController* MakeClientPerson() {
    auto* generator = container.Resolve<workers::Secondary::IPeopleGeneratorSystem>();
    auto* client = dynamic_cast<WorkerController*>(generator->CreatePeople("WORKER_DNA"));
    client->SpawnInWorld();
    return client;
  }

  zones::testing::GameZoneWorld world;
  workers::WorkersSystem workersSystem;
  RecordingClientFactory clients;
  zones::services::WorkstationWorkerFactory workerFactory{&workersSystem, &clients};
  PlacedSlotView idleSlot{eSlotType::IDLE, 2};
  PlacedSlotView pointSlot{eSlotType::POINT, 5};
  PlacedSlotView receptionSlot{eSlotType::CLUE_RECEPTION, 6};
  PlacedSlotView processSlot{eSlotType::PROCESS, 9};
  zones::testing::FakeGameZoneView* labView = nullptr;
  zones::testing::FakeGameZoneView* wsView = nullptr;
  zones::domain::LabController* lab = nullptr;
  zones::domain::WorkstationController* ws = nullptr;
  WorkerController* worker = nullptr;
  workers::WorkerController* zoneWorker = nullptr;
};

TEST_F(WorkerActionsTest, TheWorkerIdlesAtTheLabServesAClueByClueAndGoesBackToIdle) {
  Build();
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(zoneWorker->IsReadyToWork()) << "the zone id was there when the machine started";
  EXPECT_FALSE(log.Contains("couldnt find office"));
  EXPECT_NEAR(X(), 5.0f, 1e-3f) << "spawned at the workstation's point";
  Step(60);
  EXPECT_NEAR(X(), 2.0f, 1e-3f) << "it walked to the lab's idle slot";
  EXPECT_EQ(LabIdleSlot()->PersonId(), worker->Id());

  WorkerController* client = MakeClientPerson();
  clients.record.person = client;
  clients.record.clues = 3;
  zones::testing::FakeLabElement element(client->Id(), 3);
  ASSERT_TRUE(ws->IsReadyToReceiveElement());
  ws->ReceiveClient(&element);
  // The change to Work happens inside ReceiveClient, without a step, and so does the release of
  // the idle slot.
  EXPECT_EQ(State(), "Work");
  EXPECT_FALSE(zoneWorker->IsReadyToWork());
  EXPECT_TRUE(LabIdleSlot()->IsFree()) << "leaving the idle state frees the idle slot";

  // The loop stops at the last call to the client, and after 600 steps, or 60 seconds, at the
  // latest, so a stuck worker fails the comparison below instead of hanging the run. The test for
  // an empty list guards back().
  for (int i = 0; i < 600 && (clients.record.calls.empty() || clients.record.calls.back() != "receive"); ++i) Step(1);
  // Three clues give three jobs but just one pair of processing and processed calls: the client's
  // state changes around the whole batch, not per clue.
  EXPECT_EQ(clients.record.calls,
            (std::vector<std::string>{"follow", "wait", "processing", "processed", "stop following", "receive"}));
  EXPECT_EQ(world.rewards.paid.size(), 3u) << "one timed job per clue";
  EXPECT_NEAR(client->View()->Position().x, 5.0f, 1e-3f) << "the client waited at the point";
  EXPECT_NEAR(X(), 6.0f, 1e-3f) << "it handed the clues back at the reception slot";
  EXPECT_TRUE(ws->Slots()->FindSlot(1)->IsFree()) << "the reception slot is never locked";
  EXPECT_EQ(ws->Client(), nullptr);
  // The workstation has let the client go by the time the clues are received; the machine is given
  // one more step to be back in Idle.
  Step(1);
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(zoneWorker->IsReadyToWork());
}

TEST_F(WorkerActionsTest, AClientWithoutCluesGetsTheWholeWalkAndNoJob) {
  Build();
  Step(5);
  clients.record.person = MakeClientPerson();
  zones::testing::FakeLabElement element(clients.record.person->Id(), 0);
  ws->ReceiveClient(&element);
  for (int i = 0; i < 600 && (clients.record.calls.empty() || clients.record.calls.back() != "receive"); ++i) Step(1);
  EXPECT_EQ(clients.record.calls,
            (std::vector<std::string>{"follow", "wait", "processing", "processed", "stop following", "receive"}));
  EXPECT_TRUE(world.rewards.paid.empty());
  Step(1);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(WorkerActionsTest, WithNoFreeIdleSlotTheWorkerKeepsLookingUntilOneIsFree) {
  Build();
  // Taken before the idle routine's first look, in the next frame.
  LabIdleSlot()->Associate(99);
  // The idle slot is held under id 99 with no person made for it here. An x still at the spawn
  // point after 5 seconds means that no walk began.
  Step(50);
  EXPECT_NEAR(X(), 5.0f, 1e-3f) << "nowhere to go";
  EXPECT_EQ(LabIdleSlot()->PersonId(), 99);
  LabIdleSlot()->Free();
  Step(60);
  EXPECT_NEAR(X(), 2.0f, 1e-3f) << "a later look found it";
  EXPECT_EQ(LabIdleSlot()->PersonId(), worker->Id());
}

TEST_F(WorkerActionsTest, AWorkstationWithoutAFreePointForTheClientIsLoggedAndTriedAgain) {
  Build();
  Step(5);
  WorkerController* client = MakeClientPerson();
  clients.record.person = client;
  clients.record.clues = 1;
  ws->Slots()->FindSlot(0)->Associate(99);
  zones::testing::FakeLabElement element(client->Id(), 1);
  ws->ReceiveClient(&element);
  Step(20);
  EXPECT_TRUE(log.Contains("#People# Workstation WS_01 has no free POINT slot for its worker; trying again"));
  // Not even follow is recorded, so the point is sought before the client is told to come.
  EXPECT_TRUE(clients.record.calls.empty()) << "it waits without a null slot";
  EXPECT_EQ(ws->Client(), &element) << "the client is kept";
  // No second ReceiveClient is needed: the workstation still holds the pointer to the element,
  // which therefore has to live until the serving ends.
  ws->Slots()->FindSlot(0)->Free();
  for (int i = 0; i < 600 && (clients.record.calls.empty() || clients.record.calls.back() != "receive"); ++i) Step(1);
  EXPECT_EQ(world.rewards.paid.size(), 1u) << "served once the point is free";
}

TEST_F(WorkerActionsTest, AZoneIdThatIsNoWorkstationIsLoggedAndLeavesTheWorkerAsItWas) {
  auto* bare = workersSystem.CreateWorker("dna");
  ASSERT_NE(bare, nullptr);
  // The id has to be set before the spawn, since the machine starts there and its idle action
  // looks the workstation up at once.
  bare->SetMachineStringOnSpawn("ZoneId", "NOPE");
  bare->SpawnInWorld();
  EXPECT_TRUE(log.Has("WorkerIdleAction couldnt find office with id NOPE"));
  EXPECT_FALSE(bare->IsReadyToWork());
  // START_WORK is sent by hand, as this test builds no workstation. The second action makes its
  // own lookup and logs its own failure within this call.
  bare->Fsm()->SendEvent("START_WORK");
  EXPECT_TRUE(log.Has("GoToReceptionPointAction couldnt find office with id NOPE"));
}

// ---- moving to a zone's slot, and the slot a person holds ----

struct ZoneSlotTest : WorkerActionsTest {
  void SetUp() override {
    WorkerActionsTest::SetUp();
    // Build gives these tests the real slots of WS_01, but the one who moves is the fixture's
    // person and not the worker. Frames alone is enough to walk that person, so Step isn't used.
    Build();
  }
  // A machine whose start state sends the DETECTIVE person to a slot; its two failure events
  // lead to states of their own.
  engine::fsm::Machine& Mover(const std::string& params) {
    auto& component = scene.CreateObject("Mover").AddComponent<engine::fsm::MachineComponent>();
    EXPECT_TRUE(component.Load(GraphOf(
        R"({"name": "Mover", "states": [{"name": "Go", "actions": [{"type": "PeopleMoveToZoneSlot", "params": )" +
        params +
        R"(}], "transitions": [{"event": "NO_ZONE", "to": "NoZone"}, {"event": "NO_SLOT", "to": "NoSlot"}]},
            {"name": "NoZone"}, {"name": "NoSlot"}]})")));
    engine::fsm::Machine& machine = *component.GetMachine();
    machine.InjectActions(container);
    machine.InjectActions([this](engine::fsm::Action& action) {
      if (auto* personAction = dynamic_cast<VexmoorPeopleStateMachineBaseAction*>(&action)) personAction->Person = person;
    });
    // Enable comes last: it enters Go and runs the action at once, so the container and the person
    // must already be in place. Callers can read the resulting state without running a frame.
    component.Enable();
    return machine;
  }
  SlotController* WsSlot(int index) const { return ws->Slots()->FindSlot(index); }
  static std::string Params(const std::string& zone, int type, bool idKnown, int id, bool mustBeFree, bool lock) {
    // The flags are written as JSON words, since to_string would give 1 and 0. slotId counts only
    // when slotIdIsKnown is true: with false and 0, type 3 leads to slot 2 and not to slot 0.
    return R"({"zoneId": ")" + zone + R"(", "slotType": )" + std::to_string(type) +
           R"(, "slotIdIsKnown": )" + (idKnown ? "true" : "false") + R"(, "slotId": )" + std::to_string(id) +
           R"(, "mustBeFree": )" + (mustBeFree ? "true" : "false") + R"(, "lockSlot": )" + (lock ? "true" : "false") +
           R"(, "zoneNotFoundEvent": "NO_ZONE", "slotNotFoundEvent": "NO_SLOT"})";
  }
};

TEST_F(ZoneSlotTest, ATakenSlotMayBeChosenAndLockedWhenItNeedNotBeFree) {
  PeopleSlotSubController& slots = *person->Slot();
  slots.LockSlot(WsSlot(0));
  WsSlot(2)->Associate(99);
  engine::fsm::Machine& machine = Mover(Params("WS_01", 3, false, 0, false, true));
  EXPECT_EQ(machine.CurrentState(), "Go");
  // The lock is set when the state is entered, before the first frame of the walk. The remembered
  // slot changes from 0 to 2, while slot 0 keeps the person's id.
  EXPECT_EQ(slots.CurrentLockedSlot, WsSlot(2));
  EXPECT_EQ(WsSlot(2)->PersonId(), person->Id()) << "the other holder is overwritten";
  EXPECT_EQ(WsSlot(0)->PersonId(), person->Id()) << "the slot locked before is not released";
  Frames(80);
  EXPECT_NEAR(person->View()->Position().x, 9.0f, 1e-3f);
}

TEST_F(ZoneSlotTest, AKnownSlotIdIgnoresTypeAndFreedom) {
  WsSlot(1)->Associate(99);
  engine::fsm::Machine& machine = Mover(Params("WS_01", 3, true, 1, true, false));
  EXPECT_EQ(machine.CurrentState(), "Go");
  EXPECT_EQ(WsSlot(1)->PersonId(), 99) << "not locked";
  EXPECT_EQ(person->Slot()->CurrentLockedSlot, nullptr);
  Frames(80);
  EXPECT_NEAR(person->View()->Position().x, 6.0f, 1e-3f) << "the reception slot, taken, of another type";
}

TEST_F(ZoneSlotTest, NoZoneOrNoMatchingSlotRaisesItsEventAndNothingMoves) {
  const struct {
    std::string params;
    const char* state;
  } cases[] = {
      {Params("NOPE", 3, false, 0, false, true), "NoZone"},
      {Params("WS_01", 4, false, 0, false, true), "NoSlot"},  // no IDLE slot at a workstation
      {Params("WS_01", 0, true, 7, false, true), "NoSlot"},   // an index past the slots
  };
  for (const auto& c : cases) {
    // Each case asks for a lock and uses a fresh machine on the same person, so a lock left by one
    // failure would show here.
    EXPECT_EQ(Mover(c.params).CurrentState(), c.state) << c.params;
    EXPECT_EQ(person->Slot()->CurrentLockedSlot, nullptr) << c.params;
  }
  const engine::Vector3 before = person->View()->Position();
  Frames(20);
  EXPECT_NEAR(person->View()->Position().x, before.x, 1e-6f);
}

TEST_F(ZoneSlotTest, APersonRemembersOneSlotAndFreesOnlyWhatItStillHolds) {
  PeopleSlotSubController& slots = *person->Slot();
  slots.LockSlot(WsSlot(0));
  slots.LockSlot(WsSlot(1));
  EXPECT_EQ(WsSlot(0)->PersonId(), person->Id());
  EXPECT_EQ(WsSlot(1)->PersonId(), person->Id());
  slots.FreeCurrentSlot();
  EXPECT_TRUE(WsSlot(1)->IsFree());
  EXPECT_EQ(WsSlot(0)->PersonId(), person->Id()) << "only the second is remembered";
  slots.FreeCurrentSlot();
  EXPECT_EQ(WsSlot(0)->PersonId(), person->Id()) << "freeing with nothing locked does nothing";

  slots.LockSlot(WsSlot(2));
  // The slot changes hands behind the person's back. TryFreeSlot then forgets it but frees it only
  // for its own holder, so 99 stays.
  WsSlot(2)->Associate(99);
  slots.TryFreeSlot(WsSlot(2));
  EXPECT_EQ(slots.CurrentLockedSlot, nullptr);
  EXPECT_EQ(WsSlot(2)->PersonId(), 99) << "another person's holding stays";

  slots.LockSlot(WsSlot(1));
  // Reaching the slot sets isPersonInSlot, so the last check shows that the flag is cleared along
  // with the holder. After Despawn only the slot is read, as slots belongs to the person.
  WsSlot(1)->OnPersonReachesSlot();
  people->Despawn(person->Id());
  EXPECT_TRUE(WsSlot(1)->IsFree()) << "disposing the person frees its slot";
  EXPECT_FALSE(WsSlot(1)->Model().isPersonInSlot);
}

}  // namespace
}  // namespace zentaro::vexmoor::people
