/*
 * Makes the game's static and dynamic models known to the JSON layer as subtypes of the core model
 * interfaces.
 */
#include "game/models/VexmoorGameDynamicModel.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/data/DataTypes.h"

namespace zentaro::vexmoor::game::models {

void RegisterModelTypes() {
  core::data::RegisterDataTypes();
  // The type name is a plain literal, so renaming the C++ class does not change it.
  core::json::RegisterSubtype<core::data::IGameStaticModel, VexmoorGameStaticModel>(
      "Zentaro.Vexmoor.Game.Models.VexmoorGameStaticModel, Vexmoor");
  core::json::RegisterSubtype<core::data::IGameDynamicModel, VexmoorGameDynamicModel>(
      "Zentaro.Vexmoor.Game.Models.VexmoorGameDynamicModel, Vexmoor");
}

}  // namespace zentaro::vexmoor::game::models
