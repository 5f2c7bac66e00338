/*
 * Season timing is worked out afresh on each question: the season is looked up by id, its period
 * gives the UTC window around the server's now, and durations, elapsed and remaining seconds are
 * differences within that window. No start date is stored, so a new window begins by itself when
 * the day, week or month turns. Reward choice doesn't use the clock: it finds the player in a held
 * ranking and returns the season's first reward whose test passes.
 */
#include "templates/domain/seasons/SeasonSystem.h"

#include <chrono>
#include <limits>

#include "server/time/ServerTimeController.h"
#include "templates/domain/ranking/Ranking.h"

namespace zentaro::core::game::base {

namespace {

using namespace std::chrono;

constexpr int64_t kDay = 86400;

int32_t Clamp32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int64_t DaysToSeconds(sys_days day) { return static_cast<int64_t>(day.time_since_epoch().count()) * kDay; }

}  // namespace

SeasonSystem::SeasonSystem(IWarehouse<ISeason>* seasonsWarehouse, ranking::IRankingController* rankingController,
                           Clock serverTime)
    : _seasonsWarehouse(seasonsWarehouse), _rankingController(rankingController), serverTime_(std::move(serverTime)) {}

SeasonSystem::SeasonSystem(engine::Injector& injector)
    : SeasonSystem(injector.Resolve<IWarehouse<ISeason>>(), injector.TryResolve<ranking::IRankingController>(),
                   [clock = injector.Resolve<networking::ServerTimeController>()] {
                     return clock ? clock->GetServerTimestamp() : 0;
                   }) {}

std::optional<SeasonSystem::Window> SeasonSystem::WindowOf(ESeasonPeriod period, int64_t instant) {
  // Rounds down before 1970 too: instant -1 belongs to 31 December 1969, where a truncating cast
  // would give 1 January 1970.
  const sys_days today = floor<days>(sys_seconds(seconds(instant)));
  switch (period) {
    case ESeasonPeriod::DAILY:
      return Window{DaysToSeconds(today), DaysToSeconds(today + days(1))};
    // Subtracting weekdays gives 0 to 6 days since Monday. Instant 0 is a Thursday, three days on,
    // so its window runs from -259200 to 345600.
    case ESeasonPeriod::WEEKLY: {
      // A Sunday belongs to the week that began on the Monday six days before.
      const sys_days monday = today - (weekday(today) - Monday);
      return Window{DaysToSeconds(monday), DaysToSeconds(monday + days(7))};
    }
    case ESeasonPeriod::MONTHLY: {
      const year_month_day date(today);
      // Stepping by month on a year and month carries over the year, so December 2024 leads to
      // January 2025, and differing month lengths need no handling.
      const year_month first = date.year() / date.month();
      const sys_days start = sys_days(first / 1);
      // The month's last day belongs to it: the window ends at the first of the next month.
      const sys_days end = sys_days((first + months(1)) / 1);
      return Window{DaysToSeconds(start), DaysToSeconds(end)};
    }
  }
  return std::nullopt;
}

std::shared_ptr<ISeason> SeasonSystem::Find(const std::string& seasonId) const {
  return _seasonsWarehouse ? _seasonsWarehouse->Find(seasonId) : nullptr;
}

std::optional<SeasonSystem::Window> SeasonSystem::SeasonWindow(const ISeason& season, bool includePreSeason) const {
  std::optional<Window> window = WindowOf(season.Period(), Now());
  // The pre-season is cut from the front of the window and the end stays put. A daily season with
  // a pre-season of 3600 seconds lasts 86400 seconds with it and 82800 without.
  if (window && !includePreSeason) window->start += season.PreSeasonDuration();
  return window;
}

int32_t SeasonSystem::CalculateDuration(const std::string& seasonId, bool includePreSeason) const {
  const auto season = Find(seasonId);
  const auto window = season ? SeasonWindow(*season, includePreSeason) : std::nullopt;
  return window ? Clamp32(window->end - window->start) : 0;
}

int32_t SeasonSystem::CalculatePreSeasonDuration(const std::string& seasonId) const {
  return CalculateDuration(seasonId, true) - CalculateDuration(seasonId, false);
}

// The result is negative while an excluded pre-season is still running: 600 seconds into that
// daily window it is 600 - 3600 = -3000.
int32_t SeasonSystem::CalculateSecondsElapsed(const std::string& seasonId, bool includePreSeason) const {
  const auto season = Find(seasonId);
  const auto window = season ? SeasonWindow(*season, includePreSeason) : std::nullopt;
  return window ? Clamp32(Now() - window->start) : 0;
}

// The negative elapsed time makes this hold during the pre-season as well: 82800 - (-3000) =
// 85800, the seconds left to the end of the window.
int32_t SeasonSystem::CalculateSecondsRemaining(const std::string& seasonId) const {
  return CalculateDuration(seasonId, false) - CalculateSecondsElapsed(seasonId, false);
}

int32_t SeasonSystem::CalculatePreSeasonSecondsRemaining(const std::string& seasonId) const {
  const int32_t preSeason = CalculatePreSeasonDuration(seasonId);
  const int32_t elapsed = CalculateSecondsElapsed(seasonId, true);
  return preSeason < elapsed ? 0 : preSeason - elapsed;
}

bool SeasonSystem::HasStarted(const std::string& seasonId) const {
  // The lookup is needed because an unknown season reports 0 seconds elapsed, which would
  // otherwise count as started.
  return Find(seasonId) && CalculateSecondsElapsed(seasonId, false) >= 0;
}

bool SeasonSystem::IsPreSeason(const std::string& seasonId) const {
  return Find(seasonId) && CalculateSecondsElapsed(seasonId, true) < CalculatePreSeasonDuration(seasonId);
}

bool SeasonSystem::HasFinished(const std::string& seasonId) const {
  const auto season = Find(seasonId);
  const auto window = season ? WindowOf(season->Period(), Now()) : std::nullopt;
  return window && Now() >= window->end;
}

bool SeasonSystem::FinishedPeriod(ESeasonPeriod period) const {
  const auto window = WindowOf(period, Now());
  return window && Now() >= window->end;
}

std::shared_ptr<ISeason> SeasonSystem::GetFirstNotFinishedSeason() const {
  if (!_seasonsWarehouse) return nullptr;
  for (const auto& season : _seasonsWarehouse->All()) {
    if (!season) continue;
    const auto window = WindowOf(season->Period(), Now());
    if (window && Now() < window->end) return season;
  }
  return nullptr;
}

std::vector<std::shared_ptr<ISeasonReward>> SeasonSystem::SelectRewards(const std::string& userId,
                                                                        const std::string& seasonId) const {
  std::vector<std::shared_ptr<ISeasonReward>> rewards;
  const auto season = Find(seasonId);
  if (!season) return rewards;
  for (int i = 0; i < season->RankingsCount(); ++i) {
    const std::string name = season->GetRankingName(i);
    // A ranking without a name adds no entry, while one without a passing reward adds a null, so
    // places in the result follow the named rankings and not the index i.
    if (!name.empty()) rewards.push_back(SelectReward(userId, name, seasonId));
  }
  return rewards;
}

std::shared_ptr<ISeasonReward> SeasonSystem::SelectReward(const std::string& userId, const std::string& rankingId,
                                                          const std::string& seasonId) const {
  const auto season = Find(seasonId);
  if (!season || !_rankingController) return nullptr;
  const ranking::IRankingModel* ranking = _rankingController->GetRanking(rankingId);
  if (!ranking) return nullptr;
  // The first reward that passes wins, so the season's order matters: with Position 10 listed
  // before Position 1, the leader gets the former.
  for (const auto& reward : season->Rewards()) {
    if (!reward) continue;
    bool passes = false;
    // One criterion decides per reward: an elo band overrides a position, and a position overrides
    // a percentage. A band from 0 to 100 counts as elo through its upper bound, and a reward with
    // none of the three is never chosen.
    if (reward->MinElo() >= 1 || reward->MaxElo() > 0) {
      passes = PassesElo(*reward, *ranking, userId);
    } else if (reward->Position() >= 1) {
      passes = PassesPosition(*reward, *ranking, userId);
    } else if (reward->Percentage() >= 1) {
      passes = PassesPercentage(*reward, *ranking, userId);
    }
    if (passes) return reward;
  }
  return nullptr;
}

namespace {
// The index of the user's first entry, or -1.
int UserIndex(const ranking::IRankingModel& ranking, const std::string& userId) {
  for (int i = 0; i < ranking.GetRankingCount(); ++i) {
    const ranking::RankingItemModel* item = ranking.GetRankingItem(i);
    if (item && item->id_user == userId) return i;
  }
  return -1;
}
}  // namespace

bool SeasonSystem::PassesElo(const ISeasonReward& reward, const ranking::IRankingModel& ranking,
                             const std::string& userId) {
  const int i = UserIndex(ranking, userId);
  if (i < 0) return false;
  const int32_t score = ranking.GetRankingItem(i)->ranking_score;
  // The upper bound is excluded so that adjoining bands don't overlap: a score of 1200 fails 1000
  // to 1200 and passes 1200 to 1400.
  return reward.MinElo() <= score && score < reward.MaxElo();
}

bool SeasonSystem::PassesPosition(const ISeasonReward& reward, const ranking::IRankingModel& ranking,
                                  const std::string& userId) {
  const int i = UserIndex(ranking, userId);
  // Position counts from 1 and the index from 0, so Position 3 accepts indexes 0, 1 and 2.
  return i >= 0 && i <= reward.Position() - 1;
}

bool SeasonSystem::PassesPercentage(const ISeasonReward& reward, const ranking::IRankingModel& ranking,
                                    const std::string& userId) {
  const int i = UserIndex(ranking, userId);
  if (i < 0) return false;
  // Dividing by n - 1 spreads the places from 0 to 100: of five players, index 1 stands at 25 and
  // the last at 100, so a Percentage of 25 takes the first two.
  const int n = ranking.GetRankingCount();
  // The only ranked player stands at the top: 0 %.
  const float percent = n <= 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1) * 100.0f;
  return percent <= static_cast<float>(reward.Percentage());
}

}  // namespace zentaro::core::game::base
