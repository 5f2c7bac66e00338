// The behaviour and walk demonstrations, over their shipped scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "people/demos/Demos.h"
#include "people/demos/FsmDemo.h"
#include "people/demos/WalkDemo.h"
#include "people/fsm/Fsm.h"
#include "platform/input/ScriptedInput.h"
#include "platform/navigation/PathFinderComponent.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenComponents.h"
#include "tests/people/PeopleFixture.h"
#include "tests/support/TempDir.h"

namespace {

using zentaro::fsm::demo::FSMDemoController;
using zentaro::walk::demo::WalkDemoController;
using zentaro::walk::demo::WalkTestUnitController;

constexpr float kFrame = 1.0f / 60.0f;

// Scene and template files name their components by type string, so every family has to be in the
// registry before a test loads a scene or spawns from a template.
void RegisterDemoScenes(engine::Engine& engine) {
  engine::tween::RegisterTweenComponents(engine.Components());
  engine::physics::RegisterPhysicsComponents(engine.Components());
  engine::navigation::RegisterNavigationComponents(engine.Components());
  engine::RegisterRenderComponents(engine.Components());
  engine::input::RegisterInputComponents(engine.Components());
  zentaro::fsm::RegisterFsmComponents(engine.Components());
  zentaro::demo::RegisterDemos(engine.Components());
}

// The shipped scene, with its timetable switched off: the test presses the keys.
struct DemoScene : people_testing::EngineFixture {
  // The fixture owns this input state. A controller reads it only once the test has handed it over
  // through SetKeys or SetButtons.
  engine::input::Keyboard keys;
  engine::input::MouseButtons buttons;

  // ASSERT_TRUE leaves only Load, not the test that called it. That is why each test checks its
  // controller for null before going on.
  void Load(const std::string& name) {
    RegisterDemoScenes(engine);
    ASSERT_TRUE(engine.Scenes().LoadScene(name, engine::eLoadSceneMode::Single));
    for (auto* script : engine.Scenes().FindObjectsOfType<engine::input::ScriptedInput>(true)) script->SetEnabled(false);
  }
  void Frames(int n) {
    // A press injected before a frame is seen in it and cleared after it.
    for (int i = 0; i < n; ++i) {
      engine.Step(kFrame);
      keys.BeginFrame();
      buttons.BeginFrame();
    }
  }
  // Takes two frames, one with the press and one with the release, so the machines have updated
  // twice by the time it returns.
  void Click(int button) {
    buttons.InjectButtonDown(button);
    Frames(1);
    buttons.InjectButtonUp(button);
    Frames(1);
  }
  // Runs a single frame. The release is injected after it and is first seen in whichever frame
  // comes next, so for repeated presses the up and the following down share a frame.
  void Press(engine::input::eKey key) {
    keys.InjectKeyDown(key);
    Frames(1);
    keys.InjectKeyUp(key);
  }
  engine::GameObject& Object(const std::string& name) {
    engine::GameObject* object = engine.Scenes().FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
};

using FsmDemo = DemoScene;
using WalkDemo = DemoScene;

// The y of this vector is the cosine of the cube's tilt. It stays 1 while the cube spins about its
// up axis and drops once it turns about another one; a tilt of 50 degrees gives about 0.64.
engine::Vector3 UpOf(engine::GameObject& cube) { return cube.GetTransform().LocalRotation() * engine::Vector3::Up(); }

TEST_F(FsmDemo, TheChildTakesOverOnAClickAndHandsBackByDisablingItself) {
  Load("FSMDemo");
  auto* controller = engine.Scenes().FindObjectOfType<FSMDemoController>();
  ASSERT_NE(controller, nullptr);
  controller->SetButtons(buttons);
  engine::GameObject& cube = Object("Cube");
  Frames(10);
  ASSERT_NE(controller->Machine(), nullptr);
  EXPECT_EQ(controller->Machine()->FsmEnabled(), "Main");
  EXPECT_NEAR(UpOf(cube).y, 1.0f, 1e-4f) << "the top machine turns the cube about its up axis";
  // Ten updates of 5 degrees make 50, so the bound of 40 leaves room for a frame or two spent on
  // starting up.
  EXPECT_GT(engine::Quaternion::Angle(cube.GetTransform().LocalRotation(), engine::Quaternion::Identity()), 40.0f)
      << "5 degrees an update, whatever the frame time";

  Click(0);
  EXPECT_EQ(controller->Machine()->FsmEnabled(), "ChildFsm");
  EXPECT_TRUE(log.Has("#FSMDemo# Machine ChildFsm enabled"));
  const engine::Quaternion before = cube.GetTransform().LocalRotation();
  Frames(10);
  // A y of 0.99 is a tilt of about 8 degrees, well below what ten updates of 5 degrees about the
  // right axis produce.
  EXPECT_LT(UpOf(cube).y, 0.99f) << "the child turns it about its right axis; the top machine no longer runs";
  EXPECT_GT(engine::Quaternion::Angle(before, cube.GetTransform().LocalRotation()), 40.0f);

  // The material is fetched again after the click instead of being held, so the comparison works
  // whether the colour is changed in place or another material is set.
  const uint32_t colour = cube.GetComponent<engine::Renderer>()->SharedMaterial()->color;
  Click(2);
  EXPECT_NE(cube.GetComponent<engine::Renderer>()->SharedMaterial()->color, colour) << "the child got the click";
  // The colour is packed with alpha in its top byte, so shifting by 24 leaves alpha alone.
  EXPECT_EQ(cube.GetComponent<engine::Renderer>()->SharedMaterial()->color >> 24, 0xFFu) << "alpha 1";
  EXPECT_EQ(controller->Machine()->FsmEnabled(), "ChildFsm") << "back to its turning state";

  // The same button that opened the child now closes it: while the child is enabled the click goes
  // to it and not to the top machine.
  Click(0);
  EXPECT_EQ(controller->Machine()->FsmEnabled(), "Main");
  EXPECT_TRUE(log.Has("#FSMDemo# Machine ChildFsm returns CHILD_RETURNED to DemoFsm"));
  Click(1);
  EXPECT_TRUE(log.Has("#FSMDemo# Cube reset"));
  Frames(1);
  // Only the tilt is compared, because the angle about the up axis depends on how many updates
  // have run since the reset.
  EXPECT_NEAR(UpOf(cube).y, 1.0f, 1e-4f) << "reset to identity, then about the up axis again";

  Click(0);
  EXPECT_EQ(controller->Machine()->FsmEnabled(), "ChildFsm") << "the child can be entered again";
}

TEST_F(WalkDemo, KeysSpawnPauseSpeedUpAndRemoveUnitsThatWalkFromPointToPoint) {
  Load("WalkDemo");
  auto* demo = engine.Scenes().FindObjectOfType<WalkDemoController>();
  ASSERT_NE(demo, nullptr);
  demo->SetKeys(keys);
  Frames(2);
  EXPECT_TRUE(demo->Units().empty()) << "nothing reads the initial count";
  for (int i = 0; i < 3; ++i) Press(engine::input::eKey::A);
  ASSERT_EQ(demo->Units().size(), 3u);
  WalkTestUnitController* latest = demo->Latest();
  ASSERT_EQ(latest, demo->Units().back());
  EXPECT_EQ(latest->GetGameObject().Name(), "Unit_3");
  for (WalkTestUnitController* unit : demo->Units()) {
    // The limits apply to absolute values, so the area is centred on the origin and widthMovement
    // is half its extent along x.
    EXPECT_LE(std::fabs(unit->Target().x), unit->widthMovement);
    EXPECT_LE(std::fabs(unit->Target().z), unit->heightMovement);
    EXPECT_EQ(unit->Unit()->MeshRenderer()->SharedMaterial()->color >> 24, 0xFFu);
  }
  Frames(30);
  const engine::Vector3 walking = latest->Unit()->Position();
  EXPECT_GT(walking.SqrLength(), 0.0f) << "it left the origin";

  Press(engine::input::eKey::Space);
  // Read after the frame that saw Space, so whatever that frame moved is already included and the
  // later comparison can be exact.
  const engine::Vector3 paused = latest->Unit()->Position();
  Frames(30);
  EXPECT_EQ(latest->Unit()->Position(), paused);
  Press(engine::input::eKey::Space);
  Frames(30);
  const float step = (latest->Unit()->Position() - paused).Length();
  EXPECT_GT(step, 0.0f) << "resumed";
  Press(engine::input::eKey::Alpha3);
  const engine::Vector3 fast = latest->Unit()->Position();
  Frames(30);
  // This is straight-line displacement, not distance walked. A unit that reaches its point and
  // turns back within the 30 frames ends up closer to where it began, hence the factor of one
  // half.
  EXPECT_GT((latest->Unit()->Position() - fast).Length(), step * 0.5f) << "speed 5 is not slower than speed 4";

  Press(engine::input::eKey::D);
  // One more frame passes before the scene is searched, so the checks do not depend on whether a
  // removed unit goes at once or at the end of a frame. The newest unit is the one removed.
  Frames(1);
  ASSERT_EQ(demo->Units().size(), 2u);
  EXPECT_EQ(demo->Units().back()->GetGameObject().Name(), "Unit_2");
  EXPECT_EQ(engine.Scenes().FindObject("Unit_3"), nullptr);

  // Long enough for every walk of the square to end: each unit goes on to a new point.
  Frames(60 * 40);
  // The 2400 frames above are 40 seconds of simulated time.
  for (WalkTestUnitController* unit : demo->Units()) EXPECT_GE(unit->Completed(), 1) << unit->GetGameObject().Name();
  EXPECT_TRUE(log.Contains(" reached ("));
  EXPECT_FALSE(log.Contains("Navigation error"));
}

TEST(WalkDemoUnits, ANavigationErrorTriesAgainOnTheNextFrameNotInsideTheError) {
  vexmoor_testing::TempDir dir;
  std::ofstream(dir / "Unit.json") << R"({"objects": [{"name": "U", "components": [
      {"type": "WalkTestUnit"}, {"type": "WalkTestUnitController"}]}]})";
  // Both directories are the temporary one, so the template name "Unit" finds the file just
  // written and no shipped data takes part.
  engine::Engine engine{engine::EngineOptions(std::make_shared<engine::ManualClock>(), dir.Path(), dir.Path())};
  RegisterDemoScenes(engine);
  people_testing::LogLines log;
  auto& object = engine.Scenes().CreateScene("NoPaths").CreateObject("Demo");
  auto& demo = object.AddComponent<WalkDemoController>();
  demo.unitTemplate = "Unit";
  engine.Step(kFrame);
  // No path finder: the request fails inside the walk; answering it there again would never return.
  demo.Spawn();
  ASSERT_EQ(demo.Units().size(), 1u);
  EXPECT_EQ(log.Count("Navigation error -> the unit has no path finder"), 1);
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);
  // Spawn itself causes the first error, and each of the three frames makes one further attempt: 1
  // + 3 = 4.
  EXPECT_EQ(log.Count("Navigation error -> the unit has no path finder"), 4) << "one new point per frame";
}

TEST(WalkDemoUnits, TurningFollowsTheSegmentExceptByTheOriginOrWithoutADirection) {
  engine::Engine engine{engine::EngineOptions(std::make_shared<engine::ManualClock>())};
  RegisterDemoScenes(engine);
  auto& scene = engine.Scenes().CreateScene("Turns");
  auto& object = scene.CreateObject("U");
  auto& unit = object.AddComponent<zentaro::walk::demo::WalkTestUnit>();
  auto& controller = object.AddComponent<WalkTestUnitController>();
  controller.unit = engine::WeakRef<zentaro::walk::demo::WalkTestUnit>(&unit);
  // Without smoothing the rotation is set inside TurnToward, so it can be checked right after the
  // call.
  controller.faceSegmentSmoothed = false;
  const engine::Quaternion east = engine::Quaternion::LookRotation({1, 0, 0});

  unit.SetPosition({5, 0, 5});
  // The argument is a direction, not a point: a point at {1, 7, 0} seen from {5, 0, 5} would lie
  // towards {-4, 0, -5}. Its height of 7 is dropped, which leaves east.
  controller.TurnToward({1, 7, 0});
  EXPECT_LT(engine::Quaternion::Angle(unit.Rotation(), east), 0.01f) << "flat, and at once";
  // Flattened, this direction is the zero vector, which has no rotation to look along, so the
  // previous facing has to stay.
  controller.TurnToward({0, 3, 0});
  EXPECT_LT(engine::Quaternion::Angle(unit.Rotation(), east), 0.01f) << "no flat direction: no turn";
  // About 1.005 from the origin. The direction passed next is a valid one, so only the position
  // can be what holds the turn back.
  unit.SetPosition({0.1f, 0, 1.0f});
  controller.TurnToward({0, 0, -1});
  EXPECT_LT(engine::Quaternion::Angle(unit.Rotation(), east), 0.01f) << "one step from the origin: no turn";

  unit.SetPosition({5, 0, 5});
  controller.faceSegmentSmoothed = true;
  unit.rotationSpeed = 90.0f;
  controller.TurnToward({-1, 0, 0});
  EXPECT_LT(engine::Quaternion::Angle(unit.Rotation(), east), 0.01f) << "a tween, from the next frame";
  // 180 degrees at 90 a second: two seconds.
  for (int i = 0; i < 60; ++i) {
    engine::tween::TweenManager::Default().Update(kFrame);
  }
  // Sixty updates are one second, thus 90 of the 180 degrees. One update is 1.5 degrees, so the
  // tolerance allows for being two updates off.
  EXPECT_NEAR(engine::Quaternion::Angle(unit.Rotation(), east), 90.0f, 3.0f);
  // Together that is 130 updates, about 2.17 seconds, which is past the end of the tween; the
  // rotation must stop at the target and not run beyond it.
  for (int i = 0; i < 70; ++i) engine::tween::TweenManager::Default().Update(kFrame);
  EXPECT_NEAR(engine::Quaternion::Angle(unit.Rotation(), engine::Quaternion::LookRotation({-1, 0, 0})), 0.0f, 0.5f);
}

}  // namespace
