#include <gtest/gtest.h>

#include "economy/currencies/Currencies.h"
#include "economy/gems/Gems.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/economy/Gems.h"
#include "server/net/IWebCallEngine.h"
#include "server/settings/CoreServerSettings.h"
#include "server/user/UserModel.h"
#include "tests/economy/EconomyFakes.h"
#include "tests/server/CapturedCalls.h"

namespace zentaro::core::networking {
namespace {

using vexmoor::economy::currencies::IPremiumCurrencyEventsListener;

using Captured = testing::CapturedCalls;

// Every step of a spend in order, as one text each: the menus, the gems events, the caller's
// responses and the saves.
struct Steps : vexmoor::economy::gems::Secondary::IPremiumCurrencyMenus, IPremiumCurrencyEventsListener {
  void ShowLoadingPopup(std::function<void()> onShown) override {
    log.push_back("show");
    pendingShown = std::move(onShown);
  }
  void HideLoadingPopup(std::function<void()> onHidden) override {
    log.push_back("hide");
    pendingHidden = std::move(onHidden);
  }
  void ShowGemsShop() override { log.push_back("shop GEMS"); }
  void OnGemsSpent(int delta, int total, const std::string& id) override {
    log.push_back("spent " + std::to_string(delta) + " " + std::to_string(total) + " " + id);
  }
  void OnGemsSpentError(int total, const std::string& id) override {
    log.push_back("spend error " + std::to_string(total) + " " + id);
  }
  // Ends the running animation.
  void FinishShow() { std::exchange(pendingShown, nullptr)(); }
  void FinishHide() { std::exchange(pendingHidden, nullptr)(); }

  std::function<void()> pendingShown, pendingHidden;
  std::vector<std::string> log;
};

struct Saves : vexmoor::economy::testing::RecordedSaves {
  explicit Saves(std::vector<std::string>& log) : log(log) {}
  void Save(bool force) override { log.push_back(force ? "save forced" : "save"); }
  std::vector<std::string>& log;
};

struct GemsWallet : vexmoor::economy::currencies::IResourcesRepository,
                    vexmoor::economy::currencies::ICurrenciesControllerFactory {
  std::vector<std::string> GetResourceTypes() override { return {}; }
  int GetInitialAmount(const std::string&) override { return 0; }
  std::unique_ptr<vexmoor::economy::currencies::VexmoorCurrencyController> CreateCurrencyController(
      const std::string&) override {
    return nullptr;
  }
  std::unique_ptr<vexmoor::economy::currencies::IPremiumCurrencyController> CreateGemsController() override {
    return std::make_unique<GemsController>(user, factory, listener);
  }
  UserModel* user = nullptr;
  CallFactory* factory = nullptr;
  IPremiumCurrencyEventsListener* listener = nullptr;
};

class GemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services.serverSettings = &settings;
    services.engine = &engine;
    SetGems(10);
    wallet.user = &user;
    wallet.factory = &factory;
    wallet.listener = &steps;
    currencies.Initialize();
  }
  void SetGems(int amount) {
    OrderedDictionary<std::string, int32_t> resources;
    resources.Set("gems", amount);
    user.resources(resources);
  }
  // The server's answer: ok with the new balance in the player record, or a refusal.
  void Answer(bool ok, int gemsAfter = 0) {
    ASSERT_EQ(engine.calls.size(), 1u);
    CallBase& call = *engine.calls[0];
    if (ok) SetGems(gemsAfter);
    call.result = ok ? 1 : 0;
    call.errorCode = ok ? -1 : 904;
    call.ProcessResult();
  }
  vexmoor::economy::gems::PremiumCurrencyUseCases UseCases() {
    return vexmoor::economy::gems::PremiumCurrencyUseCases(&steps, &currencies, &analytics, &saves);
  }
  std::function<void()> Response(const std::string& name) {
    return [this, name] { steps.log.push_back(name); };
  }

  CoreServerSettings settings{nullptr, true};
  Captured engine;
  CallServices services;
  CallFactory factory;
  CallUsePremium::Factory creator{factory, services};
  UserModel user;
  Steps steps;
  GemsWallet wallet;
  vexmoor::economy::currencies::CurrenciesSystem currencies{&wallet, &wallet};
  vexmoor::economy::testing::RecordedAnalytics analytics;
  Saves saves{steps.log};
};

TEST_F(GemsTest, TheAmountIsTheUserRecordsAndAPriceOfExactlyTheBalanceIsAffordable) {
  auto* gems = currencies.GemsController();
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->CurrencyType(), "gems");
  EXPECT_EQ(gems->GetPremiumAmount(), 10);
  EXPECT_TRUE(gems->CanAffordPremiumPrice(10));
  EXPECT_FALSE(gems->CanAffordPremiumPrice(11));
  EXPECT_TRUE(gems->CanAffordPremiumPrice(0));

  UserModel empty;
  GemsController none(&empty, &factory, nullptr);
  EXPECT_EQ(none.GetPremiumAmount(), 0);
  EXPECT_FALSE(none.CanAffordPremiumPrice(1));
}

TEST_F(GemsTest, APaidSpendShowsThePopupSendsTheAmountThenAnswersAfterTheHideAndBeforeTheForcedSave) {
  UseCases().SpendGems(10, "Build", "LAB_DNA", Response("success"), Response("fail"));
  EXPECT_EQ(steps.log, (std::vector<std::string>{"show"}));
  EXPECT_TRUE(engine.calls.empty()) << "nothing is sent before the popup has shown";
  steps.FinishShow();
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0]->command, "/User/UsePremium");
  EXPECT_EQ(engine.calls[0]->callParameters.at("amount"), 10);

  Answer(true, 0);
  EXPECT_EQ(steps.log, (std::vector<std::string>{"show", "spent 10 0 gems", "hide"}));
  ASSERT_EQ(analytics.resources.size(), 1u);
  const auto& event = analytics.resources[0];
  EXPECT_EQ(event.OperationType, analytics::ResourceEvent::EType::Substraction);
  EXPECT_EQ(event.ItemType, "Build");
  EXPECT_EQ(event.ItemId, "LAB_DNA");
  EXPECT_EQ(event.ResourceAmount, 10.0f);
  EXPECT_EQ(event.ResourceType, "gems");

  steps.FinishHide();
  EXPECT_EQ(steps.log,
            (std::vector<std::string>{"show", "spent 10 0 gems", "hide", "success", "save forced"}));
}

TEST_F(GemsTest, OneGemShortAnswersTheFailureThenOpensTheGemsShopAndSendsNothing) {
  UseCases().SpendGems(11, "Build", "LAB_DNA", Response("success"), Response("fail"));
  EXPECT_EQ(steps.log, (std::vector<std::string>{"fail", "shop GEMS"}));
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_TRUE(analytics.resources.empty());
}

TEST_F(GemsTest, APriceOfNothingIsStillAskedOfTheServer) {
  UseCases().SpendGems(0, "Build", "LAB_DNA", nullptr, nullptr);
  steps.FinishShow();
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0]->callParameters.at("amount"), 0);
}

TEST_F(GemsTest, ARefusedSpendHidesThenAnswersTheFailureWithoutReportOrSave) {
  UseCases().SpendGems(5, "Build", "LAB_DNA", Response("success"), Response("fail"));
  steps.FinishShow();
  Answer(false);
  steps.FinishHide();
  EXPECT_EQ(steps.log, (std::vector<std::string>{"show", "spend error 10 gems", "hide", "fail"}));
  EXPECT_TRUE(analytics.resources.empty());
  EXPECT_EQ(currencies.GemsController()->GetPremiumAmount(), 10) << "nothing is taken on this side";
}

TEST_F(GemsTest, WithoutTheSpendCallTheSpendFailsAtOnce) {
  CallFactory empty;
  GemsController gems(&user, &empty, &steps);
  int errors = 0;
  gems.SpendPremiumCurrency(1, nullptr, [&] { ++errors; });
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(steps.log, (std::vector<std::string>{"spend error 10 gems"}));
}

}  // namespace
}  // namespace zentaro::core::networking
