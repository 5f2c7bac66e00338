#pragma once
// Tweens of a transform: world position, world rotation and local scale. Each names the
// transform as its target (so KillTweensOf(&transform) stops it) and is linked to the
// transform's game object: once the object is destroyed the tween stops touching it.
//
// Rotations turn along the shorter arc; an overshooting ease is held at the ends.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace engine::tween {

template <>
struct Interpolator<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Slerp(a, b, t); }
};

Tween MoveTo(Transform& transform, Vector3 position, float duration, TweenManager& manager = TweenManager::Default());
Tween RotateTo(Transform& transform, Quaternion rotation, float duration,
               TweenManager& manager = TweenManager::Default());
Tween ScaleTo(Transform& transform, Vector3 scale, float duration, TweenManager& manager = TweenManager::Default());
inline Tween ScaleTo(Transform& transform, float uniformScale, float duration,
                     TweenManager& manager = TweenManager::Default()) {
  return ScaleTo(transform, Vector3{uniformScale, uniformScale, uniformScale}, duration, manager);
}

}  // namespace engine::tween
