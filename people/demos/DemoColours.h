#pragma once
// The demonstrations' random colours: red, green and blue each drawn from 0 to 1, alpha 1.
#include <cstdint>

namespace engine {
class IRandom;
class Renderer;
}  // namespace engine

namespace zentaro::demo {

// Gives the renderer a material of its own (a template's copies may share one) in a random
// colour; answers the colour as 0xAARRGGBB.
uint32_t PaintRandomColour(engine::Renderer& renderer, engine::IRandom& random);

// The random source of a demonstration that was given none.
engine::IRandom& FallbackRandom();

}  // namespace zentaro::demo
