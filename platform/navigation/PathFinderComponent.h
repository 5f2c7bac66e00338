#pragma once
// The scene's path finder as a scene object: holds the waypoint graph of its scene and
// answers the requests made through it once per frame, in its Update. Scene files name it
// "PathFinder" with the graph inline: {"graph": {"nodes": [...], "edges": [...]}}.
#include <memory>

#include "platform/navigation/PathFinder.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine::navigation {

class PathFinderComponent final : public Component {
 public:
  PathFinderComponent();
  PathFinder& Finder() { return finder_; }

 protected:
  void Update(float deltaTime) override;

 private:
  PathFinder finder_;
};

void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace engine::navigation
