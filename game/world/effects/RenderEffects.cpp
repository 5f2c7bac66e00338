/*
 * Drives per-frame scene effects and teaches the component registry to build them from scene data.
 * Rotate and SetDayCycleTime advance with each update, while SetMaskPlanes pushes its values when
 * it starts. The day-cycle value and the planes go to ShaderGlobals, which is shared state, so two
 * components of one kind overwrite each other's values. The registration function fills public
 * fields only; materials pass through NamedMaterial, which accepts a plain name or an object with
 * a colour.
 */
#include "game/world/effects/RenderEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"

namespace zentaro::imageeffects {

void Rotate::Step(float stepTime) {
  // The body is looked up in Start, so a step before that, or on an object with no Rigidbody, does
  // nothing.
  if (!_body) return;
  // Axis is not normalised, so its length scales the speed: speed 90, axis (0, 1, 0) and a step of
  // 0.02 give 1.8 degrees about Y.
  engine::Vector3 degrees = Axis * (RotationSpeed * stepTime);
  // The step is multiplied on the right so that it applies in the body's own frame; swapping the
  // operands would turn it about the world axes.
  _body->SetRotation(_body->Rotation() * engine::Quaternion::Euler(degrees));
}

}  // namespace zentaro::imageeffects

namespace zentaro::core::shaders {

void SetDayCycleTime::Advance(float deltaTime) {
  // While paused, neither the elapsed time nor the shader value changes, so the cycle later
  // resumes where it stopped and a value set through SetDayCycle stays in place.
  if (!isAnimated) return;
  _timeElapsed += deltaTime;
  // A day of no length has no progress rather than a NaN in every shader.
  float progress = secondsPerDay > 0 ? std::fmod(_timeElapsed, secondsPerDay) / secondsPerDay : 0.0f;
  // With a day of 10 seconds, 23 elapsed seconds leave a remainder of 3 and a progress of 0.3.
  // fmod keeps the sign of the elapsed time, so a negative time would give a negative progress,
  // which the clamp turns into 0.
  dayProgress = std::clamp(progress, 0.0f, 1.0f);
  engine::ShaderGlobals::Instance().SetFloat(CYCLE_POSITION, dayProgress);
}

// Publishes the current fields as _Plane1Position, _Plane1Normal and so on up to 4. Only Start
// calls it here, so code that changes a plane afterwards must call it again.
void SetMaskPlanes::RefreshMaterialData() {
  const engine::Vector3* planes[4][2] = {{&plane1Position, &plane1Rotation},
                                         {&plane2Position, &plane2Rotation},
                                         {&plane3Position, &plane3Rotation},
                                         {&plane4Position, &plane4Rotation}};
  engine::ShaderGlobals& globals = engine::ShaderGlobals::Instance();
  for (int i = 0; i < 4; ++i) {
    engine::Vector3 position = *planes[i][0];
    // A plane's rotation is in Euler angles and its normal is the up vector turned by them, so a
    // zero rotation gives a plane facing straight up.
    engine::Vector3 normal = engine::Quaternion::Euler(*planes[i][1]) * engine::Vector3::Up();
    std::string prefix = "_Plane" + std::to_string(i + 1);
    globals.SetVector(prefix + "Position", {position.x, position.y, position.z, 0});
    globals.SetVector(prefix + "Normal", {normal.x, normal.y, normal.z, 0});
  }
}

}  // namespace zentaro::core::shaders

#include "game/world/effects/AnimationSelection.h"
#include "game/world/effects/Materials.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::vexmoor::game {

namespace {
// A material by name, or {"name", "color"} for one the software view draws in its colour.
engine::MaterialPtr NamedMaterial(const engine::FieldReader& f, std::string_view key) {
  // A missing key gives null, so callers must check the result before using it.
  if (!f.Has(key)) return nullptr;
  const nlohmann::json& value = f.Fields().at(std::string(key));
  // Each call makes a new Material, so two components that give the same name do not share one
  // object.
  if (!value.is_object()) return std::make_shared<engine::Material>(f.Get<std::string>(key));
  auto material = std::make_shared<engine::Material>(value.value("name", std::string()));
  // If the colour does not parse, the material keeps the colour it was constructed with.
  if (auto color = engine::ParseHexColor(value.value("color", std::string()))) material->color = *color;
  return material;
}
}  // namespace

void RegisterRenderEffectsComponents(engine::ComponentRegistry& registry) {
  using namespace zentaro::core::shaders;
  registry.Register<zentaro::imageeffects::CameraImageEffect>(
      "CameraImageEffect", [](zentaro::imageeffects::CameraImageEffect& c, const engine::FieldReader& f) {
        c.EffectMaterial = NamedMaterial(f, "EffectMaterial");
        // The software view's stand-in for the grading shader: every pixel times the colour.
        if (c.EffectMaterial && f.Fields().at("EffectMaterial").is_object())
          c.EffectMaterial->pixelPass = [tint = c.EffectMaterial->color](uint32_t p) {
            // Multiplies one 8-bit channel by the tint's, with 127 added to round to nearest: 200
            // times 128 gives 25727 / 255 = 100. A tint channel of 255 leaves the pixel's channel
            // unchanged. The tint is captured by copy, so changing the material's colour later
            // does not alter this pass.
            auto scaled = [&](int shift) { return (((p >> shift) & 0xFFu) * ((tint >> shift) & 0xFFu) + 127u) / 255u << shift; };
            // The pixel's own alpha is kept; the tint's alpha plays no part.
            return (p & 0xFF000000u) | scaled(16) | scaled(8) | scaled(0);
          };
      });
  using zentaro::vexmoor::animationutils::primary::AnimationSelectionOnState;
  registry.Register<AnimationSelectionOnState>("AnimationSelection", [](AnimationSelectionOnState& a, const engine::FieldReader& f) {
    f.Read("state", a.state);
    f.Read("range", a.range);
  });
  registry.Register<zentaro::imageeffects::Rotate>("Rotate", [](zentaro::imageeffects::Rotate& r, const engine::FieldReader& f) {
    f.Read("RotationSpeed", r.RotationSpeed);
    f.Read("Axis", r.Axis);
  });
  registry.Register<SetDayCycleTime>("SetDayCycleTime", [](SetDayCycleTime& d, const engine::FieldReader& f) {
    f.Read("isAnimated", d.isAnimated);
    f.Read("secondsPerDay", d.secondsPerDay);
  });
  registry.Register<SetMaskPlanes>("SetMaskPlanes", [](SetMaskPlanes& m, const engine::FieldReader& f) {
    f.Read("plane1Position", m.plane1Position);
    f.Read("plane1Rotation", m.plane1Rotation);
    f.Read("plane2Position", m.plane2Position);
    f.Read("plane2Rotation", m.plane2Rotation);
    f.Read("plane3Position", m.plane3Position);
    f.Read("plane3Rotation", m.plane3Rotation);
    f.Read("plane4Position", m.plane4Position);
    f.Read("plane4Rotation", m.plane4Rotation);
  });
  registry.Register<zentaro::materials::InteriorArea>(
      "InteriorArea", [](zentaro::materials::InteriorArea& a, const engine::FieldReader& f) {
        a.areaCollider = f.Ref<engine::physics::BoxCollider>("areaCollider").Get();
        // The collider must be a trigger, because InteriorMaterialChanger learns of areas through
        // trigger enter and exit calls.
        if (a.areaCollider) a.OnColliderChange(*a.areaCollider);
      });
  registry.Register<zentaro::materials::InteriorMaterialChanger>(
      "InteriorMaterialChanger", [](zentaro::materials::InteriorMaterialChanger& c, const engine::FieldReader& f) {
        c.outsideMaterial = NamedMaterial(f, "outsideMaterial");
        c.insideMaterial = NamedMaterial(f, "insideMaterial");
        f.Read("materialExcludeWords", c.materialExcludeWords);
      });
}

}  // namespace zentaro::vexmoor::game
