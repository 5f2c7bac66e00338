/*
 * Exercises the game zone use cases against in-memory fakes: building and gem acceleration, income
 * bonuses, time away, stat texts, office detectives and clue rewards. A test sets up statics
 * first, makes zones from them, changes a fake's fields, calls one use case and then reads both
 * the zone's state and the fakes' logs. Those logs are ordered lists of strings, so comparing a
 * whole list also proves that nothing else was requested. Gem payments stay pending in the premium
 * fake until it is settled, which lets a test change the zone between request and payment.
 */
#include "zones/game/usecases/ZoneUseCases.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "tests/zones/game/ZoneUseCaseFakes.h"

namespace zentaro::vexmoor::zones {
namespace {

using testing::GameZoneWorld;
using eResponse = usecases::BuildZonesUseCases::eCanLevelUpResponse;

// A desk of three levels at level 1, a player who may build level 2, money and one builder.
struct BuildRig {
  // Money, player level and improvements are set so that a level up succeeds. A test therefore has
  // to break only the condition it is about.
  BuildRig() {
    auto& desk = world.statics.Add("desk", "plain", 3);
    // The three lists are read at the index of the current level. Going from level 1 to 2 uses
    // index 1: 200 money, 20 seconds and player level 3.
    desk.buildCost = {100, 200, 400};
    desk.buildDuration = {10, 20, 40};
    desk.playerLevelRequired = {1, 3, 6};
    zone = world.Make<domain::VexmoorZoneController>(world.View("DESK_1", "desk"), 1);
    world.playerLevel.level = 3;
    money.amount = 1000;
  }
  // The same premium fake fills two constructor parameters, so whatever either role records lands
  // in one log. The use cases keep working on the rig's own fakes, so the rig must outlive the
  // returned object.
  usecases::BuildZonesUseCases UseCases(zentaro::builders::IBuildersService* builders) {
    return usecases::BuildZonesUseCases(&money, &premium, builders, &premium, &improvements, &ui, &world.zones);
  }

  GameZoneWorld world;
  testing::FakeMoney money;
  testing::FakeBuilders builders;
  testing::FakePremium premium;
  testing::FakeImprovements improvements;
  testing::FakeUI ui;
  // Points at the zone made in this rig's world. A copied rig would still point into the original,
  // so each case builds its own.
  domain::VexmoorZoneController* zone = nullptr;
};

class BuildZonesUseCasesTest : public ::testing::Test, public BuildRig {};

// Most cases break two conditions at once, and the expected answer shows which check runs first.
// Reordering the checks in the use case changes the reason a player is given, and fails here.
TEST_F(BuildZonesUseCasesTest, ChecksRunInTheirOrder) {
  struct Case {
    const char* name;
    std::function<void(BuildRig&)> setup;
    eResponse expected;
  };
  const Case cases[] = {
      {"max level while building",
       [](BuildRig& t) {
         t.zone->Build()->LevelUp();
         // Level 3 is the top of this desk's three levels. The build is still running, so both
         // refusals apply and the level one must win.
         t.zone->Model().level = 3;
       },
       eResponse::MAX_LEVEL},
      {"building", [](BuildRig& t) { t.zone->Build()->LevelUp(); }, eResponse::ALREADY_BUILDING},
      {"improvements before player level",
       [](BuildRig& t) {
         t.improvements.tiers["DESK_1"].completed = false;
         t.world.playerLevel.level = 1;
       },
       eResponse::NOT_IMPROVEMENTS_COMPLETED},
      {"player level before money",
       [](BuildRig& t) {
         // One below the required 3, with no money either.
         t.world.playerLevel.level = 2;
         t.money.amount = 0;
       },
       eResponse::NOT_ENOUGH_PLAYER_LEVEL},
      {"money before builders",
       [](BuildRig& t) {
         // One short of the 200 price, while the only builder is also taken. The later case with
         // exactly 200 succeeds, so the price comparison is inclusive.
         t.money.amount = 199;
         t.builders.crew[0].zone = "ELSEWHERE";
       },
       eResponse::NOT_ENOUGH_CURRENCY},
      {"no idle builder", [](BuildRig& t) { t.builders.crew[0].zone = "ELSEWHERE"; },
       eResponse::NO_BUILDERS_AVAILABLE},
      {"money equal to the price", [](BuildRig& t) { t.money.amount = 200; }, eResponse::SUCCESS},
      {"a completed tier", [](BuildRig& t) { t.improvements.tiers["DESK_1"].completed = true; },
       eResponse::SUCCESS},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps a running build or an emptied purse from leaking into the next
    // one.
    BuildRig fresh;
    c.setup(fresh);
    auto useCases = fresh.UseCases(&fresh.builders);
    EXPECT_EQ(useCases.CanLevelUpZoneInternal(*fresh.zone), c.expected) << c.name;
  }
}

TEST_F(BuildZonesUseCasesTest, NoIdleBuilderAsksForThePopupAndSpendsNothing) {
  // A builder with a zone name counts as busy, and an empty name makes it idle again.
  builders.crew[0].zone = "ELSEWHERE";
  auto useCases = UseCases(&builders);
  EXPECT_FALSE(useCases.LevelUpZone(*zone));
  EXPECT_EQ(ui.log, (std::vector<std::string>{"busy"}));
  EXPECT_TRUE(money.log.empty());
  EXPECT_FALSE(zone->Build()->IsBuilding());
  // This check leaves builders out, so it still answers yes while the full level up is refused.
  EXPECT_TRUE(useCases.CanLevelUpZoneNoResourcesRequirement(*zone));
}

// Covers the whole successful path: the price is taken, the build starts and the builder is
// assigned.
TEST_F(BuildZonesUseCasesTest, LevelUpPaysTheNextLevelAfterTheItemBonusThenBuildsWithABuilder) {
  // A cost factor of 0.5 turns the 200 price into 100, which leaves 900 of the 1000.
  world.buildBonuses.cost = 0.5f;
  auto useCases = UseCases(&builders);
  ASSERT_TRUE(useCases.LevelUpZone(*zone));
  EXPECT_EQ(money.log, (std::vector<std::string>{"spend 100 Build DESK_1"}));
  EXPECT_DOUBLE_EQ(money.amount, 900);
  EXPECT_TRUE(zone->Build()->IsBuilding());
  EXPECT_EQ(builders.log, (std::vector<std::string>{"work DESK_1"}));
  EXPECT_EQ(builders.crew[0].zone, "DESK_1");
  // A running build blocks even the check that ignores resources.
  EXPECT_FALSE(useCases.CanLevelUpZoneNoResourcesRequirement(*zone));
  EXPECT_TRUE(ui.log.empty());
}

TEST_F(BuildZonesUseCasesTest, GemsFinishTheRunningBuildOnceSettled) {
  auto useCases = UseCases(&builders);
  ASSERT_TRUE(useCases.LevelUpZone(*zone));
  // The build to level 2 takes 20 seconds, so 16 remain after this tick, and the price is 16 gems.
  world.zones.Tick(4);
  EXPECT_EQ(useCases.CalculateGemsToAccelerateBuild(*zone), 16);
  int succeeded = 0;
  useCases.AccelerateZoneBuild(*zone, [&] { ++succeeded; }, nullptr);
  EXPECT_EQ(premium.log, (std::vector<std::string>{"gems 16 Build DESK_1"}));
  // Asking for the payment does not finish the build. Only the settled payment does, and the
  // success callback runs once at that point.
  EXPECT_TRUE(zone->Build()->IsBuilding());
  premium.Settle();
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(zone->Level(), 2);
  EXPECT_FALSE(zone->Build()->IsBuilding());
}

TEST_F(BuildZonesUseCasesTest, GemsForABuildThatFinishedMeanwhileChangeNothing) {
  auto useCases = UseCases(&builders);
  ASSERT_TRUE(useCases.LevelUpZone(*zone));
  // The payment is requested for the build to level 2 and stays pending while that build ends by
  // itself.
  useCases.AccelerateZoneBuild(*zone, nullptr, nullptr);
  // The full 20 seconds pass, so level 2 is reached without the gems.
  world.zones.Tick(20);
  ASSERT_EQ(zone->Level(), 2);
  // The builder has to be idle and the player at level 6 before the build to level 3 can start.
  // The 800 money left covers its price of 400.
  builders.crew[0].zone.clear();
  world.playerLevel.level = 6;
  ASSERT_TRUE(useCases.LevelUpZone(*zone));  // the next level's build is running now
  engine::LogCapture log;
  premium.Settle();
  // The late payment belongs to the earlier build. If it were applied to whichever build is
  // running, the zone would jump to level 3 here.
  EXPECT_EQ(zone->Level(), 2);
  EXPECT_TRUE(zone->Build()->IsBuilding());
  EXPECT_TRUE(log.Contains("finished before its gem payment settled"));

  world.zones.Remove("DESK_1");
  premium.pendingSuccess = [] {};
  EXPECT_NO_FATAL_FAILURE(premium.Settle());
}

TEST_F(BuildZonesUseCasesTest, GemsAreNotAskedForWithoutABuildAndAShortfallFails) {
  auto useCases = UseCases(&builders);
  int failed = 0;
  // With no build running, the failure callback is called at once and the premium service is never
  // asked.
  useCases.AccelerateZoneBuild(*zone, nullptr, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(premium.log.empty());
  ASSERT_TRUE(useCases.LevelUpZone(*zone));
  // One gem cannot cover a build with all of its 20 seconds left, so the payment fails and the
  // build goes on.
  premium.gems = 1;
  useCases.AccelerateZoneBuild(*zone, nullptr, [&] { ++failed; });
  EXPECT_EQ(failed, 2);
  EXPECT_TRUE(zone->Build()->IsBuilding());
}

TEST(IncomeBonusesUseCasesTest, VideoBoostMultipliesTheSummedBonuses) {
  GameZoneWorld world;
  world.statics.Add("lab", "lab");
  auto* lab = world.Make<domain::LabController>(world.View("LAB_1", "lab"), 1);
  testing::FakeBonuses bonuses;
  usecases::IncomeBonusesUseCases useCases(&bonuses, &bonuses, &bonuses, &bonuses);
  bonuses.bonuses[{"LAB_1", "INCOME"}] = 1;
  bonuses.video = 0.5f;
  // The bonus of 1 is scaled by the video boost to 1 * 1.5 = 1.5, and the multiplier adds the base
  // 1 to give 2.5.
  EXPECT_FLOAT_EQ(useCases.GetZoneIncomeBonusMultiplier(*lab), 2.5f);
  bonuses.items[{"LAB_1", domain::eItemBonusType::INCOME}] = 0.5f;
  bonuses.managers[Secondary::eManagerType::INCOME] = 0.5f;
  // Zone, item and manager bonuses are summed before the boost: (1 + 0.5 + 0.5) * 1.5 = 3. This
  // method returns the bonus without the base 1.
  EXPECT_FLOAT_EQ(useCases.GetZoneIncomeBonus(*lab), 3.0f);
}

TEST(AwayZonesUseCasesTest, TimeAwayAdvancesRunningBuildsOnly) {
  GameZoneWorld world;
  world.statics.Add("desk", "plain", 5).buildDuration = {10, 10, 10};
  auto* a = world.Make(world.View("A", "desk"), 1);
  auto* b = world.Make(world.View("B", "desk"), 1);
  auto* idle = world.Make(world.View("C", "desk"), 1);
  a->Build()->LevelUp();
  b->Build()->LevelUp();
  usecases::AwayZonesUseCases away(world.zones);
  away.SimulateZones(4);
  EXPECT_FLOAT_EQ(a->Build()->RemainingTime(), 6);
  // 100 seconds would cover several builds of 10, but each zone gains one level because no further
  // build is started.
  away.SimulateZones(100);
  EXPECT_EQ(a->Level(), 2);
  EXPECT_EQ(b->Level(), 2);
  EXPECT_FALSE(a->Build()->IsBuilding());
  EXPECT_EQ(idle->Level(), 1);
}

TEST(UIZoneStatsUseCasesTest, KeysTextsAndDefaults) {
  core::testing::FakeLocalization texts;
  texts.Set("UI_STAT_EMPLOYEE_SUBTEXT", "UI", "per office");
  texts.Set("UI_STAT_INCOME_NAME", "UI", "Income");
  struct Colors : Secondary::IColorLibrary {
    engine::Color GetAssociatedColor(const std::string& key) override {
      asked.push_back(key);
      return {};
    }
    std::vector<std::string> asked;
  } colors;
  struct Icons : core::assets::IAssetProvider {
    std::shared_ptr<const void> Provide(std::string_view name, const core::assets::AssetRequest& r) override {
      // Adds a suffix when either request flag is set, so the plain name expected below also
      // proves that both flags were off.
      asked.push_back(std::string(name) + (r.closeBundle || r.cleanType ? " flags" : ""));
      return nullptr;
    }
    bool UnloadResource(std::string_view) override { return false; }
    std::vector<std::string> asked;
  } icons;
  GameZoneWorld world;
  world.statics.Add("lab", "lab");
  auto* lab = world.Make(world.View("LAB_1", "lab"), 1);
  usecases::UIZoneStatsUseCases stats(&icons, &colors);
  // The leading space comes from the use case, since the stored text has none.
  EXPECT_EQ(stats.GetZoneStatSubText(*lab, "EMPLOYEE"), " per office");
  // The lower-case stat name still finds the upper-case text key.
  EXPECT_EQ(stats.GetZoneStatName(*lab, "income"), "Income");
  // A stat without a colour of its own falls back to default keys, and this one is unknown on
  // purpose.
  EXPECT_EQ(stats.GetColorKeyForStat("LUCK"), "improvement_employee");
  EXPECT_EQ(stats.GetHighlightKeyForStat("LUCK"), "highlight_orange");
  EXPECT_EQ(stats.GetHighlightKeyForStat("INCOME"), "highlight_green");
  stats.GetZoneStatColor(*lab, "PROCESSING_SPEED");
  stats.GetZoneStatDefaultColor(*lab, "INCOME");
  EXPECT_EQ(colors.asked, (std::vector<std::string>{"improvement_time", "hole_folder"}));
  stats.GetZoneStatIcon(*lab, "INCOME");
  EXPECT_EQ(icons.asked, (std::vector<std::string>{"icon_stat_income"}));
}

TEST(OfficeUseCasesTest, BonusDetectivesRoundDown) {
  GameZoneWorld world;
  world.statics.Add("office", "office");
  auto* office = world.Make<domain::OfficeController>(world.View("OFFICE", "office"), 1);
  testing::FakeBonuses bonuses;
  usecases::OfficeUseCases useCases(&bonuses);
  bonuses.bonuses[{"OFFICE", "DETECTIVE"}] = 2.9f;
  EXPECT_EQ(useCases.GetOfficeBonusDetectives(*office), 2);
  // The fraction of 2.9 is dropped, not rounded up, so one added detective gives 3.
  useCases.AddDetectivesToOffice(*office, 1);
  EXPECT_EQ(useCases.GetOfficeBonusDetectives(*office), 3);
}

}  // namespace
}  // namespace zentaro::vexmoor::zones

namespace zentaro::vexmoor::zones {
namespace {

// The reward comes from the parent lab, not from the workstation that did the work.
TEST(ProcessClueUseCasesTest, AProcessedCluePaysTheLabsRewardAsAJob) {
  GameZoneWorld world;
  world.statics.Add("lab", "lab").jobReward = {10, 25};
  // A value that would stand out in the money log if the workstation's own reward were used.
  world.statics.Add("ws", "workstation").jobReward = {999};
  auto* lab = world.Make<domain::LabController>(world.View("LAB", "lab"), 2);
  auto* ws = world.Make<domain::WorkstationController>(world.View("WS_1", "ws"), 1);
  // The link must exist before the workstation refreshes its logic, because the reward is looked
  // up through the lab.
  world.Link(*lab, *ws);
  ws->RefreshZoneLogic();
  world.labBonuses.income = 2;
  testing::FakeMoney money;
  struct Effects : Secondary::ICurrencyEffectsSystem {
    int shown = 0;
    void ShowInPosition(const std::string&, engine::Vector3) override { ++shown; }
  } effects;
  usecases::ProcessClueUseCases useCases(&money, &world.zones, &effects);
  useCases.GiveIncomeRewards(*ws, true);
  // The lab is at level 2, so its reward is 25, and the income factor of 2 makes it 50.
  EXPECT_EQ(money.log, (std::vector<std::string>{"add 50 Job Job"}));
  EXPECT_DOUBLE_EQ(money.amount, 50);
  // The view has no job indicator to show the money at.
  EXPECT_EQ(effects.shown, 0);
}

}  // namespace
}  // namespace zentaro::vexmoor::zones
