#pragma once
// Path finding over the scene's waypoint graph.
//
// The graph is scene data: named nodes at world positions joined by edges that can be
// walked both ways (see WaypointGraph::FromJson). A path from a point to a point goes from
// the start to the node nearest to it, along the shortest chain of edges (A*, straight-line
// distance as the cost and the estimate) to the node nearest to the goal, and on to the
// goal: its first point is exactly the start and its last exactly the goal. Consecutive
// points closer than 1e-4 are merged, so a start standing on a node is not repeated.
//
// Requests are answered by callback in the first PathFinder::Update of a later frame than
// the one they were made in (the frame counter is injected), never inside the request.
// A seeker (one per walking unit) holds at most one request: a new request or
// CancelCurrentRequest drops the one pending, whose callback then never runs.
// Errors (no graph, no route between the two nearest nodes) come back as a path with
// `error` set and a text saying why.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vector.h"

namespace engine::navigation {

class WaypointGraph {
 public:
  // Answers the node's index; a name already used is refused (logged, -1).
  int AddNode(const std::string& name, Vector3 position);
  // Both ways; unknown names or a node joined to itself are refused (logged, false).
  bool AddEdge(const std::string& a, const std::string& b);

  // {"nodes": [{"name": "door", "position": {"x": 0, "y": 0, "z": 0}}, ...],
  //  "edges": [["door", "hall"], ...]}
  // A malformed document is logged and gives an empty graph.
  static WaypointGraph FromJson(const nlohmann::json& json);

  size_t NodeCount() const { return nodes_.size(); }
  Vector3 Position(int node) const { return nodes_[static_cast<size_t>(node)].position; }
  const std::string& Name(int node) const { return nodes_[static_cast<size_t>(node)].name; }
  int Find(const std::string& name) const;
  // The node nearest to a point, -1 in an empty graph.
  int Nearest(Vector3 point) const;
  // The node indexes from `from` to `to`, both included; empty when there is no route.
  std::vector<int> ShortestRoute(int from, int to) const;
  // The same into `route` (its buffer reused); false when there is no route.
  bool ShortestRoute(int from, int to, std::vector<int>& route) const;

 private:
  struct Node {
    std::string name;
    Vector3 position;
    std::vector<int> neighbours;
  };
  // The search's buffers, kept so a walk started every few frames allocates nothing.
  struct Search {
    std::vector<float> cost;
    std::vector<int> cameFrom;
    std::vector<unsigned char> closed;
    std::vector<std::pair<float, int>> open;  // a min-heap: estimated total, node
  };
  std::vector<Node> nodes_;
  std::unordered_map<std::string, int> byName_;
  mutable Search search_;
};

struct Path {
  bool error = false;
  std::string errorText;
  std::vector<Vector3> vectorPath;
};

class PathFinder {
 public:
  using Callback = std::function<void(const Path&)>;

  explicit PathFinder(std::function<int64_t()> frameCounter);

  void SetGraph(WaypointGraph graph);
  const WaypointGraph& Graph() const { return graph_; }

  // At once, for code that needs no callback.
  Path FindPath(Vector3 from, Vector3 to) const;

  // Answers a ticket for Cancel (never 0).
  uint64_t Request(Vector3 from, Vector3 to, Callback callback);
  void Cancel(uint64_t ticket);
  size_t PendingCount() const { return pending_.size(); }

  // Called once per frame by the frame loop.
  void Update();

 private:
  void FindPath(Vector3 from, Vector3 to, Path& path) const;

  struct Pending {
    uint64_t ticket;
    int64_t frame;
    Vector3 from;
    Vector3 to;
    Callback callback;
  };
  std::function<int64_t()> frameCounter_;
  WaypointGraph graph_;
  std::vector<Pending> pending_;
  uint64_t nextTicket_ = 1;
  // The answer handed to callbacks and the route under it, reused from request to request.
  mutable std::vector<int> route_;
  Path answer_;
};

// A unit's path requester: one request at a time, answered through onPathComplete.
// The path finder (a scene service) outlives every seeker.
class PathSeeker {
 public:
  explicit PathSeeker(PathFinder& finder) : finder_(&finder) {}
  ~PathSeeker() { CancelCurrentRequest(); }
  PathSeeker(const PathSeeker&) = delete;
  PathSeeker& operator=(const PathSeeker&) = delete;

  void StartPath(Vector3 from, Vector3 to);
  void CancelCurrentRequest();
  bool IsDone() const { return ticket_ == 0; }

  // Set, replaced or cleared (null) by the walker; read when the answer arrives.
  std::function<void(const Path&)> onPathComplete;

 private:
  PathFinder* finder_;
  uint64_t ticket_ = 0;
};

}  // namespace engine::navigation
