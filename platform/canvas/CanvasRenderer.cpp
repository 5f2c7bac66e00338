#include "platform/canvas/CanvasRenderer.h"

namespace engine::ui {

void CanvasRenderer::DrawAll(const SceneManager&, Painter&) {}

}  // namespace engine::ui
