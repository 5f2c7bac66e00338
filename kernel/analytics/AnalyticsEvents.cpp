/*
 * Gives a rewarded-video action the text that providers put into event names.
 */
#include "kernel/analytics/AnalyticsEvents.h"

namespace zentaro::core::analytics {

std::string ToString(VideoAdEvent::VIDEO_AD_EVENT_ACTION action) {
  using A = VideoAdEvent::VIDEO_AD_EVENT_ACTION;
  // There is no default label, so compilers that check enum switches can point out an action added
  // without a text.
  switch (action) {
    case A::Printed: return "Printed";
    case A::Cancelled: return "Cancelled";
    case A::Saw: return "Saw";
    case A::Available: return "Available";
    case A::NoVideos: return "NoVideos";
    case A::MaxVideos: return "MaxVideos";
  }
  return std::to_string(static_cast<int>(action));
}

}  // namespace zentaro::core::analytics
