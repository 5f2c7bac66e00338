#pragma once
// The base game's overlay menus: a showcase of the field widgets in two menus, the server echo
// test and the player menu (register, relogin, the player's id and resources). Each menu is
// one object for the program's life (`instance()`); the services it needs come from the
// context of the scene the register component stands in.
#include <memory>
#include <string>
#include <vector>

#include "devtools/editor/GameEditor.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::core {
class IMessageBusGlobalSubscriber;
}
namespace zentaro::core {
class Kernel;
}
namespace zentaro::core::data {
class IGameStaticModel;
}
namespace zentaro::core::networking {
class CallEcho;
class CallFactory;
class UserController;
class UserModel;
}  // namespace zentaro::core::networking

namespace zentaro::core {

// Where the menus find the services: the dependency-injection context of the scene that
// registered them.
class GameEditorContext {
 public:
  static engine::DiContainer* container;
};

class TestUIGameEditorMenu final : public gameeditor::IGameEditorMenu {
 public:
  static TestUIGameEditorMenu& instance();
  std::string name() const override { return "TestUI"; }
  bool showInMenuBar() const override { return true; }
  void Enable() override;
  void Disable() override {}
  void DrawEditor() override;

  Kernel* kernel = nullptr;
  const std::vector<std::string> _values{"Value1", "Value2", "Value3"};
  bool _test1 = false;
  int32_t _test2 = 0;
  float _test3 = 0;
  std::string _test4;
  int32_t _test5 = 0;
  bool _test5Open = false;
  std::string _test6;
  bool _test6Open = false;
  bool _collapsibleOpen = false;
};

class TestUIGameEditorMenu2 final : public gameeditor::IGameEditorMenu {
 public:
  static TestUIGameEditorMenu2& instance();
  std::string name() const override { return "TestUI2"; }
  bool showInMenuBar() const override { return false; }
  void Enable() override {}
  void Disable() override {}
  void DrawEditor() override;

  std::string _test1;
};

class CoreServerGameEditorMenu final : public gameeditor::IGameEditorMenu {
 public:
  static CoreServerGameEditorMenu& instance();
  std::string name() const override { return "CoreServer"; }
  bool showInMenuBar() const override { return true; }
  void Enable() override;
  void Disable() override;
  void DrawEditor() override;
  // What the "Echo" button does.
  void SendEcho();

  std::string _echoText;

 private:
  engine::DiContainer* _container = nullptr;
  networking::CallFactory* _callFactory = nullptr;
  std::shared_ptr<networking::CallEcho> _callEcho;
  // Replies to an echo sent before the last disable reach nothing.
  std::shared_ptr<bool> alive_;
};

class PlayerInfoGameEditorMenu final : public gameeditor::IGameEditorMenu {
 public:
  static PlayerInfoGameEditorMenu& instance();
  std::string name() const override { return "Player"; }
  bool showInMenuBar() const override { return true; }
  void Enable() override;
  void Disable() override;
  void DrawEditor() override;
  // What the "Register" and "Relogin" buttons do: the restart logs in with the stored id,
  // or registers a new player when it is empty.
  void Register();
  void Relogin();
  // "<id> <amount>" for each resource of the static data, in its order.
  std::vector<std::string> ResourceLines() const;

  std::string _newLocalUserId;
  bool _collapsibleOpen = false;

 private:
  void Restart(const std::string& localUserId);

  engine::DiContainer* _container = nullptr;
  data::IGameStaticModel* gameStaticModel = nullptr;
  networking::UserController* _userController = nullptr;
  networking::UserModel* _player = nullptr;
  IMessageBusGlobalSubscriber* _messageBus = nullptr;
};

// Registers the four menus with the live overlay when it starts, and gives them its scene's
// context.
class GameEditorRegister final : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace zentaro::core
