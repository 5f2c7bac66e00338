#pragma once
// Wires the game's UI into the scene's container: the UI system with its menus' controllers,
// the top bar, the colour library, and the UI services over the game's modules. The game
// root's UI facade is a module installer by name ("GameUIService").
#include "game/root/Select.h"
#include "platform/canvas/Canvas.h"
#include "ui/framework/core/FilteredInput.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/game/ColorLibrary.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/common/Pointers.h"
#include "ui/screens/common/Popups.h"
#include "ui/screens/hud/TopBar.h"

namespace engine {
class Resources;
}

namespace zentaro::vexmoor::ui {

// The tap selection's filter reaches the interface's input module through here, so a script's
// filter holds for world taps and interface presses alike.
class FilteredInputModulePort final : public game::Secondary::IFilteredInputModule {
 public:
  explicit FilteredInputModulePort(core::ui::FilteredInputModule* module) : module_(module) {}
  void SetClickableObjectFilter(const std::optional<std::string>& objectName) override;

 private:
  engine::WeakRef<core::ui::FilteredInputModule> module_;
};

class VexmoorUIModuleInstaller final : public engine::Component, public engine::IInstaller {
 public:
  engine::WeakRef<VexmoorUISystem> _uiSystem;
  engine::WeakRef<engine::ui::CanvasScaler> _uiCanvasScaler;
  engine::WeakRef<LoadingPopup> _loadingPopup;
  engine::WeakRef<BinaryChoicePopup> _binaryChoicePopup;
  engine::WeakRef<VexmoorHeader> _header;
  engine::WeakRef<ColorLibrary> _colorLibrary;
  engine::WeakRef<ScreenPointer> _screenPointer;
  engine::WeakRef<WorldPointer> _worldPointer;
  // The screens' menus; one the scene leaves out is bound empty and its controller opens nothing.
  engine::WeakRef<VexmoorMenu> _buildZoneMenu;
  engine::WeakRef<VexmoorMenu> _infoZoneMenu;
  engine::WeakRef<VexmoorMenu> _officeMenu;
  engine::WeakRef<VexmoorMenu> _infoSceneMenu;
  engine::WeakRef<VexmoorMenu> _incomeBonusMenu;
  engine::WeakRef<VexmoorMenu> _vipMenu;
  engine::WeakRef<VexmoorMenu> _gachaMenu;
  engine::WeakRef<VexmoorMenu> _settingsMenu;
  engine::WeakRef<VexmoorMenu> _busyBuildersPopup;
  engine::WeakRef<VexmoorMenu> _shopMenu;
  engine::WeakRef<VexmoorMenu> _levelUpPopup;
  engine::WeakRef<VexmoorMenu> _inspectorsMenu;
  engine::WeakRef<VexmoorMenu> _stageCompletionMenu;
  engine::WeakRef<VexmoorMenu> _caseCompletionMenu;
  engine::WeakRef<VexmoorMenu> _newCasePopup;
  engine::WeakRef<VexmoorMenu> _welcomeBackMenu;
  engine::WeakRef<VexmoorMenu> _saleMenu;
  engine::WeakRef<VexmoorMenu> _itemsMenu;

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
  static VexmoorMenu* buildZoneMenu;
  static VexmoorMenu* infoZoneMenu;
  static VexmoorMenu* officeMenu;
  static VexmoorMenu* infoSceneMenu;
  static VexmoorMenu* incomeBonusMenu;
  static VexmoorMenu* vipMenu;
  static VexmoorMenu* gachaMenu;
  static VexmoorMenu* settingsMenu;
  static VexmoorMenu* busyBuildersPopup;
  static VexmoorMenu* shopMenu;
  static VexmoorMenu* levelUpPopup;
  static VexmoorMenu* inspectorsMenu;
  static VexmoorMenu* stageCompletionMenu;
  static VexmoorMenu* caseCompletionMenu;
  static VexmoorMenu* newCasePopup;
  static VexmoorMenu* welcomeBackMenu;
  static VexmoorMenu* saleMenu;
  static VexmoorMenu* itemsMenu;
  void InstallBindings(engine::DiContainer& container) override;
};

class VexmoorUIServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The script command that opens the new-case popup.
class VexmoorUIUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Registers the "GameUIService" module installer (the game root's facade of the UI).
void RegisterUIInstallers();
void RegisterUIComponents(engine::ComponentRegistry& registry, const engine::Resources& resources);
// The fields every game menu reads from the scene.
void ReadVexmoorMenu(VexmoorMenu& m, const engine::FieldReader& f);
// Which of its counters the top bar shows, from the scene object's field `key`.
void ReadHeaderState(const engine::FieldReader& f, std::string_view key, HeaderState& state);

}  // namespace zentaro::vexmoor::ui
