/*
 * Sends taps, presses and moves through a test driver to controls built in code, and checks which
 * of them the input filter lets through and how buttons, toggles and tabs answer. FilterTest
 * gathers the Recorder notes and the input module's reports in one list, so a test compares the
 * whole sequence in order. ScrollFixture adds a scrolling list to it, while ButtonTest starts from
 * the plain UIFixture and watches listeners, colours, scale and sounds. A press lasts from
 * driver.Press to driver.Release, and Seconds lets animations, delays and locks run their course
 * in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/canvas/Controls.h"
#include "platform/input/TouchInput.h"
#include "tests/ui/UIFixture.h"

namespace zentaro::core::ui::testing::input_and_buttons_test {
namespace {

using engine::ui::PointerEventData;

// Records what a node gets.
struct Recorder : engine::Component,
                  engine::ui::IPointerDownHandler,
                  engine::ui::IPointerUpHandler,
                  engine::ui::IPointerClickHandler {
  // Not owned. It must be set before the first pointer event, since Note writes through it
  // unchecked; Target points it at the fixture's events.
  std::vector<std::string>* log = nullptr;
  int clickCount = 0;
  void Note(const char* what) { log->push_back(Name() + " " + what); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData& d) override {
    // Keeps the count of the latest click, not a total: TwoQuickTapsCountTwoClicks expects the
    // second tap itself to carry a 2.
    clickCount = d.clickCount;
    Note("click");
  }
};

class FilterTest : public UIFixture {
 protected:
  // Both reports go into the same list as the Recorder notes, so a test also sees their place in
  // the order: "handled" follows the click it belongs to.
  FilterTest() {
    input->onTouchHandled = [this] { events.push_back("handled"); };
    input->onTouchUnhandled = [this] { events.push_back("unhandled"); };
  }
  Recorder& Target(const std::string& name, engine::Vector2 at) {
    auto& node = Node(*canvas, name, at, {100, 100});
    node.GetGameObject().AddComponent<engine::ui::Image>();
    auto& r = node.GetGameObject().AddComponent<Recorder>();
    r.log = &events;
    return r;
  }
  // Hands the list over and leaves it empty, so the next comparison sees just what came after this
  // call.
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
  // A finger on a control the filter keeps closed: the harness refuses such a tap, so it goes
  // in at the point, as a player's would.
  void TapFiltered(const std::string& name) {
    // Asked first, because the tap by position below makes no such check: without this line a
    // control that is wrongly open would go unnoticed here.
    EXPECT_FALSE(driver.CanTap(name)) << name << " is filtered out";
    auto at = driver.CentreOf(name);
    ASSERT_TRUE(at.has_value()) << name;
    driver.Tap(*at);
  }
  std::vector<std::string> events;
};

// The single "unhandled" also shows that the target gets neither the down nor the up, not merely
// no click.
TEST_F(FilterTest, LockAllSwallowsEveryClickAndReportsItUnhandled) {
  Target("Target", {0, 0});
  input->Lock();
  TapFiltered("Target");
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"unhandled"}));
  // A tap on nothing that handles presses is unhandled too.
  driver.Tap(engine::Vector2{900, 600});
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"unhandled"}));
  input->Unlock();
  EXPECT_TRUE(driver.Tap("Target")) << driver.LastRefusal();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Target down", "Target up", "Target click", "handled"}));
}

TEST_F(FilterTest, TheNamedObjectClicksWithReportAndTheSilentListWithout) {
  Target("Named", {0, 0});
  Target("Silent", {200, 0});
  Target("Other", {400, 0});
  // This filter sorts taps three ways. The named object clicks and is followed by "handled", an
  // object on the silent list clicks with no report, and any other gets no pointer event at all
  // and yields "unhandled".
  input->clickableObject = "Named";
  input->clickableWithoutCallbackObjects = std::vector<std::string>{"Silent"};
  EXPECT_TRUE(driver.Tap("Named")) << driver.LastRefusal();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Named down", "Named up", "Named click", "handled"}));
  EXPECT_TRUE(driver.Tap("Silent")) << driver.LastRefusal();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Silent down", "Silent up", "Silent click"}));
  TapFiltered("Other");
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"unhandled"}));
  // An empty filter is not none: only the silent list passes.
  input->clickableObject = "";
  TapFiltered("Named");
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"unhandled"}));
  EXPECT_TRUE(driver.Tap("Silent")) << driver.LastRefusal();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Silent down", "Silent up", "Silent click"}));
}

TEST_F(FilterTest, PressingTheNamedObjectAndReleasingElsewhereGivesAnUpButNoClick) {
  Target("Named", {0, 0});
  input->clickableObject = "Named";
  EXPECT_TRUE(driver.Press("Named")) << driver.LastRefusal();
  // The finger leaves the 100 by 100 node in two steps. The up still goes to the node that took
  // the down, but as the release is elsewhere there is no click, and neither report is raised.
  driver.Move({800, 600}, 2);
  driver.Release();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Named down", "Named up"}));
}

// Locks the input in its first frame, as the first tutorial does when it starts: on its start,
// before the event system takes that frame's press, or on its update, after it.
struct LockInItsFirstFrame : engine::Component {
  FilteredInputModule* input = nullptr;
  bool beforeThePress = true;
  // Lets the lock happen once. Update calls Lock every frame, so without this flag the test's
  // later Unlock would be undone in the next frame and the second tap could not pass.
  bool locked = false;
  void Lock() {
    if (!locked) input->Lock();
    locked = true;
  }
  void Start() override {
    if (beforeThePress) Lock();
  }
  // After an early lock in Start this does nothing. With beforeThePress off, it is the place where
  // the lock first happens.
  void Update(float) override { Lock(); }
};

TEST_F(FilterTest, ATapWhoseFrameTakesALockIsRefusedAndGoesOnceUnlocked) {
  Target("Target", {0, 0});
  for (bool beforeThePress : {true, false}) {
    engine::GameObject& tutorial = scene.CreateObject("Tutorial");
    auto& lock = tutorial.AddComponent<LockInItsFirstFrame>();
    lock.input = input;
    lock.beforeThePress = beforeThePress;
    // The component has not run yet, so the input is still open when the driver looks. The lock
    // falls within the tap, which is the case that Tap has to detect and refuse.
    ASSERT_TRUE(driver.CanTap("Target"));
    EXPECT_FALSE(driver.Tap("Target")) << "lock before the press: " << beforeThePress;
    EXPECT_NE(driver.LastRefusal().find("the input was locked while the finger was down"), std::string::npos)
        << driver.LastRefusal();
    const auto kept = TakeEvents();
    // Only the click is ruled out. Whether a down or an up was noted is left open, as the lock
    // comes before the press in one round and after it in the other.
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "Target click"), 0) << "lock before the press: " << beforeThePress;
    // The component stays alive during the second tap, which shows that the refusal came from the
    // lock and not from the object being there.
    input->Unlock();
    EXPECT_TRUE(driver.Tap("Target")) << driver.LastRefusal();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Target down", "Target up", "Target click", "handled"}));
    tutorial.Destroy();
    // Gives the engine a frame after the Destroy, before the next round creates another object of
    // the same name.
    driver.Step();
  }
}

TEST_F(FilterTest, TwoQuickTapsCountTwoClicks) {
  Recorder& r = Target("Target", {0, 0});
  EXPECT_TRUE(driver.Tap("Target")) << driver.LastRefusal();
  EXPECT_TRUE(driver.Tap("Target")) << driver.LastRefusal();
  // Both taps were sent back to back with no wait between them. The value is that of the last
  // click event, so 2 means the second tap was joined to the first.
  EXPECT_EQ(r.clickCount, 2);
}

TEST_F(FilterTest, KitButtonsPassTheFilterByNameAndRaiseNoReport) {
  ButtonBase& named = AddButton(*canvas, "Named", {0, 0});
  ButtonBase& other = AddButton(*canvas, "Other", {200, 0});
  int namedClicks = 0, otherClicks = 0;
  named.onClick.AddListener([&] { ++namedClicks; });
  other.onClick.AddListener([&] { ++otherClicks; });
  input->clickableObject = "Named";
  EXPECT_TRUE(driver.Tap("Named")) << driver.LastRefusal();
  TapFiltered("Other");
  EXPECT_EQ(namedClicks, 1);
  EXPECT_EQ(otherClicks, 0);
  EXPECT_FALSE(other.IsPressedDown);
  // Kit buttons raise neither report, not even for the tap on Other that the filter stopped. With
  // a Recorder target the same tap would give "unhandled".
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{}));
}

// A vertical list in a viewport with a button on its content.
class ScrollFixture : public FilterTest {
 protected:
  // The content is 900 high in a view of 300, which leaves 600 to scroll. The button sits on the
  // content, so a drag that begins on it can turn into either a click or a scroll.
  ScrollFixture() {
    auto& view = Node(*canvas, "View", {0, 0}, {300, 300});
    view.GetGameObject().AddComponent<engine::ui::Image>();
    auto& content = Node(view.GetGameObject(), "Content", {0, -300}, {300, 900});
    scroll = &view.GetGameObject().AddComponent<engine::ui::ScrollRect>();
    scroll->content = &content;
    scroll->horizontal = false;
    button = &AddButton(content.GetGameObject(), "ListButton", {0, 450}, {300, 200});
    button->onClick.AddListener([this] { ++clicks; });
  }
  float ContentY() const { return scroll->content.Get()->anchoredPosition.y; }
  engine::ui::ScrollRect* scroll = nullptr;
  ButtonBase* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollFixture, AShortMoveClicksAndHalfAnInchScrollsWithoutClick) {
  // 96 dpi: half an inch is 48 pixels.
  const engine::Vector2 centre = *driver.CentreOf("ListButton");
  // The limit lies between the two moves: 38 pixels stay under 48 and still click, 60 pixels go
  // over it and scroll.
  driver.Press(centre);
  driver.Move(centre + engine::Vector2{0, 38}, 4);
  driver.Release();
  EXPECT_EQ(clicks, 1);
  // Read after the short move, so that any shift from it does not count as the long move's scroll.
  const float before = ContentY();
  driver.Press(centre);
  driver.Move(centre + engine::Vector2{0, 60}, 6);
  driver.Release();
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(ContentY(), before);
}

TEST_F(ScrollFixture, AFilteredOutButtonInAScrollViewNeitherClicksNorScrolls) {
  input->Lock();
  const float before = ContentY();
  const engine::Vector2 centre = *driver.CentreOf("ListButton");
  driver.Press(centre);
  // At 80 pixels the move is well past the half inch that scrolls an open list, so a list that
  // stays put is held by the lock and not by the distance.
  driver.Move(centre + engine::Vector2{0, 80}, 8);
  driver.Release();
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(ContentY(), before);
}

class ButtonTest : public UIFixture {};

TEST_F(ButtonTest, APressShrinksAndDarkensAndTheReleaseClicksWithTheDefaultSound) {
  ButtonBase& b = AddButton(*canvas, "Buy", {0, 0});
  b._background.Get()->color = {1.0f, 0.8f, 0.4f, 0.6f};
  // Called after the colour is set, because the release has to bring back exactly this colour.
  b.Initialize();
  int clicks = 0, released = 0;
  b.onClick.AddListener([&] { ++clicks; });
  b.onClickReleased.AddListener([&] { ++released; });
  EXPECT_TRUE(driver.Press("Buy")) << driver.LastRefusal();
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(b.GetTransform().LocalScale().x, 0.9f);
  // The pressed colour lies a quarter of the way from the normal one to opaque black. Red goes
  // from 1.0 to 0.75, green from 0.8 to 0.6 and blue from 0.4 to 0.3, while alpha rises by a
  // quarter of the missing 0.4, from 0.6 to 0.7.
  const engine::Color c = b._background.Get()->color;
  EXPECT_FLOAT_EQ(c.r, 0.75f);
  EXPECT_FLOAT_EQ(c.g, 0.6f);
  EXPECT_FLOAT_EQ(c.b, 0.3f);
  EXPECT_FLOAT_EQ(c.a, 0.7f);
  EXPECT_EQ(clicks, 0);
  driver.Release();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sound.played, (std::vector<std::string>{"ui_button_click"}));
  // onClick comes with the release itself; onClickReleased waits until the button has sprung back,
  // so it is still 0 here and 1 after the wait.
  EXPECT_EQ(released, 0);
  Seconds(0.3f);
  EXPECT_EQ(released, 1);
  EXPECT_FLOAT_EQ(b.GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(b._background.Get()->color, (engine::Color{1.0f, 0.8f, 0.4f, 0.6f}));
  // Changed without another Initialize: the sound is chosen when the click happens.
  b._useCustomSound = true;
  b._soundName = "ui_win_resource";
  EXPECT_TRUE(driver.Tap("Buy")) << driver.LastRefusal();
  EXPECT_EQ(sound.played.back(), "ui_win_resource");
}

TEST_F(ButtonTest, SlidingOffTheButtonReleasesItWithoutAClick) {
  ButtonBase& b = AddButton(*canvas, "Buy", {0, 0});
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(driver.Press("Buy")) << driver.LastRefusal();
  driver.Move({600, 600}, 3);
  // Leaving the button ends the press at once, while the finger is still down, so the release that
  // follows has nothing to click.
  EXPECT_FALSE(b.IsPressedDown);
  driver.Release();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AButtonPutAwayWhilePressedLetsGoWithoutAClick) {
  engine::GameObject& panel = Node(*canvas, "Panel", {0, 0}, {400, 400}).GetGameObject();
  ButtonBase& b = AddButton(panel, "Buy", {0, 0});
  int clicks = 0, released = 0;
  b.onClick.AddListener([&] { ++clicks; });
  b.onClickReleased.AddListener([&] { ++released; });
  EXPECT_TRUE(driver.Press("Buy")) << driver.LastRefusal();
  Seconds(0.3f);
  ASSERT_TRUE(b.IsPressedDown);
  // The panel closes under the finger: the button is released and springs back.
  panel.SetActive(false);
  // Checked with no frame in between: SetActive itself must release the button, as an inactive
  // object can't count on a later update.
  EXPECT_FALSE(b.IsPressedDown);
  // The spring back has to finish although the panel is inactive; otherwise the button would
  // return at 0.9 of its size when the panel opens again.
  Seconds(0.3f);
  EXPECT_EQ(released, 1);
  EXPECT_FLOAT_EQ(b.GetTransform().LocalScale().x, 1.0f);
  // The finger goes up while the panel is hidden. The click count is checked after the panel is
  // back, so a late click would show too.
  driver.Release();
  panel.SetActive(true);
  EXPECT_EQ(clicks, 0);
  // Back on screen it works as before; disabling the component alone releases it too.
  EXPECT_TRUE(driver.Tap("Buy")) << driver.LastRefusal();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(driver.Press("Buy")) << driver.LastRefusal();
  b.SetEnabled(false);
  EXPECT_FALSE(b.IsPressedDown);
  driver.Release();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AToggleLooksSelectedOrNotAndPlaysItsAudioSourceOnEachChange) {
  auto& node = Node(*canvas, "Sort", {0, 0}, {200, 60});
  auto& bg = node.GetGameObject().AddComponent<engine::ui::Image>();
  auto& toggle = node.GetGameObject().AddComponent<engine::ui::Toggle>();
  auto& audio = node.GetGameObject().AddComponent<engine::audio::AudioSourceComponent>();
  audio.clip = std::make_shared<engine::audio::AudioClip>(engine::audio::AudioClip{"tab_switch", {}, 0.1f});
  auto& b = node.GetGameObject().AddComponent<ButtonToggle>();
  b._background = &bg;
  b._audioSource = &audio;
  b._normalBackgroundColor = {0.5f, 0.5f, 0.5f, 1};
  b._expandedBackgroundColor = {0, 1, 0, 1};
  std::vector<std::string> events;
  b.onSelected.AddListener([&](bool) { events.push_back("selected"); });
  b.onDeselected.AddListener([&](bool) { events.push_back("deselected"); });
  b.Initialize();
  auto& silent = engine::audio::Audio::Silent();
  // The silent audio is shared, so effects played by earlier tests may already be in its list; the
  // test compares the growth and not the size.
  const size_t before = silent.effectsPlayed.size();
  EXPECT_TRUE(driver.Tap("Sort")) << driver.LastRefusal();
  ASSERT_TRUE(toggle.IsOn());
  Seconds(0.3f);
  EXPECT_EQ(bg.color, (engine::Color{0, 1, 0, 1}));
  // A change made from code counts like a tap: it raises onDeselected, fades the background back
  // and plays the clip, hence the two plays for one tap.
  b.Deselect();
  Seconds(0.3f);
  EXPECT_EQ(bg.color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(events, (std::vector<std::string>{"selected", "deselected"}));
  EXPECT_EQ(audio.PlayCount(), 2);
  ASSERT_EQ(silent.effectsPlayed.size(), before + 2);
  EXPECT_EQ(silent.effectsPlayed.back(), "tab_switch");
}

TEST_F(ButtonTest, ANotInteractableButtonIgnoresPresses) {
  ButtonBase& b = AddButton(*canvas, "Buy", {0, 0});
  b._changeColor = true;
  b._enabledColor = {1, 1, 1, 1};
  b._disabledColor = {0.5f, 0.5f, 0.5f, 1};
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  b.SetInteractable(false);
  Seconds(0.2f);
  EXPECT_EQ(b._background.Get()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  // True says that the tap reached the button. The refusal is the button's own, which is why the
  // driver does not report it.
  EXPECT_TRUE(driver.Tap("Buy")) << driver.LastRefusal();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AHeldRepeatableButtonClicksEverFasterButNeverUnderTheFloor) {
  auto& node = Node(*canvas, "Plus", {0, 0}, {100, 100});
  node.GetGameObject().AddComponent<engine::ui::Image>();
  auto& b = node.GetGameObject().AddComponent<ButtonRepeatable>();
  b.soundService = &sound;
  // A scene that asks for no delay at all still gets the floor.
  b._finalClicksDelay = 0.0f;
  b._clicksForFinalDelay = 5;
  b.Initialize();
  std::vector<double> times;
  b.onClick.AddListener([&] { times.push_back(engine.GetTime().TimeSinceStart()); });
  // Held for 3 s, ticked by its owner every frame.
  struct Ticker : engine::Component {
    // The button does not repeat by itself: its owner has to call Tick with the frame time, and
    // this component stands in for that owner.
    ButtonRepeatable* button = nullptr;
    void Update(float dt) override { button->Tick(dt); }
  };
  canvas->AddComponent<Ticker>().button = &b;
  EXPECT_TRUE(driver.Press("Plus")) << driver.LastRefusal();
  Seconds(3.0f);
  driver.Release();
  ASSERT_GE(times.size(), 10u);
  // The first repeat waits about half a second. The tolerance of 0.02 s is a little more than one
  // frame of 1/60 s, as a click can only fall on a frame.
  EXPECT_NEAR(times[1] - times[0], 0.5, 0.02);
  // Starts at 2, after the long first gap. The small allowance covers rounding in the subtraction
  // of two times, not a shorter delay.
  for (size_t i = 2; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.05 - 1e-6) << i;
  EXPECT_NEAR(times.back() - times[times.size() - 2], 0.05, 0.02);
  EXPECT_GE(b.ClickDelay(), ButtonRepeatable::MIN_CLICK_DELAY);
  const size_t held = times.size();
  // The ticker goes on calling Tick during this second, so an unchanged count shows that the
  // release stopped the repeating.
  Seconds(1.0f);
  EXPECT_EQ(times.size(), held);
}

TEST_F(ButtonTest, ARepeatableButtonTappedClicksOnceWhetherItsTickSawThePressOrNot) {
  auto& node = Node(*canvas, "Plus", {0, 0}, {100, 100});
  node.GetGameObject().AddComponent<engine::ui::Image>();
  auto& b = node.GetGameObject().AddComponent<ButtonRepeatable>();
  b.soundService = &sound;
  b.Initialize();
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  struct Ticker : engine::Component {
    ButtonRepeatable* button = nullptr;
    void Update(float dt) override { button->Tick(dt); }
  };
  canvas->AddComponent<Ticker>().button = &b;

  // Down in one frame, up in the next: the tick clicks, the release adds nothing.
  EXPECT_TRUE(driver.Tap("Plus")) << driver.LastRefusal();
  // Longer than the half second before a first repeat, so a press that was not properly ended
  // would add a click here.
  Seconds(1.0f);
  EXPECT_EQ(clicks, 1);

  // Down and up within one frame, as a quick click in a window comes: the release clicks.
  const auto at = driver.CentreOf("Plus");
  ASSERT_TRUE(at);
  // Both touches are injected before the single Step, so no Tick runs while the finger is down.
  // The driver's Tap can't produce this, since it spreads the two over frames.
  engine::input::TouchInput::Default().BeginFrame();
  engine::input::TouchInput::Default().InjectTouchDown(0, *at);
  engine::input::TouchInput::Default().InjectTouchUp(0, *at);
  engine.Step(1.0f / 60.0f);
  Seconds(1.0f);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TabsSelectOneAtATimeAndRefuseClicksDuringTheChange) {
  engine::GameObject& group = canvas->CreateChild("Tabs");
  group.AddComponent<engine::ui::RectTransform>();
  std::vector<TabButton*> tabs;
  for (int i = 0; i < 3; ++i) {
    auto& node = Node(group, "Tab" + std::to_string(i), {i * 150.0f, 0}, {100, 60});
    node.GetGameObject().AddComponent<engine::ui::Image>();
    tabs.push_back(&node.GetGameObject().AddComponent<TabButton>());
  }
  // The group is not handed its tabs, so they have to be its children by the time Initialize runs.
  auto& tabGroup = group.AddComponent<TabButtonsGroup>();
  std::vector<int> selected;
  tabGroup.Initialize();
  // Added after Initialize, so the first selection of tab 0 does not appear in the list.
  tabGroup.onTabSelected.AddListener([&](int i) { selected.push_back(i); });
  EXPECT_TRUE(tabs[0]->IsSelected);
  EXPECT_EQ(tabGroup.SelectedTabButtonIndex, 0);
  Seconds(0.5f);
  // The tap arrives, but the tab is already selected, so no event is raised.
  EXPECT_TRUE(driver.Tap("Tab0")) << driver.LastRefusal();
  EXPECT_TRUE(selected.empty());
  EXPECT_TRUE(driver.Tap("Tab1")) << driver.LastRefusal();
  EXPECT_EQ(selected, (std::vector<int>{1}));
  driver.Step();
  EXPECT_FALSE(tabs[0]->IsSelected);
  // The others are locked for 0.2 s.
  EXPECT_TRUE(driver.Tap("Tab2")) << driver.LastRefusal();
  EXPECT_EQ(selected, (std::vector<int>{1}));
  Seconds(0.3f);
  EXPECT_TRUE(driver.Tap("Tab2")) << driver.LastRefusal();
  EXPECT_EQ(selected, (std::vector<int>{1, 2}));
  // Valid indices run from 0 to 2. Both calls lie just outside and leave the selection at 2.
  tabGroup.Select(-1);
  tabGroup.Select(3);
  EXPECT_EQ(tabGroup.SelectedTabButtonIndex, 2);
}

}  // namespace
}  // namespace zentaro::core::ui::testing::input_and_buttons_test
