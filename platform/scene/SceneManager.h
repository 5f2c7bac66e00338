#pragma once
// Owns the loaded scenes and runs their components for the frame loop: it starts pending
// components, calls Update in hierarchy order (scenes in load order), and frees destroyed
// objects, components and unloaded scenes at the end of the frame.
//
// Injection: whoever builds objects' dependencies (the DI container) plugs in with
// SetInjector; Instantiate with eInjection::Inject hands each new object tree to it before
// any of its components starts. Scene loaded / unloaded listeners let the same party build
// and dispose a scene's context.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

class Engine;

enum class eInjection { None, Inject };

class SceneManager {
 public:
  using Injector = std::function<void(GameObject& root)>;
  using SceneListener = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  Engine& GetEngine() const { return *engine_; }

  // ---- scenes ----
  // An empty scene, loaded beside the others. The first scene becomes the active one.
  Scene& CreateScene(std::string name);
  bool IsLoaded(std::string_view name) const;
  // The first loaded scene with that name, or null.
  Scene* GetScene(std::string_view name) const;
  std::vector<Scene*> LoadedScenes() const;
  // Where new root objects go and whose name the kernel reads at start. Null only when
  // nothing is loaded.
  Scene* ActiveScene() const;
  std::string ActiveSceneName() const;
  bool SetActiveScene(Scene& scene);
  // A persistent scene survives every replacing load; only UnloadScene removes it.
  void SetPersistent(Scene& scene, bool persistent);
  // Takes the scene out of the loaded list now (IsLoaded is false at once); its objects
  // get OnDestroy and are freed at the end of the frame.
  bool UnloadScene(Scene& scene);
  bool UnloadScene(std::string_view name);

  void SetInjector(Injector injector) { injector_ = std::move(injector); }
  const Injector& GetInjector() const { return injector_; }
  // Hands an object tree made outside Instantiate (e.g. by a factory) to the injector.
  void Inject(GameObject& root) const;
  int AddSceneLoadedListener(SceneListener listener);
  int AddSceneUnloadedListener(SceneListener listener);
  void RemoveListener(int id);

  // ---- look-ups over every loaded scene, in load order ----
  GameObject* FindObject(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  // Every component of type T on objects active in their hierarchy (all objects when
  // includeInactive), depth-first in hierarchy order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* scene : LoadedScenes())
      for (GameObject* root : scene->RootObjects()) {
        auto part = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
      }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* scene : LoadedScenes())
      for (GameObject* root : scene->RootObjects())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // ---- called by the frame loop ----
  void StartPendingComponents();
  void UpdateComponents(float deltaTime);
  void FlushDestroyed();
  // Frees everything now (shutdown).
  void Clear();

 private:
  friend class GameObject;
  friend class Component;
  friend class Scene;

  void OnComponentAdded(Component& component);
  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  void NotifySceneLoaded(Scene& scene);
  static void NotifyListeners(const std::map<int, SceneListener>& listeners, Scene& scene, const char* kind);
  void CallSafely(Component& component, const char* what, const std::function<void()>& call);
  void DestroyNow(GameObject& object);
  void DestroyComponentsNow(GameObject& object);

  Engine* engine_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  std::vector<std::unique_ptr<Scene>> unloaded_;
  std::vector<WeakRef<Component>> pendingStart_;
  std::vector<WeakRef<GameObject>> pendingObjects_;
  std::vector<WeakRef<Component>> pendingComponents_;
  Injector injector_;
  int nextListener_ = 1;
  std::map<int, SceneListener> loadedListeners_;
  std::map<int, SceneListener> unloadedListeners_;
};

}  // namespace engine
