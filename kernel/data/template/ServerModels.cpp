/*
 * Implements the accessors of quests, quest groups and seasons as views over records owned
 * elsewhere. A quest takes rewards, goals and targets from its static definition, and its id,
 * start amounts and progress from the player's record; either may be null. Lists are read through
 * one bounds-checked helper, and enum texts are parsed once, when a quest is built or a season is
 * associated. Setters write straight into the player's record and do nothing without one.
 */
#include "kernel/data/template/ServerModels.h"

#include <algorithm>
#include <array>

#include "kernel/util/Extensions.h"

namespace zentaro::core::data {

namespace {

// Returns a copy, because a reference to the by-value fallback would dangle. With three values,
// index -1 and index 3 both give the fallback. Callers with a literal fallback name T, as
// std::string and a char literal would deduce different types.
template <class T>
T At(const std::vector<T>& values, int index, T fallback) {
  return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : fallback;
}

// Empty text skips the lookup; other text is looked up in names with the same fallback passed on.
template <class E, size_t N>
E Parse(const std::string& text, E fallback, const std::array<EnumName<E>, N>& names) {
  if (text.empty()) return fallback;
  return StringExtensions::ToEnum<E>(std::string_view(text), fallback, std::span<const EnumName<E>>(names));
}

constexpr std::array<EnumName<Quest::EContext>, 3> kContexts{
    {{"NONE", Quest::EContext::NONE}, {"GLOBAL", Quest::EContext::GLOBAL}, {"LOCAL", Quest::EContext::LOCAL}}};
constexpr std::array<EnumName<ESeasonMode>, 2> kModes{
    {{"Synchronous", ESeasonMode::Synchronous}, {"Asynchronous", ESeasonMode::Asynchronous}}};
constexpr std::array<EnumName<ESeasonPeriod>, 3> kPeriods{
    {{"DAILY", ESeasonPeriod::DAILY}, {"WEEKLY", ESeasonPeriod::WEEKLY}, {"MONTHLY", ESeasonPeriod::MONTHLY}}};

// Id() answers a reference, so the case without a record needs an object that outlives the call.
const std::string kEmpty;

}  // namespace

// ---- quests ----

Quest::Quest(const QuestStaticModel* definition, QuestDynamicModel* record) : Template(definition), Data(record) {
  // Without a definition both goal lists stay empty, so GetCheckType answers "none" and GetContext
  // answers NONE at every index.
  if (!definition) return;
  GoalCheck = definition->goal_check;
  // One value is pushed for each text, even an empty one, to keep the goal indexes aligned:
  // {"LOCAL", "", "GLOBAL"} becomes LOCAL, NONE, GLOBAL.
  for (const std::string& context : definition->goal_context)
    GoalContext.push_back(Parse(context, EContext::NONE, kContexts));
}

const std::string& Quest::Id() const { return Data ? Data->id : kEmpty; }
void Quest::Id(const std::string& id) {
  if (Data) Data->id = id;
}
// A definition with id "q1" gives "q1_DEFINITION"; without a definition only the suffix is left.
std::string Quest::DefinitionKey() const { return (Template ? Template->id : std::string()) + "_DEFINITION"; }
void Quest::StartTime(int64_t time) {
  if (Data) Data->start_time = time;
}
void Quest::IsCompleted(bool value) {
  if (Data) Data->is_completed.SetValue(value);
}
void Quest::IsClaimed(bool value) {
  if (Data) Data->is_claimed.SetValue(value);
}
int Quest::RewardsCount() const { return Template ? static_cast<int>(Template->reward_resource.size()) : 0; }
int Quest::ChecksCount() const { return Template ? static_cast<int>(Template->goal_check.size()) : 0; }
std::string Quest::RewardGachaId() const { return Template ? Template->reward_gacha : std::string(); }
std::string Quest::RewardChestId() const { return Template ? Template->reward_chest : std::string(); }
// An empty id and the text "none" both mean no gacha; RewardGachaId itself still passes "none" on.
bool Quest::HasRewardGacha() const {
  const std::string gacha = RewardGachaId();
  return !gacha.empty() && gacha != "none";
}
std::string Quest::GetResourceRewardId(int index) const {
  return Template ? At<std::string>(Template->reward_resource, index, "none") : std::string("none");
}
int32_t Quest::GetResourceRewardAmount(int index) const {
  return Template ? At<int32_t>(Template->reward_amount, index, 0) : 0;
}
std::string Quest::GetCheckType(int index) const { return At<std::string>(GoalCheck, index, "none"); }
Quest::EContext Quest::GetContext(int index) const { return At(GoalContext, index, EContext::NONE); }
std::string Quest::GetParameter(int index) const {
  return Template ? At<std::string>(Template->goal_parameter, index, "") : std::string();
}
int32_t Quest::GetTargetValue(int index) const { return Template ? At<int32_t>(Template->goal_value, index, 0) : 0; }
int32_t Quest::GetInitialValue(int index) const { return Data ? At<int32_t>(Data->goal_start_amount, index, 0) : 0; }
float Quest::GetProgress(int index) const { return Data ? At<float>(Data->progress, index, 0.0f) : 0.0f; }
std::string Quest::GetVisualProgress(int index) const {
  return Data ? At<std::string>(Data->visual_progress, index, "") : std::string();
}

QuestGroup::QuestGroup(const QuestGroupStaticModel* definition, QuestGroupDynamicModel* record)
    : Template(definition), Data(record) {}

const std::string& QuestGroup::Id() const { return Data ? Data->id : kEmpty; }
void QuestGroup::Id(const std::string& id) {
  if (Data) Data->id = id;
}

// ---- seasons ----

std::string SeasonReward::GetResourceName(int index) const {
  return definition ? At<std::string>(definition->resources, index, "none") : std::string("none");
}
int32_t SeasonReward::GetResourceAmount(int index) const {
  return definition ? At<int32_t>(definition->amounts, index, 0) : 0;
}
std::string SeasonReward::GetItemName(int index) const {
  return definition ? At<std::string>(definition->items, index, "") : std::string();
}
int32_t SeasonReward::GetItemAmount(int index) const {
  return definition ? At<int32_t>(definition->item_amounts, index, 0) : 0;
}

// A null record brings mode and period back to their defaults. The rewards are not touched, so a
// season given another record keeps those added before.
void Season::AssociateWith(const SeasonStaticModel* record) {
  definition = record;
  mode = record ? Parse(record->mode, ESeasonMode::Synchronous, kModes) : ESeasonMode::Synchronous;
  period = record ? Parse(record->start, ESeasonPeriod::DAILY, kPeriods) : ESeasonPeriod::DAILY;
}

int Season::RankingsCount() const { return definition ? static_cast<int>(definition->ranking_names.size()) : 0; }

std::string Season::GetRankingName(int position) const {
  return definition ? At<std::string>(definition->ranking_names, position, "") : std::string();
}

bool Season::IsWeekDayIgnored(int32_t day) const {
  return definition && std::find(definition->ignore_week_days.begin(), definition->ignore_week_days.end(), day) !=
                           definition->ignore_week_days.end();
}

// Dropping null here keeps Rewards() free of null entries. Repeats are not filtered: a reward
// added twice is held and counted twice.
void Season::AddReward(std::shared_ptr<ISeasonReward> reward) {
  if (reward) rewards.push_back(std::move(reward));
}

// Compares addresses, so a different object over the same static record does not count as held.
bool Season::HasReward(const ISeasonReward* reward) const {
  if (!reward) return false;
  return std::any_of(rewards.begin(), rewards.end(), [reward](const auto& held) { return held.get() == reward; });
}

}  // namespace zentaro::core::data
