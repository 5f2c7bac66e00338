#pragma once
// Box colliders, physics bodies, raycasts, sphere overlaps and trigger volumes.
//
// A BoxCollider is a box (center and size in its object's local space) that follows its
// object's transform: position, rotation and scale. Its layer is its object's layer.
// Only colliders that are enabled, on an object active in the hierarchy and not being
// destroyed take part in anything.
//
// Raycast answers the nearest box the ray enters within maxDistance, among the layers of
// the mask; a box the ray starts inside is not hit. Triggers are skipped unless asked for.
//
// Triggers: a collider marked isTrigger reports the colliders of moving objects (objects
// with a Rigidbody on them or above them) that overlap it. TriggerSystem::Update, run once
// per frame, compares this frame's overlaps with the last frame's and tells the
// ITriggerListener components on both objects: on the trigger's object with the moving
// collider, on the mover's object with the trigger. An overlap also ends when either
// collider is disabled, deactivated or being destroyed; the exit is told to both sides as
// long as both still exist (a collider already freed is dropped silently).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace engine {
class GameObject;
class SceneManager;
}

namespace engine::physics {

class BoxCollider final : public Component {
 public:
  Vector3 center;
  Vector3 size = Vector3::One();
  bool isTrigger = false;

  bool Participates() const;
  Vector3 WorldCenter() const;
  // Half the box along each of its own axes, scaled to world units.
  Vector3 WorldHalfExtents() const;
};

// Marks an object as moving for the triggers; its position and rotation are the object's.
class Rigidbody final : public Component {
 public:
  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
};

class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  virtual void OnTriggerEnter(BoxCollider& other) = 0;
  virtual void OnTriggerExit(BoxCollider& other) = 0;
};

enum class eTriggers : uint8_t { Ignore, Collide };

// The mask of the named layers ("Gameplay").
uint32_t LayerMask(std::initializer_list<std::string_view> layerNames);
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
};

std::optional<RaycastHit> Raycast(const SceneManager& scenes, const Ray& ray, float maxDistance = 1e30f,
                                  uint32_t layerMask = kAllLayers, eTriggers triggers = eTriggers::Ignore);
// A ray against one box; distance along the ray (unit direction) when it enters it.
std::optional<RaycastHit> RaycastBox(BoxCollider& box, const Ray& ray, float maxDistance);

std::vector<BoxCollider*> OverlapSphere(const SceneManager& scenes, Vector3 center, float radius,
                                        uint32_t layerMask = kAllLayers, eTriggers triggers = eTriggers::Ignore);
bool BoxesOverlap(const BoxCollider& a, const BoxCollider& b);

// A collider's box in world space: its center, its axes and half its size along each.
struct WorldBox {
  Vector3 center;
  Vector3 axes[3];
  Vector3 halfExtents;
};
WorldBox WorldBoxOf(const BoxCollider& box);
bool BoxesOverlap(const WorldBox& a, const WorldBox& b);

class TriggerSystem {
 public:
  void Update(const SceneManager& scenes);
  size_t OverlapCount() const { return overlaps_.size(); }

 private:
  static constexpr uint32_t kNoIndex = 0xFFFFFFFFu;
  enum class eRole : uint8_t { None, Trigger, Mover };
  struct Pair {
    // Asked only once a collider left the known ones (freed, or its scene unloaded).
    WeakRef<BoxCollider> trigger;
    WeakRef<BoxCollider> other;
    // Their places in known_.
    uint32_t t = kNoIndex, m = kNoIndex;
  };
  // What a frame reads of a collider whose part and box did not change: its first line.
  struct alignas(64) Known {
    // The collider, its object and its transform, read straight while the hierarchy version
    // holds: nothing is freed without changing it.
    BoxCollider* self = nullptr;
    const GameObject* object = nullptr;
    const Transform* transform = nullptr;
    // The transform's world version when the box was worked out.
    uint32_t version = 0;
    // This frame's part, and whether it or the box changed since the last frame: overlaps
    // between two unchanged boxes are kept without a test.
    eRole role = eRole::None;
    bool changed = false;
    // On or under an object with a Rigidbody.
    bool moving = false;
    // The world box as last worked out, with what it was worked out from.
    bool boxed = false;
    // Turned about the vertical axis only: the overlap test is the footprints' and heights'.
    bool upright = false;
    // Whether `inside` holds anything, so an empty one is not reached into to be emptied.
    bool hasInside = false;
    // Enabled, not being destroyed and active in the hierarchy when last asked; while the
    // scenes' activation version holds, it still is.
    bool active = false;
    bool activeKnown = false;
    Vector3 center, size;
    // A mover's: the triggers it is in (indices into known_); kept, so entering allocates once.
    std::vector<uint32_t> inside;
    // A box along the world axes around it, a little larger than rounding could ever matter.
    Vector3 low, high;
    WorldBox box;
    // What the box's axes and extents came from, and the reach they give around its center:
    // a box that only moved keeps them.
    Quaternion rotation;
    Vector3 scale, reach;
    WeakRef<BoxCollider> collider;
  };
  static_assert(offsetof(Known, size) + sizeof(Vector3) <= 64, "what every frame reads shares the first line");
  // Where each known collider's first reads are, side by side in known_'s order: the
  // addresses a frame asks for ahead come from here, not from entries it has not reached.
  struct Where {
    const BoxCollider* self;
    const GameObject* object;
    const TransformCell* cell;
  };
  // What a frame reads of each collider and its transform, before it looks at any.
  struct Seen {
    Vector3 center, size;
    uint32_t version;
    bool isTrigger, enabled;
  };
  // This frame's triggers' boxes along the world axes, read once for every changed mover.
  struct TriggerBounds {
    Vector3 low, high;
    uint32_t index;
    bool changed;
  };
  // Works out a changed box and its bounds.
  static void Box(Known& k);
  void Refresh(const SceneManager& scenes);
  // The frame's stages, in order.
  void SeeColliders();
  void SortColliders(const SceneManager& scenes);
  void KeepOrEndOverlaps();
  void FindEnters();
  static void RefreshBox(Known& k, const Seen& seen);
  static bool Touch(const Known& trigger, const Known& mover);
  static void NoteInside(Known& mover, uint32_t trigger) {
    mover.inside.push_back(trigger);
    mover.hasInside = true;
  }
  // Whether both still take part; once a listener has run this frame it may have switched
  // either off, so they are asked again.
  bool BothTakePart(const BoxCollider& trigger, const BoxCollider& other) const;
  static void Recheck(Known& trigger, Known& mover);
  // Tells self's listeners that other entered or left.
  void Tell(BoxCollider* self, BoxCollider* other, bool enter);
  std::vector<ITriggerListener*> listeners_;

  std::vector<Pair> overlaps_;
  // Every collider in hierarchy order; rebuilt when the hierarchy changes, keeping what is
  // known of the colliders still there.
  std::vector<Known> known_;
  std::vector<Where> where_;
  std::vector<Seen> seen_;
  const SceneManager* knownScenes_ = nullptr;
  uint64_t knownVersion_ = 0;
  // This frame's participants (indices into known_), and the movers among them that changed.
  std::vector<uint32_t> triggers_, movers_, changedMovers_;
  std::vector<TriggerBounds> triggerBounds_;
  // This frame's new overlaps (trigger, mover), told in the order of the triggers, then of the
  // movers.
  std::vector<std::pair<uint32_t, uint32_t>> entering_;
  uint64_t knownActivation_ = 0;
  // This frame's part of each known collider and whether it changed, one byte each, so the
  // kept overlaps are gone through without reaching into their colliders' entries.
  static constexpr uint8_t kRole = 3, kChanged = 4;
  std::vector<uint8_t> parts_;
  bool triggerChanged_ = false;
  bool told_ = false;
  // Refresh's buffers: the old list by collider, where each old entry went, the new list.
  std::vector<std::pair<const BoxCollider*, uint32_t>> byCollider_;
  std::vector<uint32_t> moved_;
  std::vector<Known> fresh_;
};

// Runs a TriggerSystem in every frame's component pass; one sits in the persistent scene.
class TriggerDriver final : public Component {
 public:
  TriggerSystem& System() { return system_; }

 protected:
  void Update(float deltaTime) override;

 private:
  TriggerSystem system_;
};

}  // namespace engine::physics
