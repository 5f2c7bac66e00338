/*
 * Builds a self-contained dependency container for the template systems and takes a new player
 * through it. Start binds the settings, JSON system and models, runs the installers, starts the
 * container and only then reads the static data. Register needs a started context and chains two
 * server calls: the account registration, then a quest refresh whose reply leads to the warehouses
 * and buildings being set up. Tick drives the container in between and has to keep running for
 * replies to arrive. The container holds pointers into this object and the callbacks capture it,
 * so it must stay in place and outlive the calls.
 */
#include "templates/example/TemplateExampleContext.h"

#include <fstream>
#include <sstream>

#include "kernel/base/BaseGameInstallers.h"
#include "kernel/base/BaseGameTasks.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/json/JsonSystem.h"
#include "platform/log/Log.h"
#include "server/ServerComponents.h"
#include "server/calls/CallBase.h"
#include "server/calls/CallFactory.h"
#include "server/login/Login.h"
#include "server/user/UserController.h"
#include "templates/TemplatesInstallers.h"
#include "templates/domain/buildings/BuildingSystem.h"
#include "templates/domain/clans/ClanSystem.h"
#include "templates/domain/quests/QuestsSystem.h"
#include "templates/models/TemplateGameModels.h"
#include "templates/services/SeasonWarehousesLoader.h"

namespace zentaro::templates {

using models::TemplateGameDynamicModel;
using models::TemplateGameStaticModel;

TemplateExampleContext::TemplateExampleContext(Options options) : options_(std::move(options)) {}

// A context that was never started has nothing to dispose. Disposal comes first, while the
// installers, settings and options are all still there.
TemplateExampleContext::~TemplateExampleContext() {
  if (started_) container_.Dispose();
}

// Call it once per context, since each call would add the bindings and installers again. The model
// types are registered first, before any JSON is read.
bool TemplateExampleContext::Start(std::string& error) {
  models::RegisterTemplateModelTypes();
  engine::DiContainer& c = container_;
  // Optional here, but the static model's factory below returns null when no preferences can be
  // resolved, and Start then fails.
  if (options_.preferences) c.Bind<engine::IPreferences>().FromInstance(options_.preferences);
  // The container gets the address of a member, as it does for settings_ below. Both members are
  // declared before container_, so they are destroyed after it.
  c.Bind<core::networking::ServerAddress>().FromInstance(&options_.server);
  if (options_.analytics) c.Bind<core::analytics::IAnalyticsProvider>().FromInstance(options_.analytics);
  c.Bind<core::GameSettings>().FromInstance(&settings_);
  // The clan members of replies are made by the clan system's converter.
  c.Bind<core::json::IJsonSystem>().FromMethod([](engine::Injector& injector) {
    std::vector<std::shared_ptr<core::json::ICreationConverter>> converters;
    // The converter is optional. It is wrapped in a shared pointer without an owner, so the JSON
    // system's end doesn't delete it.
    if (auto* members = injector.TryResolve<frameworks::clans::ClanMemberJsonCreationConverter>())
      converters.emplace_back(std::shared_ptr<core::json::ICreationConverter>(), members);  // the container owns it
    return std::make_unique<core::json::JsonSystem>(std::move(converters));
  });
  // Bound under the interface and the concrete type: Start needs the concrete one for Load, while
  // DropForeignRecords asks for the interface. The dynamic model below is bound the same way.
  c.Bind<core::data::IGameStaticModel, TemplateGameStaticModel>().FromMethod(
      [](engine::Injector& injector) -> std::unique_ptr<TemplateGameStaticModel> {
        auto* json = injector.Resolve<core::json::IJsonSystem>();
        auto* preferences = injector.Resolve<engine::IPreferences>();
        if (!json || !preferences) return nullptr;
        return std::make_unique<TemplateGameStaticModel>(*json, *preferences, nullptr);
      });
  c.Bind<core::data::IGameDynamicModel, TemplateGameDynamicModel>().FromMethod(
      [](engine::Injector& injector) -> std::unique_ptr<TemplateGameDynamicModel> {
        auto* json = injector.Resolve<core::json::IJsonSystem>();
        if (!json) return nullptr;
        return std::make_unique<TemplateGameDynamicModel>(*json);
      });
  // Replies fill this model rather than the bureau's.
  c.Bind<core::networking::SharedRecordPopulate>()
      .FromMethod([](engine::Injector& injector) -> std::unique_ptr<core::networking::SharedRecordPopulate> {
        // The model is captured as a plain pointer, so the populate record must not be used after
        // the model is gone. The id on the binding marks this record as the one for dynamic data.
        auto* model = injector.Resolve<TemplateGameDynamicModel>();
        if (!model) return nullptr;
        return std::make_unique<core::networking::SharedRecordPopulate>(
            [model](const std::string& text) { return model->Populate(text); });
      })
      .WithId(core::networking::kDynamicDataRecord);

  installers_.push_back(std::make_unique<core::DIMessageBusInstaller>());
  installers_.push_back(std::make_unique<core::DIWarehousesInstaller>());
  installers_.push_back(std::make_unique<core::DICharacterInstaller>());
  installers_.push_back(std::make_unique<core::DIItemInstaller>());
  installers_.push_back(std::make_unique<core::DIInventoryServiceInstaller>());
  installers_.push_back(std::make_unique<core::DIItemServiceInstaller>());
  installers_.push_back(std::make_unique<core::DIBuildingInstaller>());
  installers_.push_back(std::make_unique<core::DIBuildingServiceInstaller>());
  installers_.push_back(std::make_unique<core::DIChestInstaller>());
  installers_.push_back(std::make_unique<core::DIFriendSystemInstaller>());
  installers_.push_back(std::make_unique<core::game::base::events::DIBuildingsEventsDispatcher>());
  installers_.push_back(std::make_unique<frameworks::combatlog::DiCombatLogInstaller>());
  installers_.push_back(std::make_unique<core::DIPlayerInstaller>());
  // Before the server connection: it makes the JSON system, which takes the member converter.
  installers_.push_back(std::make_unique<frameworks::clans::DiClanSystemInstaller>());
  installers_.push_back(std::make_unique<core::networking::CoreServerInstaller>());
  installers_.push_back(std::make_unique<core::networking::DIUserControllerInstaller>());
  installers_.push_back(std::make_unique<core::game::base::DIQuestsSystemInstaller>());
  installers_.push_back(std::make_unique<core::game::base::DISeasonsInstaller>());
  installers_.push_back(std::make_unique<core::game::base::DIInboxSystemInstaller>());
  installers_.push_back(std::make_unique<ranking::DIRankingInstaller>());
  installers_.push_back(std::make_unique<game::DIRankingInstaller>());
  // Installs in the order of the list above, so moving an entry there changes the order here. The
  // container starts only after the last one.
  for (const auto& installer : installers_) c.Install(*installer);
  c.Start();
  // Set before the data is read, so the destructor disposes the container even when Start returns
  // false below.
  started_ = true;

  const std::filesystem::path path = options_.dataFolder / "gamedata" / "templates.json";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto* staticModel = c.Resolve<TemplateGameStaticModel>();
  // The stream is first checked here: a file that couldn't be opened leaves it failed and the text
  // empty. One message covers a missing file, an unresolved model and text that doesn't load.
  if (!in || !staticModel || !staticModel->Load(text.str())) {
    error = "the template data " + path.string() + " can't be read";
    return false;
  }
  engine::Injector injector(c, typeid(TemplateExampleContext));
  core::game::base::SeasonWarehousesLoader(injector).Load();
  return true;
}

// Keeps the quests and quest groups whose template_id the static model lists and removes the
// others. Needs the static data loaded, as an empty list would match nothing and every record
// found would go. Does nothing when either model is missing.
void TemplateExampleContext::DropForeignRecords() {
  auto* dynamicModel = container_.Resolve<core::data::IGameDynamicModel>();
  auto* staticModel = container_.Resolve<core::data::IGameStaticModel>();
  if (!dynamicModel || !staticModel) return;
  const std::vector<std::string> templates = staticModel->Quests();
  for (const std::string& id : dynamicModel->Quests()) {
    const auto* record = dynamicModel->GetQuest(id);
    if (record && std::find(templates.begin(), templates.end(), record->template_id) == templates.end())
      dynamicModel->RemoveQuest(id);
  }
  const std::vector<std::string> groups = staticModel->QuestGroups();
  for (const std::string& id : dynamicModel->QuestsGroups()) {
    const auto* record = dynamicModel->GetQuestGroup(id);
    // A group id without a record is removed as well, whereas a quest id without one is left alone
    // above.
    if (!record || std::find(groups.begin(), groups.end(), record->template_id) == groups.end())
      dynamicModel->RemoveQuestsGroup(id);
  }
}

// Reports false at once when a needed system can't be resolved; otherwise the outcome comes
// through the callbacks. An empty done is allowed.
void TemplateExampleContext::Register(std::function<void(bool ok)> done) {
  auto* account = container_.Resolve<core::networking::ICallUserController>();
  auto* quests = container_.Resolve<core::game::base::QuestsSystem>();
  if (!account || !quests) {
    if (done) done(false);
    return;
  }
  // Accepts any arguments, so the same callback can serve as the failure handler of both calls. It
  // holds its own copy of done, because Register has usually returned by the time a reply comes.
  auto failed = [done](auto&&...) {
    if (done) done(false);
  };
  account->Register(
      [this, done, quests, failed] {
        // Has to run before Initialize, so that the quest system starts on records that have a
        // template here.
        DropForeignRecords();
        // The template's own records (the player's character, quests, inbox) come with its
        // first template reply; from then on the quests follow every reply.
        quests->Initialize();
        quests->Refresh(
            [this, done](core::networking::CallBase&) {
              engine::Injector injector(container_, typeid(TemplateExampleContext));
              // Waits for the refresh reply, as the player's records aren't there before it. The
              // buildings are set up after the fill, even if it failed, and done hears the result
              // of the fill alone.
              const bool filled = core::WarehousesFiller(injector).Fill();
              if (auto* buildings = container_.Resolve<core::BuildingSystem>()) buildings->Init();
              if (done) done(filled);
            },
            failed);
      },
      failed, core::networking::GeoIpResult{});
}

void TemplateExampleContext::Tick(float deltaTime) { container_.Tick(deltaTime); }

}  // namespace zentaro::templates
