// The desktop's notification scheduler: what it keeps between runs, what it shows when due, and
// when it can reach the desktop's notifications at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/notifications/LocalNotifications.h"
#include "tests/support/TempDir.h"

namespace engine::notifications {
namespace {

using std::chrono::seconds;

// Records what it is asked to show as "title | body", even when works is false. The returned flag
// is how the scheduler learns that the desktop did not show it.
struct Shown final : IDesktopNotifier {
  bool Show(const std::string& title, const std::string& body) override {
    lines.push_back(title + " | " + body);
    return works;
  }
  std::vector<std::string> lines;
  bool works = true;
};

// The subtitle is derived from the title, so "SOON" is shown as "SOON | SOON text".
Notification Make(const std::string& title, WallTime at, std::string data = {}) {
  Notification n;
  n.title = title;
  n.subtitle = title + " text";
  n.deliveryTime = at;
  n.data = std::move(data);
  return n;
}

TEST(DesktopNotificationScheduler, NothingIsScheduledBeforeItIsInitialised) {
  vexmoor_testing::TempDir dir;
  FixedOffsetLocalClock clock(FromUnixSeconds(1'700'000'000));
  DesktopNotificationScheduler scheduler(dir / "pending.json", clock, nullptr);
  // The refused call returns -1 and uses up no id: the first one accepted after Initialize still
  // gets 1.
  EXPECT_EQ(scheduler.Schedule(Make("A", clock.Now())), -1);
  scheduler.Initialize({{"DEFAULT", "Default Game Channel", "Generic notifications"}});
  EXPECT_EQ(scheduler.Schedule(Make("A", clock.Now())), 1);
}

TEST(DesktopNotificationScheduler, ScheduledOnesOutliveTheRunAndShowWhenDue) {
  vexmoor_testing::TempDir dir;
  FixedOffsetLocalClock clock(FromUnixSeconds(1'700'000'000));
  Shown desktop;
  int later = 0;
  {
    // The inner scope is the first run. Its scheduler must be gone before the next one opens the
    // same file, so that both notifications come from what was stored.
    DesktopNotificationScheduler first(dir / "pending.json", clock, &desktop);
    first.Initialize({});
    first.Schedule(Make("SOON", clock.Now() + seconds(60), R"({"TrackingType":"X"})"));
    later = first.Schedule(Make("LATER", clock.Now() + seconds(600)));
  }
  DesktopNotificationScheduler next(dir / "pending.json", clock, &desktop);
  next.Initialize({});
  ASSERT_EQ(next.Scheduled().size(), 2u);
  EXPECT_EQ(next.Scheduled()[0].data, R"({"TrackingType":"X"})");
  // An id above the last one of the earlier run shows that the id counter is stored along with the
  // notifications.
  EXPECT_GT(next.Schedule(Make("NEW", clock.Now())), later) << "ids are not reused";
  // Clears NEW too, which is due at once and would otherwise be shown by the first update below.
  next.CancelAllScheduled();
  next.Schedule(Make("SOON", clock.Now() + seconds(60)));
  next.Schedule(Make("LATER", clock.Now() + seconds(600)));

  next.OnUpdate();
  EXPECT_TRUE(desktop.lines.empty());
  // The clock now stands exactly at SOON's delivery time, which already counts as due. The second
  // update must not show it again.
  clock.Set(clock.Now() + seconds(60));
  next.OnUpdate();
  next.OnUpdate();
  EXPECT_EQ(desktop.lines, std::vector<std::string>{"SOON | SOON text"});
  ASSERT_EQ(next.Shown().size(), 1u);
  EXPECT_EQ(next.Scheduled().size(), 1u);

  // Without the desktop's notifications a due one goes to the log.
  desktop.works = false;
  LogCapture log;
  // The clock is now 660 seconds past the start and LATER was due at 600. The notifier returns
  // false, so the text must turn up in the log, once.
  clock.Set(clock.Now() + seconds(600));
  next.OnUpdate();
  EXPECT_EQ(log.Count("#Notifications# Notification due: LATER | LATER text"), 1u);
  next.DismissAllShown();
  // A fresh scheduler on the same file finds nothing shown, so the dismissal was stored and not
  // only applied in memory.
  EXPECT_TRUE(DesktopNotificationScheduler(dir / "pending.json", clock, nullptr).Shown().empty());
}

// Reminders are scheduled in bursts as the game is left. A burst reaches the file in one
// write, at the focus change that follows it, the next frame or the scheduler's end, and no
// reminder of it is left out.
TEST(DesktopNotificationScheduler, ABurstOfSchedulesIsWrittenOnceWhenItIsOver) {
  vexmoor_testing::TempDir dir;
  const auto file = dir / "notifications" / "pending.json";
  FixedOffsetLocalClock clock(FromUnixSeconds(1'700'000'000));
  // Counts through a second scheduler on the same file, which gives what a new run would find
  // rather than what the first one holds in memory.
  const auto scheduled = [&] { return DesktopNotificationScheduler(file, clock, nullptr).Scheduled().size(); };
  // The inode number changes when a new file takes the old one's place; 0 stands for no file. The
  // word struct is needed because the function stat hides the type of the same name.
  const auto inode = [&] {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  {
    DesktopNotificationScheduler scheduler(file, clock, nullptr);
    scheduler.Initialize({});
    for (const char* title : {"A", "B", "C"}) scheduler.Schedule(Make(title, clock.Now() + seconds(600)));
    EXPECT_FALSE(std::filesystem::exists(file)) << "written before the burst was over";
    // Losing the focus ends the burst and causes the write.
    scheduler.OnFocus(false);
    EXPECT_EQ(scheduled(), 3u);
    const auto written = inode();
    scheduler.OnFocus(true);
    scheduler.OnUpdate();
    EXPECT_EQ(inode(), written) << "written again with nothing new";

    scheduler.Schedule(Make("D", clock.Now() + seconds(600)));
    scheduler.OnUpdate();
    EXPECT_EQ(scheduled(), 4u);
    // No update or focus change follows E, so only the scheduler's destructor can bring the count
    // to 5.
    scheduler.Schedule(Make("E", clock.Now() + seconds(600)));
  }
  EXPECT_EQ(scheduled(), 5u);
}

// The file is written on a thread of its own. Writes in quick succession land in the order they
// were made, and a scheduler made meanwhile (the next run's, a restart's) reads what the last one
// wrote, not the file as it was before.
TEST(DesktopNotificationScheduler, WritesLandInOrderAndTheNextSchedulerReadsTheLastOne) {
  vexmoor_testing::TempDir dir;
  const auto file = dir / "notifications" / "pending.json";
  FixedOffsetLocalClock clock(FromUnixSeconds(1'700'000'000));
  // Joins the stored titles in their order, so one string comparison checks content and order
  // together.
  const auto titles = [&] {
    const DesktopNotificationScheduler reader(file, clock, nullptr);
    std::string all;
    for (const Notification& n : reader.Scheduled()) all += n.title;
    return all;
  };
  {
    DesktopNotificationScheduler scheduler(file, clock, nullptr);
    scheduler.Initialize({});
    std::string expected;
    for (char title = 'A'; title <= 'H'; ++title) {
      // Cancelling halfway makes the expected text shrink: A, AB, ABC, ABCD, then E, EF, EFG,
      // EFGH. A stale read would therefore differ from it in every round.
      if (title == 'E') {
        scheduler.CancelAllScheduled();
        expected.clear();
      }
      scheduler.Schedule(Make(std::string(1, title), clock.Now() + seconds(600)));
      scheduler.OnFocus(false);
      expected += title;
      ASSERT_EQ(titles(), expected) << "read while " << title << " was being written";
    }
    // Left for the destructor to write. If the write of EFGH landed later, the reader below would
    // find that instead.
    scheduler.CancelAllScheduled();
    scheduler.Schedule(Make("LAST", clock.Now() + seconds(600)));
  }
  EXPECT_EQ(titles(), "LAST") << "an earlier write landed after the last one";
}

TEST(DesktopNotificationScheduler, AMalformedFileIsReadAsEmpty) {
  vexmoor_testing::TempDir dir;
  // Three kinds of damage: text that does not parse, an array where an object is expected, and an
  // object with a wrongly typed id, an entry without an id and a wrongly typed counter. The last
  // must also fall back to handing out 1 as the first id.
  for (const char* text : {"not json", "[1,2]", R"({"scheduled":[{"id":"x"},{"title":"no id"}],"nextId":"?"})"}) {
    { std::ofstream(dir / "pending.json") << text; }
    FixedOffsetLocalClock clock;
    DesktopNotificationScheduler scheduler(dir / "pending.json", clock, nullptr);
    // Asked before Initialize, so reading the file is up to the constructor.
    EXPECT_TRUE(scheduler.Scheduled().empty()) << text;
    scheduler.Initialize({});
    EXPECT_EQ(scheduler.Schedule(Make("A", clock.Now())), 1) << text;
  }
}

TEST(DesktopNotificationScheduler, OpenedFromAKnownNotificationOnly) {
  vexmoor_testing::TempDir dir;
  FixedOffsetLocalClock clock;
  DesktopNotificationScheduler scheduler(dir / "pending.json", clock, nullptr);
  scheduler.Initialize({});
  const int id = scheduler.Schedule(Make("A", clock.Now()));
  // An id that was not handed out is refused and leaves the last opened notification unset.
  EXPECT_FALSE(scheduler.OpenFrom(id + 1));
  EXPECT_FALSE(scheduler.LastOpenedNotification().has_value());
  // No update has run, so a notification can be opened while it is still only scheduled.
  EXPECT_TRUE(scheduler.OpenFrom(id));
  EXPECT_EQ(scheduler.LastOpenedNotification()->title, "A");
}

TEST(LibnotifyNotifier, TheSessionBusIsFoundByItsAddressOrItsSocket) {
  vexmoor_testing::TempDir dir;
  // A given address is enough by itself; the second argument, the directory searched for a socket,
  // is null here.
  EXPECT_TRUE(LibnotifyNotifier::SessionBusAvailable("unix:path=/run/user/1000/bus", nullptr));
  EXPECT_FALSE(LibnotifyNotifier::SessionBusAvailable(nullptr, nullptr));
  // An empty address counts as none, so the search moves on to the directory, which holds no entry
  // called bus yet.
  EXPECT_FALSE(LibnotifyNotifier::SessionBusAvailable("", dir.Path().c_str())) << "no socket there";
  { std::ofstream(dir / "bus") << "a file, not a socket"; }
  EXPECT_FALSE(LibnotifyNotifier::SessionBusAvailable("", dir.Path().c_str()));
}

TEST(LocalClock, ALocalDateCarriesOverAndComesBack) {
  const FixedOffsetLocalClock clock({}, -5 * 3600);
  // February 2026 has 28 days, so the 30th is 2 March, and hour 25 carries on to 01:00 on 3 March.
  // Turning that local date back must give the same instant.
  const WallTime t = clock.FromLocal({2026, 2, 30, 25, 0, 0});
  EXPECT_EQ(LongDateTimeText(clock.ToLocal(t)), "2026-03-03 01:00:00");
  EXPECT_EQ(UnixSeconds(t), UnixSeconds(clock.FromLocal(clock.ToLocal(t))));
}

}  // namespace
}  // namespace engine::notifications
