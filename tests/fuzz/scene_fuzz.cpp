// Scene files: the parse and check of the whole file, then the objects built with the field
// readers of the platform's and the kernel's component types, as a scene load builds them.
#include <memory>

#include "kernel/KernelComponents.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/PathFinderComponent.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/SceneFile.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenComponents.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexmoor_fuzz::QuietLog();
  const std::optional<engine::SceneData> scene = engine::ParseSceneData(vexmoor_fuzz::Text(data, size), "fuzz.json");
  if (!scene) return 0;
  // Nothing may be read from the source tree while fuzzing: the roots lead nowhere.
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>(), "/nonexistent/vexmoor-fuzz",
                                              "/nonexistent/vexmoor-fuzz"}};
  engine::tween::RegisterTweenComponents(engine.Components());
  engine::physics::RegisterPhysicsComponents(engine.Components());
  engine::navigation::RegisterNavigationComponents(engine.Components());
  zentaro::core::RegisterKernelComponents(engine.Components());
  engine.Scenes().AddScene("Fuzz", *scene, engine::eLoadSceneMode::Single);
  return 0;
}
