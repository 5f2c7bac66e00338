/*
 * Runs building construction, boosts and production locally through the rules in
 * BuildingsController, then tells the server. Before a rule runs, the server time, the wallet's
 * amounts and the building records are copied into the controller; afterwards its result is
 * carried back to the wallet, the records and the runtime buildings, and the matching call is sent
 * without waiting for the answer. A good reply leads at most to analytics events, while a failed
 * one is reported and announced as a sync error. Init has to load the templates, records and
 * resource definitions before operations make sense. The controller's state is a working copy: the
 * wallet and the dynamic model are what the next refresh reads.
 */
#include "templates/domain/buildings/BuildingSystem.h"

#include <algorithm>
#include <limits>

#include "kernel/bus/Messages.h"
#include "kernel/util/Extensions.h"
#include "platform/log/Log.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/BuildingCalls.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserController.h"

namespace zentaro::core {

namespace {

using analytics::ErrorEvent;
using analytics::ResourceEvent;
using ::zentaro::ErrorCodes;
using RulesRecord = buildings::BuildingDynamicModel;
using RulesTemplate = buildings::BuildingStaticModel;

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647, where a plain cast would
// give a negative time or amount.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The rules' texts may be absent while the game's records use plain strings; absent becomes empty.
std::string TextOf(const Text& text) { return text.value_or(std::string()); }

std::shared_ptr<RulesTemplate> RulesTemplateOf(const data::BuildingStaticModel& model) {
  auto t = std::make_shared<RulesTemplate>();
  t->id = model.id;
  t->name = model.name;
  t->width = model.width;
  t->height = model.height;
  t->category = model.category;
  // The rules get the word none for a building without a worker, so an empty field has to be
  // translated here.
  t->worker_required = model.worker_required.empty() ? std::string("none") : model.worker_required;
  t->build_resource_1 = model.build_resource_1;
  t->build_cost_1 = model.build_cost_1;
  t->build_resource_2 = model.build_resource_2;
  t->build_cost_2 = model.build_cost_2;
  t->build_duration = model.build_duration;
  t->experience_reward = model.experience_reward;
  t->main_building_requeriment = model.main_building_requeriment;
  t->max_per_main_building_level = model.max_per_main_building_level;
  t->resource_produced = model.resource_produced;
  t->resource_production = model.resource_production;
  t->resource_storage = model.resource_storage;
  t->boost_cost = model.boost_cost;
  t->boost_duration = model.boost_duration;
  t->boost_factor = model.boost_factor;
  t->produce_when_full = model.produce_when_full;
  return t;
}

std::shared_ptr<resources::ResourceStaticModel> RulesResourceOf(const data::ResourceStaticModel& model) {
  auto r = std::make_shared<resources::ResourceStaticModel>();
  r->id = model.id;
  r->resource = model.resource;
  r->is_worker = model.is_worker;
  r->initial = model.initial;
  r->premium = model.premium;
  r->is_primary = model.is_primary;
  r->interpolate_conversion = model.interpolate_conversion;
  r->premium_conversion_range = model.premium_conversion_range;
  r->premium_conversion_value = model.premium_conversion_value;
  r->icon = model.icon;
  r->min_warehouse_capacity = model.min_warehouse_capacity;
  return r;
}

// Overwrites the rules' record field by field. Times pass through Clamp32 on the way in; CopyOut
// can assign them straight back. A field added to one function needs its counterpart in the other,
// or its value is lost on the round trip.
void CopyIn(const data::BuildingDynamicModel& from, RulesRecord& to) {
  to.id = from.id;
  to.templateId = from.templateId;
  to.level = from.level;
  to.storedResources = from.storedResources;
  to.lastProductionTime = Clamp32(from.lastProductionTime);
  to.startBuildTime = Clamp32(from.startBuildTime);
  to.bIsBuilding = from.bIsBuilding;
  to.bIsBoosted = from.bIsBoosted;
  to.boostStartTime = Clamp32(from.boostStartTime);
}

void CopyOut(const RulesRecord& from, data::BuildingDynamicModel& to) {
  to.id = TextOf(from.id);
  to.templateId = TextOf(from.templateId);
  to.level = from.level;
  to.storedResources = from.storedResources;
  to.lastProductionTime = from.lastProductionTime;
  to.startBuildTime = from.startBuildTime;
  to.bIsBuilding = from.bIsBuilding;
  to.bIsBoosted = from.bIsBoosted;
  to.boostStartTime = from.boostStartTime;
}

}  // namespace

// Characters, analytics, the message bus and the random source are optional. Without them
// experience, events and sync notices are dropped, and ids are drawn from the system's own
// generator. Nothing is loaded here; that is left to Init.
BuildingSystem::BuildingSystem(engine::Injector& injector)
    : _controller(injector.Resolve<buildings::BuildingsController>()),
      _buildingsWarehouse(injector.Resolve<IWarehouse<data::Building>>()),
      _charactersWarehouse(injector.TryResolve<IWarehouse<data::Character>>()),
      _gameStaticModel(injector.Resolve<data::IGameStaticModel>()),
      _gameDynamicModel(injector.Resolve<data::IGameDynamicModel>()),
      _analyticsProvider(injector.TryResolve<analytics::IAnalyticsProvider>()),
      _userController(injector.Resolve<networking::UserController>()),
      _serverTimeController(injector.Resolve<networking::ServerTimeController>()),
      _callFactory(injector.Resolve<networking::CallFactory>()),
      _buildingFactory(injector.Resolve<BuildingFactory>()),
      _messageBus(injector.TryResolve<IMessageBusGlobalSubscriber>()),
      _random(injector.TryResolve<engine::IRandom>()) {}

// The time of the last UpdateTime, not the live server time, so a call stamped with it carries the
// same moment the rule was computed for.
int32_t BuildingSystem::Clock() const { return _controller ? _controller->time : 0; }

// ---- Bringing the rules to now ---------------------------------------------------------

void BuildingSystem::Init() {
  if (!_controller || !_gameStaticModel || !_gameDynamicModel) return;
  // CopyRecordsIn adds and updates but removes nothing, so a reload has to begin by clearing the
  // rules.
  _controller->Clear();
  for (const std::string& id : _gameStaticModel->Buildings())
    if (const data::BuildingStaticModel* model = _gameStaticModel->GetBuilding(id))
      _controller->buildings_templates[id] = RulesTemplateOf(*model);
  CopyRecordsIn();
  buildings.clear();
  // A record the warehouse has no building for gets no entry in the runtime list, though the rules
  // still know it.
  for (const data::BuildingDynamicModel* record : _gameDynamicModel->GetBuildingsArray())
    if (record && _buildingsWarehouse)
      if (auto building = _buildingsWarehouse->Find(record->id)) buildings.push_back(std::move(building));
  std::vector<std::shared_ptr<resources::ResourceStaticModel>> definitions;
  for (const data::ResourceStaticModel* resource : _gameStaticModel->GetResourcesArray())
    if (resource) definitions.push_back(RulesResourceOf(*resource));
  if (_controller->resources) _controller->resources->InitWithArray(definitions);
}

// Refreshes records the rules already hold in place and gathers unknown ones for a single SetData.
// Records that have vanished from the dynamic model are not removed from the rules by this.
void BuildingSystem::CopyRecordsIn() {
  if (!_controller || !_gameDynamicModel) return;
  std::vector<buildings::BuildingsController::DataPtr> added;
  for (const data::BuildingDynamicModel* record : _gameDynamicModel->GetBuildingsArray()) {
    // The id is the key for every lookup between the two sides, so a record without one can't be
    // matched and is skipped.
    if (!record || record->id.empty()) continue;
    if (auto held = _controller->GetData(record->id)) {
      CopyIn(*record, *held);
      continue;
    }
    auto fresh = std::make_shared<RulesRecord>();
    CopyIn(*record, *fresh);
    added.push_back(std::move(fresh));
  }
  if (!added.empty()) _controller->SetData(added);
}

// Makes the game's record follow the rules after an operation. If the rules no longer hold the
// building, as after cancelling a first construction, the game forgets it too, so calling this
// with an id the rules never knew would delete that building.
void BuildingSystem::CopyRecordOut(const std::string& id) {
  if (!_controller || !_gameDynamicModel) return;
  const auto rules = _controller->GetData(id);
  if (!rules) {
    Forget(id);
    return;
  }
  data::BuildingDynamicModel* record = _gameDynamicModel->GetBuilding(id);
  if (!record) {
    auto fresh = std::make_shared<data::BuildingDynamicModel>();
    // The raw pointer is taken before ownership moves into the model; the write below relies on
    // the model keeping that object.
    record = fresh.get();
    _gameDynamicModel->SetBuilding(id, std::move(fresh));
  }
  CopyOut(*rules, *record);
}

void BuildingSystem::UpdateTime() {
  if (_controller && _serverTimeController) _controller->UpdateTime(Clamp32(_serverTimeController->GetServerTimestamp()));
}

void BuildingSystem::UpdateResources() {
  if (!_controller || !_controller->resources || !_gameStaticModel) return;
  // The wallet overwrites the rules' amounts. Whatever a rule deducted from its own copy is
  // therefore undone at the next refresh unless Pay has taken it from the wallet as well. Without
  // a user controller the rules see 0 of everything.
  for (const std::string& id : _gameStaticModel->Resources())
    _controller->resources->Set(id, _userController ? _userController->GetResourceAmount(id) : 0);
}

// Must run before a rule that depends on time, stock or records, since wallet and records may have
// changed elsewhere since the last operation.
void BuildingSystem::BringRulesToNow() {
  UpdateTime();
  UpdateResources();
  CopyRecordsIn();
}

// ---- Operations --------------------------------------------------------------------------

bool BuildingSystem::RunRule(eOperation operation, const std::string& id, const std::string& templateId, int32_t level,
                             bool spend) {
  switch (operation) {
    case eOperation::Create: return _controller->Create(id, templateId, spend);
    case eOperation::CreateInstantly: return _controller->CreateInstantly(id, templateId, spend);
    // Callers pass the building's present level and the rule wants the target: level 3 asks for 4.
    case eOperation::Build: return _controller->Build(id, level + 1, spend);
    case eOperation::BuildInstantly: return _controller->BuildInstantly(id, level + 1, spend);
    case eOperation::Cancel: return _controller->CancelBuild(id);
    case eOperation::Finish: return _controller->FinishBuild(id);
    case eOperation::FinishInstantly: return _controller->FinishBuildInstantly(id, spend);
    case eOperation::Boost: return _controller->BoostProduction(id);
  }
  return false;
}

// The common path of the building operations. It returns the rule's own code at once; the server's
// later answer never changes that return value.
int32_t BuildingSystem::Operate(eOperation operation, const std::string& id, const std::string& templateId,
                                int32_t level, bool spend) {
  if (!_controller) return ErrorCodes::BuildingsInvalidOperation;
  // Notes what the reply handlers will need, because by then the record may have changed or gone.
  // For a build, levelBefore stays the level the caller passed.
  Noted noted{operation, id, templateId, level, level, nullptr};
  // A new building has no record yet, so its template comes from the argument. For the others it
  // is read from the record now, before a cancel can remove it.
  if (operation != eOperation::Create && operation != eOperation::CreateInstantly) {
    if (const data::BuildingDynamicModel* record = _gameDynamicModel ? _gameDynamicModel->GetBuilding(id) : nullptr) {
      noted.templateId = record->templateId;
      // These operations get no level from their caller, so the record supplies it. An unfinished
      // first construction has level -1.
      if (operation == eOperation::Cancel || operation == eOperation::Finish ||
          operation == eOperation::FinishInstantly || operation == eOperation::Boost)
        noted.levelBefore = record->level;
    }
  }
  BringRulesToNow();
  const bool accepted = RunRule(operation, id, templateId, level, spend);
  // The controller replaces lastOperation with later operations, so this one's record is kept with
  // the notes for the reply.
  noted.record = _controller->lastOperation;
  const int32_t code = noted.record ? noted.record->errorCode : ErrorCodes::BuildingsInvalidOperation;
  // A refused operation stops here, before the wallet, the records or the server have been
  // touched.
  if (!accepted || !noted.record) return code;

  const auto& record = *noted.record;
  // A cancel gives back and never charges. A boost is charged whatever the flag says; the rest
  // only when the caller wants resources spent.
  if (operation == eOperation::Cancel) {
    Refund(record);
  } else if (operation == eOperation::Boost || spend) {
    Pay(record);
  }
  // The record has to be written first: RegisterNewBuilding looks it up in the dynamic model and
  // would find nothing for a new id.
  CopyRecordOut(id);
  if (operation == eOperation::Create || operation == eOperation::CreateInstantly) RegisterNewBuilding(id);

  auto call = MakeCall(operation, id, noted.templateId);
  if (call) {
    // The handlers hold their own copy of the notes, since this function may have returned long
    // before they run. Events are skipped when the record no longer shows this operation's
    // outcome.
    Send(
        call, [this, noted](networking::CallBase&) {
          if (ReplyMatches(noted)) SendResourceEvents(noted);
        },
        [this, noted](networking::CallBase& done) { SendFailure(noted, done.errorCode); }, id, noted.templateId);
  }
  // Experience goes to operations that complete a construction, straight away and without waiting
  // for the server. Create and Build only start one and earn it through a later finish.
  if (operation == eOperation::CreateInstantly || operation == eOperation::BuildInstantly ||
      operation == eOperation::Finish || operation == eOperation::FinishInstantly)
    AddExperience(record.xp);
  return code;
}

int32_t BuildingSystem::Create(const std::string& id, const std::string& templateId, bool spendResources) {
  return Operate(eOperation::Create, id, templateId, 0, spendResources);
}
int32_t BuildingSystem::CreateInstantly(const std::string& id, const std::string& templateId, bool spendResources) {
  return Operate(eOperation::CreateInstantly, id, templateId, 0, spendResources);
}
// The level is the one the building has now. The template is left empty because Operate reads it
// from the record.
int32_t BuildingSystem::Build(const std::string& id, int32_t level, bool spendResources) {
  return Operate(eOperation::Build, id, "", level, spendResources);
}
int32_t BuildingSystem::BuildInstantly(const std::string& id, int32_t level, bool spendResources) {
  return Operate(eOperation::BuildInstantly, id, "", level, spendResources);
}
int32_t BuildingSystem::CancelBuild(const std::string& id) { return Operate(eOperation::Cancel, id, "", 0, false); }
int32_t BuildingSystem::FinishBuild(const std::string& id, bool spendResources) {
  return Operate(eOperation::Finish, id, "", 0, spendResources);
}
int32_t BuildingSystem::FinishBuildInstantly(const std::string& id, bool spendResources) {
  return Operate(eOperation::FinishInstantly, id, "", 0, spendResources);
}
int32_t BuildingSystem::BoostProduction(const std::string& id) { return Operate(eOperation::Boost, id, "", 0, true); }

// Resources and amounts are parallel lists, read up to the shorter one. Costs are stored as
// positive numbers, so a cost of 50 is added to the wallet as -50.
void BuildingSystem::Pay(const buildings::records::BuildingOperationRecord& record) {
  if (!_userController) return;
  for (size_t i = 0; i < record.resources.size() && i < record.amounts.size(); ++i)
    if (record.amounts[i] != 0) _userController->AddResourceAmount(record.resources[i], -record.amounts[i]);
}

void BuildingSystem::Refund(const buildings::records::BuildingOperationRecord& record) {
  if (!_userController) return;
  for (size_t i = 0; i < record.resources.size() && i < record.amounts.size(); ++i) {
    if (record.amounts[i] == 0) continue;
    const std::string& resource = record.resources[i];
    const int64_t held = _userController->GetResourceAmount(resource);
    // Computed in 64 bits so a large difference can't overflow. With a capacity of 1000 and 900
    // held, a refund of 250 adds 100; with 1100 held the room is -100 and nothing is added.
    const int64_t room = static_cast<int64_t>(GetMaxCapacity(resource)) - held;
    // Up to the storage; a wallet already above it is left as it is, never taken from.
    const int64_t amount = std::max<int64_t>(0, std::min<int64_t>(record.amounts[i], room));
    if (amount > 0) _userController->AddResourceAmount(resource, Clamp32(amount));
  }
}

// Builds the runtime object for a record already copied out. If the record, template, factory or
// warehouse is missing, it leaves quietly and the record exists without a runtime building.
void BuildingSystem::RegisterNewBuilding(const std::string& id) {
  data::BuildingDynamicModel* record = _gameDynamicModel ? _gameDynamicModel->GetBuilding(id) : nullptr;
  const data::BuildingStaticModel* model = record && _gameStaticModel ? _gameStaticModel->GetBuilding(record->templateId) : nullptr;
  if (!record || !model || !_buildingFactory || !_buildingsWarehouse) return;
  std::shared_ptr<data::Building> building(_buildingFactory->Create(model, record));
  if (!building) return;
  building->Init(model, record);
  // The warehouse is given its share before the pointer is moved into the list; the other way
  // round it would register an empty one.
  _buildingsWarehouse->RegisterAndResolve(id, building);
  buildings.push_back(std::move(building));
}

void BuildingSystem::Forget(const std::string& id) {
  // The runtime building reads its record: it goes first.
  std::erase_if(buildings, [&id](const std::shared_ptr<data::Building>& b) { return b && b->Id() == id; });
  // The checks let this run for a building known in only some of the places, for example one that
  // never got a runtime object.
  if (_buildingsWarehouse && _buildingsWarehouse->Find(id)) _buildingsWarehouse->Unregister(id);
  if (_gameDynamicModel && _gameDynamicModel->GetBuilding(id)) _gameDynamicModel->RemoveBuilding(id);
}

// ---- Calls ---------------------------------------------------------------------------------

std::shared_ptr<networking::CallBuildingsBase> BuildingSystem::MakeCall(eOperation operation, const std::string& id,
                                                                       const std::string& templateId) {
  if (!_callFactory) return nullptr;
  // The main building has a fixed id set by the rules, and only its ordinary creation uses a call
  // of its own.
  const bool main = _controller && _controller->main_building_id && id == *_controller->main_building_id;
  std::shared_ptr<networking::CallBuildingsBase> call;
  switch (operation) {
    case eOperation::Create:
      if (main) {
        call = _callFactory->Create<networking::CallCreateMainBuilding>();
      } else if (auto create = _callFactory->Create<networking::CallCreate>()) {
        create->TemplateId(templateId);
        create->Id(id);
        call = create;
      }
      break;
    case eOperation::CreateInstantly:
      if (auto create = _callFactory->Create<networking::CallCreateInstantly>()) {
        create->TemplateId(templateId);
        create->Id(id);
        call = create;
      }
      break;
    case eOperation::Build: call = _callFactory->Create<networking::CallLevelUp>(); break;
    case eOperation::BuildInstantly: call = _callFactory->Create<networking::CallLevelUpInstantly>(); break;
    case eOperation::Cancel: call = _callFactory->Create<networking::CallCancelLevelUp>(); break;
    case eOperation::Finish: call = _callFactory->Create<networking::CallFinishLevelUp>(); break;
    case eOperation::FinishInstantly: call = _callFactory->Create<networking::CallFinishLevelUpInstantly>(); break;
    case eOperation::Boost: call = _callFactory->Create<networking::CallBoost>(); break;
  }
  if (!call) return nullptr;
  // Both create branches have already set the id where it is wanted. The main building's call gets
  // neither id nor template and must not fall through to the general id line.
  const bool idSet = operation == eOperation::Create || operation == eOperation::CreateInstantly;
  if (!idSet) call->Id(id);
  // Stamped with the rules' clock so the server is told the moment the local result was based on.
  call->Time(Clock());
  return call;
}

void BuildingSystem::Send(const std::shared_ptr<networking::CallBuildingsBase>& call,
                          std::function<void(networking::CallBase&)> onOk,
                          std::function<void(networking::CallBase&)> onFail, const std::string&, const std::string&) {
  // Both handlers capture this and can run much later, so they are passed through guard_ rather
  // than handed over bare.
  call->Call(guard_.Wrap(std::move(onOk)), guard_.Wrap([this, onFail = std::move(onFail)](networking::CallBase& done) {
               onFail(done);
               // The rules, the wallet and the records changed before the answer; a restart
               // reloads what the server holds.
               if (_messageBus) _messageBus->Notify(SyncErrorEvent(done.errorCode));
             }));
}

// Asks whether the record, as it stands when the reply arrives, still shows what the operation
// should have produced. A later operation on the same building can make this false, and then no
// resource events are sent.
bool BuildingSystem::ReplyMatches(const Noted& noted) const {
  const data::BuildingDynamicModel* record = _gameDynamicModel ? _gameDynamicModel->GetBuilding(noted.id) : nullptr;
  if (noted.operation == eOperation::Cancel) {
    // A cancelled first construction leaves no building.
    if (noted.levelBefore < 0) return record == nullptr;
    // Cancelling an upgrade from level 3 must leave the building at 3 and no longer under
    // construction.
    return record && record->level == noted.levelBefore && !record->bIsBuilding;
  }
  if (!record) return false;
  const bool building = record->bIsBuilding != 0;
  switch (noted.operation) {
    case eOperation::Create:
      // A first construction of no duration is finished at once.
      return record->templateId == noted.templateId &&
             ((record->level == -1 && building) || (record->level == 0 && !building));
    case eOperation::CreateInstantly:
      return record->templateId == noted.templateId && record->level == 0 && !building;
    case eOperation::Build:
      // Two outcomes count. Upgrading from 3 shows level 3 still building, or level 4 already done
      // when the upgrade took no time.
      return (record->level == noted.levelArgument && building) || (record->level == noted.levelArgument + 1 && !building);
    case eOperation::BuildInstantly: return record->level == noted.levelArgument + 1 && !building;
    case eOperation::Finish:
    // A finish raises the noted level by one: 3 becomes 4, and a first construction goes from -1
    // to 0.
    case eOperation::FinishInstantly: return record->level == noted.levelBefore + 1 && !building;
    case eOperation::Boost: return record->bIsBoosted != 0;
    case eOperation::Cancel: break;
  }
  return false;
}

std::string BuildingSystem::TemplateName(const std::string& templateId) const {
  const data::BuildingStaticModel* model = _gameStaticModel ? _gameStaticModel->GetBuilding(templateId) : nullptr;
  return model ? model->name : std::string();
}

// Sends one event for each non-zero amount. Amounts keep their sign from the operation record; the
// event type says whether they were spent or returned.
void BuildingSystem::SendResourceEvents(const Noted& noted) {
  if (!_analyticsProvider || !noted.record) return;
  ResourceEvent::EType type = ResourceEvent::EType::Substraction;
  std::string itemType = "Build";
  std::string itemId;
  switch (noted.operation) {
    case eOperation::Finish: return;  // a timed finish moves no resources
    case eOperation::Cancel:
      type = ResourceEvent::EType::Addition;
      itemType = "Cancel";
      // The template id comes from the notes, because a cancelled first construction has no record
      // left to read it from.
      itemId = noted.templateId;
      break;
    case eOperation::Boost:
      itemType = "Boost";
      itemId = "BOOST-" + TemplateName(noted.templateId);
      break;
    default: {
      const data::BuildingDynamicModel* record = _gameDynamicModel ? _gameDynamicModel->GetBuilding(noted.id) : nullptr;
      // Prefers the template in the current record and falls back to the noted one. An unknown
      // template gives an empty name.
      itemId = TemplateName(record ? record->templateId : noted.templateId);
      break;
    }
  }
  const auto& record = *noted.record;
  for (size_t i = 0; i < record.resources.size() && i < record.amounts.size(); ++i)
    if (record.amounts[i] != 0)
      _analyticsProvider->SendEvent(
          ResourceEvent(type, itemType, itemId, static_cast<float>(record.amounts[i]), record.resources[i]));
}

// The code is appended directly to the message, so each message has to end with its own space.
void BuildingSystem::SendError(const char* name, const std::string& message, int32_t errorCode) {
  if (_analyticsProvider)
    _analyticsProvider->SendEvent(ErrorEvent(name, ErrorEvent::ESeverity::Error, message + std::to_string(errorCode)));
}

void BuildingSystem::SendFailure(const Noted& noted, int32_t errorCode) {
  const std::string& id = noted.id;
  std::string templateId = noted.templateId;
  // For upgrades the rules' present record is asked for the template; if they no longer hold the
  // building, the noted one stands.
  if (noted.operation == eOperation::Build || noted.operation == eOperation::BuildInstantly) {
    const auto rules = _controller ? _controller->GetData(id) : nullptr;
    if (rules) templateId = TextOf(rules->templateId);
  }
  const std::string building = id + "(" + templateId + ")";
  const std::string level = std::to_string(noted.levelArgument);
  switch (noted.operation) {
    case eOperation::Create:
      return SendError("BUILDING_CREATE_FAILED", "Failed to create building of type " + templateId + " with error code ",
                       errorCode);
    case eOperation::CreateInstantly:
      return SendError("BUILDING_CREATE_INSTANTLY_FAILED",
                       "Failed to create building of type " + templateId + " using premium with error code ", errorCode);
    case eOperation::Build:
      return SendError("BUILDING_CREATE_FAILED",
                       "Failed to upgrade building " + building + " to level " + level + " with error code ", errorCode);
    case eOperation::BuildInstantly:
      return SendError("BUILDING_BUILD_INSTANTLY_FAILED",
                       "Failed to upgrade building " + building + " to level " + level + " using premium with error code ",
                       errorCode);
    case eOperation::Cancel:
      return SendError("BUILDING_CANCEL_FAILED",
                       "Failed to cancel construction of building " + building + " with error code ", errorCode);
    case eOperation::Finish:
      return SendError("BUILDING_FINISH_FAILED",
                       "Failed to finish construction of building " + building + " with error code ", errorCode);
    case eOperation::FinishInstantly:
      return SendError("BUILDING_FINISH_INSTANTLY_FAILED",
                       "Failed to finish building " + building + " using premium with error code ", errorCode);
    case eOperation::Boost:
      return SendError("BUILDING_BOOST_FAILED",
                       "Failed to boost production of building " + building + " with error code ", errorCode);
  }
}

// ---- Production --------------------------------------------------------------------------

int32_t BuildingSystem::CollectResources(const std::string& id) {
  if (!_controller) return 0;
  BringRulesToNow();
  const data::BuildingDynamicModel* record = _gameDynamicModel ? _gameDynamicModel->GetBuilding(id) : nullptr;
  const data::BuildingStaticModel* model = record && _gameStaticModel ? _gameStaticModel->GetBuilding(record->templateId) : nullptr;
  // Copied out now because the reply handlers use it later, when the record may be gone. An
  // unknown building gives an empty template id.
  const std::string templateId = record ? record->templateId : std::string();
  // The template decides which production rule runs before collecting, so that output due up to
  // now is worked out first. Without a template neither runs.
  if (model && model->produce_when_full) {
    _controller->ProduceResources(id);
  } else if (model) {
    _controller->ProduceCombinedResources(id);
  }
  const int32_t collected = _controller->CollectResources(id);
  // Shares ownership of this collection's record, so the success handler reports these amounts
  // even if other operations have run in the meantime.
  const OperationRecord operation = _controller->lastOperation;
  CopyRecordOut(id);
  if (auto call = _callFactory ? _callFactory->Create<networking::CallCollect>() : nullptr) {
    call->Id(id);
    call->Time(Clock());
    Send(
        call,
        [this, operation, templateId](networking::CallBase&) {
          if (!operation || !_analyticsProvider) return;
          for (size_t i = 0; i < operation->resources.size() && i < operation->amounts.size(); ++i)
            if (operation->amounts[i] != 0)
              _analyticsProvider->SendEvent(ResourceEvent(ResourceEvent::EType::Addition, "Collect", templateId,
                                                          static_cast<float>(operation->amounts[i]),
                                                          operation->resources[i]));
        },
        [this, id, templateId](networking::CallBase& done) {
          SendError("BUILDING_COLLECT_FAILED",
                    "Failed to collect resources from building " + id + "(" + templateId + ") with error code ",
                    done.errorCode);
        },
        id, templateId);
  }
  return collected;
}

// Sends the produce call first and then takes the whole collect path, which refreshes the rules
// again and sends a collect call of its own. The server is thus asked to produce before it is
// asked to collect.
int32_t BuildingSystem::ProduceAndCollectResources(const std::string& id) {
  if (!_controller) return 0;
  BringRulesToNow();
  const data::BuildingDynamicModel* record = _gameDynamicModel ? _gameDynamicModel->GetBuilding(id) : nullptr;
  const std::string templateId = record ? record->templateId : std::string();
  if (auto call = _callFactory ? _callFactory->Create<networking::CallProduce>() : nullptr) {
    call->Id(id);
    call->Time(Clock());
    Send(
        call, [](networking::CallBase&) {},
        [this, id, templateId](networking::CallBase& done) {
          SendError("BUILDING_PRODUCE_FAILED",
                    "Failed to produce resources from building " + id + "(" + templateId + ") with error code ",
                    done.errorCode);
        },
        id, templateId);
  }
  return CollectResources(id);
}

// ---- Queries -----------------------------------------------------------------------------

bool BuildingSystem::CheckBuildCompletion(const std::string& id) { return _controller && _controller->CheckBuildCompletion(id); }

// Refreshes time and records but leaves the rules' resource amounts alone. Without rules the
// answer is -1, whereas the boost query below gives 0.
int32_t BuildingSystem::CalculateBuildRemainingTime(const std::string& id, int32_t level) {
  if (!_controller) return -1;
  UpdateTime();
  CopyRecordsIn();
  return _controller->CalculateBuildRemainingTime(id, level);
}

int32_t BuildingSystem::CalculateRemainingBoostTime(const std::string& id) {
  if (!_controller) return 0;
  UpdateTime();
  CopyRecordsIn();
  return _controller->CalculateRemainingBoostTime(id);
}

bool BuildingSystem::UpdateBoostState(const std::string& id) {
  if (!_controller) return false;
  BringRulesToNow();
  const bool boosted = _controller->UpdateBoostState(id);
  // The check is needed because CopyRecordOut treats an id missing from the rules as a removed
  // building and would delete it from the game.
  if (_controller->GetData(id)) CopyRecordOut(id);
  return boosted;
}

// The main building's template and its one building share the same id, so no new id is generated
// for it. Others get one from the server time and a random source, with time zero standing in when
// there is no server clock.
std::string BuildingSystem::GetNewBuildingId(const std::string& templateId) {
  if (_controller && _controller->main_building_id && templateId == *_controller->main_building_id)
    return *_controller->main_building_id;
  const auto now = _serverTimeController ? _serverTimeController->GetServerTime() : std::chrono::sys_seconds{};
  return RandomIdGenerator::GenerateNewId(_random ? *_random : ownRandom_, now);
}

// Prices with the resource definitions loaded by Init and refreshes nothing first, which is why it
// can be const.
int32_t BuildingSystem::GetPremiumForResource(const std::string& resource, int32_t amount) const {
  return _controller && _controller->resources ? _controller->resources->CalculateConversionToPremium(resource, amount) : 0;
}

int32_t BuildingSystem::GetMaxCapacity(const std::string& resource) {
  const int32_t rules = _controller ? _controller->CalculateMaxCapacity(resource) : 0;
  const data::ResourceStaticModel* definition = _gameStaticModel ? _gameStaticModel->GetResource(resource) : nullptr;
  // The definition's minimum is a floor: if the buildings give 0 and the minimum is 500, the
  // capacity is 500. Refund relies on this to find how much fits.
  return std::max(rules, definition ? definition->min_warehouse_capacity : 0);
}

// ---- Experience ----------------------------------------------------------------------------

data::Character* BuildingSystem::MainCharacter() {
  // Held weakly so the cache doesn't keep a released character alive; once it has expired, the
  // next call looks the main character up again.
  if (auto held = mainCharacter_.lock()) return held.get();
  const data::CharacterDynamicModel* record = _gameDynamicModel ? _gameDynamicModel->GetMainCharacter() : nullptr;
  if (!record || !_charactersWarehouse) return nullptr;
  auto character = _charactersWarehouse->Find(record->id);
  mainCharacter_ = character;
  // The caller gets a bare pointer, valid only while someone else, such as the warehouse, owns the
  // character, so it should be used at once and not stored.
  return character.get();
}

// The sum is made in 64 bits and then clamped: 2,147,483,000 plus 1,000 stops at 2,147,483,647
// instead of turning negative. Without a main character the points are dropped.
void BuildingSystem::AddExperience(int32_t xp) {
  if (xp == 0) return;
  if (data::Character* character = MainCharacter())
    character->SetExperiencePoints(Clamp32(static_cast<int64_t>(character->ExperiencePoints()) + xp));
}

}  // namespace zentaro::core
