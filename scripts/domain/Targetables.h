#pragma once
// Named script targets: scene objects register under a key, and commands find them by that
// key before they fall back to a search by object name. The registry holds its targets
// weakly, so a target whose object is freed reads as absent instead of dangling.
#include <string>
#include <unordered_map>

#include "kernel/tasks/Task.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "scripts/domain/Primary.h"

namespace zentaro::txtcommands {

class TargetableService final : public ITargetableService {
 public:
  static constexpr const char* DUPLICATE_LABEL = "#TxtCommands# Targetable ";

  void Initialize() override {}
  void Dispose() override { _targetables.clear(); }
  void Register(const std::string& keyId, ITargetable* targetable) override;
  void Unregister(const std::string& keyId) override { _targetables.erase(keyId); }
  ITargetable* GetTarget(const std::string& keyId) const override;
  bool HasTarget(const std::string& keyId) const override { return GetTarget(keyId) != nullptr; }

 private:
  struct Entry {
    ITargetable* targetable = nullptr;
    // Set when the target is a scene object: it reads as gone once freed.
    engine::WeakRef<engine::Object> life;
    bool isObject = false;
  };
  static bool Alive(const Entry& entry) { return !entry.isObject || entry.life.Get() != nullptr; }
  std::unordered_map<std::string, Entry> _targetables;
};

class Targetable final : public engine::Component, public engine::IInjectable, public ITargetable {
 public:
  std::string _keyId;
  bool _autoRegister = true;

  void Inject(engine::Injector& injector) override;
  // Registers at the first injection when automatic; later injections only keep the registry.
  void InjectDependencies(ITargetableService* targetableService);

  std::string SceneName() const override { return GetGameObject().Name(); }
  const std::string& KeyId() const override { return _keyId; }
  engine::GameObject* Transform() const override { return &GetGameObject(); }
  // Registers under the new key whether automatic or not; the old key stays registered.
  void SetKey(const std::string& keyId) override;
  void UnRegister();

 private:
  void Register();
  ITargetableService* _targetableService = nullptr;
  bool _injected = false;
};

// A label by which "FILTER_FINDABLE" finds an object whose name a script cannot know.
class ComponentFindable final : public engine::Component {
 public:
  std::string tag;
};

// Start-up task: every active target of the scene is injected (and so registered).
class TaskInjectTargetables final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  void DoStart() override;

 private:
  engine::DiContainer* _container = nullptr;
};

}  // namespace zentaro::txtcommands
