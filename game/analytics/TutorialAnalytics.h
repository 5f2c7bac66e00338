#pragma once
#include <string_view>

namespace zentaro::core::analytics {
class IAnalyticsProvider;
}

namespace zentaro::vexmoor::analytics::usecases {

// A tutorial's start and finish, as "<id>-START" and "<id>-FINISH". The tutorials' events
// listener resolves this from the game scene's container (the analytics module binds it) and
// calls SendTutorialStart when a tutorial starts and SendTutorialFinish when it finishes; a
// tutorial completed without being played calls both, start first.
class TutorialAnalytics {
 public:
  explicit TutorialAnalytics(core::analytics::IAnalyticsProvider* provider) : _analyticsProvider(provider) {}
  void SendTutorialStart(std::string_view tutorialId);
  void SendTutorialFinish(std::string_view tutorialId);

 private:
  core::analytics::IAnalyticsProvider* _analyticsProvider;
};

}  // namespace zentaro::vexmoor::analytics::usecases
