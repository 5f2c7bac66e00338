/*
 * Signs the player in and out through the platform service and keeps the last outcome in
 * preferences as 1 or 0. GetUserId asks the service itself, not that stored flag.
 */
#include "server/login/Authentication.h"

#include "kernel/analytics/IAnalyticsProvider.h"
#include "platform/prefs/Preferences.h"

namespace zentaro::core::networking {

void AndroidAuthenticationSystem::Authenticate(OnSucceed onSucceed, OnError onError) {
  // Stored before SignIn starts, so they are in place even if it answers at once. A second call
  // replaces the pair, and a pending sign-in then reports to the new callbacks.
  onSucceed_ = std::move(onSucceed);
  onError_ = std::move(onError);
  service_.SignIn(
      [this](const std::string& userId) {
        preferences_.SetInt(kHasBeenAuthenticatedKey, 1);
        SendDesignEvent("Success");
        if (onSucceed_) onSucceed_(userId);
      },
      [this](const std::string& message) {
        preferences_.SetInt(kHasBeenAuthenticatedKey, 0);
        SendDesignEvent("Fail");
        if (onError_) onError_(message);
      });
}

std::optional<std::string> AndroidAuthenticationSystem::GetUserId() const {
  if (!service_.IsSignedIn()) return std::nullopt;
  return service_.UserId();
}

void AndroidAuthenticationSystem::SignOff() {
  service_.SignOut();
  preferences_.SetInt(kHasBeenAuthenticatedKey, 0);
}

void AndroidAuthenticationSystem::SendDesignEvent(const std::string& name) {
  if (!analytics_) return;
  analytics_->SendEvent(
      analytics::DesignEvent(name, {}, {"Social", "Google Play Game Services", "Authentication"}));
}

}  // namespace zentaro::core::networking
