#pragma once
// Software drawing into a RenderImage: every back end composes its frame with it, so the
// window, the offscreen screenshot and the tests see the same pixels.
//
// Coordinates are image pixels, (0, 0) at the top-left corner, y down; a pixel's centre is
// at (x + 0.5, y + 0.5) and a shape covers the pixels whose centres it holds. Colours are
// 0xAARRGGBB, blended over what is there (source over).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/RenderState.h"

namespace engine {

uint32_t ToArgb(const Color& color);
Color FromArgb(uint32_t argb);
// Channels times the factors (alpha included).
uint32_t Tint(uint32_t argb, const Color& tint);
// Red, green and blue times factor (clamped), alpha kept.
uint32_t Shade(uint32_t argb, float factor);
uint32_t BlendOver(uint32_t destination, uint32_t source);

// Integer pixel bounds, half-open: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  PixelRect Intersect(const PixelRect& o) const;
};

class Painter {
 public:
  explicit Painter(RenderImage& image);
  RenderImage& Image() { return image_; }

  // Fills the whole image (no blending, clip ignored).
  void Clear(uint32_t argb);

  // Drawing stays inside the intersection of every clip pushed.
  void PushClip(const PixelRect& rect);
  void PopClip();
  const PixelRect& Clip() const { return clip_.back(); }

  void FillRect(float x0, float y0, float x1, float y1, uint32_t argb);
  void StrokeRect(float x0, float y0, float x1, float y1, float width, uint32_t argb);
  // Any simple polygon (even-odd rule).
  void FillPolygon(const std::vector<Vector2>& points, uint32_t argb);
  void FillCircle(Vector2 centre, float radius, uint32_t argb);
  // The part of `source` between the fractions u0..u1, v0..v1 (v from the top) stretched
  // over the rectangle, nearest pixel, each source pixel tinted.
  void DrawImage(const RenderImage& source, float x0, float y0, float x1, float y1, const Color& tint,
                 float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f);
  // `source` under any affine mapping: every pixel of `bounds` whose centre (x, y) maps to
  // source pixel (ux x + uy y + u0, vx x + vy y + v0) inside the source takes it, nearest.
  struct PixelMapping {
    float ux = 1, uy = 0, u0 = 0, vx = 0, vy = 1, v0 = 0;
  };
  void DrawImageMapped(const RenderImage& source, const PixelRect& bounds, const PixelMapping& toSource);

 private:
  void BlendSpan(int y, int x0, int x1, uint32_t argb);

  RenderImage& image_;
  std::vector<PixelRect> clip_;
};

RenderImage MakeImage(int width, int height, uint32_t argb = 0);

// Each block of factor x factor pixels averaged into one (colours weighted by their alpha).
RenderImage ShrinkImage(const RenderImage& source, int factor);

// An image with its halvings, so one drawn small keeps its lines instead of losing every
// other pixel to nearest sampling.
class MipChain {
 public:
  explicit MipChain(RenderImage full);
  const RenderImage& Full() const { return levels_.front(); }
  // The smallest level still as wide and as high as asked (the full image when asked more,
  // or nothing: 0 by 0).
  const RenderImage& For(float width, float height) const;

 private:
  std::vector<RenderImage> levels_;
};

// PNG through stb; false (logged "#Render# ") when the file can't be written.
bool SavePng(const RenderImage& image, const std::filesystem::path& path);
// PNG, JPEG, BMP or TGA; none (logged) when the file is missing or not a picture.
std::optional<RenderImage> LoadImageFile(const std::filesystem::path& path);

}  // namespace engine
