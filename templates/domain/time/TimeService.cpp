/*
 * Keeps one running count of game seconds and derives day, hour and minute from it on every tick.
 * Tick first saves the old counters, then adds the scaled real time; RefreshTimeCounters compares
 * new with old, updates the scheduled elements and then tells the listener. Setting the time only
 * changes the count, so its effects appear with the next tick. The duration helpers work on hours
 * * 100 + minutes, where plain addition or subtraction goes wrong at the hour, so they carry or
 * borrow at 60 minutes themselves.
 */
#include "templates/domain/time/TimeService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/RenderState.h"
#include "server/login/Login.h"

namespace zentaro::time {

namespace {
// Pads to at least two digits and cuts nothing off: 5 gives "05", 120 gives "120".
std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}
// Floor division, so a negative value still splits into whole hours and minutes below it.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

// The list names the exceptions, so a code that isn't on it counts as a 24-hour country.
bool TimeService::Settings::Is24HoursFormatCountry(const std::string& countryCode) const {
  return std::find(countryCodesWithAMPMFormat.begin(), countryCodesWithAMPMFormat.end(), countryCode) ==
         countryCodesWithAMPMFormat.end();
}

// Keeps the collaborators as plain pointers, so they must outlive the clock or be replaced by
// another call. The elapsed game time isn't reset.
void TimeService::InjectDependencies(Settings newSettings, Secondary::IServerTimeService* newServerTime,
                                     Secondary::ITimeEventsListener* newListener,
                                     core::networking::ICallGeoIp* newGeoIp) {
  settings = std::move(newSettings);
  serverTime = newServerTime;
  listener = newListener;
  geoIp = newGeoIp;
  // A game hour of no real seconds would make the clock infinitely fast.
  const int secondsPerHour = std::max(1, settings.realSecondsForGameHour);
  // With 15 real seconds to the game hour this is 3600 / 15 = 240 game seconds per real second.
  realTimeToGameTimeFactor = static_cast<float>(SECONDS_IN_HOUR) / static_cast<float>(secondsPerHour);
}

int TimeService::RealTime() const { return serverTime ? serverTime->ServerTimeStamp() : 0; }

// Takes real seconds. At a factor of 240, a deltaTime of 0.25 moves the clock by 60 game seconds,
// one game minute. The old counters have to be saved before the refresh, which finds changes by
// comparing against them.
void TimeService::Tick(float deltaTime) {
  previousDay = Day;
  previousHour = Hour;
  previousMinutes = Minutes;
  daySecondsElapsed += static_cast<double>(realTimeToGameTimeFactor) * deltaTime;
  RefreshTimeCounters();
  const double secondsOfDay = std::fmod(daySecondsElapsed, static_cast<double>(SECONDS_IN_DAY));
  // Cut to whole game seconds: noon is 43200 / 86400 = 0.5, and the value drops back to 0 at
  // midnight.
  const float position = static_cast<float>(std::floor(secondsOfDay)) / static_cast<float>(SECONDS_IN_DAY);
  engine::ShaderGlobals::Instance().SetFloat(kCyclePosition, std::clamp(position, 0.0f, 1.0f));
}

void TimeService::RefreshTimeCounters() {
  Day = static_cast<int>(std::floor(daySecondsElapsed / SECONDS_IN_DAY));
  const double inDay = daySecondsElapsed - static_cast<double>(Day) * SECONDS_IN_DAY;
  Hour = static_cast<int>(std::floor(inDay / SECONDS_IN_HOUR));
  Minutes = static_cast<int>(std::floor((inDay - static_cast<double>(Hour) * SECONDS_IN_HOUR) / SECONDS_IN_MINUTE));
  // The flags compare counter values, not the time passed: a step over several hours raises one
  // hour event, carrying the time reached.
  HasGameDayElapsed = Day != previousDay;
  HasGameHourElapsed = Hour != previousHour;
  HasGameMinuteElapsed = Minutes != previousMinutes;
  // Elements are switched before the listener hears of the change, so its handlers find them
  // already in their new state.
  if (HasGameDayElapsed || HasGameHourElapsed || HasGameMinuteElapsed) CheckTimeScheduledElements();
  if (!listener) return;
  if (HasGameDayElapsed) listener->OnGameDayElapsed(GameTime());
  if (HasGameHourElapsed) listener->OnGameHourElapsed(GameTime());
  if (HasGameMinuteElapsed) listener->OnGameMinuteElapsed(GameTime());
}

// 1430 becomes 14 * 3600 + 30 * 60 = 52200 seconds, counted from day 0, so days already played are
// dropped. Day, Hour and Minutes keep their old values until the next Tick, which then reports the
// differences.
void TimeService::SetGameTime(int unifiedTime) {
  int hour = 0, minute = 0;
  ConvertFromUnifiedTime(unifiedTime, hour, minute);
  daySecondsElapsed = static_cast<double>(hour) * SECONDS_IN_HOUR + static_cast<double>(minute) * SECONDS_IN_MINUTE;
}

// Turns game minutes into the real seconds that Tick scales back up: 30 minutes at a factor of 240
// are 7.5 seconds. It is a single step, so a schedule window that lies wholly inside it is never
// entered.
void TimeService::AdvanceGameTime(int gameMinutes) {
  Tick(static_cast<float>(gameMinutes) * SECONDS_IN_MINUTE / realTimeToGameTimeFactor);
}

std::string TimeService::ToReadableGameTime(int gameTime) const {
  int hour = 0, minute = 0;
  ConvertFromUnifiedTime(gameTime, hour, minute);
  const std::string country = geoIp ? geoIp->geoData().geoplugin_countryCode : std::string();
  if (!settings.Is24HoursFormatCountry(country)) return HourToAMPM(hour, minute);
  return ToReadable24HoursFormat(hour, minute);
}

// Null and repeated elements are ignored. A scene element is also held by weak reference; any
// other kind can't be checked for destruction and must be unregistered before it dies.
void TimeService::Register(ITimeScheduled* element) {
  if (!element) return;
  for (const Entry& entry : timeScheduledElements)
    if (entry.element == element) return;
  auto* object = dynamic_cast<engine::Object*>(element);
  timeScheduledElements.push_back(Entry{element, engine::WeakRef<engine::Object>(object), object != nullptr});
}

// Compares pointers without touching the element, so it also works for one already destroyed. An
// element on schedule gets no finish call.
void TimeService::Unregister(ITimeScheduled* element) {
  std::erase_if(timeScheduledElements, [element](const Entry& entry) { return entry.element == element; });
}

void TimeService::CheckTimeScheduledElements() {
  const int t = GameTime();
  // An element's start or finish may register or unregister elements; walk a copy.
  const std::vector<Entry> snapshot = timeScheduledElements;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    // Looks in the live list, because an earlier callback in this walk may have removed this
    // element, and perhaps destroyed it. Elements added during the walk wait for the next check.
    const bool registered = std::any_of(timeScheduledElements.begin(), timeScheduledElements.end(),
                                        [&](const Entry& entry) { return entry.element == it->element; });
    if (!registered) continue;
    // Must come before any call on the element, as its scene object may be gone.
    if (!it->element || (it->isSceneObject && !it->sceneObject.Alive())) {
      Unregister(it->element);
      continue;
    }
    // The element's own IsOnSchedule is the only memory of its state. It must turn true on start
    // and false on finish, or the same call is repeated at the next check.
    const bool inside = IsInsideScheduledTime(it->element, t);
    if (inside && !it->element->IsOnSchedule()) {
      it->element->OnTimeScheduleStart(t);
    } else if (!inside && it->element->IsOnSchedule()) {
      it->element->OnTimeScheduleFinish(t);
    }
  }
}

bool TimeService::IsInsideScheduledTime(const ITimeScheduled* element, int unifiedTime) {
  if (!element) return false;
  // Both ends are excluded: a window from 600 to 1800 holds 601 to 1759.
  for (const TimeSchedule& window : element->Schedule())
    if (window.startTime < unifiedTime && unifiedTime < window.finishTime) return true;
  return false;
}

// Drops the unfinished minute. At a factor of 240, 400 real seconds are 96000 game seconds: 1 day,
// 2 hours and 40 minutes, so 2400 + 200 + 40 = 2640.
int TimeService::ConvertFromRealDurationToUnifiedDuration(float realDurationInSeconds) const {
  const double g = static_cast<double>(realTimeToGameTimeFactor) * realDurationInSeconds;
  const double days = std::floor(g / SECONDS_IN_DAY);
  const double r = g - days * SECONDS_IN_DAY;
  const double hours = std::floor(r / SECONDS_IN_HOUR);
  const double minutes = std::floor((r - hours * SECONDS_IN_HOUR) / SECONDS_IN_MINUTE);
  return static_cast<int>(days * UNIFIED_DAY + hours * UNIFIED_HOUR + minutes);
}

void TimeService::ConvertFromRealDurationToSeparateUnits(float realSeconds, int& days, int& hours,
                                                         int& minutes) const {
  const int u = ConvertFromRealDurationToUnifiedDuration(realSeconds);
  days = FloorDiv(u, UNIFIED_DAY);
  hours = (u - days * UNIFIED_DAY) / UNIFIED_HOUR;
  minutes = u - hours * UNIFIED_HOUR - days * UNIFIED_DAY;
}

// Whole hours and leftover minutes are scaled apart, since a unified hour counts 100 but lasts 60
// minutes: 130 at 15 seconds per hour is 15 + 30 / 60 * 15 = 22.5.
float TimeService::ConvertUnifiedDurationToRealSeconds(int unifiedDuration) const {
  const int hours = FloorDiv(unifiedDuration, UNIFIED_HOUR);
  const int perHour = settings.realSecondsForGameHour;
  return static_cast<float>(hours * perHour) +
         static_cast<float>(unifiedDuration - hours * UNIFIED_HOUR) / MINUTES_IN_HOUR * static_cast<float>(perHour);
}

// The hour isn't wrapped at 24, which lets durations use this too: 2530 gives 25 and 30.
void TimeService::ConvertFromUnifiedTime(int singleTime, int& hour, int& minute) {
  hour = FloorDiv(singleTime, UNIFIED_HOUR);
  minute = singleTime - hour * UNIFIED_HOUR;
}

std::string TimeService::ToReadable24HoursFormat(int hour, int minutes) {
  return TwoDigits(hour) + ":" + TwoDigits(minutes);
}

std::string TimeService::ToReadable24HoursFormat(int unifiedTime) {
  int hour = 0, minute = 0;
  ConvertFromUnifiedTime(unifiedTime, hour, minute);
  return ToReadable24HoursFormat(hour, minute);
}

// Expects an hour from 0 to 23: 0 shows as 12 AM, 12 as 12 PM and 13 as 01 PM.
std::string TimeService::HourToAMPM(int hour, int minutes) {
  const int shown = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
  std::string text = TwoDigits(shown);
  if (minutes != -1) text += ":" + TwoDigits(minutes);
  return text + (hour > 11 ? " PM" : " AM");
}

std::string TimeService::ToReadableAMPMFormat(int unifiedTime) {
  int hour = 0, minute = 0;
  ConvertFromUnifiedTime(unifiedTime, hour, minute);
  return HourToAMPM(hour, minute);
}

int TimeService::CalculateDuration(int fromUnifiedTime, int toUnifiedTime) {
  int to = toUnifiedTime;
  if (to < fromUnifiedTime) to += UNIFIED_DAY;
  // Each hour boundary crossed adds 40 too many to the difference, 100 instead of 60. From 2330 to
  // 115, to becomes 2515: 185 - 2 * 40 = 105 minutes, which the return turns into 145, 1 hour 45.
  // Equal times give 0.
  const int m = (to - fromUnifiedTime) - (FloorDiv(to, UNIFIED_HOUR) - FloorDiv(fromUnifiedTime, UNIFIED_HOUR)) * 40;
  return m + (m / MINUTES_IN_HOUR) * 40;
}

// Adds hours and minutes apart, then carries: 145 + 130 has 2 hours and 75 minutes, so 315.
int TimeService::AddDurationToDuration(int durationA, int durationB) {
  const int h = FloorDiv(durationA, UNIFIED_HOUR) + FloorDiv(durationB, UNIFIED_HOUR);
  const int m = durationA + durationB - h * UNIFIED_HOUR;
  return (h + m / MINUTES_IN_HOUR) * UNIFIED_HOUR + m % MINUTES_IN_HOUR;
}

// Wraps past midnight: 2330 plus 45 is 2415, so 15.
int TimeService::AddUnifiedDurationToTime(int unifiedTime, int unifiedDuration) {
  return AddDurationToDuration(unifiedTime, unifiedDuration) % UNIFIED_DAY;
}

int TimeService::SubstractDurationToDuration(int durationA, int durationB) {
  if (durationA < durationB) return 0;
  int hours = FloorDiv(durationA, UNIFIED_HOUR) - FloorDiv(durationB, UNIFIED_HOUR);
  int minutes = (durationA - FloorDiv(durationA, UNIFIED_HOUR) * UNIFIED_HOUR) -
                (durationB - FloorDiv(durationB, UNIFIED_HOUR) * UNIFIED_HOUR);
  // Borrows an hour when the minutes run short: 300 less 145 starts as 2 hours and -45 minutes and
  // ends as 1 hour and 15, so 115.
  if (minutes < 0) {
    hours -= (-minutes + MINUTES_IN_HOUR - 1) / MINUTES_IN_HOUR;
    minutes = (minutes + MINUTES_IN_HOUR) % MINUTES_IN_HOUR;
  }
  return hours * UNIFIED_HOUR + minutes % MINUTES_IN_HOUR;
}

}  // namespace zentaro::time
