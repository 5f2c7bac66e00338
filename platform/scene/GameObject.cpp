/*
 * Builds, rearranges and tears down the tree of scene nodes. A node is owned by the list that
 * holds it, its parent's children_ or the scene's roots_, so a move hands its unique_ptr from one
 * list to another, while parent_ and scene_ are raw back pointers kept in step. Changes are
 * reported to the scene manager through HierarchyChanged and ActivationChanged. Destruction has
 * two phases: Destroy marks the subtree and queues its top, and the memory goes later, when the
 * owning list lets go.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(&scene.Manager().transforms_.Make(*this)) {}

GameObject::~GameObject() {
  // Children first, then own components, so nothing sees a half-freed parent.
  children_.clear();
  components_.clear();
  // Given back last, since component destructors may still reach the transform through this
  // object.
  GetSceneManager().transforms_.Free(*transform_);
}

SceneManager& GameObject::GetSceneManager() const { return scene_->Manager(); }
Engine& GameObject::GetEngine() const { return scene_->Manager().GetEngine(); }

void GameObject::RefreshActiveInHierarchy() {
  // The parent's cached flag stands for the whole chain above it, so a parent is refreshed before
  // its children.
  const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // Children depend on this flag and their own, so if it stays the same nothing below can change
  // and the walk ends.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  GetSceneManager().ActivationChanged();
  if (active) GetSceneManager().MayStart();
  for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  // An object that was already off through an ancestor gets no second OnDisable.
  if (!wasActive || active) return;
  NotifyDisabledInHierarchy();
  // Comes after the handlers, so a routine started from OnDisable is stopped too.
  StopRoutinesInHierarchy();
}

void GameObject::NotifyDisabledInHierarchy() {
  // A copy of each list: a handler may add components or children.
  std::vector<Component*> components;
  for (const auto& c : components_) components.push_back(c.get());
  for (Component* c : components)
    if (c->Enabled() && !c->IsDestroyed()) c->OnDisable();
  for (GameObject* child : Children())
    if (child->ActiveSelf()) child->NotifyDisabledInHierarchy();
}

void GameObject::StopRoutinesInHierarchy() {
  RoutineScheduler& routines = GetEngine().Routines();
  for (const auto& c : components_) routines.StopAll(c.get());
  for (const auto& child : children_) child->StopRoutinesInHierarchy();
}

GameObject* GameObject::Child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    // Without a slash, substr(0, npos) takes the whole rest. "a/b" gives "a" and leaves "b", then
    // gives "b" and leaves nothing; "a/" finds the same node as "a".
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : node->children_)
      if (c->name_ == part) {
        // The first match is final: if two children are called "a", "a/b" looks for "b" under the
        // first one and doesn't go back to the second.
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path gives null, not this object.
  return node == this ? nullptr : const_cast<GameObject*>(node);
}

// An object doesn't count as its own child; SetParent tests for that case separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

namespace {
// Returns the list's size when the item isn't there, which callers can test as out of range.
template <class Owner>
size_t IndexIn(const std::vector<std::unique_ptr<Owner>>& list, const Owner* item) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == item) return i;
  return list.size();
}
}  // namespace

size_t GameObject::SiblingIndex() const {
  return parent_ ? IndexIn(parent_->children_, this) : IndexIn(scene_->roots_, this);
}

void GameObject::SetSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  size_t from = IndexIn(list, static_cast<const GameObject*>(this));
  if (from >= list.size()) return;
  index = std::min(index, list.size() - 1);
  auto self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  // The index counts positions after the removal. In [A, B, C], moving A to 1 leaves [B, C] and
  // then gives [B, A, C]; an index of 9 was cut to 2 and gives [B, C, A].
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  GetSceneManager().HierarchyChanged();
}

void GameObject::SetSceneRecursive(Scene& scene) {
  // Read before scene_ changes, because the old transform must be freed in the pool it came from.
  SceneManager& from = scene_->Manager();
  scene_ = &scene;
  if (&scene.Manager() != &from) {
    // Each manager's pool goes with it: an object handed to another manager takes a
    // transform from the new one, so the old one may go first.
    Transform& moved = scene.Manager().transforms_.Make(*this);
    // Just the local values are carried over; the world pose is worked out again, as the new cell
    // is marked stale.
    moved.cell_->localPosition_ = transform_->cell_->localPosition_;
    moved.localRotation_ = transform_->localRotation_;
    moved.localScale_ = transform_->localScale_;
    // Stale, one version on from the old one; its children take new cells, stale too.
    constexpr uint32_t kMarks = TransformCell::kStale | TransformCell::kPoseStale | TransformCell::kChildFresh;
    moved.cell_->state_ = ((transform_->cell_->state_ & ~kMarks) + TransformCell::kVersionStep) |
                          TransformCell::kStale | TransformCell::kPoseStale;
    from.transforms_.Free(*transform_);
    transform_ = &moved;
    // Whoever kept the old transform's address looks again.
    from.HierarchyChanged();
  }
  for (const auto& child : children_) child->SetSceneRecursive(scene);
}

bool GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  // Asking for the current parent succeeds without moving the object to the end of the list.
  if (parent == parent_) return true;
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    Log::Error("#Scene# Can't put '" + name_ + "' under '" + (parent ? parent->name_ : std::string()) +
               "': it would be its own ancestor");
    return false;
  }
  // The world values depend on the old chain of parents, so they are read before any link changes.
  Vector3 worldPosition = transform_->Position();
  Quaternion worldRotation = transform_->Rotation();
  Vector3 worldScale = transform_->LossyScale();
  bool wasActive = ActiveInHierarchy();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  size_t index = IndexIn(from, static_cast<const GameObject*>(this));
  // Holds ownership between the two lists; without it, the erase would delete this object in the
  // middle of its own method.
  std::unique_ptr<GameObject> self = std::move(from[index]);
  from.erase(from.begin() + static_cast<std::ptrdiff_t>(index));

  parent_ = parent;
  if (parent) {
    if (parent->scene_ != scene_) SetSceneRecursive(*parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  RefreshActiveInHierarchy();
  GetSceneManager().HierarchyChanged();
  transform_->Turned();

  if (keepWorldPose) {
    transform_->SetPosition(worldPosition);
    transform_->SetRotation(worldRotation);
    // Local scale is world scale divided by the parent's, per axis: 6 under a parent scaled by 2
    // becomes 3. On an axis where the parent's scale is almost zero, the world value is used
    // undivided.
    Vector3 parentScale = parent ? parent->transform_->LossyScale() : Vector3::One();
    auto divide = [](float a, float b) { return std::fabs(b) < math::kEpsilon ? a : a / b; };
    transform_->SetLocalScale(
        {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y), divide(worldScale.z, parentScale.z)});
  }
  // The object now belongs to a dying parent and will be freed with it, so it has to read as
  // destroyed as well.
  if (parent && parent->IsDestroyed()) MarkDestroyed();
  if (wasActive && !ActiveInHierarchy()) StopRoutinesInHierarchy();
  return true;
}

GameObject& GameObject::CreateChild(std::string name) {
  // The constructor is private, so std::make_unique couldn't call it.
  auto child = std::unique_ptr<GameObject>(new GameObject(*scene_, std::move(name)));
  child->parent_ = this;
  // A new object has its own flag on and nothing below it, so copying the parent's state is enough
  // and no refresh is needed.
  child->activeInHierarchy_ = activeInHierarchy_;
  GameObject& ref = *child;
  children_.push_back(std::move(child));
  GetSceneManager().HierarchyChanged();
  if (IsDestroyed()) ref.MarkDestroyed();
  return ref;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  Attach(std::move(component));
  return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  // A component of no known kind may be of any.
  componentKinds_ |= component->kindBit_ ? component->kindBit_ : ~uint64_t{0};
  Component& ref = *component;
  components_.push_back(std::move(component));
  GetSceneManager().HierarchyChanged();
  // Marked before OnComponentAdded, so the manager sees a component added to a dying object as
  // already destroyed.
  if (IsDestroyed()) {
    ref.MarkDestroyRequested();
    GetSceneManager().ActivationChanged();
  }
  GetSceneManager().OnComponentAdded(ref);
}

std::vector<Component*> GameObject::AllComponents() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (const auto& c : components_) out.push_back(c.get());
  return out;
}

void GameObject::MarkDestroyed() {
  GetSceneManager().ActivationChanged();
  MarkDestroyRequested();
  for (const auto& c : components_) c->MarkDestroyRequested();
  for (const auto& child : children_) child->MarkDestroyed();
}

void GameObject::Destroy() {
  if (IsDestroyed()) return;
  MarkDestroyed();
  // Descendants are marked but not queued here; they are freed through children_ when this object
  // goes.
  GetSceneManager().QueueDestroy(*this);
}

}  // namespace engine
