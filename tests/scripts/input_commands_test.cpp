// What a script lets the player press: CLICK over the real hands and the real input path (taps
// at screen points through the canvas), FILTER, FILTER_FINDABLE and RELEASE_BUTTON.
#include <gtest/gtest.h>

#include "game/root/Select.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasDriver.h"
#include "platform/canvas/Events.h"
#include "platform/canvas/Graphics.h"
#include "platform/input/TouchInput.h"
#include "platform/render/RenderState.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenDriver.h"
#include "scripts/domain/Targetables.h"
#include "scripts/usecases/InputCommands.h"
#include "scripts/usecases/PointerCommands.h"
#include "tests/scripts/CommandFakes.h"
#include "ui/framework/core/FilteredInput.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/screens/common/Pointers.h"
#include "ui/screens/common/UIEvents.h"
#include "ui/screens/common/UIWiring.h"

namespace zentaro::txtcommands {
namespace {

using testing::FakeCamera;

// The game's own wiring: buttons report to the interface's events port, which sends script
// events; the tap selection filters the input module; the hands are the scene's.
class InputCommandsTest : public testing::ScriptFixture {
 protected:
  // The screen size and the default tween manager outlive a single test, so they are set here and
  // put back in the destructor. The canvas is as large as the screen, 1280 by 720, which lets a
  // button's place on the canvas serve as the point to tap.
  InputCommandsTest() {
    engine::Screen::SetSize(1280, 720);
    engine::tween::TweenManager::Default().KillAll();
    camera.journal = &journal;
    container.Bind<cameramanager::ICameraService>().FromInstance(&camera);
    engine::GameObject& es = scene.CreateObject("EventSystem");
    es.AddComponent<engine::ui::EventSystem>();
    input = &es.AddComponent<core::ui::FilteredInputModule>();
    scene.CreateObject("Tweens").AddComponent<engine::tween::TweenDriver>();
    canvas = &scene.CreateObject("Canvas");
    auto& rect = canvas->AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.sizeDelta = {1280, 720};
    canvas->AddComponent<engine::ui::Canvas>();
    port = std::make_unique<vexmoor::ui::FilteredInputModulePort>(input);
    // The selection writes through the port into the input module, so a test can read the filter
    // in force from input->clickableObject.
    tapSelection = std::make_unique<vexmoor::game::SelectService>(&engine.Scenes(), &camera, nullptr, port.get());
    // The real selection for the commands that narrow input (and, in SetUp, the engine's locks).
    container.Bind<vexmoor::game::ISelectService>().FromInstance(tapSelection.get()).WhenInjectedInto<TxtCommandClick>();
    container.Bind<vexmoor::game::ISelectService>().FromInstance(tapSelection.get()).WhenInjectedInto<TxtCommandFilterInput>();
    container.Bind<vexmoor::game::ISelectService>()
        .FromInstance(tapSelection.get())
        .WhenInjectedInto<TxtCommandFilterInputByComponent>();
    // Has to exist before the first call of Button, which hands this listener to each button it
    // makes.
    events = std::make_unique<vexmoor::ui::UIEventsListener>(injector);

    // The hands, as the game scene has them.
    engine::GameObject& handObject = canvas->CreateChild("Hand");
    hand = &handObject.AddComponent<engine::ui::RectTransform>();
    // Anchored to the middle of the canvas, the hand measures its position from there: canvas
    // point (200, 150) becomes (200 - 640, 150 - 360) = (-440, -210).
    hand->anchorMin = hand->anchorMax = {0.5f, 0.5f};
    handAnimator = &handObject.AddComponent<engine::Animator>();
    auto& screen = canvas->AddComponent<vexmoor::ui::ScreenPointer>();
    screen._pointer = handAnimator;
    screen._canvas = canvas->GetComponent<engine::ui::Canvas>();
    screenHand = std::make_unique<vexmoor::ui::ScreenPointerService>(&screen);
    engine::GameObject& worldObject = scene.CreateObject("WorldHand");
    world = &worldObject.AddComponent<vexmoor::ui::WorldPointer>();
    world->_cameraService = &camera;
    worldHand = std::make_unique<vexmoor::ui::WorldPointerService>(world);
    hands = std::make_unique<PointerServiceAdapter>(screenHand.get(), worldHand.get());
    container.Bind<IPointerServiceAdapter>().FromInstance(hands.get());

    // With a size of 200 by 100 the centres are (200, 150) and (1000, 150), one on each side of
    // the middle at x = 640. The test of the mirrored hand depends on that.
    build = &Button("BuildButton", {100, 100});
    shop = &Button("ShopButton", {900, 100});
  }
  void SetUp() override {
    ScriptFixture::SetUp();
    // The engine gets the same selection as the commands, so its lock and their filters act on one
    // input module.
    txt->InjectDependencies(tapSelection.get(), &container, nullptr);
  }
  // Stops running tweens, clears the touches and resets the screen size, so nothing of this test
  // carries into the next.
  ~InputCommandsTest() override {
    engine::tween::TweenManager::Default().KillAll();
    engine::input::TouchInput::Default().BeginFrame();
    engine::Screen::Reset();
  }
  // Anchors and pivot at zero make `at` the lower left corner. The background, listener and input
  // module are set before Initialize, and the click counter starts at 0 so that a test can compare
  // it without a first press.
  vexmoor::ui::VexmoorButton& Button(const std::string& name, engine::Vector2 at) {
    engine::GameObject& o = canvas->CreateChild(name);
    auto& r = o.AddComponent<engine::ui::RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = at;
    r.sizeDelta = {200, 100};
    auto& image = o.AddComponent<engine::ui::Image>();
    auto& b = o.AddComponent<vexmoor::ui::VexmoorButton>();
    b._background = &image;
    b._uiEventsListener = events.get();
    b._filteredInputModule = input;
    b.Initialize();
    clicks[name] = 0;
    b.onClick.AddListener([this, name] { ++clicks[name]; });
    return b;
  }
  static engine::Vector2 Centre(const vexmoor::ui::VexmoorButton& b) {
    const auto r = b.GetGameObject().GetComponent<engine::ui::RectTransform>()->WorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  engine::Injector injector{container, typeid(void)};
  FakeCamera camera;
  core::ui::FilteredInputModule* input = nullptr;
  engine::GameObject* canvas = nullptr;
  // The raw pointers below refer to components that belong to scene objects, while the fixture
  // owns the services. Members are destroyed in reverse order, so the selection goes before its
  // port, and the hand adapter before the two services it points to. Keep that order when adding
  // members.
  std::unique_ptr<vexmoor::ui::FilteredInputModulePort> port;
  std::unique_ptr<vexmoor::game::SelectService> tapSelection;
  std::unique_ptr<vexmoor::ui::UIEventsListener> events;
  engine::ui::RectTransform* hand = nullptr;
  engine::Animator* handAnimator = nullptr;
  vexmoor::ui::WorldPointer* world = nullptr;
  std::unique_ptr<vexmoor::ui::ScreenPointerService> screenHand;
  std::unique_ptr<vexmoor::ui::WorldPointerService> worldHand;
  std::unique_ptr<PointerServiceAdapter> hands;
  vexmoor::ui::VexmoorButton* build = nullptr;
  vexmoor::ui::VexmoorButton* shop = nullptr;
  std::map<std::string, int> clicks;
  engine::ui::CanvasDriver driver{engine};
};

TEST_F(InputCommandsTest, WhileAClickWaitsOnlyItsTargetCanBePressedWhereItIsDrawn) {
  bool done = false;
  txt->Launch("CLICK BuildButton UI/BUTTON_CLICKED/BuildButton", [&] { done = true; }, "tutorial");
  driver.Step(2);
  EXPECT_EQ(input->clickableObject, "BuildButton");
  EXPECT_TRUE(handAnimator->GetBool(vexmoor::ui::ScreenPointer::VISIBLE_HASH));
  EXPECT_TRUE(handAnimator->GetBool(vexmoor::ui::ScreenPointer::DYNAMIC_HASH));

  driver.Tap(Centre(*shop));
  // Both buttons span y from 100 to 200, so a tap at y = 500 hits neither.
  driver.Tap({640, 500});  // nothing there
  driver.Step(5);
  EXPECT_EQ(clicks["ShopButton"], 0);
  EXPECT_FALSE(done);

  driver.Tap(Centre(*build));
  EXPECT_EQ(clicks["BuildButton"], 1);
  // No Step stands between the tap and this check: the lock must not wait for the hand to be
  // hidden, or a second tap could still press the button.
  EXPECT_EQ(input->clickableObject, TxtCommandEngine::LockAllFilter()) << "locked again at once";
  // Hiding the hand takes about a quarter of a second, so the command can't be done straight after
  // the tap. At sixty steps a second, 30 steps are half a second.
  driver.Step(30);
  EXPECT_TRUE(done);
  EXPECT_FALSE(hand->GetGameObject().ActiveSelf()) << "the hand is put away";
  driver.Tap(Centre(*build));
  EXPECT_EQ(clicks["BuildButton"], 1) << "nothing is pressable after the click";
}

TEST_F(InputCommandsTest, AClickWithTypeAndOffsetShowsAStillHandBesideTheElementsCentre) {
  txt->Launch("CLICK BuildButton e P (10,20,0) 1", nullptr, "t");
  driver.Step(2);
  // The button's centre (200, 150) in the canvas's centred space, plus the offset.
  EXPECT_FLOAT_EQ(hand->anchoredPosition.x, 200 - 640 + 10);
  // In numbers the hand stands at x = 200 - 640 + 10 = -430 and y = 150 - 360 + 20 = -190. It is
  // left of the middle, so its scale stays 1.
  EXPECT_FLOAT_EQ(hand->anchoredPosition.y, 150 - 360 + 20);
  EXPECT_TRUE(handAnimator->GetBool(vexmoor::ui::ScreenPointer::STATIC_HASH));
  EXPECT_EQ(hand->GetTransform().LocalScale().x, 1.0f);
  // A point right of the centre mirrors the hand.
  txt->Launch("POINT ShopButton", nullptr, "t");
  driver.Step(40);
  // The centre of ShopButton is at 1000 - 640 = 360, right of the middle, so x is mirrored. The
  // POINT also takes the place of the CLICK, which was still waiting for its event.
  EXPECT_EQ(hand->GetTransform().LocalScale(), (engine::Vector3{-1, 1, 1}));
}

TEST_F(InputCommandsTest, TheHandsTimesAsScriptsSeeThem) {
  // POINT HIDE ends with the screen hand, a quarter of a second in.
  txt->Launch("POINT BuildButton", nullptr, "t");
  driver.Step(2);
  bool hidden = false;
  txt->Launch("POINT HIDE", [&] { hidden = true; }, "t");
  // Sixty steps make a second: 14 steps are 0.23 s, just short of the quarter second, and the two
  // after them bring it to 0.27 s.
  driver.Step(14);
  EXPECT_FALSE(hidden);
  driver.Step(2);
  EXPECT_TRUE(hidden);

  // The world hand stands 15 units before its point toward the camera, in place after a second.
  engine::GameObject& cameraObject = scene.CreateObject("Camera");
  camera.camera = &cameraObject.AddComponent<engine::Camera>();
  scene.CreateObject("Crate");
  bool placed = false;
  txt->Launch("POINT Crate", [&] { placed = true; }, "t");
  // The same bracket around one second: 58 steps are 0.97 s, and four more make 1.03 s.
  driver.Step(58);
  EXPECT_FALSE(placed);
  driver.Step(4);
  EXPECT_TRUE(placed);
  // Neither the crate nor the camera was moved from its default place, so the 15 units appear on z
  // alone.
  EXPECT_EQ(world->GetTransform().Position(), (engine::Vector3{0, 0, -15}));
}

TEST_F(InputCommandsTest, FilterNarrowsAtOnceAndFilterFindableNamesTheLabelledObject) {
  auto& labelled = canvas->CreateChild("Widget_7").AddComponent<ComponentFindable>();
  labelled.tag = "FIRST_WIDGET";
  struct Case {
    const char* line;
    const char* filter;
  } cases[] = {{"FILTER ShopButton", "ShopButton"},
               {"FILTER_FINDABLE FIRST_WIDGET", "Widget_7"},
               {"FILTER_FINDABLE NO_SUCH_LABEL", "NO_SUCH_LABEL"}};
  for (const auto& c : cases) {
    journal.lines.clear();
    bool done = false;
    txt->Launch(c.line, [&] { done = true; }, "f");
    // Checked without a Step, so the command has to end inside Launch. A label that no object
    // carries is used as the filter itself, as the third case shows.
    EXPECT_TRUE(done) << c.line;
    EXPECT_EQ(input->clickableObject, c.filter) << c.line;
    // The journal holds no filter line because these commands use the real selection, which
    // doesn't write to it.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"camera lock"})) << c.line;
  }
  // The filter outlasts the command: a following wait keeps it.
  txt->Launch("FILTER ShopButton\nWAIT_EVENT UI/BUTTON_CLICKED/ShopButton", nullptr, "f");
  driver.Tap(Centre(*build));
  // This press gets through the filter, and the button reports UI/BUTTON_CLICKED/ShopButton, the
  // event the script waits for. The tap on BuildButton before it had to be dropped.
  driver.Tap(Centre(*shop));
  driver.Step(1);
  EXPECT_EQ(clicks["BuildButton"], 0);
  EXPECT_EQ(clicks["ShopButton"], 1);
  EXPECT_FALSE(txt->IsRunning());
}

// A line that names nothing ends at once with its error and leaves the engine's lock: it must
// neither wait for an event no one sends nor narrow the input to a name that reads as none.
TEST_F(InputCommandsTest, ACommandThatNamesNoTargetEndsAtOnceAndNarrowsNothing) {
  // An object whose label was left empty is not what an empty field names.
  canvas->CreateChild("Unlabelled").AddComponent<ComponentFindable>();
  // The doubled space and the empty quotes both leave field 1 empty and don't move the event name
  // into its place. Otherwise the click would take the event for its target and wait.
  for (const char* line : {"CLICK", "CLICK  UI/BUTTON_CLICKED/BuildButton", "CLICK \"\" UI/BUTTON_CLICKED/BuildButton",
                           "FILTER", "FILTER ", "FILTER_FINDABLE", "FILTER_FINDABLE "}) {
    // A fresh capture for each line, so the error of an earlier line can't satisfy the check.
    engine::LogCapture log;
    journal.lines.clear();
    bool done = false;
    txt->Launch(line, [&] { done = true; }, "tutorial");
    driver.Step(1);
    EXPECT_TRUE(done) << line;
    EXPECT_TRUE(log.Contains("names no")) << line;
    EXPECT_EQ(input->clickableObject, TxtCommandEngine::LockAllFilter()) << line;
    // The selection keeps its own filter beside the one in the input module, and both must still
    // be the lock.
    EXPECT_EQ(tapSelection->ObjectNameFilter(), TxtCommandEngine::LockAllFilter()) << line;
    EXPECT_TRUE(journal.lines.empty()) << line << ": the camera stays as it was";
    driver.Tap(Centre(*build));
    driver.Tap(Centre(*shop));
    EXPECT_EQ(clicks["BuildButton"] + clicks["ShopButton"], 0) << line;
  }
}

TEST_F(InputCommandsTest, ReleaseButtonLetsGoOfAHeldButton) {
  driver.Press(Centre(*shop));
  txt->Launch("RELEASE_BUTTON ShopButton", nullptr, "r");
  // Letting go counts as a click. The button was pressed but not released, so this one click comes
  // from the command.
  EXPECT_EQ(clicks["ShopButton"], 1);
  EXPECT_FALSE(txt->IsRunning());
  // In turn: a button that is no longer held, a name no object has, and an object that is not a
  // button.
  for (const char* line : {"RELEASE_BUTTON ShopButton", "RELEASE_BUTTON Nobody", "RELEASE_BUTTON Canvas"}) {
    txt->Launch(line, nullptr, "r");
    EXPECT_FALSE(txt->IsRunning()) << line;
  }
  EXPECT_EQ(clicks["ShopButton"], 1) << "a button not held down ignores it";
}

}  // namespace
}  // namespace zentaro::txtcommands
