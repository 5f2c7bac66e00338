// The game's analytics module: what it binds and the progress events of the zones and the
// tutorials, as the game scene's container hands them out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cases/analytics/TokenEntitiesAnalytics.h"
#include "game/analytics/TutorialAnalytics.h"
#include "services/analytics/game/GameAnalytics.h"
#include "tests/zones/game/GameZoneFakes.h"

namespace zentaro::vexmoor::analytics {
namespace {

// Keeps design events alone, as text: a colon follows each category, then comes the name, then "="
// and the value cut to an int if there is one. A "Progress" category with the name
// ZONE_LAB_1_LEVEL_1 is stored as "Progress:ZONE_LAB_1_LEVEL_1". Other kinds of event are accepted
// with true but leave no trace in sent.
struct Recording final : core::analytics::IAnalyticsProvider {
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  bool SendEvent(const core::analytics::IEvent& e) override {
    if (const auto* d = dynamic_cast<const core::analytics::DesignEvent*>(&e)) {
      std::string id;
      for (const auto& c : d->Categories) id += c + ":";
      sent.push_back(id + d->Name + (d->Value ? "=" + std::to_string(static_cast<int>(*d->Value)) : ""));
    }
    return true;
  }
  std::vector<std::string> sent;
};

struct Module {
  Module() {
    // The container is given the address of a member, so provider is declared before container and
    // is destroyed after it.
    container.Bind<core::analytics::IAnalyticsProvider>().FromInstance(static_cast<core::analytics::IAnalyticsProvider*>(&provider));
    AnalyticsModuleInstaller installer;
    container.Install(installer);
  }
  template <class T>
  T* Get() {
    return engine::Injector(container, typeid(void)).TryResolve<T>();
  }
  Recording provider;
  engine::DiContainer container;
};

TEST(GameAnalytics, AZoneBuiltLevelByLevelSendsEachLevel) {
  Module module;
  auto* zonesAnalytics = module.Get<zones::Secondary::IZonesAnalytics>();
  ASSERT_NE(zonesAnalytics, nullptr);
  zones::testing::GameZoneWorld world;
  world.statics.Add("lab", "lab");
  auto* lab = world.Make(world.View("LAB_1", "lab"), 1);
  zonesAnalytics->SendZoneLevel(*lab);
  // The level is written straight into the model, with no build run, so the second event shows
  // that the level is read when the event is sent.
  lab->Model().level = 2;
  zonesAnalytics->SendZoneLevel(*lab);
  EXPECT_EQ(module.provider.sent, (std::vector<std::string>{"Progress:ZONE_LAB_1_LEVEL_1", "Progress:ZONE_LAB_1_LEVEL_2"}));
}

TEST(GameAnalytics, AnAutocompletedTutorialStartsBeforeItFinishes) {
  Module module;
  auto* tutorials = module.Get<usecases::TutorialAnalytics>();
  ASSERT_NE(tutorials, nullptr);
  tutorials->SendTutorialStart("TUTORIAL1");
  tutorials->SendTutorialFinish("TUTORIAL1");
  // Comparing whole vectors checks the order as well as the texts, and fails on an extra design
  // event.
  EXPECT_EQ(module.provider.sent, (std::vector<std::string>{"Progress:TUTORIAL1-START", "Progress:TUTORIAL1-FINISH"}));
}

TEST(GameAnalytics, TheModuleBindsTheTokenAcquisitionsForThePrizeDraws) {
  Module module;
  EXPECT_NE(module.Get<cases::TokenEntitiesAnalytics>(), nullptr);
  // Both lookups must give one object: a separate instance behind the interface would fail here.
  EXPECT_EQ(module.Get<zones::Secondary::IZonesAnalytics>(), module.Get<usecases::ZonesAnalytics>());
}

}  // namespace
}  // namespace zentaro::vexmoor::analytics
