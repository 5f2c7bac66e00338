/*
 * Drives door opening and closing in two ways. DoorFixture builds one bare door and calls the
 * sensor's enter and exit methods by hand, so the occupant count and the animator state can be
 * checked with no physics involved. The BureauDoors test loads the real Bureau01 scene and moves a
 * walker in and out of each sensor, so the same calls have to come from the trigger driver during
 * engine steps. In both, the sensor's occupants decide between the "open" and "close" animator
 * states.
 */
#include "game/root/Doors.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderState.h"
#include "platform/scene/SceneManager.h"
#include "vexmoor/SourcePaths.h"

namespace {

using namespace zentaro::vexmoor::game;
using engine::physics::BoxCollider;

struct DoorFixture : ::testing::Test {
  DoorFixture() {
    engine::GameObject& door = scene.CreateObject("Door");
    animator = &door.AddComponent<engine::Animator>();
    door.AddComponent<BoxCollider>();
    door.AddComponent<DoorView>();
    sensor = &door.AddComponent<DoorSensor>();
    a = &scene.CreateObject("A").AddComponent<BoxCollider>();
    b = &scene.CreateObject("B").AddComponent<BoxCollider>();
    // One step runs before the tests, which expect the "close" state without stepping again.
    engine.Step(0.016f);
  }
  engine::Engine engine;
  // Initialised from engine, so it must stay declared after it; the constructor body then builds
  // the door in this scene.
  engine::Scene& scene = engine.Scenes().CreateScene("Bureau");
  engine::Animator* animator = nullptr;
  DoorSensor* sensor = nullptr;
  BoxCollider* a = nullptr;
  BoxCollider* b = nullptr;
};

TEST_F(DoorFixture, OpensWhileAnyoneIsInsideAndStartsClosed) {
  EXPECT_EQ(animator->CurrentState(), "close");
  sensor->OnTriggerEnter(*a);
  sensor->OnTriggerEnter(*b);
  // Two are inside and one leaves, so one remains and the door stays open until b goes too.
  sensor->OnTriggerExit(*a);
  EXPECT_EQ(animator->CurrentState(), "open");
  sensor->OnTriggerExit(*b);
  EXPECT_EQ(animator->CurrentState(), "close");
}

TEST_F(DoorFixture, ARepeatedEnterCountsOnceAndAStrangerLeavingChangesNothing) {
  sensor->OnCharacterEnter(*a);
  // The repeated enter leaves the count at 1, which is why the single exit of a further down is
  // enough to close the door.
  sensor->OnCharacterEnter(*a);
  EXPECT_EQ(sensor->ActivatorCount(), 1);
  // b never entered, so its exit must not use up the place of a.
  sensor->OnCharacterExit(*b);
  EXPECT_EQ(animator->CurrentState(), "open");
  sensor->OnCharacterExit(*a);
  EXPECT_EQ(animator->CurrentState(), "close");
  sensor->OnCharacterEnter(*b);
  sensor->Dispose();
  EXPECT_EQ(sensor->ActivatorCount(), 0);
  EXPECT_EQ(animator->CurrentState(), "open");  // the look stays
}

// The bureau's own doors: someone walking into a door's sensor opens it, the leaf slides
// aside, and it closes behind them.
TEST(BureauDoors, EveryDoorOfTheBureauOpensForSomeoneInsideItsSensorAndClosesAfter) {
  engine::Log::SetConsoleLevel(engine::eLogLevel::Error);
  engine::Engine engine;
  engine::physics::RegisterPhysicsComponents(engine.Components());
  engine::RegisterRenderComponents(engine.Components());
  // Component types are registered before LoadScene, because a scene file names its components by
  // type.
  RegisterDoorComponents(engine.Components());
  engine.Scenes().SetScenesRoot(std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / "scenes");
  engine::GameObject& drivers = engine.Scenes().CreateScene("Kernel").CreateObject("Drivers");
  drivers.AddComponent<engine::physics::TriggerDriver>();
  ASSERT_TRUE(engine.Scenes().LoadScene("Bureau01", engine::eLoadSceneMode::Additive));
  engine.Step(0.016f);
  const auto sensors = engine.Scenes().FindObjectsOfType<DoorSensor>();
  ASSERT_EQ(sensors.size(), 5u);  // four labs and the office
  engine::GameObject& walker = engine.Scenes().CreateScene("People").CreateObject("Walker");
  walker.AddComponent<engine::physics::Rigidbody>();
  walker.AddComponent<engine::physics::BoxCollider>().size = {0.5f, 1.8f, 0.5f};
  // Parks the walker far from the doors, so that each one is found closed when its turn comes.
  walker.GetTransform().SetPosition({-20, 0, -20});
  for (DoorSensor* sensor : sensors) {
    engine::GameObject& door = sensor->GetGameObject();
    // Adds the name of the door's parent to a failure message, since the same checks run for five
    // doors.
    SCOPED_TRACE(door.Parent()->Name());
    auto* animator = door.GetComponent<engine::Animator>();
    engine::GameObject* leaf = door.FindChild("Leaf");
    ASSERT_TRUE(animator && leaf);
    EXPECT_EQ(animator->CurrentState(), "close");
    // Measured while the door is closed; a smaller x scale later shows that the leaf has moved
    // aside.
    const float closedWidth = leaf->GetTransform().LocalScale().x;
    // Walks up to the door from in front of it.
    walker.GetTransform().SetPosition(door.GetTransform().Position() + door.GetTransform().Rotation() * engine::Vector3{0, 0.9f, 1.0f});
    engine.Step(0.016f);
    EXPECT_EQ(animator->CurrentState(), "open");
    EXPECT_LT(leaf->GetTransform().LocalScale().x, closedWidth);
    walker.GetTransform().SetPosition({-20, 0, -20});
    engine.Step(0.016f);
    EXPECT_EQ(animator->CurrentState(), "close");
    EXPECT_FLOAT_EQ(leaf->GetTransform().LocalScale().x, closedWidth);
  }
}

}  // namespace
