// Local reminders over the desktop scheduler: when they are scheduled and cancelled, their
// times (out of the night, wake-ups after the first session), the game's build-done reminder,
// and the clicks that reach analytics.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "platform/engine/ApplicationPause.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "server/user/UserModel.h"
#include "services/notifications/LocalPushNotifications.h"
#include "services/notifications/game/VexmoorNotificationGenerator.h"
#include "tests/support/TempDir.h"
#include "tests/zones/game/GameZoneFakes.h"

namespace zentaro::core::notifications {
namespace {

using engine::notifications::DesktopNotificationScheduler;
using engine::notifications::Notification;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr int kOffset = 2 * 3600;  // local time is UTC+2

// A local time of 2026-03-06 on the test clock.
engine::WallTime At(int hour, int minute, int day = 6) {
  // The clock here only converts, so its own starting time plays no part. With the two-hour
  // offset, At(14, 0) is 12:00 UTC. The day argument lets a case cross midnight, as At(8, 10, 7)
  // does.
  return engine::FixedOffsetLocalClock({}, kOffset).FromLocal({2026, 3, day, hour, minute, 0});
}

// Records design events as first category, colon, name. A design event without a category would
// throw from at(0) and so fail the test.
struct Clicks final : analytics::IAnalyticsProvider {
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  bool SendEvent(const analytics::IEvent& e) override {
    if (const auto* d = dynamic_cast<const analytics::DesignEvent*>(&e))
      sent.push_back(d->Categories.at(0) + ":" + d->Name);
    return true;
  }
  std::vector<std::string> sent;
};

// A generator that answers what the test says.
class Scripted final : public LocalPushNotificationGenerator {
 public:
  // The call is counted whatever the answer is. The default answer is an empty array, which lets
  // the next generator be asked; nullopt ends the round.
  std::optional<std::vector<PendingNotification>> GenerateNotifications() override {
    ++asked;
    return answer;
  }
  std::optional<std::vector<PendingNotification>> answer = std::vector<PendingNotification>{};
  int asked = 0;
};

class LocalPushTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The flag is shared by the api components of the whole process, not held per object. Left
    // true by an earlier test, it would make the first pause here schedule nothing.
    LocalPushNotificationApi::notificationsSent() = false;
    clock.Set(At(14, 0));
    api = &scene.CreateObject("LocalPush").AddComponent<LocalPushNotificationApi>();
    api->SetClock(&clock);
    // The api owns the scheduler that this makes; the fixture keeps a plain pointer to look inside
    // it. That pointer is null until the factory has run, so tests read it after Start(). The
    // reminders live in pending.json, which is how a second scheduler can see them.
    api->SetSchedulerFactory([this] {
      auto made = std::make_unique<DesktopNotificationScheduler>(dir / "pending.json", clock, nullptr);
      scheduler = made.get();
      return made;
    });
    engine::DiContainer container;
    // The user is bound by address, so a test can still set first_session after SetUp and the api
    // sees the new value.
    container.Bind<UserModelAlias>().FromInstance(&user);
    container.Bind<analytics::IAnalyticsProvider>().FromInstance(static_cast<analytics::IAnalyticsProvider*>(&clicks));
    engine::Injector injector(container, typeid(LocalPushNotificationApi));
    api->Inject(injector);
  }
  void TearDown() override { LocalPushNotificationApi::notificationsSent() = false; }

  using UserModelAlias = networking::UserModel;

  void Start() { engine.Step(0.016f); }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const Notification& n : scheduler->Scheduled()) titles.push_back(n.title);
    return titles;
  }
  // Generators are asked in the order they are added here. Each sits on an object of its own, so a
  // test can destroy one and leave the others.
  Scripted& AddGenerator() {
    auto& g = scene.CreateObject("Gen").AddComponent<Scripted>();
    g.InjectDependencies(api);
    return g;
  }
  // The delay counts from the clock's present time: 4000 seconds after 14:00 is 15:06:40, well
  // clear of the night, so the date is not moved.
  PendingNotification Pending(const std::string& title, double seconds, const std::string& tracking) const {
    return PendingNotification(title, title + " ticker", "", tracking, seconds, -1, false, "", clock);
  }

  // The folder and the clock are declared ahead of the engine, so they outlive the components and
  // the scheduler that refers to them.
  vexmoor_testing::TempDir dir;
  engine::FixedOffsetLocalClock clock{{}, kOffset};
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Kernel");
  networking::UserModel user;
  Clicks clicks;
  LocalPushNotificationApi* api = nullptr;
  DesktopNotificationScheduler* scheduler = nullptr;
};

TEST(PendingNotification, DeliveryMovesOutOfTheNight) {
  const engine::FixedOffsetLocalClock clock({}, kOffset);
  struct Case {
    engine::WallTime due, delivered;
  };
  // A time in the night keeps its minutes and gets the hour 8: 03:20 becomes 08:20, and 07:59
  // becomes 08:59, not 08:00. Late evening goes to the next day, so 23:10 on the 6th is delivered
  // at 08:10 on the 7th. The edges 22:59 and 08:00 stay as they are.
  const std::vector<Case> cases = {
      {At(3, 20), At(8, 20)},  {At(23, 10), At(8, 10, 7)}, {At(22, 59), At(22, 59)}, {At(8, 0), At(8, 0)},
      {At(7, 59), At(8, 59)},  {At(0, 0), At(8, 0)},       {At(2, 15), At(8, 15)},   {At(23, 30), At(8, 30, 7)},
  };
  for (const Case& c : cases) {
    const PendingNotification p("t", "s", "", "", c.due, -1, false, "", clock);
    EXPECT_EQ(engine::LongDateTimeText(clock.ToLocal(p.date)), engine::LongDateTimeText(clock.ToLocal(c.delivered)))
        << engine::LongDateTimeText(clock.ToLocal(c.due));
  }
}

TEST_F(LocalPushTest, LeavingTwiceSchedulesOnceAndComingBackCancelsEverything) {
  api->playNotifications = {{1, "PLAY_TITLE", "PLAY_TICKER", ""}};
  Start();
  engine::LogCapture log;
  // The first pause schedules and sets the shared flag; the second finds it set. Both the list and
  // the log line are counted, so a reminder that was scheduled again over the old one would show
  // up too.
  engine::ApplicationPause::Default().Notify(true);
  engine::ApplicationPause::Default().Notify(true);
  EXPECT_EQ(scheduler->Scheduled().size(), 1u);
  EXPECT_EQ(log.Count("#LocalPush# Scheduling notification with title PLAY_TITLE to be shown at "), 1u);
  // One falls due while the game is away: it is shown, and coming back dismisses it as well.
  clock.Set(At(14, 0) + hours(48));
  // Forty-eight hours is past the reminder in either build, since its 1 means a day with NDEBUG
  // and a minute without. The frame is what gets it shown.
  engine.Step(0.016f);
  EXPECT_EQ(scheduler->Shown().size(), 1u);
  engine::ApplicationPause::Default().Notify(false);
  EXPECT_TRUE(scheduler->Scheduled().empty());
  EXPECT_TRUE(scheduler->Shown().empty());
}

TEST_F(LocalPushTest, QuittingAfterLeavingSchedulesNothingMore) {
  api->playNotifications = {{1, "PLAY_TITLE", "PLAY_TICKER", ""}};
  Start();
  engine::ApplicationPause::Default().Notify(true);
  // Quitting schedules by itself when no pause came before it, as the next test relies on. Here
  // the pause has already done so, and a second round would leave two reminders.
  engine::ApplicationQuit::Default().Notify();
  EXPECT_EQ(scheduler->Scheduled().size(), 1u);
}

TEST_F(LocalPushTest, TheNextStartCancelsWhatTheLastRunLeftScheduled) {
  api->playNotifications = {{1, "PLAY_TITLE", "PLAY_TICKER", ""}};
  Start();
  engine::ApplicationQuit::Default().Notify();
  // A separate scheduler reads the same file, which proves that quitting wrote the reminder to
  // disk. Without this check the empty list at the end would prove nothing.
  ASSERT_EQ(DesktopNotificationScheduler(dir / "pending.json", clock, nullptr).Scheduled().size(), 1u);

  LocalPushNotificationApi::notificationsSent() = false;  // a new process
  auto& next = scene.CreateObject("Next").AddComponent<LocalPushNotificationApi>();
  next.SetClock(&clock);
  next.SetSchedulerFactory(
      [this] { return std::make_unique<DesktopNotificationScheduler>(dir / "pending.json", clock, nullptr); });
  // The old component goes away so that the new one alone stands for the next run. No pause or
  // return is sent after this, so it is the frame that empties the file.
  api->GetGameObject().Destroy();
  engine.Step(0.016f);
  EXPECT_TRUE(DesktopNotificationScheduler(dir / "pending.json", clock, nullptr).Scheduled().empty());
}

TEST_F(LocalPushTest, PlayRemindersComeDaysLaterAndWakeUpsOnTheirDayAfterTheFirstSession) {
  api->playNotifications = {{3, "PLAY", "PLAY_T", ""}};
  // An entry holds the days after the first session's day, the hour, the title, the ticker and the
  // tracking type. With a first session on the 6th and the clock at 14:00, hour 13 has passed and
  // hour 14 is exactly now, so both are dropped; day 1 at hour 9 is 09:00 on the 7th.
  api->wakeUpNotifications = {{0, 13, "PAST", "P", ""}, {0, 14, "DUE_NOW", "P", ""}, {1, 9, "TOMORROW", "T", ""}};
  user.first_session = engine::UnixSeconds(At(10, 0));
  Start();
  engine::ApplicationPause::Default().Notify(true);
  clock.Set(At(14, 1));  // nothing moves after scheduling
  // Play reminders come before wake-ups whatever their times: with NDEBUG, PLAY is due on the 9th
  // and still stands ahead of TOMORROW on the 7th.
  ASSERT_EQ(Titles(), (std::vector<std::string>{"PLAY", "TOMORROW"}));
#ifdef NDEBUG
  EXPECT_EQ(scheduler->Scheduled()[0].deliveryTime, At(14, 0) + hours(72));
#else
  EXPECT_EQ(scheduler->Scheduled()[0].deliveryTime, At(14, 0) + minutes(3)) << "a developer build: minutes";
#endif
  // The build type changes the unit of play reminders but not the day and hour of a wake-up.
  EXPECT_EQ(scheduler->Scheduled()[1].deliveryTime, At(9, 0, 7));
  EXPECT_TRUE(scheduler->Scheduled()[0].data.empty());
  EXPECT_EQ(scheduler->Scheduled()[0].smallIcon, "icon_small");
  EXPECT_EQ(scheduler->Scheduled()[0].largeIcon, "icon_large");
}

TEST_F(LocalPushTest, AWakeUpAMinuteAheadIsScheduledAndNoneWithoutAFirstSession) {
  api->wakeUpNotifications = {{0, 14, "SOON", "S", ""}};
  user.first_session = engine::UnixSeconds(At(10, 0));
  // One minute before the hour is enough to keep the wake-up, while the test above drops one that
  // is due at that very moment.
  clock.Set(At(13, 59));
  Start();
  engine::ApplicationPause::Default().Notify(true);
  EXPECT_EQ(Titles(), std::vector<std::string>{"SOON"});
  // Coming back cancels SOON and lets the next pause schedule again. Without it the second pause
  // would do nothing and SOON would still be listed.
  engine::ApplicationPause::Default().Notify(false);
  // Zero stands for no first session, so there is no day to count wake-ups from.
  user.first_session = 0;
  engine::ApplicationPause::Default().Notify(true);
  EXPECT_TRUE(Titles().empty());
}

TEST_F(LocalPushTest, GeneratorsAreAskedInOrderUntilOneHasNoAnswer) {
  Start();
  auto& first = AddGenerator();
  auto& stops = AddGenerator();
  auto& never = AddGenerator();
  first.answer = std::vector<PendingNotification>{Pending("BUILD", 4000, "ZONE_BUILDING_ENDED")};
  // No answer ends the asking but does not undo what came before: BUILD from the first generator
  // is still scheduled.
  stops.answer = std::nullopt;
  engine::ApplicationPause::Default().Notify(true);
  EXPECT_EQ(never.asked, 0);
  ASSERT_EQ(Titles(), std::vector<std::string>{"BUILD"});
  // The tracking type travels as JSON in the notification's data, and a click is later reported
  // from it.
  EXPECT_EQ(scheduler->Scheduled()[0].data, R"({"TrackingType":"ZONE_BUILDING_ENDED"})");
  EXPECT_EQ(scheduler->Scheduled()[0].subtitle, "BUILD ticker");
  ASSERT_EQ(scheduler->Channels().size(), 1u);
  EXPECT_EQ(scheduler->Channels()[0].id, "DEFAULT");
  EXPECT_EQ(scheduler->Channels()[0].name, "Default Game Channel");
  EXPECT_EQ(scheduler->Channels()[0].description, "Generic notifications");

  // A generator whose scene is gone is skipped, not called.
  engine::ApplicationPause::Default().Notify(false);
  // An empty array, unlike nullopt, lets the round go on, so the third generator is now asked for
  // the first time.
  stops.answer = std::vector<PendingNotification>{};
  first.GetGameObject().Destroy();
  // The frame carries out the destruction. The destroyed generator had BUILD as its answer, so the
  // empty title list shows that it was passed over.
  engine.Step(0.016f);
  engine::ApplicationPause::Default().Notify(true);
  EXPECT_EQ(never.asked, 1);
  EXPECT_TRUE(Titles().empty());
}

TEST_F(LocalPushTest, AClickedNotificationIsReportedOnceByItsTrackingType) {
  Start();
  auto& generator = AddGenerator();
  generator.answer = std::vector<PendingNotification>{Pending("BUILD", 4000, "ZONE_BUILDING_ENDED")};
  // This entry has a tracking type of its own, yet the end of the test shows that a click on it
  // sends no event.
  api->playNotifications = {{1, "PLAY", "PLAY_T", "PLAY_TRACKED"}};
  engine::ApplicationPause::Default().Notify(true);
  ASSERT_EQ(scheduler->Scheduled().size(), 2u);
  // Play reminders are scheduled before those of the generators, which is why index 0 is the play
  // reminder and index 1 the build.
  const int play = scheduler->Scheduled()[0].id;
  const int build = scheduler->Scheduled()[1].id;
  ASSERT_TRUE(scheduler->OpenFrom(build));
  engine::ApplicationPause::Default().Notify(false);
  // Leaving and returning again without a new click must not report the old one a second time.
  engine::ApplicationPause::Default().Notify(true);
  engine::ApplicationPause::Default().Notify(false);
  EXPECT_EQ(clicks.sent, std::vector<std::string>{"NOTIFICATION_CLICK:ZONE_BUILDING_ENDED"});
  // A play reminder carries no data, so its click reports nothing.
  engine::ApplicationPause::Default().Notify(true);
  ASSERT_TRUE(scheduler->OpenFrom(scheduler->Scheduled()[0].id));
  (void)play;
  engine::ApplicationPause::Default().Notify(false);
  EXPECT_EQ(clicks.sent.size(), 1u);
}

TEST(LocalPushNotificationAnalytics, OnlyNamesBecomeEvents) {
  struct Case {
    std::optional<std::map<std::string, std::string>> data;
    bool sent;
  };
  // A tracking type is sent when it has 1 to 64 characters, here capitals, digits and underscores.
  // Sixty-four letters pass and 65 do not; lower case, a space, a line break or an empty text is
  // refused. A map without the key and a missing map send nothing.
  const std::vector<Case> cases = {
      {std::map<std::string, std::string>{{"TrackingType", "ZONE_BUILDING_ENDED"}}, true},
      {std::map<std::string, std::string>{{"TrackingType", "A1_B2"}}, true},
      {std::map<std::string, std::string>{{"TrackingType", std::string(64, 'A')}}, true},
      {std::map<std::string, std::string>{{"TrackingType", std::string(65, 'A')}}, false},
      {std::map<std::string, std::string>{{"TrackingType", "lower"}}, false},
      {std::map<std::string, std::string>{{"TrackingType", "A B"}}, false},
      {std::map<std::string, std::string>{{"TrackingType", "A\nB"}}, false},
      {std::map<std::string, std::string>{{"TrackingType", ""}}, false},
      {std::map<std::string, std::string>{{"Other", "X"}}, false},
      {std::nullopt, false},
  };
  for (const Case& c : cases) {
    Clicks clicks;
    LocalPushNotificationAnalytics analytics(&clicks);
    // The analytics takes a pointer, and null stands for a notification without data.
    analytics.SendNotificationEvent(c.data ? &*c.data : nullptr);
    EXPECT_EQ(clicks.sent.size(), c.sent ? 1u : 0u) << (c.data && c.data->count("TrackingType") ? c.data->at("TrackingType") : "");
  }
}

}  // namespace
}  // namespace zentaro::core::notifications

namespace zentaro::vexmoor::notifications {
namespace {

using core::notifications::PendingNotification;

// Calls the generator directly, so the api here gets no scheduler factory and no frame is run. The
// zones reach the generator through the container, which is handed over by pointer and can be
// replaced by null.
struct GeneratorRig {
  GeneratorRig() {
    core::notifications::LocalPushNotificationApi::notificationsSent() = false;
    api = &scene.CreateObject("LocalPush").AddComponent<core::notifications::LocalPushNotificationApi>();
    api->SetClock(&clock);
    generator = &scene.CreateObject("Gen").AddComponent<VexmoorNotificationGenerator>();
    generator->InjectDependencies(api);
    container.Bind<zentaro::zones::IZonesSystem>().FromInstance(static_cast<zentaro::zones::IZonesSystem*>(&world.core));
    generator->SetContainer(&container);
  }
  // A zone whose build, once started, lasts `seconds`.
  void Building(const std::string& id, float seconds) {
    // The single duration is that of the first level: the zone is made at level 0, and LevelUp
    // starts its build. The id names both the static entry and the view, so each zone in a test
    // needs its own.
    world.statics.Add(id, "lab").buildDuration = {seconds};
    auto* zone = world.Make(world.View(id, id), 0);
    zone->Build()->LevelUp();
  }

  // With a zero offset, local time is UTC. Starting at noon keeps the reminders of the table out
  // of the night: the longest expected, 4000 seconds, falls at 13:06:40.
  engine::FixedOffsetLocalClock clock{engine::FixedOffsetLocalClock({}, 0).FromLocal({2026, 3, 6, 12, 0, 0}), 0};
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  zones::testing::GameZoneWorld world;
  engine::DiContainer container;
  core::notifications::LocalPushNotificationApi* api = nullptr;
  VexmoorNotificationGenerator* generator = nullptr;
};

TEST(VexmoorNotificationGenerator, TheSoonestBuildWithMoreThanAMinuteLeft) {
  struct Case {
    std::vector<float> builds;
    std::optional<int> remindIn;
  };
  // Builds with a minute or less left are passed over before the soonest is picked: of 30 and 4000
  // the answer is 4000, and exactly 60 gives none. The order of the zones does not matter, as 5000
  // and 100 give 100, and two equal builds give one reminder.
  const std::vector<Case> cases = {
      {{}, std::nullopt}, {{30, 4000}, 4000}, {{5000, 100}, 100}, {{60}, std::nullopt}, {{61, 61}, 61},
  };
  for (const Case& c : cases) {
    GeneratorRig rig;
    for (size_t i = 0; i < c.builds.size(); ++i) rig.Building("Z" + std::to_string(i), c.builds[i]);
    const auto pending = rig.generator->GenerateNotifications();
    ASSERT_TRUE(pending.has_value()) << "always an array";
    if (!c.remindIn) {
      EXPECT_TRUE(pending->empty());
      continue;
    }
    ASSERT_EQ(pending->size(), 1u);
    const PendingNotification& p = pending->front();
    EXPECT_EQ(p.date, rig.clock.Now() + std::chrono::seconds(*c.remindIn));
    EXPECT_EQ(p.trackingType, "ZONE_BUILDING_ENDED");
    // The texts are the sheet's (none loaded here: a missing key reads as itself).
    EXPECT_EQ(p.title, "ZONE_BUILDING_ENDED_TITLE");
    // The ticker text of the sheet goes into the subtitle, while tickerText stays empty.
    EXPECT_EQ(p.subTitle, "ZONE_BUILDING_ENDED_TICKER");
    EXPECT_EQ(p.tickerText, "");
    EXPECT_EQ(p.dictionaryId, -1);
    EXPECT_FALSE(p.isInDictionary);
  }
}

TEST(VexmoorNotificationGenerator, WithoutZonesItAnswersAnEmptyArray) {
  GeneratorRig rig;
  // Without a container there are no zones to look at. The answer is still an empty array and not
  // nullopt, which would stop the generators that come after this one from being asked.
  rig.generator->SetContainer(nullptr);
  const auto pending = rig.generator->GenerateNotifications();
  ASSERT_TRUE(pending.has_value());
  EXPECT_TRUE(pending->empty());
}

TEST(VexmoorNotificationGenerator, ABuildEndingInTheNightIsAnnouncedInTheMorning) {
  GeneratorRig rig;
  // An hour's build started at 01:15 ends at 02:15, inside the night, so the reminder keeps the
  // minutes and moves to 08:15 on the same day.
  rig.clock.Set(engine::FixedOffsetLocalClock({}, 0).FromLocal({2026, 3, 6, 1, 15, 0}));
  rig.Building("LAB", 3600);
  const auto pending = rig.generator->GenerateNotifications();
  ASSERT_EQ(pending->size(), 1u);
  EXPECT_EQ(engine::LongDateTimeText(rig.clock.ToLocal(pending->front().date)), "2026-03-06 08:15:00");
}

}  // namespace
}  // namespace zentaro::vexmoor::notifications
