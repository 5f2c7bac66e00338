/*
 * Keeps scene objects for reuse in one vector of weak references with a used flag. Provide marks a
 * free entry used and switches its object on, calling Expand when there is none; Free clears the
 * flag and switches it off. Pointers into the vector last only until it grows.
 */
#include "kernel/pools/Pools.h"

namespace zentaro::core {

void InjectObject(engine::DiContainer* container, engine::GameObject& object) {
  if (!container) return;
  for (engine::IInjectable* injectable : object.GetComponentsInChildren<engine::IInjectable>(true))
    container->Inject(*injectable);
}

void ObjectPool::PoolElement::Dispose() {
  if (engine::GameObject* object = SceneObject.Get()) object->Destroy();
  IsUsed = false;
}

void ObjectPool::Initialize() {
  if (_isInitialized) return;
  _isInitialized = true;
  for (PoolElement& element : pooledElements) {
    element.IsUsed = false;
    if (engine::GameObject* object = element.SceneObject.Get()) Park(*object);
  }
  // The count is taken once: 5 initial elements with 2 present make 3 attempts, and 6 present make
  // none. A failing template therefore can't loop forever.
  for (int missing = initialElements - static_cast<int>(pooledElements.size()); missing > 0; --missing) Expand();
}

void ObjectPool::Park(engine::GameObject& object) {
  object.SetActive(false);
  object.GetTransform().SetPosition(pooledPosition);
  if (pooledParent) object.SetParent(&pooledParent->GetGameObject(), true);
}

engine::GameObject* ObjectPool::Expand() {
  if (!objectTemplate) return nullptr;
  engine::GameObject& parent = pooledParent ? pooledParent->GetGameObject() : GetGameObject();
  engine::GameObject* object = objectTemplate(parent);
  if (!object) return nullptr;
  InjectObject(_container, *object);
  object->GetTransform().SetPosition(pooledPosition);
  object->SetActive(false);
  Register(object);
  return pooledElements.back().SceneObject.Get();
}

bool ObjectPool::Register(engine::GameObject* sceneObject) {
  if (!sceneObject) return false;
  // There is no check for an existing entry, so an object must be registered once; two entries
  // could hand it out twice.
  pooledElements.push_back(PoolElement{engine::WeakRef<engine::GameObject>(sceneObject), false});
  Park(*sceneObject);
  return true;
}

engine::GameObject* ObjectPool::Provide() {
  PoolElement* free = nullptr;
  for (PoolElement& element : pooledElements)
    if (!element.IsUsed && element.SceneObject.Get()) {
      free = &element;
      break;
    }
  if (!free) {
    if (!Expand()) return nullptr;
    // Expand appends, which may move the vector's elements, so the pointer is taken only
    // afterwards.
    free = &pooledElements.back();
  }
  free->IsUsed = true;
  engine::GameObject* object = free->SceneObject.Get();
  object->SetActive(true);
  return object;
}

bool ObjectPool::Free(engine::GameObject* sceneObject) {
  for (PoolElement& element : pooledElements) {
    // A dead entry's reference is null as well, so without the second test a null argument would
    // match it.
    if (element.SceneObject.Get() != sceneObject || !sceneObject) continue;
    element.IsUsed = false;
    if (reparentOnFree) {
      if (pooledParent) sceneObject->SetParent(&pooledParent->GetGameObject(), true);
      sceneObject->GetTransform().SetPosition(pooledPosition);
    }
    sceneObject->SetActive(false);
    return true;
  }
  return false;
}

void ObjectPool::FreeAll() {
  // Objects are collected first, so the loop that switches them off does not walk pooledElements
  // itself.
  std::vector<engine::GameObject*> objects;
  for (PoolElement& element : pooledElements)
    if (engine::GameObject* object = element.SceneObject.Get()) objects.push_back(object);
  for (engine::GameObject* object : objects) Free(object);
}

bool ObjectPool::Unregister(engine::GameObject* sceneObject) {
  for (auto it = pooledElements.begin(); it != pooledElements.end(); ++it) {
    if (it->SceneObject.Get() != sceneObject || !sceneObject) continue;
    // Erasing invalidates the iterator, so the search ends here.
    pooledElements.erase(it);
    sceneObject->Destroy();
    return true;
  }
  return false;
}

void ObjectPool::Dispose() {
  for (PoolElement& element : pooledElements) element.Dispose();
  pooledElements.clear();
}

}  // namespace zentaro::core
