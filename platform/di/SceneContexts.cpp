/*
 * Keeps a list of contexts in load order, fed by the scene manager's load, unload and injection
 * callbacks. A load builds, installs and injects a context but leaves it unstarted; the Drive
 * routine calls Update after each NextFrame, which starts it and ticks it from then on. Injection
 * finds its container by looking the object's scene up in that list.
 */
#include "platform/di/SceneContexts.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace engine {

SceneContexts::SceneContexts(SceneManager& scenes, Context& project) : scenes_(scenes), project_(project) {
  loadedListener_ = scenes_.AddSceneLoadedListener([this](Scene& scene) { OnLoaded(scene); });
  unloadedListener_ = scenes_.AddSceneUnloadedListener([this](Scene& scene) { OnUnloaded(scene); });
  scenes_.SetInjector([this](GameObject& root) { Inject(root); });
  driver_ = scenes_.GetEngine().Routines().Start(this, Drive(scenes_.GetEngine()));
}

Routine SceneContexts::Drive(Engine& engine) {
  while (true) {
    co_await NextFrame{};
    Update(engine.GetTime().DeltaTime());
  }
}

SceneContexts::~SceneContexts() {
  // The routine and the callbacks all hold this, so they go before the list they work on is
  // emptied.
  driver_.Stop();
  scenes_.RemoveListener(loadedListener_);
  scenes_.RemoveListener(unloadedListener_);
  scenes_.SetInjector(nullptr);
  // Later scenes' contexts hang below earlier ones: dispose newest first.
  while (!contexts_.empty()) {
    contexts_.back().context->Dispose();
    contexts_.pop_back();
  }
  retired_.clear();
}

Context& SceneContexts::ContextOf(const Scene& scene) {
  for (auto& entry : contexts_)
    if (entry.scene == &scene) return *entry.context;
  return project_;
}

void SceneContexts::Inject(GameObject& root) {
  DiContainer& container = ContextOf(root.GetScene()).Container();
  for (IInjectable* injectable : root.GetComponentsInChildren<IInjectable>(true)) container.Inject(*injectable);
}

void SceneContexts::OnLoaded(Scene& scene) {
  Context* parent = &project_;
  // The new scene isn't listed yet, so the first persistent one finds no match and keeps the
  // project context.
  for (auto& entry : contexts_)
    if (entry.scene->IsPersistent()) {
      parent = entry.context.get();
      break;
    }
  auto context = std::make_unique<Context>(scene.Name(), parent);
  Context& ref = *context;
  // Listed before Inject runs below, since ContextOf would otherwise answer the project context
  // for this scene.
  contexts_.push_back({&scene, std::move(context), false});

  for (GameObject* root : scene.RootObjects())
    for (IInstaller* installer : root->GetComponentsInChildren<IInstaller>(false)) ref.AddInstaller(*installer);
  ref.Install();
  for (GameObject* root : scene.RootObjects()) Inject(*root);
}

void SceneContexts::OnUnloaded(Scene& scene) {
  auto it = std::find_if(contexts_.begin(), contexts_.end(), [&](const Entry& e) { return e.scene == &scene; });
  if (it == contexts_.end()) return;
  it->context->Dispose();
  // Kept (empty) while the manager lives: later contexts may still point at it as their parent.
  retired_.push_back(std::move(it->context));
  contexts_.erase(it);
}

void SceneContexts::Update(float deltaTime) {
  // By index: Initialize may load or unload scenes, which changes the list.
  for (size_t i = 0; i < contexts_.size(); ++i) {
    if (contexts_[i].started) continue;
    // Set first, so an Update reached from inside Start doesn't start this context again.
    contexts_[i].started = true;
    Context* context = contexts_[i].context.get();
    context->Start();
  }
  project_.Tick(deltaTime);
  // A scene loaded during these ticks is still unstarted, so it waits for the next Update.
  for (size_t i = 0; i < contexts_.size(); ++i)
    if (contexts_[i].started) contexts_[i].context->Tick(deltaTime);
}

}  // namespace engine
