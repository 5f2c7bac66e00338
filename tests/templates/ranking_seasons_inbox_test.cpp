// Rankings, seasons and the inbox of the template.
#include <gtest/gtest.h>

#include <chrono>

#include "templates/domain/inbox/CoreInBoxSystem.h"
#include "templates/domain/ranking/Ranking.h"
#include "templates/domain/seasons/SeasonSystem.h"
#include "templates/services/SeasonWarehousesLoader.h"
#include "tests/templates/TemplatesTestKit.h"

namespace {

using namespace zentaro::core;
namespace ranking = zentaro::ranking;
using Json = nlohmann::ordered_json;
using vexmoor_testing::templates::TemplateRig;

// Returns seconds since the Unix epoch for a UTC date and time. Utc(2024, 3, 14, 0, 1) is 19796
// days * 86400 + 60 = 1710374460. The day count is widened to 64 bits before the multiplication,
// because the product outgrows a 32-bit int in January 2038.
int64_t Utc(int y, unsigned m, unsigned d, int hour = 0, int minute = 0) {
  namespace c = std::chrono;
  const c::sys_days date = c::year(y) / c::month(m) / c::day(d);
  return static_cast<int64_t>(date.time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60;
}

// ---- Ranking ---------------------------------------------------------------------------

struct Clock {
  // Time as the controller reads it, in seconds; tests set it directly and need no waiting.
  double seconds = 0;
};

TEST(Ranking, ARankingExpiresAtItsConfiguredAgeAndUnnamedRankingsKeepTheirTime) {
  // Declared before the controller, whose time function holds a reference to it, so it is
  // destroyed after the controller.
  Clock clock;
  ranking::RankingController<ranking::RankingModel> controller(nullptr, ranking::RankingSettings{}, nullptr,
                                                               [&clock] { return clock.seconds; });
  // A ranking that was never received counts as expired, which tells callers to fetch it, and its
  // model is null.
  EXPECT_TRUE(controller.IsRankingExpired("weekly"));
  EXPECT_EQ(controller.GetRanking("weekly"), nullptr);
  auto model = [](int entries) {
    auto m = std::make_shared<ranking::RankingModel>();
    for (int i = 0; i < entries; ++i) m->ranking.push_back({"user-" + std::to_string(i), "", 100 - i});
    return m;
  };
  // Stamps "old" at second 0. The next assignment at second 1000 does not name it, so it keeps
  // both its model and that stamp.
  controller.rankings({{"old", model(1)}});
  clock.seconds = 1000;
  controller.rankings({{"weekly", model(3)}, {"daily", model(0)}});
  // With the default settings a ranking lives 1800 seconds. At 1799 "old" is one second short of
  // that; at 1800 it expires, while "weekly", stamped at 1000, is only 800 seconds old and lasts
  // until 2800.
  clock.seconds = 1799;
  EXPECT_FALSE(controller.IsRankingExpired("old"));
  clock.seconds = 1800;
  EXPECT_TRUE(controller.IsRankingExpired("old"));  // at exactly the age
  EXPECT_FALSE(controller.IsRankingExpired("weekly"));
  clock.seconds = 2800;
  EXPECT_TRUE(controller.IsRankingExpired("daily"));
  // Expiry does not discard data. By now the three rankings are past their age and can still be
  // read, so a stale list can stay on screen until a refresh arrives.
  ASSERT_NE(controller.GetRanking("weekly"), nullptr);
  EXPECT_EQ(controller.GetRanking("weekly")->GetRankingCount(), 3);
  EXPECT_EQ(controller.GetRanking("weekly")->GetRankingItem(0)->id_user, "user-0");
  // An empty ranking still has a model, with a count of 0, unlike an unknown name, which gives
  // null.
  EXPECT_EQ(controller.GetRanking("daily")->GetRankingCount(), 0);
  EXPECT_EQ(controller.GetRanking("old")->GetRankingCount(), 1);
}

TEST(Ranking, ARefreshReplyStampsTheRankingsItCarries) {
  TemplateRig rig;
  auto* controller = rig.Get<ranking::IRankingController>();
  int ok = 0, failed = 0;
  controller->RefreshRanking("weekly", [&] { ++ok; }, [&] { ++failed; });
  ASSERT_EQ(rig.Pending().size(), 1u);
  EXPECT_EQ(rig.Pending()[0]->command, "/User/RefreshRanking");
  // Only "weekly" was asked for, but the reply also brings "monthly", and both get a fresh stamp.
  // The empty list is written as Json::array() because bare braces would become a JSON null.
  rig.Answer({{"rankingData",
               {{"rankings",
                 {{"weekly", {{"ranking", {{{"id_user", "a"}, {"nick", "A"}, {"ranking_score", 7}}}}, {"position", 1}}},
                  {"monthly", {{"ranking", Json::array()}}}}}}}});
  EXPECT_EQ(ok, 1);
  EXPECT_FALSE(controller->IsRankingExpired("weekly"));
  EXPECT_FALSE(controller->IsRankingExpired("monthly"));
  EXPECT_EQ(controller->GetRanking("weekly")->GetRankingItem(0)->ranking_score, 7);
  EXPECT_EQ(controller->GetRanking("weekly")->position(), 1);
  controller->RefreshRanking("weekly", [&] { ++ok; }, [&] { ++failed; });
  // Fails the second refresh. Only the failure callback of that call runs; the earlier success
  // does not affect it.
  rig.Fail(4);
  EXPECT_EQ(failed, 1);
}

// ---- Seasons ---------------------------------------------------------------------------

class Seasons : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rewards belong to a season through the prefix of their ids: DAY_ELO goes with prizes_prefix
    // "DAY_". SOLO and EDGE have one reward each, so a single percentage limit can be tested
    // without the other DAY rewards getting in first. Only DAY has a pre-season and ranking names.
    rig.LoadStatic(
        {{"seasons",
          {{"DAY", {{"id", "DAY"}, {"start", "DAILY"}, {"pre_season_duration", 3600}, {"prizes_prefix", "DAY_"},
                    {"ranking_names", {"day-ranking", "", "missing"}}}},
           {"WEEK", {{"id", "WEEK"}, {"start", "WEEKLY"}, {"prizes_prefix", "WEEK_"}}},
           {"SOLO", {{"id", "SOLO"}, {"start", "DAILY"}, {"prizes_prefix", "SOLO_"}}},
           {"EDGE", {{"id", "EDGE"}, {"start", "DAILY"}, {"prizes_prefix", "EDGE_"}}},
           {"MONTH", {{"id", "MONTH"}, {"start", "MONTHLY"}, {"prizes_prefix", "MONTH_"}}}}},
         {"seasonRewards",
          {{"DAY_ELO", {{"id", "DAY_ELO"}, {"min_elo", 500}, {"max_elo", 1000}}},
           {"DAY_TOP3", {{"id", "DAY_TOP3"}, {"position", 3}}},
           {"DAY_HALF", {{"id", "DAY_HALF"}, {"percent", 50}}},
           {"DAY_NOTHING", {{"id", "DAY_NOTHING"}}},
           {"WEEK_ALL", {{"id", "WEEK_ALL"}, {"percent", 100}}},
           {"SOLO_TOP", {{"id", "SOLO_TOP"}, {"percent", 1}}},
           {"EDGE_49", {{"id", "EDGE_49"}, {"percent", 49}}}}}});
    engine::Injector injector(rig.container, typeid(void));
    // The loader turns the static records into season and reward objects, so it runs after
    // LoadStatic and before the season system is used.
    zentaro::core::game::base::SeasonWarehousesLoader loader(injector);
    ASSERT_TRUE(loader.Load());
    seasons = rig.Get<zentaro::core::game::base::ISeasonSystem>();
  }

  // A ranking of `entries` players with the user at `index`, scores falling from 1000.
  void Rank(int entries, int index, int userScore) {
    // The place in the list decides the user's position; the score does not move them. Rank(11, 5,
    // 600) leaves the user sixth although the neighbours have 996 and 994, so position and elo can
    // be tested separately.
    auto model = std::make_shared<ranking::RankingModel>();
    for (int i = 0; i < entries; ++i)
      model->ranking.push_back({i == index ? "me" : "p" + std::to_string(i), "", i == index ? userScore : 1000 - i});
    rig.Get<ranking::GameRankingController>()->rankings({{"day-ranking", model}});
  }

  std::string Chosen() {
    // Asks in two ways and expects the same object. "day-ranking" is the first ranking name of
    // DAY, so its reward is entry 0 of SelectRewards.
    auto reward = seasons->SelectReward("me", "day-ranking", "DAY");
    EXPECT_EQ(seasons->SelectRewards("me", "DAY").at(0), reward);
    // No reward is a normal outcome here and has to be caught before the cast result is
    // dereferenced.
    if (!reward) return "none";
    return std::dynamic_pointer_cast<data::SeasonReward>(reward)->Id();
  }

  TemplateRig rig;
  zentaro::core::game::base::ISeasonSystem* seasons = nullptr;
};

TEST_F(Seasons, ADailySeasonWithAPreSeasonOneMinuteAfterMidnight) {
  rig.now = Utc(2024, 3, 14, 0, 1);
  EXPECT_TRUE(seasons->IsPreSeason("DAY"));
  EXPECT_FALSE(seasons->HasStarted("DAY"));
  // One minute of the 3600-second pre-season has passed, leaving 3540.
  EXPECT_EQ(seasons->CalculatePreSeasonSecondsRemaining("DAY"), 3540);
  // The flag tells whether the pre-season counts as part of the duration: 86400 - 3600 = 82800
  // without it, the full day with it.
  EXPECT_EQ(seasons->CalculateDuration("DAY", false), 82800);
  EXPECT_EQ(seasons->CalculateDuration("DAY", true), 86400);
  EXPECT_EQ(seasons->CalculatePreSeasonDuration("DAY"), 3600);
  // Counts to the end of the whole window, even while the pre-season is still running.
  EXPECT_EQ(seasons->CalculateSecondsRemaining("DAY"), 86400 - 60);
  // Now 01:01, one minute after the pre-season ended at 01:00.
  rig.now += 3600;
  EXPECT_FALSE(seasons->IsPreSeason("DAY"));
  EXPECT_TRUE(seasons->HasStarted("DAY"));
  // An unknown season gives neutral answers, 0 and false.
  EXPECT_EQ(seasons->CalculateDuration("NO_SUCH", false), 0);
  EXPECT_FALSE(seasons->HasStarted("NO_SUCH"));
}

TEST_F(Seasons, WindowsFollowTheCalendar) {
  using Window = zentaro::core::game::base::SeasonSystem::Window;
  struct Case {
    const char* name;
    data::ESeasonPeriod period;
    int64_t at;
    Window expected;
  };
  const Case cases[] = {
      // 2024-03-17 is a Sunday: its week began on Monday the 11th.
      {"sunday", data::ESeasonPeriod::WEEKLY, Utc(2024, 3, 17, 23, 59), {Utc(2024, 3, 11), Utc(2024, 3, 18)}},
      {"monday", data::ESeasonPeriod::WEEKLY, Utc(2024, 3, 18), {Utc(2024, 3, 18), Utc(2024, 3, 25)}},
      // The month's last day belongs to it.
      {"31st", data::ESeasonPeriod::MONTHLY, Utc(2024, 3, 31, 12), {Utc(2024, 3, 1), Utc(2024, 4, 1)}},
      {"leap", data::ESeasonPeriod::MONTHLY, Utc(2024, 2, 29), {Utc(2024, 2, 1), Utc(2024, 3, 1)}},
      {"december", data::ESeasonPeriod::MONTHLY, Utc(2023, 12, 31), {Utc(2023, 12, 1), Utc(2024, 1, 1)}},
      {"day", data::ESeasonPeriod::DAILY, Utc(2024, 3, 14, 13), {Utc(2024, 3, 14), Utc(2024, 3, 15)}},
  };
  for (const Case& c : cases) {
    // A window includes its start, and its end is the start of the next one. The "monday" case
    // shows this: midnight on the 18th already belongs to the new week, not to the one ending
    // then.
    const auto window = zentaro::core::game::base::SeasonSystem::WindowOf(c.period, c.at);
    // The result may be empty, so it is checked before the dereferences below.
    ASSERT_TRUE(window) << c.name;
    EXPECT_EQ(window->start, c.expected.start) << c.name;
    EXPECT_EQ(window->end, c.expected.end) << c.name;
  }
  // Noon on the last day of March: the season runs until midnight, so 12 hours remain and it has
  // not finished.
  rig.now = Utc(2024, 3, 31, 12);
  EXPECT_FALSE(seasons->HasFinishedMonthlySeason());
  EXPECT_FALSE(seasons->HasFinished("MONTH"));
  EXPECT_EQ(seasons->CalculateSecondsRemaining("MONTH"), 12 * 3600);
}

TEST_F(Seasons, RewardsArePickedByTheirFirstPassingTest) {
  struct Case {
    // The index counts from 0, so index 2 is third place. The percentage is taken over the other
    // players: index 3 of 11 is 3 / 10 = 30 %. A score of 100 stays below the elo minimum of 500,
    // which lets the later tests decide.
    int entries, index, score;
    const char* expected;
  };
  const Case cases[] = {
      {11, 5, 600, "DAY_ELO"},   // by elo first
      {11, 2, 100, "DAY_TOP3"},  // third place
      {11, 3, 100, "DAY_HALF"},  // 30 %
      {11, 5, 100, "DAY_HALF"},  // 50 % passes 50
      {11, 6, 100, "none"},      // 60 %
      {1, 0, 100, "DAY_TOP3"},
  };
  for (const Case& c : cases) {
    Rank(c.entries, c.index, c.score);
    EXPECT_EQ(Chosen(), c.expected) << c.entries << "/" << c.index << "/" << c.score;
  }
  // The user at index 5 of 11 stands at 50 %: a reward for the top 49 % is out of reach.
  Rank(11, 5, 100);
  EXPECT_EQ(seasons->SelectReward("me", "day-ranking", "EDGE"), nullptr);
  // One place higher, 4 / 10 = 40 %, is within the 49 % limit.
  Rank(11, 4, 100);
  EXPECT_NE(seasons->SelectReward("me", "day-ranking", "EDGE"), nullptr);
  // A lone player stands at 0 %, which a percentage reward takes.
  Rank(1, 0, 100);
  EXPECT_NE(seasons->SelectReward("me", "day-ranking", "SOLO"), nullptr);
  // A user who is not in the ranking, or a ranking that does not exist, yields null.
  EXPECT_EQ(seasons->SelectReward("someone-else", "day-ranking", "DAY"), nullptr);
  EXPECT_EQ(seasons->SelectReward("me", "no-ranking", "DAY"), nullptr);
}

TEST_F(Seasons, SelectRewardsAnswersOncePerNamedRanking) {
  Rank(11, 2, 100);
  const auto rewards = seasons->SelectRewards("me", "DAY");
  // DAY names "day-ranking", an empty string and "missing". The empty one takes up no slot, so
  // "missing" is third in the season but second here; results can't be matched to ranking_names by
  // index.
  ASSERT_EQ(rewards.size(), 2u);  // the empty name is skipped
  EXPECT_NE(rewards[0], nullptr);
  EXPECT_EQ(rewards[1], nullptr);  // no ranking of that name
  EXPECT_TRUE(seasons->SelectRewards("me", "NO_SUCH").empty());
  EXPECT_NE(seasons->GetFirstNotFinishedSeason(), nullptr);
}

// ---- Inbox -------------------------------------------------------------------------------

TEST(Inbox, ListsSortsAndFollowsTheCountAcrossReplies) {
  TemplateRig rig;
  auto* inbox = rig.Get<zentaro::core::game::base::CoreInBoxSystem>();
  int heard = 0;
  // Counts notifications, not messages: the first reply brings three messages and raises heard by
  // one.
  inbox->SubscribeToMessageCount([&] { ++heard; });
  EXPECT_TRUE(inbox->GetMessagesIds().empty());
  EXPECT_EQ(inbox->GetMessageCount(), 0);
  {
    // The capture lives in its own block, so it sees only the lookup made here and not log lines
    // from later steps.
    engine::LogCapture log;
    EXPECT_EQ(inbox->GetMessage("m1"), nullptr);
    EXPECT_FALSE(log.Contains("#InBox#"));  // no messages at all is no error
  }
  inbox->Refresh();
  rig.Answer({{"dynamicData",
               {{"inbox",
                 {{"message_count", 3},
                  {"messages",
                   {{"a", {{"id", "a"}, {"expiration", 300}}},
                    {"b", {{"id", "b"}, {"expiration", 100}}},
                    {"c", {{"id", "c"}, {"expiration", 200}}}}}}}}}});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(inbox->GetMessageCount(), 3);
  // The plain list comes in key order, the sorted one by expiration, soonest first: b at 100, c at
  // 200, a at 300.
  EXPECT_EQ(inbox->GetMessagesIds(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(inbox->GetSortedMessagesIds(), (std::vector<std::string>{"b", "c", "a"}));
  {
    engine::LogCapture log;
    // Once messages have been loaded, asking for an unknown key is logged as well as answered with
    // null.
    EXPECT_EQ(inbox->GetMessage("zz"), nullptr);
    EXPECT_TRUE(log.Contains("#InBox# The InBoxModel does not contains a message with key: zz"));
  }
  // Deleting and claiming change nothing themselves; the server's reply does.
  inbox->Delete("a");
  inbox->Claim("b");
  EXPECT_EQ(rig.Pending()[0]->callParameters.value("message_id", ""), "a");
  EXPECT_EQ(rig.Pending()[1]->command, "/InBox/Claim");
  // Both calls are still pending, so the list keeps its three messages. Unlike a quest claim,
  // nothing is changed ahead of the answer.
  EXPECT_EQ(inbox->GetMessagesIds().size(), 3u);
  // The reply replaces the message list instead of adding to it: "a" disappears because it is not
  // named, and the claimed "b" stays because the server still lists it.
  rig.Answer({{"dynamicData", {{"inbox", {{"message_count", 2}, {"messages", {{"b", {{"id", "b"}}}, {"c", {{"id", "c"}}}}}}}}}});
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(inbox->GetMessagesIds(), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
