#pragma once
// An analytics sink that keeps what it was sent, for checks of what the calls report.
#include <string>
#include <vector>

#include "kernel/analytics/IAnalyticsProvider.h"

namespace zentaro::core::networking::testing {

class RecordingAnalytics final : public analytics::IAnalyticsProvider {
 public:
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  bool SendEvent(const analytics::IEvent& e) override {
    if (const auto* design = dynamic_cast<const analytics::DesignEvent*>(&e)) designs.push_back(*design);
    if (const auto* error = dynamic_cast<const analytics::ErrorEvent*>(&e)) errors.push_back(*error);
    return true;
  }
  // Everything sent, as one text, for "never contains" checks.
  std::string AllText() const {
    std::string text;
    for (const auto& d : designs) {
      text += d.Name + "|";
      for (const auto& [k, v] : d.Parameters) text += k + "=" + v + "|";
      for (const auto& c : d.Categories) text += c + "|";
    }
    for (const auto& e : errors) text += e.Name + "|" + e.Message + "|";
    return text;
  }

  std::vector<analytics::DesignEvent> designs;
  std::vector<analytics::ErrorEvent> errors;
};

}  // namespace zentaro::core::networking::testing
