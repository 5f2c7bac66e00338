/*
 * Checks the registry that keeps bonus amounts by owner and key, and the controller that holds one
 * owner's amounts. Calls go through BonusesSystem, which reports additions and subtractions to a
 * listener; the tests compare both the stored amounts and those reports. The system must be
 * initialised before use, and again after Dispose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/bonuses/Bonuses.h"

namespace zentaro::vexmoor::economy::bonuses {
namespace {

struct RecordingListener : IBonusesEventsListener {
  void OnAddBonus(const std::string& owner, const std::string& key, float amount) override {
    calls.push_back("add " + owner + " " + key + " " + std::to_string(amount));
  }
  void OnSubstractBonus(const std::string& owner, const std::string& key, float amount) override {
    calls.push_back("sub " + owner + " " + key + " " + std::to_string(amount));
  }
  std::vector<std::string> calls;
};

struct BonusesTest : testing::Test {
  void SetUp() override { bonuses.Initialize(); }
  RecordingListener listener;
  // The system keeps the listener's address, so the listener is declared first: it is built before
  // the system and destroyed after it.
  BonusesSystem bonuses{&listener};
};

TEST_F(BonusesTest, SubtractingMoreThanIsThereStopsAtZeroKeepsTheKeyAndReportsTheAmountAsked) {
  bonuses.AddBonus("scene", "DOUBLE_CLUE", 0.25f);
  bonuses.AddBonus("scene", "DOUBLE_CLUE", 0.25f);
  // 0.25 + 0.25 - 0.75 would be -0.25, so 0 is stored while the listener still hears 0.75.
  bonuses.SubstractBonus("scene", "DOUBLE_CLUE", 0.75f);
  EXPECT_FLOAT_EQ(bonuses.GetBonus("scene", "DOUBLE_CLUE"), 0.0f);
  EXPECT_EQ(bonuses.GetAllBonuses().at("scene")->Model().BonusesDictionary().count("DOUBLE_CLUE"), 1u);
  ASSERT_EQ(listener.calls.size(), 3u);
  EXPECT_EQ(listener.calls.back(), "sub scene DOUBLE_CLUE " + std::to_string(0.75f));
}

TEST_F(BonusesTest, AmountsNotAboveZeroAreIgnoredEverywhere) {
  bonuses.AddBonus("zone", "INCOME", 5);
  bonuses.SetBonus("zone", "INCOME", 0);
  EXPECT_FLOAT_EQ(bonuses.GetBonus("zone", "INCOME"), 5);
  bonuses.SetBonus("zone", "INCOME", 2);
  EXPECT_FLOAT_EQ(bonuses.GetBonus("zone", "INCOME"), 2);
  bonuses.AddBonus("zone", "INCOME", -1);
  bonuses.SubstractBonus("zone", "INCOME", 0);
  EXPECT_FLOAT_EQ(bonuses.GetBonus("zone", "INCOME"), 2);
  // The one call is the first addition of 5. Setting the bonus to 2 changed the amount without
  // telling the listener.
  EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(BonusesTest, MissingOwnersAndKeysReadZeroAndSubtractingFromThemChangesNothing) {
  EXPECT_FLOAT_EQ(bonuses.GetBonus("nobody", "INCOME"), 0);
  // An unknown owner is neither created nor reported. Below, a known owner with an unknown key is
  // reported, though no key is stored.
  bonuses.SubstractBonus("nobody", "INCOME", 1);
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_EQ(bonuses.GetAllBonuses().count("nobody"), 0u);

  bonuses.AddBonus("zone", "INCOME", 1);
  bonuses.SubstractBonus("zone", "DETECTIVE", 1);
  EXPECT_EQ(bonuses.GetAllBonuses().at("zone")->Model().BonusesDictionary().count("DETECTIVE"), 0u);
  EXPECT_EQ(listener.calls.back(), "sub zone DETECTIVE " + std::to_string(1.0f));
}

TEST_F(BonusesTest, GlobalOwnerAndDisposeWipeEverything) {
  bonuses.AddGlobalBonus("MONEY_VIP", 0.5f);
  // Global bonuses are ordinary ones under the owner "global", so both ways of reading agree.
  EXPECT_FLOAT_EQ(bonuses.GetBonus("global", "MONEY_VIP"), 0.5f);
  EXPECT_FLOAT_EQ(bonuses.GetGlobalBonus("MONEY_VIP"), 0.5f);
  bonuses.Dispose();
  bonuses.Initialize();
  EXPECT_FLOAT_EQ(bonuses.GetGlobalBonus("MONEY_VIP"), 0);
}

TEST(BonusesControllerTest, ItsOwnSetStoresZero) {
  BonusesController controller(std::make_unique<BonusesModel>());
  controller.AddToBonus("K", 3);
  // Here zero is stored, whereas the system ignores a set to zero and keeps the old amount.
  controller.SetBonus("K", 0);
  EXPECT_FLOAT_EQ(controller.GetBonus("K"), 0);
  controller.SetBonus("K", -1);
  EXPECT_FLOAT_EQ(controller.GetBonus("K"), 0);
}

TEST(BonusesUtilsTest, ReductionMultiplier) {
  EXPECT_FLOAT_EQ(BonusesUtils::GetReductionMultiplierFromBonus(0), 1);
  // The multiplier is 1 / (1 + bonus): a bonus of 1 gives 1/2 and one of 3 gives 1/4, so it nears
  // zero without reaching it.
  EXPECT_FLOAT_EQ(BonusesUtils::GetReductionMultiplierFromBonus(1), 0.5f);
  EXPECT_FLOAT_EQ(BonusesUtils::GetReductionMultiplierFromBonus(3), 0.25f);
}

TEST(BonusesInstallerTest, OneRegistryBehindEveryInterfaceItIsReadBy) {
  engine::DiContainer container;
  container.Install<BonusesModuleInstaller>();
  auto* own = container.Resolve<IBonusesSystem>();
  ASSERT_NE(own, nullptr);
  // The casts are needed because the base parts of one object can lie at different addresses; each
  // pointer is converted to the interface before it is compared.
  EXPECT_EQ(static_cast<zones::Secondary::IBonusesSystem*>(own), container.Resolve<zones::Secondary::IBonusesSystem>());
  EXPECT_EQ(static_cast<cases::Secondary::IBonusesSystem*>(own), container.Resolve<cases::Secondary::IBonusesSystem>());
}

}  // namespace
}  // namespace zentaro::vexmoor::economy::bonuses
