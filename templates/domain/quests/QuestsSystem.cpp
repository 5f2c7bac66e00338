/*
 * Measures quest goals against the current game state, pays out claims before the server confirms
 * them, and keeps quest and group objects in step with the dynamic model. Goal checks run from the
 * group down to its quests and their single checks, each of which compares a start, a current and
 * a target value. A claim removes the quest and its record at once but keeps copies, from which a
 * failed call restores them. After Initialize, each successful server call triggers a pass that
 * builds missing objects from their records and resolves the references between them.
 */
#include "templates/domain/quests/QuestsSystem.h"

#include <algorithm>

#include "economy/statistics/ServerStatistics.h"
#include "kernel/bus/Messages.h"
#include "platform/log/Log.h"
#include "rules/records/ErrorCodes.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/calls/catalogue/TemplateCalls.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserController.h"

namespace zentaro::core::game::base {

namespace {
constexpr const char* kTag = "#Quests# ";
}

QuestsSystem::QuestsSystem(engine::Injector& injector)
    : _arenasWarehouse(injector.TryResolve<IWarehouse<data::Arena>>()),
      _questsWarehouse(injector.Resolve<IWarehouse<Quest>>()),
      _questsGroupWarehouse(injector.Resolve<IWarehouse<QuestGroup>>()),
      _buildingsWarehouse(injector.TryResolve<IWarehouse<data::Building>>()),
      _charactersWarehouse(injector.TryResolve<IWarehouse<data::Character>>()),
      _itemsWarehouse(injector.TryResolve<IWarehouse<data::Item>>()),
      _serverTimeController(injector.Resolve<networking::ServerTimeController>()),
      _userController(injector.Resolve<networking::UserController>()),
      _statisticsSystem(injector.TryResolve<vexmoor::economy::statistics::IStatisticsProvider>()),
      _callFactory(injector.Resolve<networking::CallFactory>()),
      _questFactory(injector.Resolve<QuestFactory>()),
      _questGroupFactory(injector.Resolve<QuestGroupFactory>()),
      _gameDynamicModel(injector.Resolve<data::IGameDynamicModel>()),
      _gameStaticModel(injector.Resolve<data::IGameStaticModel>()),
      _gameSettings(injector.TryResolve<GameSettings>()),
      _messageBus(injector.Resolve<IMessageBusGlobalSubscriber>()),
      _analyticsProvider(injector.TryResolve<analytics::IAnalyticsProvider>()) {}

// The bus was given this object's address, so the subscription must end before the object does.
// initialized_ is set only when a bus was there, which pairs this with Initialize.
QuestsSystem::~QuestsSystem() {
  if (initialized_ && _messageBus)
    _messageBus->UnSubscribeFromGlobalBus<&QuestsSystem::OnCallSuccess>(this);
}

// Must run before replies are followed; the constructor does not subscribe. A second call does
// nothing, so a reply is not handled twice.
void QuestsSystem::Initialize() {
  if (initialized_ || !_messageBus) return;
  initialized_ = true;
  _messageBus->SubscribeToGlobalBus<&QuestsSystem::OnCallSuccess>(this);
}

// Gives 0 without a time controller, and a group whose start date lies above 0 then counts as not
// started.
int64_t QuestsSystem::Now() const { return _serverTimeController ? _serverTimeController->GetServerTimestamp() : 0; }

// ---- Goals -------------------------------------------------------------------------

int32_t QuestsSystem::ArenaIndex() const {
  if (!_arenasWarehouse || !_gameStaticModel || !_userController) return 0;
  const int32_t elo = _userController->GetElo();
  int32_t index = 0;
  int32_t counter = 0;
  for (const std::string& id : _gameStaticModel->Arenas()) {
    // A later arena whose range holds the elo wins over an earlier one.
    if (const auto arena = _arenasWarehouse->Find(id); arena && arena->MinElo() <= elo && elo < arena->MaxElo())
      index = counter;
    // Counts arenas the warehouse does not hold as well, so the index stays a position in the
    // static list.
    ++counter;
  }
  return index;
}

// Reads the live value behind one kind of check. An unknown kind gives nullopt rather than 0, so
// that IsGoalMet can refuse it outright instead of comparing a made-up value with the target.
std::optional<int32_t> QuestsSystem::CurrentValue(const std::string& checkType, const std::string& parameter) const {
  if (checkType == "CHECK_RESOURCE_AMOUNT") return _userController ? _userController->GetResourceAmount(parameter) : 0;
  if (checkType == "CHECK_ARENA_LEVEL") return ArenaIndex();
  if (checkType == "CHECK_BUILDING_LEVEL" || checkType == "CHECK_CHARACTER_LEVEL") {
    // Levels are stored from 0, and one is added so that 0 can mean "none held". Buildings of the
    // template at stored levels 0 and 3 give 4; a single one at level 0 gives 1.
    int32_t highest = 0;
    if (checkType == "CHECK_BUILDING_LEVEL" && _buildingsWarehouse) {
      for (const auto& building : _buildingsWarehouse->All())
        if (building && building->TemplateId() == parameter) highest = std::max(highest, building->Level() + 1);
    }
    if (checkType == "CHECK_CHARACTER_LEVEL" && _charactersWarehouse) {
      for (const auto& character : _charactersWarehouse->All())
        if (character && character->TemplateId() == parameter) highest = std::max(highest, character->Level() + 1);
    }
    return highest;
  }
  // A progress record that does not exist yet reads as no progress.
  if (checkType == "CHECK_RESOURCE_COLLECTION_AMOUNT" || checkType == "CHECK_PROGRESS_AMOUNT") {
    // Collected amounts are kept as progress records under a derived name: the parameter "WOOD" is
    // looked up as "WOOD_COLLECTED", while a progress check uses its parameter unchanged.
    const std::string id = checkType == "CHECK_PROGRESS_AMOUNT" ? parameter : parameter + "_COLLECTED";
    const data::ProgressDynamicModel* record = _gameDynamicModel ? _gameDynamicModel->GetProgressByTemplateId(id) : nullptr;
    return record ? record->currentLevel : 0;
  }
  if (checkType == "CHECK_ITEM_QUANTITY") {
    // Counts item objects of the template, not the pieces in their stacks: one stack of 20 adds 1.
    int32_t count = 0;
    if (_itemsWarehouse)
      for (const auto& item : _itemsWarehouse->All())
        if (item && item->TemplateId() == parameter) ++count;
    return count;
  }
  if (checkType == "CHECK_STATISTIC") return _statisticsSystem ? _statisticsSystem->GetProgressValue(parameter, 0) : 0;
  return std::nullopt;
}

bool QuestsSystem::IsGoalMet(const std::string& checkType, const std::string& parameter, int32_t initialValue,
                             int32_t targetValue) const {
  // Handled apart from CurrentValue because it is a yes or no with no amount to compare; the start
  // and target values play no part.
  if (checkType == "CHECK_QUEST_COMPLETED") {
    // A quest that is not held counts as not completed.
    const auto quest = _questsWarehouse ? _questsWarehouse->Find(parameter) : nullptr;
    return quest && quest->IsCompleted();
  }
  const std::optional<int32_t> value = CurrentValue(checkType, parameter);
  return value && CheckValue(initialValue, *value, targetValue);
}

bool QuestsSystem::CheckQuestCompletion(const Quest& quest) const {
  // A server quest is not measured here. Only its own completed flag counts, whatever the local
  // values say.
  if (quest.GetIsServerQuest()) return quest.IsCompleted();
  for (int i = 0; i < quest.ChecksCount(); ++i) {
    // A LOCAL check starts from the value stored with the quest, other contexts start from 0. All
    // checks must hold, and a quest without checks counts as complete.
    const int32_t start = quest.GetContext(i) == Quest::EContext::LOCAL ? quest.GetInitialValue(i) : 0;
    if (!IsGoalMet(quest.GetCheckType(i), quest.GetParameter(i), start, quest.GetTargetValue(i))) return false;
  }
  return true;
}

bool QuestsSystem::CheckQuestsCompletion(const QuestGroup& group) const {
  for (const auto& [id, quest] : group.Quests) {
    if (!quest) continue;
    // The completed flag is asked first, so a quest once completed stays so even when its value
    // falls again, for example after the resource it asked for was spent.
    if (!quest->IsCompleted() && !CheckQuestCompletion(*quest)) return false;
  }
  return true;
}

// Groups outside their dates are skipped and cannot hold the result back. With no group open, or
// no group warehouse, the answer is true.
bool QuestsSystem::CheckQuestsCompletion() const {
  if (!_questsGroupWarehouse) return true;
  for (const auto& group : _questsGroupWarehouse->All()) {
    if (!group || !IsGroupAvailable(*group)) continue;
    if (!CheckQuestsCompletion(*group)) return false;
  }
  return true;
}

bool QuestsSystem::IsGroupAvailable(const QuestGroup& group) const {
  if (!group.Data) return false;
  const int64_t now = Now();
  // Both ends are included: a group is still open at the very timestamp of its end date.
  return group.Data->start_date <= now && now <= group.Data->end_date;
}

bool QuestsSystem::IsQuestAvailable(const QuestGroup& group, const Quest& quest) const {
  // The group's dates and the quest's own start time must both allow it. A completed quest stays
  // available until it is claimed.
  return IsGroupAvailable(group) && Now() >= quest.StartTime() && !quest.IsClaimed();
}

int32_t QuestsSystem::GetCurrentProgress(const std::string& checkType, Quest::EContext context,
                                         const std::string& parameter, int32_t initialValue) const {
  // A completed-quest check has no amount, so its value is taken as 0, as is that of an unknown
  // kind. For a LOCAL check the start is taken off: a resource at 15 with a start of 10 shows 5.
  const int32_t value = checkType == "CHECK_QUEST_COMPLETED" ? 0 : CurrentValue(checkType, parameter).value_or(0);
  return context == Quest::EContext::LOCAL ? value - initialValue : value;
}

// ---- Server calls ------------------------------------------------------------------

namespace {

// What a claim took away before the answer, as it was: a refused claim puts it back.
std::shared_ptr<data::QuestDynamicModel> UnclaimedCopy(const data::QuestDynamicModel& record) {
  // A separate object is needed because the original record is removed from the dynamic model
  // during the claim, long before a failure could ask for it.
  auto copy = std::make_shared<data::QuestDynamicModel>();
  copy->id = record.id;
  copy->template_id = record.template_id;
  copy->start_time = record.start_time;
  copy->progress = record.progress;
  copy->visual_progress = record.visual_progress;
  copy->goal_start_amount = record.goal_start_amount;
  copy->goal_completed = record.goal_completed;
  copy->is_completed.SetValue(record.is_completed.Value());
  return copy;
}

}  // namespace

// Pays the rewards and removes the quest before the answer comes. The group, quest and warehouse
// entries go at once; the callbacks work from ids and copies, never from the two references, which
// may be dead by then.
void QuestsSystem::Claim(QuestGroup& group, Quest& quest, CallCallback onOk, CallCallback onFail) {
  const std::string questId = quest.Id();
  // A second tap while the claim is under way, or on a quest already gone, claims nothing.
  if (!quest.Data || quest.IsClaimed() || claiming_.count(questId)) return;
  // The claim shows at once; the server's answer follows.
  const std::shared_ptr<data::QuestDynamicModel> before = UnclaimedCopy(*quest.Data);
  // Set only after the copy was taken, so a restored record does not come back as claimed.
  quest.IsClaimed(true);
  if (_userController) {
    for (int i = 0; i < quest.RewardsCount(); ++i)
      _userController->AddResourceAmount(quest.GetResourceRewardId(i), quest.GetResourceRewardAmount(i));
  }
  const std::string groupId = group.Id();
  // Copied: the static data may be refreshed before the answer arrives.
  const std::string definitionId = quest.Template ? quest.Template->id : std::string();
  const std::vector<std::string> rewardResources =
      quest.Template ? quest.Template->reward_resource : std::vector<std::string>{};
  const std::vector<int32_t> rewardAmounts = quest.Template ? quest.Template->reward_amount : std::vector<int32_t>{};
  // The quest object may outlive this call in its caller's hands; it lets go of the record
  // that goes now.
  std::shared_ptr<Quest> keep = _questsWarehouse ? _questsWarehouse->Find(questId) : nullptr;
  auto call = _callFactory ? _callFactory->Create<networking::CallQuestsClaim>() : nullptr;
  if (call) {
    // Entered before the call goes out and erased by both answers, so a failed claim can be tried
    // again.
    claiming_.insert(questId);
    call->QuestGroup(groupId);
    call->QuestId(questId);
    call->Call(guard_.Wrap([this, questId, definitionId, rewardResources, rewardAmounts, onOk](networking::CallBase& done) {
                 claiming_.erase(questId);
                 if (!definitionId.empty() && _analyticsProvider) {
                   _analyticsProvider->SendEvent(analytics::DesignEvent(definitionId, {}, {"Quests", "Claimed"}));
                   for (size_t i = 0; i < rewardResources.size(); ++i) {
                     // Amounts are matched to resources by position, and a resource without an
                     // amount is reported as 0.
                     const int32_t amount = i < rewardAmounts.size() ? rewardAmounts[i] : 0;
                     _analyticsProvider->SendEvent(analytics::ResourceEvent(analytics::ResourceEvent::EType::Addition,
                                                                            "Quest", definitionId,
                                                                            static_cast<float>(amount),
                                                                            rewardResources[i]));
                   }
                 }
                 if (onOk) onOk(done);
               }),
               guard_.Wrap([this, questId, groupId, before, keep, rewardResources, rewardAmounts,
                            onFail](networking::CallBase& done) {
                 claiming_.erase(questId);
                 // The restore runs before onFail, so the caller's handler already sees the quest
                 // and the resources as they were before the claim.
                 Unclaim(questId, groupId, before, keep, rewardResources, rewardAmounts);
                 if (onFail) onFail(done);
                 // Refused, the server holds what the client holds again. Unanswered, nobody here
                 // knows whether it was applied: a restart reloads what the server holds.
                 if (_messageBus && (done.errorCode == ErrorCodes::ConnectionError || done.errorCode == ErrorCodes::ProxyError))
                   _messageBus->Notify(SyncErrorEvent(done.errorCode));
               }));
  } else {
    engine::Log::Error(std::string(kTag) + "No claim call could be made for quest " + questId);
  }
  // The record pointer is cleared while the quest is certain to exist: erasing it from the group
  // may drop the last reference when the warehouse did not hold it. After that line only questId
  // is used. The record itself goes last, when the quest no longer points to it.
  quest.Data = nullptr;
  group.Quests.erase(questId);
  if (keep) _questsWarehouse->Unregister(questId);
  if (_gameDynamicModel) _gameDynamicModel->RemoveQuest(questId);
}

// Undoes a claim from the copies it kept. Rewards {gold, gems} with amounts {50} take back 50 gold
// and 0 gems. This happens first and in any case, even if the quest turns out to be back already.
void QuestsSystem::Unclaim(const std::string& questId, const std::string& groupId,
                           const std::shared_ptr<data::QuestDynamicModel>& before, const std::shared_ptr<Quest>& quest,
                           const std::vector<std::string>& rewardResources, const std::vector<int32_t>& rewardAmounts) {
  if (_userController) {
    for (size_t i = 0; i < rewardResources.size(); ++i)
      _userController->AddResourceAmount(rewardResources[i], -(i < rewardAmounts.size() ? rewardAmounts[i] : 0));
  }
  // A reply since may have brought the quest back already.
  if (!_gameDynamicModel || _gameDynamicModel->GetQuest(questId)) return;
  // The model takes the record before the quest is pointed at it, because the quest holds only a
  // raw pointer and needs an owner that outlasts this call.
  _gameDynamicModel->SetQuest(questId, before);
  if (!quest || !_questsWarehouse) {
    // Without the kept quest object a new one is built from the record that was just restored.
    ConsolidateQuestInWarehouses(questId);
    return;
  }
  quest->Data = before.get();
  // The id may have been registered again since the claim; the existing entry is then left alone.
  // The group is looked up by id because it may have been replaced meanwhile.
  if (!_questsWarehouse->Find(questId)) _questsWarehouse->Register(questId, quest);
  if (auto group = _questsGroupWarehouse ? _questsGroupWarehouse->Find(groupId) : nullptr) group->Quests[questId] = quest;
}

// When no call can be made, neither callback runs. The lambdas hold only the caller's functions
// and not this object; the warehouses are brought up to date by OnCallSuccess, not here.
void QuestsSystem::Refresh(CallCallback onOk, CallCallback onFail) {
  auto call = _callFactory ? _callFactory->Create<networking::CallQuestsRefresh>() : nullptr;
  if (!call) return;
  call->Call([onOk](networking::CallBase& done) {
    if (onOk) onOk(done);
  }, [onFail](networking::CallBase& done) {
    if (onFail) onFail(done);
  });
}

// ---- Keeping the warehouses in step -------------------------------------------------

void QuestsSystem::OnCallSuccess(const networking::OnCallBaseOk&) {
  if (!_gameDynamicModel) return;
  // Copied once and used for both passes, so subscribing the records and building the quests work
  // on the same set of ids.
  const std::vector<std::string> quests = _gameDynamicModel->Quests();
  for (const std::string& id : quests)
    if (data::QuestDynamicModel* record = _gameDynamicModel->GetQuest(id); record && _messageBus)
      record->InitSubscriptions(*_messageBus);
  // Comes after the subscriptions on purpose: the setting stops only the rebuilding of objects,
  // and the records still listen to the bus.
  if (_gameSettings && _gameSettings->DISABLE_REBUILD_WAREHOUSES_IN_QUESTS) return;
  for (const std::string& id : quests) ConsolidateQuestInWarehouses(id);
  for (const std::string& id : _gameDynamicModel->QuestsGroups()) ConsolidateQuestGroupInWarehouses(id);
  // Resolved only after all quests and groups are registered. Groups had their quest lists cleared
  // on the way and get them back here, so resolving earlier could miss entries.
  if (_questsWarehouse) _questsWarehouse->ResolveAllReferences();
  if (_questsGroupWarehouse) _questsGroupWarehouse->ResolveAllReferences();
}

// Gives the quest object for a record and builds it if needed. Record and template must both
// exist, or the problem is logged and null returned; OnCallSuccess ignores that, so one bad quest
// does not stop the others.
std::shared_ptr<Quest> QuestsSystem::ConsolidateQuestInWarehouses(const std::string& id) {
  data::QuestDynamicModel* record = _gameDynamicModel ? _gameDynamicModel->GetQuest(id) : nullptr;
  if (!record) {
    engine::Log::Error(std::string(kTag) + "No quest data found in game dynamic model with id " + id);
    return nullptr;
  }
  const data::QuestStaticModel* definition = _gameStaticModel ? _gameStaticModel->GetQuest(record->template_id) : nullptr;
  if (!definition) {
    engine::Log::Error(std::string(kTag) + "No template with id " + record->template_id + " found for quest " + id);
    return nullptr;
  }
  if (!_questsWarehouse) return nullptr;
  // A held quest is returned as it is, so repeated replies neither duplicate it nor break pointers
  // others keep to it.
  if (auto held = _questsWarehouse->Find(record->id)) return held;
  std::unique_ptr<Quest> made = _questFactory ? _questFactory->Create(definition, record) : nullptr;
  if (!made) return nullptr;
  std::shared_ptr<Quest> quest = std::move(made);
  _questsWarehouse->Register(id, quest);
  return quest;
}

// Unlike a quest, a held group is brought up to date rather than returned untouched. The same
// object is kept, so those who hold it see the new record. Its quest list is empty on return until
// the references are resolved.
std::shared_ptr<QuestGroup> QuestsSystem::ConsolidateQuestGroupInWarehouses(const std::string& id) {
  data::QuestGroupDynamicModel* record = _gameDynamicModel ? _gameDynamicModel->GetQuestGroup(id) : nullptr;
  if (!record) {
    engine::Log::Error(std::string(kTag) + "No quest group data found in game dynamic model with id " + id);
    return nullptr;
  }
  const data::QuestGroupStaticModel* definition =
      _gameStaticModel ? _gameStaticModel->GetQuestGroup(record->template_id) : nullptr;
  if (!definition) {
    engine::Log::Error(std::string(kTag) + "No template with id " + record->template_id + " found for quest group " +
                       id);
    return nullptr;
  }
  if (!_questsGroupWarehouse) return nullptr;
  std::shared_ptr<QuestGroup> group = _questsGroupWarehouse->Find(id);
  if (group) {
    // The group follows the record the reply left, and its quests are resolved again.
    group->Data = record;
    group->Quests.clear();
    // Taken out first because both branches end in the same Register call, which then finds the id
    // free.
    _questsGroupWarehouse->Unregister(id);
  } else {
    std::unique_ptr<QuestGroup> made = _questGroupFactory ? _questGroupFactory->Create(definition, record) : nullptr;
    if (!made) return nullptr;
    group = std::move(made);
  }
  _questsGroupWarehouse->Register(id, group);
  return group;
}

}  // namespace zentaro::core::game::base
