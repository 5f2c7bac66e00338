#include "platform/di/SceneContexts.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace engine {

SceneContexts::SceneContexts(SceneManager& scenes, Context& project) : scenes_(scenes), project_(project) {
  loadedListener_ = scenes_.AddSceneLoadedListener([this](Scene& scene) { OnLoaded(scene); });
  unloadedListener_ = scenes_.AddSceneUnloadedListener([this](Scene& scene) { OnUnloaded(scene); });
  scenes_.SetInjector([this](GameObject& root) { Inject(root); });
}

SceneContexts::~SceneContexts() {
  scenes_.RemoveListener(loadedListener_);
  scenes_.RemoveListener(unloadedListener_);
  scenes_.SetInjector(nullptr);
  // Later scenes' contexts hang below earlier ones: dispose newest first.
  while (!contexts_.empty()) {
    contexts_.back().second->Dispose();
    contexts_.pop_back();
  }
  retired_.clear();
}

Context& SceneContexts::ContextOf(const Scene& scene) {
  for (auto& [owner, context] : contexts_)
    if (owner == &scene) return *context;
  return project_;
}

void SceneContexts::Inject(GameObject& root) {
  DiContainer& container = ContextOf(root.GetScene()).Container();
  for (IInjectable* injectable : root.GetComponentsInChildren<IInjectable>(true)) container.Inject(*injectable);
}

void SceneContexts::OnLoaded(Scene& scene) {
  Context* parent = &project_;
  for (auto& [owner, context] : contexts_)
    if (owner->IsPersistent()) {
      parent = context.get();
      break;
    }
  auto context = std::make_unique<Context>(scene.Name(), parent);
  Context& ref = *context;
  contexts_.emplace_back(&scene, std::move(context));

  for (GameObject* root : scene.RootObjects())
    for (IInstaller* installer : root->GetComponentsInChildren<IInstaller>(false)) ref.AddInstaller(*installer);
  ref.Install();
  for (GameObject* root : scene.RootObjects()) Inject(*root);
  ref.Start();
}

void SceneContexts::OnUnloaded(Scene& scene) {
  auto it = std::find_if(contexts_.begin(), contexts_.end(), [&](const auto& entry) { return entry.first == &scene; });
  if (it == contexts_.end()) return;
  it->second->Dispose();
  // Kept (empty) while the manager lives: later contexts may still point at it as their parent.
  retired_.push_back(std::move(it->second));
  contexts_.erase(it);
}

void SceneContexts::Tick(float deltaTime) {
  for (auto& [scene, context] : contexts_) context->Tick(deltaTime);
}

}  // namespace engine
