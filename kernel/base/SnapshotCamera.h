#pragma once
// Films one short exposure of its camera into a texture: the camera stays off until
// TakeSnapshot(), then renders into the texture every frame until the exposure has passed.
#include <memory>

#include "platform/physics/Camera.h"
#include "platform/render/Shapes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace zentaro::core {

class SnapshotCamera final : public engine::Component {
 public:
  int resolutionDownsampling = 1;  // 1 to 5
  float exposureTime = 0;          // seconds
  std::shared_ptr<engine::RenderTexture> targetTexture;

  // Sizes the texture to the screen over the downsampling and makes it the camera's
  // target, the camera off. Once; Start does it unless a caller did.
  void Initialize();
  void TakeSnapshot();
  bool IsOpen() const { return _isOpen; }
  // The texture's side for a screen side: halves round to the even neighbour.
  static int DownsampledSide(int screenSide, int downsampling);

 protected:
  void Start() override { Initialize(); }
  void Update(float deltaTime) override;

 private:
  engine::WeakRef<engine::Camera> _camera;
  float _elapsedTime = 0;
  bool _isOpen = false;
  bool _isInitialized = false;
};

}  // namespace zentaro::core
