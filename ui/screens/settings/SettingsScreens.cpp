/*
 * Registers the settings components and binds the menu's controller and a clipboard in the
 * container.
 */
#include "ui/screens/common/ScreenFamilies.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/system/Clipboard.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/settings/SettingsMenu.h"

namespace zentaro::vexmoor::ui {

using engine::DiContainer;
using engine::FieldReader;
using engine::Injector;

void RegisterSettingsScreens(engine::ComponentRegistry& registry) {
  RegisterSettingsComponents(registry);
}

void InstallSettingsScreens(DiContainer& container, VexmoorUISystem* ui) {
  using D = VexmoorUIDomainInstaller;
  // Read once at install time, so the scene's menu must be set by then. A menu of another type
  // gives null; the controller is still made, and its HasScreen returns false.
  auto* settingsMenu = dynamic_cast<VexmoorSettingsMenu*>(D::settingsMenu);
  container.Bind<VexmoorSettingsMenuController, ISettingsMenuController>().FromMethod([settingsMenu, ui](Injector& in) {
    return std::make_unique<VexmoorSettingsMenuController>(settingsMenu, ui, &in);
  });
  // A clipboard bound earlier is kept.
  if (!container.TryResolve<engine::IClipboard>()) container.Bind<engine::IClipboard>().To<engine::SystemClipboard>();
}

}  // namespace zentaro::vexmoor::ui
