/*
 * Runs scene jobs with a fake element whose walk and timer display are plain fields, and checks
 * how long one job lasts. An element received by a spawned scene gets a slot, walks there and
 * reports its arrival through its listener, which starts the job. Ticks then move the progress
 * until the clues are handed out and the slot is free again. The second fixture runs no job: it
 * computes durations from an office job and the scene's bonus values.
 */
#include <gtest/gtest.h>

#include "cases/CasesInstallers.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderState.h"
#include "platform/scene/SceneManager.h"
#include "tests/cases/SceneFakes.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "zones/game/services/ZoneServices.h"

namespace zentaro::vexmoor::cases::scenes {
namespace {

// One object plays both the element and the view of its timed job, so a test reads the slot, the
// progress and the payout from the same place.
struct FakeElement : ISceneElement, timedjobs::ITimedJobView {
  void SetId(int value) override { id = value; }
  void SetSlot(SceneSlot* value) override { slot = value; }
  void AddListener(ISceneElementEventsListener* value) override { listener = value; }
  void RemoveListener(ISceneElementEventsListener* value) override {
    if (listener == value) listener = nullptr;
  }
  // With arriveAtOnce the arrival is reported inside this call, so the job is already running when
  // ReceiveSceneElement returns. Without it the element stays on its way and the test can send the
  // arrival itself.
  void GoToSceneSlot() override {
    if (listener && arriveAtOnce) listener->OnArrivedAtSlot(id);
  }
  void DoSceneSlotAnimation() override { animating = true; }
  void AssignClues(const std::vector<std::string>& value) override { clues = value; }
  void TeleportToPosition(engine::GameObject* transform) override { teleportedTo = transform; }
  timedjobs::ITimedJobView* GetTimedJobView() override { return this; }
  engine::Vector3 GetPosition() const override { return {}; }
  void SetPosition(const engine::Vector3&) override {}
  void ShowStart() override { shown.push_back("start"); }
  void ShowProgress(float p) override { progress = p; }
  void ShowFinish() override { shown.push_back("finish"); }

  int id = -1;
  SceneSlot* slot = nullptr;
  ISceneElementEventsListener* listener = nullptr;
  bool arriveAtOnce = true;
  bool animating = false;
  std::vector<std::string> clues;
  engine::GameObject* teleportedTo = nullptr;
  std::vector<std::string> shown;
  float progress = 0;
};

struct SceneJobs : ::testing::Test, testing::ScenesRegistryWorld {
  ISceneController* scene = nullptr;
  // Four dna clues outlast the three jobs that fill a scene. The ASSERT here keeps a test body
  // from running without a view.
  void SetUp() override {
    MakeBureau(1);
    scene = scenes->CreateScene("SCENE_01");
    scene->AddClue("dna", 4);
    scenes->SpawnSceneById(scene->Model().Id());
    ASSERT_NE(scene->View(), nullptr);
  }
};

TEST_F(SceneJobs, AJobRunsFromArrivalAndHandsOutItsCluesAtTheEnd) {
  FakeElement element;
  ASSERT_TRUE(scene->CanReceiveSceneElement());
  scene->ReceiveSceneElement(element);
  ASSERT_NE(element.slot, nullptr);
  EXPECT_TRUE(element.slot->IsOcuppied());
  EXPECT_TRUE(element.animating);
  EXPECT_EQ(element.shown, std::vector<std::string>{"start"});
  // The job lasts 20, so this tick brings it to 10 / 20 = 0.5 and the next one ends it.
  jobs.Tick(10);
  EXPECT_FLOAT_EQ(element.progress, 0.5f);
  jobs.Tick(10);
  EXPECT_EQ(element.clues, std::vector<std::string>{"dna"});
  EXPECT_EQ(element.teleportedTo, scene->GetEntryPoint());
  EXPECT_EQ(element.listener, nullptr);
  EXPECT_FALSE(element.slot->IsOcuppied());
  EXPECT_EQ(scene->Model().GetClueQuantity("dna"), 3);
  // The removal comes before the reveal and carries the stock that is left, 4 - 1 = 3.
  EXPECT_EQ(w.emitter.calls, (std::vector<std::string>{"removed 0_1700000000 dna 3", "revealed 0_1700000000 x1"}));
}

TEST_F(SceneJobs, AFullSceneReceivesNoOneUntilAJobEnds) {
  FakeElement a, b, c, d;
  for (FakeElement* e : {&a, &b, &c}) scene->ReceiveSceneElement(*e);
  EXPECT_FALSE(scene->CanReceiveSceneElement());
  scene->ReceiveSceneElement(d);
  EXPECT_EQ(d.slot, nullptr);
  jobs.Tick(20);
  EXPECT_TRUE(scene->CanReceiveSceneElement());
}

TEST_F(SceneJobs, FinishingAllJobsPaysEveryWorkerAtOnceEvenBeforeArrival) {
  FakeElement walking, working;
  walking.arriveAtOnce = false;
  scene->ReceiveSceneElement(working);
  scene->ReceiveSceneElement(walking);
  scene->FinishAllJobs();
  EXPECT_EQ(working.clues.size(), 1u);
  EXPECT_EQ(walking.clues.size(), 1u);
  EXPECT_EQ(scene->Model().GetClueQuantity("dna"), 2);
  EXPECT_TRUE(scene->CanReceiveSceneElement());
  engine::LogCapture log;
  // The walker has already been paid, so its late arrival finds no job under its id and ends in
  // the log.
  static_cast<SceneController*>(scene)->Jobs()->OnArrivedAtSlot(walking.id);
  EXPECT_TRUE(log.Contains("is not registered"));
}

struct OfficeDuration : ::testing::Test {
  zones::testing::GameZoneWorld zones;
  testing::MapBonuses bonuses;
  BonusesScenesUseCases bonusUseCases{&bonuses};
  testing::SceneWorld w;
  struct Tutorials : zones::Secondary::ITutorialsSystem {
    bool IsAnyTutorialRunning() const override { return !active.empty(); }
    std::string ActiveTutorialId() const override { return active; }
    std::string active;
  } tutorials;
  zones::services::OfficeJobDurationService officeJobs{&tutorials, {}};
};

// The speed factor is 1 / (1 + bonus), so a bonus shortens only the scene's share and never the
// office's own 10: bonus 0 gives 10 * (1 + 1) = 20, bonus 1 gives 10 * 1.5 = 15, bonus 3 gives 10
// * 1.25 = 12.5.
TEST_F(OfficeDuration, ASceneJobTakesTheOfficeJobTimesOnePlusTheSceneSpeedFactor) {
  zones.statics.Add("office", "office").jobDuration = {10};
  auto* office = zones.Make<zones::domain::OfficeController>(zones.View("OFFICE", "office"), 1);
  ASSERT_NE(office, nullptr);
  office->InjectDependencies(nullptr, nullptr, nullptr, &zones.officeBonuses, &officeJobs);
  SceneJobDurationService service(&zones.core, &bonusUseCases);
  auto scene = w.Make("scene_1");
  EXPECT_FLOAT_EQ(service.GetJobDuration(*scene), 20);
  bonuses.values[{"scene_1", "PROCESSING_SPEED"}] = 1;
  EXPECT_FLOAT_EQ(service.GetJobDuration(*scene), 15);
  bonuses.values[{"scene_1", "PROCESSING_SPEED"}] = 3;
  EXPECT_FLOAT_EQ(service.GetJobDuration(*scene), 12.5f);
  bonuses.values.clear();
  // The configured "TUTORIAL-1" is the tutorial "TUTORIAL1".
  tutorials.active = "TUTORIAL1";
  // With the bonuses cleared the factor is 1 again, so 6 is 3 * (1 + 1): during this tutorial the
  // office job counts as 3 in place of 10.
  EXPECT_FLOAT_EQ(service.GetJobDuration(*scene), 6);
}

}  // namespace
}  // namespace zentaro::vexmoor::cases::scenes
