#pragma once
// The template's season clock: ranking seasons that repeat daily, weekly or monthly in UTC
// calendar windows with an optional pre-season at the start of each, and the choice of a
// player's reward from a ranking by elo band, position or percentile. Windows and "now" both
// come from the server clock, so a phone whose own date is off sees the server's seasons.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/data/template/ServerModels.h"
#include "kernel/data/warehouses/DataWarehouse.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Roles.h"

namespace zentaro::core::networking {
class ServerTimeController;
}
namespace zentaro::ranking {
class IRankingController;
class IRankingModel;
}  // namespace zentaro::ranking

namespace zentaro::core::game::base {

using data::ESeasonPeriod;
using data::ISeason;
using data::ISeasonReward;

class ISeasonSystem {
 public:
  virtual ~ISeasonSystem() = default;
  virtual int32_t CalculateDuration(const std::string& seasonId, bool includePreSeason) const = 0;
  virtual int32_t CalculatePreSeasonDuration(const std::string& seasonId) const = 0;
  virtual int32_t CalculateSecondsElapsed(const std::string& seasonId, bool includePreSeason) const = 0;
  virtual int32_t CalculateSecondsRemaining(const std::string& seasonId) const = 0;
  virtual int32_t CalculatePreSeasonSecondsRemaining(const std::string& seasonId) const = 0;
  virtual bool HasStarted(const std::string& seasonId) const = 0;
  virtual bool IsPreSeason(const std::string& seasonId) const = 0;
  virtual bool HasFinished(const std::string& seasonId) const = 0;
  virtual bool HasFinishedDailySeason() const = 0;
  virtual bool HasFinishedWeeklySeason() const = 0;
  virtual bool HasFinishedMonthlySeason() const = 0;
  virtual std::shared_ptr<ISeason> GetFirstNotFinishedSeason() const = 0;
  // One answer per named ranking of the season, in order (none where no reward passes).
  virtual std::vector<std::shared_ptr<ISeasonReward>> SelectRewards(const std::string& userId,
                                                                    const std::string& seasonId) const = 0;
  virtual std::shared_ptr<ISeasonReward> SelectReward(const std::string& userId, const std::string& rankingId,
                                                      const std::string& seasonId) const = 0;
};

class SeasonSystem final : public ISeasonSystem, public engine::IInitializable {
 public:
  using Clock = std::function<int64_t()>;

  SeasonSystem(IWarehouse<ISeason>* seasonsWarehouse, ranking::IRankingController* rankingController, Clock serverTime);
  explicit SeasonSystem(engine::Injector& injector);

  void Initialize() override {}

  int32_t CalculateDuration(const std::string& seasonId, bool includePreSeason) const override;
  int32_t CalculatePreSeasonDuration(const std::string& seasonId) const override;
  int32_t CalculateSecondsElapsed(const std::string& seasonId, bool includePreSeason) const override;
  int32_t CalculateSecondsRemaining(const std::string& seasonId) const override;
  int32_t CalculatePreSeasonSecondsRemaining(const std::string& seasonId) const override;
  bool HasStarted(const std::string& seasonId) const override;
  bool IsPreSeason(const std::string& seasonId) const override;
  bool HasFinished(const std::string& seasonId) const override;
  bool HasFinishedDailySeason() const override { return FinishedPeriod(ESeasonPeriod::DAILY); }
  bool HasFinishedWeeklySeason() const override { return FinishedPeriod(ESeasonPeriod::WEEKLY); }
  bool HasFinishedMonthlySeason() const override { return FinishedPeriod(ESeasonPeriod::MONTHLY); }
  std::shared_ptr<ISeason> GetFirstNotFinishedSeason() const override;
  std::vector<std::shared_ptr<ISeasonReward>> SelectRewards(const std::string& userId,
                                                            const std::string& seasonId) const override;
  std::shared_ptr<ISeasonReward> SelectReward(const std::string& userId, const std::string& rankingId,
                                              const std::string& seasonId) const override;

  struct Window {
    int64_t start = 0;
    int64_t end = 0;
  };
  // The calendar window of the period that holds the instant; nothing for another period.
  static std::optional<Window> WindowOf(ESeasonPeriod period, int64_t instant);

 private:
  std::shared_ptr<ISeason> Find(const std::string& seasonId) const;
  // The season's window at the server's now and its start, with or without the pre-season.
  std::optional<Window> SeasonWindow(const ISeason& season, bool includePreSeason) const;
  bool FinishedPeriod(ESeasonPeriod period) const;
  static bool PassesElo(const ISeasonReward& reward, const ranking::IRankingModel& ranking, const std::string& userId);
  static bool PassesPosition(const ISeasonReward& reward, const ranking::IRankingModel& ranking,
                             const std::string& userId);
  static bool PassesPercentage(const ISeasonReward& reward, const ranking::IRankingModel& ranking,
                               const std::string& userId);
  int64_t Now() const { return serverTime_ ? serverTime_() : 0; }

  IWarehouse<ISeason>* _seasonsWarehouse;
  ranking::IRankingController* _rankingController;
  Clock serverTime_;
};

}  // namespace zentaro::core::game::base
