#pragma once
// The looks of the bureau's people and of the builders' crews, bound as the settings the
// people's visual templates and the builders' crew pools read.
#include <string>
#include <vector>

#include "people/game/GamePeople.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "zones/game/builders/BuilderViews.h"

namespace zentaro::vexmoor::people {

// Scene fields: "peopleVisuals" ([{"peopleType", "folder", "prefix", "count"}]) and
// "builderVisuals" ([{"type", "viewTemplate"}]: a builder type and the resource path of its
// crew's template). Registered with the people's components.
class VexmoorVisualSettingsInstaller final : public engine::Component, public engine::IInstaller {
 public:
  struct BuilderVisual {
    int type = 0;
    std::string viewTemplate;
  };

  void InstallBindings(engine::DiContainer& container) override;

  PeopleVisualsSettings peopleVisuals;
  std::vector<BuilderVisual> builderVisuals;

 private:
  builders::BuilderViewsPoolService::Settings builderSettings_;
};

}  // namespace zentaro::vexmoor::people
