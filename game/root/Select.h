#pragma once
// Tap selection: a tap on the bureau becomes the scene object hit on the "Gameplay" layer,
// handed to the game's selection listener; tutorials lock it to one object name. And the
// scene finder, which answers a component on the object that carries a tag.
#include <optional>
#include <string>

#include "game/root/GameServices.h"
#include "platform/di/DiContainer.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::cameramanager {
class ICameraService;
}

namespace zentaro::vexmoor::game {

class ISelectServiceEventsListener {
 public:
  virtual ~ISelectServiceEventsListener() = default;
  virtual void OnSceneObjectSelected(engine::GameObject& sceneObject) = 0;
};

namespace Secondary {
// The UI's filtered pointer input: only the named object may be clicked (none: any).
class IFilteredInputModule {
 public:
  virtual ~IFilteredInputModule() = default;
  virtual void SetClickableObjectFilter(const std::optional<std::string>& objectName) = 0;
};
}  // namespace Secondary

class ISelectService {
 public:
  virtual ~ISelectService() = default;
  virtual const std::string& ObjectNameFilter() const = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void Lock(const std::string& objectName) = 0;
  virtual void Unlock() = 0;
};

class SelectService final : public ISelectService {
 public:
  static constexpr const char* LAYER_MASK_NAME = "Gameplay";

  SelectService(engine::SceneManager* scenes, cameramanager::ICameraService* cameraService,
                ISelectServiceEventsListener* listener, Secondary::IFilteredInputModule* filteredInputModule,
                engine::input::TouchInput* input = nullptr)
      : scenes_(scenes), cameraService(cameraService), listener(listener), _filteredInputModule(filteredInputModule),
        input_(input) {}
  explicit SelectService(engine::Injector& injector);
  ~SelectService() override { Dispose(); }

  const std::string& ObjectNameFilter() const override { return objectNameFilter_; }
  void Initialize() override;
  void Dispose() override;
  void Lock(const std::string& objectName) override;
  void Unlock() override;
  bool IsSubscribedToEvents() const { return subscription_ != 0; }

  void OnSimpleTap(const engine::input::Gesture& gesture);

 private:
  engine::input::TouchInput& Input() const { return input_ ? *input_ : engine::input::TouchInput::Default(); }

  engine::SceneManager* scenes_;
  cameramanager::ICameraService* cameraService;
  ISelectServiceEventsListener* listener;
  Secondary::IFilteredInputModule* _filteredInputModule;
  engine::input::TouchInput* input_;
  std::string objectNameFilter_;
  // A lock names the one object that passes, an empty name included: only Unlock lifts it.
  bool locked_ = false;
  int subscription_ = 0;
};

class ISceneFinderService {
 public:
  virtual ~ISceneFinderService() = default;
  // The T on the first object tagged `tag`, injected first when asked; null (logged) when
  // no object has the tag or it has no T.
  template <class T>
  T* FindImplementationWithTag(const std::string& tag, bool inject);

 protected:
  virtual engine::GameObject* FindWithTag(const std::string& tag) = 0;
  virtual void InjectObject(engine::IInjectable& injectable) = 0;
};

class SceneFinderService final : public ISceneFinderService {
 public:
  SceneFinderService(engine::DiContainer& container, engine::SceneManager& scenes)
      : _container(container), scenes_(scenes) {}
  explicit SceneFinderService(engine::Injector& injector)
      : SceneFinderService(injector.Container(), *injector.Resolve<engine::SceneManager>()) {}

 protected:
  engine::GameObject* FindWithTag(const std::string& tag) override { return scenes_.FindWithTag(tag); }
  void InjectObject(engine::IInjectable& injectable) override { _container.Inject(injectable); }

 private:
  engine::DiContainer& _container;
  engine::SceneManager& scenes_;
};

template <class T>
T* ISceneFinderService::FindImplementationWithTag(const std::string& tag, bool inject) {
  engine::GameObject* object = FindWithTag(tag);
  if (!object) {
    engine::Log::Error("FATAL: Unable to find gameobject with tag " + tag);
    return nullptr;
  }
  T* found = object->GetComponent<T>();
  if (!found) {
    engine::Log::Error("FATAL: Unable to find gameobject with tag " + tag + " with type " +
                       engine::di_detail::TypeName(typeid(T)));
    return nullptr;
  }
  if (inject)
    if (auto* injectable = dynamic_cast<engine::IInjectable*>(found)) InjectObject(*injectable);
  return found;
}

class GameSelectService final : public IGameSelectService {
 public:
  explicit GameSelectService(ISelectService& selectService) : _selectService(selectService) {}
  void Initialize() override { _selectService.Initialize(); }
  void Dispose() override { _selectService.Dispose(); }

 private:
  ISelectService& _selectService;
};

class SelectModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
// The game root's select facade: "GameSelectService" of the game's services order.
void BindGameSelectService(engine::DiContainer& container);

class SceneFinderModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::game
