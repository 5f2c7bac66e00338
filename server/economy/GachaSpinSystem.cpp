/*
 * Checks a prize spin locally and, if it passes, launches it on the server. LaunchSpin gathers the
 * spin's static data, the server time and the held amount through three functions, and CheckSpin
 * turns them into an error code or 0. A refused spin sends no call. Nothing is deducted here, and
 * the prizes come from the server's reply.
 */
#include "server/economy/GachaSpinSystem.h"

#include <chrono>

#include "kernel/data/static/GameStaticModel.h"
#include "platform/scene/ComponentRegistry.h"
#include "rules/records/ErrorCodes.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserController.h"

namespace zentaro::core {

namespace {
// Drops the part below a second; the clock's epoch gives 0, which CheckSpin reads as an unset
// date.
int64_t UnixSeconds(const std::chrono::system_clock::time_point& time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}
}  // namespace

GachaSpinSystem::GachaSpinSystem(SpinRecord spins, Clock serverTime, ResourceAmount resources,
                                 networking::CallFactory* callFactory)
    : _gameStaticModel(std::move(spins)),
      _serverTime(std::move(serverTime)),
      _resources(std::move(resources)),
      _callFactory(callFactory) {}

GachaSpinSystem::GachaSpinSystem(engine::Injector& injector)
    : _callFactory(injector.TryResolve<networking::CallFactory>()) {
  if (auto* model = injector.TryResolve<data::IGameStaticModel>())
    _gameStaticModel = [model](const std::string& id) -> const data::GachaSpinStaticModel* { return model->GetGachaSpin(id); };
  if (auto* clock = injector.TryResolve<networking::ServerTimeController>())
    _serverTime = [clock] { return clock->GetServerTimestamp(); };
  if (auto* user = injector.TryResolve<networking::UserController>())
    _resources = [user](const std::string& resource) { return user->GetResourceAmount(resource); };
}

// The first failing check decides the code, and the null check must stay in front because the
// others read the spin. A result of 0 means the spin may launch.
int32_t GachaSpinSystem::CheckSpin(const data::GachaSpinStaticModel* spin, int64_t serverTime, int32_t heldAmount) {
  if (!spin) return ErrorCodes::SpinNotFound;
  if (!spin->active) return ErrorCodes::SpinNotActive;
  // An unset date (the epoch) leaves that side of the window open.
  const int64_t start = UnixSeconds(spin->start_date);
  const int64_t end = UnixSeconds(spin->end_date);
  // The start is included and the end is not: with a window from 100 to 200, times 100 and 199
  // pass and 200 is refused.
  if ((start != 0 && serverTime < start) || (end != 0 && serverTime >= end)) return ErrorCodes::SpinInvalidDate;
  // Holding exactly the price is enough: 5 held against 5 passes, 4 does not.
  if (heldAmount < spin->amount) return ErrorCodes::SpinNotEnoughResources;
  return 0;
}

void GachaSpinSystem::CallSpinErrorCallback(int32_t errorCode, const OnSpinError& spinErrorCallback) const {
  if (spinErrorCallback) spinErrorCallback(errorCode);
}

void GachaSpinSystem::LaunchSpin(const std::string& spinId, const std::string& variant,
                                 OnSpinSuccess spinSuccessCallback, OnSpinError spinErrorCallback) {
  // Without static data every id ends as SpinNotFound.
  const data::GachaSpinStaticModel* spin = _gameStaticModel ? _gameStaticModel(spinId) : nullptr;
  // With no clock the time is 0, so a spin whose start lies after the epoch is refused for its
  // date.
  const int64_t now = _serverTime ? _serverTime() : 0;
  // The spin is tested first because its resource name is read here, before CheckSpin has ruled
  // out null.
  const int32_t held = spin && _resources ? _resources(spin->resource) : 0;
  // Any non-zero code counts as a refusal, so the error codes used in CheckSpin must not be 0.
  if (const int32_t refused = CheckSpin(spin, now, held)) {
    if (spinErrorCallback) spinErrorCallback(refused);
    return;
  }
  std::shared_ptr<networking::CallSpinLaunch> call =
      _callFactory ? _callFactory->Create<networking::CallSpinLaunch>() : nullptr;
  // No factory or no call is reported with the same code as a failed call.
  if (!call) {
    if (spinErrorCallback) spinErrorCallback(ErrorCodes::ResultCallError);
    return;
  }
  call->Spin(spinId);
  call->Variant(variant);
  call->Call(
      [spinSuccessCallback](networking::CallBase& done) {
        // The cast relies on the reply handing back the very call created above, which is a
        // CallSpinLaunch.
        if (spinSuccessCallback) spinSuccessCallback(static_cast<networking::CallSpinLaunch&>(done).prizes);
      },
      // The server's own code is not passed on.
      [spinErrorCallback](networking::CallBase&) {
        if (spinErrorCallback) spinErrorCallback(ErrorCodes::ResultCallError);
      });
}

void DIGachaInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<GachaSpinSystem>().To<GachaSpinSystem>();
}

void RegisterGachaSpinComponents(engine::ComponentRegistry& registry) {
  registry.Register<DIGachaInstaller>("DIGachaInstaller");
}

}  // namespace zentaro::core
