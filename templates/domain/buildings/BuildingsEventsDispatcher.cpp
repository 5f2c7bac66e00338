/*
 * Compares the construction flag of each runtime building with the one remembered from the
 * previous check and reports the differences on the bus. Initialize takes the baseline, Tick paces
 * the checks, and CheckForEvents compares first and stores the new flags last. Tick does nothing
 * until both Initialize and Enable have run.
 */
#include "templates/domain/buildings/BuildingsEventsDispatcher.h"

#include "rules/records/ErrorCodes.h"
#include "templates/domain/buildings/BuildingSystem.h"

namespace zentaro::core::game::base::events {

BuildingsEventsDispatcher::BuildingsEventsDispatcher(engine::Injector& injector)
    : BuildingsEventsDispatcher(injector.Resolve<IWarehouse<data::Building>>(),
                                injector.TryResolve<IMessageBusGlobalSubscriber>(),
                                injector.Resolve<core::BuildingSystem>()) {}

void BuildingsEventsDispatcher::Initialize() {
  if (_isInitialized) return;
  _timeElapsed = 0;
  _isInitialized = true;
  _buildingsStateHistory.clear();
  if (!_buildingsWarehouse) return;
  // What stands at start is never announced as new.
  for (const auto& building : _buildingsWarehouse->All())
    if (building) _buildingsStateHistory[building->Id()] = BuildingStateNode{{}, building->IsBuilding()};
}

void BuildingsEventsDispatcher::Tick(float deltaTime) {
  if (!_isEnabled || !_isInitialized) return;
  // The tick that runs a check does not add its own delta: with a cycle of 1.0 and deltas of 0.25,
  // four ticks reach 1.0 and the fifth checks.
  if (_timeElapsed >= checkCycle) {
    _timeElapsed = 0;
    CheckForEvents();
  } else {
    _timeElapsed += deltaTime;
  }
}

void BuildingsEventsDispatcher::CheckForEvents() {
  if (!_buildingsWarehouse) return;
  const auto buildings = _buildingsWarehouse->All();
  for (const auto& building : buildings) {
    if (!building) continue;
    const auto node = _buildingsStateHistory.find(building->Id());
    if (node == _buildingsStateHistory.end()) {
      if (_messageBus) _messageBus->Notify(BuildingCreatedEvent(building));
      continue;  // first seen in this check: no finished test yet
    }
    if (node->second.isBuilding && !building->IsBuilding()) {
      if (_messageBus) _messageBus->Notify(BuildingFinishedEvent(building));
      continue;
    }
    if (!building->IsBuilding() || !_buildingSystem) continue;
    // After a refused finish, a building that still reports construction is tried again at the
    // next check.
    if (_buildingSystem->CalculateBuildRemainingTime(building->Id(), building->Level()) > 0) continue;
    // Announced only when the finish went through.
    if (_buildingSystem->FinishBuild(building->Id(), true) == ErrorCodes::BuildingsNone && _messageBus)
      _messageBus->Notify(BuildingFinishedEvent(building));
  }
  // Kept apart from the loop above so its comparisons see the old flags. The state is read afresh,
  // so a building finished just now is stored as it stands and not announced twice.
  for (const auto& building : buildings)
    if (building) _buildingsStateHistory[building->Id()].isBuilding = building->IsBuilding();
}

}  // namespace zentaro::core::game::base::events
