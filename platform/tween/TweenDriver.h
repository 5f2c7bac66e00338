#pragma once
// Ticks the default tween manager once per frame with the scaled frame time. One sits in
// the persistent scene, so tweens run whatever scene is loaded.
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace engine::tween {

class TweenDriver final : public Component {
 protected:
  void Update(float deltaTime) override { TweenManager::Default().Update(deltaTime); }
};

}  // namespace engine::tween
