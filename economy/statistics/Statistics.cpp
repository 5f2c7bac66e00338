/*
 * Keeps the live counters in three maps and exchanges them with the persistent record only in Load
 * and Save. In between, a write changes its map first and then tells the listener the value now
 * held, so nothing reaches the record until Save is called. The installers at the end bind these
 * classes to the interfaces their callers resolve.
 */
#include "economy/statistics/Statistics.h"

#include "economy/statistics/PeopleStatistics.h"
#include "economy/statistics/ServerStatistics.h"

#include <cmath>
#include <limits>

namespace zentaro::vexmoor::economy::statistics {

void StatisticsSystem::Initialize() {
  intValues.clear();
  doubleValues.clear();
  floatValues.clear();
  Load();
}

void StatisticsSystem::Dispose() {
  intValues.clear();
  doubleValues.clear();
  floatValues.clear();
}

void StatisticsSystem::Load() {
  const StatisticsSaveModel* record = persistentDataService ? persistentDataService->LoadStatisticsPersistenceData() : nullptr;
  intValues.clear();
  doubleValues.clear();
  floatValues.clear();
  // The maps are already empty here, so a missing record starts the counters afresh instead of
  // keeping the values of an earlier run.
  if (!record) return;
  intValues = record->intValues;
  doubleValues = record->doubleValues;
  floatValues = record->floatValues;
}

void StatisticsSystem::SetInt(const std::string& name, int32_t value) {
  intValues[name] = value;
  if (eventsListener) eventsListener->OnStatisticIntValueChanged(name, value);
}

void StatisticsSystem::SetDouble(const std::string& name, double value) {
  doubleValues[name] = value;
  if (eventsListener) eventsListener->OnStatisticDoubleValueChanged(name, value);
}

void StatisticsSystem::SetFloat(const std::string& name, float value) {
  floatValues[name] = value;
  if (eventsListener) eventsListener->OnStatisticFloatValueChanged(name, value);
}

void StatisticsSystem::AddInt(const std::string& name, int32_t value) {
  // Wraps like the 32-bit counter it is, without the undefined signed overflow.
  int32_t& held = intValues[name];
  // Holding 2147483647 and adding 1 gives -2147483648.
  held = static_cast<int32_t>(static_cast<uint32_t>(held) + static_cast<uint32_t>(value));
  // The listener gets the new total, not the amount added.
  if (eventsListener) eventsListener->OnStatisticIntValueChanged(name, held);
}

void StatisticsSystem::AddDouble(const std::string& name, double value) {
  // The index operator creates an unknown name at 0.0, so the first addition needs no separate
  // case.
  double& held = doubleValues[name];
  held += value;
  if (eventsListener) eventsListener->OnStatisticDoubleValueChanged(name, held);
}

void StatisticsSystem::AddFloat(const std::string& name, float value) {
  float& held = floatValues[name];
  held += value;
  if (eventsListener) eventsListener->OnStatisticFloatValueChanged(name, held);
}

void StatisticsSystem::Save() {
  if (!persistentDataService) return;
  // The record is built whole from the three maps, so saving replaces what was stored before, not
  // just the counters that changed.
  StatisticsSaveModel record;
  record.intValues = intValues;
  record.doubleValues = doubleValues;
  record.floatValues = floatValues;
  persistentDataService->SaveStatisticsPersistentData(record);
}

// The range is checked before the cast because converting a double that does not fit is undefined.
// 12.9 gives 12, -3.7 gives -3, 5e9 gives 2147483647, and NaN or an infinity gives 0.
int32_t StatisticsUseCases::Truncate(double value) {
  if (!std::isfinite(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

void VexmoorStatisticsModuleInstaller::InstallBindings(engine::DiContainer& container) {
  // The class is bound beside its interface because Record and SetRecord exist only on the class.
  container.Bind<StatisticsPersistentDataService, Secundary::IStatisticsPersistentDataService>()
      .To<StatisticsPersistentDataService>();
  container.Bind<IStatisticsSystem>().To<StatisticsSystem>();
  container.Bind<IVexmoorStatisticsSystem>().To<VexmoorStatisticsSystem>();
  container.Bind<IStatisticsEventsListener>().To<VexmoorStatisticsEventsListener>();
  container.Bind<people::Secondary::IPeopleStatistics>().To<PeopleStatisticsService>();
  container.Install<DIStatisticsSystemInstaller>();
  container
      .Bind<StatisticsUseCases, IVipsStatisticsService, IImprovementsStatisticsService,
            IInvestigationsStatisticsService, IZonesStatisticsService>()
      .To<StatisticsUseCases>();
}

void DIStatisticsSystemInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ServerStatisticsSystem, IStatisticsProvider>().To<ServerStatisticsSystem>();
}

void GameStatisticsServiceInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::IGameStatisticsService>().To<GameStatisticsService>();
}

}  // namespace zentaro::vexmoor::economy::statistics
