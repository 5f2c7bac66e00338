/*
 * Draws the canvas's pictures and texts through a Painter and answers the sizes that layout asks
 * for. A sprite is resolved by name where needed, then its pixels come from its picture or from a
 * cached file. Plain text is rendered as one image; styled text is parsed into runs, split into
 * pieces, placed on lines and drawn piece by piece. Glyphs are rendered white and tinted when
 * drawn, so one cached image serves every colour. The caches are static and unlocked, and text
 * images are handed out as pointers into them, to be used before the next text is asked for.
 */
#include "platform/canvas/Graphics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Pictures.h"
#include "platform/log/Log.h"
#include "platform/render/Shapes.h"
#include "platform/scene/GameObject.h"

namespace engine::ui {

namespace {

// File names are appended directly, so the closing slash is needed.
const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";
const char* const kIconFont = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

// Owns the font library and every font opened, for the life of the process. A font that fails to
// open is cached as null, so each size and style is tried once and not on every draw.
class Fonts {
 public:
  static Fonts& Instance() {
    static Fonts fonts;
    return fonts;
  }
  // Fonts have to be closed before TTF_Quit shuts the library down; null entries mark failed
  // opens.
  ~Fonts() {
    for (auto& [key, font] : fonts_)
      if (font) TTF_CloseFont(font);
    for (auto& [key, font] : iconFonts_)
      if (font) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
  }
  TTF_Font* Get(int size, bool bold, bool italic = false) {
    // Clamped before the key is built, so sizes 600 and 512 share one entry and zero or negative
    // sizes open at 1.
    size = std::clamp(size, 1, 512);
    auto key = std::make_tuple(size, bold, italic);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (Start()) {
      const char* file = italic ? (bold ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Oblique.ttf")
                                : (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
      const std::string path = std::string(kFontFolder) + file;
      font = TTF_OpenFont(path.c_str(), size);
      if (!font) Fail("can't open " + path + ": " + TTF_GetError());
    }
    fonts_[key] = font;
    return font;
  }
  TTF_Font* Icons(int size) {
    size = std::clamp(size, 1, 1024);
    auto it = iconFonts_.find(size);
    if (it != iconFonts_.end()) return it->second;
    TTF_Font* font = Start() ? TTF_OpenFont(kIconFont, size) : nullptr;
    // Has its own flag, so a missing icon font is reported once without silencing a later report
    // about the text fonts.
    if (!font && !iconFailed_) {
      Log::Error(std::string("#UI# No icon glyphs: can't open ") + kIconFont + ": " + TTF_GetError());
      iconFailed_ = true;
    }
    return iconFonts_[size] = font;
  }
  // Whole plain texts, by (text, size, bold, wrap width), filled and emptied by TextPixels.
  std::map<std::tuple<std::string, int, bool, int>, RenderImage> texts;
  // Pieces of styled texts, by (text, size, bold, italic).
  std::map<std::tuple<std::string, int, bool, bool>, RenderImage> pieces;

 private:
  // Starts the library on first need and tries just once. A font that can't be opened sets
  // `failed_` too, but by then `initialised_` is true, so the other fonts still load.
  bool Start() {
    if (!initialised_ && !failed_) {
      initialised_ = TTF_Init() == 0;
      if (!initialised_) Fail(std::string("can't start the font library: ") + TTF_GetError());
    }
    return initialised_;
  }
  // Logs the first failure alone; text is drawn every frame and would otherwise flood the log.
  void Fail(const std::string& why) {
    if (!failed_) Log::Error("#UI# No text: " + why);
    failed_ = true;
  }
  std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
  std::map<int, TTF_Font*> iconFonts_;
  bool initialised_ = false;
  bool failed_ = false;
  bool iconFailed_ = false;
};

// Copies the pixels out, so the caller still owns the surface and frees it. If the conversion to
// ARGB fails, the image comes back at the right size without the glyphs.
RenderImage FromSurface(SDL_Surface* surface) {
  RenderImage image = MakeImage(surface->w, surface->h);
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return image;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are stepped by pitch in bytes, since SDL may pad a row beyond width times four.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    std::copy(row, row + argb->w, image.pixels.begin() + static_cast<size_t>(y) * image.width);
  }
  SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  return image;
}

Color WithAlpha(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

}  // namespace

RectTransform* Graphic::Rect() const { return GetGameObject().GetComponent<RectTransform>(); }

// Gives a white glyph cropped to its visible pixels, or nothing when the font, the glyph or any
// ink is missing. It renders anew on each call.
std::optional<RenderImage> IconGlyphPixels(uint32_t codepoint, int pixelSize) {
  TTF_Font* font = Fonts::Instance().Icons(pixelSize);
  // Without the glyph test, a codepoint the font lacks would come out as the font's placeholder
  // shape.
  if (!font || !TTF_GlyphIsProvided32(font, codepoint)) return std::nullopt;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!surface) return std::nullopt;
  RenderImage full = FromSurface(surface);
  SDL_FreeSurface(surface);
  // The glyph's own ink, without the line's ascent and descent around it.
  int x0 = full.width, y0 = full.height, x1 = -1, y1 = -1;
  // Alpha is the top byte of a pixel; values up to 8 of 255 count as empty, so a faint fringe
  // doesn't widen the box.
  for (int y = 0; y < full.height; ++y)
    for (int x = 0; x < full.width; ++x)
      if ((full.pixels[static_cast<size_t>(y) * full.width + x] >> 24) > 8) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  // x1 is still -1 when no pixel passed the test, as with a blank glyph.
  if (x1 < x0) return std::nullopt;
  // Both bounds are inclusive: ink in columns 3 to 10 is 8 wide.
  RenderImage ink = MakeImage(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = 0; y < ink.height; ++y)
    std::copy_n(full.pixels.begin() + static_cast<size_t>(y + y0) * full.width + x0, ink.width,
                ink.pixels.begin() + static_cast<size_t>(y) * ink.width);
  return ink;
}

namespace {

// Answers of the sprite look-up, good for one generation. Names that found nothing are stored as
// null, so they aren't asked again until the generation changes.
struct NamedSprites {
  unsigned generation = 0;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> found;
};

// Decodes each file once. A failed load is remembered too, so a file that turns up later under the
// same path isn't noticed. Nothing is erased and map nodes don't move, so the pointers stay good.
const MipChain* FilePixels(const std::filesystem::path& path) {
  static std::map<std::filesystem::path, std::optional<MipChain>> cache;
  auto it = cache.find(path);
  if (it == cache.end()) {
    std::optional<RenderImage> image = LoadImageFile(path);
    it = cache.emplace(path, image ? std::optional<MipChain>(MipChain(std::move(*image))) : std::nullopt).first;
  }
  return it->second ? &*it->second : nullptr;
}

// What a sprite known only by name stands for, asked once per look-up.
const Sprite* Resolved(const Sprite& sprite) {
  if (!sprite.ByNameOnly()) return &sprite;
  static NamedSprites named;
  // Dropping the old answers also releases their sprites, so a pointer returned earlier must not
  // be kept across a change of generation.
  if (named.generation != SpriteLookupGeneration()) {
    named.found.clear();
    named.generation = SpriteLookupGeneration();
  }
  auto it = named.found.find(sprite.name);
  if (it == named.found.end()) it = named.found.emplace(sprite.name, LookUpSprite(sprite.name)).first;
  // A look-up answering with another bare name would only send us round again.
  return it->second && !it->second->ByNameOnly() ? it->second.get() : nullptr;
}

// One warning per name or path, as a missing sprite comes by here on every draw.
void ReportMissing(const Sprite& sprite) {
  static std::set<std::string, std::less<>> reported;
  const std::string& what = sprite.name.empty() ? sprite.path.string() : sprite.name;
  if (reported.insert(what).second) Log::Warning("#UI# Missing picture '" + what + "'");
}

}  // namespace

// A picture takes precedence over a file path. Null means the name is unresolved, there is no
// source, or the file failed to load; `width` and `height` are the size to be drawn, used to
// choose among the levels.
const RenderImage* SpritePixels(const Sprite& sprite, float width, float height) {
  const Sprite* found = Resolved(sprite);
  if (!found) return nullptr;
  if (found->picture) return found->picture->Pixels(width, height);
  const MipChain* file = found->path.empty() ? nullptr : FilePixels(found->path);
  return file ? &file->For(width, height) : nullptr;
}

bool SpriteSize(const Sprite& sprite, int& width, int& height) {
  const Sprite* found = Resolved(sprite);
  if (!found) return false;
  // A picture knows its size, so no pixels have to be produced to answer.
  if (found->picture) return found->picture->Size(width, height);
  const RenderImage* full = SpritePixels(*found);
  if (!full) return false;
  width = full->width;
  height = full->height;
  return true;
}

// A wrap width of 0 breaks at newlines only. Failures return null and aren't cached. The pointer
// leads into the cache, which is emptied when a new text finds more than 512 entries there, so use
// it before asking for another.
const RenderImage* TextPixels(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
  if (text.empty()) return nullptr;
  Fonts& fonts = Fonts::Instance();
  auto key = std::make_tuple(text, pixelSize, bold, std::max(wrapWidth, 0));
  auto it = fonts.texts.find(key);
  if (it != fonts.texts.end()) return &it->second;
  TTF_Font* font = fonts.Get(pixelSize, bold);
  if (!font) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(wrapWidth, 0)));
  if (!surface) return nullptr;
  // Labels that count down change every second: keep the cache from growing without end.
  if (fonts.texts.size() > 512) fonts.texts.clear();
  // Stored after any clearing, so the image just made survives it.
  auto& image = fonts.texts[key] = FromSurface(surface);
  SDL_FreeSurface(surface);
  return &image;
}

// Measures a single line without rendering or caching it; an empty text or a missing font gives
// zero by zero.
Vector2 MeasureText(const std::string& text, int pixelSize, bool bold) {
  TTF_Font* font = Fonts::Instance().Get(pixelSize, bold);
  int w = 0, h = 0;
  if (font && !text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Image::SetNativeSize() {
  RectTransform* rect = Rect();
  int width = 0, height = 0;
  if (!rect || !sprite || !SpriteSize(*sprite, width, height)) return;
  rect->anchorMax = rect->anchorMin;
  rect->sizeDelta = {static_cast<float>(width), static_cast<float>(height)};
}

// Without pixels (a plain colour panel, a card's backdrop) it has no size of its own to ask
// for, and lays out at the size the scene gave it.
float Image::PreferredWidth() const {
  int width = 0, height = 0;
  return sprite && SpriteSize(*sprite, width, height) ? static_cast<float>(width) : -1.0f;
}

float Image::PreferredHeight() const {
  int width = 0, height = 0;
  return sprite && SpriteSize(*sprite, width, height) ? static_cast<float>(height) : -1.0f;
}

// First fits the box to the picture's proportions, then cuts it by the fill, then chooses what to
// paint. The fill has to come second, so that it takes its share of the fitted box and not of the
// empty margins.
void Image::Draw(Painter& painter, const PixelRect& r, float alpha) const {
  float x0 = static_cast<float>(r.x0), y0 = static_cast<float>(r.y0), x1 = static_cast<float>(r.x1),
        y1 = static_cast<float>(r.y1);
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  const RenderImage* pixels = sprite ? SpritePixels(*sprite) : nullptr;
  if (pixels && preserveAspect && pixels->width > 0 && pixels->height > 0) {
    const float aspect = static_cast<float>(pixels->width) / pixels->height;
    const float w = x1 - x0, h = y1 - y0;
    // A 200 by 100 picture in a 300 by 100 box: 3 is wider than 2, so it is drawn 200 wide from x
    // 50 to 250. In a 200 by 200 box the other branch makes it 100 high, from y 50 to 150.
    if (w / std::max(h, 1e-3f) > aspect) {
      const float nw = h * aspect;
      x0 += (w - nw) * 0.5f;
      x1 = x0 + nw;
    } else {
      const float nh = w / aspect;
      y0 += (h - nh) * 0.5f;
      y1 = y0 + nh;
    }
  }
  if (type == eImageType::Filled) {
    // Box and texture range are cut by the same share, so the picture is uncovered and not
    // squeezed. With fill 0.25 on a box from 0 to 200, origin 0 draws 0 to 50 with u 0 to 0.25;
    // the other origin draws 150 to 200 with u 0.75 to 1.
    const float fill = math::Clamp01(fillAmount);
    if (fillMethod == eFillMethod::Horizontal) {
      if (fillOrigin == 0) {
        x1 = x0 + (x1 - x0) * fill;
        u1 = fill;
      } else {
        x0 = x1 - (x1 - x0) * fill;
        u0 = 1.0f - fill;
      }
    } else if (fillOrigin == 0) {  // from the bottom; image rows run from the top
      // With fill 0.25 on a box from 0 to 100 this leaves y 75 to 100 and v 0.75 to 1, the bottom
      // quarter.
      y0 = y1 - (y1 - y0) * fill;
      v0 = 1.0f - fill;
    } else {
      y1 = y0 + (y1 - y0) * fill;
      v1 = fill;
    }
  }
  // Dividing by the texture range gives back the unfilled size: a bar 100 wide at half fill is
  // drawn 50 wide, and 50 / 0.5 is 100. The level thus stays the same while the bar fills; the
  // lower limit avoids dividing by zero when it is empty.
  if (pixels) {
    // The level nearest the size drawn, so small icons keep their lines.
    const RenderImage* level = SpritePixels(*sprite, (x1 - x0) / std::max(u1 - u0, 1e-3f), (y1 - y0) / std::max(v1 - v0, 1e-3f));
    painter.DrawImage(level ? *level : *pixels, x0, y0, x1, y1, WithAlpha(color, alpha), u0, v0, u1, v1);
  } else if (sprite && sprite->ByNameOnly() && !HasSpriteLookup()) {
    // Nothing to ask yet (the asset chain starts a frame after the first scene loads).
  } else if (sprite) {
    // Named but not there: a mark anyone can see, never a plain box.
    ReportMissing(*sprite);
    // Ignores the image's own colour and takes just the alpha passed in, so a dark or transparent
    // tint can't hide the mark.
    const MipChain& mark = MissingPictureMark();
    painter.DrawImage(mark.For(x1 - x0, y1 - y0), x0, y0, x1, y1, Color{1, 1, 1, alpha}, u0, v0, u1, v1);
  } else {
    painter.FillRect(x0, y0, x1, y1, ToArgb(WithAlpha(color, alpha)));
  }
}

void RawImage::Draw(Painter& painter, const PixelRect& r, float alpha) const {
  // Draws nothing without a texture, unlike Image, which fills its box with its colour when it has
  // no sprite.
  if (!texture) return;
  painter.DrawImage(texture->Image(), static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.x1),
                    static_cast<float>(r.y1), WithAlpha(color, alpha));
}

namespace {

// The cast matters: isxdigit is undefined for the negative values a signed char takes on non-ASCII
// bytes.
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
bool ParseTagColor(std::string_view hex, Color& out) {
  if (hex.empty() || hex[0] != '#') return false;
  hex.remove_prefix(1);
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
  // Checked up front because `digit` below takes any non-decimal character for a letter from a to
  // f.
  if (!std::all_of(hex.begin(), hex.end(), IsHexDigit)) return false;
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10; };
  // Alpha starts at 1, so the forms without it come out opaque.
  float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  const bool shortForm = hex.size() <= 4;
  const size_t count = shortForm ? hex.size() : hex.size() / 2;
  for (size_t i = 0; i < count; ++i) {
    // Times 17 doubles a hex digit: #F80 reads as FF, 88, 00, that is 255, 136, 0.
    const int v = shortForm ? digit(hex[i]) * 17 : digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]);
    parts[i] = static_cast<float>(v) / 255.0f;
  }
  out = Color{parts[0], parts[1], parts[2], parts[3]};
  return true;
}

// Reads the length from the lead byte: 0xC3 gives 2, 0xE2 gives 3. A stray continuation byte
// counts as 1, so loops stepping by this always advance.
size_t Utf8Length(unsigned char lead) { return lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1; }

// The first `letters` UTF-8 letters of a text.
std::string_view LetterPrefix(std::string_view text, int letters) {
  // `at` can pass the end when the text stops in mid-letter, hence the limit on the cut.
  size_t at = 0;
  for (int n = 0; n < letters && at < text.size(); ++n) at += Utf8Length(static_cast<unsigned char>(text[at]));
  return text.substr(0, std::min(at, text.size()));
}

// The styled counterpart of TextPixels, one unwrapped piece at a time. The same rule holds for the
// pointer: a later miss may empty the cache.
const RenderImage* PiecePixels(const std::string& text, int pixelSize, bool bold, bool italic) {
  if (text.empty()) return nullptr;
  Fonts& fonts = Fonts::Instance();
  auto key = std::make_tuple(text, pixelSize, bold, italic);
  auto it = fonts.pieces.find(key);
  if (it != fonts.pieces.end()) return &it->second;
  TTF_Font* font = fonts.Get(pixelSize, bold, italic);
  if (!font) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  if (fonts.pieces.size() > 2048) fonts.pieces.clear();
  auto& image = fonts.pieces[key] = FromSurface(surface);
  SDL_FreeSurface(surface);
  return &image;
}

// A word, a run of blanks or a line break in one style, placed on its line.
struct Piece {
  std::string text;
  // Points into the vector of runs given to SplitPieces, which must outlive the pieces and not be
  // resized.
  const RichRun* style = nullptr;
  // Blanks and line breaks count as letters too, which the gradual reveal in DrawStyled depends
  // on.
  int letters = 0;
  float width = 0.0f;
  bool blank = false;
  bool lineBreak = false;
  int line = 0;
  float x = 0.0f;
};

// "Go on\nnow" becomes "Go", " ", "on", a break and "now". A change of style also ends a piece, so
// a word that is half bold is two pieces with no blank between them.
std::vector<Piece> SplitPieces(const std::vector<RichRun>& runs) {
  std::vector<Piece> pieces;
  for (const RichRun& run : runs) {
    for (size_t i = 0; i < run.text.size();) {
      Piece piece;
      piece.style = &run;
      const char c = run.text[i];
      if (c == '\n') {
        piece.lineBreak = true;
        piece.text = "\n";
        ++i;
      } else {
        piece.blank = c == ' ';
        // The character at `i` always meets the loop's condition, so a piece is never empty and
        // `i` moves on.
        size_t end = i;
        while (end < run.text.size() && run.text[end] != '\n' && (run.text[end] == ' ') == piece.blank) ++end;
        piece.text = run.text.substr(i, end - i);
        i = end;
      }
      piece.letters = CountLetters(piece.text);
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

}  // namespace

// Steps exactly as LetterPrefix does, so a count from here can be used there as a limit. A
// combining mark counts as a letter of its own.
int CountLetters(std::string_view text) {
  int letters = 0;
  for (size_t at = 0; at < text.size(); at += Utf8Length(static_cast<unsigned char>(text[at]))) ++letters;
  return letters;
}

// Open bold and italic tags are counted and colours are stacked, so nested tags end one level at a
// time. "a<b>b<color=#F00>c</color></b>" gives "a", bold "b" and bold red "c".
std::vector<RichRun> ParseRichText(std::string_view text) {
  std::vector<RichRun> runs;
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  auto style = [&] {
    RichRun run;
    run.bold = bold > 0;
    run.italic = italic > 0;
    run.hasColor = !colors.empty();
    if (run.hasColor) run.color = colors.back();
    return run;
  };
  RichRun current = style();
  // Call it after the counters or the stack have changed: it closes the run in the old style and
  // opens one in the new. Empty runs are dropped.
  auto restyle = [&] {
    if (!current.text.empty()) runs.push_back(std::move(current));
    current = style();
  };
  for (size_t i = 0; i < text.size();) {
    // A '<' with no '>' after it is plain text.
    const size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
    if (close != std::string_view::npos) {
      const std::string_view tag = text.substr(i + 1, close - i - 1);
      Color color;
      // A closing tag with nothing open still counts as known: it vanishes from the text and
      // changes no style.
      bool known = true;
      if (tag == "b") ++bold;
      else if (tag == "/b") bold = std::max(0, bold - 1);
      else if (tag == "i") ++italic;
      else if (tag == "/i") italic = std::max(0, italic - 1);
      else if (tag.substr(0, 6) == "color=" && ParseTagColor(tag.substr(6), color)) colors.push_back(color);
      else if (tag == "/color") { if (!colors.empty()) colors.pop_back(); }
      else known = false;
      if (known) {
        restyle();
        i = close + 1;
        continue;
      }
    }
    // Of an unknown tag just the '<' is taken here, and parsing goes on right after it. In "<x<b>"
    // the "<x" stays as text and the <b> still works.
    current.text += text[i++];
  }
  if (!current.text.empty()) runs.push_back(std::move(current));
  return runs;
}

namespace {

// A styled text laid out for a width: its pieces placed on their lines.
struct StyledLayout {
  std::vector<RichRun> runs;
  std::vector<Piece> pieces;
  // One entry per line and never empty, so even an empty text is one line high.
  std::vector<float> lineWidths;
  float lineHeight = 0.0f;
};

// Fills lines greedily from left to right and gives each piece its line and x. Fails only when the
// base font can't be had. DrawStyled and DrawnSize both use it, which keeps drawing and measuring
// in step.
bool LayOutStyled(const Text& t, float wrapWidth, StyledLayout& out) {
  if (t.richText) {
    out.runs = ParseRichText(t.text);
  } else {
    out.runs.emplace_back();
    out.runs.back().text = t.text;
  }
  for (RichRun& run : out.runs) run.bold = run.bold || t.bold;
  // The runs must be final in number by now, as the pieces keep pointers to them.
  out.pieces = SplitPieces(out.runs);
  Fonts& fonts = Fonts::Instance();
  TTF_Font* plain = fonts.Get(t.fontSize, t.bold);
  if (!plain) return false;
  // One height, from the text's base font, serves all lines whatever styles they hold.
  out.lineHeight = static_cast<float>(TTF_FontLineSkip(plain));
  std::vector<Piece>& pieces = out.pieces;
  std::vector<float>& lineWidths = out.lineWidths;
  lineWidths.assign(1, 0.0f);
  // A word (the pieces between blanks) moves to the next line when it does not fit; blanks at
  // the start of a line take no room.
  for (size_t i = 0; i < pieces.size(); ++i) {
    Piece& p = pieces[i];
    if (p.lineBreak) {
      // The break belongs to the line it ends. A text ending in a newline therefore has an empty
      // last line, which counts towards the height.
      p.line = static_cast<int>(lineWidths.size()) - 1;
      p.x = lineWidths.back();
      lineWidths.push_back(0.0f);
      continue;
    }
    int w = 0, h = 0;
    if (TTF_Font* font = fonts.Get(t.fontSize, p.style->bold, p.style->italic)) TTF_SizeUTF8(font, p.text.c_str(), &w, &h);
    p.width = static_cast<float>(w);
    if (p.blank && lineWidths.back() == 0.0f) p.width = 0.0f;
    // The first piece of a word measures the whole word across its styles, so a half-bold word
    // moves as one; its later pieces skip this and follow on.
    if (!p.blank && (i == 0 || pieces[i - 1].blank || pieces[i - 1].lineBreak)) {
      float word = 0.0f;
      for (size_t j = i; j < pieces.size() && !pieces[j].blank && !pieces[j].lineBreak; ++j) {
        int ww = 0, wh = 0;
        if (TTF_Font* font = fonts.Get(t.fontSize, pieces[j].style->bold, pieces[j].style->italic))
          TTF_SizeUTF8(font, pieces[j].text.c_str(), &ww, &wh);
        word += static_cast<float>(ww);
      }
      // At width 100, with the line at 70 including a blank of 5, a word of 20 + 25 would reach
      // 115: it moves down and the old line shrinks to 65, so centring ignores the blank. A word
      // too wide for any line stays on an empty one and runs over.
      if (lineWidths.back() > 0.0f && lineWidths.back() + word > wrapWidth) {
        // The blank that ended the last line takes no room.
        if (i > 0 && pieces[i - 1].blank) lineWidths.back() -= pieces[i - 1].width;
        lineWidths.push_back(0.0f);
      }
    }
    p.line = static_cast<int>(lineWidths.size()) - 1;
    p.x = lineWidths.back();
    lineWidths.back() += p.width;
  }
  return true;
}

}  // namespace

// Lays out the whole text even when part of it is hidden, so words don't shift or change lines as
// more letters appear.
void Text::DrawStyled(Painter& painter, const PixelRect& r, float alpha) const {
  StyledLayout layout;
  if (!LayOutStyled(*this, wrap ? static_cast<float>(r.x1 - r.x0) : 1e9f, layout)) return;
  const std::vector<Piece>& pieces = layout.pieces;
  const std::vector<float>& lineWidths = layout.lineWidths;
  const float lineHeight = layout.lineHeight;
  // The alignment values are read as a three by three grid, row by row: 5 is column 2, row 1, so
  // right and middle. The order of the enum must keep to this.
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float height = lineHeight * static_cast<float>(lineWidths.size());
  const float top = row == 0 ? r.y0 : row == 1 ? (r.y0 + r.y1 - height) * 0.5f : r.y1 - height;
  int budget = maxVisibleCharacters < 0 ? std::numeric_limits<int>::max() : maxVisibleCharacters;
  for (const Piece& p : pieces) {
    if (budget <= 0) break;
    // With a limit of 4, "Go on" spends 2 on "Go" and 1 on the blank, leaving 1, so "o" is drawn
    // next.
    const int shown = std::min(budget, p.letters);
    budget -= p.letters;
    if (p.lineBreak || p.blank) continue;
    const std::string part(shown < p.letters ? LetterPrefix(p.text, shown) : std::string_view(p.text));
    const RenderImage* pixels = PiecePixels(part, fontSize, p.style->bold, p.style->italic);
    if (!pixels) continue;
    const float lineWidth = lineWidths[static_cast<size_t>(p.line)];
    const float left = column == 0 ? r.x0 : column == 1 ? (r.x0 + r.x1 - lineWidth) * 0.5f : r.x1 - lineWidth;
    // Whole-pixel corners together with the image's own size draw the glyphs one to one, without
    // resampling.
    const float x = std::round(left + p.x), y = std::round(top + lineHeight * static_cast<float>(p.line));
    Color tint = color;
    // A colour tag replaces the text's colour, but the alphas multiply, so fading the text fades
    // its tagged parts as well: 0.5 and 0.5 give 0.25.
    if (p.style->hasColor) tint = Color{p.style->color.r, p.style->color.g, p.style->color.b, p.style->color.a * color.a};
    painter.DrawImage(*pixels, x, y, x + static_cast<float>(pixels->width), y + static_cast<float>(pixels->height),
                      WithAlpha(tint, alpha));
  }
}

void Text::Draw(Painter& painter, const PixelRect& r, float alpha) const {
  // A letter limit sends even plain text down the styled path, since a single rendered image can't
  // be cut by letters.
  if (richText || maxVisibleCharacters >= 0) {
    DrawStyled(painter, r, alpha);
    return;
  }
  const RenderImage* pixels = TextPixels(text, fontSize, bold, wrap ? r.x1 - r.x0 : 0);
  if (!pixels) return;
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float w = static_cast<float>(pixels->width), h = static_cast<float>(pixels->height);
  const float x = column == 0 ? r.x0 : column == 1 ? (r.x0 + r.x1 - w) * 0.5f : r.x1 - w;
  // The block is aligned as one image here, whereas DrawStyled places each line by its own width.
  const float y = row == 0 ? r.y0 : row == 1 ? (r.y0 + r.y1 - h) * 0.5f : r.y1 - h;
  painter.DrawImage(*pixels, std::round(x), std::round(y), std::round(x) + w, std::round(y) + h,
                    WithAlpha(color, alpha));
}

// Takes the same branch as Draw, so both have to change together. The size is that of the full
// text, also while letters are still hidden.
Vector2 Text::DrawnSize(float width) const {
  if (richText || maxVisibleCharacters >= 0) {
    StyledLayout layout;
    if (!LayOutStyled(*this, wrap ? width : 1e9f, layout)) return {};
    float widest = 0.0f;
    for (float w : layout.lineWidths) widest = std::max(widest, w);
    return {widest, layout.lineHeight * static_cast<float>(layout.lineWidths.size())};
  }
  const RenderImage* pixels = TextPixels(text, fontSize, bold, wrap ? static_cast<int>(width) : 0);
  return pixels ? Vector2{static_cast<float>(pixels->width), static_cast<float>(pixels->height)} : Vector2{};
}

float Text::PreferredWidth() const { return MeasureText(text, fontSize, bold).x; }
float Text::PreferredHeight() const {
  const RenderImage* pixels = TextPixels(text, fontSize, bold, 0);
  // An empty text has no image, so a sample with a capital and a descender stands in and an empty
  // label keeps the height of one line.
  return pixels ? static_cast<float>(pixels->height) : MeasureText("Ag", fontSize, bold).y;
}

}  // namespace engine::ui
