/*
 * Builds a container with the template systems for one test and drives it in place of the server.
 * The constructor lends the container the rig's own preferences, bus, analytics log and user,
 * binds the models and calls, runs the installers and only then starts it. A test loads static
 * sections first and dynamic records next, then runs a system; the calls it sends stay in the
 * capturing engine until Answer or Fail ends them. A reply is read into the same user and dynamic
 * model that the systems use.
 */
#include "tests/templates/TemplatesTestKit.h"

#include <gtest/gtest.h>

#include "kernel/base/BaseGameInstallers.h"
#include "kernel/json/JsonSystem.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/ChestCalls.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/calls/catalogue/TemplateCalls.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserController.h"
#include "templates/TemplatesInstallers.h"
#include "templates/domain/clans/ClanSystem.h"

namespace vexmoor_testing::templates {

using namespace zentaro;
using namespace zentaro::core;
using zentaro::templates::models::TemplateGameDynamicModel;
using zentaro::templates::models::TemplateGameStaticModel;

// Sorts each event by its real type and keeps a copy, so a test can read it after the sender is
// gone. An event of another kind is dropped, yet still reported as sent.
bool AnalyticsLog::SendEvent(const analytics::IEvent& e) {
  if (const auto* d = dynamic_cast<const analytics::DesignEvent*>(&e)) designs.push_back(*d);
  if (const auto* x = dynamic_cast<const analytics::ErrorEvent*>(&e)) errors.push_back(*x);
  if (const auto* r = dynamic_cast<const analytics::ResourceEvent*>(&e)) resources.push_back(*r);
  return true;
}

// Tests call this after their set-up steps, so that index 0 is the first record of the operation
// under test.
void AnalyticsLog::Clear() {
  designs.clear();
  errors.clear();
  resources.clear();
}

TemplateRig::TemplateRig() {
  zentaro::templates::models::RegisterTemplateModelTypes();
  // FromInstance lends members of the rig. They are declared before the container, so they are
  // destroyed after it.
  container.Bind<engine::IPreferences>().FromInstance(&prefs);
  container.Bind<json::IJsonSystem>().FromMethod([](engine::Injector& injector) {
    std::vector<std::shared_ptr<json::ICreationConverter>> converters;
    // The clan converter is optional: without a binding the JSON system gets an empty list. The
    // shared_ptr below is made from an empty owner plus a raw pointer, so it never deletes the
    // converter.
    if (auto* members = injector.TryResolve<frameworks::clans::ClanMemberJsonCreationConverter>())
      converters.emplace_back(std::shared_ptr<json::ICreationConverter>(), members);  // owned by the container
    return std::make_unique<json::JsonSystem>(std::move(converters));
  });
  container.Bind<IMessageBusGlobalSubscriber>().FromInstance(&bus);
  container.Bind<analytics::IAnalyticsProvider>().FromInstance(&analytics);
  container.Bind<GameSettings>().FromInstance(&settings);
  container.Bind<data::IGameStaticModel, TemplateGameStaticModel>().FromMethod([](engine::Injector& injector) {
    return std::make_unique<TemplateGameStaticModel>(*injector.Resolve<json::IJsonSystem>(),
                                                     *injector.Resolve<engine::IPreferences>(), nullptr);
  });
  container.Bind<data::IGameDynamicModel, TemplateGameDynamicModel>().FromMethod([](engine::Injector& injector) {
    return std::make_unique<TemplateGameDynamicModel>(*injector.Resolve<json::IJsonSystem>());
  });
  DIWarehousesInstaller warehouses;
  DICharacterInstaller characters;
  container.Install(warehouses);
  container.Install(characters);
  container.Bind<networking::UserModel>().FromInstance(&user);
  networking::DIUserControllerInstaller userController;
  container.Install(userController);
  // The clock reads the rig's now on each call, so a test moves the server's time by changing that
  // field: after now += 61 the systems see 61 seconds gone.
  container.Bind<networking::ServerTimeController>().FromMethod([this](engine::Injector&) {
    return std::make_unique<networking::ServerTimeController>([this] { return now; }, [] { return 0; });
  });
  container.Bind<networking::CallFactory>().To<networking::CallFactory>().NonLazy();
  container.Bind<networking::CallServices>().FromMethod([this](engine::Injector& injector) {
    auto services = std::make_unique<networking::CallServices>();
    // The capturing engine stands where the real one would, so a call that is sent is kept and not
    // posted.
    services->engine = &calls;
    services->bus = &bus;
    services->analytics = &analytics;
    services->serverTime = injector.Resolve<networking::ServerTimeController>();
    auto* jsonSystem = injector.Resolve<json::IJsonSystem>();
    // A reply fills the user object that is already bound instead of making a new one, so pointers
    // to it stay valid.
    services->records.player = [this, jsonSystem](const std::string& text) {
      return static_cast<bool>(jsonSystem->PopulateObject(text, user));
    };
    auto* model = injector.Resolve<TemplateGameDynamicModel>();
    services->records.dynamicData = [model](const std::string& text) { return model->Populate(text); };
    // The ranking record is handed on only if something bound it; otherwise its slot stays as it
    // was made.
    if (auto* rankings = injector.TryResolve<networking::SharedRecordPopulate>(networking::kRankingDataRecord))
      services->records.rankingData = *rankings;
    return services;
  });
  networking::BindCreators<networking::CallQuestsClaim, networking::CallQuestsRefresh, networking::CallInBoxRefresh,
                           networking::CallInBoxClaim, networking::CallInBoxDelete, networking::CallRefreshRanking,
                           networking::CallStartOpen, networking::CallOpenInstantly, networking::CallFinishOpen,
                           networking::CallFinishOpenFree, networking::CallFinishOpenInstantly,
                           networking::CallUserConvertResource>(container);
  // These installers are locals and are gone when the constructor returns. buildingsInstaller is a
  // member because the container goes on using the building rules held inside it.
  core::game::base::DIQuestsSystemInstaller quests;
  core::game::base::DISeasonsInstaller seasons;
  core::game::base::DIInboxSystemInstaller inbox;
  zentaro::game::DIRankingInstaller ranking;
  frameworks::clans::DiClanSystemInstaller clans;
  DIItemInstaller items;
  DIChestInstaller chests;
  DIFriendSystemInstaller friends;
  DIBuildingServiceInstaller buildingCalls;
  DIInventoryServiceInstaller inventories;
  DIItemServiceInstaller itemCalls;
  core::game::base::events::DIBuildingsEventsDispatcher dispatcher;
  frameworks::combatlog::DiCombatLogInstaller combatLog;
  for (engine::IInstaller* installer :
       std::initializer_list<engine::IInstaller*>{&quests, &seasons, &inbox, &ranking, &clans, &items, &buildingsInstaller,
                                                  &chests, &friends, &buildingCalls, &inventories, &itemCalls,
                                                  &dispatcher, &combatLog})
    container.Install(*installer);
  // Start comes after the last binding, and the two model pointers are fetched from the started
  // container, which owns the models.
  container.Start();
  staticModel = container.Resolve<TemplateGameStaticModel>();
  dynamicModel = container.Resolve<TemplateGameDynamicModel>();
}

TemplateRig::~TemplateRig() { container.Dispose(); }

// Wraps the sections under gameData, so a test passes the sections alone. A text that can't be
// loaded fails the test but doesn't stop it.
void TemplateRig::LoadStatic(const Json& sections) {
  EXPECT_TRUE(staticModel->Load(Json{{"gameData", sections}}.dump()));
}

// Nothing is wrapped here, unlike in LoadStatic: the object goes to the model as it is.
void TemplateRig::LoadDynamic(const Json& dynamicData) { EXPECT_TRUE(dynamicModel->Populate(dynamicData.dump())); }

void TemplateRig::Answer(const Json& reply) { calls.Answer(reply, true); }

// Ends the call with an empty reply, so no record changes; only the code reaches the caller.
void TemplateRig::Fail(int errorCode) { calls.Answer(Json::object(), false, errorCode); }

// Gives the open calls in the order they were sent. The list is a snapshot that shares ownership,
// so a call in it can still be read after its answer. Its indexes differ from those of
// ParametersOf, which also counts the ended calls.
std::vector<std::shared_ptr<networking::CallBase>> TemplateRig::Pending() const {
  std::vector<std::shared_ptr<networking::CallBase>> pending;
  for (const auto& call : calls.calls)
    if (!call->IsTerminated()) pending.push_back(call);
  return pending;
}

}  // namespace vexmoor_testing::templates
