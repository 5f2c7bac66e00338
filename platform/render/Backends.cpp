/*
 * Composes a frame in software, then either keeps it in memory for a PNG or shows it in an SDL
 * window. ComposeFrame draws for both renderers, which differ in what they do with the finished
 * pixels. For the window, PumpEvents drains SDL's queue, lets the overlay take events first and
 * passes the rest to WindowInput, while Render composes at the window's current size, uploads the
 * picture to a texture and presents it with the overlay on top.
 */
#include "platform/render/Backends.h"

#include "platform/engine/ApplicationPause.h"

#include <SDL.h>

#include <utility>

#include "platform/canvas/CanvasRenderer.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseButtons.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/physics/Camera.h"
#include "platform/render/Shapes.h"
#include "platform/render/Screen.h"
#include "platform/render/WorldView.h"
#include "platform/scene/GameObject.h"

namespace engine {

// The order matters: the camera gets its pixel size before the world is drawn, the effects run on
// the world picture, and the canvases come last so that no effect touches them. Without a main
// camera the world view and the canvases are still drawn and the effects are skipped.
void ComposeFrame(Engine& engine, RenderImage& image) {
  // First what cameras film into textures: the canvases below show them.
  RenderCameraTextures(engine.Scenes());
  Painter painter(image);
  Camera* camera = FindMainCamera(engine.Scenes());
  if (camera) {
    camera->pixelWidth = image.width;
    camera->pixelHeight = image.height;
  }
  WorldView::Default().Render(engine.Scenes(), painter);
  // Post-processing reads what the camera saw and writes the frame it passes on.
  if (camera) {
    for (IImageEffect* effect : camera->GetGameObject().GetComponents<IImageEffect>()) {
      auto* component = dynamic_cast<Component*>(effect);
      // Effects are found by interface; one that is also a component is skipped while inactive or
      // disabled.
      if (component && !component->IsActiveAndEnabled()) continue;
      // The effect reads a copy, so it can write the frame without overwriting its own input. The
      // next effect starts from that output.
      RenderImage source = image;
      effect->OnRenderImage(source, image);
      // An effect that leaves a picture of another size has it dropped and its input put back.
      // WindowRenderer::Render relies on this: it uploads rows of w * 4 bytes from a frame it
      // takes to be w pixels wide.
      if (image.width != source.width || image.height != source.height) image = std::move(source);
    }
  }
  Painter overlay(image);
  ui::CanvasRenderer::DrawAll(engine.Scenes(), overlay);
}

OffscreenRenderer::OffscreenRenderer(int width, int height) : frame_(MakeImage(width, height)) {}

void OffscreenRenderer::Render(Engine& engine) { ComposeFrame(engine, frame_); }

bool OffscreenRenderer::SaveScreenshot(Engine& engine, const std::filesystem::path& path) {
  Render(engine);
  if (!SavePng(frame_, path)) return false;
  Log::Info("#Render# Screenshot written to " + path.string());
  return true;
}

// Owns the SDL handles and one count of the video subsystem. Each handle may be null, so Open can
// return at any step and the destructor releases what exists: the texture and renderer before the
// window they depend on, the subsystem after them.
struct WindowRenderer::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  ~Sdl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL user shuts SDL down, which also closes its bus connections.
    if (SDL_WasInit(0) == 0) SDL_Quit();
  }
};

std::unique_ptr<WindowRenderer> WindowRenderer::Open(const std::string& title, int width, int height) {
  // SDL leaves its session-bus connection open at exit unless told.
  SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("#Render# No window: ") + SDL_GetError());
    return nullptr;
  }
  // Made after the video subsystem is up, because its destructor gives that subsystem back.
  auto sdl = std::make_unique<Sdl>();
  sdl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE);
  if (!sdl->window) {
    Log::Error(std::string("#Render# No window: ") + SDL_GetError());
    return nullptr;
  }
  // The frame is composed in software; the renderer only shows it. Without vsync: the
  // frame loop paces itself.
  sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl->renderer) sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl->renderer) {
    Log::Error(std::string("#Render# No renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  Screen::SetSize(width, height);
  input::TouchInput::Default().SetScreenHeight(static_cast<float>(height));
  Log::Info("#Render# Window open, " + std::to_string(width) + " x " + std::to_string(height));
  return std::unique_ptr<WindowRenderer>(new WindowRenderer(std::move(sdl)));
}

WindowRenderer::WindowRenderer(std::unique_ptr<Sdl> sdl) : sdl_(std::move(sdl)) {}

WindowRenderer::~WindowRenderer() {
  // Detaches the overlay while the window and renderer still exist; sdl_ is destroyed after this
  // body.
  SetOverlay(nullptr);
  Log::Info("#Render# Window closed");
}

// The overlay isn't owned. It must stay alive until it is replaced, cleared with null or this
// renderer is destroyed, since each of these calls Detach on it.
void WindowRenderer::SetOverlay(IWindowOverlay* overlay) {
  if (overlay_) overlay_->Detach();
  overlay_ = overlay;
  if (overlay_) overlay_->Attach(sdl_->window, sdl_->renderer);
}

namespace {
// Returns false and leaves key unset for a key code without a mapping, so callers must test the
// result before they read key.
bool KeyOf(SDL_Keycode code, input::eKey& key) {
  switch (code) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: key = input::eKey::Escape; return true;
    case SDLK_RETURN: key = input::eKey::Return; return true;
    case SDLK_SPACE: key = input::eKey::Space; return true;
    case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: key = input::eKey::Plus; return true;
    case SDLK_MINUS: case SDLK_KP_MINUS: key = input::eKey::Minus; return true;
    case SDLK_LEFT: key = input::eKey::Left; return true;
    case SDLK_RIGHT: key = input::eKey::Right; return true;
    case SDLK_UP: key = input::eKey::Up; return true;
    case SDLK_DOWN: key = input::eKey::Down; return true;
    case SDLK_a: key = input::eKey::A; return true;
    case SDLK_d: key = input::eKey::D; return true;
    case SDLK_1: key = input::eKey::Alpha1; return true;
    case SDLK_2: key = input::eKey::Alpha2; return true;
    case SDLK_3: key = input::eKey::Alpha3; return true;
    case SDLK_F5: key = input::eKey::F5; return true;
    case SDLK_F6: key = input::eKey::F6; return true;
    case SDLK_F7: key = input::eKey::F7; return true;
    case SDLK_F8: key = input::eKey::F8; return true;
    default: return false;
  }
}
// 0 left, 1 right, 2 middle; -1 for the others.
int ButtonNumber(uint8_t button) {
  // SDL numbers the buttons left, middle, right from 1, so the right and middle ones change places
  // here; subtracting 1 would not do.
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
}  // namespace

bool WindowInput::Feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Screen::SetSize(e.window.data1, e.window.data2);
        touch.SetScreenHeight(static_cast<float>(Screen::Height()));
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The release of a key held now goes to another window, so without this the key would stay
        // down.
        keys.ReleaseAll();
        ApplicationPause::Focus().Notify(true);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        ApplicationPause::Focus().Notify(false);
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        // A minimised window is the desktop's app in the background.
        ApplicationPause::Default().Notify(true);
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
        ApplicationPause::Default().Notify(false);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (buttons) buttons->InjectButtonDown(ButtonNumber(e.button.button));
      if (e.button.button == SDL_BUTTON_LEFT && !mouseDown) {
        mouseDown = true;
        touch.InjectMouseDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown)
        touch.InjectMouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      else
        touch.InjectMouseHover({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (buttons) buttons->InjectButtonUp(ButtonNumber(e.button.button));
      // A release ends a touch only when its press came through here. If the overlay kept the
      // press, no touch began and there is none to end.
      if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
        mouseDown = false;
        touch.InjectMouseUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      }
      break;
    case SDL_MOUSEWHEEL: touch.InjectMouseWheel(static_cast<float>(e.wheel.y)); break;
    case SDL_KEYDOWN: {
      input::eKey key;
      if (!KeyOf(e.key.keysym.sym, key)) break;
      // SDL sends key-down again while a key is held; those repeats are not new presses.
      if (e.key.repeat == 0) keys.InjectKeyDown(key);
      // The zoom keys pinch like the wheel, also while held.
      if (key == input::eKey::Plus) touch.InjectMouseWheel(1.0f);
      if (key == input::eKey::Minus) touch.InjectMouseWheel(-1.0f);
      break;
    }
    case SDL_KEYUP: {
      input::eKey key;
      if (KeyOf(e.key.keysym.sym, key)) keys.InjectKeyUp(key);
      break;
    }
    default: break;
  }
  return true;
}

void WindowRenderer::PumpEvents(Engine& engine) {
  input_.touch.BeginFrame();
  input_.keys.BeginFrame();
  if (input_.buttons) input_.buttons->BeginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A close request bypasses the overlay, so the overlay can't swallow it.
    if (overlay_ && e.type != SDL_QUIT && overlay_->ProcessEvent(e)) continue;
    if (!input_.Feed(e)) engine.RequestStop();
  }
}

void WindowRenderer::Render(Engine& engine) {
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl_->window, &w, &h);
  // A window without area has nothing to compose; the last frame stays as it was.
  if (w <= 0 || h <= 0) return;
  if (frame_.width != w || frame_.height != h) frame_ = MakeImage(w, h);
  ComposeFrame(engine, frame_);
  // A failed creation leaves the pointer null, so the next frame tries again even at the same
  // size.
  if (!sdl_->texture || sdl_->textureWidth != w || sdl_->textureHeight != h) {
    if (sdl_->texture) SDL_DestroyTexture(sdl_->texture);
    sdl_->texture = SDL_CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    sdl_->textureWidth = w;
    sdl_->textureHeight = h;
    if (!sdl_->texture) {
      Log::Error(std::string("#Render# No texture for the frame: ") + SDL_GetError());
      return;
    }
  }
  // The texture format matches the frame's 0xAARRGGBB words, so rows go up unconverted. At 4 bytes
  // a pixel, a frame 1280 wide has a pitch of 5120 bytes.
  SDL_UpdateTexture(sdl_->texture, nullptr, frame_.pixels.data(), w * 4);
  SDL_RenderClear(sdl_->renderer);
  SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, nullptr);
  if (overlay_) overlay_->Draw();
  SDL_RenderPresent(sdl_->renderer);
}

}  // namespace engine
