#pragma once
// The quest service of the template: the quest and group objects kept in step with the
// server's records after every successful call, goals measured on the device, progress, and
// claims and refreshes through the server. The bureau has quests of its own and never binds
// this one. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/data/template/ServerModels.h"
#include "kernel/data/template/TemplateModels.h"
#include "platform/di/DiContainer.h"
#include "templates/services/CallGuard.h"

namespace zentaro::core::networking {
class CallBase;
class CallFactory;
class ServerTimeController;
class UserController;
struct OnCallBaseOk;
}  // namespace zentaro::core::networking
namespace zentaro::vexmoor::economy::statistics {
class IStatisticsProvider;
}

namespace zentaro::core::game::base {

using data::Quest;
using data::QuestGroup;

class QuestsSystem {
 public:
  using CallCallback = std::function<void(networking::CallBase&)>;
  using QuestFactory = engine::Factory<Quest, const data::QuestStaticModel*, data::QuestDynamicModel*>;
  using QuestGroupFactory = engine::Factory<QuestGroup, const data::QuestGroupStaticModel*, data::QuestGroupDynamicModel*>;

  explicit QuestsSystem(engine::Injector& injector);
  ~QuestsSystem();
  QuestsSystem(const QuestsSystem&) = delete;
  QuestsSystem& operator=(const QuestsSystem&) = delete;

  // Its owner calls it once; from then on every successful call brings the warehouses in step.
  void Initialize();

  // Shows the claim at once (the quest leaves, its rewards are added) and asks the server; a
  // refusal puts both back. A quest whose claim is under way is not claimed again.
  void Claim(QuestGroup& group, Quest& quest, CallCallback onOk = nullptr, CallCallback onFail = nullptr);
  void Refresh(CallCallback onOk = nullptr, CallCallback onFail = nullptr);

  bool CheckQuestCompletion(const Quest& quest) const;
  bool CheckQuestsCompletion(const QuestGroup& group) const;
  bool CheckQuestsCompletion() const;
  bool IsQuestCompleted(const Quest& quest) const { return quest.IsCompleted(); }
  bool IsGroupAvailable(const QuestGroup& group) const;
  bool IsQuestAvailable(const QuestGroup& group, const Quest& quest) const;
  int32_t GetCurrentProgress(const std::string& checkType, Quest::EContext context, const std::string& parameter,
                             int32_t initialValue) const;
  static bool CheckValue(int32_t initialValue, int32_t currentValue, int32_t targetValue) {
    return static_cast<int64_t>(currentValue) - initialValue >= static_cast<int64_t>(targetValue) - initialValue;
  }

  std::shared_ptr<Quest> ConsolidateQuestInWarehouses(const std::string& id);
  std::shared_ptr<QuestGroup> ConsolidateQuestGroupInWarehouses(const std::string& id);
  void CheckRxSubscriptions() {}

 private:
  void OnCallSuccess(const networking::OnCallBaseOk& message);
  // Takes back what a refused claim showed: its rewards, and the quest in its record, the
  // warehouse and its group.
  void Unclaim(const std::string& questId, const std::string& groupId,
               const std::shared_ptr<data::QuestDynamicModel>& before, const std::shared_ptr<Quest>& quest,
               const std::vector<std::string>& rewardResources, const std::vector<int32_t>& rewardAmounts);
  bool IsGoalMet(const std::string& checkType, const std::string& parameter, int32_t initialValue,
                 int32_t targetValue) const;
  // The live value a goal of that type reads; nothing for a type that reads none.
  std::optional<int32_t> CurrentValue(const std::string& checkType, const std::string& parameter) const;
  int32_t ArenaIndex() const;
  int64_t Now() const;

  IWarehouse<data::Arena>* _arenasWarehouse;
  IWarehouse<Quest>* _questsWarehouse;
  IWarehouse<QuestGroup>* _questsGroupWarehouse;
  IWarehouse<data::Building>* _buildingsWarehouse;
  IWarehouse<data::Character>* _charactersWarehouse;
  IWarehouse<data::Item>* _itemsWarehouse;
  networking::ServerTimeController* _serverTimeController;
  networking::UserController* _userController;
  vexmoor::economy::statistics::IStatisticsProvider* _statisticsSystem;
  networking::CallFactory* _callFactory;
  QuestFactory* _questFactory;
  QuestGroupFactory* _questGroupFactory;
  data::IGameDynamicModel* _gameDynamicModel;
  data::IGameStaticModel* _gameStaticModel;
  GameSettings* _gameSettings;
  IMessageBusGlobalSubscriber* _messageBus;
  analytics::IAnalyticsProvider* _analyticsProvider;
  bool initialized_ = false;
  std::set<std::string> claiming_;
  templates::CallGuard guard_;
};

}  // namespace zentaro::core::game::base
