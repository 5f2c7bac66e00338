#include "platform/engine/Engine.h"

#include <algorithm>

namespace engine {

Engine::Engine(EngineOptions options)
    : time_(std::move(options.clock)),
      routines_(time_),
      resources_(options.resourcesRoot.empty() ? Resources::DefaultRoot() : options.resourcesRoot),
      scenes_(*this) {
  if (!options.scenesRoot.empty()) scenes_.SetScenesRoot(options.scenesRoot);
  // Templates are read in two steps, so that a start can read its templates ahead.
  resources_.RegisterLoader<ObjectTemplate, SceneObjects>(
      [](const TextAsset& asset) { return ReadSceneObjects(ParseSceneDocument(asset.text), asset.path.string()); },
      [](SceneObjects objects) -> std::shared_ptr<ObjectTemplate> {
        auto data = NumberedScene(std::move(objects));
        return data ? std::make_shared<ObjectTemplate>(std::move(*data)) : nullptr;
      });
}

Engine::~Engine() {
  // Routines may hold pointers into scene objects: end them first, and again after the
  // last OnDestroy calls, which may have started more.
  routines_.StopEverything();
  scenes_.Clear();
  routines_.StopEverything();
}

void Engine::Step(float unscaledDeltaTime) {
  time_.BeginFrame(unscaledDeltaTime);
  if (inputPump_) inputPump_(*this);
  scenes_.StepLoads();
  scenes_.StartPendingComponents();
  scenes_.UpdateComponents(time_.DeltaTime());
  routines_.StepFrame();
  if (renderer_) renderer_->Render(*this);
  routines_.StepEndOfFrame();
  scenes_.FlushDestroyed();
}

int64_t Engine::Run(const RunOptions& options) {
  stopRequested_ = false;
  int64_t frames = 0;
  double stepped = 0.0;
  IClock& clock = time_.Clock();
  double last = clock.Now();
  auto limitReached = [&] {
    if (options.maxFrames >= 0 && frames >= options.maxFrames) return true;
    if (options.maxSeconds >= 0.0 && stepped >= options.maxSeconds - 1e-9) return true;
    return false;
  };
  while (!stopRequested_ && !limitReached()) {
    const int target = time_.TargetFrameRate();
    float dt;
    if (options.headless) {
      dt = options.fixedDeltaTime > 0.0f ? options.fixedDeltaTime : 1.0f / static_cast<float>(target > 0 ? target : 60);
    } else {
      double now = clock.Now();
      dt = std::min(static_cast<float>(now - last), options.maxDeltaTime);
      last = now;
    }
    const double frameStart = clock.Now();
    Step(dt);
    ++frames;
    stepped += dt;
    // A real-time loop never runs unpaced, even before anyone has set a frame rate.
    if (!options.headless) {
      double remaining = 1.0 / (target > 0 ? target : 60) - (clock.Now() - frameStart);
      if (remaining > 0.0) clock.Sleep(remaining);
    }
  }
  return frames;
}

}  // namespace engine
