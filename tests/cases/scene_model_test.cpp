/*
 * Checks the clue stock of one scene and what is decided from it: the chance shown for a type, the
 * weighted draw, double clues, and who may be assigned. A clue takes its weight from the settings
 * when its type is first added, so tests that need other weights change the settings before
 * AddClue. Random numbers are queued in the fake world and used up in order, which lets a test
 * choose the result of a draw. Bonuses reach the scene through string keys built from the scene's
 * id and a bonus name.
 */
#include <gtest/gtest.h>

#include "kernel/json/Json.h"
#include "tests/cases/SceneFakes.h"

namespace zentaro::vexmoor::cases::scenes {
namespace {

using testing::SceneWorld;

struct SceneTest : ::testing::Test {
  SceneWorld world;
  // Made from world, so it is declared after it and destroyed before it.
  std::unique_ptr<SceneController> scene = world.Make();
  SceneModel& model() { return scene->MutableModel(); }
};

TEST_F(SceneTest, ProbabilitiesFollowTheWeightsAndTheDrawWalksThemInOrder) {
  scene->AddClue("dna", 5);          // weight 3
  scene->AddClue("fingerprint", 2);  // weight 1
  EXPECT_FLOAT_EQ(scene->GetProbabilityClueType("dna"), 0.75f);
  EXPECT_FLOAT_EQ(scene->GetProbabilityClueType("fingerprint"), 0.25f);
  EXPECT_FLOAT_EQ(scene->GetProbabilityClueType("trace"), 0.0f);
  // r in [0, 4): 0, 1, 2 fall on dna, 3 on fingerprint.
  world.random.ints = {0, 2, 3};
  EXPECT_EQ(model().CalculateRandomClue(), "dna");
  EXPECT_EQ(model().CalculateRandomClue(), "dna");
  EXPECT_EQ(model().CalculateRandomClue(), "fingerprint");
  EXPECT_EQ(world.random.ranges.back(), std::make_pair(0, 4));
}

// A negative weight (a hand-edited save, a bad setting) counts as 0 in the draw as in the
// chance shown: the other entries are drawn as shown and their stock runs down.
TEST_F(SceneTest, ANegativeWeightIsNeverDrawnAndTheOthersAreDrawnAsShown) {
  world.settings.weights = {{"dna", -5}, {"fingerprint", 1}, {"trace", 2}};
  scene->AddClue("dna", 3);
  scene->AddClue("fingerprint", 2);
  scene->AddClue("trace", 2);
  EXPECT_FLOAT_EQ(scene->GetProbabilityClueType("dna"), 0.0f);
  EXPECT_FLOAT_EQ(scene->GetProbabilityClueType("fingerprint"), 1.0f / 3.0f);
  // r in [0, 3): 0 falls on fingerprint, 1 and 2 on trace.
  world.random.ints = {0, 1, 2, 0};
  EXPECT_EQ(model().PopRandomClue(), "fingerprint");
  EXPECT_EQ(model().PopRandomClue(), "trace");
  EXPECT_EQ(model().PopRandomClue(), "trace");
  // The second trace clue took the entry away, which leaves fingerprint alone with a total weight
  // of 1. The last queued 0 is then the only value the range [0, 1) allows.
  EXPECT_EQ(model().GetClueQuantity("trace"), 0);
  EXPECT_EQ(model().PopRandomClue(), "fingerprint");
  EXPECT_EQ(model().GetClueQuantity("fingerprint"), 0);
  EXPECT_EQ(model().GetClueQuantity("dna"), 3);
}

TEST_F(SceneTest, WithoutWeightTheDrawGivesTraceAndTraceIsCertain) {
  world.settings.weights.clear();
  scene->AddClue("dna", 5);
  // A stock of five does not help a type whose weight is 0: with nothing to draw from, trace is
  // the fallback, and the chances shown agree with that.
  EXPECT_EQ(model().CalculateRandomClue(), "trace");
  EXPECT_FLOAT_EQ(scene->GetProbabilityClueType("trace"), 1.0f);
  EXPECT_FLOAT_EQ(scene->GetProbabilityClueType("dna"), 0.0f);
}

TEST_F(SceneTest, AnEmptySceneListsTraceAndAJobHandsOutOneTraceWithoutChangingStock) {
  EXPECT_EQ(scene->GetClueTypes(), std::vector<std::string>{"trace"});
  EXPECT_EQ(scene->GetCluesToAssign(), std::vector<std::string>{"trace"});
  // The event is sent although nothing was in stock, with 0 as the quantity left.
  EXPECT_EQ(world.emitter.calls.back(), "removed scene_1 trace 0");
  EXPECT_TRUE(model().GetClues().empty());
}

TEST_F(SceneTest, AddingNothingMakesNoEntryAndRepeatedAddsKeepTheFirstWeight) {
  scene->AddClue("ballistic", 0);
  EXPECT_EQ(scene->GetClueTypes(), std::vector<std::string>{"trace"});
  scene->AddClue("dna", 2);
  // The entry already exists with weight 3, so the new setting must not reach it. The quantities
  // still add up: 2 + 3 + 0 = 5.
  world.settings.weights["dna"] = 9;
  scene->AddClue("dna", 3);
  scene->AddClue("dna", 0);
  ASSERT_EQ(model().GetClues().size(), 1u);
  EXPECT_EQ(model().GetClueQuantity("dna"), 5);
  EXPECT_EQ(model().GetClueWeight("dna"), 3);
}

TEST_F(SceneTest, RemovingClearsEmptiedEntries) {
  scene->AddClue("dna", 2);
  // Removal is all or nothing: asking for 3 of 2 fails and leaves both in place.
  EXPECT_FALSE(model().RemoveClue("dna", 3));
  EXPECT_EQ(model().GetClueQuantity("dna"), 2);
  EXPECT_TRUE(model().RemoveClue("dna", 2));
  // The model itself lists nothing once it is empty; the trace shown for an empty scene is added
  // by the controller's GetClueTypes.
  EXPECT_TRUE(model().GetClueTypes().empty());
  EXPECT_FALSE(model().RemoveClue("fingerprint", 1));
}

struct DoubleClueCase {
  int quantity;
  float chance;
  float draw;
  size_t expected;
};

// The draw must be strictly below the chance, so a draw of 0 fails against chance 0 and a draw of
// 1 fails against chance 1. A single clue in stock is never doubled, however high the chance.
TEST_F(SceneTest, DoubleCluesNeedTwoInStockAndADrawBelowTheChance) {
  const DoubleClueCase cases[] = {
      {1, 5.0f, 0.0f, 1}, {2, 0.0f, 0.0f, 1}, {2, 1.0f, 0.5f, 2}, {2, 1.0f, 1.0f, 1}, {3, 0.6f, 0.59f, 2},
  };
  for (const DoubleClueCase& c : cases) {
    SceneWorld w;
    auto s = w.Make();
    s->AddClue("dna", c.quantity);
    // Half of the chance on the type's own key, half on the general one.
    w.bonuses.values[{"scene_1", "DOUBLE_DNA"}] = c.chance / 2;
    // Both halves are needed for the last case: 0.3 + 0.3 = 0.6 lies above the draw of 0.59, while
    // either half alone lies below it.
    w.bonuses.values[{"scene_1", "DOUBLE_CLUE"}] = c.chance / 2;
    w.random.floats = {c.draw};
    auto clues = s->GetCluesToAssign();
    EXPECT_EQ(clues.size(), c.expected) << "quantity " << c.quantity << " chance " << c.chance << " draw " << c.draw;
    EXPECT_EQ(s->MutableModel().GetClueQuantity("dna"), c.quantity - static_cast<int>(c.expected));
  }
}

// Serves as the inspector and as the system that is asked for its type. Only the id INSPECTOR_DNA
// has a type, so changing id makes an inspector without a preference.
struct PrefersDna : inspectors::IInspectorsSystem, ISceneInspector {
  std::optional<inspectors::eInspectorType> GetInspectorType(const std::string& id) override {
    return id == "INSPECTOR_DNA" ? std::optional(inspectors::eInspectorType::DNA_CLUE) : std::nullopt;
  }
  void RemoveInspectorFromScene(const std::string&) override {}
  const std::string& Id() const override { return id; }
  void MoveToPosition(engine::Vector3, engine::Quaternion) override {}
  std::string id = "INSPECTOR_DNA";
};

TEST_F(SceneTest, TheInspectorsTypeWinsWhileTheSceneHoldsIt) {
  PrefersDna inspector;
  SceneCluesService service(&world.bonusUseCases, &inspector, &world.random);
  scene->AddClue("fingerprint", 3);
  scene->AssignInspector(&inspector);
  // The scene holds no dna yet, so the preference cannot be met and the weighted draw decides.
  world.random.ints = {0};
  EXPECT_EQ(service.CalculateCluesToGive(*scene), std::vector<std::string>{"fingerprint"});
  scene->AddClue("dna", 1);
  world.random.ints = {3};  // would draw fingerprint
  EXPECT_EQ(service.CalculateCluesToGive(*scene), std::vector<std::string>{"dna"});
}

TEST_F(SceneTest, DetectivesUpToTheMaximumAndInspectorsOneAtATime) {
  EXPECT_TRUE(scene->AssignDetective(1));
  EXPECT_TRUE(scene->AssignDetective(2));
  EXPECT_FALSE(scene->AssignDetective(3));
  EXPECT_EQ(scene->AssignedDetectivesCount(), 2);
  // Detective 7 was never assigned; unassigning it must leave the others as they are.
  scene->UnassignDetective(7);
  scene->UnassignDetective(1);
  EXPECT_EQ(model().AssignedDetectives(), std::vector<int32_t>{2});

  PrefersDna first, second;
  second.id = "OTHER";
  scene->AssignInspector(&first);
  // The place is taken, so the second inspector is ignored and does not replace the first.
  // Unassigning by the second one's id has no effect either.
  scene->AssignInspector(&second);
  EXPECT_EQ(scene->Inspector(), &first);
  scene->UnassignInspector("OTHER");
  EXPECT_TRUE(scene->HasInspectorAssigned());
  scene->UnassignInspector("INSPECTOR_DNA");
  EXPECT_FALSE(scene->HasInspectorAssigned());
}

TEST(SceneBonusesTest, DoubleChanceAddsTheGeneralKeyAndTheSpeedMultiplierDivides) {
  SceneWorld world;
  auto scene = world.Make();
  world.bonusUseCases.AddDoubleClueBonus(*scene, 0.2f);
  world.bonusUseCases.AddDoubleClueTypeBonus(*scene, 0.3f, "dna");
  EXPECT_FLOAT_EQ(world.bonusUseCases.GetDoubleClueTypeBonus(*scene, "dna"), 0.5f);
  EXPECT_FLOAT_EQ(world.bonusUseCases.GetDoubleClueTypeBonus(*scene, "fingerprint"), 0.2f);
  EXPECT_FLOAT_EQ(world.bonusUseCases.GetProcessTimeBonusMultiplier(*scene), 1.0f);
  world.bonusUseCases.AddProcessTimeBonus(*scene, 0.5f);
  // The multiplier is 1 / (1 + 0.5) = 2/3, so a bonus of 0.5 takes a third off the time.
  EXPECT_FLOAT_EQ(world.bonusUseCases.GetProcessTimeBonusMultiplier(*scene), 2.0f / 3.0f);
  EXPECT_EQ(BonusesScenesUseCases::GetDoubleClueTypeFormatted("ballistic"), "DOUBLE_BALLISTIC");
}

}  // namespace
}  // namespace zentaro::vexmoor::cases::scenes
