#include "ui/framework/core/LoginErrors.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace zentaro::core::ui {

void LoginErrorPopups::Inject(engine::Injector&) {
  LoginErrorPopup* popup = loginErrorPopup.Get();
  if (!popup) return;
  engine::WeakRef<LoginErrorPopups> self(this);
  retryListener_ = popup->onCloseButtonClicked.AddListener([self](Menu*) {
    if (LoginErrorPopups* p = self.Get()) p->Retry();
  });
}

void LoginErrorPopups::OnDestroy() {
  if (LoginErrorPopup* popup = loginErrorPopup.Get()) popup->onCloseButtonClicked.RemoveListener(retryListener_);
}

void LoginErrorPopups::Retry() {
  LoginErrorPopup* popup = loginErrorPopup.Get();
  if (!popup || popup->IsTransitioning || !popup->IsVisible) return;
  popup->LoseFocus();
  engine::Log::Info("#UI# Retrying the login");
  // The login starts once the popup has hidden: a failure that came back during the hide
  // would find the popup busy, and the player would be left with nothing to press.
  engine::WeakRef<Task> task(retryTask.Get());
  popup->Hide().OnComplete([task] {
    if (Task* t = task.Get()) t->WaitDependencies();
  });
}

}  // namespace zentaro::core::ui
