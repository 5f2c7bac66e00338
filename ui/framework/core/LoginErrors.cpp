#include "ui/framework/core/LoginErrors.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "server/login/LoginTasks.h"
#include "ui/framework/core/Buttons.h"

namespace zentaro::core::ui {

void LoginErrorPopups::Inject(engine::Injector&) {
  LoginErrorPopup* popup = loginErrorPopup.Get();
  if (!popup) return;
  engine::WeakRef<LoginErrorPopups> self(this);
  retryListener_ = popup->onCloseButtonClicked.AddListener([self](Menu*) {
    if (LoginErrorPopups* p = self.Get()) p->Retry(false);
  });
  if (ButtonBase* button = popup->newPlayerButton.Get())
    newPlayerListener_ = button->onClick.AddListener([self] {
      if (LoginErrorPopups* p = self.Get()) p->Retry(true);
    });
}

void LoginErrorPopups::OnDestroy() {
  LoginErrorPopup* popup = loginErrorPopup.Get();
  if (!popup) return;
  popup->onCloseButtonClicked.RemoveListener(retryListener_);
  if (ButtonBase* button = popup->newPlayerButton.Get()) button->onClick.RemoveListener(newPlayerListener_);
}

void LoginErrorPopups::Retry(bool newPlayer) {
  LoginErrorPopup* popup = loginErrorPopup.Get();
  if (!popup || popup->IsTransitioning || !popup->IsVisible) return;
  if (newPlayer && !popup->OffersNewPlayer()) return;
  popup->LoseFocus();
  engine::Log::Info(newPlayer ? "#UI# Playing the saved bureau as a new player" : "#UI# Retrying the login");
  // The login starts once the popup has hidden: a failure that came back during the hide
  // would find the popup busy, and the player would be left with nothing to press.
  engine::WeakRef<Task> task(retryTask.Get());
  popup->Hide().OnComplete([task, newPlayer] {
    Task* t = task.Get();
    if (!t) return;
    if (auto* login = dynamic_cast<TaskLoginOrRegister*>(t); login && newPlayer) login->RegisterNewPlayer();
    t->WaitDependencies();
  });
}

}  // namespace zentaro::core::ui
