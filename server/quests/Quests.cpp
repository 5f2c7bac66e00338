/*
 * Builds quest controllers from the player's group and quest records, measures their goals and
 * claims them through a server call. Control runs from the system to its operator, then to the
 * groups and their quests, and each new quest is initialised and refreshed before its group stores
 * it. Progress and completion live in the quest records that the data or persistent service hands
 * out, which controllers point to and don't own. Completion reaches the event listener from a
 * refresh for local quests and from a sync for server quests. Services are looked up with
 * TryResolve and may be null.
 */
#include "server/quests/Quests.h"

#include <charconv>
#include <cmath>

#include "economy/statistics/Statistics.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/static/GameStaticModel.h"
#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"

namespace zentaro::quests {

namespace {

// Goal lists in a definition or record may be shorter than the goal index asked for; the fallback
// then stands in.
template <class T>
T At(const std::vector<T>& values, int index, T fallback) {
  return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : fallback;
}

// The shortest text that reads back as the same float, with the current culture's decimals.
std::string GeneralNumber(float value) {
  // With a comma as decimal separator 2.5 becomes "2,5"; a whole number such as 7 has no dot and
  // stays "7".
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
  const std::string& separator = engine::text::CurrentCulture().symbols.decimalSeparator;
  if (const size_t dot = text.find('.'); dot != std::string::npos && separator != ".")
    text.replace(dot, 1, separator);
  return text;
}

// Grows a list and never shrinks it, so values already recorded stay and the new places are zero
// or empty.
template <class T>
void Resize(std::vector<T>& values, size_t size) {
  if (values.size() < size) values.resize(size);
}

}  // namespace

// ---- services ----

GoalStatisticChecker::GoalStatisticChecker(engine::Injector& injector)
    : GoalStatisticChecker(injector.TryResolve<vexmoor::economy::statistics::IStatisticsSystem>()) {}

int32_t GoalStatisticChecker::GetActualValue(const std::string& parameter) {
  if (!statistics) return 0;
  if (const int32_t value = statistics->GetInt(parameter); value != 0) return value;
  const auto truncated = [](double value) -> int32_t {
    // Casting NaN, infinity or an out-of-range double to int32_t is undefined, so these are turned
    // into 0 or the nearest limit before the cast.
    if (!std::isfinite(value)) return 0;
    const double t = std::trunc(value);
    if (t >= 2147483647.0) return 2147483647;
    if (t <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(t);
  };
  if (const int32_t value = truncated(statistics->GetFloat(parameter)); value != 0) return value;
  return truncated(statistics->GetDouble(parameter));
}

QuestDataServiceCore::QuestDataServiceCore(engine::Injector& injector)
    : QuestDataServiceCore(injector.TryResolve<core::data::IGameStaticModel>(),
                           injector.TryResolve<core::data::IGameDynamicModel>()) {}

const QuestStaticModel* QuestDataServiceCore::GetQuestDefinition(const std::string& staticId) {
  return staticModel ? staticModel->GetQuest(staticId) : nullptr;
}

QuestDynamicModel* QuestDataServiceCore::GetQuestServerModel(const std::string& questId) {
  return dynamicModel ? dynamicModel->GetQuest(questId) : nullptr;
}

std::vector<std::string> QuestDataServiceCore::GetQuestGroupList() {
  return dynamicModel ? dynamicModel->QuestsGroups() : std::vector<std::string>{};
}

QuestGroupDynamicModel* QuestDataServiceCore::GetQuestGroupServerModel(const std::string& questGroupId) {
  return dynamicModel ? dynamicModel->GetQuestGroup(questGroupId) : nullptr;
}

// ---- quest controllers ----

QuestController::QuestController(engine::Injector& injector)
    : QuestController(injector.TryResolve<IQuestDataService>(), injector.TryResolve<IQuestPersistentService>(),
                      injector.TryResolve<IQuestEventListener>()) {}

// The record and definition must be in place before Init, since the overrides read both.
void QuestController::Initialize(QuestDynamicModel* record, const QuestStaticModel& staticModel) {
  quest = record;
  definition = staticModel;
  Init();
}

// Writes the goal's share and its display text into the record. With a start of 5, a target of 10
// and a statistic at 12, the amount is 7, the progress 0.7 and the text "7/10"; at 20 the amount
// of 15 is cut to 10 and the goal is reached.
bool QuestController::RefreshProgress(int goalIndex) {
  if (!quest) return false;
  // Each goal of a server quest answers with the server's flag, and its progress values are left
  // untouched.
  if (definition.resolved_at_server) return quest->is_completed.Value();
  const float target = static_cast<float>(At(definition.goal_value, goalIndex, 0));
  float amount = GetActualAmount(goalIndex) - static_cast<float>(At(quest->goal_start_amount, goalIndex, 0));
  if (amount > target) amount = target;

  const size_t goals = static_cast<size_t>(goalIndex) + 1;
  Resize(quest->progress, goals);
  Resize(quest->visual_progress, goals);
  // Read before it is overwritten: the listener hears of a goal when it crosses 1, not on each
  // later refresh that still finds it reached.
  const float oldProgress = quest->progress[static_cast<size_t>(goalIndex)];
  // A target of 0 never counts as reached.
  const float progress = target != 0.0f ? amount / target : 0.0f;
  quest->progress[static_cast<size_t>(goalIndex)] = progress;
  quest->visual_progress[static_cast<size_t>(goalIndex)] = GeneralNumber(amount) + "/" + GeneralNumber(target);
  if (progress >= 1.0f) {
    if (!(oldProgress >= 1.0f) && eventListener) eventListener->OnQuestGoalCompleted(*this, goalIndex);
    return true;
  }
  return false;
}

void QuestController::RefreshProgressAll() {
  if (!quest) return;
  bool all = true;
  const int goals = static_cast<int>(definition.goal_value.size());
  // RefreshProgress stands on the left of && so that it runs for each goal; the other way round,
  // the first unreached goal would stop the rest from being updated.
  for (int i = 0; i < goals; ++i) all = RefreshProgress(i) && all;
  if (!all) {
    // Completion can be taken back when a goal falls below its target; reaching it again then
    // notifies the listener again.
    quest->is_completed.SetValue(false);
    return;
  }
  if (!quest->is_completed.Value()) {
    // The flag is set before the listener is called, so a refresh made from inside the callback
    // doesn't report the quest a second time.
    quest->is_completed.SetValue(true);
    if (eventListener) eventListener->OnQuestComplete(*this);
  }
}

// A given checkerFor takes precedence, even when it answers null; the injector's factories serve
// controllers built without one.
std::unique_ptr<IGoalChecker> QuestControllerLocal::MakeChecker(const std::string& id) {
  if (checkerFor) return checkerFor(id);
  auto* factory = injector ? injector->TryResolve<engine::Factory<IGoalChecker>>(id) : nullptr;
  return factory ? factory->Create() : nullptr;
}

// Makes one checker per goal, then settles the amounts from which growth is counted. It needs the
// checkers first, because a quest-scoped goal reads its statistic here.
void QuestControllerLocal::Init() {
  goalCheckers.clear();
  for (size_t i = 0; i < definition.goal_check.size(); ++i) {
    std::unique_ptr<IGoalChecker> checker = MakeChecker(definition.goal_check[i]);
    if (!checker)
      engine::Log::Error("QuestController GoalChecker " + definition.goal_check[i] +
                         " can't be initialized (not found?), in quest " + definition.id + " Exception " +
                         "no goal checker is bound under that id");
    // A missing checker is stored as null to keep checker i in line with goal i; that goal then
    // measures 0.
    goalCheckers.push_back(std::move(checker));
  }
  if (!quest) return;
  if (QuestDynamicModel* saved = persistentService ? persistentService->LoadQuest(quest->id) : nullptr) {
    // A saved quest keeps its earlier start amounts. Measuring them anew would throw away the
    // growth made since the quest began.
    quest = saved;
    return;
  }
  const size_t goals = definition.goal_context.size();
  Resize(quest->goal_start_amount, goals);
  for (size_t i = 0; i < goals; ++i) {
    // A global goal counts the whole statistic, a quest goal its growth from now on. With the
    // statistic at 40 and a target of 10, the first is already reached and the second is reached
    // at 50. Another scope leaves the start amount as it came.
    if (definition.goal_context[i] == SCOPE_GLOBAL) {
      quest->goal_start_amount[i] = 0;
    } else if (definition.goal_context[i] == SCOPE_QUEST) {
      IGoalChecker* checker = i < goalCheckers.size() ? goalCheckers[i].get() : nullptr;
      quest->goal_start_amount[i] =
          checker ? checker->GetActualValue(At(definition.goal_parameter, static_cast<int>(i), std::string())) : 0;
    }
  }
}

float QuestControllerLocal::GetActualAmount(int goalIndex) {
  IGoalChecker* checker =
      goalIndex >= 0 && goalIndex < static_cast<int>(goalCheckers.size()) ? goalCheckers[goalIndex].get() : nullptr;
  return checker ? static_cast<float>(checker->GetActualValue(At(definition.goal_parameter, goalIndex, std::string())))
                 : 0.0f;
}

void QuestControllerLocal::Save() {
  if (quest && persistentService) persistentService->SaveQuest(quest->id, *quest);
}

// A quest already completed when its controller is made counts as notified, so later syncs don't
// announce it.
void QuestControllerServer::Init() { hasNotifiedCompleted = quest && quest->is_completed.Value(); }

// Points to the record the data service now has, or keeps the present one if there is none, and
// reports completion at most once per Init.
void QuestControllerServer::SyncWithServer() {
  if (quest && dataService)
    if (QuestDynamicModel* fresh = dataService->GetQuestServerModel(quest->id)) quest = fresh;
  if (!hasNotifiedCompleted && quest && quest->is_completed.Value()) {
    hasNotifiedCompleted = true;
    if (eventListener) eventListener->OnQuestComplete(*this);
  }
}

// ---- groups ----

QuestController* QuestMap::Find(const std::string& id) const {
  for (const auto& slot : slots)
    if (slot && slot->first == id) return slot->second.get();
  return nullptr;
}

// Doesn't look for an existing id, so callers check with Find first. After adding A, B, C and
// removing A, then B, a new D takes B's slot and the next E takes A's, giving the order E, D, C.
void QuestMap::Add(const std::string& id, std::unique_ptr<QuestController> quest) {
  if (!freeSlots.empty()) {
    const size_t index = freeSlots.back();
    freeSlots.pop_back();
    slots[index].emplace(id, std::move(quest));
    return;
  }
  slots.emplace_back(std::in_place, id, std::move(quest));
}

std::unique_ptr<QuestController> QuestMap::Remove(const std::string& id) {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i] || slots[i]->first != id) continue;
    std::unique_ptr<QuestController> removed = std::move(slots[i]->second);
    // The slot is emptied, not erased, so the other quests keep their indexes and those in
    // freeSlots stay valid.
    slots[i].reset();
    freeSlots.push_back(i);
    return removed;
  }
  return nullptr;
}

int QuestMap::Count() const {
  int count = 0;
  for (const auto& slot : slots) count += slot ? 1 : 0;
  return count;
}

// The list is a snapshot, but its pointers still belong to the map and end with their quests.
std::vector<std::pair<std::string, QuestController*>> QuestMap::Entries() const {
  std::vector<std::pair<std::string, QuestController*>> entries;
  for (const auto& slot : slots)
    if (slot) entries.emplace_back(slot->first, slot->second.get());
  return entries;
}

QuestGroupController::QuestGroupController(engine::Injector& injector)
    : QuestGroupController(injector.TryResolve<IQuestDataService>(),
                           injector.TryResolve<core::networking::CallFactory>(), nullptr) {
  // The lambda keeps a pointer to the container, which must therefore outlive this controller.
  engine::DiContainer* container = &injector.Container();
  makeQuest = [container](const std::string& kind) -> std::unique_ptr<QuestController> {
    auto* factory = container->TryResolve<engine::Factory<QuestController>>(kind);
    return factory ? factory->Create() : nullptr;
  };
}

void QuestGroupController::Initialize(const std::string& questGroupId) {
  // The id is kept even when no record is found, so a later SyncWithServer can look the group up
  // again.
  groupId = questGroupId;
  quests = QuestMap();
  group = dataService ? dataService->GetQuestGroupServerModel(questGroupId) : nullptr;
  if (!group) {
    engine::Log::Error("Unable to find " + questGroupId + " in server data. Ignoring.");
    return;
  }
  InitializeQuests();
}

// Runs at the start and after each sync. Quests already known are synced and keep their
// controller, new ones are created, and one that fails is logged and skipped without stopping the
// others. Nothing is removed here.
void QuestGroupController::InitializeQuests() {
  if (!group) return;
  // A copy, because creating a quest can call listeners while the loop runs.
  const std::vector<std::string> order = group->quests;
  for (const std::string& questId : order) {
    if (QuestController* known = quests.Find(questId)) {
      known->SyncWithServer();
      continue;
    }
    QuestDynamicModel* record = dataService ? dataService->GetQuestServerModel(questId) : nullptr;
    if (!record) {
      engine::Log::Error("Unable to find quest " + questId + " defined in quest group " + group->id + ". Ignoring");
      continue;
    }
    // A record was found, so dataService can't be null here.
    const QuestStaticModel* definition = dataService->GetQuestDefinition(record->template_id);
    if (!definition) {
      engine::Log::Error("Unable to create quest " + questId + ". No static model with id " + record->template_id +
                         " found.");
      continue;
    }
    if (std::unique_ptr<QuestController> quest = CreateNewQuestFor(record, *definition))
      quests.Add(questId, std::move(quest));
  }
}

std::unique_ptr<QuestController> QuestGroupController::CreateNewQuestFor(QuestDynamicModel* record,
                                                                         const QuestStaticModel& definition) {
  std::unique_ptr<QuestController> quest = makeQuest ? makeQuest(definition.resolved_at_server ? "SERVER" : "LOCAL")
                                                     : nullptr;
  if (!quest) {
    engine::Log::Error("#Quests# No quest controller for quest " + record->id);
    return nullptr;
  }
  quest->Initialize(record, definition);
  // Must follow Initialize, which sets the start amounts. The quest isn't in the map yet, so a
  // listener called from here can't find it through its group.
  quest->RefreshProgressAll();
  return quest;
}

// Without a fresh record the old group and its quests stay as they are.
void QuestGroupController::SyncWithServer() {
  if (QuestGroupDynamicModel* fresh = dataService ? dataService->GetQuestGroupServerModel(groupId) : nullptr)
    group = fresh;
  else
    return;
  InitializeQuests();
}

void QuestGroupController::Refresh() {
  for (const auto& [id, quest] : quests.Entries()) quest->RefreshProgressAll();
}

void QuestGroupController::Save() {
  for (const auto& [id, quest] : quests.Entries()) quest->Save();
}

// Asks the server to claim a quest the group holds. An unknown quest, a call that can't be made
// and a failed call each answer with two nulls; after a failure the quest stays in the map and can
// be claimed again.
void QuestGroupController::ClaimWithRewards(const std::string& questId, const std::string& variant,
                                            OnClaimedWithRewards onClaimed) {
  if (!quests.Contains(questId)) {
    if (onClaimed) onClaimed(nullptr, nullptr);
    return;
  }
  std::shared_ptr<core::networking::CallQuestsClaim> call =
      callFactory ? callFactory->Create<core::networking::CallQuestsClaim>() : nullptr;
  if (!call) {
    if (onClaimed) onClaimed(nullptr, nullptr);
    return;
  }
  call->QuestGroup(group ? group->id : groupId);
  call->QuestId(questId);
  call->Variant(variant);
  // The callbacks may run after this group is destroyed. The weak pointer has then expired, and
  // they return before touching a member or telling the caller.
  std::weak_ptr<bool> weak = alive;
  call->Call(
      [this, weak, questId, onClaimed](core::networking::CallBase& done) {
        if (weak.expired()) return;
        auto& reply = static_cast<core::networking::CallQuestsClaim&>(done);
        // Taken out before the sync, which would otherwise treat it as a known quest. The local
        // pointer owns it until the callback returns, so the caller must not keep the quest
        // pointer.
        std::unique_ptr<QuestController> claimed = quests.Remove(questId);
        SyncWithServer();
        if (onClaimed) onClaimed(claimed.get(), &reply.questGachaReward);
      },
      [weak, onClaimed](core::networking::CallBase&) {
        if (!weak.expired() && onClaimed) onClaimed(nullptr, nullptr);
      });
}

void QuestGroupController::Claim(const std::string& questId, const std::string& variant, OnClaimed onClaimed) {
  ClaimWithRewards(questId, variant, [onClaimed](QuestController* quest, const QuestClaimCallData*) {
    if (onClaimed) onClaimed(quest);
  });
}

// ---- operators and the system ----

QuestOperator::QuestOperator(engine::Injector& injector)
    : QuestOperator(injector.TryResolve<IQuestPersistentService>(), injector.TryResolve<IQuestDataService>(), nullptr) {
  engine::DiContainer* container = &injector.Container();
  makeGroup = [container]() -> std::unique_ptr<QuestGroupController> {
    auto* factory = container->TryResolve<engine::Factory<QuestGroupController>>();
    return factory ? factory->Create() : nullptr;
  };
}

// No list admits every group, whereas an empty list admits none. Earlier groups are destroyed
// first, and with them the effect of their pending claims.
void QuestOperator::Initialize(const std::optional<std::vector<std::string>>& questGroups) {
  questGroupIds = questGroups;
  groups.clear();
  Synchronize();
}

void QuestOperator::Synchronize() {
  if (!dataService) return;
  for (const std::string& id : dataService->GetQuestGroupList()) {
    if (questGroupIds && std::find(questGroupIds->begin(), questGroupIds->end(), id) == questGroupIds->end()) continue;
    if (QuestGroupController* known = GetQuestGroup(id)) {
      known->SyncWithServer();
      continue;
    }
    std::unique_ptr<QuestGroupController> group = makeGroup ? makeGroup() : nullptr;
    if (!group) continue;
    QuestGroupController& added = *group;
    // Stored before it is initialised, so a listener called meanwhile can find the group. The
    // reference stays good because the move passes on ownership without moving the group itself.
    groups.emplace_back(id, std::move(group));
    added.Initialize(id);
  }
}

// The quest saves run between StartSave and EndSave. Local quests write their records; for server
// quests Save does nothing.
void QuestOperator::Save() {
  if (persistentService) persistentService->StartSave();
  for (auto& [id, group] : groups) group->Save();
  if (persistentService) persistentService->EndSave();
}

void QuestOperator::RefreshAllGroups() {
  for (auto& [id, group] : groups) group->Refresh();
}

void QuestOperator::RefreshById(const std::string& groupName) {
  if (QuestGroupController* group = GetQuestGroup(groupName)) group->Refresh();
}

QuestGroupController* QuestOperator::GetQuestGroup(const std::string& id) {
  for (auto& [groupId, group] : groups)
    if (groupId == id) return group.get();
  return nullptr;
}

namespace {
// For "save" the text reads "trying to save a disposed QuestSystem". MESSAGE must keep its {0}:
// without it find gives npos and replace throws.
void LogDisposed(const std::string& what) {
  std::string message = QuestOperatorNull::MESSAGE;
  message.replace(message.find("{0}"), 3, what);
  engine::Log::Error(message);
}
}  // namespace

void QuestOperatorNull::Save() { LogDisposed("save"); }
void QuestOperatorNull::RefreshAllGroups() { LogDisposed("refresh all groups on"); }
void QuestOperatorNull::RefreshById(const std::string&) { LogDisposed("refresh one group on"); }

QuestSystem::QuestSystem(engine::Injector& injector) : QuestSystem(nullptr) {
  engine::DiContainer* container = &injector.Container();
  makeOperator = [container]() -> std::unique_ptr<IQuestOperator> {
    auto* factory = container->TryResolve<engine::Factory<IQuestOperator>>();
    return factory ? factory->Create() : nullptr;
  };
}

void QuestSystem::Initialize(const std::optional<std::vector<std::string>>& questGroups) {
  std::unique_ptr<IQuestOperator> op = makeOperator ? makeOperator() : nullptr;
  if (!op) {
    // The operator in use stays in place when no new one can be made.
    engine::Log::Error("#Quests# No quest operator to initialise the quests with");
    return;
  }
  // Installed before it is initialised, so lookups made by listeners during the set-up reach the
  // new operator.
  current = std::move(op);
  current->Initialize(questGroups);
}

// Puts the null operator in place rather than a null pointer, since the forwarding methods use
// current without a check.
void QuestSystem::Dispose() { current = std::make_unique<QuestOperatorNull>(); }

void QuestSystem::SetOperator(std::unique_ptr<IQuestOperator> op) {
  current = op ? std::move(op) : std::make_unique<QuestOperatorNull>();
}

// "LOCAL" and "SERVER" must match the kinds CreateNewQuestFor asks for, and the checker's id the
// one quest definitions name in goal_check. The persistent service and the event listener aren't
// bound here; the controllers work without them.
void BindQuestRuntime(engine::DiContainer& container) {
  container.BindFactory<QuestController>().To<QuestControllerLocal>().WithId("LOCAL");
  container.BindFactory<QuestController>().To<QuestControllerServer>().WithId("SERVER");
  container.BindFactory<IGoalChecker>().To<GoalStatisticChecker>().WithId(GoalStatisticChecker::ID);
  container.BindFactory<QuestGroupController>().To<QuestGroupController>();
  container.BindFactory<IQuestOperator>().To<QuestOperator>();
  container.Bind<IQuestDataService>().To<QuestDataServiceCore>();
}

}  // namespace zentaro::quests
