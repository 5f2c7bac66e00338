#pragma once
// The game's data models in the container: the one JSON system, the static model (made on
// first use) and the dynamic model (made at once), with their types registered for the JSON
// system. The static model starts from the bundle the game ships, so a fresh installation
// has its zones and bureaus before any server copy arrives; a JsonFileAhead in the container
// that was started on the bundle lends its tree.
#include <filesystem>

#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::vexmoor::game {

class VexmoorGameModelsInstaller final : public engine::Component, public engine::IInstaller {
 public:
  // Relative to the scenes root's parent (the data folder of the source tree or of --assets).
  static constexpr const char* kShippedBundle = "gamedata/gamedata.json";
  static std::filesystem::path ShippedBundle(const std::filesystem::path& scenesRoot);
  void InstallBindings(engine::DiContainer& container) override;
};

// "VexmoorGameModelsInstaller".
void RegisterModelsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::game
