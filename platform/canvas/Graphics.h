#pragma once
// What a canvas node draws: images (a sprite or a plain colour, optionally filled part
// way), text labels (SDL2_ttf with the DejaVu font Debian ships) and masks that clip
// their subtree. Every graphic is a raycast target unless told otherwise.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Painter.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Component.h"

namespace engine {
class RenderTexture;
}

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  RectTransform* Rect() const;
  // Paints the graphic into its rectangle (image pixels, y down) with the alpha of its groups.
  virtual void Draw(Painter& painter, const PixelRect& rect, float alpha) const = 0;
  // The size it would like for layouts; none (negative) when it has no opinion.
  virtual float PreferredWidth() const { return -1.0f; }
  virtual float PreferredHeight() const { return -1.0f; }
};

enum class eImageType : uint8_t { Simple, Filled };
enum class eFillMethod : uint8_t { Horizontal, Vertical };

class Image : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;
  eImageType type = eImageType::Simple;
  eFillMethod fillMethod = eFillMethod::Horizontal;
  // 0: from the left (bottom), 1: from the right (top).
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  // The rectangle takes the sprite's pixel size (nothing without a sprite).
  void SetNativeSize();
  void Draw(Painter& painter, const PixelRect& rect, float alpha) const override;
  float PreferredWidth() const override;
  float PreferredHeight() const override;
};

// Shows a texture a camera films into (platform/render/Shapes.h), stretched over the
// rectangle and tinted by its colour; nothing without one.
class RawImage : public Graphic {
 public:
  std::shared_ptr<RenderTexture> texture;
  void Draw(Painter& painter, const PixelRect& rect, float alpha) const override;
};

enum class eTextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
 public:
  Text() { color = Color{0.1f, 0.1f, 0.1f, 1.0f}; }
  std::string text;
  int fontSize = 14;
  bool bold = false;
  eTextAnchor alignment = eTextAnchor::UpperLeft;
  // Lines break at the rectangle's width.
  bool wrap = true;
  // Reads the tags of RichText below as styles instead of letters.
  bool richText = false;
  // How many letters are drawn, tags not counted, in reading order; negative: all. The lines
  // are laid out for the whole text, so a text typed out letter by letter never moves.
  int maxVisibleCharacters = -1;

  void Draw(Painter& painter, const PixelRect& rect, float alpha) const override;
  float PreferredWidth() const override;
  float PreferredHeight() const override;
  // The size the text takes when drawn in a rectangle this wide (in pixels): wider or taller
  // than its rectangle, it runs out of it or is cut by what clips it.
  Vector2 DrawnSize(float width) const;

 private:
  void DrawStyled(Painter& painter, const PixelRect& rect, float alpha) const;
};

// A text's styled runs: "<b>", "<i>", "<color=#RGB>" (also #RRGGBB and #RRGGBBAA, digits in
// any case) and their closing tags ("</b>", "</i>", "</color>") change the style of what
// follows; anything else between "<" and ">" is read as letters.
struct RichRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;
};
std::vector<RichRun> ParseRichText(std::string_view text);
// UTF-8 letters (code points) in a text.
int CountLetters(std::string_view text);

// Clips the drawing and the hit tests of its subtree to its rectangle.
class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};
class RectMask2D : public Mask {};

// The pixels of a sprite: its picture, its image file (loaded once per file) or, for one
// known only by name, what the sprite look-up finds. A level near the size asked for (0:
// the full picture); null when there is none.
const RenderImage* SpritePixels(const Sprite& sprite, float width = 0, float height = 0);
// The full picture's size, as SpritePixels' full level has it, without drawing a drawn one;
// false when there is none.
bool SpriteSize(const Sprite& sprite, int& width, int& height);
// A glyph of the icon font, white on clear, cropped to its ink; none when the font or the
// glyph is missing (the font's absence is logged once).
std::optional<RenderImage> IconGlyphPixels(uint32_t codepoint, int pixelSize);
// Text rendered white (tint it) at a pixel size; null when no font can be opened.
const RenderImage* TextPixels(const std::string& text, int pixelSize, bool bold, int wrapWidth);
// The width and height the text takes on one line.
Vector2 MeasureText(const std::string& text, int pixelSize, bool bold);

}  // namespace engine::ui
