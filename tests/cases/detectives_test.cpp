/*
 * Runs the detectives system against fake people and a recording UI, with real scene and clue
 * registries beside it. Use cases and services act on the system, each detective passes the effect
 * to its fake person, and the tests read that back from the person's events, globals and speed or
 * from the UI's calls. The later tests add alerts and follow a detective through scene work, the
 * lab and delivery, and then the camera command that looks for clue carriers. Both systems share
 * one list of fake people, so person ids and positions in that list run on across them.
 */
#include <gtest/gtest.h>

#include "cases/detectives/DetectiveElements.h"
#include "cases/detectives/DetectiveServices.h"
#include "cases/scenes/SceneUseCases.h"
#include "kernel/json/Json.h"
#include "platform/log/Log.h"
#include "tests/cases/DetectiveFakes.h"
#include "tests/cases/SceneFakes.h"

namespace zentaro::vexmoor::cases::detectives {
namespace {

// Each member is built with pointers to ones declared above it, so the declaration order is the
// wiring order and cannot be shuffled. The destructors run the other way round, users before what
// they use.
struct DetectivesWorld : ::testing::Test, testing::ScenesRegistryWorld {
  testing::FakePeople people;
  testing::RecordingUI ui;
  clues::ClueControllerFactory clueControllers{&w.ids};
  clues::CluesSystem clues{clueControllers};
  DetectiveClueFactory clueFactory{&clues};
  scenes::BonusesScenesUseCases bonusUseCases{&w.bonuses};
  DetectiveSpeedService speed{scenes.get(), &bonusUseCases};
  DetectiveEventsEmitter emitter{&ui};
  DetectivesSystem detectives{&people, &clueFactory, &speed, &emitter};
  scenes::AssignDetectiveToSceneUseCases assign{scenes.get(), &detectives};

  void SetUp() override {
    clues.Initialize();
    detectives.Initialize();
  }
  // The vector is in creation order and person ids start at 1, so in a fresh world d[0] is
  // detective 1.
  std::vector<IDetectiveController*> Make(int n) {
    std::vector<IDetectiveController*> out;
    for (int i = 0; i < n; ++i) out.push_back(detectives.CreateDetective());
    return out;
  }
  static std::string SceneOf(const IDetectiveController* d) { return d->GetDetectiveModel().SceneId(); }
};

// Five detectives over three scenes are dealt out as x, y, z, x, y. Scene x therefore holds the
// first and the fourth, which are ids 1 and 4.
TEST_F(DetectivesWorld, FreeDetectivesGoToTheScenesInTurn) {
  auto* x = scenes->CreateScene("SCENE_01");
  auto* y = scenes->CreateScene("SCENE_01");
  auto* z = scenes->CreateScene("SCENE_02");
  auto d = Make(5);
  assign.AssignFreeDetectivesToScenes();
  const std::string expected[] = {x->Model().Id(), y->Model().Id(), z->Model().Id(), x->Model().Id(), y->Model().Id()};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SceneOf(d[static_cast<size_t>(i)]), expected[i]) << i;
  EXPECT_EQ(x->Model().AssignedDetectives(), (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(people.templates.front(), "DETECTIVE");
}

TEST_F(DetectivesWorld, AFullSceneIsNotRetriedAndTheCursorMovesOn) {
  // One place in each of three scenes makes three places for four detectives, so the last one made
  // stays free and the call still has to end.
  w.settings.maxDetectives = 1;
  for (int i = 0; i < 3; ++i) scenes->CreateScene("SCENE_01");
  auto d = Make(4);
  assign.AssignFreeDetectivesToScenes();
  EXPECT_FALSE(d[3]->HasSceneAssigned());
  EXPECT_TRUE(d[2]->HasSceneAssigned());
}

TEST_F(DetectivesWorld, AssignAndUnassignTakeTheNewestMatchingDetective) {
  auto* scene = scenes->CreateScene("SCENE_01");
  const std::string id = scene->Model().Id();
  auto d = Make(2);
  EXPECT_TRUE(assign.AssignAvailableDetective(id));
  // The search starts from the newest: d[1] is taken first and d[0] by the second call.
  // Unassigning searches the same way, so d[1] is the one that leaves and id 1 remains on the
  // scene.
  EXPECT_EQ(SceneOf(d[1]), id);
  EXPECT_TRUE(assign.AssignAvailableDetective(id));
  EXPECT_TRUE(assign.UnassignDetective(id));
  EXPECT_FALSE(d[1]->HasSceneAssigned());
  EXPECT_EQ(SceneOf(d[0]), id);
  EXPECT_EQ(scene->Model().AssignedDetectives(), std::vector<int32_t>{1});
  EXPECT_FALSE(assign.AssignAvailableDetective("nowhere"));
  // The last UI call is still the one from detective 2 leaving, so the failed assignment to an
  // unknown scene reported nothing.
  EXPECT_EQ(ui.calls.back(), "changed 2 " + id);
}

TEST_F(DetectivesWorld, TheMachineHearsAssignmentsAndTheOfficeOnceSpawned) {
  auto* d = dynamic_cast<DetectiveController*>(detectives.CreateDetective());
  d->AssignScene("S1");
  d->AssignOffice("OFFICE");
  d->SpawnInWorld();
  auto& fsm = people.made[0]->fsm;
  // A scene assigned before the spawn sends the machine no event. The office does get through, as
  // a global variable.
  EXPECT_TRUE(fsm.events.empty());
  EXPECT_EQ(fsm.globals, std::vector<std::string>{"ZoneId=OFFICE"});
  // An empty id leaves the stored scene alone but still sends the event, so the machine can be
  // told again about the scene it already has.
  d->AssignScene("");
  EXPECT_EQ(SceneOf(d), "S1");
  EXPECT_EQ(fsm.events, std::vector<std::string>{"ASSIGNED_SCENE"});
  d->UnassignScene();
  // The UI is given the scene that was left, which the model no longer holds as its assignment.
  EXPECT_EQ(ui.calls.back(), "changed 1 S1");
  d->AssignOffice("");
  EXPECT_EQ(d->GetDetectiveModel().OfficeId(), "OFFICE");
  // The model and the machine differ here: an empty office id does not overwrite the saved office,
  // while the machine's ZoneId is emptied.
  EXPECT_EQ(fsm.globals.back(), "ZoneId=");
  EXPECT_EQ(ui.calls.front(), "created 1");
}

// With a bonus of 1.5 the speed is 4 + 1.5 = 5.5. A detective with no scene, or with a scene id
// the registry does not know, gets the plain 4.
TEST_F(DetectivesWorld, SpeedIsFourPlusTheScenesBonus) {
  auto* scene = scenes->CreateScene("SCENE_01");
  auto* d = detectives.CreateDetective();
  EXPECT_FLOAT_EQ(speed.CalculateDetectiveSpeed(*d), 4.0f);
  bonusUseCases.AddDetectiveSpeedBonus(*scene, 1.5f);
  d->AssignScene(scene->Model().Id());
  // Pushes the calculated speed to the person; CalculateDetectiveSpeed by itself only returns the
  // number.
  d->RefreshSpeed();
  EXPECT_FLOAT_EQ(people.made[0]->speed, 5.5f);
  d->AssignScene("gone");
  EXPECT_FLOAT_EQ(speed.CalculateDetectiveSpeed(*d), 4.0f);
}

TEST_F(DetectivesWorld, PendingCluesFollowTheRegistrysStates) {
  auto* d = dynamic_cast<DetectiveController*>(detectives.CreateDetective());
  for (int i = 0; i < 3; ++i) d->AddClue(clueFactory.CreateDetectiveClue("dna"));
  // Clues 0 and 2 are processed through the clue objects themselves, not through the detective, so
  // clue 1 is the first one pending. The detective has to ask for the clues' state each time
  // rather than keep a count of its own.
  d->GetDetectiveModel().Clues()[0]->Process();
  d->GetDetectiveModel().Clues()[2]->Process();
  EXPECT_TRUE(d->HasPendingClues());
  EXPECT_EQ(d->MutableModel().GetFirstPendingClue(), d->GetDetectiveModel().Clues()[1].get());
  d->ProccessAllClues();
  EXPECT_FALSE(d->HasPendingClues());
  EXPECT_EQ(d->MutableModel().GetFirstPendingClue(), nullptr);
  // The type describes what is carried, processed or not, and is empty only once the clues are
  // cleared.
  EXPECT_EQ(d->GetDetectiveModel().GetCluesType(), std::optional<std::string>("dna"));
  d->ClearClues();
  EXPECT_FALSE(d->GetDetectiveModel().GetCluesType().has_value());
}

// Saves two detectives, removes one clue from the registry and loads the text into a second
// system. Detective ids are not in the saved text, so order is what ties a saved entry to a loaded
// detective.
TEST_F(DetectivesWorld, SavedDetectivesComeBackWithNewIdsTheirSceneOfficeAndKnownClues) {
  auto* busy = dynamic_cast<DetectiveController*>(detectives.CreateDetective());
  detectives.CreateDetective()->AssignOffice("OFFICE");
  busy->AssignOffice("OFFICE");
  busy->AssignScene("S1");
  busy->AddClue(clueFactory.CreateDetectiveClue("dna"));
  busy->AddClue(clueFactory.CreateDetectiveClue("dna"));
  core::json::WriteContext ctx;
  const std::string text = core::json::WriteValue(detectives.GeneratePersistentData(), ctx).dump();
  EXPECT_EQ(text, R"({"detectives":[{"associatedScene":"S1","associatedOffice":"OFFICE","clues":["0_1700000000","1_1700000000"]},)"
                  R"({"associatedScene":null,"associatedOffice":"OFFICE","clues":[]}]})");

  // The loaded system uses the same clue registry, so removing a clue here makes its saved id
  // unknown. The load logs it and carries on with the other clue, which leaves a count of 1.
  clues.RemoveClue("1_1700000000");
  DetectivesSystemPersistentData saved;
  core::json::ReadText(text, saved);
  DetectivesSystem loaded{&people, &clueFactory, &speed, &emitter};
  loaded.Initialize();
  engine::LogCapture log;
  loaded.LoadPersistentData(saved);
  auto all = loaded.Detectives();
  ASSERT_EQ(all.size(), 2u);
  // The fake people had already made persons 1 and 2 for the first system, so the loaded
  // detectives begin at 3.
  EXPECT_EQ(all[0]->GetDetectiveModel().DetectiveId(), 3);
  // S1 was never created in the scene registry. The load keeps the id as saved, and checking that
  // the scene exists is left to the post-load step.
  EXPECT_EQ(SceneOf(all[0]), "S1");
  EXPECT_EQ(all[0]->CluesCount(), 1);
  EXPECT_TRUE(log.Contains("The saved clue 1_1700000000 is unknown"));
  EXPECT_FALSE(all[1]->HasSceneAssigned());
  // The predicate accepts everyone, so the result shows the search order: newest first.
  EXPECT_EQ(loaded.FindFirst([](const IDetectiveController&) { return true; }), all[1]);
}

TEST_F(DetectivesWorld, AfterALoadADetectiveWhoseSceneIsGoneIsFreeAndOneWhoseSceneLivesIsOnIt) {
  auto* scene = scenes->CreateScene("SCENE_01");
  auto* kept = detectives.CreateDetective();
  auto* lost = detectives.CreateDetective();
  kept->AssignScene(scene->Model().Id());
  lost->AssignScene("gone");
  DetectivesPostLoadService postLoad(scenes.get(), nullptr);
  DetectivesPersistenceSystem persistence(detectives, &postLoad);
  persistence.PostLoad({});
  // The scene lists its detective once, and the one whose scene is gone is on no list.
  EXPECT_EQ(scene->Model().AssignedDetectives(), std::vector<int32_t>{1});
  EXPECT_FALSE(lost->HasSceneAssigned());
  EXPECT_EQ(people.made[0]->fsm.events, std::vector<std::string>{"ASSIGNED_SCENE"});
  // The detective that lost its scene is sent to idle, so its machine is not left waiting for a
  // scene that will not come.
  EXPECT_EQ(people.made[1]->fsm.events, std::vector<std::string>{"GO_IDLE"});
}

TEST_F(DetectivesWorld, UnassigningAStagesDetectivesPaysTheJobInProgressFirst) {
  MakeBureau(1);
  auto* scene = scenes->CreateScene("SCENE_01");
  scene->AddClue("dna", 3);
  scenes->SpawnSceneById(scene->Model().Id());
  auto* d = detectives.CreateDetective();
  ASSERT_TRUE(assign.AssignAvailableDetective(scene->Model().Id()));
  // A scene element that arrives the moment it is told to walk, so the job can be in progress
  // without a frame being stepped.
  struct Element : scenes::ISceneElement {
    void SetId(int v) override { id = v; }
    void SetSlot(scenes::SceneSlot*) override {}
    void AddListener(scenes::ISceneElementEventsListener* l) override { listener = l; }
    void RemoveListener(scenes::ISceneElementEventsListener*) override { listener = nullptr; }
    // Needs the listener and the id to be set beforehand; without a listener this call would go
    // through null.
    void GoToSceneSlot() override { listener->OnArrivedAtSlot(id); }
    void DoSceneSlotAnimation() override {}
    void AssignClues(const std::vector<std::string>& c) override { clues = c; }
    void TeleportToPosition(engine::GameObject*) override {}
    timedjobs::ITimedJobView* GetTimedJobView() override { return nullptr; }
    int id = 0;
    scenes::ISceneElementEventsListener* listener = nullptr;
    std::vector<std::string> clues;
  } element;
  scene->ReceiveSceneElement(element);
  scenes::CaseSceneWrapper wrapper(scenes.get(), &detectives, nullptr, *scene);
  // The scene starts with 3 dna clues. The job in progress pays its one clue to the element before
  // the detective is taken off, which leaves 2. Unassigning first would lose that clue.
  wrapper.UnassignDetectives();
  EXPECT_EQ(element.clues, std::vector<std::string>{"dna"});
  EXPECT_EQ(scene->Model().GetClueQuantity("dna"), 2);
  EXPECT_FALSE(d->HasSceneAssigned());
  EXPECT_EQ(scene->AssignedDetectivesCount(), 0);
  // Removes the scene from the registry and frees its position. The wrapper outlives the scene,
  // still answers with its id, and has to look the scene up before acting on it.
  wrapper.Destroy();
  EXPECT_EQ(scenes->Find(wrapper.Id()), nullptr);
  EXPECT_TRUE(positions->PositionData()[0].isFree);
  wrapper.AddClue("dna", 1);  // the scene is gone: nothing happens
}

// ---- the detective at scenes and labs ----

struct DetectiveAtWork : DetectivesWorld {
  AlertsService alerts{[](int32_t) { return nullptr; }};
  // A second system, because the inherited one is built without the alerts service. It shares the
  // people, clues and speed service with the first.
  DetectivesSystem working{&people, &clueFactory, &speed, &emitter, &alerts};
  DetectiveController* detective = nullptr;
  testing::FakePerson* person = nullptr;
  // The base set-up must run first, since it initialises the clue registry this system's factory
  // draws on.
  void SetUp() override {
    DetectivesWorld::SetUp();
    working.Initialize();
    detective = dynamic_cast<DetectiveController*>(working.CreateDetective());
    ASSERT_NE(detective, nullptr);
    // The newest fake person belongs to the detective just created.
    person = people.made.back();
    detective->SpawnInWorld();
  }
  DetectiveAlert* Alert() const { return dynamic_cast<DetectiveAlert*>(detective->Alert()); }
};

TEST_F(DetectiveAtWork, ASceneJobOfTwoDnaCluesLeavesTheDetectiveCarryingThemOnItsWayToTheLab) {
  DetectiveSceneElement element(*detective, &clueFactory);
  // The element is its own timed job view, and through it the scene's progress reaches the alert.
  // Constructing the element is enough to put the detective's alert into PROCESSING_SCENE.
  EXPECT_EQ(element.GetTimedJobView(), &element);
  ASSERT_NE(Alert(), nullptr);
  EXPECT_EQ(Alert()->State(), eDetectiveAlertState::PROCESSING_SCENE);
  element.ShowProgress(0.5f);
  EXPECT_FLOAT_EQ(Alert()->Progress(), 0.5f);
  person->fsm.events.clear();
  // Handing over the clues ends the scene job: the detective carries them, the alert shows their
  // type and number, and the machine gets a single event for both clues.
  element.AssignClues({"dna", "dna"});
  EXPECT_EQ(detective->CluesCount(), 2);
  EXPECT_EQ(Alert()->ClueType(), "dna");
  EXPECT_EQ(Alert()->Quantity(), 2);
  EXPECT_EQ(Alert()->State(), eDetectiveAlertState::WALKING_TO_LAB);
  EXPECT_EQ(person->fsm.events, std::vector<std::string>{"SCENE_PROCESSED"});
  EXPECT_TRUE(detective->HasPendingClues());
}

TEST_F(DetectiveAtWork, AnAlertIsMadeOnceAndReused) {
  IDetectiveAlert* first = detective->CreateAlert();
  EXPECT_EQ(detective->CreateAlert(), first);
  EXPECT_EQ(alerts.Count(), 1u);
  detective->RemoveAlert();
  EXPECT_EQ(detective->Alert(), nullptr);
}

// The wrapper finds its detective by person id and stands for it at the worker's desk. Receiving
// the clues marks them processed and sends DELIVER_CLUES each time it is called.
TEST_F(DetectiveAtWork, TheWorkerHandsTheCluesBackProcessedAndTheDetectiveGoesToDeliverThem) {
  detective->AddClue(clueFactory.CreateDetectiveClue("dna"));
  WorkerClientWrapperFactory wrappers(&working);
  std::unique_ptr<workers::Secondary::IWorkerClientWrapper> wrapper = wrappers.Create(detective->GetDetectiveModel().DetectiveId());
  EXPECT_EQ(wrapper->CluesCount(), 1);
  person->fsm.events.clear();
  wrapper->ReceiveClues();
  EXPECT_FALSE(detective->HasPendingClues());
  // Handing back clues already processed keeps them so and still sends the detective on.
  wrapper->ReceiveClues();
  EXPECT_FALSE(detective->HasPendingClues());
  EXPECT_EQ(person->fsm.events, (std::vector<std::string>{"DELIVER_CLUES", "DELIVER_CLUES"}));

  engine::LogCapture log;
  // An id nobody has is logged at creation and still gives a usable wrapper that counts 0 clues,
  // ignores ReceiveClues and has no person behind it. Callers need no null check on the wrapper
  // itself.
  std::unique_ptr<workers::Secondary::IWorkerClientWrapper> nobody = wrappers.Create(999);
  EXPECT_TRUE(log.Contains("No detective with person id 999"));
  EXPECT_EQ(nobody->CluesCount(), 0);
  nobody->ReceiveClues();
  EXPECT_EQ(nobody->ClientPeopleController(), nullptr);
}

TEST_F(DetectiveAtWork, ALabElementIsKeptWhileTheLabHoldsItAndDroppedAtTheNextVisitAfterwards) {
  auto* first = detective->AdoptElement(std::make_unique<DetectiveLabElement>(*detective));
  EXPECT_EQ(first->ClientId(), detective->GetDetectiveModel().DetectiveId());
  detective->AdoptElement(std::make_unique<DetectiveSceneElement>(*detective, &clueFactory));
  // The lab still holds the first; the scene element was never given to a scene.
  detective->AdoptElement(std::make_unique<DetectiveLabElement>(*detective));
  // The scene element was free and is dropped at this third adoption, so the two lab elements are
  // what is kept.
  EXPECT_EQ(detective->ElementsKept(), 2u);
  detective->OnCluesHandedBack();
  detective->AdoptElement(std::make_unique<DetectiveSceneElement>(*detective, &clueFactory));
  // Once the clues are handed back neither lab element is held, and after the next adoption only
  // the new scene element is left.
  EXPECT_EQ(detective->ElementsKept(), 1u);
}

TEST_F(DetectiveAtWork, AfterALoadCarriedCluesRestartTheLabOrTheDeliveryPhase) {
  detective->AddClue(clueFactory.CreateDetectiveClue("fingerprint"));
  detective->AddClue(clueFactory.CreateDetectiveClue("fingerprint"));
  // This scene is not in the registry. A detective with empty hands would be sent to idle for
  // that, but carried clues decide the phase first.
  detective->AssignScene("somewhere");
  DetectivesPostLoadService postLoad(scenes.get(), nullptr);
  person->fsm.events.clear();
  postLoad.PostLoad(*detective);
  EXPECT_EQ(person->fsm.events, std::vector<std::string>{"SCENE_PROCESSED"});
  ASSERT_NE(Alert(), nullptr);
  EXPECT_EQ(Alert()->Quantity(), 2);
  EXPECT_EQ(Alert()->State(), eDetectiveAlertState::WALKING_TO_LAB);
  // Processed clues need no lab, so the same post-load step now picks the delivery phase where
  // pending clues gave SCENE_PROCESSED.
  detective->ProccessAllClues();
  person->fsm.events.clear();
  postLoad.PostLoad(*detective);
  EXPECT_EQ(person->fsm.events, std::vector<std::string>{"DELIVER_CLUES"});
  EXPECT_EQ(Alert()->State(), eDetectiveAlertState::PROCESSED_CLUE);
}

// Records the name of each object it is locked on, with "none" for null, so a lock on nothing is
// told apart from no lock at all.
struct LockingCamera : Secondary::ICameraService {
  void CenterOn(engine::Vector3, float) override {}
  void LockOnElement(engine::GameObject* element) override { locked.push_back(element ? element->Name() : "none"); }
  std::vector<std::string> locked;
};

// An empty component, there because routines are started on one.
struct Host : engine::Component {};

// "CAMERA_ON_CLUE": the first detective in creation order carrying pending clues of the type,
// else the first carrying them processed; a target missing at parse time is looked for again.
TEST_F(DetectivesWorld, TheCameraLocksOnTheFirstDetectiveCarryingCluesOfTheTypePendingOnesFirst) {
  std::vector<IDetectiveController*> made = Make(3);
  engine::Scene& world = engine.Scenes().CreateScene("World");
  // Each view is named after the detective's index, so a recorded "detective1" means made[1].
  for (size_t i = 0; i < made.size(); ++i)
    people.made[i]->view = &world.CreateObject("detective" + std::to_string(i));
  auto* first = dynamic_cast<DetectiveController*>(made[0]);
  auto* second = dynamic_cast<DetectiveController*>(made[1]);
  auto* third = dynamic_cast<DetectiveController*>(made[2]);
  second->AddClue(clueFactory.CreateDetectiveClue("trace"));
  third->AddClue(clueFactory.CreateDetectiveClue("trace"));
  first->AddClue(clueFactory.CreateDetectiveClue("dna"));
  first->ProccessAllClues();
  Host& host = world.CreateObject("Script").AddComponent<Host>();
  LockingCamera camera;
  // Takes a new command for each line, so no target carries over from the row before. The routine
  // is finished when StartRoutine returns, and the lock can be checked without stepping a frame.
  auto run = [&](const std::string& line) {
    TxtCommandCameraOnDetectiveWithClue command(&camera, &detectives);
    command.Parse(line);
    engine::RoutineHandle handle = host.StartRoutine(command.Process());
    EXPECT_FALSE(handle.IsRunning()) << "ends in its first step: " << line;
  };
  struct Row {
    const char* line;
    std::vector<std::string> locked;
    const char* logged;
  };
  // Detectives 1 and 2 carry pending trace clues, and 1 wins as the earlier made. Only detective 0
  // has dna, already processed. The match is case sensitive, so "Trace" finds nobody, and a miss
  // logs a message and leaves the camera alone.
  const Row rows[] = {
      {"CAMERA_ON_CLUE trace 1.5", {"detective1"}, nullptr},
      {"CAMERA_ON_CLUE trace", {"detective1"}, nullptr},
      {"CAMERA_ON_CLUE dna 2", {"detective0"}, nullptr},  // read already, on its way to the office
      {"CAMERA_ON_CLUE ballistic", {}, "Unable to target ballistic alert!"},
      {"CAMERA_ON_CLUE Trace 2", {}, "Unable to target Trace alert!"},
  };
  for (const Row& row : rows) {
    camera.locked.clear();
    engine::LogCapture log;
    run(row.line);
    EXPECT_EQ(camera.locked, row.locked) << row.line;
    if (row.logged) {
      EXPECT_TRUE(log.Contains(row.logged)) << row.line;
    }
  }

  // Parsed before anyone carries a ballistic clue, run after one does.
  TxtCommandCameraOnDetectiveWithClue early(&camera, &detectives);
  early.Parse("CAMERA_ON_CLUE ballistic 1");
  // The miss at parse time is not final: Process searches again, and by then detective2 has
  // swapped its trace clue for a ballistic one.
  EXPECT_EQ(early.Target(), nullptr);
  third->ClearClues();
  third->AddClue(clueFactory.CreateDetectiveClue("ballistic"));
  camera.locked.clear();
  host.StartRoutine(early.Process());
  EXPECT_EQ(camera.locked, std::vector<std::string>{"detective2"});

  // Clues still to be read come before those read already, whatever the order.
  third->ClearClues();
  // Detective 0 still carries its processed dna clue and comes first in creation order, yet the
  // pending clue of detective 2 takes the camera.
  third->AddClue(clueFactory.CreateDetectiveClue("dna"));
  camera.locked.clear();
  run("CAMERA_ON_CLUE dna");
  EXPECT_EQ(camera.locked, std::vector<std::string>{"detective2"});
}

}  // namespace
}  // namespace zentaro::vexmoor::cases::detectives
