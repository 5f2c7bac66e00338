#include "platform/tween/TransformTweens.h"

#include "platform/scene/GameObject.h"

namespace engine::tween {

namespace {

template <class T, class Get, class Set>
Tween TransformTween(Transform& transform, T end, float duration, TweenManager& manager, Get get, Set set) {
  WeakRef<GameObject> owner(&transform.GetGameObject());
  Transform* t = &transform;
  return manager
      .To<T>([owner, t, get] { return owner.Alive() ? get(*t) : T{}; },
             [owner, t, set](T value) {
               if (owner.Alive()) set(*t, value);
             },
             end, duration)
      .SetTarget(t)
      .SetLink([owner] { return owner.Alive(); });
}

}  // namespace

Tween MoveTo(Transform& transform, Vector3 position, float duration, TweenManager& manager) {
  return TransformTween(
      transform, position, duration, manager, [](Transform& t) { return t.Position(); },
      [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

Tween RotateTo(Transform& transform, Quaternion rotation, float duration, TweenManager& manager) {
  return TransformTween(
      transform, rotation, duration, manager, [](Transform& t) { return t.Rotation(); },
      [](Transform& t, Quaternion q) { t.SetRotation(q); });
}

Tween ScaleTo(Transform& transform, Vector3 scale, float duration, TweenManager& manager) {
  return TransformTween(
      transform, scale, duration, manager, [](Transform& t) { return t.LocalScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

}  // namespace engine::tween
