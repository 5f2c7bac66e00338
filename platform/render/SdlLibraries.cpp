// SDL2 and SDL2_ttf are not linked: the functions the game (and the debug overlay's packaged
// input backend) call are defined here and load the library on their first call. A headless
// run never opens a window or draws text, so it never maps SDL, its window-system and sound
// libraries or the font stack, and every start-up's loader has some fifty libraries less to
// map. The signatures are checked against the libraries' own headers, which declare them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <mutex>

#include "platform/system/SharedLibrary.h"

namespace {

// Opened by the first call that needs it, from whichever thread.
struct Library {
  Library(const char* soname, const char* tag) : library(soname, tag) {}
  engine::SharedLibrary library;
  std::once_flag once;
  std::atomic<bool> open{false};
  std::atomic<bool> tried{false};
};

Library sdl{"libSDL2-2.0.so.0", "#Render# "};
Library ttf{"libSDL2_ttf-2.0.so.0", "#UI# "};

bool Open(Library& lazy) {
  std::call_once(lazy.once, [&lazy] {
    lazy.open = lazy.library.Open();
    lazy.tried = true;
  });
  return lazy.open;
}

// Whether the library is in the process already (SDL_ttf brings SDL with it), without loading it.
bool InProcess(Library& lazy) { return lazy.open || (lazy.library.InProcess() && Open(lazy)); }

void* Resolve(Library& lazy, const char* name) { return Open(lazy) ? lazy.library.Find(name) : nullptr; }

// Why a library couldn't be loaded; empty while it hasn't been tried.
const char* LoadError(const Library& lazy) { return lazy.tried ? lazy.library.Error().c_str() : ""; }

}  // namespace

#define VEXMOOR_REAL(library, name) \
  static const auto real = reinterpret_cast<decltype(&name)>(Resolve(library, #name))

// `failure` is what the call returns when the library or the function is missing: what the
// function itself returns when it fails.
#define VEXMOOR_LAZY(library, result, name, params, args, failure) \
  extern "C" result name params {                                 \
    VEXMOOR_REAL(library, name);                                  \
    if (!real) return failure;                                    \
    return real args;                                             \
  }

// These don't load the library: one that isn't loaded has nothing started, nothing to shut
// down and no error to tell but why it couldn't be loaded.
extern "C" Uint32 SDL_WasInit(Uint32 flags) {
  if (!InProcess(sdl)) return 0;
  VEXMOOR_REAL(sdl, SDL_WasInit);
  return real ? real(flags) : 0;
}

extern "C" void SDL_QuitSubSystem(Uint32 flags) {
  if (!InProcess(sdl)) return;
  VEXMOOR_REAL(sdl, SDL_QuitSubSystem);
  if (real) real(flags);
}

extern "C" void SDL_Quit(void) {
  if (!InProcess(sdl)) return;
  VEXMOOR_REAL(sdl, SDL_Quit);
  if (real) real();
}

extern "C" void TTF_Quit(void) {
  if (!InProcess(ttf)) return;
  VEXMOOR_REAL(ttf, TTF_Quit);
  if (real) real();
}

// SDL_ttf's and SDL_mixer's errors are SDL's.
extern "C" const char* SDL_GetError(void) {
  if (!InProcess(sdl)) {
    const char* font = LoadError(ttf);
    return *font ? font : LoadError(sdl);
  }
  VEXMOOR_REAL(sdl, SDL_GetError);
  return real ? real() : "";
}

// clang-format off
VEXMOOR_LAZY(sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
VEXMOOR_LAZY(sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
VEXMOOR_LAZY(sdl, void, SDL_free, (void* mem), (mem), )
VEXMOOR_LAZY(sdl, int, SDL_PollEvent, (SDL_Event* event), (event), 0)
VEXMOOR_LAZY(sdl, int, SDL_SetClipboardText, (const char* text), (text), -1)
VEXMOOR_LAZY(sdl, char*, SDL_GetClipboardText, (void), (), nullptr)
VEXMOOR_LAZY(sdl, Uint64, SDL_GetPerformanceCounter, (void), (), 0)
VEXMOOR_LAZY(sdl, Uint64, SDL_GetPerformanceFrequency, (void), (), 1)

VEXMOOR_LAZY(sdl, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
             (title, x, y, w, h, flags), nullptr)
VEXMOOR_LAZY(sdl, void, SDL_DestroyWindow, (SDL_Window* window), (window), )
VEXMOOR_LAZY(sdl, void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h), )
VEXMOOR_LAZY(sdl, void, SDL_GetWindowPosition, (SDL_Window* window, int* x, int* y), (window, x, y), )
VEXMOOR_LAZY(sdl, Uint32, SDL_GetWindowFlags, (SDL_Window* window), (window), 0)
VEXMOOR_LAZY(sdl, void, SDL_GL_GetDrawableSize, (SDL_Window* window, int* w, int* h), (window, w, h), )
VEXMOOR_LAZY(sdl, const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)

VEXMOOR_LAZY(sdl, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags),
             (window, index, flags), nullptr)
VEXMOOR_LAZY(sdl, void, SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer), )
VEXMOOR_LAZY(sdl, int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer), -1)
VEXMOOR_LAZY(sdl, void, SDL_RenderPresent, (SDL_Renderer* renderer), (renderer), )
VEXMOOR_LAZY(sdl, int, SDL_RenderCopy,
             (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect),
             (renderer, texture, srcrect, dstrect), -1)
VEXMOOR_LAZY(sdl, int, SDL_RenderGeometryRaw,
             (SDL_Renderer* renderer, SDL_Texture* texture, const float* xy, int xy_stride, const SDL_Color* color,
              int color_stride, const float* uv, int uv_stride, int num_vertices, const void* indices,
              int num_indices, int size_indices),
             (renderer, texture, xy, xy_stride, color, color_stride, uv, uv_stride, num_vertices, indices,
              num_indices, size_indices),
             -1)
VEXMOOR_LAZY(sdl, SDL_bool, SDL_RenderIsClipEnabled, (SDL_Renderer* renderer), (renderer), SDL_FALSE)
VEXMOOR_LAZY(sdl, void, SDL_RenderGetClipRect, (SDL_Renderer* renderer, SDL_Rect* rect), (renderer, rect), )
VEXMOOR_LAZY(sdl, int, SDL_RenderSetClipRect, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect), -1)

VEXMOOR_LAZY(sdl, SDL_Texture*, SDL_CreateTexture, (SDL_Renderer* renderer, Uint32 format, int access, int w, int h),
             (renderer, format, access, w, h), nullptr)
VEXMOOR_LAZY(sdl, void, SDL_DestroyTexture, (SDL_Texture* texture), (texture), )
VEXMOOR_LAZY(sdl, int, SDL_UpdateTexture, (SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch),
             (texture, rect, pixels, pitch), -1)
VEXMOOR_LAZY(sdl, int, SDL_SetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode mode), (texture, mode), -1)
VEXMOOR_LAZY(sdl, int, SDL_SetTextureScaleMode, (SDL_Texture* texture, SDL_ScaleMode mode), (texture, mode), -1)

VEXMOOR_LAZY(sdl, SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface* src, Uint32 format, Uint32 flags),
             (src, format, flags), nullptr)
VEXMOOR_LAZY(sdl, void, SDL_FreeSurface, (SDL_Surface* surface), (surface), )
VEXMOOR_LAZY(sdl, int, SDL_LockSurface, (SDL_Surface* surface), (surface), -1)
VEXMOOR_LAZY(sdl, void, SDL_UnlockSurface, (SDL_Surface* surface), (surface), )

VEXMOOR_LAZY(sdl, int, SDL_CaptureMouse, (SDL_bool enabled), (enabled), -1)
VEXMOOR_LAZY(sdl, SDL_Cursor*, SDL_CreateSystemCursor, (SDL_SystemCursor id), (id), nullptr)
VEXMOOR_LAZY(sdl, void, SDL_FreeCursor, (SDL_Cursor* cursor), (cursor), )
VEXMOOR_LAZY(sdl, void, SDL_SetCursor, (SDL_Cursor* cursor), (cursor), )
VEXMOOR_LAZY(sdl, int, SDL_ShowCursor, (int toggle), (toggle), -1)
VEXMOOR_LAZY(sdl, void, SDL_WarpMouseInWindow, (SDL_Window* window, int x, int y), (window, x, y), )
VEXMOOR_LAZY(sdl, Uint32, SDL_GetMouseState, (int* x, int* y), (x, y), 0)
VEXMOOR_LAZY(sdl, Uint32, SDL_GetGlobalMouseState, (int* x, int* y), (x, y), 0)
VEXMOOR_LAZY(sdl, SDL_Window*, SDL_GetMouseFocus, (void), (), nullptr)
VEXMOOR_LAZY(sdl, SDL_Window*, SDL_GetKeyboardFocus, (void), (), nullptr)
VEXMOOR_LAZY(sdl, SDL_Keymod, SDL_GetModState, (void), (), KMOD_NONE)
VEXMOOR_LAZY(sdl, SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index), nullptr)
VEXMOOR_LAZY(sdl, Uint8, SDL_GameControllerGetButton, (SDL_GameController* controller, SDL_GameControllerButton button),
             (controller, button), 0)
VEXMOOR_LAZY(sdl, Sint16, SDL_GameControllerGetAxis, (SDL_GameController* controller, SDL_GameControllerAxis axis),
             (controller, axis), 0)

VEXMOOR_LAZY(ttf, int, TTF_Init, (void), (), -1)
VEXMOOR_LAZY(ttf, TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize), nullptr)
VEXMOOR_LAZY(ttf, void, TTF_CloseFont, (TTF_Font* font), (font), )
VEXMOOR_LAZY(ttf, int, TTF_FontLineSkip, (const TTF_Font* font), (font), 0)
VEXMOOR_LAZY(ttf, int, TTF_GlyphIsProvided32, (TTF_Font* font, Uint32 ch), (font, ch), 0)
VEXMOOR_LAZY(ttf, int, TTF_SizeUTF8, (TTF_Font* font, const char* text, int* w, int* h), (font, text, w, h), -1)
VEXMOOR_LAZY(ttf, SDL_Surface*, TTF_RenderGlyph32_Blended, (TTF_Font* font, Uint32 ch, SDL_Color fg), (font, ch, fg),
             nullptr)
VEXMOOR_LAZY(ttf, SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font* font, const char* text, SDL_Color fg),
             (font, text, fg), nullptr)
VEXMOOR_LAZY(ttf, SDL_Surface*, TTF_RenderUTF8_Blended_Wrapped,
             (TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength), (font, text, fg, wrapLength), nullptr)
// clang-format on

