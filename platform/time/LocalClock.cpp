#include "platform/time/LocalClock.h"

#include <atomic>
#include <ctime>
#include <fmt/format.h>

namespace engine {
namespace {

LocalDateTime FromTm(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::tm ToTm(const LocalDateTime& local) {
  std::tm t{};
  t.tm_year = local.year - 1900;
  t.tm_mon = local.month - 1;
  t.tm_mday = local.day;
  t.tm_hour = local.hour;
  t.tm_min = local.minute;
  t.tm_sec = local.second;
  t.tm_isdst = -1;
  return t;
}

std::atomic<int64_t> deviceClockAhead{0};

}  // namespace

WallTime DeviceNow() {
  return std::chrono::system_clock::now() + std::chrono::seconds(deviceClockAhead.load(std::memory_order_relaxed));
}

int64_t DeviceUnixSeconds() { return UnixSeconds(DeviceNow()); }

void AdvanceDeviceClock(std::chrono::seconds by) {
  if (by.count() > 0) deviceClockAhead.fetch_add(by.count(), std::memory_order_relaxed);
}

void SetDeviceClock(int64_t unixSeconds) {
  deviceClockAhead.store(unixSeconds - UnixSeconds(std::chrono::system_clock::now()), std::memory_order_relaxed);
}

int64_t DeviceClockAhead() { return deviceClockAhead.load(std::memory_order_relaxed); }

int64_t UnixSeconds(WallTime time) {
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
