#pragma once
// People alerts: a pooled icon over a person, one child object per variant (named after the
// variant in lower case), of which the shown variant is the one active child.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/pools/Pools.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Roles.h"
#include "platform/scene/Component.h"

namespace zentaro::vexmoor::people {
class VexmoorPeopleController;
}

namespace zentaro::vexmoor::people::Alerts {

enum class ePeopleAlert : int32_t { DEFAULT = -1, ANGRY = 0 };

std::string ToString(ePeopleAlert type);

class PeopleAlertView : public engine::Component {
 public:
  void Initialize(ePeopleAlert type);
  void AttachTo(engine::Transform& parent);
  void Show();
  void Hide();
  // The particle effect of the shown variant, when it has one.
  void Play();
  void Stop();
  void Dispose();
  engine::GameObject* AlertEnabled() const { return _alertEnabled.Get(); }

 private:
  // The variants: the object's children, read once.
  void GatherAlerts();

  std::vector<engine::WeakRef<engine::GameObject>> _alerts;
  bool _gathered = false;
  engine::WeakRef<engine::GameObject> _alertEnabled;
};

// The alert template (a resource path) and the object pooled alerts wait under.
struct PeopleAlertSetup {
  std::string prefab;
  engine::WeakRef<engine::GameObject> sceneParent;
};

// Started and stopped with its container, so the pool is there once the scene runs.
class PeopleAlertFactory final : public engine::IInitializable, public engine::IDisposable {
 public:
  static constexpr int INITIAL_SIZE = 5;

  PeopleAlertFactory() = default;
  explicit PeopleAlertFactory(engine::Injector& injector);
  void InjectDependencies(std::string prefab, engine::DiContainer* container, engine::GameObject* parent);
  void Initialize() override;
  // Null (logged) before Initialize or without a template.
  PeopleAlertView* Create(ePeopleAlert type);
  void Despawn(PeopleAlertView* alert);
  void Dispose() override;

 private:
  std::string _prefab;
  engine::DiContainer* _container = nullptr;
  engine::WeakRef<engine::GameObject> _parent;
  std::unique_ptr<core::InternalPool<PeopleAlertView>> _pool;
};

class PeopleAlertSubController {
 public:
  explicit PeopleAlertSubController(VexmoorPeopleController* people) : _people(people) {}
  void InjectDependencies(PeopleAlertFactory* factory) { _factory = factory; }
  void Initialize() {}
  void ShowAlert(ePeopleAlert type);
  void HideAlert();
  PeopleAlertView* Alert() const { return _alert.Get(); }

 private:
  PeopleAlertFactory* _factory = nullptr;
  VexmoorPeopleController* _people;
  engine::WeakRef<PeopleAlertView> _alert;
};

// Scene fields: "prefab" (the alert template's resource path) and "sceneParent" (an object
// reference; the installer's own object without one).
class PeopleAlertInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  PeopleAlertSetup setup;
};

}  // namespace zentaro::vexmoor::people::Alerts
