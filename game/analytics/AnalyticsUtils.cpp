/*
 * Both builders end in one constructor call, so category and empty parameters are set in a single
 * place.
 */
#include "game/analytics/AnalyticsUtils.h"

namespace zentaro::vexmoor::analytics::usecases {

// Built during static initialization, so events must not be created from another file's static
// initializers.
const std::vector<std::string> AnalyticsUtils::DEFAULT_CATEGORIES = {"Progress"};

core::analytics::DesignEvent AnalyticsUtils::CreateDefaultDesignEvent(std::string name) {
  // An empty optional means no value, which differs from a value of 0.
  return CreateDefaultDesignEventWithValue(std::move(name), std::nullopt);
}

core::analytics::DesignEvent AnalyticsUtils::CreateDefaultDesignEventWithValue(std::string name,
                                                                                std::optional<float> value) {
  return core::analytics::DesignEvent(std::move(name), {}, DEFAULT_CATEGORIES, value);
}

}  // namespace zentaro::vexmoor::analytics::usecases
