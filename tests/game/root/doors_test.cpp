#include "game/root/Doors.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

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
    engine.Step(0.016f);
  }
  engine::Engine engine;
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
  sensor->OnTriggerExit(*a);
  EXPECT_EQ(animator->CurrentState(), "open");
  sensor->OnTriggerExit(*b);
  EXPECT_EQ(animator->CurrentState(), "close");
}

TEST_F(DoorFixture, ARepeatedEnterCountsOnceAndAStrangerLeavingChangesNothing) {
  sensor->OnCharacterEnter(*a);
  sensor->OnCharacterEnter(*a);
  EXPECT_EQ(sensor->ActivatorCount(), 1);
  sensor->OnCharacterExit(*b);
  EXPECT_EQ(animator->CurrentState(), "open");
  sensor->OnCharacterExit(*a);
  EXPECT_EQ(animator->CurrentState(), "close");
  sensor->OnCharacterEnter(*b);
  sensor->Dispose();
  EXPECT_EQ(sensor->ActivatorCount(), 0);
  EXPECT_EQ(animator->CurrentState(), "open");  // the look stays
}

}  // namespace
