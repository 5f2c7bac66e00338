// The walk system and the unit walk controller: segments cut from a path (straight and
// rounded corners), their timing on the walk clock, one segment per event pass, pauses, speed
// changes, instant finishes and the slot limit.
#include <cmath>
#include <deque>
#include <limits>
#include <utility>

#include "people/walk/Walk.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "tests/people/PeopleFixture.h"

namespace zentaro::walk {
namespace {

using engine::Vector3;
using people_testing::EngineFixture;

class Unit final : public INavigationUnit, public INavigationEventsListener {
 public:
  explicit Unit(engine::GameObject& object) : object_(&object) {}
  Vector3 Position() const override { return object_->GetTransform().Position(); }
  void SetPosition(Vector3 p) override { object_->GetTransform().SetPosition(p); }
  engine::Quaternion Rotation() const override { return object_->GetTransform().Rotation(); }
  void SetRotation(engine::Quaternion q) override { object_->GetTransform().SetRotation(q); }
  float Speed() const override { return speed; }
  void SetSpeed(float s) override { speed = s; }
  float RotationSpeed() const override { return 180; }
  bool IsMoving() const override { return false; }
  void SetIsMoving(bool) override {}
  engine::Transform& Transform() override { return object_->GetTransform(); }
  engine::navigation::PathSeeker* PathfindingSeeker() override { return nullptr; }

  void OnNavigationCompleted() override {
    ++completed;
    if (onCompleted) onCompleted();
  }
  void OnNavigationSegmentCompleted(Vector3 direction) override { directions.push_back(direction); }
  void OnNavigationError(const std::string& message) override { errors.push_back(message); }

  float speed = 1.0f;
  int completed = 0;
  std::vector<Vector3> directions;
  std::vector<std::string> errors;
  std::function<void()> onCompleted;

 private:
  engine::GameObject* object_;
};

struct WalkTest : EngineFixture {
  struct Walker {
    std::unique_ptr<Unit> unit;
    std::unique_ptr<UnitWalkController> walk;
  };
  WalkTest() { system.Initialize(0.0f); }
  ~WalkTest() override {
    walkers.clear();
  }

  Walker& Make(bool curves = false, engine::Scene* in = nullptr) {
    auto& object = (in ? *in : scene).CreateObject("Walker" + std::to_string(walkers.size()));
    Walker w;
    w.unit = std::make_unique<Unit>(object);
    w.walk = std::make_unique<UnitWalkController>(nullptr, w.unit.get(), w.unit.get(), curves);
    w.walk->Initialize(&system);
    walkers.push_back(std::move(w));
    return walkers.back();
  }
  // One game frame: the event pass, then the movement.
  void Frame(float dt) {
    system.EndJob();
    system.ProcessEvents();
    system.StartJob(dt);
  }
  static std::vector<UnitWalkSegment> Ring(const UnitWalkController& walk) {
    std::vector<UnitWalkSegment> out;
    const auto& model = walk.Model();
    const int capacity = static_cast<int>(model.Segments.size());
    for (int i = model.CurrentReadSegment; i != model.CurrentWriterSegment; i = (i + 1) % capacity)
      out.push_back(model.Segments[static_cast<size_t>(i)]);
    return out;
  }

  engine::Scene& scene = SceneNamed("Walk");
  UnitWalkSystem system;
  std::deque<Walker> walkers;  // references stay valid as walkers are added
};

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(WalkTest, ARightAngleIsRoundedByACurveAroundTheCorner) {
  Walker& w = Make(UnitWalkController::ENABLE_CURVE);
  w.walk->MoveWithPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  auto ring = Ring(*w.walk);
  ASSERT_EQ(ring.size(), 3u);
  ExpectNear(ring[0].Start, {0, 0, 0}, "straight start");
  ExpectNear(ring[0].End, {8.6f, 0, 0}, "straight to the out point");
  EXPECT_EQ(ring[0].isCurve, 0);
  EXPECT_EQ(ring[1].isCurve, 1);
  ExpectNear(ring[1].Start, {8.6f, 0, 0}, "curve start");
  ExpectNear(ring[1].End, {10, 0, 1.4f}, "curve end");
  ExpectNear(ring[1].curvePivotPoint, {10, 0, 0}, "pivot at the corner");
  ExpectNear(ring[2].End, {10, 0, 10}, "straight to the end");
  // Each starts when the one before ends; the curve is timed by its straight length.
  EXPECT_DOUBLE_EQ(ring[0].StartTime, 0.0);
  EXPECT_DOUBLE_EQ(ring[1].StartTime, ring[0].EndTime);
  EXPECT_DOUBLE_EQ(ring[2].StartTime, ring[1].EndTime);
  EXPECT_NEAR(ring[1].MaxTimeToReachEnd, std::sqrt(2.0 * 1.4 * 1.4), 1e-5);
}

TEST_F(WalkTest, FiveDegreesStaysStraightAndAnythingMoreIsRounded) {
  // Just under and just over the limit: the angle is computed in single precision.
  for (auto [degrees, segments] : {std::pair{4.99f, 2u}, std::pair{5.01f, 3u}}) {
    Walker& w = Make(UnitWalkController::ENABLE_CURVE);
    float r = degrees * 3.14159265358979f / 180.0f;
    w.walk->MoveWithPath({{0, 0, 0}, {10, 0, 0}, {10 + 10 * std::cos(r), 0, 10 * std::sin(r)}});
    EXPECT_EQ(Ring(*w.walk).size(), segments) << degrees;
  }
  Walker& straight = Make(UnitWalkController::DISABLE_CURVE);
  straight.walk->MoveWithPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  EXPECT_EQ(Ring(*straight.walk).size(), 2u) << "curves off: every corner is sharp";
}

TEST_F(WalkTest, ASegmentEndsOnlyOnceTheClockIsPastItsEndAndOnePerPass) {
  Walker& w = Make();
  w.unit->speed = 2.0f;
  // Legs of 1, 1 and 0.1 units: 0.5 s, 0.5 s and 0.05 s.
  w.walk->MoveWithPath({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1.1f, 0, 1}});
  EXPECT_EQ(w.unit->directions.size(), 1u) << "the first segment is announced when the walk starts";
  Frame(0.25f);
  ExpectNear(w.unit->Position(), {0.5f, 0, 0}, "halfway along the first leg");
  Frame(0.25f);  // the clock is exactly at the first end: not past it
  Frame(0.0f);
  EXPECT_EQ(w.unit->directions.size(), 1u);
  ExpectNear(w.unit->Position(), {1, 0, 0}, "at the end, not beyond");
  Frame(1.0f);  // the pass comes before the clock moves on: now past every end
  EXPECT_EQ(w.unit->directions.size(), 1u);
  Frame(0.0f);
  EXPECT_EQ(w.unit->directions.size(), 2u);
  Frame(0.0f);
  EXPECT_EQ(w.unit->directions.size(), 3u) << "one segment per pass, even a short one";
  EXPECT_EQ(w.unit->completed, 0);
  Frame(0.0f);
  EXPECT_EQ(w.unit->completed, 1);
  ExpectNear(w.unit->Position(), {1.1f, 0, 1}, "at the end of the path");
  ExpectNear(w.unit->directions[1], {0, 0, 1}, "the second leg's direction");
  Frame(0.0f);
  EXPECT_EQ(system.ActiveCount(), 0u);
}

TEST_F(WalkTest, AnIdleSlotStaysWhereItIsWhileOthersMove) {
  Walker& idle = Make();
  Walker& moving = Make();
  idle.unit->SetPosition({5, 0, 5});
  moving.walk->MoveWithPath({{0, 0, 0}, {4, 0, 0}});
  Frame(1.0f);
  ExpectNear(idle.unit->Position(), {5, 0, 5}, "untouched");
  ExpectNear(moving.unit->Position(), {1, 0, 0}, "moved");
}

TEST_F(WalkTest, PauseHoldsTheWalkerAndResumeRetimesFromThen) {
  Walker& w = Make();
  w.walk->MoveWithPath({{0, 0, 0}, {4, 0, 0}});
  Frame(1.0f);
  w.walk->Pause();
  Frame(1.0f);
  Frame(1.0f);
  ExpectNear(w.unit->Position(), {1, 0, 0}, "held where the job last put it");
  w.walk->Resume();
  auto ring = Ring(*w.walk);
  ASSERT_EQ(ring.size(), 1u);
  EXPECT_DOUBLE_EQ(ring[0].StartTime, system.GetCurrentTime());
  EXPECT_NEAR(ring[0].MaxTimeToReachEnd, 3.0, 1e-6) << "the three units left";
  Frame(1.5f);
  ExpectNear(w.unit->Position(), {2.5f, 0, 0}, "on from where it stood");
}

TEST_F(WalkTest, ASpeedChangeRetimesTheRestOfThePathFromNow) {
  Walker& w = Make();
  w.walk->MoveWithPath({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}});
  Frame(1.0f);
  w.walk->ApplyNewSpeed(2.0f);
  auto ring = Ring(*w.walk);
  ASSERT_EQ(ring.size(), 2u);
  EXPECT_DOUBLE_EQ(ring[0].StartTime, 1.0);
  EXPECT_NEAR(ring[0].MaxTimeToReachEnd, 0.5, 1e-6);
  EXPECT_NEAR(ring[1].StartTime, 1.5, 1e-6);
  EXPECT_NEAR(ring[1].MaxTimeToReachEnd, 1.0, 1e-6);
}

// A new speed for a paused walker (a speed bonus while a person waits) used to leave it
// moving nowhere: off the active list, never arriving, and Resume then did nothing.
TEST_F(WalkTest, APausedWalkerGivenANewSpeedWalksOnAndArrives) {
  Walker& w = Make();
  w.walk->MoveWithPath({{0, 0, 0}, {4, 0, 0}});
  Frame(1.0f);
  w.walk->Pause();
  Frame(1.0f);
  w.walk->ApplyNewSpeed(3.0f);
  EXPECT_FALSE(w.walk->IsPaused);
  w.walk->Resume();
  for (int i = 0; i < 6 && w.unit->completed == 0; ++i) Frame(0.5f);
  EXPECT_EQ(w.unit->completed, 1);
  ExpectNear(w.unit->Position(), {4, 0, 0}, "at the end of the path");
}

TEST_F(WalkTest, FinishInstantlyJumpsToTheEnd) {
  Walker& w = Make();
  w.walk->MoveWithPath({{0, 0, 0}, {3, 0, 0}, {3, 0, 3}});
  w.unit->directions.clear();
  w.walk->FinishInstantly(false);
  ExpectNear(w.unit->Position(), {3, 0, 3}, "at the end");
  ASSERT_EQ(w.unit->directions.size(), 1u);
  ExpectNear(w.unit->directions[0], {0, 0, 1}, "the last leg's direction");
  EXPECT_EQ(w.unit->completed, 0);
  w.walk->FinishInstantly(true);
  EXPECT_EQ(w.unit->completed, 1);
  Frame(1.0f);
  EXPECT_EQ(w.unit->completed, 1) << "nothing left to walk";
}

TEST_F(WalkTest, AWalkerThatCannotMoveArrivesAtOnceInsteadOfNever) {
  Walker& w = Make();
  w.unit->speed = 0.0f;
  w.walk->MoveWithPath({{0, 0, 0}, {3, 0, 0}});
  EXPECT_TRUE(log.Contains("#Walk# A walker with speed 0"));
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(w.unit->completed, 1);
  ExpectNear(w.unit->Position(), {3, 0, 0}, "at the end");
}

TEST_F(WalkTest, APathOfOnePointCompletesOnTheNextFrame) {
  Walker& w = Make();
  Frame(0.1f);
  w.walk->MoveWithPath({{1, 0, 1}});
  Frame(0.1f);
  EXPECT_EQ(w.unit->completed, 1);
}

TEST_F(WalkTest, AListenerMayStartWalksWhileTheEventPassRuns) {
  Walker& a = Make();
  Walker& b = Make();
  Walker& c = Make();
  a.walk->MoveWithPath({{0, 0, 0}, {0.1f, 0, 0}});
  b.walk->MoveWithPath({{0, 0, 0}, {0.1f, 0, 0}});
  // A's arrival starts C's walk and a new one of its own; B still gets its pass.
  a.unit->onCompleted = [&] {
    a.unit->onCompleted = nullptr;
    c.walk->MoveWithPath({{0, 0, 0}, {0.1f, 0, 0}});
    a.walk->MoveWithPath({{0, 0, 0}, {0.1f, 0, 0}});
  };
  Frame(1.0f);
  Frame(1.0f);
  EXPECT_EQ(a.unit->completed, 1);
  EXPECT_EQ(b.unit->completed, 1);
  EXPECT_EQ(c.unit->completed, 0) << "a walk started in the pass is looked at from the next one";
  EXPECT_EQ(system.ActiveCount(), 2u) << "A stays active with its new walk, B is gone";
  Frame(1.0f);
  EXPECT_EQ(a.unit->completed, 2);
  EXPECT_EQ(c.unit->completed, 1);
}

TEST_F(WalkTest, TheWalkClockKeepsFramesAfterDaysOfPlay) {
  UnitWalkSystem late;
  late.Initialize(11 * 24 * 3600.0f);
  const double start = late.GetCurrentTime();
  for (int i = 0; i < 600; ++i) late.StartJob(1.0f / 60.0f);
  EXPECT_NEAR(late.GetCurrentTime() - start, 10.0, 1e-4) << "no frame is lost to rounding";
}

TEST_F(WalkTest, TheSlotLimitRefusesTheNextWalker) {
  UnitWalkSystem full;
  full.Initialize(0.0f);
  auto& object = scene.CreateObject("Many");
  for (int i = 0; i < UnitWalkSystem::MAX_SIMULATENOUS_PEOPLE; ++i) ASSERT_EQ(full.AddNewUnit(object.GetTransform()), i);
  EXPECT_FALSE(full.CanCreateMoreUnits());
  EXPECT_EQ(full.AddNewUnit(object.GetTransform()), -1);
  EXPECT_TRUE(log.Has("MAX SIMULTANEOUS PEOPLE achieved. It's impossible to create more"));
  Unit unit(scene.CreateObject("Late"));
  UnitWalkController late(nullptr, &unit, &unit, false);
  late.Initialize(&full);
  EXPECT_EQ(late.JobHandle, -1);
  late.MoveWithPath({{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(full.GetSegment(UnitWalkSystem::MAX_SIMULATENOUS_PEOPLE - 1).inUse, 0) << "no slot of another walker is written";
}

TEST_F(WalkTest, SegmentsWrittenBeforeInitialisingAreRefused) {
  UnitWalkSystem fresh;
  fresh.SetSegment(0, UnitWalkSegment{});
  EXPECT_TRUE(log.Has("#UnitWalkSystem# Tryining to write segment in uninitialized state."));
}

TEST_F(WalkTest, ALongPathGrowsTheRingAndKeepsItsOrder) {
  Walker& w = Make();
  std::vector<Vector3> points;
  for (int i = 0; i <= 40; ++i) points.push_back({static_cast<float>(i), 0, 0});
  w.walk->MoveWithPath(points);
  auto ring = Ring(*w.walk);
  ASSERT_EQ(ring.size(), 40u);
  for (size_t i = 0; i < ring.size(); ++i) EXPECT_DOUBLE_EQ(ring[i].StartTime, static_cast<double>(i));
  EXPECT_FALSE(log.Contains("Overwriting segments"));
}

TEST_F(WalkTest, EachWalkEndsOnTheFrameAfterItsEndWhateverTheOthersDo) {
  // A long walk first, then shorter ones started later that end before it, so the end that
  // comes next is moved earlier by walks that start after it.
  struct Case {
    float startAt, length;
  };
  const std::vector<Case> cases = {{0.0f, 10.0f}, {1.0f, 0.5f}, {1.0f, 2.25f}, {2.0f, 0.2f}, {4.0f, 0.0f}};
  std::vector<Walker*> ws;
  for (size_t i = 0; i < cases.size(); ++i) ws.push_back(&Make());
  std::vector<double> completedAt(cases.size(), -1);
  for (size_t i = 0; i < cases.size(); ++i)
    ws[i]->unit->onCompleted = [&, i] { completedAt[i] = system.GetCurrentTime(); };
  for (int frame = 0; frame < 240; ++frame) {
    for (size_t i = 0; i < cases.size(); ++i)
      if (std::fabs(system.GetCurrentTime() - cases[i].startAt) < 1e-3)
        ws[i]->walk->MoveWithPath({{0, 0, static_cast<float>(i)}, {cases[i].length, 0, static_cast<float>(i)}});
    Frame(0.05f);
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    const double end = cases[i].startAt + cases[i].length;
    // Handled in the first event pass whose clock is past the end: within one frame after it.
    EXPECT_GT(completedAt[i], end) << i;
    EXPECT_LE(completedAt[i], end + 0.05 + 1e-6) << i;
    EXPECT_EQ(ws[i]->unit->completed, 1) << i;
  }
}

TEST_F(WalkTest, AWalkStartedBetweenTheMoveAndTheEventPassIsNotEndedByTheOldOne) {
  Walker& w = Make();
  w.walk->MoveWithPath({{0, 0, 0}, {1, 0, 0}});
  Frame(1.5f);  // the clock is past the end: the walk is due in the next pass
  w.walk->MoveWithPath({{1, 0, 0}, {6, 0, 0}});  // the game starts another walk first
  Frame(0.0f);
  EXPECT_EQ(w.unit->completed, 0) << "the new walk has five units to go";
  Frame(4.0f);
  Frame(0.0f);
  EXPECT_EQ(w.unit->completed, 0);
  ExpectNear(w.unit->Position(), {5, 0, 0}, "on its way");
  Frame(1.1f);
  Frame(0.0f);
  EXPECT_EQ(w.unit->completed, 1);
}

TEST_F(WalkTest, AWalkerUnderAParentIsPlacedInTheWorld) {
  auto& parent = scene.CreateObject("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  Walker& child = Make();
  auto& object = child.unit->Transform().GetGameObject();
  ASSERT_TRUE(object.SetParent(&parent));
  Walker& root = Make();
  child.walk->MoveWithPath({{0, 0, 0}, {4, 0, 0}});
  root.walk->MoveWithPath({{0, 0, 0}, {4, 0, 0}});
  Frame(1.0f);
  ExpectNear(child.unit->Position(), {1, 0, 0}, "the world position, through the parent");
  ExpectNear(root.unit->Position(), {1, 0, 0}, "a scene root");
}

// Whatever read the walker since the last frame (the renderer every frame, or nothing for a
// while), its child and its world version follow every move.
TEST_F(WalkTest, AWalkersChildFollowsItWhetherOrNotItWasReadBetweenFrames) {
  Walker& w = Make();
  engine::Transform& hat = w.unit->Transform().GetGameObject().CreateChild("Hat").GetTransform();
  hat.SetLocalPosition({0, 2, 0});
  w.walk->MoveWithPath({{0, 0, 0}, {8, 0, 0}});
  Frame(1.0f);
  ExpectNear(hat.Position(), {1, 2, 0}, "first frame");
  uint32_t version = hat.WorldVersion();
  Frame(1.0f);
  ExpectNear(hat.Position(), {2, 2, 0}, "read the frame before");
  EXPECT_NE(hat.WorldVersion(), version);
  version = hat.WorldVersion();
  Frame(1.0f);
  Frame(1.0f);
  ExpectNear(hat.Position(), {4, 2, 0}, "not read for a frame");
  EXPECT_NE(hat.WorldVersion(), version);
  ExpectNear(w.unit->Transform().LocalPosition(), {4, 0, 0}, "the walker's own");
}

// The game's walkers live under pools below a plain root and are read every frame by the
// triggers; a parent may also be turned, scaled and moving. Each lands where SetPosition puts
// its twin, bit for bit, and its child follows whether or not it was read.
TEST_F(WalkTest, WalkersUnderParentsLandWhereSetPositionPutsThemWhateverReadThem) {
  auto& people = scene.CreateObject("People");
  auto& pool = people.CreateChild("Pool");
  auto& turned = people.CreateChild("Turned");
  turned.GetTransform().SetLocalEulerAngles({0, 30, 0});
  turned.GetTransform().SetLocalScale({2, 1, 0.5f});
  struct Case {
    engine::GameObject* parent;
    bool readChild;
  };
  const Case cases[] = {{&pool, false}, {&pool, true}, {&turned, false}, {&turned, true}};
  std::vector<std::pair<Walker*, engine::Transform*>> placed;
  for (const Case& c : cases) {
    Walker& w = Make();
    engine::GameObject& object = w.unit->Transform().GetGameObject();
    ASSERT_TRUE(object.SetParent(c.parent, false));
    object.CreateChild("Body").GetTransform().SetLocalPosition({0, 1, 0});
    engine::GameObject& twin = c.parent->CreateChild("Twin");
    twin.CreateChild("Body").GetTransform().SetLocalPosition({0, 1, 0});
    w.walk->MoveWithPath({{0.5f, 0, -1}, {9.25f, 0, 3}});
    placed.emplace_back(&w, &twin.GetTransform());
  }
  for (int frame = 0; frame < 6; ++frame) {
    Frame(0.37f);
    for (size_t i = 0; i < placed.size(); ++i) {
      auto [w, twin] = placed[i];
      const UnitWalkPose pose = UnitWalkJob::Evaluate(system.GetSegment(w->walk->JobHandle), system.GetCurrentTime());
      twin->SetPosition(pose.position);
      engine::Transform& walker = w->unit->Transform();
      SCOPED_TRACE(testing::Message() << "walker " << i << ", frame " << frame);
      EXPECT_EQ(walker.LocalPosition(), twin->LocalPosition());
      EXPECT_EQ(walker.Position(), twin->Position());
      const engine::Transform& body = walker.GetGameObject().Child(0)->GetTransform();
      if (cases[i].readChild || frame == 5) {
        EXPECT_EQ(body.Position(), twin->GetGameObject().Child(0)->GetTransform().Position());
      }
    }
    turned.GetTransform().SetLocalPosition({0.25f * static_cast<float>(frame), 0, 1});
  }
}

TEST_F(WalkTest, AWalkerWhoseObjectIsGoneIsLeftAlone) {
  Walker& gone = Make();
  Walker& other = Make();
  gone.walk->MoveWithPath({{0, 0, 0}, {4, 0, 0}});
  other.walk->MoveWithPath({{0, 0, 0}, {4, 0, 0}});
  gone.unit->Transform().GetGameObject().Destroy();
  engine.Scenes().FlushDestroyed();
  Frame(1.0f);  // would write freed memory if the slot were still followed
  ExpectNear(other.unit->Position(), {1, 0, 0}, "the others still move");
}

// The movement pass keeps the walkers' transforms from frame to frame; whatever happens to
// the objects in between (moved under a parent or out again, freed, in another engine) must
// reach it before it writes.
TEST_F(WalkTest, WalkersFollowedFromFrameToFrameSeeTheirObjectsMovedOrFreed) {
  engine::Engine otherEngine{engine::EngineOptions(std::make_shared<engine::ManualClock>())};
  engine::Scene& otherScene = otherEngine.Scenes().CreateScene("Elsewhere");
  auto& parent = scene.CreateObject("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  Walker& moved = Make();
  Walker& freed = Make();
  Walker& far = Make(false, &otherScene);
  Walker& farFreed = Make(false, &otherScene);
  for (Walker* w : {&moved, &freed, &far, &farFreed}) w->walk->MoveWithPath({{0, 0, 0}, {8, 0, 0}});
  Frame(1.0f);
  ExpectNear(moved.unit->Position(), {1, 0, 0}, "at a root");
  ExpectNear(far.unit->Position(), {1, 0, 0}, "in another engine");

  ASSERT_TRUE(moved.unit->Transform().GetGameObject().SetParent(&parent));
  freed.unit->Transform().GetGameObject().Destroy();
  engine.Scenes().FlushDestroyed();
  // Freed in the engine that is not the first walker's: its hierarchy is not the one watched.
  farFreed.unit->Transform().GetGameObject().Destroy();
  otherEngine.Scenes().FlushDestroyed();
  Frame(1.0f);  // would write freed memory if either freed slot were still followed
  ExpectNear(moved.unit->Position(), {2, 0, 0}, "the world position, through its new parent");
  EXPECT_GT(moved.unit->Transform().LocalPosition().SqrLength(), 1.0f) << "its local position is not the world one";
  ExpectNear(far.unit->Position(), {2, 0, 0}, "the other engine's walker still moves");

  ASSERT_TRUE(moved.unit->Transform().GetGameObject().SetParent(nullptr));
  Frame(1.0f);
  ExpectNear(moved.unit->Position(), {3, 0, 0}, "back at a root");
  ExpectNear(moved.unit->Transform().LocalPosition(), {3, 0, 0}, "where local is world");
}

// The movement pass reads the slots' lanes; it must put every walker where the segment's own
// evaluation does, in the cases at its edges.
TEST(WalkLanes, PutEveryStraightSegmentWhereItsEvaluationDoes) {
  auto segment = [](double start, double length) {
    UnitWalkSegment s;
    s.inUse = 1;
    s.StartTime = start;
    s.MaxTimeToReachEnd = length;
    s.EndTime = start + length;
    s.Start = {1, 2, 3};
    s.End = {5, -2, 3.5f};
    s.Displacement = s.End - s.Start;
    return s;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<UnitWalkSegment, double>> cases = {
      {segment(1, 2), 0.5},        // before the start
      {segment(1, 2), 1.0},        // at the start
      {segment(1, 2), 2.2},        // on the way
      {segment(1, 2), 3.0},        // exactly at the end: not past it
      {segment(1, 2), 3.0001},     // past the end
      {segment(1, 0), 1.0},        // no length
      {segment(1, 0), 5.0},        // no length, later
      {segment(1, std::nan("")), 2.0},
      {segment(1, -1), 2.0},       // a negative length has arrived
      {segment(1, inf), 1e9},      // never arrives
      {segment(1e6, 3), 1e6 + 1},  // a clock far from zero
      {segment(1, 1e-30), 1.5},    // shorter than a float can hold
  };
  UnitWalkLanes lanes;
  lanes.Assign(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) lanes.Set(i, cases[i].first);
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<float> x(cases.size()), y(cases.size()), z(cases.size());
    lanes.Positions(0, cases.size(), cases[i].second, x.data(), y.data(), z.data());
    const Vector3 expected = UnitWalkJob::Evaluate(cases[i].first, cases[i].second).position;
    EXPECT_EQ(x[i], expected.x) << i;
    EXPECT_EQ(y[i], expected.y) << i;
    EXPECT_EQ(z[i], expected.z) << i;
  }
  // Over several blocks from a slot other than the first, some walkers past their ends.
  constexpr size_t kMany = 700, kFrom = 37;
  UnitWalkLanes many;
  many.Assign(kMany);
  std::vector<UnitWalkSegment> segments;
  for (size_t i = 0; i < kMany; ++i) {
    UnitWalkSegment s = segment(static_cast<double>(i % 5), 1 + static_cast<double>(i % 3));
    s.End = {static_cast<float>(i), -static_cast<float>(i), 0.5f};
    s.Displacement = s.End - s.Start;
    segments.push_back(s);
    many.Set(i, s);
  }
  std::vector<float> x(kMany - kFrom), y(kMany - kFrom), z(kMany - kFrom);
  many.Positions(kFrom, kMany, 3.5, x.data(), y.data(), z.data());
  for (size_t i = kFrom; i < kMany; ++i) {
    const Vector3 expected = UnitWalkJob::Evaluate(segments[i], 3.5).position;
    ASSERT_EQ(x[i - kFrom], expected.x) << i;
    ASSERT_EQ(y[i - kFrom], expected.y) << i;
    ASSERT_EQ(z[i - kFrom], expected.z) << i;
  }
  EXPECT_EQ(lanes.kind[0], UnitWalkLanes::kStraight);
  UnitWalkSegment curve = segment(0, 1);
  curve.isCurve = 1;
  lanes.Set(0, curve);
  EXPECT_EQ(lanes.kind[0], UnitWalkLanes::kOther) << "curves are evaluated one by one";
  UnitWalkSegment far = segment(0, 1);
  far.Displacement.x = std::numeric_limits<float>::infinity();
  lanes.Set(0, far);
  EXPECT_EQ(lanes.kind[0], UnitWalkLanes::kOther) << "so are coordinates that are not finite";
  lanes.Set(0, UnitWalkSegment{});
  EXPECT_EQ(lanes.kind[0], UnitWalkLanes::kIdle);
}

TEST(WalkSegment, PositionAtFollowsTheLineAndHoldsAtTheEnds) {
  UnitWalkSegment s;
  s.StartTime = 1;
  s.MaxTimeToReachEnd = 2;
  s.Start = {0, 0, 0};
  s.End = {4, 0, 0};
  s.Displacement = {4, 0, 0};
  EXPECT_EQ(s.GetPositionAt(0).x, 0);
  EXPECT_EQ(s.GetPositionAt(2).x, 2);
  EXPECT_EQ(s.GetPositionAt(9).x, 4);
  s.MaxTimeToReachEnd = std::nan("");
  EXPECT_EQ(s.GetPositionAt(2).x, 0);
}

}  // namespace
}  // namespace zentaro::walk
