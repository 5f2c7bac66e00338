/*
 * Rasterises shapes and pictures into an ARGB image on the CPU, and reads and writes picture
 * files. Shapes are cut into horizontal spans that BlendSpan clips and blends, while the two
 * picture calls clip their own loops and blend pixel by pixel. Both ways rest on the clip stack,
 * whose bottom entry is the image's own bounds, so the image must keep its size while a Painter
 * draws on it. ShrinkImage and MipChain prepare smaller copies of a picture for drawing it at
 * small sizes.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_NO_PSD
#define STBI_NO_GIF
#define STBI_NO_PIC
#define STBI_NO_PNM
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {
// Clamping comes before scaling, so an overbright value saturates at 255 and can't wrap. Rounding
// is to nearest: 0.5 gives 127.5 and so 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); }
// A plain cast would round towards zero and turn -0.3 into 0; this gives -1.
int Floor(float v) { return static_cast<int>(std::floor(v)); }
// The first pixel whose centre is at or after v.
int CentreFrom(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }
}  // namespace

uint32_t ToArgb(const Color& c) {
  return (uint32_t{Channel(c.a)} << 24) | (uint32_t{Channel(c.r)} << 16) | (uint32_t{Channel(c.g)} << 8) |
         Channel(c.b);
}

Color FromArgb(uint32_t argb) {
  return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
          ((argb >> 24) & 0xFF) / 255.0f};
}

uint32_t Tint(uint32_t argb, const Color& tint) {
  Color c = FromArgb(argb);
  return ToArgb({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
}

uint32_t Shade(uint32_t argb, float factor) {
  Color c = FromArgb(argb);
  return ToArgb({c.r * factor, c.g * factor, c.b * factor, c.a});
}

// Half-transparent white (alpha 128) over opaque black: oa = 128 + (255 * 127 + 127) / 255 = 255,
// and each channel becomes (255 * 128 * 255 + 255 * 127) / 65025 = 128, so the result is
// 0xFF808080. The early returns give the exact result for opaque and fully transparent sources.
uint32_t BlendOver(uint32_t dst, uint32_t src) {
  const uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  const uint32_t da = dst >> 24;
  const uint32_t inv = 255 - sa;
  // Straight alpha: out = src * sa + dst * da * (1 - sa), divided by the output alpha.
  const uint32_t oa = sa + (da * inv + 127) / 255;
  if (oa == 0) return 0;
  auto mix = [&](int shift) {
    uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    // Adding half the divisor rounds to nearest. The products stay near 255 cubed, about 16.6
    // million, so 32 bits are enough.
    uint32_t v = (s * sa * 255 + d * da * inv + oa * 127) / (oa * 255);
    return std::min<uint32_t>(v, 255) << shift;
  };
  return (oa << 24) | mix(16) | mix(8) | mix(0);
}

// Rectangles that don't meet give x1 <= x0 or y1 <= y0. Further intersections keep that, and loops
// over such a rectangle run zero times.
PixelRect PixelRect::Intersect(const PixelRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

RenderImage MakeImage(int width, int height, uint32_t argb) {
  RenderImage image;
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  // Widened before multiplying, so a large picture doesn't overflow int.
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, argb);
  return image;
}

RenderImage ShrinkImage(const RenderImage& source, int factor) {
  factor = std::max(factor, 1);
  RenderImage out = MakeImage(std::max(source.width / factor, 1), std::max(source.height / factor, 1));
  if (source.width <= 0 || source.height <= 0) return out;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Weighting by alpha keeps transparent pixels from darkening edges. One opaque red pixel
      // among three clear ones gives a = 255 and n = 4, so alpha is (255 + 2) / 4 = 64 while red
      // stays 65025 / 255 = 255.
      uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
      for (int sy = y * factor; sy < std::min((y + 1) * factor, source.height); ++sy)
        for (int sx = x * factor; sx < std::min((x + 1) * factor, source.width); ++sx) {
          const uint32_t p = source.pixels[static_cast<size_t>(sy) * source.width + sx];
          const uint64_t pa = p >> 24;
          a += pa;
          r += ((p >> 16) & 0xFF) * pa;
          g += ((p >> 8) & 0xFF) * pa;
          b += (p & 0xFF) * pa;
          ++n;
        }
      // A fully transparent block keeps the 0 from MakeImage; dividing by a would fail.
      if (a == 0 || n == 0) continue;
      const uint32_t oa = static_cast<uint32_t>((a + n / 2) / n);
      out.pixels[static_cast<size_t>(y) * out.width + x] =
          oa << 24 | static_cast<uint32_t>((r + a / 2) / a) << 16 | static_cast<uint32_t>((g + a / 2) / a) << 8 |
          static_cast<uint32_t>((b + a / 2) / a);
    }
  return out;
}

// Halves until a side drops below 16: a 64 x 64 picture gets levels of 64, 32, 16 and 8. The full
// image is kept as the first level even when it is small or empty, so levels_ is never empty here.
MipChain::MipChain(RenderImage full) {
  levels_.push_back(std::move(full));
  while (levels_.back().width >= 16 && levels_.back().height >= 16) levels_.push_back(ShrinkImage(levels_.back(), 2));
}

const RenderImage& MipChain::For(float width, float height) const {
  const RenderImage* best = &levels_.front();
  if (width <= 0 && height <= 0) return *best;
  // Levels run from large to small, so the search can stop at the first one too small. With levels
  // of 64, 32 and 16, a request for 20 x 20 passes 32, stops at 16 and returns 32.
  for (const RenderImage& level : levels_) {
    if (level.width < width || level.height < height) break;
    best = &level;
  }
  return *best;
}

Painter::Painter(RenderImage& image) : image_(image) { clip_.push_back({0, 0, image.width, image.height}); }

void Painter::Clear(uint32_t argb) { std::fill(image_.pixels.begin(), image_.pixels.end(), argb); }

void Painter::PushClip(const PixelRect& rect) { clip_.push_back(clip_.back().Intersect(rect)); }

void Painter::PopClip() {
  // The image bounds at the bottom stay, so an extra pop can't leave drawing without a clip.
  if (clip_.size() > 1) clip_.pop_back();
}

// Takes the half-open span x0 <= x < x1 and cuts it to the current clip, so the shape methods may
// pass spans that reach outside the image.
void Painter::BlendSpan(int y, int x0, int x1, uint32_t argb) {
  const PixelRect& c = clip_.back();
  if (y < c.y0 || y >= c.y1) return;
  x0 = std::max(x0, c.x0);
  x1 = std::min(x1, c.x1);
  uint32_t* row = image_.pixels.data() + static_cast<size_t>(y) * image_.width;
  for (int x = x0; x < x1; ++x) row[x] = BlendOver(row[x], argb);
}

void Painter::FillRect(float x0, float y0, float x1, float y1, uint32_t argb) {
  if ((argb >> 24) == 0) return;
  // The corners may come in either order. Edges at 1.5 and 3.5 cover pixels 1 and 2, and a
  // neighbour starting at 3.5 begins with pixel 3, so shared edges neither overlap nor leave a
  // gap.
  const int ix0 = CentreFrom(std::min(x0, x1)), ix1 = CentreFrom(std::max(x0, x1));
  const int iy0 = CentreFrom(std::min(y0, y1)), iy1 = CentreFrom(std::max(y0, y1));
  for (int y = iy0; y < iy1; ++y) BlendSpan(y, ix0, ix1, argb);
}

void Painter::StrokeRect(float x0, float y0, float x1, float y1, float w, uint32_t argb) {
  FillRect(x0, y0, x1, y0 + w, argb);
  FillRect(x0, y1 - w, x1, y1, argb);
  // The sides run between the top and bottom bars, so a translucent colour isn't blended twice at
  // the corners.
  FillRect(x0, y0 + w, x0 + w, y1 - w, argb);
  FillRect(x1 - w, y0 + w, x1, y1 - w, argb);
}

void Painter::FillPolygon(const std::vector<Vector2>& points, uint32_t argb) {
  if (points.size() < 3 || (argb >> 24) == 0) return;
  float top = points[0].y, bottom = points[0].y;
  for (const Vector2& p : points) {
    // One infinite or NaN coordinate drops the whole polygon, before it can reach the integer
    // conversions.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const PixelRect& c = clip_.back();
  const int y0 = std::max(CentreFrom(top), c.y0), y1 = std::min(CentreFrom(bottom), c.y1);
  std::vector<float> crossings;
  for (int y = y0; y < y1; ++y) {
    const float cy = y + 0.5f;
    crossings.clear();
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vector2 a = points[j], b = points[i];
      // An edge counts when exactly one end is at or above the row's centre. A vertex on the
      // centre line is thus not counted twice for a side passing through it, crossings come in
      // pairs, and horizontal edges, which would divide by zero, are skipped.
      if ((a.y <= cy) == (b.y <= cy)) continue;
      crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    // Edges come in outline order, so the crossings must be sorted before pairs of them bound the
    // inside.
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2)
      BlendSpan(y, CentreFrom(crossings[k]), CentreFrom(crossings[k + 1]), argb);
  }
}

void Painter::FillCircle(Vector2 centre, float radius, uint32_t argb) {
  if (radius <= 0.0f || (argb >> 24) == 0) return;
  const int y0 = CentreFrom(centre.y - radius), y1 = CentreFrom(centre.y + radius);
  for (int y = y0; y < y1; ++y) {
    const float dy = y + 0.5f - centre.y;
    // Half the chord at this row's centre. With radius 2 and centre (5, 5), row 3 has dy = -1.5
    // and half of about 1.32, which covers pixels 4 and 5. The max guards the root against a small
    // negative from rounding.
    const float half = std::sqrt(std::max(radius * radius - dy * dy, 0.0f));
    BlendSpan(y, CentreFrom(centre.x - half), CentreFrom(centre.x + half), argb);
  }
}

void Painter::DrawImage(const RenderImage& source, float x0, float y0, float x1, float y1, const Color& tint,
                        float u0, float v0, float u1, float v1) {
  // Corners are not swapped here, unlike in FillRect: a reversed rectangle draws nothing. To
  // mirror the picture, swap u0 with u1 or v0 with v1.
  if (source.width <= 0 || source.height <= 0 || x1 <= x0 || y1 <= y0 || tint.a <= 0.0f) return;
  const PixelRect& c = clip_.back();
  const int ix0 = std::max(CentreFrom(x0), c.x0), ix1 = std::min(CentreFrom(x1), c.x1);
  const int iy0 = std::max(CentreFrom(y0), c.y0), iy1 = std::min(CentreFrom(y1), c.y1);
  const bool plain = tint == Color{};
  for (int y = iy0; y < iy1; ++y) {
    const float fv = v0 + (y + 0.5f - y0) / (y1 - y0) * (v1 - v0);
    // The clamp keeps a fraction of exactly 1, or one outside 0..1, on the edge pixel.
    const int sy = std::clamp(Floor(fv * source.height), 0, source.height - 1);
    uint32_t* row = image_.pixels.data() + static_cast<size_t>(y) * image_.width;
    const uint32_t* srcRow = source.pixels.data() + static_cast<size_t>(sy) * source.width;
    for (int x = ix0; x < ix1; ++x) {
      // Sampled at the pixel's centre: with 4 source pixels over x 0..8, pixel 3 gives 3.5 / 8 * 4
      // = 1.75 and takes source pixel 1.
      const float fu = u0 + (x + 0.5f - x0) / (x1 - x0) * (u1 - u0);
      const int sx = std::clamp(Floor(fu * source.width), 0, source.width - 1);
      const uint32_t px = srcRow[sx];
      row[x] = BlendOver(row[x], plain ? px : Tint(px, tint));
    }
  }
}

void Painter::DrawImageMapped(const RenderImage& source, const PixelRect& bounds, const PixelMapping& m) {
  if (source.width <= 0 || source.height <= 0) return;
  const PixelRect area = bounds.Intersect(clip_.back());
  for (int y = area.y0; y < area.y1; ++y) {
    uint32_t* row = image_.pixels.data() + static_cast<size_t>(y) * image_.width;
    const float cy = y + 0.5f;
    for (int x = area.x0; x < area.x1; ++x) {
      const float cx = x + 0.5f;
      const float u = m.ux * cx + m.uy * cy + m.u0, v = m.vx * cx + m.vy * cy + m.v0;
      // Here u and v are source pixels, not fractions as in DrawImage. The test is written as a
      // negation so that NaN fails it as well.
      if (!(u >= 0.0f && v >= 0.0f && u < source.width && v < source.height)) continue;
      row[x] = BlendOver(row[x], source.pixels[static_cast<size_t>(Floor(v)) * source.width + Floor(u)]);
    }
  }
}

bool SavePng(const RenderImage& image, const std::filesystem::path& path) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
    Log::Error("#Render# No picture to write to " + path.string());
    return false;
  }
  // stb takes bytes in the order R, G, B, A, so each ARGB word is taken apart by shifts, which
  // works for either byte order.
  std::vector<uint8_t> rgba(image.pixels.size() * 4);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint32_t p = image.pixels[i];
    rgba[i * 4 + 0] = (p >> 16) & 0xFF;
    rgba[i * 4 + 1] = (p >> 8) & 0xFF;
    rgba[i * 4 + 2] = p & 0xFF;
    rgba[i * 4 + 3] = (p >> 24) & 0xFF;
  }
  if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, rgba.data(), image.width * 4)) {
    Log::Error("#Render# Can't write the picture " + path.string());
    return false;
  }
  return true;
}

std::optional<RenderImage> LoadImageFile(const std::filesystem::path& path) {
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds, so the loop below can step
  // by 4; n receives the file's own count and isn't used.
  unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  if (!data) {
    Log::Error("#Render# Can't read the picture " + path.string() + ": " + stbi_failure_reason());
    return std::nullopt;
  }
  RenderImage image = MakeImage(w, h);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const unsigned char* p = data + i * 4;
    image.pixels[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  stbi_image_free(data);
  return image;
}

}  // namespace engine
