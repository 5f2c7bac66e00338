/*
 * Turns a remaining time into a gem price by interpolating between configured points, and binds
 * the system and its settings. The system copies the settings when it is built, so they must be
 * bound before that: without them its lists are empty and prices come out as 0 with an error
 * logged.
 */
#include "economy/timetogems/TimeToGems.h"

#include <cmath>

#include "game/root/GameInstallers.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::timetogems {

TimeToGemsSystem::TimeToGemsSystem(engine::Injector& injector) {
  if (const auto* bound = injector.TryResolve<Settings>()) settings = *bound;
}

int TimeToGemsSystem::GetGemsCost(float time) {
  const auto& seconds = settings.secondsIntervals;
  const auto& gems = settings.gemsPerSecondsIntervals;
  // The shorter list decides, so an entry without a partner is ignored.
  const size_t count = std::min(seconds.size(), gems.size());
  if (count == 0) {
    engine::Log::Error("#TimeToGems# No price points are set");
    return 0;
  }
  size_t lower = 0, upper = count - 1;
  for (size_t i = count; i-- > 0;)
    if (static_cast<float>(seconds[i]) <= time) {
      lower = i;
      break;
    }
  for (size_t i = 0; i < count; ++i)
    if (static_cast<float>(seconds[i]) >= time) {
      upper = i;
      break;
    }
  const float ls = static_cast<float>(seconds[lower]), lg = static_cast<float>(gems[lower]);
  const float us = static_cast<float>(seconds[upper]), ug = static_cast<float>(gems[upper]);
  const float ds = us - ls, dg = ug - lg;
  float price = lg;
  // Both searches meet in one point on an exact hit or outside the curve; the slope would then
  // divide by zero, so that point's gems stand.
  if (ds * ds + dg * dg >= 9.9999994e-11f) {
    const float slope = (ug - lg) / (us - ls);
    // With points (60, 1) and (300, 5), a time of 120 gives 1 + 60 * 4 / 240 = 2.
    price = lg + (time - ls) * slope;
  }
  // Halves go to the even neighbour.
  return static_cast<int>(std::nearbyint(static_cast<double>(price)));
}

void TimeToGemsDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ITimeToGemsSystem, zones::Secondary::ITimeToGemsSystem>().To<TimeToGemsSystem>();
}

void TimeToGemsModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<TimeToGemsDomainInstaller>();
}

void TimeToGemsSettingsInstaller::InstallBindings(engine::DiContainer& container) {
  // Binds the address of the component's own field, so the component must stay alive while the
  // binding is in use.
  container.Bind<TimeToGemsSystem::Settings>().FromInstance(&settings);
}

void RegisterTimeToGems(engine::ComponentRegistry& registry) {
  game::ModuleInstallers::Global().Register("TimeToGemsModuleInstaller",
                                            [] { return std::make_unique<TimeToGemsModuleInstaller>(); });
  registry.Register<TimeToGemsSettingsInstaller>(
      "TimeToGemsSettingsInstaller", [](TimeToGemsSettingsInstaller& c, const engine::FieldReader& f) {
        f.Read("secondsIntervals", c.settings.secondsIntervals);
        f.Read("gemsPerSecondsIntervals", c.settings.gemsPerSecondsIntervals);
      });
}

}  // namespace zentaro::vexmoor::timetogems
