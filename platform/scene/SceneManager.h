#pragma once
// Owns the loaded scenes and runs their components for the frame loop: it starts pending
// components, calls Update in hierarchy order (scenes in load order), and frees destroyed
// objects, components and unloaded scenes at the end of the frame.
//
// Loading: a scene named "Bureau/City01" is the file <scenes root>/Bureau/City01.json
// (see SceneFile.h). A replacing (Single) load unloads every loaded scene that is not
// persistent and makes the new scene the active one; an additive load leaves the others
// and the active scene as they are. A missing or malformed file changes nothing and is
// logged with its path. Loading in one step builds the scene inside the call; loading
// asynchronously reads and parses in the next frame and builds the scene in the one after,
// reporting progress (0, 0.5, 1) and a done flag on the operation.
//
// Injection: whoever builds objects' dependencies (the DI container) plugs in with
// SetInjector; Instantiate with eInjection::Inject hands each new object tree to it before
// any of its components starts. Scene loaded / unloaded listeners let the same party build
// and dispose a scene's context.
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <filesystem>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/TransformPool.h"

namespace engine {

class Engine;
class ScenePrefetch;

enum class eInjection { None, Inject };
enum class eLoadSceneMode { Single, Additive };

// An asynchronous scene load; the frame loop advances it.
class SceneLoadOperation {
 public:
  const std::string& SceneName() const { return name_; }
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  // Done and the scene was loaded.
  bool Succeeded() const { return done_ && scene_.Get() != nullptr; }
  Scene* GetScene() const { return scene_.Get(); }

 private:
  friend class SceneManager;
  std::string name_;
  eLoadSceneMode mode_ = eLoadSceneMode::Single;
  std::filesystem::path path_;
  std::optional<SceneData> data_;
  int stage_ = 0;
  float progress_ = 0.0f;
  bool done_ = false;
  WeakRef<Scene> scene_;
};

class SceneManager {
 public:
  using Injector = std::function<void(GameObject& root)>;
  using SceneListener = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  Engine& GetEngine() const { return *engine_; }

  // data/scenes of the source tree unless set.
  static std::filesystem::path DefaultScenesRoot();
  const std::filesystem::path& ScenesRoot() const { return scenesRoot_; }
  void SetScenesRoot(std::filesystem::path root) { scenesRoot_ = std::move(root); }
  // Where loads look first for their file already read and parsed (see ScenePrefetch.h);
  // none when null. It must outlive the manager or be unset.
  void SetPrefetch(ScenePrefetch* prefetch) { prefetch_ = prefetch; }
  // Starts reading the scene's file ahead of its load, when loads look in a prefetch.
  void PrefetchScene(std::string_view name);

  // ---- scenes ----
  // False (logged) when the file is missing, refused or malformed.
  bool LoadScene(std::string_view name, eLoadSceneMode mode);
  // Never null; a load that can't start is done at once and failed.
  std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(std::string_view name, eLoadSceneMode mode);
  // Builds a scene from parsed data, as a load would (for data made in code or in tests).
  Scene& AddScene(std::string name, const SceneData& data, eLoadSceneMode mode);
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

  // ---- objects ----
  // Builds the template's objects under `parent` (local poses as in the template), or at
  // the root of the active scene when parent is null. Answers the first root object, or
  // null (logged) when there is nowhere to put it or the template is empty.
  GameObject* Instantiate(const ObjectTemplate& tmpl, GameObject* parent, eInjection injection = eInjection::Inject);
  GameObject* Instantiate(const ObjectTemplate& tmpl, Scene& scene, eInjection injection = eInjection::Inject);
  // The template at a resource path (loaded and cached through Resources).
  GameObject* Instantiate(std::string_view resourcePath, GameObject* parent, eInjection injection = eInjection::Inject);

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

  // Changes whenever an object or component is added, moved, reordered or freed, or a scene
  // is added or removed: caches kept in hierarchy order compare it.
  uint64_t HierarchyVersion() const { return hierarchyVersion_; }
  // Changes whenever an object's active-in-hierarchy flag or a component's enabled flag
  // changes, or something is marked for destruction: who takes part in what may have changed.
  uint64_t ActivationVersion() const { return activationVersion_; }

  // ---- called by the frame loop ----
  void StepLoads();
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
  void HierarchyChanged() { ++hierarchyVersion_; }
  void ActivationChanged() { ++activationVersion_; }
  // Something may have become able to start: a component added or enabled, an object activated.
  void MayStart() { ++startChances_; }
  void UpdateListChanged() { updateListDirty_ = true; }
  static void CollectStartedUpdaters(const GameObject& node, std::vector<WeakRef<Component>>& out);
  void CollectUpdatable(std::vector<WeakRef<Component>>& out) const;
  void RunUpdates(const std::vector<WeakRef<Component>>& list, std::vector<uint32_t>& due, float deltaTime);
  void RunUpdateList(float deltaTime);
  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  void NotifySceneLoaded(Scene& scene);
  static void NotifyListeners(const std::map<int, SceneListener>& listeners, Scene& scene, const char* kind);
  // Exceptions escaping a component's call are logged and the frame goes on.
  template <class Call>
  static void CallSafely(Component& component, const char* what, Call&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      ReportThrow(component, what, e.what());
    } catch (...) {
      ReportThrow(component, what, nullptr);
    }
  }
  static void ReportThrow(Component& component, const char* what, const char* message);
  // Component::IsActiveAndEnabled without the call, for the update pass.
  static bool Runs(const Component& c) {
    return c.enabled_ && !c.IsDestroyed() && c.gameObject_->activeInHierarchy_;
  }
  void DestroyNow(GameObject& object);
  void DestroyComponentsNow(GameObject& object);
  std::optional<std::filesystem::path> ScenePath(std::string_view name) const;
  std::optional<SceneData> ReadScene(std::string_view name, const std::filesystem::path& path) const;
  // A built scene's data, freed beside the frames when there is a prefetch to do it.
  void Release(SceneData data);
  Scene& Build(std::string name, std::string path, const SceneData& data, eLoadSceneMode mode);
  std::vector<GameObject*> BuildObjects(const SceneData& data, Scene& scene, GameObject* parent);
  GameObject* Injected(const ObjectTemplate& tmpl, const std::vector<GameObject*>& roots, eInjection injection);

  Engine* engine_;
  // Before the scenes: their objects give their transforms back as they go.
  TransformPool transforms_;
  std::filesystem::path scenesRoot_ = DefaultScenesRoot();
  ScenePrefetch* prefetch_ = nullptr;
  std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  std::vector<std::unique_ptr<Scene>> unloaded_;
  std::vector<WeakRef<Component>> pendingStart_;
  std::vector<WeakRef<Component>> startWaiting_;
  // The waiting components are only looked at again when this moved since the last look.
  uint64_t startChances_ = 0;
  uint64_t startChancesSeen_ = ~uint64_t{0};
  std::vector<WeakRef<GameObject>> pendingObjects_;
  std::vector<WeakRef<Component>> pendingComponents_;
  uint64_t hierarchyVersion_ = 0;
  uint64_t activationVersion_ = 0;
  // Started components that override Update, in hierarchy order; rebuilt at the start of a
  // pass when the hierarchy or the set of started components changed.
  std::vector<WeakRef<Component>> updateList_;
  std::vector<Component*> updateObjects_;  // updateList_'s objects when it was built
  std::vector<uint32_t> updateDue_;
  uint64_t updateListVersion_ = 0;
  bool updateListDirty_ = true;
  bool updating_ = false;
  Injector injector_;
  int nextListener_ = 1;
  std::map<int, SceneListener> loadedListeners_;
  std::map<int, SceneListener> unloadedListeners_;
};

}  // namespace engine
