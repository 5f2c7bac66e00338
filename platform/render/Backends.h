#pragma once
// The rendering back ends behind engine::IRenderer:
// - NullRenderer draws nothing (headless runs);
// - OffscreenRenderer composes frames into a picture in memory (screenshots, tests);
// - WindowRenderer shows the composed frame in an SDL2 window and feeds the window's
//   mouse and keys to the pointer and the keyboard.
// All of them compose a frame the same way (ComposeFrame): the world view through the main
// camera, the camera's image effects, then the screen-space canvases on top.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseButtons.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Painter.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// Draws the frame into `image` at the image's size (the camera and the canvas take it).
void ComposeFrame(Engine& engine, RenderImage& image);

class NullRenderer final : public IRenderer {
 public:
  void Render(Engine&) override { ++frames_; }
  int64_t Frames() const { return frames_; }

 private:
  int64_t frames_ = 0;
};

class OffscreenRenderer final : public IRenderer {
 public:
  OffscreenRenderer(int width = 1280, int height = 720);
  // Composes the frame; the last one stays in LastFrame().
  void Render(Engine& engine) override;
  const RenderImage& LastFrame() const { return frame_; }
  // Renders the current state once and writes it as PNG; false (logged) when it can't.
  bool SaveScreenshot(Engine& engine, const std::filesystem::path& path);

 private:
  RenderImage frame_;
};

// The window's events as the game's input: the left button is finger 0 (click = tap,
// drag = swipe), the wheel and the +/- keys pinch, Escape (and the back key) is Escape.
// False for a request to close the window.
struct WindowInput {
  input::TouchInput& touch;
  input::Keyboard& keys;
  bool mouseDown = false;
  // Every button by number as well, when given.
  input::MouseButtons* buttons = nullptr;
  bool Feed(const SDL_Event& event);
};

// Something drawn with the window's own renderer over the game's frame (the developer overlay),
// which sees the window's events first and keeps those that are its own.
class IWindowOverlay {
 public:
  virtual ~IWindowOverlay() = default;
  virtual void Attach(SDL_Window* window, SDL_Renderer* renderer) = 0;
  virtual void Detach() = 0;
  // True when the game must not see the event.
  virtual bool ProcessEvent(const SDL_Event& event) = 0;
  virtual void Draw() = 0;
};

class WindowRenderer final : public IRenderer {
 public:
  // Null (logged "#Render# ") when SDL can't open a window here.
  static std::unique_ptr<WindowRenderer> Open(const std::string& title, int width, int height);
  ~WindowRenderer() override;
  WindowRenderer(const WindowRenderer&) = delete;
  WindowRenderer& operator=(const WindowRenderer&) = delete;

  // Starts the pointer's and the keyboard's frame and hands them the window's events; a
  // close of the window asks the engine to stop. The engine's input pump calls it.
  void PumpEvents(Engine& engine);
  void Render(Engine& engine) override;
  const RenderImage& LastFrame() const { return frame_; }
  // The overlay (none: no overlay) is attached to this window until replaced or the window goes.
  void SetOverlay(IWindowOverlay* overlay);

 private:
  struct Sdl;
  explicit WindowRenderer(std::unique_ptr<Sdl> sdl);
  std::unique_ptr<Sdl> sdl_;
  RenderImage frame_;
  IWindowOverlay* overlay_ = nullptr;
  WindowInput input_{input::TouchInput::Default(), input::Keyboard::Default(), false, &input::MouseButtons::Default()};
};

}  // namespace engine
