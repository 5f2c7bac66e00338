// The analytics controller over the five providers and the desktop SDK stand-ins: what each
// service's event log receives for each kind of record, the answers, the switch, and the
// names the services get.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kernel/analytics/AnalyticsEvents.h"
#include "platform/engine/ApplicationPause.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "services/analytics/AnalyticsController.h"
#include "tests/support/TempDir.h"

namespace zentaro::core::analytics {
namespace {

using Json = nlohmann::json;
using Action = VideoAdEvent::VIDEO_AD_EVENT_ACTION;

// Each line of a service's file is one JSON record. A file that does not exist gives an empty
// list, because the stream fails to open and the loop does not run, so tests can ask about a
// service that wrote nothing. A damaged line throws and fails the test.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

// The controller with its providers over stand-ins writing to a temporary folder.
struct Rig {
  // The switch has an effect only in a development build, as a release build has analytics on
  // whatever its value, so the build flag is set for either value of `enabled`.
  explicit Rig(bool enabled = true) {
    settings._analyticsInDevelopmentEnabled = enabled;
    settings.developmentBuild = true;
  }

  std::vector<Json> Lines(const char* service) const { return ReadLines(dir / (std::string(service) + ".jsonl")); }
  // The records of a service other than its set-up records.
  std::vector<Json> Events(const char* service) const {
    std::vector<Json> events;
    for (Json& line : Lines(service)) {
      const std::string kind = line["kind"];
      // With these kinds left out, an empty list means that no event was sent. A new kind of
      // set-up record has to be added here, or it would be counted as an event.
      if (kind != "initialize" && kind != "start" && kind != "activate_app" && kind != "crash_key" &&
          kind != "customer_user_id" && kind != "currency_code")
        events.push_back(std::move(line));
    }
    return events;
  }
  size_t EventCount() const {
    return Events("gamemetrics").size() + Events("mobile").size() + Events("social").size() +
           Events("attribution").size();
  }

  vexmoor_testing::TempDir dir;
  AnalyticsSettings settings;
  zentaro::analytics::settings::AttributionSettings attributionSettings{"android-id", "SECRET-APP-KEY", "apple-id"};
  // The time source returns a constant, so the records do not depend on when the test runs.
  engine::analytics::DesktopAnalyticsSdks sdks{dir.Path(), [] { return int64_t{1700000000}; }};
  GameMetricsProvider gameMetrics{sdks.gameMetrics, settings};
  SocialAnalyticsProvider social{sdks.social, settings};
  AttributionAnalyticsProvider attribution{attributionSettings, nullptr, settings, sdks.attribution};
  zentaro::game::analytics::MobileAnalyticsProvider mobile{sdks.mobile};
  EditorAnalyticsProvider editor;
  AnalyticsController controller{gameMetrics, social, attribution, mobile, editor, settings};
};

TEST(AnalyticsController, EachKindReachesExactlyItsServices) {
  // Holds a factory rather than an event, because the cases use different event classes and each
  // run makes its own. The flags say which services' files receive a record.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<IEvent>()> make;
    bool gameMetrics, mobile, social, attribution, answer;
  };
  // The answer does not follow from the flags: a resource event is written by the game-metrics
  // service and still answers false, while a design event answers true although the mobile service
  // records nothing for it.
  const std::vector<Case> cases = {
      {"design", [] { return std::make_unique<DesignEvent>("X", std::map<std::string, std::string>{}, std::vector<std::string>{"A"}); },
       true, false, false, false, true},
      {"resource", [] { return std::make_unique<ResourceEvent>(ResourceEvent::EType::Addition, "Build", "Z1", 5.0f, "money"); },
       true, false, false, false, false},
      {"error", [] { return std::make_unique<ErrorEvent>("E", ErrorEvent::ESeverity::Warning, "m"); }, true, false, false,
       false, true},
      {"video", [] { return std::make_unique<VideoAdEvent>(Action::Saw, "BUILD", "DESKTOP"); }, true, true, false, false,
       true},
      {"tutorial", [] { return std::make_unique<TutorialCompletionEvent>("TUTORIAL1"); }, false, true, true, false, false},
      {"registration", [] { return std::make_unique<CompleteRegistrationEvent>(); }, false, false, true, true, true},
      {"ad watch", [] { return std::make_unique<AdWatchEvent>("ad_watch", "USD", 0.5, "p", "n", "ES", "a", "v"); }, false,
       true, false, true, true},
      {"ad impression", [] { return std::make_unique<AdImpressionEvent>("ad_impression", "P", "S", "U", "F", "USD", 0.5); },
       false, true, false, false, true},
      {"rate", [] { return std::make_unique<RateEvent>(5.0f, 4.0f); }, false, false, true, true, true},
      {"achievement", [] { return std::make_unique<AchievementUnlockedEvent>("a"); }, false, false, true, false, false},
      {"share", [] { return std::make_unique<SocialShareEvent>("s"); }, false, false, false, true, true},
      {"invite", [] { return std::make_unique<SocialInviteEvent>("i"); }, false, false, false, true, true},
      {"login", [] { return std::make_unique<LoginEvent>(); }, false, false, false, true, true},
      {"push", [] { return std::make_unique<OpenedFromPushNotificationEvent>(); }, false, false, false, true, true},
      {"level", [] { return std::make_unique<LevelAchievedEvent>(3, 10); }, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    // A new rig for each case brings a new folder, so records of an earlier case cannot make a
    // later one pass.
    Rig rig;
    rig.controller.Initialize();
    EXPECT_EQ(rig.controller.SendEvent(*c.make()), c.answer) << c.name;
    EXPECT_EQ(!rig.Events("gamemetrics").empty(), c.gameMetrics) << c.name;
    EXPECT_EQ(!rig.Events("mobile").empty(), c.mobile) << c.name;
    EXPECT_EQ(!rig.Events("social").empty(), c.social) << c.name;
    EXPECT_EQ(!rig.Events("attribution").empty(), c.attribution) << c.name;
  }
}

TEST(AnalyticsController, SwitchedOffNoEventReachesAnyServiceButTheSetUpDoes) {
  Rig rig(false);
  rig.controller.Initialize();
  rig.controller.SetUserId("hashed-player");
  rig.controller.SetCurrencyCode("EUR");
  rig.controller.Resume();
  // Switched off, SendEvent answers true even for the resource and tutorial kinds, which answer
  // false when analytics are on. A true answer is therefore no proof that anything was sent.
  EXPECT_TRUE(rig.controller.SendEvent(VideoAdEvent(Action::Saw, "BUILD", "DESKTOP")));
  EXPECT_TRUE(rig.controller.SendEvent(ResourceEvent(ResourceEvent::EType::Addition, "Build", "Z", 1, "money")));
  EXPECT_TRUE(rig.controller.SendEvent(TutorialCompletionEvent("T")));
  EXPECT_EQ(rig.EventCount(), 0u);
  EXPECT_EQ(rig.Lines("gamemetrics").at(0)["kind"], "initialize");
  EXPECT_EQ(rig.Lines("mobile").at(0)["value"], "hashed-player");
  EXPECT_TRUE(rig.sdks.attribution.IsStarted());
  const auto attribution = rig.Lines("attribution");
  // One set-up record comes first, then the user id and the currency in the order of the calls
  // above. The switch holds back events, not these.
  ASSERT_EQ(attribution.size(), 3u);
  EXPECT_EQ(attribution[1]["id"], "hashed-player");
  EXPECT_EQ(attribution[2]["code"], "EUR");
  // Initialise and resume both activate the social network's app.
  EXPECT_EQ(rig.Lines("social").size(), 2u);
}

TEST(AnalyticsController, ADesignEventGetsTheMobileAnswerWhichIsFalseUntilInitialised) {
  Rig rig;
  const DesignEvent design("X", {}, {"Progress"});
  EXPECT_FALSE(rig.controller.SendEvent(design));
  // Asks the mobile provider directly, without the controller, to show that the false comes from
  // the provider itself.
  EXPECT_FALSE(rig.mobile.SendEvent(VideoAdEvent(Action::NoVideos)));
  EXPECT_TRUE(rig.Events("mobile").empty());
  rig.controller.Initialize();
  EXPECT_TRUE(rig.controller.SendEvent(design));
  // One record from before Initialize and one from after it: the false answer above did not mean
  // that this service was left out.
  EXPECT_EQ(rig.Events("gamemetrics").size(), 2u) << "the game-analytics service gets it either way";
}

TEST(AnalyticsController, SetUserIdReachesOnlyTheCrashReporterAndTheAttributionService) {
  Rig rig;
  // Initialize is deliberately not called, so the files hold nothing but what this one call wrote.
  rig.controller.SetUserId("abc");
  const auto mobile = rig.Lines("mobile");
  ASSERT_EQ(mobile.size(), 1u);
  EXPECT_EQ(mobile[0]["kind"], "crash_key");
  EXPECT_EQ(mobile[0]["key"], "UserId");
  ASSERT_EQ(rig.Lines("attribution").size(), 1u);
  EXPECT_EQ(rig.Lines("attribution")[0]["id"], "abc");
  EXPECT_TRUE(rig.Lines("gamemetrics").empty());
  EXPECT_TRUE(rig.Lines("social").empty());
}

TEST(AnalyticsController, ReturningFromTheBackgroundResumesOncePerReturn) {
  Rig rig;
  rig.controller.Initialize();
  engine::Engine engine;
  auto& task = engine.Scenes().CreateScene("Kernel").CreateObject("InitAnalytics").AddComponent<TaskInitAnalytics>();
  engine::DiContainer container;
  // The cast picks the interface, so that the binding is made for IAnalyticsProvider, the type
  // that it is registered under, and not for the concrete controller.
  container.Bind<IAnalyticsProvider>().FromInstance(static_cast<IAnalyticsProvider*>(&rig.controller));
  engine::Injector injector(container, typeid(TaskInitAnalytics));
  // Has to come before the pause notices, since injection is how the component gets the controller
  // that it resumes.
  task.Inject(injector);
  // Initialize has already written to this file, so the checks compare with this count and not
  // with zero.
  const size_t before = rig.Lines("social").size();
  engine::ApplicationPause::Default().Notify(true);
  EXPECT_EQ(rig.Lines("social").size(), before) << "going away calls nothing";
  engine::ApplicationPause::Default().Notify(false);
  // The whole sequence is away, back, away, back: two returns, and so two records more than
  // before.
  engine::ApplicationPause::Default().Notify(true);
  engine::ApplicationPause::Default().Notify(false);
  EXPECT_EQ(rig.Lines("social").size(), before + 2);
}

TEST(GameMetricsProvider, DesignIdsAndValues) {
  struct Case {
    std::vector<std::string> categories;
    const char* name;
    std::optional<float> value;
    const char* id;
  };
  // Categories come first and the name last, joined by colons, and without categories there is no
  // leading colon. A value of 0 is still a value, which is why the field is optional rather than
  // tested against zero.
  const std::vector<Case> cases = {
      {{"Sales", "Assigned"}, "S1", std::nullopt, "Sales:Assigned:S1"},
      {{"Progress"}, "CASE_COMPLETED", std::nullopt, "Progress:CASE_COMPLETED"},
      {{}, "ALONE", std::nullopt, "ALONE"},
      {{"Progress"}, "INSPECTOR_X", 0.0f, "Progress:INSPECTOR_X"},
  };
  // The provider is used without Initialize, so no set-up record precedes the events and line i
  // belongs to case i.
  Rig rig;
  for (const Case& c : cases)
    rig.gameMetrics.SendEvent(DesignEvent(c.name, {{"ignored", "parameter"}}, c.categories, c.value));
  const auto lines = rig.Lines("gamemetrics");
  ASSERT_EQ(lines.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(lines[i]["id"], cases[i].id);
    EXPECT_EQ(lines[i].contains("value"), cases[i].value.has_value()) << cases[i].id << ": an explicit 0 is a value";
    EXPECT_FALSE(lines[i].dump().find("parameter") != std::string::npos) << "parameters are not sent";
  }
}

TEST(GameMetricsProvider, ErrorMessagesAreCutAtTheLimitAndSeveritiesMapped) {
  Rig rig;
  // The limit is 8192 characters. A message of exactly that length passes whole, while one of 8193
  // is cut to 8191, so the cut length is one below the limit.
  rig.gameMetrics.SendEvent(ErrorEvent("A", ErrorEvent::ESeverity::Error, std::string(8193, 'a')));
  rig.gameMetrics.SendEvent(ErrorEvent("B", ErrorEvent::ESeverity::Debug, std::string(8192, 'b')));
  // The cast makes a severity that the enum does not list, to reach the fallback of the mapping.
  rig.gameMetrics.SendEvent(ErrorEvent("C", static_cast<ErrorEvent::ESeverity>(17), "odd"));
  // A message of characters beyond ASCII is cut at a character, never inside one.
  std::string wide;
  // Each of these characters takes two bytes in UTF-8, so the text has 8193 characters in 16386
  // bytes. The expected 8191 * 2 bytes show that the limit counts characters, not bytes.
  for (int i = 0; i < 8193; ++i) wide += "\xC3\xA9";
  rig.gameMetrics.SendEvent(ErrorEvent("D", ErrorEvent::ESeverity::Critical, wide));
  const auto lines = rig.Lines("gamemetrics");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["message"].get<std::string>().size(), 8191u);
  EXPECT_EQ(lines[0]["severity"], "error");
  EXPECT_EQ(lines[1]["message"].get<std::string>().size(), 8192u);
  EXPECT_EQ(lines[1]["severity"], "debug");
  EXPECT_EQ(lines[2]["severity"], "error") << "an unknown severity is sent as an error";
  EXPECT_EQ(lines[3]["message"].get<std::string>().size(), 8191u * 2);
  EXPECT_EQ(lines[3]["severity"], "critical");
  EXPECT_EQ(GameMetricsProvider::Severity(static_cast<ErrorEvent::ESeverity>(99)), engine::analytics::eErrorSeverity::Error);
  EXPECT_EQ(static_cast<int>(GameMetricsProvider::Severity(static_cast<ErrorEvent::ESeverity>(99))), 4);
}

TEST(GameMetricsProvider, CurrenciesKeepOnlyTheirLetters) {
  Rig rig;
  // Has to be set before Initialize, which rewrites this list with the cleaned names.
  rig.sdks.gameMetrics.Settings().resourceCurrencies = {"soft_cash", "gems", "tier-2"};
  rig.gameMetrics.Initialize();
  rig.gameMetrics.SendEvent(ResourceEvent(ResourceEvent::EType::Substraction, "Build", "Z1", 12.5f, "soft_cash"));
  // Underscores, dashes and digits all go: "soft_cash" becomes "softcash" and "tier-2" becomes
  // "tier". The currency of an event is cleaned in the same way, so that it still matches an entry
  // of this list.
  EXPECT_EQ(rig.sdks.gameMetrics.Settings().resourceCurrencies, (std::vector<std::string>{"softcash", "gems", "tier"}));
  const auto lines = rig.Lines("gamemetrics");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["currency"], "softcash");
  // The direction is carried by the flow alone; the amount stays positive.
  EXPECT_EQ(lines[1]["flow"], "sink");
  EXPECT_EQ(lines[1]["amount"], 12.5);
  EXPECT_EQ(lines[1]["itemType"], "Build");
  EXPECT_EQ(lines[1]["itemId"], "Z1");
}

TEST(VideoAdEvents, NamesOfEachActionInBothServices) {
  struct Case {
    Action action;
    const char* zone;
    const char* provider;
    const char* gameId;
    const char* mobileName;
  };
  // The first four cases show the choice of the middle part. Saw names provider and zone, while
  // NoVideos, Available and MaxVideos use the statistics word, MaxVideos even when a zone is
  // given. An empty provider is left out without a doubled separator. For Printed the mobile name
  // is a fixed one that carries no zone.
  const std::vector<Case> cases = {
      {Action::Saw, "Z", "P", "Saw:P:Z:VIDEO", "V_Saw_P_Z_VIDEO"},
      {Action::NoVideos, "", "", "NoVideos:Statistics:VIDEO", "V_NoVideos_Stat_VIDEO"},
      {Action::Available, "", "", "Available:Statistics:VIDEO", "V_Available_Stat_VIDEO"},
      {Action::MaxVideos, "BUILD", "", "MaxVideos:Statistics:VIDEO", "V_MaxVideos_Stat_VIDEO"},
      {Action::Cancelled, "BUILD", "", "Cancelled:BUILD:VIDEO", "V_Cancelled_BUILD_VIDEO"},
      {Action::Printed, "BUILD", "", "Printed:BUILD:VIDEO", "AD_IMPRESSION"},
  };
  for (const Case& c : cases) {
    const VideoAdEvent event(c.action, c.zone, c.provider);
    EXPECT_EQ(event.Name, "VIDEO");
    EXPECT_EQ(GameMetricsProvider::VideoEventId(event), c.gameId);
    EXPECT_EQ(zentaro::game::analytics::MobileAnalyticsProvider::VideoEventName(event), c.mobileName);
  }
  // Through the services: a watched video is also the game-analytics service's ad event.
  Rig rig;
  rig.controller.Initialize();
  rig.controller.SendEvent(VideoAdEvent(Action::Saw, "Z", "P"));
  const auto game = rig.Events("gamemetrics");
  // The video record comes first and the ad record second; both are made from the same single
  // event.
  ASSERT_EQ(game.size(), 2u);
  EXPECT_EQ(game[0]["id"], "Saw:P:Z:VIDEO");
  EXPECT_EQ(game[1]["kind"], "ad");
  EXPECT_EQ(game[1]["sdkName"], "P");
  EXPECT_EQ(game[1]["placement"], "Z");
  ASSERT_EQ(rig.Events("mobile").size(), 1u);
  EXPECT_EQ(rig.Events("mobile")[0]["name"], "V_Saw_P_Z_VIDEO");
}

TEST(OtherProviders, TheFormsOfTheirEvents) {
  Rig rig;
  rig.controller.Initialize();
  // The four events go to different services, so the index of a record differs from file to file.
  // Social gets the tutorial and the rating, attribution the rating and the ad watch, mobile the
  // tutorial and both ad events.
  rig.controller.SendEvent(TutorialCompletionEvent("TUTORIAL3"));
  rig.controller.SendEvent(RateEvent(5.0f, 4.5f));
  rig.controller.SendEvent(AdWatchEvent("ad_watch", "USD", 0.1234567, "exact", "NET", "ES", "IDFA-X", "IDFV-Y"));
  rig.controller.SendEvent(AdImpressionEvent("ad_impression", "PLAT", "SRC", "UNIT", "FMT", "USD", 2.0));

  const auto social = rig.Events("social");
  ASSERT_EQ(social.size(), 2u);
  EXPECT_EQ(social[0]["parameters"]["success"], 1);
  EXPECT_EQ(social[0]["parameters"]["content_id"], "TUTORIAL3");
  EXPECT_EQ(social[1]["valueToSum"], 4.5);
  EXPECT_EQ(social[1]["parameters"]["content_id"], "APP_RATE");
  EXPECT_EQ(social[1]["parameters"]["content_type"], "APP_RATE");
  EXPECT_EQ(social[1]["parameters"]["max_rating_value"], 5.0);

  const auto attribution = rig.Events("attribution");
  ASSERT_EQ(attribution.size(), 2u);
  // The attribution service gets numbers as text without trailing zeros, where the social service
  // above gets them as numbers.
  EXPECT_EQ(attribution[0]["values"]["rating_value"], "4.5");
  EXPECT_EQ(attribution[0]["values"]["max_rating_value"], "5");
  EXPECT_EQ(attribution[1]["name"], "ad_watch");
  // 0.1234567 is rounded to five decimals here, while the mobile service below gets the number in
  // full.
  EXPECT_EQ(attribution[1]["values"]["revenue"], "0.12346");
  EXPECT_EQ(attribution[1]["values"]["Precision"], "exact");
  EXPECT_EQ(attribution[1]["values"]["AdNetwork"], "NET");
  EXPECT_EQ(attribution[1]["values"]["Country"], "ES");
  // The last two arguments of the ad watch event must not reach this service; the mobile service
  // gets them as item_id and location_id.
  EXPECT_EQ(attribution[1].dump().find("IDFA-X"), std::string::npos);
  EXPECT_EQ(attribution[1].dump().find("IDFV-Y"), std::string::npos);

  const auto mobile = rig.Events("mobile");
  ASSERT_EQ(mobile.size(), 3u);
  EXPECT_EQ(mobile[0]["name"], "TUTORIAL_COMPLETE");
  EXPECT_EQ(mobile[1]["parameters"]["item_id"], "IDFA-X");
  EXPECT_EQ(mobile[1]["parameters"]["location_id"], "IDFV-Y");
  EXPECT_EQ(mobile[1]["parameters"]["value"], 0.1234567);
  EXPECT_EQ(mobile[2]["parameters"]["ad_platform"], "PLAT");
  EXPECT_EQ(mobile[2]["parameters"]["ad_format"], "FMT");

  // The app key is configuration: no file holds it.
  for (const char* service : {"gamemetrics", "mobile", "social", "attribution"})
    for (const Json& line : rig.Lines(service)) EXPECT_EQ(line.dump().find("SECRET-APP-KEY"), std::string::npos);
}

TEST(AttributionAnalyticsProvider, RevenueHasAtMostFiveDecimals) {
  // The rounding is to the nearest fifth decimal: 0.000004 becomes 0, while 0.000005 is rounded up
  // to 0.00001. Trailing zeros are dropped, so 2.100001 gives "2.1", and a large amount is written
  // out without an exponent.
  const std::vector<std::pair<double, const char*>> cases = {
      {0.0, "0"}, {1.5, "1.5"}, {0.000004, "0"}, {0.000005, "0.00001"}, {1234567.25, "1234567.25"}, {2.100001, "2.1"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(AttributionAnalyticsProvider::RevenueText(value), text) << value;
}

TEST(EditorAnalyticsProvider, LinesForTheDevelopmentLog) {
  // Here slashes join the categories and the name, and parameters and value each get a line of
  // their own. The log thus shows parameters that the game-metrics provider leaves out.
  EXPECT_EQ(EditorAnalyticsProvider::Line(DesignEvent("N", {{"k", "v"}}, {"A", "B"}, 2.5f)),
            "#Analytics# [Design -> A/B/N]\nk:v\n2.5");
  EXPECT_EQ(EditorAnalyticsProvider::Line(DesignEvent("N", {}, {})), "#Analytics# [Design -> N]");
  // A subtraction is shown by the sign: the event holds 3, the line says -3.
  EXPECT_EQ(EditorAnalyticsProvider::Line(ResourceEvent(ResourceEvent::EType::Substraction, "Build", "Z1", 3.0f, "money")),
            "#Analytics# [Resource -> -3 money in Z1 (Build)");
  EXPECT_EQ(EditorAnalyticsProvider::Line(ErrorEvent("E", ErrorEvent::ESeverity::Info, "m")), "#Analytics# [Error -> E: m");
  EditorAnalyticsProvider editor;
  EXPECT_TRUE(editor.SendEvent(DesignEvent("N", {}, {})));
  // Unlike a design event, a login event is answered with false by this provider.
  EXPECT_FALSE(editor.SendEvent(LoginEvent()));
}

TEST(AnalyticsUserId, TheServicesNeverGetTheLoginKey) {
  const std::string id = "0123456789abcdef0123";
  const std::string hashed = AnalyticsUserId(id, "salt");
  // The result has 32 characters although the id has 20, and the next line checks that the id does
  // not appear inside it.
  EXPECT_EQ(hashed.size(), 32u);
  EXPECT_EQ(hashed.find(id), std::string::npos);
  EXPECT_EQ(hashed, AnalyticsUserId(id, "salt")) << "stable from run to run";
  EXPECT_NE(hashed, AnalyticsUserId(id, "other salt"));
  // This id differs from the first in its last digit only, so the whole id has to enter the hash.
  EXPECT_NE(hashed, AnalyticsUserId("0123456789abcdef0124", "salt"));
  // An empty id stays empty instead of being hashed, so the lack of a player does not turn into an
  // id that looks real.
  EXPECT_EQ(AnalyticsUserId("", "salt"), "");
}

TEST(AnalyticsSettings, OnInAReleaseBuildWhateverTheField) {
  AnalyticsSettings settings;
  // The switch keeps its default here, which the second check shows to be off: the same settings
  // are on in a release build and off in a development build until the switch is set.
  settings.developmentBuild = false;
  EXPECT_TRUE(settings.areAnalyticsEnabled());
  settings.developmentBuild = true;
  EXPECT_FALSE(settings.areAnalyticsEnabled());
  settings._analyticsInDevelopmentEnabled = true;
  EXPECT_TRUE(settings.areAnalyticsEnabled());
}

}  // namespace
}  // namespace zentaro::core::analytics
