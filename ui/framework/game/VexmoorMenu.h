#pragma once
// The game's menus: the kit's menu with open and close sounds, a 0.2 s fade (or an
// animation of its own), the top bar's settings for while it is on top, and the main-menu
// rules; and the controller that opens and closes one menu through the stack.
#include <optional>
#include <string>

#include "platform/di/DiContainer.h"
#include "platform/render/RenderState.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/core/Menu.h"
#include "ui/framework/core/UISystem.h"
#include "ui/framework/game/UIPorts.h"

namespace zentaro::vexmoor::game {
class ISoundService;
}

namespace zentaro::vexmoor::ui {

using core::ui::Menu;
using core::ui::Sequence;

class VexmoorUISystem;

// A show or hide of its own in place of the fade.
class MenuAnimation : public engine::Component {
 public:
  virtual void Initialize() {}
  virtual void Dispose() {}
  virtual Sequence Show() = 0;
  virtual Sequence Hide() = 0;
  virtual float ShowAnimationLength() const { return 0.0f; }
};

// A show and a hide played by the animation-state component on its object: the "Show" or
// "Hide" state, then the clip's length (none without a clip). The object is activated
// before a show and deactivated after a hide.
class CinematicMenuAnimation : public MenuAnimation {
 public:
  static constexpr const char* SHOW_STATE_NAME = "Show";
  static constexpr const char* HIDE_STATE_NAME = "Hide";

  std::optional<engine::AnimationClip> _showAnimationClip, _hideAnimationClip;

  void Initialize() override;
  void Dispose() override;
  Sequence Show() override;
  Sequence Hide() override;
  float ShowAnimationLength() const override { return _showAnimationClip ? _showAnimationClip->length : 0.0f; }

 private:
  Sequence AnimatorSequence(const char* state, const std::optional<engine::AnimationClip>& clip, bool show);
  engine::WeakRef<engine::Animator> _animator;
};

class VexmoorMenu : public Menu, public engine::IInjectable {
 public:
  static constexpr const char* APPEAR_SOUND = "menu_open";
  static constexpr const char* DISAPPEAR_SOUND = "menu_close";

  VexmoorUISystem* _uiSystem = nullptr;
  game::ISoundService* _soundService = nullptr;
  engine::WeakRef<MenuAnimation> _menuAnimation;
  engine::WeakRef<core::ui::ButtonBase> _closeButtonAlt;
  bool _showHeader = true;
  HeaderState _headerState;

  void Inject(engine::Injector& injector) override;
  bool ShowHeader() const { return _showHeader; }
  const HeaderState& GetHeaderState() const { return _headerState; }
  virtual bool ShouldHideMainMenuOnShow() const { return true; }
  virtual bool PlaySound() const { return true; }
  virtual bool ShouldShowMainMenuOnHide() const { return true; }
  // It waits for the player, so nothing may cover it: the splash goes before it shows.
  virtual bool NeedsPlayer() const { return true; }

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  Sequence ShowInternal() override;
  Sequence HideInternal() override;
  void ShowInstantlyInternal() override {}
  void HideInstantlyInternal() override {}

  Sequence _sequence;

 private:
  int altListener_ = 0;
};

// A menu that shows a model and reports to a listener.
template <class TModel, class TListener>
class VexmoorMenuWithDataAndListener : public VexmoorMenu {
 public:
  void SetData(TModel model) {
    _data = std::move(model);
    SetDataInternal(_data);
  }
  void SetListener(TListener* listener) {
    _listener = listener;
    SetListenerInternal(listener);
  }
  virtual void Refresh(bool refreshInstantly) = 0;

 protected:
  virtual void SetDataInternal(const TModel&) {}
  virtual void SetListenerInternal(TListener*) {}
  TModel _data{};
  TListener* _listener = nullptr;
};

// Opens and closes one menu through the game's UI system; lives as long as the scene.
class VexmoorMenuControllerBase {
 public:
  explicit VexmoorMenuControllerBase(VexmoorMenu* menu, VexmoorUISystem* uiSystem) : menuBase_(menu), _uiSystem(uiSystem) {}
  virtual ~VexmoorMenuControllerBase() = default;

  void Initialize();
  void Dispose();
  void SubscribeToEvents();
  void UnSubscribeToEvents();
  Sequence ShowMenu();
  Sequence HideMenu();
  VexmoorMenu* MenuBase() const { return menuBase_; }

 protected:
  virtual void InitializeInternal() {}
  virtual void DisposeInternal() {}
  virtual void SubscribeToEventsInternal() {}
  virtual void UnSubscribeToEventsInternal() {}
  virtual void PreShow() {}
  virtual void PostShow() {}
  virtual void PreHide() {}
  virtual void PostHide() {}

  VexmoorMenu* menuBase_;
  VexmoorUISystem* _uiSystem;
  bool isSubscribedToEvents = false;
};

template <class TMenu>
class VexmoorMenuController : public VexmoorMenuControllerBase {
 public:
  VexmoorMenuController(TMenu* menu, VexmoorUISystem* uiSystem) : VexmoorMenuControllerBase(menu, uiSystem), menu(menu) {}
  TMenu* menu;
};

}  // namespace zentaro::vexmoor::ui
