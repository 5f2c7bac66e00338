/*
 * Models a tabbed menu as a chain that carries a selection from a button to a page. A tab button's
 * event hands over the button itself, while the group's event hands over an int, the form in which
 * the controller's methods take a page. The controller holds its pages and the group through weak
 * references, so either can be gone when it is asked for. Animated calls return a Sequence the
 * caller can chain, and the variants ending in Instantly return nothing. Subclasses vary the look
 * or add work through the protected hooks ending in Internal.
 */
#pragma once
// Tabbed menus: pages (SubMenu) switched by a controller widget, with tab buttons in a group
// that keeps one tab current.
#include <vector>

#include "ui/framework/core/Widgets.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/VexmoorMenu.h"

namespace zentaro::vexmoor::ui {

class VexmoorTabButton : public core::ui::ButtonBase {
 public:
  // The argument is the button itself, so one handler can serve several tabs and read Index to
  // tell them apart.
  engine::ui::UIEvent<VexmoorTabButton*> onSelected;
  bool IsSelected = false;
  int Index = 0;

  Sequence Select();
  Sequence Unselect();
  void SelectInstantly();
  void UnselectInstantly();
  void SetIndex(int index) { Index = index; }

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void ShowClickDownAnimation(float duration) override;
  void ShowClickReleasedAnimation(float duration) override;
  // Deliberately empty: a tab reacts to press and release through the two overrides above, and
  // adds no separate click animation.
  void ShowClickAnimation() override {}
  virtual Sequence SelectInternal();
  virtual Sequence UnselectInternal();

 private:
  int clickListener_ = 0;
};

// A folder's tab: the current one takes its colour, comes to the front and stands taller.
class FolderTabButton : public VexmoorTabButton {
 public:
  // The current tab stands 170 - 148.53 = 21.47 units taller than the others.
  static constexpr float ACTIVE_HEIGHT = 170.0f;
  static constexpr float INACTIVE_HEIGHT = 148.53f;

  IUIEventsListener* _uiEventsListener = nullptr;
  engine::Color _activeTabColor, _inactiveTabColor;

  void Inject(engine::Injector& injector) override;

 protected:
  Sequence SelectInternal() override;
  Sequence UnselectInternal() override;
  void PostOnClickDetectedInternal() override;

 private:
  Sequence Look(engine::Color color, float height);
};

class VexmoorTabButtonsGroup : public engine::Component {
 public:
  engine::ui::UIEvent<int> onTabSelected;

  void Initialize();
  void Dispose();
  void SelectInstantly(int index);
  void SelectTabButton(int index);
  VexmoorTabButton* CurrentTabButton() const { return currentTabButton; }
  const std::vector<VexmoorTabButton*>& TabButtons() const { return _tabButtons; }

 private:
  void OnTabSelected(VexmoorTabButton* tab);
  std::vector<VexmoorTabButton*> _tabButtons;
  // Null until a tab has become current, so callers of CurrentTabButton() must check it.
  VexmoorTabButton* currentTabButton = nullptr;
  Sequence _sequence;
  std::vector<int> listeners_;
};

class SubMenu : public engine::Component {
 public:
  engine::WeakRef<engine::ui::CanvasGroup> _canvasGroup;
  std::string _animationsId;

  virtual void Initialize() {}
  virtual void Dispose() {}
  virtual void Refresh(bool refreshInstantly) { (void)refreshInstantly; }
  // Pure virtual, unlike the other hooks: a concrete page must define both this and its
  // counterpart, even if it listens to nothing.
  virtual void SubscribeToEvents() = 0;
  virtual void UnSubscribeToEvents() = 0;
  virtual void Tick(float deltaTime) { (void)deltaTime; }
  // Visibility is the game object's active flag, not the canvas group's alpha: a page faded to
  // nothing but still active counts as visible.
  bool IsVisible() const { return GetGameObject().ActiveSelf(); }
  Sequence Show();
  Sequence Hide();
  void ShowInstantly();
  void HideInstantly();

 protected:
  virtual void PreShow() {}
  virtual void PostHide() {}
  virtual void PostShow() {}
  virtual void PreHide() {}
  virtual Sequence ShowInternal();
  virtual Sequence HideInternal();
  virtual void ShowInstantlyInternal() {}
  virtual void HideInstantlyInternal() {}
  Sequence _sequence;
};

class SubMenusController : public core::ui::BaseWidget {
 public:
  std::vector<engine::WeakRef<SubMenu>> _subMenus;
  SubMenu* CurrentSubMenu() const { return _currentSubMenu; }
  virtual void SetCurrentSubMenu(int index);
  void OnSubMenuSelected(int index);
  Sequence HideCurrentSubMenu();
  void HideSubMenusInstantly();

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  // The plain controller has no events of its own; TabSubMenusController replaces both of these
  // empty overrides.
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
  void TickInternal(float deltaTime) override;
  virtual void OnSubMenuSelectedInternal(int index) { (void)index; }
  SubMenu* At(int index) const;

  SubMenu* _currentSubMenu = nullptr;
  Sequence _sequence;
};

class TabSubMenusController : public SubMenusController {
 public:
  engine::WeakRef<VexmoorTabButtonsGroup> _tabButtonsGroup;
  void SetCurrentSubMenu(int index) override;

 protected:
  void InitializeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void OnSubMenuSelectedInternal(int index) override;

 private:
  int listener_ = 0;
};

// The base VexmoorMenu hooks play the sounds, wire the alternative close button and build the show
// and hide sequences, so an override here that drops the base call loses that behaviour.
class VexmoorTabsMenu : public VexmoorMenu {
 public:
  engine::WeakRef<TabSubMenusController> _tabSubMenusController;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  Sequence ShowInternal() override;
  Sequence HideInternal() override;
  void ShowInstantlyInternal() override;
  void HideInstantlyInternal() override;
};

}  // namespace zentaro::vexmoor::ui
