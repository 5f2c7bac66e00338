// The touch camera rig, its pinch zoom and the camera service over them, on a camera that
// looks down at the ground at 45 degrees.
#include <gtest/gtest.h>

#include "game/world/camera/CameraService.h"
#include "kernel/util/MathExtra.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace zentaro::vexmoor::camera {
namespace {

using camerabounds3d::CameraBounds3d;
using camerabounds3d::CameraBounds3dZoom;
using camerabounds3d::CameraInsideVolume3d;
using engine::Vector2;
using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;

// The camera starts at (0, 5, -5) and looks down at 45 degrees, so the middle of the view meets
// the ground at the origin. That distance is sqrt(5*5 + 5*5) = sqrt(50), the value given to the
// rig. While Distance is unchanged, the camera stands 5 up and 5 back from the ground point it
// looks at.
struct CameraRig : ::testing::Test {
  engine::input::TouchInput input;  // outlives the engine's components that hold handlers
  engine::Engine engine;
  engine::Scene* scene = nullptr;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  CameraInsideVolume3d* rig = nullptr;
  CameraBounds3dZoom* zoom = nullptr;
  std::array<engine::GameObject*, 4> planes{};

  void SetUp() override {
    // The default tween manager is shared between tests, so leftovers from an earlier one are
    // dropped here. TearDown does it again while the rig that tweens may refer to still exists.
    engine::tween::TweenManager::Default().KillAll();
    scene = &engine.Scenes().CreateScene("World");
    cameraObject = &scene->CreateObject("WorldCamera");
    cameraObject->GetTransform().SetPosition({0, 5, -5});
    cameraObject->GetTransform().SetEulerAngles({45, 0, 0});
    // Makes sure that a positive pitch looks down. The ground lookups below depend on it.
    ASSERT_LT(cameraObject->GetTransform().Forward().y, 0.0f);
    camera = &cameraObject->AddComponent<engine::Camera>();
    rig = &cameraObject->AddComponent<CameraInsideVolume3d>();
    rig->SetInput(&input);
    rig->Distance = std::sqrt(50.0f);
    zoom = &cameraObject->AddComponent<CameraBounds3dZoom>();
    zoom->SetInput(&input);
    // Bounds: the camera may move within x -20..20 and z -25..15.
    const char* names[] = {"Left", "Right", "Bottom", "Top"};
    // The planes bound the camera itself, not the point it looks at. With the camera 5 units
    // behind that point, z -25 to 15 lets the view centre travel from -20 to 20.
    Vector3 at[] = {{-20, 0, 0}, {20, 0, 0}, {0, 0, -25}, {0, 0, 15}};
    for (int i = 0; i < 4; ++i) {
      planes[i] = &scene->CreateObject(names[i]);
      planes[i]->GetTransform().SetPosition(at[i]);
    }
    rig->leftPlane = planes[0];
    rig->rightPlane = planes[1];
    rig->bottomPlane = planes[2];
    rig->topPlane = planes[3];
    rig->Initialize();
    // These tests never step the engine, so the zoom is enabled by hand here and the rig is ticked
    // by hand below.
    zoom->OnEnable();
  }
  void TearDown() override { engine::tween::TweenManager::Default().KillAll(); }

  // The rig plane's point under a screen position. The tests use (640, 360) as the middle of the
  // screen.
  Vector3 Ground(Vector2 screen) const { return core::MathExtra::GetPointInPlane(*camera, screen, rig->plane); }
  Vector3 Position() const { return cameraObject->GetTransform().Position(); }
  // Advances the rig's own easing and glide. Timed moves run on the tween manager and need Tweens
  // instead.
  void Ticks(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) rig->Tick(dt);
  }
  void Tweens(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine::tween::TweenManager::Default().Update(dt);
  }
};

TEST_F(CameraRig, DragKeepsTheTouchedGroundPointUnderTheFingerAndThenGlides) {
  // Taken before the finger moves. The drag only sets a target, so 120 ticks, or 2 seconds, pass
  // before the same ground point is expected under the finger's new place.
  Vector3 touched = Ground({640, 360});
  input.InjectTouchDown(0, {640, 360});
  input.InjectTouchMove(0, {640, 420});
  input.InjectTouchMove(0, {600, 460});
  EXPECT_EQ(rig->_status, CameraBounds3d::enumStatus::SWIPE);
  Ticks(120);
  EXPECT_TRUE(Vector3::Approximately(Ground({600, 460}), touched, 1e-3f)) << Ground({600, 460}).z;
  EXPECT_NEAR(Vector3::Distance(Position(), Ground({640, 360})), rig->Distance, 1e-3f);

  // A quick flick, then the release: the glide slows by (1 - 2.5 dt) a tick until below 0.001.
  input.InjectTouchMove(0, {600, 560});
  // A single tick leaves the camera still catching up, so there is speed left for the release to
  // turn into a glide.
  rig->Tick(kDt);
  input.InjectTouchUp(0, {600, 560});
  EXPECT_EQ(rig->_status, CameraBounds3d::enumStatus::INTERTIA);
  Vector3 move = rig->_lastMove;
  ASSERT_GT(move.Length(), 0.001f);
  Vector3 before = Position();
  // The first glide tick moves by the whole last move and slows it afterwards. At 60 ticks a
  // second the factor is 1 - 2.5/60, about 0.958, so a move of 0.1 would be followed by one of
  // about 0.096.
  rig->Tick(kDt);
  EXPECT_TRUE(Vector3::Approximately(Position() - before, move, 1e-3f));
  EXPECT_TRUE(Vector3::Approximately(rig->_lastMove, move * (1.0f - 2.5f * kDt), 1e-6f));
  int ticks = 1;
  // The cap ends the loop if the glide never stops, and the status check below then fails.
  while (rig->_status == CameraBounds3d::enumStatus::INTERTIA && ticks < 10000) {
    rig->Tick(kDt);
    ++ticks;
  }
  EXPECT_EQ(rig->_status, CameraBounds3d::enumStatus::NONE);
  EXPECT_LT(rig->_lastMove.Length(), 0.001f);
}

TEST_F(CameraRig, SecondFingerStopsTheDragAndAPinchSuspendsSwipesUntilItEnds) {
  input.InjectTouchDown(0, {640, 360});
  input.InjectTouchMove(0, {640, 400});
  // Saved before the second finger lands. That finger then travels 100 pixels, and the target must
  // not follow it.
  Vector3 target = rig->_targetPosition;
  input.InjectTouchDown(1, {800, 360});
  input.InjectTouchMove(1, {900, 360});
  EXPECT_EQ(rig->_targetPosition, target);
  input.InjectTouchUp(1, {900, 360});
  input.InjectTouchUp(0, {640, 400});

  input.InjectTouchDown(0, {600, 360});
  input.InjectTouchDown(1, {700, 360});
  // The fingers go from 100 to 150 pixels apart, which starts a pinch and suspends swipes. Lifting
  // one finger ends it, though the other is still down.
  input.InjectTouchMove(1, {750, 360});
  EXPECT_FALSE(rig->ListeningEvents());
  input.InjectTouchUp(1, {750, 360});
  EXPECT_TRUE(rig->ListeningEvents());
  input.InjectTouchUp(0, {600, 360});

  // Equal limits: pinches change nothing and never suspend swipes.
  zoom->minimumZoom = zoom->maximumZoom = 1.0f;
  float zoomBefore = zoom->CurrentZoom();
  input.InjectTouchDown(0, {600, 360});
  input.InjectTouchDown(1, {700, 360});
  // The gap grows from 100 to 300 pixels, plainly a pinch, but with equal limits there is no range
  // to zoom in.
  input.InjectTouchMove(1, {900, 360});
  EXPECT_TRUE(rig->ListeningEvents());
  EXPECT_FLOAT_EQ(zoom->CurrentZoom(), zoomBefore);
}

TEST_F(CameraRig, PinchZoomScalesTheDistanceWithinItsLimits) {
  float original = rig->Distance;
  // The factor is the place of the zoom within its limits: (1.0 - 0.8) / (1.2 - 0.8) = 0.5.
  EXPECT_FLOAT_EQ(zoom->ZoomFactor(), 0.5f);
  // A pinch changes the zoom by its pixels over 7500, so 750 adds 0.1 and gives 1.1. The next 3000
  // would add 0.4 and stops at the limit of 1.2; the 7500 outwards would take off 1.0 and stops at
  // 0.8.
  zoom->OnPinchIn({engine::input::eGesture::PinchIn, {}, {}, {}, 750.0f, 2});
  EXPECT_NEAR(zoom->CurrentZoom(), 1.1f, 1e-6f);
  // The zoom multiplies the original distance: about 7.07 becomes 7.78.
  EXPECT_NEAR(rig->Distance, original * 1.1f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(Position(), Ground({640, 360})), rig->Distance, 1e-3f);
  zoom->OnPinchIn({engine::input::eGesture::PinchIn, {}, {}, {}, 3000.0f, 2});
  EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 1.2f);
  zoom->OnPinchOut({engine::input::eGesture::PinchOut, {}, {}, {}, 7500.0f, 2});
  EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 0.8f);
  // The wheel is a pinch of 300 pixels: fingers apart bring the camera in.
  zoom->ApplyZoom(0.5f);
  // ApplyZoom takes a factor, so 0.5 has put the zoom back at 1.0. One wheel notch then takes off
  // 300/7500 = 0.04, leaving 0.96.
  input.InjectMouseWheel(1.0f);
  EXPECT_NEAR(zoom->CurrentZoom(), 1.0f - 300.0f / 7500.0f, 1e-5f);
}

TEST_F(CameraRig, MovesThatLeaveTheVolumeArePushedBackToItsPlanes) {
  // A duration of 0 moves the camera within the call. It would stand at x 60.3, is pushed back to
  // the right plane at 20, and RefreshBounds then finds no bound crossed.
  rig->MoveTween({60.3f, 0, 0}, 0.0f, false, nullptr);
  EXPECT_EQ(rig->RefreshBounds(), CameraBounds3d::None);
  EXPECT_NEAR(Position().x, 20.0f, 1e-3f);
  // A bound that lies exactly on a search step.
  rig->MoveTween({100, 0, 0}, 0.0f, false, nullptr);
  EXPECT_EQ(rig->RefreshBounds(), CameraBounds3d::None);
  EXPECT_NEAR(Position().x, 20.0f, 1e-3f);
  // The limit is on the camera's own position, hence -25 and not the z of the point it looks at.
  rig->MoveTween({0, 0, -100}, 0.0f, false, nullptr);
  EXPECT_EQ(rig->RefreshBounds(), CameraBounds3d::None);
  EXPECT_NEAR(Position().z, -25.0f, 1e-3f);
  // Inside the volume nothing is corrected.
  rig->MoveTween({3, 0, 4}, 0.0f, false, nullptr);
  EXPECT_TRUE(Vector3::Approximately(Ground({640, 360}), {3, 0, 4}, 1e-3f));
}

TEST_F(CameraRig, HorizontalAxisDragNeverChangesTheTargetHeight) {
  rig->Axis = CameraBounds3d::enumAxis::HORIZONTAL;
  float y = rig->_targetPosition.y;
  // Both moves have a vertical part, one in each direction, so neither may leak into the target
  // height.
  input.InjectTouchDown(0, {640, 360});
  input.InjectTouchMove(0, {700, 500});
  input.InjectTouchMove(0, {300, 100});
  EXPECT_FLOAT_EQ(rig->_targetPosition.y, y);
}

// The base SetUp has to run first, because the service is built on the rig and zoom it creates.
struct CameraServiceTest : CameraRig {
  std::unique_ptr<domain::VexmoorCameraSystem> service;
  void SetUp() override {
    CameraRig::SetUp();
    service = std::make_unique<domain::VexmoorCameraSystem>(rig, zoom);
  }
};

TEST_F(CameraServiceTest, CenterOnAtOnceCompletesAndRestoresSwipes) {
  // With a duration of 0 the task is finished on return, and no tweens are run here.
  auto task = service->CenterOn({4, 0, 6}, 0.0f);
  EXPECT_TRUE(task->IsCompleted());
  EXPECT_TRUE(Vector3::Approximately(Ground({640, 360}), {4, 0, 6}, 1e-3f));
  EXPECT_TRUE(rig->ListeningEvents());

  // A finished CenterOn gives swipes back unless the service is locked, so the lock outlasts the
  // move.
  service->Lock();
  service->CenterOn({0, 0, 0}, 0.0f);
  EXPECT_FALSE(rig->ListeningEvents());
}

TEST_F(CameraServiceTest, CenterOnPointMovesAndZoomsOverItsDuration) {
  // The arguments after the point are the zoom factor, 1.0, and the duration, 0.5 s. Ten steps are
  // about 0.17 s, still under way; 35 are about 0.58 s, past the end.
  service->CenterOnPoint({-5, 0, 3}, 1.0f, 0.5f);
  Tweens(10);
  EXPECT_FALSE(rig->ListeningEvents());  // suspended during the move
  Tweens(25);
  EXPECT_TRUE(Vector3::Approximately(Ground({640, 360}), {-5, 0, 3}, 1e-2f));
  EXPECT_NEAR(service->ZoomFactor(), 1.0f, 1e-4f);
  EXPECT_TRUE(rig->ListeningEvents());

  // Factors outside 0 to 1 are held at the nearer end. Twenty steps, about 0.33 s, outlast the 0.2
  // s zoom.
  service->ZoomTo(1.5f, 0.2f);
  Tweens(20);
  EXPECT_NEAR(service->ZoomFactor(), 1.0f, 1e-4f);
  service->ZoomTo(-1.0f, 0.2f);
  Tweens(20);
  EXPECT_NEAR(service->ZoomFactor(), 0.0f, 1e-4f);
}

TEST_F(CameraServiceTest, FollowsALockedObjectIgnoringSwipesUntilUnlocked) {
  engine::GameObject& detective = scene->CreateObject("Detective");
  detective.GetTransform().SetPosition({6, 0, 2});
  service->LockOnElement(&detective);
  EXPECT_FALSE(rig->ListeningEvents());
  // Four seconds of ticks let the follow settle; one more tick must then hardly move the camera.
  for (int i = 0; i < 240; ++i) service->Tick(kDt);
  Vector3 settled = Position();
  service->Tick(kDt);
  EXPECT_TRUE(Vector3::Approximately(Position(), settled, 1e-3f));
  // The goal lies 4 units back from the target position along the ground direction.
  EXPECT_NEAR(Ground({640, 360}).x, 6.0f, 1e-2f);
  // The lock follows the object and not the place where it stood, so no second LockOnElement is
  // needed.
  detective.GetTransform().SetPosition({-6, 0, 2});
  for (int i = 0; i < 240; ++i) service->Tick(kDt);
  EXPECT_NEAR(Ground({640, 360}).x, -6.0f, 1e-2f);
  service->Unlock();
  EXPECT_TRUE(rig->ListeningEvents());
  EXPECT_EQ(service->ElementLockedOn(), nullptr);
}

TEST_F(CameraServiceTest, MissingBoundPlaneFallsBackToTheRigsOwn) {
  engine::GameObject& near = scene->CreateObject("NearRight");
  near.GetTransform().SetPosition({2, 0, 0});
  // The last plane is missing, so the whole set is passed over, including the valid near plane at
  // x 2. Once the set is complete, the same move is cut back to 2.
  service->SetVolumePlanesFromTransforms({planes[0], &near, planes[2], nullptr});
  rig->MoveTween({10, 0, 0}, 0.0f, false, nullptr);
  EXPECT_NEAR(Position().x, 10.0f, 1e-3f);  // the rig's own right plane at 20 holds
  service->SetVolumePlanesFromTransforms({planes[0], &near, planes[2], planes[3]});
  rig->MoveTween({10, 0, 0}, 0.0f, false, nullptr);
  EXPECT_NEAR(Position().x, 2.0f, 1e-3f);
}

TEST_F(CameraServiceTest, OffsetCentringAimsAboveThePoint) {
  Vector3 top = service->ViewportToWorldPoint({0.5f, 1.0f});
  Vector3 middle = service->ViewportToWorldPoint({0.5f, 0.5f});
  service->CenterOn(Vector3{0, 0, 0}, 0.5f, 0.25f, 0.0f);
  // A quarter of the ground distance from the top of the view to its middle. The camera aims that
  // much nearer to itself, so the requested point appears above the middle of the screen.
  Vector3 aimed = (middle - top) * 0.25f;
  EXPECT_TRUE(Vector3::Approximately(Ground({640, 360}), aimed, 1e-2f));
  // A disabled service ignores the request, and the view stays where the previous call left it.
  service->Disabled = true;
  service->CenterOn(Vector3{5, 0, 5}, 0.5f, 0.25f, 0.0f);
  EXPECT_TRUE(Vector3::Approximately(Ground({640, 360}), aimed, 1e-2f));
}

}  // namespace
}  // namespace zentaro::vexmoor::camera
