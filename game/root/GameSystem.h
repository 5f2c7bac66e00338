#pragma once
// The root of the running game: owns the order in which every module starts, ticks,
// saves and stops.
#include <functional>

#include "game/root/GameServices.h"
#include "game/root/GameTask.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"

namespace zentaro::vexmoor::game {

// A scene component: the frame loop calls Update with the scaled frame time.
class GameSystem : public engine::Component {
 public:
  ~GameSystem() override = default;

  bool IsPlaying() const { return isPlaying_; }
  bool IsInitialized() const { return isInitialized_; }

  virtual void Initialize() = 0;
  virtual GameTaskPtr Dispose() = 0;
  virtual void StartGame() = 0;
  virtual void Save(bool forceRemoteSave) = 0;

  void Pause() { isPlaying_ = false; }
  void Resume() { isPlaying_ = true; }
  void OnLoseFocus() {}
  void OnGainFocus() {}

  // What the frame loop does each frame and when the object goes; tests call them directly.
  void FrameUpdate(float deltaTime) { Tick(deltaTime); }
  void FrameDestroy() { OnDestroyed(); }

 protected:
  void Update(float deltaTime) override { Tick(deltaTime); }
  void OnDestroy() override { OnDestroyed(); }
  virtual void Tick(float deltaTime) = 0;
  virtual void OnDestroyed() = 0;

  bool isPlaying_ = false;
  bool isInitialized_ = false;
};

class VexmoorGameSystem final : public GameSystem, public engine::IInjectable {
 public:
  // As a scene component: the facades come from Inject, the frame time from the engine.
  VexmoorGameSystem() = default;
  // currentFrameTime answers the frame time of the frame in progress; the walk clock starts there.
  VexmoorGameSystem(VexmoorGameServices services, std::function<float()> currentFrameTime);

  // Every facade is optional: a module that is not installed is skipped.
  void Inject(engine::Injector& injector) override;

  void Initialize() override;
  GameTaskPtr Dispose() override;
  void StartGame() override;
  void Save(bool forceRemoteSave) override;

  bool IsDisposing() const { return isDisposing_; }
  using GameSystem::FrameUpdate;

 protected:
  void Tick(float deltaTime) override;
  void OnDestroyed() override;

 private:
  void FinishDispose(const GameTaskPtr& result);

  VexmoorGameServices s_;
  std::function<float()> currentFrameTime_;
  bool isDisposing_ = false;
};

}  // namespace zentaro::vexmoor::game
