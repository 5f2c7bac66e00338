/*
 * Runs the debug overlay: it tracks which menu is current, decides when the overlay is visible,
 * and draws it through ImGui. Update feeds the pointer to the long-press toggle, while DrawGUI,
 * called separately inside an ImGui frame, draws the bar and then the current menu. Menu-bar
 * clicks and the stack methods change menus through SetCurrentMenu, which pairs Disable on the old
 * menu with Enable on the new one. Menus are borrowed pointers and must stay alive as long as the
 * overlay uses them.
 */
#include "devtools/editor/GameEditor.h"

#include <imgui.h>

#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/system/BuildKind.h"

namespace zentaro::gameeditor {

GameEditor* GameEditor::instance = nullptr;

GameEditor::GameEditor() {
  if (instance) {
    engine::Log::Warning("#GameEditor# An overlay is live already; this one stays inert");
    return;
  }
  instance = this;
}

GameEditor::~GameEditor() {
  // An inert second overlay must not unset the live one when it goes.
  if (instance == this) instance = nullptr;
}

void GameEditor::SetSettings(GameEditorSettings* settings) {
  settings_ = settings;
  if (settings_) settings_->EnableMobileUI();
}

void GameEditor::Inject(engine::Injector& injector) {
  if (auto* settings = injector.TryResolve<GameEditorSettings>()) SetSettings(settings);
}

void GameEditor::Update(float deltaTime) {
  if (!IsInstance() || !engine::IsDeveloperBuild()) return;
  const engine::input::TouchInput& touch = engine::input::TouchInput::Default();
  const engine::Vector2 at = touch.Position();
  UpdatePress(touch.IsHeld(), engine::Vector3(at.x, at.y, 0), deltaTime);
}

void GameEditor::RegisterMenu(IGameEditorMenu* menu) {
  if (!menu) return;
  const std::string menuName = menu->name();
  if (_menusDictionary.count(menuName)) {
    engine::Log::Warning("#GameEditor# A menu named \"" + menuName + "\" is registered already; the second is ignored");
    return;
  }
  _menusDictionary[menuName] = menu;
  if (menu->showInMenuBar()) _menuBarMenusList.push_back(menu);
}

IGameEditorMenu* GameEditor::GetCurrentMenu() const {
  auto found = _menusDictionary.find(_currentMenuName);
  return found == _menusDictionary.end() ? nullptr : found->second;
}

void GameEditor::SetCurrentMenu(const std::string& menuName) {
  // Runs before the name is checked, so an unknown name still closes the current menu. Choosing
  // the current menu again disables and re-enables it.
  if (IGameEditorMenu* current = GetCurrentMenu()) current->Disable();
  if (!menuName.empty() && !_menusDictionary.count(menuName)) {
    // Nothing would draw it; the overlay keeps no current menu rather than a dangling name.
    engine::Log::Warning("#GameEditor# No menu named \"" + menuName + "\"");
    _currentMenuName.clear();
    return;
  }
  _currentMenuName = menuName;
  if (IGameEditorMenu* current = GetCurrentMenu()) current->Enable();
}

void GameEditor::PushMenu(const std::string& menuName) {
  if (!_currentMenuName.empty()) _menuStack.push_back(_currentMenuName);
  SetCurrentMenu(menuName);
}

void GameEditor::PopMenu() {
  if (_menuStack.empty()) return;
  // Copied, because pop_back() destroys the stored string.
  const std::string top = _menuStack.back();
  _menuStack.pop_back();
  SetCurrentMenu(top);
}

void GameEditor::StartNewMenuStack(const std::string& menuName) {
  // PushMenu still saves the menu being left. With stack [A] and B current, starting C gives stack
  // [B] and C current, so going back returns to B.
  _menuStack.clear();
  PushMenu(menuName);
}

void GameEditor::ClearMenu() {
  _menuStack.clear();
  SetCurrentMenu("");
}

void GameEditor::OnMenuBarButton(const std::string& menuName) {
  if (menuName == _currentMenuName)
    ClearMenu();
  else
    StartNewMenuStack(menuName);
}

bool GameEditor::InGameEditor(float x, float y) const {
  if (!isShown) return false;
  const GameEditorSettings& s = settings();
  // With the default sizes the bar covers y below 45 (5 + 40) at any x, and an open menu adds x
  // below 255 (250 + 5).
  if (y < static_cast<float>(s.menuBarPadding() + s.menuBarHeight())) return true;
  return isMenuSelected() && x < static_cast<float>(s.menuWidth() + s.menuBarPadding());
}

void GameEditor::UpdatePress(bool pointerDown, engine::Vector3 position, float deltaTime) {
  if (!engine::IsDeveloperBuild()) return;
  if (!pointerDown) {
    _pressTime = 0;
    _pressHandled = false;
    return;
  }
  if (_pressTime == 0) _startPressPosition = position;
  _pressTime += deltaTime;
  if (_pressHandled || _pressTime < TOGGLE_PRESS_TIME) return;
  // Marked handled even when the pointer has moved too far, so one press gets one decision and the
  // next needs a release. The limit is squared: a shift of (1, 1) gives 2 and toggles, (2, 0)
  // gives 4 and doesn't.
  _pressHandled = true;
  const engine::Vector3 d = position - _startPressPosition;
  if (d.x * d.x + d.y * d.y + d.z * d.z < MAX_PRESS_DISTANCE_SQR) isShown = !isShown;
}

void GameEditor::ApplyStyle() {
  ImGuiStyle& style = ImGui::GetStyle();
  const GameEditorSettings& s = settings();
  // The default font is 13 px; every overlay text is drawn at the layout's size.
  ImGui::GetIO().FontGlobalScale = static_cast<float>(s.fontSize()) / 13.0f;
  style.FramePadding = ImVec2(static_cast<float>(s.toggleSize()) / 2, static_cast<float>(s.toggleSize()) / 2);
  style.WindowRounding = 0;
}

void GameEditor::DrawGUI(float screenWidth, float screenHeight) {
  if (!isShown) return;
  // ImGui's style outlives the frame, so setting it once is enough; settings changed after the
  // first drawn pass don't reach it.
  if (!_isGUIStyleApplied) {
    ApplyStyle();
    _isGUIStyleApplied = true;
  }
  const GameEditorSettings& s = settings();
  const float pad = static_cast<float>(s.menuBarPadding());
  const ImGuiWindowFlags area = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  ImGui::SetNextWindowPos(ImVec2(pad, pad));
  ImGui::SetNextWindowSize(ImVec2(screenWidth - 2 * pad, static_cast<float>(s.menuBarHeight())));
  if (ImGui::Begin("##GameEditorMenuBar", nullptr, area | ImGuiWindowFlags_NoScrollbar)) {
    // A click may change the list's current menu; the names are read before.
    std::string clicked;
    bool first = true;
    for (IGameEditorMenu* menu : _menuBarMenusList) {
      if (!first) ImGui::SameLine();
      first = false;
      const std::string label = menu->name();
      if (ImGui::Button(label.c_str(), ImVec2(static_cast<float>(s.menuBarButtonWidth()), 0))) clicked = label;
    }
    if (!clicked.empty()) OnMenuBarButton(clicked);
  }
  // ImGui needs End() for each Begin() of a window, even when Begin() returned false.
  ImGui::End();
  // Read after the bar, so a menu just clicked is drawn in this same pass.
  IGameEditorMenu* current = GetCurrentMenu();
  if (!current) return;
  ImGui::SetNextWindowPos(ImVec2(pad, static_cast<float>(s.menuY())));
  // On a screen 720 high the default height is 720 - 40 - 10 = 670; starting at 45, the pane ends
  // at 715, one padding above the bottom.
  ImGui::SetNextWindowSize(
      ImVec2(static_cast<float>(s.menuWidth()), static_cast<float>(s.menuHeight(static_cast<int32_t>(screenHeight)))));
  if (ImGui::Begin("##GameEditorMenu", nullptr, area)) current->DrawEditor();
  ImGui::End();
}

}  // namespace zentaro::gameeditor
