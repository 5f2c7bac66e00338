#pragma once
// Wires the game's UI into the scene's container: the UI system with its menus' controllers,
// the top bar, the colour library, and the UI services over the game's modules. The game
// root's UI facade is a module installer by name ("GameUIService").
#include "platform/canvas/Canvas.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/game/ColorLibrary.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/Popups.h"
#include "ui/screens/TopBar.h"

namespace engine {
class Resources;
}

namespace zentaro::vexmoor::ui {

class VexmoorUIModuleInstaller final : public engine::Component, public engine::IInstaller {
 public:
  engine::WeakRef<VexmoorUISystem> _uiSystem;
  engine::WeakRef<engine::ui::CanvasScaler> _uiCanvasScaler;
  engine::WeakRef<LoadingPopup> _loadingPopup;
  engine::WeakRef<BinaryChoicePopup> _binaryChoicePopup;
  engine::WeakRef<VexmoorHeader> _header;
  engine::WeakRef<ColorLibrary> _colorLibrary;

  void InstallBindings(engine::DiContainer& container) override;
};

class VexmoorUIDomainInstaller final : public engine::IInstaller {
 public:
  static VexmoorUISystem* uiSystem;
  static engine::ui::CanvasScaler* uiCanvasScaler;
  static LoadingPopup* loadingPopup;
  static BinaryChoicePopup* binaryChoicePopup;
  static VexmoorHeader* header;
  static ColorLibrary* colorLibrary;
  void InstallBindings(engine::DiContainer& container) override;
};

class VexmoorUIServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Registers the "GameUIService" module installer (the game root's facade of the UI).
void RegisterUIInstallers();
void RegisterUIComponents(engine::ComponentRegistry& registry, const engine::Resources& resources);

}  // namespace zentaro::vexmoor::ui
