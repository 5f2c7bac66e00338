#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/RenderState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  Animator& animator = engine.Scenes().CreateScene("Main").CreateObject("person").AddComponent<Animator>();
};

// A reset trigger's place is reused by the next one set: whatever the names (short, or past
// a string's inline room), the set holds exactly what was set and not reset.
TEST_F(AnimatorTest, TriggersSwappedAllDayHoldOnlyWhatIsSet) {
  const std::string walk = "WALK_TO_THE_FAR_SIDE_OF_THE_BUREAU";
  for (int day = 0; day < 3; ++day) {
    animator.ResetTrigger("Idle");
    animator.SetTrigger(walk);
    EXPECT_EQ(animator.Triggers(), (std::set<std::string>{walk}));
    animator.ResetTrigger(walk);
    animator.SetTrigger("Idle");
    EXPECT_EQ(animator.Triggers(), (std::set<std::string>{"Idle"}));
  }
  animator.ResetTrigger("never set");
  animator.SetTrigger("Idle");  // already set: still one
  animator.SetTrigger("Talk");
  EXPECT_EQ(animator.Triggers(), (std::set<std::string>{"Idle", "Talk"}));
  EXPECT_TRUE(animator.IsTriggerSet("Talk"));
  EXPECT_EQ(animator.LastTrigger(), "Talk");
}

struct Teller : AnimatorStateBehaviour {
  Teller(std::vector<std::string>& journal, std::string name, std::string plays = {})
      : journal(journal), name(std::move(name)), plays(std::move(plays)) {}
  void OnStateEnter(Animator& animator, const std::string& state, int) override {
    journal.push_back(name + ":" + state);
    if (!plays.empty()) animator.Play(plays);
  }
  std::vector<std::string>& journal;
  std::string name, plays;
};

// Entering a state from a behaviour of another tells the inner state's behaviours and then
// the outer state's remaining ones, each once.
TEST_F(AnimatorTest, AStateEnteredFromABehaviourTellsEveryoneOnce) {
  std::vector<std::string> journal;
  animator.AddStateBehaviour("Work", std::make_unique<Teller>(journal, "first", "Celebrate"));
  animator.AddStateBehaviour("Work", std::make_unique<Teller>(journal, "second"));
  animator.AddStateBehaviour("Celebrate", std::make_unique<Teller>(journal, "party"));
  animator.Play("Work");
  EXPECT_EQ(journal, (std::vector<std::string>{"first:Work", "party:Celebrate", "second:Work"}));
  EXPECT_EQ(animator.CurrentState(), "Celebrate");
  journal.clear();
  animator.Play("Celebrate");
  EXPECT_EQ(journal, (std::vector<std::string>{"party:Celebrate"}));
}

}  // namespace
}  // namespace engine
