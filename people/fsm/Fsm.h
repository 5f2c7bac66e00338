#pragma once
// Wrappers around a behaviour machine on a scene object. Machines nest in the scene
// hierarchy: ticks and events go to the first enabled wrapper below (recursively), and a
// wrapper runs its own graph only while none below it is enabled.
//
// A wrapper drives the MachineComponent on its own object (added when missing); its scene
// field "graph" names the graph resource loaded into that component when it holds none, and
// "objects" ({"Cube": {"$ref": "cube"}}) gives the graph's object variables their scene
// objects once the machine is there (a graph is a shared resource and can't name them).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/engine/Engine.h"
#include "platform/fsm/MachineComponent.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "zones/game/usecases/Secondary.h"

namespace engine {
class ObjectTemplate;
}

namespace zentaro::fsm {

// The object that owns a machine (the person controller for people).
class IFsmReference {
 public:
  virtual ~IFsmReference() = default;
};

class IFsm : public vexmoor::zones::Secondary::IFsm {
 public:
  static constexpr const char* MAIN = "Main";

  virtual const std::string& Name() const = 0;
  // The object name of the first enabled machine among the wrappers below, else "Main".
  virtual std::string FsmEnabled() const = 0;
  virtual IFsm* Parent() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void SetReferences(IFsmReference* owner) = 0;
  void SendEvent(const std::string& eventName) override = 0;
  virtual void SetGlobalFloat(const std::string& name, float value) = 0;
  virtual void SetGlobalInt(const std::string& name, int value) = 0;
  void SetGlobalString(const std::string& name, const std::string& value) override = 0;
  virtual void SetGlobalBool(const std::string& name, bool value) = 0;
  virtual void SetFloat(const std::string& name, float value) = 0;
  virtual void SetInt(const std::string& name, int value) = 0;
  virtual void SetString(const std::string& name, const std::string& value) = 0;
  virtual void SetBool(const std::string& name, bool value) = 0;
  virtual void SetVector3(const std::string& name, engine::Vector3 value) = 0;
  virtual void SetQuaternion(const std::string& name, engine::Quaternion value) = 0;
  virtual void SetSceneObject(const std::string& name, engine::GameObject* value) = 0;
  virtual float GetFloat(const std::string& name) = 0;
  virtual int GetInt(const std::string& name) = 0;
  virtual std::string GetString(const std::string& name) = 0;
  virtual bool GetBool(const std::string& name) = 0;
};

// What Fsm and AsyncLoadedFsm share: the hierarchy rule and the typed variables. Self is the
// wrapper kind whose instances form one hierarchy.
template <class Self>
class FsmWrapper : public engine::Component, public IFsm, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override { _container = &injector.Container(); }

  const std::string& Name() const override { return engine::Component::Name(); }
  std::string FsmEnabled() const override {
    if (Self* child = FirstEnabledChild()) return child->Name();
    return MAIN;
  }
  IFsm* Parent() const override { return _parent.Get(); }
  bool IsEnabled() const override { return _machine && _machine->Enabled(); }
  engine::fsm::MachineComponent* MachineComponent() const { return _machine.Get(); }
  engine::fsm::Machine* RuntimeMachine() const { return _machine ? _machine->GetMachine() : nullptr; }
  const std::vector<engine::WeakRef<Self>>& Children() const { return _children; }
  engine::DiContainer* InjectionContainer() const { return _container; }

  void Enable() override {
    if (_machine) _machine->Enable();
  }
  void Disable() override {
    for (Self* child : LiveChildren())
      if (child->IsEnabled()) child->Disable();
    if (_machine) _machine->Disable();
  }
  void Dispose() override {
    DisposeInternal();
    Disable();
    for (Self* child : LiveChildren()) child->Dispose();
  }
  void Tick(float deltaTime) override {
    engine::fsm::Machine* machine = RuntimeMachine();
    if (!IsEnabled() || !machine) return;
    if (Self* child = FirstEnabledChild()) {
      child->Tick(deltaTime);
      return;
    }
    machine->Update(deltaTime);
  }
  void SendEvent(const std::string& eventName) override {
    if (Self* child = FirstEnabledChild()) {
      child->SendEvent(eventName);
      return;
    }
    if (engine::fsm::Machine* machine = RuntimeMachine()) machine->SendEvent(eventName);
  }

  void SetGlobalFloat(const std::string& name, float value) override { Global(&IFsm::SetFloat, name, value); }
  void SetGlobalInt(const std::string& name, int value) override { Global(&IFsm::SetInt, name, value); }
  void SetGlobalString(const std::string& name, const std::string& value) override {
    Global(&IFsm::SetString, name, value);
  }
  void SetGlobalBool(const std::string& name, bool value) override { Global(&IFsm::SetBool, name, value); }

  void SetFloat(const std::string& name, float value) override { SetLogged<float>(name, value); }
  void SetInt(const std::string& name, int value) override { SetLogged<int32_t>(name, value); }
  void SetString(const std::string& name, const std::string& value) override { SetLogged<std::string>(name, value); }
  void SetBool(const std::string& name, bool value) override { SetLogged<bool>(name, value); }
  void SetVector3(const std::string& name, engine::Vector3 value) override { SetQuiet<engine::Vector3>(name, value); }
  void SetQuaternion(const std::string& name, engine::Quaternion value) override {
    SetQuiet<engine::Quaternion>(name, value);
  }
  void SetSceneObject(const std::string& name, engine::GameObject* value) override {
    SetQuiet<engine::fsm::ObjectRef>(name, engine::fsm::ObjectRef(value));
  }
  float GetFloat(const std::string& name) override { return GetLogged<float>(name); }
  int GetInt(const std::string& name) override { return GetLogged<int32_t>(name); }
  std::string GetString(const std::string& name) override { return GetLogged<std::string>(name); }
  bool GetBool(const std::string& name) override { return GetLogged<bool>(name); }

  bool isManualUpdate = true;
  // Resource path of the graph loaded into the machine component when it holds none.
  std::string graph;
  // Scene objects for the graph's object variables, by variable name.
  std::map<std::string, engine::WeakRef<engine::GameObject>> sceneObjects;

 protected:
  virtual void InitializeInternal() {}
  virtual void DisposeInternal() {}

  // The machine component of the object (made, and given its graph, when missing), every
  // wrapper below in hierarchy order, and the nearest wrapper above.
  void GatherReferences() {
    engine::GameObject& object = GetGameObject();
    engine::fsm::MachineComponent* machine = object.GetComponent<engine::fsm::MachineComponent>();
    if (!machine) machine = &object.AddComponent<engine::fsm::MachineComponent>();
    if (!machine->GetMachine() && !graph.empty()) {
      machine->Load(GetEngine().GetResources().template Load<engine::fsm::Graph>(graph));
    }
    _machine = engine::WeakRef<engine::fsm::MachineComponent>(machine);
    for (const auto& [variable, object] : sceneObjects) SetSceneObject(variable, object.Get());
    _children.clear();
    for (Self* child : object.GetComponentsInChildren<Self>(true))
      if (child != static_cast<Self*>(this)) _children.emplace_back(child);
    _parent = object.Parent() ? engine::WeakRef<Self>(object.Parent()->GetComponentInParent<Self>(true))
                              : engine::WeakRef<Self>();
  }
  void ApplyManualUpdate() {
    if (_machine) _machine->SetManualUpdate(isManualUpdate);
  }
  void InjectOwnActions() {
    engine::fsm::Machine* machine = RuntimeMachine();
    if (_container && machine) machine->InjectActions(*_container);
  }
  void AppendChild(Self* child) {
    for (Self* known : LiveChildren())
      if (known == child) return;
    _children.emplace_back(child);
  }
  std::vector<Self*> LiveChildren() const {
    std::vector<Self*> out;
    for (const auto& child : _children)
      if (Self* c = child.Get()) out.push_back(c);
    return out;
  }
  Self* FirstEnabledChild() const {
    for (const auto& child : _children)
      if (Self* c = child.Get(); c && c->IsEnabled()) return c;
    return nullptr;
  }

 private:
  template <class T>
  bool SetValue(const std::string& name, T value) {
    engine::fsm::Machine* machine = RuntimeMachine();
    return machine && machine->GetVariables().template Set<T>(name, std::move(value));
  }
  template <class T>
  void SetLogged(const std::string& name, T value) {
    if (!SetValue<T>(name, std::move(value))) LogMissing(name);
  }
  template <class T>
  void SetQuiet(const std::string& name, T value) {
    SetValue<T>(name, std::move(value));
  }
  template <class T>
  T GetLogged(const std::string& name) {
    engine::fsm::Machine* machine = RuntimeMachine();
    const T* value = machine ? machine->GetVariables().template Find<T>(name) : nullptr;
    if (!value) {
      LogMissing(name);
      return T{};
    }
    return *value;
  }
  template <class Setter, class T>
  void Global(Setter set, const std::string& name, const T& value) {
    (this->*set)(name, value);
    for (Self* child : LiveChildren()) (child->*set)(name, value);
  }
  void LogMissing(const std::string& name) const;

  engine::DiContainer* _container = nullptr;
  engine::WeakRef<engine::fsm::MachineComponent> _machine;
  std::vector<engine::WeakRef<Self>> _children;
  engine::WeakRef<Self> _parent;
};

void LogMissingVariable(const std::string& fsmName, const std::string& variable);

template <class Self>
void FsmWrapper<Self>::LogMissing(const std::string& name) const {
  LogMissingVariable(Name(), name);
}

// A plain hierarchy of machines.
class Fsm : public FsmWrapper<Fsm> {
 public:
  void Initialize() override;
  void SetReferences(IFsmReference*) override {}
};

class AsyncLoadedFsm;

// Object-template helpers: a copy under a container at its local origin.
class SceneObjectUtils {
 public:
  static engine::GameObject* Instantiate(const engine::ObjectTemplate& objectTemplate, engine::GameObject& container);
  static engine::GameObject* InstantiateWithInjection(const engine::ObjectTemplate& objectTemplate,
                                                      engine::GameObject& container, engine::DiContainer* injector);
  static void Destroy(engine::GameObject* instance);
  static bool EditorModeActive() { return false; }
};

// Sub-machines by name: those already under the container (their names with the prefix
// taken out), else templates at folderPath/prefix+name in the resources.
class SubFSMLoader {
 public:
  using Factory = engine::Factory<SubFSMLoader, std::string, std::string, engine::GameObject*>;

  SubFSMLoader(std::string folderPath, std::string prefix, engine::GameObject* containerInScene,
               engine::DiContainer* injector);
  SubFSMLoader(engine::Injector& injector, std::string folderPath, std::string prefix,
               engine::GameObject* containerInScene)
      : SubFSMLoader(std::move(folderPath), std::move(prefix), containerInScene, &injector.Container()) {}

  // Null (logged with the path) when there is no such template.
  AsyncLoadedFsm* Load(const std::string& name);
  // Resources are local files: the loaded machine is there when this returns.
  AsyncLoadedFsm* LoadAsync(const std::string& name) { return Load(name); }
  bool Exists(const std::string& suffix) const;
  std::string FullPath(const std::string& name) const;
  void Dispose() {}
  static engine::GameObject* Instantiate(const engine::ObjectTemplate& objectTemplate, const std::string& name,
                                         engine::GameObject& container, engine::DiContainer* injector);

  std::map<std::string, engine::WeakRef<AsyncLoadedFsm>> InstancesInScene;

 private:
  std::string _folderPath;
  std::string _prefix;
  engine::WeakRef<engine::GameObject> _container;
  engine::DiContainer* _injector;
};

// The hierarchy with sub-machines loaded on demand.
class AsyncLoadedFsm : public FsmWrapper<AsyncLoadedFsm> {
 public:
  void Inject(engine::Injector& injector) override;
  void Initialize() override;
  void SetReferences(IFsmReference* owner) override { _controller = owner; }
  // Null when the loader has no such sub-machine.
  AsyncLoadedFsm* EnableSubFsm(const std::string& name);
  IFsmReference* Controller() const { return _controller; }
  SubFSMLoader* Loader() const { return _loader.get(); }
  // Used when no loader factory was injected (a wrapper built outside a container).
  void SetLoaderFactory(SubFSMLoader::Factory* factory) { _loaderFactory = factory; }

  std::string folderPath;
  std::string prefix;

 private:
  SubFSMLoader::Factory* _loaderFactory = nullptr;
  std::unique_ptr<SubFSMLoader> _loader;
  IFsmReference* _controller = nullptr;
};

// "Fsm" and "AsyncLoadedFsm" with their fields ("graph", "objects", "isManualUpdate",
// "folderPath", "prefix").
void RegisterFsmComponents(engine::ComponentRegistry& registry);
// The "objects" field: variable names to {"$ref": id}.
void ReadSceneObjects(const engine::FieldReader& fields,
                      std::map<std::string, engine::WeakRef<engine::GameObject>>& objects);
template <class T>
void RegisterAsyncLoadedFsm(engine::ComponentRegistry& registry, const std::string& typeName) {
  registry.Register<T>(typeName, [](T& fsm, const engine::FieldReader& f) {
    f.Read("graph", fsm.graph);
    ReadSceneObjects(f, fsm.sceneObjects);
    f.Read("isManualUpdate", fsm.isManualUpdate);
    f.Read("folderPath", fsm.folderPath);
    f.Read("prefix", fsm.prefix);
  });
}

}  // namespace zentaro::fsm
