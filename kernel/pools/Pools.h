#pragma once
// Pools of scene objects: views that come and go are switched off and parked instead of
// being destroyed and made again. A pool grows by one instance whenever nothing free is left
// and reuses the first free entry in registration order.
//
//   InternalPool<T>  the pool game modules use: instances of one template under a container
//   ObjectPool       a scene component pooling plain scene objects
//   Pool<T>          a scene component pooling components of type T
//
// A pool's template is a function that makes a new instance under a given parent (a scene
// template instantiated without injection, or a prefab built in code); the pool injects it.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace zentaro::core {

// Makes one new instance as a child of `parent`; null when it can't.
using PoolObjectTemplate = std::function<engine::GameObject*(engine::GameObject& parent)>;

// Fills in every injectable component of an object tree, inactive ones too.
void InjectObject(engine::DiContainer* container, engine::GameObject& object);

template <class T>
class IPool : public engine::IDisposable {
 public:
  virtual T* Spawn() = 0;
  virtual void Despawn(T* element) = 0;
};

template <class T>
class InternalPool : public IPool<T> {
  static_assert(std::is_base_of_v<engine::Component, T>, "pooled elements are scene components");

 public:
  struct PooledObject {
    engine::WeakRef<T> sceneObject;
    bool isUsed = false;
  };

  // Adopts the instances already under the container, then fills up to the initial size.
  InternalPool(PoolObjectTemplate objectTemplate, engine::Transform& container, int initialSize,
               engine::DiContainer* injectionContainer)
      : _objectTemplate(std::move(objectTemplate)), _container(&container), _injectionContainer(injectionContainer) {
    _pooledObjects.reserve(static_cast<size_t>(std::max(0, initialSize)));
    for (T* existing : container.GetGameObject().template GetComponentsInChildren<T>(true)) Register(existing);
    for (int missing = initialSize - Size(); missing > 0; --missing) Expand();
  }

  // Entries whose object was destroyed elsewhere are dropped on the way, so one lost
  // instance does not make the pool grow on every call.
  T* Spawn() override {
    PooledObject* entry = nullptr;
    for (auto it = _pooledObjects.begin(); it != _pooledObjects.end();) {
      if (!IsValid(*it)) {
        it = _pooledObjects.erase(it);
        continue;
      }
      if (!it->isUsed) {
        entry = &*it;
        break;
      }
      ++it;
    }
    if (!entry) entry = Expand();
    if (!entry) return nullptr;
    entry->isUsed = true;
    T* element = entry->sceneObject.Get();
    element->GetGameObject().SetActive(true);
    return element;
  }

  // Back under the container at its current world position, switched off. An element of
  // another pool, or one already destroyed, is ignored.
  void Despawn(T* element) override {
    if (!element) return;
    PooledObject* entry = Find(element);
    if (!entry || !IsValid(*entry)) return;
    entry->isUsed = false;
    element->GetGameObject().SetParent(&_container->GetGameObject(), true);
    element->GetGameObject().SetActive(false);
  }

  void Dispose() override {
    for (PooledObject& entry : _pooledObjects) {
      if (!IsValid(entry)) continue;
      engine::GameObject& object = entry.sceneObject->GetGameObject();
      if (object.ActiveSelf()) object.SetActive(false);
      object.Destroy();
    }
    _pooledObjects.clear();
  }

  int Size() const { return static_cast<int>(_pooledObjects.size()); }
  const std::vector<PooledObject>& Entries() const { return _pooledObjects; }

 private:
  PooledObject* Expand() {
    if (!_objectTemplate) return nullptr;
    engine::GameObject* object = _objectTemplate(_container->GetGameObject());
    if (!object) return nullptr;
    T* element = object->GetComponent<T>();
    if (!element) element = object->template GetComponentInChildren<T>(true);
    if (!element) {
      engine::Log::Error("Pool template " + object->Name() + " has no component of the pooled type");
      object->Destroy();
      return nullptr;
    }
    return Register(element);
  }

  PooledObject* Register(T* element) {
    InjectObject(_injectionContainer, element->GetGameObject());
    element->GetGameObject().SetActive(false);
    _pooledObjects.push_back(PooledObject{engine::WeakRef<T>(element), false});
    return &_pooledObjects.back();
  }

  PooledObject* Find(const T* element) {
    for (PooledObject& entry : _pooledObjects)
      if (entry.sceneObject.Get() == element) return &entry;
    return nullptr;
  }

  static bool IsValid(const PooledObject& entry) { return entry.sceneObject.Alive(); }

  PoolObjectTemplate _objectTemplate;
  engine::Transform* _container;
  std::vector<PooledObject> _pooledObjects;
  engine::DiContainer* _injectionContainer;
};

// Pools plain scene objects; its fields are set in the scene.
class ObjectPool : public engine::Component,
                   public engine::IInjectable,
                   public engine::IInitializable,
                   public engine::IDisposable {
 public:
  struct PoolElement {
    engine::WeakRef<engine::GameObject> SceneObject;
    bool IsUsed = false;
    void Dispose();
  };

  engine::Vector3 pooledPosition;
  int initialElements = 0;
  bool reparentOnFree = true;
  engine::Transform* pooledParent = nullptr;
  PoolObjectTemplate objectTemplate;
  std::vector<PoolElement> pooledElements;

  void Inject(engine::Injector& injector) override { _container = &injector.Container(); }
  void Initialize() override;
  void Dispose() override;

  engine::GameObject* Provide();
  bool Free(engine::GameObject* sceneObject);
  void FreeAll();
  bool Unregister(engine::GameObject* sceneObject);
  // Elements already placed in the scene before Initialize.
  bool Register(engine::GameObject* sceneObject);

 private:
  engine::GameObject* Expand();
  void Park(engine::GameObject& object);

  engine::DiContainer* _container = nullptr;
  bool _isInitialized = false;
};

// Pools components of type T; nothing in the game needs more than ObjectPool, but the kit
// offers it for views that are components.
template <class T>
class Pool : public engine::Component {
  static_assert(std::is_base_of_v<engine::Component, T>, "pooled elements are scene components");

 public:
  struct PoolElement {
    engine::WeakRef<T> sceneObject;
    bool isUsed = false;
  };

  engine::Context* sceneContext = nullptr;
  engine::Vector3 pooledPosition;
  int initialElements = 0;
  engine::Transform* pooledParent = nullptr;
  PoolObjectTemplate objectTemplate;
  std::vector<PoolElement> pooledElements;
  engine::DiContainer* injectionContainer = nullptr;

  // May run again: existing elements are marked free and moved back to the parking place.
  void Initialize() {
    if (sceneContext) injectionContainer = &sceneContext->Container();
    for (PoolElement& element : pooledElements) {
      element.isUsed = false;
      if (T* t = element.sceneObject.Get()) {
        t->GetTransform().SetPosition(pooledPosition);
        if (pooledParent) t->GetGameObject().SetParent(&pooledParent->GetGameObject(), true);
      }
    }
    Expand(initialElements - static_cast<int>(pooledElements.size()));
  }

  bool Register(T* element) {
    if (!element) return true;
    pooledElements.push_back(PoolElement{engine::WeakRef<T>(element), false});
    Park(*element);
    return true;
  }

  void Unregister(T* element) {
    auto it = std::find_if(pooledElements.begin(), pooledElements.end(),
                           [element](const PoolElement& e) { return e.sceneObject.Get() == element; });
    if (it != pooledElements.end()) pooledElements.erase(it);
  }

  T* Provide() {
    PoolElement* free = FindFree();
    if (!free) {
      if (!Expand()) return nullptr;
      free = &pooledElements.back();
    }
    free->isUsed = true;
    T* element = free->sceneObject.Get();
    element->GetGameObject().SetActive(true);
    return element;
  }

  // Made at the scene root, then parked under the pool's parent.
  T* Expand() {
    if (!objectTemplate) return nullptr;
    engine::GameObject& root = GetGameObject();
    engine::GameObject* object = objectTemplate(root);
    if (!object) return nullptr;
    object->SetParent(nullptr, true);
    InjectObject(injectionContainer, *object);
    T* element = object->GetComponent<T>();
    if (!element) {
      object->Destroy();
      return nullptr;
    }
    Register(element);
    return pooledElements.back().sceneObject.Get();
  }

  void Expand(int count) {
    for (int i = 0; i < count; ++i) Expand();
  }

  void Free(T* element) {
    PoolElement* found = Find(element);
    if (!found) return;
    found->isUsed = false;
    Park(*element);
  }

  void FreeAll() {
    std::vector<T*> all;
    for (PoolElement& e : pooledElements)
      if (T* t = e.sceneObject.Get()) all.push_back(t);
    for (T* t : all) Free(t);
  }

 private:
  void Park(T& element) {
    element.GetGameObject().SetActive(false);
    if (pooledParent) element.GetGameObject().SetParent(&pooledParent->GetGameObject(), true);
    element.GetTransform().SetPosition(pooledPosition);
  }
  PoolElement* Find(const T* element) {
    for (PoolElement& e : pooledElements)
      if (e.sceneObject.Get() == element) return &e;
    return nullptr;
  }
  PoolElement* FindFree() {
    for (PoolElement& e : pooledElements)
      if (!e.isUsed && e.sceneObject.Get()) return &e;
    return nullptr;
  }
};

}  // namespace zentaro::core
