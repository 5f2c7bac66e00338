// Inspectors on case scenes: the figure at the scene's inspector point, the scene's bonus by
// the inspector's kind and level, and the record of who stands where.
#include <gtest/gtest.h>

#include <map>

#include "cases/inspectors/Inspectors.h"
#include "cases/scenes/SceneServices.h"
#include "platform/log/Log.h"
#include "tests/cases/InspectorFakes.h"

namespace zentaro::vexmoor::cases::inspectors {
namespace {

// The scene is prepared afresh for each test, so sceneId is valid and the bonuses start without
// any inspector's share.
struct InspectorWorld : ::testing::Test, InspectorsWorld {
  void SetUp() override { PrepareScene(); }
};

TEST_F(InspectorWorld, AClueInspectorStandsAtTheInspectorPointAndRaisesItsClueWhileThere) {
  auto inspector = Make("INSPECTOR_DNA", "DNA_CLUE", 1);
  inspector->AssignScene(sceneId);
  EXPECT_FLOAT_EQ(Bonus("DOUBLE_DNA"), 0.25f);
  // The null check turns a missing inspector into a failed comparison instead of a crash.
  EXPECT_EQ(Scene().Inspector() ? Scene().Inspector()->Id() : "", "INSPECTOR_DNA");
  ASSERT_EQ(figures.live.size(), 1u);
  ASSERT_NE(Scene().View(), nullptr);
  EXPECT_EQ(figures.live[0]->position, Scene().View()->InspectorPoint()->GetTransform().Position());
  EXPECT_EQ(ui.calls.back(), "inspector INSPECTOR_DNA " + sceneId);

  inspector->RemoveFromScene();
  EXPECT_FLOAT_EQ(Bonus("DOUBLE_DNA"), 0.0f);
  EXPECT_EQ(Scene().Inspector(), nullptr);
  EXPECT_TRUE(figures.live.empty());
  EXPECT_FALSE(inspector->Model().HasAssociatedScene());
  // By now the model has let go of its scene, so the id for this call has to be taken before the
  // association is cleared.
  EXPECT_EQ(ui.calls.back(), "inspector INSPECTOR_DNA " + sceneId) << "the scene it left is named";
}

// The figure lives in the bureau's scene, which can go first (a restart, the game's end): the
// inspector then has no figure, and going itself it touches nothing of the scene.
TEST_F(InspectorWorld, AnInspectorWhoseFigureWentWithItsSceneHasNoFigureAndGoesWithoutTouchingIt) {
  engine::Scene& bureau = engine.Scenes().CreateScene("Figures");
  InspectorViewService views({"People/Visuals", "inspector"}, &bureau.CreateObject("Inspectors"));
  // Uses the real view service in place of the fake figures, so the figure is an object under the
  // "Figures" scene and goes when that scene is unloaded.
  auto inspector = Make("INSPECTOR_DNA", "DNA_CLUE", 1, &views);
  inspector->AssignScene(sceneId);
  ASSERT_NE(inspector->View(), nullptr) << "the figure stands at the scene";
  ASSERT_TRUE(engine.Scenes().UnloadScene(bureau));
  engine.Step(0.1f);
  EXPECT_EQ(inspector->View(), nullptr);
  inspector->RemoveFromScene();
  // Destroys the inspector here, while the view service still exists and the figure's scene does
  // not, so its destructor is covered by the test too.
  inspector.reset();
}

// Takes each kind through placing, a level gain and removal. The bonus goes 0.25, 0.5, 0, so a
// refresh has to replace the old share: adding the new one on top would give 0.75.
TEST_F(InspectorWorld, EachKindRaisesItsOwnKeyAndALevelGainRefreshesToTheNewBonusExactly) {
  struct Row {
    const char* type;
    const char* key;
  };
  const Row rows[] = {{"TIME_REDUCTION", "PROCESSING_SPEED"},
                      {"DOUBLE_CLUE_CHANCE", "DOUBLE_CLUE"},
                      {"FINGERPRINT_CLUE", "DOUBLE_FINGERPRINT"},
                      {"BALLISTIC_CLUE", "DOUBLE_BALLISTIC"},
                      {"DETECTIVE_SPEED", "DETECTIVE_SPEED"}};
  for (const Row& row : rows) {
    bonuses.values.clear();
    auto inspector = Make(std::string("I_") + row.type, row.type, 1);
    inspector->AssignScene(sceneId);
    EXPECT_FLOAT_EQ(Bonus(row.key), 0.25f) << row.type;
    // The level changes only in the stored record, and the inspector does not notice until
    // RefreshBonuses is called.
    state.records["TE_I_" + std::string(row.type)].level = 2;
    inspector->RefreshBonuses();
    EXPECT_FLOAT_EQ(Bonus(row.key), 0.5f) << row.type;
    inspector->RemoveFromScene();
    // Removal has to take off the amount last added, the 0.5 of level 2, for the sum to return to
    // zero.
    EXPECT_FLOAT_EQ(Bonus(row.key), 0.0f) << row.type;
  }
  engine::LogCapture log;
  // The type names are matched exactly, so this spelling is not recognised. It is logged and the
  // inspector becomes a TIME_REDUCTION one.
  auto odd = Make("ODD", "Time_Reduction", 0);
  EXPECT_TRUE(log.Contains("Couldn't parse inspector type Time_Reduction"));
  EXPECT_EQ(odd->Model().StaticModel().Type(), eInspectorType::TIME_REDUCTION);
  // Level 0 gives no bonus, and a level past the end of the table keeps the last value: level 7
  // gives the same 0.75 as level 3.
  const std::pair<int32_t, float> levels[] = {{0, 0.0f}, {1, 0.25f}, {3, 0.75f}, {7, 0.75f}};
  for (auto [level, bonus] : levels) EXPECT_FLOAT_EQ(odd->Model().StaticModel().GetBonusForLevel(level), bonus);
}

TEST_F(InspectorWorld, OnlyPlacedInspectorsAreSavedAndALoadPutsThemBackWithTheirBonus) {
  ListedInspectors listed;
  listed.made.push_back(Make("A", "DNA_CLUE", 2));
  listed.made.push_back(Make("B", "DOUBLE_CLUE_CHANCE", 1));
  InspectorsSystem system(&listed);
  system.Initialize();
  system.FindInspectorById("A")->AssignScene(sceneId);
  core::json::WriteContext ctx;
  const std::string text = core::json::WriteValue(system.GeneratePersistentData(), ctx).dump();
  // B was never placed and is left out of the saved text, though the system still knows it and its
  // type.
  EXPECT_EQ(text, R"({"inspectors":[{"id":"A","sceneId":")" + sceneId + R"("}]})");
  EXPECT_EQ(system.GetInspectorType("B"), eInspectorType::DOUBLE_CLUE_CHANCE);
  EXPECT_EQ(system.GetInspectorType("C"), std::nullopt);

  // The scene wrapper takes it off when the stage's scenes go.
  system.RemoveInspectorFromScene("A");
  EXPECT_FLOAT_EQ(Bonus("DOUBLE_DNA"), 0.0f);
  InspectorsSystemPersistentData saved;
  // GONE is an inspector the system does not have, and the load must pass over it and still place
  // A.
  core::json::ReadText(R"({"inspectors":[{"id":"A","sceneId":")" + sceneId + R"("},{"id":"GONE","sceneId":"x"}]})",
                       saved);
  system.LoadPersistentData(saved);
  // The bonus was back at zero before the load, so 0.5 is exactly one share for level 2. The bonus
  // is not part of the saved text.
  EXPECT_FLOAT_EQ(Bonus("DOUBLE_DNA"), 0.5f) << "bonuses are added anew at the current level";
  EXPECT_EQ(Scene().Inspector()->Id(), "A");
  // Removes the figures while the inspectors and their fakes are still alive.
  system.Dispose();
  EXPECT_TRUE(figures.live.empty());
}

// Saved on a scene the load no longer has: the inspector comes back free, says so, and can be
// placed again.
TEST_F(InspectorWorld, AnInspectorSavedOnAGoneSceneIsUnassignedAtLoad) {
  ListedInspectors listed;
  listed.made.push_back(Make("A", "DNA_CLUE", 2));
  InspectorsSystem system(&listed);
  system.Initialize();
  InspectorsSystemPersistentData saved;
  core::json::ReadText(R"({"inspectors":[{"id":"A","sceneId":"9_1600000000"}]})", saved);
  engine::LogCapture log;
  // The scene is looked up before anything is done with it, so no figure is made, no UI call goes
  // out, and the association is cleared.
  system.LoadPersistentData(saved);
  InspectorController* a = system.FindInspectorById("A");
  EXPECT_FALSE(a->Model().HasAssociatedScene());
  EXPECT_EQ(a->View(), nullptr);
  EXPECT_TRUE(log.Contains("#Inspectors# Inspector A was saved on the scene 9_1600000000, which no longer exists"));
  EXPECT_TRUE(ui.calls.empty());
  core::json::WriteContext ctx;
  // Saving again writes no entry for A, so the dead scene id does not return with the next load.
  EXPECT_EQ(core::json::WriteValue(system.GeneratePersistentData(), ctx).dump(), R"({"inspectors":[]})");
  a->AssignScene(sceneId);
  EXPECT_EQ(Scene().Inspector()->Id(), "A");
  system.Dispose();
}

}  // namespace
}  // namespace zentaro::vexmoor::cases::inspectors
