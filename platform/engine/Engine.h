#pragma once
// The frame loop and the owner of the engine's parts. One frame (Step) runs, in order:
//   1. the frame time is set (Time::BeginFrame)
//   2. the input pump, when one is set
//   3. asynchronous scene loads advance; then components waiting for Start are started
//   4. Update on every active, enabled component
//   5. routines waiting for a frame, for seconds or for a condition
//   6. the renderer, when one is set
//   7. routines waiting for the end of the frame
//   8. destroyed objects and unloaded scenes are freed
//
// Run() repeats frames. Headless it steps a fixed frame time as fast as it can; otherwise
// it measures the frame time on the clock and sleeps to keep to the target frame rate (60
// while none is set), so a window never busy-waits.
// Tests call Step(dt) themselves and never sleep.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/resources/Resources.h"
#include "platform/routines/Routine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace engine {

class Engine;

// Draws a frame; the rendering back ends implement it.
class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void Render(Engine& engine) = 0;
};

struct EngineOptions {
  EngineOptions(std::shared_ptr<IClock> clock_ = nullptr, std::filesystem::path resourcesRoot_ = {},
                std::filesystem::path scenesRoot_ = {})
      : clock(std::move(clock_)), resourcesRoot(std::move(resourcesRoot_)), scenesRoot(std::move(scenesRoot_)) {}
  // Real time; null means the steady wall clock.
  std::shared_ptr<IClock> clock;
  // Empty: data/resources and data/scenes of the source tree.
  std::filesystem::path resourcesRoot;
  std::filesystem::path scenesRoot;
};

struct RunOptions {
  bool headless = true;
  // Frame time of a headless frame; 0 means 1 / target frame rate (1/60 when there is none).
  float fixedDeltaTime = 0.0f;
  // Stop after this many frames (negative: no limit).
  int64_t maxFrames = -1;
  // Stop once this much unscaled frame time has been stepped (negative: no limit).
  double maxSeconds = -1.0;
  // Longest frame time a real-time frame passes on, so a stall does not jump the game.
  float maxDeltaTime = 1.0f / 3.0f;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  RoutineScheduler& Routines() { return routines_; }
  SceneManager& Scenes() { return scenes_; }
  const SceneManager& Scenes() const { return scenes_; }
  // Component types that scene files and templates can name.
  ComponentRegistry& Components() { return components_; }
  const ComponentRegistry& Components() const { return components_; }
  // Knows how to load ObjectTemplate from the start.
  Resources& GetResources() { return resources_; }

  // One frame of `unscaledDeltaTime` seconds.
  void Step(float unscaledDeltaTime);
  // Frames until a limit is reached or RequestStop is called; answers the frames run.
  int64_t Run(const RunOptions& options);
  void RequestStop() { stopRequested_ = true; }
  bool StopRequested() const { return stopRequested_; }

  void SetRenderer(IRenderer* renderer) { renderer_ = renderer; }
  IRenderer* Renderer() const { return renderer_; }
  void SetInputPump(std::function<void(Engine&)> pump) { inputPump_ = std::move(pump); }

 private:
  Time time_;
  RoutineScheduler routines_;
  ComponentRegistry components_;
  Resources resources_;
  SceneManager scenes_;
  IRenderer* renderer_ = nullptr;
  std::function<void(Engine&)> inputPump_;
  bool stopRequested_ = false;
};

}  // namespace engine
