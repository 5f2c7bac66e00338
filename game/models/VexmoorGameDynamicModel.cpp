/*
 * Merges token entity state into the held dictionary through the JSON system.
 */
#include "game/models/VexmoorGameDynamicModel.h"

#include "platform/log/Log.h"

namespace zentaro::vexmoor::game::models {

void VexmoorGameDynamicModel::SetTokenEntities(const TokenEntitySection& entities) {
  // A failed merge is only logged; the caller gets no result.
  if (auto r = jsonSystem_.PopulateDictionary(tokenEntities_, entities); !r) {
    engine::Log::Error("#Token Entities# Unable to merge token entities: " + r.error);
  }
}

}  // namespace zentaro::vexmoor::game::models
