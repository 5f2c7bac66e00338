// The tutorial hands on the canvas and in the world.
#include <gtest/gtest.h>

#include "platform/physics/Camera.h"
#include "tests/ui/UIFixture.h"
#include "ui/screens/common/Pointers.h"

namespace zentaro::vexmoor::ui::pointers_test {
namespace {

using core::ui::testing::LogCapture;

// Both hands are built with their services on a canvas of known size, so the expected positions
// can be worked out by hand.
class PointersTest : public core::ui::testing::UIFixture {
 protected:
  PointersTest() {
    engine::Screen::SetSize(1280, 720);
    // The canvas matches the screen's 1280 by 720, so its middle is at (640, 360).
    canvas->GetComponent<engine::ui::RectTransform>()->sizeDelta = {1280, 720};
    canvas->GetComponent<engine::ui::RectTransform>()->anchorMin = {0, 0};
    canvas->GetComponent<engine::ui::RectTransform>()->anchorMax = {0, 0};
    engine::GameObject& handObject = canvas->CreateChild("Hand");
    hand = &handObject.AddComponent<engine::ui::RectTransform>();
    // Anchored to the middle of the canvas, so the hand's position is measured from there and not
    // from the corner.
    hand->anchorMin = hand->anchorMax = {0.5f, 0.5f};
    animator = &handObject.AddComponent<engine::Animator>();
    // Sits on the canvas and not on the hand, so it stays active while the hand's object is
    // switched off.
    screen = &canvas->AddComponent<ScreenPointer>();
    screen->_pointer = animator;
    screen->_canvas = canvas->GetComponent<engine::ui::Canvas>();
    screenService = std::make_unique<ScreenPointerService>(screen);
    engine::GameObject& worldObject = scene.CreateObject("WorldHand");
    world = &worldObject.AddComponent<WorldPointer>();
    worldService = std::make_unique<WorldPointerService>(world);
  }
  void Frames(int n) { driver.Step(n); }

  engine::ui::RectTransform* hand = nullptr;
  engine::Animator* animator = nullptr;
  ScreenPointer* screen = nullptr;
  WorldPointer* world = nullptr;
  std::unique_ptr<ScreenPointerService> screenService;
  std::unique_ptr<WorldPointerService> worldService;
};

TEST_F(PointersTest, TheScreenHandPointsAtOnceWhenHiddenAndGoesAwayHalfASecondWhenItWasShown) {
  EXPECT_FALSE(hand->GetGameObject().ActiveSelf());
  // An element in the right half of the screen: the hand is mirrored over its middle.
  auto& right = Node(*canvas, "Right", {900, 300}, {100, 60});
  int calls = 0;
  screenService->ShowScreenPointer(&right, {0, 0}, false, [&] { ++calls; });
  EXPECT_TRUE(hand->GetGameObject().ActiveSelf());
  Frames(1);
  EXPECT_EQ(calls, 1);
  // The element starts at 900 and is 100 wide, so its middle is 950, which is 310 right of the
  // canvas's 640. Upward, 300 + 30 gives 330, 30 below 360.
  EXPECT_FLOAT_EQ(hand->anchoredPosition.x, 950 - 640);
  EXPECT_FLOAT_EQ(hand->anchoredPosition.y, 330 - 360);
  // The middle at 950 lies right of 640, so the hand is flipped; the next element's middle at 150
  // leaves it unflipped.
  EXPECT_EQ(hand->GetTransform().LocalScale().x, -1.0f);
  EXPECT_TRUE(animator->GetBool(ScreenPointer::VISIBLE_HASH));
  EXPECT_TRUE(animator->GetBool(ScreenPointer::DYNAMIC_HASH));

  // Shown while visible: away first, back half a second later on the left, still.
  auto& left = Node(*canvas, "Left", {100, 300}, {100, 60});
  screenService->ShowScreenPointer(&left, {10, 0}, true, [&] { ++calls; });
  EXPECT_FALSE(animator->GetBool(ScreenPointer::VISIBLE_HASH));
  // Twenty frames are a third of a second, too early for the callback; forty are two thirds, past
  // the half second.
  Frames(20);
  EXPECT_EQ(calls, 1);
  Frames(20);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(hand->GetTransform().LocalScale().x, 1.0f);
  EXPECT_TRUE(animator->GetBool(ScreenPointer::STATIC_HASH));

  screenService->HideScreenPointer([&] { ++calls; });
  // Hiding takes less time than moving: its callback falls between the tenth and the twentieth
  // frame.
  Frames(10);
  EXPECT_EQ(calls, 2);
  Frames(10);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(hand->GetGameObject().ActiveSelf());

  LogCapture log;
  screenService->ShowScreenPointer(nullptr, {0, 0}, false, [&] { ++calls; });
  // Longer than the wait of a normal show, so a callback that was merely late would be caught too.
  Frames(40);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(log.Has("Unable to show pointer over null object."));
}

TEST_F(PointersTest, TheWorldHandStandsBeforeItsPointCallsBackASecondLaterAndFollowsLessItsOffset) {
  EXPECT_FALSE(world->GetGameObject().ActiveSelf());
  int calls = 0;
  worldService->ShowWorldPointer(engine::Vector3{0, 0, 0}, [&] { ++calls; });
  EXPECT_TRUE(world->GetGameObject().ActiveSelf());
  Frames(30);
  // The hand stands 15 in front of its point along z, and it is there well before the callback
  // comes.
  EXPECT_EQ(world->GetTransform().Position(), (engine::Vector3{0, 0, -15}));
  EXPECT_EQ(calls, 0);
  // 62 frames in all: one second and two frames to spare.
  Frames(32);
  EXPECT_EQ(calls, 1);

  engine::GameObject& target = scene.CreateObject("Target");
  target.GetTransform().SetPosition({5, 0, 0});
  worldService->ShowWorldPointer(target, engine::Vector3{1, 0, 0}, [&] { ++calls; });
  Frames(2);
  // The offset is taken away from the target: 5 - 1 gives 4. After the move, 8 - 1 gives 7, and
  // the height follows too.
  EXPECT_EQ(world->GetTransform().Position(), (engine::Vector3{4, 0, -15}));
  target.GetTransform().SetPosition({8, 2, 0});
  Frames(1);
  EXPECT_EQ(world->GetTransform().Position(), (engine::Vector3{7, 2, -15}));

  // A hide stops the following, then puts the hand away.
  worldService->HideWorldPointer([&] { ++calls; });
  // Taken after the hide was asked for, with the second show's callback not yet due. The 62 frames
  // below reach past the moment it would have come, so exactly one more call means that the
  // interrupted show adds none of its own.
  const int before = calls;
  target.GetTransform().SetPosition({20, 0, 0});
  Frames(62);
  EXPECT_EQ(calls, before + 1);
  EXPECT_FALSE(world->GetGameObject().ActiveSelf());
}

TEST_F(PointersTest, WithoutAZoomTheWorldHandsScaleBlendsTowardItsMinimumZoomScale) {
  world->_scaleOnMinZoom = 2.0f;
  world->_scaleOnMaxZoom = 0.5f;
  worldService->ShowWorldPointer(engine::Vector3{0, 0, 0}, nullptr);
  Frames(1);
  // The expected values are the minimum-zoom scale times the other one: 2 * 0.5 is 1. With 3 read
  // as 1 the result is 2 * 1, which is 2, where an unclamped value would give 6.
  EXPECT_FLOAT_EQ(world->Scale(), 1.0f);
  EXPECT_FLOAT_EQ(world->GetTransform().LocalScale().x, 1.0f);
  world->_scaleOnMaxZoom = 3.0f;  // read clamped to 1
  Frames(1);
  EXPECT_FLOAT_EQ(world->Scale(), 2.0f);
}

TEST_F(PointersTest, TheHandsPictureShowsOnlyWhileVisibleAndTapsTowardItsPointWhileDynamic) {
  auto& picture = Node(hand->GetGameObject(), "Picture", {0, 0}, {96, 96});
  auto& look = hand->GetGameObject().AddComponent<PointerHandLook>();
  look._animator = animator;
  look._picture = &picture.GetGameObject();
  // Switches the hand on directly, without the service, so the picture's own rule is seen alone:
  // the hand is active, but the picture stays hidden until the animator says visible.
  hand->GetGameObject().SetActive(true);
  Frames(1);
  EXPECT_FALSE(picture.GetGameObject().ActiveSelf());

  animator->SetBool(ScreenPointer::VISIBLE_HASH, true);
  animator->SetBool(ScreenPointer::DYNAMIC_HASH, true);
  // Half a tap in, the picture is drawn back its whole distance down and to the right.
  Frames(27);
  // Half a unit of tolerance, because a frame need not fall exactly on the farthest point of the
  // tap.
  EXPECT_NEAR(look.Away(), look._tapDistance, 0.5f);
  EXPECT_NEAR(picture.anchoredPosition.x, look.Away(), 1e-3f);
  // The same distance on both axes, with y negative for down, so the picture moves along a
  // diagonal.
  EXPECT_NEAR(picture.anchoredPosition.y, -look.Away(), 1e-3f);
  EXPECT_TRUE(picture.GetGameObject().ActiveSelf());

  // A still hand rests on its point.
  animator->SetBool(ScreenPointer::DYNAMIC_HASH, false);
  animator->SetBool(ScreenPointer::STATIC_HASH, true);
  Frames(1);
  // One frame is enough: the picture goes straight back and does not finish the tap it was in.
  EXPECT_EQ(picture.anchoredPosition, (engine::Vector2{0, 0}));
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::pointers_test
