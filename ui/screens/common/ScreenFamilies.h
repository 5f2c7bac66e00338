#pragma once
// The screen families. Each registers its screens' scene components and binds its menus'
// controllers, in the file beside its screens; the UI's registration and installer call
// them in order.
namespace engine {
class ComponentRegistry;
class DiContainer;
class Resources;
}  // namespace engine

namespace zentaro::vexmoor::ui {

class VexmoorUISystem;

// What the families share: the UI system and its installer, the popups, pointers and colour
// library.
void RegisterSharedScreens(engine::ComponentRegistry& registry, const engine::Resources& resources);

// The top bar and the main menu.
void RegisterHudScreens(engine::ComponentRegistry& registry);
// The build-zone and zone-info screens, the busy-builders popup and the time reducer.
void RegisterZoneScreens(engine::ComponentRegistry& registry);
void RegisterZoneInfoComponents(engine::ComponentRegistry& registry);
void InstallZoneScreens(engine::DiContainer& container, VexmoorUISystem* ui);
// The office, the scene summary, the inspectors and items lists and the case popups.
void RegisterCaseScreens(engine::ComponentRegistry& registry);
void InstallCaseScreens(engine::DiContainer& container, VexmoorUISystem* ui);
// The income bonus and VIP menus, the sale menu, the level-up popup and welcome back.
void RegisterOfferScreens(engine::ComponentRegistry& registry);
void InstallOfferScreens(engine::DiContainer& container, VexmoorUISystem* ui);
// The shop and its prize draws.
void RegisterShopScreens(engine::ComponentRegistry& registry);
void InstallShopScreens(engine::DiContainer& container, VexmoorUISystem* ui);
// The settings menu.
void RegisterSettingsScreens(engine::ComponentRegistry& registry);
void InstallSettingsScreens(engine::DiContainer& container, VexmoorUISystem* ui);

}  // namespace zentaro::vexmoor::ui
