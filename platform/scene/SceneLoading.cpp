/*
 * Turns scene files and templates into live objects. A load resolves the name to a path, takes the
 * parsed description from the prefetch or the disk, and hands it to Build, which makes the scene
 * and notifies the listeners; asynchronous loads use the same functions, one stage per StepLoads
 * call. Instantiate starts from a parsed template and joins the same route at BuildObjects. That
 * function creates the whole tree before it fills any fields, so the description has to outlive
 * the call.
 */
#include "vexmoor/SourcePaths.h"
#include <algorithm>
#include <exception>
#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ScenePrefetch.h"

namespace engine {

std::filesystem::path SceneManager::DefaultScenesRoot() {
  return std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / "scenes";
}

std::optional<std::filesystem::path> SceneManager::ScenePath(std::string_view name) const {
  return ResolveInside(scenesRoot_, std::string(name) + ".json", "scene");
}

// What the prefetch hands over leaves layers given by name unnumbered, so it goes through
// NumberedScene here, on the loading thread. When Take has nothing, the file is read and parsed
// within this call.
std::optional<SceneData> SceneManager::ReadScene(std::string_view name, const std::filesystem::path& path) const {
  if (prefetch_)
    if (std::optional<SceneObjects> objects = prefetch_->Take(path)) return NumberedScene(std::move(*objects));
  std::string text;
  if (!ReadFile(path, text)) {
    Log::Error("#Scenes# Scene '" + std::string(name) + "' not found: " + path.string());
    return std::nullopt;
  }
  return ParseSceneData(text, path.string());
}

void SceneManager::PrefetchScene(std::string_view name) {
  // A name that would be refused is left to its load, which logs it once.
  if (!prefetch_ || UnsafeRelativePathReason(std::string(name) + ".json")) return;
  if (auto path = ScenePath(name)) prefetch_->Start(*path);
}

bool SceneManager::LoadScene(std::string_view name, eLoadSceneMode mode) {
  auto path = ScenePath(name);
  if (!path) return false;
  auto data = ReadScene(name, *path);
  if (!data) return false;
  Build(std::string(name), path->string(), *data, mode);
  // Build takes the data by reference and must be done with it before it is moved away here.
  Release(std::move(*data));
  return true;
}

void SceneManager::Release(SceneData data) {
  if (prefetch_) prefetch_->Release(std::move(data));
}

std::shared_ptr<const SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, eLoadSceneMode mode) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->name_ = std::string(name);
  op->mode_ = mode;
  auto path = ScenePath(name);
  if (!path) {
    // Not put into loads_, so no step will touch it; scene_ stays empty and Succeeded() answers
    // false.
    op->done_ = true;
    return op;
  }
  op->path_ = *path;
  loads_.push_back(op);
  return op;
}

// Advances each waiting load by one stage: the first call reads the file and sets progress to 0.5,
// the second builds the scene and sets it to 1. A failed read finishes the operation with progress
// still at 0 and no scene.
void SceneManager::StepLoads() {
  auto loads = loads_;  // a build may start further loads
  for (auto& op : loads) {
    if (op->stage_ == 0) {
      op->data_ = ReadScene(op->name_, op->path_);
      op->stage_ = 1;
      if (op->data_) {
        op->progress_ = 0.5f;
      } else {
        op->done_ = true;
      }
    } else if (op->stage_ == 1) {
      op->scene_ = &Build(op->name_, op->path_.string(), *op->data_, op->mode_);
      Release(std::move(*op->data_));
      op->data_.reset();
      op->stage_ = 2;
      op->progress_ = 1.0f;
      op->done_ = true;
    }
  }
  // Erases from loads_ rather than the copy, so an operation started during this pass stays queued
  // for the next one. Callers holding a finished operation keep it alive through their own
  // shared_ptr.
  loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [](const auto& op) { return op->done_; }), loads_.end());
}

Scene& SceneManager::AddScene(std::string name, const SceneData& data, eLoadSceneMode mode) {
  return Build(std::move(name), data.source, data, mode);
}

Scene& SceneManager::Build(std::string name, std::string path, const SceneData& data, eLoadSceneMode mode) {
  if (mode == eLoadSceneMode::Single) {
    // LoadedScenes answers a separate vector, which lets UnloadScene erase from scenes_ while this
    // loop runs.
    for (Scene* s : LoadedScenes())
      if (!s->persistent_) UnloadScene(*s);
  }
  auto scene = std::unique_ptr<Scene>(new Scene(*this, std::move(name), std::move(path)));
  Scene& ref = *scene;
  ref.persistent_ = data.persistent;
  scenes_.push_back(std::move(scene));
  HierarchyChanged();
  BuildObjects(data, ref, nullptr);
  // With persistent A and ordinary B loaded, a Single load of C has dropped B above and makes C
  // active here, while an Additive load leaves active_ alone. It is set before the listeners run,
  // so they see the new active scene.
  if (mode == eLoadSceneMode::Single || !active_) active_ = &ref;
  NotifySceneLoaded(ref);
  return ref;
}

namespace {

// A component already on its object whose fields are still to be filled. The pointers borrow from
// the scene data and the registry, so it is good only within one BuildObjects call.
struct Pending {
  Component* component;
  const ComponentData* desc;
  const ComponentRegistry::Entry* entry;
};

void CreateObject(const ObjectData& desc, GameObject& object, const ComponentRegistry& registry,
                  const std::string& source, std::unordered_map<std::string, GameObject*>& ids,
                  std::vector<Pending>& pending) {
  object.SetTag(desc.tag);
  object.SetLayer(desc.layer);
  object.SetActive(desc.active);
  Transform& t = object.GetTransform();
  t.SetLocalPosition(desc.position);
  t.SetLocalRotation(desc.rotation);
  t.SetLocalScale(desc.scale);
  if (!desc.id.empty() && !ids.emplace(desc.id, &object).second)
    Log::Warning("#Scenes# " + source + ": id '" + desc.id + "' is used twice; references go to the first");
  for (const ComponentData& c : desc.components) {
    const ComponentRegistry::Entry* entry = registry.Find(c.type);
    if (!entry) {
      Log::Warning("#Scenes# " + source + ": unknown component type '" + c.type + "' on '" + desc.name + "'");
      continue;
    }
    std::unique_ptr<Component> component;
    try {
      component = entry->factory();
    } catch (const std::exception& e) {
      Log::Exception("#Scenes# " + source + ": making '" + c.type + "' threw: " + e.what());
    }
    if (!component) continue;
    component->SetEnabled(c.enabled);
    pending.push_back({&object.AddComponent(std::move(component)), &c, entry});
  }
  for (const ObjectData& child : desc.children)
    CreateObject(child, object.CreateChild(child.name), registry, source, ids, pending);
}

}  // namespace

// Works in two passes and answers the root objects in file order. The id table lives for one call,
// so two instances of the same template each resolve references to their own objects.
std::vector<GameObject*> SceneManager::BuildObjects(const SceneData& data, Scene& scene, GameObject* parent) {
  const ComponentRegistry& registry = engine_->Components();
  std::unordered_map<std::string, GameObject*> ids;
  std::vector<Pending> pending;
  std::vector<GameObject*> roots;
  // Every object and component first, so that references may point forwards.
  for (const ObjectData& desc : data.objects) {
    GameObject& object = parent ? parent->CreateChild(desc.name) : scene.CreateObject(desc.name);
    roots.push_back(&object);
    CreateObject(desc, object, registry, data.source, ids, pending);
  }
  auto resolve = [&ids](std::string_view id) -> GameObject* {
    auto it = ids.find(std::string(id));
    return it == ids.end() ? nullptr : it->second;
  };
  for (const Pending& p : pending) {
    if (!p.entry->reader) continue;
    FieldReader reader(p.desc->fields, resolve, data.source);
    try {
      const ComponentData& d = *p.desc;
      // The first instance of a description reads the fields and stores the result with the
      // entry's id; later instances find readBy equal to that id and only apply it. If the id
      // differs, the fields are read anew.
      if (p.entry->readOnce && d.readBy != p.entry->id) {
        try {
          d.read = p.entry->readOnce(reader);
          d.readBy = p.entry->id;
        } catch (const std::exception&) {
          d.read = nullptr;  // read one by one below, which fails as this did
        }
      }
      if (p.entry->readOnce && d.readBy == p.entry->id)
        p.entry->apply(*p.component, d.read.get());
      else
        p.entry->reader(*p.component, reader);
    } catch (const std::exception& e) {
      // The component stays on its object with whatever was filled before the throw, and the loop
      // goes on to the next one.
      Log::Error("#Scenes# " + data.source + ": fields of '" + p.desc->type + "' on '" + p.component->Name() +
                 "': " + e.what());
    }
  }
  return roots;
}

// ---- templates ---------------------------------------------------------------------

GameObject* SceneManager::Instantiate(const ObjectTemplate& tmpl, GameObject* parent, eInjection injection) {
  if (parent && parent->IsDestroyed()) {
    Log::Error("#Scenes# Can't instantiate " + tmpl.Source() + " under '" + parent->Name() + "': it is destroyed");
    return nullptr;
  }
  if (!parent) {
    if (!active_) {
      Log::Error("#Scenes# Can't instantiate " + tmpl.Source() + ": no scene is loaded");
      return nullptr;
    }
    return Instantiate(tmpl, *active_, injection);
  }
  return Injected(tmpl, BuildObjects(tmpl.Data(), parent->GetScene(), parent), injection);
}

GameObject* SceneManager::Injected(const ObjectTemplate& tmpl, const std::vector<GameObject*>& roots,
                                   eInjection injection) {
  if (roots.empty()) {
    Log::Error("#Scenes# Template " + tmpl.Source() + " has no objects");
    return nullptr;
  }
  if (injection == eInjection::Inject)
    for (GameObject* root : roots) Inject(*root);
  return roots.front();
}

GameObject* SceneManager::Instantiate(const ObjectTemplate& tmpl, Scene& scene, eInjection injection) {
  // An unloaded scene still exists until FlushDestroyed frees it, and objects built in it now
  // would go with it.
  if (!scene.loaded_) {
    Log::Error("#Scenes# Can't instantiate " + tmpl.Source() + " into unloaded scene '" + scene.Name() + "'");
    return nullptr;
  }
  return Injected(tmpl, BuildObjects(tmpl.Data(), scene, nullptr), injection);
}

GameObject* SceneManager::Instantiate(std::string_view resourcePath, GameObject* parent, eInjection injection) {
  auto tmpl = engine_->GetResources().Load<ObjectTemplate>(resourcePath);
  return tmpl ? Instantiate(*tmpl, parent, injection) : nullptr;
}

}  // namespace engine
