/*
 * Draws small scenes into memory and checks single pixels or pixel counts of the result. The first
 * tests cover the painter, PNG files and renderers read from scene data; the rest build a scene,
 * render it to a 320 by 200 image and, where a position matters, project a world point through the
 * same camera to find the pixel to read. Colours are 32-bit values with alpha in the top byte,
 * then red, green and blue. WorldView::Default, ShaderGlobals and DebugLines are shared between
 * tests, so a test that changes them puts them back before it ends.
 */
#include "platform/render/WorldView.h"

#include <gtest/gtest.h>

#include "platform/scene/Layers.h"

#include <algorithm>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Camera.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Backends.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Painter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Pixels are stored row by row, so in an image 8 wide the point (1, 2) is index 17. There is no
// bounds check: the caller must pass a point inside the image.
uint32_t At(const RenderImage& image, int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; }

TEST(Painter, ShapesCoverThePixelsWhoseCentresTheyHoldInsideTheClip) {
  RenderImage image = MakeImage(8, 8, 0xFF000000u);
  Painter painter(image);
  painter.FillRect(1.4f, 1.6f, 3.5f, 3.0f, 0xFFFF0000u);
  // Centres 1.5 and 2.5 are inside x 1.4..3.5; 3.5 is not (half-open). Rows: centre 2.5 only.
  EXPECT_EQ(At(image, 1, 2), 0xFFFF0000u);
  EXPECT_EQ(At(image, 2, 2), 0xFFFF0000u);
  EXPECT_EQ(At(image, 3, 2), 0xFF000000u);
  EXPECT_EQ(At(image, 1, 1), 0xFF000000u);
  // The clip is half-open like the rectangles: 4 to 6 lets columns and rows 4 and 5 through. The
  // polygon covers the whole image, so the clip alone decides what stays black.
  painter.PushClip({4, 4, 6, 6});
  painter.FillPolygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}}, 0xFF00FF00u);
  painter.PopClip();
  EXPECT_EQ(At(image, 5, 5), 0xFF00FF00u);
  EXPECT_EQ(At(image, 6, 5), 0xFF000000u);
  EXPECT_EQ(At(image, 3, 4), 0xFF000000u);
}

TEST(Painter, HalfTransparentColoursBlendOverWhatIsThere) {
  // White at alpha 0x80 over black gives 255 * 128 / 255 = 128, which is 0x80 in each colour
  // channel. The mask leaves the resulting alpha out of the comparison.
  EXPECT_EQ(BlendOver(0xFF000000u, 0x80FFFFFFu) & 0x00FFFFFFu, 0x00808080u);
  EXPECT_EQ(BlendOver(0xFF102030u, 0x00FFFFFFu), 0xFF102030u);
  // Over nothing the colour keeps its own alpha.
  EXPECT_EQ(BlendOver(0x00000000u, 0x80FF0000u), 0x80FF0000u);
}

TEST(Painter, ImagesStretchAndCropByFractions) {
  RenderImage source = MakeImage(2, 1);
  source.pixels = {0xFFFF0000u, 0xFF0000FFu};
  RenderImage image = MakeImage(4, 2, 0xFF000000u);
  Painter painter(image);
  // Two source pixels stretched over four columns fill two columns each: 0 and 1 red, 2 and 3
  // blue.
  painter.DrawImage(source, 0, 0, 4, 2, Color{});
  EXPECT_EQ(At(image, 1, 1), 0xFFFF0000u);
  EXPECT_EQ(At(image, 2, 0), 0xFF0000FFu);
  // Only the left half of the source, over the whole image.
  painter.DrawImage(source, 0, 0, 4, 2, Color{1, 1, 1, 1}, 0.0f, 0.0f, 0.5f, 1.0f);
  EXPECT_EQ(At(image, 3, 1), 0xFFFF0000u);
}

TEST(Painter, PngRoundTripKeepsEveryPixelAndBadPathsFail) {
  vexmoor_testing::TempDir dir;
  RenderImage image = MakeImage(3, 2, 0xFF112233u);
  // One half-transparent pixel, at (1, 1), shows that alpha survives the file and that the colour
  // beneath it is not scaled by it.
  image.pixels[4] = 0x80FFEE00u;
  ASSERT_TRUE(SavePng(image, dir / "a.png"));
  auto back = LoadImageFile(dir / "a.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->pixels, image.pixels);
  // Saving does not create folders, and an image without pixels is refused as well; both are
  // reported through the return value.
  EXPECT_FALSE(SavePng(image, dir / "no" / "such" / "folder.png"));
  EXPECT_FALSE(LoadImageFile(dir / "missing.png"));
  EXPECT_FALSE(SavePng(RenderImage{}, dir / "empty.png"));
}

TEST(RenderComponents, SceneFilesGiveRenderersColourMeshAndSize) {
  Engine engine;
  RegisterRenderComponents(engine.Components());
  std::vector<std::string> errors;
  // Keeps just messages of Error and above, so that the two bad fields of object b can be counted
  // and read in order below.
  int sink = Log::AddSink([&](eLogLevel level, std::string_view text) {
    if (level >= eLogLevel::Error) errors.emplace_back(text);
  });
  auto data = ParseSceneData(R"({"objects": [
      {"name": "a", "components": [{"type": "Renderer", "fields": {"color": "#10203040", "mesh": "Bar",
                                     "size": {"x": 2, "y": 0.5, "z": 1}}}]},
      {"name": "b", "components": [{"type": "Renderer", "fields": {"color": "red", "mesh": "Cone"}}]}]})",
                             "test.json");
  ASSERT_TRUE(data);
  Scene& scene = engine.Scenes().AddScene("T", *data, eLoadSceneMode::Additive);
  Log::RemoveSink(sink);
  auto* a = scene.FindObject("a")->GetComponent<Renderer>();
  ASSERT_TRUE(a && a->SharedMaterial());
  // The text form puts alpha last and the stored form puts it first, so #10203040 becomes
  // 0x40102030.
  EXPECT_EQ(a->SharedMaterial()->color, 0x40102030u);
  EXPECT_EQ(a->mesh, eMesh::Bar);
  EXPECT_EQ(a->size, (Vector3{2, 0.5f, 1}));
  auto* b = scene.FindObject("b")->GetComponent<Renderer>();
  // An unknown mesh name is logged and the renderer ends up as a box; the object itself is still
  // created.
  EXPECT_EQ(b->mesh, eMesh::Box);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("colour 'red'"), std::string::npos);
  EXPECT_NE(errors[1].find("unknown mesh 'Cone'"), std::string::npos);
}

class WorldViewTest : public ::testing::Test {
 protected:
  // Each object gets a material of its own, so changing the colour or fill of one leaves the
  // others alone. The returned reference belongs to the scene's object and is valid as long as
  // that object lives.
  Renderer& Add(const std::string& name, Vector3 position, uint32_t color, eMesh mesh = eMesh::Box,
                Vector3 size = Vector3::One()) {
    GameObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(position);
    auto& r = o.AddComponent<Renderer>();
    r.SetSharedMaterial(std::make_shared<Material>(name));
    r.SharedMaterial()->color = color;
    r.mesh = mesh;
    r.size = size;
    return r;
  }
  Camera& IsometricCamera(Vector3 lookAt, float size) {
    GameObject& o = scene.CreateObject("camera");
    o.SetTag("MainCamera");
    const Quaternion rotation = Quaternion::Euler(30.0f, 45.0f, 0.0f);
    // The camera steps back 50 units against its own viewing direction, so lookAt lands in the
    // middle of the image whatever the angles are. For a 320 by 200 frame that is pixel (160,
    // 100).
    o.GetTransform().SetPositionAndRotation(lookAt - rotation * Vector3::Forward() * 50.0f, rotation);
    auto& camera = o.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = size;
    return camera;
  }
  // Each call uses a new renderer, so nothing of an earlier frame can show through and two calls
  // can be compared directly.
  RenderImage Frame() {
    OffscreenRenderer offscreen(320, 200);
    offscreen.Render(engine);
    return offscreen.LastFrame();
  }
  // The pixel where a world point lands through the scene's camera.
  static uint32_t Through(const Camera& camera, const RenderImage& image, Vector3 world) {
    const ViewProjection view = ViewProjection::FromCamera(camera, image.width, image.height);
    const Vector3 p = view.ToImage(world);
    return At(image, static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Compares which of red, green and blue is strongest, so a shaded 0xFF00B400 still matches
  // 0xFF00FF00. On a tie the earlier channel wins, which makes magenta count as red. A background
  // pixel never matches, whatever its own strongest channel is.
  static bool SameHue(uint32_t pixel, uint32_t color) {
    // Shading scales the channels; the dominant channel stays the dominant one.
    auto channel = [](uint32_t c, int i) { return (c >> (16 - 8 * i)) & 0xFF; };
    int best = 0, bestPixel = 0;
    for (int i = 1; i < 3; ++i) {
      if (channel(color, i) > channel(color, best)) best = i;
      if (channel(pixel, i) > channel(pixel, bestPixel)) bestPixel = i;
    }
    return best == bestPixel && (pixel & 0x00FFFFFFu) != (WorldView::Default().background & 0x00FFFFFFu);
  }

  Engine engine;
  Scene& scene = engine.Scenes().CreateScene("World");
};

TEST_F(WorldViewTest, WithoutACameraTheDefaultViewFramesEverything) {
  Add("zone", {0, 0.5f, 0}, 0xFFFF0000u);
  Add("far zone", {20, 0.5f, 20}, 0xFF00FF00u);
  RenderImage image = Frame();
  WorldDrawList list;
  WorldView::Default().Collect(engine.Scenes(), list);
  // Rebuilds the framing from the same list of items and the same image size, so the view computed
  // here tells where the rendered boxes should be.
  const ViewProjection view = ViewProjection::Framing(list.Items(), image.width, image.height);
  for (Vector3 centre : {Vector3{0, 0.5f, 0}, Vector3{20, 0.5f, 20}}) {
    const Vector3 p = view.ToImage(centre);
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, image.width);
    EXPECT_GT(p.y, 0);
    EXPECT_LT(p.y, image.height);
  }
  EXPECT_TRUE(SameHue(At(image, static_cast<int>(view.ToImage({0, 0.5f, 0}).x),
                         static_cast<int>(view.ToImage({0, 0.5f, 0}).y)),
                      0xFFFF0000u));
  EXPECT_EQ(At(image, 0, 0), WorldView::Default().background);
}

TEST_F(WorldViewTest, TheNearerBoxHidesTheOneBehindItAndInactiveObjectsAreNotDrawn) {
  // Both boxes lie on the camera's line of sight through the origin, 3 units before and behind it,
  // so they compete for the same middle pixel.
  Camera& camera = IsometricCamera({0, 0, 0}, 4.0f);
  const Vector3 forward = camera.GetTransform().Forward();
  // Added near first, so only the depth sort can put it in front.
  Add("near", forward * -3.0f, 0xFF0000FFu);
  Add("behind", forward * 3.0f, 0xFFFF0000u);
  // This offset runs straight sideways for a camera turned by 45 degrees, so the hidden box would
  // be clear of the other two and its pixel can be background only if it was not drawn.
  Renderer& hidden = Add("hidden", {3, 0, -3}, 0xFF00FF00u);
  hidden.GetGameObject().SetActive(false);
  RenderImage image = Frame();
  EXPECT_TRUE(SameHue(Through(camera, image, Vector3::Zero()), 0xFF0000FFu));
  EXPECT_EQ(Through(camera, image, {3, 0, -3}), WorldView::Default().background);
}

TEST_F(WorldViewTest, ACameraWithACullingMaskDrawsOnlyTheLayersInIt) {
  Camera& camera = IsometricCamera({0, 0, 0}, 4.0f);
  Renderer& marker = Add("marker", {0, 0, 0}, 0xFFFF0000u);
  marker.GetGameObject().SetLayer(Layers::NameToLayer("CullingTestMarkers"));
  EXPECT_TRUE(SameHue(Through(camera, Frame(), Vector3::Zero()), 0xFFFF0000u)) << "no mask: every layer";
  auto& culling = camera.GetGameObject().AddComponent<CameraCullingMask>();
  // Layer 0 alone does not include the marker's own layer, so the box disappears although nothing
  // about the box changed.
  culling.cullingMask = Layers::Mask(0);
  EXPECT_EQ(Through(camera, Frame(), Vector3::Zero()), WorldView::Default().background);
  culling.cullingMask |= Layers::Mask(marker.GetGameObject().Layer());
  EXPECT_TRUE(SameHue(Through(camera, Frame(), Vector3::Zero()), 0xFFFF0000u));
}

TEST_F(WorldViewTest, TheViewFollowsTheCameraAndItsZoom) {
  Camera& camera = IsometricCamera({10, 0, 10}, 3.0f);
  Add("zone", {10, 0, 10}, 0xFF00FF00u);
  RenderImage image = Frame();
  EXPECT_TRUE(SameHue(At(image, 160, 100), 0xFF00FF00u));
  // Zoomed out the same box covers fewer pixels.
  auto covered = [&](const RenderImage& frame) {
    int n = 0;
    for (uint32_t p : frame.pixels) n += p != WorldView::Default().background;
    return n;
  };
  const int near = covered(image);
  camera.orthographicSize = 6.0f;
  const int far = covered(Frame());
  // Doubling the orthographic size halves the box in width and in height, so about 0.5 * 0.5 =
  // 0.25 of the pixels remain. The tolerance takes up the rounding at the edges.
  EXPECT_NEAR(static_cast<double>(far) / near, 0.25, 0.05);
  // Moving the camera off the box leaves an empty frame.
  camera.GetTransform().Translate({30, 0, 0});
  EXPECT_EQ(covered(Frame()), 0);
}

TEST_F(WorldViewTest, BarsShowTheirFillAndFiguresAndMarkersAreDrawn) {
  IsometricCamera({0, 0, 0}, 2.0f);
  Renderer& bar = Add("bar", {0, 0, 0}, 0xFFFFFF00u, eMesh::Bar, {2, 0.4f, 0});
  // The fill is a fraction of the bar's length counted from the left: at 0.25 the pixel at x 125
  // is filled, and the one at 190 shows the grey of the empty part.
  bar.SharedMaterial()->SetFloat("_Fill", 0.25f);
  RenderImage image = Frame();
  // The bar spans 2 of the view's 2 * 2 * 1.6 units: 80 pixels around the middle (x 120..200).
  EXPECT_EQ(At(image, 125, 100), 0xFFFFFF00u);
  EXPECT_EQ(At(image, 190, 100), 0xFF4A4A4Au);
  bar.SharedMaterial()->SetFloat("_Fill", 1.0f);
  EXPECT_EQ(At(Frame(), 190, 100), 0xFFFFFF00u);

  // The bar stands where the person is about to be placed, so it is switched off before the
  // counts.
  bar.GetGameObject().SetActive(false);
  Add("person", {0, 0, 0}, 0xFFFF00FFu, eMesh::Figure, {0.4f, 1.0f, 0.4f});
  Add("clue", {1.5f, 0, -1.5f}, 0xFF00FFFFu, eMesh::Marker, {0.6f, 0.6f, 0.6f});
  image = Frame();
  int figure = 0, marker = 0;
  for (uint32_t p : image.pixels) {
    // The figure is shaded, so it is matched by hue, and the low green limit is needed because
    // SameHue takes magenta for red. The marker is counted by its exact colour, so shading it
    // would fail this test.
    figure += SameHue(p, 0xFFFF00FFu) && ((p >> 8) & 0xFF) < 0x40;
    marker += p == 0xFF00FFFFu;
  }
  EXPECT_GT(figure, 50);
  EXPECT_GT(marker, 50);
}

TEST_F(WorldViewTest, FiguresWearTheirRoleAndWalkersPartTheirLegs) {
  IsometricCamera({0, 0, 0}, 1.2f);
  Renderer& person = Add("person", {0.2f, 0, 0}, 0xFF3050C0u, eMesh::Figure, {0.5f, 1.8f, 0.5f});
  auto count = [](const RenderImage& image, uint32_t colour) {
    return std::count(image.pixels.begin(), image.pixels.end(), colour);
  };
  const RenderImage plain = Frame();
  // The mark colour is absent from the plain figure, so pixels of it found later must come from
  // the hard hat.
  EXPECT_EQ(count(plain, 0xFFFFD000u), 0);
  person.look.mark = eFigureMark::HardHat;
  person.look.markColor = 0xFFFFD000u;
  const RenderImage helmet = Frame();
  EXPECT_GT(count(helmet, 0xFFFFD000u), 20);
  // The animator's last trigger sets the pose: standing still and walking differ; the same
  // place on the way draws the same stride.
  auto& animator = person.GetGameObject().AddComponent<Animator>();
  animator.SetTrigger("Idle");
  const RenderImage idle = Frame();
  animator.SetTrigger("walk");
  const RenderImage walking = Frame();
  EXPECT_NE(idle.pixels, walking.pixels);
  person.GetTransform().SetPosition({0.45f, 0, 0});
  const RenderImage further = Frame();
  person.GetTransform().SetPosition({0.2f, 0, 0});
  // Two frames have been drawn since the first walking one, yet the picture is identical: the
  // stride follows from the position, not from how many frames were rendered.
  EXPECT_EQ(Frame().pixels, walking.pixels);
  EXPECT_NE(further.pixels, walking.pixels);
}

TEST_F(WorldViewTest, AnArrowPointsDownAtItsCentreFromAbove) {
  IsometricCamera({0, 0, 0}, 2.0f);
  Add("arrow", {0, 0, 0}, 0xFFFFEB3Bu, eMesh::Arrow, {0.9f, 0.9f, 0.9f});
  RenderImage image = Frame();
  int above = 0, below = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (At(image, x, y) == 0xFFFFEB3Bu) (y < image.height / 2 ? above : below) += 1;
  EXPECT_GT(above, 50);
  EXPECT_EQ(below, 0);
}

struct Invert : Component, IImageEffect {
  // Flips the colour channels and keeps alpha, so 0xFF102030 becomes 0xFFEFDFCF. Copying the
  // source first also gives the destination its size.
  void OnRenderImage(const RenderImage& source, RenderImage& destination) override {
    destination = source;
    for (uint32_t& p : destination.pixels) p = (p & 0xFF000000u) | (~p & 0x00FFFFFFu);
  }
};

TEST_F(WorldViewTest, TheCamerasImageEffectsPostProcessTheFrame) {
  Camera& camera = IsometricCamera({0, 0, 0}, 4.0f);
  Invert& effect = camera.GetGameObject().AddComponent<Invert>();
  RenderImage image = Frame();
  EXPECT_EQ(At(image, 0, 0), 0xFF000000u | (~WorldView::Default().background & 0x00FFFFFFu));
  // A disabled effect is skipped, and the plain frame comes through instead of an empty one.
  effect.SetEnabled(false);
  EXPECT_EQ(At(Frame(), 0, 0), WorldView::Default().background);
}

TEST_F(WorldViewTest, DrawSourcesAddItemsAndCanBeRemoved) {
  IsometricCamera({0, 0, 0}, 4.0f);
  // The source is registered on the shared default view, so it would add its item to the frames of
  // later tests if its id were not used to remove it.
  const int id = WorldView::Default().AddSource([](const SceneManager&, WorldDrawList& out) {
    WorldItem item;
    item.color = 0xFFFF0000u;
    out.Add(item);
  });
  EXPECT_TRUE(SameHue(At(Frame(), 160, 100), 0xFFFF0000u));
  WorldView::Default().RemoveSource(id);
  EXPECT_EQ(At(Frame(), 160, 100), WorldView::Default().background);
}

// The bureau's light follows "_CyclePosition": the same box is as bright as unlit at the day's
// start, darker and bluer at its middle.
TEST_F(WorldViewTest, TheTimeOfDayLightsTheWorld) {
  Camera& camera = IsometricCamera({0, 0, 0}, 3.0f);
  Add("zone", {0, 0, 0}, 0xFFC08040u);
  ShaderGlobals& globals = ShaderGlobals::Instance();
  // The plain frame needs globals without a cycle position, whatever ran before. They are cleared
  // again once the three frames are taken, ahead of the checks.
  globals.Clear();
  const uint32_t plain = Through(camera, Frame(), Vector3::Zero());
  auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  globals.SetFloat("_CyclePosition", 0.0f);
  const uint32_t dayStart = Through(camera, Frame(), Vector3::Zero());
  globals.SetFloat("_CyclePosition", 0.5f);
  const uint32_t midDay = Through(camera, Frame(), Vector3::Zero());
  globals.Clear();
  // Each channel may differ by 1 to allow for rounding in the lighting.
  for (int shift : {16, 8, 0}) EXPECT_NEAR(channel(dayStart, shift), channel(plain, shift), 1) << "full light as the day starts";
  EXPECT_LT(channel(midDay, 16), channel(dayStart, 16) * 0.7);
  // Compares how much of each channel is left. If red fell from 192 to 96 and blue from 64 to 48,
  // blue would keep 0.75 against 0.5 for red, and the check would hold.
  EXPECT_GT(static_cast<double>(channel(midDay, 0)) / channel(dayStart, 0),
            static_cast<double>(channel(midDay, 16)) / channel(dayStart, 16))
      << "the dark keeps more blue than red";
}

// Development lines are drawn in the next picture only, and a run that never draws keeps a
// bounded number of them.
TEST_F(WorldViewTest, DebugLinesShowInTheNextPictureOnlyAndStayBounded) {
  Camera& camera = IsometricCamera({0, 0, 0}, 3.0f);
  // Take empties the shared list, so lines left by earlier code cannot show in this frame or count
  // towards the limit.
  DebugLines::Default().Take();
  // The line passes through the origin, which the camera looks at, so it crosses the middle pixel.
  DebugLines::Default().Add({-2, 0, 0}, {2, 0, 0}, Color{0, 1, 0, 1});
  EXPECT_TRUE(SameHue(Through(camera, Frame(), Vector3::Zero()), 0xFF00FF00u));
  EXPECT_EQ(Through(camera, Frame(), Vector3::Zero()), WorldView::Default().background);
  // Nothing is rendered during this loop, so no frame empties the list; the 10 lines beyond the
  // limit must not make it grow.
  for (size_t i = 0; i < DebugLines::kMaxLines + 10; ++i) DebugLines::Default().Add({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(DebugLines::Default().Count(), DebugLines::kMaxLines);
  DebugLines::Default().Take();
}

}  // namespace
}  // namespace engine
