/*
 * Splits the menu into widgets that hold scene references and listeners that act on services. A
 * button click reaches a ToggleState, which reports it to the VexmoorToggle that implements
 * IToggleClick; the toggle has an IOnToggleSwichListener of its own for the new on or off value.
 * VexmoorSettingsMenu takes the listeners through its setters and has one widget each for sound,
 * platform sign-in and support. VexmoorSettingsMenuController owns the listener objects, while the
 * widgets keep plain pointers to them, so no widget may report to a listener once the controller
 * is gone.
 */
#pragma once
// The settings menu: the player's user id (a tap copies it), the game's version, the sound
// and music toggles, the platform sign-in toggle that links the account on the server, and
// the support desk's FAQ. Its widgets report to small listener objects its controller makes.
#include <functional>
#include <memory>
#include <string>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/framework/game/VexmoorMenu.h"

namespace engine {
// Forward declarations are enough because this header uses these types only through pointers and
// references; a source file that calls into them needs their full headers.
class ComponentRegistry;
class IClipboard;
class IPreferences;
}  // namespace engine
namespace zentaro::core {
class RestartManager;
struct GameSettings;
}  // namespace zentaro::core
namespace zentaro::core::networking {
class CallFactory;
class IAuthenticationSystem;
class UserModel;
}  // namespace zentaro::core::networking
namespace zentaro::help {
class IHelpSystem;
}
namespace zentaro::vexmoor::game {
class IMusicService;
class ISoundService;
}  // namespace zentaro::vexmoor::game

namespace zentaro::vexmoor::ui {

class BinaryChoicePopupController;
class LoadingPopupController;

// The settings menu as the main menu opens it: refreshed at once, then shown.
class ISettingsMenuController {
 public:
  virtual ~ISettingsMenuController() = default;
  virtual void RefreshAndShow() = 0;
  // Whether the scene has the menu: without it the button that opens it leads nowhere.
  virtual bool HasScreen() const { return true; }
};

// Carries no state, so it suits both a toggle's button, where the receiver knows the current
// value, and the support button, which has no value at all.
class IToggleClick {
 public:
  virtual ~IToggleClick() = default;
  virtual void OnClick() = 0;
};

// Unlike IToggleClick, this passes the value itself, so a listener need not ask the toggle which
// way it went.
class IOnToggleSwichListener {
 public:
  virtual ~IOnToggleSwichListener() = default;
  virtual void OnSwitch(bool isOn) = 0;
};

// One look of a toggle; a click on its button flips the toggle.
class ToggleState final : public StateWidget {
 public:
  // Not owned, and null until SetListener is called.
  IToggleClick* _listener = nullptr;
  engine::WeakRef<engine::ui::Button> _button;
  void SetListener(IToggleClick* listener) { _listener = listener; }

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  // Id of the click subscription, kept so that the same one can be removed; 0 before there is one.
  int clickListener_ = 0;
};

// Sits between the two listener interfaces: its states know it only as an IToggleClick, and the
// outside hears of a change only through _listener. The states therefore need not know which
// setting they stand for.
class VexmoorToggle final : public WidgetWithStates, public IToggleClick, public engine::IInjectable {
 public:
  static constexpr const char* DEFAULT_SOUND = "ui_button_click";

  game::ISoundService* _soundService = nullptr;
  // Two separate widgets, one for each look. Either reference can be empty, so go through Get()
  // and test the result.
  engine::WeakRef<ToggleState> _enableState, _disableState;
  bool _enabled = false;
  IOnToggleSwichListener* _listener = nullptr;
  std::string _soundOnName, _soundOffName;

  void Inject(engine::Injector& injector) override;
  // Writes the flag and nothing else: no listener is told and nothing is redrawn here. A saved
  // setting can thus be loaded without acting as if the player had switched it.
  void SetInitialState(bool enabled) { _enabled = enabled; }
  void SetListener(IOnToggleSwichListener* listener) { _listener = listener; }
  bool Enabled() const { return _enabled; }
  IStateWidget* GetWidgetToShow() override;
  void OnClick() override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
};

class SoundSettingsWidget final : public BaseWidget, public engine::IInjectable {
 public:
  game::IMusicService* _musicService = nullptr;
  game::ISoundService* _soundService = nullptr;
  engine::WeakRef<VexmoorToggle> _soundToggle, _musicToggle;

  void Inject(engine::Injector& injector) override;
  void Refresh(bool refreshInstantly);
  // Both parameters have the same type, so a call with them swapped still compiles and would let
  // the music toggle drive the sound.
  void SetListeners(IOnToggleSwichListener* sound, IOnToggleSwichListener* music);

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  // Empty because the widget has no button of its own; the clicks belong to the states inside its
  // two toggles.
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
};

// Holds no sign-in service: the work is left to the listener, and ShowSignedOut is the way a
// failure gets back to the toggle.
class PlatformLoginWidget final : public BaseWidget, public engine::IInjectable {
 public:
  engine::WeakRef<engine::ui::Image> _icon, _androidIcon;
  engine::WeakRef<VexmoorToggle> _platformToggle;
  engine::WeakRef<engine::ui::Text> _infoText;
  std::string _androidLocalizationID;
  engine::IPreferences* _preferences = nullptr;

  void Inject(engine::Injector& injector) override;
  void Refresh(bool refreshInstantly);
  void SetListener(IOnToggleSwichListener* listener);
  // A sign-in that failed: the toggle the player turned on goes back off.
  void ShowSignedOut();

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
};

// Uses a plain button instead of a VexmoorToggle, yet reports through the same IToggleClick
// interface.
class SupportWidget final : public BaseWidget {
 public:
  engine::WeakRef<core::ui::ButtonBase> _supportButton;
  IToggleClick* _supportButtonListener = nullptr;
  void SetListener(IToggleClick* listener) { _supportButtonListener = listener; }

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  int clickListener_ = 0;
};

class VexmoorSettingsMenu final : public VexmoorMenu {
 public:
  static constexpr const char* PLAYER_ID_COPIED_TITLE_KEY = "UI_EXCLAMATION_WARNING";
  static constexpr const char* PLAYER_ID_COPIED_DESC_KEY = "UI_PLAYER_ID_COPIED_DESC";
  static constexpr const char* BUTTON_TEXT_ID = "UI_ACCEPT";
  static constexpr const char* UI_SHEET_ID = "UI";

  // The user model and the game settings are const here, so the menu can read them but not change
  // them through these pointers.
  const core::networking::UserModel* _userModel = nullptr;
  const core::GameSettings* _gameSettings = nullptr;
  engine::IClipboard* _clipboard = nullptr;
  BinaryChoicePopupController* _choicePopup = nullptr;
  engine::WeakRef<SoundSettingsWidget> _settingsWidget;
  engine::WeakRef<PlatformLoginWidget> _platformWidget;
  engine::WeakRef<SupportWidget> _supportWidget;
  engine::WeakRef<core::ui::ButtonBase> _userIdButton;
  engine::WeakRef<engine::ui::Text> _userIdLabel, _versionLabel;

  void Inject(engine::Injector& injector) override;
  void Refresh(bool refreshInstantly);
  void SetSoundListeners(IOnToggleSwichListener* sound, IOnToggleSwichListener* music);
  void SetPlatformLoginListener(IOnToggleSwichListener* listener);
  void SetSupportListeners(IToggleClick* listener);

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  void OnUserIdClicked();
  int userIdListener_ = 0;
};

class SoundSwitchListener final : public IOnToggleSwichListener {
 public:
  explicit SoundSwitchListener(game::ISoundService* soundService) : _soundService(soundService) {}
  void OnSwitch(bool isOn) override;

 private:
  game::ISoundService* _soundService;
};

class MusicSwitchListener final : public IOnToggleSwichListener {
 public:
  explicit MusicSwitchListener(game::IMusicService* musicService) : _musicService(musicService) {}
  void OnSwitch(bool isOn) override;

 private:
  game::IMusicService* _musicService;
};

// Signs in with the platform's game service and links that account to the player's user.
class PlatformSwitchListner final : public IOnToggleSwichListener {
 public:
  // Groups the many dependencies under names, so the caller fills in what it has and the remaining
  // pointers stay null.
  struct Services {
    LoadingPopupController* loadingPopup = nullptr;
    BinaryChoicePopupController* choicePopup = nullptr;
    core::networking::IAuthenticationSystem* authenticationSystem = nullptr;
    const core::networking::UserModel* userModel = nullptr;
    core::networking::CallFactory* callFactory = nullptr;
    core::RestartManager* restartManager = nullptr;
    // Told when a sign-in failed, so the toggle stops showing it on.
    std::function<void()> onSignInFailed;
  };
  // Takes the bundle by value and moves it in, so the callback inside need not be copied a second
  // time.
  explicit PlatformSwitchListner(Services services) : services_(std::move(services)) {}
  void OnSwitch(bool isOn) override;

 private:
  void OnAuthenticated();
  void OnSignInFailed(const std::string& message);
  void HideLoadingPopup();
  void ShowLinkMessage(const std::string& message, std::function<void()> onConfirm);

  Services services_;
  // Starts true because no loading popup has been put up yet.
  bool loadingHidden_ = true;
  // Empty until some work is put off. Calling an empty std::function throws
  // std::bad_function_call, so test it first.
  std::function<void()> afterLoadingHidden_;
  // Replies may come after the menu is gone; they only reach a listener still alive.
  std::shared_ptr<PlatformSwitchListner*> alive_ = std::make_shared<PlatformSwitchListner*>(this);
};

class SupportButtonListener final : public IToggleClick {
 public:
  explicit SupportButtonListener(help::IHelpSystem* helpSystem) : _helpSystem(helpSystem) {}
  void OnClick() override;

 private:
  help::IHelpSystem* _helpSystem;
};

class VexmoorSettingsMenuController final : public VexmoorMenuController<VexmoorSettingsMenu>,
                                            public ISettingsMenuController {
 public:
  // Whatever the injector lacks stays unset: its part of the menu then does nothing.
  VexmoorSettingsMenuController(VexmoorSettingsMenu* menu, VexmoorUISystem* uiSystem, engine::Injector* injector);
  void Show();
  void RefreshAndShow() override { Show(); }
  // The menu pointer is null when the scene has no settings menu or has one of another type, since
  // InstallSettingsScreens passes on the result of a dynamic_cast.
  bool HasScreen() const override { return menu != nullptr; }

  game::IMusicService* _musicService = nullptr;
  game::ISoundService* _soundService = nullptr;
  core::networking::IAuthenticationSystem* _authenticationSystem = nullptr;
  const core::networking::UserModel* _userModel = nullptr;
  core::networking::CallFactory* _callFactory = nullptr;
  core::RestartManager* _restartManager = nullptr;
  help::IHelpSystem* _helpSystem = nullptr;
  LoadingPopupController* _loadingPopup = nullptr;
  BinaryChoicePopupController* _choicePopup = nullptr;

 protected:
  void InitializeInternal() override;

 private:
  // Owned here and lent to the widgets as raw pointers; replacing one of these objects means
  // setting the widgets' listeners again.
  std::unique_ptr<SoundSwitchListener> soundListener_;
  std::unique_ptr<MusicSwitchListener> musicListener_;
  // Must stay at one address: alive_ stores the object's own this pointer, which a copy or a move
  // would leave pointing at the old object.
  std::unique_ptr<PlatformSwitchListner> platformListener_;
  std::unique_ptr<SupportButtonListener> supportListener_;
};

void RegisterSettingsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
