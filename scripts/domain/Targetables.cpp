/*
 * Keeps script targets findable by key. A Targetable receives the registry at injection and
 * registers itself there, and GetTarget answers it for as long as its object lives. The start-up
 * task sets this off for the targets it finds in the scene by handing each one to the container.
 * Entries of freed objects are not erased: they read as absent and give way to the next
 * registration of their key.
 */
#include "scripts/domain/Targetables.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/log/LogText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::txtcommands {

namespace {
std::string ObjectName(const ITargetable* targetable) { return targetable ? targetable->SceneName() : "null"; }
}  // namespace

void TargetableService::Register(const std::string& keyId, ITargetable* targetable) {
  if (!targetable) return;
  auto it = _targetables.find(keyId);
  // A dead entry does not hold its key: it fails Alive and is overwritten below. The same target
  // registering twice is silent.
  if (it != _targetables.end() && Alive(it->second)) {
    if (it->second.targetable == targetable) return;
    engine::Log::Error(std::string(DUPLICATE_LABEL) + ObjectName(targetable) + " is trying to register the id " + engine::LogText(keyId) +
                       ", but it's already registered to " + ObjectName(it->second.targetable));
    return;
  }
  Entry entry;
  entry.targetable = targetable;
  // A target that is no engine::Object can't be tracked and counts as alive until it is
  // unregistered, so that must happen before it is freed.
  if (auto* object = dynamic_cast<engine::Object*>(targetable)) {
    entry.life = engine::WeakRef<engine::Object>(object);
    entry.isObject = true;
  }
  _targetables[keyId] = entry;
}

ITargetable* TargetableService::GetTarget(const std::string& keyId) const {
  auto it = _targetables.find(keyId);
  return it != _targetables.end() && Alive(it->second) ? it->second.targetable : nullptr;
}

void Targetable::Inject(engine::Injector& injector) { InjectDependencies(injector.TryResolve<ITargetableService>()); }

void Targetable::InjectDependencies(ITargetableService* targetableService) {
  _targetableService = targetableService;
  if (!_injected && _autoRegister) Register();
  _injected = true;
}

// Does nothing before injection; a key set that early is only stored, and the first injection
// registers it when _autoRegister is on.
void Targetable::Register() {
  if (!_keyId.empty() && _targetableService) _targetableService->Register(_keyId, this);
}

void Targetable::SetKey(const std::string& keyId) {
  _keyId = keyId;
  Register();
}

void Targetable::UnRegister() {
  if (!_keyId.empty() && _targetableService) _targetableService->Unregister(_keyId);
}

void TaskInjectTargetables::Inject(engine::Injector& injector) {
  core::Task::Inject(injector);
  _container = &injector.Container();
}

void TaskInjectTargetables::DoStart() {
  if (_container)
    for (Targetable* target : GetEngine().Scenes().FindObjectsOfType<Targetable>()) _container->Inject(*target);
  Complete();
}

}  // namespace zentaro::txtcommands
