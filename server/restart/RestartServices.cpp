/*
 * Connects the restart manager to the server side. Two small adapters read the server clock and
 * the tutorial flag through references, and a task stops the call engine; the installer binds the
 * adapters and the register function makes the installer and the task available by name.
 */
#include "server/restart/RestartServices.h"

#include "kernel/KernelComponents.h"
#include "server/net/IWebCallEngine.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserModel.h"

namespace zentaro::core::networking {

std::chrono::system_clock::time_point RestartServerClock::GetServerTime() const { return clock_.GetServerTime(); }

bool RestartUserRecord::IsTutorialRunning() const { return user_.isTutorialRunning; }

void TaskStopWebCallEngine::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  engine_ = injector.TryResolve<IWebCallEngine>();
}

void TaskStopWebCallEngine::DoStart() {
  if (engine_) engine_->Stop();
  // Completes even when no engine was found, so the task does not stay open for want of one.
  Complete();
}

void DIRestartServerInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<Secondary::IRestartServerClock>().FromMethod(
      [](engine::Injector& in) -> std::unique_ptr<Secondary::IRestartServerClock> {
        auto* clock = in.TryResolve<ServerTimeController>();
        // The adapter keeps a reference, so without a clock the factory gives null instead of an
        // adapter.
        return clock ? std::make_unique<RestartServerClock>(*clock) : nullptr;
      });
  container.Bind<Secondary::IRestartUserRecord>().FromMethod(
      [](engine::Injector& in) -> std::unique_ptr<Secondary::IRestartUserRecord> {
        auto* user = in.TryResolve<UserModel>();
        return user ? std::make_unique<RestartUserRecord>(*user) : nullptr;
      });
}

void RegisterRestartServerComponents(engine::ComponentRegistry& registry) {
  registry.Register<DIRestartServerInstaller>("DIRestartServerInstaller");
  RegisterTask<TaskStopWebCallEngine>(registry, "TaskStopWebCallEngine");
}

}  // namespace zentaro::core::networking
