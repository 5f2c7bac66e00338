#pragma once
// The game's progress events: design events under the one category "Progress", without
// parameters. Every module that reports a milestone builds its event here, so they all arrive
// as "Progress:<name>".
#include <optional>
#include <string>
#include <vector>

#include "kernel/analytics/AnalyticsEvents.h"

namespace zentaro::vexmoor::analytics::usecases {

class AnalyticsUtils {
 public:
  static const std::vector<std::string> DEFAULT_CATEGORIES;

  static core::analytics::DesignEvent CreateDefaultDesignEvent(std::string name);
  static core::analytics::DesignEvent CreateDefaultDesignEventWithValue(std::string name, std::optional<float> value);
};

}  // namespace zentaro::vexmoor::analytics::usecases
