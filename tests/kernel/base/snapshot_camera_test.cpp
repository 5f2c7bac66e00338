#include "kernel/base/SnapshotCamera.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"

namespace {

using zentaro::core::SnapshotCamera;

class SnapshotCameraTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Screen::SetSize(1080, 1920); }
  void TearDown() override { engine::Screen::Reset(); }
  void Frame() { engine.Step(1.0f / 60.0f); }
  // A camera filming a red square on its rig, under a snapshot camera.
  SnapshotCamera& Rig(float exposure, int downsampling = 4) {
    engine::GameObject& rig = scene.CreateObject("Rig");
    square = &rig.CreateChild("Square").AddComponent<engine::ShapeRenderer>();
    square->shapes.push_back({engine::eShape::Rect, {0, 0}, {100, 100}, {}, 0.1f, 0xFFFF0000u});
    engine::GameObject& object = rig.CreateChild("Camera");
    camera = &object.AddComponent<engine::Camera>();
    camera->orthographic = true;
    auto& snapshot = object.AddComponent<SnapshotCamera>();
    snapshot.exposureTime = exposure;
    snapshot.resolutionDownsampling = downsampling;
    return snapshot;
  }
  uint32_t CentreOfTexture(const SnapshotCamera& snapshot) {
    const engine::RenderImage& image = snapshot.targetTexture->Image();
    return image.pixels[static_cast<size_t>(image.height / 2) * image.width + image.width / 2];
  }
  void Film() { engine::RenderCameraTextures(engine.Scenes()); }

  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Scene& scene = engine.Scenes().CreateScene("Main");
  engine::Camera* camera = nullptr;
  engine::ShapeRenderer* square = nullptr;
};

TEST(SnapshotCameraSides, TheScreenOverTheDownsamplingRoundsHalvesToEven) {
  struct Case {
    int side, downsampling, expected;
  } cases[] = {{1080, 4, 270}, {1082, 4, 270}, {1086, 4, 272}, {1280, 3, 427}, {1920, 1, 1920}, {1000, 0, 1000}};
  for (const Case& c : cases)
    EXPECT_EQ(SnapshotCamera::DownsampledSide(c.side, c.downsampling), c.expected) << c.side << " / " << c.downsampling;
}

TEST_F(SnapshotCameraTest, TheTextureTakesTheDownsampledScreenAndTheCameraWaitsOff) {
  SnapshotCamera& snapshot = Rig(0.1f);
  Frame();
  ASSERT_TRUE(snapshot.targetTexture);
  EXPECT_EQ(snapshot.targetTexture->Descriptor().width, 270);
  EXPECT_EQ(snapshot.targetTexture->Descriptor().height, 480);
  EXPECT_EQ(camera->targetTexture, snapshot.targetTexture);
  EXPECT_FALSE(camera->IsActiveAndEnabled());
}

// The camera films every frame of the exposure and nothing after it.
TEST_F(SnapshotCameraTest, AnExposureFilmsUntilItsTimeHasPassed) {
  SnapshotCamera& snapshot = Rig(0.04f);
  Frame();
  Film();
  EXPECT_EQ(CentreOfTexture(snapshot) >> 24, 0u) << "nothing filmed before the snapshot";
  snapshot.TakeSnapshot();
  EXPECT_TRUE(camera->IsActiveAndEnabled());
  int filmed = 0;
  while (camera->IsActiveAndEnabled() && filmed < 100) {
    Film();
    ++filmed;
    Frame();
  }
  EXPECT_EQ(filmed, 4) << "three frames pass 0.04 s, the fourth closes";
  EXPECT_FALSE(snapshot.IsOpen());
  EXPECT_EQ(CentreOfTexture(snapshot), 0xFFFF0000u);
  square->shapes.front().color = 0xFF0000FFu;
  Film();
  EXPECT_EQ(CentreOfTexture(snapshot), 0xFFFF0000u) << "the closed camera keeps the exposure";
}

TEST_F(SnapshotCameraTest, AnExposureOfNoTimeEndsOnTheNextFrame) {
  SnapshotCamera& snapshot = Rig(0.0f);
  Frame();
  snapshot.TakeSnapshot();
  EXPECT_TRUE(camera->IsActiveAndEnabled());
  Frame();
  EXPECT_FALSE(camera->IsActiveAndEnabled());
}

TEST_F(SnapshotCameraTest, WithoutACameraNothingIsFilmedAndASnapshotDoesNothing) {
  auto& snapshot = scene.CreateObject("NoCamera").AddComponent<SnapshotCamera>();
  Frame();
  snapshot.TakeSnapshot();
  EXPECT_FALSE(snapshot.IsOpen());
}

}  // namespace
