// The server side of the template buildings: every operation runs in the shared building rules
// over the player's records and balances, as the client ran it, at the server's own time.
#include <algorithm>
#include <set>

#include "localserver/templates/TemplateCommands.h"
#include "rules/buildings/BuildingsController.h"

namespace zentaro::localserver {

namespace {

// Picks the rule that BuildingOperation runs. Two values change more than that: kCreateMain fixes
// both ids, and kCancel turns on the refund cap when the result is stored.
enum eBuilding { kCreate, kCreateMain, kCreateInstantly, kLevelUp, kLevelUpInstantly, kCancel, kFinish,
                 kFinishInstantly, kBoost };

constexpr const char* kBuilding = "building";
constexpr const char* kMainBuilding = "MAIN_BUILDING";

// An absent or unreadable field counts as 0. A value too large for the rules' 32-bit fields stops
// at the limit instead of wrapping: 3000000000 becomes 2147483647.
int32_t Int32Of(const Json& record, const char* key) {
  const auto value = IntParam(record, key);
  return value ? static_cast<int32_t>(std::clamp<int64_t>(*value, INT32_MIN, INT32_MAX)) : 0;
}

// The counterpart of RecordOf. StoreRules writes every building back after an accepted call, so a
// field carried by only one of the two would be lost or reset on the next store.
std::shared_ptr<buildings::BuildingDynamicModel> RulesRecordOf(const Json& record) {
  auto data = std::make_shared<buildings::BuildingDynamicModel>();
  data->id = record.value("id", "");
  data->templateId = record.value("templateId", "");
  data->level = Int32Of(record, "level");
  data->storedResources = Int32Of(record, "storedResources");
  data->lastProductionTime = Int32Of(record, "lastProductionTime");
  data->startBuildTime = Int32Of(record, "startBuildTime");
  data->bIsBuilding = Int32Of(record, "bIsBuilding");
  data->bIsBoosted = Int32Of(record, "bIsBoosted");
  data->boostStartTime = Int32Of(record, "boostStartTime");
  return data;
}

Json RecordOf(const buildings::BuildingDynamicModel& data) {
  return Json{{"id", data.id.value_or("")},
              {"templateId", data.templateId.value_or("")},
              {"level", data.level},
              {"storedResources", data.storedResources},
              {"lastProductionTime", data.lastProductionTime},
              {"startBuildTime", data.startBuildTime},
              {"bIsBuilding", data.bIsBuilding},
              {"bIsBoosted", data.bIsBoosted},
              {"boostStartTime", data.boostStartTime}};
}

}  // namespace

// One call's working copy of a player's buildings and resources. Beside the rules it keeps what
// they started from, the ids and the balances, which StoreRules needs to find what was removed and
// what was spent or gained.
struct TemplateCommands::RulesState {
  buildings::BuildingsController controller;
  std::set<std::string> loaded;
  std::map<std::string, int64_t> balances;
};

// Fills a fresh copy for each call: templates and resource definitions first, then the balances,
// the buildings and the time. Changes made by the rules stay in this copy until StoreRules is
// called, so a refused operation is dropped by just returning.
std::unique_ptr<TemplateCommands::RulesState> TemplateCommands::LoadRules(const std::string& userId) {
  EnsurePlayer(userId);
  auto state = std::make_unique<RulesState>();
  buildings::BuildingsController& rules = state->controller;
  rules.Init(buildingTemplates_);
  rules.resources->Init(resourceDefinitions_);
  for (const auto& [resource, definition] : rules.resources->definitions) {
    const int64_t balance = server_.Balance(userId, resource);
    // Kept as the starting point for the difference StoreRules works out.
    state->balances[resource] = balance;
    rules.resources->Set(resource, static_cast<int32_t>(std::clamp<int64_t>(balance, 0, INT32_MAX)));
  }
  std::vector<buildings::BuildingsController::DataPtr> records;
  const Json held = Records(userId, kBuilding);
  for (const auto& [id, record] : held.items()) {
    records.push_back(RulesRecordOf(record));
    // Remembers which buildings were there at the start, so that one the rules remove can be
    // deleted from the player's records too.
    state->loaded.insert(id);
  }
  rules.SetData(records);
  // The rules keep their times in 32 bits, so the server's clock is brought into that range.
  rules.UpdateTime(static_cast<int32_t>(std::clamp<int64_t>(server_.Now(), 0, INT32_MAX)));
  return state;
}

// Writes the working copy back: resources as differences, then the buildings still held, then the
// deletions. With capRefunds a gain is limited to the room left in the warehouse, while costs pass
// unchanged.
void TemplateCommands::StoreRules(const std::string& userId, RulesState& state, bool capRefunds) {
  buildings::BuildingsController& rules = state.controller;
  for (const auto& [resource, before] : state.balances) {
    // A balance of 500 that the rules brought down to 380 gives -120, and that is what is added to
    // the player's.
    int64_t delta = static_cast<int64_t>(rules.resources->Get(resource)) - before;
    const auto definition = rules.resources->GetDefinition(resource);
    // A cancelled build hands its worker back whole: workers keep no warehouse.
    if (capRefunds && delta > 0 && !(definition && definition->is_worker)) {
      // The larger of the reckoned capacity and the definition's minimum counts. With a capacity
      // of 1000, 950 held and 120 to hand back, 50 is added. With 1100 held the room is -100,
      // which the clamp raises to 0, so a balance already over the capacity gets nothing and loses
      // nothing. The clamp needs delta above 0, as the condition ensures.
      const int64_t capacity =
          std::max<int64_t>(rules.CalculateMaxCapacity(resource), definition ? definition->min_warehouse_capacity : 0);
      delta = std::clamp<int64_t>(capacity - before, 0, delta);
    }
    if (delta != 0) server_.AddResource(userId, resource, delta);
  }
  for (const auto& [id, data] : rules.buildings_data)
    if (data) PutRecord(userId, kBuilding, id, RecordOf(*data));
  // A building the rules no longer hold would come back at the next load if its record stayed.
  for (const std::string& id : state.loaded)
    if (!rules.buildings_data.count(id)) DeleteRecord(userId, kBuilding, id);
}

// Prices an amount on an empty warehouse that knows only the definitions, so the price doesn't
// depend on what a player holds.
int32_t TemplateCommands::PremiumPrice(const std::string& resource, int64_t amount) const {
  resources::ResourcesWarehouse warehouse;
  warehouse.Init(resourceDefinitions_);
  return warehouse.CalculateConversionToPremium(resource,
                                                static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX)));
}

// The common path of the building commands: check the ids, load the copy, run one rule, then store
// and reply. A refusal by the rules returns before StoreRules, so neither charges nor building
// changes reach the player.
Json TemplateCommands::BuildingOperation(Context& call, int operation) {
  std::string id = operation == kCreateMain ? kMainBuilding : TextParam(call.params, "Id").value_or("");
  std::string templateId = operation == kCreateMain ? kMainBuilding : TextParam(call.params, "templateId").value_or("");
  // The template id is checked only where the client's own is used; the other operations find the
  // template through the building held.
  if (!IsSafeName(id) || ((operation == kCreate || operation == kCreateInstantly) && !IsSafeName(templateId)))
    return ErrorReply(ErrorCodes::BadParameters);
  auto state = LoadRules(call.userId);
  buildings::BuildingsController& rules = state->controller;
  const auto held = rules.GetData(id);
  // The next level is worked out from the stored record and never taken from the client: a
  // building at level 3 asks for level 4. One that isn't held counts as level 0, and the rules
  // decide whether that is accepted.
  const int32_t level = held ? held->level : 0;
  bool accepted = false;
  switch (operation) {
    case kCreate:
    case kCreateMain: accepted = rules.Create(id, templateId, true); break;
    case kCreateInstantly: accepted = rules.CreateInstantly(id, templateId, true); break;
    case kLevelUp: accepted = rules.Build(id, level + 1, true); break;
    case kLevelUpInstantly: accepted = rules.BuildInstantly(id, level + 1, true); break;
    case kCancel: accepted = rules.CancelBuild(id); break;
    case kFinish: accepted = rules.FinishBuild(id); break;
    case kFinishInstantly: accepted = rules.FinishBuildInstantly(id, true); break;
    case kBoost: accepted = rules.BoostProduction(id); break;
    default: return ErrorReply(ErrorCodes::BadParameters);
  }
  // Holds the outcome of the rule just run: its error code explains a refusal, and its xp is
  // granted on success. Without such a record the call is refused even if the rule accepted it.
  const auto record = rules.lastOperation;
  if (!accepted || !record) return ErrorReply(record ? record->errorCode : ErrorCodes::BuildingsInvalidOperation);
  // The rules charged their copy of the balances (costs, premium prices, workers); the
  // differences go to the player's.
  StoreRules(call.userId, *state, operation == kCancel);
  AddExperience(call.userId, record->xp);
  // Built last, once balances, buildings and experience have been written.
  Json reply = Reply(call.userId);
  reply["buildingId"] = id;
  return reply;
}

Json TemplateCommands::CreateBuilding(Context& call) { return BuildingOperation(call, kCreate); }
Json TemplateCommands::CreateMainBuilding(Context& call) { return BuildingOperation(call, kCreateMain); }
Json TemplateCommands::CreateBuildingInstantly(Context& call) { return BuildingOperation(call, kCreateInstantly); }
Json TemplateCommands::LevelUp(Context& call) { return BuildingOperation(call, kLevelUp); }
Json TemplateCommands::LevelUpInstantly(Context& call) { return BuildingOperation(call, kLevelUpInstantly); }
Json TemplateCommands::CancelLevelUp(Context& call) { return BuildingOperation(call, kCancel); }
Json TemplateCommands::FinishLevelUp(Context& call) { return BuildingOperation(call, kFinish); }
Json TemplateCommands::FinishLevelUpInstantly(Context& call) { return BuildingOperation(call, kFinishInstantly); }
Json TemplateCommands::Boost(Context& call) { return BuildingOperation(call, kBoost); }

// Brings one building's production up to the present and, for a collect, empties it into the
// player's balance as well. Both kinds work on the same loaded copy and store it once at the end.
Json TemplateCommands::Production(Context& call, bool collect) {
  const std::string id = TextParam(call.params, "Id").value_or("");
  if (!IsSafeName(id)) return ErrorReply(ErrorCodes::BadParameters);
  auto state = LoadRules(call.userId);
  buildings::BuildingsController& rules = state->controller;
  const auto data = rules.GetData(id);
  const auto tmpl = data ? rules.GetTemplate(data->templateId) : nullptr;
  // A building whose template is unknown is answered like a building that isn't held, since
  // without the template there is no telling how it produces.
  if (!data || !tmpl) return ErrorReply(ErrorCodes::BuildingsInvalidInstanceId);
  // What has been produced up to now, as the client reckoned it; a collect takes it.
  if (tmpl->produce_when_full) {
    rules.ProduceResources(id);
  } else {
    rules.ProduceCombinedResources(id);
  }
  // Only a plain produce reports a production error, and it then stores nothing. A collect goes
  // on, because what was stored earlier can still be taken when nothing new could be produced.
  if (!collect && rules.lastOperation && rules.lastOperation->errorCode != ErrorCodes::BuildingsNone)
    return ErrorReply(rules.lastOperation->errorCode);
  const int32_t collected = collect ? rules.CollectResources(id) : 0;
  // The refund cap is off, so what the rules credited is added in full.
  StoreRules(call.userId, *state, false);
  Json reply = Reply(call.userId);
  if (collect) reply["productionValue"] = collected;
  reply["buildingId"] = id;
  return reply;
}

Json TemplateCommands::Produce(Context& call) { return Production(call, false); }
Json TemplateCommands::Collect(Context& call) { return Production(call, true); }

// Sells a resource for the premium one directly on the player's balances, without loading the
// building rules.
Json TemplateCommands::ConvertResource(Context& call) {
  const auto resource = TextParam(call.params, "resource");
  const auto amount = IntParam(call.params, "amount");
  // The upper bound matters for the price: PremiumPrice cuts its amount to 32 bits, so a larger
  // one would be priced as INT32_MAX but credited in full.
  if (!resource || !amount || *amount < 0 || *amount > INT32_MAX || !StaticRecord("resources", *resource))
    return ErrorReply(ErrorCodes::BadParameters);
  const std::string premium = server_.settings_.premiumResource;
  // A resource without a price (no table, or an amount below its first step) would come for
  // nothing, and gems bought with gems would mint them.
  const int64_t price = PremiumPrice(*resource, *amount);
  if (*resource == premium || price <= 0) return ErrorReply(ErrorCodes::BadParameters);
  // A balance equal to the price is enough and ends at 0. The check comes before both changes, so
  // a refused purchase alters neither balance.
  if (server_.Balance(call.userId, premium) < price) return ErrorReply(ErrorCodes::UserFillWarehouseInsufficientPremium);
  server_.AddResource(call.userId, premium, -price);
  server_.AddResource(call.userId, *resource, *amount);
  Json reply = OkReply();
  reply["player"] = Player(call.userId);
  return reply;
}

}  // namespace zentaro::localserver
