#pragma once
// The game's menu stack: the top bar follows the menu on top; the main menu comes back when
// the last menu closes; each time the main menu has shown, at most one follow-up opens
// (tutorial, stage completion, case completion, level-up, new case); opens and closes are
// reported to the UI events port. The game root's UI facade initialises, ticks and disposes
// it.
#include <functional>
#include <string>
#include <vector>

#include "game/root/GameServices.h"
#include "ui/framework/core/UISystem.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::ui {

// The top bar as the UI system drives it.
class IVexmoorHeaderView {
 public:
  virtual ~IVexmoorHeaderView() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual Sequence Show() = 0;
  virtual Sequence ShowWithState(const HeaderState& state) = 0;
  virtual Sequence Hide() = 0;
  virtual void ChangeSortingOrder(int sortingOrder) = 0;
  virtual void RefreshAll() = 0;
};

// A follow-up menu the main menu may open; its controller is bound by the UI wiring.
class IFollowUpMenuController {
 public:
  virtual ~IFollowUpMenuController() = default;
  virtual void Show() = 0;
};

// A menu opened for one zone (build, zone info, items).
class IZoneMenuController {
 public:
  virtual ~IZoneMenuController() = default;
  virtual void Show(const std::string& zoneId) = 0;
  // False while the scene has no such screen: what would open it is not shown as tappable.
  virtual bool HasScreen() const { return true; }
};

// The office menu on one of its pages.
class IOfficeMenuController {
 public:
  static constexpr int OFFICE_SUB_MENU = 0;
  static constexpr int CASE_SUB_MENU = 1;
  virtual ~IOfficeMenuController() = default;
  virtual void Show(int subMenuIndex) = 0;
  virtual bool HasScreen() const { return true; }
  void ShowMenuWithOfficeSubMenu() { Show(OFFICE_SUB_MENU); }
  void ShowMenuWithCaseSubMenu() { Show(CASE_SUB_MENU); }
};

// The stacked menus' controllers as the UI wiring binds them.
struct MenuControllers {
  std::vector<VexmoorMenuControllerBase*> initializeOrder;
  std::vector<VexmoorMenuControllerBase*> disposeOrder;
  IFollowUpMenuController* stageCompletion = nullptr;
  IFollowUpMenuController* caseCompletion = nullptr;
  IFollowUpMenuController* levelUp = nullptr;
  IFollowUpMenuController* newCase = nullptr;
  IZoneMenuController* buildZone = nullptr;
  IZoneMenuController* infoZone = nullptr;
  IOfficeMenuController* office = nullptr;
  IFollowUpMenuController* busyBuilders = nullptr;
};

class VexmoorUISystem : public core::ui::UISystem, public zones::Secondary::IVexmoorUISystem {
 public:
  IVexmoorHeaderView* _header = nullptr;
  IUIPlayerLevelService* _uiPlayerLevelService = nullptr;
  IUIEventsListener* _uiEventsListener = nullptr;
  IUICasesService* _uiCasesService = nullptr;
  IUITutorialsService* _uiTutorialsService = nullptr;
  IFollowUpMenuController* stageCompletionMenuController = nullptr;
  IFollowUpMenuController* caseCompletionMenuController = nullptr;
  IFollowUpMenuController* levelUpPopupController = nullptr;
  IFollowUpMenuController* newCasePopupController = nullptr;
  IZoneMenuController* buildZoneMenuController = nullptr;
  IZoneMenuController* infoZoneMenuController = nullptr;
  IOfficeMenuController* officeMenuController = nullptr;
  IFollowUpMenuController* busyBuildersController = nullptr;

  void Inject(engine::Injector& injector) override;
  // The stacked menus' controllers, initialised in this order and disposed in their own.
  void SetControllers(std::vector<VexmoorMenuControllerBase*> initializeOrder,
                      std::vector<VexmoorMenuControllerBase*> disposeOrder);

  IVexmoorHeaderView* Header() const { return _header; }
  VexmoorMenu* MainMenu() const { return dynamic_cast<VexmoorMenu*>(MainMenuBase()); }
  Menu* CurrentMenuInStack() const { return _menusStack.empty() ? nullptr : _menusStack.back(); }
  Menu* NextMenuInStack() const { return _menusStack.size() < 2 ? nullptr : _menusStack[_menusStack.size() - 2]; }
  bool HasCurrentMenuInStack() const;
  bool IsInitialized() const { return _isInitialized; }

  void ShowHeader();
  void RefreshHeader();
  void ShowHideUI();

  // The menus the zones open, through their controllers.
  void ShowBuildZoneMenu(const std::string& zoneId) override;
  void ShowOfficeMenuWithOfficeSubMenu() override;
  void ShowInfoZoneMenu(const std::string& zoneId) override;
  void ShowBusyBuildersPopup() override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void OnMenuShowStarted(Menu* menu) override;
  void OnMenuShowFinished(Menu* menu) override;
  void OnMenuHideStarted(Menu* menu) override;
  void OnMenuHideFinished(Menu* menu) override;

 private:
  void OnMainMenuShow(Menu* menu);
  // The main menu, when it is owed and nothing is stacked.
  void ShowOwedMainMenu();
  void PlaceHeader(const HeaderState& state, int sortingOrder);
  std::vector<VexmoorMenuControllerBase*> initializeOrder_, disposeOrder_;
  bool _isInitialized = false;
  int mainMenuListener_ = 0;
  // A menu that brings the main menu back closed while another was still stacked (a loading
  // popup over a level-up's claim): the main menu comes back once the stack empties, whatever
  // the last menu says.
  bool mainMenuOwed_ = false;
};

// The game root's facade of the UI.
class GameUIService final : public game::IGameUIService {
 public:
  explicit GameUIService(VexmoorUISystem& uiSystem) : _uiSystem(uiSystem) {}
  void Initialize() override { _uiSystem.Initialize(); }
  void Dispose() override { _uiSystem.Dispose(); }
  void Tick(float deltaTime) override { _uiSystem.Tick(deltaTime); }
  void ShowMainMenu(std::function<void()> onComplete) override { _uiSystem.ShowMainMenu(std::move(onComplete)); }
  void ShowHeader() override { _uiSystem.ShowHeader(); }
  void RefreshHeader() override { _uiSystem.RefreshHeader(); }

 private:
  VexmoorUISystem& _uiSystem;
};

}  // namespace zentaro::vexmoor::ui
