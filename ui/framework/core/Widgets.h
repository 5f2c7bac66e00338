#pragma once
// The widget base (a part of a menu with its own data and events), the kit's ready menus
// used before the game's own UI exists (the loading screen, the login error and the
// new-version popups) and the localised label.
#include <functional>
#include <string>

#include "kernel/base/SplashScreen.h"
#include "kernel/scenes/LoadingScreen.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "platform/text/Localization.h"
#include "ui/framework/core/Menu.h"

namespace zentaro::core {
class Kernel;
struct GameSettings;
}  // namespace zentaro::core

namespace zentaro::core::ui {

class ButtonBase;

class BaseWidget : public engine::Component {
 public:
  float TimeElapsed = 0.0f;

  void Initialize();
  void SubscribeToEvents();
  void UnSubscribeToEvents();
  virtual void Dispose();
  void Tick(float deltaTime);
  bool IsSubscribedToEvents() const { return _isSubscribedToEvents; }

 protected:
  virtual void InitializeInternal() = 0;
  virtual void DisposeInternal() = 0;
  virtual void SubscribeToEventsInternal() = 0;
  virtual void UnSubscribeToEventsInternal() = 0;
  virtual void TickInternal(float deltaTime) { (void)deltaTime; }

 private:
  bool _isSubscribedToEvents = false;
};

// A progress bar shown while scenes load; it shows and hides at once.
class LoadingScreen : public Menu, public ILoadingScreen {
 public:
  engine::WeakRef<engine::ui::Slider> _progressBar;
  Kernel* kernel = nullptr;

  float Progress() const;
  void SetProgressValue(float progress);
  void AddProgress(float delta);

  // What the kernel's scene change asks of it.
  bool IsVisible() const override { return Menu::IsVisible; }
  void Show() override;
  void Hide() override;
  void SetProgress(float progress) override { SetProgressValue(progress); }

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
  Sequence ShowInternal() override;
  Sequence HideInternal() override;
  void ShowInstantlyInternal() override;
  void HideInstantlyInternal() override;
  void PreShow() override { SetProgressValue(0.0f); }
  void PostShow() override;
};

// The base game's loading screen: the framework's own, with nothing added or changed.
class DefaultLoadingScreen final : public LoadingScreen {};

// Both login popups open as the splash refresh asks: initialised and hidden at once first,
// later shown with the focus.
// A server that does not know the stored player (UnableToLoadUser) is told as such, with a
// button that plays the saved bureau as a new player beside the retry.
class LoginErrorPopup : public PopupMenu, public ILoginErrorPopup {
 public:
  static constexpr int ProxyError = 7;
  static constexpr int UnableToLoadUser = 400;
  engine::WeakRef<engine::ui::Text> errorCodeLabel;
  engine::WeakRef<engine::ui::Text> errorMessageLabel;
  engine::WeakRef<ButtonBase> newPlayerButton;

  void SetData(int errorCode);
  void SetErrorCode(int errorCode) override { SetData(errorCode); }
  void PrepareHidden() override;
  void Open() override;
  bool OffersNewPlayer() const { return offersNewPlayer_; }

 protected:
  void InitializeInternal() override;

 private:
  bool offersNewPlayer_ = false;
};

class NewVersionPopup : public PopupMenu, public ILoginPopup {
 public:
  void PrepareHidden() override;
  void Open() override;
  engine::WeakRef<ButtonBase> _downloadButton;
  const GameSettings* _gameSettings = nullptr;
  // Opens the store page; the desktop opener unless a test sets another.
  std::function<void(const std::string&)> openUrl;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  int listener_ = 0;
};

// Sets the label on its object to the text of its key (on its sheet, else the default one).
class TextLocalize : public engine::Component {
 public:
  std::string key;
  std::string sheet;

  void Localize();
  void SwitchLanguage(engine::text::eLanguageCode code);

 protected:
  void Start() override { Localize(); }
};

}  // namespace zentaro::core::ui
