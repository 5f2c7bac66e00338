/*
 * Binds the template features' factories, warehouses and systems into the dependency container,
 * one installer per feature, and registers those installers under the names scene files use.
 * RegisterTemplateComponents makes the names known; an installer's InstallBindings then declares
 * what can be resolved, and objects are built later, on resolve or at start for NonLazy bindings.
 * Where a constructor needs another bound object by reference or raw pointer, a lambda or small
 * adapter resolves it first. Two installers hand the container objects they own themselves, so
 * they must live at least as long as anything resolved from them.
 */
#include "templates/TemplatesInstallers.h"

#include "kernel/base/BaseGameInstallers.h"
#include "rules/buildings/BuildingsController.h"
#include "server/calls/CallBase.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/InventoryCalls.h"
#include "server/calls/catalogue/ItemCalls.h"
#include "server/calls/catalogue/TemplateCallInstallers.h"
#include "server/user/UserController.h"
#include "templates/domain/buildings/BuildingSystem.h"
#include "templates/domain/buildings/BuildingsEventsDispatcher.h"
#include "templates/domain/chests/ChestSystem.h"
#include "templates/domain/combatlog/CombatLog.h"
#include "templates/domain/friends/FriendsSystem.h"
#include "templates/domain/items/ItemSystem.h"
#include "templates/domain/clans/ClanSystem.h"
#include "templates/domain/inbox/CoreInBoxSystem.h"
#include "templates/domain/quests/QuestsSystem.h"
#include "templates/domain/seasons/SeasonSystem.h"
#include "templates/services/TemplateWarehouses.h"

namespace zentaro::core::game::base {

using namespace data;

void DIQuestsSystemInstaller::InstallBindings(engine::DiContainer& container) {
  container.BindFactory<Quest, const QuestStaticModel*, QuestDynamicModel*>().To<Quest>();
  container.BindFactory<QuestGroup, const QuestGroupStaticModel*, QuestGroupDynamicModel*>().To<QuestGroup>();
  container.Bind<IWarehouse<Quest>, QuestsWarehouse>().To<QuestsWarehouse>();
  // Built by a lambda because the group warehouse takes the quest warehouse by reference. Without
  // a quest warehouse the lambda yields null instead of dereferencing one, so whoever resolves the
  // groups has to expect null.
  container.Bind<IWarehouse<QuestGroup>, QuestsGroupsWarehouse>().FromMethod(
      [](engine::Injector& injector) -> std::unique_ptr<QuestsGroupsWarehouse> {
        auto* quests = injector.Resolve<IWarehouse<Quest>>();
        if (!quests) return nullptr;
        return std::make_unique<QuestsGroupsWarehouse>(*quests);
      });
  container.Bind<QuestsSystem>().To<QuestsSystem>().NonLazy();
}

void DISeasonsInstaller::InstallBindings(engine::DiContainer& container) {
  container.BindFactory<ISeason>().To<Season>();
  container.BindFactory<ISeasonReward>().To<SeasonReward>();
  container.Bind<IWarehouse<ISeasonReward>, SeasonRewardsWarehouse>().To<SeasonRewardsWarehouse>();
  // The same dependency as between quest groups and quests: seasons hold a reference to the reward
  // warehouse, which therefore has to outlive them.
  container.Bind<IWarehouse<ISeason>, SeasonsWarehouse>().FromMethod(
      [](engine::Injector& injector) -> std::unique_ptr<SeasonsWarehouse> {
        auto* rewards = injector.Resolve<IWarehouse<ISeasonReward>>();
        if (!rewards) return nullptr;
        return std::make_unique<SeasonsWarehouse>(*rewards);
      });
  // There is no NonLazy here, unlike the quest and inbox systems, so the season system comes to
  // life only when something resolves it.
  container.Bind<ISeasonSystem, SeasonSystem>().To<SeasonSystem>();
}

void DIInboxSystemInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<CoreInBoxSystem>().To<CoreInBoxSystem>().NonLazy();
}

}  // namespace zentaro::core::game::base

namespace zentaro::game {

void DIRankingInstaller::InstallBindings(engine::DiContainer& container) {
  // Bound under the concrete class as well as the interface, because the record reader below needs
  // ReadRankingData and resolves GameRankingController to reach it.
  container.Bind<ranking::IRankingController, ranking::GameRankingController>()
      .To<ranking::GameRankingController>()
      .NonLazy();
  // The ranking refresh's replies write its "rankingData" into this controller.
  container.Bind<core::networking::SharedRecordPopulate>()
      .FromMethod([](engine::Injector& injector) -> std::unique_ptr<core::networking::SharedRecordPopulate> {
        auto* controller = injector.Resolve<ranking::GameRankingController>();
        if (!controller) return nullptr;
        // The reader keeps a raw pointer to the controller, so it must not be called after the
        // controller has been destroyed.
        return std::make_unique<core::networking::SharedRecordPopulate>(
            [controller](const std::string& text) { return controller->ReadRankingData(text); });
      })
      .WithId(core::networking::kRankingDataRecord);
}

}  // namespace zentaro::game

namespace zentaro::ranking {

void DIRankingInstaller::InstallBindings(engine::DiContainer& container) {
  // The container is given the address of the field that the registration's reader fills from the
  // scene, so this installer has to stay alive while the settings can be resolved.
  container.Bind<RankingSettings>().FromInstance(&rankingSettings);
}

}  // namespace zentaro::ranking

namespace zentaro::frameworks::clans {

void DiClanSystemInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<core::IWarehouse<IClan>, ClanWarehouse>().To<ClanWarehouse>();
  container.BindFactory<IClan>().To<Clan>();
  container.BindFactory<IClanMember>().To<ClanMember>();
  // The member factory comes through TryResolve, so a container without one still builds the
  // converter and passes it a null factory.
  container.Bind<ClanMemberJsonCreationConverter>().FromMethod([](engine::Injector& injector) {
    return std::make_unique<ClanMemberJsonCreationConverter>(
        injector.TryResolve<ClanMemberJsonCreationConverter::MemberFactory>());
  });
  container.Bind<IClanSystem, ClanSystem>().To<ClanSystem>();
  // The namespace qualifier is essential: unqualified, the name would mean this very class, and
  // the installer would install itself again.
  container.Install<core::networking::DiClanSystemInstaller>();
}

}  // namespace zentaro::frameworks::clans

namespace zentaro::core {

namespace {
// The wallet's premium conversion prices through the building rules.
class BuildingPremiumPrices final : public networking::Secondary::IPremiumPrices {
 public:
  // Resolving the prices also resolves the building system. The pointer is borrowed, and the
  // container's building system must outlive this adapter.
  explicit BuildingPremiumPrices(engine::Injector& injector) : buildings_(injector.Resolve<BuildingSystem>()) {}
  int32_t GetPremiumForResource(const std::string& resource, int32_t amount) const override {
    // Without a building system the price is 0, which a caller can't tell from a conversion that
    // really costs nothing.
    return buildings_ ? buildings_->GetPremiumForResource(resource, amount) : 0;
  }

 private:
  BuildingSystem* buildings_;
};
}  // namespace

void DIItemInstaller::InstallBindings(engine::DiContainer& container) {
  BindItemFactory(container);
  container.Bind<ItemSystem>().To<ItemSystem>();
}

// Constructor and destructor are defined here because the header only forward-declares
// BuildingsController, and unique_ptr needs the complete type to delete it.
DIBuildingInstaller::DIBuildingInstaller() : controller_(std::make_unique<buildings::BuildingsController>()) {}
DIBuildingInstaller::~DIBuildingInstaller() = default;

void DIBuildingInstaller::InstallBindings(engine::DiContainer& container) {
  BindBuildingFactory(container);
  // The installer keeps ownership and the container gets a raw pointer. BuildingSystem resolves
  // this same object, so its templates, records and clock are tied to this installer's lifetime.
  container.Bind<buildings::BuildingsController>().FromInstance(controller_.get());
  container.Bind<BuildingSystem>().To<BuildingSystem>();
  container.Bind<networking::Secondary::IPremiumPrices>().To<BuildingPremiumPrices>();
}

void DIChestInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ChestSystem>().To<ChestSystem>();
  BindChestFactory(container);
}

void DIFriendSystemInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<FriendsSystem>().To<FriendsSystem>().NonLazy();
  // Hands over to the networking installer of the same name; dropping the qualifier would make
  // this class install itself.
  container.Install<networking::DIFriendSystemInstaller>();
}

void DIBuildingServiceInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<networking::DIBuildingServiceInstaller>();
}

void DIInventoryServiceInstaller::InstallBindings(engine::DiContainer& container) {
  BindInventoryFactory(container);
  // A new inventory call has to be added to this list as well, or no creator for it is bound here.
  networking::BindCreators<networking::inventory::CallMove, networking::inventory::CallSwap,
                           networking::inventory::CallRemove>(container);
}

void DIItemServiceInstaller::InstallBindings(engine::DiContainer& container) {
  networking::BindCreators<networking::CallImproveItem, networking::CallCraftItem>(container);
}

}  // namespace zentaro::core

namespace zentaro::core::game::base::events {

void DIBuildingsEventsDispatcher::InstallBindings(engine::DiContainer& container) {
  container.Bind<BuildingsEventsDispatcher>().To<BuildingsEventsDispatcher>().NonLazy();
}

}  // namespace zentaro::core::game::base::events

namespace zentaro::frameworks::combatlog {

void DiCombatLogInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<core::IWarehouse<ICombatLogEntry>, CombatLogEntryWarehouse>().To<CombatLogEntryWarehouse>();
  container.BindFactory<ICombatLogEntry>().To<CombatLogEntry>();
  container.Bind<ICombatLogSystem, CombatLogSystem>().To<CombatLogSystem>();
  container.Install<core::networking::DiCombatLogInstaller>();
}

}  // namespace zentaro::frameworks::combatlog

namespace zentaro::templates {

// Scene files refer to installers by these strings, not by the class names, so a class may be
// renamed freely but changing its string breaks the scenes that use it.
void RegisterTemplateComponents(engine::ComponentRegistry& registry) {
  registry.Register<core::game::base::DIQuestsSystemInstaller>("DIQuestsSystemInstaller");
  registry.Register<core::game::base::DISeasonsInstaller>("DISeasonsInstaller");
  registry.Register<core::game::base::DIInboxSystemInstaller>("DIInboxSystemInstaller");
  // Two classes are called DIRankingInstaller, so both are registered under namespaced names; the
  // short name alone could not tell them apart.
  registry.Register<game::DIRankingInstaller>("Zentaro.Game.DIRankingInstaller");
  registry.Register<ranking::DIRankingInstaller>(
      "Zentaro.Ranking.DIRankingInstaller", [](ranking::DIRankingInstaller& installer, const engine::FieldReader& f) {
        // Copies the scene's value into the installer's own settings, the object its binding later
        // exposes.
        f.Read("expirationDuration", installer.rankingSettings.expirationDuration);
      });
  registry.Register<frameworks::clans::DiClanSystemInstaller>("DiClanSystemInstaller");
  registry.Register<core::DIItemInstaller>("DIItemInstaller");
  registry.Register<core::DIBuildingInstaller>("DIBuildingInstaller");
  registry.Register<core::DIChestInstaller>("DIChestInstaller");
  registry.Register<core::DIFriendSystemInstaller>("DIFriendSystemInstaller");
  registry.Register<core::DIBuildingServiceInstaller>("DIBuildingServiceInstaller");
  registry.Register<core::DIInventoryServiceInstaller>("DIInventoryServiceInstaller");
  registry.Register<core::DIItemServiceInstaller>("DIItemServiceInstaller");
  registry.Register<core::game::base::events::DIBuildingsEventsDispatcher>("DIBuildingsEventsDispatcher");
  registry.Register<frameworks::combatlog::DiCombatLogInstaller>("DiCombatLogInstaller");
}

}  // namespace zentaro::templates
