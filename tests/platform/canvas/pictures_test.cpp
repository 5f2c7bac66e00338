/*
 * Turns JSON descriptions into pictures through ReadPicture and checks the pixels, sizes and log
 * lines that come back. The pixel checks go through the small helpers below, which read a colour
 * as one number, 0xAARRGGBB. The folder for kept pictures is state shared by the whole picture
 * code, so the test that sets it also sets it back at its end. Refused descriptions are expected
 * to give a null picture and a log line with the reason.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/canvas/Pictures.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/render/Painter.h"
#include "tests/support/TempDir.h"

namespace engine::ui {
namespace {

using Json = nlohmann::ordered_json;

// Rows follow each other without gaps, so (3, 2) in a picture 8 wide is index 2 * 8 + 3 = 19.
// Nothing checks the range: x and y must lie inside the picture.
uint32_t At(const RenderImage& image, int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; }
int Red(uint32_t p) { return (p >> 16) & 0xFF; }
int Blue(uint32_t p) { return p & 0xFF; }
int Alpha(uint32_t p) { return p >> 24; }

TEST(Pictures, AnIconIsItsPlateWithTheGlyphOverIt) {
  auto picture = ReadPicture(Json::parse(R"({"size": 64, "plate": "circle", "plateColor": "#FF0000",
                                             "glyph": "e227", "color": "#0000FF"})"),
                             "money");
  ASSERT_NE(picture, nullptr);
  const RenderImage* pixels = picture->Pixels();
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(pixels->width, 64);
  ASSERT_EQ(pixels->height, 64);
  // Outside the round plate the picture is clear; inside its rim it is red.
  EXPECT_EQ(Alpha(At(*pixels, 0, 0)), 0);
  EXPECT_EQ(Alpha(At(*pixels, 63, 0)), 0);
  // This point is on the vertical middle line, 24 pixels off the centre: inside the plate but
  // clear of the glyph, hence the low blue.
  EXPECT_GT(Red(At(*pixels, 32, 8)), 200);
  EXPECT_LT(Blue(At(*pixels, 32, 8)), 60);
  // The glyph, drawn from the icon font, covers part of the middle in its own colour.
  int glyph = 0;
  // Each comparison adds 0 or 1. A half-covered edge pixel, about 128 red and 128 blue, isn't
  // counted, so the sum holds only pixels that are mostly glyph.
  for (uint32_t p : pixels->pixels) glyph += Blue(p) > 160 && Red(p) < 100;
  EXPECT_GT(glyph, 40) << "no glyph: is fonts-material-design-icons-iconfont installed?";
}

TEST(Pictures, LayersFollowTheirBoxesAndGradients) {
  auto picture = ReadPicture(Json::parse(R"({"size": [40, 20], "layers": [
      {"shape": "rect", "color": "#FF0000", "color2": "#0000FF"},
      {"shape": "rect", "box": [0.5, 0, 1, 1], "color": "#00FF00"}]})"),
                             "band");
  ASSERT_NE(picture, nullptr);
  const RenderImage& p = *picture->Pixels();
  // The first layer has no box and fills the picture; the second covers x from 0.5 * 40 = 20 on.
  // Column 5 therefore shows the bare gradient, which runs down the rows from red to blue.
  EXPECT_GT(Red(At(p, 5, 0)), 220);
  EXPECT_GT(Blue(At(p, 5, 19)), 220);
  EXPECT_EQ(At(p, 30, 10), 0xFF00FF00u);
}

TEST(Pictures, ASmallDrawingUsesAHalvedLevel) {
  auto picture = ReadPicture(Json::parse(R"({"size": 96, "plate": "round", "plateColor": "#336699"})"), "plate");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Pixels()->width, 96);
  // The level taken is the smallest halving still as large as the drawing: 96 halves to 48 for 40,
  // and to 24 for 20. A drawing larger than the picture gets the full 96.
  EXPECT_EQ(picture->Pixels(40, 40)->width, 48);
  EXPECT_EQ(picture->Pixels(20, 20)->width, 24);
  EXPECT_EQ(picture->Pixels(200, 200)->width, 96);
}

// Laying a picture out asks its size, which a drawn picture knows from its description.
TEST(Pictures, ADrawnPictureTellsTheSizeItsPixelsHave) {
  for (const char* description : {R"({"size": [40, 20], "plate": "square"})", R"({"size": 33, "plate": "circle"})",
                                  R"({"plate": "round"})"}) {
    auto picture = ReadPicture(Json::parse(description), "sized");
    ASSERT_NE(picture, nullptr) << description;
    int width = 0, height = 0;
    // Size is asked before Pixels, so the answer can't come from pixels this picture has already
    // handed out. The last description names no size, which checks that both calls agree on the
    // default.
    ASSERT_TRUE(picture->Size(width, height)) << description;
    EXPECT_EQ(width, picture->Pixels()->width) << description;
    EXPECT_EQ(height, picture->Pixels()->height) << description;
  }
}

// A kept picture is read back at the next start in place of a drawing: a kept file that says
// otherwise than the drawing is what the picture shows, and one cut short is drawn again.
TEST(Pictures, ADrawnPictureIsKeptAndReadBackInsteadOfDrawnAgain) {
  vexmoor_testing::TempDir folder;
  KeepDrawnPicturesIn(folder.Path());
  const Json description = Json::parse(R"({"size": [8, 4], "layers": [{"color": "#FF0000"}]})");
  // A copy, so the first drawing stays at hand for comparison whatever becomes of the picture it
  // came from.
  const RenderImage drawn = *ReadPicture(description, "kept")->Pixels();
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u) << "the drawing is kept, and no temporary file is left";
  std::string bytes;
  ASSERT_TRUE(ReadFile(files[0], bytes));

  std::string blue = bytes;
  // The pixels are the file's last bytes: 8 * 4 pixels of 4 bytes are 128 of its 144, so the loop
  // starts at 16 and leaves the header as it was. In little-endian order FF 00 00 FF reads as
  // 0xFF0000FF, opaque blue.
  for (size_t i = blue.size() - drawn.pixels.size() * 4; i < blue.size(); i += 4) std::memcpy(&blue[i], "\xFF\0\0\xFF", 4);
  ASSERT_TRUE(AtomicWriteFile(files[0], blue));
  EXPECT_EQ(At(*ReadPicture(description, "kept")->Pixels(), 3, 2), 0xFF0000FFu) << "read back, not drawn";

  // One pixel is missing from the end, 140 bytes in place of 144.
  ASSERT_TRUE(AtomicWriteFile(files[0], bytes.substr(0, bytes.size() - 4)));
  EXPECT_EQ(ReadPicture(description, "kept")->Pixels()->pixels, drawn.pixels) << "a short file is drawn again";
  ASSERT_TRUE(ReadFile(files[0], bytes));
  EXPECT_EQ(bytes.size(), 16 + drawn.pixels.size() * 4) << "and kept whole";
  KeepDrawnPicturesIn({});
}

TEST(Pictures, AMalformedDescriptionDrawsNothingAndSaysWhy) {
  // Every text is valid JSON, so the parser accepts it and the refusal comes from ReadPicture. The
  // code point 110000 is one past 10FFFF, the last in Unicode.
  const struct {
    const char* description;
    const char* why;
  } cases[] = {
      {R"({"plate": "blob", "glyph": "e227"})", "unknown plate 'blob'"},
      {R"({"glyph": "money"})", "'glyph' is not a code point"},
      {R"({"glyph": "110000"})", "'glyph' is not a code point"},
      {R"({"size": 0, "plate": "circle"})", "'size' is outside"},
      {R"({"plate": "circle", "plateColor": "red"})", "'plateColor' is not #RRGGBB"},
      {R"({"layers": [{"shape": "polygon", "points": [[0, 0], [1, 1]]}]})", "a polygon needs three points or more"},
      {R"({"layers": [{"shape": "star"}]})", "unknown shape 'star'"},
      {R"({"layers": [{"shape": "glyph"}]})", "a glyph layer names no glyph"},
      {R"({"layers": [{"box": [0, 0, 1]}]})", "'box' is not four numbers"},
      {R"({"layers": 3})", "'layers' is not a list"},
      {R"({})", "it draws nothing"},
      {R"([1, 2])", "not an object"},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so a line logged for an earlier one can't satisfy this check.
    LogCapture log;
    EXPECT_EQ(ReadPicture(Json::parse(c.description), "bad.json"), nullptr) << c.description;
    EXPECT_TRUE(log.Contains(std::string("#UI# The picture bad.json can't be drawn: ") + c.why))
        << c.description;
  }
}

TEST(Pictures, TheMissingMarkIsNeitherClearNorWhite) {
  const RenderImage& mark = MissingPictureMark().Full();
  int magenta = 0, white = 0, clear = 0;
  for (uint32_t p : mark.pixels) {
    magenta += Red(p) > 200 && Blue(p) > 200 && ((p >> 8) & 0xFF) < 60;
    // The mask drops the alpha byte, so white counts at any opacity.
    white += (p & 0xFFFFFFu) == 0xFFFFFFu;
    clear += Alpha(p) < 255;
  }
  EXPECT_GT(magenta, static_cast<int>(mark.pixels.size()) / 5);
  EXPECT_EQ(white, 0);
  EXPECT_EQ(clear, 0);
}

}  // namespace
}  // namespace engine::ui
