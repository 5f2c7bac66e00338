/*
 * Exercises the pools against a live engine scene: InternalPool and Pool hand out components,
 * ObjectPool hands out game objects. The fixture's template builds a child object with a View and
 * counts it in made, so a test can tell a reused instance from a new one. The count kept by View
 * shows how often an instance was injected. The tests take elements out, give them back, and then
 * compare pointers, sizes, active flags and parents.
 */
#include <gtest/gtest.h>

#include "kernel/pools/Pools.h"
#include "platform/engine/Engine.h"
#include "platform/time/Clock.h"

namespace zentaro::core {
namespace {

struct View : engine::Component, engine::IInjectable {
  void Inject(engine::Injector&) override { ++injections; }
  int injections = 0;
};

class PoolsTest : public ::testing::Test {
 protected:
  // Stands before scene and container because both are references obtained from it, and members
  // are initialised in declaration order.
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Scene& scene = engine.Scenes().CreateScene("Main");
  engine::GameObject& container = scene.CreateObject("Container");
  engine::DiContainer di;
  int made = 0;

  // The returned function captures the fixture, so made and the numbers in the names run on across
  // all pools of one test.
  PoolObjectTemplate Template() {
    return [this](engine::GameObject& parent) {
      engine::GameObject& object = parent.CreateChild("View" + std::to_string(++made));
      object.AddComponent<View>();
      return &object;
    };
  }
  void AdoptExisting(int count) {
    for (int i = 0; i < count; ++i) container.CreateChild("Existing").AddComponent<View>();
  }
  void Frame() { engine.Step(1.0f / 60.0f); }
};

TEST_F(PoolsTest, AdoptedInstancesCountTowardsTheInitialSize) {
  // With 3 existing children, an initial size of 2 makes nothing and keeps all 3, while a size of
  // 5 makes the missing 2.
  struct Case {
    int existing, initialSize, size, made;
  } cases[] = {{3, 2, 3, 0}, {3, 5, 5, 2}, {0, 1, 1, 1}};
  for (const auto& c : cases) {
    engine::GameObject& box = scene.CreateObject("Box");
    for (int i = 0; i < c.existing; ++i) box.CreateChild("Existing").AddComponent<View>();
    // Reset for each case, as the counter belongs to the fixture and would otherwise carry over
    // from the case before.
    made = 0;
    InternalPool<View> pool(Template(), box.GetTransform(), c.initialSize, &di);
    EXPECT_EQ(pool.Size(), c.size) << c.existing << "/" << c.initialSize;
    EXPECT_EQ(made, c.made);
    // Adopted and newly made instances must look alike: parked inactive and injected exactly once.
    for (const auto& entry : pool.Entries()) {
      EXPECT_FALSE(entry.sceneObject->GetGameObject().ActiveSelf());
      EXPECT_EQ(entry.sceneObject->injections, 1);
    }
  }
}

TEST_F(PoolsTest, GrowsByOneWhenEmptyAndReusesTheFirstFreeInRegistrationOrder) {
  InternalPool<View> pool(Template(), container.GetTransform(), 1, &di);
  View* a = pool.Spawn();
  // The pool was filled with one element, which a holds, so this call has to grow it to two.
  View* b = pool.Spawn();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.Size(), 2);
  EXPECT_TRUE(a->GetGameObject().ActiveSelf());

  pool.Despawn(a);
  pool.Despawn(b);
  EXPECT_FALSE(a->GetGameObject().ActiveSelf());
  // Both are free again, and a was registered before b, so it goes out first.
  EXPECT_EQ(pool.Spawn(), a);
  EXPECT_EQ(pool.Spawn(), b);
  EXPECT_EQ(pool.Size(), 2);
}

TEST_F(PoolsTest, DespawnReturnsUnderTheContainerAtTheCurrentWorldPosition) {
  InternalPool<View> pool(Template(), container.GetTransform(), 1, &di);
  // Moving the container to x = 10 makes world and local positions differ. The element has world x
  // 1 when it is despawned, so under the container its local x becomes 1 - 10 = -9.
  container.GetTransform().SetPosition({10, 0, 0});
  engine::GameObject& elsewhere = scene.CreateObject("Elsewhere");
  View* a = pool.Spawn();
  a->GetGameObject().SetParent(&elsewhere, false);
  a->GetTransform().SetLocalPosition({1, 2, 3});
  pool.Despawn(a);
  EXPECT_EQ(a->GetGameObject().Parent(), &container);
  EXPECT_FLOAT_EQ(a->GetTransform().Position().y, 2);
  EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, -9);
}

TEST_F(PoolsTest, DespawnOfAnotherPoolsElementChangesNothing) {
  engine::GameObject& otherBox = scene.CreateObject("Other");
  InternalPool<View> pool(Template(), container.GetTransform(), 1, &di);
  InternalPool<View> other(Template(), otherBox.GetTransform(), 1, &di);
  View* foreign = other.Spawn();
  pool.Despawn(foreign);
  EXPECT_TRUE(foreign->GetGameObject().ActiveSelf());
  EXPECT_EQ(foreign->GetGameObject().Parent(), &otherBox);
  // No expectation follows: the call just has to return for a null element.
  pool.Despawn(nullptr);
}

TEST_F(PoolsTest, FreeEntryDestroyedElsewhereIsDroppedNotReplacedOnEverySpawn) {
  InternalPool<View> pool(Template(), container.GetTransform(), 3, &di);
  View* first = pool.Entries()[0].sceneObject.Get();
  View* second = pool.Entries()[1].sceneObject.Get();
  first->GetGameObject().Destroy();
  // The frame lets the destruction go through before Spawn meets the dead entry.
  Frame();

  int before = made;
  // The dead entry comes first in the list. Spawn drops it, which takes the size from 3 to 2, and
  // hands out the next live one without making a replacement.
  EXPECT_EQ(pool.Spawn(), second);
  EXPECT_EQ(pool.Size(), 2);
  View* third = pool.Spawn();
  EXPECT_NE(third, nullptr);
  EXPECT_EQ(made, before);
  // Only an empty pool makes a new instance.
  EXPECT_NE(pool.Spawn(), nullptr);
  EXPECT_EQ(made, before + 1);
  EXPECT_EQ(pool.Size(), 3);
}

TEST_F(PoolsTest, DisposeDestroysEveryInstance) {
  InternalPool<View> pool(Template(), container.GetTransform(), 2, &di);
  // Held weakly because the instance is gone after Dispose; a plain pointer could not be asked
  // whether it is still alive.
  engine::WeakRef<View> a = pool.Spawn();
  pool.Dispose();
  EXPECT_EQ(pool.Size(), 0);
  EXPECT_FALSE(a.Alive());
  // The reference is dead straight after Dispose, but the container's children are counted after a
  // frame.
  Frame();
  EXPECT_EQ(container.ChildCount(), 0u);
}

TEST_F(PoolsTest, ObjectPoolInitialisesOnceAndProvidesNewInstancesWhenFull) {
  engine::GameObject& poolObject = scene.CreateObject("Pool");
  engine::GameObject& parked = scene.CreateObject("Parked");
  auto& pool = poolObject.AddComponent<ObjectPool>();
  pool.initialElements = 2;
  pool.pooledParent = &parked.GetTransform();
  pool.pooledPosition = {0, -100, 0};
  pool.objectTemplate = Template();
  pool.Initialize();
  // A second call must not fill the pool again: made stays at 2.
  pool.Initialize();
  EXPECT_EQ(pool.pooledElements.size(), 2u);
  EXPECT_EQ(made, 2);

  engine::GameObject* a = pool.Provide();
  engine::GameObject* b = pool.Provide();
  engine::GameObject* c = pool.Provide();
  EXPECT_EQ(made, 3);
  EXPECT_EQ(pool.pooledElements.size(), 3u);
  EXPECT_TRUE(c->ActiveSelf());
  EXPECT_TRUE(pool.Free(a));
  EXPECT_EQ(pool.Provide(), a);
  // The container was never registered here, so Free answers false.
  EXPECT_FALSE(pool.Free(&container));
  // Unregister works on an element that is still handed out, and takes the size from 3 to 2.
  EXPECT_TRUE(pool.Unregister(b));
  EXPECT_EQ(pool.pooledElements.size(), 2u);
}

TEST_F(PoolsTest, ObjectPoolFreeWithoutReparentingOnlyDeactivates) {
  engine::GameObject& poolObject = scene.CreateObject("Pool");
  engine::GameObject& parked = scene.CreateObject("Parked");
  auto& pool = poolObject.AddComponent<ObjectPool>();
  pool.pooledParent = &parked.GetTransform();
  pool.pooledPosition = {0, -100, 0};
  // With this off, Free uses neither pooledParent nor pooledPosition: the object stays under Stage
  // at x = 5.
  pool.reparentOnFree = false;
  pool.objectTemplate = Template();
  pool.Initialize();
  engine::GameObject* a = pool.Provide();
  engine::GameObject& stage = scene.CreateObject("Stage");
  a->SetParent(&stage, false);
  a->GetTransform().SetLocalPosition({5, 5, 5});
  EXPECT_TRUE(pool.Free(a));
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->Parent(), &stage);
  EXPECT_FLOAT_EQ(a->GetTransform().Position().x, 5);
}

TEST_F(PoolsTest, ComponentPoolRegistersFreesAndGrows) {
  engine::GameObject& poolObject = scene.CreateObject("Pool");
  auto& pool = poolObject.AddComponent<Pool<View>>();
  pool.initialElements = 1;
  pool.objectTemplate = Template();
  pool.injectionContainer = &di;
  pool.Initialize();
  ASSERT_EQ(pool.pooledElements.size(), 1u);
  View* a = pool.Provide();
  View* b = pool.Provide();
  EXPECT_NE(a, b);
  EXPECT_EQ(a->injections, 1);
  pool.FreeAll();
  EXPECT_FALSE(a->GetGameObject().ActiveSelf());
  // FreeAll released both elements, and the one registered first is handed out again.
  EXPECT_EQ(pool.Provide(), a);
}

}  // namespace
}  // namespace zentaro::core
