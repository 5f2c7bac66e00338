/*
 * Runs the VIP module against hand-written fakes: scripted random draws, static records from a
 * map, and a UI log, claim counts and money flights that the tests read back. Build wires the
 * services and has to come before anything that touches the system. A test then creates a VIP,
 * moves time on with Tick, and claims or dismisses it through its controller or a screen model;
 * the results come back through the listener to the UI log and statistics. A VIP that ends is
 * replaced, so its controller has to be fetched again. The last tests check screen models and
 * container wiring without the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <type_traits>

#include "economy/bonuses/Bonuses.h"
#include "economy/effects/Effects.h"
#include "economy/statistics/Statistics.h"
#include "economy/vips/Vips.h"
#include "game/root/GameInstallers.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/MoneyUtils.h"

namespace zentaro::vexmoor::vips {
namespace {

// Draws the scripted indices in turn (0 once they run out).
struct Scripted final : engine::IRandom {
  std::vector<int> indices;
  size_t next = 0;
  // The upper bound is ignored, so a script must hold indices that fit the list being drawn from.
  // A draw from an exhausted script leaves next where it is, so a test that assigns new indices
  // after using some must also set next back to 0.
  int Range(int minInclusive, int) override { return next < indices.size() ? indices[next++] : minInclusive; }
  float Value() override { return 0; }
  float Range(float a, float) override { return a; }
};

struct Statics final : vip::IVipStaticModelsService {
  std::map<std::string, GameVipStaticModel> records;
  // Each call hands out a fresh copy of the record, so later edits to the map do not reach models
  // already given out. An unknown id gives null, which CreateVip turns into a null result.
  std::shared_ptr<vip::VipStaticModel> Find(const std::string& id) override {
    auto it = records.find(id);
    return it == records.end() ? nullptr : std::make_shared<VexmoorVipStaticModel>(it->second);
  }
};

struct UI final : Secondary::IUIVipsEventsListener {
  std::vector<std::string> log;
  void OnVipAvailable(eVips k) override { log.push_back("available " + VipName(k)); }
  void OnVipClaimed(eVips k) override { log.push_back("claimed " + VipName(k)); }
  void OnVipDismissed(eVips k) override { log.push_back("dismissed " + VipName(k)); }
  void OnVipBonusStarted(eVips k) override { log.push_back("bonus started " + VipName(k)); }
  void OnVipBonusFinished(eVips k) override { log.push_back("bonus finished " + VipName(k)); }
};

struct Statistics final : economy::statistics::IVipsStatisticsService {
  std::map<std::string, int> claimed;
  void IncrementClaimedVIP(const std::string& id, int32_t amount) override { claimed[id] += amount; }
};

struct Effects final : economy::effects::IResourcesEffectsService {
  // Amount and item type of each flight that starts from a UI point, the route a screen's claim
  // takes; the other effects leave no trace here.
  std::vector<std::pair<double, std::string>> flown;
  void Initialize() override {}
  void Dispose() override {}
  engine::tween::Sequence AddCurrencyAnimatedFromUiPoint(economy::eResource, double amount, engine::Vector2,
                                                         const std::string& itemType) override {
    flown.emplace_back(amount, itemType);
    return {};
  }
  engine::tween::Sequence AddCurrencyAnimatedFromWorldPosition(economy::eResource, double, engine::Vector3,
                                                               const std::string&) override {
    return {};
  }
  void ShowCurrencyExplosion(economy::eResource) override {}
  engine::tween::Sequence ShowCurrencyTrail(economy::eResource) override { return {}; }
};

// Tests rely on three things here: a drawn index of 0, 1 or 2 means a multiplier of 2, 3 or 5;
// empty delays leave just the initial delay; and an availableTime of 0 means the VIP does not run
// out.
GameVipStaticModel MoneyVip(float initialDelay, std::vector<float> delays, float availableTime) {
  GameVipStaticModel r;
  r.id = "VIP_MONEY";
  r.initialDelay = initialDelay;
  r.delays = std::move(delays);
  r.multipliers = {2, 3, 5};
  r.availableTime = availableTime;
  return r;
}

// The VIP module wired by hand as its installers wire it, with a lab coefficient to set.
class VipsTest : public ::testing::Test {
 protected:
  void Build(GameVipStaticModel record) {
    // The move only happens in the assignment itself, after record.id has been read as the key.
    statics.records[record.id] = std::move(record);
    // The coefficient is read through the fixture when a reward is calculated, so a test may
    // change it after Build.
    reward = std::make_unique<VipRewardService>(&bonuses, &settings, [this] { return coefficient; }, &random);
    // The listener needs the system, and the system needs this factory, so the listener cannot
    // exist yet. The lambda looks it up when called, by which time the last steps of Build have
    // filled it in.
    controllers = std::make_unique<VipControllerFactory>([this] { return listener.get(); }, &availability, reward.get(),
                                                         nullptr);
    models = std::make_unique<VipModelFactory>(&random);
    system = std::make_unique<VipsSystem>(controllers.get(), models.get(), &views, &statics, nullptr);
    listener = std::make_unique<VipEventsListener>(system.get(), &ui, &statistics, nullptr);
    // Closes the circle between system and listener, and comes before Initialize so that the
    // system starts with its listener in place.
    system->SetListener(listener.get());
    system->Initialize();
  }
  VexmoorVipController* Only() {
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // With an empty list the caller gets null.
    EXPECT_EQ(system->VipControllers().size(), 1u);
    return system->VipControllers().empty() ? nullptr
                                            : dynamic_cast<VexmoorVipController*>(system->VipControllers()[0].get());
  }
  // Seconds of 0.5 s ticks until the VIP first tells the UI it is available.
  float SecondsUntilAvailable() {
    // Gives up after 1000 simulated seconds and returns -1. It stops at the first entry of any
    // kind in the UI log, so the log must be empty on entry. Multiples of 0.5 are exact in a
    // float, which lets callers compare the result with EXPECT_EQ.
    for (int i = 1; i <= 2000; ++i) {
      system->Tick(0.5f);
      if (!ui.log.empty()) return i * 0.5f;
    }
    return -1;
  }

  // Members are destroyed in reverse order: the listener and the system go first, then the
  // factories and the reward service, and the fakes they hold raw pointers to go last. Keep new
  // members in an order that preserves this.
  Scripted random;
  Statics statics;
  UI ui;
  Statistics statistics;
  economy::bonuses::BonusesSystem bonuses{nullptr};
  game::VipsSettings settings;
  double coefficient = 0;
  VipAvailabilityService availability;
  VipViewProvider views;
  std::unique_ptr<VipRewardService> reward;
  std::unique_ptr<VipControllerFactory> controllers;
  std::unique_ptr<VipModelFactory> models;
  std::unique_ptr<VipsSystem> system;
  std::unique_ptr<VipEventsListener> listener;
};

TEST_F(VipsTest, AVipWaitsItsInitialDelayPlusOneDrawnDelay) {
  // Index 0 draws 30, so the VIP comes at 60 + 30 = 90 s, on tick 180; index 1 draws 90 and gives
  // 150 s, on tick 300.
  for (const auto& [index, seconds] : {std::pair{0, 90.0f}, std::pair{1, 150.0f}}) {
    random.indices = {index};
    random.next = 0;
    // An entry left from the previous round would end SecondsUntilAvailable on its first tick with
    // 0.5.
    ui.log.clear();
    statics.records.clear();
    Build(MoneyVip(60, {30, 90}, 0));
    ASSERT_NE(system->CreateVip("VIP_MONEY"), nullptr);
    EXPECT_EQ(SecondsUntilAvailable(), seconds);
    EXPECT_EQ(ui.log, (std::vector<std::string>{"available VIP_MONEY"}));
  }
}

TEST_F(VipsTest, AVipWithoutATimeLimitStaysAndOneWithALimitIsReplacedInTheTickItRunsOut) {
  Build(MoneyVip(10, {}, 0));
  system->CreateVip("VIP_MONEY");
  ASSERT_EQ(SecondsUntilAvailable(), 10.0f);
  for (int i = 0; i < 1000; ++i) system->Tick(1.0f);
  EXPECT_EQ(Only()->Model().status, vip::VipModel::eStatus::AVAILABLE);

  statics.records.clear();
  ui.log.clear();
  Build(MoneyVip(10, {}, 20));
  system->CreateVip("VIP_MONEY");
  ASSERT_EQ(SecondsUntilAvailable(), 10.0f);
  const VexmoorVipController* first = Only();
  // Nineteen seconds leave the VIP one second short of its limit of 20, so the same controller
  // must still be there; the next tick reaches the limit.
  for (int i = 0; i < 19; ++i) system->Tick(1.0f);
  EXPECT_EQ(Only(), first);
  system->Tick(1.0f);
  EXPECT_EQ(ui.log, (std::vector<std::string>{"available VIP_MONEY", "dismissed VIP_MONEY"}));
  // Fetched again because the tick replaced the VIP. The successor has not used any of that tick:
  // it starts at 0 elapsed, waiting, with its full 20 seconds of availability ahead.
  VexmoorVipController* next = Only();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Model().status, vip::VipModel::eStatus::NONE);
  EXPECT_EQ(next->Model().timeElapsed, 0.0f);
  EXPECT_EQ(next->AvailableTimeLeft(), 20.0f);
}

TEST_F(VipsTest, StatusChangesTellTheListenerOnlyOnce) {
  Build(MoneyVip(5, {}, 0));
  auto* vip = dynamic_cast<VexmoorVipController*>(system->CreateVip("VIP_MONEY"));
  ASSERT_NE(vip, nullptr);
  vip->Available();
  vip->Available();
  EXPECT_EQ(ui.log, (std::vector<std::string>{"available VIP_MONEY"}));

  // A claim removes the VIP and makes the next one; the removed one lives until the next tick.
  vip->Claim();
  EXPECT_EQ(ui.log.back(), "claimed VIP_MONEY");
  EXPECT_EQ(statistics.claimed["VIP_MONEY"], 1);
  ASSERT_EQ(system->VipControllers().size(), 1u);
  EXPECT_NE(Only(), vip);
  // The removed controller can still be called because no tick has run since the claim. Claiming
  // it again must count nothing, for it or for its successor.
  vip->Claim();
  EXPECT_EQ(statistics.claimed["VIP_MONEY"], 1);
  // This tick ends the removed controller's life, so vip must not be used below.
  system->Tick(0.1f);

  // An id without a record makes nothing.
  EXPECT_EQ(system->CreateVip("VIP_NONE"), nullptr);
  EXPECT_EQ(system->VipControllers().size(), 1u);
}

TEST_F(VipsTest, TheRewardIsTheBestLabsIncomeOverTheSimulatedSecondsTimesTheDrawnMultiplierAndTheBonus) {
  Build(MoneyVip(5, {}, 0));
  auto* vip = dynamic_cast<VexmoorVipController*>(system->CreateVip("VIP_MONEY"));
  // next is still 0 here: the script was empty while the VIP was created, and draws from an empty
  // script do not advance it.
  random.indices = {1};  // multiplier 3
  vip->CalculateRewardAmount();
  EXPECT_EQ(vip->RewardAmount(), 0.0) << "no labs, no reward";

  coefficient = 4;
  // The bonus key is MONEY_VIP, not the VIP's id VIP_MONEY. The 0.5 is added to 1, giving a factor
  // of 1.5.
  bonuses.AddGlobalBonus("MONEY_VIP", 0.5f);
  random.indices = {1};
  random.next = 0;
  vip->CalculateRewardAmount();
  // 5 simulated seconds times income 4 times multiplier 3 is 60, and the bonus makes it 90.
  EXPECT_DOUBLE_EQ(vip->RewardAmount(), 1.5 * (5 * 4 * 3));
}

TEST_F(VipsTest, TheScreenDrawsTheRewardWhenMadeAndTheClaimFliesThatMoneyInAsVip) {
  Build(MoneyVip(5, {}, 0));
  coefficient = 2;
  Effects effects;
  UIVipsUseCases screens(system.get(), &effects, nullptr);
  EXPECT_EQ(screens.GetUIVipModel(eVips::VIP_MONEY), nullptr) << "no live VIP";
  system->CreateVip("VIP_MONEY");

  random.indices = {0, 2};  // two screens, two draws: 2, then 5
  random.next = 0;
  auto first = screens.GetUIVipModel(eVips::VIP_MONEY);
  auto second = screens.GetUIVipModel(eVips::VIP_MONEY);
  ASSERT_NE(second, nullptr);
  // Making the first screen drew 5 * 2 * 2 = 20, then making the second drew 50. Both models
  // follow the one live controller, so the first now reports 50 as well.
  EXPECT_DOUBLE_EQ(first->RewardAmount(), 5 * 2 * 5.0) << "the reward is the VIP's: the last draw";
  EXPECT_EQ(second->RewardVipIcon(), "icon_money");
  EXPECT_EQ(second->BigVipIcon(), "icon_vip_money_big");
  EXPECT_EQ(second->GetRewardFormatted().front(), '+');

  screens.ClaimVip(*second);
  screens.ClaimVip(*first);  // the same VIP, claimed: nothing more
  ASSERT_EQ(effects.flown.size(), 1u);
  EXPECT_DOUBLE_EQ(effects.flown[0].first, 50.0);
  EXPECT_EQ(effects.flown[0].second, "Vip");
  EXPECT_EQ(statistics.claimed["VIP_MONEY"], 1);

  // The claim has already put a successor in place. No tick has run in this test, so a live VIP
  // can have a screen before its waiting time is over.
  auto fresh = screens.GetUIVipModel(eVips::VIP_MONEY);
  ASSERT_NE(fresh, nullptr);
  screens.DismissVip(*fresh);
  EXPECT_EQ(ui.log.back(), "dismissed VIP_MONEY");
  EXPECT_EQ(system->VipControllers().size(), 1u);
}

TEST_F(VipsTest, AVipThatRunsOutWhileItsVideoPlaysStillPaysTheVideoOnce) {
  Build(MoneyVip(10, {}, 20));
  coefficient = 2;
  Effects effects;
  UIVipsUseCases screens(system.get(), &effects, nullptr);
  system->CreateVip("VIP_MONEY");
  ASSERT_EQ(SecondsUntilAvailable(), 10.0f);
  random.indices = {1};  // multiplier 3
  random.next = 0;
  auto screen = screens.GetUIVipModel(eVips::VIP_MONEY);
  ASSERT_NE(screen, nullptr);
  // Copied before time moves on, to compare with what the screen reports once its controller is
  // gone: 5 * 2 * 3 = 30.
  const double reward = screen->RewardAmount();
  EXPECT_GT(reward, 0.0);

  // The video plays past the VIP's time: it is dismissed, freed and replaced.
  for (int i = 0; i < 21; ++i) system->Tick(1.0f);
  ASSERT_EQ(ui.log.back(), "dismissed VIP_MONEY");
  EXPECT_EQ(screen->RewardAmount(), reward) << "the screen keeps what it showed";

  // The screen now outlives the VIP it was made for. The claim must pay the amount the screen
  // kept, without reaching the freed controller or claiming the successor.
  screens.ClaimVip(*screen);
  ASSERT_EQ(effects.flown.size(), 1u) << "the watched video pays";
  EXPECT_DOUBLE_EQ(effects.flown[0].first, reward);
  screens.ClaimVip(*screen);
  EXPECT_EQ(effects.flown.size(), 1u) << "once";
  // Indexing the map adds a 0 for an id that was not counted, so this also holds when no claim was
  // ever reported.
  EXPECT_EQ(statistics.claimed["VIP_MONEY"], 0) << "the expired VIP itself was not claimed";
  EXPECT_EQ(Only()->Model().status, vip::VipModel::eStatus::NONE) << "its successor is untouched";
}

// A live VIP of any kind with a reward already drawn.
struct DrawnVip final : IVexmoorVipController {
  explicit DrawnVip(double reward) : reward(reward) {}
  const IVexmoorVipStaticModel& StaticModel() const override { return statics; }
  double RewardAmount() const override { return reward; }
  float AvailableTimeLeft() const override { return 0; }
  void Claim() override { ++claims; }
  void Dismiss() override {}
  void CalculateRewardAmount() override { ++draws; }
  // Every kind of model is tested over this same money record, which is why the test below expects
  // the same big icon from all four.
  VexmoorVipStaticModel statics{MoneyVip(0, {}, 0)};
  double reward;
  // Counted rather than acted on, so a test can tell that a model's constructor drew exactly once
  // and that its Claim reached the controller.
  int draws = 0, claims = 0;
};

TEST(VipScreenModels, EachKindDrawsItsRewardWhenMadeAndShowsItWithItsOwnIconAndText) {
  struct Case {
    const char* kind;
    std::function<std::unique_ptr<UIVipModel>(IVexmoorVipController&)> make;
    std::string icon, text;
  };
  // The tag carries the model type as a value, so one generic lambda can return a maker for each
  // class; the makers capture nothing and convert to std::function.
  auto make = [](auto tag) {
    using Model = typename decltype(tag)::type;
    return [](IVexmoorVipController& vip) -> std::unique_ptr<UIVipModel> { return std::make_unique<Model>(vip, nullptr); };
  };
  // The fraction shows the rounding: time and visitor texts must use 3725, where rounding to
  // nearest would give 3726. The money text is formatted from the full amount.
  const double reward = 3725.9;
  for (const Case& c : std::vector<Case>{
           {"money", make(std::type_identity<UIMoneyVipModel>{}), "icon_money",
            "+" + core::MoneyUtils::ToReadableMoney(reward, core::MoneyUtils::FORMAT::B, true)},
           {"entrance", make(std::type_identity<UIEntranceVipModel>{}), "icon_time_stat",
            core::IntExtensions::ToShortReadableTime(3725)},
           {"jobs", make(std::type_identity<UIJobsVipModel>{}), "icon_time_stat",
            core::IntExtensions::ToShortReadableTime(3725)},
           {"visitors", make(std::type_identity<UIVisitorsVipModel>{}), "icon_people", "+3725"},
       }) {
    // A new controller for each case, so that the draw and claim counts start from 0.
    DrawnVip vip(reward);
    std::unique_ptr<UIVipModel> model = c.make(vip);
    EXPECT_EQ(vip.draws, 1) << c.kind << ": making the model draws the reward";
    EXPECT_EQ(model->RewardVipIcon(), c.icon) << c.kind;
    EXPECT_EQ(model->GetRewardFormatted(), c.text) << c.kind;
    EXPECT_EQ(model->BigVipIcon(), "icon_vip_money_big") << c.kind;
    model->Claim();
    EXPECT_EQ(vip.claims, 1) << c.kind;
  }
}

TEST(VipScreenModels, TheVisitorsRewardIsRoundedDown) {
  // 7.999 tells rounding down from rounding to nearest, and 1.0e6 checks that large counts are
  // written out in plain digits, without an exponent or separators.
  for (const auto& [reward, text] : {std::pair{0.0, "+0"}, std::pair{7.999, "+7"}, std::pair{1.0e6, "+1000000"}}) {
    DrawnVip vip(reward);
    EXPECT_EQ(UIVisitorsVipModel(vip, nullptr).GetRewardFormatted(), text) << reward;
  }
}

TEST(VipsInstallers, TheGameControllersAreHandedThePackagesOwnServiceWhileTheGameSystemRunsThem) {
  RegisterVipsInstallers();
  engine::DiContainer container;
  // Both named installers must run, in the order listed, before anything is resolved.
  EXPECT_EQ(game::ModuleInstallers::Global().InstallInOrder(container, {"VipsModuleInstaller", "VipModuleInstaller"}), 2);
  auto* package = container.Resolve<vip::VipService>();
  auto* system = dynamic_cast<VipsSystem*>(container.Resolve<IVipsSystem>());
  ASSERT_NE(package, nullptr);
  ASSERT_NE(system, nullptr);
  // The system is itself a vip::VipService, so the cast brings both pointers to the same type
  // before their addresses are compared.
  EXPECT_NE(package, static_cast<vip::VipService*>(system)) << "a service of the package's own";
  EXPECT_EQ(container.Resolve<vip::VipService>(), package) << "one instance";
  auto* factory = container.Resolve<vip::IVipControllerFactory>();
  ASSERT_NE(factory, nullptr);
  auto controller = factory->Create(std::make_unique<VexmoorVipModel>(), nullptr);
  ASSERT_NE(controller, nullptr);
  // A controller made by the package's factory points at the package's service, not at the game
  // system.
  EXPECT_EQ(controller->vipService, package);
  container.Dispose();
}

}  // namespace
}  // namespace zentaro::vexmoor::vips
