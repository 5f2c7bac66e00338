#pragma once
// Pictures that cameras film into textures of their own: flat shapes on a scene object, and
// the textures they land in. A camera with a target texture is not the screen's camera; each
// frame (before the world and the canvases are drawn) it clears its texture and draws the
// active ShapeRenderers of its rig (its parent object and everything below it; its own object
// when it has no parent), in hierarchy order, through its orthographic view looking along +z.
// So rigs never film one another wherever they stand. A canvas RawImage shows the texture.
//
// Shapes are in their object's local x / y (y up), carried by its world position and scale,
// so a negative x scale mirrors them; the object's turn is not applied.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Component.h"

namespace engine {

class Camera;
class SceneManager;

struct RenderTextureDescriptor {
  int width = 256;
  int height = 256;
};

class RenderTexture {
 public:
  // The sides are clamped to 1 .. 4096.
  explicit RenderTexture(RenderTextureDescriptor descriptor);
  const RenderTextureDescriptor& Descriptor() const { return descriptor_; }
  RenderImage& Image() { return image_; }
  const RenderImage& Image() const { return image_; }
  // A new, cleared picture of the given size (clamped as above); what shows it keeps the texture.
  void Resize(int width, int height);

 private:
  RenderTextureDescriptor descriptor_;
  RenderImage image_;
};

enum class eShape : uint8_t { Ellipse, Rect, Polygon, Line };

struct Shape {
  eShape kind = eShape::Ellipse;
  // Ellipse and Rect: the centre and the full size.
  Vector2 center;
  Vector2 size = Vector2::One();
  // Polygon: its corners; Line: the points it runs through.
  std::vector<Vector2> points;
  // Line: its thickness; the ends and joints are round (where a translucent line overlaps
  // itself it shows darker).
  float width = 0.1f;
  uint32_t color = 0xFFFFFFFFu;
};

class ShapeRenderer : public Component {
 public:
  std::vector<Shape> shapes;
};

// Draws what one camera films into its target texture (nothing without one).
void RenderCameraTexture(const Camera& camera);
// Every active, enabled camera with a target texture.
void RenderCameraTextures(const SceneManager& scenes);

}  // namespace engine
