/*
 * Wraps plain records in objects that can be read whether or not a record is attached: without
 * one, numbers answer 0, flags mostly false and texts a fallback. The records are held by raw
 * pointer and never freed here, so whoever owns them must keep them alive as long as the wrapper.
 * Quests and groups get their records in the constructor, while sales, rewards and seasons start
 * empty and get theirs through AssociateWith. The season records also list their JSON fields in
 * Describe, which serves the reader and the writer alike.
 */
#pragma once
// The small run-time objects over the records the game server keeps for a player (quests and
// their groups, sales, incremental sales, progress) and over the static records of ranking
// seasons. Accessors at an index answer the fallback named beside them outside the array.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/data/records/CoreDynamicRecords.h"
#include "kernel/data/records/CoreStaticRecords.h"
#include "kernel/data/warehouses/DataWarehouse.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"

namespace zentaro::core::data {

// ---- quests ----

class Quest {
 public:
  // NONE is also what a goal gets when its context text is empty or its index is out of range.
  enum class EContext { NONE = 0, GLOBAL = 1, LOCAL = 2 };

  // Either pointer may be null. The goal checks and contexts are copied out of the definition
  // here, so later changes to the definition's lists do not reach GoalCheck and GoalContext.
  Quest(const QuestStaticModel* definition, QuestDynamicModel* record);

  const std::string& Id() const;
  void Id(const std::string& id);
  // Not owned, and public: pointing it at another definition does not rebuild GoalCheck and
  // GoalContext, which only the constructor fills.
  const QuestStaticModel* Template = nullptr;
  QuestDynamicModel* Data = nullptr;
  // Parallel to GoalContext and to the definition's goal_parameter and goal_value: one index names
  // the same goal in each list.
  std::vector<std::string> GoalCheck;
  std::vector<EContext> GoalContext;

  std::string DefinitionKey() const;
  int64_t StartTime() const { return Data ? Data->start_time : 0; }
  void StartTime(int64_t time);
  // The flag sits in a wrapper inside the record, read with Value() and written with SetValue();
  // without a record the quest counts as not completed.
  bool IsCompleted() const { return Data && Data->is_completed.Value(); }
  void IsCompleted(bool value);
  bool IsClaimed() const { return Data && Data->is_claimed.Value(); }
  void IsClaimed(bool value);
  bool IsCheckedInServer() const { return Template && Template->resolved_at_server; }
  bool GetIsServerQuest() const { return IsCheckedInServer(); }
  // The exact opposite of IsCheckedInServer, so a quest without a definition counts as checked in
  // the client.
  bool IsCheckedInClient() const { return !IsCheckedInServer(); }
  // The number of reward resources, not of amounts: with two resources and one amount this is 2,
  // and GetResourceRewardAmount(1) answers 0.
  int RewardsCount() const;
  int ChecksCount() const;
  std::string RewardGachaId() const;
  std::string RewardChestId() const;
  bool HasRewardGacha() const;
  std::string GetResourceRewardId(int index) const;
  int32_t GetResourceRewardAmount(int index) const;
  std::string GetCheckType(int index) const;
  EContext GetContext(int index) const;
  std::string GetParameter(int index) const;
  int32_t GetTargetValue(int index) const;
  // Comes from the player's record, while GetTargetValue comes from the definition; the two lists
  // may differ in length, and each answers 0 past its own end.
  int32_t GetInitialValue(int index) const;
  float GetProgress(int index) const;
  std::string GetVisualProgress(int index) const;
};

// Joins a group's definition with the player's record of it. Unlike Quest, the constructor derives
// nothing, so both pointers can be exchanged later without leaving stale copies.
class QuestGroup {
 public:
  QuestGroup(const QuestGroupStaticModel* definition, QuestGroupDynamicModel* record);

  const std::string& Id() const;
  void Id(const std::string& id);
  const QuestGroupStaticModel* Template = nullptr;
  QuestGroupDynamicModel* Data = nullptr;
  // The start and end set by the definition. StartedTime and RefreshTime read the fields of the
  // same names, start_date and end_date, from the player's record instead, so the two pairs can
  // differ.
  int64_t StartTime() const { return Template ? Template->start_date : 0; }
  int64_t EndTime() const { return Template ? Template->end_date : 0; }
  bool ActiveOnRegister() const { return Template && Template->active_on_register; }
  int32_t ActiveQuests() const { return Template ? Template->active_quests : 0; }
  std::string ManagerId() const { return Template ? Template->manager : std::string(); }
  std::string ManagerParameter() const { return Template ? Template->manager_parameter : std::string(); }
  int64_t StartedTime() const { return Data ? Data->start_date : 0; }
  int64_t RefreshTime() const { return Data ? Data->end_date : 0; }
  // Empty after construction; whoever builds the group fills it. Quests are shared, so one may
  // outlive the group.
  std::map<std::string, std::shared_ptr<Quest>> Quests;
};

// ---- sales ----

// The pack a sale offers, as the sales system links it.
class ISalePack {
 public:
  virtual ~ISalePack() = default;
  virtual int32_t Pseudoprice() const = 0;
  virtual bool IsWarehouseFilled(const std::string& resource) const = 0;
};

// Two links make up a sale: the player's record, set by AssociateWith, and the pack, set by InApp.
// They are set separately and in either order.
class ISale {
 public:
  virtual ~ISale() = default;
  virtual SaleDynamicModel* Data() const = 0;
  virtual std::string InAppId() const = 0;
  virtual const ISalePack* InApp() const = 0;
  virtual void InApp(const ISalePack* pack) = 0;
  virtual int64_t StartTime() const = 0;
  virtual int64_t EndTime() const = 0;
  // 0 while no pack is linked.
  virtual int32_t Price() const = 0;
  virtual void AssociateWith(SaleDynamicModel* record) = 0;
  virtual bool IsWarehouseFilled(const std::string& resource) const = 0;
};

// Neither link is owned. Changing the record leaves the linked pack in place, so a caller that
// moves a sale to another record has to link the matching pack as well.
class Sale final : public ISale {
 public:
  SaleDynamicModel* Data() const override { return data; }
  // The pack's id as the record names it; it can be filled while InApp() is still null, because
  // nothing here looks the pack up.
  std::string InAppId() const override { return data ? data->in_app : std::string(); }
  const ISalePack* InApp() const override { return inApp; }
  void InApp(const ISalePack* pack) override { inApp = pack; }
  int64_t StartTime() const override { return data ? data->start_time : 0; }
  int64_t EndTime() const override { return data ? data->end_time : 0; }
  int32_t Price() const override { return inApp ? inApp->Pseudoprice() : 0; }
  void AssociateWith(SaleDynamicModel* record) override { data = record; }
  bool IsWarehouseFilled(const std::string& resource) const override {
    // False while no pack is linked, whatever the resource.
    return inApp && inApp->IsWarehouseFilled(resource);
  }
  std::string Id() const { return data ? data->id : std::string(); }
  void Id(const std::string& id) {
    if (data) data->id = id;
  }

 private:
  SaleDynamicModel* data = nullptr;
  const ISalePack* inApp = nullptr;
};

class IIncrementalSale {
 public:
  virtual ~IIncrementalSale() = default;
  virtual IncrementalSaleDynamicModel* Data() const = 0;
  virtual std::string Prize() const = 0;
  virtual std::string Type() const = 0;
  virtual int32_t Amount() const = 0;
  virtual int32_t Limit() const = 0;
  virtual std::string Resource() const = 0;
  virtual int32_t BasePrice() const = 0;
  virtual int32_t Multiplier() const = 0;
  virtual int32_t TimesPurchased() const = 0;
  virtual int64_t EndTime() const = 0;
  virtual void AssociateWith(IncrementalSaleDynamicModel* record) = 0;
};

// Passes the record's values through one by one. No price is worked out here: BasePrice,
// Multiplier and TimesPurchased are given raw, and combining them is left to the caller.
class IncrementalSale final : public IIncrementalSale {
 public:
  IncrementalSaleDynamicModel* Data() const override { return data; }
  std::string Prize() const override { return data ? data->prize : std::string(); }
  std::string Type() const override { return data ? data->type : std::string(); }
  int32_t Amount() const override { return data ? data->amount : 0; }
  int32_t Limit() const override { return data ? data->limit : 0; }
  std::string Resource() const override { return data ? data->resource : std::string(); }
  int32_t BasePrice() const override { return data ? data->base_price : 0; }
  int32_t Multiplier() const override { return data ? data->by_purchase_multiplier : 0; }
  int32_t TimesPurchased() const override { return data ? data->times_purchased : 0; }
  int64_t EndTime() const override { return data ? data->end_time : 0; }
  void AssociateWith(IncrementalSaleDynamicModel* record) override { data = record; }
  std::string Id() const { return data ? data->id : std::string(); }
  void Id(const std::string& id) {
    if (data) data->id = id;
  }

 private:
  IncrementalSaleDynamicModel* data = nullptr;
};

// Holds sales by their interface, which has no Id(); only the concrete Sale offers one.
class SalesWarehouse final : public DataWarehouse<ISale> {
 public:
  SalesWarehouse() : DataWarehouse("SalesWarehouse") {}
};

class IncrementalSalesWarehouse final : public DataWarehouse<IIncrementalSale> {
 public:
  IncrementalSalesWarehouse() : DataWarehouse("IncrementalSalesWarehouse") {}
};

// ---- seasons ----

struct SeasonRewardStaticModel {
  std::string id;
  // The initial values are what a record holds until something is read into it.
  int32_t percent = 0, position = 0, min_elo = 0, max_elo = 0;
  // Read in pairs by index: resources[i] goes with amounts[i], and items[i] with item_amounts[i].
  // Nothing forces equal lengths; a missing amount answers 0 through SeasonReward.
  std::vector<std::string> resources;
  std::vector<int32_t> amounts;
  std::vector<std::string> items;
  std::vector<int32_t> item_amounts;
  std::string gacha, rank;
  // Pairs each JSON name with a pointer to member, so one list works on any object and for both
  // directions. A member added to the struct takes no part in the JSON until it has a line here.
  template <class M>
  static void Describe(M& m) {
    using T = SeasonRewardStaticModel;
    m.Field("id", &T::id);
    m.Field("percent", &T::percent);
    m.Field("position", &T::position);
    m.Field("min_elo", &T::min_elo);
    m.Field("max_elo", &T::max_elo);
    m.Field("resources", &T::resources);
    m.Field("amounts", &T::amounts);
    m.Field("items", &T::items);
    m.Field("item_amounts", &T::item_amounts);
    m.Field("gacha", &T::gacha);
    m.Field("rank", &T::rank);
  }
};

struct SeasonStaticModel {
  // The mode stays text here; Season::AssociateWith turns it into ESeasonMode, with Synchronous
  // for an empty text.
  std::string id, mode;
  bool elo_reduction = false;
  std::string prizes_prefix;
  std::vector<std::string> ranking_names;
  // The name of a period, such as "WEEKLY", not a time; it is parsed into ESeasonPeriod.
  std::string start;
  std::vector<int32_t> ignore_week_days;
  std::string language_key;
  bool delete_ranking = false;
  int32_t elo_base = 0;
  float elo_reduce = 0.0f;
  int32_t pre_season_duration = 0;
  template <class M>
  static void Describe(M& m) {
    using T = SeasonStaticModel;
    m.Field("id", &T::id);
    m.Field("mode", &T::mode);
    m.Field("elo_reduction", &T::elo_reduction);
    m.Field("prizes_prefix", &T::prizes_prefix);
    m.Field("ranking_names", &T::ranking_names);
    m.Field("start", &T::start);
    m.Field("ignore_week_days", &T::ignore_week_days);
    m.Field("language_key", &T::language_key);
    m.Field("delete_ranking", &T::delete_ranking);
    m.Field("elo_base", &T::elo_base);
    m.Field("elo_reduce", &T::elo_reduce);
    m.Field("pre_season_duration", &T::pre_season_duration);
  }
};

class ISeasonReward {
 public:
  virtual ~ISeasonReward() = default;
  virtual const SeasonRewardStaticModel* Template() const = 0;
  virtual void AssociateWith(const SeasonRewardStaticModel* definition) = 0;
  virtual int32_t Percentage() const = 0;
  virtual int32_t Position() const = 0;
  virtual int32_t MinElo() const = 0;
  virtual int32_t MaxElo() const = 0;
  virtual std::string Rank() const = 0;
  virtual std::string GetResourceName(int index) const = 0;
  virtual int32_t GetResourceAmount(int index) const = 0;
  virtual std::string GetItemName(int index) const = 0;
  virtual int32_t GetItemAmount(int index) const = 0;
  virtual std::string GachaId() const = 0;
};

// Every getter reads through the pointer at the time of the call, so a new AssociateWith shows at
// once and nothing needs refreshing.
class SeasonReward final : public ISeasonReward {
 public:
  const SeasonRewardStaticModel* Template() const override { return definition; }
  void AssociateWith(const SeasonRewardStaticModel* record) override { definition = record; }
  int32_t Percentage() const override { return definition ? definition->percent : 0; }
  int32_t Position() const override { return definition ? definition->position : 0; }
  int32_t MinElo() const override { return definition ? definition->min_elo : 0; }
  int32_t MaxElo() const override { return definition ? definition->max_elo : 0; }
  std::string Rank() const override { return definition ? definition->rank : std::string(); }
  std::string GetResourceName(int index) const override;
  int32_t GetResourceAmount(int index) const override;
  std::string GetItemName(int index) const override;
  int32_t GetItemAmount(int index) const override;
  std::string GachaId() const override { return definition ? definition->gacha : std::string(); }
  // Not part of ISeasonReward, so it can be reached only through the concrete type.
  std::string Id() const { return definition ? definition->id : std::string(); }

 private:
  const SeasonRewardStaticModel* definition = nullptr;
};

// The texts accepted in SeasonStaticModel::mode are listed in kModes in ServerModels.cpp; a new
// value needs an entry there before a record can name it.
enum class ESeasonMode { Synchronous = 0, Asynchronous = 1 };
// Tied in the same way to kPeriods, which is used for SeasonStaticModel::start.
enum class ESeasonPeriod { DAILY = 0, WEEKLY = 1, MONTHLY = 2 };

class ISeason {
 public:
  virtual ~ISeason() = default;
  virtual const SeasonStaticModel* Template() const = 0;
  virtual void AssociateWith(const SeasonStaticModel* definition) = 0;
  virtual ESeasonMode Mode() const = 0;
  virtual bool ReduceEloOnRestart() const = 0;
  virtual std::string PrizesPrefix() const = 0;
  virtual ESeasonPeriod Period() const = 0;
  virtual std::string MessagesLanguageKey() const = 0;
  virtual bool DeleteRankingOnRestart() const = 0;
  virtual int32_t RestartBaseElo() const = 0;
  virtual float RestartEloFactor() const = 0;
  virtual int RankingsCount() const = 0;
  virtual std::string GetRankingName(int position) const = 0;
  virtual bool IsWeekDayIgnored(int32_t day) const = 0;
  virtual void AddReward(std::shared_ptr<ISeasonReward> reward) = 0;
  virtual bool HasReward(const ISeasonReward* reward) const = 0;
  virtual int RewardCount() const = 0;
  // In the order they were added.
  virtual const std::vector<std::shared_ptr<ISeasonReward>>& Rewards() const = 0;
  virtual int32_t PreSeasonDuration() const = 0;
};

// Mixes two ways of reading: mode and period are parsed once and stored, the rest is read live
// from the definition. A record whose mode or start text changes must be associated again before
// Mode() and Period() show it.
class Season final : public ISeason {
 public:
  const SeasonStaticModel* Template() const override { return definition; }
  // Reads the mode (default Synchronous) and the period (default DAILY).
  void AssociateWith(const SeasonStaticModel* record) override;
  ESeasonMode Mode() const override { return mode; }
  bool ReduceEloOnRestart() const override { return definition && definition->elo_reduction; }
  std::string PrizesPrefix() const override { return definition ? definition->prizes_prefix : std::string(); }
  ESeasonPeriod Period() const override { return period; }
  std::string MessagesLanguageKey() const override { return definition ? definition->language_key : std::string(); }
  bool DeleteRankingOnRestart() const override { return definition && definition->delete_ranking; }
  int32_t RestartBaseElo() const override { return definition ? definition->elo_base : 0; }
  float RestartEloFactor() const override { return definition ? definition->elo_reduce : 0.0f; }
  int RankingsCount() const override;
  std::string GetRankingName(int position) const override;
  bool IsWeekDayIgnored(int32_t day) const override;
  void AddReward(std::shared_ptr<ISeasonReward> reward) override;
  bool HasReward(const ISeasonReward* reward) const override;
  // Counts repeats, as AddReward does not filter them.
  int RewardCount() const override { return static_cast<int>(rewards.size()); }
  int32_t PreSeasonDuration() const override { return definition ? definition->pre_season_duration : 0; }
  std::string Id() const { return definition ? definition->id : std::string(); }
  // A reference to the live list: a later AddReward can move its elements, so iterators into it
  // must not be kept across one.
  const std::vector<std::shared_ptr<ISeasonReward>>& Rewards() const override { return rewards; }

 private:
  const SeasonStaticModel* definition = nullptr;
  ESeasonMode mode = ESeasonMode::Synchronous;
  ESeasonPeriod period = ESeasonPeriod::DAILY;
  // Shared with whoever added them, and independent of the definition: AssociateWith neither fills
  // nor clears this list.
  std::vector<std::shared_ptr<ISeasonReward>> rewards;
};

}  // namespace zentaro::core::data

// Read and written by one copy, in ServerModelsJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::core::data::SeasonRewardStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::SeasonStaticModel);
