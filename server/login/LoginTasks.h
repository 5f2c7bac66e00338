#pragma once
// The kernel's start-up login: the geo lookup, then login when a user id is stored, or
// registration otherwise.
#include "kernel/tasks/Task.h"

namespace zentaro::core {
class IMessageBusGlobalSubscriber;
}  // namespace zentaro::core
namespace zentaro::core::data {
class IGameStaticModel;
}

namespace zentaro::core::networking {
class ICallGeoIp;
class ICallUserController;
}  // namespace zentaro::core::networking

namespace zentaro::core {

// Completes after a successful login or registration; a failure posts LoginErrorEvent and
// leaves the task incomplete until it is started again.
class TaskLoginOrRegister final : public Task {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  void DoStart() override;

 private:
  void LoginOrRegister();

  data::IGameStaticModel* staticModel_ = nullptr;
  networking::ICallUserController* userController_ = nullptr;
  IMessageBusGlobalSubscriber* bus_ = nullptr;
  networking::ICallGeoIp* geoIp_ = nullptr;
  // Callbacks of an earlier start find it replaced.
  std::shared_ptr<int> attempt_;
};

}  // namespace zentaro::core
