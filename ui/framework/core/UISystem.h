#pragma once
// The menu stack: every full-screen menu opens on it, gets a sorting order one above the menu
// under it and the input focus, while all clicks are locked during its animations; the back
// key closes the top menu; the main menu is held apart, shown and hidden on its own. The
// stack and the top menu change when an operation is called, focus, events, sort orders and
// activation when its steps play.
#include <map>
#include <string>
#include <vector>

#include "kernel/tasks/Task.h"
#include "platform/canvas/Canvas.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "ui/framework/core/FilteredInput.h"
#include "ui/framework/core/Menu.h"

namespace zentaro::core::ui {

class UISystem : public engine::Component, public engine::IInjectable {
 public:
  int _menusInitialSortOrder = 100;
  engine::WeakRef<engine::ui::RectTransform> _uiContainer;
  engine::WeakRef<engine::ui::RectTransform> _menusContainer;
  engine::WeakRef<engine::ui::RectTransform> _topBarRect;
  engine::WeakRef<Menu> _mainMenu;

  void Inject(engine::Injector& injector) override;
  void InjectDependencies(FilteredInputModule* inputModule) { InputModule_ = inputModule; }
  FilteredInputModule* InputModule() const { return InputModule_; }

  void Initialize();
  void Dispose();
  void Tick(float deltaTime);
  Sequence ShowMenu(Menu* menu);
  Sequence HideMenu(Menu* menu);
  void HideTopMostMenu();
  // Closes a menu wherever it lies: the top menu as HideMenu does; a covered one leaves the
  // stack from under the menus over it, which keep their places and the focus. A menu still
  // animating closes once its animation has ended. Every frame the stack closes this way
  // each menu whose object is gone (Menu::HasLostItsObject).
  void CloseMenu(Menu* menu);
  void ShowMainMenu(std::function<void()> onFinished);
  void HideMainMenu(std::function<void()> onFinished);
  void OnMenuCloseButtonClicked(Menu* menu);

  Menu* MainMenuBase() const { return _mainMenu.Get(); }
  Menu* TopMostMenu() const { return _topMostMenu; }
  // Bottom first.
  const std::vector<Menu*>& MenusStack() const { return _menusStack; }
  bool IsInStack(const Menu* menu) const;
  // Shows and hides whose last step has not played yet.
  int RunningTransitions() const { return static_cast<int>(transitions_.size()); }

  static bool HasNotch();
  static bool HasLargeSafeAreaAtTop();
  static float CalculateSafeResolutionVerticalDelta();
  static float CalculateSafeResolutionHorizontalDelta();
  static bool IsIphoneXResolution();
  static bool IsEditorIphoneXResolution();
  static bool IsScreenIphoneXResolution();

 protected:
  virtual void AdjustForNotch();
  virtual void InitializeInternal() {}
  virtual void DisposeInternal() {}
  virtual void TickInternal(float deltaTime) { (void)deltaTime; }
  virtual void OnMenuShowStarted(Menu* menu) { (void)menu; }
  virtual void OnMenuShowFinished(Menu* menu) { (void)menu; }
  virtual void OnMenuHideStarted(Menu* menu) { (void)menu; }
  virtual void OnMenuHideFinished(Menu* menu) { (void)menu; }

  std::vector<Menu*> _menusStack;
  Menu* _topMostMenu = nullptr;

 private:
  // Locks all clicks over the owner's filter while a menu animates, and gives the filter back.
  void HoldInput(bool held);
  int BeginTransition(const Sequence& sequence);
  // The last step of a show or hide: the lock is released once none is running.
  void EndTransition(int id);
  // A show or hide killed before its last step would leave the clicks locked for ever.
  void DropKilledTransitions();
  void CloseCoveredMenu(Menu* menu);
  // A hide's steps: off the close event and the focus, the menu's own hide, then put away; the
  // top bar's hook only when the menu was on top.
  void AppendHideSteps(Sequence& s, Menu& menu, int transition, bool wasTop);
  // Closes asked for while the menu animated, and menus whose object has gone.
  void CloseWhatIsDue();
  std::vector<engine::WeakRef<Menu>> pendingCloses_;
  // The order a stacked menu was given: its canvas takes it only when its show plays, so a menu
  // stacked in the same frame above it reads this one, not the canvas's old order.
  int StackedOrder(const Menu* menu) const;
  std::map<const Menu*, int> stackedOrders_;
  FilteredInputModule* InputModule_ = nullptr;
  std::map<int, Sequence> transitions_;
  int nextTransition_ = 1;
  std::vector<std::pair<Menu*, int>> closeListeners_;
};

// Start-up task: initialises the UI system and completes at once.
class TaskInitializeUi final : public Task {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  void DoStart() override;

 private:
  UISystem* uiSystem_ = nullptr;
};

// Binds the scene's UI system to itself and its interfaces, and the pointer input module of
// the event system (in the kernel scene) to the filter's type.
class DIUIInstaller : public engine::Component, public engine::IInstaller {
 public:
  engine::WeakRef<UISystem> uiSystem;
  void InstallBindings(engine::DiContainer& container) override;

 protected:
  // Binds the system under its own derived type too.
  virtual void BindSystem(engine::DiContainer& container, UISystem& system);
};

}  // namespace zentaro::core::ui
