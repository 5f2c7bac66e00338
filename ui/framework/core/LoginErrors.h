#pragma once
// The login-error popup's close button is its retry: it hides the popup and starts the login
// task again. Its new-player button, offered when the server does not know the stored player,
// does the same with the task told to register a new player. (The splash refresh task opens
// the popup on a failed login.)
#include "kernel/tasks/Task.h"
#include "ui/framework/core/Widgets.h"

namespace zentaro::core::ui {

class LoginErrorPopups final : public engine::Component, public engine::IInjectable {
 public:
  engine::WeakRef<LoginErrorPopup> loginErrorPopup;
  // The login task that a retry starts again; none leaves the popup closing only.
  engine::WeakRef<Task> retryTask;

  void Inject(engine::Injector& injector) override;

 protected:
  void OnDestroy() override;

 private:
  void Retry(bool newPlayer);
  int retryListener_ = 0;
  int newPlayerListener_ = 0;
};

}  // namespace zentaro::core::ui
