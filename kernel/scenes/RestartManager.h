#pragma once
// Returns the game to a clean state when it can no longer be trusted (a synchronisation
// error, a long stay in the background, a request) through its restart tasks, and runs its
// inactivity tasks after a long time without touch, never while a tutorial runs.
#include <chrono>
#include <functional>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "kernel/bus/Messages.h"
#include "kernel/scenes/Kernel.h"
#include "kernel/tasks/Task.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/ApplicationPause.h"
#include "platform/scene/Component.h"

namespace engine::input {
class TouchInput;
}

namespace zentaro::core {

namespace Secondary {
// The server clock, bound by the server module.
class IRestartServerClock {
 public:
  virtual ~IRestartServerClock() = default;
  virtual std::chrono::system_clock::time_point GetServerTime() const = 0;
};
// The user record's tutorial flag, bound by the server module.
class IRestartUserRecord {
 public:
  virtual ~IRestartUserRecord() = default;
  virtual bool IsTutorialRunning() const = 0;
};
}  // namespace Secondary

class RestartManager : public engine::Component, public engine::IInjectable {
 public:
  ~RestartManager() override;
  void Inject(engine::Injector& injector) override;
  // For tests and code-built scenes.
  void SetServices(IMessageBusGlobalSubscriber* bus, const KernelSettings* settings,
                   const Secondary::IRestartServerClock* serverTime, const Secondary::IRestartUserRecord* user);
  void SetTouchInput(engine::input::TouchInput* input) { input_ = input; }

  void Restart();
  virtual void OnSyncError(const SyncErrorEvent& message);
  void OnApplicationPause(bool paused);

  bool isMinimizedCheckDisabled = false;
  bool IsInactivityCheckDisabled() const { return isInactivityCheckDisabled; }
  // Switching the watch on starts the inactivity period afresh.
  void SetInactivityCheckDisabled(bool disabled);
  float LastTouchTime() const { return lastTouchTime_; }

  engine::WeakRef<TaskManager> restartTasks;
  engine::WeakRef<TaskManager> inactivityTasks;

 protected:
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  double Now() const;
  void Subscribe();
  // Only while the bus is known to live: when the services are set again.
  void Unsubscribe();
  void StopHearingPauses();

  bool isInactivityCheckDisabled = true;
  IMessageBusGlobalSubscriber* bus_ = nullptr;
  const KernelSettings* settings_ = nullptr;
  const Secondary::IRestartServerClock* serverTime_ = nullptr;
  const Secondary::IRestartUserRecord* user_ = nullptr;
  engine::input::TouchInput* input_ = nullptr;
  bool paused_ = false;
  std::chrono::system_clock::time_point pauseTime_{};
  float lastTouchTime_ = 0.0f;
  int pauseListener_ = 0;
};

}  // namespace zentaro::core
