/*
 * Keeps the list of loaded scenes and drives the life of their components through the frame. Added
 * components wait in pendingStart_ until StartPendingComponents calls Start; UpdateComponents then
 * finds those that update through a cached list. Destruction has two steps: UnloadScene and
 * QueueDestroy only mark or queue, and FlushDestroyed calls OnDestroy and frees the memory. The
 * cached list holds raw pointers, so it is rebuilt when hierarchyVersion_ moves or a start marks
 * it dirty.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(&engine) {}

SceneManager::~SceneManager() { Clear(); }

// ---- scenes ------------------------------------------------------------------------

Scene& SceneManager::CreateScene(std::string name) {
  auto scene = std::unique_ptr<Scene>(new Scene(*this, std::move(name), std::string()));
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  HierarchyChanged();
  if (!active_) active_ = &ref;
  NotifySceneLoaded(ref);
  return ref;
}

bool SceneManager::IsLoaded(std::string_view name) const { return GetScene(name) != nullptr; }

Scene* SceneManager::GetScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  out.reserve(scenes_.size());
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

Scene* SceneManager::ActiveScene() const { return active_; }

std::string SceneManager::ActiveSceneName() const { return active_ ? active_->name_ : std::string(); }

bool SceneManager::SetActiveScene(Scene& scene) {
  if (!scene.loaded_) return false;
  active_ = &scene;
  return true;
}

void SceneManager::SetPersistent(Scene& scene, bool persistent) { scene.persistent_ = persistent; }

bool SceneManager::UnloadScene(Scene& scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == scenes_.end()) return false;
  // Ownership is taken out first; erasing the slot with the scene still in it would free it on the
  // spot.
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  HierarchyChanged();
  ActivationChanged();
  owned->loaded_ = false;
  owned->MarkDestroyRequested();
  for (const auto& root : owned->roots_) root->MarkDestroyed();
  // Falls back to the longest-loaded scene that is left, or to null: with A, B and C loaded and B
  // active, unloading B makes A active.
  if (active_ == owned.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  Scene& ref = *owned;
  unloaded_.push_back(std::move(owned));
  NotifyListeners(unloadedListeners_, ref, "scene-unloaded");
  return true;
}

bool SceneManager::UnloadScene(std::string_view name) {
  Scene* scene = GetScene(name);
  if (!scene) {
    Log::Warning("#Scenes# Can't unload scene '" + std::string(name) + "': it is not loaded");
    return false;
  }
  return UnloadScene(*scene);
}

void SceneManager::NotifySceneLoaded(Scene& scene) { NotifyListeners(loadedListeners_, scene, "scene-loaded"); }

// Because the round runs over the copy, a listener removed during it is still called and one added
// during it is not. A std::exception from one listener does not keep the next from being called.
void SceneManager::NotifyListeners(const std::map<int, SceneListener>& listeners, Scene& scene, const char* kind) {
  // A copy: a listener may add or remove listeners.
  auto copy = listeners;
  for (auto& [id, listener] : copy) {
    try {
      listener(scene);
    } catch (const std::exception& e) {
      Log::Exception(std::string("#Scenes# A ") + kind + " listener threw: " + e.what());
    }
  }
}

void SceneManager::Inject(GameObject& root) const {
  if (!injector_) return;
  try {
    injector_(root);
  } catch (const std::exception& e) {
    Log::Exception("#Scenes# Injecting into '" + root.Name() + "' threw: " + e.what());
  }
}

int SceneManager::AddSceneLoadedListener(SceneListener listener) {
  // Loaded and unloaded listeners draw from one counter, so an id occurs in just one of the two
  // maps and RemoveListener can erase it from both.
  int id = nextListener_++;
  loadedListeners_[id] = std::move(listener);
  return id;
}

int SceneManager::AddSceneUnloadedListener(SceneListener listener) {
  int id = nextListener_++;
  unloadedListeners_[id] = std::move(listener);
  return id;
}

void SceneManager::RemoveListener(int id) {
  loadedListeners_.erase(id);
  unloadedListeners_.erase(id);
}

// ---- look-ups ----------------------------------------------------------------------

GameObject* SceneManager::FindObject(std::string_view name) const {
  for (const auto& s : scenes_)
    if (GameObject* found = s->FindObject(name)) return found;
  return nullptr;
}

namespace {
// Depth-first, parent before children. An inactive node cuts off its whole subtree, so from a root
// down the node's own flag is enough to find only objects active in the hierarchy. With firstOnly
// the search unwinds once out holds an object.
void CollectTagged(GameObject& node, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  if (!node.ActiveSelf()) return;
  if (node.CompareTag(tag)) {
    out.push_back(&node);
    if (firstOnly) return;
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    CollectTagged(*node.Child(i), tag, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
}  // namespace

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& s : scenes_)
    for (const auto& root : s->roots_) {
      CollectTagged(*root, tag, out, true);
      if (!out.empty()) return out.front();
    }
  return nullptr;
}

std::vector<GameObject*> SceneManager::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& s : scenes_)
    for (const auto& root : s->roots_) CollectTagged(*root, tag, out, false);
  return out;
}

// ---- frame -------------------------------------------------------------------------

void SceneManager::OnComponentAdded(Component& component) {
  pendingStart_.emplace_back(&component);
  MayStart();
}

void SceneManager::ReportThrow(Component& component, const char* what, const char* message) {
  std::string line = std::string("#Scene# ") + what + " of a component on '" + component.Name() + "' threw";
  if (message) line += std::string(": ") + message;
  Log::Exception(line);
}

void SceneManager::StartPendingComponents() {
  // Components added by a Start are started in the same pass. The refs are moved, not
  // copied, and the buffers kept: most frames only look at the same waiting components.
  // Waiting components are inactive or disabled: unless something was added, enabled or
  // activated since the last look, none of them can start now.
  if (startChancesSeen_ == startChances_) return;
  // Noted before the loop: if a Start enables or adds something, startChances_ moves past this
  // value and the next call looks again.
  startChancesSeen_ = startChances_;
  std::vector<WeakRef<Component>>& waiting = startWaiting_;
  waiting.clear();
  // Goes by index and rereads the size, as a Start may append to pendingStart_ and move its
  // buffer.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    if (!c || c->IsDestroyed() || c->started_) continue;
    if (!c->gameObject_->scene_->loaded_) continue;
    if (!c->IsActiveAndEnabled()) {
      waiting.push_back(std::move(pendingStart_[i]));
      continue;
    }
    // Set before the call, so a Start that throws is logged once and not tried again; the
    // component can still get updates.
    c->started_ = true;
    updateListDirty_ = true;
    CallSafely(*c, "Start", [c] { c->Start(); });
  }
  std::swap(pendingStart_, waiting);
  waiting.clear();
}

// Inactive subtrees and disabled components are kept: whether they run is decided per pass.
void SceneManager::CollectStartedUpdaters(const GameObject& node, std::vector<WeakRef<Component>>& out) {
  if (node.IsDestroyed()) return;
  for (const auto& c : node.components_)
    if (c->started_ && c->updates_ && !c->IsDestroyed()) out.emplace_back(c.get());
  for (const auto& child : node.children_) CollectStartedUpdaters(*child, out);
}

void SceneManager::CollectUpdatable(std::vector<WeakRef<Component>>& out) const {
  for (const auto& s : scenes_)
    for (const auto& root : s->roots_) CollectStartedUpdaters(*root, out);
}

// Each due component is checked again right before its call. With A and C due and B disabled, an
// Update of A that enables B and destroys C leads to neither running in this pass. The weak
// references make a component freed meanwhile come back as null.
void SceneManager::RunUpdates(const std::vector<WeakRef<Component>>& list, std::vector<uint32_t>& due,
                              float deltaTime) {
  // Who runs is settled before the first call: updates may add, move, enable or destroy objects.
  due.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].Get();
    if (c && Runs(*c)) due.push_back(static_cast<uint32_t>(i));
  }
  for (uint32_t i : due) {
    Component* c = list[i].Get();
    if (!c || !Runs(*c)) continue;
    CallSafely(*c, "Update", [c, deltaTime] { c->Update(deltaTime); });
  }
}

void SceneManager::RunUpdateList(float deltaTime) {
  // The list's own pointers hold while the hierarchy version does: nothing is freed without
  // changing it. Only once an update changed it are the references asked.
  const uint64_t version = hierarchyVersion_;
  std::vector<uint32_t>& due = updateDue_;
  due.clear();
  for (size_t i = 0; i < updateObjects_.size(); ++i)
    if (Runs(*updateObjects_[i])) due.push_back(static_cast<uint32_t>(i));
  for (uint32_t i : due) {
    // updateObjects_[i] and updateList_[i] stand for the same component. The raw pointer is good
    // only while the version is unchanged; afterwards the component may have been freed, and the
    // weak reference tells.
    Component* c = hierarchyVersion_ == version ? updateObjects_[i] : updateList_[i].Get();
    if (!c || !Runs(*c)) continue;
    CallSafely(*c, "Update", [c, deltaTime] { c->Update(deltaTime); });
  }
}

void SceneManager::UpdateComponents(float deltaTime) {
  if (updating_) {
    // Stepped again from inside an update: leave the outer pass's list alone.
    std::vector<WeakRef<Component>> list;
    std::vector<uint32_t> due;
    CollectUpdatable(list);
    RunUpdates(list, due, deltaTime);
    return;
  }
  // Two triggers, because a Start changes which components belong in the list without itself
  // touching the hierarchy version.
  if (updateListDirty_ || updateListVersion_ != hierarchyVersion_) {
    updateList_.clear();
    CollectUpdatable(updateList_);
    updateObjects_.clear();
    for (const WeakRef<Component>& ref : updateList_) updateObjects_.push_back(ref.Get());
    updateListVersion_ = hierarchyVersion_;
    updateListDirty_ = false;
  }
  updating_ = true;
  RunUpdateList(deltaTime);
  updating_ = false;
}

// Weak references, so an object queued twice or already freed along with its parent gives null in
// FlushDestroyed and is passed over.
void SceneManager::QueueDestroy(GameObject& object) { pendingObjects_.emplace_back(&object); }
void SceneManager::QueueDestroy(Component& component) { pendingComponents_.emplace_back(&component); }

// Goes from parent to children and frees nothing itself; the callers do that afterwards.
// onDestroyCalled_ is set before the call, so a component reached a second time, or one whose
// OnDestroy threw, does not get it again.
void SceneManager::DestroyComponentsNow(GameObject& object) {
  RoutineScheduler& routines = engine_->Routines();
  for (Component* c : object.AllComponents()) {
    routines.StopAll(c);
    if (!c->onDestroyCalled_) {
      c->onDestroyCalled_ = true;
      CallSafely(*c, "OnDestroy", [c] { c->OnDestroy(); });
    }
  }
  for (GameObject* child : object.Children()) DestroyComponentsNow(*child);
}

void SceneManager::DestroyNow(GameObject& object) {
  DestroyComponentsNow(object);
  // OnDestroy may have moved the object; unlink it from wherever it is now.
  auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == &object; });
  if (it != list.end()) list.erase(it);
  HierarchyChanged();
}

void SceneManager::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!pendingComponents_.empty() || !pendingObjects_.empty() || !unloaded_.empty()) {
    // The queue is moved to a local before the loop, so whatever an OnDestroy queues lands in the
    // emptied member and is taken in the next round. The object and scene queues below work the
    // same way.
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (const auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      engine_->Routines().StopAll(c);
      if (!c->onDestroyCalled_) {
        c->onDestroyCalled_ = true;
        CallSafely(*c, "OnDestroy", [c] { c->OnDestroy(); });
      }
      auto& list = c->gameObject_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == c; });
      if (it != list.end()) list.erase(it);
      HierarchyChanged();
    }
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (const auto& ref : objects)
      if (GameObject* o = ref.Get()) DestroyNow(*o);
    auto scenes = std::move(unloaded_);
    unloaded_.clear();
    for (auto& scene : scenes) {
      // The whole scene gets its OnDestroy calls before the scene itself is freed, so those calls
      // can still reach its other objects.
      for (GameObject* root : scene->RootObjects()) DestroyComponentsNow(*root);
      scene.reset();
      HierarchyChanged();
    }
  }
}

// Takes persistent scenes too, and calls no unloaded listeners.
void SceneManager::Clear() {
  for (auto& s : scenes_) {
    s->loaded_ = false;
    for (const auto& root : s->roots_) root->MarkDestroyed();
    unloaded_.push_back(std::move(s));
  }
  // The loop left null pointers behind, and look-ups run from an OnDestroy would dereference them,
  // so the list is emptied before the flush.
  scenes_.clear();
  HierarchyChanged();
  active_ = nullptr;
  FlushDestroyed();
  // Cleared last, because an OnDestroy during the flush may still have added components.
  pendingStart_.clear();
}

}  // namespace engine
