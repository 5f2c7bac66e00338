/*
 * Sets up the server side of a scene. CoreServerInstaller loads the settings, supplies defaults
 * for services that nobody has bound yet, and then installs the call stack followed by the account
 * side. The account side binds the sign-in, the advertising id, the geo lookup and the login
 * calls, whose creators combine the general CallServices with the LoginCallServices made here.
 * RegisterServerComponents makes the installers and the login tasks available to scene files by
 * name.
 */
#include "server/ServerComponents.h"

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/assertions/AssertionSystem.h"
#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/KernelComponents.h"
#include "kernel/json/JsonSystem.h"
#include "platform/device/Device.h"
#include "platform/prefs/Preferences.h"
#include "platform/signin/SignIn.h"
#include "server/DICoreServerInstaller.h"
#include "server/security/CallSecuritySigner.h"
#include "server/login/Authentication.h"
#include "server/login/Idfa.h"
#include "server/login/Login.h"
#include "server/login/LoginTasks.h"
#include "server/notices/PlayerNotices.h"
#include "server/user/UserController.h"
#include "server/user/UserModel.h"

namespace zentaro::core::networking {
namespace {

// Stands in until an analytics back end is installed: events go nowhere.
class NoAnalytics final : public analytics::IAnalyticsProvider {
 public:
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  // Reports success although nothing is sent, so a caller that checks the result doesn't take the
  // absent back end for a failure.
  bool SendEvent(const analytics::IEvent&) override { return true; }
};

}  // namespace

// The settings must be loaded first, since both installers at the end read them. The defaults in
// between apply only where an earlier installer has bound nothing, so a module that brings its own
// HTTP client or analytics has to be installed before this one.
void CoreServerInstaller::InstallBindings(engine::DiContainer& container) {
  // The data root is the folder above the scenes: with scenes in "data/scenes" the root is "data",
  // and the default settings file is "data/settings/server.json". A scene manager in the container
  // overrides the default location.
  std::filesystem::path root = engine::SceneManager::DefaultScenesRoot().parent_path();
  if (auto* scenes = container.TryResolve<engine::SceneManager>()) root = scenes->ScenesRoot().parent_path();
  // The settings live in this component because the call stack's installer keeps a reference to
  // them and binds their address. Loading them again by a second install would replace the object
  // behind that binding.
  settings_ = CoreServerSettings::LoadFromFile(root / settingsFile, StringCipher::Decrypt);
  // Without its file the game still starts; every call then fails for want of an address.
  if (!settings_) settings_.emplace(StringCipher::Decrypt);

  // A second binding is avoided by asking first, so a client that is already bound stays the one
  // in use.
  if (!container.TryResolve<engine::http::IHttpClient>())
    container.Bind<engine::http::IHttpClient>().To<engine::http::HttpClient>();
  // Replies fill the shared records through the one JSON system; the models' installer binds
  // it when it comes first.
  if (!container.TryResolve<json::IJsonSystem>()) container.Bind<json::IJsonSystem>().To<json::JsonSystem>();
  if (!container.TryResolve<analytics::IAnalyticsProvider>())
    container.Bind<analytics::IAnalyticsProvider>().To<NoAnalytics>();
  if (!container.TryResolve<IAssertionSystem>()) {
    container.Bind<IAssertionSystem>().FromMethod([](engine::Injector& injector) {
      // The assertion system takes default settings and reports to whichever analytics provider is
      // bound, which may be the silent one above.
      return std::make_unique<AssertionSystem>(AssertionSystemSettings{},
                                               *injector.Resolve<analytics::IAnalyticsProvider>());
    });
  }
  // The record replies fill in place must exist before the call services are made.
  container.Bind<UserModel>().To<UserModel>();
  container.Bind<LoginProgress>().To<LoginProgress>();
  container.Bind<PlayerNotices>().To<PlayerNotices>();
  // The emplace above guarantees that the optional holds a value here, even when the file couldn't
  // be loaded.
  container.Install<DICoreServerInstaller>(*settings_);
  // The account side receives plain strings and keeps its own copies, unlike the call stack, which
  // shares the settings object. The sign-in key comes from a file of its own under the same root.
  container.Install<DIUserServicesInstaller>(geoIpUrl, settings_->installSecretKey,
                                             engine::signin::ReadSignInServiceKey((root / "settings/signin.json").string()));
}

template <class T>
static void BindLoginCallCreator(engine::DiContainer& container) {
  // Each login call type gets a separate creator binding, made without waiting for a request.
  container.Bind<LoginCallCreator<T>>()
      .FromMethod([](engine::Injector& injector) -> std::unique_ptr<LoginCallCreator<T>> {
        auto* factory = injector.Resolve<CallFactory>();
        auto* services = injector.Resolve<CallServices>();
        auto* login = injector.Resolve<LoginCallServices>();
        // A login call needs all three parts, so if one is missing there is no creator at all
        // rather than one that fails when used.
        if (!factory || !services || !login) return nullptr;
        return std::make_unique<LoginCallCreator<T>>(
            *factory, *services, *login, [](const CallServices& s, const LoginCallServices& l) {
              // The choice is made at compile time because the constructors differ: registering
              // takes a third argument, the device's name and model joined by a space. A run-time
              // test wouldn't compile for the types that take two arguments.
              if constexpr (std::is_same_v<T, CallUserRegister>) {
                return std::make_shared<T>(s, l, engine::device::DeviceName() + " " + engine::device::DeviceModel());
              } else {
                return std::make_shared<T>(s, l);
              }
            });
      })
      .NonLazy();
}

void DIAuthenticationSystemInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IAuthenticationSystem>().FromMethod(
      [](engine::Injector& injector) -> std::unique_ptr<IAuthenticationSystem> {
        auto* service = injector.Resolve<engine::signin::ISignInService>();
        auto* preferences = injector.Resolve<engine::IPreferences>();
        // Both parts are required, while analytics may be null and is handed over as a pointer.
        if (!service || !preferences) return nullptr;
        return std::make_unique<AndroidAuthenticationSystem>(*service, *preferences,
                                                             injector.TryResolve<analytics::IAnalyticsProvider>());
      });
}

// The methods bound here capture copies of the strings they need instead of this installer, so
// they don't depend on it still existing when they run.
void DIUserServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IGenericDownloader>().FromMethod([](engine::Injector& injector) {
    // The client is passed as a pointer that may be null, so the downloader is made either way.
    return std::make_unique<GenericDownloader>(injector.TryResolve<engine::http::IHttpClient>());
  });
  container.Bind<ICallGeoIp>().FromMethod(
      [url = geoIpUrl_](engine::Injector& injector) -> std::unique_ptr<ICallGeoIp> {
        auto* preferences = injector.Resolve<engine::IPreferences>();
        // The geo lookup can't be built without preferences; a missing client or analytics
        // provider doesn't prevent it.
        if (!preferences) return nullptr;
        return std::make_unique<CallGeoIp>(*preferences, injector.TryResolve<engine::http::IHttpClient>(),
                                           injector.TryResolve<analytics::IAnalyticsProvider>(), url);
      });
  container.Bind<engine::signin::ISignInService>().FromMethod(
      [key = signInServiceKey_](engine::Injector&) { return std::make_unique<engine::signin::DesktopSignInService>(key); });
  container.Install<DIAuthenticationSystemInstaller>();
  container.Bind<engine::device::IAdvertisingIdClient>().To<engine::device::DesktopAdvertisingIdClient>();
  container.Bind<IIdfaProvider>().FromMethod([](engine::Injector& injector) -> std::unique_ptr<IIdfaProvider> {
    auto* client = injector.Resolve<engine::device::IAdvertisingIdClient>();
    auto* preferences = injector.Resolve<engine::IPreferences>();
    // Both are passed by reference, so neither may be null.
    if (!client || !preferences) return nullptr;
    return std::make_unique<InAppSystem>(*client, *preferences);
  });
  // Gathers what the login calls need beyond CallServices. The static model and the preferences
  // are optional and may be null in the result.
  container.Bind<LoginCallServices>().FromMethod([key = installSecretKey_](engine::Injector& injector) {
    auto login = std::make_unique<LoginCallServices>();
    login->staticModel = injector.TryResolve<vexmoor::game::models::VexmoorGameStaticModel>();
    login->downloader = injector.Resolve<IGenericDownloader>();
    login->factory = injector.Resolve<CallFactory>();
    login->user = injector.Resolve<UserModel>();
    login->preferences = injector.TryResolve<engine::IPreferences>();
    login->installSecretKey = key;
    return login;
  });
  container.Bind<ICallUserController>().FromMethod(
      [](engine::Injector& injector) -> std::unique_ptr<ICallUserController> {
        // The factory is the one part the controller can't do without; the others go in as
        // pointers that may be null, so it can be made in a scene that lacks sign-in or the
        // models.
        auto* factory = injector.Resolve<CallFactory>();
        if (!factory) return nullptr;
        return std::make_unique<CallUserController>(
            injector.TryResolve<IMessageBusGlobalSubscriber>(), injector.TryResolve<analytics::IAnalyticsProvider>(),
            *factory, injector.TryResolve<IAuthenticationSystem>(), injector.TryResolve<IIdfaProvider>(),
            injector.TryResolve<vexmoor::game::models::VexmoorGameStaticModel>(), injector.TryResolve<UserModel>());
      });
  // These three go through the helper because their constructors also take LoginCallServices; the
  // link calls below use the general creators.
  BindLoginCallCreator<CallUserLogin>(container);
  BindLoginCallCreator<CallUserRegister>(container);
  BindLoginCallCreator<CallUserUpdateToken>(container);
  BindCreators<CallCheckLink, CallUpdateLink>(container);
}

// The strings are the names that scene files use, so renaming one breaks the scenes that mention
// it. The same holds for the two field names read below.
void RegisterServerComponents(engine::ComponentRegistry& registry) {
  registry.Register<CoreServerInstaller>(
      "CoreServerInstaller", [](CoreServerInstaller& installer, const engine::FieldReader& fields) {
        fields.Read("settingsFile", installer.settingsFile);
        fields.Read("geoIpUrl", installer.geoIpUrl);
      });
  RegisterUserControllerComponents(registry);
  RegisterIdfaComponents(registry);
  registry.Register<DIAuthenticationSystemInstaller>("DIAuthenticationSystemInstaller");
  RegisterTask<TaskLoginOrRegister>(registry, "TaskLoginOrRegister");
  RegisterTask<TaskAuthenticate>(registry, "TaskAuthenticate");
  RegisterTask<TaskWaitForLogin>(registry, "TaskWaitForLogin");
}

}  // namespace zentaro::core::networking
