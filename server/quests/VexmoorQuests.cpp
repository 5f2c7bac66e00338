/*
 * Claims quests, pays their prizes, and moves quest progress in and out of the save. The listener
 * methods lead into Claim; a good answer marks the record, pays the prizes and refreshes the
 * groups before the caller is told. When saving, the quest system saves first and the map in
 * QuestsPersistentService is then copied; when loading, that map is replaced and its start amounts
 * are written into the server records. The installers at the end bind these classes and register
 * them by name.
 */
#include "server/quests/VexmoorQuests.h"

#include "game/root/GameInstallers.h"
#include "game/save/PersistenceSections.h"
#include "game/save/RecordChecks.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/bus/Messages.h"
#include "platform/log/Log.h"
#include "server/economy/Gachas.h"

namespace zentaro::vexmoor::quests {

PrizesService::PrizesService(engine::Injector& injector)
    : PrizesService(injector.TryResolve<gachas::IVexmoorGachasSystem>()) {}

void PrizesService::GivePrize(QuestController&, const QuestClaimCallData* claimData) {
  if (claimData && gachasSystem) gachasSystem->ProcessGachaPrizes(claimData->gacha);
}

VexmoorQuestsSystem::VexmoorQuestsSystem(engine::Injector& injector)
    : QuestSystem(injector),
      questDataService(injector.TryResolve<IQuestDataService>()),
      prizesService(nullptr),
      variantService(nullptr),
      bus(injector.TryResolve<core::IMessageBusGlobalSubscriber>()),
      container(&injector.Container()) {}

// Does its lookups once: clearing the container makes later claims return at the first line, so a
// service missing at the first claim stays null from then on. A system built from ready pointers
// has no container and keeps what it was given.
void VexmoorQuestsSystem::ResolveClaimServices() {
  if (!container) return;
  if (!prizesService) prizesService = container->TryResolve<IPrizesService>();
  if (!variantService) variantService = container->TryResolve<gachas::IVariantService>();
  container = nullptr;
}

VexmoorQuestsSystem::~VexmoorQuestsSystem() {
  // Dispose clears the flag, so a disposed system does not unsubscribe twice. Without this call
  // the bus could still run a handler that holds a dead pointer.
  if (listening && bus) bus->UnSubscribeFromGlobalBus<core::LoginOkEvent>(this);
}

void VexmoorQuestsSystem::Initialize(const std::optional<std::vector<std::string>>& questGroupIds) {
  // Stored before the early return below, so a repeated call changes the groups the login handler
  // uses while the subscription stays a single one.
  groups = questGroupIds;
  QuestSystem::Initialize(questGroupIds);
  if (listening || !bus) return;
  listening = true;
  bus->SubscribeToGlobalBus<core::LoginOkEvent>(this, [this](const core::LoginOkEvent&) {
    engine::Log::Info("#Quests# The login brought the player's records: the quests are built again");
    // The base is named outright so that a login rebuilds the groups without going through the
    // override and its subscription steps again.
    QuestSystem::Initialize(groups);
  });
}

void VexmoorQuestsSystem::Dispose() {
  if (listening && bus) bus->UnSubscribeFromGlobalBus<core::LoginOkEvent>(this);
  listening = false;
  QuestSystem::Dispose();
}

// Walks the groups in the data service's order and claims through the first that holds the quest.
// The answer's handler keeps copies of the id and both callbacks, so it does not depend on the
// caller's string.
void VexmoorQuestsSystem::Claim(const std::string& questId, OnSuccess onSuccess, std::function<void()> onError) {
  if (!questDataService) return;
  for (const std::string& groupId : questDataService->GetQuestGroupList()) {
    zentaro::quests::QuestGroupController* group = GetQuestGroup(groupId);
    if (!group || !group->Quests().Contains(questId)) continue;
    ResolveClaimServices();
    const std::string variant = variantService ? variantService->GetVariant() : "1";
    engine::Log::Info("#Quests# Claiming quest " + questId + " of group " + groupId);
    group->ClaimWithRewards(questId, variant,
                            [this, questId, onSuccess, onError](QuestController* quest,
                                                                const QuestClaimCallData* claimData) {
                              if (!quest) {
                                engine::Log::Warning("#Quests# The claim of quest " + questId + " failed");
                                if (onError) onError();
                                return;
                              }
                              // Marked before the prizes and the refresh, so both run with the
                              // record already counted as claimed.
                              if (auto* record = quest->GetDynamicModel()) record->is_claimed.SetValue(true);
                              engine::Log::Info("#Quests# Quest " + questId + " claimed with " +
                                                std::to_string(claimData ? claimData->gacha.size() : 0) + " prizes");
                              if (prizesService) prizesService->GivePrize(*quest, claimData);
                              RefreshAllGroups();
                              if (onSuccess) onSuccess(*quest, claimData);
                            });
    return;
  }
}

void VexmoorQuestsSystem::ClaimFirst(const std::string& questGroupId, OnSuccess onSuccess,
                                     std::function<void()> onError) {
  zentaro::quests::QuestGroupController* group = GetQuestGroup(questGroupId);
  // decltype does not evaluate its operand, so a null group is not dereferenced there. An unknown
  // group and an empty one both give an empty list and share the error path.
  const auto entries = group ? group->Quests().Entries() : decltype(group->Quests().Entries()){};
  if (entries.empty()) {
    engine::Log::Warning("#Quests# The group " + questGroupId + " has no quest to claim");
    if (onError) onError();
    return;
  }
  Claim(entries.front().first, std::move(onSuccess), std::move(onError));
}

// Turns the listener into the two callbacks Claim takes. The bare pointer is captured, so a
// listener that is not null has to live until the claim is answered.
void VexmoorQuestsSystem::ClaimQuest(const std::string& questId, IQuestsClaimEventsListener* listener) {
  Claim(
      questId,
      [listener](QuestController& quest, const QuestClaimCallData* data) {
        if (listener) listener->OnClaimQuestSuccess(quest, data);
      },
      [listener] {
        if (listener) listener->OnClaimQuestError();
      });
}

void VexmoorQuestsSystem::ClaimFirstQuestUnclaimedFromGroup(const std::string& questGroupId,
                                                            IQuestsClaimEventsListener* listener) {
  ClaimFirst(
      questGroupId,
      [listener](QuestController& quest, const QuestClaimCallData* data) {
        if (listener) listener->OnClaimQuestSuccess(quest, data);
      },
      [listener] {
        if (listener) listener->OnClaimQuestError();
      });
}

void VexmoorQuestsSystem::ClaimFirstQuestUnclaimedFromGroup(
    const std::string& questGroupId, economy::playerlevel::Secondary::IQuestsClaimEventsListener* listener) {
  ClaimFirst(
      questGroupId,
      [listener](QuestController& quest, const QuestClaimCallData* data) {
        if (listener) listener->OnClaimQuestSuccess(quest.GetStaticModel().id, data);
      },
      [listener] {
        if (listener) listener->OnClaimQuestError();
      });
}

// Writes into the data service's own record and returns that same pointer, not a new object. Null
// means that the save or the data service has no such quest.
zentaro::quests::QuestDynamicModel* QuestsPersistentService::LoadQuest(const std::string& questId) {
  const auto saved = quests.find(questId);
  if (saved == quests.end() || !questDataService) return nullptr;
  zentaro::quests::QuestDynamicModel* record = questDataService->GetQuestServerModel(questId);
  if (!record) return nullptr;
  const std::vector<int32_t>& amounts = saved->second.goalStartAmount;
  // Stops at the shorter list: saved amounts 4, 0, 9 against a record with two goals set 4 and 0
  // and drop the 9. A longer record keeps its own values past the saved ones.
  for (size_t i = 0; i < amounts.size() && i < record->goal_start_amount.size(); ++i)
    record->goal_start_amount[i] = amounts[i];
  return record;
}

void QuestsPersistentService::SaveQuest(const std::string& questId, const zentaro::quests::QuestDynamicModel& record) {
  // The first record saved under an id wins until StartSave empties the map.
  if (quests.count(questId)) return;
  quests.emplace(questId, QuestPersistentData{record.id, record.template_id, record.goal_start_amount});
}

VexmoorQuestsPersistenceSystem::VexmoorQuestsPersistenceSystem(engine::Injector& injector)
    : VexmoorQuestsPersistenceSystem(injector.TryResolve<IVexmoorQuestsSystem>(),
                                     injector.TryResolve<QuestsPersistentService>()) {}

QuestsSystemPersistentData VexmoorQuestsPersistenceSystem::GeneratePersistentData() {
  QuestsSystemPersistentData data;
  // Has to come before the copy below, which takes the map as this save leaves it.
  if (questsSystem) questsSystem->Save();
  if (persistentService) data.quests = persistentService->GetPersistentData();
  return data;
}

void VexmoorQuestsPersistenceSystem::LoadPersistentData(const QuestsSystemPersistentData* data) {
  if (!persistentService) return;
  persistentService->SetPersistentData(data ? data->quests : std::map<std::string, QuestPersistentData>{});
  // Looks each quest up by its stored id, so an entry whose id differs from its key would miss
  // itself; CheckQuestsRecord tests for that. LoadQuest leaves the map alone, so the loop's
  // iterators stay valid.
  for (const auto& [questId, saved] : persistentService->GetPersistentData()) persistentService->LoadQuest(saved.id);
}

void QuestsDomainInstaller::InstallBindings(engine::DiContainer& container) {
  zentaro::quests::BindQuestRuntime(container);
  container.Bind<VexmoorQuestsSystem, IVexmoorQuestsSystem, economy::playerlevel::Secondary::IQuestsSystem>()
      .To<VexmoorQuestsSystem>();
  container.Bind<IQuestsPersistenceSystem>().To<VexmoorQuestsPersistenceSystem>();
}

void QuestsServicesInstaller::InstallBindings(engine::DiContainer& container) {
  // The concrete type is among the contracts because VexmoorQuestsPersistenceSystem resolves the
  // service by it.
  container.Bind<QuestsPersistentService, zentaro::quests::IQuestPersistentService, IVexmoorQuestPersistentService>()
      .To<QuestsPersistentService>();
  container.Bind<IPrizesService>().To<PrizesService>();
  container.Bind<zentaro::quests::IQuestEventListener>().To<QuestEventsListener>();
}

// Returns the first problem as text, or an empty string when there is none. An entry under "q1"
// with the id "q2" is a key mismatch; an empty template passes, but a filled one must exist in the
// game data.
std::string CheckQuestsRecord(const QuestsSystemPersistentData& record, const game::models::VexmoorGameStaticModel& game) {
  using namespace save;
  for (const auto& [id, quest] : record.quests) {
    if (quest.id != id) return KeyMismatch("quest", id, quest.id);
    // The id is the server's; the template is the game data's.
    if (!quest.templateId.empty() && !game.quests.Find(quest.templateId))
      return NotInGameData("quest", quest.templateId);
  }
  return {};
}

void QuestsModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<QuestsDomainInstaller>();
  container.Install<QuestsServicesInstaller>();
  container.Install<QuestsUseCasesInstaller>();
  using Persistence = IQuestsPersistenceSystem;
  save::BindPersistenceSection<QuestsSystemPersistentData, Persistence>(
      container, save::sections::kQuests, [](Persistence& p) { return p.GenerateDefaultPersistentData(); },
      [](Persistence& p) { return p.GeneratePersistentData(); },
      [](Persistence& p, const QuestsSystemPersistentData& record) {
        p.LoadPersistentData(&record);
        // The load is finished when LoadPersistentData returns, so there is no task to hand back.
        return game::GameTaskPtr();
      },
      save::CheckAgainst(&CheckQuestsRecord));
}

void RegisterQuestsInstallers() {
  auto& registry = game::ModuleInstallers::Global();
  registry.Register("QuestsModuleInstaller", [] { return std::make_unique<QuestsModuleInstaller>(); });
  registry.Register("GameQuestsService", [] {
    struct Facade final : engine::IInstaller {
      void InstallBindings(engine::DiContainer& container) override {
        container.Bind<game::IGameQuestsService>().To<GameQuestsService>();
      }
    };
    return std::make_unique<Facade>();
  });
}

}  // namespace zentaro::vexmoor::quests
