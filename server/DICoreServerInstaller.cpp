/*
 * Fills the container with what a server call needs, from the settings up to the creators of the
 * single calls. Most bindings are methods that look up their dependencies through the injector
 * when they run, so a binding may name a type that is bound further down, as the call engine does
 * with the signer. CallServices is where the parts meet: it collects the engine, the bus, the
 * clock, the settings and the functions that write replies into the shared records. The calls'
 * creators are bound last.
 */
#include "server/DICoreServerInstaller.h"

#include "game/models/VexmoorGameDynamicModel.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/assertions/IAssertionSystem.h"
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/json/JsonSystem.h"
#include "server/analytics/WebCallJsonEngineEventsHandler.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/ChestCalls.h"
#include "server/calls/catalogue/ClanCalls.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/calls/catalogue/TemplateCalls.h"
#include "server/economy/InGame.h"
#include "server/net/HttpClientPoller.h"
#include "server/net/WebCallDefaultScheduler.h"
#include "server/net/WebCallJsonEngine.h"
#include "server/security/CallSecuritySigner.h"
#include "server/settings/CoreServerSettings.h"
#include "server/settings/ServerAddress.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserModel.h"

namespace zentaro::core::networking {
namespace {

// Replies fill the record in place through the JSON system; the reader's reason is logged.
template <class Record>
SharedRecordPopulate FillInPlace(json::IJsonSystem* jsonSystem, Record* record, const char* member) {
  // An empty function stands for "no such record here", so a scene without the model or the JSON
  // system still gets its CallServices.
  if (!jsonSystem || !record) return nullptr;
  // The function keeps bare pointers, so the JSON system, the record and the member name must
  // outlive every copy of it. The names passed below are literals, which last for the whole run.
  return [jsonSystem, record, member](const std::string& text) {
    // The reader writes into the existing object, so whoever holds a pointer to the record sees
    // the new values without fetching it again.
    const json::JsonResult result = jsonSystem->PopulateObject(text, *record);
    if (!result)
      engine::Log::Error(std::string("#networking# The reply's ") + member + " doesn't fit: " + result.error);
    return result.ok;
  };
}

}  // namespace

// The order matters at two places: the address override comes before the settings are bound, and
// the poller is bound before the engine.
void DICoreServerInstaller::InstallBindings(engine::DiContainer& container) {
  settings_.ClearDecryptedData();
  // The app's choice of server (the embedded one, or --server) wins over the file's.
  if (const auto* address = container.TryResolve<ServerAddress>()) address->ApplyTo(settings_);
  // The container gets a pointer to the caller's object, not one of its own. The settings must
  // therefore live as long as the container, and the address applied above is what the calls see.
  container.Bind<CoreServerSettings>().FromInstance(&settings_);
  container.Bind<ServerTimeController>().FromMethod([](engine::Injector& injector) {
    return std::make_unique<ServerTimeController>(injector.Resolve<IMessageBusGlobalSubscriber>());
  });
  // Bound before the call engine, so a reply polled in a frame is handled in that frame.
  container.Bind<HttpClientPoller>().FromMethod([](engine::Injector& injector) -> std::unique_ptr<HttpClientPoller> {
    auto* http = injector.Resolve<engine::http::IHttpClient>();
    // Without an HTTP client the method yields null instead of a poller with nothing to poll.
    if (!http) return nullptr;
    return std::make_unique<HttpClientPoller>(*http);
  });
  container.Bind<IWebCallScheduler>().To<WebCallDefaultScheduler>();
  // One object answers to all three types, so code that asks for the connection status looks at
  // the same engine that sends the calls. Separate bindings would make separate engines.
  container.Bind<IWebCallEngine, WebCallJsonEngine, IServerConnectionStatus>().FromMethod([](engine::Injector& injector) {
    return std::make_unique<WebCallJsonEngine>(
        *injector.Resolve<IWebCallScheduler>(), *injector.Resolve<ISecuritySigner>(),
        *injector.Resolve<CoreServerSettings>(), *injector.Resolve<IMessageBusGlobalSubscriber>(),
        *injector.Resolve<engine::http::IHttpClient>(), injector.TryResolve<engine::IClock>());
  });
  // Bound under the interface and the class together, and made without being asked for: it works
  // by listening on the bus, so no other object here has to request it.
  container.Bind<IWebCallEngineEventsHandler, WebCallJsonEngineEventsHandler>()
      .FromMethod([](engine::Injector& injector) {
        return std::make_unique<WebCallJsonEngineEventsHandler>(*injector.Resolve<IMessageBusGlobalSubscriber>(),
                                                                *injector.Resolve<analytics::IAnalyticsProvider>(),
                                                                *injector.Resolve<IAssertionSystem>());
      })
      .NonLazy();
  container.Bind<ISecuritySigner>().FromMethod([](engine::Injector& injector) {
    return std::make_unique<CallSecuritySigner>(*injector.Resolve<CoreServerSettings>());
  });
  container.Bind<CallFactory>().To<CallFactory>().NonLazy();
  // Parts fetched with TryResolve are optional and may stay null or fall back on a default; those
  // fetched with Resolve are expected to be bound.
  container.Bind<CallServices>().FromMethod([](engine::Injector& injector) {
    auto services = std::make_unique<CallServices>();
    services->engine = injector.Resolve<IWebCallEngine>();
    services->bus = injector.Resolve<IMessageBusGlobalSubscriber>();
    services->analytics = injector.Resolve<analytics::IAnalyticsProvider>();
    services->serverTime = injector.Resolve<ServerTimeController>();
    services->serverSettings = injector.Resolve<CoreServerSettings>();
    // Without the game's settings asset, its default version.
    const auto* gameSettings = injector.TryResolve<GameSettings>();
    services->appVersion = gameSettings ? gameSettings->APP_VERSION : GameSettings{}.APP_VERSION;
    services->listener = injector.TryResolve<IServerCallEventsListener>();
    auto* jsonSystem = injector.TryResolve<json::IJsonSystem>();
    // The three records filled from models are independent: a missing model leaves just its own
    // function empty.
    services->records.player = FillInPlace(jsonSystem, injector.TryResolve<UserModel>(), "player");
    services->records.dynamicData =
        FillInPlace(jsonSystem, injector.TryResolve<vexmoor::game::models::VexmoorGameDynamicModel>(), "dynamicData");
    services->records.gameData =
        FillInPlace(jsonSystem, injector.TryResolve<vexmoor::game::models::VexmoorGameStaticModel>(), "gameData");
    // A record a later module binds by its member's name wins: a template scene's own model.
    if (const auto* own = injector.TryResolve<SharedRecordPopulate>(kDynamicDataRecord); own && *own)
      services->records.dynamicData = *own;
    // Rankings have no model to fall back on here, so without a bound function that isn't empty
    // this record keeps its initial value.
    if (const auto* rankings = injector.TryResolve<SharedRecordPopulate>(kRankingDataRecord); rankings && *rankings)
      services->records.rankingData = *rankings;
    return services;
  });
  // A call type added to the game has to join this list to get its creator from this installer.
  BindCreators<CallGameDataRefresh, CallEcho, CallUpdateNick, CallRefreshRanking, CallUserFillWarehouse, CallUserConvertResource,
               CallInGame, CallProgressSet, CallSpinLaunch, CallAddMessage, CallGetHistory, CallQuestsClaim,
               CallQuestsRefresh, CallInBoxRefresh, CallInBoxClaim, CallInBoxDelete, CallChangeAvatar, CallRefreshSales,
               CallPurchaseIncrementalSale, CallRefreshIncrementalSales, CallStartOpen, CallOpenInstantly,
               CallFinishOpen, CallFinishOpenFree, CallFinishOpenInstantly>(container);
  container.Bind<ingame::IInGameSystem, ingame::InGameSystem>().To<ingame::InGameSystem>();
}

}  // namespace zentaro::core::networking
