// The game's people through the module's installers and the shipped data: typed persons from
// the game data's people records, views from the pools per type, visual models, machines.
#include "tests/people/GamePeopleFixture.h"

#include <set>
#include <string>

#include "people/game/PeopleAlerts.h"
#include "people/game/alerts/Alerts.h"
#include "people/game/PeopleCommands.h"
#include "platform/canvas/CanvasComponents.h"
#include "platform/canvas/Controls.h"
#include "platform/render/RenderState.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "zones/game/views/GameZoneViews.h"

namespace zentaro::vexmoor::people {
namespace {

using fixtures::GamePeopleTest;
using fixtures::WalkingPeopleTest;

TEST_F(GamePeopleTest, AWorkstationWorkerIsMadeThroughTheRegistryAndShowsItsLook) {
  Install();
  auto* generator = container.Resolve<workers::Secondary::IPeopleGeneratorSystem>();
  ASSERT_NE(generator, nullptr);
  workers::Secondary::IPeoplePerson* person = generator->CreatePeople("WORKER_DNA");
  // The generator returns the general interface. The cast shows that the registry chose the
  // worker's own controller from the shipped record.
  auto* worker = dynamic_cast<WorkerController*>(person);
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->Id(), 1);
  EXPECT_EQ(people->Find(1), worker);
  // The suffix has to be set before the spawn, since that is when the model is chosen: "02" gives
  // "worker_dna_02".
  worker->SetVisualSuffix("02");
  worker->SpawnInWorld();

  VexmoorPeopleView* view = worker->View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->PeopleType, eVexmoorPeopleType::WORKER_DNA);
  // A view in use stays under its pool's object, so the parent tells which pool it came from.
  EXPECT_EQ(view->GetGameObject().Parent()->Name(), "WORKER_DNA_Pool");
  ASSERT_NE(view->VisualModel(), nullptr);
  EXPECT_EQ(view->VisualModel()->Name(), "worker_dna_02");
  ASSERT_NE(view->AlertPivot(), nullptr);
  EXPECT_EQ(view->AlertPivot()->GetGameObject().Name(), "pt_pos_circle");
  ASSERT_NE(view->Animator(), nullptr);
  EXPECT_GE(view->Animator()->RebindCount(), 1);

  // The qualified name takes the base class's version without virtual dispatch. It yields the
  // general IFsm, which is cast further down to reach what ClientFsm adds.
  fsm::IFsm* machine = worker->PeopleController::Fsm();
  ASSERT_NE(machine, nullptr);
  EXPECT_TRUE(machine->IsEnabled());
  // The person's id is copied into the graph's variable, so the graph can tell whose machine it
  // is.
  EXPECT_EQ(machine->GetInt("PeopleId"), 1);
  auto* client = dynamic_cast<ClientFsm*>(machine);
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->PeopleController, worker);
  worker->Fsm()->SendEvent("START_WORK");
  EXPECT_EQ(client->RuntimeMachine()->CurrentState(), "Work");

  // The view and its machine are switched off and kept, not destroyed, which is why both pointers
  // can still be read afterwards.
  people->Despawn(1);
  EXPECT_FALSE(view->GetGameObject().ActiveSelf()) << "the view is back in its pool";
  EXPECT_FALSE(client->IsEnabled());
}

// A shipped worker's "process" has three variants: each entry draws one, and the slot's
// animator that plays in step gets the same through the person's view.
TEST_F(GamePeopleTest, AWorkersProcessDrawsAVariantAndTheSyncedSlotPlaysTheSame) {
  Install();
  auto* worker = dynamic_cast<WorkerController*>(container.Resolve<IPeopleGeneratorSystem>()->CreatePeople("WORKER_DNA"));
  ASSERT_NE(worker, nullptr);
  worker->SetVisualSuffix("01");
  worker->SpawnInWorld();
  engine.Step(0.1f);
  engine::Animator* animator = worker->View()->Animator();
  ASSERT_NE(animator, nullptr);
  auto& slot = scene.CreateObject("Slot").AddComponent<engine::Animator>();
  // The slot's animator is given to the view, not to the worker: the view must forward the state
  // and the variant drawn for it, otherwise the two would show different variants.
  worker->View()->SetAnimatorForSyncAnimations(&slot);
  std::set<int> drawn;
  // If the three variants are equally likely, the chance that 60 draws miss one of them is below
  // one in a billion, so the count of 3 at the end is dependable.
  for (int i = 0; i < 60; ++i) {
    worker->PlayAnimation("process", nullptr, true);
    const int index = animator->GetInteger("AnimIndex");
    ASSERT_GE(index, 1);
    ASSERT_LE(index, 3);
    EXPECT_EQ(slot.GetInteger("AnimIndex"), index);
    EXPECT_EQ(slot.CurrentState(), "process");
    drawn.insert(index);
  }
  EXPECT_EQ(drawn.size(), 3u);
  // Zero lies outside the range 1 to 3, so any draw made for the next animation would be visible.
  animator->SetInteger("AnimIndex", 0);
  worker->PlayAnimation("give_clue", nullptr, true);
  EXPECT_EQ(animator->GetInteger("AnimIndex"), 0) << "a state without variants draws none";
}

TEST_F(GamePeopleTest, PeopleKindsFollowTheControllerType) {
  Install();
  auto* generator = container.Resolve<IPeopleGeneratorSystem>();
  VexmoorPeopleController* detective = generator->CreatePeople("DETECTIVE");
  ASSERT_NE(detective, nullptr);
  EXPECT_EQ(dynamic_cast<WorkerController*>(detective), nullptr) << "no detective kind here: a plain person";
  // The record does carry a controller type of its own, but no controller is registered for it, so
  // the factory falls back to the plain one instead of failing.
  EXPECT_EQ(detective->VexmoorModel()->vexmoorStaticModel->controllerType, "detective");
  detective->SpawnInWorld();
  ASSERT_NE(detective->View(), nullptr);
  ASSERT_NE(detective->View()->VisualModel(), nullptr);
  const std::string name = detective->View()->VisualModel()->Name();
  // No suffix was set for this person, so any of the three models may turn up.
  EXPECT_TRUE(name == "detective_00" || name == "detective_01" || name == "detective_02") << name;
}

TEST_F(GamePeopleTest, AModelOfTheWrongClassGetsNoController) {
  Install();
  auto* controllers = container.Resolve<zentaro::people::Secondary::IPeopleControllerFactory>();
  auto workerTemplate = std::make_shared<VexmoorPeopleStaticModel>();
  workerTemplate->id = "WORKER_DNA";
  workerTemplate->controllerType = "worker";
  // The type "worker" needs the worker's own model class, and this is the base class. The result
  // is null plus a log line, and the caller no longer owns the model because it was moved in.
  EXPECT_EQ(controllers->CreateController(std::make_unique<VexmoorPeopleModel>(4, workerTemplate)), nullptr);
  EXPECT_TRUE(log.Has("Failed to create controller for people with controllerType = worker. Model provided could "
                      "not be casted correctly."));
  // With the controller type left unset the base model is enough, and a plain controller comes
  // back.
  auto plainTemplate = std::make_shared<VexmoorPeopleStaticModel>();
  auto plain = controllers->CreateController(std::make_unique<VexmoorPeopleModel>(5, plainTemplate));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<WorkerController*>(plain.get()), nullptr);
  EXPECT_NE(dynamic_cast<VexmoorPeopleController*>(plain.get()), nullptr);
}

TEST_F(GamePeopleTest, PoolsPerTypeAndTheTypesWithoutOne) {
  Install();
  EXPECT_TRUE(log.Has("No setup provided for pool of people type WORKER_MORGUE"));
  EXPECT_NE(scene.FindObject("DETECTIVE_Pool"), nullptr);
  auto* pool = container.Resolve<zentaro::people::Secondary::IPeopleViewsPoolService>();
  // The type exists but has no pool, while the next name is no type at all. Both give null, so
  // callers must check what Spawn returns.
  EXPECT_EQ(pool->Spawn("WORKER_MORGUE"), nullptr);
  EXPECT_EQ(pool->Spawn("NOT_A_TYPE"), nullptr);
  // Lower and upper case name the same type here. Both views are out at once, so the second must
  // be a different one.
  IPeopleView* a = pool->Spawn("detective");
  IPeopleView* b = pool->Spawn("DETECTIVE");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr) << "a pool grows past its initial amount";
  EXPECT_NE(a, b);
}

TEST_F(GamePeopleTest, TheVisualCounterRunsOneToCountInTheStatistics) {
  Install();
  auto* visuals = container.Resolve<IPeopleVisualPrefabsService>();
  std::vector<int> drawn;
  for (int i = 0; i < 4; ++i) drawn.push_back(visuals->SelectPrefabSuffix(eVexmoorPeopleType::DETECTIVE));
  // Three models are set up for this type, so the counter goes 1, 2, 3 and then back to 1.
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 1}));
  // The statistics hold the last number drawn, not the next one, so the rotation continues from
  // whatever is stored there.
  EXPECT_EQ(statistics.values["DETECTIVE_LAST_VISUAL"], 1);
  statistics.values["DETECTIVE_LAST_VISUAL"] = 9;
  // A stored 9 is above the count of 3, so the counter restarts at 1 instead of asking for a model
  // that is not there.
  EXPECT_EQ(visuals->SelectPrefabSuffix(eVexmoorPeopleType::DETECTIVE), 1) << "models removed: start again";
  EXPECT_EQ(visuals->SelectPrefabSuffix(eVexmoorPeopleType::INSPECTOR), 1) << "no setting: always 1";
  EXPECT_EQ(visuals->CreatePrefabLoader(eVexmoorPeopleType::INSPECTOR, scene.CreateObject("X")), nullptr);
  EXPECT_TRUE(log.Has("Unable to find visuals for people type INSPECTOR. Failed to create PrefabCollectionLoader."));
}


TEST_F(GamePeopleTest, AnAlertShowsOnlyItsVariantOverItsPersonAndGoesBackToItsPool) {
  using Alerts::ePeopleAlert;
  // The alert template contains canvas types such as the particle system, so these have to be
  // registered before the factory builds alerts from it.
  engine::ui::RegisterCanvasComponents(engine.Components(), engine.GetResources());
  Install();
  auto& parent = scene.CreateObject("Alerts");
  Alerts::PeopleAlertFactory factory;
  // This only hands over the template, container and parent. The alerts themselves are made in
  // Initialize, so a Create before that gives null and a log line.
  factory.InjectDependencies("People/Alerts/PeopleAlert", &container, &parent);
  EXPECT_EQ(factory.Create(ePeopleAlert::ANGRY), nullptr);
  EXPECT_TRUE(log.Has("#People# No people alert can be made for ANGRY")) << "not initialised yet";
  factory.Initialize();
  // Initialize fills the pool ahead of use, and the waiting alerts hang under the given parent.
  EXPECT_EQ(parent.ChildCount(), 5u);

  VexmoorPeopleController* person = container.Resolve<IPeopleGeneratorSystem>()->CreatePeople("DETECTIVE");
  person->SpawnInWorld();
  Alerts::PeopleAlertSubController alerts(person);
  alerts.InjectDependencies(&factory);
  alerts.ShowAlert(ePeopleAlert::ANGRY);
  Alerts::PeopleAlertView* shown = alerts.Alert();
  ASSERT_NE(shown, nullptr);
  // The alert becomes a child of the person's view and so moves along with it.
  EXPECT_EQ(shown->GetGameObject().Parent(), &person->View()->GetGameObject());
  EXPECT_TRUE(shown->GetGameObject().ActiveSelf());
  ASSERT_NE(shown->AlertEnabled(), nullptr);
  EXPECT_EQ(shown->AlertEnabled()->Name(), "angry");
  EXPECT_TRUE(shown->AlertEnabled()->GetComponent<engine::ui::ParticleSystem>()->IsPlaying());

  alerts.HideAlert();
  EXPECT_EQ(alerts.Alert(), nullptr);
  // The alert object survives hiding, which is why the pointer taken earlier may still be used. It
  // has to leave the person's view, or it would stay attached to a view that goes back to its own
  // pool.
  EXPECT_EQ(shown->GetGameObject().Parent(), &parent) << "back in the pool";
  EXPECT_FALSE(shown->GetGameObject().ActiveSelf());

  // A variant without a matching child still gets an alert from the pool. All the children are
  // off, so nothing of a variant shown earlier remains visible, and Play has to cope with having
  // none.
  Alerts::PeopleAlertView* plain = factory.Create(ePeopleAlert::DEFAULT);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->AlertEnabled(), nullptr) << "no child is named after that variant";
  for (engine::GameObject* child : plain->GetGameObject().Children()) EXPECT_FALSE(child->ActiveSelf());
  plain->Play();

  // The scene installer gives the factory its template and parent; the container starts it.
  engine::DiContainer other;
  auto& installer = scene.CreateObject("AlertsInstaller").AddComponent<Alerts::PeopleAlertInstaller>();
  installer.setup.prefab = "People/Alerts/PeopleAlert";
  installer.InstallBindings(other);
  Alerts::PeopleAlertFactory* installed = other.Resolve<Alerts::PeopleAlertFactory>();
  ASSERT_NE(installed, nullptr);
  // The test resolves the factory without starting the container, so it makes the Initialize call
  // itself.
  installed->Initialize();
  // The setup names only the template, so the alerts end up under the installer's own object.
  EXPECT_EQ(installer.GetGameObject().ChildCount(), 5u);
}

// A detective's clue marker rides on the worker while the worker processes the clues, then
// comes back to the detective.
TEST_F(GamePeopleTest, AClueMarkerGlidesOverToThePersonItFollowsAndRidesOnIt) {
  Install();
  auto& pool = scene.CreateObject("Clues");
  alerts::ClueAlertPool clues(
      [](engine::GameObject& under) {
        engine::GameObject& marker = under.CreateChild("ClueAlert");
        // A short glide of 0.2 seconds; the five updates of 0.1 further down pass its end with
        // time to spare.
        marker.AddComponent<alerts::ClueAlert>()._moveAnimationDuration = 0.2f;
        return &marker;
      },
      pool.GetTransform(), nullptr, people);
  // The pool is bound under its id before the system is initialised, so that the system can find
  // it in the container.
  container.Bind<alerts::IAlertControllerPool>().FromInstance(&clues).WithId("CLUE");
  alerts::AlertsSystem system{container};
  system.Initialize();
  alerts::ClueAlertsUseCases useCases{&system, people};

  auto* generator = container.Resolve<IPeopleGeneratorSystem>();
  VexmoorPeopleController* detective = generator->CreatePeople("DETECTIVE");
  VexmoorPeopleController* worker = generator->CreatePeople("WORKER_DNA");
  ASSERT_NE(dynamic_cast<WorkerController*>(worker), nullptr);
  dynamic_cast<WorkerController*>(worker)->SetVisualSuffix("02");
  detective->SpawnInWorld();
  worker->SpawnInWorld();
  detective->View()->GetTransform().SetPosition({1, 0, 1});
  worker->View()->GetTransform().SetPosition({6, 0, 2});
  ASSERT_NE(worker->View()->AlertPivot(), nullptr);
  ASSERT_NE(detective->View()->AlertPivot(), nullptr);
  // Reads the pivot anew on each call, so the comparisons use where the person stands at that
  // moment.
  auto at = [](VexmoorPeopleController* p) { return p->View()->AlertPivot()->Position(); };

  alerts::ClueAlert* marker = useCases.ShowClueAlert(detective->Id());
  ASSERT_NE(marker, nullptr);
  // A resting or riding marker gets its position from this call, so it has to be repeated whenever
  // the person it follows has moved.
  useCases.UpdateAlertsPositionAndRotation(detective->Id());
  EXPECT_EQ(marker->GetTransform().Position(), at(detective));

  EXPECT_TRUE(useCases.MoveClueAlertAndFollow(detective->Id(), worker->Id()));
  EXPECT_TRUE(marker->IsMoving());
  for (int i = 0; i < 5; ++i) engine::tween::TweenManager::Default().Update(0.1f);
  EXPECT_FALSE(marker->IsMoving());
  worker->View()->GetTransform().SetPosition({7, 0, 3});
  // The marker stays registered under the detective's id even while it rides on the worker. Asking
  // with the worker's id would look for a marker of the worker's own.
  useCases.UpdateAlertsPositionAndRotation(detective->Id());
  EXPECT_EQ(marker->GetTransform().Position(), at(worker)) << "rides on the worker as it moves";

  // Following its own owner is how the marker gets home. It glides back the same way and then
  // rides on the detective again.
  EXPECT_TRUE(useCases.MoveClueAlertAndFollow(detective->Id(), detective->Id()));
  for (int i = 0; i < 5; ++i) engine::tween::TweenManager::Default().Update(0.1f);
  useCases.UpdateAlertsPositionAndRotation(detective->Id());
  EXPECT_EQ(marker->GetTransform().Position(), at(detective));

  // Both ids have to be known: the first must own a marker and the second must be an existing
  // person. Otherwise the call reports false.
  EXPECT_FALSE(useCases.MoveClueAlertAndFollow(detective->Id(), 99)) << "no such person";
  EXPECT_FALSE(useCases.MoveClueAlertAndFollow(99, worker->Id())) << "no marker";
  // The tween manager is shared and outlives this test, so no tween may be left in it that refers
  // to objects about to be destroyed.
  engine::tween::TweenManager::Default().KillAll();
}

// A week of walking is hundreds of thousands of starts and stops: the animator keeps a flag
// per trigger, not a record of each.
TEST_F(WalkingPeopleTest, StartingAndStoppingForEverKeepsTheAnimatorsTriggersBounded) {
  VexmoorPeopleView* view = person->View();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Animator(), nullptr);
  for (int i = 0; i < 10000; ++i) view->SetIsMoving(i % 2 == 0);
  // The last pass has i = 9999, which is odd and therefore a stop. Setting "Idle" must also clear
  // "walk", so exactly one flag remains.
  EXPECT_EQ(view->Animator()->Triggers(), (std::set<std::string>{"Idle"}));
}

TEST_F(WalkingPeopleTest, MoveToWithARotationTurnsFirstThenReportsArrival) {
  VexmoorPeopleView* view = person->View();
  ASSERT_NE(view, nullptr);
  const engine::Quaternion facing = engine::Quaternion::Euler(0, 180, 0);
  person->Navigation()->MoveTo({4, 0, 0}, facing);
  EXPECT_TRUE(view->IsMoving());
  ASSERT_NE(view->Animator(), nullptr);
  EXPECT_TRUE(view->Animator()->IsTriggerSet("walk"));
  EXPECT_FALSE(view->Animator()->IsTriggerSet("Idle"));
  bool turnedBeforeArrival = false;
  // The limit of 60 frames ends the loop even if no arrival is ever reported; the checks after it
  // then fail instead of the test hanging.
  for (int i = 0; i < 60 && std::count(events.events.begin(), events.events.end(), "reached") == 0; ++i) {
    Frames(1);
    // Being there takes both the position and a finished walk. If the view still counts as moving
    // at that point, it can only be turning.
    const bool there = std::fabs(view->Position().x - 4.0f) < 1e-3f && !walk->IsUnitActiveOrPending(view->Walk());
    if (there && events.events.back() != "reached" && view->IsMoving()) turnedBeforeArrival = true;
  }
  EXPECT_TRUE(turnedBeforeArrival) << "it stands at the point, still moving, while it turns";
  ASSERT_FALSE(events.events.empty());
  EXPECT_EQ(events.events.back(), "reached");
  EXPECT_FALSE(view->IsMoving());
  EXPECT_TRUE(view->Animator()->IsTriggerSet("Idle"));
  EXPECT_FALSE(view->Animator()->IsTriggerSet("walk"));
  // A quaternion and its negative are the same rotation, so the sign of the dot product is dropped
  // before it is compared with 1.
  EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(view->Rotation(), facing)), 1.0f, 1e-3f);
}

TEST_F(WalkingPeopleTest, APathErrorIsLoggedAndPassedOnWithoutAMachineEvent) {
  engine::navigation::WaypointGraph empty;
  // With an empty waypoint graph no path can be found, so the move fails although the person and
  // the view are in order.
  finder->Finder().SetGraph(std::move(empty));
  person->Navigation()->MoveTo({4, 0, 0});
  Frames(3);
  // The failure is logged twice, once with the reason from the path search and once with the
  // person's id.
  EXPECT_TRUE(log.Contains("Failed to calculate pathfinding. \n Error: "));
  EXPECT_TRUE(log.Contains("Failed to perform navigation operation for people with ID 1\nError:"));
  ASSERT_FALSE(events.events.empty());
  // Searching backwards from position 0 can match only at the very start, so this tests for the
  // prefix "error ".
  EXPECT_EQ(events.events.back().rfind("error ", 0), 0u);
  EXPECT_TRUE(person->View()->IsMoving()) << "the moving flag stays up until someone stops";
}

TEST_F(WalkingPeopleTest, TwoPeopleMovingTogetherEndOnlyWhenBothHaveArrived) {
  VexmoorPeopleController* other = container.Resolve<IPeopleGeneratorSystem>()->CreatePeople("DETECTIVE");
  other->SpawnInWorld();
  MoveTwoPeopleToPointData data;
  data.APeople.Position = {1, 0, 0};
  data.BPeople.Position = {6, 0, 0};
  MoveTwoPeopleToPointsSyncedCommand command(person, other, data);
  engine::RoutineHandle routine = person->View()->StartRoutine(command.Start());
  // The targets are unequal, 1 against 6, so after these frames A has arrived and B has not. A
  // command that ended with the first arrival would fail here.
  Frames(12);
  EXPECT_TRUE(routine.IsRunning()) << "A is there, B is not";
  Frames(40);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_NEAR(other->View()->Position().x, 6.0f, 1e-3f);
}

TEST_F(WalkingPeopleTest, CancellingTheTwoPeopleMoveStopsTheRoutinesButNotTheWalks) {
  VexmoorPeopleController* other = container.Resolve<IPeopleGeneratorSystem>()->CreatePeople("DETECTIVE");
  other->SpawnInWorld();
  MoveTwoPeopleToPointData data;
  data.APeople.Position = {3, 0, 0};
  data.BPeople.Position = {6, 0, 0};
  // Held by pointer so that the test can destroy it at a moment of its choosing, after the cancel
  // and before the last frames.
  auto command = std::make_unique<MoveTwoPeopleToPointsSyncedCommand>(person, other, data);
  engine::RoutineHandle routine = person->View()->StartRoutine(command->Start());
  Frames(5);
  command->Cancel();
  Frames(1);
  EXPECT_FALSE(routine.IsRunning());
  Frames(40);
  // The walk belongs to B's navigation. Cancelling ends only the waiting for it, so a caller that
  // wants B to stand still must stop B separately.
  EXPECT_NEAR(other->View()->Position().x, 6.0f, 1e-3f) << "B walked on";
  // The frames that follow run without the command, so nothing left behind by its routines may
  // still refer to it.
  command.reset();
  Frames(2);
}

// As a machine's action hosts a command: not stopped with the person's view.
struct CommandHost : engine::Component {};

// Hosted by its person's view, a command stops with it; hosted elsewhere, it notices by itself
// in the next frame. Either way nothing runs on a pooled view.
TEST_F(WalkingPeopleTest, ACommandEndsWhenItsPersonLeavesTheWorld) {
  CommandHost& elsewhere = scene.CreateObject("machine").AddComponent<CommandHost>();
  for (bool onTheView : {true, false}) {
    SCOPED_TRACE(onTheView ? "hosted by the view" : "hosted elsewhere");
    // The first pass ends by despawning the person, so the second one needs a new spawn.
    if (!person->View()) person->SpawnInWorld();
    ASSERT_NE(person->View(), nullptr);
    GotToPositionCommand command(person, {8, 0, 0});
    // The two hosts are of unrelated types. The cast to the common base gives the conditional
    // expression one type and binds the reference without a copy.
    engine::Component& host = onTheView ? static_cast<engine::Component&>(*person->View()) : elsewhere;
    engine::RoutineHandle routine = host.StartRoutine(command.Start());
    Frames(3);
    EXPECT_TRUE(routine.IsRunning());
    person->DespawnFromWorld();
    Frames(1);
    EXPECT_FALSE(routine.IsRunning()) << "nothing runs on a pooled view";
    // A routine that is no longer running may have finished or been cut short; Arrived is what
    // tells the two apart.
    EXPECT_FALSE(command.Arrived());
  }

  person->SpawnInWorld();
  // The same person and the same outside host are used once more, to show that the earlier
  // interruption leaves neither of them stuck.
  GotToPositionCommand again(person, {2, 0, 0});
  engine::RoutineHandle routine = elsewhere.StartRoutine(again.Start());
  Frames(40);
  EXPECT_TRUE(again.Arrived());
  EXPECT_FALSE(routine.IsRunning()) << "ended by the arrival";
}

// A zone's level view is replaced when it levels up, and its slots' views go with it: a person
// playing a slot's animation then ends it without the slot.
TEST_F(WalkingPeopleTest, ASlotAnimationWhoseSlotViewIsFreedEndsWithoutIt) {
  zones::testing::GameZoneWorld world;
  world.statics.Add("lab", "lab");
  auto* lab = world.Make<zones::domain::LabController>(world.View("LAB", "lab"), 1);
  auto& slotView = scene.CreateObject("Slot").AddComponent<zones::domain::VexmoorSlotView>();
  // With an animation named on its view, the slot gives the command something to play and thus a
  // reason to use the view while it runs.
  slotView.hasAnimationAssociated = true;
  slotView.animationName = "process";
  zentaro::zones::SlotController slot(*lab, std::make_unique<zentaro::zones::SlotModel>(0, 3), nullptr);
  slot.BindView(&slotView);
  ExecuteAnimationFromSlotCommand command(person, &slot);
  engine::RoutineHandle routine = person->View()->StartRoutine(command.Start());
  // Destroyed right after the start, so the animation is under way when its slot view goes. The
  // command must not read the view again when it finishes.
  slotView.GetGameObject().Destroy();
  Frames(1);
  // Bounded at 100 frames, so a command left waiting for the missing view shows up as a failed
  // check and not as an endless loop.
  for (int i = 0; i < 100 && routine.IsRunning(); ++i) Frames(1);
  EXPECT_FALSE(routine.IsRunning());
}

}  // namespace
}  // namespace zentaro::vexmoor::people
