#pragma once
// Gives every loaded scene a DI context, and plugs the container into the scene manager's
// injection hook.
//
// When a scene is loaded: a context is made for it, its installers are the scene's
// IInstaller components (hierarchy order, active objects) and run at once, and every
// IInjectable component of the scene is injected (inactive ones too). The context starts
// (eager objects, Initialize: the kernel starts there) in the next frame's routine step, so
// nothing that Initialize does (such as loading another scene) runs inside a scene load.
// Contexts are ticked once per frame, in that same step.
// The first persistent scene's context (the kernel's) is the parent of every later scene's
// context; its own parent is the project context. When a scene is unloaded its context is
// disposed. Objects instantiated with injection are filled in from their scene's context.
#include <memory>
#include <utility>
#include <vector>

#include "platform/di/Context.h"
#include "platform/routines/Routine.h"

namespace engine {

class Engine;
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
  // Starts the contexts of scenes loaded since the last frame, then ticks the project context
  // and every started scene context, in load order. The frame loop's routine step calls it; tests may too.
  void Update(float deltaTime);

 private:
  struct Entry {
    const Scene* scene;
    std::unique_ptr<Context> context;
    bool started;
  };
  void OnLoaded(Scene& scene);
  void OnUnloaded(Scene& scene);
  Routine Drive(Engine& engine);

  SceneManager& scenes_;
  Context& project_;
  std::vector<Entry> contexts_;
  std::vector<std::unique_ptr<Context>> retired_;
  int loadedListener_ = 0;
  int unloadedListener_ = 0;
  RoutineHandle driver_;
};

}  // namespace engine
