/*
 * Checks waypoint routing at three levels: the shortest-route search on a bare graph, a finder
 * that answers at once, and seekers whose requests wait in the finder until an update on a later
 * frame. The fixture owns a frame counter which the finder reads through a lambda, so a test
 * decides when a frame passes. The seeker tests queue a request, call NextFrame and then look at
 * what the callback stored. The last two tests cover refused graph data and a component that reads
 * its graph from scene fields and is driven by engine steps.
 */
#include "platform/navigation/PathFinder.h"

#include <gtest/gtest.h>

#include <deque>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/navigation/PathFinderComponent.h"

namespace engine::navigation {
namespace {

// A square room with a wall down the middle: a short diagonal is blocked, so the route
// must go round through the door at the top.
//   a(0,0,10) - door(5,0,10) - b(10,0,10)
//   |                            |
//   c(0,0,0)                     d(10,0,0)
WaypointGraph Room() {
  // No edge touches the island node: a goal near (50, 0, 50) picks it as its waypoint, yet no
  // route leads there.
  return WaypointGraph::FromJson(nlohmann::json::parse(R"({
    "nodes": [
      {"name": "a", "position": {"x": 0, "y": 0, "z": 10}},
      {"name": "door", "position": {"x": 5, "y": 0, "z": 10}},
      {"name": "b", "position": {"x": 10, "y": 0, "z": 10}},
      {"name": "c", "position": {"x": 0, "y": 0, "z": 0}},
      {"name": "d", "position": {"x": 10, "y": 0, "z": 0}},
      {"name": "island", "position": {"x": 50, "y": 0, "z": 50}}
    ],
    "edges": [["a", "door"], ["door", "b"], ["a", "c"], ["b", "d"]]
  })"));
}

class PathFinderTest : public ::testing::Test {
 protected:
  PathFinderTest() : finder([this] { return frame; }) { finder.SetGraph(Room()); }
  // Raises the counter before updating; an update under an unchanged counter leaves a fresh
  // request waiting.
  void NextFrame() {
    ++frame;
    finder.Update();
  }
  // Declared before finder, so it already holds 1 when the finder is constructed with a lambda
  // that reads it.
  int64_t frame = 1;
  PathFinder finder;
};

TEST_F(PathFinderTest, PathStartsAtTheWalkerGoesRoundAndEndsAtTheGoal) {
  // The walker is nearest to c and the goal nearest to d, so the route is c, a, door, b, d. The
  // walker's and the goal's own positions are put around it, which makes seven points.
  Vector3 walker{0.3f, 0.0f, 0.2f};
  Vector3 goal{9.5f, 0.0f, 0.4f};
  Path path = finder.FindPath(walker, goal);
  ASSERT_FALSE(path.error) << path.errorText;
  std::vector<Vector3> expected = {walker, {0, 0, 0}, {0, 0, 10}, {5, 0, 10}, {10, 0, 10}, {10, 0, 0}, goal};
  EXPECT_EQ(path.vectorPath, expected);
}

TEST_F(PathFinderTest, PicksTheShorterOfTwoRoutes) {
  // Both routes have two edges, so only length can decide: through "long" it is 10 + 11.66 =
  // 21.66, through "short" 3.16 + 3.16 = 6.32. The result lists node indexes in the order of
  // adding, hence 0, 2, 3.
  WaypointGraph g;
  g.AddNode("s", {0, 0, 0});
  g.AddNode("long", {0, 0, 10});
  g.AddNode("short", {3, 0, 1});
  g.AddNode("t", {6, 0, 0});
  g.AddEdge("s", "long");
  g.AddEdge("long", "t");
  g.AddEdge("s", "short");
  g.AddEdge("short", "t");
  EXPECT_EQ(g.ShortestRoute(g.Find("s"), g.Find("t")), (std::vector<int>{0, 2, 3}));
}

TEST_F(PathFinderTest, StandingOnANodeDoesNotRepeatIt) {
  // Start and goal lie exactly on c and a, so adding them around the route would give four points
  // instead of two.
  Path path = finder.FindPath({0, 0, 0}, {0, 0, 10});
  EXPECT_EQ(path.vectorPath, (std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}}));
}

TEST_F(PathFinderTest, ErrorsForNoRouteAndNoGraph) {
  Path unreachable = finder.FindPath({0, 0, 0}, {49, 0, 49});
  EXPECT_TRUE(unreachable.error);
  EXPECT_EQ(unreachable.errorText, "No route from waypoint c to waypoint island");
  EXPECT_TRUE(unreachable.vectorPath.empty());

  // SetGraph is not called on this finder, so the request must come back as an error, with no
  // graph to search.
  PathFinder empty([] { return int64_t{0}; });
  EXPECT_EQ(empty.FindPath({}, {1, 0, 0}).errorText, "No waypoint graph");
}

// The search and the answer reuse their buffers from request to request: nothing of an
// earlier answer (an error, a longer route, closed nodes) may show in a later one.
TEST_F(PathFinderTest, AnswersInOneFrameAreEachAsIfAskedAlone) {
  // The order matters: a five-point route, then an error, then a route again, then a two-point
  // one, so leftovers of each kind would show in the next answer.
  const std::vector<std::pair<Vector3, Vector3>> asks = {
      {{0, 0, 0}, {10, 0, 0}},   // round through the door
      {{0, 0, 0}, {49, 0, 49}},  // no route
      {{10, 0, 0}, {0, 0, 0}},   // back the other way
      {{0, 0, 10}, {5, 0, 10}},  // one edge
      {{0, 0, 0}, {10, 0, 0}},
  };
  std::vector<Path> answers;
  // A deque leaves its elements in place as it grows at the end, while a growing vector would have
  // to move seekers that already have a request pending.
  std::deque<PathSeeker> seekers;
  for (const auto& [from, to] : asks) {
    PathSeeker& seeker = seekers.emplace_back(finder);
    seeker.onPathComplete = [&answers](const Path& path) { answers.push_back(path); };
    seeker.StartPath(from, to);
  }
  NextFrame();
  ASSERT_EQ(answers.size(), asks.size());
  for (size_t i = 0; i < asks.size(); ++i) {
    // A finder used for one request only gives the reference answer, as its buffers hold nothing
    // from before.
    PathFinder alone([] { return int64_t{0}; });
    alone.SetGraph(Room());
    const Path expected = alone.FindPath(asks[i].first, asks[i].second);
    EXPECT_EQ(answers[i].error, expected.error) << i;
    EXPECT_EQ(answers[i].errorText, expected.errorText) << i;
    EXPECT_EQ(answers[i].vectorPath, expected.vectorPath) << i;
  }
  EXPECT_EQ(answers[0].vectorPath.size(), 5u);
  EXPECT_TRUE(answers[1].error);
}

TEST_F(PathFinderTest, AnswersOnALaterFrameNeverInsideTheRequest) {
  PathSeeker seeker(finder);
  std::vector<Path> answers;
  seeker.onPathComplete = [&](const Path& p) { answers.push_back(p); };
  seeker.StartPath({0, 0, 0}, {0, 0, 10});
  finder.Update();  // the same frame: not yet
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(seeker.IsDone());
  NextFrame();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(seeker.IsDone());
  // A further update must not deliver the same answer a second time.
  NextFrame();
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PathFinderTest, ANewRequestOrCancelDropsThePendingOne) {
  PathSeeker seeker(finder);
  std::vector<Vector3> goals;
  // Calling back() needs a path with points in it, so the goals asked for in this test are
  // reachable ones.
  seeker.onPathComplete = [&](const Path& p) { goals.push_back(p.vectorPath.back()); };
  seeker.StartPath({0, 0, 0}, {0, 0, 10});
  seeker.StartPath({0, 0, 0}, {10, 0, 0});
  NextFrame();
  EXPECT_EQ(goals, (std::vector<Vector3>{{10, 0, 0}}));

  seeker.StartPath({0, 0, 0}, {0, 0, 10});
  seeker.CancelCurrentRequest();
  {
    // This seeker is destroyed with its request still pending; its callback must not run
    // afterwards, and the request must leave the queue.
    PathSeeker gone(finder);
    gone.onPathComplete = [&](const Path&) { goals.push_back({}); };
    gone.StartPath({0, 0, 0}, {0, 0, 10});
  }
  NextFrame();
  EXPECT_EQ(goals.size(), 1u);
  EXPECT_EQ(finder.PendingCount(), 0u);
}

TEST_F(PathFinderTest, CallbackMayRequestAgainAndIsAnsweredNextFrame) {
  PathSeeker seeker(finder);
  int answers = 0;
  seeker.onPathComplete = [&](const Path&) {
    // Starts a request while the finder is still delivering answers. It must wait for the next
    // update, so the count is 1 after the first frame and 2 after the second.
    if (++answers == 1) seeker.StartPath({0, 0, 0}, {10, 0, 0});
  };
  seeker.StartPath({0, 0, 0}, {0, 0, 10});
  NextFrame();
  EXPECT_EQ(answers, 1);
  NextFrame();
  EXPECT_EQ(answers, 2);
}

TEST(WaypointGraph, BadDataIsLoggedAndRefused) {
  LogCapture log;
  // The node has no position. The result is an empty graph, not one holding the part that could be
  // read.
  EXPECT_EQ(WaypointGraph::FromJson(nlohmann::json::parse(R"({"nodes": [{"name": "x"}]})")).NodeCount(), 0u);
  EXPECT_TRUE(log.Contains("#Navigation# Bad waypoint graph"));
  WaypointGraph g;
  g.AddNode("x", {});
  EXPECT_EQ(g.AddNode("x", {}), -1);
  EXPECT_FALSE(g.AddEdge("x", "nowhere"));
  EXPECT_FALSE(g.AddEdge("x", "x"));
  EXPECT_TRUE(log.Contains("defined twice"));
}

TEST(PathFinderComponent, SceneObjectAnswersInALaterFrame) {
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  ComponentRegistry registry;
  RegisterNavigationComponents(registry);
  auto& component = engine.Scenes().CreateScene("S").CreateObject("navigation").AddComponent<PathFinderComponent>();
  auto fields = nlohmann::json::parse(R"({"graph": {"nodes": [
      {"name": "a", "position": {"x": 0, "y": 0, "z": 0}}, {"name": "b", "position": {"x": 4, "y": 0, "z": 0}}],
      "edges": [["a", "b"]]}})");
  registry.Find("PathFinder")->reader(component, FieldReader(fields, nullptr, "test"));
  engine.Step(0.1f);
  PathSeeker seeker(component.Finder());
  std::vector<Vector3> path;
  seeker.onPathComplete = [&](const Path& p) { path = p.vectorPath; };
  seeker.StartPath({0, 0, 1}, {4, 0, 1});
  EXPECT_TRUE(path.empty());
  engine.Step(0.1f);
  // Start and goal each stand one unit beside their waypoint, so both are kept as extra ends
  // around a and b.
  EXPECT_EQ(path, (std::vector<Vector3>{{0, 0, 1}, {0, 0, 0}, {4, 0, 0}, {4, 0, 1}}));
}

}  // namespace
}  // namespace engine::navigation
