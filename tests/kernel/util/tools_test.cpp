/*
 * Checks colour conversions and distances, text arrays turned into numbers and enum values, and an
 * object turned by a drag. The colour tests feed one conversion into the next, hex text to
 * channels to XYZ to Lab, so a wrong early step also shows in the later ones. Expected values are
 * worked out by hand or from the formula's constants. The text array test switches the current
 * culture and puts it back at its end, because that setting outlives the test. The drag test
 * builds its own engine and scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kernel/util/StringArrayExtensions.h"
#include "kernel/util/Tools.h"
#include "platform/text/Culture.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zentaro::core {
namespace {

TEST(ToolsTest, HexColoursReadEachByteOverTwoFiftyFiveAndRoundTrip) {
  for (const char* text : {"#FF8000", "FF8000"}) {
    const engine::Color c = Tools::HexToRGB(text);
    EXPECT_FLOAT_EQ(c.r, 1.0f) << text;
    // 0x80 is 128, and 128 / 255 = 0.50196; 0.502 is rounded, hence the tolerance.
    EXPECT_NEAR(c.g, 0.502f, 1e-3f) << text;
    EXPECT_FLOAT_EQ(c.b, 0.0f) << text;
    EXPECT_FLOAT_EQ(c.a, 1.0f) << text;
  }
  // No "#" in these texts: the writer gives six bare digits, so a prefixed text would not come
  // back equal.
  for (const char* text : {"000000", "FFFFFF", "12AB7F", "FF8000", "0A0B0C"})
    EXPECT_EQ(Tools::ColorToHex(Tools::HexToRGB(text)), text);
  EXPECT_EQ(Tools::ColorToHex(Tools::HexToRGB("ff8000")), "FF8000") << "lower case reads, upper case writes";
  // 0.5 x 255 = 127.5 is written as 80 (128); cutting off the fraction would give 7F.
  EXPECT_EQ(Tools::ColorToHex(engine::Color{2.0f, -1.0f, 0.5f, 0.0f}), "FF0080") << "channels clamped, alpha left out";
}

TEST(ToolsTest, ATextThatIsNoColourReadsBlackInsteadOfGarbage) {
  // The last text has two good bytes before the bad one: they must not leak into the result as a
  // half-read colour.
  for (const char* text : {"", "#", "FF80", "GG8000", "#FF80ZZ"}) {
    const engine::Color c = Tools::HexToRGB(text);
    EXPECT_EQ(c, (engine::Color{0, 0, 0, 1})) << text;
  }
}

TEST(ToolsTest, TheChannelDistanceSumsWholeStepsAndIgnoresAlpha) {
  EXPECT_EQ(Tools::Distance(engine::Color{1, 0.5f, 0, 1}, engine::Color{1, 0.5f, 0, 0}), 0);
  EXPECT_EQ(Tools::Distance(engine::Color{1, 1, 1, 1}, engine::Color{0, 0, 0, 1}), 765);
  // 0.1 x 255 = 25.5 for each of two channels: whole parts only.
  EXPECT_EQ(Tools::Distance(engine::Color{0.1f, 0.3f, 0, 1}, engine::Color{0, 0.2f, 0, 1}), 50);
}

TEST(ToolsTest, LabValuesFollowTheSrgbCurveWithoutAReferenceWhite) {
  const engine::Vector3 white = Tools::RGBToXYZ(engine::Color{1, 1, 1, 1});
  EXPECT_NEAR(white.x, 95.05f, 0.01f);
  EXPECT_NEAR(white.y, 100.0f, 0.01f);
  EXPECT_NEAR(white.z, 108.9f, 0.01f);
  // Y of 100 has a cube root of 4.6416: L = 116 x 4.6416 - 16.
  EXPECT_NEAR(Tools::XYZToCIE_LAB(white).L, 522.43f, 0.05f);
  const engine::Vector3 dark = Tools::RGBToXYZ(engine::Color{0.04f, 0.04f, 0.04f, 1});
  // For a grey the Y weights add up to 1, so Y is the linearised channel times 100: 0.04 / 12.92 x
  // 100 = 0.3096.
  EXPECT_NEAR(dark.y, 0.04f / 12.92f * 100.0f, 1e-4f) << "the linear part below 0.04045";
  const Tools::CIE_LAB black = Tools::XYZToCIE_LAB(engine::Vector3{0, 0, 0});
  // 0.13793103 is 16 / 116, the curve's value at zero, so L comes out as 16 - 16 = 0.
  EXPECT_NEAR(black.L, 116.0f * 0.13793103f - 16.0f, 1e-4f);
  EXPECT_NEAR(black.A, 0.0f, 1e-5f);
}

TEST(ToolsTest, TheColourDifferenceIsZeroForOneColourAndGrowsWithTheGap) {
  const engine::Color orange = Tools::HexToRGB("FF8000");
  EXPECT_FLOAT_EQ(Tools::ColorDistance(orange, orange), 0.0f);
  const float near = Tools::ColorDistance(orange, Tools::HexToRGB("FF8800"));
  const float far = Tools::ColorDistance(orange, Tools::HexToRGB("0080FF"));
  EXPECT_GT(near, 0.0f);
  EXPECT_GT(far, near);
  // The weights follow the first colour's chroma, so the difference depends on the order.
  const float fromBlack = Tools::ColorDistance(engine::Color{0, 0, 0, 1}, engine::Color{1, 1, 1, 1});
  const float fromWhite = Tools::ColorDistance(engine::Color{1, 1, 1, 1}, engine::Color{0, 0, 0, 1});
  // A NaN compares unequal to everything, so it would pass the order check below; it is ruled out
  // first.
  EXPECT_FALSE(std::isnan(fromBlack));
  // With no reference white, the L gap from black to white is already about 522, not the usual
  // 100.
  EXPECT_GT(fromBlack, 500.0f);
  EXPECT_NE(fromBlack, fromWhite);
}

// Each text parses under the current culture; one that is no number reads 0 so the array keeps
// its length and the others their places.
TEST(StringArrayExtensionsTest, TextsParseUnderTheCurrentCultureElementByElement) {
  const engine::text::Culture& previous = engine::text::CurrentCulture();
  ASSERT_TRUE(engine::text::SetCurrentCulture("es-ES"));
  // Spaces around a number are accepted. "1,5" is a number in Spanish but not a whole one, so it
  // reads 0 rather than 1.
  EXPECT_EQ(StringArrayExtensions::ToIntegersArray({"12", "-3", " 7 ", "1,5", "x", ""}),
            (std::vector<int>{12, -3, 7, 0, 0, 0}));
  // In Spanish the comma marks decimals and the dot groups thousands. "2.5e" must read 0, not the
  // 2.5 it starts with.
  const std::vector<float> floats = StringArrayExtensions::ToFloatArray({"1,5", "1.234,25", "-0,5", "2.5e"});
  ASSERT_EQ(floats.size(), 4u);
  EXPECT_FLOAT_EQ(floats[0], 1.5f);
  EXPECT_FLOAT_EQ(floats[1], 1234.25f);
  EXPECT_FLOAT_EQ(floats[2], -0.5f);
  EXPECT_FLOAT_EQ(floats[3], 0.0f);
  ASSERT_TRUE(engine::text::SetCurrentCulture("en-US"));
  EXPECT_FLOAT_EQ(StringArrayExtensions::ToFloatArray({"1,234.25"})[0], 1234.25f);
  engine::text::SetCurrentCulture(previous);

  enum class eResult { NONE, SUCCESS, FAIL };
  constexpr EnumName<eResult> kNames[] = {{"NONE", eResult::NONE}, {"SUCCESS", eResult::SUCCESS}, {"FAIL", eResult::FAIL}};
  // "success" matches despite its case; "maybe" is not in the table and takes the fallback passed
  // in.
  EXPECT_EQ(StringArrayExtensions::ToEnum<eResult>({"success", "FAIL", "maybe"}, eResult::NONE, kNames),
            (std::vector<eResult>{eResult::SUCCESS, eResult::FAIL, eResult::NONE}));
}

// A sideways drag turns the target about its own up axis, against the drag: a target already
// tipped over turns about its tipped axis, not the world's.
TEST(RotateTargetByTouchTest, ADragTurnsTheTargetAboutItsOwnUpAxis) {
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Turning");
  engine::GameObject& target = scene.CreateObject("target");
  // Tipped by 90 degrees about z, the target's up axis lies along the world's x axis, so turning
  // about the wrong axis gives a different result.
  target.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 90));
  auto& rotate = scene.CreateObject("handle").AddComponent<RotateTargetByTouch>();
  rotate.target = &target;
  engine::ui::PointerEventData drag;
  // 90 across gives a turn of -90 degrees; the 40 along y must have no effect.
  drag.delta = {90.0f, 40.0f};
  rotate.OnDrag(drag);
  const engine::Vector3 up = target.GetTransform().Up();
  const engine::Vector3 tippedUp = engine::Quaternion::Euler(0, 0, 90) * engine::Vector3::Up();
  EXPECT_NEAR(engine::Vector3::Dot(up, tippedUp), 1.0f, 1e-4f) << "the own up axis stays where it was";
  // The up axis would also stay put if nothing had turned, so the forward axis proves the turn.
  const engine::Vector3 forward = target.GetTransform().Forward();
  // The turn is applied first and the tilt after it, which makes it a turn about the target's own
  // axis; the other order would turn about the world's.
  const engine::Vector3 expected = engine::Quaternion::Euler(0, 0, 90) *
                                   (engine::Quaternion::AngleAxis(-90, engine::Vector3::Up()) * engine::Vector3::Forward());
  EXPECT_NEAR(forward.x, expected.x, 1e-4f);
  EXPECT_NEAR(forward.y, expected.y, 1e-4f);
  EXPECT_NEAR(forward.z, expected.z, 1e-4f);
  rotate.target = nullptr;
  // Without a target a drag must do nothing; getting past this call is the check.
  rotate.OnDrag(drag);
}

TEST(ToolsTest, ABuiltGameHasNoEditorInputPrefix) { EXPECT_FALSE(Tools::IsEditorInputPrefixPressed()); }

}  // namespace
}  // namespace zentaro::core
