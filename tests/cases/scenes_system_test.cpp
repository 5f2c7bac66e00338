/*
 * Checks the registry of scenes from creation to disposal: spawning views on the bureau's places,
 * saving and loading, and the ids given to new scenes. Creating a scene only registers it; a view
 * and a place come with SpawnSceneById and go with DespawnSceneById, while the scene itself stays
 * until it is removed. Saved records are loaded into a registry that already has its static
 * definitions, and a record that cannot be used is left out without stopping the load. Ids have
 * the form counter_timestamp, and the tests run at timestamp 1700000000.
 */
#include <gtest/gtest.h>

#include "cases/CasesInstallers.h"
#include "cases/clues/Clues.h"
#include "cases/scenes/SceneServices.h"
#include "game/root/DynamicIds.h"
#include "kernel/json/Json.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/RenderState.h"
#include "platform/scene/SceneManager.h"
#include "tests/cases/SceneFakes.h"

namespace zentaro::vexmoor::cases::scenes {
namespace {

struct ScenesWorld : ::testing::Test, testing::ScenesRegistryWorld {};

// The bureau's positions are found in the hierarchy as it is: added after a search that
// found none, and gone once destroyed.
TEST(SceneViewService, FindsTheBureausPositionsAsTheHierarchyHasThem) {
  engine::Engine engine;
  SceneViewService service(&engine.Scenes());
  engine::Scene& bureau = engine.Scenes().CreateScene("Bureau");
  engine::GameObject& root = bureau.CreateObject("Bureau");
  // Asked twice on purpose: a search that found nothing must not be remembered, or the component
  // added next would stay unseen.
  EXPECT_EQ(service.GetScenePositions(), nullptr);
  EXPECT_EQ(service.GetScenePositions(), nullptr);
  auto& positions = root.CreateChild("Positions").AddComponent<ScenePositions>();
  EXPECT_EQ(service.GetScenePositions(), &positions);
  root.FindChild("Positions")->Destroy();
  // One frame passes between the destruction and the next search, so the check is about the
  // hierarchy after that frame.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(service.GetScenePositions(), nullptr);
}

TEST_F(ScenesWorld, AFifthSceneFindsNoPlaceAndAReleasedPlaceIsTakenAgain) {
  MakeBureau(4);
  std::vector<std::string> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(scenes->CreateScene("SCENE_01")->Model().Id());
  engine::LogCapture log;
  for (const auto& id : ids) scenes->SpawnSceneById(id);
  // Only the fifth spawn fails. It logs once and leaves the scene registered without a view, so it
  // can be spawned again later.
  EXPECT_EQ(log.Count("Tried to spawn view with no position assigned"), 1u);
  for (int i = 0; i < 4; ++i) EXPECT_NE(scenes->Find(ids[i])->View(), nullptr) << i;
  EXPECT_EQ(scenes->Find(ids[4])->View(), nullptr);
  EXPECT_TRUE(scenes->IsScenePositionOccupied(1));

  scenes->DespawnSceneById(ids[1]);
  EXPECT_FALSE(scenes->IsScenePositionOccupied(1));
  EXPECT_EQ(positions->PositionData()[1].sceneId, "");
  scenes->SpawnSceneById(ids[4]);
  // Place 1 is the only free one, so the scene that found none before gets exactly that place, and
  // the position data names its new holder.
  EXPECT_EQ(scenes->Find(ids[4])->Position(), positions->Positions()[1]);
  EXPECT_EQ(positions->PositionData()[1].sceneId, ids[4]);
}

TEST_F(ScenesWorld, ASpawnedViewShowsOnePropPerHeldTypeAndItsPanel) {
  MakeBureau(1);
  ISceneController* scene = scenes->CreateScene("SCENE_01");
  scene->AddClue("dna", 2);
  scene->AddClue("fingerprint", 1);
  scene->AssignDetective(4);
  scene->AssignDetective(5);
  scenes->SpawnSceneById(scene->Model().Id());
  auto* view = dynamic_cast<SceneView*>(scene->View());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Id(), scene->Model().Id());
  // Counts the active props of a type, because a view also has props that are switched off.
  auto shown = [&](const std::string& type) {
    int n = 0;
    for (engine::GameObject* prop : view->CluePropsOf(type)) n += prop->ActiveSelf() ? 1 : 0;
    return n;
  };
  // Two dna clues still show one prop: props stand for types held, not for quantities. The view
  // has at least two dna props, so the 1 is not just a lack of props.
  EXPECT_EQ(shown("dna"), 1);
  EXPECT_EQ(shown("fingerprint"), 1);
  EXPECT_EQ(shown("ballistic"), 0);
  EXPECT_GE(view->CluePropsOf("dna").size(), 2u);

  SceneInfoView* panel = view->sceneInfoView.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DetectiveCountText(), "x2");
  ASSERT_GE(panel->ShownIcons().size(), 3u);
  EXPECT_EQ(panel->ShownIcons()[0]->name, "icon_scene_dna");
  EXPECT_EQ(panel->ShownIcons()[1]->name, "icon_scene_fingerprint");
  // Two types fill two icons; the third has no icon and its image is switched off.
  EXPECT_EQ(panel->ShownIcons()[2], nullptr);
  EXPECT_FALSE(panel->clueImages[2]->ActiveSelf());

  // Spawning again while it holds a place changes nothing.
  engine::GameObject* place = scene->Position();
  scenes->SpawnSceneById(scene->Model().Id());
  EXPECT_EQ(scene->Position(), place);
  EXPECT_EQ(scene->View(), view);
}

TEST_F(ScenesWorld, TheSavedRecordKeepsIdsOrderAndWeightsThroughALoad) {
  ISceneController* scene = scenes->CreateScene("SCENE_02");
  scene->AddClue("dna", 2);
  scene->AddClue("trace", 1);
  scenes->CreateScene("SCENE_01");
  core::json::WriteContext ctx;
  const std::string text = core::json::WriteValue(scenes->GeneratePersistentData(), ctx).dump();
  // The text is compared character by character, so the order of the keys and fields is part of
  // the saved format. The first 160 characters reach into the second clue of the first scene.
  EXPECT_EQ(text.substr(0, 160),
            std::string(R"({"scenes":{"0_1700000000":{"id":"0_1700000000","staticId":"SCENE_02","clues":{"dna":)"
                        R"({"clueType":"dna","weight":3,"quantity":2},"trace":{"clueType":"trace","weight":1,"qua)")
                .substr(0, 160));

  // Changed between saving and loading, so a load that took weights from the settings would show.
  // The saved 3 and 1 give 3 / 4 = 0.75 below; a dna weight of 50 would give 50 / 51.
  w.settings.weights = {{"dna", 50}};
  ScenesSystemPersistentData record;
  core::json::ReadText(text, record);
  ScenesSystem loaded(*factory, &positionsService);
  loaded.Initialize();
  loaded.LoadPersistendData(record);
  ISceneController* first = loaded.FindFirst([](const ISceneController&) { return true; });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Model().Id(), "0_1700000000");
  EXPECT_EQ(first->Model().StaticModel().Id(), "SCENE_02");
  EXPECT_EQ(first->Model().StaticModel().VisualSuffix(), "apartment");
  EXPECT_EQ(first->GetClueTypes(), (std::vector<std::string>{"dna", "trace"}));
  EXPECT_FLOAT_EQ(first->GetProbabilityClueType("dna"), 0.75f);
  EXPECT_EQ(loaded.FindScenes(nullptr).size(), 2u);
}

TEST_F(ScenesWorld, BadSavedRecordsAreSkippedOrKeepTheFirst) {
  ScenesSystemPersistentData record;
  // Three faults in one save: an entry with quantity 0, a second record with the id "a" under
  // another key, and a static id that has no definition. The id field decides what is a duplicate,
  // not the key of the map.
  core::json::ReadText(R"({"scenes":{
      "a":{"id":"a","staticId":"SCENE_01","clues":{"dna":{"clueType":"dna","weight":3,"quantity":0},
                                                   "fingerprint":{"clueType":"fingerprint","weight":1,"quantity":2}}},
      "b":{"id":"a","staticId":"SCENE_02","clues":{}},
      "c":{"id":"c","staticId":"GONE","clues":{}}}})",
                       record);
  engine::LogCapture log;
  scenes->LoadPersistendData(record);
  EXPECT_TRUE(log.Contains("Couldn't find VexmoorGameSceneStaticModel for id GONE"));
  ASSERT_EQ(scenes->FindScenes(nullptr).size(), 1u);
  ISceneController* a = scenes->Find("a");
  EXPECT_EQ(a->Model().StaticModel().Id(), "SCENE_01");
  // The emptied entry counts as absent: no list place, no weight, never drawn.
  EXPECT_EQ(a->GetClueTypes(), std::vector<std::string>{"fingerprint"});
  // Had the emptied dna entry kept its weight, this would be 1 / (1 + 3) = 0.25.
  EXPECT_FLOAT_EQ(a->GetProbabilityClueType("fingerprint"), 1.0f);
}

// The next run starts in the server second of the last save: the ids the load brings back
// reach the game's ids, which hand out only others, to scenes and clues alike.
TEST_F(ScenesWorld, AfterARestartInTheSameServerSecondNewScenesAndCluesGetIdsTheSaveDoesNotHold) {
  // With the time standing still, the second half of an id is the same as in the save and only the
  // counter can keep ids apart.
  struct SameSecond : game::ITimestampService {
    int64_t GetTimestamp() override { return 1'700'000'000; }
  } clock;
  container.Bind<game::ITimestampService>().FromInstance(&clock);
  container.Bind<game::IDynamicIdsSystem>().To<game::DynamicIdsSystem>();
  container.Install<cases::CasesModuleInstaller>();
  container.Install<clues::CluesModuleInstaller>();
  // Scenes and clues must draw from one source. With a counter of its own, a clue could get an id
  // that a scene already holds.
  auto* ids = container.TryResolve<Secondary::IDynamicIdsSystem>();
  ASSERT_NE(ids, nullptr) << "the cases module takes its ids from the game";
  SceneControllerFactory gameIds(&w.statics, &container, ids);
  ScenesSystem registry(gameIds, &positionsService);
  registry.Initialize();
  ScenesSystemPersistentData saved;
  core::json::ReadText(R"({"scenes":{"0_1700000000":{"id":"0_1700000000","staticId":"SCENE_01","clues":{}},
                                     "2_1700000000":{"id":"2_1700000000","staticId":"SCENE_02","clues":{}}}})",
                       saved);
  // The scenes bring back counters 0 and 2, and the clue loaded after them brings 1. The lower
  // number must not pull the counter back, so the next free one is 3.
  registry.LoadPersistendData(saved);
  auto* clueRegistry = container.Resolve<clues::ICluesSystem>();
  ASSERT_NE(clueRegistry, nullptr);
  clueRegistry->Initialize();
  clues::CluesSystemPersistentData savedClues;
  core::json::ReadText(R"({"currentClues":{"1_1700000000":{"id":"1_1700000000","type":"dna","state":"FOUND"}}})",
                       savedClues);
  clueRegistry->LoadPersistentData(savedClues);

  ISceneController* fresh = registry.CreateScene("SCENE_01");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Model().Id(), "3_1700000000");
  clues::IClueController* clue = clueRegistry->CreateClue("trace");
  ASSERT_NE(clue, nullptr);
  // The clue continues after the new scene's 3, which shows that both modules count together.
  EXPECT_EQ(clue->Model().Id(), "4_1700000000");
  EXPECT_EQ(registry.FindScenes(nullptr).size(), 3u);
}

TEST_F(ScenesWorld, TwoScenesOfOneStaticIdAreIndependentAndRemovedScenesAreGone) {
  ISceneController* a = scenes->CreateScene("SCENE_01");
  ISceneController* b = scenes->CreateScene("SCENE_01");
  EXPECT_NE(a->Model().Id(), b->Model().Id());
  a->AddClue("dna", 1);
  EXPECT_EQ(b->Model().GetClueQuantity("dna"), 0);
  engine::LogCapture log;
  EXPECT_EQ(scenes->CreateScene("NOPE"), nullptr);
  EXPECT_TRUE(log.Contains("Failed to create scene controller with static NOPE"));
  // Copied because the scene is gone after RemoveScene, and the id is still needed to look for it.
  const std::string id = a->Model().Id();
  scenes->RemoveScene(id);
  EXPECT_EQ(scenes->Find(id), nullptr);
  scenes->RemoveScene("unknown");
  // Disposal empties the registry and also closes it: a static id that worked before now creates
  // nothing.
  scenes->Dispose();
  EXPECT_EQ(scenes->FindFirst(nullptr), nullptr);
  EXPECT_EQ(scenes->CreateScene("SCENE_01"), nullptr);
}

}  // namespace
}  // namespace zentaro::vexmoor::cases::scenes
