#pragma once
// The overlay in the SDL2 window: Dear ImGui over the window's own renderer, drawn after the
// game's frame, fed the window's events. A press on the drawn overlay is its own; the game
// doesn't see it.
#include "platform/render/Backends.h"

struct SDL_Texture;

namespace zentaro::gameeditor {

class GameEditorWindow final : public engine::IWindowOverlay {
 public:
  GameEditorWindow() = default;
  ~GameEditorWindow() override;
  GameEditorWindow(const GameEditorWindow&) = delete;
  GameEditorWindow& operator=(const GameEditorWindow&) = delete;

  void Attach(SDL_Window* window, SDL_Renderer* renderer) override;
  void Detach() override;
  bool ProcessEvent(const SDL_Event& event) override;
  void Draw() override;

 private:
  bool attached_ = false;
  bool pressOnOverlay_ = false;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* font_ = nullptr;
};

}  // namespace zentaro::gameeditor
