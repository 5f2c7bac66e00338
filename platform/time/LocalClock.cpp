/*
 * Provides the device's wall clock and converts its times to and from calendar fields. The clock
 * has two modes: it follows the system clock plus an offset in seconds, or, once stepped, reads a
 * counter in microseconds that moves only when told to. The stepped flag picks which of the two
 * process-wide values is read, and nothing here switches it back. The local clocks go through
 * whole Unix seconds and the C calendar functions, so fractions of a second are dropped.
 */
#include "platform/time/LocalClock.h"

#include <atomic>
#include <ctime>
#include <fmt/format.h>

namespace engine {
namespace {

LocalDateTime FromTm(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
std::tm ToTm(const LocalDateTime& local) {
  std::tm t{};
  t.tm_year = local.year - 1900;
  t.tm_mon = local.month - 1;
  t.tm_mday = local.day;
  t.tm_hour = local.hour;
  t.tm_min = local.minute;
  t.tm_sec = local.second;
  // Lets mktime decide whether daylight saving applies at that local time.
  t.tm_isdst = -1;
  return t;
}

std::atomic<int64_t> deviceClockAhead{0};
// The stepped clock's reading, in microseconds since the epoch.
std::atomic<bool> stepped{false};
std::atomic<int64_t> steppedMicros{0};

int64_t SystemMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

WallTime DeviceNow() {
  if (stepped.load(std::memory_order_acquire))
    return WallTime(std::chrono::duration_cast<WallTime::duration>(
        std::chrono::microseconds(steppedMicros.load(std::memory_order_relaxed))));
  return std::chrono::system_clock::now() + std::chrono::seconds(deviceClockAhead.load(std::memory_order_relaxed));
}

int64_t DeviceUnixSeconds() { return UnixSeconds(DeviceNow()); }

// Moves both values, so the caller need not know the mode. Before stepping starts, the change to
// the counter has no effect, because StepDeviceClockWithFrames overwrites it.
void AdvanceDeviceClock(std::chrono::seconds by) {
  if (by.count() <= 0) return;
  deviceClockAhead.fetch_add(by.count(), std::memory_order_relaxed);
  steppedMicros.fetch_add(std::chrono::duration_cast<std::chrono::microseconds>(by).count(), std::memory_order_relaxed);
}

void SetDeviceClock(int64_t unixSeconds) {
  deviceClockAhead.store(unixSeconds - UnixSeconds(std::chrono::system_clock::now()), std::memory_order_relaxed);
  steppedMicros.store(unixSeconds * 1'000'000, std::memory_order_relaxed);
}

// In stepped mode this changes by itself as the system clock runs on, and is cut to whole seconds.
int64_t DeviceClockAhead() {
  if (stepped.load(std::memory_order_acquire))
    return (steppedMicros.load(std::memory_order_relaxed) - SystemMicros()) / 1'000'000;
  return deviceClockAhead.load(std::memory_order_relaxed);
}

void StepDeviceClockWithFrames() {
  // A second call must not seed the counter again, or the frames stepped so far would be lost.
  if (stepped.load(std::memory_order_acquire)) return;
  steppedMicros.store(SystemMicros() + deviceClockAhead.load(std::memory_order_relaxed) * 1'000'000,
                      std::memory_order_relaxed);
  // Stored last with release order, so a reader that sees the flag set also sees the seeded
  // counter.
  stepped.store(true, std::memory_order_release);
}

bool DeviceClockStepsWithFrames() { return stepped.load(std::memory_order_acquire); }

void StepDeviceClock(std::chrono::microseconds frame) {
  if (frame.count() > 0 && stepped.load(std::memory_order_acquire))
    steppedMicros.fetch_add(frame.count(), std::memory_order_relaxed);
}

int64_t UnixSeconds(WallTime time) {
  // The cast cuts toward zero, so half a second before the epoch gives 0, not -1.
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

WallTime FromUnixSeconds(int64_t seconds) { return WallTime(std::chrono::seconds(seconds)); }

LocalDateTime SystemLocalClock::ToLocal(WallTime time) const {
  const std::time_t t = static_cast<std::time_t>(UnixSeconds(time));
  std::tm local{};
  localtime_r(&t, &local);
  return FromTm(local);
}

WallTime SystemLocalClock::FromLocal(const LocalDateTime& local) const {
  std::tm t = ToTm(local);
  return FromUnixSeconds(static_cast<int64_t>(std::mktime(&t)));
}

LocalDateTime FixedOffsetLocalClock::ToLocal(WallTime time) const {
  // Shifting first and then splitting as UTC yields local fields: with an offset of 3600, 08:00
  // UTC reads 09:00. FromLocal subtracts the same offset.
  const std::time_t t = static_cast<std::time_t>(UnixSeconds(time) + offset_);
  std::tm utc{};
  gmtime_r(&t, &utc);
  return FromTm(utc);
}

WallTime FixedOffsetLocalClock::FromLocal(const LocalDateTime& local) const {
  std::tm t = ToTm(local);
  t.tm_isdst = 0;
  return FromUnixSeconds(static_cast<int64_t>(timegm(&t)) - offset_);
}

std::string LongDateTimeText(const LocalDateTime& l) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", l.year, l.month, l.day, l.hour, l.minute, l.second);
}

}  // namespace engine
