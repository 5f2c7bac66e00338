/*
 * Keeps a stack of menus and plays each show and hide as a tween sequence. The stack, the stacked
 * orders and the top menu change inside the call itself, while activation, focus on the shown menu
 * and the close listeners follow in the sequence's callbacks. Those callbacks run later, so they
 * reach the system and the menu through weak references. An accepted show or hide registers its
 * sequence in transitions_, and the click lock is held until that map is empty again. Tick first
 * drops killed transitions, then runs the closes that are due, then handles the back key and ticks
 * the menus.
 */
#include "ui/framework/core/UISystem.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/input/Keyboard.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::core::ui {

using engine::Log;
using engine::Screen;
using engine::tween::TweenManager;

namespace {
std::string Described(engine::Vector2 v) { return fmt::format("({:.1f}, {:.1f})", v.x, v.y); }
std::string Described(const engine::ScreenRect& r) {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
}
// The editor's phone preview is no part of a desktop build.
constexpr bool kIsEditor = false;
}  // namespace

void UISystem::Inject(engine::Injector& injector) {
  // InputModule_ may end up null; HoldInput and Tick both check for it, so menus still open and
  // close, only without the lock.
  InjectDependencies(injector.TryResolve<FilteredInputModule>());
}

bool UISystem::IsInStack(const Menu* menu) const {
  return std::find(_menusStack.begin(), _menusStack.end(), menu) != _menusStack.end();
}

void UISystem::HoldInput(bool held) {
  if (!InputModule_) return;
  if (held)
    InputModule_->HoldForTransition();
  else
    InputModule_->ReleaseTransition();
}

// Keeps the sequence under a fresh id, which the last callback hands back to EndTransition. The
// counter is never reset, not even by Dispose, so a late callback of an old transition can't erase
// a newer one.
int UISystem::BeginTransition(const Sequence& sequence) {
  HoldInput(true);
  const int id = nextTransition_++;
  transitions_[id] = sequence;
  return id;
}

void UISystem::EndTransition(int id) {
  transitions_.erase(id);
  // A show that ends while another still animates keeps the lock for the other.
  if (transitions_.empty()) HoldInput(false);
}

void UISystem::DropKilledTransitions() {
  // With nothing running it returns before HoldInput, so the module isn't told to release on every
  // frame.
  if (transitions_.empty()) return;
  std::erase_if(transitions_, [](const auto& entry) { return !entry.second.IsActive(); });
  if (transitions_.empty()) HoldInput(false);
}

// Menus outside stackedOrders_ answer with their canvas's own order.
int UISystem::StackedOrder(const Menu* menu) const {
  auto it = stackedOrders_.find(menu);
  return it != stackedOrders_.end() ? it->second : menu->SortingOrder();
}

void UISystem::Initialize() {
  _menusStack.clear();
  stackedOrders_.clear();
  _topMostMenu = nullptr;
  AdjustForNotch();
  InitializeInternal();
  // The main menu is prepared here but never pushed on the stack, so ShowMainMenu and HideMainMenu
  // are its only way in and out.
  if (Menu* main = _mainMenu.Get()) {
    main->Initialize();
    main->HideInstantly();
  }
}

void UISystem::Dispose() {
  DisposeInternal();
  pendingCloses_.clear();
  _menusStack.clear();
  stackedOrders_.clear();
  _topMostMenu = nullptr;
  // The shows and hides under way end with the game that started them, and so does their lock.
  transitions_.clear();
  // Clearing the map bypasses EndTransition, so the lock has to be released by hand.
  HoldInput(false);
}

// Builds and returns the show's sequence. A refused show still returns one, holding just a log
// message, and leaves the stack, the orders and the lock untouched.
Sequence UISystem::ShowMenu(Menu* menu) {
  Sequence s = TweenManager::Default().NewSequence();
  if (!menu) return s;
  if (IsInStack(menu) || menu->IsVisible) {
    s.AppendCallback([] { Log::Info("#UI# Menu is already somewhere in the menus stack. It can't be shown again."); });
    return s;
  }
  // A menu being hidden has left the stack already, so IsInStack alone would not stop it from
  // being shown in the middle of its hide.
  if (menu->IsTransitioning) {
    s.AppendCallback([] {
      Log::Info("#UI# Menu is transitioning. The show commands will be ignored to not break the animations.");
    });
    return s;
  }
  // With the default start of 100, three menus shown in a row get 100, 101 and 102: the first
  // finds no top menu, and each later one adds one to the order of the top. It must be read before
  // _topMostMenu changes below.
  const int sortOrder = _topMostMenu ? StackedOrder(_topMostMenu) + 1 : _menusInitialSortOrder;
  if (_topMostMenu) _topMostMenu->LoseFocus();
  _menusStack.push_back(menu);
  stackedOrders_[menu] = sortOrder;
  _topMostMenu = menu;
  Log::Info("#UI# Added menu " + menu->GetGameObject().Name() + " into the menus stack.");
  const int transition = BeginTransition(s);

  engine::WeakRef<UISystem> self(this);
  engine::WeakRef<Menu> target(menu);
  // The object is activated and sorted before the steps of menu->Show() play, so the animation
  // runs on an active menu at its new order. menu->Show() itself is called now, while the sequence
  // is being built.
  s.AppendCallback([self, target, sortOrder] {
    UISystem* ui = self.Get();
    Menu* m = target.Get();
    if (!ui || !m) return;
    m->GetGameObject().SetActive(true);
    m->ChangeSortOrder("UI", sortOrder);
    ui->OnMenuShowStarted(m);
  });
  s.Append(menu->Show());
  s.AppendCallback([self, target, transition] {
    UISystem* ui = self.Get();
    if (!ui) return;
    Menu* m = target.Get();
    // A menu that left the stack while its show played gets neither the listener nor the focus.
    if (m && ui->IsInStack(m)) {
      const int id = m->onCloseButtonClicked.AddListener([self](Menu* sender) {
        if (UISystem* u = self.Get()) u->OnMenuCloseButtonClicked(sender);
      });
      // The id is kept with its menu so that AppendHideSteps can take the listener off again.
      ui->closeListeners_.emplace_back(m, id);
      // A menu stacked over this one while it animated keeps the focus.
      if (m == ui->_topMostMenu) m->GainFocus();
    }
    // Done even when the menu is gone, or the lock would stay. It comes before the finished hook,
    // so the hook finds this transition already ended.
    ui->EndTransition(transition);
    if (m) ui->OnMenuShowFinished(m);
  });
  return s;
}

// Hides the top menu only, and gives the focus to the one beneath when the steps end. A refused
// hide returns a sequence that just logs the reason.
Sequence UISystem::HideMenu(Menu* menu) {
  Sequence s = TweenManager::Default().NewSequence();
  if (!menu) return s;
  // Copied now because the log callbacks run later and must not touch the menu.
  const std::string name = menu->GetGameObject().Name();
  if (!IsInStack(menu)) {
    s.AppendCallback(
        [name] { Log::Error("#UI# Menu " + name + " is not on the menus stack. Ignoring the hide command."); });
    return s;
  }
  if (menu->IsTransitioning) {
    s.AppendCallback([name] {
      Log::Error("#UI# Menu " + name + " is transitioning. Ignoring hide command to avoid breaking the animations.");
    });
    return s;
  }
  // This test is what makes pop_back right below: _topMostMenu is the last entry of the stack.
  if (menu != _topMostMenu) {
    s.AppendCallback([name] {
      Log::Error("#UI# Menu " + name +
                 " is not the top most menu. Ignoring hide command. You should close menus in order from top to "
                 "bottom.");
    });
    return s;
  }
  const int transition = BeginTransition(s);
  _menusStack.pop_back();
  stackedOrders_.erase(menu);
  Log::Info("#UI# Removed menu " + name + " from the menus stack");
  Menu* previous = _menusStack.empty() ? nullptr : _menusStack.back();
  // The menu beneath is the top from this moment, before the hide has played. With menus at 100
  // and 101, hiding the upper one lets a menu shown in the same frame take 101.
  _topMostMenu = previous;

  AppendHideSteps(s, *menu, transition, true);
  engine::WeakRef<UISystem> self(this);
  engine::WeakRef<Menu> uncovered(previous);
  if (previous)
    s.AppendCallback([self, uncovered] {
      UISystem* ui = self.Get();
      Menu* p = uncovered.Get();
      // By now another menu may have been stacked over this one, or its own show may have given it
      // the focus; in both cases there is nothing to do.
      if (ui && p && p == ui->_topMostMenu && !p->HasFocus) p->GainFocus();
    });
  return s;
}

// Goes through HideMenu, so a top menu that is still animating is refused with a log, where
// CloseMenu would wait for it.
void UISystem::HideTopMostMenu() {
  if (_topMostMenu) HideMenu(_topMostMenu);
}

void UISystem::CloseMenu(Menu* menu) {
  if (!menu || !IsInStack(menu)) return;
  if (menu->IsTransitioning) {
    // One entry per menu is enough, however often the close is asked for during the animation.
    for (const auto& pending : pendingCloses_)
      if (pending.Get() == menu) return;
    pendingCloses_.emplace_back(menu);
    return;
  }
  if (menu == _topMostMenu)
    HideMenu(menu);
  else
    CloseCoveredMenu(menu);
}

// The menu must not be the top one, since _topMostMenu is left as it is. The other orders stay
// too: closing the middle of 100, 101 and 102 leaves 100 and 102, and the next menu takes 103.
void UISystem::CloseCoveredMenu(Menu* menu) {
  const std::string name = menu->GetGameObject().Name();
  std::erase(_menusStack, menu);
  stackedOrders_.erase(menu);
  Log::Info("#UI# Removed menu " + name + " from under the top of the menus stack");
  Sequence s = TweenManager::Default().NewSequence();
  // The top bar stays with the top menu, which did not change.
  AppendHideSteps(s, *menu, BeginTransition(s), false);
}

// Expects the caller to have taken the menu off the stack and begun the transition; the last
// callback added here ends it.
void UISystem::AppendHideSteps(Sequence& s, Menu& menu, int transition, bool wasTop) {
  engine::WeakRef<UISystem> self(this);
  engine::WeakRef<Menu> target(&menu);
  s.AppendCallback([self, target, wasTop] {
    UISystem* ui = self.Get();
    Menu* m = target.Get();
    if (!ui || !m) return;
    // The predicate also removes the listener, so the event and closeListeners_ lose the same
    // entry together.
    std::erase_if(ui->closeListeners_, [m](const auto& entry) {
      if (entry.first != m) return false;
      m->onCloseButtonClicked.RemoveListener(entry.second);
      return true;
    });
    m->LoseFocus();
    if (wasTop) ui->OnMenuHideStarted(m);
  });
  s.Append(menu.Hide());
  s.AppendCallback([self, target, transition] {
    UISystem* ui = self.Get();
    if (!ui) return;
    if (Menu* m = target.Get()) {
      // Called for covered menus as well, unlike the start hook, and while the object is still
      // active.
      ui->OnMenuHideFinished(m);
      // Shown again meanwhile (the same menu pushed back): it stays on screen.
      if (!ui->IsInStack(m)) m->GetGameObject().SetActive(false);
    }
    ui->EndTransition(transition);
  });
}

void UISystem::CloseWhatIsDue() {
  if (!pendingCloses_.empty()) {
    std::vector<engine::WeakRef<Menu>> due;
    // Swapped out first because CloseMenu puts a menu that is still animating back into
    // pendingCloses_, which would break a loop over that same vector.
    std::swap(due, pendingCloses_);
    for (const auto& ref : due)
      if (Menu* m = ref.Get()) CloseMenu(m);
  }
  // Top first, so each close finds the stack as it is.
  for (size_t i = _menusStack.size(); i-- > 0;) {
    // CloseMenu shortens the stack and may run code that shortens it further, so the index is
    // checked again on each turn.
    if (i >= _menusStack.size()) continue;
    Menu* m = _menusStack[i];
    if (m->HasLostItsObject()) CloseMenu(m);
  }
}

// Uses neither the stack nor the click lock. With no main menu, or one already visible, onFinished
// runs at once, so a caller waiting on it goes on.
void UISystem::ShowMainMenu(std::function<void()> onFinished) {
  Menu* main = _mainMenu.Get();
  if (!main) {
    if (onFinished) onFinished();
    return;
  }
  if (main->IsVisible) {
    if (onFinished) onFinished();
    return;
  }
  engine::WeakRef<Menu> target(main);
  main->Show().OnComplete([target, onFinished] {
    if (Menu* m = target.Get()) m->GainFocus();
    if (onFinished) onFinished();
  });
}

void UISystem::HideMainMenu(std::function<void()> onFinished) {
  Menu* main = _mainMenu.Get();
  if (!main) {
    if (onFinished) onFinished();
    return;
  }
  // The focus goes before the animation starts, whereas ShowMainMenu gives it only once the
  // animation has completed.
  main->LoseFocus();
  main->Hide().OnComplete([onFinished] {
    if (onFinished) onFinished();
  });
}

void UISystem::OnMenuCloseButtonClicked(Menu* menu) {
  if (menu != _topMostMenu) {
    Log::Error("#UI# Received close button event from a menu that's not at the top. Ignoring it.");
    return;
  }
  Log::Info("#UI# Received close button event from the top most menu. Hiding it.");
  HideMenu(menu);
}

void UISystem::Tick(float deltaTime) {
  // Runs first so that a killed sequence no longer holds the lock when the closes below start
  // their own transitions.
  DropKilledTransitions();
  CloseWhatIsDue();
  const bool backKey = engine::input::Keyboard::Default().GetKeyDown(engine::input::eKey::Escape);
  if (backKey && _topMostMenu) {
    // The back key obeys the click filter like a button would: it passes with no filter, an empty
    // one, or one that names the back button. A filter on another object swallows it.
    const auto& filter = InputModule_ ? InputModule_->clickableObject : InputConstants::NO_FILTER;
    if (!filter || filter->empty() || *filter == InputConstants::BACK_BUTTON_NAME)
      _topMostMenu->OnAndroidBackButtonClicked();
  }
  if (Menu* main = _mainMenu.Get(); main && main->IsVisible) main->Tick(deltaTime);
  // Of the stacked menus only the top one ticks; covered menus stand still until they are
  // uncovered.
  if (_topMostMenu && _topMostMenu->IsVisible) _topMostMenu->Tick(deltaTime);
  TickInternal(deltaTime);
}

void UISystem::AdjustForNotch() {
  engine::Vector2 headerOffset, menusOffset;
  if (HasNotch()) {
    Log::Info("#UI# Adjusting UI for notch device.");
  } else {
    Log::Info("#UI# Adjusting ui for non-notch device.");
    headerOffset = {0, 80};
    menusOffset = {0, 40};
  }
  Log::Info("#UI# Applying header offset " + Described(headerOffset));
  if (auto* top = _topBarRect.Get()) top->anchoredPosition = headerOffset;
  Log::Info("#UI# Applying menus offset " + Described(menusOffset));
  if (auto* menus = _menusContainer.Get()) {
    menus->anchoredPosition = menusOffset;
    // The outer container is preferred because its size is not the one changed on the next line.
    const float height = _uiContainer.Get() ? _uiContainer.Get()->Size().y : menus->Size().y;
    // The menus grow by the header offset: on a screen without a notch, a container 1920 high
    // gives menus of 1920 + 80 = 2000.
    menus->SetSizeWithCurrentAnchors(engine::ui::eAxis::Vertical, height + headerOffset.y);
  }
}

bool UISystem::HasNotch() {
  // kIsEditor is false here, so the safe area decides.
  if (kIsEditor) return IsScreenIphoneXResolution();
  return HasLargeSafeAreaAtTop();
}

bool UISystem::HasLargeSafeAreaAtTop() {
  const engine::ScreenRect full{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  const engine::ScreenRect safe = Screen::SafeArea();
  Log::Info("#UI# Detected full rect as " + Described(full) + ". Safe area is " + Described(safe));
  // Compares the whole height lost to the safe area with a twentieth of the screen. At a height of
  // 2000 the limit is 100: a safe height of 1880 loses 120 and counts as a notch, 1920 loses 80
  // and does not.
  return static_cast<float>(Screen::Height()) - safe.height > static_cast<float>(Screen::Height()) * 0.05f;
}

float UISystem::CalculateSafeResolutionVerticalDelta() {
  return static_cast<float>(Screen::Height()) - Screen::SafeArea().height;
}

float UISystem::CalculateSafeResolutionHorizontalDelta() {
  return static_cast<float>(Screen::Width()) - Screen::SafeArea().width;
}

bool UISystem::IsIphoneXResolution() { return kIsEditor && IsScreenIphoneXResolution(); }
bool UISystem::IsEditorIphoneXResolution() { return kIsEditor && IsScreenIphoneXResolution(); }

bool UISystem::IsScreenIphoneXResolution() {
  // Guards the division below.
  if (Screen::Height() == 0) return false;
  // Width over height, so only tall portrait screens pass: 1125 by 2436 gives about 0.4618 and
  // passes, 1080 by 1920 gives 0.5625 and does not.
  return static_cast<double>(static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height())) <= 0.4621;
}

// ---- Wiring ---------------------------------------------------------------------------

void TaskInitializeUi::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  uiSystem_ = injector.TryResolve<UISystem>();
}

void TaskInitializeUi::DoStart() {
  if (uiSystem_)
    uiSystem_->Initialize();
  else
    Log::Error("#UI# There is no UI system to initialise");
  // Completes without a UI system too, so the start-up does not wait on this task for ever.
  Complete();
}

void DIUIInstaller::InstallBindings(engine::DiContainer& container) {
  if (auto* module = GetSceneManager().FindObjectOfType<FilteredInputModule>())
    container.Bind<FilteredInputModule>().FromInstance(module);
  else
    Log::Warning("#UI# The event system has no filtered input module: menus can't lock the clicks");
  // Independent of the binding above: without the input module the system is still bound and works
  // without the lock.
  if (UISystem* system = uiSystem.Get())
    BindSystem(container, *system);
  else
    Log::Error("#UI# DIUIInstaller has no UI system to bind");
}

void DIUIInstaller::BindSystem(engine::DiContainer& container, UISystem& system) {
  container.Bind<UISystem>().FromInstance(&system);
}

}  // namespace zentaro::core::ui
