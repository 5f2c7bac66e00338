#include "platform/tween/TransformTweens.h"

#include "platform/memory/BlockPool.h"
#include "platform/scene/GameObject.h"

namespace engine::tween {

namespace {

struct WorldPosition {
  static Vector3 Get(const Transform& t) { return t.Position(); }
  static void Set(Transform& t, Vector3 v) { t.SetPosition(v); }
};
struct WorldRotation {
  static Quaternion Get(const Transform& t) { return t.Rotation(); }
  static void Set(Transform& t, Quaternion q) { t.SetRotation(q); }
};
struct LocalScale {
  static Vector3 Get(const Transform& t) { return t.LocalScale(); }
  static void Set(Transform& t, Vector3 v) { t.SetLocalScale(v); }
};

// A tween of one transform value, linked to the transform's object: no callable of its own,
// and made in a pooled block, so starting one (a turn at every corner of a walk) costs no
// heap call once the crowd's turns have been seen.
template <class T, class Value>
class TransformTweener final : public detail::TweenCore {
 public:
  TransformTweener(Transform& transform, T end, float duration)
      : owner_(&transform.GetGameObject()), transform_(&transform), end_(end), duration_(duration) {}

  double Duration() const override { return duration_ > 0.0f ? duration_ : 0.0; }
  void SetEase(const Ease& ease) override { ease_ = ease; }

 protected:
  bool OwnerAlive() const override { return owner_.Alive(); }
  void OnStart() override {
    if (LinkAlive()) start_ = Value::Get(*transform_);
  }
  void Apply(double p) override {
    if (!LinkAlive()) return;
    if (p >= Duration()) {
      // A curve may end anywhere (a hop ends back at the start), so it has the last word.
      Value::Set(*transform_, ease_.IsCurve() ? Interpolator<T>::Lerp(start_, end_, ease_.Evaluate(1.0f)) : end_);
    } else {
      Value::Set(*transform_, Interpolator<T>::Lerp(start_, end_, ease_.Evaluate(static_cast<float>(p / Duration()))));
    }
  }

 private:
  WeakRef<GameObject> owner_;
  Transform* transform_;
  T start_{};
  T end_;
  float duration_;
  Ease ease_;
};

template <class Tweener, class T>
Tween TransformTween(Transform& transform, T end, float duration, TweenManager& manager) {
  return manager.Add(std::allocate_shared<Tweener>(memory::PoolAllocator<Tweener>(), transform, end, duration))
      .SetTarget(&transform);
}

}  // namespace

Tween MoveTo(Transform& transform, Vector3 position, float duration, TweenManager& manager) {
  return TransformTween<TransformTweener<Vector3, WorldPosition>>(transform, position, duration, manager);
}

Tween RotateTo(Transform& transform, Quaternion rotation, float duration, TweenManager& manager) {
  return TransformTween<TransformTweener<Quaternion, WorldRotation>>(transform, rotation, duration, manager);
}

Tween ScaleTo(Transform& transform, Vector3 scale, float duration, TweenManager& manager) {
  return TransformTween<TransformTweener<Vector3, LocalScale>>(transform, scale, duration, manager);
}

}  // namespace engine::tween
