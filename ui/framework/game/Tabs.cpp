/*
 * Drives tabbed menus: a row of tab buttons and the sub-menus they switch between. A click passes
 * from the button's onSelected to the group, which raises onTabSelected with the tab's index; the
 * controller then has the group animate the buttons while it hides the current sub-menu and shows
 * the next. VexmoorTabsMenu ties the controller to the menu's own life cycle. Initialisation must
 * come before subscription, as it clears the events that others listen to. Animated changes are
 * tween sequences, and starting a new one often completes the one before.
 */
#include "ui/framework/game/Tabs.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "ui/framework/core/UIAnimations.h"

namespace zentaro::vexmoor::ui {

using core::ui::UIAnimations;
using engine::tween::eEase;
using engine::tween::TweenManager;

namespace {
Sequence Empty() { return TweenManager::Default().NewSequence(); }
}  // namespace

// ---- Tab buttons ----------------------------------------------------------------------

void VexmoorTabButton::InitializeInternal() {
  // Drops every earlier listener, so whoever listens to onSelected must add itself after
  // Initialize(), as the group does.
  onSelected = {};
  engine::WeakRef<VexmoorTabButton> self(this);
  clickListener_ = onClick.AddListener([self] {
    if (auto* t = self.Get()) t->onSelected.Invoke(t);
  });
}

void VexmoorTabButton::DisposeInternal() {
  onSelected.RemoveAllListeners();
  onClick.RemoveListener(clickListener_);
}

void VexmoorTabButton::ShowClickDownAnimation(float duration) {
  // A scale tween still running from the last press or release would otherwise work against this
  // one.
  TweenManager::Default().KillTweensOf(&GetTransform());
  core::ui::Tweens::Scale(GetGameObject(), {0.98f, 0.98f, 1}, duration).SetEase(eEase::OutQuad);
}

void VexmoorTabButton::ShowClickReleasedAnimation(float duration) {
  TweenManager::Default().KillTweensOf(&GetTransform());
  engine::WeakRef<VexmoorTabButton> self(this);
  core::ui::Tweens::Scale(GetGameObject(), {1, 1, 1}, duration).SetEase(eEase::OutBack).OnComplete([self] {
    if (auto* t = self.Get()) t->onClickReleased.Invoke();
  });
}

Sequence VexmoorTabButton::SelectInternal() { return Empty(); }
Sequence VexmoorTabButton::UnselectInternal() { return Empty(); }

Sequence VexmoorTabButton::Select() {
  // Selecting a selected tab gives an empty sequence, so callers can append the result without a
  // check. Unselect() has no such test and applies the unselected look each time.
  if (IsSelected) return Empty();
  IsSelected = true;
  return SelectInternal();
}

Sequence VexmoorTabButton::Unselect() {
  IsSelected = false;
  return UnselectInternal();
}

// SelectInternal() builds the usual animation and completing it on the spot jumps to its end, so
// subclasses need no separate instant version.
void VexmoorTabButton::SelectInstantly() { Select().Kill(true); }
void VexmoorTabButton::UnselectInstantly() { Unselect().Kill(true); }

void FolderTabButton::Inject(engine::Injector& injector) {
  VexmoorTabButton::Inject(injector);
  _uiEventsListener = injector.TryResolve<IUIEventsListener>();
}

Sequence FolderTabButton::Look(engine::Color color, float height) {
  Sequence s = Empty();
  engine::ui::Image* bg = _background.Get();
  if (!bg) return s;
  // The colour changes as soon as this is called, while the height takes 0.15 seconds once the
  // sequence plays; the width stays as it is.
  bg->color = color;
  if (auto* rect = bg->Rect()) {
    TweenManager::Default().KillTweensOf(rect);
    s.Append(core::ui::Tweens::SizeDelta(*rect, {rect->Size().x, height}, 0.15f));
  }
  return s;
}

Sequence FolderTabButton::SelectInternal() {
  // The last sibling is drawn over the others, so the active tab overlaps its neighbours.
  if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>()) rect->SetAsLastSibling();
  return Look(_activeTabColor, ACTIVE_HEIGHT);
}

Sequence FolderTabButton::UnselectInternal() { return Look(_inactiveTabColor, INACTIVE_HEIGHT); }

void FolderTabButton::PostOnClickDetectedInternal() {
  if (_uiEventsListener) _uiEventsListener->OnButtonClicked(GetGameObject().Name());
}

void VexmoorTabButtonsGroup::Initialize() {
  // Clears the controller's subscription too, so the controller subscribes after this.
  onTabSelected = {};
  _tabButtons = GetGameObject().GetComponentsInChildren<VexmoorTabButton>(true);
  listeners_.clear();
  engine::WeakRef<VexmoorTabButtonsGroup> self(this);
  for (size_t i = 0; i < _tabButtons.size(); ++i) {
    VexmoorTabButton* tab = _tabButtons[i];
    tab->Initialize();
    // The index is the tab's place in the list found here, and must match the order of the
    // controller's sub-menus. It stays the same when a selected FolderTabButton later moves among
    // its siblings.
    tab->SetIndex(static_cast<int>(i));
    listeners_.push_back(tab->onSelected.AddListener([self](VexmoorTabButton* t) {
      if (auto* g = self.Get()) g->OnTabSelected(t);
    }));
  }
}

void VexmoorTabButtonsGroup::Dispose() {
  onTabSelected.RemoveAllListeners();
  for (VexmoorTabButton* tab : _tabButtons) tab->Dispose();
}

void VexmoorTabButtonsGroup::SelectInstantly(int index) {
  if (index < 0 || index >= static_cast<int>(_tabButtons.size())) return;
  // Unselecting all the tabs, even the wanted one, clears IsSelected; otherwise Select() could
  // return early and skip the look.
  for (VexmoorTabButton* tab : _tabButtons) tab->UnselectInstantly();
  currentTabButton = _tabButtons[static_cast<size_t>(index)];
  currentTabButton->SelectInstantly();
}

void VexmoorTabButtonsGroup::SelectTabButton(int index) {
  if (index < 0 || index >= static_cast<int>(_tabButtons.size())) return;
  VexmoorTabButton* next = _tabButtons[static_cast<size_t>(index)];
  _sequence = TweenManager::Default().NewSequence();
  // Unselect() and Select() are called while the sequence is being built, so the IsSelected flags
  // change now and only the animations wait. Join makes the two play together.
  if (currentTabButton && currentTabButton != next) _sequence.Append(currentTabButton->Unselect());
  if (!next->IsSelected) _sequence.Join(next->Select());
  engine::WeakRef<VexmoorTabButtonsGroup> self(this);
  engine::WeakRef<VexmoorTabButton> nextRef(next);
  _sequence.AppendCallback([self, nextRef] {
    // currentTabButton changes only when the animation ends; until then OnTabSelected() turns
    // clicks away because _sequence is active.
    if (auto* g = self.Get()) g->currentTabButton = nextRef.Get();
  });
}

void VexmoorTabButtonsGroup::OnTabSelected(VexmoorTabButton* tab) {
  if (tab == currentTabButton || _sequence.IsActive()) return;
  onTabSelected.Invoke(tab->Index);
}

// ---- Sub-menus ------------------------------------------------------------------------

Sequence SubMenu::ShowInternal() {
  if (_sequence.IsActive()) _sequence.Kill(true);
  _sequence = TweenManager::Default().NewSequence();
  _sequence.Append(UIAnimations::FadeIn(_canvasGroup.Get(), 0.2f));
  return _sequence;
}

Sequence SubMenu::HideInternal() {
  if (_sequence.IsActive()) _sequence.Kill(true);
  _sequence = TweenManager::Default().NewSequence();
  _sequence.Append(UIAnimations::FadeOut(_canvasGroup.Get(), 0.2f));
  return _sequence;
}

Sequence SubMenu::Show() {
  Sequence s = Empty();
  engine::WeakRef<SubMenu> self(this);
  // The menu is filled and subscribed before it becomes active, and takes no input until the fade
  // is over and PostShow() has run.
  s.AppendCallback([self] {
    SubMenu* m = self.Get();
    if (!m) return;
    m->PreShow();
    m->Refresh(true);
    m->SubscribeToEvents();
    m->GetGameObject().SetActive(true);
    if (auto* g = m->_canvasGroup.Get()) g->interactable = false;
  });
  s.Append(ShowInternal());
  s.AppendCallback([self] {
    SubMenu* m = self.Get();
    if (!m) return;
    m->PostShow();
    if (auto* g = m->_canvasGroup.Get()) g->interactable = true;
  });
  return s;
}

Sequence SubMenu::Hide() {
  Sequence s = Empty();
  engine::WeakRef<SubMenu> self(this);
  s.AppendCallback([self] {
    SubMenu* m = self.Get();
    if (!m) return;
    m->PreHide();
    // Unsubscribed before the fade, so events that arrive while the menu is disappearing no longer
    // reach it.
    m->UnSubscribeToEvents();
    if (auto* g = m->_canvasGroup.Get()) g->interactable = false;
  });
  s.Append(HideInternal());
  s.AppendCallback([self] {
    SubMenu* m = self.Get();
    if (!m) return;
    m->GetGameObject().SetActive(false);
    // Completes whatever tweens still carry this menu's id, as the menu is now inactive; a menu
    // without an id skips this.
    if (!m->_animationsId.empty()) TweenManager::Default().KillById(m->_animationsId, true);
    m->PostHide();
  });
  return s;
}

void SubMenu::ShowInstantly() {
  PreShow();
  Refresh(true);
  SubscribeToEvents();
  GetGameObject().SetActive(true);
  if (auto* g = _canvasGroup.Get()) {
    g->interactable = true;
    // No fade runs here, so alpha is set by hand; an earlier HideInstantly() will have left it at
    // 0.
    g->alpha = 1.0f;
  }
  ShowInstantlyInternal();
  PostShow();
}

void SubMenu::HideInstantly() {
  PreHide();
  UnSubscribeToEvents();
  if (auto* g = _canvasGroup.Get()) {
    g->interactable = false;
    g->alpha = 0.0f;
  }
  GetGameObject().SetActive(false);
  HideInstantlyInternal();
  PostHide();
}

SubMenu* SubMenusController::At(int index) const {
  // With three sub-menus, indexes 0 to 2 are valid, and -1 or 3 gives null. A slot whose menu is
  // gone gives null too but keeps its place, so the later indexes still match their tabs.
  if (index < 0 || index >= static_cast<int>(_subMenus.size())) return nullptr;
  return _subMenus[static_cast<size_t>(index)].Get();
}

void SubMenusController::InitializeInternal() {
  for (const auto& ref : _subMenus)
    if (SubMenu* m = ref.Get()) {
      m->Initialize();
      m->GetGameObject().SetActive(false);
    }
  // Null when the list is empty, which is why the other methods test _currentSubMenu before using
  // it.
  _currentSubMenu = At(0);
}

void SubMenusController::DisposeInternal() {
  for (const auto& ref : _subMenus)
    if (SubMenu* m = ref.Get()) m->Dispose();
}

void SubMenusController::TickInternal(float deltaTime) {
  if (_currentSubMenu) _currentSubMenu->Tick(deltaTime);
}

void SubMenusController::SetCurrentSubMenu(int index) {
  // Only chooses the menu and shows nothing; an index without a menu keeps the earlier choice.
  if (SubMenu* m = At(index)) _currentSubMenu = m;
}

void SubMenusController::OnSubMenuSelected(int index) {
  SubMenu* next = At(index);
  if (!next) return;
  // Must come before _currentSubMenu is read: completing the earlier switch runs the callback that
  // sets it to that switch's target, which is the menu to hide now. The sub-menus' two fades of
  // 0.2 seconds outlast the folder tabs' 0.15, so a second click can arrive in the middle of a
  // switch.
  if (_sequence.IsActive()) _sequence.Kill(true);
  OnSubMenuSelectedInternal(index);
  _sequence = TweenManager::Default().NewSequence();
  if (_currentSubMenu) _sequence.Append(_currentSubMenu->Hide());
  engine::WeakRef<SubMenusController> self(this);
  engine::WeakRef<SubMenu> nextRef(next);
  // Placed between the two halves, so the old menu is ticked until it is hidden and the new one
  // from then on.
  _sequence.AppendCallback([self, nextRef] {
    if (auto* c = self.Get()) c->_currentSubMenu = nextRef.Get();
  });
  _sequence.Append(next->Show());
}

Sequence SubMenusController::HideCurrentSubMenu() {
  // Settles a running switch first, so the menu hidden is the one the player was being taken to.
  if (_sequence.IsActive()) _sequence.Kill(true);
  return _currentSubMenu ? _currentSubMenu->Hide() : Empty();
}

void SubMenusController::HideSubMenusInstantly() {
  for (const auto& ref : _subMenus)
    if (SubMenu* m = ref.Get()) m->HideInstantly();
}

void TabSubMenusController::InitializeInternal() {
  if (auto* g = _tabButtonsGroup.Get()) g->Initialize();
  SubMenusController::InitializeInternal();
}

void TabSubMenusController::SetCurrentSubMenu(int index) {
  SubMenusController::SetCurrentSubMenu(index);
  // Does nothing before the group's Initialize(), since its list of tabs is still empty and no
  // index is in range.
  if (auto* g = _tabButtonsGroup.Get()) g->SelectInstantly(index);
}

void TabSubMenusController::SubscribeToEventsInternal() {
  auto* g = _tabButtonsGroup.Get();
  if (!g) return;
  engine::WeakRef<TabSubMenusController> self(this);
  listener_ = g->onTabSelected.AddListener([self](int index) {
    if (auto* c = self.Get()) c->OnSubMenuSelected(index);
  });
}

void TabSubMenusController::UnSubscribeToEventsInternal() {
  if (auto* g = _tabButtonsGroup.Get()) g->onTabSelected.RemoveListener(listener_);
  listener_ = 0;
}

void TabSubMenusController::OnSubMenuSelectedInternal(int index) {
  // Runs before the sub-menu sequence is built, so the buttons animate alongside the sub-menus'
  // fades.
  if (auto* g = _tabButtonsGroup.Get()) g->SelectTabButton(index);
}

// ---- The tabbed menu ------------------------------------------------------------------

void VexmoorTabsMenu::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  if (auto* c = _tabSubMenusController.Get()) c->Initialize();
}

void VexmoorTabsMenu::DisposeInternal() {
  // Reverse order of initialisation: the controller goes before the menu that holds it.
  if (auto* c = _tabSubMenusController.Get()) c->Dispose();
  VexmoorMenu::DisposeInternal();
}

void VexmoorTabsMenu::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  if (auto* c = _tabSubMenusController.Get()) c->SubscribeToEvents();
}

void VexmoorTabsMenu::UnSubscribeToEventsInternal() {
  if (auto* c = _tabSubMenusController.Get()) c->UnSubscribeToEvents();
  VexmoorMenu::UnSubscribeToEventsInternal();
}

Sequence VexmoorTabsMenu::ShowInternal() {
  Sequence s = VexmoorMenu::ShowInternal();
  engine::WeakRef<VexmoorTabsMenu> self(this);
  // Inserted at time 0, so the sub-menus are in their final state as the menu's own show animation
  // begins. Hiding all of them first leaves just the current one visible, whatever was open
  // before.
  s.InsertCallback(0.0f, [self] {
    auto* m = self.Get();
    auto* c = m ? m->_tabSubMenusController.Get() : nullptr;
    if (!c) return;
    c->HideSubMenusInstantly();
    if (SubMenu* current = c->CurrentSubMenu()) current->ShowInstantly();
  });
  return s;
}

Sequence VexmoorTabsMenu::HideInternal() {
  Sequence s = Empty();
  s.Append(VexmoorMenu::HideInternal());
  engine::WeakRef<VexmoorTabsMenu> self(this);
  // Appended after the menu's own hide animation, so the sub-menu stays in view until the menu has
  // gone.
  s.AppendCallback([self] {
    auto* m = self.Get();
    auto* c = m ? m->_tabSubMenusController.Get() : nullptr;
    if (c && c->CurrentSubMenu()) c->CurrentSubMenu()->HideInstantly();
  });
  return s;
}

void VexmoorTabsMenu::ShowInstantlyInternal() {
  if (auto* c = _tabSubMenusController.Get(); c && c->CurrentSubMenu()) c->CurrentSubMenu()->ShowInstantly();
}

void VexmoorTabsMenu::HideInstantlyInternal() {
  if (auto* c = _tabSubMenusController.Get(); c && c->CurrentSubMenu()) c->CurrentSubMenu()->HideInstantly();
}

}  // namespace zentaro::vexmoor::ui
