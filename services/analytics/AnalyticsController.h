#pragma once
// The one analytics provider the rest of the system is given: it holds the five providers and
// passes every call on by fixed rules. Set-up calls reach all five; an event reaches the
// game-analytics and mobile-analytics providers, and, unless it is a design event, the social
// and attribution providers too. With analytics switched off no event reaches any provider.
//
// The kernel scene's `DIAnalyticsControllerInstaller` binds it with its providers, settings and
// the desktop SDK stand-ins; `TaskInitAnalytics` initialises it once and resumes it when the
// app comes back; `TaskTrackAppLaunch` tells the services who the player is.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/tasks/Task.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "services/analytics/AnalyticsProviders.h"

namespace zentaro::core::data {
class IGameStaticModel;
}
namespace zentaro::core::networking {
class UserController;
class UserModel;
}  // namespace zentaro::core::networking

namespace zentaro::core::analytics {

class AnalyticsController final : public IAnalyticsProvider {
 public:
  AnalyticsController(GameMetricsProvider& gameMetrics, SocialAnalyticsProvider& social,
                      AttributionAnalyticsProvider& attribution, zentaro::game::analytics::MobileAnalyticsProvider& mobile,
                      EditorAnalyticsProvider& editor, const AnalyticsSettings& settings)
      : gameMetrics_(gameMetrics),
        social_(social),
        attribution_(attribution),
        mobile_(mobile),
        editor_(editor),
        settings_(settings) {}

  void Initialize() override;
  void SetUserId(const std::string& userId) override;
  void SetCurrencyCode(const std::string& currencyCode) override;
  void Resume() override;
  bool SendEvent(const IEvent& analyticsEvent) override;

 private:
  // The five in their fixed order: game analytics, social, attribution, mobile analytics, editor.
  std::vector<IAnalyticsProvider*> All();

  GameMetricsProvider& gameMetrics_;
  SocialAnalyticsProvider& social_;
  AttributionAnalyticsProvider& attribution_;
  zentaro::game::analytics::MobileAnalyticsProvider& mobile_;
  EditorAnalyticsProvider& editor_;
  const AnalyticsSettings& settings_;
};

// Lets a development scene swap the analytics settings.
class SettingsHack final : public engine::Component {
 public:
  std::optional<AnalyticsSettings> analyticsSettings;
};

class DIAnalyticsControllerInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;

  AnalyticsSettings analyticsSettings;
  zentaro::analytics::settings::AttributionSettings attributionSettings;
  engine::WeakRef<AttributionCallbackReceiver> attributionCallbackReceiver;
  // The resource currencies the game declares to the game-analytics service.
  std::vector<std::string> resourceCurrencies;

 private:
  // The desktop's services: the event logs under the data folder's "analytics".
  std::unique_ptr<engine::analytics::DesktopAnalyticsSdks> sdks_;
};

class TaskInitAnalytics final : public Task {
 public:
  ~TaskInitAnalytics() override;
  void Inject(engine::Injector& injector) override;

 protected:
  void DoStart() override;

 private:
  void OnApplicationPause(bool paused);
  IAnalyticsProvider* provider_ = nullptr;
  int pauseListener_ = 0;
};

class TaskTrackAppLaunch final : public Task {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  void DoStart() override;

 private:
  IAnalyticsProvider* provider_ = nullptr;
  data::IGameStaticModel* staticModel_ = nullptr;
  networking::UserController* userController_ = nullptr;
  networking::UserModel* user_ = nullptr;
  AttributionAnalyticsProvider* attribution_ = nullptr;
  const AnalyticsSettings* settings_ = nullptr;
};

// "DIAnalyticsControllerInstaller", "AttributionCallbackReceiver", "SettingsHack" and the two tasks.
void RegisterAnalyticsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core::analytics
