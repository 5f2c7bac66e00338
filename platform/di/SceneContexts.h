#pragma once
// Gives every loaded scene a DI context, and plugs the container into the scene manager's
// injection hook.
//
// When a scene is loaded: a context is made for it, its installers are the scene's
// IInstaller components (hierarchy order, active objects), every IInjectable component of
// the scene is injected (inactive ones too), and then the context starts, so eager objects are
// built and Initialize runs (the kernel starts there) after the scene's objects were filled in.
// The first persistent scene's context (the kernel's) is the parent of every later scene's
// context; its own parent is the project context. When a scene is unloaded its context is
// disposed. Objects instantiated with injection are filled in from their scene's context.
#include <memory>
#include <utility>
#include <vector>

#include "platform/di/Context.h"

namespace engine {

class GameObject;
class Scene;
class SceneManager;

class SceneContexts {
 public:
  SceneContexts(SceneManager& scenes, Context& project);
  ~SceneContexts();
  SceneContexts(const SceneContexts&) = delete;
  SceneContexts& operator=(const SceneContexts&) = delete;

  // The scene's context; the project context for a scene that has none.
  Context& ContextOf(const Scene& scene);
  void Inject(GameObject& root);
  // Ticks every scene context, in load order.
  void Tick(float deltaTime);

 private:
  void OnLoaded(Scene& scene);
  void OnUnloaded(Scene& scene);

  SceneManager& scenes_;
  Context& project_;
  std::vector<std::pair<const Scene*, std::unique_ptr<Context>>> contexts_;
  std::vector<std::unique_ptr<Context>> retired_;
  int loadedListener_ = 0;
  int unloadedListener_ = 0;
};

}  // namespace engine
