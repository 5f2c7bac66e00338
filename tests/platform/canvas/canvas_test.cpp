/*
 * Exercises the canvas UI through the engine: layout, draw order, hit tests, pointer events,
 * controls, particles and scene files. The fixture builds a scene with an event system, its
 * helpers add canvases and nodes at known places, and CanvasDriver plays the user by running
 * frames and sending taps, drags and keys. Results are read from rectangles, hit tests, the events
 * Recorder notes, or the pixels of an OffscreenRenderer frame. Screen, sorting layers and the
 * default touch input are shared state, which the fixture resets. Screen coordinates start at the
 * bottom left of 1280 x 720.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasComponents.h"
#include "platform/canvas/CanvasDriver.h"
#include "platform/canvas/CanvasRenderer.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Events.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/Pictures.h"
#include "platform/log/Log.h"
#include "platform/engine/Engine.h"
#include "platform/input/Keyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/render/Backends.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"

namespace engine::ui {
namespace {

// Records the pointer events a node gets.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IDropHandler {
  // Has to be set before the first event arrives, because Note writes through it unchecked; Record
  // does this.
  std::vector<std::string>* log = nullptr;
  int lastClickCount = 0;
  // Entries carry the name of the node that handled the event, not of the one that was hit, so a
  // test can tell where an event ended up: a press on a child without a handler reads as its
  // parent's "Over down".
  void Note(const char* what) { log->push_back(Name() + " " + what); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData& d) override {
    lastClickCount = d.clickCount;
    Note("click");
  }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnDrop(PointerEventData&) override { Note("drop"); }
};

class CanvasTest : public ::testing::Test {
 protected:
  // The body runs after the members below are initialised, so scene can be used here. Screen and
  // SortingLayers are reset first, since a size or layer set by an earlier test would move the
  // rectangles and orders that the tests give in plain numbers.
  CanvasTest() {
    Screen::Reset();
    SortingLayers::Reset();
    GameObject& es = scene.CreateObject("EventSystem");
    es.AddComponent<EventSystem>();
    es.AddComponent<StandaloneInputModule>();
  }
  ~CanvasTest() override {
    // The default TouchInput outlives the fixture, and a released touch stays in its frame list
    // until the next BeginFrame, so frames are begun here to keep this test's touches out of the
    // next one.
    input::TouchInput::Default().BeginFrame();
    input::TouchInput::Default().BeginFrame();
    Screen::Reset();
  }

  GameObject& RootCanvas(const std::string& name, int order = 0, const std::string& layer = "Default") {
    GameObject& o = scene.CreateObject(name);
    o.AddComponent<RectTransform>();
    auto& canvas = o.AddComponent<Canvas>();
    canvas.sortingOrder = order;
    canvas.sortingLayerName = layer;
    return o;
  }
  // A node at a fixed place: its rectangle's bottom-left corner and size, in its parent's
  // coordinates from the parent's bottom-left corner.
  RectTransform& Node(GameObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject& o = parent.CreateChild(name);
    auto& r = o.AddComponent<RectTransform>();
    // With both anchors and the pivot at the bottom-left corner, anchoredPosition is simply the
    // corner's place and sizeDelta the full size. A test that changes the pivot afterwards has to
    // set anchoredPosition again.
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return r;
  }
  Image& Box(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, Color color = {}) {
    auto& image = Node(parent, name, at, size).GetGameObject().AddComponent<Image>();
    image.color = color;
    return image;
  }
  Recorder& Record(GameObject& o) {
    auto& r = o.AddComponent<Recorder>();
    // Recorders of one test share this vector, so it shows the order of events across nodes, not
    // just within one.
    r.log = &events;
    return r;
  }
  GameObject* Hit(Vector2 p) { return driver.HitAt(p); }

  // engine comes first because scene and driver are initialised from it in the order of
  // declaration.
  Engine engine;
  Scene& scene = engine.Scenes().CreateScene("UI");
  CanvasDriver driver{engine};
  std::vector<std::string> events;
};

TEST_F(CanvasTest, RectsFollowAnchorsPivotSizeDeltaAndScale) {
  GameObject& canvas = RootCanvas("Canvas");
  RectTransform& panel = Node(canvas, "Panel", {100, 50}, {400, 200});
  // Stretched over the panel with 10 units of inset on every side.
  GameObject& fillObject = panel.GetGameObject().CreateChild("Fill");
  auto& fill = fillObject.AddComponent<RectTransform>();
  fill.anchorMin = {0, 0};
  fill.anchorMax = {1, 1};
  fill.sizeDelta = {-20, -20};
  // The anchors span the panel's 400 x 200, and the size delta takes 20 off each side length: 380
  // x 180. The pivot in the middle splits the difference evenly, which puts the corner at (110,
  // 60).
  EXPECT_EQ(fill.WorldRect(), (ScreenRect{110, 60, 380, 180}));
  // Anchored at the panel's top-right, pivot at its own top-right corner.
  auto& badge = panel.GetGameObject().CreateChild("Badge").AddComponent<RectTransform>();
  badge.anchorMin = badge.anchorMax = {1, 1};
  badge.pivot = {1, 1};
  badge.sizeDelta = {40, 30};
  // The panel's top-right corner is (100 + 400, 50 + 200) = (500, 250). The badge hangs from it by
  // its own top-right corner, so its bottom-left is 40 left and 30 down.
  EXPECT_EQ(badge.WorldRect(), (ScreenRect{460, 220, 40, 30}));
  // The corners go clockwise from the bottom left: bottom-left, top-left, top-right, bottom-right.
  const auto corners = badge.GetWorldCorners();
  EXPECT_EQ(corners[0], (Vector2{460, 220}));
  EXPECT_EQ(corners[1], (Vector2{460, 250}));
  EXPECT_EQ(corners[2], (Vector2{500, 250}));
  EXPECT_EQ(corners[3], (Vector2{500, 220}));
  // Scaling the panel scales its children around the panel's pivot (its bottom-left).
  panel.GetGameObject().GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  // The fill's inset of 10 from the panel's corner at (100, 50) shrinks to 5, and its 380 x 180 to
  // 190 x 90.
  EXPECT_EQ(fill.WorldRect(), (ScreenRect{105, 55, 190, 90}));
  EXPECT_EQ(fill.InverseTransformPoint(fill.TransformPoint({3, 4})), (Vector2{3, 4}));
  // Keeping the anchors: a stretched rect's size delta takes the difference.
  fill.SetSizeWithCurrentAnchors(eAxis::Vertical, 250);
  // The anchors already give the panel's 200, so 250 leaves a delta of 50. Size counts in the
  // node's own units: the panel's scale of 0.5 doesn't enter.
  EXPECT_FLOAT_EQ(fill.sizeDelta.y, 50);
  EXPECT_FLOAT_EQ(fill.Size().y, 250);
}

TEST_F(CanvasTest, ANodeFortyLevelsDeepIsPlacedAndHitWithOneStepPerLevel) {
  // Each level asking its parent more than once would take 2^40 steps here.
  GameObject& canvas = RootCanvas("Canvas");
  RectTransform* node = &Node(canvas, "Level0", {1, 2}, {500, 300});
  for (int level = 1; level < 40; ++level) {
    auto& child = node->GetGameObject().CreateChild("Level" + std::to_string(level)).AddComponent<RectTransform>();
    child.anchorMin = {0, 0};
    child.anchorMax = {1, 1};
    child.pivot = {0, 0};
    child.anchoredPosition = {1, 2};
    child.sizeDelta = {-2, -4};
    node = &child;
  }
  // Level0 starts at (1, 2) with 500 x 300, and the 39 levels below it move in by (1, 2) and lose
  // (2, 4). That makes the corner (40, 80) and the size 500 - 78 = 422 by 300 - 156 = 144.
  EXPECT_EQ(node->WorldRect(), (ScreenRect{40, 80, 422, 144}));
  EXPECT_TRUE(node->ContainsScreenPoint({41, 81}));
  // x = 39 is still inside Level38, whose left edge is there, but one unit left of the deepest
  // node.
  EXPECT_FALSE(node->ContainsScreenPoint({39, 81}));
  // Rect is relative to the node's own pivot, here its bottom-left corner, so the depth doesn't
  // show in it.
  EXPECT_EQ(node->Rect(), (ScreenRect{0, 0, 422, 144}));
}

TEST_F(CanvasTest, ARootCanvasSpansTheScreenInUnitsOfItsScaleFactor) {
  GameObject& canvas = RootCanvas("Canvas");
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.uiScaleMode = eCanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {640, 360};
  // A match of 1 goes by height alone: 720 / 360 gives a factor of 2, so the canvas is 1280 / 2 =
  // 640 units wide, and the box's units come out doubled on the screen.
  scaler.matchWidthOrHeight = 1.0f;
  Screen::SetSize(1280, 720);
  auto* rect = canvas.GetComponent<RectTransform>();
  EXPECT_EQ(rect->Size(), (Vector2{640, 360}));
  EXPECT_EQ(rect->WorldRect(), (ScreenRect{0, 0, 1280, 720}));
  RectTransform& box = Node(canvas, "Box", {10, 10}, {100, 50});
  EXPECT_EQ(box.WorldRect(), (ScreenRect{20, 20, 200, 100}));
  // Matching width on a screen twice as wide as tall as the reference.
  scaler.matchWidthOrHeight = 0.0f;
  Screen::SetSize(2560, 720);
  // A match of 0 goes by width alone: 2560 / 640 = 4.
  EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 4.0f);
  // Half way in log space between 4 (width) and 2 (height).
  scaler.matchWidthOrHeight = 0.5f;
  // Averaging the logarithms gives 2^((2 + 1) / 2), about 2.83; a plain average of the factors
  // would give 3.
  EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), std::sqrt(8.0f));
}

TEST_F(CanvasTest, AChildCanvasAt103UnderACanvasAt100DrawsAndHitsAboveASiblingAt102) {
  GameObject& menuA = RootCanvas("MenuA", 100);
  Image& panelA = Box(menuA, "PanelA", {0, 0}, {400, 400}, {1, 0, 0, 1});
  GameObject& popupCanvas = panelA.GetGameObject().CreateChild("Popup");
  auto& popupRect = popupCanvas.AddComponent<RectTransform>();
  popupRect.anchorMin = {0, 0};
  popupRect.anchorMax = {1, 1};
  popupRect.sizeDelta = {0, 0};
  auto& nested = popupCanvas.AddComponent<Canvas>();
  // The flag makes the nested canvas sort by its own order among the root canvases instead of at
  // its parent's place. The end of the test takes it away again to show that 103 alone has no
  // effect.
  nested.overrideSorting = true;
  nested.sortingOrder = 103;
  Image& popup = Box(popupCanvas, "PopupBox", {50, 50}, {100, 100}, {0, 0, 1, 1});
  (void)popup;
  GameObject& menuB = RootCanvas("MenuB", 102);
  Box(menuB, "PanelB", {50, 50}, {400, 400}, {0, 1, 0, 1});

  // MenuB at 102 covers MenuA's panel, the popup at 103 covers MenuB.
  EXPECT_EQ(Hit({75, 75}), popupCanvas.FindChild("PopupBox"));
  EXPECT_EQ(Hit({300, 300}), menuB.FindChild("PanelB"));
  EXPECT_EQ(Hit({20, 20}), &panelA.GetGameObject());
  // A node's sort order is that of the canvas it draws on: the nested one for PopupBox, the root
  // for PanelA.
  EXPECT_EQ(driver.SortOrder("PopupBox"), 103);
  EXPECT_EQ(driver.SortOrder("PanelA"), 100);

  OffscreenRenderer offscreen(1280, 720);
  offscreen.Render(engine);
  // Rows of the frame run from the top while canvas coordinates run from the bottom, hence 720 - 1
  // - y. Pixels hold alpha, red, green and blue from the highest byte down, so opaque blue is
  // 0xFF0000FF.
  auto pixel = [&](int x, int y) { return offscreen.LastFrame().pixels[static_cast<size_t>(720 - 1 - y) * 1280 + x]; };
  EXPECT_EQ(pixel(75, 75), 0xFF0000FFu);
  EXPECT_EQ(pixel(300, 300), 0xFF00FF00u);
  EXPECT_EQ(pixel(20, 20), 0xFFFF0000u);

  // Without override sorting the nested canvas sorts with its parent, under MenuB.
  nested.overrideSorting = false;
  EXPECT_EQ(Hit({75, 75}), menuB.FindChild("PanelB"));
}

TEST_F(CanvasTest, LayersSortBeforeOrdersAndSiblingsDrawInHierarchyOrder) {
  SortingLayers::Value("UI");
  GameObject& ui = RootCanvas("Ui", 0, "UI");
  Box(ui, "UiBox", {0, 0}, {100, 100});
  GameObject& world = RootCanvas("World", 500, "Default");
  Box(world, "WorldBox", {0, 0}, {100, 100});
  // The layer decides before the order is looked at: order 0 on UI lies above order 500 on
  // Default.
  EXPECT_EQ(Hit({50, 50})->Name(), "UiBox");

  GameObject& menu = RootCanvas("Menu", 1, "UI");
  RectTransform& first = Node(menu, "First", {200, 0}, {100, 100});
  first.GetGameObject().AddComponent<Image>();
  Box(menu, "Second", {200, 0}, {100, 100});
  // First and Second fill the same rectangle, so only their place among the siblings decides. The
  // later one is on top until First is moved behind it in the list.
  EXPECT_EQ(Hit({250, 50})->Name(), "Second");
  first.SetAsLastSibling();
  EXPECT_EQ(Hit({250, 50})->Name(), "First");
  // Children draw over their parent.
  Box(first.GetGameObject(), "Child", {0, 0}, {10, 10});
  EXPECT_EQ(Hit({205, 5})->Name(), "Child");
}

TEST_F(CanvasTest, AGroupThatDoesNotBlockRaycastsLetsATapThroughToTheNodeBelow) {
  GameObject& canvas = RootCanvas("Canvas");
  Image& below = Box(canvas, "Below", {0, 0}, {200, 200});
  Record(below.GetGameObject());
  Image& over = Box(canvas, "Over", {0, 0}, {200, 200});
  Record(over.GetGameObject());
  Box(over.GetGameObject(), "OverChild", {0, 0}, {50, 50});
  auto& group = over.GetGameObject().AddComponent<CanvasGroup>();

  driver.Tap(Vector2{25, 25});
  // The tap lands on OverChild, which has no handler, so the events go up to Over. Below gets none
  // of them although its box covers the same point.
  EXPECT_EQ(events, (std::vector<std::string>{"Over enter", "Over down", "Over up", "Over click", "Over exit"}));
  events.clear();
  // The group sits on Over but covers OverChild as well. If the child went on blocking, the tap
  // would still end at Over through it.
  group.blocksRaycasts = false;
  driver.Tap(Vector2{25, 25});
  EXPECT_EQ(events, (std::vector<std::string>{"Below enter", "Below down", "Below up", "Below click", "Below exit"}));
  EXPECT_FALSE(EventSystem::Current()->RaycastAll({25, 25}).empty());
  // A group below that ignores its parents blocks again.
  auto& inner = over.GetGameObject().FindChild("OverChild")->AddComponent<CanvasGroup>();
  inner.ignoreParentGroups = true;
  EXPECT_EQ(Hit({25, 25})->Name(), "OverChild");
}

TEST_F(CanvasTest, GroupAlphaMultipliesDownAndInteractableIsTheAndOfTheAncestors) {
  GameObject& canvas = RootCanvas("Canvas");
  RectTransform& outer = Node(canvas, "Outer", {0, 0}, {400, 400});
  auto& outerGroup = outer.GetGameObject().AddComponent<CanvasGroup>();
  outerGroup.alpha = 0.5f;
  RectTransform& inner = Node(outer.GetGameObject(), "Inner", {0, 0}, {400, 400});
  auto& innerGroup = inner.GetGameObject().AddComponent<CanvasGroup>();
  innerGroup.alpha = 0.5f;
  Image& image = Box(inner.GetGameObject(), "ButtonImage", {0, 0}, {100, 100}, {1, 1, 1, 1});
  auto& button = image.GetGameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  auto list = CanvasRenderer::BuildDrawList(engine.Scenes());
  // Only the image makes an entry; Outer and Inner are bare nodes with nothing to draw.
  ASSERT_EQ(list.size(), 1u);
  // 0.5 from the outer group times 0.5 from the inner one. The image's own alpha of 1 leaves this
  // unchanged.
  EXPECT_FLOAT_EQ(list[0].alpha, 0.25f);
  // Showing a node doesn't change its alpha.
  inner.GetGameObject().SetActive(false);
  inner.GetGameObject().SetActive(true);
  EXPECT_FLOAT_EQ(CanvasRenderer::BuildDrawList(engine.Scenes())[0].alpha, 0.25f);

  EXPECT_TRUE(driver.Tap("ButtonImage")) << driver.LastRefusal();
  EXPECT_EQ(clicks, 1);
  // The button is two levels below this group, and the inner group still takes input. One ancestor
  // that refuses is enough.
  outerGroup.interactable = false;
  EXPECT_FALSE(button.IsInteractable());
  EXPECT_FALSE(driver.Tap("ButtonImage")) << "a group that takes no input refuses the tap";
  EXPECT_NE(driver.LastRefusal().find("its group takes no input"), std::string::npos) << driver.LastRefusal();
  EXPECT_EQ(clicks, 1);
  outerGroup.interactable = true;
  // Unlike a closed group, a disabled button doesn't make the driver refuse: the tap is delivered
  // and returns true, but the button doesn't raise onClick. A test that needs the effect of a tap
  // therefore has to check it separately.
  button.interactable = false;
  EXPECT_TRUE(driver.Tap("ButtonImage")) << driver.LastRefusal();
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, EventsGoToTheNearestHandlerUpTheHierarchy) {
  GameObject& canvas = RootCanvas("Canvas");
  Image& buttonImage = Box(canvas, "Button", {0, 0}, {200, 100});
  int clicks = 0;
  buttonImage.GetGameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  // A label on the button without a handler of its own.
  RectTransform& label = Node(buttonImage.GetGameObject(), "Label", {10, 10}, {100, 30});
  label.GetGameObject().AddComponent<Text>().text = "Build";
  // The hit test returns the topmost graphic whether or not it handles events. The way up to the
  // button is taken only when the press is sent.
  EXPECT_EQ(Hit({20, 20}), &label.GetGameObject());
  driver.Tap(Vector2{20, 20});
  EXPECT_EQ(clicks, 1);
  // The button has no text itself; the driver finds it on the child label.
  EXPECT_EQ(driver.Label("Button"), "Build");

  // Pressing on it and releasing elsewhere: no click.
  driver.Press(Vector2{20, 20});
  driver.Release(Vector2{600, 600});
  EXPECT_EQ(clicks, 1);
  // A tap on nothing reaches nobody.
  driver.Tap(Vector2{900, 600});
  EXPECT_EQ(clicks, 1);
  // An unknown name is a refusal like any other, not a failure of the test by itself.
  EXPECT_FALSE(driver.Tap("NoSuchNode"));
}

TEST_F(CanvasTest, ANamedTapGoesOnlyWhereTheControlIsTheTopmostTapTarget) {
  GameObject& canvas = RootCanvas("Canvas");
  Image& go = Box(canvas, "Go", {0, 0}, {200, 100});
  int clicks = 0;
  go.GetGameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  // Its own label is on top, but has no handler: the press is still the button's.
  Node(go.GetGameObject(), "Label", {10, 10}, {180, 80}).GetGameObject().AddComponent<Text>().text = "Go";
  ASSERT_TRUE(driver.Tap("Go"));
  EXPECT_EQ(clicks, 1);

  // The splash, the popup and the inner control are all built hidden, so that each case below can
  // bring up just one of them and put it away again. Order 400 sets the splash above the canvas at
  // 0.
  GameObject& splash = RootCanvas("Splash", 400);
  Box(splash, "Background", {0, 0}, {1280, 720});
  splash.SetActive(false);
  // Popup comes after Go among the siblings and spans x 50 to 350, y 0 to 300, so it lies over
  // Go's middle at (100, 50).
  Image& popup = Box(canvas, "Popup", {50, 0}, {300, 300});
  popup.GetGameObject().SetActive(false);
  auto& popupGroup = popup.GetGameObject().AddComponent<CanvasGroup>();
  // Spans (80, 30) to (120, 70), around Go's middle. Being a child of Go isn't enough to let the
  // tap through as with the label: it has a Button of its own, which would take the press.
  Image& inner = Box(go.GetGameObject(), "Inner", {80, 30}, {40, 40});
  inner.GetGameObject().AddComponent<Button>();
  inner.GetGameObject().SetActive(false);

  struct Case {
    const char* what;
    GameObject* shown;   // made active for the case
    GameObject* hidden;  // made inactive for the case
    bool blocks;         // the popup's group blocks raycasts
    const char* refusal; // null: the tap goes
  };
  const Case cases[] = {
      {"a splash on a higher canvas", &splash, nullptr, true, "covered by Splash/Background"},
      {"a popup over it", &popup.GetGameObject(), nullptr, true, "covered by Canvas/Popup"},
      {"a popup that lets taps through", &popup.GetGameObject(), nullptr, false, nullptr},
      {"a control inside it", &inner.GetGameObject(), nullptr, true, "the press would go to Canvas/Go/Inner"},
      {"the control hidden", nullptr, &go.GetGameObject(), true, "not shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.shown) c.shown->SetActive(true);
    if (c.hidden) c.hidden->SetActive(false);
    popupGroup.blocksRaycasts = c.blocks;
    const int before = clicks;
    // CanTap has to give the same answer as the Tap that follows. It is asked first, while the
    // click count is untouched.
    EXPECT_EQ(driver.CanTap("Go"), c.refusal == nullptr);
    EXPECT_EQ(driver.Tap("Go"), c.refusal == nullptr);
    EXPECT_EQ(clicks, before + (c.refusal ? 0 : 1)) << "a refused tap presses nothing";
    if (c.refusal) {
      EXPECT_NE(driver.LastRefusal().find(c.refusal), std::string::npos) << driver.LastRefusal();
    }
    // Undoes the case, so that the next one starts with Go shown and nothing over it. The tap
    // after the loop relies on this too.
    if (c.shown) c.shown->SetActive(false);
    if (c.hidden) c.hidden->SetActive(true);
  }
  EXPECT_TRUE(driver.Tap("Go"));
}

TEST_F(CanvasTest, ANamedTapFindsTheShownNodeOfThatNameOrTheOneUnderTheNamedParent) {
  std::vector<std::string> clicked;
  for (const char* menu : {"MenuA", "MenuB", "MenuC"}) {
    GameObject& canvas = RootCanvas(menu);
    Image& close = Box(canvas, "Close", {0, 0}, {100, 100});
    // menu is captured by value because the loop variable changes with the next canvas; clicked is
    // captured by reference and outlives the taps.
    close.GetGameObject().AddComponent<Button>().onClick.AddListener([&clicked, menu] { clicked.push_back(menu); });
  }
  // MenuC draws last, on top; MenuA is put away.
  driver.Find("MenuA")->SetActive(false);
  // The name of a parent picks one of several nodes with the same name, but doesn't lift the check
  // for what covers it. All three boxes fill the same corner at order 0.
  ASSERT_FALSE(driver.Tap("MenuB/Close")) << "under MenuC's";
  EXPECT_NE(driver.LastRefusal().find("covered by MenuC/Close"), std::string::npos) << driver.LastRefusal();
  ASSERT_TRUE(driver.Tap("MenuC/Close"));
  driver.Find("MenuC")->SetActive(false);
  // Two of the three nodes called Close are hidden now, so the bare name leads to MenuB's.
  ASSERT_TRUE(driver.Tap("Close")) << "the shown one, past the hidden MenuA's";
  EXPECT_EQ(clicked, (std::vector<std::string>{"MenuC", "MenuB"}));
}

TEST_F(CanvasTest, AWorldTapGoesToTheObjectsCentreUnlessTheCanvasOrANearerColliderCoversIt) {
  GameObject& cam = scene.CreateObject("Camera");
  cam.GetTransform().SetPosition({0, 10, 0});
  // A quarter turn about x makes the camera at height 10 look straight down, so "nearer" means
  // higher up.
  cam.GetTransform().SetEulerAngles({90, 0, 0});
  cam.AddComponent<Camera>();
  auto box = [&](const char* name, Vector3 at, Vector3 size) -> GameObject& {
    GameObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<physics::BoxCollider>().size = size;
    return o;
  };
  GameObject& lab = box("Lab", {3, 0, 0}, {2, 2, 2});
  // Between the camera and all of the lab's top (the view is in perspective).
  GameObject& crate = box("Crate", {3, 3, 0}, {4, 1, 4});
  // 300 units to the side of a camera 10 units up is far outside the view.
  GameObject& far = box("Far", {300, 0, 0}, {2, 2, 2});
  std::vector<Vector2> taps;
  // Listening for the gesture shows whether a world tap reached the input at all, apart from what
  // TapWorld returns.
  const int tapsId = input::TouchInput::Default().Subscribe(input::eGesture::SimpleTap,
                                                            [&](const input::Gesture& g) { taps.push_back(g.position); });

  EXPECT_FALSE(driver.TapWorld(lab, physics::kAllLayers));
  EXPECT_NE(driver.LastRefusal().find("behind Crate"), std::string::npos) << driver.LastRefusal();
  crate.SetActive(false);
  EXPECT_FALSE(driver.TapWorld(far, physics::kAllLayers));
  EXPECT_NE(driver.LastRefusal().find("off the screen"), std::string::npos) << driver.LastRefusal();
  GameObject& canvas = RootCanvas("Canvas");
  // A player taps the middle of what shows: the top of the lab.
  const Vector3 at = cam.GetComponent<Camera>()->WorldToScreenPoint({3, 1, 0});
  // A 400 x 400 bar centred on the tap point, so it covers the point by a wide margin.
  Box(canvas, "Bar", {at.x - 200, at.y - 200}, {400, 400});
  EXPECT_FALSE(driver.TapWorld(lab, physics::kAllLayers));
  EXPECT_NE(driver.LastRefusal().find("covered by Canvas/Bar"), std::string::npos) << driver.LastRefusal();
  // None of the three refusals so far may have sent a tap: a refused tap has no side effects.
  EXPECT_TRUE(taps.empty());
  canvas.SetActive(false);
  EXPECT_TRUE(driver.TapWorld(lab, physics::kAllLayers));
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_NEAR(taps[0].x, at.x, 0.5f);
  EXPECT_NEAR(taps[0].y, at.y, 0.5f);
  // The handler refers to the local taps and the default TouchInput lives on, so it has to go
  // before the test ends.
  input::TouchInput::Default().Unsubscribe(tapsId);
}

TEST_F(CanvasTest, QuickSecondTapsCountTwoClicksAndDropsFollowDrags) {
  GameObject& canvas = RootCanvas("Canvas");
  Image& a = Box(canvas, "A", {0, 0}, {100, 100});
  Recorder& recorder = Record(a.GetGameObject());
  driver.Tap(Vector2{50, 50});
  driver.Tap(Vector2{50, 50});
  EXPECT_EQ(recorder.lastClickCount, 2);
  // Half a second without a tap ends the series, and the next click counts from 1 again.
  driver.Step(30);
  driver.Tap(Vector2{50, 50});
  EXPECT_EQ(recorder.lastClickCount, 1);

  // A drag handler on the canvas, a drop target beside it.
  struct Dragged : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(PointerEventData&) override { log->push_back("begin"); }
    void OnDrag(PointerEventData&) override { log->push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back("end"); }
  };
  Image& handle = Box(canvas, "Handle", {200, 0}, {100, 100});
  handle.GetGameObject().AddComponent<Dragged>().log = &events;
  Image& target = Box(canvas, "Target", {400, 0}, {100, 100});
  Record(target.GetGameObject());
  events.clear();
  driver.Press(Vector2{250, 50});
  driver.Move({255, 50});  // under the threshold: no drag yet
  // The 5 units don't start a drag, and the log is also empty because Dragged handles neither down
  // nor enter.
  EXPECT_TRUE(events.empty());
  driver.Move({450, 50}, 2);
  driver.Release();
  // The two moves give two drag entries, and entering Target is told before the drag of the same
  // move. On release the target gets its drop before the dragged node gets its end. Target sees no
  // down, up or click, since the press belonged to Handle.
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag", "Target enter", "drag", "Target drop", "end", "Target exit"}));
}

TEST_F(CanvasTest, DraggingAScrollViewMovesItsContentAndCancelsTheButtonPressed) {
  GameObject& canvas = RootCanvas("Canvas");
  Image& view = Box(canvas, "View", {0, 300}, {200, 200});
  view.GetGameObject().AddComponent<Mask>();
  auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
  // The content is 600 high in a view of 200, so it can travel 400. It starts with its bottom at
  // the view's bottom, at y = 300 on the screen, which puts the cell at 400 to 500 and under the
  // press at 450.
  RectTransform& content = Node(view.GetGameObject(), "Content", {0, 0}, {200, 600});
  content.GetGameObject().AddComponent<Image>();
  scroll.content = WeakRef<RectTransform>(&content);
  scroll.horizontal = false;
  Image& cell = Box(content.GetGameObject(), "Cell", {0, 100}, {200, 100});
  int clicks = 0;
  cell.GetGameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  Record(cell.GetGameObject());
  // The bottom of the content is in view.
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);

  // Dragging down brings up what is above.
  driver.Press(Vector2{100, 450});
  driver.Move({100, 410}, 4);
  driver.Release();
  EXPECT_EQ(clicks, 0);
  // The content follows the pointer for the full 40 units, including the part moved before the
  // drag was recognised.
  EXPECT_NEAR(content.anchoredPosition.y, -40.0f, 1e-3f);
  // 40 of the 400 units of travel are above 0, the bottom: 40 / 400 = 0.1.
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.1f, 1e-5f);
  // The cell was pressed, then the drag took over: its press ends without a click, and the
  // release over it drops there.
  EXPECT_EQ(events, (std::vector<std::string>{"Cell enter", "Cell down", "Cell up", "Cell drop", "Cell exit"}));
  // Clamped at the ends.
  driver.Press(Vector2{100, 450});
  driver.Move({100, 700}, 5);
  driver.Release();
  // The pointer goes up by 250, which from -40 would lead to 210. The content stops at 0, where
  // its bottom meets the view's bottom.
  EXPECT_NEAR(content.anchoredPosition.y, 0.0f, 1e-3f);
  scroll.SetVerticalNormalizedPosition(1.0f);
  // 1 is the top: the content's upper edge meets the view's at 200 - 600 = -400.
  EXPECT_NEAR(content.anchoredPosition.y, -400.0f, 1e-3f);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-5f);
  // The mask: content outside the view neither draws nor hits.
  EXPECT_EQ(Hit({100, 250}), nullptr);
  EXPECT_EQ(Hit({100, 350}), &content.GetGameObject());
}

TEST_F(CanvasTest, AnObjectFreedWhilePressedEndsThePressQuietly) {
  GameObject& canvas = RootCanvas("Canvas");
  Image& a = Box(canvas, "A", {0, 0}, {100, 100});
  Record(a.GetGameObject());
  driver.Press(Vector2{50, 50});
  a.GetGameObject().Destroy();
  // Lets a frame run with the pointer still down and the pressed object gone. The release after it
  // must reach neither the old object nor its recorder: no up, click or exit is logged.
  driver.Step();
  driver.Release();
  EXPECT_EQ(events, (std::vector<std::string>{"A enter", "A down"}));
}

TEST_F(CanvasTest, SlidersTakeTheValueAtThePointerAndMoveTheirFill) {
  GameObject& canvas = RootCanvas("Canvas");
  Image& track = Box(canvas, "Volume", {100, 100}, {200, 20});
  auto& slider = track.GetGameObject().AddComponent<Slider>();
  // With a size of zero the fill's extent comes from its anchors alone, so moving anchorMax is all
  // the slider needs to do to resize it.
  RectTransform& fill = Node(track.GetGameObject(), "Fill", {0, 0}, {0, 0});
  fill.GetGameObject().AddComponent<Image>();
  slider.fillRect = WeakRef<RectTransform>(&fill);
  slider.maxValue = 10.0f;
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
  driver.Tap(Vector2{250, 110});
  // The track runs from x = 100 to 300. A tap at 250 is 150 / 200 = 0.75 of the way, and 0.75 of
  // the maximum 10 is 7.5.
  EXPECT_NEAR(driver.SliderValue("Volume"), 7.5f, 1e-4f);
  EXPECT_NEAR(fill.anchorMax.x, 0.75f, 1e-4f);
  slider.wholeNumbers = true;
  driver.Press(Vector2{150, 110});
  // The drag goes on outside the track, because the slider keeps the pointer it was pressed with.
  driver.Move({500, 110}, 3);  // past the end: clamped
  driver.Release();
  EXPECT_EQ(slider.Value(), 10.0f);
  EXPECT_EQ(values.front(), 7.5f);
  EXPECT_EQ(values.back(), 10.0f);
  // Rounds to a whole number like a value set by the pointer, but tells no listener: the last
  // value reported stays 10.
  slider.SetValueWithoutNotify(3.4f);
  EXPECT_EQ(slider.Value(), 3.0f);
  EXPECT_EQ(values.back(), 10.0f);
}

TEST_F(CanvasTest, LayoutGroupsPlaceChildrenAtTheirPreferredSizes) {
  GameObject& canvas = RootCanvas("Canvas");
  RectTransform& list = Node(canvas, "List", {0, 0}, {300, 400});
  auto& layout = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
  // The values are left, right, top and bottom: 10 at the sides, 20 above the first row, none
  // below the last.
  layout.padding = {10, 10, 20, 0};
  layout.spacing = 5;
  layout.childForceExpandWidth = true;
  std::vector<RectTransform*> rows;
  for (float h : {50.0f, 30.0f, 70.0f}) {
    RectTransform& row = Node(list.GetGameObject(), "Row" + std::to_string(rows.size()), {0, 0}, {10, 10});
    row.GetGameObject().AddComponent<LayoutElement>().preferredHeight = h;
    rows.push_back(&row);
  }
  // A hidden row takes neither its height nor a gap, so the third row moves up to the first.
  rows[1]->GetGameObject().SetActive(false);
  driver.Step();
  // The list's top is at 400: less 20 of padding and 50 of height gives y = 330. The width is 300
  // less 10 at each side.
  EXPECT_EQ(rows[0]->WorldRect(), (ScreenRect{10, 330, 280, 50}));
  // Below the first row at 330: less the gap of 5 and the height of 70 gives 255.
  EXPECT_EQ(rows[2]->WorldRect(), (ScreenRect{10, 255, 280, 70}));
  // Across the axis a row without a preferred width keeps the width it has.
  EXPECT_EQ(layout.PreferredSize(), (Vector2{300, 145}));
}

// Cards are plain colour panels with no picture: a row fitted to its cards gets their widths.
TEST_F(CanvasTest, AFittedRowOfPicturesWithoutSpritesTakesTheirOwnSizes) {
  GameObject& canvas = RootCanvas("Canvas");
  RectTransform& row = Node(canvas, "Row", {0, 0}, {10, 10});
  auto& layout = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
  layout.spacing = 20;
  auto& fitter = row.GetGameObject().AddComponent<ContentSizeFitter>();
  fitter.horizontalFit = eFitMode::PreferredSize;
  fitter.verticalFit = eFitMode::PreferredSize;
  for (int i = 0; i < 3; ++i)
    Node(row.GetGameObject(), "Card" + std::to_string(i), {0, 0}, {150, 200}).GetGameObject().AddComponent<Image>();
  // Called directly, so no frame has to run. The row's own 10 x 10 is overwritten on both axes.
  fitter.Fit();
  EXPECT_EQ(row.Size(), (Vector2{3 * 150 + 2 * 20, 200}));
  EXPECT_EQ(driver.Find("Card2")->GetComponent<RectTransform>()->Size(), (Vector2{150, 200}));
}

// A picture sized to itself or laid out in a row takes its size without being drawn: a start
// that lays out a popup of pictures draws none of them until they are on screen.
TEST_F(CanvasTest, LayingPicturesOutAsksTheirSizesAndDrawsNone) {
  // Answers its size without touching its pixels and counts how often the pixels are asked for.
  // The counter is mutable because Pixels is const.
  struct Counted final : SpritePicture {
    const RenderImage* Pixels(float, float) const override {
      ++drawn;
      return &pixels;
    }
    bool Size(int& width, int& height) const override {
      width = 30;
      height = 20;
      return true;
    }
    RenderImage pixels = [] {
      RenderImage image;
      image.width = 30;
      image.height = 20;
      image.pixels.assign(600, 0xFFFFFFFFu);
      return image;
    }();
    mutable int drawn = 0;
  };
  // One picture behind all the sprites below, so its single counter covers the lone image and the
  // row alike.
  auto picture = std::make_shared<Counted>();
  GameObject& canvas = RootCanvas("Canvas");
  Image& alone = Box(canvas, "Alone", {0, 0}, {64, 64});
  alone.sprite = std::make_shared<Sprite>(Sprite{"alone", {}, picture});
  alone.SetNativeSize();
  EXPECT_EQ(alone.Rect()->Size(), (Vector2{30, 20}));
  RectTransform& row = Node(canvas, "Row", {0, 100}, {10, 10});
  auto& fitter = row.GetGameObject().AddComponent<ContentSizeFitter>();
  row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
  fitter.horizontalFit = eFitMode::PreferredSize;
  for (int i = 0; i < 2; ++i)
    Node(row.GetGameObject(), "P" + std::to_string(i), {0, 0}, {5, 5}).GetGameObject().AddComponent<Image>().sprite =
        std::make_shared<Sprite>(Sprite{"p", {}, picture});
  fitter.Fit();
  // Two pictures 30 wide with no spacing. The nodes' own 5 x 5 doesn't count, since a sprite with
  // a size sets the preferred size.
  EXPECT_EQ(row.Size().x, 60.0f);
  EXPECT_EQ(picture->drawn, 0);
}

TEST_F(CanvasTest, ChangingASortOrderCarriesNestedCanvasesAndParticlesWithTheirOffsets) {
  GameObject& menu = RootCanvas("Menu", 100);
  GameObject& child = menu.CreateChild("ChildCanvas");
  child.AddComponent<RectTransform>();
  child.AddComponent<Canvas>().sortingOrder = 103;
  // Hidden on purpose: the new order has to reach inactive children too, or a popup opened later
  // would come up at its old place.
  child.SetActive(false);
  GameObject& sparkle = menu.CreateChild("Sparkle");
  sparkle.AddComponent<ParticleSystemRenderer>().sortingOrder = 101;
  ChangeSortOrder(menu, "UI", 120);
  EXPECT_EQ(menu.GetComponent<Canvas>()->sortingOrder, 120);
  EXPECT_TRUE(menu.GetComponent<Canvas>()->overrideSorting);
  EXPECT_EQ(menu.GetComponent<Canvas>()->sortingLayerName, "UI");
  // Offsets from the root are kept: 103 was 3 above 100 and becomes 120 + 3, and the particles'
  // 101 becomes 121.
  EXPECT_EQ(child.GetComponent<Canvas>()->sortingOrder, 123);
  EXPECT_EQ(sparkle.GetComponent<ParticleSystemRenderer>()->sortingOrder, 121);
}

// A 200 x 100 box centred on (400, 300), turned by its own rotation: drawing, hit tests
// and its children follow the turn.
TEST_F(CanvasTest, TurnedNodesDrawAndHitWhereTheyAreTurnedTo) {
  GameObject& canvas = RootCanvas("Canvas");
  Image& box = Box(canvas, "Box", {300, 250}, {200, 100}, {1, 0, 0, 1});
  RectTransform& rect = *box.GetGameObject().GetComponent<RectTransform>();
  // The turn goes around the pivot, so it is moved to the middle. The position then has to name
  // the middle, (400, 300), to leave the box where it was.
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {400, 300};
  Image& tip = Box(box.GetGameObject(), "Tip", {180, 40}, {20, 20}, {0, 0, 1, 1});  // at the right end
  OffscreenRenderer offscreen(1280, 720);
  // Renders anew for each pixel, because the box is turned between the reads.
  auto pixel = [&](int x, int y) {
    offscreen.Render(engine);
    return offscreen.LastFrame().pixels[static_cast<size_t>(720 - 1 - y) * 1280 + x];
  };
  Transform& turn = box.GetGameObject().GetTransform();
  struct Case {
    Vector3 euler;
    Vector2 inside, outside, tipAt;
  };
  // The tip's middle is 90 to the right of the pivot, at (490, 300). The quarter turn takes it to
  // 90 above, at (400, 390). Turned by 60 degrees about y, widths halve because cos 60 is 0.5: the
  // box spans x 350 to 450 and the tip's middle is at 445.
  const Case cases[] = {
      {{0, 0, 0}, {450, 300}, {400, 380}, {490, 300}},
      // A quarter turn counter-clockwise: the long side stands up, the right end goes up.
      {{0, 0, 90}, {400, 350}, {480, 300}, {400, 390}},
      // Turned away about the vertical axis: seen straight on, half as wide.
      {{0, 60, 0}, {420, 300}, {470, 300}, {445, 300}},
  };
  for (const Case& c : cases) {
    // Just one of the two angles is other than zero in a case, so the sum names it: 0, 90 or 60.
    SCOPED_TRACE(c.euler.z + c.euler.y);
    turn.SetLocalEulerAngles(c.euler);
    EXPECT_EQ(Hit(c.inside), &box.GetGameObject());
    EXPECT_EQ(Hit(c.outside), nullptr);
    EXPECT_EQ(Hit(c.tipAt), &tip.GetGameObject());
    EXPECT_EQ(pixel(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), 0xFFFF0000u);
    EXPECT_NE(pixel(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)), 0xFFFF0000u);
    EXPECT_EQ(pixel(static_cast<int>(c.tipAt.x), static_cast<int>(c.tipAt.y)), 0xFF0000FFu);
  }
  // Edge-on it covers nothing: no pixel, no hit, not even at its pivot.
  turn.SetLocalEulerAngles({0, 90, 0});
  // At 90 degrees the width on the screen shrinks to nothing, and a hit test that divided by it
  // would have no answer.
  EXPECT_EQ(Hit({400, 300}), nullptr);
  EXPECT_NE(pixel(400, 300), 0xFFFF0000u);
}

TEST_F(CanvasTest, ParticlesFlyFadeAndDrawAtTheirRenderersOrderWithoutTakingTaps) {
  GameObject& under = RootCanvas("Under", 100);
  Image& below = Box(under, "Below", {0, 0}, {1280, 720}, {0, 0, 0, 1});
  GameObject& over = RootCanvas("Over", 110);
  Box(over, "Cover", {0, 0}, {100, 720}, {0, 1, 0, 1});  // covers x < 100
  RectTransform& origin = Node(under, "Sparkle", {50, 100}, {0, 0});
  auto& sparkle = origin.GetGameObject().AddComponent<ParticleSystem>();
  sparkle.burst = 5;
  sparkle.rateOverTime = 0;
  sparkle.spreadAngle = 0;  // straight up
  sparkle.startSpeed = 100;
  sparkle.startSize = 10;
  sparkle.startLifetime = 1;
  sparkle.startColor = {1, 1, 0, 1};
  sparkle.duration = 5;
  // Lies between the two canvases, at 100 and 110. The renderer's own order counts here, not that
  // of the canvas the node belongs to.
  origin.GetGameObject().AddComponent<ParticleSystemRenderer>().sortingOrder = 105;
  sparkle.Play();
  driver.Step(30);  // half a second: 50 units up
  ASSERT_EQ(sparkle.Particles().size(), 5u);
  OffscreenRenderer offscreen(1280, 720);
  offscreen.Render(engine);
  auto pixel = [&](int x, int y) { return offscreen.LastFrame().pixels[static_cast<size_t>(720 - 1 - y) * 1280 + x]; };
  // Under the cover at 110, so it doesn't show; moved out from under it, it shows over the 100 canvas.
  EXPECT_EQ(pixel(50, 150), 0xFF00FF00u);
  // Moves the live particles along with their node, without another frame being run: they now show
  // 50 above the new place.
  origin.anchoredPosition = {300, 100};
  offscreen.Render(engine);
  const uint32_t lit = pixel(300, 150);
  EXPECT_GT((lit >> 16) & 0xFF, 0x40u);  // yellow, half faded
  EXPECT_LT((lit >> 16) & 0xFF, 0xFFu);
  // The burst left together and straight up, so nothing remains at the origin and the black panel
  // shows.
  EXPECT_EQ(pixel(300, 100), 0xFF000000u);
  EXPECT_EQ(Hit({300, 150}), &below.GetGameObject());
  // 30 + 31 frames are just over the lifetime of one second.
  driver.Step(31);
  EXPECT_TRUE(sparkle.Particles().empty());
  // A rate emits over time while playing; stopping emits no more but lets them live out.
  sparkle.burst = 0;
  sparkle.rateOverTime = 10;
  sparkle.Play();
  driver.Step(60);
  // At 10 a second with a life of one second, about 10 are alive after 60 frames. The margin of 1
  // allows for emission and expiry falling on either side of a frame.
  EXPECT_NEAR(static_cast<double>(sparkle.Particles().size()), 10.0, 1.0);
  sparkle.Stop();
  driver.Step(30);
  // Half a second after the stop, the older half has expired and about 5 remain.
  EXPECT_NEAR(static_cast<double>(sparkle.Particles().size()), 5.0, 1.0);
  driver.Step(31);
  EXPECT_TRUE(sparkle.Particles().empty());
}

TEST_F(CanvasTest, TheDriverReadsActiveFlagsColoursAndKeys) {
  GameObject& canvas = RootCanvas("Canvas");
  Image& image = Box(canvas, "Badge", {0, 0}, {10, 10}, {0.2f, 0.4f, 0.6f, 1});
  EXPECT_TRUE(driver.IsActive("Badge"));
  EXPECT_EQ(driver.ColorOf("Badge"), (Color{0.2f, 0.4f, 0.6f, 1}));
  canvas.SetActive(false);
  EXPECT_FALSE(driver.IsActive("Badge"));
  // Find also returns nodes that are hidden, so finding one doesn't mean it can be tapped.
  EXPECT_EQ(driver.Find("Badge"), &image.GetGameObject());
  EXPECT_FALSE(driver.Tap("Badge"));

  struct EscapeWatcher : Component {
    int seen = 0;
    // Adds 1 for each frame in which the key counts as newly pressed.
    void Update(float) override { seen += input::Keyboard::Default().GetKeyDown(input::eKey::Escape); }
  };
  auto& watcher = scene.CreateObject("Watcher").AddComponent<EscapeWatcher>();
  driver.PressKey(input::eKey::Escape);
  driver.Step(2);
  // A key press is seen as down in one frame only, however many frames follow.
  EXPECT_EQ(watcher.seen, 1);
}

TEST_F(CanvasTest, TheEventSystemTellsGesturesWhenThePointerIsOverTheCanvas) {
  GameObject& canvas = RootCanvas("Canvas");
  Box(canvas, "Panel", {0, 0}, {100, 100});
  driver.Step();
  EXPECT_TRUE(input::TouchInput::Default().IsPointerOverUi({50, 50}));
  // The canvas spans the whole screen, but only its graphics count as UI. Bare canvas beside the
  // panel leaves the pointer to the game.
  EXPECT_FALSE(input::TouchInput::Default().IsPointerOverUi({150, 50}));
}

TEST_F(CanvasTest, LabelsDrawTheirTextAndFilledImagesOnlyTheirFill) {
  GameObject& canvas = RootCanvas("Canvas");
  RectTransform& labelRect = Node(canvas, "Label", {0, 600}, {300, 60});
  auto& label = labelRect.GetGameObject().AddComponent<Text>();
  label.text = "Vexmoor";
  label.fontSize = 32;
  label.color = {1, 1, 1, 1};
  Image& bar = Box(canvas, "Bar", {0, 0}, {200, 20}, {1, 0, 0, 1});
  bar.type = eImageType::Filled;
  bar.fillAmount = 0.5f;
  OffscreenRenderer offscreen(1280, 720);
  offscreen.Render(engine);
  const RenderImage& frame = offscreen.LastFrame();
  auto pixel = [&](int x, int y) { return frame.pixels[static_cast<size_t>(720 - 1 - y) * 1280 + x]; };
  int lit = 0;
  // Counts bright pixels in the label's rectangle instead of comparing shapes, so the test doesn't
  // hang on the exact form of the glyphs.
  for (int y = 600; y < 660; ++y)
    for (int x = 0; x < 300; ++x) lit += (pixel(x, y) & 0xFF) > 0xC0;
  EXPECT_GT(lit, 100);
  // Half of 200 is filled, x 0 to 100: 50 lies within it and 150 beyond.
  EXPECT_EQ(pixel(50, 10), 0xFFFF0000u);
  EXPECT_NE(pixel(150, 10), 0xFFFF0000u);
  EXPECT_GT(label.PreferredWidth(), 50.0f);
}

TEST_F(CanvasTest, ANamedPictureComesFromTheLookUpAndAMissingOneShowsTheMark) {
  GameObject& canvas = RootCanvas("Canvas");
  Image& known = Box(canvas, "Known", {0, 0}, {64, 64});
  // The sprite has a name but no picture, which is what sends the renderer to the look-up.
  known.sprite = std::make_shared<Sprite>(Sprite{"icon_known", {}, nullptr});
  Image& unknown = Box(canvas, "Unknown", {100, 0}, {64, 64});
  unknown.sprite = std::make_shared<Sprite>(Sprite{"icon_unknown", {}, nullptr});
  Image& panel = Box(canvas, "Panel", {200, 0}, {64, 64}, {1, 1, 1, 1});
  auto green = ReadPicture(nlohmann::ordered_json::parse(R"({"size": 32, "layers": [{"color": "#00C000"}]})"), "g");
  // The look-up is shared state and the lambda refers to the local green, so it is cleared after
  // rendering and before the test ends.
  SetSpriteLookup([&](std::string_view name) {
    return name == "icon_known" ? std::make_shared<Sprite>(Sprite{"icon_known", {}, green}) : nullptr;
  });
  LogCapture log;
  OffscreenRenderer offscreen(1280, 720);
  offscreen.Render(engine);
  // A second frame with the same picture missing, so that the count below shows one warning per
  // name and not one per frame.
  offscreen.Render(engine);
  SetSpriteLookup({});
  const RenderImage& frame = offscreen.LastFrame();
  auto pixel = [&](int x, int y) { return frame.pixels[static_cast<size_t>(720 - 1 - y) * 1280 + x]; };
  EXPECT_EQ(pixel(32, 32), 0xFF00C000u);
  // Not a plain box in the image's colour: the magenta frame of the mark.
  EXPECT_EQ(pixel(101, 1), 0xFFFF00FFu);
  EXPECT_NE(pixel(132, 10), 0xFFFFFFFFu);
  EXPECT_EQ(log.Count("#UI# Missing picture 'icon_unknown'"), 1u);
  EXPECT_FALSE(log.Contains("icon_known"));
  // An image that names no picture is a plain panel of its colour.
  EXPECT_EQ(pixel(232, 32), 0xFFFFFFFFu);
  (void)panel;
}

TEST_F(CanvasTest, SceneFilesBuildCanvasesWithTheirComponents) {
  // Has to come before the scene is added, so that the component types named in the data are
  // known.
  RegisterCanvasComponents(engine.Components(), engine.GetResources());
  auto data = ParseSceneData(R"({"objects": [
    {"id": "canvas", "name": "Canvas", "components": [
      {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 7, "sortingLayerName": "UI"}},
      {"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": false}}],
     "children": [
      {"id": "fill", "name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"color": "#FF000080"}}]},
      {"name": "Slider", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 0}, "sizeDelta": {"x": 0, "y": 40}}},
        {"type": "Slider", "fields": {"maxValue": 4, "value": 9, "fillRect": {"$ref": "fill"}}}]},
      {"name": "Title", "components": [{"type": "RectTransform"},
        {"type": "Text", "fields": {"text": "Hello", "fontSize": 20, "alignment": "MiddleCenter"}}]}]}]})",
                             "ui.json");
  ASSERT_TRUE(data);
  // Additive keeps the fixture's own scene, with its event system, beside the new one.
  engine.Scenes().AddScene("FromFile", *data, eLoadSceneMode::Additive);
  // Title has no canvas of its own and reports the order of the one above it.
  EXPECT_EQ(driver.SortOrder("Title"), 7);
  EXPECT_EQ(driver.Label("Title"), "Hello");
  // The data asks for 9 with a maximum of 4, so the loaded value is clamped.
  EXPECT_FLOAT_EQ(driver.SliderValue("Slider"), 4.0f);
  // The last two digits are alpha: 0x80 is 128 of 255.
  EXPECT_EQ(driver.ColorOf("Fill"), (Color{1, 0, 0, 128 / 255.0f}));
  // The anchors span the full width of the canvas at its bottom edge: the width is 1280 plus a
  // delta of 0, the height the delta of 40.
  EXPECT_EQ(driver.Find("Slider")->GetComponent<RectTransform>()->Size(), (Vector2{1280, 40}));
  EXPECT_FALSE(driver.Find("Canvas")->GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST(TouchFrames, ATapInOneFrameIsPressedAndReleasedUntilTheNextFrame) {
  // An instance of its own, so nothing here touches the shared default.
  input::TouchInput touch;
  touch.BeginFrame();
  touch.InjectTouchDown(0, {5, 5});
  touch.InjectTouchMove(0, {6, 5});
  touch.InjectTouchUp(0, {7, 5});
  // Down, move and up within a frame merge into one touch that carries both flags and the last
  // position. A quick tap is therefore not lost on code that looks once a frame.
  ASSERT_EQ(touch.FrameTouches().size(), 1u);
  EXPECT_TRUE(touch.FrameTouches()[0].pressed);
  EXPECT_TRUE(touch.FrameTouches()[0].released);
  EXPECT_EQ(touch.FrameTouches()[0].position, (Vector2{7, 5}));
  touch.BeginFrame();
  EXPECT_TRUE(touch.FrameTouches().empty());
  touch.InjectTouchDown(1, {1, 1});
  touch.BeginFrame();
  ASSERT_EQ(touch.FrameTouches().size(), 1u);
  // A finger still down stays in the list, but counts as pressed only in its first frame.
  EXPECT_FALSE(touch.FrameTouches()[0].pressed);
  touch.InjectMouseWheel(-2);
  EXPECT_EQ(touch.ScrollDelta(), (Vector2{0, -2}));
}

}  // namespace
}  // namespace engine::ui
