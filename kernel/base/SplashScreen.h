#pragma once
// The first screen the player sees: the app's version, the player's user id, a bar that
// follows the load of the game scene, and a tip that changes every few seconds. It is a
// small canvas screen of its own (the UI framework's menus come after the kernel): the
// loading-screen operations the kernel and the start-up tasks call, over a canvas group.
#include <memory>
#include <string>

#include "kernel/bus/MessageBus.h"
#include "kernel/bus/Messages.h"
#include "kernel/scenes/Kernel.h"
#include "kernel/scenes/LoadingScreen.h"
#include "kernel/tasks/Task.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "platform/di/DiContainer.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace engine {
class ComponentRegistry;
class SceneManager;
}  // namespace engine

namespace zentaro::core {

struct GameSettings;

// Who the player is, for the splash; the login side binds it. Without one the label is empty.
class IUserIdSource {
 public:
  virtual ~IUserIdSource() = default;
  virtual std::string UserId() const = 0;
};

// The login's popups as the splash refresh opens them; the UI's popups implement them.
class ILoginPopup {
 public:
  virtual ~ILoginPopup() = default;
  // Initialised and hidden at once.
  virtual void PrepareHidden() = 0;
  // Shown and given the focus.
  virtual void Open() = 0;
};

class ILoginErrorPopup : public ILoginPopup {
 public:
  virtual void SetErrorCode(int errorCode) = 0;
};

class SplashScreen : public engine::Component, public ILoadingScreen, public engine::IInjectable {
 public:
  static constexpr const char* TIP_KEY_PREFIX = "UI_TIP_";
  static constexpr const char* TIP_SHEET = "UI";

  engine::WeakRef<engine::ui::CanvasGroup> progressBarArea;
  engine::WeakRef<engine::ui::CanvasGroup> tipArea;
  engine::WeakRef<engine::ui::CanvasGroup> versionArea;
  engine::WeakRef<engine::ui::Text> downloadingText;
  engine::WeakRef<engine::ui::Text> versionLabel;
  engine::WeakRef<engine::ui::Text> userIdLabel;
  engine::WeakRef<engine::ui::Text> tipLabel;
  // The loading screen's progress bar.
  engine::WeakRef<engine::ui::Slider> Progress;
  // The button whose click enters the splash's scene.
  engine::WeakRef<engine::ui::Button> enterButton;
  int tipsCount = 17;
  float secondsBetweenTips = 5.0f;

  void Inject(engine::Injector& injector) override;
  // Tests give what the container would.
  void SetServices(Kernel* kernel, KernelSettings* settings, const GameSettings* gameSettings,
                   const IUserIdSource* user, std::shared_ptr<engine::IRandom> random);

  // The menu operations: Initialize runs once; Show and Hide are skipped while one runs or
  // when already in that state.
  void Initialize();
  void Show() override;
  void Hide() override;
  // Hides it now, or once a running show has ended (a hide asked during the show would be
  // skipped and leave the splash up).
  void HideWhenShown();
  void HideInstantly();
  void GainFocus() { hasFocus_ = true; }
  bool HasFocus() const { return hasFocus_; }
  bool IsVisible() const override { return visible_; }
  bool IsTransitioning() const { return transitioning_; }
  void SetProgress(float progress) override;

  void OnEnterButtonClick();
  void ChangeTipForRandomTip();
  void ChangeRandomTipAnimated();
  // The per-frame step: the bar follows the scene's load, the tip changes on time.
  void Tick(float deltaTime);

  SceneModel* SceneModelShown() const { return _sceneModel; }
  float SecondsSinceLastTip() const { return _secondsSinceLastTip; }
  // The number of the tip shown (1..tipsCount); 0 before the first.
  int TipNumber() const { return tipNumber_; }

 protected:
  void Update(float deltaTime) override { Tick(deltaTime); }

 private:
  engine::ui::CanvasGroup* Group();
  void Play(engine::tween::Sequence sequence, bool showing);

  SceneModel* _sceneModel = nullptr;
  float _secondsSinceLastTip = 0.0f;
  engine::WeakRef<Kernel> kernel_;
  KernelSettings* kernelSettings_ = nullptr;
  const GameSettings* gameSettings_ = nullptr;
  const IUserIdSource* userModel_ = nullptr;
  std::shared_ptr<engine::IRandom> random_;
  bool initialized_ = false;
  bool hideWhenShown_ = false;
  bool visible_ = false;
  bool hasFocus_ = false;
  bool transitioning_ = false;
  int tipNumber_ = 0;
  engine::tween::Sequence transition_;
};

// Initialises the splash screen, hides it at once, shows it, gives it focus and asks the
// kernel to enter its scene; completes at once. For as long as it lives it shows the login's
// failures: the version the server no longer takes opens the new-version popup, no error
// shows nothing, any other code fills the login-error popup and opens it.
class TaskRefreshSplashScreen : public Task {
 public:
  static constexpr int ClientVersionRequireUpdate = 12;
  static constexpr int None = 99;

  engine::WeakRef<SplashScreen> splashScreen;
  // Objects holding an ILoginPopup and an ILoginErrorPopup.
  engine::WeakRef<engine::GameObject> _newVersionPopup, _errorPopup;

  void Inject(engine::Injector& injector) override;
  void OnLoginError(const LoginErrorEvent& busEvent);
  void ShowError(int errorCode);
  virtual void ForceUpdate();

 protected:
  void DoStart() override;
  void OnDestroy() override;

 private:
  engine::WeakRef<Kernel> kernel_;
  IMessageBus* _messageBus = nullptr;
};

// Hides every active splash screen of the loaded scenes once its show has ended: a popup that
// waits for the player must not open under it.
void HideSplashScreens(const engine::SceneManager& scenes);

// Hides the active splash screens of the loaded scenes, if any (once their show has ended),
// and completes one second later.
class TaskHideSplashScreen : public Task {
 protected:
  void DoStart() override;

 private:
  engine::Routine HideAndWait();
};

// The version text of the settings: "1.0", "1.25".
std::string VersionText(float version);

void RegisterSplashComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core
