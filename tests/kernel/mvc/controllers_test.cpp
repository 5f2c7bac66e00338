/*
 * Checks how controllers hand out views for models and take them back, with one shared pool or
 * several, or with a single view of their own. The fixture puts an ObjectPool on poolObject, and a
 * pooled controller added to the same object draws its views from there. Show binds a model to a
 * view, and FreeView or FreeAll clears the model, deactivates the object and gives the element
 * back. The tests follow this through the pool's used elements, the views' Model and the list of
 * ids each view has shown.
 */
#include "kernel/mvc/Controllers.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace zentaro::core {
namespace {

struct Badge : IModel {
  explicit Badge(std::string id) : id_(std::move(id)) {}
  const std::string& Id() const override { return id_; }
  void Id(std::string id) override { id_ = std::move(id); }
  std::string id_;
};

// A model that isn't a Badge, for showing that a BadgeView refuses it.
struct Marker : IModel {
  const std::string& Id() const override { return id_; }
  void Id(std::string id) override { id_ = std::move(id); }
  std::string id_ = "marker";
};

class BadgeView : public View<Badge> {
 public:
  std::vector<std::string> shown;

 protected:
  // Keeps a history instead of the last id, so a test can see that one view was reused: "A" and
  // then "B" in the same list.
  void Show(Badge* model) override { shown.push_back(model ? model->Id() : "none"); }
};

class BadgeController : public PooledController<Badge, BadgeView> {};
class SingleBadgeController : public MonoController<Badge, BadgeView> {};

class ControllersTest : public ::testing::Test {
 protected:
  ControllersTest() {
    pool = &poolObject.AddComponent<ObjectPool>();
    // The template has to be set before a controller asks the pool for a view. The pooled position
    // is far from the origin, so a view left there would fail the position checks under a parent.
    pool->objectTemplate = Template();
    pool->pooledPosition = {100.0f, 0.0f, 0.0f};
  }
  // made both numbers the objects, as Badge1, Badge2 and so on, and counts how many were built.
  // The lambda captures the fixture, so it must not be called after the fixture is gone.
  PoolObjectTemplate Template() {
    return [this](engine::GameObject& parent) {
      engine::GameObject& object = parent.CreateChild("Badge" + std::to_string(++made));
      object.AddComponent<BadgeView>();
      return &object;
    };
  }
  size_t Used(const ObjectPool& p) const {
    size_t used = 0;
    for (const auto& element : p.pooledElements) used += element.IsUsed;
    return used;
  }
  void Frame() { engine.Step(1.0f / 60.0f); }

  // The declaration order matters: scene is a reference obtained from engine, and poolObject one
  // obtained from scene.
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Scene& scene = engine.Scenes().CreateScene("Main");
  engine::GameObject& poolObject = scene.CreateObject("Pool");
  ObjectPool* pool = nullptr;
  int made = 0;
  Badge a{"A"}, b{"B"}, c{"C"}, nobody{"NOBODY"};
};

TEST_F(ControllersTest, PooledViewsShowTheirModelAndAreFoundByIt) {
  auto& controller = poolObject.AddComponent<BadgeController>();
  BadgeView* viewA = controller.Show(&a);
  BadgeView* viewB = controller.Show(&b);
  ASSERT_NE(viewA, nullptr);
  ASSERT_NE(viewB, nullptr);
  EXPECT_NE(viewA, viewB);
  EXPECT_EQ(viewA->Model, &a);
  EXPECT_EQ(viewA->shown, std::vector<std::string>{"A"});
  EXPECT_TRUE(viewA->GetGameObject().ActiveSelf());
  // The check of m guards against a view without a model, which is the state a freed view is left
  // in.
  EXPECT_EQ(controller.Find([](const Badge* m) { return m && m->Id() == "B"; }), viewB);
  EXPECT_EQ(controller.Find([](const Badge* m) { return m && m->Id() == "Z"; }), nullptr);

  EXPECT_FALSE(controller.FreeView(&nobody));  // no view shows it: nothing changes
  EXPECT_EQ(Used(*pool), 2u);
  EXPECT_TRUE(controller.FreeView(&a));
  EXPECT_EQ(viewA->Model, nullptr);
  EXPECT_FALSE(viewA->GetGameObject().ActiveSelf());
  EXPECT_EQ(Used(*pool), 1u);
  // The cast selects the overload for models. Unlike the unknown model above, a null one is
  // answered with true.
  EXPECT_TRUE(controller.FreeView(static_cast<Badge*>(nullptr)));
  EXPECT_EQ(controller.Show(&c), viewA);  // the freed view is reused
}

TEST_F(ControllersTest, ADestroyedViewLeavesItsPool) {
  auto& controller = poolObject.AddComponent<BadgeController>();
  BadgeView* view = controller.Show(&a);
  ASSERT_NE(view, nullptr);
  controller.RegisterView(*view);
  view->GetGameObject().Destroy();
  // The frame lets the destruction take effect before the pool is checked.
  Frame();
  EXPECT_TRUE(pool->pooledElements.empty());
  EXPECT_NE(controller.Show(&b), nullptr);
}

TEST_F(ControllersTest, ShownUnderAParentAtItsOrigin) {
  auto& controller = poolObject.AddComponent<BadgeController>();
  engine::GameObject& slot = scene.CreateObject("Slot");
  slot.GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
  slot.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
  BadgeView* view = controller.Show(&a, slot.GetTransform());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetGameObject().Parent(), &slot);
  // Local zero under the slot gives the slot's own position: 0 times scale 2 plus (5, 2, 0). The
  // local scale is 1, so the view takes on the slot's scale.
  EXPECT_EQ(view->GetTransform().LocalPosition(), engine::Vector3::Zero());
  EXPECT_EQ(view->GetTransform().LocalScale(), engine::Vector3::One());
  EXPECT_EQ(view->GetTransform().Position(), (engine::Vector3{5.0f, 2.0f, 0.0f}));
}

TEST_F(ControllersTest, AMonoControllerReusesItsOneView) {
  auto& controller = scene.CreateObject("Mono").AddComponent<SingleBadgeController>();
  // The template and the pooled position are set before Initialize. This controller needs no
  // ObjectPool, which is why it sits on an object of its own.
  controller.ViewPrefab = Template();
  controller._pooledPosition = {0.0f, -50.0f, 0.0f};
  controller.Initialize();
  BadgeView* first = controller.Show(&a);
  BadgeView* second = controller.Show(&b);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(first->shown, (std::vector<std::string>{"A", "B"}));
  // Showing b replaced a in the only view, so a is no longer shown anywhere and freeing it changes
  // nothing.
  EXPECT_FALSE(controller.FreeView(&a));  // it shows b now
  EXPECT_TRUE(controller.FreeView(&b));
  EXPECT_EQ(first->Model, nullptr);
  EXPECT_FALSE(first->GetGameObject().ActiveSelf());
  EXPECT_EQ(first->GetGameObject().Parent(), nullptr);
  EXPECT_EQ(first->GetTransform().Position(), (engine::Vector3{0.0f, -50.0f, 0.0f}));
  // The predicate refuses everything, yet the view is returned: with a single view, its answer
  // doesn't matter.
  EXPECT_EQ(controller.Find([](const Badge*) { return false; }), first);
}

TEST_F(ControllersTest, AGenericPoolFreesEveryUsedViewAtOnce) {
  auto& controller = poolObject.AddComponent<GenericPooledController>();
  std::vector<IUpdatableView*> views;
  // Filled in the order a, b, c, so views[1] shows b and views[2] sits on the third object built,
  // Badge3.
  for (Badge* model : {&a, &b, &c}) views.push_back(controller.Show(model));
  ASSERT_EQ(Used(*pool), 3u);
  EXPECT_EQ(controller.Find<BadgeView>([&](IModel* m) { return m == &b; }), dynamic_cast<BadgeView*>(views[1]));
  EXPECT_EQ(controller.Find([](engine::GameObject& o) { return o.Name() == "Badge3"; }),
            &dynamic_cast<BadgeView*>(views[2])->GetGameObject());
  EXPECT_FALSE(controller.FreeView(static_cast<IModel*>(&nobody)));
  EXPECT_EQ(Used(*pool), 3u);

  controller.FreeAll();
  EXPECT_EQ(Used(*pool), 0u);
  for (IUpdatableView* view : views) {
    auto* badge = dynamic_cast<BadgeView*>(view);
    EXPECT_EQ(badge->Model, nullptr);
    EXPECT_FALSE(badge->GetGameObject().ActiveSelf());
  }
}

TEST_F(ControllersTest, ViewsRefuseModelsOfAnotherType) {
  auto& controller = poolObject.AddComponent<GenericPooledController>();
  Marker marker;
  engine::LogCapture log;
  auto* view = dynamic_cast<BadgeView*>(controller.Show(&marker));
  // A refused model doesn't make Show fail. The caller still gets a view, but one without a model
  // and with nothing shown.
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Model, nullptr);
  EXPECT_TRUE(view->shown.empty());
  EXPECT_TRUE(log.Contains("was given a model of another type"));
}

TEST_F(ControllersTest, PoolsByTypePickThePoolByItsName) {
  auto& badges = poolObject.AddComponent<GenericPooledController>();
  engine::GameObject& otherObject = scene.CreateObject("OtherPool");
  auto& otherPool = otherObject.AddComponent<ObjectPool>();
  otherPool.objectTemplate = Template();
  auto& others = otherObject.AddComponent<GenericPooledController>();
  auto& byType = scene.CreateObject("Cells").AddComponent<PooledByTypeController>();
  // The names here are the keys that Show and FreeView take; they are independent of the names of
  // the pool objects.
  byType.Pools = {{"badge", &badges}, {"other", &others}};

  IUpdatableView* inOther = byType.Show("other", &a);
  ASSERT_NE(inOther, nullptr);
  EXPECT_EQ(Used(otherPool), 1u);
  EXPECT_EQ(Used(*pool), 0u);

  engine::LogCapture log;
  EXPECT_EQ(byType.Show("cloud", &b), nullptr);
  EXPECT_TRUE(log.Contains("#UI# Controller Cells does not support the type cloud"));
  // An unknown name is refused even though a is being shown at this moment, in the pool called
  // other.
  EXPECT_FALSE(byType.FreeView("cloud", &a));

  EXPECT_TRUE(byType.FreeView(inOther));  // tried on each pool in turn
  EXPECT_EQ(Used(otherPool), 0u);
  // The call before has just freed the view of a, so no pool has a view for it any more.
  EXPECT_FALSE(byType.FreeView(static_cast<IModel*>(&a)));
  byType.Show("badge", &b);
  byType.Show("other", &c);
  byType.FreeAll();
  // Both counts are unsigned, so the sum is 0 only if each pool is empty of used elements.
  EXPECT_EQ(Used(*pool) + Used(otherPool), 0u);
}

}  // namespace
}  // namespace zentaro::core
