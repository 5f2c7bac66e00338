#pragma once
// The root of the running game: owns the order in which every module starts, ticks,
// saves and stops.
#include <functional>

#include "game/root/GameServices.h"
#include "game/root/GameTask.h"

namespace zentaro::vexmoor::game {

class GameSystem {
 public:
  virtual ~GameSystem() = default;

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

  // Called by the frame loop with the scaled frame time.
  void FrameUpdate(float deltaTime) { Tick(deltaTime); }
  // Called when the root's scene object is destroyed.
  void FrameDestroy() { OnDestroyed(); }

 protected:
  virtual void Tick(float deltaTime) = 0;
  virtual void OnDestroyed() = 0;

  bool isPlaying_ = false;
  bool isInitialized_ = false;
};

class VexmoorGameSystem final : public GameSystem {
 public:
  // currentFrameTime answers the frame time of the frame in progress; the walk clock starts there.
  VexmoorGameSystem(VexmoorGameServices services, std::function<float()> currentFrameTime);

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
