#pragma once
// A node of the scene graph: a name, a tag, a layer, an active flag, a transform, ordered
// children and components. Game objects live in a scene and are made by the scene
// (Scene::CreateObject), by a parent (CreateChild), by loading a scene file or by
// instantiating a template (SceneManager::Instantiate). Destroy() takes effect at the end
// of the frame; until then the object stays where it is and IsDestroyed() is true.
//
// Look-ups that take `includeInactive` skip objects that are not active in their hierarchy
// unless it is true; they walk depth-first in child order (pre-order).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace engine {

// The component as a T, or null. A final T is told by the component's exact type: a miss
// costs one comparison of types instead of dynamic_cast's search through the component's
// bases, and the scene's look-ups ask every component of every object.
template <class T>
T* ComponentAs(Component* component) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
    if (!component) return nullptr;
    // Another bit is another type, without comparing the types' names.
    if (const uint64_t bit = component->ExactKindBit(); bit != 0 && bit != Component::KindBit<T>()) return nullptr;
    return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

class Engine;
class Scene;
class SceneManager;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and every ancestor active.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Deactivating tells every enabled component that goes inactive (OnDisable), then stops
  // their routines.
  void SetActive(bool active);

  Transform& GetTransform() { return *transform_; }
  const Transform& GetTransform() const { return *transform_; }

  Scene& GetScene() const { return *scene_; }
  SceneManager& GetSceneManager() const;
  Engine& GetEngine() const;

  // ---- hierarchy ----
  GameObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t index) const;
  // A copy, so that the caller may change the hierarchy while walking it.
  std::vector<GameObject*> Children() const;
  // The first direct child with that name; a path "a/b/c" walks down by names.
  GameObject* FindChild(std::string_view path) const;
  bool IsChildOf(const GameObject& ancestor) const;
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);

  // Moves this object under `parent` (last child), or to the root of its scene when null.
  // With keepWorldPose the world position, rotation and scale stay as they were; without
  // it the local values stay and the world pose follows the new parent. Refused (logged,
  // false) for a parent that is this object or one of its descendants.
  bool SetParent(GameObject* parent, bool keepWorldPose = true);

  GameObject& CreateChild(std::string name);

  // ---- components ----
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = Component::Create<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // Takes ownership of a component made elsewhere (the component registry does this).
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    if (!MayHave<T>()) return nullptr;
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  // The same into `out` (cleared first), so a caller that does this often keeps its buffer.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    out.clear();
    AppendComponents(out);
  }
  std::vector<Component*> AllComponents() const;
  // The first component of type T that `accept` takes, with no list built; `accept` must
  // not add or remove components.
  template <class T, class Accept>
  T* FindComponent(Accept&& accept) const {
    if (!MayHave<T>()) return nullptr;
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && accept(*t)) return t;
    return nullptr;
  }

  // This object first, then its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (!includeInactive && !o->ActiveInHierarchy()) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // This object first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    return FindInChildren<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    if (includeInactive || ActiveInHierarchy()) CollectInChildren(out, includeInactive);
    return out;
  }
  // In GetComponentsInChildren's order, the first that `accept` takes, with no list built;
  // `accept` must leave the hierarchy as it is.
  template <class T, class Accept>
  T* FindComponentInChildren(Accept&& accept, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    return FindInChildrenWhere<T>(accept, includeInactive);
  }

  // Destroyed at the end of the frame, with its children.
  void Destroy();

 private:
  friend class Scene;
  friend class SceneManager;
  GameObject(Scene& scene, std::string name);

  void Attach(std::unique_ptr<Component> component);
  void MarkDestroyed();
  void StopRoutinesInHierarchy();
  void NotifyDisabledInHierarchy();
  void SetSceneRecursive(Scene& scene);
  // Kept up to date on every activation and move, so reading it never walks the ancestors.
  void RefreshActiveInHierarchy();

  // False only when no component here is of the final type T (see Component::KindBit).
  template <class T>
  bool MayHave() const {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
      return (componentKinds_ & Component::KindBit<T>()) != 0;
    else
      return true;
  }
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    if (!MayHave<T>()) return;
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  }
  // Below the first node only the children's own flags need checking.
  template <class T>
  T* FindInChildren(bool includeInactive) const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (!includeInactive && !child->activeSelf_) continue;
      if (T* t = child->FindInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T, class Accept>
  T* FindInChildrenWhere(Accept& accept, bool includeInactive) const {
    if (T* t = FindComponent<T>(accept)) return t;
    for (const auto& child : children_) {
      if (!includeInactive && !child->activeSelf_) continue;
      if (T* t = child->FindInChildrenWhere<T>(accept, includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    AppendComponents(out);
    for (const auto& child : children_)
      if (includeInactive || child->activeSelf_) child->CollectInChildren(out, includeInactive);
  }

  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  // The kind bits of every component attached (never cleared: a stale bit only costs a look).
  uint64_t componentKinds_ = 0;
  // In the scene manager's pool, beside the transforms of the objects made around it.
  Transform* transform_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
