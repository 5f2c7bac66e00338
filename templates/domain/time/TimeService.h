#pragma once
// The template's game clock: a day of 24 game hours that runs faster than real time, read and
// written as unified time (hours * 100 + minutes), with day, hour and minute events, scheduled
// scene elements switched on inside their windows, the "_CyclePosition" shader value for the
// position within the day, and clock texts in 24-hour or AM/PM form by the player's country.
// The bureau binds its own clock (VexmoorTimeService), which answers 0; games that keep a game
// day bind this one. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "game/root/DynamicIds.h"
#include "platform/scene/Object.h"

namespace zentaro::core::networking {
class ICallGeoIp;
}

namespace zentaro::time {

using vexmoor::game::ITimeScheduled;
using vexmoor::game::ITimeService;
using vexmoor::game::TimeSchedule;

namespace Secondary {
class ITimeEventsListener {
 public:
  virtual ~ITimeEventsListener() = default;
  virtual void OnGameMinuteElapsed(int unifiedTime) = 0;
  virtual void OnGameHourElapsed(int unifiedTime) = 0;
  virtual void OnGameDayElapsed(int unifiedTime) = 0;
};

class IServerTimeService {
 public:
  virtual ~IServerTimeService() = default;
  virtual int ServerTimeStamp() const = 0;
};
}  // namespace Secondary

class TimeService : public ITimeService {
 public:
  static constexpr int UNIFIED_MINUTE = 1;
  static constexpr int UNIFIED_HOUR = 100;
  static constexpr int UNIFIED_DAY = 2400;
  static constexpr int SECONDS_IN_DAY = 86400;
  static constexpr int SECONDS_IN_HOUR = 3600;
  static constexpr int SECONDS_IN_MINUTE = 60;
  static constexpr int MINUTES_IN_HOUR = 60;
  static constexpr const char* kCyclePosition = "_CyclePosition";

  struct Settings {
    int realSecondsForGameHour = 15;
    int sunriseUnifiedTime = 600;
    int midnightUnifiedTime = 0;
    std::vector<std::string> countryCodesWithAMPMFormat;
    bool Is24HoursFormatCountry(const std::string& countryCode) const;
  };

  TimeService() = default;
  // Any collaborator may be missing: no server clock reads 0, no listener hears nothing, no
  // geo lookup shows the 24-hour form.
  void InjectDependencies(Settings settings, Secondary::IServerTimeService* serverTime,
                          Secondary::ITimeEventsListener* listener, core::networking::ICallGeoIp* geoIp);

  int RealTime() const override;
  int GameTime() const override { return ConvertToUnifiedTime(Hour, Minutes); }
  void Tick(float deltaTime) override;
  void SetGameTime(int unifiedTime) override;
  void AdvanceGameTime(int gameMinutes) override;
  std::string ToReadableGameTime(int gameTime) const override;
  void Register(ITimeScheduled* element) override;
  void Unregister(ITimeScheduled* element) override;
  int ConvertFromRealDurationToUnifiedDuration(float realDurationInSeconds) const override;
  float ConvertUnifiedDurationToRealSeconds(int unifiedDuration) const override;
  void ConvertFromRealDurationToSeparateUnits(float realSeconds, int& days, int& hours, int& minutes) const;

  static int ConvertToUnifiedTime(int hour, int minute) { return (hour * UNIFIED_HOUR + minute) % UNIFIED_DAY; }
  static int ConvertToUnifiedDuration(int hour, int minute) { return hour * UNIFIED_HOUR + minute; }
  static void ConvertFromUnifiedTime(int singleTime, int& hour, int& minute);
  static void ConvertFromUnifiedDurationToSeparateUnits(int unifiedDuration, int& hours, int& minutes) {
    ConvertFromUnifiedTime(unifiedDuration, hours, minutes);
  }
  static std::string ToReadable24HoursFormat(int hour, int minutes);
  static std::string ToReadable24HoursFormat(int unifiedTime);
  // 12 for hour 0, the hour less 12 past noon; without minutes when they are -1.
  static std::string HourToAMPM(int hour, int minutes);
  static std::string ToReadableAMPMFormat(int unifiedTime);
  static int ConvertToDays(int seconds) { return seconds / SECONDS_IN_DAY; }
  // From one time of day to the next occurrence of the other.
  static int CalculateDuration(int fromUnifiedTime, int toUnifiedTime);
  static int AddUnifiedDurationToTime(int unifiedTime, int unifiedDuration);
  static int AddDurationToDuration(int durationA, int durationB);
  // 0 when durationA is the shorter.
  static int SubstractDurationToDuration(int durationA, int durationB);

  bool HasGameMinuteElapsed = false;
  bool HasGameHourElapsed = false;
  bool HasGameDayElapsed = false;
  int Day = 0;
  int Hour = 0;
  int Minutes = 0;

  const Settings& GetSettings() const { return settings; }
  float RealTimeToGameTimeFactor() const { return realTimeToGameTimeFactor; }

 private:
  struct Entry {
    ITimeScheduled* element;
    // Set for a scene element, so one destroyed since it registered is dropped.
    engine::WeakRef<engine::Object> sceneObject;
    bool isSceneObject;
  };

  void RefreshTimeCounters();
  void CheckTimeScheduledElements();
  static bool IsInsideScheduledTime(const ITimeScheduled* element, int unifiedTime);

  std::vector<Entry> timeScheduledElements;
  Settings settings;
  Secondary::IServerTimeService* serverTime = nullptr;
  Secondary::ITimeEventsListener* listener = nullptr;
  core::networking::ICallGeoIp* geoIp = nullptr;
  float realTimeToGameTimeFactor = 240.0f;
  int previousDay = 0;
  int previousHour = 0;
  int previousMinutes = 0;
  double daySecondsElapsed = 0.0;
};

}  // namespace zentaro::time
