#pragma once
// The 2.5D view of the world: every active Renderer of the loaded scenes (and whatever the
// game's draw sources add) as flat-shaded boxes, figures, markers and bars, seen through
// the scene's camera. With an orthographic camera tilted down (30, 45, 0) it is the
// isometric view of the bureau; with no camera in the scene a default isometric view
// frames everything drawn.
//
// Items are painted far to near by the depth of their centres, so objects of similar size
// standing on the ground overlap correctly.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderState.h"

namespace engine {

class Camera;
class SceneManager;

struct WorldItem {
  eMesh mesh = eMesh::Box;
  Vector3 center;
  // World units along the item's own axes.
  Vector3 size = Vector3::One();
  Quaternion rotation;
  uint32_t color = 0xFFFFFFFFu;
  // Bars: the filled fraction, 0 to 1.
  float fill = 1.0f;
  // Figures: what marks the role, how the person stands (from its animator's state: "walk",
  // "Idle" or any work) and how far along the ground it is, which sets the stride.
  FigureLook look;
  enum class ePose : uint8_t { Idle, Walk, Work } pose = ePose::Idle;
  float stride = 0.0f;
};

class WorldDrawList {
 public:
  void Add(const WorldItem& item) { items_.push_back(item); }
  const std::vector<WorldItem>& Items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<WorldItem> items_;
};

// How world points land on the image: the camera's pose and lens at the image's size.
struct ViewProjection {
  Vector3 position;
  Quaternion rotation;
  bool orthographic = true;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;
  int width = 1280;
  int height = 720;

  static ViewProjection FromCamera(const Camera& camera, int width, int height);
  // Isometric, looking at the middle of the items with all of them in view.
  static ViewProjection Framing(const std::vector<WorldItem>& items, int width, int height);
  // Image pixels (y down) and the depth in front of the camera.
  Vector3 ToImage(Vector3 world) const;
  Vector3 Forward() const { return rotation * Vector3::Forward(); }
};

// The layers a camera draws, set on the camera's object; a camera without one draws every
// layer.
class CameraCullingMask final : public Component {
 public:
  uint32_t cullingMask = 0xFFFFFFFFu;
};

class WorldView {
 public:
  using Source = std::function<void(const SceneManager&, WorldDrawList&)>;

  // The view the game's back ends draw.
  static WorldView& Default();

  // Game code adds what isn't a Renderer (a zone without a model); answers an id (never 0).
  int AddSource(Source source);
  void RemoveSource(int id);

  // Renderers of active objects on the layers of the mask, then the sources' items.
  void Collect(const SceneManager& scenes, WorldDrawList& out, uint32_t layerMask = 0xFFFFFFFFu) const;
  // Clears the image to the background and paints the items through the projection.
  void Draw(const WorldDrawList& items, const ViewProjection& view, Painter& painter) const;
  // Collects, picks the scene's camera (or frames the items) and draws.
  void Render(const SceneManager& scenes, Painter& painter) const;

  uint32_t background = 0xFF2B3A42u;

 private:
  std::map<int, Source> sources_;
  int nextId_ = 1;
};

// The camera the world is drawn through: the first active, enabled camera of an object
// tagged "MainCamera", else the first active, enabled camera; null when there is none.
// Cameras that film into a texture are never it.
Camera* FindMainCamera(const SceneManager& scenes);

}  // namespace engine
