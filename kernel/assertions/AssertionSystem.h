#pragma once
#include <string>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/assertions/IAssertionSystem.h"

namespace zentaro::core {

struct AssertionSystemSettings {
  bool ShowPopupOnError = true;
  bool SendAnalyticOnError = true;
};

class AssertionSystem final : public IAssertionSystem {
 public:
  AssertionSystem(AssertionSystemSettings settings, analytics::IAnalyticsProvider& analyticsProvider)
      : _settings(settings), _analyticsProvider(analyticsProvider) {}

  bool IsEqual(int expected, int received, const std::string& errorMessage = "Failed Assertion",
               EErrorMode errorMode = EErrorMode::OnFalse) override {
    const bool result = expected == received;
    const bool failed = errorMode == EErrorMode::OnFalse ? !result : result;
    if (failed && _settings.SendAnalyticOnError) {
      const std::string expectedText =
          (errorMode == EErrorMode::OnFalse ? "" : "Not ") + std::to_string(expected);
      // There is no portable stack trace to give, so the last line stays empty.
      _analyticsProvider.SendEvent(analytics::ErrorEvent(
          "ASSERTION_FAILED", analytics::ErrorEvent::ESeverity::Debug,
          errorMessage + "\nExpected: " + expectedText + " Received: " + std::to_string(received) + "\nStack: "));
    }
    return result;
  }

 private:
  AssertionSystemSettings _settings;
  analytics::IAnalyticsProvider& _analyticsProvider;
};

}  // namespace zentaro::core
