#include "server/login/LoginTasks.h"

#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/bus/Messages.h"
#include "platform/log/Log.h"
#include "server/login/Login.h"

namespace zentaro::core {

void TaskLoginOrRegister::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  staticModel_ = injector.TryResolve<vexmoor::game::models::VexmoorGameStaticModel>();
  userController_ = injector.Resolve<networking::ICallUserController>();
  bus_ = injector.TryResolve<IMessageBusGlobalSubscriber>();
  geoIp_ = injector.TryResolve<networking::ICallGeoIp>();
}

void TaskLoginOrRegister::DoStart() {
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
  geoIp_->Localize([next](const networking::GeoIpResult&) { next(); }, next);
}

void TaskLoginOrRegister::LoginOrRegister() {
  if (!userController_) {
    engine::Log::Error("#networking# There is no account controller: the game can't log in");
    if (bus_) bus_->Notify(LoginErrorEvent(0, 3));
    return;
  }
  std::weak_ptr<int> attempt = attempt_;
  auto onOk = [this, attempt] {
    if (attempt.expired()) return;
    engine::Log::Info("#networking# Logged in");
    if (bus_) bus_->Notify(LoginOkEvent());
    Complete();
  };
  auto onFail = [this, attempt](int result, int errorCode) {
    if (attempt.expired()) return;
    engine::Log::Error("#networking# Login failed: result " + std::to_string(result) + ", error code " +
                       std::to_string(errorCode));
    if (bus_) bus_->Notify(LoginErrorEvent(result, errorCode));
  };
  static const networking::GeoIpResult kNoGeoData;
  const networking::GeoIpResult& geoData = geoIp_ ? geoIp_->geoData() : kNoGeoData;
  if (staticModel_ && !staticModel_->LocalUserId().empty()) {
    userController_->Login(onOk, onFail, geoData);
  } else {
    userController_->Register(onOk, onFail, geoData);
  }
}

}  // namespace zentaro::core
