#pragma once
#include <string>

#include "kernel/analytics/AnalyticsEvents.h"

namespace zentaro::core::analytics {

// An analytics back end, or the controller that fans out to all of them.
class IAnalyticsProvider {
 public:
  virtual ~IAnalyticsProvider() = default;
  virtual void Initialize() = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetCurrencyCode(const std::string& currencyCode) = 0;
  virtual void Resume() = 0;
  // True when the record was delivered, or the back end has nothing to do with its kind.
  virtual bool SendEvent(const IEvent& analyticsEvent) = 0;
};

}  // namespace zentaro::core::analytics
