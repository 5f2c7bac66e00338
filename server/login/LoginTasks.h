#pragma once
// The kernel's start-up login: the geo lookup, then login when a user id is stored, or
// registration otherwise; and the platform sign-in with its account link.
#include <optional>
#include <string>

#include "kernel/tasks/Task.h"

namespace zentaro::core {
class IMessageBusGlobalSubscriber;
}  // namespace zentaro::core
namespace zentaro::core::data {
class IGameStaticModel;
class IGameDynamicModel;
}

namespace zentaro::core::networking {
class CallFactory;
class CoreServerSettings;
class IAuthenticationSystem;
class ICallGeoIp;
class ICallUserController;
class PlayerNotices;
struct ServerAddress;
class UserModel;
}  // namespace zentaro::core::networking
namespace engine {
class IPreferences;
}

namespace zentaro::core {

// Completes after a successful login or registration; a failure posts LoginErrorEvent and
// leaves the task incomplete until it is started again.
//
// A stored player the server does not know (it answers UnableToLoadUser), or an id whose file
// was kept aside as damaged, keeps the player from their saved bureau. The embedded server
// serves this player alone: the game registers a new player at once, and the local save is
// played under it. An outside server's refusal is the player's to decide: the login-error
// popup offers a new player, who is registered only when asked (RegisterNewPlayer). Either way
// the account file is copied aside first and the player is told what happened.
class TaskLoginOrRegister final : public Task {
 public:
  void Inject(engine::Injector& injector) override;
  // The player's choice: the next start of the task registers a new player instead of logging
  // in as the stored one.
  void RegisterNewPlayer() { registerNewPlayer_ = true; }

 protected:
  void DoStart() override;

 private:
  enum class eNewPlayerCause { Chosen, UnknownPlayer, AccountUnreadable };
  void LoginOrRegister();
  void RegisterAnew(eNewPlayerCause cause);
  bool EmbeddedServer() const;
  void LoggedIn();

  data::IGameStaticModel* staticModel_ = nullptr;
  // Where the login's reply leaves the player's records (the inbox among them).
  data::IGameDynamicModel* dynamicModel_ = nullptr;
  networking::ICallUserController* userController_ = nullptr;
  IMessageBusGlobalSubscriber* bus_ = nullptr;
  networking::ICallGeoIp* geoIp_ = nullptr;
  engine::IPreferences* preferences_ = nullptr;
  const networking::ServerAddress* address_ = nullptr;
  networking::PlayerNotices* notices_ = nullptr;
  bool registerNewPlayer_ = false;
  // Callbacks of an earlier start find it replaced.
  std::shared_ptr<int> attempt_;
};

// The login of the kernel's current start, for what must not run before the user record of
// that start is in (the save's choice between the local and the server copy).
class LoginProgress {
 public:
  void Track(TaskLoginOrRegister* task) { task_ = engine::WeakRef<TaskLoginOrRegister>(task); }
  // A restart resets the task, so an earlier start's login never counts.
  bool LoggedIn() const {
    const TaskLoginOrRegister* task = task_.Get();
    return task && task->IsCompleted();
  }

 private:
  engine::WeakRef<TaskLoginOrRegister> task_;
};

// Completes once the login of the current start has succeeded: at once when it already has,
// otherwise on its LoginOkEvent. Without a login to wait for it completes at once.
class TaskWaitForLogin final : public Task {
 public:
  void Inject(engine::Injector& injector) override;
  ~TaskWaitForLogin() override;

 protected:
  void DoStart() override;
  void DoStop() override { Unsubscribe(); }

 private:
  void Unsubscribe();

  const LoginProgress* progress_ = nullptr;
  IMessageBusGlobalSubscriber* bus_ = nullptr;
  bool subscribed_ = false;
};

// Offers the platform sign-in (a player who once signed in at every signed-out start, one who
// never did once per installation) and, after the next login, links the platform account to
// the player's. Completes on the sign-in's answer or after SOCIAL_AUTH_TIMEOUT_SECONDS,
// whichever comes first; the boot goes on without a platform account.
class TaskAuthenticate final : public Task {
 public:
  static constexpr float SOCIAL_AUTH_TIMEOUT_SECONDS = 5.0f;

  void Inject(engine::Injector& injector) override;
  ~TaskAuthenticate() override;

 protected:
  void DoStart() override;

 private:
  engine::Routine PerformTimeout();
  void OnAuthenticateSuccess(const std::string& info);
  void OnAuthenticateFailed(const std::string& info);
  void OnLoginOk();
  void Unsubscribe();

  networking::IAuthenticationSystem* _authenticateSystem = nullptr;
  networking::UserModel* _userModel = nullptr;
  networking::CallFactory* _callFactory = nullptr;
  IMessageBusGlobalSubscriber* _messageBus = nullptr;
  const networking::CoreServerSettings* serverSettings = nullptr;
  engine::IPreferences* preferences_ = nullptr;
  bool _timeout = false;
  bool subscribed_ = false;
  // The answers of an earlier start find it replaced.
  std::shared_ptr<int> attempt_;
};

}  // namespace zentaro::core
