/*
 * Spreads analytics calls over five providers, binds them in the container and drives them from
 * two start-up tasks. The provider factories yield null when a required part is absent, so the
 * controller is built only when all of its providers are there. One settings object is shared by
 * the controller and the providers that test the on/off switch. The first task initialises the
 * providers and listens for the app's return from a pause; the second hands them a hashed player
 * id. Both tasks tolerate a missing provider.
 */
#include "services/analytics/AnalyticsController.h"

#include "kernel/KernelComponents.h"
#include "kernel/data/static/GameStaticModel.h"
#include "platform/engine/ApplicationPause.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "server/user/UserController.h"
#include "server/user/UserModel.h"

namespace zentaro::core::analytics {

// ---- the controller ----

std::vector<IAnalyticsProvider*> AnalyticsController::All() {
  // A provider added to the class has to be listed here to receive the set-up calls. SendEvent
  // doesn't use this list: it names its targets itself and would need its own line.
  return {&gameMetrics_, &social_, &attribution_, &mobile_, &editor_};
}

void AnalyticsController::Initialize() {
  for (IAnalyticsProvider* provider : All()) provider->Initialize();
}

void AnalyticsController::SetUserId(const std::string& userId) {
  for (IAnalyticsProvider* provider : All()) provider->SetUserId(userId);
}

void AnalyticsController::SetCurrencyCode(const std::string& currencyCode) {
  for (IAnalyticsProvider* provider : All()) provider->SetCurrencyCode(currencyCode);
}

void AnalyticsController::Resume() {
  for (IAnalyticsProvider* provider : All()) provider->Resume();
}

// The answer tells whether the services asked took the event, not whether it was delivered.
// Switched-off analytics count as success, the game-analytics answer is dropped, and the editor
// provider is not asked.
bool AnalyticsController::SendEvent(const IEvent& e) {
  if (!settings_.areAnalyticsEnabled()) return true;
  gameMetrics_.SendEvent(e);
  const bool mobile = mobile_.SendEvent(e);
  // A design event ends here with the mobile answer alone, since the social and attribution
  // providers both answer false to it and would spoil the result.
  if (dynamic_cast<const DesignEvent*>(&e)) return mobile;
  // Both are always asked, whatever the other answered.
  const bool social = social_.SendEvent(e);
  const bool attribution = attribution_.SendEvent(e);
  // One refusal makes the whole answer false, even when other services have logged the event. For
  // a tutorial completion, mobile and social may both answer true, but attribution answers false,
  // so the result is false.
  return mobile && social && attribution;
}

// ---- the installer ----

void DIAnalyticsControllerInstaller::InstallBindings(engine::DiContainer& container) {
  namespace sdk = engine::analytics;
  // Created once and kept, so a repeated install reuses the same services. The bindings below hand
  // out bare pointers into this object and into the installer's own settings, so the installer has
  // to outlive whatever uses them.
  if (!sdks_) sdks_ = std::make_unique<sdk::DesktopAnalyticsSdks>(engine::DataFolder() / "analytics");
  // The names go in as the scene gives them; GameMetricsProvider strips them to letters in its
  // Initialize.
  sdks_->gameMetrics.Settings().resourceCurrencies = resourceCurrencies;
  container.Bind<sdk::IGameMetricsSdk>().FromInstance(static_cast<sdk::IGameMetricsSdk*>(&sdks_->gameMetrics));
  container.Bind<sdk::IMobileAnalyticsSdk>().FromInstance(static_cast<sdk::IMobileAnalyticsSdk*>(&sdks_->mobile));
  container.Bind<sdk::ISocialSdk>().FromInstance(static_cast<sdk::ISocialSdk*>(&sdks_->social));
  container.Bind<sdk::IAttributionSdk>().FromInstance(static_cast<sdk::IAttributionSdk*>(&sdks_->attribution));

  // AnalyticsSettings is bound only at the end of this method, so this factory and the others that
  // resolve it must not run before the method has finished.
  container.Bind<GameMetricsProvider>().FromMethod([](engine::Injector& in) -> std::unique_ptr<GameMetricsProvider> {
    auto* metrics = in.Resolve<sdk::IGameMetricsSdk>();
    auto* settings = in.Resolve<AnalyticsSettings>();
    if (!metrics || !settings) return nullptr;
    return std::make_unique<GameMetricsProvider>(*metrics, *settings);
  });
  container.Bind<SocialAnalyticsProvider>().FromMethod(
      [](engine::Injector& in) -> std::unique_ptr<SocialAnalyticsProvider> {
        auto* social = in.Resolve<sdk::ISocialSdk>();
        auto* settings = in.Resolve<AnalyticsSettings>();
        if (!social || !settings) return nullptr;
        return std::make_unique<SocialAnalyticsProvider>(*social, *settings);
      });
  container.Bind<AttributionAnalyticsProvider>().FromMethod(
      [](engine::Injector& in) -> std::unique_ptr<AttributionAnalyticsProvider> {
        auto* attributionSettings = in.Resolve<zentaro::analytics::settings::AttributionSettings>();
        auto* settings = in.Resolve<AnalyticsSettings>();
        auto* attribution = in.Resolve<sdk::IAttributionSdk>();
        if (!attributionSettings || !settings || !attribution) return nullptr;
        // The receiver is the one optional part: it is bound only when the scene's weak reference
        // still leads to one, and otherwise null is passed on.
        return std::make_unique<AttributionAnalyticsProvider>(
            *attributionSettings, in.TryResolve<AttributionCallbackReceiver>(), *settings, *attribution);
      });

  container.Bind<zentaro::analytics::settings::AttributionSettings>().FromInstance(&attributionSettings);
  if (AttributionCallbackReceiver* receiver = attributionCallbackReceiver.Get())
    container.Bind<AttributionCallbackReceiver>().FromInstance(receiver);

  container.Bind<zentaro::game::analytics::MobileAnalyticsProvider>().FromMethod(
      [](engine::Injector& in) -> std::unique_ptr<zentaro::game::analytics::MobileAnalyticsProvider> {
        auto* mobile = in.Resolve<sdk::IMobileAnalyticsSdk>();
        if (!mobile) return nullptr;
        return std::make_unique<zentaro::game::analytics::MobileAnalyticsProvider>(*mobile);
      });
  container.Bind<EditorAnalyticsProvider>().FromMethod(
      [](engine::Injector&) { return std::make_unique<EditorAnalyticsProvider>(); });

  // One factory serves both the interface and the concrete type, so code that knows only
  // IAnalyticsProvider is given the controller. The controller stores references, which can't be
  // null, hence the check of each part before it is built.
  container.Bind<IAnalyticsProvider, AnalyticsController>().FromMethod(
      [](engine::Injector& in) -> std::unique_ptr<AnalyticsController> {
        auto* gameMetrics = in.Resolve<GameMetricsProvider>();
        auto* social = in.Resolve<SocialAnalyticsProvider>();
        auto* attribution = in.Resolve<AttributionAnalyticsProvider>();
        auto* mobile = in.Resolve<zentaro::game::analytics::MobileAnalyticsProvider>();
        auto* editor = in.Resolve<EditorAnalyticsProvider>();
        auto* settings = in.Resolve<AnalyticsSettings>();
        if (!gameMetrics || !social || !attribution || !mobile || !editor || !settings) return nullptr;
        return std::make_unique<AnalyticsController>(*gameMetrics, *social, *attribution, *mobile, *editor, *settings);
      });

  // A development scene may hold its own settings.
  AnalyticsSettings* chosen = &analyticsSettings;
  // Only a development build looks for the override, and a SettingsHack counts only if it holds
  // settings of its own. Those replace the installer's analytics settings as a whole, with no
  // merging of fields, and the binding points into the component, which must stay alive.
  if (analyticsSettings.developmentBuild && HasGameObject())
    if (auto* hack = GetSceneManager().FindObjectOfType<SettingsHack>(); hack && hack->analyticsSettings)
      chosen = &*hack->analyticsSettings;
  container.Bind<AnalyticsSettings>().FromInstance(chosen);
}

// ---- start-up tasks ----

TaskInitAnalytics::~TaskInitAnalytics() {
  // The listener captures this task, so it has to be removed before the task is gone.
  if (pauseListener_) engine::ApplicationPause::Default().Unsubscribe(pauseListener_);
}

void TaskInitAnalytics::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  provider_ = injector.TryResolve<IAnalyticsProvider>();
  // Zero means that no listener is held. Without the test a second injection would subscribe
  // again, resume the providers twice and lose the first listener's number, which the destructor
  // needs.
  if (!pauseListener_)
    pauseListener_ = engine::ApplicationPause::Default().Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

// The task completes even without a provider, so missing analytics don't leave it unfinished.
void TaskInitAnalytics::DoStart() {
  dontRunAgain = true;
  if (provider_) provider_->Initialize();
  Complete();
}

// The listener exists from injection on, so a return from pause can come before DoStart has
// initialised anything; the social provider tests for that itself.
void TaskInitAnalytics::OnApplicationPause(bool paused) {
  if (!paused && provider_) provider_->Resume();
}

// Any of these may come back null, so DoStart tests each pointer before using it.
void TaskTrackAppLaunch::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  provider_ = injector.TryResolve<IAnalyticsProvider>();
  staticModel_ = injector.TryResolve<data::IGameStaticModel>();
  userController_ = injector.TryResolve<networking::UserController>();
  user_ = injector.TryResolve<networking::UserModel>();
  attribution_ = injector.TryResolve<AttributionAnalyticsProvider>();
  settings_ = injector.TryResolve<AnalyticsSettings>();
}

void TaskTrackAppLaunch::DoStart() {
  // The local user id is the player's login key: the services get a salted hash of it.
  if (provider_ && staticModel_)
    provider_->SetUserId(AnalyticsUserId(staticModel_->LocalUserId(), settings_ ? settings_->userIdSalt : ""));
  // The flag starts as false and is filled from the server's reply, so this block runs only if the
  // user record was filled before the task started.
  if (attribution_ && staticModel_ && user_ && user_->isfirstSessionOfDay) {
    std::map<std::string, std::string> amounts;
    for (const std::string& resource : staticModel_->Resources())
      amounts[resource] = std::to_string(userController_ ? userController_->GetResourceAmount(resource) : 0);
    // The attribution service takes no design events: this one reaches no service.
    attribution_->SendEvent(DesignEvent("SESSION", std::move(amounts), {}, 0.0f));
  }
  Complete();
}

void RegisterAnalyticsComponents(engine::ComponentRegistry& registry) {
  // A missing key keeps the value the settings already hold, because json.value falls back to its
  // second argument; a value of the wrong type throws. The developmentBuild flag is not read here.
  const auto readSettings = [](const nlohmann::json& json, AnalyticsSettings& settings) {
    settings._analyticsInDevelopmentEnabled =
        json.value("_analyticsInDevelopmentEnabled", settings._analyticsInDevelopmentEnabled);
    settings.userIdSalt = json.value("userIdSalt", settings.userIdSalt);
  };
  // The helper is captured by copy because it is a local of this function, while the registered
  // reader can run after the function has returned.
  registry.Register<DIAnalyticsControllerInstaller>(
      "DIAnalyticsControllerInstaller", [readSettings](DIAnalyticsControllerInstaller& installer, const engine::FieldReader& f) {
        if (f.Has("analyticsSettings")) readSettings(f.Fields().at("analyticsSettings"), installer.analyticsSettings);
        if (f.Has("attributionSettings")) {
          const nlohmann::json& json = f.Fields().at("attributionSettings");
          auto& settings = installer.attributionSettings;
          settings.AndroidId = json.value("AndroidId", settings.AndroidId);
          settings.AppKey = json.value("AppKey", settings.AppKey);
          settings.AppleId = json.value("AppleId", settings.AppleId);
        }
        installer.attributionCallbackReceiver = f.Ref<AttributionCallbackReceiver>("attributionCallbackReceiver");
        f.Read("resourceCurrencies", installer.resourceCurrencies);
      });
  registry.Register<AttributionCallbackReceiver>("AttributionCallbackReceiver");
  registry.Register<SettingsHack>("SettingsHack", [readSettings](SettingsHack& hack, const engine::FieldReader& f) {
    if (!f.Has("analyticsSettings")) return;
    // Giving the optional a value marks the override as present. Without the "analyticsSettings"
    // field it stays empty, and InstallBindings keeps the installer's settings.
    hack.analyticsSettings.emplace();
    readSettings(f.Fields().at("analyticsSettings"), *hack.analyticsSettings);
  });
  RegisterTask<TaskInitAnalytics>(registry, "TaskInitAnalytics");
  RegisterTask<TaskTrackAppLaunch>(registry, "TaskTrackAppLaunch");
}

}  // namespace zentaro::core::analytics
