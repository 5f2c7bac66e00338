#pragma once
// A pooled widget made from an object template under data/resources, uninjected: the pool
// injects what it makes.
#include <string>

#include "kernel/pools/Pools.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::vexmoor::ui {

inline core::PoolObjectTemplate WidgetFromTemplate(engine::SceneManager* scenes, std::string templatePath) {
  return [scenes, templatePath](engine::GameObject& parent) -> engine::GameObject* {
    if (!scenes || templatePath.empty()) return nullptr;
    return scenes->Instantiate(templatePath, &parent, engine::eInjection::None);
  };
}

}  // namespace zentaro::vexmoor::ui
