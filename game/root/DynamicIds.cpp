/*
 * Builds run-time ids from a running counter and a timestamp taken from the server clock or,
 * without one, the device, and binds the services behind them.
 */
#include "game/root/DynamicIds.h"

#include "platform/time/LocalClock.h"

namespace zentaro::vexmoor::game {

int64_t TimestampService::GetTimestamp() {
  if (_serverTimeController) return _serverTimeController->GetServerTimestamp();
  return engine::DeviceUnixSeconds();
}

std::string DynamicIdsSystem::GetDynamicId() {
  std::string timestamp = std::to_string(_timestampService.GetTimestamp());
  std::string id;
  // The timestamp is read once and only the counter moves: if "0_1700000000" is registered, the
  // next try is "1_1700000000". The counter is not reset between calls.
  do {
    id = std::to_string(_counter) + "_" + timestamp;
    ++_counter;
  } while (_registered.count(id) > 0);
  _registered.insert(id);
  return id;
}

void DynamicIdsDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IDynamicIdsSystem>().To<DynamicIdsSystem>();
}

void DynamicIdsServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ITimestampService>().To<TimestampService>();
}

void DynamicIdsModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<DynamicIdsDomainInstaller>();
  container.Install<DynamicIdsServicesInstaller>();
  container.Install<DynamicIdsUseCasesInstaller>();
}

void VexmoorTimeDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ITimeService>().To<VexmoorTimeService>();
}

}  // namespace zentaro::vexmoor::game
