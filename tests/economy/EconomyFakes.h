#pragma once
// Recorders for what the economy tells the screens, the zone alerts and analytics.
#include <string>
#include <vector>

#include "economy/Secondary.h"
#include "kernel/analytics/IAnalyticsProvider.h"

namespace zentaro::vexmoor::economy::testing {

struct RecordedAnalytics : core::analytics::IAnalyticsProvider {
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  bool SendEvent(const core::analytics::IEvent& e) override {
    if (const auto* r = dynamic_cast<const core::analytics::ResourceEvent*>(&e)) resources.push_back(*r);
    if (const auto* d = dynamic_cast<const core::analytics::DesignEvent*>(&e)) designs.push_back(*d);
    return true;
  }
  std::vector<core::analytics::ResourceEvent> resources;
  std::vector<core::analytics::DesignEvent> designs;
};

// Every call in order, as one text each.
struct RecordedUI : Secondary::IUIEventsListener, Secondary::IZonesAlertsUseCases, Secondary::IHeader {
  void OnResourceChanged(const std::string& id) override { calls.push_back("resource " + id); }
  void OnExperienceAdded(int amount) override { calls.push_back("experience " + std::to_string(amount)); }
  void OnPlayerLevelGained(int level) override { calls.push_back("level " + std::to_string(level)); }
  void UpdateUpgradableAlerts() override { calls.push_back("alerts"); }
  void Refresh(eResource resource) override { calls.push_back("refresh " + ResourceName(resource)); }
  std::vector<std::string> calls;
};

}  // namespace zentaro::vexmoor::economy::testing
