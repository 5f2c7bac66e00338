/*
 * Owns the root objects of a scene; deeper ones belong to their parents, so clearing roots_ frees
 * the whole tree.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/SceneManager.h"

namespace engine {

Scene::Scene(SceneManager& manager, std::string name, std::string path)
    : manager_(&manager), name_(std::move(name)), path_(std::move(path)) {}

// An object's destructor reaches the manager through its scene, so the objects must go while
// manager_ can still be read.
Scene::~Scene() { roots_.clear(); }

GameObject& Scene::CreateObject(std::string name) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& ref = *object;
  roots_.push_back(std::move(object));
  manager_->HierarchyChanged();
  if (!loaded_) ref.MarkDestroyed();
  return ref;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

namespace {
GameObject* FindActive(GameObject& node, std::string_view name) {
  // Leaving out the subtree of an inactive node means that a node reached here has only active
  // ancestors.
  if (!node.ActiveSelf()) return nullptr;
  if (node.Name() == name) return &node;
  for (size_t i = 0; i < node.ChildCount(); ++i)
    if (GameObject* found = FindActive(*node.Child(i), name)) return found;
  return nullptr;
}
}  // namespace

GameObject* Scene::FindObject(std::string_view name) const {
  for (const auto& root : roots_)
    if (GameObject* found = FindActive(*root, name)) return found;
  return nullptr;
}

}  // namespace engine
