/*
 * Feeds raw touches, mouse events and wheel turns into a TouchInput and checks the gestures it
 * reports, their order and their coordinates. The fixture subscribes one recorder to eight gesture
 * kinds, so comparing the recorded list also proves that no unexpected one of them came in
 * between. State queries such as IsPressed depend on BeginFrame, while gestures are delivered
 * during the Inject calls themselves.
 */
#include "platform/input/TouchInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::input {
namespace {

class TouchInputTest : public ::testing::Test {
 protected:
  TouchInputTest() {
    // One list for these kinds keeps their relative order, which separate lists would lose.
    for (auto kind : {eGesture::SimpleTap, eGesture::SwipeStart, eGesture::Swipe, eGesture::SwipeEnd, eGesture::Pinch,
                      eGesture::PinchIn, eGesture::PinchOut, eGesture::PinchEnd}) {
      input.Subscribe(kind, [this](const Gesture& g) { seen.push_back(g); });
    }
  }
  std::vector<eGesture> Kinds() const {
    std::vector<eGesture> out;
    for (const auto& g : seen) out.push_back(g.kind);
    return out;
  }
  TouchInput input;
  std::vector<Gesture> seen;
};

TEST_F(TouchInputTest, TapWithPressedHeldAndReleasedStates) {
  input.BeginFrame();
  input.InjectTouchDown(0, {100, 200});
  EXPECT_TRUE(input.IsPressed());
  EXPECT_TRUE(input.IsHeld());
  EXPECT_EQ(input.TouchCount(), 1);
  input.BeginFrame();
  EXPECT_FALSE(input.IsPressed());
  input.InjectTouchMove(0, {104, 203});  // a jitter, not a swipe
  input.InjectTouchUp(0, {105, 203});
  EXPECT_TRUE(input.IsReleased());
  EXPECT_FALSE(input.IsHeld());
  ASSERT_EQ(Kinds(), (std::vector<eGesture>{eGesture::SimpleTap}));
  // A tap carries the point of release, not the point of touch.
  EXPECT_EQ(seen[0].position, (Vector2{105, 203}));
}

TEST_F(TouchInputTest, SwipeFromStartToEndAndNoTapAfterIt) {
  input.InjectTouchDown(0, {0, 0});
  input.InjectTouchMove(0, {5, 0});
  // A move of 5 stayed silent, while 12 from the start opens the swipe. The three Swipe events
  // then come from the move to 20, the repeated move at 20 and the jump to the release point.
  input.InjectTouchMove(0, {12, 0});
  input.InjectTouchMove(0, {20, 0});
  input.InjectTouchMove(0, {20, 0});
  input.InjectTouchUp(0, {0, 1});  // back where it began: still the end of a swipe
  EXPECT_EQ(Kinds(), (std::vector<eGesture>{eGesture::SwipeStart, eGesture::Swipe, eGesture::Swipe, eGesture::Swipe,
                                            eGesture::SwipeEnd}));
  EXPECT_EQ(seen[0].startPosition, (Vector2{0, 0}));
  EXPECT_EQ(seen[0].position, (Vector2{12, 0}));
  EXPECT_EQ(seen[1].deltaPosition, (Vector2{8, 0}));
  EXPECT_EQ(seen[4].position, (Vector2{0, 1}));
}

// The fingers start 100 apart. Moving one to 250 makes it 150, a PinchOut of 50; moving the other
// to 120 makes it 130, a PinchIn of 20. The kind carries the direction, so both deltas are
// positive. Lifting the first finger ends the pinch and the second lift adds nothing.
TEST_F(TouchInputTest, TwoFingersPinchWithPositiveDeltasAndNoTap) {
  input.InjectTouchDown(0, {100, 100});
  input.InjectTouchDown(1, {200, 100});
  EXPECT_EQ(input.TouchCount(), 2);
  input.InjectTouchMove(1, {250, 100});
  input.InjectTouchMove(0, {120, 100});
  input.InjectTouchUp(1, {250, 100});
  input.InjectTouchUp(0, {120, 100});
  EXPECT_EQ(Kinds(), (std::vector<eGesture>{eGesture::Pinch, eGesture::PinchOut, eGesture::Pinch, eGesture::PinchIn,
                                            eGesture::PinchEnd}));
  EXPECT_FLOAT_EQ(seen[1].deltaPinch, 50.0f);
  EXPECT_FLOAT_EQ(seen[3].deltaPinch, 20.0f);
  EXPECT_EQ(seen[1].touchCount, 2);
}

TEST_F(TouchInputTest, SecondFingerEndsASwipe) {
  input.InjectTouchDown(0, {0, 0});
  input.InjectTouchMove(0, {30, 0});
  input.InjectTouchDown(1, {100, 0});
  EXPECT_EQ(Kinds(), (std::vector<eGesture>{eGesture::SwipeStart, eGesture::SwipeEnd}));
}

TEST_F(TouchInputTest, MouseIsFingerZeroInWindowCoordinatesAndTheWheelPinches) {
  // Window y runs down and touch y runs up, so with a height of 600 the mouse at 100 becomes 600 -
  // 100 = 500. The height must be known before the event arrives.
  input.SetScreenHeight(600);
  input.InjectMouseDown({10, 100});
  EXPECT_EQ(input.Position(), (Vector2{10, 500}));
  input.InjectMouseUp({10, 100});
  // A wheel has no release, so a single call reports the whole pinch, its end included.
  input.InjectMouseWheel(-2);
  EXPECT_EQ(Kinds(), (std::vector<eGesture>{eGesture::SimpleTap, eGesture::Pinch, eGesture::PinchIn, eGesture::PinchEnd}));
  EXPECT_FLOAT_EQ(seen[2].deltaPinch, 2 * TouchInput::kWheelPinchPixels);
}

TEST_F(TouchInputTest, SubscriptionsAndTheOverUiQuery) {
  TouchInput fresh;
  int taps = 0;
  // The handler removes itself while it is being called. It captures id by reference, which is set
  // by the time the first tap runs it; the second tap then finds no subscriber.
  int id = fresh.Subscribe(eGesture::SimpleTap, [&](const Gesture&) {
    ++taps;
    fresh.Unsubscribe(id);
  });
  for (int i = 0; i < 2; ++i) {
    fresh.InjectTouchDown(0, {1, 1});
    fresh.InjectTouchUp(0, {1, 1});
  }
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(fresh.IsPointerOverUi({5, 5}));
  fresh.SetPointerOverUiQuery([](Vector2 p) { return p.y > 100; });
  EXPECT_TRUE(fresh.IsPointerOverUi({5, 150}));
  EXPECT_FALSE(fresh.IsPointerOverUi({5, 50}));
}

}  // namespace
}  // namespace engine::input
