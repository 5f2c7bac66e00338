/*
 * Turns the builder visuals into pool setups whose templates instantiate a resource on demand,
 * then binds them and the people's visuals as settings.
 */
#include "people/game/VisualSettings.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::vexmoor::people {

void VexmoorVisualSettingsInstaller::InstallBindings(engine::DiContainer& container) {
  // Emptied first, so a repeated install does not double the entries.
  builderSettings_.poolsSetup.clear();
  auto* scenes = container.TryResolve<engine::SceneManager>();
  for (const BuilderVisual& visual : builderVisuals) {
    if (!scenes || visual.viewTemplate.empty()) {
      engine::Log::Error("#Builders# No crew template for builder type " + std::to_string(visual.type));
      continue;
    }
    std::string source = visual.viewTemplate;
    builderSettings_.poolsSetup.push_back(
        {visual.type, [scenes, source](engine::GameObject& under) {
           return scenes->Instantiate(source, &under, engine::eInjection::None);
         }});
  }
  // Both settings are bound by address, so this installer must outlive their readers.
  container.Bind<PeopleVisualsSettings>().FromInstance(&peopleVisuals);
  container.Bind<builders::BuilderViewsPoolService::Settings>().FromInstance(&builderSettings_);
}

}  // namespace zentaro::vexmoor::people
