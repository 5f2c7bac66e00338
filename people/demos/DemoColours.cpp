/*
 * Gives a renderer a random opaque colour through a material of its own, and keeps one shared
 * random source for callers without one.
 */
#include "people/demos/DemoColours.h"

#include <memory>

#include "platform/random/Random.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderState.h"

namespace zentaro::demo {

uint32_t PaintRandomColour(engine::Renderer& renderer, engine::IRandom& random) {
  // Separate statements fix the order of the draws; as arguments of one call their order would be
  // unspecified.
  const float r = random.Range(0.0f, 1.0f);
  const float g = random.Range(0.0f, 1.0f);
  const float b = random.Range(0.0f, 1.0f);
  // The copy keeps the material's other settings and leaves renderers that share the old one
  // unchanged.
  auto material = renderer.SharedMaterial() ? std::make_shared<engine::Material>(*renderer.SharedMaterial())
                                            : std::make_shared<engine::Material>();
  material->color = engine::ToArgb(engine::Color{r, g, b, 1.0f});
  renderer.SetSharedMaterial(material);
  return material->color;
}

engine::IRandom& FallbackRandom() {
  static engine::Random random;
  return random;
}

}  // namespace zentaro::demo
