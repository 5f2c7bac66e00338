/*
 * Resolves waypoint names to indexes, searches the resulting graph with A*, and answers path
 * requests from a queue. PathSeeker::StartPath puts a request in that queue with the current frame
 * on it; PathFinder::Update later takes it out, fills the shared answer through FindPath and runs
 * the callback. FindPath in turn relies on the graph's Nearest and ShortestRoute. The search
 * buffers and the route are mutable members rewritten by each search, so even the const methods
 * must not run at the same time on one graph or finder.
 */
#include "platform/navigation/PathFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <functional>

#include "platform/log/Log.h"

namespace engine::navigation {

namespace {

float Distance(Vector3 a, Vector3 b) {
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

constexpr float kMergeDistance = 1e-4f;

void AppendPoint(std::vector<Vector3>& points, Vector3 p) {
  if (!points.empty() && Distance(points.back(), p) < kMergeDistance) {
    points.back() = p;  // the later point wins, so the goal stays exact
    return;
  }
  points.push_back(p);
}

}  // namespace

// The index is the node's place in nodes_. Nodes are never removed, so it stays good for neighbour
// lists and routes as long as the graph lives.
int WaypointGraph::AddNode(const std::string& name, Vector3 position) {
  if (byName_.count(name)) {
    Log::Error("#Navigation# Waypoint " + name + " is defined twice");
    return -1;
  }
  int index = static_cast<int>(nodes_.size());
  nodes_.push_back({name, position, {}});
  byName_[name] = index;
  return index;
}

bool WaypointGraph::AddEdge(const std::string& a, const std::string& b) {
  int ia = Find(a), ib = Find(b);
  if (ia < 0 || ib < 0 || ia == ib) {
    Log::Error("#Navigation# Bad waypoint edge " + a + " - " + b);
    return false;
  }
  // Naming an edge twice, or once from each end, leaves a single entry in each neighbour list, and
  // AddEdge still answers true.
  auto link = [this](int from, int to) {
    auto& n = nodes_[static_cast<size_t>(from)].neighbours;
    if (std::find(n.begin(), n.end(), to) == n.end()) n.push_back(to);
  };
  link(ia, ib);
  link(ib, ia);
  return true;
}

WaypointGraph WaypointGraph::FromJson(const nlohmann::json& json) {
  WaypointGraph graph;
  try {
    // Nodes go in before edges because AddEdge looks names up at once. A repeated name or a bad
    // edge is only logged and skipped; a missing key or a wrong type throws and drops the whole
    // graph.
    for (const auto& node : json.at("nodes")) {
      const auto& p = node.at("position");
      graph.AddNode(node.at("name").get<std::string>(),
                    Vector3{p.at("x").get<float>(), p.at("y").get<float>(), p.at("z").get<float>()});
    }
    for (const auto& edge : json.value("edges", nlohmann::json::array())) {
      graph.AddEdge(edge.at(0).get<std::string>(), edge.at(1).get<std::string>());
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("#Navigation# Bad waypoint graph: ") + e.what());
    return {};
  }
  return graph;
}

int WaypointGraph::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}

int WaypointGraph::Nearest(Vector3 point) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < nodes_.size(); ++i) {
    float d = Distance(nodes_[i].position, point);
    // The strict comparison gives a tie to the lower index: for nodes at x = 0 and x = 4, the
    // point x = 2 answers the first one added.
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

std::vector<int> WaypointGraph::ShortestRoute(int from, int to) const {
  std::vector<int> route;
  ShortestRoute(from, to, route);
  return route;
}

bool WaypointGraph::ShortestRoute(int from, int to, std::vector<int>& route) const {
  route.clear();
  const size_t n = nodes_.size();
  // Also catches the -1 that Find and Nearest answer. The route is already cleared, so false goes
  // with an empty one.
  if (from < 0 || to < 0 || static_cast<size_t>(from) >= n || static_cast<size_t>(to) >= n) return false;
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float>& cost = search_.cost;
  std::vector<int>& cameFrom = search_.cameFrom;
  std::vector<unsigned char>& closed = search_.closed;
  std::vector<std::pair<float, int>>& open = search_.open;
  cost.assign(n, inf);
  cameFrom.assign(n, -1);
  closed.assign(n, 0);
  open.clear();
  // As a std::priority_queue with std::greater orders it, so equal costs break the same way.
  const std::greater<> later;
  auto push = [&](float estimate, int node) {
    open.emplace_back(estimate, node);
    std::push_heap(open.begin(), open.end(), later);
  };
  const Vector3 goal = nodes_[static_cast<size_t>(to)].position;
  cost[static_cast<size_t>(from)] = 0.0f;
  // Example: nodes 0 at (0,0,0), 1 at (3,0,0) and 2 at (3,4,0), joined 0-1-2. Going from 0 to 2
  // pushes node 0 at 0 + 5 = 5, node 1 at 3 + 4 = 7, then node 2 at 7 + 0 = 7, and the route is 0,
  // 1, 2.
  push(Distance(nodes_[static_cast<size_t>(from)].position, goal), from);
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), later);
    int current = open.back().second;
    open.pop_back();
    auto c = static_cast<size_t>(current);
    // A node reached again more cheaply is pushed a second time and its older entry stays in the
    // heap; this drops that entry when it surfaces.
    if (closed[c]) continue;
    // The search ends when the goal is popped, not when it is first reached, as a cheaper way may
    // still be open. Costs and estimates are both straight lines, so a popped node's cost is
    // final.
    if (current == to) break;
    closed[c] = 1;
    for (int next : nodes_[c].neighbours) {
      auto nx = static_cast<size_t>(next);
      if (closed[nx]) continue;
      float g = cost[c] + Distance(nodes_[c].position, nodes_[nx].position);
      if (g < cost[nx]) {
        cost[nx] = g;
        cameFrom[nx] = current;
        push(g + Distance(nodes_[nx].position, goal), next);
      }
    }
  }
  if (cost[static_cast<size_t>(to)] == inf) return false;
  // Walks back from the goal; the start kept its -1 in cameFrom, which ends the loop. With from
  // equal to to, the route is that one node.
  for (int at = to; at != -1; at = cameFrom[static_cast<size_t>(at)]) route.push_back(at);
  std::reverse(route.begin(), route.end());
  return true;
}

PathFinder::PathFinder(std::function<int64_t()> frameCounter) : frameCounter_(std::move(frameCounter)) {}

void PathFinder::SetGraph(WaypointGraph graph) { graph_ = std::move(graph); }

Path PathFinder::FindPath(Vector3 from, Vector3 to) const {
  Path path;
  FindPath(from, to, path);
  return path;
}

void PathFinder::FindPath(Vector3 from, Vector3 to, Path& path) const {
  path.error = false;
  path.errorText.clear();
  path.vectorPath.clear();
  int start = graph_.Nearest(from);
  int goal = graph_.Nearest(to);
  if (start < 0) {
    path.error = true;
    path.errorText = "No waypoint graph";
    return;
  }
  if (!graph_.ShortestRoute(start, goal, route_)) {
    path.error = true;
    path.errorText = "No route from waypoint " + graph_.Name(start) + " to waypoint " + graph_.Name(goal);
    return;
  }
  path.vectorPath.push_back(from);
  for (int node : route_) AppendPoint(path.vectorPath, graph_.Position(node));
  AppendPoint(path.vectorPath, to);
}

uint64_t PathFinder::Request(Vector3 from, Vector3 to, Callback callback) {
  uint64_t ticket = nextTicket_++;
  pending_.push_back({ticket, frameCounter_(), from, to, std::move(callback)});
  return ticket;
}

void PathFinder::Cancel(uint64_t ticket) {
  std::erase_if(pending_, [ticket](const Pending& p) { return p.ticket == ticket; });
}

void PathFinder::Update() {
  const int64_t frame = frameCounter_();
  // Answered one at a time from the front, since a callback may request or cancel.
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].frame >= frame) {
      ++i;
      continue;
    }
    // Moved out and erased before the callback runs, so changes to pending_ can't disturb this
    // request. The erase brings the next request to i, so i stays put.
    Pending request = std::move(pending_[i]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!request.callback) continue;
    // The answer's buffers are reused; a callback only reads the path while it runs.
    FindPath(request.from, request.to, answer_);
    // One callback's exception is logged here, and the requests behind it are still answered.
    try {
      request.callback(answer_);
    } catch (const std::exception& e) {
      Log::Exception(std::string("#Navigation# A path callback threw: ") + e.what());
    }
  }
}

void PathSeeker::StartPath(Vector3 from, Vector3 to) {
  CancelCurrentRequest();
  // The callback holds this seeker's address, which is why the destructor cancels and copying is
  // deleted.
  ticket_ = finder_->Request(from, to, [this](const Path& path) {
    // Cleared before the callback runs, so IsDone is already true inside it, and a ticket from a
    // StartPath made there is not overwritten.
    ticket_ = 0;
    // A copy: the callback may replace itself or start the next request.
    auto callback = onPathComplete;
    if (callback) callback(path);
  });
}

void PathSeeker::CancelCurrentRequest() {
  if (ticket_ != 0) finder_->Cancel(ticket_);
  ticket_ = 0;
}

}  // namespace engine::navigation
