/*
 * Copies and reads text through SDL once its video subsystem is up, and through a member string
 * until then.
 */
#include "platform/system/Clipboard.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace engine {

namespace {
// SDL's clipboard needs its video subsystem, which only a window starts.
bool HasDesktopClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

bool SystemClipboard::SetText(const std::string& text) {
  // Kept before the desktop is tried, so the text is held even if SDL refuses it.
  kept_ = text;
  if (!HasDesktopClipboard()) return true;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning(std::string("#Clipboard# The desktop refused the text: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string SystemClipboard::GetText() const {
  if (!HasDesktopClipboard()) return kept_;
  // SDL allocates this string for the caller, so it is copied and then released with SDL_free.
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace engine
