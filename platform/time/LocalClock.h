#pragma once
// The wall clock and the device's local time, for what is shown to the player at a time of day
// (reminders). Tests use a clock of their own with a fixed offset from UTC.
#include <chrono>
#include <string>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

// The device's wall clock: the system clock, plus whatever a session player moved it ahead by
// to stand for time its player spent away (a phone's clock runs on while the game waits in the
// background; a headless run's frames run far ahead of the wall clock). Every reader of the
// wall clock that a game's time away depends on (the server clock, the embedded server, the
// reminders) reads this one.
WallTime DeviceNow();
int64_t DeviceUnixSeconds();
// Moves it on; never back.
void AdvanceDeviceClock(std::chrono::seconds by);
// Sets it to read that time now: once, at a run's start, before anything has read it.
void SetDeviceClock(int64_t unixSeconds);
// How far it reads ahead of the system clock (behind: below 0).
int64_t DeviceClockAhead();
// A run that must give the same game for the same choices (the session player's) steps the
// device clock with its frames from where it reads now, instead of letting it follow the system
// clock, whose pace against the frames is the machine's.
void StepDeviceClockWithFrames();
bool DeviceClockStepsWithFrames();
// Moves a stepped device clock on by a frame's time; nothing otherwise.
void StepDeviceClock(std::chrono::microseconds frame);

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class ILocalClock {
 public:
  virtual ~ILocalClock() = default;
  virtual WallTime Now() const = 0;
  virtual LocalDateTime ToLocal(WallTime time) const = 0;
  // Fields out of their range carry over (day 32 is the next month's first).
  virtual WallTime FromLocal(const LocalDateTime& local) const = 0;
};

// The system clock under the device's time zone.
class SystemLocalClock final : public ILocalClock {
 public:
  WallTime Now() const override { return DeviceNow(); }
  LocalDateTime ToLocal(WallTime time) const override;
  WallTime FromLocal(const LocalDateTime& local) const override;
};

// A settable clock whose local time is UTC plus a fixed offset; for tests.
class FixedOffsetLocalClock final : public ILocalClock {
 public:
  explicit FixedOffsetLocalClock(WallTime now = {}, int offsetSeconds = 0) : now_(now), offset_(offsetSeconds) {}
  WallTime Now() const override { return now_; }
  void Set(WallTime now) { now_ = now; }
  LocalDateTime ToLocal(WallTime time) const override;
  WallTime FromLocal(const LocalDateTime& local) const override;

 private:
  WallTime now_;
  int offset_;
};

// "2026-03-06 08:20:00".
std::string LongDateTimeText(const LocalDateTime& local);
// Unix seconds of a time, and back.
int64_t UnixSeconds(WallTime time);
WallTime FromUnixSeconds(int64_t seconds);

}  // namespace engine
