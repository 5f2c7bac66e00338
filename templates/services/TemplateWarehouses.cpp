/*
 * Links quest groups to quests by exact id, and seasons to rewards by a text match.
 */
#include "templates/services/TemplateWarehouses.h"

namespace zentaro::core::data {

bool QuestsGroupsWarehouse::ResolveReferences(QuestGroup& model) {
  if (!model.Data) return false;
  bool allFound = true;
  for (const std::string& questId : model.Data->quests) {
    std::shared_ptr<Quest> quest = _questsWarehouse.Find(questId);
    if (!quest) {
      // With A, B, C listed and B absent, A and C are still stored and the answer is false.
      allFound = false;
      continue;
    }
    model.Quests[quest->Id()] = std::move(quest);
  }
  return allFound;
}

bool SeasonsWarehouse::ResolveReferences(ISeason& model) {
  const std::string prefix = model.PrizesPrefix();
  for (const std::shared_ptr<ISeasonReward>& reward : _seasonsWarehouse.All()) {
    const SeasonRewardStaticModel* definition = reward ? reward->Template() : nullptr;
    // An empty prefix is found in every id.
    if (!definition || definition->id.find(prefix) == std::string::npos) continue;
    // Resolving again adds no reward twice.
    if (!model.HasReward(reward.get())) model.AddReward(reward);
  }
  return true;
}

}  // namespace zentaro::core::data
