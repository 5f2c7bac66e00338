/*
 * Runs the money wallet over a small game model held in memory. CurrenciesSystem takes its
 * controllers from the factory, and a controller passes its changes on to the screens, the
 * statistics and analytics, which the fixture records. The wallet must be initialised before its
 * controller is used. That step already records the initial money as a set, so tests of later
 * changes clear the recorders first. A second system over the same resources and factory plays the
 * part of a restarted game.
 */
#include <gtest/gtest.h>

#include "economy/currencies/Currencies.h"
#include "economy/gems/Gems.h"
#include "economy/statistics/Statistics.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/prefs/Preferences.h"
#include "tests/economy/EconomyFakes.h"

namespace zentaro::vexmoor::economy::currencies {
namespace {

using core::analytics::ResourceEvent;

// Counts the writes of each double statistic.
struct StatisticWrites : statistics::IStatisticsEventsListener {
  void OnStatisticIntValueChanged(const std::string&, int32_t) override {}
  // A name seen for the first time starts at zero, so the counter also reads correctly before any
  // write.
  void OnStatisticDoubleValueChanged(const std::string& name, double) override { ++writes[name]; }
  void OnStatisticFloatValueChanged(const std::string&, float) override {}
  std::map<std::string, int> writes;
};

struct Factory : ICurrenciesControllerFactory {
  Factory(ICurrencyEventListener* l, ICurrencyStatistic* s, VexmoorCurrenciesPersistenceService* p,
          VexmoorCurrenciesModelConversor* c, core::analytics::IAnalyticsProvider* a)
      : listener(l), statistic(s), persistence(p), conversor(c), analytics(a) {}
  std::unique_ptr<VexmoorCurrencyController> CreateCurrencyController(const std::string& id) override {
    auto controller = std::make_unique<VexmoorCurrencyController>(id);
    // The controller gets its collaborators before it is handed over, so the wallet never holds
    // one that is not wired. The factory owns none of them.
    controller->Inject(listener, statistic, persistence, conversor, analytics);
    return controller;
  }
  std::unique_ptr<IPremiumCurrencyController> CreateGemsController() override { return nullptr; }
  ICurrencyEventListener* listener;
  ICurrencyStatistic* statistic;
  VexmoorCurrenciesPersistenceService* persistence;
  VexmoorCurrenciesModelConversor* conversor;
  core::analytics::IAnalyticsProvider* analytics;
};

class WalletTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The types are registered before the model reads its JSON, and later before the saved record
    // is written and read by type.
    game::models::RegisterModelTypes();
    RegisterCurrencyTypes();
    // Gems are premium and builders not primary: only money gets a controller.
    core::data::GameDataDocument document{&model};
    ASSERT_TRUE(model.Set(core::json::Ref(document), R"({"gameData":{"resources":{
      "money":{"id":"money","initial":100,"premium":false,"is_primary":true},
      "gems":{"id":"gems","initial":25,"premium":true,"is_primary":true},
      "builders":{"id":"builders","initial":4,"premium":false,"is_primary":false}}}})"));
    // The statistics must be ready before the wallet starts, because setting the initial money
    // writes to them.
    statisticsSystem.Initialize();
  }

  // Dereferences without a check, so call it only after wallet.Initialize.
  IVexmoorCurrencyController& Money() { return *wallet.MoneyController(); }

  // The order of these members matters: many take the address of an earlier one, and members are
  // built in this order and destroyed in reverse. The wallet depends on the rest and stays last.
  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  game::models::VexmoorGameStaticModel model{json, prefs, nullptr};
  statistics::StatisticsPersistentDataService statisticsStore;
  StatisticWrites statisticWrites;
  statistics::StatisticsSystem statisticsSystem{&statisticsStore, &statisticWrites};
  CurrencyStatistic statistic{&statisticsSystem};
  testing::RecordedUI ui;
  testing::RecordedAnalytics analytics;
  // One recorder serves as both the screens' listener and the zone alerts, so their calls land in
  // a single ordered list.
  VexmoorCurrenciesEventListener listener{&ui, &ui};
  VexmoorCurrenciesPersistenceService persistence;
  VexmoorCurrenciesModelConversor conversor;
  VexmoorResourcesRepository resources{&model};
  Factory factory{&listener, &statistic, &persistence, &conversor, &analytics};
  CurrenciesSystem wallet{&resources, &factory};
};

TEST_F(WalletTest, AFreshWalletHoldsTheInitialMoneyWithItsStatisticsAndOneSetEvent) {
  wallet.Initialize();
  ASSERT_NE(wallet.MoneyController(), nullptr);
  EXPECT_EQ(wallet.GetCurrencyController("gems"), nullptr);
  EXPECT_EQ(wallet.GetCurrencyController("builders"), nullptr);
  EXPECT_EQ(Money().GetAmount(), 100.0);
  EXPECT_EQ(Money().GetAccumulatedAmount(), 100.0);
  EXPECT_EQ(Money().GetLifeTimeAmount(), 100.0);
  EXPECT_EQ(statisticsSystem.GetDouble("ACUMULATED_MONEY"), 100.0);
  EXPECT_EQ(statisticsSystem.GetDouble("CURRENT_MONEY"), 100.0);
  EXPECT_EQ(statisticsSystem.GetDouble("MAX_REACH_MONEY"), 100.0);
  // The initial 100 is reported like any other set: an addition whose item type and id are both
  // "SET".
  ASSERT_EQ(analytics.resources.size(), 1u);
  const ResourceEvent& set = analytics.resources[0];
  EXPECT_EQ(set.OperationType, ResourceEvent::EType::Addition);
  EXPECT_EQ(set.ItemType, "SET");
  EXPECT_EQ(set.ItemId, "SET");
  EXPECT_EQ(set.ResourceAmount, 100.0f);
  EXPECT_EQ(set.ResourceType, "money");
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"resource money", "alerts"}));
}

TEST_F(WalletTest, SpendingTheWholeAmountLeavesZeroAndAnyFractionMoreFailsSilently) {
  wallet.Initialize();
  analytics.resources.clear();
  ui.calls.clear();
  // The excess is far below what a float can tell apart near 100, where neighbouring values are
  // about 0.0000076 apart. Compared as floats the two would be equal and the spend would pass, so
  // this holds the check to double precision.
  EXPECT_FALSE(Money().SpendAmount(100.0000001, "Build", "LAB_DNA", ""));
  EXPECT_EQ(Money().GetAmount(), 100.0);
  EXPECT_TRUE(analytics.resources.empty());
  EXPECT_TRUE(ui.calls.empty());

  EXPECT_TRUE(Money().CanAffordCurrencyPrice(100.0));
  EXPECT_TRUE(Money().SpendAmount(100.0, "Build", "LAB_DNA", ""));
  EXPECT_EQ(Money().GetAmount(), 0.0);
  // A spend moves neither the accumulated nor the maximum figures.
  EXPECT_EQ(Money().GetAccumulatedAmount(), 100.0);
  EXPECT_EQ(statisticsSystem.GetDouble("CURRENT_MONEY"), 0.0);
  EXPECT_EQ(statisticsSystem.GetDouble("MAX_REACH_MONEY"), 100.0);
  ASSERT_EQ(analytics.resources.size(), 1u);
  EXPECT_EQ(analytics.resources[0].OperationType, ResourceEvent::EType::Substraction);
  EXPECT_EQ(analytics.resources[0].ItemType, "Build");
  EXPECT_EQ(analytics.resources[0].ItemId, "LAB_DNA");
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"resource money", "alerts"}));
}

TEST_F(WalletTest, SetAddsToTheTotalsAndResetKeepsOnlyTheLifetime) {
  wallet.Initialize();
  // The initial 100 falls to 80 while the accumulated figure stays at 100, since spending does not
  // lower it.
  Money().SpendAmount(20, "Build", "X", "");
  Money().AddAmount(100, "Job", "Job", "");  // 180, accumulated 200
  Money().SetAmount(50, "");
  EXPECT_EQ(Money().GetAmount(), 50.0);
  // A set adds the whole new amount to the totals, not the difference: 200 + 50 = 250, although
  // the balance fell from 180 to 50.
  EXPECT_EQ(Money().GetAccumulatedAmount(), 250.0);
  EXPECT_EQ(analytics.resources.back().ItemType, "SET");
  Money().SetAmountPending(7);
  Money().ResetCurrency();
  EXPECT_EQ(Money().GetAmount(), 0.0);
  EXPECT_EQ(Money().GetAmountPending(), 0.0);
  EXPECT_EQ(Money().GetAccumulatedAmount(), 0.0);
  EXPECT_EQ(Money().GetLifeTimeAmount(), 250.0);
}

TEST_F(WalletTest, TheMaximumIsWrittenOnlyWhenPassed) {
  wallet.Initialize();
  // The count so far is the baseline, so the test does not depend on how many writes the start
  // itself makes.
  const int afterStart = statisticWrites.writes["MAX_REACH_MONEY"];
  Money().SpendAmount(30, "Build", "X", "");
  Money().AddAmount(30, "Job", "Job", "");  // back to 100: equal, not written
  EXPECT_EQ(statisticWrites.writes["MAX_REACH_MONEY"], afterStart);
  Money().AddAmount(1, "Job", "Job", "");
  EXPECT_EQ(statisticWrites.writes["MAX_REACH_MONEY"], afterStart + 1);
  EXPECT_EQ(statisticsSystem.GetDouble("MAX_REACH_MONEY"), 101.0);
}

TEST_F(WalletTest, AnalyticsAmountsRoundHalfToEvenAndOutOfRangeAmountsSendNothing) {
  wallet.Initialize();
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is checked on the
  // rounded value: 2147483647.5 rounds to 2147483648, one above the 32-bit maximum, and is not
  // sent, while -2147483648.5 rounds to -2147483648, which just fits.
  struct Case {
    double amount;
    bool sent;
    float reported;
  } cases[] = {{2.5, true, 2.0f}, {3.5, true, 4.0f}, {-2.5, true, -2.0f}, {3e9, false, 0.0f},
               {2147483647.5, false, 0.0f}, {-2147483648.5, true, -2147483648.0f}};
  for (const Case& c : cases) {
    analytics.resources.clear();
    // The cases run on one wallet and add up, so each compares with the balance just before it.
    // The balance takes the full unrounded amount even when no event is sent.
    const double before = Money().GetAmount();
    Money().AddAmount(c.amount, "TEST", "TEST", "");
    EXPECT_EQ(Money().GetAmount(), before + c.amount) << c.amount;
    ASSERT_EQ(analytics.resources.size(), c.sent ? 1u : 0u) << c.amount;
    if (c.sent) {
      EXPECT_EQ(analytics.resources[0].ResourceAmount, c.reported) << c.amount;
    }
  }
  analytics.resources.clear();
  Money().SetSendAnalytics(false);
  Money().AddAmount(1, "TEST", "TEST", "");
  EXPECT_TRUE(analytics.resources.empty());
}

TEST_F(WalletTest, TheSavedRecordRoundTripsThroughJsonAndReplacesEveryField) {
  wallet.Initialize();
  Money().AddAmount(50, "Job", "Job", "");
  Money().SpendAmount(30, "Build", "X", "");
  Money().SetAmountPending(3);
  CurrenciesSystemPersistentData saved = wallet.GeneratePersistentData();
  // An id that is no longer a resource, and an entry of the package's own type.
  saved.currencies["tickets"] = std::make_shared<VexmoorCurrencySaveModel>();
  std::string text;
  ASSERT_TRUE(json.Serialize(core::json::Ref(saved), text));
  // The entries are held by pointer to a base type, so the text has to carry the concrete type for
  // reading to restore it.
  EXPECT_NE(text.find("\"$type\""), std::string::npos) << text;

  CurrenciesSystemPersistentData read;
  ASSERT_TRUE(json.DeserializeInto(text, core::json::Ref(read))) << text;
  ASSERT_TRUE(read.currencies.count("money"));
  EXPECT_NE(dynamic_cast<VexmoorCurrencySaveModel*>(read.currencies["money"].get()), nullptr);

  CurrenciesSystem restarted{&resources, &factory};
  restarted.Initialize();
  // Initialising the second wallet set its own 100 and recorded that; clearing leaves only what
  // loading might add.
  analytics.resources.clear();
  ui.calls.clear();
  restarted.LoadPersistentData(&read);
  const auto& money = *restarted.MoneyController();
  // 100 + 50 - 30 = 120. The saved amount replaces the initial 100 of the new wallet; added to it,
  // the result would be 220.
  EXPECT_EQ(money.GetAmount(), 120.0);
  EXPECT_EQ(money.GetAmountPending(), 3.0);
  // Only the initial 100 and the 50 earned count here; the 30 spent does not.
  EXPECT_EQ(money.GetAccumulatedAmount(), 150.0);
  EXPECT_EQ(money.GetLifeTimeAmount(), 150.0);
  EXPECT_EQ(money.CurrencyType(), "money");
  // Loading is silent.
  EXPECT_TRUE(analytics.resources.empty());
  EXPECT_TRUE(ui.calls.empty());
  // The stale id is gone at the next save.
  EXPECT_EQ(restarted.GeneratePersistentData().currencies.count("tickets"), 0u);
}

TEST_F(WalletTest, AnEntryOfTheWrongTypeOrNoRecordLeavesTheCurrencyAsItIs) {
  wallet.Initialize();
  CurrenciesSystemPersistentData record;
  auto base = std::make_shared<CurrencySaveModel>();
  base->currencyType = "money";
  // An amount of 1 differs from the wallet's 100, so it would show if the base-type entry were
  // taken.
  base->amount = 1;
  record.currencies["money"] = base;
  wallet.LoadPersistentData(&record);
  wallet.LoadPersistentData(nullptr);
  EXPECT_EQ(Money().GetAmount(), 100.0);
}

TEST_F(WalletTest, FlyToLandingsCreditMoneyOrExperienceAndNothingForOtherResources) {
  testing::FixedPlayerLevel levels;
  wallet.Initialize();
  ResourceEffectsCurrencyService landing{&wallet, &levels};
  // Experience is whole, and halves go to the even number as in analytics: 2.5 becomes 2 and 3.5
  // becomes 4.
  landing.AddCurrencyAmount(eResource::PLAYER_LEVEL, 2.5, "", "");
  landing.AddCurrencyAmount(eResource::PLAYER_LEVEL, 3.5, "", "");
  landing.AddCurrencyAmount(eResource::PLAYER_LEVEL, 5e9, "", "");  // beyond 32 bits: dropped, logged
  EXPECT_EQ(levels.added, (std::vector<int32_t>{2, 4}));
  analytics.resources.clear();
  // Gems and builders pass through the same call but leave the money untouched and send no event;
  // the money landing below does both.
  landing.AddCurrencyAmount(eResource::GEMS, 10, "Improvement", "Improvement");
  landing.AddCurrencyAmount(eResource::BUILDER, 1, "Improvement", "Improvement");
  EXPECT_EQ(Money().GetAmount(), 100.0);
  EXPECT_TRUE(analytics.resources.empty());
  landing.AddCurrencyAmount(eResource::MONEY, 25, "Vip", "Vip");
  EXPECT_EQ(Money().GetAmount(), 125.0);
  ASSERT_EQ(analytics.resources.size(), 1u);
  EXPECT_EQ(analytics.resources[0].ItemType, "Vip");
  EXPECT_EQ(analytics.resources[0].ItemId, "Vip");
}

TEST(ResourceNamesTest, ParseIgnoresCaseAndNamesRoundTrip) {
  // Starting from a value that neither successful parse expects shows that the result was really
  // written.
  eResource parsed = eResource::MONEY;
  EXPECT_TRUE(TryParseResource("player_level", parsed));
  EXPECT_EQ(parsed, eResource::PLAYER_LEVEL);
  EXPECT_TRUE(TryParseResource("Gems", parsed));
  EXPECT_EQ(parsed, eResource::GEMS);
  EXPECT_FALSE(TryParseResource("tickets", parsed));
  EXPECT_EQ(ResourceName(eResource::BUILDER), "BUILDER");
}

TEST_F(WalletTest, PremiumStatisticsNameTheUpperCasedCurrencyAndTheMaximumOnlyGrows) {
  // This recorder needs only the statistics, so the wallet is not initialised here.
  gems::PremiumCurrencyStatistic premium(&statisticsSystem);
  premium.SetCurrentPremiumCurrency(12, "gems");
  EXPECT_EQ(statisticsSystem.GetDouble("CURRENT_PREMIUM_CURRENCY_GEMS"), 12);
  premium.SetMaxSpentPremiumCurrency(30, "gems");
  // The 20 comes after 30 and is ignored. The figure set as the maximum spent is stored under the
  // MAX_REACH name.
  premium.SetMaxSpentPremiumCurrency(20, "gems");
  EXPECT_EQ(statisticsSystem.GetDouble("MAX_REACH_PREMIUM_CURRENCY_GEMS"), 30);
  // The id is the prefix as given followed by the currency in upper case.
  EXPECT_EQ(gems::PremiumCurrencyStatistic::GenerateEventId("X_", "Gems"), "X_GEMS");
}

}  // namespace
}  // namespace zentaro::vexmoor::economy::currencies
