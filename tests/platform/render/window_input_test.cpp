/*
 * Feeds hand-built SDL events to WindowInput::Feed and checks what arrives at the touch input, the
 * keyboard, the mouse buttons and the screen size. The helpers fill an event, Feed passes it on,
 * and the fixture collects the gestures that touch reports. Events fed without a BeginFrame
 * between them count as one frame. SDL measures y downwards from the top while touch positions are
 * measured from the bottom, so the expected points depend on the screen height.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Keyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Backends.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// SDL_Event is a union: the type decides which member is read, so each helper zeroes the event and
// fills just the member that belongs to its type.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}

class WindowInputTest : public ::testing::Test {
 protected:
  WindowInputTest() {
    // The height is what y is flipped against: a click at y 20 becomes 720 - 20 = 700.
    touch.SetScreenHeight(720);
    for (auto kind : {input::eGesture::SimpleTap, input::eGesture::SwipeStart, input::eGesture::PinchOut, input::eGesture::PinchIn})
      touch.Subscribe(kind, [this](const input::Gesture& g) { gestures.push_back(g); });
  }
  // The screen size is static and outlives the fixture, so it is reset here; otherwise the 800 by
  // 600 of the resize test would reach later tests.
  ~WindowInputTest() override { Screen::Reset(); }
  input::TouchInput touch;
  input::Keyboard keys;
  WindowInput window{touch, keys};
  std::vector<input::Gesture> gestures;
};

TEST_F(WindowInputTest, AClickIsATapAtTheFlippedPointAndOtherButtonsAreIgnored) {
  // Feed answers whether to keep running, not whether the event was used, so an ignored button
  // still gives true.
  EXPECT_TRUE(window.Feed(Button(SDL_MOUSEBUTTONDOWN, 100, 20, SDL_BUTTON_RIGHT)));
  EXPECT_FALSE(touch.IsHeld());
  window.Feed(Button(SDL_MOUSEBUTTONDOWN, 100, 20));
  window.Feed(Motion(103, 20));
  window.Feed(Button(SDL_MOUSEBUTTONUP, 103, 20));
  ASSERT_EQ(gestures.size(), 1u);
  EXPECT_EQ(gestures[0].kind, input::eGesture::SimpleTap);
  EXPECT_EQ(gestures[0].position, (Vector2{103, 700}));
  ASSERT_EQ(touch.FrameTouches().size(), 1u);
  // Press and release came in the same frame, so a single touch entry carries both flags.
  EXPECT_TRUE(touch.FrameTouches()[0].pressed && touch.FrameTouches()[0].released);
}

TEST_F(WindowInputTest, ADragIsASwipeAndMovesWithoutTheButtonAreNoTouchButAimTheWheel) {
  window.Feed(Motion(10, 10));
  EXPECT_FALSE(touch.IsHeld());
  window.Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10));
  // A move of 30 pixels makes a swipe, where the 3 pixels of the click test still made a tap.
  window.Feed(Motion(40, 10));
  window.Feed(Button(SDL_MOUSEBUTTONUP, 40, 10));
  ASSERT_EQ(gestures.size(), 1u);
  EXPECT_EQ(gestures[0].kind, input::eGesture::SwipeStart);

  // The wheel turns where the mouse is now, not where it last pressed.
  window.Feed(Motion(300, 200));
  EXPECT_FALSE(touch.IsHeld());
  EXPECT_EQ(touch.Position(), (Vector2{300, 520}));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;
  window.Feed(wheel);
  ASSERT_EQ(gestures.size(), 2u);
  EXPECT_EQ(gestures[1].position, (Vector2{300, 520}));
}

TEST_F(WindowInputTest, TheWheelAndTheZoomKeysPinchAndEscapeIsAKey) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  window.Feed(wheel);
  window.Feed(Key(SDL_KEYDOWN, SDLK_MINUS));
  ASSERT_EQ(gestures.size(), 2u);
  EXPECT_EQ(gestures[0].kind, input::eGesture::PinchOut);
  EXPECT_EQ(gestures[1].kind, input::eGesture::PinchIn);
  EXPECT_FLOAT_EQ(gestures[0].deltaPinch, input::TouchInput::kWheelPinchPixels);

  window.Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  // The repeat comes in the same frame as the real press and must not wipe out that press.
  window.Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
  EXPECT_TRUE(keys.GetKeyDown(input::eKey::Escape));
  // A new frame ends the key-down edge, while GetKey stays true until the key is released.
  keys.BeginFrame();
  // A held key's repeats are no new press.
  window.Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
  EXPECT_FALSE(keys.GetKeyDown(input::eKey::Escape));
  EXPECT_TRUE(keys.GetKey(input::eKey::Escape));
  window.Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
  EXPECT_TRUE(keys.GetKeyUp(input::eKey::Escape));
  EXPECT_FALSE(keys.GetKey(input::eKey::Escape));
}

TEST_F(WindowInputTest, ResizingSetsTheScreenAndClosingAsksToStop) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 800;
  resize.window.data2 = 600;
  EXPECT_TRUE(window.Feed(resize));
  EXPECT_EQ(Screen::Width(), 800);
  EXPECT_EQ(Screen::Height(), 600);
  window.Feed(Button(SDL_MOUSEBUTTONDOWN, 0, 0));
  // The resize also reaches the touch input: the top row now flips to 600 - 0 = 600 instead of
  // 720.
  EXPECT_EQ(touch.Position(), (Vector2{0, 600}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(window.Feed(quit));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// SDL numbers left, middle and right as 1, 2 and 3, while MouseButtons uses 0, 2 and 1, so right
// and middle change order on the way.
TEST(WindowInputButtons, EveryMouseButtonAndTheDemonstrationKeysReachTheirDevicesByNumber) {
  input::TouchInput touch;
  input::Keyboard keys;
  input::MouseButtons buttons;
  // The button device is an optional pointer; the fixture above builds its window without one.
  WindowInput window{touch, keys, false, &buttons};
  window.Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE));
  window.Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(buttons.GetButtonDown(2));
  EXPECT_TRUE(buttons.GetButtonDown(1));
  EXPECT_FALSE(touch.IsHeld()) << "only the left button touches";
  window.Feed(Button(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT));
  window.Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_X1));
  EXPECT_TRUE(buttons.GetButtonUp(1));
  window.Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10));
  EXPECT_TRUE(buttons.GetButtonDown(0));
  EXPECT_TRUE(touch.IsHeld());

  const std::pair<SDL_Keycode, input::eKey> demoKeys[] = {{SDLK_a, input::eKey::A},
                                                          {SDLK_d, input::eKey::D},
                                                          {SDLK_1, input::eKey::Alpha1},
                                                          {SDLK_2, input::eKey::Alpha2},
                                                          {SDLK_3, input::eKey::Alpha3},
                                                          {SDLK_F5, input::eKey::F5},
                                                          {SDLK_F6, input::eKey::F6},
                                                          {SDLK_F7, input::eKey::F7},
                                                          {SDLK_F8, input::eKey::F8}};
  for (const auto& [code, key] : demoKeys) {
    window.Feed(Key(SDL_KEYDOWN, code));
    EXPECT_TRUE(keys.GetKeyDown(key)) << code;
  }
}

}  // namespace
}  // namespace engine
