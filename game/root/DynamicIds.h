#pragma once
// Run-time ids of records made during play (clues, case scenes): a counter and the server
// timestamp joined by "_", and the game's time service, which keeps no game clock.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"

namespace zentaro::vexmoor::game {

namespace Secondary {
// The server clock (Unix seconds), bound by the server module.
class IServerClock {
 public:
  virtual ~IServerClock() = default;
  virtual int64_t GetServerTimestamp() const = 0;
};
}  // namespace Secondary

class ITimestampService {
 public:
  virtual ~ITimestampService() = default;
  virtual int64_t GetTimestamp() = 0;
};

// The server clock's timestamp; the phone's UTC clock while no server clock is bound.
class TimestampService final : public ITimestampService {
 public:
  explicit TimestampService(const Secondary::IServerClock* serverTimeController)
      : _serverTimeController(serverTimeController) {}
  explicit TimestampService(engine::Injector& injector)
      : TimestampService(injector.TryResolve<Secondary::IServerClock>()) {}
  int64_t GetTimestamp() override;

 private:
  const Secondary::IServerClock* _serverTimeController;
};

class IDynamicIdsSystem {
 public:
  virtual ~IDynamicIdsSystem() = default;
  virtual std::string GetDynamicId() = 0;
  // Ids that exist already (loaded from the save) are never handed out again.
  virtual void RegisterId(const std::string& id) = 0;
};

class DynamicIdsSystem final : public IDynamicIdsSystem {
 public:
  static constexpr const char* ID_FORMAT = "{0}_{1}";

  explicit DynamicIdsSystem(ITimestampService& timestampService) : _timestampService(timestampService) {}
  explicit DynamicIdsSystem(engine::Injector& injector) : DynamicIdsSystem(*injector.Resolve<ITimestampService>()) {}

  // "<counter>_<timestamp>"; an id already registered is skipped, so a restart within the
  // same server second does not repeat one loaded from the save.
  std::string GetDynamicId() override;
  void RegisterId(const std::string& id) override { _registered.insert(id); }

 private:
  ITimestampService& _timestampService;
  int _counter = 0;
  std::set<std::string> _registered;
};

// One window of the game day in unified time (hours * 100 + minutes). A window never runs
// past midnight; one across it is given as two.
struct TimeSchedule {
  int32_t startTime = 0;
  int32_t finishTime = 0;
  bool ValidateFinishTime(int32_t finish) const { return startTime < finish; }
};

// A scene element that follows the game clock, switched on inside its windows and off outside
// them; its holder initialises it before registering it and disposes it after unregistering it.
class ITimeScheduled {
 public:
  virtual ~ITimeScheduled() = default;
  virtual const std::vector<TimeSchedule>& Schedule() const = 0;
  // The element keeps this itself, from the start and finish calls it was given.
  virtual bool IsOnSchedule() const = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void OnTimeScheduleStart(int unifiedTime) = 0;
  virtual void OnTimeScheduleFinish(int unifiedTime) = 0;
};

class ITimeService {
 public:
  virtual ~ITimeService() = default;
  virtual int RealTime() const = 0;
  virtual int GameTime() const = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual void SetGameTime(int unifiedTime) = 0;
  virtual void AdvanceGameTime(int gameMinutes) = 0;
  virtual std::string ToReadableGameTime(int gameTime) const = 0;
  virtual void Register(ITimeScheduled* element) = 0;
  virtual void Unregister(ITimeScheduled* element) = 0;
  virtual int ConvertFromRealDurationToUnifiedDuration(float realDurationInSeconds) const = 0;
  virtual float ConvertUnifiedDurationToRealSeconds(int unifiedDuration) const = 0;
};

// The game keeps no game clock: everything answers zero and registrations are ignored.
class VexmoorTimeService final : public ITimeService {
 public:
  int RealTime() const override { return 0; }
  int GameTime() const override { return 0; }
  void Tick(float) override {}
  void SetGameTime(int) override {}
  void AdvanceGameTime(int) override {}
  std::string ToReadableGameTime(int) const override { return {}; }
  void Register(ITimeScheduled*) override {}
  void Unregister(ITimeScheduled*) override {}
  int ConvertFromRealDurationToUnifiedDuration(float) const override { return 0; }
  float ConvertUnifiedDurationToRealSeconds(int) const override { return 0.0f; }
};

class DynamicIdsDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class DynamicIdsServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class DynamicIdsUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
class DynamicIdsModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class VexmoorTimeDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class VexmoorTimeModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override { container.Install<VexmoorTimeDomainInstaller>(); }
};

}  // namespace zentaro::vexmoor::game
