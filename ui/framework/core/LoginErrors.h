#pragma once
// Shows the login's failures: the version the server no longer takes opens the new-version
// popup, no error shows nothing, any other code fills the login-error popup and shows it.
// Closing that popup ("retry") starts the login task again.
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/Messages.h"
#include "kernel/tasks/Task.h"
#include "ui/framework/core/Widgets.h"

namespace zentaro::core::ui {

class LoginErrorPopups final : public engine::Component, public engine::IInjectable {
 public:
  static constexpr int ClientVersionRequireUpdate = 12;
  static constexpr int None = 99;

  engine::WeakRef<LoginErrorPopup> loginErrorPopup;
  engine::WeakRef<NewVersionPopup> newVersionPopup;
  // The login task that a retry starts again; none leaves the popup closing only.
  engine::WeakRef<Task> retryTask;

  void Inject(engine::Injector& injector) override;
  void OnLoginError(const LoginErrorEvent& event);

 protected:
  void OnDestroy() override;

 private:
  void Open(Menu& popup);
  void Retry();
  IMessageBus* bus_ = nullptr;
  int retryListener_ = 0;
};

}  // namespace zentaro::core::ui
