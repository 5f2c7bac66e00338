#pragma once
// The quest engine. Quests come from the player's server records: groups list quests, a quest
// names its definition. A local quest measures each goal on the device (a statistic's growth
// since the quest started against a target); a server quest is completed when the server says
// so. Claiming is a server call whose reply carries the reward prizes.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/data/records/CoreDynamicRecords.h"
#include "kernel/data/records/CoreStaticRecords.h"
#include "platform/di/DiContainer.h"
#include "kernel/data/records/GachaPrizesModel.h"

namespace zentaro::core::data {
class IGameStaticModel;
class IGameDynamicModel;
}  // namespace zentaro::core::data
namespace zentaro::core::networking {
class CallFactory;
}
namespace zentaro::vexmoor::economy::statistics {
class IStatisticsSystem;
}

namespace zentaro::quests {

using core::QuestClaimCallData;
using core::data::QuestDynamicModel;
using core::data::QuestGroupDynamicModel;
using core::data::QuestStaticModel;

class QuestController;

// ---- ports ----

class IGoalChecker {
 public:
  virtual ~IGoalChecker() = default;
  virtual int32_t GetActualValue(const std::string& parameter) = 0;
};

class IQuestDataService {
 public:
  virtual ~IQuestDataService() = default;
  // Null when there is none.
  virtual const QuestStaticModel* GetQuestDefinition(const std::string& staticId) = 0;
  virtual QuestDynamicModel* GetQuestServerModel(const std::string& questId) = 0;
  // The player's group ids in their record order.
  virtual std::vector<std::string> GetQuestGroupList() = 0;
  virtual QuestGroupDynamicModel* GetQuestGroupServerModel(const std::string& questGroupId) = 0;
};

class IQuestPersistentService {
 public:
  virtual ~IQuestPersistentService() = default;
  virtual void StartSave() = 0;
  virtual void EndSave() = 0;
  // The quest's record with its saved start amounts applied; null when nothing was saved.
  virtual QuestDynamicModel* LoadQuest(const std::string& questId) = 0;
  virtual void SaveQuest(const std::string& questId, const QuestDynamicModel& record) = 0;
};

class IQuestEventListener {
 public:
  virtual ~IQuestEventListener() = default;
  virtual void OnQuestComplete(QuestController& quest) = 0;
  virtual void OnQuestGoalCompleted(QuestController& quest, int goalIndex) = 0;
};

// ---- services ----

// An integer statistic, else the float one, else the double one, each truncated toward zero.
class GoalStatisticChecker final : public IGoalChecker {
 public:
  static constexpr const char* ID = "CHECK_STATISTIC";
  explicit GoalStatisticChecker(vexmoor::economy::statistics::IStatisticsSystem* statistics) : statistics(statistics) {}
  explicit GoalStatisticChecker(engine::Injector& injector);
  int32_t GetActualValue(const std::string& parameter) override;

 private:
  vexmoor::economy::statistics::IStatisticsSystem* statistics;
};

class QuestDataServiceCore final : public IQuestDataService {
 public:
  QuestDataServiceCore(core::data::IGameStaticModel* staticModel, core::data::IGameDynamicModel* dynamicModel)
      : staticModel(staticModel), dynamicModel(dynamicModel) {}
  explicit QuestDataServiceCore(engine::Injector& injector);

  const QuestStaticModel* GetQuestDefinition(const std::string& staticId) override;
  QuestDynamicModel* GetQuestServerModel(const std::string& questId) override;
  std::vector<std::string> GetQuestGroupList() override;
  QuestGroupDynamicModel* GetQuestGroupServerModel(const std::string& questGroupId) override;

 private:
  core::data::IGameStaticModel* staticModel;
  core::data::IGameDynamicModel* dynamicModel;
};

// ---- quest controllers ----

class QuestController {
 public:
  static constexpr const char* SCOPE_QUEST = "QUEST";
  static constexpr const char* SCOPE_GLOBAL = "GLOBAL";

  QuestController(IQuestDataService* data, IQuestPersistentService* persistence, IQuestEventListener* listener)
      : dataService(data), persistentService(persistence), eventListener(listener) {}
  explicit QuestController(engine::Injector& injector);
  virtual ~QuestController() = default;

  virtual void Save() {}
  virtual void SyncWithServer() {}
  virtual float GetActualAmount(int) { return 0.0f; }
  virtual void Init() {}

  // Keeps a copy of the definition, so a refresh of the game data frees nothing it reads.
  void Initialize(QuestDynamicModel* record, const QuestStaticModel& definition);
  QuestDynamicModel* GetDynamicModel() const { return quest; }
  const QuestStaticModel& GetStaticModel() const { return definition; }
  bool IsCompleted() const { return quest && quest->is_completed.Value(); }
  void RefreshProgressAll();
  // Whether the goal is reached.
  bool RefreshProgress(int goalIndex);

 protected:
  QuestDynamicModel* quest = nullptr;
  QuestStaticModel definition;
  IQuestDataService* dataService;
  IQuestPersistentService* persistentService;
  IQuestEventListener* eventListener;
};

class QuestControllerLocal final : public QuestController {
 public:
  explicit QuestControllerLocal(engine::Injector& injector) : QuestController(injector), injector(injector) {}
  // Goal checkers come from `checkerFor` (null when none is found).
  QuestControllerLocal(IQuestDataService* data, IQuestPersistentService* persistence, IQuestEventListener* listener,
                       std::function<std::unique_ptr<IGoalChecker>(const std::string&)> checkerFor)
      : QuestController(data, persistence, listener), checkerFor(std::move(checkerFor)) {}

  void Save() override;
  float GetActualAmount(int goalIndex) override;
  void Init() override;

 private:
  std::unique_ptr<IGoalChecker> MakeChecker(const std::string& id);
  std::optional<engine::Injector> injector;
  std::function<std::unique_ptr<IGoalChecker>(const std::string&)> checkerFor;
  std::vector<std::unique_ptr<IGoalChecker>> goalCheckers;
};

class QuestControllerServer final : public QuestController {
 public:
  using QuestController::QuestController;
  void SyncWithServer() override;
  void Init() override;
  bool HasNotifiedCompleted() const { return hasNotifiedCompleted; }

 private:
  bool hasNotifiedCompleted = false;
};

// ---- groups ----

// Quests by id, enumerated in the order they were added, except that one added after removals
// takes the place of the most recently removed one not yet reused.
class QuestMap {
 public:
  QuestController* Find(const std::string& id) const;
  bool Contains(const std::string& id) const { return Find(id) != nullptr; }
  void Add(const std::string& id, std::unique_ptr<QuestController> quest);
  std::unique_ptr<QuestController> Remove(const std::string& id);
  int Count() const;
  // (id, quest) in enumeration order.
  std::vector<std::pair<std::string, QuestController*>> Entries() const;

 private:
  std::vector<std::optional<std::pair<std::string, std::unique_ptr<QuestController>>>> slots;
  std::vector<size_t> freeSlots;
};

class QuestGroupController {
 public:
  using OnClaimedWithRewards = std::function<void(QuestController* quest, const QuestClaimCallData* claimData)>;
  using OnClaimed = std::function<void(QuestController* quest)>;

  // `makeQuest` answers the controller for "LOCAL" or "SERVER".
  QuestGroupController(IQuestDataService* data, core::networking::CallFactory* callFactory,
                       std::function<std::unique_ptr<QuestController>(const std::string&)> makeQuest)
      : dataService(data), callFactory(callFactory), makeQuest(std::move(makeQuest)) {}
  explicit QuestGroupController(engine::Injector& injector);

  void Initialize(const std::string& questGroupId);
  void SyncWithServer();
  void Refresh();
  void Save();
  void ClaimWithRewards(const std::string& questId, const std::string& variant, OnClaimedWithRewards onClaimed);
  void Claim(const std::string& questId, const std::string& variant, OnClaimed onClaimed);

  int TotalQuests() const { return quests.Count(); }
  const QuestMap& Quests() const { return quests; }
  std::vector<std::string> QuestsOrder() const { return group ? group->quests : std::vector<std::string>{}; }
  const std::string& Id() const { return groupId; }

 private:
  void InitializeQuests();
  std::unique_ptr<QuestController> CreateNewQuestFor(QuestDynamicModel* record, const QuestStaticModel& definition);

  IQuestDataService* dataService;
  core::networking::CallFactory* callFactory;
  std::function<std::unique_ptr<QuestController>(const std::string&)> makeQuest;
  std::string groupId;
  QuestGroupDynamicModel* group = nullptr;
  QuestMap quests;
  // Replies after the group is gone change nothing.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// ---- operators and the system ----

class IQuestOperator {
 public:
  virtual ~IQuestOperator() = default;
  // No list: every group.
  virtual void Initialize(const std::optional<std::vector<std::string>>& questGroups) = 0;
  virtual void Save() = 0;
  virtual void RefreshAllGroups() = 0;
  virtual void RefreshById(const std::string& groupName) = 0;
  virtual QuestGroupController* GetQuestGroup(const std::string& id) = 0;
};

class QuestOperator final : public IQuestOperator {
 public:
  QuestOperator(IQuestPersistentService* persistence, IQuestDataService* data,
                std::function<std::unique_ptr<QuestGroupController>()> makeGroup)
      : persistentService(persistence), dataService(data), makeGroup(std::move(makeGroup)) {}
  explicit QuestOperator(engine::Injector& injector);

  void Initialize(const std::optional<std::vector<std::string>>& questGroups) override;
  void Save() override;
  void RefreshAllGroups() override;
  void RefreshById(const std::string& groupName) override;
  QuestGroupController* GetQuestGroup(const std::string& id) override;

 private:
  void Synchronize();
  IQuestPersistentService* persistentService;
  IQuestDataService* dataService;
  std::function<std::unique_ptr<QuestGroupController>()> makeGroup;
  std::vector<std::pair<std::string, std::unique_ptr<QuestGroupController>>> groups;
  std::optional<std::vector<std::string>> questGroupIds;
};

class QuestOperatorNull final : public IQuestOperator {
 public:
  static constexpr const char* MESSAGE =
      "#Quests# Not an error really, but...trying to {0} a disposed QuestSystem. Nothing happens.";
  void Initialize(const std::optional<std::vector<std::string>>&) override {}
  void Save() override;
  void RefreshAllGroups() override;
  void RefreshById(const std::string&) override;
  QuestGroupController* GetQuestGroup(const std::string&) override { return nullptr; }
};

class QuestSystem {
 public:
  // Operators are made by `makeOperator`; without one (or after Dispose) the null operator.
  explicit QuestSystem(std::function<std::unique_ptr<IQuestOperator>()> makeOperator)
      : makeOperator(std::move(makeOperator)), current(std::make_unique<QuestOperatorNull>()) {}
  explicit QuestSystem(engine::Injector& injector);
  virtual ~QuestSystem() = default;

  void Initialize(const std::optional<std::vector<std::string>>& questGroups);
  void Dispose();
  void SetOperator(std::unique_ptr<IQuestOperator> op);
  void Save() { current->Save(); }
  void RefreshAllGroups() { current->RefreshAllGroups(); }
  void RefreshById(const std::string& groupName) { current->RefreshById(groupName); }
  QuestGroupController* GetQuestGroup(const std::string& questGroupId) { return current->GetQuestGroup(questGroupId); }

 private:
  std::function<std::unique_ptr<IQuestOperator>()> makeOperator;
  std::unique_ptr<IQuestOperator> current;
};

// The engine's bindings: quest controllers "LOCAL" and "SERVER", the goal checker
// "CHECK_STATISTIC" and group controllers as factories; the data service.
void BindQuestRuntime(engine::DiContainer& container);

}  // namespace zentaro::quests
