#pragma once
// Scene-file name of the tween driver: "TweenDriver" (no fields).
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/TweenDriver.h"

namespace engine::tween {

inline void RegisterTweenComponents(ComponentRegistry& registry) { registry.Register<TweenDriver>("TweenDriver"); }

}  // namespace engine::tween
