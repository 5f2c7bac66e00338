/*
 * Takes menus through UISystem with ShowMenu, HideMenu, CloseMenu and the back key, and checks the
 * stack, the sorting orders, the focus and the input filter along the way. The stack changes at
 * the call while the animation plays over the next frames, so tests read the stack at once and the
 * rest after driver.Step or Seconds. While a menu animates, the filter is LOCK_ALL_FILTER, and a
 * script's own filter returns at the end. The main menu and the containers are assigned before
 * Initialize. The last tests work on a single menu or panel without the system.
 */
#include <gtest/gtest.h>

#include "tests/ui/UIFixture.h"
#include "ui/framework/core/UIAnimations.h"

namespace zentaro::core::ui::testing::menu_stack_test {
namespace {

class MenuStackTest : public UIFixture {
 protected:
  // A button on the menu whose clicks add up in `clicks`.
  ButtonBase& CountedButton(TestMenu& menu, const std::string& name, engine::Vector2 at, int& clicks) {
    ButtonBase& button = AddButton(menu.GetGameObject(), name, at);
    // Holds a reference to the caller's counter, which therefore has to live as long as the button
    // can be clicked.
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
};

TEST_F(MenuStackTest, MenusStackWithRisingOrdersAndTheFilterLocksUntilTheLastStep) {
  UISystem& ui = MakeSystem();
  ui.Initialize();
  TestMenu& first = MakeMenu("First");
  TestMenu& second = MakeMenu("Second");

  ui.ShowMenu(&first);
  // The stack changes at the call, the show plays later.
  EXPECT_EQ(ui.TopMostMenu(), &first);
  // The lock also starts at the call, one frame before the menu's object is active, so no tap can
  // slip in between.
  EXPECT_EQ(Filter(), InputConstants::LOCK_ALL_FILTER);
  EXPECT_FALSE(first.GetGameObject().ActiveSelf());
  driver.Step();
  EXPECT_TRUE(first.GetGameObject().ActiveSelf());
  // Orders start at 100 and rise by one for each place in the stack: 100 for the first menu, 101
  // for the second, 102 for a third.
  EXPECT_EQ(first.SortingOrder(), 100);
  EXPECT_EQ(Filter(), InputConstants::LOCK_ALL_FILTER);
  // Focus comes with the end of the show, together with the opening of the filter, not with the
  // first visible frame.
  EXPECT_FALSE(first.HasFocus);
  Seconds(0.5f);
  EXPECT_TRUE(first.IsVisible);
  EXPECT_TRUE(first.HasFocus);
  EXPECT_FALSE(Filter().has_value());

  ui.ShowMenu(&second);
  Seconds(0.5f);
  EXPECT_EQ(second.SortingOrder(), 101);
  // Asks for the order of the panel inside the menu, which has to follow the menu's own canvas.
  EXPECT_EQ(driver.SortOrder("SecondPanel"), 101);
  EXPECT_FALSE(first.HasFocus);
  EXPECT_TRUE(second.HasFocus);

  LogCapture log;
  ui.ShowMenu(&first);
  driver.Step();
  EXPECT_TRUE(log.Has("#UI# Menu is already somewhere in the menus stack. It can't be shown again."));
  EXPECT_EQ(ui.TopMostMenu(), &second);
  // The refused show must not leave a lock behind, as no animation will follow that could lift it.
  EXPECT_FALSE(Filter().has_value());
}

TEST_F(MenuStackTest, ASecondShowDuringAShowLeavesOnlyTheTopFocusedAndTheClicksFree) {
  UISystem& ui = MakeSystem();
  ui.Initialize();
  TestMenu& first = MakeMenu("First");
  TestMenu& second = MakeMenu("Second");
  ui.ShowMenu(&first);
  // Three steps bring the first menu into its show but not to its end, so the two animations
  // overlap.
  driver.Step(3);
  ui.ShowMenu(&second);
  EXPECT_EQ(ui.TopMostMenu(), &second);
  // The first show ends while the second still animates: the lock stays.
  driver.Step(10);
  EXPECT_TRUE(first.IsVisible);
  // The first menu finishes its show but is no longer on top, so it must not take the focus at its
  // end as it would alone.
  EXPECT_FALSE(first.HasFocus);
  EXPECT_EQ(Filter(), InputConstants::LOCK_ALL_FILTER);
  Seconds(0.5f);
  EXPECT_EQ(second.SortingOrder(), 101);
  EXPECT_TRUE(second.HasFocus);
  EXPECT_FALSE(first.HasFocus);
  EXPECT_FALSE(first.IsSubscribedToEvents);
  EXPECT_FALSE(Filter().has_value());
}

// A script narrows the input to one control; a menu that animates meanwhile locks every click
// over that filter and gives it back when it ends, also when the script wrote it mid-animation.
TEST_F(MenuStackTest, AMenuThatEndsItsShowOrHideGivesTheScriptsFilterBack) {
  UISystem& ui = MakeSystem();
  ui.Initialize();
  TestMenu& menu = MakeMenu("Menu");
  int targetClicks = 0, otherClicks = 0;
  ButtonBase& target = CountedButton(menu, "Target", {120, 120}, targetClicks);
  ButtonBase& other = CountedButton(menu, "Other", {300, 120}, otherClicks);

  // Set before the show, so the lock has a filter to cover and to give back.
  input->SetFilter("Target");
  ui.ShowMenu(&menu);
  EXPECT_EQ(Filter(), InputConstants::LOCK_ALL_FILTER);
  Seconds(0.5f);
  ASSERT_TRUE(menu.IsVisible);
  EXPECT_EQ(Filter(), "Target");
  // Shows that the named filter is in force again and not merely readable: a visible button of the
  // same menu is refused.
  EXPECT_FALSE(driver.Tap(other.GetGameObject())) << "the script's filter still holds";
  TapOn(&target);
  EXPECT_EQ(targetClicks, 1);
  EXPECT_EQ(otherClicks, 0);

  // Written while the hide animates: it waits for the end, then stands.
  ui.HideMenu(&menu);
  driver.Step(2);
  // SetFilter during an animation stores the value for later. Filter() goes on returning the lock
  // until the hide ends, and then returns "Other" and not the "Target" that was there before.
  input->SetFilter("Other");
  EXPECT_EQ(Filter(), InputConstants::LOCK_ALL_FILTER) << "nothing passes while the menu animates";
  Seconds(0.5f);
  EXPECT_FALSE(menu.IsVisible);
  EXPECT_EQ(Filter(), "Other");

  // Lifted by its owner, the filter stays lifted after the next show.
  input->SetFilter(std::nullopt);
  // With nothing set, the end of the show must leave no filter at all and not bring back the
  // earlier "Other".
  ui.ShowMenu(&menu);
  Seconds(0.5f);
  EXPECT_FALSE(Filter().has_value());
  TapOn(&other);
  EXPECT_EQ(otherClicks, 1);
}

// Two popups opened in one frame (a stage's and the starter sale): the second is drawn above
// the first, whose canvas takes its own order only when its show plays, so the menu that has
// the focus is the one the player sees and taps on top.
TEST_F(MenuStackTest, TwoMenusShownInOneFrameAreDrawnInStackOrderAndTheTopOneTakesTheTap) {
  UISystem& ui = MakeSystem();
  ui.Initialize();
  TestMenu& first = MakeMenu("First");
  TestMenu& second = MakeMenu("Second");
  int firstClicks = 0, secondClicks = 0;
  // Both buttons lie at the same point, so the drawing order alone decides which of them a tap
  // there reaches.
  ButtonBase& firstButton = CountedButton(first, "FirstContinue", {200, 200}, firstClicks);
  ButtonBase& secondButton = CountedButton(second, "SecondClose", {200, 200}, secondClicks);

  ui.ShowMenu(&first);
  // Called with no frame in between: at this moment the first menu's show has not played and its
  // canvas has not taken its order yet.
  ui.ShowMenu(&second);
  Seconds(0.5f);
  EXPECT_EQ(first.SortingOrder(), 100);
  EXPECT_EQ(second.SortingOrder(), 101);
  EXPECT_TRUE(second.HasFocus);
  EXPECT_FALSE(driver.Tap(firstButton.GetGameObject())) << "the second covers the first";
  TapOn(&secondButton);
  EXPECT_EQ(secondClicks, 1);
  EXPECT_EQ(firstClicks, 0);

  // Closed, it uncovers the first, which has the focus again and whose button works.
  ui.HideTopMostMenu();
  Seconds(0.5f);
  EXPECT_TRUE(first.HasFocus);
  TapOn(&firstButton);
  EXPECT_EQ(firstClicks, 1);
}

TEST_F(MenuStackTest, AShowKilledHalfWayDoesNotLeaveTheScreenLocked) {
  UISystem& ui = MakeSystem();
  ui.Initialize();
  TestMenu& menu = MakeMenu("Menu");
  ui.ShowMenu(&menu);
  driver.Step(2);
  // Killed tweens don't play to their end, so the show can't lift its own lock. The next Tick has
  // to notice this and open the input.
  engine::tween::TweenManager::Default().KillAll();
  ui.Tick(0.016f);
  EXPECT_FALSE(Filter().has_value());
}

TEST_F(MenuStackTest, MenusCloseFromTheTopDown) {
  UISystem& ui = MakeSystem();
  ui.Initialize();
  TestMenu& first = MakeMenu("First");
  TestMenu& second = MakeMenu("Second");
  ui.ShowMenu(&first);
  Seconds(0.5f);
  ui.ShowMenu(&second);
  Seconds(0.5f);

  LogCapture log;
  // The menu is in the stack but under another, so the call is refused with a warning and the
  // stack keeps both entries.
  ui.HideMenu(&first);
  driver.Step();
  EXPECT_TRUE(log.Has("#UI# Menu First is not the top most menu. Ignoring hide command. You should close menus in "
                      "order from top to bottom."));
  EXPECT_EQ(ui.MenusStack().size(), 2u);

  ui.HideMenu(&second);
  // The first menu is on top as soon as the call returns, but it gets the focus only after the
  // second has finished hiding.
  EXPECT_EQ(ui.TopMostMenu(), &first);
  EXPECT_EQ(Filter(), InputConstants::LOCK_ALL_FILTER);
  Seconds(0.5f);
  EXPECT_FALSE(second.GetGameObject().ActiveSelf());
  EXPECT_TRUE(first.HasFocus);
  EXPECT_FALSE(Filter().has_value());

  ui.HideTopMostMenu();
  Seconds(0.5f);
  EXPECT_EQ(ui.TopMostMenu(), nullptr);
  EXPECT_FALSE(first.HasFocus);
  EXPECT_FALSE(first.IsVisible);

  // The first menu has already left the stack, which gives a different warning from the one for a
  // menu that is merely covered.
  ui.HideMenu(&first);
  driver.Step();
  EXPECT_TRUE(log.Has("#UI# Menu First is not on the menus stack. Ignoring the hide command."));
}

// A menu whose object went away closes wherever it lies: from under others, which keep their
// places and the focus, or from the top; one still showing closes once it has shown.
TEST_F(MenuStackTest, CloseMenuTakesAMenuOutWhereverItLiesAndWaitsForItsShow) {
  UISystem& ui = MakeSystem();
  ui.Initialize();
  // The game root ticks the UI every frame.
  struct Ticker final : engine::Component {
    UISystem* ui = nullptr;
    void Update(float dt) override { ui->Tick(dt); }
  };
  scene.CreateObject("UITicker").AddComponent<Ticker>().ui = &ui;
  TestMenu& first = MakeMenu("First");
  TestMenu& second = MakeMenu("Second");
  TestMenu& third = MakeMenu("Third");
  ui.ShowMenu(&first);
  Seconds(0.5f);
  ui.ShowMenu(&second);
  Seconds(0.5f);
  ui.ShowMenu(&third);
  Seconds(0.5f);

  // HideMenu would refuse this menu, since the third lies above it. CloseMenu takes it out at once
  // and lets its hide play underneath.
  ui.CloseMenu(&second);
  EXPECT_EQ(ui.MenusStack(), (std::vector<Menu*>{&first, &third}));
  Seconds(0.5f);
  EXPECT_FALSE(second.IsVisible);
  EXPECT_FALSE(second.GetGameObject().ActiveSelf());
  EXPECT_EQ(ui.TopMostMenu(), &third);
  EXPECT_TRUE(third.HasFocus);
  // The orders are not counted anew: 100 and 102 stay in use and 101 is left free, though the
  // third menu is now second in the stack.
  EXPECT_EQ(third.SortingOrder(), 102) << "the top menu keeps its place";
  EXPECT_FALSE(Filter().has_value());

  ui.CloseMenu(&third);
  Seconds(0.5f);
  EXPECT_EQ(ui.TopMostMenu(), &first);
  EXPECT_TRUE(first.HasFocus);

  ui.ShowMenu(&second);
  driver.Step(3);
  ASSERT_TRUE(second.IsTransitioning);
  // The show is still running, so the close has to wait for it. The full second below leaves room
  // for the rest of the show and then the hide.
  ui.CloseMenu(&second);
  Seconds(1.0f);
  EXPECT_FALSE(ui.IsInStack(&second));
  EXPECT_FALSE(second.IsVisible);
  EXPECT_TRUE(first.HasFocus);
  EXPECT_FALSE(Filter().has_value());
}

// The finger was on its way to what lay there before the popup: the popup's buttons take no
// press until the popup has finished showing, whatever filter a script has set meanwhile.
TEST_F(MenuStackTest, APopupsButtonTakesNoTapUntilThePopupHasShown) {
  UISystem& ui = MakeSystem();
  ui.Initialize();
  TestMenu& popup = MakeMenu("Popup");
  ButtonBase& ok = AddButton(popup.GetGameObject(), "OkButton", {200, 200});
  int clicks = 0;
  ok.onClick.AddListener([&] { ++clicks; });
  ui.ShowMenu(&popup);
  // Far enough for the popup to be active and have its button in place, but not for its show to
  // end.
  driver.Step(2);
  ASSERT_TRUE(popup.IsTransitioning);
  // A tutorial keeps the taps for the button while the popup still shows.
  input->clickableObject = "OkButton";
  // The filter now names this very button, so the missing click has to come from the popup still
  // showing. The tap goes in by position, and its result is left aside.
  driver.Tap(*driver.CentreOf("OkButton"));
  EXPECT_EQ(clicks, 0);
  Seconds(0.5f);
  ASSERT_TRUE(popup.IsVisible);
  EXPECT_TRUE(driver.Tap("OkButton")) << driver.LastRefusal();
  EXPECT_EQ(clicks, 1);
}

TEST_F(MenuStackTest, TheBackKeyClosesTheTopMenuUnderNoFilterOrTheBackButtonFilterOnly) {
  UISystem& ui = MakeSystem();
  TestMenu& main = MakeMenu("Main");
  // Assigned before Initialize and shown by its own call. The main menu is not on the stack:
  // TopMostMenu is null below while it is visible.
  ui._mainMenu = &main;
  ui.Initialize();
  TestMenu& menu = MakeMenu("Menu");
  auto& close = AddButton(menu.GetGameObject(), "Close", {600, 600});
  menu.closeButton = &close;
  int closeClicks = 0;
  close.onClick.AddListener([&] { ++closeClicks; });
  ui.ShowMainMenu(nullptr);
  ui.ShowMenu(&menu);
  Seconds(0.5f);

  struct Case {
    std::optional<std::string> filter;
    bool closes;
  };
  // The case that closes the menu has to come last, because the two before it need the menu still
  // open.
  for (const Case& c : {Case{"TutorialTarget", false}, Case{InputConstants::LOCK_ALL_FILTER, false},
                        Case{InputConstants::BACK_BUTTON_NAME, true}}) {
    input->clickableObject = c.filter;
    // Each round compares with the count at its start, so the result of one case does not depend
    // on the others.
    const int before = closeClicks;
    engine::input::Keyboard::Default().InjectKeyDown(engine::input::eKey::Escape);
    ui.Tick(0.016f);
    engine::input::Keyboard::Default().InjectKeyUp(engine::input::eKey::Escape);
    // Starts a new input frame, so this round's key press is not seen again by the next Tick.
    engine::input::Keyboard::Default().BeginFrame();
    EXPECT_EQ(closeClicks - before, c.closes ? 1 : 0) << c.filter.value_or("none");
  }
  // The click closes the menu through the stack; the main menu never sees the key.
  Seconds(0.5f);
  EXPECT_EQ(ui.TopMostMenu(), nullptr);
  input->clickableObject.reset();
  // The stack is empty now and no filter is set, so nothing but the main menu is left to close,
  // and the key must leave it open.
  engine::input::Keyboard::Default().InjectKeyDown(engine::input::eKey::Escape);
  ui.Tick(0.016f);
  engine::input::Keyboard::Default().BeginFrame();
  EXPECT_TRUE(main.IsVisible);
}

TEST_F(MenuStackTest, TheBackKeyOnAMenuWithoutCloseButtonRaisesItsCloseEvent) {
  UISystem& ui = MakeSystem();
  ui.Initialize();
  TestMenu& menu = MakeMenu("Menu");
  ui.ShowMenu(&menu);
  Seconds(0.5f);
  engine::input::Keyboard::Default().InjectKeyDown(engine::input::eKey::Escape);
  ui.Tick(0.016f);
  engine::input::Keyboard::Default().BeginFrame();
  // True right after the Tick: with no close button to click, the close event itself takes the
  // menu off the stack, and the hide animation need not end first.
  EXPECT_TRUE(ui.MenusStack().empty());
}

TEST_F(MenuStackTest, OnlyTheMainMenuAndTheTopMenuAreTicked) {
  UISystem& ui = MakeSystem();
  TestMenu& main = MakeMenu("Main");
  ui._mainMenu = &main;
  ui.Initialize();
  TestMenu& under = MakeMenu("Under");
  TestMenu& top = MakeMenu("Top");
  ui.ShowMainMenu(nullptr);
  ui.ShowMenu(&under);
  Seconds(0.5f);
  ui.ShowMenu(&top);
  Seconds(0.5f);
  // The one Tick in this test. The frames run by Seconds do not tick the system, so each count is
  // exactly 1 or 0 and the visible time equals the 0.5 passed here.
  ui.Tick(0.5f);
  EXPECT_EQ(main.ticks, 1);
  EXPECT_EQ(top.ticks, 1);
  EXPECT_EQ(under.ticks, 0);
  EXPECT_FLOAT_EQ(top.VisibleElapsedTime, 0.5f);
}

TEST_F(MenuStackTest, ScreensWithoutANotchMoveTheHeaderAndTheMenusAndGrowTheMenusArea) {
  struct Case {
    // The two heights lie on either side of the limit. 684 lacks exactly 36 of 720 pixels and
    // still counts as no notch; 683 lacks 37 and counts as one. Without a notch the header moves
    // by 80 and the menus' area grows by the same 80, from 720 to 800, with its centre shifted by
    // half of that, 40.
    float safeHeight;
    float headerY, menusY, menusHeight;
    const char* line;
  };
  // 720 high: 5 % is 36 pixels.
  for (const Case& c : {Case{720 - 36, 80, 40, 800, "#UI# Adjusting ui for non-notch device."},
                        Case{720 - 37, 0, 0, 720, "#UI# Adjusting UI for notch device."}}) {
    // Has to be set before Initialize, which reads the safe area and adjusts the layout.
    engine::Screen::SimulateSafeArea({0, 0, 1280, c.safeHeight});
    engine::GameObject& root = scene.CreateObject("Ui");
    auto& container = root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::ui::Canvas>();
    auto& top = Node(root, "TopBar", {0, 0}, {1280, 100});
    auto& menus = root.CreateChild("Menus").AddComponent<engine::ui::RectTransform>();
    // Stretched over the whole root with no size of its own, so the area is 720 high until
    // Initialize changes it.
    menus.anchorMin = {0, 0};
    menus.anchorMax = {1, 1};
    menus.sizeDelta = {0, 0};
    UISystem& ui = MakeSystem();
    ui._uiContainer = &container;
    ui._menusContainer = &menus;
    ui._topBarRect = &top;
    LogCapture log;
    ui.Initialize();
    EXPECT_TRUE(log.Has(c.line));
    EXPECT_EQ(top.anchoredPosition, (engine::Vector2{0, c.headerY}));
    EXPECT_EQ(menus.anchoredPosition, (engine::Vector2{0, c.menusY}));
    EXPECT_FLOAT_EQ(menus.Size().y, c.menusHeight);
  }
}

TEST_F(MenuStackTest, AShowOrHideAgainstTheFlagsOnlyWarns) {
  TestMenu& menu = MakeMenu("Menu");
  LogCapture log;
  menu.Show();
  driver.Step();
  EXPECT_TRUE(menu.IsTransitioning);
  // Both calls fall into the running show. They are dropped and not queued: the menu ends visible,
  // with no hide to follow.
  menu.Show();
  menu.Hide();
  driver.Step();
  EXPECT_TRUE(log.Has("#UI# Element Menu is transitioning. Show operation ignored."));
  EXPECT_TRUE(log.Has("#UI# Element Menu is transitioning. Hide operation ignored."));
  Seconds(0.5f);
  EXPECT_TRUE(menu.IsVisible);
  EXPECT_FALSE(menu.IsTransitioning);
  // Compared exactly, because an animation that stops just short of its end would leave the menu
  // slightly faded or small.
  EXPECT_EQ(menu.GetCanvasGroup()->alpha, 1.0f);
  EXPECT_EQ(menu.GetGameObject().FindChild("MenuPanel")->GetTransform().LocalScale().x, 1.0f);
  // A menu whose object starts active starts visible.
  engine::GameObject& active = canvas->CreateChild("Active");
  active.AddComponent<engine::ui::RectTransform>();
  auto& open = active.AddComponent<TestMenu>();
  // Takes the visible state from the object being active, so the Show below is refused without an
  // earlier Show.
  open.Initialize();
  open.Show();
  driver.Step();
  EXPECT_TRUE(log.Has("#UI# Element Active is already visible. Show operation ignored."));
}

TEST_F(MenuStackTest, SortOrderChangesCarryNestedCanvasesAndParticlesWithTheirOffsets) {
  TestMenu& menu = MakeMenu("Menu");
  menu.GetCanvas()->sortingOrder = 100;
  engine::GameObject& inner = menu.GetGameObject().CreateChild("Inner");
  inner.AddComponent<engine::ui::RectTransform>();
  inner.AddComponent<engine::ui::Canvas>().sortingOrder = 103;
  engine::GameObject& fx = inner.CreateChild("Fx");
  // Inactive on purpose: the change must also reach objects that are switched off, or they would
  // appear at an old order later.
  fx.SetActive(false);
  fx.AddComponent<engine::ui::ParticleSystemRenderer>().sortingOrder = 101;
  // Moves the menu from 100 to 120 and everything inside by the same 20, so the nested canvas goes
  // from 103 to 123 and the particles from 101 to 121. Their distances to the menu stay 3 and 1.
  menu.ChangeSortOrder("UI", 120);
  EXPECT_EQ(menu.SortingOrder(), 120);
  EXPECT_TRUE(menu.GetCanvas()->overrideSorting);
  EXPECT_EQ(inner.GetComponent<engine::ui::Canvas>()->sortingOrder, 123);
  EXPECT_EQ(fx.GetComponent<engine::ui::ParticleSystemRenderer>()->sortingOrder, 121);
}

TEST_F(MenuStackTest, DisappearVerticalSlidesByOffsetsFadesAndDeactivates) {
  engine::GameObject& o = canvas->CreateChild("Panel");
  auto& rect = o.AddComponent<engine::ui::RectTransform>();
  rect.anchoredPosition = {10, 300};
  auto& group = o.AddComponent<engine::ui::CanvasGroup>();
  UIAnimations::DisappearVertical(&group, 0, -50, 0.2f);
  driver.Step();
  // After one frame the panel must still be partly visible, which shows a gradual fade and not a
  // jump to zero.
  EXPECT_GT(group.alpha, 0.0f);
  Seconds(0.3f);
  // The offset of -50 is added to the panel's own position, taking y from 300 to 250, and x stays
  // at 10.
  EXPECT_EQ(rect.anchoredPosition, (engine::Vector2{10, 250}));
  EXPECT_EQ(group.alpha, 0.0f);
  // The object is switched off when the animation ends, so the caller does not have to do it.
  EXPECT_FALSE(o.ActiveSelf());
}

}  // namespace
}  // namespace zentaro::core::ui::testing::menu_stack_test
