/*
 * Tidies a token entity's level-up lists once they are read and derives its highest level from the
 * shortest of them.
 */
#include "game/models/VexmoorGameRecords.h"

#include <algorithm>

namespace zentaro::vexmoor::game::models {

void GameTokenEntityStaticModel::OnDeserialized() {
  if (levelUpResources) {
    auto& lists = *levelUpResources;
    // A lone null stands for no list at all; kept, it would cap the level at 1.
    if (lists.size() == 1 && !lists.front()) {
      levelUpResources.reset();
    } else {
      for (auto& list : lists) {
        if (!list) list = std::vector<std::string>{""};
      }
    }
  }
  if (levelUpResourcesAmounts) {
    const auto& amounts = *levelUpResourcesAmounts;
    if (amounts.size() == 1 && amounts.front().size() == 1 && amounts.front().front() == 0) {
      levelUpResourcesAmounts.reset();
    }
  }
  // Lengths 5, 3 and 4 give 3, so no level lacks an entry in a list that is present.
  size_t maxLevel = levelUpTokens.size();
  if (levelUpResources) maxLevel = std::min(maxLevel, levelUpResources->size());
  if (levelUpResourcesAmounts) maxLevel = std::min(maxLevel, levelUpResourcesAmounts->size());
  maxLevel_ = static_cast<int32_t>(maxLevel);
}

}  // namespace zentaro::vexmoor::game::models
