#include "game/world/effects/RenderEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"

namespace zentaro::imageeffects {

void Rotate::Step(float stepTime) {
  if (!_body) return;
  engine::Vector3 degrees = Axis * (RotationSpeed * stepTime);
  _body->SetRotation(_body->Rotation() * engine::Quaternion::Euler(degrees));
}

}  // namespace zentaro::imageeffects

namespace zentaro::core::shaders {

void SetDayCycleTime::Advance(float deltaTime) {
  if (!isAnimated) return;
  _timeElapsed += deltaTime;
  // A day of no length has no progress rather than a NaN in every shader.
  float progress = secondsPerDay > 0 ? std::fmod(_timeElapsed, secondsPerDay) / secondsPerDay : 0.0f;
  dayProgress = std::clamp(progress, 0.0f, 1.0f);
  engine::ShaderGlobals::Instance().SetFloat(CYCLE_POSITION, dayProgress);
}

void SetMaskPlanes::RefreshMaterialData() {
  const engine::Vector3* planes[4][2] = {{&plane1Position, &plane1Rotation},
                                         {&plane2Position, &plane2Rotation},
                                         {&plane3Position, &plane3Rotation},
                                         {&plane4Position, &plane4Rotation}};
  engine::ShaderGlobals& globals = engine::ShaderGlobals::Instance();
  for (int i = 0; i < 4; ++i) {
    engine::Vector3 position = *planes[i][0];
    engine::Vector3 normal = engine::Quaternion::Euler(*planes[i][1]) * engine::Vector3::Up();
    std::string prefix = "_Plane" + std::to_string(i + 1);
    globals.SetVector(prefix + "Position", {position.x, position.y, position.z, 0});
    globals.SetVector(prefix + "Normal", {normal.x, normal.y, normal.z, 0});
  }
}

}  // namespace zentaro::core::shaders
