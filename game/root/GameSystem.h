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

// Saves on its own too, so a crash takes at most a minute of play: a game that has played since
// its last save saves once kSaveIntervalSeconds of unscaled time (real time in a window, stepped
// time headless) have passed, and at once when the app loses the focus or goes to the
// background; a save that could not be written is tried again every kSaveRetrySeconds.
class VexmoorGameSystem final : public GameSystem, public engine::IInjectable {
 public:
  static constexpr double kSaveIntervalSeconds = 60;
  static constexpr double kSaveRetrySeconds = 10;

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

  // Saves now when the game has played since its last save (focus lost, app paused).
  void SaveIfChanged();
  // The unscaled seconds the save interval is measured in; the engine's time by default.
  void SetClock(std::function<double()> now) { clock_ = std::move(now); }

 protected:
  void Start() override;
  void Tick(float deltaTime) override;
  void OnDestroyed() override;

 private:
  void FinishDispose(const GameTaskPtr& result);
  double Now() const;
  void StopHearingTheApp();
  // Every animation this game's modules and screens started, from its initialisation on, is
  // stopped before the next game starts: none of them calls into what a restart rebuilt.
  void StopTheGamesTweens();

  VexmoorGameServices s_;
  std::function<float()> currentFrameTime_;
  std::function<double()> clock_;
  bool isDisposing_ = false;
  bool changed_ = false;
  double lastSave_ = 0;
  double ticked_ = 0;
  int pauseListener_ = 0;
  int focusListener_ = 0;
  int tweenGroup_ = 0;
};

}  // namespace zentaro::vexmoor::game
