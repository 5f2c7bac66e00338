// World alerts: the registry by kind and owner, the clue marker, the zone markers' use cases
// and the pools.
#include <gtest/gtest.h>

#include "tests/support/LogLines.h"

#include <string>
#include <vector>

#include "people/game/alerts/Alerts.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"

namespace zentaro::vexmoor::alerts {
namespace {

using ::vexmoor::testing::LogLines;

// Two real pools with small hand-built markers stand behind the alert system. The constructor
// binds both pools before Initialize, and tests then work through the system or through the clue
// use cases on top of it.
class AlertsTest : public ::testing::Test {
 protected:
  AlertsTest() {
    auto make = [](engine::GameObject& under) {
      engine::GameObject& marker = under.CreateChild("ClueAlert");
      auto& alert = marker.AddComponent<ClueAlert>();
      // The order fixes the indexes the tests use: _clueViews[0] is dna and _clueViews[1] is
      // trace.
      for (const char* clue : {"dna", "trace"})
        alert._clueViews.push_back({clue, engine::WeakRef<engine::GameObject>(&marker.CreateChild(clue))});
      alert._cluesQuantityLabel =
          engine::WeakRef<engine::ui::Text>(&marker.CreateChild("Count").AddComponent<engine::ui::Text>());
      return &marker;
    };
    auto makeUpgrade = [](engine::GameObject& under) {
      engine::GameObject& marker = under.CreateChild("UpgradeAlert");
      marker.AddComponent<UpgradeAlert>();
      return &marker;
    };
    clues = std::make_unique<ClueAlertPool>(make, scene.CreateObject("Clues").GetTransform(), nullptr, nullptr);
    upgrades = std::make_unique<UpgradeAlertPool>(makeUpgrade, scene.CreateObject("Upgrades").GetTransform(), nullptr,
                                                  nullptr);
    // The pools share one interface, so the id is what tells them apart in the container.
    container.Bind<IAlertControllerPool>().FromInstance(clues.get()).WithId("CLUE");
    container.Bind<IAlertControllerPool>().FromInstance(upgrades.get()).WithId("UPGRADABLE");
    system.Initialize();
  }
  // The default tween manager outlives the fixture. Tweens still running would otherwise carry
  // over into the next test, after the markers they act on are destroyed.
  ~AlertsTest() override { engine::tween::TweenManager::Default().KillAll(); }
  // Advances 0.3 seconds in three steps. The hide tests count on this being enough for a whole
  // hide sequence, so a longer one needs more steps here.
  static void Tweens() {
    for (int i = 0; i < 3; ++i) engine::tween::TweenManager::Default().Update(0.1f);
  }

  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Scene& scene = engine.Scenes().CreateScene("Main");
  engine::DiContainer container;
  std::unique_ptr<ClueAlertPool> clues;
  std::unique_ptr<UpgradeAlertPool> upgrades;
  AlertsSystem system{container};
  ClueAlertsUseCases clueUseCases{&system, nullptr};
};

TEST_F(AlertsTest, RegistryByKindAndOwner) {
  system.CreateAlert(eAlert::CLUE, "5");
  IAlert* first = system.GetAlert(eAlert::CLUE, "5");
  ASSERT_NE(first, nullptr);
  // A second create for the same kind and owner must keep the marker already there, which the
  // pointer comparison shows.
  system.CreateAlert(eAlert::CLUE, "5");
  EXPECT_EQ(system.GetAlert(eAlert::CLUE, "5"), first);
  EXPECT_FALSE(system.HasAlert(eAlert::UPGRADABLE, "5"));
  EXPECT_TRUE(system.IsAlertShowing(eAlert::CLUE, "5"));
  // Missing ones: nothing happens, and a lookup is logged.
  system.RemoveAlert(eAlert::UPGRADABLE, "5");
  system.ShowAlert(eAlert::CLUE, "6");
  EXPECT_FALSE(system.IsAlertShowing(eAlert::CLUE, "6"));
  // Capturing starts only now, so the comparison covers this one lookup and nothing the calls
  // above may have logged.
  LogLines log;
  EXPECT_EQ(system.GetAlert(eAlert::CLUE, "6"), nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Trying to access non existing alert with id6"}));
  system.RemoveAlert(eAlert::CLUE, "5");
  EXPECT_FALSE(system.HasAlert(eAlert::CLUE, "5"));
  // The pointer is still usable after the removal because the marker goes back to its pool,
  // switched off, and is not destroyed.
  EXPECT_FALSE(dynamic_cast<ClueAlert*>(first)->GetGameObject().ActiveSelf());
}

TEST_F(AlertsTest, ClueMarkerShowsItsClueAndACountOnlyAboveOne) {
  ClueAlert* alert = clueUseCases.ShowClueAlert(3);
  ASSERT_NE(alert, nullptr);
  // With a quantity of 1 the label stays empty; the later call with 3 shows "3". The view that
  // does not match the clue has to be off.
  alert->SetClue("trace", 1);
  EXPECT_EQ(alert->_cluesQuantityLabel.Get()->text, "");
  EXPECT_FALSE(alert->_clueViews[0].view.Get()->ActiveSelf());
  EXPECT_TRUE(alert->_clueViews[1].view.Get()->ActiveSelf());
  alert->SetClue("dna", 3);
  EXPECT_EQ(alert->_cluesQuantityLabel.Get()->text, "3");
  EXPECT_TRUE(alert->_clueViews[0].view.Get()->ActiveSelf());
  LogLines log;
  // The markers built by this fixture have no particles assigned, so the call must log that and
  // carry on.
  alert->PlayParticles();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Missing particles on Clue Alert"}));
  EXPECT_EQ(clueUseCases.GetClueAlert(4), nullptr);
}

// The marker goes back to its pool in the same call that starts its hide: the hide must not
// reach the marker once another owner has it.
TEST_F(AlertsTest, RemovedClueMarkerIsNotHiddenLaterUnderItsNextOwner) {
  ClueAlert* alert = clueUseCases.ShowClueAlert(1);
  clueUseCases.RemoveClueAlert(1);
  EXPECT_EQ(clueUseCases.GetClueAlert(1), nullptr);
  ClueAlert* reused = clueUseCases.ShowClueAlert(2);
  // The rest of the test means something only if the pool hands out the very same marker, hence
  // the fatal check.
  ASSERT_EQ(reused, alert);
  // Gives a leftover hide from owner 1 the time to finish; if it were still alive, it would switch
  // the marker off under owner 2.
  Tweens();
  EXPECT_TRUE(reused->GetGameObject().ActiveSelf());
  EXPECT_FALSE(reused->IsHiding());
}

TEST_F(AlertsTest, HideRunsItsSequenceThenSwitchesTheMarkerOff) {
  ClueAlert* alert = clueUseCases.ShowClueAlert(1);
  clueUseCases.HideClueAlert(1, {3, 0, 3});
  // Hiding is not instant: the marker reports it until the tweens have run, and only then is its
  // object inactive.
  EXPECT_TRUE(alert->IsHiding());
  Tweens();
  EXPECT_FALSE(alert->IsHiding());
  EXPECT_FALSE(alert->GetGameObject().ActiveSelf());
  EXPECT_FALSE(system.IsAlertShowing(eAlert::CLUE, "1"));
}

TEST_F(AlertsTest, TheHighestKindAnOwnerHasShowsAndTheLowerOnesHide) {
  system.CreateAlert(eAlert::CLUE, "Z");
  system.CreateAlert(eAlert::UPGRADABLE, "Z");
  // The upgrade marker is hidden completely first, so the update has to bring it back and cannot
  // pass by leaving things as they were.
  system.HideAlert(eAlert::UPGRADABLE, "Z");
  Tweens();
  AlertUtils::UpdateAlertsShowing(system, {eAlert::CLUE, eAlert::UPGRADABLE}, "Z");
  EXPECT_TRUE(system.IsAlertShowing(eAlert::UPGRADABLE, "Z"));
  // No tweens run after the update, so the clue marker is caught while still on its way out; after
  // another Tweens call IsHiding would be false again.
  EXPECT_TRUE(dynamic_cast<Alert*>(system.GetAlert(eAlert::CLUE, "Z"))->IsHiding());
  // An owner without any of the kinds is left alone.
  AlertUtils::UpdateAlertsShowing(system, {eAlert::CLUE, eAlert::UPGRADABLE}, "nobody");
}

}  // namespace
}  // namespace zentaro::vexmoor::alerts
