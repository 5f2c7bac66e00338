#pragma once
// The debug overlay: a menu bar with one button per registered menu along the top, and the
// current menu in a pane on the left, drawn with Dear ImGui over the game's frame. Menus
// register with the one live overlay (`GameEditor::instance`).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace zentaro::gameeditor {

class IGameEditorMenu {
 public:
  virtual ~IGameEditorMenu() = default;
  virtual std::string name() const = 0;
  virtual bool showInMenuBar() const = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  // The menu's content inside the left pane, once per GUI pass.
  virtual void DrawEditor() = 0;
  // There is no scene editor on this machine; menus keep the step for the scenes that name it.
  virtual void DrawGizmos() {}
};

// One layout of the overlay, in screen pixels (the font size in points).
struct PlatformGameEditorSettings {
  int32_t _menuBarHeight = 40;
  int32_t _menuBarPadding = 5;
  int32_t _menuBarButtonWidth = 100;
  int32_t _menuWidth = 250;
  int32_t _menuButtonW = 100;
  int32_t _fontSize = 15;
  int32_t _toggleSize = 10;

  int32_t menuBarHeight() const { return _menuBarHeight; }
  int32_t menuBarPadding() const { return _menuBarPadding; }
  int32_t menuBarButtonWidth() const { return _menuBarButtonWidth; }
  int32_t menuWidth() const { return _menuWidth; }
  int32_t menuButtonW() const { return _menuButtonW; }
  int32_t fontSize() const { return _fontSize; }
  int32_t toggleSize() const { return _toggleSize; }
  int32_t menuHeight(int32_t screenHeight) const { return screenHeight - _menuBarHeight - 2 * _menuBarPadding; }
  int32_t menuY() const { return _menuBarHeight + _menuBarPadding; }
};

class GameEditorSettings {
 public:
  PlatformGameEditorSettings desktopUI;
  PlatformGameEditorSettings mobileUI;

  void EnableMobileUI() { current_ = &mobileUI; }
  void EnableDesktopUI() { current_ = &desktopUI; }
  const PlatformGameEditorSettings& currentPlatformSettings() const { return *current_; }
  int32_t menuBarHeight() const { return current_->menuBarHeight(); }
  int32_t menuBarPadding() const { return current_->menuBarPadding(); }
  int32_t menuBarButtonWidth() const { return current_->menuBarButtonWidth(); }
  int32_t menuWidth() const { return current_->menuWidth(); }
  int32_t menuButtonW() const { return current_->menuButtonW(); }
  int32_t fontSize() const { return current_->fontSize(); }
  int32_t toggleSize() const { return current_->toggleSize(); }
  int32_t menuHeight(int32_t screenHeight) const { return current_->menuHeight(screenHeight); }
  int32_t menuY() const { return current_->menuY(); }

 private:
  PlatformGameEditorSettings* current_ = &desktopUI;
};

// A scene component: in a developer build a press held still for a second shows or hides it
// (in the window the F1 key does too).
class GameEditor final : public engine::Component, public engine::IInjectable {
 public:
  static constexpr float TOGGLE_PRESS_TIME = 1.0f;
  static constexpr float MAX_PRESS_DISTANCE_SQR = 4.0f;

  // The live overlay, or none. The first overlay made becomes it; a second one stays inert.
  static GameEditor* instance;

  GameEditor();
  ~GameEditor() override;
  GameEditor(const GameEditor&) = delete;
  GameEditor& operator=(const GameEditor&) = delete;

  // False for an overlay made while another was the instance.
  bool IsInstance() const { return instance == this; }

  // The mobile layout is the one in use, as on a phone.
  void SetSettings(GameEditorSettings* settings);
  const GameEditorSettings& settings() const { return settings_ ? *settings_ : defaultSettings_; }

  // A name already taken keeps its first menu; the second is ignored with a warning.
  void RegisterMenu(IGameEditorMenu* menu);
  IGameEditorMenu* GetCurrentMenu() const;
  const std::string& CurrentMenuName() const { return _currentMenuName; }
  const std::vector<std::string>& MenuStack() const { return _menuStack; }
  const std::vector<IGameEditorMenu*>& MenuBarMenus() const { return _menuBarMenusList; }

  void PushMenu(const std::string& menuName);
  void PopMenu();
  void GoBack() { PopMenu(); }
  void StartNewMenuStack(const std::string& menuName);
  void ClearMenu();
  // What a click on a menu-bar button does.
  void OnMenuBarButton(const std::string& menuName);

  // Whether a point (top-left origin) lies on the drawn overlay.
  bool InGameEditor(float x, float y) const;

  bool isShown = false;
  bool isLeftPaneOpen() const { return !_currentMenuName.empty(); }
  bool isMenuSelected() const { return !_currentMenuName.empty(); }

  // The long-press toggle, once a frame: whether the primary pointer is down and where.
  void UpdatePress(bool pointerDown, engine::Vector3 position, float deltaTime);

  void Inject(engine::Injector& injector) override;

  // One GUI pass inside an ImGui frame of the given screen size.
  void DrawGUI(float screenWidth, float screenHeight);

 protected:
  void Update(float deltaTime) override;

 private:
  void SetCurrentMenu(const std::string& menuName);
  void ApplyStyle();

  GameEditorSettings* settings_ = nullptr;
  GameEditorSettings defaultSettings_;
  std::map<std::string, IGameEditorMenu*> _menusDictionary;
  std::vector<IGameEditorMenu*> _menuBarMenusList;
  std::string _currentMenuName;
  std::vector<std::string> _menuStack;
  bool _isGUIStyleApplied = false;
  float _pressTime = 0;
  engine::Vector3 _startPressPosition{};
  bool _pressHandled = false;
};

}  // namespace zentaro::gameeditor
