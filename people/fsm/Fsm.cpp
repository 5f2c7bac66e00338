/*
 * Prepares nested behaviour machines and loads sub-machines by name from resource templates.
 * Initialize finds the machine component, injects its actions, prepares the wrappers below and
 * leaves the whole branch disabled, so nothing runs until Enable is called. EnableSubFsm is the
 * path for machines made on demand: the loader finds or builds one, and the wrapper adopts it,
 * passes on its owner and switches it on. The loader holds its instances weakly, as they belong to
 * the scene.
 */
#include "people/fsm/Fsm.h"

#include "kernel/pools/Pools.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::fsm {

// Kept outside the wrapper template, so the header needs no log include.
void LogMissingVariable(const std::string& fsmName, const std::string& variable) {
  engine::Log::Error("Fsm " + fsmName + " has no variable named " + variable);
}

// References are gathered once, while the machine component is unknown, and must come before the
// steps that use the machine. The child list holds all descendants, so in A > B > C, C is
// initialized by B and again by A; an InitializeInternal override has to bear repeated calls.
void Fsm::Initialize() {
  if (!MachineComponent()) GatherReferences();
  ApplyManualUpdate();
  InjectOwnActions();
  for (Fsm* child : LiveChildren()) child->Initialize();
  Disable();
  InitializeInternal();
}

void AsyncLoadedFsm::Inject(engine::Injector& injector) {
  FsmWrapper::Inject(injector);
  _loaderFactory = injector.TryResolve<SubFSMLoader::Factory>();
}

// Unlike Fsm, this gathers references and makes a new loader at every call. The loader scans the
// direct children of this object, so instances already placed there are found by name.
void AsyncLoadedFsm::Initialize() {
  GatherReferences();
  if (_loaderFactory) {
    _loader = _loaderFactory->Create(folderPath, prefix, &GetGameObject());
  } else {
    _loader = std::make_unique<SubFSMLoader>(folderPath, prefix, &GetGameObject(), InjectionContainer());
  }
  ApplyManualUpdate();
  InjectOwnActions();
  for (AsyncLoadedFsm* child : LiveChildren()) child->Initialize();
  Disable();
  InitializeInternal();
}

AsyncLoadedFsm* AsyncLoadedFsm::EnableSubFsm(const std::string& name) {
  AsyncLoadedFsm* sub = _loader ? _loader->Load(name) : nullptr;
  if (!sub) return nullptr;
  // Adding a known child changes nothing, so a name may be enabled repeatedly. Siblings are not
  // disabled: ticks and events go to the first enabled child in the list, and a new one stands at
  // its end.
  AppendChild(sub);
  // The owner is handed over before Enable, so Controller() is already set when the sub-machine
  // starts.
  sub->SetReferences(_controller);
  sub->GetGameObject().SetActive(true);
  sub->Enable();
  return sub;
}

// ---- loader ----

SubFSMLoader::SubFSMLoader(std::string folderPath, std::string prefix, engine::GameObject* containerInScene,
                           engine::DiContainer* injector)
    : _folderPath(std::move(folderPath)), _prefix(std::move(prefix)), _container(containerInScene), _injector(injector) {
  if (!containerInScene) return;
  for (engine::GameObject* child : containerInScene->Children()) {
    const std::string& childName = child->Name();
    // The empty prefix must be skipped: it would be found at once in any name, and the erasing
    // loop below would never end.
    if (_prefix.empty() || childName.find(_prefix) == std::string::npos) continue;
    std::string key = childName;
    // Removes every occurrence: with prefix "Sub_", "Sub_Idle" gives "Idle". The search goes on
    // from the cut, so a prefix formed across it stays: "ab" taken out of "aabb" leaves "ab".
    for (size_t at = key.find(_prefix); at != std::string::npos; at = key.find(_prefix, at)) key.erase(at, _prefix.size());
    // The first machine found under a key keeps it.
    if (InstancesInScene.count(key)) continue;
    if (auto* fsm = child->GetComponent<AsyncLoadedFsm>()) InstancesInScene[key] = engine::WeakRef<AsyncLoadedFsm>(fsm);
  }
}

// Folder "Fsm" or "Fsm/", prefix "Sub_" and name "Idle" all lead to "Fsm/Sub_Idle". An empty
// folder gives a leading slash.
std::string SubFSMLoader::FullPath(const std::string& name) const {
  std::string path = _folderPath;
  if (path.empty() || path.back() != '/') path += "/";
  return path + _prefix + name;
}

// Looks at templates alone, so Load can still return an instance from the scene when this is
// false.
bool SubFSMLoader::Exists(const std::string& suffix) const {
  engine::GameObject* container = _container.Get();
  return container && container->GetEngine().GetResources().Exists(FullPath(suffix));
}

engine::GameObject* SubFSMLoader::Instantiate(const engine::ObjectTemplate& objectTemplate, const std::string& name,
                                              engine::GameObject& container, engine::DiContainer* injector) {
  engine::GameObject* instance = SceneObjectUtils::InstantiateWithInjection(objectTemplate, container, injector);
  if (instance) instance->SetName(name);
  return instance;
}

AsyncLoadedFsm* SubFSMLoader::Load(const std::string& name) {
  auto cached = InstancesInScene.find(name);
  // An entry whose object has been destroyed no longer resolves, and the machine is built again.
  if (cached != InstancesInScene.end() && cached->second.Get()) return cached->second.Get();
  engine::GameObject* container = _container.Get();
  const std::string path = FullPath(name);
  auto objectTemplate =
      container ? container->GetEngine().GetResources().Load<engine::ObjectTemplate>(path) : nullptr;
  if (!objectTemplate) {
    engine::Log::Error("#FSM# No sub-machine template at " + path);
    return nullptr;
  }
  // The copy keeps the prefix in its name, so a later loader over the same container can find it
  // under the same key.
  std::string templateName = path.substr(path.rfind('/') + 1);
  engine::GameObject* instance = Instantiate(*objectTemplate, templateName, *container, _injector);
  AsyncLoadedFsm* fsm = instance ? instance->GetComponent<AsyncLoadedFsm>() : nullptr;
  if (!fsm) {
    engine::Log::Error("#FSM# The template at " + path + " has no machine");
    if (instance) instance->Destroy();
    return nullptr;
  }
  fsm->Initialize();
  // Stored after success only, so a failed name is tried afresh next time.
  InstancesInScene[name] = engine::WeakRef<AsyncLoadedFsm>(fsm);
  return fsm;
}

// ---- scene objects ----

engine::GameObject* SceneObjectUtils::Instantiate(const engine::ObjectTemplate& objectTemplate,
                                                  engine::GameObject& container) {
  return InstantiateWithInjection(objectTemplate, container, nullptr);
}

engine::GameObject* SceneObjectUtils::InstantiateWithInjection(const engine::ObjectTemplate& objectTemplate,
                                                               engine::GameObject& container,
                                                               engine::DiContainer* injector) {
  engine::GameObject* instance =
      container.GetSceneManager().Instantiate(objectTemplate, &container, engine::eInjection::None);
  if (!instance) return nullptr;
  instance->GetTransform().SetLocalPosition(engine::Vector3{});
  instance->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  if (injector) core::InjectObject(injector, *instance);
  return instance;
}

void SceneObjectUtils::Destroy(engine::GameObject* instance) {
  if (instance) instance->Destroy();
}

void ReadSceneObjects(const engine::FieldReader& fields,
                      std::map<std::string, engine::WeakRef<engine::GameObject>>& objects) {
  const nlohmann::json& all = fields.Fields();
  auto it = all.find("objects");
  // A missing or malformed field leaves the map as it was.
  if (it == all.end() || !it->is_object()) return;
  for (const auto& [variable, ref] : it->items())
    objects[variable] = engine::WeakRef<engine::GameObject>(fields.ResolveRef(ref));
}

void RegisterFsmComponents(engine::ComponentRegistry& registry) {
  registry.Register<Fsm>("Fsm", [](Fsm& fsm, const engine::FieldReader& f) {
    f.Read("graph", fsm.graph);
    ReadSceneObjects(f, fsm.sceneObjects);
    f.Read("isManualUpdate", fsm.isManualUpdate);
  });
  RegisterAsyncLoadedFsm<AsyncLoadedFsm>(registry, "AsyncLoadedFsm");
}

}  // namespace zentaro::fsm
