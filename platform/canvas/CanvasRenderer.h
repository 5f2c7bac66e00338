#pragma once
// Paints the screen-space canvases of the loaded scenes over the frame.
namespace engine {
class Painter;
class SceneManager;
}  // namespace engine

namespace engine::ui {

class CanvasRenderer {
 public:
  static void DrawAll(const SceneManager& scenes, Painter& painter);
};

}  // namespace engine::ui
