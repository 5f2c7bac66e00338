#include "platform/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace engine {

Component::~Component() {
  // Normally stopped at destruction time already; this covers components freed with
  // their engine.
  if (gameObject_) GetEngine().Routines().StopAll(this);
}

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

const std::string& Component::Name() const { return gameObject_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // A component being built from a scene file has no object yet.
  const bool wasActive = gameObject_ && IsActiveAndEnabled();
  enabled_ = enabled;
  if (gameObject_) GetSceneManager().ActivationChanged();
  if (wasActive && !enabled) OnDisable();
  if (enabled && gameObject_) GetSceneManager().MayStart();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && gameObject_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_->ActiveInHierarchy()) {
    Log::Error("#Routine# Can't start a routine on '" + Name() + "': the object is inactive");
    return {};
  }
  return GetEngine().Routines().Start(this, std::move(routine));
}

// An override may chain to this one, so reaching it says nothing about whether the
// component updates: every started component stays in the update pass.
void Component::Update(float) {}

void Component::SetInUpdatePass(bool inPass) {
  if (updates_ == inPass) return;
  updates_ = inPass;
  if (gameObject_) GetSceneManager().UpdateListChanged();
}

void Component::StopRoutine(const RoutineHandle& handle) { GetEngine().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetEngine().Routines().StopAll(this); }

void Component::Destroy() {
  if (destroyQueued_ || IsDestroyed()) return;
  destroyQueued_ = true;
  MarkDestroyRequested();
  GetSceneManager().ActivationChanged();
  GetSceneManager().QueueDestroy(*this);
}

Engine& Component::GetEngine() const { return gameObject_->GetEngine(); }
SceneManager& Component::GetSceneManager() const { return gameObject_->GetSceneManager(); }
const Time& Component::GetTime() const { return GetEngine().GetTime(); }

}  // namespace engine
