/*
 * Takes the player from boot to a logged-in account and then links the platform account to it. The
 * login task runs the geo lookup first, then picks between login, plain registration and a
 * registration that replaces a lost account; success posts LoginOkEvent and completes the task.
 * The waiting task and the sign-in task listen for that event on the message bus, the first to
 * complete, the second to check the account link. Replies to the login and sign-in tasks hold a
 * weak pointer to a counter made anew by each start, so a reply to an earlier start does nothing.
 */
#include "server/login/LoginTasks.h"

#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/bus/Messages.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "rules/records/ErrorCodes.h"
#include "server/calls/CallFactory.h"
#include "server/login/Authentication.h"
#include "server/login/Login.h"
#include "server/notices/PlayerNotices.h"
#include "server/settings/CoreServerSettings.h"
#include "server/settings/ServerAddress.h"
#include "server/user/UserModel.h"

namespace zentaro::core {

// The services found with TryResolve may be null, and the methods below test them before use. A
// missing one costs only its own part: without a geo service, for example, the login goes ahead
// with empty geo data.
void TaskLoginOrRegister::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  staticModel_ = injector.TryResolve<vexmoor::game::models::VexmoorGameStaticModel>();
  dynamicModel_ = injector.TryResolve<data::IGameDynamicModel>();
  userController_ = injector.Resolve<networking::ICallUserController>();
  bus_ = injector.TryResolve<IMessageBusGlobalSubscriber>();
  geoIp_ = injector.TryResolve<networking::ICallGeoIp>();
  preferences_ = injector.TryResolve<engine::IPreferences>();
  address_ = injector.TryResolve<networking::ServerAddress>();
  notices_ = injector.TryResolve<networking::PlayerNotices>();
  // Makes this task the one LoginProgress reports on, which is how TaskWaitForLogin learns that
  // the login is already done.
  if (auto* progress = injector.TryResolve<LoginProgress>()) progress->Track(this);
}

void TaskLoginOrRegister::DoStart() {
  // Replacing the counter frees the old one, because the callbacks hold it only weakly; their
  // copies then read as expired. The number in it is not used.
  attempt_ = std::make_shared<int>(0);
  std::weak_ptr<int> attempt = attempt_;
  if (!geoIp_) {
    LoginOrRegister();
    return;
  }
  // A task started again (or gone) drops the answers of the earlier start.
  auto next = [this, attempt] {
    if (!attempt.expired()) LoginOrRegister();
  };
  // Success and failure of the lookup both lead to the login, so a failed lookup doesn't keep the
  // player out.
  geoIp_->Localize([next](const networking::GeoIpResult&) { next(); }, next);
}

// Without a known address the server counts as an outside one, so a lost account is not replaced
// unless the player asks for it.
bool TaskLoginOrRegister::EmbeddedServer() const { return address_ && address_->embedded; }

// The common end of a login and of both kinds of registration. Failures don't come here, so a
// completed task means that the server accepted an account.
void TaskLoginOrRegister::LoggedIn() {
  engine::Log::Info("#networking# Logged in");
  if (const data::InBoxModel* inbox = dynamicModel_ ? dynamicModel_->GetInbox() : nullptr)
    engine::Log::Info("#InBox# " + std::to_string(inbox->messages ? inbox->messages->Size() : 0) + " messages");
  if (bus_) bus_->Notify(LoginOkEvent());
  Complete();
}

namespace {

// The empty result is static, so the returned reference stays valid when there is no geo service.
const networking::GeoIpResult& GeoDataOf(networking::ICallGeoIp* geoIp) {
  static const networking::GeoIpResult kNoGeoData;
  return geoIp ? geoIp->geoData() : kNoGeoData;
}

}  // namespace

// The order of the cases matters. The player's request for a new account comes before a stored id,
// and an unreadable id is tested before the last branch, which would otherwise take it for a first
// start and register over the old account.
void TaskLoginOrRegister::LoginOrRegister() {
  if (!userController_) {
    engine::Log::Error("#networking# There is no account controller: the game can't log in");
    if (bus_) bus_->Notify(LoginErrorEvent(0, 3));
    return;
  }
  std::weak_ptr<int> attempt = attempt_;
  auto onOk = [this, attempt] {
    if (!attempt.expired()) LoggedIn();
  };
  auto onFail = [this, attempt](int result, int errorCode) {
    if (attempt.expired()) return;
    engine::Log::Error("#networking# Login failed: result " + std::to_string(result) + ", error code " +
                       std::to_string(errorCode));
    // The game's own server has lost the player (its database went, or was kept aside as
    // damaged): a new one takes the saved bureau on.
    if (errorCode == ErrorCodes::UnableToLoadUser && EmbeddedServer() && !registerNewPlayer_) {
      // This can't go round in circles: RegisterAnew passes its own failure callback, which only
      // reports the error, so a server that refuses the new player too ends in LoginErrorEvent.
      RegisterAnew(eNewPlayerCause::UnknownPlayer);
      return;
    }
    if (bus_) bus_->Notify(LoginErrorEvent(result, errorCode));
  };
  const networking::GeoIpResult& geoData = GeoDataOf(geoIp_);
  if (registerNewPlayer_) {
    RegisterAnew(eNewPlayerCause::Chosen);
  } else if (staticModel_ && !staticModel_->LocalUserId().empty()) {
    userController_->Login(onOk, onFail, geoData);
  } else if (preferences_ && preferences_->IsUnreadable(data::StaticModelCore::kLocalUserIdKey)) {
    if (EmbeddedServer()) {
      RegisterAnew(eNewPlayerCause::AccountUnreadable);
      return;
    }
    // A new player would take the place of the one whose id is in the damaged file: only the
    // player may choose that, on the login-error popup.
    engine::Log::Error(
        "#networking# The stored user id can't be read (its file was kept aside); no new player is registered unless "
        "the player asks for one");
    if (bus_) bus_->Notify(LoginErrorEvent(ErrorCodes::ResultCallError, ErrorCodes::UnableToLoadUser));
  } else {
    // No id is stored and none was found damaged, so this is a plain registration, without a copy
    // of the account file or a notice.
    userController_->Register(onOk, onFail, geoData);
  }
}

// Registers a new player in place of the stored one. The cause decides the log line and the
// notice, and the request itself is the same for all three.
void TaskLoginOrRegister::RegisterAnew(eNewPlayerCause cause) {
  // The player's request counts once. If this registration fails, the next start chooses afresh
  // unless RegisterNewPlayer is called again.
  registerNewPlayer_ = false;
  const char* key = data::StaticModelCore::kLocalUserIdKey;
  // The account the new one replaces can still be put back by hand.
  if (preferences_) (void)preferences_->KeepCopyAside(key, ".replaced");
  networking::PlayerNotice notice;
  switch (cause) {
    case eNewPlayerCause::Chosen:
      engine::Log::Info("#networking# The player asked for a new player; the saved bureau goes on under it");
      notice.key = "UI_NOTICE_NEW_PLAYER_CHOSEN";
      break;
    case eNewPlayerCause::UnknownPlayer: {
      // keptAside may be unset, so it is tested before it is called. A name that comes back
      // selects the kept-aside text and becomes its argument; an empty one selects the text that
      // needs no argument.
      const std::string database = address_ && address_->keptAside ? address_->keptAside() : std::string();
      engine::Log::Warning("#networking# The game server does not know the stored player; a new player is registered "
                           "and the saved bureau goes on under it");
      notice.key = database.empty() ? "UI_NOTICE_SERVER_FORGOT_PLAYER" : "UI_NOTICE_SERVER_RECORDS_KEPT_ASIDE";
      if (!database.empty()) notice.arguments.push_back(database);
      break;
    }
    case eNewPlayerCause::AccountUnreadable: {
      const std::string aside = preferences_ ? preferences_->KeptAside(key) : std::string();
      engine::Log::Warning("#networking# The stored user id can't be read (its file was kept aside); a new player is "
                           "registered and the saved bureau goes on under it");
      notice.key = aside.empty() ? "UI_NOTICE_ACCOUNT_UNREADABLE" : "UI_NOTICE_ACCOUNT_KEPT_ASIDE";
      if (!aside.empty()) notice.arguments.push_back(aside);
      break;
    }
  }
  std::weak_ptr<int> attempt = attempt_;
  // The notice is captured by value because the local one is gone when the reply comes. It is
  // added only after the server has accepted the new player, and before LoginOkEvent goes out.
  auto onOk = [this, attempt, notice] {
    if (attempt.expired()) return;
    if (notices_) notices_->Add(notice);
    LoggedIn();
  };
  auto onFail = [this, attempt](int result, int errorCode) {
    if (attempt.expired()) return;
    engine::Log::Error("#networking# Registration failed: result " + std::to_string(result) + ", error code " +
                       std::to_string(errorCode));
    if (bus_) bus_->Notify(LoginErrorEvent(result, errorCode));
  };
  userController_->Register(onOk, onFail, GeoDataOf(geoIp_));
}

// ---- Waiting for the login ------------------------------------------------------

void TaskWaitForLogin::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  progress_ = injector.TryResolve<LoginProgress>();
  bus_ = injector.TryResolve<IMessageBusGlobalSubscriber>();
}

// The subscribed callback captures this task, so it must not stay on the bus after the task is
// gone.
TaskWaitForLogin::~TaskWaitForLogin() { Unsubscribe(); }

void TaskWaitForLogin::DoStart() {
  // With the login already done its event has passed, and without a bus or a tracked login none
  // can arrive; waiting would then never end.
  if (!progress_ || !bus_ || progress_->LoggedIn()) {
    Complete();
    return;
  }
  engine::Log::Info("#networking# Waiting for the login before loading the game");
  bus_->Subscribe<LoginOkEvent>(this, [this](const LoginOkEvent&) {
    Unsubscribe();
    Complete();
  });
  subscribed_ = true;
}

// Reached from the event, from DoStop and from the destructor; the flag lets only the first of
// them act.
void TaskWaitForLogin::Unsubscribe() {
  if (!subscribed_) return;
  if (bus_) bus_->UnSubscribe<LoginOkEvent>(this);
  subscribed_ = false;
}

// ---- Platform sign-in -----------------------------------------------------------

void TaskAuthenticate::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _authenticateSystem = injector.TryResolve<networking::IAuthenticationSystem>();
  _userModel = injector.TryResolve<networking::UserModel>();
  _callFactory = injector.TryResolve<networking::CallFactory>();
  _messageBus = injector.TryResolve<IMessageBusGlobalSubscriber>();
  serverSettings = injector.TryResolve<networking::CoreServerSettings>();
  preferences_ = injector.TryResolve<engine::IPreferences>();
}

TaskAuthenticate::~TaskAuthenticate() { Unsubscribe(); }

void TaskAuthenticate::DoStart() {
  attempt_ = std::make_shared<int>(0);
  if ((serverSettings && serverSettings->AvoidSocialLinking()) || !_authenticateSystem || !preferences_) {
    Complete();
    return;
  }
  using Auth = networking::AndroidAuthenticationSystem;
  // Someone who has signed in before but is signed out now is asked again. Otherwise a stored 1
  // for the earlier try completes the task without asking, which also covers a player who is still
  // signed in.
  if (preferences_->GetInt(Auth::kHasBeenAuthenticatedKey) == 1 && !_authenticateSystem->IsAuthenticated()) {
    (void)StartRoutine(PerformTimeout());
  } else if (preferences_->GetInt(Auth::kHasTriedAuthenticationKey) == 1) {
    Complete();
    return;
  } else {
    (void)StartRoutine(PerformTimeout());
    // Stored before the answer is known, so a first offer that is refused or times out is not
    // repeated at the next start.
    preferences_->SetInt(Auth::kHasTriedAuthenticationKey, 1);
  }
  std::weak_ptr<int> attempt = attempt_;
  // The timeout routine has been started by now, so a sign-in that never answers can't hold up the
  // boot.
  _authenticateSystem->Authenticate(
      [this, attempt](const std::string& info) {
        if (!attempt.expired()) OnAuthenticateSuccess(info);
      },
      [this, attempt](const std::string& info) {
        if (!attempt.expired()) OnAuthenticateFailed(info);
      });
}

// Gives the sign-in 5 seconds. If the task is still open then, _timeout is set and a later answer
// is ignored, success included, so it leads to no link check.
engine::Routine TaskAuthenticate::PerformTimeout() {
  _timeout = false;
  co_await engine::WaitSeconds{SOCIAL_AUTH_TIMEOUT_SECONDS};
  if (IsCompleted()) co_return;
  _timeout = true;
  Complete();
}

void TaskAuthenticate::OnAuthenticateSuccess(const std::string&) {
  if (_timeout) return;
  // The subscription is made before Complete, so a login that follows from the completion can't be
  // missed. The flag prevents a second one.
  if (_messageBus && !subscribed_) {
    _messageBus->Subscribe<LoginOkEvent>(this, [this](const LoginOkEvent&) { OnLoginOk(); });
    subscribed_ = true;
  }
  Complete();
}

void TaskAuthenticate::OnAuthenticateFailed(const std::string&) {
  if (!_timeout) Complete();
}

void TaskAuthenticate::Unsubscribe() {
  if (!subscribed_) return;
  if (_messageBus) _messageBus->UnSubscribe<LoginOkEvent>(this);
  subscribed_ = false;
}

// Runs for one login only. It asks the server about the platform id and creates the link if the
// server says there is none; an account already linked needs no request.
void TaskAuthenticate::OnLoginOk() {
  Unsubscribe();
  if (!_userModel || _userModel->IsUserModelLinked() || !_callFactory || !_authenticateSystem) return;
  auto check = _callFactory->Create<networking::CallCheckLink>();
  const std::optional<std::string> platformId = _authenticateSystem->GetUserId();
  if (!check || !platformId) return;
  check->id(*platformId);
  // Resolved again when the reply comes: the task may be gone by then, the services are not.
  auto* factory = _callFactory;
  auto* user = _userModel;
  auto* auth = _authenticateSystem;
  const std::string id = *platformId;
  check->Call(nullptr, [factory, user, auth, id](networking::CallBase& failed) {
    // Only this code means that the platform id is free to link. Another failure, such as a lost
    // connection, says nothing about the link and must not create one.
    if (failed.errorCode != ErrorCodes::SocialNetworkLinkDoesNotExist) return;
    auto update = factory->Create<networking::CallUpdateLink>();
    if (!update) return;
    update->idUser(user->id_user);
    update->id(id);
    update->socialNetwork(auth->SocialNetworkName());
    update->proof(auth->GetUserProof());
    update->Call();
  });
}

}  // namespace zentaro::core
