#pragma once
// The warehouses that only the template systems fill: quests and quest groups, seasons and
// their rewards.
#include "kernel/data/template/ServerModels.h"
#include "kernel/data/warehouses/DataWarehouse.h"

namespace zentaro::core::data {

class QuestsWarehouse final : public DataWarehouse<Quest> {
 public:
  QuestsWarehouse() : DataWarehouse("QuestsWarehouse") {}
};

// A group resolves once every quest its record lists is in the quests warehouse; the ones
// found are stored in the group either way.
class QuestsGroupsWarehouse final : public DataWarehouse<QuestGroup> {
 public:
  explicit QuestsGroupsWarehouse(IWarehouse<Quest>& questsWarehouse)
      : DataWarehouse("QuestsGroupsWarehouse"), _questsWarehouse(questsWarehouse) {}
  using DataWarehouse::ResolveReferences;

 protected:
  bool ResolveReferences(QuestGroup& model) override;

 private:
  IWarehouse<Quest>& _questsWarehouse;
};

class SeasonRewardsWarehouse final : public DataWarehouse<ISeasonReward> {
 public:
  SeasonRewardsWarehouse() : DataWarehouse("SeasonRewardsWarehouse") {}
};

// A season takes every reward whose id contains its prizes prefix; it always resolves.
class SeasonsWarehouse final : public DataWarehouse<ISeason> {
 public:
  explicit SeasonsWarehouse(IWarehouse<ISeasonReward>& rewardsWarehouse)
      : DataWarehouse("SeasonsWarehouse"), _seasonsWarehouse(rewardsWarehouse) {}
  using DataWarehouse::ResolveReferences;

 protected:
  bool ResolveReferences(ISeason& model) override;

 private:
  IWarehouse<ISeasonReward>& _seasonsWarehouse;
};

}  // namespace zentaro::core::data
