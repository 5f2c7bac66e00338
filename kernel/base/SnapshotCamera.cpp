/*
 * Switches a camera on for a short time so that it renders into a texture sized from the screen.
 * TakeSnapshot sets up the camera if needed and opens the exposure; Update counts the time and
 * switches the camera off again.
 */
#include "kernel/base/SnapshotCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"

namespace zentaro::core {

int SnapshotCamera::DownsampledSide(int screenSide, int downsampling) {
  // The clamp also keeps a 0 from dividing. With a divisor of 2, a side of 1125 gives 562.5 and so
  // 562, while 1127 gives 563.5 and so 564.
  const int divisor = std::clamp(downsampling, 1, 5);
  return static_cast<int>(std::nearbyint(static_cast<double>(screenSide) / divisor));
}

void SnapshotCamera::Initialize() {
  if (_isInitialized) return;
  engine::Camera* camera = GetGameObject().GetComponent<engine::Camera>();
  if (!camera) {
    engine::Log::Error("#Kernel# " + GetGameObject().Name() + ": a snapshot camera without a camera");
    return;
  }
  if (!targetTexture) targetTexture = std::make_shared<engine::RenderTexture>(engine::RenderTextureDescriptor{});
  targetTexture->Resize(DownsampledSide(engine::Screen::Width(), resolutionDownsampling),
                        DownsampledSide(engine::Screen::Height(), resolutionDownsampling));
  camera->SetEnabled(false);
  camera->targetTexture = targetTexture;
  _camera = engine::WeakRef<engine::Camera>(camera);
  // Set only on success, so after a missing camera the next TakeSnapshot tries the setup again.
  _isInitialized = true;
}

void SnapshotCamera::TakeSnapshot() {
  Initialize();
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  camera->SetEnabled(true);
  _isOpen = true;
  _elapsedTime = 0;
}

void SnapshotCamera::Update(float deltaTime) {
  if (!_isOpen) return;
  // Tested before the time is added: with an exposure of 0.03 and frames of 0.016 seconds, the
  // third update closes it.
  if (_elapsedTime >= exposureTime) {
    if (engine::Camera* camera = _camera.Get()) camera->SetEnabled(false);
    _isOpen = false;
    return;
  }
  _elapsedTime += deltaTime;
}

}  // namespace zentaro::core
