#pragma once
// Small scene components the bureau's art relies on: a full-screen pass on a camera, the
// day-cycle value and four mask planes as global shader values, and a rotating example.
// The property names are read by the scene's shaders and must stay as they are.
#include <string>

#include "platform/math/Vector.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace zentaro::imageeffects {

// One full-screen pass of what its camera rendered through EffectMaterial.
class CameraImageEffect : public engine::Component, public engine::IImageEffect {
 public:
  engine::MaterialPtr EffectMaterial;
  void OnRenderImage(const engine::RenderImage& source, engine::RenderImage& destination) override {
    engine::Graphics::Blit(source, destination, EffectMaterial.get());
  }
};

// An example: turns its rigid body about its own axes.
class Rotate : public engine::Component {
 public:
  float RotationSpeed = 0;
  engine::Vector3 Axis;
  void Step(float stepTime);

 protected:
  void Start() override { _body = GetGameObject().GetComponent<engine::physics::Rigidbody>(); }
  void Update(float deltaTime) override { Step(deltaTime); }

 private:
  engine::physics::Rigidbody* _body = nullptr;
};

}  // namespace zentaro::imageeffects

namespace zentaro::core::shaders {

// The time of day, 0 to 1, wrapping every secondsPerDay, as "_CyclePosition".
class SetDayCycleTime : public engine::Component {
 public:
  static constexpr const char* CYCLE_POSITION = "_CyclePosition";

  float dayProgress = 0;
  bool isAnimated = true;
  float secondsPerDay = 10;

  void Advance(float deltaTime);
  // For a driver outside the component; dayProgress is left as it is.
  void SetDayCycle(float progress) { engine::ShaderGlobals::Instance().SetFloat(CYCLE_POSITION, progress); }
  void OnDayProgressChanged(float progress) { SetDayCycle(progress); }

 protected:
  void Update(float deltaTime) override { Advance(deltaTime); }

 private:
  float _timeElapsed = 0;
};

// Four planes that the interior shaders cut the buildings with, set once at start.
class SetMaskPlanes : public engine::Component {
 public:
  static constexpr float GIZMO_SIZE = 5;

  engine::Vector3 plane1Position, plane1Rotation;
  engine::Vector3 plane2Position, plane2Rotation;
  engine::Vector3 plane3Position, plane3Rotation;
  engine::Vector3 plane4Position, plane4Rotation;

  void RefreshMaterialData();

 protected:
  void Start() override { RefreshMaterialData(); }
};

}  // namespace zentaro::core::shaders

namespace engine {
class ComponentRegistry;
}

namespace zentaro::vexmoor::game {
// The render-effect, interior-material components by their scene names.
void RegisterRenderEffectsComponents(engine::ComponentRegistry& registry);
}  // namespace zentaro::vexmoor::game
