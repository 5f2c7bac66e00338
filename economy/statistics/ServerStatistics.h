#pragma once
// The player's server-side progress values (integer and text) by id, as the server records
// hold them. Read by the template quests' "CHECK_STATISTIC" goals.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/di/DiContainer.h"

namespace zentaro::vexmoor::economy::statistics {

struct StatisticsDynamicRecord {
  std::string id;
  int32_t int_value = 0;
  std::string string_value;
};

struct Statistic {
  StatisticsDynamicRecord Data;
  const std::string& Id() const { return Data.id; }
};

// The player's server records, by statistic id; the server module implements it.
class IStatisticRecords {
 public:
  virtual ~IStatisticRecords() = default;
  // Null when the records hold no statistic of that id. The record is changed in place.
  virtual StatisticsDynamicRecord* FindStatistic(const std::string& id) = 0;
};

class IStatisticsProvider {
 public:
  virtual ~IStatisticsProvider() = default;
  // False, logged and nothing changed, when no statistic has the id.
  virtual bool AddProgress(const std::string& id, int32_t amount) = 0;
  virtual int32_t GetProgressValue(const std::string& id, int32_t defaultValue) = 0;
  virtual std::string GetProgressValueAsString(const std::string& id, const std::string& defaultValue) = 0;
  virtual std::string GetProgressMessage(const std::string& id, const std::string& defaultValue) = 0;
};

class ServerStatisticsSystem final : public IStatisticsProvider {
 public:
  explicit ServerStatisticsSystem(IStatisticRecords* records) : gameDynamicModel(records) {}
  explicit ServerStatisticsSystem(engine::Injector& injector)
      : ServerStatisticsSystem(injector.TryResolve<IStatisticRecords>()) {}

  bool AddProgress(const std::string& id, int32_t amount) override;
  int32_t GetProgressValue(const std::string& id, int32_t defaultValue) override;
  std::string GetProgressValueAsString(const std::string& id, const std::string& defaultValue) override;
  std::string GetProgressMessage(const std::string& id, const std::string& defaultValue) override {
    return GetProgressValueAsString(id, defaultValue);
  }
  // A statistic the warehouse holds on its own (the server's records are looked at after it).
  void AddToWarehouse(Statistic statistic) { statisticsWarehouse[statistic.Id()] = std::move(statistic); }

 private:
  StatisticsDynamicRecord* Find(const std::string& id);

  IStatisticRecords* gameDynamicModel;
  std::map<std::string, Statistic> statisticsWarehouse;
};

}  // namespace zentaro::vexmoor::economy::statistics
