/*
 * Hosts ImGui in the game's SDL window: it creates the context and font texture, feeds in events,
 * and turns each frame's draw lists into SDL geometry. `Attach` must succeed before the other
 * calls do anything, and `Detach` undoes it; `attached_` guards them all. `ProcessEvent` answers
 * whether the overlay keeps an event from the game, remembering in `pressOnOverlay_` where the
 * current press began. `Draw` runs a whole ImGui frame, with the live `GameEditor` supplying the
 * content.
 */
#include "devtools/editor/GameEditorWindow.h"

#include <SDL.h>

#include <cstdio>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include "devtools/editor/GameEditor.h"
#include "platform/log/Log.h"

namespace zentaro::gameeditor {

namespace {

// ImGui's draw lists through the window's SDL renderer, with the font atlas as one texture.
void RenderDrawData(SDL_Renderer* renderer, const ImDrawData* data) {
  if (!data || data->CmdListsCount == 0) return;
  // The renderer is shared with the game, so its clip is remembered here and put back at the end.
  SDL_Rect oldClip;
  const bool hadClip = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  SDL_RenderGetClipRect(renderer, &oldClip);
  const ImVec2 origin = data->DisplayPos;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    const ImDrawVert* vertices = list->VtxBuffer.Data;
    const ImDrawIdx* indices = list->IdxBuffer.Data;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        cmd.UserCallback(list, &cmd);
        continue;
      }
      // ImGui gives the clip as two corners and SDL wants a corner and a size: (10, 20, 110, 70)
      // with the origin at 0 becomes x 10, y 20, 100 wide and 50 high.
      const SDL_Rect clip{static_cast<int>(cmd.ClipRect.x - origin.x), static_cast<int>(cmd.ClipRect.y - origin.y),
                          static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                          static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
      // An empty clip shows nothing, so the command is skipped.
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer, &clip);
      // A command's indices count from its own vertex offset, so the base pointer moves and the
      // vertex count passed below shrinks by the same amount.
      const ImDrawVert* first = vertices + cmd.VtxOffset;
      // Position, color and texture coordinates lie interleaved in one vertex struct, so all three
      // use the struct's size as their stride.
      SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(cmd.GetTexID()), &first->pos.x,
                            sizeof(ImDrawVert), reinterpret_cast<const SDL_Color*>(&first->col), sizeof(ImDrawVert),
                            &first->uv.x, sizeof(ImDrawVert), list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                            indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
    }
  }
  // A null rectangle turns clipping off, which is the right state if the game had none.
  SDL_RenderSetClipRect(renderer, hadClip ? &oldClip : nullptr);
}

// The canvas's own face, which also has the collapse arrows ("▼", "▷") the packaged
// font lacks, at the packaged font's 13 px that the style scales from; the packaged font
// stays when the face isn't there.
void LoadFont() {
  // Pairs of first and last code point, ended by 0. ImGui keeps the pointer until the atlas is
  // built, so the array has to be static.
  static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x25B7, 0x25BC, 0};
  const char* const face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  ImGuiIO& io = ImGui::GetIO();
  // Opened first only to see whether it is there, because ImGui asserts on a font file it can't
  // load.
  if (std::FILE* file = std::fopen(face, "rb")) {
    std::fclose(file);
    if (io.Fonts->AddFontFromFileTTF(face, 13.0f, nullptr, kRanges)) return;
  }
  engine::Log::Warning(std::string("#GameEditor# ") + face + " can't be read; the overlay uses its built-in font");
  io.Fonts->AddFontDefault();
}

}  // namespace

GameEditorWindow::~GameEditorWindow() { Detach(); }

void GameEditorWindow::Attach(SDL_Window* window, SDL_Renderer* renderer) {
  // A second call while attached would replace the live context and lose the texture.
  if (attached_) return;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing of the overlay is kept between runs
  ImGui::StyleColorsDark();
  LoadFont();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // This builds the atlas, so the font must be loaded by now. The pixels belong to the atlas and
  // are only borrowed until the upload.
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  font_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
  // The texture is tested first, so a failed one never starts the SDL backend and the cleanup
  // below has no backend to shut down.
  if (!font_ || !ImGui_ImplSDL2_InitForSDLRenderer(window)) {
    engine::Log::Error(std::string("#GameEditor# The overlay can't draw in this window: ") + SDL_GetError());
    if (font_) SDL_DestroyTexture(font_);
    font_ = nullptr;
    ImGui::DestroyContext();
    return;
  }
  // The pitch is in bytes: four per pixel.
  SDL_UpdateTexture(font_, nullptr, pixels, width * 4);
  SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(font_, SDL_ScaleModeLinear);
  // ImGui puts this ID in its draw commands, and `RenderDrawData` casts it back to the texture.
  ImGui::GetIO().Fonts->SetTexID(static_cast<ImTextureID>(font_));
  renderer_ = renderer;
  attached_ = true;
}

// Does nothing when not attached, so the destructor can call it after an explicit detach. It has
// to run while the renderer lives, since destroying an SDL renderer frees its textures too.
void GameEditorWindow::Detach() {
  if (!attached_) return;
  // Before the context is destroyed, because the backend keeps its data in it.
  ImGui_ImplSDL2_Shutdown();
  if (font_) SDL_DestroyTexture(font_);
  font_ = nullptr;
  ImGui::DestroyContext();
  attached_ = false;
}

bool GameEditorWindow::ProcessEvent(const SDL_Event& event) {
  if (!attached_) return false;
  // ImGui sees each event first, whatever is decided below about the game.
  ImGui_ImplSDL2_ProcessEvent(&event);
  GameEditor* editor = GameEditor::instance;
  if (!editor) return false;
  // Checked before `isShown`, or a hidden overlay could not be brought back. Key repeats are
  // ignored so that holding F1 doesn't flicker it.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
    editor->isShown = !editor->isShown;
    return true;
  }
  if (!editor->isShown) return false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      pressOnOverlay_ = editor->InGameEditor(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      return pressOnOverlay_;
    case SDL_MOUSEBUTTONUP: {
      // A release ends the press where it began, so the game never keeps a press it can't end.
      const bool own = pressOnOverlay_;
      pressOnOverlay_ = false;
      return own;
    }
    // Movement is kept from the game only while a press that began on the overlay lasts; plain
    // hovering still reaches the game.
    case SDL_MOUSEMOTION: return pressOnOverlay_;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      // True while an ImGui widget, such as a text field being edited, wants the keys.
      return ImGui::GetIO().WantCaptureKeyboard;
    default: return false;
  }
}

void GameEditorWindow::Draw() {
  if (!attached_) return;
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Without an editor the frame is still begun and rendered, which keeps ImGui's calls paired, but
  // it is empty.
  if (GameEditor* editor = GameEditor::instance) {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    editor->DrawGUI(size.x, size.y);
  }
  ImGui::Render();
  RenderDrawData(renderer_, ImGui::GetDrawData());
}

}  // namespace zentaro::gameeditor
