// The developer shortcuts, as a developer build (every test build is one) runs them.
#include <gtest/gtest.h>

#include "devtools/Shortcuts.h"
#include "game/root/GameSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/Keyboard.h"
#include "server/economy/Spins.h"

namespace zentaro::vexmoor::devtools {
namespace {

// The overrides do nothing, so the only game state the shortcut can see is what the base class
// keeps, which the test changes through Resume().
struct Root final : game::GameSystem {
  void Initialize() override {}
  game::GameTaskPtr Dispose() override { return nullptr; }
  void StartGame() override {}
  void Save(bool) override {}
  void Tick(float) override {}
  void OnDestroyed() override {}
};

// One spin whose claims the test answers.
struct Spins final : spins::ISpinsSystem, spins::ISpinController {
  bool available = true;
  // Each claim's failure callback is kept here uncalled, so a claim stays in flight until the test
  // calls it.
  std::vector<std::function<void()>> fails;
  int claims = 0;
  void Initialize() override {}
  void Dispose() override {}
  void Tick(float) override {}
  // One object plays both the system and its only spin; an id other than FREE_SPIN gets null.
  spins::ISpinController* GetSpin(const std::string& id) override { return id == "FREE_SPIN" ? this : nullptr; }
  // The success callback is dropped, so a claim here can end only by failing.
  void ClaimSpin(const std::string&, OnClaimed, std::function<void()> failCallback) override {
    ++claims;
    fails.push_back(std::move(failCallback));
  }
  spins::SpinsSystemPersistentData GeneratePersistenData() override { return {}; }
  void LoadPersistentData(const spins::SpinsSystemPersistentData*) override {}
  spins::SpinModel model{std::make_shared<spins::SpinStaticModel>(game::models::GameVexmoorSpinStaticModel{})};
  spins::ISpinModel& Model() override { return model; }
  bool IsAvailable() const override { return available; }
};

// Only a developer's key claims: nothing is claimed by itself, however long the spin waits.
TEST(ShortcutsSpinsUseCasesTest, OnlyTheDevelopersKeyClaimsTheSpinAndOneClaimAtATime) {
  ASSERT_TRUE(DeveloperBuild());
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  auto& object = scene.CreateObject("Shortcuts");
  Root& root = object.AddComponent<Root>();
  ShortcutsSpinsUseCases& shortcut = object.AddComponent<ShortcutsSpinsUseCases>();
  Spins spins;
  // Must be the id that GetSpin above answers to, or the shortcut would be handed null.
  shortcut._spinId = "FREE_SPIN";
  shortcut.InjectDependencies(&spins, &root);
  engine::input::Keyboard& keys = engine::input::Keyboard::Default();
  // Down and up go into separate input frames with a step after each, so the key is released again
  // before the next press.
  auto press = [&] {
    keys.BeginFrame();
    keys.InjectKeyDown(ShortcutsSpinsUseCases::kKey);
    engine.Step(1.0f);
    keys.BeginFrame();
    keys.InjectKeyUp(ShortcutsSpinsUseCases::kKey);
    engine.Step(1.0f);
  };

  press();
  EXPECT_EQ(spins.claims, 0) << "not before the game plays";
  // The key, the spin and the shortcut are as they were for the first press; only this call
  // separates the refused press from the claimed one.
  root.Resume();
  for (int i = 0; i < 30; ++i) engine.Step(1.0f);
  EXPECT_EQ(spins.claims, 0) << "an available spin waits for the key";
  press();
  EXPECT_EQ(spins.claims, 1);
  // The first claim's callback has not been called yet, so this press must leave the count at 1.
  press();
  EXPECT_EQ(spins.claims, 1) << "one claim in flight";
  // Fails the one claim made so far, which frees the shortcut to claim again.
  spins.fails.back()();
  press();
  EXPECT_EQ(spins.claims, 2) << "after a refusal the key claims again";
}

}  // namespace
}  // namespace zentaro::vexmoor::devtools
