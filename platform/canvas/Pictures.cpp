/*
 * Turns a JSON description of a picture into pixels. ReadPicture parses it into a size and a list
 * of layers, or logs the first fault and returns null; the object it returns draws nothing until
 * its pixels are asked for. Drawing paints the layers in order at four times the size and shrinks
 * the result. With a folder set, a finished picture is kept there in a file named after its
 * description and read back next time. That folder is shared state behind a mutex, looked up when
 * a picture is first drawn.
 */
#include "platform/canvas/Pictures.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Graphics.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/render/RenderState.h"

namespace engine::ui {

namespace {

using Json = nlohmann::ordered_json;

// Samples along each axis: a 96-pixel picture is painted at 384 and then shrunk. At the limit of
// 1024 the canvas is 4096 square, 64 MiB of 32-bit pixels, and Draw holds a mask just as large
// beside it.
constexpr int kSupersample = 4;
constexpr int kDefaultSize = 96;
constexpr int kMaxSize = 1024;

enum class eShape { Rect, Round, Circle, Ring, Polygon, Glyph };

// One painted shape. box is left, top, right and bottom as fractions of the picture, y down, and
// points are fractions of that box. The ARGB colours blend from top to bottom. radius is a share
// of the box's shorter side, width a ring's thickness as a share of the box's side, and glyph 0
// means none.
struct Layer {
  eShape shape = eShape::Rect;
  float box[4] = {0, 0, 1, 1};
  uint32_t top = 0xFFFFFFFFu, bottom = 0xFFFFFFFFu;
  float radius = 0.2f;
  float width = 0.1f;
  std::vector<Vector2> points;
  uint32_t glyph = 0;
};

struct Recipe {
  int width = kDefaultSize, height = kDefaultSize;
  std::vector<Layer> layers;
};

uint32_t Lighter(uint32_t argb, float amount) {
  Color c = FromArgb(argb);
  return ToArgb({c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a});
}

// A reader that remembers the first fault, so a description is taken whole or not at all.
struct Reader {
  std::string_view source;
  std::string fault;

  // Reading goes on with fallback values after a fault, and later faults may only follow from it,
  // so the first reason is kept.
  void Fail(const std::string& why) {
    if (fault.empty()) fault = why;
  }
  uint32_t Colour(const Json& o, const char* key, uint32_t fallback) {
    if (!o.contains(key)) return fallback;
    if (o[key].is_string())
      if (auto c = ParseHexColor(o[key].get<std::string>())) return *c;
    Fail(std::string("'") + key + "' is not #RRGGBB or #RRGGBBAA");
    return fallback;
  }
  // Returns 0 both for a missing key and for a bad value, but only the bad value records a fault.
  // "f005" gives 0xF005; "110000" is past the last code point and is refused.
  uint32_t Glyph(const Json& o, const char* key) {
    if (!o.contains(key)) return 0;
    const Json& v = o[key];
    if (v.is_string()) {
      const std::string text = v.get<std::string>();
      size_t used = 0;
      unsigned long code = 0;
      // The digits are checked first because std::stoul would also accept blanks, a sign or "0x",
      // and throws when it finds no number. A rejected text leaves used at 0 and fails the size
      // test below; an empty one fails on code.
      if (!text.empty() && text.size() <= 6 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
        code = std::stoul(text, &used, 16);
      if (used == text.size() && code > 0 && code <= 0x10FFFF) return static_cast<uint32_t>(code);
    }
    Fail(std::string("'") + key + "' is not a code point in hexadecimal");
    return 0;
  }
  float Number(const Json& o, const char* key, float fallback) {
    if (!o.contains(key)) return fallback;
    if (o[key].is_number() && std::isfinite(o[key].get<double>())) return o[key].get<float>();
    Fail(std::string("'") + key + "' is not a number");
    return fallback;
  }
  // Without the key the caller's default box stays. A fault may leave the box already overwritten,
  // which has no effect because the whole description is then dropped.
  void Box(const Json& o, float out[4]) {
    if (!o.contains("box")) return;
    const Json& b = o["box"];
    if (b.is_array() && b.size() == 4 && std::all_of(b.begin(), b.end(), [](const Json& v) { return v.is_number(); })) {
      for (int i = 0; i < 4; ++i) out[i] = b[static_cast<size_t>(i)].get<float>();
      // Tested after the conversion, since a number such as 1e300 is finite as a double but does
      // not fit a float.
      if (std::all_of(out, out + 4, [](float v) { return std::isfinite(v); })) return;
    }
    Fail("'box' is not four numbers");
  }
};

// Outlines in fractions of the box. Names other than the first two give the hexagon, whose first
// corner at -90 degrees is (0.5, 0.02), the top one, as y points down.
std::vector<Vector2> PlatePoints(const std::string& plate) {
  if (plate == "diamond") return {{0.5f, 0.02f}, {0.98f, 0.5f}, {0.5f, 0.98f}, {0.02f, 0.5f}};
  if (plate == "shield")
    return {{0.5f, 0.02f}, {0.94f, 0.16f}, {0.9f, 0.58f}, {0.5f, 0.98f}, {0.1f, 0.58f}, {0.06f, 0.16f}};
  std::vector<Vector2> hexagon;
  for (int i = 0; i < 6; ++i) {
    const float a = (60.0f * i - 90.0f) * 3.14159265f / 180.0f;
    hexagon.push_back({0.5f + 0.48f * std::cos(a), 0.5f + 0.48f * std::sin(a)});
  }
  return hexagon;
}

// The icon's own layers: a rim, the plate lit from above, the glyph, and a badge.
bool AddIcon(Reader& r, const Json& o, Recipe& recipe) {
  // A plateColor without a plate name means a circle; with neither key there is no plate and the
  // glyph stands free.
  const std::string plate = o.value("plate", std::string(o.contains("plateColor") ? "circle" : "none"));
  static const char* const kPlates[] = {"circle", "round", "square", "diamond", "shield", "hexagon", "none"};
  if (std::find(std::begin(kPlates), std::end(kPlates), plate) == std::end(kPlates)) {
    r.Fail("unknown plate '" + plate + "'");
    return false;
  }
  if (plate != "none") {
    const uint32_t colour = r.Colour(o, "plateColor", 0xFF546E7Au);
    const uint32_t rim = r.Colour(o, "rim", Shade(colour, 0.62f));
    Layer shadow, edge, face;
    for (Layer* l : {&shadow, &edge, &face}) {
      l->shape = plate == "circle" ? eShape::Circle : plate == "round" ? eShape::Round
               : plate == "square" ? eShape::Rect : eShape::Polygon;
      l->radius = 0.24f;
      if (l->shape == eShape::Polygon) l->points = PlatePoints(plate);
    }
    // The shadow reaches 0.04 lower than the rim, and the face is inset by 0.05 on its four sides,
    // which leaves the rim showing around it.
    const float shadowBox[4] = {0.03f, 0.06f, 0.97f, 1.0f}, edgeBox[4] = {0.02f, 0.02f, 0.98f, 0.96f},
                faceBox[4] = {0.07f, 0.07f, 0.93f, 0.91f};
    std::copy(shadowBox, shadowBox + 4, shadow.box);
    std::copy(edgeBox, edgeBox + 4, edge.box);
    std::copy(faceBox, faceBox + 4, face.box);
    shadow.top = shadow.bottom = 0x55000000u;
    edge.top = edge.bottom = rim;
    face.top = Lighter(colour, 0.22f);
    face.bottom = Shade(colour, 0.88f);
    // Later layers cover earlier ones, so this is the order of painting.
    recipe.layers.insert(recipe.layers.end(), {shadow, edge, face});
  }
  if (o.contains("glyph")) {
    Layer glyph;
    glyph.shape = eShape::Glyph;
    glyph.glyph = r.Glyph(o, "glyph");
    // A diamond narrows towards its corners, so its glyph spans 0.27 to 0.73 across instead of 0.2
    // to 0.8. The box is also raised by 0.02, as the plate's face is centred a little above the
    // middle.
    const float inset = plate == "none" ? 0.04f : plate == "diamond" ? 0.27f : 0.2f;
    const float box[4] = {inset, inset - 0.02f, 1 - inset, 1 - inset - 0.02f};
    std::copy(box, box + 4, glyph.box);
    r.Box(o, glyph.box);
    // Off-white: a large glyph is ink, never a solid white box.
    glyph.top = glyph.bottom = r.Colour(o, "color", 0xFFF4F4F4u);
    recipe.layers.push_back(glyph);
  }
  if (o.contains("badge")) {
    const Json& b = o["badge"];
    if (!b.is_object()) {
      r.Fail("'badge' is not an object");
      return false;
    }
    Layer disc, mark;
    disc.shape = eShape::Circle;
    const float discBox[4] = {0.56f, 0.56f, 1.0f, 1.0f}, markBox[4] = {0.63f, 0.63f, 0.93f, 0.93f};
    std::copy(discBox, discBox + 4, disc.box);
    disc.top = disc.bottom = r.Colour(b, "plateColor", 0xFF263238u);
    mark.shape = eShape::Glyph;
    std::copy(markBox, markBox + 4, mark.box);
    mark.glyph = r.Glyph(b, "glyph");
    mark.top = mark.bottom = r.Colour(b, "color", 0xFFF4F4F4u);
    recipe.layers.push_back(disc);
    // A badge that names no glyph stays a plain disc.
    if (mark.glyph) recipe.layers.push_back(mark);
  }
  return r.fault.empty();
}

bool AddLayer(Reader& r, const Json& o, Recipe& recipe) {
  if (!o.is_object()) {
    r.Fail("a layer is not an object");
    return false;
  }
  static const std::pair<const char*, eShape> kShapes[] = {{"rect", eShape::Rect},     {"round", eShape::Round},
                                                           {"circle", eShape::Circle}, {"ring", eShape::Ring},
                                                           {"polygon", eShape::Polygon}, {"glyph", eShape::Glyph}};
  const std::string name = o.value("shape", std::string("rect"));
  auto shape = std::find_if(std::begin(kShapes), std::end(kShapes), [&](const auto& s) { return name == s.first; });
  if (shape == std::end(kShapes)) {
    r.Fail("unknown shape '" + name + "'");
    return false;
  }
  Layer l;
  l.shape = shape->second;
  r.Box(o, l.box);
  l.top = r.Colour(o, "color", 0xFFFFFFFFu);
  // Without color2 both ends have the same colour and the layer is flat.
  l.bottom = r.Colour(o, "color2", l.top);
  l.radius = r.Number(o, "radius", l.radius);
  l.width = r.Number(o, "width", l.width);
  if (l.shape == eShape::Glyph) {
    l.glyph = r.Glyph(o, "glyph");
    // When Glyph has already reported a bad value, Fail keeps that more exact reason.
    if (!l.glyph) r.Fail("a glyph layer names no glyph");
  }
  if (l.shape == eShape::Polygon) {
    // The conditional yields a copy here, not a reference into o; binding it to a const reference
    // keeps it alive to the end of the block.
    const Json& points = o.contains("points") ? o["points"] : Json();
    if (!points.is_array() || points.size() < 3) r.Fail("a polygon needs three points or more");
    for (const Json& p : points.is_array() ? points : Json::array()) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        r.Fail("a point is not two numbers");
        break;
      }
      // Coordinates may lie outside 0 to 1; Draw looks for such points and then works on the whole
      // picture.
      l.points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
  }
  recipe.layers.push_back(std::move(l));
  return r.fault.empty();
}

std::optional<Recipe> Read(const Json& o, std::string_view source) {
  Reader r{source, {}};
  Recipe recipe;
  if (!o.is_object()) r.Fail("not an object");
  if (r.fault.empty() && o.contains("size")) {
    const Json& s = o["size"];
    if (s.is_number_integer()) {
      recipe.width = recipe.height = s.get<int>();
    } else if (s.is_array() && s.size() == 2 && s[0].is_number_integer() && s[1].is_number_integer()) {
      recipe.width = s[0].get<int>();
      recipe.height = s[1].get<int>();
    } else {
      r.Fail("'size' is not a number or two");
    }
    // Covers both forms of 'size': 1 and 1024 are accepted, 0 and 1025 are not. It also bounds the
    // buffers that Draw allocates.
    if (recipe.width < 1 || recipe.height < 1 || recipe.width > kMaxSize || recipe.height > kMaxSize)
      r.Fail("'size' is outside 1 to " + std::to_string(kMaxSize));
  }
  // The result can be ignored because r.fault is tested next. The icon goes in first, so entries
  // of 'layers' are painted over it.
  if (r.fault.empty()) AddIcon(r, o, recipe);
  if (r.fault.empty() && o.contains("layers")) {
    if (!o["layers"].is_array()) r.Fail("'layers' is not a list");
    for (const Json& layer : o["layers"].is_array() ? o["layers"] : Json::array())
      if (!AddLayer(r, layer, recipe)) break;
  }
  if (r.fault.empty() && recipe.layers.empty()) r.Fail("it draws nothing");
  if (!r.fault.empty()) {
    Log::Error("#UI# The picture " + std::string(source) + " can't be drawn: " + r.fault);
    return std::nullopt;
  }
  return recipe;
}

// The layer's coverage, white, on a clear image of the supersampled size.
void DrawMask(const Layer& l, Painter& p, float w, float h) {
  const float x0 = l.box[0] * w, y0 = l.box[1] * h, x1 = l.box[2] * w, y1 = l.box[3] * h;
  const float bw = x1 - x0, bh = y1 - y0;
  // An empty or reversed box leaves the mask clear, so the layer paints nothing.
  if (bw <= 0 || bh <= 0) return;
  constexpr uint32_t kWhite = 0xFFFFFFFFu;
  switch (l.shape) {
    case eShape::Rect: p.FillRect(x0, y0, x1, y1, kWhite); break;
    case eShape::Round: {
      // A box of 100 by 60 with a radius of 0.2 gets corners of 12; at the limit of 0.5 the short
      // ends become half circles. The three rectangles leave out the corner squares, which the
      // circles then round off.
      const float r = std::clamp(l.radius, 0.0f, 0.5f) * std::min(bw, bh);
      p.FillRect(x0 + r, y0, x1 - r, y1, kWhite);
      p.FillRect(x0, y0 + r, x0 + r, y1 - r, kWhite);
      p.FillRect(x1 - r, y0 + r, x1, y1 - r, kWhite);
      for (Vector2 c : {Vector2{x0 + r, y0 + r}, Vector2{x1 - r, y0 + r}, Vector2{x0 + r, y1 - r}, Vector2{x1 - r, y1 - r}})
        p.FillCircle(c, r, kWhite);
      break;
    }
    case eShape::Circle:
    case eShape::Ring: {
      // An ellipse as a polygon; a ring adds the inner edge backwards, which even-odd leaves open.
      const Vector2 c{(x0 + x1) / 2, (y0 + y1) / 2};
      const int steps = 96;
      std::vector<Vector2> points;
      for (int i = 0; i <= steps; ++i) {
        const float a = 6.2831853f * i / steps;
        points.push_back({c.x + bw / 2 * std::cos(a), c.y + bh / 2 * std::sin(a)});
      }
      if (l.shape == eShape::Ring) {
        // A width of 0.1 puts the inner edge at 0.8 of the outer radius, a band one tenth of the
        // box wide. From 0.5 on, the hole shrinks to a point and the ring is a full disc; at 0 the
        // edges coincide.
        const float inner = std::clamp(1.0f - 2.0f * l.width, 0.0f, 1.0f);
        for (int i = steps; i >= 0; --i) {
          const float a = 6.2831853f * i / steps;
          points.push_back({c.x + bw / 2 * inner * std::cos(a), c.y + bh / 2 * inner * std::sin(a)});
        }
      }
      p.FillPolygon(points, kWhite);
      break;
    }
    case eShape::Polygon: {
      std::vector<Vector2> points;
      for (Vector2 q : l.points) points.push_back({x0 + q.x * bw, y0 + q.y * bh});
      p.FillPolygon(points, kWhite);
      break;
    }
    case eShape::Glyph: {
      // Asked for at the box's height. Without a glyph the mask stays clear and the other layers
      // are still drawn.
      std::optional<RenderImage> glyph = IconGlyphPixels(l.glyph, static_cast<int>(std::lround(bh)));
      if (!glyph || glyph->width <= 0 || glyph->height <= 0) return;
      // The smaller ratio keeps the proportions and fits the glyph whole: 100 by 50 in a box of
      // 200 by 200 is scaled by 2 to 200 by 100, with 50 free above and below.
      const float scale = std::min(bw / glyph->width, bh / glyph->height);
      const float gw = glyph->width * scale, gh = glyph->height * scale;
      const float gx = x0 + (bw - gw) / 2, gy = y0 + (bh - gh) / 2;
      p.DrawImage(*glyph, gx, gy, gx + gw, gy + gh, Color{});
      break;
    }
  }
}

RenderImage Draw(const Recipe& recipe) {
  const int w = recipe.width * kSupersample, h = recipe.height * kSupersample;
  RenderImage canvas = MakeImage(w, h);
  // One mask serves the layers in turn. It is cleared, clipped and read back within the current
  // layer's area, so what an earlier layer left elsewhere does not matter.
  RenderImage mask = MakeImage(w, h);
  for (const Layer& layer : recipe.layers) {
    // Only the layer's own box is touched (a polygon may reach past it).
    const bool inside = std::all_of(layer.points.begin(), layer.points.end(), [](Vector2 q) {
      return q.x >= 0 && q.x <= 1 && q.y >= 0 && q.y <= 1;
    });
    // The box is rounded outwards with one more pixel of margin, then cut to the canvas so the
    // loops below stay inside the buffers.
    const PixelRect area = inside ? PixelRect{static_cast<int>(std::floor(layer.box[0] * w)) - 1,
                                              static_cast<int>(std::floor(layer.box[1] * h)) - 1,
                                              static_cast<int>(std::ceil(layer.box[2] * w)) + 1,
                                              static_cast<int>(std::ceil(layer.box[3] * h)) + 1}
                                            .Intersect({0, 0, w, h})
                                      : PixelRect{0, 0, w, h};
    if (area.Empty()) continue;
    for (int y = area.y0; y < area.y1; ++y)
      std::fill_n(mask.pixels.begin() + static_cast<size_t>(y) * w + area.x0, area.x1 - area.x0, 0u);
    Painter painter(mask);
    painter.PushClip(area);
    DrawMask(layer, painter, static_cast<float>(w), static_cast<float>(h));
    const Color top = FromArgb(layer.top), bottom = FromArgb(layer.bottom);
    const float y0 = layer.box[1] * h, y1 = layer.box[3] * h;
    for (int y = area.y0; y < area.y1; ++y) {
      // Taken at the pixel's centre and clamped, so rows of a polygon beyond its box keep the end
      // colours. The test avoids dividing by zero for a box without height.
      const float t = y1 > y0 ? std::clamp((y + 0.5f - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
      const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                    top.a + (bottom.a - top.a) * t};
      const uint32_t rowColour = ToArgb(c);
      const uint32_t alpha = rowColour >> 24;
      for (int x = area.x0; x < area.x1; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        const uint32_t coverage = mask.pixels[i] >> 24;
        if (!coverage) continue;
        // Adding 127 rounds to the nearest value: an alpha of 85 at coverage 128 gives 11007 /
        // 255, which is 43. Coverage changes alpha alone; the row's RGB goes to BlendOver as it
        // is.
        const uint32_t a = (alpha * coverage + 127) / 255;
        canvas.pixels[i] = BlendOver(canvas.pixels[i], (a << 24) | (rowColour & 0xFFFFFFu));
      }
    }
  }
  return ShrinkImage(canvas, kSupersample);
}

// Statics inside functions are built on first use, so the folder can be set even while other
// statics are being initialised.
std::mutex& KeptFolderMutex() {
  static std::mutex mutex;
  return mutex;
}
std::filesystem::path& KeptFolder() {
  static std::filesystem::path folder;
  return folder;
}
// Returns a copy, so the lock is not held while files are read or pictures drawn.
std::filesystem::path KeptFolderNow() {
  std::lock_guard lock(KeptFolderMutex());
  return KeptFolder();
}

// A kept picture: this mark, its width and height, then its pixels. A file of another size is
// not one (a write cut short), and the picture is drawn again.
constexpr char kKeptMark[8] = {'V', 'X', 'P', 'I', 'C', '1', '\n', 0};

// A 96 by 96 picture must be exactly 8 + 8 + 36864 = 36880 bytes. The length is tested before the
// mark is compared or pixels are copied, which keeps those reads inside the buffer. Numbers and
// pixels are in the machine's own byte order.
std::optional<RenderImage> ReadKept(const std::filesystem::path& file, int width, int height) {
  std::string bytes;
  const size_t pixels = static_cast<size_t>(width) * height;
  if (!ReadFile(file, bytes) || bytes.size() != sizeof kKeptMark + 8 + pixels * 4 ||
      std::memcmp(bytes.data(), kKeptMark, sizeof kKeptMark) != 0)
    return std::nullopt;
  uint32_t size[2];
  std::memcpy(size, bytes.data() + sizeof kKeptMark, sizeof size);
  // The length alone can't tell 96 by 48 from 48 by 96.
  if (size[0] != static_cast<uint32_t>(width) || size[1] != static_cast<uint32_t>(height)) return std::nullopt;
  RenderImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(pixels);
  std::memcpy(image.pixels.data(), bytes.data() + sizeof kKeptMark + 8, pixels * 4);
  return image;
}

// Not flushed: a kept picture lost to a crash is only drawn again.
void WriteKept(const std::filesystem::path& file, const RenderImage& image) {
  static std::atomic<unsigned> counter{0};
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written beside the target and renamed over it, so a reader finds a whole file or none. The
  // process id and the counter keep writers in other processes and threads on separate names.
  const std::filesystem::path temp =
      file.string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
  std::string bytes(kKeptMark, sizeof kKeptMark);
  const uint32_t size[2] = {static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height)};
  bytes.append(reinterpret_cast<const char*>(size), sizeof size);
  bytes.append(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size() * 4);
  // O_EXCL refuses a name already in use instead of writing into it. Failure here is silent, since
  // the caller already has the picture in memory.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return;
  bool ok = true;
  for (std::string_view rest = bytes; ok && !rest.empty();) {
    // A write may take only part of the bytes, so the rest is offered again; zero or an error ends
    // the loop.
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    ok = n > 0;
    if (ok) rest.remove_prefix(static_cast<size_t>(n));
  }
  // close stands first in the condition so that it runs even after a failed write. A file that
  // wasn't completed or renamed is removed.
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) ::unlink(temp.c_str());
}

// The name a description is kept under: its text's 64-bit FNV-1a, and its size.
std::string KeptName(const Json& description, const Recipe& recipe) {
  uint64_t hash = 14695981039346656037ull;
  // The hash covers the description's text with its keys in their given order, so reordered keys
  // make another file. Changes to the drawing code do not alter the name: pictures kept earlier
  // are still read unless kKeptMark or the name format changes too.
  for (const unsigned char c : description.dump()) hash = (hash ^ c) * 1099511628211ull;
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(hash), recipe.width,
                recipe.height);
  return name;
}

class DrawnPicture final : public SpritePicture {
 public:
  DrawnPicture(Recipe recipe, std::string keptName) : recipe_(std::move(recipe)), keptName_(std::move(keptName)) {}
  const RenderImage* Pixels(float width, float height) const override {
    // The first request draws or reads the picture and builds its chain of sizes; later ones only
    // choose from it.
    if (!mips_) mips_.emplace(DrawOrRead());
    return &mips_->For(width, height);
  }
  // Laying a picture out needs no drawing: its size is the description's.
  bool Size(int& width, int& height) const override {
    width = recipe_.width;
    height = recipe_.height;
    return true;
  }

 private:
  RenderImage DrawOrRead() const {
    const std::filesystem::path folder = KeptFolderNow();
    if (folder.empty()) return Draw(recipe_);
    const std::filesystem::path file = folder / keptName_;
    // A missing, damaged or differently sized file counts as not kept; the picture is drawn and
    // the file replaced.
    if (std::optional<RenderImage> kept = ReadKept(file, recipe_.width, recipe_.height)) return std::move(*kept);
    RenderImage drawn = Draw(recipe_);
    WriteKept(file, drawn);
    return drawn;
  }

  Recipe recipe_;
  std::string keptName_;
  mutable std::optional<MipChain> mips_;
};

}  // namespace

std::shared_ptr<const SpritePicture> ReadPicture(const Json& description, std::string_view source) {
  std::optional<Recipe> recipe = Read(description, source);
  if (!recipe) return nullptr;
  // Made before the recipe is moved from, since the name includes its size.
  std::string name = KeptName(description, *recipe);
  return std::make_shared<DrawnPicture>(std::move(*recipe), std::move(name));
}

// An empty path turns keeping off. Pictures that already have their pixels are unaffected, as the
// folder is looked up once, at their first drawing.
void KeepDrawnPicturesIn(std::filesystem::path folder) {
  std::lock_guard lock(KeptFolderMutex());
  KeptFolder() = std::move(folder);
}

const MipChain& MissingPictureMark() {
  // Built once, at the first call, and drawn directly without the kept folder. The recipe is put
  // together in code, so this mark needs no description that could fail to parse.
  static const MipChain mark = [] {
    Recipe r;
    r.width = r.height = 64;
    Layer back, frame, cross1, cross2;
    back.top = back.bottom = 0xFF2A0A2Au;
    frame.shape = eShape::Polygon;
    // A frame as one even-odd polygon: the outer square, then the inner one backwards.
    frame.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0.1f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.9f}, {0.9f, 0.1f}, {0.1f, 0.1f}};
    frame.top = frame.bottom = 0xFFFF00FFu;
    cross1.shape = cross2.shape = eShape::Polygon;
    // The two bars of the cross are thin four-cornered polygons along the diagonals, mirrored left
    // to right and inset to stay clear of the frame, which is 0.1 wide.
    cross1.points = {{0.18f, 0.26f}, {0.26f, 0.18f}, {0.82f, 0.74f}, {0.74f, 0.82f}};
    cross2.points = {{0.74f, 0.18f}, {0.82f, 0.26f}, {0.26f, 0.82f}, {0.18f, 0.74f}};
    cross1.top = cross1.bottom = cross2.top = cross2.bottom = 0xFFFF00FFu;
    r.layers = {back, frame, cross1, cross2};
    return MipChain(Draw(r));
  }();
  return mark;
}

}  // namespace engine::ui
