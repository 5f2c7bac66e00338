/*
 * Turns a tutorial id into a named progress event and passes it to the provider given at
 * construction.
 */
#include "game/analytics/TutorialAnalytics.h"

#include <string>

#include "game/analytics/AnalyticsUtils.h"
#include "kernel/analytics/IAnalyticsProvider.h"

namespace zentaro::vexmoor::analytics::usecases {

void TutorialAnalytics::SendTutorialStart(std::string_view tutorialId) {
  // With a null provider the call does nothing. The id is copied because a string_view cannot be
  // joined with +.
  if (_analyticsProvider)
    _analyticsProvider->SendEvent(AnalyticsUtils::CreateDefaultDesignEvent(std::string(tutorialId) + "-START"));
}

void TutorialAnalytics::SendTutorialFinish(std::string_view tutorialId) {
  if (_analyticsProvider)
    _analyticsProvider->SendEvent(AnalyticsUtils::CreateDefaultDesignEvent(std::string(tutorialId) + "-FINISH"));
}

}  // namespace zentaro::vexmoor::analytics::usecases
