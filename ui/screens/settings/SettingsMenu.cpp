/*
 * Runs the settings menu: sound and music toggles, platform sign-in, support, the user id and the
 * version. A toggle click flips the toggle's state and calls its switch listener, which acts on
 * the service. The controller owns those listeners and gives the menu raw pointers to them.
 * Signing in is a chain of asynchronous steps: loading popup, authentication, link check, link
 * update and finally a restart once the player confirms. Its callbacks hold weak handles because
 * the listener may be gone when an answer comes.
 */
#include "ui/screens/settings/SettingsMenu.h"

#include "game/root/Audio.h"
#include "game/root/Settings.h"
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/base/SplashScreen.h"
#include "kernel/scenes/RestartManager.h"
#include "kernel/support/HelpSystem.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Clipboard.h"
#include "server/calls/CallFactory.h"
#include "rules/records/ErrorCodes.h"
#include "server/login/Authentication.h"
#include "server/user/UserModel.h"
#include "ui/screens/common/Popups.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {

namespace {

std::string UIText(const char* key) { return core::Texts::Get(key, VexmoorSettingsMenu::UI_SHEET_ID); }

}  // namespace

// ---- Toggle ---------------------------------------------------------------------------

void ToggleState::InitializeInternal() {
  // A button wired in the scene wins; otherwise the one on this object is used.
  if (!_button) _button = engine::WeakRef<engine::ui::Button>(GetGameObject().GetComponent<engine::ui::Button>());
  auto* button = _button.Get();
  if (!button) return;
  engine::WeakRef<ToggleState> self(this);
  // Registered at initialization and not on subscribing, so clicks are heard until
  // DisposeInternal. The listener is read at the click, which is why VexmoorToggle may set it
  // after Initialize.
  clickListener_ = button->onClick.AddListener([self] {
    if (auto* s = self.Get(); s && s->_listener) s->_listener->OnClick();
  });
}

void ToggleState::DisposeInternal() {
  // An id of 0 means nothing was registered, for instance because no button was found.
  if (auto* button = _button.Get(); button && clickListener_) button->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

void VexmoorToggle::Inject(engine::Injector& injector) { _soundService = injector.TryResolve<game::ISoundService>(); }

IStateWidget* VexmoorToggle::GetWidgetToShow() {
  return _enabled ? static_cast<IStateWidget*>(_enableState.Get()) : _disableState.Get();
}

void VexmoorToggle::InitializeInternal() {
  // Starts as off until the owning widget's Refresh passes the real value to SetInitialState.
  _enabled = false;
  WidgetWithStates::InitializeInternal();
  // Both states report to this same toggle. A click on either one flips _enabled, so it does not
  // matter which is visible.
  for (ToggleState* state : {_enableState.Get(), _disableState.Get()}) {
    if (!state) continue;
    state->Initialize();
    state->SetListener(this);
  }
}

void VexmoorToggle::DisposeInternal() {
  // Comes first, while both states still exist.
  CompleteSwitchSequence();
  WidgetWithStates::DisposeInternal();
  for (ToggleState* state : {_enableState.Get(), _disableState.Get()})
    if (state) state->Dispose();
}

// Flips the state, plays the sound, tells the listener and redraws, in that order. From off,
// _enabled becomes true, _soundOnName is chosen and the listener gets OnSwitch(true).
void VexmoorToggle::OnClick() {
  _enabled = !_enabled;
  const std::string& named = _enabled ? _soundOnName : _soundOffName;
  // An unset name falls back to DEFAULT_SOUND. The request precedes the listener, so switching
  // sound off asks for the sound before the mute is set.
  if (_soundService) _soundService->PlaySound(named.empty() ? DEFAULT_SOUND : named);
  if (_listener) _listener->OnSwitch(_enabled);
  // Last, so it draws the value that the listener has left in _enabled.
  Refresh(false);
}

// ---- Widgets --------------------------------------------------------------------------

void SoundSettingsWidget::Inject(engine::Injector& injector) {
  _musicService = injector.TryResolve<game::IMusicService>();
  _soundService = injector.TryResolve<game::ISoundService>();
}

void SoundSettingsWidget::InitializeInternal() {
  InitializeRef(_soundToggle);
  InitializeRef(_musicToggle);
}

void SoundSettingsWidget::DisposeInternal() {
  DisposeRef(_soundToggle);
  DisposeRef(_musicToggle);
}

void SoundSettingsWidget::SetListeners(IOnToggleSwichListener* sound, IOnToggleSwichListener* music) {
  if (auto* t = _soundToggle.Get()) t->SetListener(sound);
  if (auto* t = _musicToggle.Get()) t->SetListener(music);
}

// Reads the services again on each refresh. A toggle means "audible", the opposite of IsMuted():
// muted gives off, not muted gives on. A missing service also shows as off.
void SoundSettingsWidget::Refresh(bool refreshInstantly) {
  if (auto* t = _soundToggle.Get()) {
    t->SetInitialState(_soundService && !_soundService->IsMuted());
    t->Refresh(refreshInstantly);
  }
  if (auto* t = _musicToggle.Get()) {
    t->SetInitialState(_musicService && !_musicService->IsMuted());
    t->Refresh(refreshInstantly);
  }
}

void PlatformLoginWidget::Inject(engine::Injector& injector) { _preferences = injector.TryResolve<engine::IPreferences>(); }

void PlatformLoginWidget::InitializeInternal() { InitializeRef(_platformToggle); }
void PlatformLoginWidget::DisposeInternal() { DisposeRef(_platformToggle); }

void PlatformLoginWidget::SetListener(IOnToggleSwichListener* listener) {
  if (auto* t = _platformToggle.Get()) t->SetListener(listener);
}

void PlatformLoginWidget::Refresh(bool refreshInstantly) {
  if (auto* icon = _androidIcon.Get()) icon->GetGameObject().SetActive(true);
  // Without a localization id the text from the scene stays.
  if (!_androidLocalizationID.empty()) SetText(_infoText, core::Texts::Get(_androidLocalizationID, "UI"));
  if (auto* t = _platformToggle.Get()) {
    // The toggle follows the stored authentication flag and does not ask the authentication
    // system. Without preferences it shows off.
    t->SetInitialState(_preferences &&
                       core::PlayerPrefsX::GetBool(*_preferences,
                                                   core::networking::AndroidAuthenticationSystem::kHasBeenAuthenticatedKey));
    t->Refresh(refreshInstantly);
  }
}

// Puts the toggle back after a failed sign-in. It uses SetInitialState and not OnClick, the method
// that plays the sound and calls the switch listener.
void PlatformLoginWidget::ShowSignedOut() {
  if (auto* t = _platformToggle.Get()) {
    t->SetInitialState(false);
    t->Refresh(false);
  }
}

void SupportWidget::InitializeInternal() { InitializeRef(_supportButton); }
void SupportWidget::DisposeInternal() { DisposeRef(_supportButton); }

void SupportWidget::SubscribeToEventsInternal() {
  auto* b = _supportButton.Get();
  if (!b) return;
  engine::WeakRef<SupportWidget> self(this);
  // The support listener is looked up at the click, so it may be set after subscribing.
  clickListener_ = b->onClick.AddListener([self] {
    if (auto* w = self.Get(); w && w->_supportButtonListener) w->_supportButtonListener->OnClick();
  });
}

void SupportWidget::UnSubscribeToEventsInternal() {
  // Skipped when no listener was added; clearing the id below makes a repeated call do nothing.
  if (auto* b = _supportButton.Get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

// ---- Menu -----------------------------------------------------------------------------

void VexmoorSettingsMenu::Inject(engine::Injector& injector) {
  VexmoorMenu::Inject(injector);
  _userModel = injector.TryResolve<core::networking::UserModel>();
  _gameSettings = injector.TryResolve<core::GameSettings>();
  _clipboard = injector.TryResolve<engine::IClipboard>();
  _choicePopup = injector.TryResolve<BinaryChoicePopupController>();
}

void VexmoorSettingsMenu::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  InitializeRef(_userIdButton);
  InitializeRef(_settingsWidget);
  InitializeRef(_platformWidget);
  InitializeRef(_supportWidget);
}

void VexmoorSettingsMenu::DisposeInternal() {
  VexmoorMenu::DisposeInternal();
  DisposeRef(_userIdButton);
  DisposeRef(_settingsWidget);
  DisposeRef(_platformWidget);
  DisposeRef(_supportWidget);
}

void VexmoorSettingsMenu::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  if (auto* b = _userIdButton.Get()) {
    engine::WeakRef<VexmoorSettingsMenu> self(this);
    userIdListener_ = b->onClick.AddListener([self] {
      if (auto* m = self.Get()) m->OnUserIdClicked();
    });
  }
  // The casts give the three widget types one element type for the list. A widget missing from the
  // scene appears as null and is skipped.
  for (BaseWidget* w : {static_cast<BaseWidget*>(_settingsWidget.Get()), static_cast<BaseWidget*>(_platformWidget.Get()),
                        static_cast<BaseWidget*>(_supportWidget.Get())})
    if (w) w->SubscribeToEvents();
}

void VexmoorSettingsMenu::UnSubscribeToEventsInternal() {
  if (auto* b = _userIdButton.Get(); b && userIdListener_) b->onClick.RemoveListener(userIdListener_);
  userIdListener_ = 0;
  for (BaseWidget* w : {static_cast<BaseWidget*>(_settingsWidget.Get()), static_cast<BaseWidget*>(_platformWidget.Get()),
                        static_cast<BaseWidget*>(_supportWidget.Get())})
    if (w) w->UnSubscribeToEvents();
  // The menu's own listeners are gone before the base unsubscribes, the reverse of the order in
  // SubscribeToEventsInternal.
  VexmoorMenu::UnSubscribeToEventsInternal();
}

void VexmoorSettingsMenu::TickInternal(float deltaTime) {
  VexmoorMenu::TickInternal(deltaTime);
  // The menu ticks the three toggles itself, reaching through their widgets. A missing widget or
  // toggle becomes null and is skipped. A toggle added to the menu needs an entry here.
  for (VexmoorToggle* t : {_settingsWidget ? _settingsWidget->_soundToggle.Get() : nullptr,
                           _settingsWidget ? _settingsWidget->_musicToggle.Get() : nullptr,
                           _platformWidget ? _platformWidget->_platformToggle.Get() : nullptr})
    if (t) t->Tick(deltaTime);
}

// The id and version labels become empty when their source is missing, so no placeholder text from
// the scene remains. The support widget has nothing to redraw.
void VexmoorSettingsMenu::Refresh(bool refreshInstantly) {
  SetText(_userIdLabel, _userModel ? _userModel->id_user : std::string());
  SetText(_versionLabel, _gameSettings ? core::VersionText(_gameSettings->APP_VERSION) : std::string());
  if (auto* w = _settingsWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _platformWidget.Get()) w->Refresh(refreshInstantly);
}

void VexmoorSettingsMenu::OnUserIdClicked() {
  // The whole id, whatever part of it the label shows.
  const std::string id = _userModel ? _userModel->id_user : std::string();
  if (_clipboard && !_clipboard->SetText(id)) engine::Log::Warning("#UI# The user id could not be copied");
  if (_choicePopup)
    _choicePopup->ShowMenuAsConfirmationPopup(UIText(PLAYER_ID_COPIED_TITLE_KEY), UIText(PLAYER_ID_COPIED_DESC_KEY),
                                              UIText(BUTTON_TEXT_ID), nullptr);
}

void VexmoorSettingsMenu::SetSoundListeners(IOnToggleSwichListener* sound, IOnToggleSwichListener* music) {
  if (auto* w = _settingsWidget.Get()) w->SetListeners(sound, music);
}

void VexmoorSettingsMenu::SetPlatformLoginListener(IOnToggleSwichListener* listener) {
  if (auto* w = _platformWidget.Get()) w->SetListener(listener);
}

void VexmoorSettingsMenu::SetSupportListeners(IToggleClick* listener) {
  if (auto* w = _supportWidget.Get()) w->SetListener(listener);
}

// ---- Listeners ------------------------------------------------------------------------

void SoundSwitchListener::OnSwitch(bool isOn) {
  // The toggle says "on" and the service stores "muted", hence the negation: OnSwitch(true) calls
  // SetIsMuted(false). SoundSettingsWidget::Refresh negates it back.
  if (_soundService) _soundService->SetIsMuted(!isOn);
}

void MusicSwitchListener::OnSwitch(bool isOn) {
  if (_musicService) _musicService->SetIsMuted(!isOn);
}

// Off signs out and ends there. On shows the loading popup, authenticates, and continues in
// OnAuthenticated or OnSignInFailed, which both begin by hiding that popup.
void PlatformSwitchListner::OnSwitch(bool isOn) {
  auto* auth = services_.authenticationSystem;
  if (!isOn) {
    engine::Log::Info("#SAVEPROGRESS# Loging off...");
    if (auth) auth->SignOff();
    return;
  }
  engine::Log::Info("#SAVEPROGRESS# Authenticating...");
  if (!auth) return;
  // A weak handle to this listener. Once the listener is gone lock() returns null, and the answer
  // is dropped instead of reaching a destroyed object.
  std::weak_ptr<PlatformSwitchListner*> alive = alive_;
  auto authenticate = [alive, auth] {
    auth->Authenticate(
        [alive](const std::string&) {
          if (auto self = alive.lock()) (*self)->OnAuthenticated();
        },
        [alive](const std::string& message) {
          if (auto self = alive.lock()) (*self)->OnSignInFailed(message);
        });
  };
  // Authentication waits for the popup's show sequence. An immediate answer would otherwise start
  // hiding a popup that is still opening. Without a popup it starts at once.
  if (auto* loading = services_.loadingPopup)
    loading->ShowMenu().AppendCallback(authenticate);
  else
    authenticate();
}

// Starts the hide and prepares loadingHidden_ and afterLoadingHidden_ for the message that
// follows, so it has to run before ShowLinkMessage.
void PlatformSwitchListner::HideLoadingPopup() {
  // Reset before the hide starts. Without a loading popup onHidden runs inside this call and sets
  // the flag to true; a reset after it would leave the next message waiting for a hide that never
  // comes.
  loadingHidden_ = false;
  afterLoadingHidden_ = nullptr;
  std::weak_ptr<PlatformSwitchListner*> hidden = alive_;
  auto onHidden = [hidden] {
    auto self = hidden.lock();
    if (!self) return;
    (*self)->loadingHidden_ = true;
    // Runs the message that arrived during the hide, if there is one. It is moved out first, so
    // the member does not keep the callback being run.
    if (auto next = std::move((*self)->afterLoadingHidden_)) next();
  };
  if (auto* loading = services_.loadingPopup)
    loading->HideMenu().AppendCallback(onHidden);
  else
    onHidden();
}

// The toggle the player turned on would otherwise claim a sign-in that never happened.
void PlatformSwitchListner::OnSignInFailed(const std::string& message) {
  HideLoadingPopup();
  engine::Log::Info("OnSocialConnectButtonClick Authenticate error: " + message);
  // The callback comes from the controller and sets the platform toggle back to off. It runs at
  // once, while the message may still wait for the popup to hide.
  if (services_.onSignInFailed) services_.onSignInFailed();
  ShowLinkMessage(game::FormatWith(UIText("UI_SETTINGS_SIGN_IN_FAILED_MESSAGE"), message), nullptr);
}

// Asks the server whether the platform account already has a link. Success means that it has, and
// the player is told so. The failure SocialNetworkLinkDoesNotExist is the way forward: the account
// is free, and a second call links it to this user. Other failures are logged and end the chain.
void PlatformSwitchListner::OnAuthenticated() {
  HideLoadingPopup();
  auto* auth = services_.authenticationSystem;
  auto* factory = services_.callFactory;
  const std::optional<std::string> platformId = auth ? auth->GetUserId() : std::nullopt;
  // A call needs both a factory and a platform id. If either is missing, the chain ends here with
  // the loading popup already being hidden.
  auto check = factory && platformId ? factory->Create<core::networking::CallCheckLink>() : nullptr;
  if (!check) return;
  check->id(*platformId);
  std::weak_ptr<PlatformSwitchListner*> alive = alive_;
  // Copied into the failure callback, which can run after this method has returned and platformId
  // is gone.
  const std::string id = *platformId;
  check->Call(
      [alive](core::networking::CallBase&) {
        if (auto self = alive.lock()) (*self)->ShowLinkMessage(UIText("UI_SETTINGS_ALREADY_LINKED_MESSAGE"), nullptr);
      },
      [alive, id](core::networking::CallBase& failed) {
        auto self = alive.lock();
        if (!self) return;
        engine::Log::Info("CheckLink error: " + std::to_string(failed.errorCode));
        if (failed.errorCode != ErrorCodes::SocialNetworkLinkDoesNotExist) return;
        // Two dereferences: the shared pointer holds a pointer to the listener and not the
        // listener itself.
        PlatformSwitchListner& listener = **self;
        auto* factory = listener.services_.callFactory;
        auto update = factory ? factory->Create<core::networking::CallUpdateLink>() : nullptr;
        if (!update) return;
        update->idUser(listener.services_.userModel ? listener.services_.userModel->id_user : std::string());
        update->id(id);
        // Used without a null check because the chain gets this far only with a platform id, and
        // that id came from this system.
        update->socialNetwork(listener.services_.authenticationSystem->SocialNetworkName());
        update->proof(listener.services_.authenticationSystem->GetUserProof());
        update->Call(
            [alive](core::networking::CallBase&) {
              auto linked = alive.lock();
              if (!linked) return;
              // Taken out of the services now, so that the confirm callback needs only this
              // pointer and not the listener.
              core::RestartManager* restart = (*linked)->services_.restartManager;
              // The player's data is reloaded under the linked account.
              (*linked)->ShowLinkMessage(UIText("UI_SETTINGS_SUCCESS_LINKED_MESSAGE"), [restart] {
                if (restart) restart->Restart();
              });
            },
            [alive](core::networking::CallBase&) {
              if (auto notLinked = alive.lock()) (*notLinked)->ShowLinkMessage(UIText("UI_SETTINGS_FAIL_LINKED_MESSAGE"), nullptr);
            });
      });
}

// Shows the message now or keeps it until the loading popup has hidden. Example: the link check
// answers while the hide is running, so loadingHidden_ is false and the message is stored;
// onHidden then sets the flag and shows it. There is one slot, so a second message during the same
// hide replaces the first.
void PlatformSwitchListner::ShowLinkMessage(const std::string& message, std::function<void()> onConfirm) {
  BinaryChoicePopupController* choice = services_.choicePopup;
  if (!choice) return;
  // Captures by value, since it may run after this method has returned.
  auto show = [choice, message, onConfirm = std::move(onConfirm)] {
    choice->ShowMenuAsConfirmationPopup(UIText("UI_SETTINGS_CONNECTION"), message, UIText("UI_ACCEPT"), onConfirm);
  };
  // After the loading popup's hide: the two would otherwise cross on the stack.
  if (loadingHidden_)
    show();
  else
    afterLoadingHidden_ = std::move(show);
}

void SupportButtonListener::OnClick() {
  if (_helpSystem) _helpSystem->ShowFAQS();
}

// ---- Controller -----------------------------------------------------------------------

VexmoorSettingsMenuController::VexmoorSettingsMenuController(VexmoorSettingsMenu* menu, VexmoorUISystem* uiSystem,
                                                             engine::Injector* injector)
    : VexmoorMenuController(menu, uiSystem) {
  if (!injector) return;
  _musicService = injector->TryResolve<game::IMusicService>();
  _soundService = injector->TryResolve<game::ISoundService>();
  _authenticationSystem = injector->TryResolve<core::networking::IAuthenticationSystem>();
  _userModel = injector->TryResolve<core::networking::UserModel>();
  _callFactory = injector->TryResolve<core::networking::CallFactory>();
  _restartManager = injector->TryResolve<core::RestartManager>();
  _helpSystem = injector->TryResolve<help::IHelpSystem>();
  _loadingPopup = injector->TryResolve<LoadingPopupController>();
  _choicePopup = injector->TryResolve<BinaryChoicePopupController>();
}

// Builds the listeners first and then connects them, even if there is no menu to connect. The menu
// gets raw pointers while the unique_ptrs here keep ownership, so calling this again would replace
// the objects and must also set the new pointers, as the lines below do.
void VexmoorSettingsMenuController::InitializeInternal() {
  soundListener_ = std::make_unique<SoundSwitchListener>(_soundService);
  musicListener_ = std::make_unique<MusicSwitchListener>(_musicService);
  // Weak, because a sign-in can fail after the menu has gone; the toggle is then left alone.
  engine::WeakRef<VexmoorSettingsMenu> settings(menu);
  platformListener_ = std::make_unique<PlatformSwitchListner>(PlatformSwitchListner::Services{
      _loadingPopup, _choicePopup, _authenticationSystem, _userModel, _callFactory, _restartManager, [settings] {
        if (auto* m = settings.Get(); m && m->_platformWidget) m->_platformWidget->ShowSignedOut();
      }});
  supportListener_ = std::make_unique<SupportButtonListener>(_helpSystem);
  if (!menu) return;
  menu->SetSoundListeners(soundListener_.get(), musicListener_.get());
  menu->SetPlatformLoginListener(platformListener_.get());
  menu->SetSupportListeners(supportListener_.get());
}

void VexmoorSettingsMenuController::Show() {
  if (!menu) {
    engine::Log::Info("#UI# The settings menu is not in this scene");
    return;
  }
  // Refreshed before opening, so the toggles and labels show the current values from the first
  // frame.
  menu->Refresh(true);
  ShowMenu();
}

// ---- Scene components -----------------------------------------------------------------

void RegisterSettingsComponents(engine::ComponentRegistry& registry) {
  using engine::FieldReader;
  registry.Register<ToggleState>("ToggleState", [](ToggleState& s, const FieldReader& f) {
    // Left unset when the scene has no such field, which makes ToggleState look for a button on
    // its own object.
    if (f.Has("_button")) s._button = f.Ref<engine::ui::Button>("_button");
  });
  registry.Register<VexmoorToggle>("VexmoorToggle", [](VexmoorToggle& t, const FieldReader& f) {
    t._enableState = f.Ref<ToggleState>("_enableState");
    t._disableState = f.Ref<ToggleState>("_disableState");
    // If the scene leaves these names empty, the toggle plays DEFAULT_SOUND.
    f.Read("_soundOnName", t._soundOnName);
    f.Read("_soundOffName", t._soundOffName);
  });
  registry.Register<SoundSettingsWidget>("SoundSettingsWidget", [](SoundSettingsWidget& w, const FieldReader& f) {
    w._soundToggle = f.Ref<VexmoorToggle>("_soundToggle");
    w._musicToggle = f.Ref<VexmoorToggle>("_musicToggle");
  });
  registry.Register<PlatformLoginWidget>("PlatformLoginWidget", [](PlatformLoginWidget& w, const FieldReader& f) {
    if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
    if (f.Has("_androidIcon")) w._androidIcon = f.Ref<engine::ui::Image>("_androidIcon");
    w._platformToggle = f.Ref<VexmoorToggle>("_platformToggle");
    if (f.Has("_infoText")) w._infoText = f.Ref<engine::ui::Text>("_infoText");
    f.Read("_androidLocalizationID", w._androidLocalizationID);
  });
  registry.Register<SupportWidget>("SupportWidget", [](SupportWidget& w, const FieldReader& f) {
    w._supportButton = f.Ref<core::ui::ButtonBase>("_supportButton");
  });
  registry.Register<VexmoorSettingsMenu>("VexmoorSettingsMenu", [](VexmoorSettingsMenu& m, const FieldReader& f) {
    // The fields shared by these menus are read first, then the ones of the settings menu.
    ReadVexmoorMenu(m, f);
    m._settingsWidget = f.Ref<SoundSettingsWidget>("_settingsWidget");
    m._platformWidget = f.Ref<PlatformLoginWidget>("_platformWidget");
    m._supportWidget = f.Ref<SupportWidget>("_supportWidget");
    m._userIdButton = f.Ref<core::ui::ButtonBase>("_userIdButton");
    m._userIdLabel = f.Ref<engine::ui::Text>("_userIdLabel");
    if (f.Has("_versionLabel")) m._versionLabel = f.Ref<engine::ui::Text>("_versionLabel");
  });
}

}  // namespace zentaro::vexmoor::ui
