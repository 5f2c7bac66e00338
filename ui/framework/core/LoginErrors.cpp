#include "ui/framework/core/LoginErrors.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace zentaro::core::ui {

void LoginErrorPopups::Inject(engine::Injector& injector) {
  bus_ = injector.TryResolve<IMessageBus>();
  if (!bus_) return;
  // The bus may go before this component (a start that fails): the handler checks for it.
  engine::WeakRef<LoginErrorPopups> self(this);
  bus_->Subscribe<LoginErrorEvent>(this, [self](const LoginErrorEvent& e) {
    if (LoginErrorPopups* p = self.Get()) p->OnLoginError(e);
  });
  if (LoginErrorPopup* popup = loginErrorPopup.Get()) {
    retryListener_ = popup->onCloseButtonClicked.AddListener([self](Menu*) {
      if (LoginErrorPopups* p = self.Get()) p->Retry();
    });
  }
}

void LoginErrorPopups::OnDestroy() {
  if (LoginErrorPopup* popup = loginErrorPopup.Get()) popup->onCloseButtonClicked.RemoveListener(retryListener_);
}

void LoginErrorPopups::Open(Menu& popup) {
  popup.Initialize();
  popup.Show();
  popup.GainFocus();
}

void LoginErrorPopups::OnLoginError(const LoginErrorEvent& event) {
  if (event.errorCode == None) return;
  if (event.errorCode == ClientVersionRequireUpdate) {
    if (NewVersionPopup* popup = newVersionPopup.Get()) Open(*popup);
    return;
  }
  LoginErrorPopup* popup = loginErrorPopup.Get();
  if (!popup) {
    engine::Log::Error("#UI# Login failed with code " + std::to_string(event.errorCode) + " and there is no popup to say so");
    return;
  }
  popup->SetData(event.errorCode);
  Open(*popup);
}

void LoginErrorPopups::Retry() {
  LoginErrorPopup* popup = loginErrorPopup.Get();
  if (!popup || popup->IsTransitioning || !popup->IsVisible) return;
  popup->LoseFocus();
  popup->Hide();
  if (Task* task = retryTask.Get()) {
    engine::Log::Info("#UI# Retrying the login");
    task->WaitDependencies();
  }
}

}  // namespace zentaro::core::ui
