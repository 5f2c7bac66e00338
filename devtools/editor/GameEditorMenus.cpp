/*
 * Draws four overlay menus and connects them to the scene's services through one static container
 * pointer. `GameEditorRegister` sets that pointer on injection and hands the menu singletons to
 * the overlay in `Start`; the menus resolve what they need in `Enable`, so the pointer must be set
 * before a menu opens. The singletons outlive the scene, so the pointers they hold have to be
 * dropped when it goes: two menus do so in `Disable`, and `OnDestroy` handles the rest. Drawing is
 * immediate mode: each widget takes the current value and returns the new one, which the menu
 * stores for the next frame.
 */
#include "devtools/editor/GameEditorMenus.h"

#include <imgui.h>

#include "devtools/editor/GameEditorUI.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/Messages.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/scenes/Kernel.h"
#include "platform/log/Log.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/TemplateCalls.h"
#include "server/user/UserController.h"
#include "server/user/UserModel.h"

namespace zentaro::core {

using gameeditor::GameEditor;
using gameeditor::GameEditorUI;

// Null outside the life of an injected register component; the menus check it before they resolve
// anything.
engine::DiContainer* GameEditorContext::container = nullptr;

namespace {
// With no live overlay the width falls back to 250, the same number the slider widget uses.
float MenuWidth() { return GameEditor::instance ? static_cast<float>(GameEditor::instance->settings().menuWidth()) : 250; }
// The layout works out the height from the screen's; without an overlay the menu takes the whole
// screen height.
float MenuHeight() {
  const float screen = ImGui::GetIO().DisplaySize.y;
  return GameEditor::instance ? static_cast<float>(GameEditor::instance->settings().menuHeight(static_cast<int32_t>(screen)))
                              : screen;
}
void Box(const char* text) {
  ImGui::Separator();
  ImGui::TextUnformatted(text);
  ImGui::Separator();
}
}  // namespace

TestUIGameEditorMenu& TestUIGameEditorMenu::instance() {
  // Built on first use and never moved, so the pointer given to the overlay stays good across
  // scenes.
  static TestUIGameEditorMenu menu;
  return menu;
}

void TestUIGameEditorMenu::Enable() {
  // Resolved once and kept, since this menu's `Disable` does nothing; `OnDestroy` of the register
  // component clears it, and the next `Enable` then looks in the new scene's container.
  if (!kernel && GameEditorContext::container) kernel = GameEditorContext::container->TryResolve<Kernel>();
  // The string picker works by name, so it starts on a name from the list, "Value1". A pick made
  // earlier survives reopening, while the lists and the collapsible close.
  if (_test6.empty()) _test6 = _values.front();
  _test5Open = false;
  _test6Open = false;
  _collapsibleOpen = false;
}

void TestUIGameEditorMenu::DrawEditor() {
  Box("Current SceneController");
  // Read anew each frame, so the name follows scene changes; without a kernel or a scene the line
  // is empty.
  const SceneModel* scene = kernel ? kernel->currentScene() : nullptr;
  ImGui::TextUnformatted(scene ? scene->sceneControllerName.c_str() : "");
  Box("Test Settings");
  // The scroll area is 100 px shorter than the menu because the boxes above it take up part of the
  // height.
  ImGui::BeginChild("##TestUIScroll", ImVec2(MenuWidth(), MenuHeight() - 100));
  // The second menu keeps itself out of the menu bar, so it is opened by name from here. The
  // string must match its `name()`.
  if (ImGui::Button("TestUI2") && GameEditor::instance) GameEditor::instance->PushMenu("TestUI2");
  ImGui::BeginGroup();
  _test1 = GameEditorUI::Toggle("Toggle", _test1);
  GameEditorUI::SeparatorThin();
  _test2 = GameEditorUI::IntField("IntField", _test2);
  GameEditorUI::SeparatorMedium();
  _test3 = GameEditorUI::FloatField("FloatField", _test3);
  GameEditorUI::SeparatorWide();
  _test4 = GameEditorUI::TextField("TextField", _test4);
  ImGui::EndGroup();
  _collapsibleOpen = GameEditorUI::StartCollapse("Collapsible", _collapsibleOpen);
  // The content is skipped when closed, but `EndCollapse` below runs either way, because
  // `StartCollapse` has already opened its groups.
  if (_collapsibleOpen) {
    // Both pickers share one list: this one stores an index, the next one the name itself. Each
    // needs its own open flag, or they would unfold together.
    _test5 = GameEditorUI::ListPicker("ListPickerInt", _test5, _values, _test5Open);
    _test6 = GameEditorUI::ListPicker("ListPickerStr", _test6, _values, _test6Open);
  }
  GameEditorUI::EndCollapse();
  ImGui::EndChild();
}

TestUIGameEditorMenu2& TestUIGameEditorMenu2::instance() {
  static TestUIGameEditorMenu2 menu;
  return menu;
}

void TestUIGameEditorMenu2::DrawEditor() {
  Box("Test Settings 2");
  ImGui::BeginChild("##TestUI2Scroll", ImVec2(MenuWidth(), MenuHeight() - 100));
  _test1 = GameEditorUI::TextField("IntField", _test1);
  GameEditorUI::BackButton();
  ImGui::EndChild();
}

CoreServerGameEditorMenu& CoreServerGameEditorMenu::instance() {
  static CoreServerGameEditorMenu menu;
  return menu;
}

void CoreServerGameEditorMenu::Enable() {
  _echoText = "Not sent";
  // A new token for each enable. Replacing or resetting the old one expires the weak pointers held
  // by earlier replies.
  alive_ = std::make_shared<bool>(true);
  // A set container means the factory was already looked up. If there was no container last time,
  // the lookup is tried again.
  if (!_container) {
    _container = GameEditorContext::container;
    _callFactory = _container ? _container->TryResolve<networking::CallFactory>() : nullptr;
  }
}

void CoreServerGameEditorMenu::Disable() {
  _container = nullptr;
  _callFactory = nullptr;
  // Drops this menu's hold on the call; the token goes as well, so a reply that still arrives
  // doesn't change the text.
  _callEcho.reset();
  alive_.reset();
}

void CoreServerGameEditorMenu::SendEcho() {
  _echoText = "Sent, not replied";
  // Stored in the menu so that the call has an owner after this method returns. Without a factory
  // it is null and the echo fails at once.
  _callEcho = _callFactory ? _callFactory->Create<networking::CallEcho>() : nullptr;
  if (!_callEcho) {
    engine::Log::Error("#GameEditor# No echo call can be made here");
    _echoText = "echo fail";
    return;
  }
  _callEcho->Voice("Echo test string");
  // The callbacks hold the token weakly: a strong copy would keep it alive past `Disable` and
  // defeat the check.
  std::weak_ptr<bool> alive = alive_;
  _callEcho->Call(
      [this, alive](networking::CallBase&) {
        if (alive.lock()) _echoText = "echo success";
      },
      [this, alive](networking::CallBase&) {
        if (alive.lock()) _echoText = "echo fail";
      });
}

void CoreServerGameEditorMenu::DrawEditor() {
  ImGui::BeginChild("##CoreServerScroll", ImVec2(MenuWidth(), MenuHeight()));
  if (ImGui::Button("Echo")) SendEcho();
  ImGui::SameLine();
  ImGui::TextUnformatted(_echoText.c_str());
  ImGui::EndChild();
}

PlayerInfoGameEditorMenu& PlayerInfoGameEditorMenu::instance() {
  static PlayerInfoGameEditorMenu menu;
  return menu;
}

void PlayerInfoGameEditorMenu::Enable() {
  // The services are looked up once per enable and disable cycle; each may be missing on its own,
  // so each use checks its own pointer.
  if (!_container) {
    _container = GameEditorContext::container;
    if (_container) {
      gameStaticModel = _container->TryResolve<data::IGameStaticModel>();
      _userController = _container->TryResolve<networking::UserController>();
      _messageBus = _container->TryResolve<IMessageBusGlobalSubscriber>();
      _player = _container->TryResolve<networking::UserModel>();
    }
  }
  // Outside the lookup, so each opening shows the stored id again and discards text typed but not
  // used.
  _newLocalUserId = gameStaticModel ? gameStaticModel->LocalUserId() : std::string();
}

void PlayerInfoGameEditorMenu::Disable() {
  _container = nullptr;
  gameStaticModel = nullptr;
  _userController = nullptr;
  _messageBus = nullptr;
  _player = nullptr;
}

void PlayerInfoGameEditorMenu::Restart(const std::string& localUserId) {
  // Both are checked before anything is written, so the stored id can't change without the restart
  // that goes with it.
  if (!gameStaticModel || !_messageBus) {
    engine::Log::Error("#GameEditor# The player can't be changed here: no game data or message bus");
    return;
  }
  // The id is stored before the event goes out, because the restart it sets off reads the stored
  // id.
  gameStaticModel->SetLocalUserId(localUserId);
  _messageBus->Notify(SyncErrorEvent(0));
}

void PlayerInfoGameEditorMenu::Register() { Restart(""); }
void PlayerInfoGameEditorMenu::Relogin() { Restart(_newLocalUserId); }

std::vector<std::string> PlayerInfoGameEditorMenu::ResourceLines() const {
  std::vector<std::string> lines;
  if (!gameStaticModel) return lines;
  // Without a user controller the resources are still listed, each with the amount 0.
  for (const std::string& id : gameStaticModel->Resources())
    lines.push_back(id + " " + std::to_string(_userController ? _userController->GetResourceAmount(id) : 0));
  return lines;
}

void PlayerInfoGameEditorMenu::DrawEditor() {
  ImGui::BeginChild("##PlayerScroll", ImVec2(MenuWidth(), MenuHeight()));
  if (ImGui::Button("Register")) Register();
  ImGui::SameLine();
  if (ImGui::Button("Relogin")) Relogin();
  _newLocalUserId = GameEditorUI::TextField("LocalUserId", _newLocalUserId);
  // Built into a named string so the characters outlive the call that draws them; with no player
  // the line is just "ID: ".
  const std::string id = "ID: " + (_player ? _player->id_user : std::string());
  ImGui::TextUnformatted(id.c_str());
  _collapsibleOpen = GameEditorUI::StartCollapse("Resources", _collapsibleOpen);
  if (_collapsibleOpen)
    for (const std::string& line : ResourceLines()) ImGui::TextUnformatted(line.c_str());
  GameEditorUI::EndCollapse();
  ImGui::EndChild();
}

// Stores a pointer and doesn't own the container, hence the reset in `OnDestroy`.
void GameEditorRegister::Inject(engine::Injector& injector) { GameEditorContext::container = &injector.Container(); }

void GameEditorRegister::OnDestroy() {
  // The menus let go of this scene's services with it.
  if (GameEditor::instance) GameEditor::instance->ClearMenu();
  // The test menu's `Disable` is empty, so clearing the menus wouldn't release its kernel.
  TestUIGameEditorMenu::instance().kernel = nullptr;
  // Last, so that a menu enabled after this finds no container and resolves nothing from a dead
  // scene.
  GameEditorContext::container = nullptr;
}

void GameEditorRegister::Start() {
  GameEditor* editor = GameEditor::instance;
  if (!editor) {
    engine::Log::Warning("#GameEditor# No overlay to register the menus with");
    return;
  }
  editor->RegisterMenu(&TestUIGameEditorMenu::instance());
  editor->RegisterMenu(&TestUIGameEditorMenu2::instance());
  editor->RegisterMenu(&CoreServerGameEditorMenu::instance());
  editor->RegisterMenu(&PlayerInfoGameEditorMenu::instance());
}

}  // namespace zentaro::core
