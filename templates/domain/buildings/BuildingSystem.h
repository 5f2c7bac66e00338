#pragma once
// The client side of server-authoritative template buildings: every operation runs at once in
// the shared building rules (the same rules the server runs); when they accept it the wallet
// changes, the building-service call goes to the server, and its answer is checked against the
// records the reply left. Accepted operations stay even when the call fails; the failure is
// reported and a sync error restarts the game onto the server's records. Main thread only.
//
// The rules keep records of their own type; the system copies the player's records into them
// before an operation and the operation's changes back, so both always agree.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/data/template/TemplateModels.h"
#include "platform/di/DiContainer.h"
#include "platform/random/Random.h"
#include "rules/buildings/BuildingsController.h"
#include "rules/records/ErrorCodes.h"
#include "templates/services/CallGuard.h"

namespace zentaro::core::networking {
class CallBase;
class CallBuildingsBase;
class CallFactory;
class ServerTimeController;
class UserController;
}  // namespace zentaro::core::networking

namespace zentaro::core {

class BuildingSystem {
 public:
  using BuildingFactory = engine::Factory<data::Building, const data::BuildingStaticModel*, data::BuildingDynamicModel*>;
  using OperationRecord = buildings::BuildingsController::Record;

  explicit BuildingSystem(engine::Injector& injector);
  virtual ~BuildingSystem() = default;
  BuildingSystem(const BuildingSystem&) = delete;
  BuildingSystem& operator=(const BuildingSystem&) = delete;

  // Fills the rules from the static and dynamic models; again at any time rebuilds them.
  void Init();

  int32_t Create(const std::string& id, const std::string& templateId, bool spendResources);
  int32_t CreateInstantly(const std::string& id, const std::string& templateId, bool spendResources);
  int32_t Build(const std::string& id, int32_t level, bool spendResources);
  int32_t BuildInstantly(const std::string& id, int32_t level, bool spendResources);
  int32_t CancelBuild(const std::string& id);
  int32_t FinishBuild(const std::string& id, bool spendResources);
  int32_t FinishBuildInstantly(const std::string& id, bool spendResources);
  int32_t ProduceAndCollectResources(const std::string& id);
  virtual int32_t CollectResources(const std::string& id);
  int32_t BoostProduction(const std::string& id);

  bool CheckBuildCompletion(const std::string& id);
  int32_t CalculateBuildRemainingTime(const std::string& id, int32_t level);
  int32_t CalculateRemainingBoostTime(const std::string& id);
  bool UpdateBoostState(const std::string& id);
  std::string GetNewBuildingId(const std::string& templateId);
  int32_t GetPremiumForResource(const std::string& resource, int32_t amount) const;
  int32_t GetMaxCapacity(const std::string& resource);
  void UpdateTime();
  void UpdateResources();
  void Update() {
    UpdateTime();
    UpdateResources();
  }

  // The runtime buildings the system knows, in the order they were met.
  std::vector<std::shared_ptr<data::Building>> buildings;

 private:
  enum class eOperation { Create, CreateInstantly, Build, BuildInstantly, Cancel, Finish, FinishInstantly, Boost };
  // What an operation noted before it ran, for the check of the reply and the reports.
  struct Noted {
    eOperation operation;
    std::string id;
    std::string templateId;
    int32_t levelBefore = 0;
    int32_t levelArgument = 0;
    OperationRecord record;
  };

  // Brings the rules to now: the clock, the wallet and the player's records.
  void BringRulesToNow();
  void CopyRecordsIn();
  // Writes the rules' record of `id` back to the player's; removes the player's when the rules
  // no longer hold the building (a first construction cancelled).
  void CopyRecordOut(const std::string& id);
  int32_t Operate(eOperation operation, const std::string& id, const std::string& templateId, int32_t level,
                  bool spend);
  bool RunRule(eOperation operation, const std::string& id, const std::string& templateId, int32_t level, bool spend);
  void Pay(const buildings::records::BuildingOperationRecord& record);
  void Refund(const buildings::records::BuildingOperationRecord& record);
  void RegisterNewBuilding(const std::string& id);
  void Forget(const std::string& id);
  std::shared_ptr<networking::CallBuildingsBase> MakeCall(eOperation operation, const std::string& id,
                                                         const std::string& templateId);
  void Send(const std::shared_ptr<networking::CallBuildingsBase>& call, std::function<void(networking::CallBase&)> onOk,
            std::function<void(networking::CallBase&)> onFail, const std::string& id, const std::string& templateId);
  bool ReplyMatches(const Noted& noted) const;
  void SendResourceEvents(const Noted& noted);
  void SendFailure(const Noted& noted, int32_t errorCode);
  void SendError(const char* name, const std::string& message, int32_t errorCode);
  data::Character* MainCharacter();
  void AddExperience(int32_t xp);
  std::string TemplateName(const std::string& templateId) const;
  int32_t Clock() const;

  buildings::BuildingsController* _controller;
  IWarehouse<data::Building>* _buildingsWarehouse;
  IWarehouse<data::Character>* _charactersWarehouse;
  data::IGameStaticModel* _gameStaticModel;
  data::IGameDynamicModel* _gameDynamicModel;
  analytics::IAnalyticsProvider* _analyticsProvider;
  networking::UserController* _userController;
  networking::ServerTimeController* _serverTimeController;
  networking::CallFactory* _callFactory;
  BuildingFactory* _buildingFactory;
  IMessageBusGlobalSubscriber* _messageBus;
  engine::IRandom* _random;
  engine::Random ownRandom_;
  std::weak_ptr<data::Character> mainCharacter_;
  templates::CallGuard guard_;
};

}  // namespace zentaro::core
