/*
 * Exercises the price buttons: how their labels are written, when they can be pressed, and how the
 * notification pulse starts and stops. Make gives each button its own nodes and a shared wallet
 * that the tests alter directly. A changed balance takes effect at the next Tick or
 * UpdateInteractable, so the tests call one of them before checking.
 */
#include <gtest/gtest.h>

#include "platform/text/Culture.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/ui/UIEventsRecorder.h"
#include "tests/ui/UIFixture.h"
#include "ui/framework/game/GameButtons.h"

namespace zentaro::vexmoor::ui {
namespace {

struct Currencies : IUICurrenciesService {
  double money = 0;
  int gems = 0;
  // A balance equal to the price is enough, and a gem amount loses its fraction first. Other
  // resources are refused whatever the amount.
  bool HasEnoughResource(eResource r, double amount) override {
    if (r == eResource::MONEY) return money >= amount;
    if (r == eResource::GEMS) return gems >= static_cast<int>(amount);
    return false;
  }
  void SpendGems(int, const std::string&, const std::string&, std::function<void()>, std::function<void()>) override {}
};

using Clicks = testing::UIEventsRecorder;

class GameButtonsTest : public core::ui::testing::UIFixture {
 protected:
  GameButtonsTest() {
    // Saved before the switch so that the destructor can restore it; the expected labels rely on
    // en-US separators.
    previous_ = engine::text::CurrentCulture().name;
    engine::text::SetCurrentCulture("en-US");
    texts_.Set("UI_FREE", "UI", "Free");
  }
  ~GameButtonsTest() override { engine::text::SetCurrentCulture(previous_); }

  // Names the children after the button, so "Build" gets "BuildIcon" and "BuildPrice", which the
  // checks use for their lookups. Wallet, labels and price are set before Initialize runs.
  template <class B>
  B& Make(const std::string& name, eResource resource, double price) {
    auto& node = Node(*canvas, name, {0, 0}, {200, 80});
    auto& bg = node.GetGameObject().AddComponent<engine::ui::Image>();
    auto& iconNode = Node(node.GetGameObject(), name + "Icon", {0, 0}, {20, 20});
    auto& icon = iconNode.GetGameObject().AddComponent<engine::ui::Image>();
    auto& labelNode = Node(node.GetGameObject(), name + "Price", {30, 0}, {100, 40});
    auto& label = labelNode.GetGameObject().AddComponent<engine::ui::Text>();
    auto& b = node.GetGameObject().template AddComponent<B>();
    b._background = &bg;
    b._resourceIcon = &icon;
    b.priceLabel = &label;
    b._currenciesService = &currencies;
    b._uiEventsListener = &clicks;
    b.soundService = &sound;
    b._changeTextColor = true;
    b.enabledTextColor = {1, 1, 1, 1};
    b.disabledTextColor = {1, 0, 0, 1};
    b.resource = resource;
    b.price = price;
    b.Initialize();
    return b;
  }
  // Valid only for a name that Make has built, since neither lookup is checked.
  engine::ui::Image& Icon(const std::string& name) { return *driver.Find(name + "Icon")->GetComponent<engine::ui::Image>(); }

  Currencies currencies;
  Clicks clicks;
  core::testing::FakeLocalization texts_;
  std::string previous_;
};

TEST_F(GameButtonsTest, AMoneyButtonFollowsTheWalletAndDimsItsIcon) {
  BuyButton& b = Make<BuyButton>("Build", eResource::MONEY, 0);
  // 2,500 millions against an empty wallet: the label turns red and the icon drops to half alpha.
  b.SetPrice(2500000000, true);
  EXPECT_EQ(driver.Label("BuildPrice"), "2,500.00M");
  EXPECT_FALSE(b.Interactable());
  EXPECT_FLOAT_EQ(Icon("Build").color.a, 0.5f);
  EXPECT_EQ(driver.ColorOf("BuildPrice"), (engine::Color{1, 0, 0, 1}));
  currencies.money = 3e9;
  // Makes the button read the new balance, which now covers the price.
  b.Tick(0.016f);
  EXPECT_TRUE(b.Interactable());
  EXPECT_FLOAT_EQ(Icon("Build").color.a, 1.0f);
  driver.Tap("Build");
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"button Build"}));
  b.SetPrice(0, true);
  EXPECT_EQ(driver.Label("BuildPrice"), "Free");
}

TEST_F(GameButtonsTest, AGemButtonIsAlwaysInteractableAndShowsWholeGems) {
  BuyButton& b = Make<BuyButton>("Finish", eResource::GEMS, 0);
  // Shown as whole gems by cutting the fraction, so 12.9 gives "12". The wallet has none, yet the
  // button stays interactable.
  b.SetPrice(12.9, true);
  EXPECT_EQ(driver.Label("FinishPrice"), "12");
  EXPECT_TRUE(b.Interactable());
  b.Tick(0.016f);
  EXPECT_TRUE(b.Interactable());
  // A resource that is no currency shows the short unit text and never gets interactable.
  BuyButton& other = Make<BuyButton>("Other", eResource::BUILDER, 0);
  // About 1.2346 billions, shown with three decimals.
  other.SetPrice(1234567890, true);
  EXPECT_EQ(driver.Label("OtherPrice"), "1.235B");
  EXPECT_FALSE(other.Interactable());
}

TEST_F(GameButtonsTest, ARepeatableBuyButtonPricedInGemsFollowsTheGems) {
  RepeatableBuyButton& b = Make<RepeatableBuyButton>("Improve", eResource::GEMS, 5);
  EXPECT_FALSE(b.Interactable());
  // Meets the price of 5 exactly; this kind of button follows the gem balance, where BuyButton
  // does not.
  currencies.gems = 5;
  b.UpdateInteractable();
  EXPECT_TRUE(b.Interactable());
  b.SetPrice(0);
  EXPECT_EQ(driver.Label("ImprovePrice"), "Free");
}

TEST_F(GameButtonsTest, TheNotificationPulsesOnceAndStopsBackOnItsColour) {
  BuyButton& b = Make<BuyButton>("Pulse", eResource::GEMS, 1);
  b._background.Get()->color = {0.2f, 0.2f, 0.2f, 1};
  // Switching off before any notification must keep the present colour.
  b.SetNotificationOff();
  EXPECT_EQ(b._background.Get()->color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
  driver.Step();
  b._notificationColor = {1, 1, 0, 1};
  b.SetNotificationOn();
  // Calling it twice must still let one off call end the pulse.
  b.SetNotificationOn();
  EXPECT_EQ(engine::tween::TweenManager::Default().ActiveCount() >= 1, true);
  Seconds(0.35f);
  EXPECT_NE(b._background.Get()->color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
  // Checked with no time in between, so the resting colour must return at once.
  b.SetNotificationOff();
  EXPECT_FALSE(b.IsNotifying());
  EXPECT_EQ(b._background.Get()->color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
}

}  // namespace
}  // namespace zentaro::vexmoor::ui
