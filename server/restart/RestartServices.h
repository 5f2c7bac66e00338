#pragma once
// What the restart manager reads of the server side (the server clock and the user record's
// tutorial flag), and the step that stops the server-call engine in a restart.
#include "kernel/scenes/RestartManager.h"
#include "kernel/tasks/Task.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::core::networking {

class IWebCallEngine;
class ServerTimeController;
class UserModel;

class RestartServerClock final : public Secondary::IRestartServerClock {
 public:
  explicit RestartServerClock(const ServerTimeController& clock) : clock_(clock) {}
  std::chrono::system_clock::time_point GetServerTime() const override;

 private:
  const ServerTimeController& clock_;
};

class RestartUserRecord final : public Secondary::IRestartUserRecord {
 public:
  explicit RestartUserRecord(const UserModel& user) : user_(user) {}
  bool IsTutorialRunning() const override;

 private:
  const UserModel& user_;
};

// Drops the waiting and running calls without their callbacks; the engine takes new ones.
class TaskStopWebCallEngine : public Task {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  void DoStart() override;

 private:
  IWebCallEngine* engine_ = nullptr;
};

// On the kernel scene, beside the server installer.
class DIRestartServerInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// "DIRestartServerInstaller" and "TaskStopWebCallEngine".
void RegisterRestartServerComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core::networking
