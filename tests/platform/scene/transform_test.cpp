/*
 * Checks the world poses that transforms keep against poses worked out afresh from their local
 * values. The pose tests share a chain, top over mid over leaf, with other standing apart, and
 * read a pose before changing something above it so that an out-of-date kept value would show. The
 * storage tests work closer to memory: they move positions through a cell and then tell the
 * children, compare a child space with SetPosition, and follow transforms through reuse of their
 * places and through a move to another engine.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/TransformPool.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

// The world pose worked out from the locals up the chain, nothing kept.
Vector3 PointFromLocals(const Transform& t, Vector3 p) {
  // Goes from the transform itself up to the root, so p enters in t's own space and leaves each
  // turn of the loop in the space of the next parent. Within a step the order is scale, turn, then
  // shift; swapping them gives another point as soon as a scale is uneven or a turn isn't zero.
  for (const Transform* n = &t; n; n = n->Parent())
    p = n->LocalPosition() + n->LocalRotation() * Vector3::Scale(n->LocalScale(), p);
  return p;
}
// Recursion puts the parents' turns on the left, so the leaf's own turn applies first. A root
// returns its local rotation without normalizing, which lets the exact test compare a root with
// ==.
Quaternion RotationFromLocals(const Transform& t) {
  const Transform* parent = t.Parent();
  return parent ? (RotationFromLocals(*parent) * t.LocalRotation()).Normalized() : t.LocalRotation();
}
// Multiplies scales axis by axis and ignores the turns between them, so below a turned, unevenly
// scaled parent this is not the true stretch along the world axes. Points are therefore checked
// through PointFromLocals and not through this value.
Vector3 ScaleFromLocals(const Transform& t) {
  const Transform* parent = t.Parent();
  return parent ? Vector3::Scale(ScaleFromLocals(*parent), t.LocalScale()) : t.LocalScale();
}

void ExpectWorldPoseFromLocals(const Transform& t) {
  // The local position is already expressed in the parent's space, so the walk starts at the
  // parent. Starting at t would apply t's own scale and turn to its own offset.
  const Vector3 origin = t.Parent() ? PointFromLocals(*t.Parent(), t.LocalPosition()) : t.LocalPosition();
  EXPECT_TRUE(Vector3::Approximately(t.Position(), origin, 1e-3f));
  // A point with three different, nonzero coordinates shows a mistake in any axis of the scale or
  // turn, which the origin alone would hide.
  EXPECT_TRUE(Vector3::Approximately(t.TransformPoint({1, -2, 3}), PointFromLocals(t, {1, -2, 3}), 1e-3f));
  EXPECT_NEAR(Quaternion::Angle(t.Rotation(), RotationFromLocals(t)), 0.0f, 0.05f);
  EXPECT_TRUE(Vector3::Approximately(t.LossyScale(), ScaleFromLocals(t), 1e-4f));
}

// The members are public because the change table in the first test reaches them from plain
// lambdas through a TransformTest reference. They are initialized in the order written: the engine
// must exist before the scene, and each parent before its child.
class TransformTest : public ::testing::Test {
 public:
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  Scene& scene = engine.Scenes().CreateScene("Main");
  GameObject& top = scene.CreateObject("top");
  GameObject& mid = top.CreateChild("mid");
  GameObject& leaf = mid.CreateChild("leaf");
  GameObject& other = scene.CreateObject("other");

  // Turns and an uneven scale sit on different levels, so applying them in the wrong order changes
  // the leaf's pose. For example, mid's offset {0, 2, 5} under top's 30 degree turn becomes about
  // {2.5, 2, 4.33}, which puts mid at about {5.5, 3, 2.33} in the world.
  void SetUp() override {
    top.GetTransform().SetLocalPosition({3, 1, -2});
    top.GetTransform().SetLocalEulerAngles({0, 30, 0});
    mid.GetTransform().SetLocalPosition({0, 2, 5});
    mid.GetTransform().SetLocalEulerAngles({10, 0, 20});
    mid.GetTransform().SetLocalScale({2, 1, 0.5f});
    leaf.GetTransform().SetLocalPosition({1, 1, 1});
    leaf.GetTransform().SetLocalEulerAngles({0, -45, 0});
    other.GetTransform().SetLocalPosition({-4, 0, 7});
    other.GetTransform().SetLocalScale({3, 3, 3});
  }
};

// Every change up the chain reaches the leaf, whose pose was read (and kept) just before.
TEST_F(TransformTest, ALeafFollowsEveryChangeAboveItAfterItsPoseWasRead) {
  struct Change {
    const char* what;
    std::function<void(TransformTest&)> apply;
  };
  // The entries run in order on the same objects and their effects add up, so an entry can depend
  // on those before it. "other moved" reaches the leaf only because the entry before it put mid
  // under other; adding or reordering entries can quietly take the point out of a later one.
  const Change changes[] = {
      {"top moved", [](TransformTest& f) { f.top.GetTransform().SetPosition({-1, 4, 2}); }},
      {"top turned", [](TransformTest& f) { f.top.GetTransform().SetRotation(Quaternion::Euler(0, 120, 15)); }},
      {"mid scaled", [](TransformTest& f) { f.mid.GetTransform().SetLocalScale({1, 3, 2}); }},
      {"mid moved locally", [](TransformTest& f) { f.mid.GetTransform().SetLocalPosition({4, 0, 0}); }},
      {"mid turned locally", [](TransformTest& f) { f.mid.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90)); }},
      {"top translated", [](TransformTest& f) { f.top.GetTransform().Translate({0, 0, 10}); }},
      {"leaf placed in the world", [](TransformTest& f) { f.leaf.GetTransform().SetPosition({5, 5, 5}); }},
      // A move of a position alone keeps the turns below as they were; a turn after it must
      // still reach them, read in between or not.
      {"top moved, then turned before a read",
       [](TransformTest& f) {
         f.top.GetTransform().SetLocalPosition({1, 0, 1});
         f.top.GetTransform().SetLocalEulerAngles({0, 75, 0});
       }},
      {"mid moved, leaf's position read, then top scaled",
       [](TransformTest& f) {
         f.mid.GetTransform().SetLocalPosition({2, 0, 3});
         (void)f.leaf.GetTransform().Position();
         f.top.GetTransform().SetLocalScale({1, 2, 1});
       }},
      {"leaf moved through its cell, then mid turned",
       [](TransformTest& f) {
         // MoveLocal returns true when the transform was read since its last move, and the caller
         // then has to pass the news on. The loop has just read the leaf, so this is the path that
         // tells.
         if (f.leaf.GetTransform().Cell().MoveLocal({0, 3, 0})) f.leaf.GetTransform().TellChildrenMoved();
         f.mid.GetTransform().SetLocalRotation(Quaternion::Euler(30, 0, 0));
       }},
      {"mid moved under other, pose kept", [](TransformTest& f) { f.mid.SetParent(&f.other, true); }},
      {"other moved", [](TransformTest& f) { f.other.GetTransform().SetLocalPosition({0, -3, 1}); }},
      {"mid moved under top, locals kept", [](TransformTest& f) { f.mid.SetParent(&f.top, false); }},
      {"mid moved to the root, locals kept", [](TransformTest& f) { f.mid.SetParent(nullptr, false); }},
      {"leaf moved under other, locals kept", [](TransformTest& f) { f.leaf.SetParent(&f.other, false); }},
  };
  for (const Change& change : changes) {
    // Names the entry in any failure reported from the shared check, which would otherwise point
    // at the same lines for every change.
    SCOPED_TRACE(change.what);
    (void)leaf.GetTransform().Position();
    (void)mid.GetTransform().Rotation();
    change.apply(*this);
    // The leaf is checked before mid, so its pose is worked out while mid may still be out of
    // date. Checking mid first would refresh the parent and could hide a leaf that trusts an old
    // one.
    ExpectWorldPoseFromLocals(leaf.GetTransform());
    ExpectWorldPoseFromLocals(mid.GetTransform());
  }
}

TEST_F(TransformTest, PointsGoToTheWorldAndBackThroughTurnedUnevenlyScaledParents) {
  Transform& t = leaf.GetTransform();
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-7, 0.5f, 4}}) {
    // Going out is checked against the locals before coming back. A round trip alone would also
    // pass if both directions shared the same mistake.
    const Vector3 world = t.TransformPoint(p);
    EXPECT_TRUE(Vector3::Approximately(world, PointFromLocals(t, p), 1e-3f));
    EXPECT_TRUE(Vector3::Approximately(t.InverseTransformPoint(world), p, 1e-3f));
  }
  // The world setters have to undo the parents' turns and mid's {2, 1, 0.5} scale to find the
  // locals. Reading the value back shows that they did.
  t.SetPosition({2, 2, 2});
  EXPECT_TRUE(Vector3::Approximately(t.Position(), {2, 2, 2}, 1e-3f));
  t.SetRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_NEAR(Quaternion::Angle(t.Rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.05f);
}

// Near the root the pose is the local steps exactly: positions compared with == stay equal.
TEST_F(TransformTest, RootsAndTheirChildrenReadTheLocalStepsExactly) {
  const Transform& t = top.GetTransform();
  const Transform& m = mid.GetTransform();
  EXPECT_EQ(t.Position(), t.LocalPosition());
  EXPECT_EQ(t.Rotation(), t.LocalRotation());
  // One level down, the library must do the same float operations in the same order as the helper
  // above for == to hold. Rewriting either side in a form that is equal only on paper can break
  // this.
  EXPECT_EQ(m.Position(), PointFromLocals(t, m.LocalPosition()));
  EXPECT_EQ(m.TransformPoint({1, 2, 3}), PointFromLocals(m, {1, 2, 3}));
  EXPECT_EQ(m.Rotation(), RotationFromLocals(m));
  EXPECT_EQ(m.LossyScale(), ScaleFromLocals(m));
}

// A version tells a caller whether to look at the pose again. It may change when the pose came out
// the same, but it must not stay the same when the pose changed.
TEST_F(TransformTest, TheWorldVersionMovesOnlyWhenTheWorldPoseMayHaveChanged) {
  const Transform& t = leaf.GetTransform();
  uint32_t seen = t.WorldVersion();
  // Takes the new version as the one seen on every call, so each expectation covers just what
  // happened since the previous one.
  auto moved = [&] {
    const uint32_t now = t.WorldVersion();
    const bool changed = now != seen;
    seen = now;
    return changed;
  };
  (void)t.Position();
  EXPECT_FALSE(moved()) << "a read";
  other.GetTransform().SetLocalPosition({9, 9, 9});
  EXPECT_FALSE(moved()) << "an object elsewhere";
  top.GetTransform().SetLocalPosition({1, 1, 1});
  // The second move finds the leaf already out of date from the first, and the version read
  // afterwards must still differ from the one seen before both.
  top.GetTransform().SetLocalPosition({2, 2, 2});
  EXPECT_TRUE(moved()) << "an ancestor, twice before the read";
  // The world pose is kept here, yet a change is expected: a new parent counts as a possible
  // change.
  mid.SetParent(&other, true);
  EXPECT_TRUE(moved()) << "a new grandparent";
  EXPECT_FALSE(moved());
  leaf.GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_TRUE(moved()) << "its own scale";
}

// Where transforms live: a pass over a crowd's transforms walks memory in order, a kept
// address holds for its object's life, and a reused place starts clean.
class TransformStorageTest : public ::testing::Test {
 public:
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  Scene& scene = engine.Scenes().CreateScene("Main");
};

TEST_F(TransformStorageTest, ACrowdMadeInARowHasItsPositionsSideBySide) {
  // Two full blocks and a bit, so the run of walkers has to go on past the end of a block.
  constexpr size_t kCount = 2 * TransformPool::kBlockSize + 10;
  std::vector<Transform*> crowd;
  for (size_t i = 0; i < kCount; ++i) {
    GameObject& walker = scene.CreateObject("walker");
    // What a person is made with: other allocations between one walker and the next.
    walker.AddComponent<Component>();
    crowd.push_back(&walker.GetTransform());
  }
  // Counts neighbours whose cells lie exactly one cell apart in bytes, in the order they were
  // made. With blocks of more than 10 places the division below gives 2, so up to two of the
  // kCount - 1 pairs may be apart.
  size_t adjacent = 0;
  for (size_t i = 1; i < kCount; ++i)
    adjacent += reinterpret_cast<const std::byte*>(&crowd[i]->Cell()) -
                    reinterpret_cast<const std::byte*>(&crowd[i - 1]->Cell()) ==
                static_cast<std::ptrdiff_t>(sizeof(TransformCell));
  // Only where a block ends may the next one be elsewhere.
  EXPECT_GE(adjacent, kCount - 1 - kCount / TransformPool::kBlockSize);
  // Pins the cell's size, since a larger one would spread the same crowd over more memory.
  EXPECT_EQ(sizeof(TransformCell), 16u);
}

// What a pass writes through a cell is what every reader sees; a transform read since its
// last move says so, and once its children are told they follow it too.
TEST_F(TransformStorageTest, ACellMoveIsReadThroughTheTransformAndItsChildrenFollowOnceTold) {
  GameObject& walker = scene.CreateObject("walker");
  GameObject& hat = walker.CreateChild("hat");
  hat.GetTransform().SetLocalPosition({0, 2, 0});
  Transform& t = walker.GetTransform();
  // False because nothing has read the walker's world pose yet, so no child can hold a pose built
  // on it. MoveLocal sets the local position and doesn't add to it: further down, {7, 0, 0} after
  // {6, 0, 0} gives 7, not 13.
  EXPECT_FALSE(t.Cell().MoveLocal({1, 0, 0}));
  EXPECT_EQ(t.LocalPosition(), (Vector3{1, 0, 0}));
  // Reading the hat also brings the walker's pose up to date, since the one is built on the other.
  // That is why the next MoveLocal returns true.
  EXPECT_EQ(hat.GetTransform().Position(), (Vector3{1, 2, 0}));
  const uint32_t walkerVersion = t.WorldVersion(), hatVersion = hat.GetTransform().WorldVersion();
  ASSERT_TRUE(t.Cell().MoveLocal({5, 0, 0}));
  EXPECT_TRUE(t.Cell().Stale());
  // The cell knows nothing of children, so until TellChildrenMoved the hat still takes its old
  // pose for current. A pass that drops the true result would leave it behind.
  EXPECT_FALSE(hat.GetTransform().Cell().Stale());
  t.TellChildrenMoved();
  EXPECT_NE(t.WorldVersion(), walkerVersion);
  EXPECT_NE(hat.GetTransform().WorldVersion(), hatVersion);
  EXPECT_EQ(t.Position(), (Vector3{5, 0, 0}));
  EXPECT_EQ(hat.GetTransform().Position(), (Vector3{5, 2, 0}));
  // Stale again, down to the hat: the next move needs no telling.
  t.SetLocalPosition({6, 0, 0});
  EXPECT_FALSE(t.Cell().MoveLocal({7, 0, 0}));
  EXPECT_EQ(hat.GetTransform().Position(), (Vector3{7, 2, 0}));
}

// A child's space maps a world point where SetPosition puts the child, bit for bit, below
// turned, scaled and plain parents; plain ones add no step.
TEST_F(TransformStorageTest, AChildSpacePutsAPointWhereSetPositionPutsTheChild) {
  GameObject& root = scene.CreateObject("root");
  GameObject& plain = root.CreateChild("plain");
  GameObject& turned = plain.CreateChild("turned");
  GameObject& child = turned.CreateChild("child");
  // One object is filled twice, so the second GetChildSpace must replace all that the first one
  // left, the identity included.
  ChildSpace space;
  turned.GetTransform().GetChildSpace(space);
  EXPECT_TRUE(space.IsIdentity());
  root.GetTransform().SetLocalPosition({3.25f, -1.5f, 7});
  root.GetTransform().SetLocalEulerAngles({0, 33, 0});
  turned.GetTransform().SetLocalEulerAngles({10, 200, 5});
  turned.GetTransform().SetLocalScale({1.5f, 0.75f, 2});
  turned.GetTransform().GetChildSpace(space);
  EXPECT_FALSE(space.IsIdentity());
  // The far point, with 1e4 on one axis, brings out rounding that small numbers could hide. The
  // components are compared without a tolerance, so ToLocal and SetPosition must round alike.
  for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-40.125f, 0.3f, 1e4f}}) {
    child.GetTransform().SetPosition(world);
    const Vector3 local = child.GetTransform().LocalPosition();
    const Vector3 mapped = space.ToLocal(world);
    EXPECT_EQ(mapped.x, local.x);
    EXPECT_EQ(mapped.y, local.y);
    EXPECT_EQ(mapped.z, local.z);
  }
}

TEST_F(TransformStorageTest, AKeptTransformHoldsWhileOthersComeAndGoAndAReusedOneStartsClean) {
  GameObject& kept = scene.CreateObject("kept");
  Transform* keptTransform = &kept.GetTransform();
  keptTransform->SetLocalPosition({1, 2, 3});
  std::vector<GameObject*> others;
  for (size_t i = 0; i < 3 * TransformPool::kBlockSize; ++i) {
    GameObject& other = scene.CreateObject("other");
    // Gives every part of the pose a value other than the default, and the child's read below
    // makes the poses kept ones, so anything left in a reused place would show in the fresh
    // objects.
    other.GetTransform().SetLocalPosition({9, 9, 9});
    other.GetTransform().SetLocalEulerAngles({0, 45, 0});
    other.GetTransform().SetLocalScale({4, 4, 4});
    (void)other.CreateChild("child").GetTransform().Position();
    others.push_back(&other);
  }
  for (GameObject* other : others) other->Destroy();
  // Has the destroyed objects cleared away now, without running a frame, before new ones are made.
  // Each other had a child, so about six blocks' worth of transforms went, more than the two
  // blocks of fresh ones need.
  engine.Scenes().FlushDestroyed();
  for (size_t i = 0; i < 2 * TransformPool::kBlockSize; ++i) {
    GameObject& fresh = scene.CreateObject("fresh");
    const Transform& t = fresh.GetTransform();
    // ASSERT stops at the first bad object and so avoids the same failure for thousands more.
    ASSERT_EQ(&t.GetGameObject(), &fresh);
    ASSERT_EQ(t.Parent(), nullptr);
    ASSERT_EQ(t.Position(), Vector3{});
    ASSERT_EQ(t.Rotation(), Quaternion::Identity());
    ASSERT_EQ(t.LossyScale(), Vector3::One());
  }
  EXPECT_EQ(&kept.GetTransform(), keptTransform);
  EXPECT_EQ(keptTransform->Position(), (Vector3{1, 2, 3}));
}

// The object's transform came from the first engine, which goes first.
TEST_F(TransformStorageTest, AnObjectHandedToAnotherEngineOutlivesTheEngineItCameFrom) {
  auto first = std::make_unique<Engine>(EngineOptions{std::make_shared<ManualClock>()});
  GameObject& moved = first->Scenes().CreateScene("First").CreateObject("moved");
  GameObject& child = moved.CreateChild("child");
  moved.GetTransform().SetLocalPosition({1, 0, 0});
  moved.GetTransform().SetLocalEulerAngles({0, 90, 0});
  child.GetTransform().SetLocalPosition({0, 0, 2});
  GameObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetLocalPosition({0, 5, 0});
  // Must succeed before the first engine goes: from here on the object belongs under a parent in
  // the fixture's engine, and the reads after the reset rely on that.
  ASSERT_TRUE(moved.SetParent(&parent, false));
  first.reset();
  EXPECT_EQ(moved.GetTransform().LocalPosition(), (Vector3{1, 0, 0}));
  // The 90 degree turn takes the child's {0, 0, 2} to {2, 0, 0}; adding moved's {1, 0, 0} and the
  // parent's {0, 5, 0} gives {3, 5, 0}.
  EXPECT_TRUE(Vector3::Approximately(child.GetTransform().Position(), {3, 5, 0}, 1e-4f));
  EXPECT_EQ(&child.GetTransform().GetGameObject(), &child);
}

}  // namespace
}  // namespace engine
