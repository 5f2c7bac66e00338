// The rewarded-video ad system over the desktop stand-in network: the daily cap and its reset,
// the provider order, and one answer for every request whatever the video does.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserModel.h"
#include "kernel/bus/MessageBus.h"
#include "platform/device/Device.h"
#include "services/video/VideoAdSystem.h"
#include "services/video/VideoBusEvents.h"

namespace zentaro::core::video {
namespace {

using analytics::VideoAdEvent;
using engine::ads::eVideoOutcome;

// Gives Unix seconds for a UTC date with the month counted from 1. std::tm counts years from 1900
// and months from 0, so 2026 and 3 become 126 and 2. timegm ignores the machine's time zone, which
// keeps the midnight cases the same everywhere.
int64_t Utc(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return static_cast<int64_t>(timegm(&t));
}

// Records events instead of sending them, sorted by their concrete type into one list per kind.
// Events of other kinds are accepted and dropped.
struct Analytics final : analytics::IAnalyticsProvider {
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  bool SendEvent(const analytics::IEvent& e) override {
    if (const auto* v = dynamic_cast<const VideoAdEvent*>(&e)) videos.push_back(*v);
    if (const auto* d = dynamic_cast<const analytics::DesignEvent*>(&e)) {
      // Flattens a design event into one text: its categories, each followed by a slash, then its
      // name. Categories Video and NET with the name Opened would give "Video/NET/Opened".
      std::string id;
      for (const auto& c : d->Categories) id += c + "/";
      designs.push_back(id + d->Name);
    }
    if (const auto* w = dynamic_cast<const analytics::AdWatchEvent*>(&e)) watches.push_back(*w);
    if (const auto* i = dynamic_cast<const analytics::AdImpressionEvent*>(&e)) impressions.push_back(*i);
    return true;
  }
  int Count(VideoAdEvent::VIDEO_AD_EVENT_ACTION type) const {
    int n = 0;
    // The comparison is a bool and adds 0 or 1.
    for (const auto& v : videos) n += v.action == type;
    return n;
  }
  std::vector<VideoAdEvent> videos;
  std::vector<std::string> designs;
  std::vector<analytics::AdWatchEvent> watches;
  std::vector<analytics::AdImpressionEvent> impressions;
};

// Sets up one ad system with one desktop provider, a model that holds the ad settings, and a clock
// the test moves by hand. SetUp doesn't call Initialize(), so a test can first change the
// preferences, the time or the settings.
class VideoAdSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vexmoor::game::models::RegisterModelTypes();
    Configure(true, 5, {"desktop"});
    user.id_user = "user-7";
    provider = &scene.CreateObject("Desktop").AddComponent<AdNetworkVideoProvider>();
    system = &scene.CreateObject("Ads").AddComponent<VideoAdSystem>();
    // This list is the scene's order, which is used when the configured order names no known
    // provider.
    system->adProviders = {engine::WeakRef<VideoAdProvider>(provider)};
    system->SetServices(&user, &model, &clock, &analytics, &prefs);
  }

  // Writes the ad settings into the model as the server's JSON would. The names are quoted but not
  // escaped, so pass plain words. A new provider order is picked up by the next Initialize(),
  // while the enabled switch already counts for the next request.
  void Configure(bool enabled, int maxDaily, const std::vector<std::string>& order) {
    std::string names;
    for (const auto& n : order) names += (names.empty() ? "\"" : ",\"") + n + "\"";
    core::data::GameDataDocument document{&model};
    ASSERT_TRUE(model.Set(core::json::Ref(document),
                          std::string(R"({"gameData":{"config":{"config":{"video_ads_enabled":)") +
                              (enabled ? "true" : "false") + R"(,"max_daily_video_ads":)" + std::to_string(maxDaily) +
                              R"(,"video_ad_providers_order":[)" + names + "]}}}}"));
  }

  // Shows one video and answers what the callback heard, once per call.
  std::vector<bool> Show(const std::string& context = "X2") {
    // The callback refers to this local list, so Show() suits requests that are answered before it
    // returns. A video with a countdown answers later and needs a list owned by the test.
    std::vector<bool> answers;
    system->ShowVideo(context, [&answers](bool ok) { answers.push_back(ok); });
    return answers;
  }

  // The clock reads this member through its lambda, so assigning to it moves the time for the
  // system.
  int64_t now = Utc(2026, 3, 6, 0, 1);
  networking::ServerTimeController clock{[this] { return now; }, [] { return 0; }};
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Kernel");
  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  // Kept apart from prefs, so that the DeleteAll() calls in the tests don't touch what the model
  // stores.
  engine::MemoryPreferences modelPrefs;
  vexmoor::game::models::VexmoorGameStaticModel model{json, modelPrefs, nullptr};
  networking::UserModel user;
  Analytics analytics;
  AdNetworkVideoProvider* provider = nullptr;
  VideoAdSystem* system = nullptr;
};

TEST_F(VideoAdSystemTest, TheDailyCountResetsOnlyWhenTheServersCalendarDayChanged) {
  struct Case {
    const char* name;
    std::optional<int64_t> resetDate;
    int64_t now;
    int expectedCount;
  };
  // It is the calendar day that matters, not the hours passed. Two minutes across midnight reset
  // the count, while almost 24 hours within one day keep it. The last case has the same day and
  // month in another year, which a comparison of the day alone would miss.
  const Case cases[] = {
      {"no stored date: keeps the count", std::nullopt, Utc(2026, 3, 6, 0, 1), 4},
      {"same day", Utc(2026, 3, 6, 0, 0), Utc(2026, 3, 6, 23, 59), 4},
      {"across midnight", Utc(2026, 3, 5, 23, 59), Utc(2026, 3, 6, 0, 1), 0},
      {"same day of the year a year later", Utc(2025, 3, 6, 12, 0), Utc(2026, 3, 6, 12, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs.DeleteAll();
    // The count is stored before Initialize(), which reads it back and decides whether to reset
    // it.
    prefs.SetInt(VideoAdSystem::KEY_WATCHED_VIDEOS, 4);
    if (c.resetDate) prefs.SetInt(VideoAdSystem::KEY_LAST_WATCHED_VIDEOS_RESET_DATE, static_cast<int>(*c.resetDate));
    now = c.now;
    // Gives the clock its server time for this case, together with now, before the system looks at
    // the date.
    clock.ServerReferenceTime(c.now);
    system->Initialize();
    EXPECT_EQ(system->watchedVideos(), c.expectedCount);
    ASSERT_TRUE(prefs.HasKey(VideoAdSystem::KEY_LAST_WATCHED_VIDEOS_RESET_DATE));
    // The date is rewritten when none was stored or when the count was reset; for the same-day
    // case the test asks just that a date is present.
    if (!c.resetDate || c.expectedCount == 0) {
      EXPECT_EQ(prefs.GetInt(VideoAdSystem::KEY_LAST_WATCHED_VIDEOS_RESET_DATE), static_cast<int>(c.now));
    }
  }
}

TEST_F(VideoAdSystemTest, TheOrderKeepsKnownNamesInAnyCaseAndFallsBackToTheSceneOrder) {
  // Covers an unknown name, a second spelling of a known one and a provider the scene doesn't
  // have. Unknown names are dropped, but the duplicate stays: the order is kept as written, not
  // reduced to a set.
  Configure(true, 5, {"desktop", "nobody", "DESKTOP", "Network_2"});
  system->Initialize();
  EXPECT_EQ(system->ProvidersOrder(),
            (std::vector<EProvider>{EProvider::DESKTOP, EProvider::DESKTOP, EProvider::NETWORK_2}));
  EXPECT_EQ(ParseProvider("network_2"), EProvider::NETWORK_2);
  EXPECT_EQ(ProviderName(EProvider::DESKTOP), "DESKTOP");

  // With no known name the order ends up empty, and the request must still reach the desktop
  // provider in adProviders.
  Configure(true, 5, {"nobody"});
  system->Initialize();
  EXPECT_TRUE(system->ProvidersOrder().empty());
  EXPECT_EQ(Show(), std::vector<bool>{true}) << "an order of unknown names shows in the scene's order";
}

TEST_F(VideoAdSystemTest, EveryOutcomeOfTheStandInIsAnsweredOnceAndCountedAsFinishedOrNot) {
  struct Case {
    eVideoOutcome outcome;
    bool answer;
    int counted;
    int saw;
  };
  const Case cases[] = {
      {eVideoOutcome::REWARD, true, 1, 1},
      // Closed before its end: finished, not rewarded; it still counts toward the cap.
      {eVideoOutcome::CANCEL, false, 1, 1},
      {eVideoOutcome::ERROR, false, 0, 0},
      {eVideoOutcome::NO_FILL, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    // Clears the count of the case before, so counted is 0 or 1 and never a running total;
    // Initialize() then reads the empty preferences.
    prefs.DeleteAll();
    analytics.videos.clear();
    system->Initialize();
    // Scripts the result of one video. The following one finds the script empty and rewards.
    provider->Network().Script({c.outcome});
    EXPECT_EQ(Show("BUILD"), std::vector<bool>{c.answer});
    EXPECT_EQ(system->watchedVideos(), c.counted);
    EXPECT_EQ(analytics.Count(VideoAdEvent::VIDEO_AD_EVENT_ACTION::Saw), c.saw);
    EXPECT_FALSE(system->IsShowingVideo()) << "the next request must not be refused";
    // This second video also adds to the count and the events, which is why the checks for the
    // scripted outcome come before it.
    EXPECT_EQ(Show("BUILD"), std::vector<bool>{true}) << "the script is used up: the next video rewards";
  }
  // The loop keeps the last match. The events were cleared at the start of the last case, whose
  // scripted NO_FILL adds no Saw, so the one found here comes from the rewarded video that
  // followed it.
  const VideoAdEvent* saw = nullptr;
  for (const auto& v : analytics.videos)
    if (v.action == VideoAdEvent::VIDEO_AD_EVENT_ACTION::Saw) saw = &v;
  ASSERT_NE(saw, nullptr);
  EXPECT_EQ(saw->zone, "BUILD");
  EXPECT_EQ(saw->adProvider, "DESKTOP");
}

TEST_F(VideoAdSystemTest, ARequestWhileAVideoPlaysIsAnsweredAtOnceAndTheFirstEndsAfterItsCountdown) {
  system->Initialize();
  // With a countdown the answer no longer arrives inside ShowVideo(), so the test has to drive the
  // frames itself.
  provider->Network().SetCountdownSeconds(3);
  std::vector<bool> first;
  system->ShowVideo("X2", [&](bool ok) { first.push_back(ok); });
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(system->IsShowingVideo());
  EXPECT_NE(scene.FindObject("RewardedVideoOverlay"), nullptr) << "the countdown is drawn on a canvas";

  // The second request is refused at once and must not disturb the first, whose callback still
  // waits.
  EXPECT_EQ(Show("VIP"), std::vector<bool>{false});
  // 170 frames of 1/60 s are about 2.83 s, just short of the 3 s. The 20 further frames bring it
  // to about 3.17 s, past the end.
  for (int i = 0; i < 170; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(first.empty()) << "2.8 s of a 3 s video";
  for (int i = 0; i < 20; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_EQ(first, std::vector<bool>{true});
  // One, not two: the refused request doesn't count toward the cap.
  EXPECT_EQ(system->watchedVideos(), 1);
  // The overlay is looked for after one more frame, which leaves time for its removal to take
  // effect.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(scene.FindObject("RewardedVideoOverlay"), nullptr);
}

// A network that reports the close of one video more than once, as some do when the app
// comes back from the background.
class RepeatingProvider final : public VideoAdProvider {
 public:
  enum class eReport { Finished, Canceled, Failed };
  std::vector<eReport> reports;
  void SetUserId(const std::string&) override {}
  bool IsVideoAvailable() const override { return true; }
  void SetIsVideoAvailable(bool) override {}
  // Takes the desktop's identity, so the configured order "desktop" leads to this provider.
  void Initialize() override { adProvider_ = EProvider::DESKTOP; }
  void Dispose() override {}
  void PreloadVideo() override {}
  // Answers true even if the reports contain a failure: the outcome travels through the callbacks,
  // not through the return value.
  bool ShowVideo() override {
    for (eReport report : reports) Report(report);
    return true;
  }
  // Later, from the network's own thread of events.
  void Report(eReport report) {
    // The handler is tested before the call, so a report with nobody listening does nothing.
    if (report == eReport::Finished && OnVideoFinishedAction) OnVideoFinishedAction("DESKTOP", true);
    if (report == eReport::Canceled && OnVideoCanceledAction) OnVideoCanceledAction();
    if (report == eReport::Failed && OnVideoPlaybackFailed) OnVideoPlaybackFailed();
  }
  bool ShowOfferWall() override { return false; }
  bool IsOfferwallAvailable() override { return false; }
};

TEST_F(VideoAdSystemTest, AVideoWhoseCloseIsReportedTwiceCountsOnceAndAnswersOnce) {
  using R = RepeatingProvider::eReport;
  auto& repeating = scene.CreateObject("Repeating").AddComponent<RepeatingProvider>();
  // Replaces the desktop provider before Initialize(), so the system works with this one alone.
  system->adProviders = {engine::WeakRef<VideoAdProvider>(&repeating)};
  struct Case {
    std::vector<R> reports;
    bool answer;
    int counted, saw, cancelled;
  } cases[] = {
      {{R::Finished, R::Finished}, true, 1, 1, 0},
      {{R::Finished, R::Canceled}, true, 1, 1, 0},
      {{R::Canceled, R::Finished}, false, 0, 0, 1},
      {{R::Failed, R::Finished}, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Labels the case with two digits, the first and the second report: Canceled (1) then Finished
    // (0) gives 10.
    SCOPED_TRACE(static_cast<int>(c.reports[0]) * 10 + static_cast<int>(c.reports[1]));
    prefs.DeleteAll();
    analytics.videos.clear();
    system->Initialize();
    repeating.reports = c.reports;
    EXPECT_EQ(Show("BUILD"), std::vector<bool>{c.answer});
    // One more close after the request has ended: a report of no video.
    repeating.Report(R::Finished);
    EXPECT_EQ(system->watchedVideos(), c.counted);
    EXPECT_EQ(analytics.Count(VideoAdEvent::VIDEO_AD_EVENT_ACTION::Saw), c.saw);
    EXPECT_EQ(analytics.Count(VideoAdEvent::VIDEO_AD_EVENT_ACTION::Cancelled), c.cancelled);
    EXPECT_FALSE(system->IsShowingVideo());
  }
}

TEST_F(VideoAdSystemTest, TheCapAndTheSwitchAnswerFalseAtOnce) {
  // A cap of 0 is reached before the first video, so even an unused count of 0 refuses. The
  // refusal is tracked as MaxVideos and nothing reaches the network.
  Configure(true, 0, {"desktop"});
  system->Initialize();
  EXPECT_FALSE(system->IsVideoAvailable());
  EXPECT_EQ(Show("X2"), std::vector<bool>{false});
  EXPECT_EQ(analytics.Count(VideoAdEvent::VIDEO_AD_EVENT_ACTION::MaxVideos), 1);
  EXPECT_EQ(provider->Network().VideosShown(), 0);

  // There is no Initialize() after this change: the switch has to work on a system that is already
  // running.
  Configure(false, 5, {"desktop"});
  EXPECT_EQ(Show("X2"), std::vector<bool>{false});
  EXPECT_EQ(provider->Network().VideosShown(), 0);
}

TEST_F(VideoAdSystemTest, ThePreloadTaskCompletesOnTheFirstAnswerWhateverItIs) {
  system->Initialize();
  // Drops what Initialize() may have tracked, so the counts below belong to the preload.
  analytics.videos.clear();
  int answers = 0;
  // Scripted before the preload, because the answer is expected before PreloadVideo() returns.
  provider->Network().Script({eVideoOutcome::NO_FILL});
  system->PreloadVideo([&](bool ok) {
    ++answers;
    EXPECT_FALSE(ok);
  });
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(analytics.Count(VideoAdEvent::VIDEO_AD_EVENT_ACTION::NoVideos), 1) << "one provider, one reply";
  // Changing the script afterwards must bring neither a second answer nor a second event.
  provider->Network().Script({});
  EXPECT_EQ(answers, 1) << "the callback lives until its first answer";
  EXPECT_EQ(analytics.Count(VideoAdEvent::VIDEO_AD_EVENT_ACTION::Available), 0) << "tracked once per preload";

  Configure(false, 5, {"desktop"});
  // Starts as true, so finding false proves that the callback ran.
  bool disabled = true;
  system->PreloadVideo([&](bool ok) { disabled = ok; });
  EXPECT_FALSE(disabled);
}

// What the ad-network adapter reports of each step: design events, bus messages, and the revenue
// of every shown ad, the device's ids only with the player's consent to tracking.
class AdNetworkReportsTest : public VideoAdSystemTest {
 protected:
  void SetUp() override {
    // Comes first, since it creates the provider that receives its services below.
    VideoAdSystemTest::SetUp();
    settings.networkName = "NET";
    provider->SetServices(&settings, &analytics, &bus, &advertising, &prefs);
    // The handlers write to one list, so the order between different kinds of message can be
    // checked too. The namespace is spelled out in full because a plain video:: would find
    // zentaro::core::video here.
    bus.Subscribe<zentaro::video::events::StartedVideo>(this, [this](const auto& m) { messages.push_back("started " + m.type); });
    bus.Subscribe<zentaro::video::events::EndedVideo>(this, [this](const auto&) { messages.push_back("ended"); });
    bus.Subscribe<zentaro::video::events::RewardedVideo>(this, [this](const auto&) { messages.push_back("rewarded"); });
    bus.Subscribe<zentaro::video::events::ClosedVideo>(this, [this](const auto& m) { messages.push_back("closed " + m.type); });
    bus.Subscribe<zentaro::video::events::FailedVideo>(this, [this](const auto&) { messages.push_back("failed"); });
    system->Initialize();
    // Leaves out design events from the initialisation; the tests compare the list from the first
    // video on.
    analytics.designs.clear();
  }

  // Stands in for the device's advertising id. The second field says whether tracking is limited
  // and follows from the id: an empty one gives limited, "AD-ID-1" gives not limited.
  struct Consent final : engine::device::IAdvertisingIdClient {
    bool GetAdvertisingIdInfo(engine::device::AdvertisingIdInfo& info) override {
      info = {id, id.empty()};
      return true;
    }
    std::string id;  // empty: tracking limited, as on the desktop
  } advertising;
  AdNetworkSettings settings;
  MessageBus bus;
  std::vector<std::string> messages;
};

TEST_F(AdNetworkReportsTest, AWatchedVideoReportsEveryStepAndItsRevenue) {
  // Set before the video, whose report carries this amount to the analytics as the value of the
  // watch event.
  provider->Network().SetImpressionRevenue(0.02);
  EXPECT_EQ(Show("BUILD"), std::vector<bool>{true});
  // The whole sequence is compared, so a missing, doubled or reordered step fails. The last entry
  // starts with "Videos", not "Video", and comes after the close.
  EXPECT_EQ(analytics.designs,
            (std::vector<std::string>{"Video/NET/Rewarded Video/Opened", "Video/NET/Rewarded Video/Started",
                                      "Video/NET/Rewarded Video/Ended", "Video/NET/Rewarded Video/Rewarded",
                                      "Video/NET/Rewarded Video/Closed", "Videos/NET/Rewarded Video/Received"}));
  // One video gives two start messages, told apart by their type; ended and rewarded are noted
  // without a type.
  EXPECT_EQ(messages, (std::vector<std::string>{"started Rewarded Video", "started Video", "ended", "rewarded",
                                                "closed Rewarded Video"}));
  ASSERT_EQ(analytics.watches.size(), 1u);
  const auto& watch = analytics.watches[0];
  EXPECT_EQ(watch.Name, "ad_watch");
  EXPECT_EQ(watch.Currency, "USD");
  EXPECT_DOUBLE_EQ(watch.Value, 0.02);
  // The default id is empty, which means tracking is limited, so both ids are replaced by the
  // placeholder.
  EXPECT_EQ(watch.IDFA, AdNetworkVideoProvider::kNoTrackingId) << "no consent to tracking";
  EXPECT_EQ(watch.IDFV, AdNetworkVideoProvider::kNoTrackingId);
  ASSERT_EQ(analytics.impressions.size(), 1u);
  EXPECT_EQ(analytics.impressions[0].Name, "ad_impression");
  EXPECT_EQ(analytics.impressions[0].AdPlatform, "NET");
  // Both revenue events must name the same network as the source of the ad.
  EXPECT_EQ(analytics.impressions[0].AdSource, watch.AdNetwork);
  EXPECT_EQ(analytics.impressions[0].Currency, "USD");
}

TEST_F(AdNetworkReportsTest, TheDeviceIdsGoOutWithConsentAndAReportWithoutRevenueSendsNothing) {
  // Changed after the services were set, so the id has to be asked for when the ad is reported,
  // not remembered from the setup.
  advertising.id = "AD-ID-1";
  Show("BUILD");
  ASSERT_EQ(analytics.watches.size(), 1u);
  EXPECT_EQ(analytics.watches[0].IDFA, "AD-ID-1");
  // The device id is derived from the same preferences the provider was given, so the two sides
  // can be compared.
  EXPECT_EQ(analytics.watches[0].IDFV, engine::device::DeviceUniqueIdentifier(prefs));
  // The lists aren't cleared between the videos: a size that stays at 1 shows that the second
  // video, without revenue, added nothing.
  provider->Network().SetImpressionRevenue(std::nullopt);
  Show("BUILD");
  EXPECT_EQ(analytics.watches.size(), 1u);
  EXPECT_EQ(analytics.impressions.size(), 1u);
}

TEST_F(AdNetworkReportsTest, AFailedShowIsReportedByTheErrorsName) {
  // One outcome for each of the two requests below, used in this order.
  provider->Network().Script({eVideoOutcome::NO_FILL, eVideoOutcome::ERROR});
  EXPECT_EQ(Show("BUILD"), std::vector<bool>{false});
  EXPECT_EQ(Show("BUILD"), std::vector<bool>{false});
  // Counts exact matches of the full text, so a failure reported under another name is not
  // included.
  const auto failed = [this](const std::string& name) {
    return std::count(analytics.designs.begin(), analytics.designs.end(), "Video/NET/Rewarded Video/Failed/" + name);
  };
  EXPECT_EQ(failed("VideoNotLoaded"), 1);
  EXPECT_EQ(failed("ServerResponseFailed"), 1) << "the network's code 510 has a name";
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "failed"), 2);
  // A code without a name is reported as its digits, so it isn't lost.
  EXPECT_EQ(ErrorName(777), "777");
}

}  // namespace
}  // namespace zentaro::core::video
