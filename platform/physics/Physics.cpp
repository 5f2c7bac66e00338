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

namespace {

// Turned about the vertical axis only (every turn in the game is): its second axis is up or down.
bool Upright(const WorldBox& box) { return std::fabs(box.axes[1].x) < 1e-6f && std::fabs(box.axes[1].z) < 1e-6f; }

// Two boxes standing upright overlap when their heights do and their footprints do: the
// footprints' four edge normals are the only axes left that can separate them.
bool UprightBoxesOverlap(const WorldBox& a, const WorldBox& b) {
  const Vector3 t = b.center - a.center;
  if (std::fabs(t.y) > a.halfExtents.y + b.halfExtents.y) return false;
  auto separated = [&](Vector3 axis) {
    const float radiusA = a.halfExtents.x * std::fabs(Vector3::Dot(a.axes[0], axis)) +
                          a.halfExtents.z * std::fabs(Vector3::Dot(a.axes[2], axis));
    const float radiusB = b.halfExtents.x * std::fabs(Vector3::Dot(b.axes[0], axis)) +
                          b.halfExtents.z * std::fabs(Vector3::Dot(b.axes[2], axis));
    return std::fabs(Vector3::Dot(t, axis)) > radiusA + radiusB;
  };
  return !separated(a.axes[0]) && !separated(a.axes[2]) && !separated(b.axes[0]) && !separated(b.axes[2]);
}

}  // namespace

bool BoxesOverlap(const WorldBox& a, const WorldBox& b) {
  if (Upright(a) && Upright(b)) return UprightBoxesOverlap(a, b);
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

void TriggerSystem::Tell(BoxCollider* self, BoxCollider* other, bool enter) {
  if (!self || !other) return;
  WeakRef<BoxCollider> alive(self);
  // Taken out while in use: a listener may run another trigger update.
  std::vector<ITriggerListener*> listeners = std::move(listeners_);
  self->GetGameObject().GetComponents(listeners);
  for (ITriggerListener* listener : listeners) {
    if (!alive.Get()) break;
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
  listeners_ = std::move(listeners);
}

void TriggerSystem::Refresh(const SceneManager& scenes) {
  if (knownScenes_ == &scenes && knownVersion_ == scenes.HierarchyVersion()) return;
  // A collider still there keeps its box and its part, so the overlaps it is in carry on
  // untested; the overlaps follow their colliders to their new places. The buffers are kept.
  const std::less<const void*> before;
  byCollider_.clear();
  if (knownScenes_ == &scenes)
    for (uint32_t i = 0; i < known_.size(); ++i)
      if (const BoxCollider* c = known_[i].collider.Get()) byCollider_.emplace_back(c, i);
  std::sort(byCollider_.begin(), byCollider_.end(), [&](const auto& a, const auto& b) { return before(a.first, b.first); });
  moved_.assign(known_.size(), kNoIndex);
  fresh_.clear();
  for (BoxCollider* c : scenes.FindObjectsOfType<BoxCollider>(true)) {
    auto it = std::lower_bound(byCollider_.begin(), byCollider_.end(), c,
                               [&](const auto& entry, const BoxCollider* key) { return before(entry.first, key); });
    if (it != byCollider_.end() && it->first == c) {
      moved_[it->second] = static_cast<uint32_t>(fresh_.size());
      fresh_.push_back(std::move(known_[it->second]));
    } else {
      fresh_.emplace_back().collider = c;
    }
    Known& k = fresh_.back();
    k.self = c;
    k.object = &c->GetGameObject();
    k.transform = &c->GetTransform();
    k.moving = k.object->GetComponentInParent<Rigidbody>(true) != nullptr;
  }
  for (Pair& p : overlaps_) {
    p.t = p.t < moved_.size() ? moved_[p.t] : kNoIndex;
    p.m = p.m < moved_.size() ? moved_[p.m] : kNoIndex;
  }
  known_.swap(fresh_);
  where_.clear();
  for (const Known& k : known_) where_.push_back({k.self, k.object, &k.transform->Cell()});
  knownScenes_ = &scenes;
  knownVersion_ = scenes.HierarchyVersion();
}

bool TriggerSystem::Touch(const Known& t, const Known& m) {
  // Apart along a world axis: no overlap, whatever the boxes' turns.
  if (m.low.x > t.high.x || m.high.x < t.low.x || m.low.z > t.high.z || m.high.z < t.low.z || m.low.y > t.high.y ||
      m.high.y < t.low.y)
    return false;
  return t.upright && m.upright ? UprightBoxesOverlap(t.box, m.box) : BoxesOverlap(t.box, m.box);
}

// Their parts were worked out before a listener switched one off: they are looked at again
// next frame even if switched back on by then.
void TriggerSystem::Recheck(Known& trigger, Known& mover) {
  trigger.boxed = false;
  mover.boxed = false;
  trigger.activeKnown = false;
  mover.activeKnown = false;
}

bool TriggerSystem::BothTakePart(const BoxCollider& trigger, const BoxCollider& other) const {
  return !told_ || (trigger.Participates() && other.Participates());
}

void TriggerSystem::Box(Known& k) {
  const BoxCollider& c = *k.self;
  const Transform& transform = *k.transform;
  const Quaternion rotation = transform.Rotation();
  const Vector3 scale = transform.LossyScale();
  k.box.center = c.WorldCenter();
  // A box that only moved keeps its axes, extents and reach: the same numbers would come out.
  if (!k.boxed || !(rotation == k.rotation) || !(scale == k.scale) || !(k.size == c.size)) {
    const WorldBox box = WorldBoxOf(c);
    for (int a = 0; a < 3; ++a) k.box.axes[a] = box.axes[a];
    k.box.halfExtents = box.halfExtents;
    k.upright = Upright(k.box);
    Vector3 reach;
    for (int a = 0; a < 3; ++a) {
      const Vector3 axis = k.box.axes[a] * Axis(k.box.halfExtents, a);
      reach += Vector3{std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)};
    }
    k.reach = reach * 1.0001f + Vector3::One() * 1e-4f;
    k.rotation = rotation;
    k.scale = scale;
  }
  k.low = k.box.center - k.reach;
  k.high = k.box.center + k.reach;
  k.boxed = true;
  k.center = c.center;
  k.size = c.size;
}

// Only what changed is tested again: a trigger or mover whose box or part changed against
// the others; two unchanged boxes overlap as they did. Exits are told first, then enters,
// each in the order of the last frame's overlaps and of the hierarchy.
void TriggerSystem::Update(const SceneManager& scenes) {
  Refresh(scenes);
  SortColliders(scenes);
  KeepOrEndOverlaps();
  FindEnters();
}

// What is read of every collider and its transform's cell, copied in one pass that decides
// nothing: the colliders lie apart in memory, and reads that no branch waits on overlap, where
// a pass that tested each on arrival would wait for them one by one.
void TriggerSystem::SeeColliders() {
  const uint32_t count = static_cast<uint32_t>(known_.size());
  seen_.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    const BoxCollider* c = where_[i].self;
    Seen& seen = seen_[i];
    seen.center = c->center;
    seen.size = c->size;
    seen.version = where_[i].cell->Version();
    seen.isTrigger = c->isTrigger;
    seen.enabled = c->Enabled() && !c->IsDestroyed();
  }
}

// A box whose transform, centre or size changed since it was last worked out is worked out
// again. The cell's version is the transform's without working its pose out: an unchanged box
// reads nothing of its transform.
void TriggerSystem::RefreshBox(Known& k, const Seen& seen) {
  if (!k.boxed || k.version != seen.version || !(k.center == seen.center) || !(k.size == seen.size)) {
    k.version = k.transform->WorldVersion();
    Box(k);
    k.changed = true;
  }
}

// This frame's part of every known collider (trigger, mover or neither) and its box, and
// whether either changed.
void TriggerSystem::SortColliders(const SceneManager& scenes) {
  triggers_.clear();
  movers_.clear();
  changedMovers_.clear();
  parts_.assign(known_.size(), 0);
  triggerChanged_ = false;
  told_ = false;
  // Nothing was switched on or off since the parts were last worked out: an object's flags
  // need not be read again.
  const bool sameActivation = scenes.ActivationVersion() == knownActivation_;
  knownActivation_ = scenes.ActivationVersion();
  SeeColliders();
  const uint32_t count = static_cast<uint32_t>(known_.size());
  for (uint32_t i = 0; i < count; ++i) {
    Known& k = known_[i];
    const Seen& seen = seen_[i];
    if (k.hasInside) {
      k.inside.clear();
      k.hasInside = false;
    }
    if (!sameActivation || !k.activeKnown) {
      k.active = seen.enabled && k.object->ActiveInHierarchy();
      k.activeKnown = true;
    }
    eRole role = eRole::None;
    if (k.active) role = seen.isTrigger ? eRole::Trigger : (k.moving ? eRole::Mover : eRole::None);
    k.changed = role != k.role;
    k.role = role;
    if (role == eRole::None) {
      if (k.changed) parts_[i] = kChanged;
      continue;
    }
    RefreshBox(k, seen);
    parts_[i] = static_cast<uint8_t>(static_cast<uint8_t>(role) | (k.changed ? kChanged : 0));
    if (role == eRole::Trigger) {
      triggers_.push_back(i);
      triggerChanged_ = triggerChanged_ || k.changed;
    } else {
      movers_.push_back(i);
      if (k.changed) changedMovers_.push_back(i);
    }
  }
}

// Last frame's overlaps that still hold are kept; the others are told as exits. The kept ones
// move down over the ended ones, in place: most frames end none.
void TriggerSystem::KeepOrEndOverlaps() {
  const auto triggerPart = static_cast<uint8_t>(eRole::Trigger), moverPart = static_cast<uint8_t>(eRole::Mover);
  size_t kept = 0;
  for (size_t r = 0; r < overlaps_.size(); ++r) {
    Pair& p = overlaps_[r];
    bool keep = false;
    // Both known and in their parts, with no listener run yet: kept unless a changed box says
    // otherwise. A mover's triggers are only asked for enters of changed movers, or of every
    // mover when a trigger changed.
    if (!told_ && p.t < known_.size() && p.m < known_.size() && (parts_[p.t] & kRole) == triggerPart &&
        (parts_[p.m] & kRole) == moverPart) {
      const bool changed = ((parts_[p.t] | parts_[p.m]) & kChanged) != 0;
      if (!changed || Touch(known_[p.t], known_[p.m])) {
        if (triggerChanged_ || (parts_[p.m] & kChanged) != 0) NoteInside(known_[p.m], p.t);
        keep = true;
      }
    }
    if (!keep) {
      Known* t = p.t < known_.size() ? &known_[p.t] : nullptr;
      Known* m = p.m < known_.size() ? &known_[p.m] : nullptr;
      BoxCollider* trigger = t ? t->self : p.trigger.Get();
      BoxCollider* other = m ? m->self : p.other.Get();
      if (!trigger || !other) continue;  // freed: nobody to tell
      // This frame's parts say who takes part, as long as no listener has run since.
      bool still = t && m && t->role == eRole::Trigger && m->role == eRole::Mover;
      if (still && !BothTakePart(*trigger, *other)) {
        still = false;
        Recheck(*t, *m);
      }
      if (still && (t->changed || m->changed)) still = Touch(*t, *m);
      if (still) {
        NoteInside(*m, p.t);
        keep = true;
      } else {
        told_ = true;
        Tell(trigger, other, false);
        Tell(other, trigger, false);
        continue;
      }
    }
    if (kept != r) overlaps_[kept] = std::move(p);
    ++kept;
  }
  overlaps_.erase(overlaps_.begin() + static_cast<std::ptrdiff_t>(kept), overlaps_.end());
}

// New overlaps of changed triggers or movers are told as enters: every changed mover against
// the triggers, and every other mover against the triggers that changed; each mover's entry
// read once, against the triggers' bounds side by side. Boxes and parts are this frame's,
// whatever a listener does, so the pairs are all found before anyone is told.
void TriggerSystem::FindEnters() {
  entering_.clear();
  triggerBounds_.clear();
  for (const uint32_t ti : triggers_) triggerBounds_.push_back({known_[ti].low, known_[ti].high, ti, known_[ti].changed});
  auto consider = [this](const TriggerBounds& bounds, uint32_t mi) {
    const Known& m = known_[mi];
    if (m.low.x > bounds.high.x || m.high.x < bounds.low.x || m.low.z > bounds.high.z || m.high.z < bounds.low.z ||
        m.low.y > bounds.high.y || m.high.y < bounds.low.y)
      return;
    const uint32_t ti = bounds.index;
    if (std::find(m.inside.begin(), m.inside.end(), ti) != m.inside.end()) return;
    const Known& t = known_[ti];
    if (!Touch(t, m) || t.object == m.object) return;
    entering_.emplace_back(ti, mi);
  };
  for (const uint32_t mi : changedMovers_)
    for (const TriggerBounds& bounds : triggerBounds_) consider(bounds, mi);
  if (triggerChanged_)
    for (const TriggerBounds& bounds : triggerBounds_) {
      if (!bounds.changed) continue;
      for (const uint32_t mi : movers_)
        if ((parts_[mi] & kChanged) == 0) consider(bounds, mi);
    }
  std::sort(entering_.begin(), entering_.end());
  for (const auto& [ti, mi] : entering_) {
    Known& t = known_[ti];
    Known& m = known_[mi];
    BoxCollider* trigger = t.self;
    BoxCollider* other = m.self;
    // Not freed before the frame ends, but a listener may have switched one off meanwhile.
    if (!BothTakePart(*trigger, *other)) {
      Recheck(t, m);
      continue;
    }
    NoteInside(m, ti);
    overlaps_.push_back({trigger, other, ti, mi});
    told_ = true;
    Tell(trigger, other, true);
    Tell(other, trigger, true);
  }
}

void TriggerDriver::Update(float) { system_.Update(GetSceneManager()); }

}  // namespace engine::physics
