/*
 * Moves a game clock by ticks, jumps and set times, then checks what it reports and how it
 * converts times. Times are unified numbers in the form HHMM, so 1330 is 13:30, while
 * AdvanceGameTime takes plain minutes. Tests on the DayClock fixture place the clock with At, move
 * it, and compare the texts its events listener kept or the state of registered elements. The
 * arithmetic tests use static conversions or a clock that is never moved.
 */
#include "templates/domain/time/TimeService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/RenderState.h"

namespace {

using zentaro::time::TimeService;
using zentaro::vexmoor::game::ITimeScheduled;
using zentaro::vexmoor::game::TimeSchedule;

struct Events final : zentaro::time::Secondary::ITimeEventsListener {
  std::vector<std::string> heard;
  void OnGameMinuteElapsed(int t) override { heard.push_back("minute " + std::to_string(t)); }
  void OnGameHourElapsed(int t) override { heard.push_back("hour " + std::to_string(t)); }
  void OnGameDayElapsed(int t) override { heard.push_back("day " + std::to_string(t)); }
};

// The clock asks the element itself whether it is on schedule, so this flag decides which call
// comes next: a start while it is off inside a window, a finish while it is on outside one.
struct Element final : ITimeScheduled {
  explicit Element(std::vector<TimeSchedule> windows, std::vector<std::string>* log = nullptr)
      : windows(std::move(windows)), log(log) {}
  const std::vector<TimeSchedule>& Schedule() const override { return windows; }
  bool IsOnSchedule() const override { return on; }
  void Initialize() override {}
  void Dispose() override {}
  void OnTimeScheduleStart(int t) override {
    on = true;
    ++starts;
    if (log) log->push_back("start " + std::to_string(t));
  }
  void OnTimeScheduleFinish(int t) override {
    on = false;
    ++finishes;
    if (log) log->push_back("finish " + std::to_string(t));
  }
  std::vector<TimeSchedule> windows;
  std::vector<std::string>* log;
  bool on = false;
  int starts = 0, finishes = 0;
};

class DayClock : public ::testing::Test {
 protected:
  DayClock() { clock.InjectDependencies(TimeService::Settings{}, nullptr, &events, nullptr); }
  // Sets the clock to a time of day and forgets the events that caused.
  void At(int unifiedTime) {
    clock.SetGameTime(unifiedTime);
    // SetGameTime leaves its events for the next tick, so this zero tick must come before the
    // clear, or they would land in the test's own list.
    clock.Tick(0);
    events.heard.clear();
  }
  Events events;
  TimeService clock;
};

// With the default settings a day lasts 360 real seconds, so the factor is 86400 / 360 = 240.
// After 359 seconds the day is still 0; one more ends it exactly.
TEST_F(DayClock, RunsFifteenRealSecondsAGameHour) {
  EXPECT_FLOAT_EQ(clock.RealTimeToGameTimeFactor(), 240);
  clock.Tick(359.0f);
  EXPECT_EQ(clock.Day, 0);
  clock.Tick(1.0f);
  EXPECT_EQ(clock.Day, 1);
  EXPECT_EQ(clock.GameTime(), 0);
}

TEST_F(DayClock, ATickAcrossMidnightRaisesDayHourAndMinuteInThatOrderAfterOneScheduleCheck) {
  At(2359);
  std::vector<std::string> log;
  Element element({{0, 2400}}, &log);
  element.on = true;  // inside 0 < t < 2400 at 23:59, outside at 00:00
  clock.Register(&element);
  // A quarter of a real second is 60 game seconds at factor 240, just enough to go from 23:59 to
  // 00:00.
  clock.Tick(60.0f / 240.0f);
  EXPECT_EQ(events.heard, (std::vector<std::string>{"day 0", "hour 0", "minute 0"}));
  EXPECT_EQ(log, (std::vector<std::string>{"finish 0"}));
}

// 60 minutes after 10:15 is 11:15, whose minute is still 15, so only the hour event goes out; 1440
// minutes change the day alone.
TEST_F(DayClock, AdvancingRaisesOnlyTheEventsWhoseCounterChanged) {
  At(1015);
  clock.AdvanceGameTime(60);
  EXPECT_EQ(events.heard, (std::vector<std::string>{"hour 1115"}));
  events.heard.clear();
  clock.AdvanceGameTime(1440);
  EXPECT_EQ(events.heard, (std::vector<std::string>{"day 1115"}));
}

TEST_F(DayClock, SettingTheTimeRestartsTheDayCountAndReportsAtTheNextTick) {
  At(800);
  clock.AdvanceGameTime(3 * 1440);
  ASSERT_EQ(clock.Day, 3);
  events.heard.clear();
  clock.SetGameTime(1330);
  EXPECT_TRUE(events.heard.empty());
  clock.Tick(0);
  EXPECT_EQ(events.heard, (std::vector<std::string>{"day 1330", "hour 1330", "minute 1330"}));
  EXPECT_EQ(clock.Day, 0);
  EXPECT_EQ(clock.GameTime(), 1330);
}

TEST_F(DayClock, ElementsAreOnlyInsideTheirOpenWindows) {
  struct Case {
    int time;
    bool inside;
  };
  // The bounds themselves are outside: 601 and 1759 count, 600 and 1800 do not. Time 0 shows that
  // a window from 2200 to 600 is not wrapped past midnight, since no t meets 2200 < t < 600.
  const Case cases[] = {{601, true}, {1759, true}, {600, false}, {1800, false}, {0, false}};
  for (const Case& c : cases) {
    Element day({{600, 1800}});
    Element acrossMidnight({{2200, 600}});
    clock.Register(&day);
    clock.Register(&acrossMidnight);
    At(c.time == 0 ? 1 : c.time - 1);
    clock.SetGameTime(c.time);
    clock.Tick(0);
    EXPECT_EQ(day.on, c.inside) << c.time;
    EXPECT_FALSE(acrossMidnight.on) << c.time;
    // The clock outlives these two locals and holds them by address, so they must leave it before
    // the pass ends.
    clock.Unregister(&day);
    clock.Unregister(&acrossMidnight);
  }
}

TEST_F(DayClock, StartsAndFinishesAreSentOnlyOnAChangeAndRegisteringTwiceCountsOnce) {
  Element element({{600, 1800}});
  clock.Register(&element);
  clock.Register(&element);
  At(700);
  EXPECT_EQ(element.starts, 1);
  clock.AdvanceGameTime(30);
  EXPECT_EQ(element.starts, 1);
  clock.AdvanceGameTime(12 * 60);
  EXPECT_EQ(element.finishes, 1);
  clock.AdvanceGameTime(30);
  EXPECT_EQ(element.finishes, 1);
  clock.Unregister(&element);
  At(700);
  EXPECT_EQ(element.starts, 1);
}

// Minutes carry at 60, so 1050 to 1120 is 30 and not 70. A time wraps at midnight (2330 + 145 =
// 115), a sum of durations does not (2515), and a difference below zero becomes 0.
TEST(DayClockArithmetic, UnifiedTimesAndDurations) {
  EXPECT_EQ(TimeService::CalculateDuration(2330, 100), 130);
  EXPECT_EQ(TimeService::CalculateDuration(900, 900), 0);
  EXPECT_EQ(TimeService::CalculateDuration(1050, 1120), 30);
  EXPECT_EQ(TimeService::AddUnifiedDurationToTime(2330, 145), 115);
  EXPECT_EQ(TimeService::AddDurationToDuration(2330, 145), 2515);
  EXPECT_EQ(TimeService::SubstractDurationToDuration(130, 45), 45);
  EXPECT_EQ(TimeService::SubstractDurationToDuration(45, 130), 0);
  EXPECT_EQ(TimeService::ConvertToUnifiedTime(25, 10), 110);
  EXPECT_EQ(TimeService::ConvertToDays(2 * 86400 + 5), 2);
}

TEST(DayClockArithmetic, ClockTexts) {
  struct Case {
    int hour, minutes;
    const char* ampm;
    const char* full;
  };
  const Case cases[] = {{0, 5, "12:05 AM", "00:05"}, {12, 0, "12:00 PM", "12:00"}, {13, 30, "01:30 PM", "13:30"},
                        {7, 5, "07:05 AM", "07:05"}, {11, 59, "11:59 AM", "11:59"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TimeService::HourToAMPM(c.hour, c.minutes), c.ampm);
    EXPECT_EQ(TimeService::ToReadable24HoursFormat(c.hour, c.minutes), c.full);
  }
  // Minutes of -1 leave the minutes out of the text.
  EXPECT_EQ(TimeService::HourToAMPM(9, -1), "09 AM");
  EXPECT_EQ(TimeService::ToReadableAMPMFormat(1330), "01:30 PM");
}

TEST(DayClockArithmetic, RealAndGameDurationsConvertByTheHourLength) {
  TimeService clock;
  clock.InjectDependencies(TimeService::Settings{}, nullptr, nullptr, nullptr);
  // A day is 360 real seconds, an hour 15 and a minute 0.25, so this is 1 day, 1 hour and 5
  // minutes. The unified form folds the day into the hours: 25 hours and 5 minutes give 2505.
  EXPECT_EQ(clock.ConvertFromRealDurationToUnifiedDuration(360.0f + 15.0f + 1.25f), 2505);
  int days = 0, hours = 0, minutes = 0;
  clock.ConvertFromRealDurationToSeparateUnits(360.0f + 15.0f + 1.25f, days, hours, minutes);
  EXPECT_EQ(days, 1);
  EXPECT_EQ(hours, 1);
  EXPECT_EQ(minutes, 5);
  EXPECT_FLOAT_EQ(clock.ConvertUnifiedDurationToRealSeconds(130), 22.5f);
  EXPECT_FLOAT_EQ(clock.ConvertUnifiedDurationToRealSeconds(2400), 360.0f);
  EXPECT_EQ(clock.ToReadableGameTime(1330), "13:30");
}

// The position is the share of the day gone by: 12:00 gives 0.5, and midnight gives 0 rather than
// 1.
TEST_F(DayClock, TheCyclePositionFollowsTheTimeOfDay) {
  At(1200);
  EXPECT_FLOAT_EQ(engine::ShaderGlobals::Instance().GetFloat(TimeService::kCyclePosition), 0.5f);
  clock.AdvanceGameTime(12 * 60);
  EXPECT_FLOAT_EQ(engine::ShaderGlobals::Instance().GetFloat(TimeService::kCyclePosition), 0.0f);
}

}  // namespace
