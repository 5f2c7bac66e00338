#include "platform/navigation/PathFinderComponent.h"

#include "platform/time/Time.h"

namespace engine::navigation {

// The frame is read when a request is made, which only happens once the component is on
// an object of a running engine.
PathFinderComponent::PathFinderComponent() : finder_([this] { return GetTime().FrameCount(); }) {}

void PathFinderComponent::Update(float) { finder_.Update(); }

void RegisterNavigationComponents(ComponentRegistry& registry) {
  registry.Register<PathFinderComponent>("PathFinder", [](PathFinderComponent& c, const FieldReader& f) {
    if (f.Has("graph")) c.Finder().SetGraph(WaypointGraph::FromJson(f.Fields().at("graph")));
  });
}

}  // namespace engine::navigation
