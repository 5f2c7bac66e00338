/*
 * Ties each core model interface to its concrete class under a type name, so JSON code can pick
 * the class by name.
 */
#include "kernel/data/DataTypes.h"

#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/static/GameStaticModel.h"

namespace zentaro::core::data {

void RegisterDataTypes() {
  json::RegisterSubtype<IGameDynamicModel, GameDynamicModel>("Zentaro.Core.Data.GameDynamicModel, Zentaro.Core");
  json::RegisterSubtype<IGameStaticModel, GameStaticModel<>>("Zentaro.Core.Data.GameStaticModel, Zentaro.Core");
}

}  // namespace zentaro::core::data
