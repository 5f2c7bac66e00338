/*
 * Builds single buttons on the fixture's canvas, wires their fields by hand, and checks labels,
 * colours, interactability and reported clicks after taps, ticks and price changes. Make assembles
 * the price buttons around one shared wallet and one click recorder, while the kinds with other
 * fields are wired inside their own tests. The fakes push no changes: a test alters the wallet or
 * the video service first, then calls Tick, Refresh or UpdateInteractable so that the button reads
 * it again. Time moves only when a test asks for it, so animated values are checked after a wait
 * longer than the animation, or deliberately in the middle of it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/text/Culture.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/ui/UIEventsRecorder.h"
#include "tests/ui/UIFixture.h"
#include "platform/render/RenderState.h"
#include "platform/resources/Sprite.h"
#include "ui/framework/game/GameButtons.h"

namespace zentaro::vexmoor::ui::game_buttons_test {
namespace {

// Wallet whose balances the tests set directly. It answers from the current field values, so a
// change shows at the button's next query.
struct Currencies : IUICurrenciesService {
  double money = 0;
  int gems = 0;
  // Both comparisons are inclusive: 5 gems cover a price of 5. Any resource other than money or
  // gems is refused whatever the amount, which is what keeps the BUILDER button unpayable.
  bool HasEnoughResource(eResource r, double amount) override {
    if (r == eResource::MONEY) return money >= amount;
    // The cast drops the fraction, so an amount of 12.9 asks for 12 gems, the same number the
    // label shows.
    if (r == eResource::GEMS) return gems >= static_cast<int>(amount);
    return false;
  }
  // Spends nothing and calls neither callback, so a tap leaves the balances as the test set them.
  void SpendGems(int, const std::string&, const std::string&, std::function<void()>, std::function<void()>) override {}
};

using Clicks = testing::UIEventsRecorder;

class GameButtonsTest : public core::ui::testing::UIFixture {
 protected:
  // Number labels depend on the current culture, which is shared state outside the fixture. Under
  // en-US the thousands separator is a comma and the decimal mark a point, as in "2,500.00M". The
  // text set for UI_FREE is what the tests expect for a price of zero.
  GameButtonsTest() {
    // Has to be read before the switch below, or the destructor would restore en-US instead of the
    // earlier culture.
    previous_ = engine::text::CurrentCulture().name;
    engine::text::SetCurrentCulture("en-US");
    texts_.Set("UI_FREE", "UI", "Free");
  }
  // The culture outlives this object, so it is put back for the tests that run later in the same
  // process.
  ~GameButtonsTest() override { engine::text::SetCurrentCulture(previous_); }

  // Builds a button node with an icon and a label as children and names them after the button:
  // "Build" gives "BuildIcon" and "BuildPrice". The driver looks nodes up by these names, so each
  // button in a test needs its own name. The component belongs to its game object; the caller gets
  // only a reference.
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
    // With this on, the label is expected white when the price can be paid and red when it cannot;
    // the money test checks the red.
    b._changeTextColor = true;
    b.enabledTextColor = {1, 1, 1, 1};
    b.disabledTextColor = {1, 0, 0, 1};
    b.resource = resource;
    b.price = price;
    // Comes after all the wiring, so that the wallet, price and label are in place for whatever it
    // reads. The repeatable gem test checks the state right after this call, without a tick.
    b.Initialize();
    return b;
  }
  // Dereferences both lookups unchecked, so the name must be one that Make has already built.
  engine::ui::Image& Icon(const std::string& name) { return *driver.Find(name + "Icon")->GetComponent<engine::ui::Image>(); }

  // Buttons hold the addresses of the wallet and the recorder, not copies, so a test can change
  // the balance after the button is built.
  Currencies currencies;
  Clicks clicks;
  core::testing::FakeLocalization texts_;
  std::string previous_;
};

// A screen's button comes from the scene data with its own colour; most are never initialised
// by their screen. Each kind, initialised or not, comes back to that colour after a press.
TEST_F(GameButtonsTest, EveryKindOfButtonComesBackToItsOwnColourAfterAPressWhetherOrNotInitialised) {
  // Not plain white, so a button that came back to white instead of its own colour would fail.
  const engine::Color own{0.2f, 0.6f, 0.3f, 1.0f};
  // One kind of button to try. The function returns the base type so that one loop can handle them
  // all, and the flag decides whether Initialize is called.
  struct Case {
    const char* name;
    std::function<core::ui::ButtonBase&(engine::GameObject&)> add;
    bool initialised;
  };
  const std::vector<Case> cases = {
      {"Kit", [](engine::GameObject& o) -> core::ui::ButtonBase& { return o.AddComponent<core::ui::ButtonBase>(); }, false},
      {"KitInitialised", [](engine::GameObject& o) -> core::ui::ButtonBase& { return o.AddComponent<core::ui::ButtonBase>(); }, true},
      {"Game", [](engine::GameObject& o) -> core::ui::ButtonBase& { return o.AddComponent<VexmoorButton>(); }, false},
      {"GameColourOnly",
       [](engine::GameObject& o) -> core::ui::ButtonBase& {
         auto& b = o.AddComponent<VexmoorButton>();
         b._onlyAnimateColor = true;
         return b;
       },
       false},
      {"Repeatable", [](engine::GameObject& o) -> core::ui::ButtonBase& { return o.AddComponent<core::ui::ButtonRepeatable>(); }, false},
  };
  float x = 0;
  for (const Case& c : cases) {
    auto& node = Node(*canvas, c.name, {x, 300}, {120, 60});
    // Earlier buttons stay on the canvas. They are 120 wide and start 140 apart (0, 140, 280 and
    // so on), so no two overlap and a tap reaches only the one named.
    x += 140;
    auto& bg = node.GetGameObject().AddComponent<engine::ui::Image>();
    // Set before the button component is added, as it would be with colours that come from scene
    // data.
    bg.color = own;
    core::ui::ButtonBase& button = c.add(node.GetGameObject());
    button._background = &bg;
    button.soundService = &sound;
    if (c.initialised) button.Initialize();
    // The second press catches a button that took a tinted colour left by the first press as its
    // own.
    for (int press = 0; press < 2; ++press) {
      EXPECT_TRUE(driver.Tap(c.name)) << driver.LastRefusal();
      // Gives the press animation time to end; the exact comparison below would fail while the
      // colour is still blending.
      Seconds(0.5f);
      EXPECT_EQ(bg.color, own) << c.name << " after press " << press + 1;
    }
  }
}

TEST_F(GameButtonsTest, AMoneyButtonFollowsTheWalletAndDimsItsIcon) {
  BuyButton& b = Make<BuyButton>("Build", eResource::MONEY, 0);
  // 2,500,000,000 is 2,500 millions, written with two decimals. The wallet holds 0, so the button
  // must be off, its icon at half alpha and its label in the disabled red.
  b.SetPrice(2500000000, true);
  EXPECT_EQ(driver.Label("BuildPrice"), "2,500.00M");
  EXPECT_FALSE(b.Interactable());
  EXPECT_FLOAT_EQ(Icon("Build").color.a, 0.5f);
  EXPECT_EQ(driver.ColorOf("BuildPrice"), (engine::Color{1, 0, 0, 1}));
  currencies.money = 3e9;
  // The wallet raises no event, so the tick is what makes the button ask again and find that 3e9
  // covers 2.5e9.
  b.Tick(0.016f);
  EXPECT_TRUE(b.Interactable());
  EXPECT_FLOAT_EQ(Icon("Build").color.a, 1.0f);
  EXPECT_TRUE(driver.Tap("Build")) << driver.LastRefusal();
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"button Build"}));
  b.SetPrice(0, true);
  EXPECT_EQ(driver.Label("BuildPrice"), "Free");
}

TEST_F(GameButtonsTest, AGemButtonIsAlwaysInteractableAndShowsWholeGemsBesideTheGemIcon) {
  BuyButton& b = Make<BuyButton>("Finish", eResource::GEMS, 0);
  // Kept as a shared pointer so that the icon can later be compared with this very sprite.
  auto gems = std::make_shared<engine::Sprite>();
  gems->name = "icon_gems";
  b._gemsIcon = gems;
  // Make set the resource before the gem sprite was assigned, so the currency is set again for the
  // icon to pick the sprite up.
  b.SetCurrencyType(eResource::GEMS);
  // The fraction is cut off, not rounded: 12.9 shows as "12", where rounding would give "13".
  b.SetPrice(12.9, true);
  EXPECT_EQ(driver.Label("FinishPrice"), "12");
  EXPECT_EQ(Icon("Finish").sprite, gems);
  EXPECT_TRUE(driver.IsActive("FinishIcon"));
  // The wallet holds 0 gems here, so being interactable does not mean that the price can be paid.
  // The tick that follows must not switch the button off either.
  EXPECT_TRUE(b.Interactable());
  b.Tick(0.016f);
  EXPECT_TRUE(b.Interactable());
  b.SetPrice(0, true);
  EXPECT_EQ(driver.Label("FinishPrice"), "Free");
  EXPECT_FALSE(driver.IsActive("FinishIcon")) << "a free price is in no currency";
  // A resource that is no currency shows the short unit text, no icon, and never gets interactable.
  BuyButton& other = Make<BuyButton>("Other", eResource::BUILDER, 0);
  // 1,234,567,890 is 1.23456789 billions, rounded to three decimals as "1.235B"; money prices use
  // two decimals and millions.
  other.SetPrice(1234567890, true);
  EXPECT_EQ(driver.Label("OtherPrice"), "1.235B");
  EXPECT_FALSE(driver.IsActive("OtherIcon"));
  EXPECT_FALSE(other.Interactable());
}

// Unlike BuyButton, this kind does check the gem balance: with 0 gems against a price of 5 it
// starts off.
TEST_F(GameButtonsTest, ARepeatableBuyButtonPricedInGemsFollowsTheGems) {
  RepeatableBuyButton& b = Make<RepeatableBuyButton>("Improve", eResource::GEMS, 5);
  EXPECT_FALSE(b.Interactable());
  // Exactly the price is enough. The state is refreshed by a direct call here instead of a tick.
  currencies.gems = 5;
  b.UpdateInteractable();
  EXPECT_TRUE(b.Interactable());
  b.SetPrice(0);
  EXPECT_EQ(driver.Label("ImprovePrice"), "Free");
}

TEST_F(GameButtonsTest, TheNotificationPulsesOnceAndStopsBackOnItsColour) {
  BuyButton& b = Make<BuyButton>("Pulse", eResource::GEMS, 1);
  b._background.Get()->color = {0.2f, 0.2f, 0.2f, 1};
  // Nothing has been switched on yet, so switching off must leave the grey alone and not write
  // some unset resting colour over it.
  b.SetNotificationOff();
  EXPECT_EQ(b._background.Get()->color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
  driver.Step();
  b._notificationColor = {1, 1, 0, 1};
  b.SetNotificationOn();
  // A repeated call while already notifying must not need a second off call: the single
  // SetNotificationOff below has to end it.
  b.SetNotificationOn();
  // Only a lower bound, because the default manager is shared and may hold other tweens as well.
  EXPECT_EQ(engine::tween::TweenManager::Default().ActiveCount() >= 1, true);
  // Stops in the middle of the pulse, where the colour must have moved away from grey.
  Seconds(0.35f);
  EXPECT_NE(b._background.Get()->color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
  // No time passes between this call and the checks, so the grey has to be restored at once and
  // not faded back.
  b.SetNotificationOff();
  EXPECT_FALSE(b.IsNotifying());
  EXPECT_EQ(b._background.Get()->color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
}

// Wired by hand because this button's fields have other names than those Make fills in.
TEST_F(GameButtonsTest, ATwoResourcesButtonIsPayableOnlyWithBothPrices) {
  auto& node = Node(*canvas, "Upgrade", {0, 0}, {200, 80});
  auto& bg = node.GetGameObject().AddComponent<engine::ui::Image>();
  auto& main = Node(node.GetGameObject(), "UpgradeIcon", {0, 0}, {20, 20}).GetGameObject().AddComponent<engine::ui::Image>();
  auto& label = Node(node.GetGameObject(), "UpgradePrice", {30, 0}, {80, 40}).GetGameObject().AddComponent<engine::ui::Text>();
  // A container that holds the second label, so deactivating it hides the whole second price.
  auto& second = Node(node.GetGameObject(), "UpgradeSecond", {120, 0}, {80, 40});
  auto& secondLabel = Node(second.GetGameObject(), "UpgradeSecondPrice", {0, 0}, {80, 40}).GetGameObject().AddComponent<engine::ui::Text>();
  auto& b = node.GetGameObject().AddComponent<TwoResourcesBuyButton>();
  b._background = &bg;
  b._resourceImage = &main;
  b._priceLabel = &label;
  b._secondPrice = &second.GetGameObject();
  b._secondPriceLabel = &secondLabel;
  b._currenciesService = &currencies;
  b._uiEventsListener = &clicks;
  b.Initialize();

  b.SetPrice(250000000, true);
  // Zero means that there is no second price: its container is hidden and only the money counts.
  b.SetSecondPrice(0);
  EXPECT_EQ(driver.Label("UpgradePrice"), "250.00M");
  EXPECT_FALSE(driver.IsActive("UpgradeSecond"));
  EXPECT_FALSE(b.Interactable());
  EXPECT_FLOAT_EQ(main.color.a, 0.5f);

  // 300 million covers the price of 250 million, and with no second price that is enough.
  currencies.money = 3e8;
  b.Tick(0.016f);
  EXPECT_TRUE(b.Interactable());
  EXPECT_FLOAT_EQ(main.color.a, 1.0f);

  // A second price in gems the player lacks makes it unpayable again.
  b.SetSecondPrice(120);
  EXPECT_TRUE(driver.IsActive("UpgradeSecond"));
  EXPECT_EQ(driver.Label("UpgradeSecondPrice"), "120");
  b.Tick(0.016f);
  EXPECT_FALSE(b.Interactable());
  // Exactly 120 gems are enough, and the money still covers the first price, so both conditions
  // now hold.
  currencies.gems = 120;
  b.Tick(0.016f);
  EXPECT_TRUE(b.Interactable());
  EXPECT_TRUE(driver.Tap("Upgrade")) << driver.LastRefusal();
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"button Upgrade"}));
  b.SetPrice(0, true);
  EXPECT_EQ(driver.Label("UpgradePrice"), "Free");
}

TEST_F(GameButtonsTest, ASwitchFlipsOnEveryClickSlidesItsHandleAndPlaysItsSound) {
  auto& node = Node(*canvas, "Music", {0, 0}, {200, 80});
  auto& bg = node.GetGameObject().AddComponent<engine::ui::Image>();
  auto& on = Node(node.GetGameObject(), "MusicOnBg", {0, 0}, {200, 80}).GetGameObject().AddComponent<engine::ui::Image>();
  auto& off = Node(node.GetGameObject(), "MusicOffBg", {0, 0}, {200, 80}).GetGameObject().AddComponent<engine::ui::Image>();
  auto& handle = Node(node.GetGameObject(), "MusicHandle", {0, 0}, {40, 40});
  // The anchors only mark positions: the handle is expected at (150, 20) when on and at (10, 20)
  // when off.
  auto& onAnchor = Node(node.GetGameObject(), "MusicOnAnchor", {150, 20}, {1, 1});
  auto& offAnchor = Node(node.GetGameObject(), "MusicOffAnchor", {10, 20}, {1, 1});
  auto& b = node.GetGameObject().AddComponent<ToggleButton>();
  b._background = &bg;
  b._backgroundOn = &on;
  b._backgroundOff = &off;
  b._switchTransform = &handle;
  b._switchOnTransform = &onAnchor;
  b._switchOffTransform = &offAnchor;
  b._soundOffName = "switch_off";
  b.soundService = &sound;
  b._uiEventsListener = &clicks;
  std::vector<bool> changes;
  // Added before Initialize on purpose. The list later holds just the two taps, which shows that
  // setting up the starting state raises no event.
  b.OnValueChanged.AddListener([&changes](bool v) { changes.push_back(v); });
  b.Initialize();
  EXPECT_TRUE(b.IsOn());
  EXPECT_FLOAT_EQ(on.color.a, 1.0f);
  EXPECT_FLOAT_EQ(off.color.a, 0.0f);
  EXPECT_EQ(handle.anchoredPosition, (engine::Vector2{150, 20}));

  EXPECT_TRUE(driver.Tap("Music")) << driver.LastRefusal();
  // The value flips with the tap itself; the handle and the two backgrounds need the wait below to
  // reach their ends.
  EXPECT_FALSE(b.IsOn());
  Seconds(0.3f);
  EXPECT_EQ(handle.anchoredPosition, (engine::Vector2{10, 20}));
  EXPECT_FLOAT_EQ(on.color.a, 0.0f);
  EXPECT_FLOAT_EQ(off.color.a, 1.0f);
  // Off has its own sound; on has none set, so it plays the default click.
  EXPECT_TRUE(driver.Tap("Music")) << driver.LastRefusal();
  Seconds(0.3f);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(sound.played, (std::vector<std::string>{"switch_off", "ui_button_click"}));
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"button Music", "button Music"}));

  // The handle is checked without any wait, so this form must move it at once. It also leaves the
  // list at two entries, so listeners are not told.
  b.UpdateSwitch(false, true);
  EXPECT_FALSE(b.IsOn());
  EXPECT_EQ(handle.anchoredPosition, (engine::Vector2{10, 20}));
  EXPECT_EQ(changes.size(), 2u);
}

// Video service with settable answers. It records each request together with its listener and does
// not call back, so the test decides when a video counts as watched.
struct FakeVideos : IUIVideosService {
  bool noAds = false, video = false;
  std::vector<std::pair<std::string, IUIVideosEventsListener*>> asked;
  bool HasNoAds() override { return noAds; }
  bool HasVideo() override { return video; }
  void WatchVideo(const std::string& context, IUIVideosEventsListener* l) override { asked.emplace_back(context, l); }
  bool HasNoAdsVisible() override { return false; }
};

TEST_F(GameButtonsTest, AVideoButtonShowsWhetherAVideoCanBeWatchedAndAsksForOne) {
  auto& node = Node(*canvas, "Boost", {0, 0}, {200, 80});
  auto& bg = node.GetGameObject().AddComponent<engine::ui::Image>();
  // Makes a named child and returns its object, so the button can switch it while the driver
  // checks it by name.
  auto group = [&](const std::string& name) { return &Node(node.GetGameObject(), name, {0, 0}, {10, 10}).GetGameObject(); };
  auto& b = node.GetGameObject().AddComponent<VideoButton>();
  b._background = &bg;
  b._videoAvailableGroup = group("Available");
  b._noAdsUnLockedGroup = group("NoAds");
  b._videoWatchedGroup = group("Watched");
  b._videoIcon = group("VideoIcon");
  b._loadingIcon = group("Loading");
  b._hasVideoWatchedState = true;
  b._context = "income_boost";
  FakeVideos videos;
  b._videoService = &videos;
  int watched = 0;
  b.onVideoWatched.AddListener([&watched] { ++watched; });
  b.Initialize();
  // Connects the click handler that asks for a video; the last part of the test shows that a tap
  // asks for nothing once it is disconnected.
  b.SubscribeToEvents();

  struct Row {
    bool noAds, video;
    VideoButton::eState state;
    bool interactable, available, noAdsGroup, loading, icon;
  };
  // With neither flag set, the available group stays up with the loading icon and the button is
  // off. A ready video swaps the loading icon for the video icon. Unlocked no-ads replaces the
  // available group and keeps the button on even without a video.
  const Row rows[] = {
      {false, false, VideoButton::eState::NO_VIDEO_AVAILABLE, false, true, false, true, false},
      {false, true, VideoButton::eState::VIDEO_AVAILABLE, true, true, false, false, true},
      {true, false, VideoButton::eState::NO_ADS_UNLOCKED, true, false, true, false, true},
  };
  for (const Row& r : rows) {
    videos.noAds = r.noAds;
    videos.video = r.video;
    // The service pushes nothing, so each row's flags take effect through this tick.
    b.Tick(0.016f);
    EXPECT_EQ(b.State(), r.state);
    EXPECT_EQ(b.Interactable(), r.interactable) << static_cast<int>(r.state);
    EXPECT_EQ(driver.IsActive("Available"), r.available) << static_cast<int>(r.state);
    EXPECT_EQ(driver.IsActive("NoAds"), r.noAdsGroup) << static_cast<int>(r.state);
    EXPECT_EQ(driver.IsActive("Loading"), r.loading) << static_cast<int>(r.state);
    EXPECT_EQ(driver.IsActive("VideoIcon"), r.icon) << static_cast<int>(r.state);
    EXPECT_FALSE(driver.IsActive("Watched"));
  }

  // The last row left the button in the no-ads state, so it is brought back to an available video
  // before the tap.
  videos.noAds = false;
  videos.video = true;
  b.Refresh();
  EXPECT_TRUE(driver.Tap("Boost")) << driver.LastRefusal();
  ASSERT_EQ(videos.asked.size(), 1u);
  EXPECT_EQ(videos.asked[0].first, "income_boost");
  // Plays the service's part: the request was only recorded, and this reports the video as
  // finished to the listener that was passed in.
  videos.asked[0].second->OnVideoWatched();
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(b.State(), VideoButton::eState::VIDEO_WATCHED);
  EXPECT_TRUE(driver.IsActive("Watched"));
  EXPECT_FALSE(driver.IsActive("Available"));
  EXPECT_FALSE(b.Interactable());
  // Without its click handler a tap asks for nothing.
  b.SetVideoAsNoWatchedYet();
  // The watched state had switched the button off. It is made available again so that the tap
  // below tests the missing handler and not a disabled button.
  b.Refresh();
  b.UnSubscribeToEvents();
  EXPECT_TRUE(driver.Tap("Boost")) << driver.LastRefusal();
  EXPECT_EQ(videos.asked.size(), 1u);
}

TEST_F(GameButtonsTest, AnAnimationBuyButtonPlaysTheClipOfEachNewState) {
  auto& b = Make<AnimationBuyButton>("Hire", eResource::MONEY, 100);
  auto& animation = b.GetGameObject().AddComponent<engine::Animation>();
  animation.AddClip("Glow", 1.0f);
  animation.AddClip("Dim", 0.5f);
  // Attached after Make has initialised the button, so no clip could have played for the starting
  // state.
  b._animation = &animation;
  b._interactableAnimation = "Glow";
  b._nonInteractableAnimation = "Dim";
  // The wallet is still at 0 against a price of 100, so the state does not change and nothing is
  // played.
  b.Tick(0.016f);
  EXPECT_EQ(animation.PlayCount(), 0);
  currencies.money = 100;
  b.Tick(0.016f);
  EXPECT_EQ(animation.PlayingClip(), "Glow");
  EXPECT_TRUE(animation.IsPlaying());
  // Longer than the 1.0 second "Glow" clip, which must end by itself and not loop.
  Seconds(1.1f);
  EXPECT_FALSE(animation.IsPlaying());
  currencies.money = 0;
  b.Tick(0.016f);
  // A second tick in the same state must not restart "Dim": the final count of 2 is one "Glow" and
  // one "Dim".
  b.Tick(0.016f);
  EXPECT_EQ(animation.PlayingClip(), "Dim");
  EXPECT_EQ(animation.PlayCount(), 2);
}

TEST_F(GameButtonsTest, AnExpeditionButtonShrinksItsParentOnPressAndSpringsBack) {
  auto& parent = Node(*canvas, "Expedition", {0, 0}, {300, 300});
  auto& node = Node(parent.GetGameObject(), "ExpeditionGo", {50, 50}, {100, 60});
  auto& bg = node.GetGameObject().AddComponent<engine::ui::Image>();
  auto& b = node.GetGameObject().AddComponent<ExpeditionOnGoingButton>();
  b._background = &bg;
  b._parent = &parent.GetGameObject();
  b._uiEventsListener = &clicks;
  b.Initialize();
  // Presses without releasing, so the movement can be watched while the button is held down.
  EXPECT_TRUE(driver.Press("ExpeditionGo")) << driver.LastRefusal();
  // Catches the parent on its way, below full size but above 0.75.
  Seconds(0.1f);
  const float mid = parent.GetGameObject().GetTransform().LocalScale().x;
  EXPECT_LT(mid, 1.0f);
  EXPECT_GT(mid, 0.75f);
  // The button itself does not shrink.
  EXPECT_FLOAT_EQ(node.GetGameObject().GetTransform().LocalScale().x, 1.0f);
  // 0.2 seconds after the press the parent is back at full size although the button is still held,
  // so the spring does not wait for the release.
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(parent.GetGameObject().GetTransform().LocalScale().x, 1.0f);
  driver.Release();
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(parent.GetGameObject().GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"button ExpeditionGo"}));
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::game_buttons_test
