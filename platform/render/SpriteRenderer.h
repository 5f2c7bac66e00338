#pragma once
// A picture on a scene object (a prefab that carries an icon). The world view does not draw
// it; code takes its sprite. Scene-file name "SpriteRenderer": {"sprite": "<resource path>",
// "color": "#RRGGBB[AA]"}.
#include <memory>

#include "platform/math/Color.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine {

class Resources;

class SpriteRenderer final : public Component {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color;
};

void RegisterSpriteRenderer(ComponentRegistry& registry, const Resources& resources);

}  // namespace engine
