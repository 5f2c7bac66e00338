#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace engine::physics {

namespace {

float Axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vector3 Unit(int i, float sign) {
  return {i == 0 ? sign : 0.0f, i == 1 ? sign : 0.0f, i == 2 ? sign : 0.0f};
}

bool InMask(const BoxCollider& c, uint32_t mask) { return (Layers::Mask(c.GetGameObject().Layer()) & mask) != 0; }

std::vector<BoxCollider*> Candidates(const SceneManager& scenes, uint32_t mask, eTriggers triggers) {
  std::vector<BoxCollider*> out;
  for (BoxCollider* c : scenes.FindObjectsOfType<BoxCollider>()) {
    if (!c->Participates() || !InMask(*c, mask)) continue;
    if (c->isTrigger && triggers == eTriggers::Ignore) continue;
    out.push_back(c);
  }
  return out;
}

}  // namespace

bool BoxCollider::Participates() const { return IsActiveAndEnabled(); }

Vector3 BoxCollider::WorldCenter() const { return GetTransform().TransformPoint(center); }

Vector3 BoxCollider::WorldHalfExtents() const {
  Vector3 s = Vector3::Scale(size * 0.5f, GetTransform().LossyScale());
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

Vector3 Rigidbody::Position() const { return GetTransform().Position(); }
void Rigidbody::SetPosition(Vector3 position) { GetTransform().SetPosition(position); }
Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }
void Rigidbody::SetRotation(Quaternion rotation) { GetTransform().SetRotation(rotation); }

uint32_t LayerMask(std::initializer_list<std::string_view> layerNames) {
  uint32_t mask = 0;
  for (auto name : layerNames) mask |= Layers::Mask(Layers::NameToLayer(name));
  return mask;
}

std::optional<RaycastHit> RaycastBox(BoxCollider& box, const Ray& ray, float maxDistance) {
  const Quaternion rotation = box.GetTransform().Rotation();
  const Quaternion inverse = rotation.Inverse();
  const Vector3 h = box.WorldHalfExtents();
  const Vector3 o = inverse * (ray.origin - box.WorldCenter());
  const Vector3 d = inverse * ray.direction;
  float enter = -INFINITY, leave = INFINITY;
  int axis = -1;
  float sign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    float oi = Axis(o, i), di = Axis(d, i), hi = Axis(h, i);
    if (std::fabs(di) < 1e-9f) {
      if (std::fabs(oi) > hi) return std::nullopt;
      continue;
    }
    float t1 = (-hi - oi) / di;
    float t2 = (hi - oi) / di;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = i;
      sign = di > 0 ? -1.0f : 1.0f;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return std::nullopt;
  }
  if (axis < 0 || enter < 0.0f || enter > maxDistance) return std::nullopt;
  return RaycastHit{&box, ray.GetPoint(enter), rotation * Unit(axis, sign), enter};
}

std::optional<RaycastHit> Raycast(const SceneManager& scenes, const Ray& ray, float maxDistance, uint32_t layerMask,
                                  eTriggers triggers) {
  std::optional<RaycastHit> best;
  for (BoxCollider* c : Candidates(scenes, layerMask, triggers)) {
    auto hit = RaycastBox(*c, ray, maxDistance);
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  }
  return best;
}

std::vector<BoxCollider*> OverlapSphere(const SceneManager& scenes, Vector3 center, float radius, uint32_t layerMask,
                                        eTriggers triggers) {
  std::vector<BoxCollider*> out;
  for (BoxCollider* c : Candidates(scenes, layerMask, triggers)) {
    const Vector3 h = c->WorldHalfExtents();
    const Vector3 local = c->GetTransform().Rotation().Inverse() * (center - c->WorldCenter());
    Vector3 nearest{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z)};
    if ((local - nearest).SqrLength() <= radius * radius) out.push_back(c);
  }
  return out;
}

WorldBox WorldBoxOf(const BoxCollider& box) {
  const Quaternion r = box.GetTransform().Rotation();
  return {box.WorldCenter(), {r * Vector3::Right(), r * Vector3::Up(), r * Vector3::Forward()}, box.WorldHalfExtents()};
}

bool BoxesOverlap(const BoxCollider& a, const BoxCollider& b) { return BoxesOverlap(WorldBoxOf(a), WorldBoxOf(b)); }

bool BoxesOverlap(const WorldBox& a, const WorldBox& b) {
  const Vector3 t = b.center - a.center;
  auto separated = [&](Vector3 axis) {
    if (axis.SqrLength() < 1e-10f) return false;  // parallel edges: covered by the face axes
    float radiusA = 0.0f, radiusB = 0.0f;
    for (int i = 0; i < 3; ++i) {
      radiusA += Axis(a.halfExtents, i) * std::fabs(Vector3::Dot(a.axes[i], axis));
      radiusB += Axis(b.halfExtents, i) * std::fabs(Vector3::Dot(b.axes[i], axis));
    }
    return std::fabs(Vector3::Dot(t, axis)) > radiusA + radiusB;
  };
  for (const auto& axis : a.axes)
    if (separated(axis)) return false;
  for (const auto& axis : b.axes)
    if (separated(axis)) return false;
  for (const auto& x : a.axes)
    for (const auto& y : b.axes)
      if (separated(Vector3::Cross(x, y))) return false;
  return true;
}

namespace {

void Tell(BoxCollider* self, BoxCollider* other, bool enter) {
  if (!self || !other) return;
  WeakRef<BoxCollider> alive(self);
  for (ITriggerListener* listener : self->GetGameObject().GetComponents<ITriggerListener>()) {
    if (!alive.Get()) return;
    try {
      if (enter) {
        listener->OnTriggerEnter(*other);
      } else {
        listener->OnTriggerExit(*other);
      }
    } catch (const std::exception& e) {
      Log::Exception(std::string("#Physics# A trigger listener threw: ") + e.what());
    }
  }
}

bool HitBefore(const std::pair<BoxCollider*, BoxCollider*>& a, const std::pair<BoxCollider*, BoxCollider*>& b) {
  const std::less<const void*> less;
  if (a.first != b.first) return less(a.first, b.first);
  return less(a.second, b.second);
}

bool Contains(const std::vector<std::pair<BoxCollider*, BoxCollider*>>& sorted,
              const std::pair<BoxCollider*, BoxCollider*>& hit) {
  return std::binary_search(sorted.begin(), sorted.end(), hit, HitBefore);
}

}  // namespace

void TriggerSystem::Refresh(const SceneManager& scenes) {
  if (knownScenes_ == &scenes && knownVersion_ == scenes.HierarchyVersion()) return;
  known_.clear();
  for (BoxCollider* c : scenes.FindObjectsOfType<BoxCollider>(true)) {
    Known& k = known_.emplace_back();
    k.collider = c;
    k.moving = c->GetGameObject().GetComponentInParent<Rigidbody>(true) != nullptr;
  }
  knownScenes_ = &scenes;
  knownVersion_ = scenes.HierarchyVersion();
}

void TriggerSystem::Update(const SceneManager& scenes) {
  Refresh(scenes);
  triggers_.clear();
  movers_.clear();
  for (Known& k : known_) {
    BoxCollider* c = k.collider.Get();
    if (!c || !c->Participates()) continue;
    if (!c->isTrigger && !k.moving) continue;
    const uint32_t version = c->GetTransform().WorldVersion();
    if (!k.boxed || k.version != version || !(k.center == c->center) || !(k.size == c->size)) {
      k.box = WorldBoxOf(*c);
      k.boxed = true;
      k.version = version;
      k.center = c->center;
      k.size = c->size;
      Vector3 reach;
      for (int i = 0; i < 3; ++i) {
        const Vector3 a = k.box.axes[i] * Axis(k.box.halfExtents, i);
        reach += Vector3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
      }
      reach = reach * 1.0001f + Vector3::One() * 1e-4f;
      k.low = k.box.center - reach;
      k.high = k.box.center + reach;
    }
    (c->isTrigger ? triggers_ : movers_).push_back({c, &c->GetGameObject(), &k});
  }
  std::vector<Hit>& now = now_;
  now.clear();
  for (const Body& trigger : triggers_) {
    const Known& t = *trigger.known;
    for (const Body& mover : movers_) {
      const Known& m = *mover.known;
      // Apart along a world axis: no overlap, whatever the boxes' turns.
      if (m.low.x > t.high.x || m.high.x < t.low.x || m.low.z > t.high.z || m.high.z < t.low.z ||
          m.low.y > t.high.y || m.high.y < t.low.y)
        continue;
      if (mover.object == trigger.object) continue;
      if (BoxesOverlap(t.box, m.box)) now.push_back({trigger.collider, mover.collider});
    }
  }
  // Exits first, then enters, each told in the order found. Membership is looked up in
  // sorted copies; the buffers are kept, so a steady frame allocates nothing.
  sortedNow_.assign(now.begin(), now.end());
  std::sort(sortedNow_.begin(), sortedNow_.end(), HitBefore);
  std::swap(before_, overlaps_);
  overlaps_.clear();
  kept_.clear();
  for (Pair& p : before_) {
    BoxCollider* trigger = p.trigger.Get();
    BoxCollider* other = p.other.Get();
    if (!trigger || !other) continue;  // freed: nobody to tell
    if (trigger->Participates() && other->Participates() && Contains(sortedNow_, {trigger, other})) {
      kept_.push_back({trigger, other});
      overlaps_.push_back(std::move(p));
      continue;
    }
    Tell(trigger, other, false);
    Tell(other, trigger, false);
  }
  std::sort(kept_.begin(), kept_.end(), HitBefore);
  for (const Hit& h : now) {
    if (Contains(kept_, h)) continue;
    auto [trigger, other] = h;
    // Not freed before the frame ends, but a listener may have switched one off meanwhile.
    if (!trigger->Participates() || !other->Participates()) continue;
    overlaps_.push_back({trigger, other});
    Tell(trigger, other, true);
    Tell(other, trigger, true);
  }
  before_.clear();
}

void TriggerDriver::Update(float) { system_.Update(GetSceneManager()); }

}  // namespace engine::physics
