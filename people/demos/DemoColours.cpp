#include "people/demos/DemoColours.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/random/Random.h"
#include "platform/render/RenderState.h"

namespace zentaro::demo {

namespace {
uint32_t Channel(float value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

uint32_t PaintRandomColour(engine::Renderer& renderer, engine::IRandom& random) {
  const float r = random.Range(0.0f, 1.0f);
  const float g = random.Range(0.0f, 1.0f);
  const float b = random.Range(0.0f, 1.0f);
  auto material = renderer.SharedMaterial() ? std::make_shared<engine::Material>(*renderer.SharedMaterial())
                                            : std::make_shared<engine::Material>();
  material->color = 0xFF000000u | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
  renderer.SetSharedMaterial(material);
  return material->color;
}

engine::IRandom& FallbackRandom() {
  static engine::Random random;
  return random;
}

}  // namespace zentaro::demo
