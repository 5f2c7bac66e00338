// The template building system under the shared rules, and the buildings events dispatcher.
#include <gtest/gtest.h>

#include <algorithm>

#include "kernel/bus/Messages.h"
#include "rules/records/ErrorCodes.h"
#include "server/user/UserController.h"
#include "templates/domain/buildings/BuildingSystem.h"
#include "templates/domain/buildings/BuildingsEventsDispatcher.h"
#include "tests/templates/TemplatesTestKit.h"

namespace {

using namespace zentaro;
using namespace zentaro::core;
using Json = nlohmann::ordered_json;
using vexmoor_testing::templates::TemplateRig;
using ResourceEvent = core::analytics::ResourceEvent;
using core::game::base::events::BuildingCreatedEvent;
using core::game::base::events::BuildingFinishedEvent;

// Makes a building template whose columns have one entry per level: costs {100, 50} mean 100 wood
// for level 0 and 50 for level 1. The durations must be as long as the costs, since the other
// columns take their length from the costs.
Json Template(const std::string& id, Json costs, Json durations, Json extra = Json::object()) {
  // Read before costs is moved into the object below.
  const size_t n = costs.size();
  Json t = {{"id", id},
            {"name", id + "_NAME"},
            {"worker_required", "none"},
            {"build_resource_1", Json(std::vector<std::string>(n, "wood"))},
            {"build_cost_1", std::move(costs)},
            {"build_resource_2", Json(std::vector<std::string>(n, "stone"))},
            {"build_cost_2", Json(std::vector<int>(n, 0))},
            {"build_duration", std::move(durations)},
            {"experience_reward", Json(std::vector<int>(n, 7))},
            {"main_building_requeriment", Json(std::vector<int>(n, 0))},
            {"max_per_main_building_level", Json(std::vector<int>(n, 5))},
            {"resource_produced", Json(std::vector<std::string>(n, "none"))},
            {"resource_production", Json(std::vector<int>(n, 0))},
            {"resource_storage", Json(std::vector<int>(n, 0))},
            {"boost_cost", Json(std::vector<int>(n, 0))}};
  // Written last, so a test's own columns replace the neutral ones above, as the farm's production
  // does.
  for (const auto& [key, value] : extra.items()) t[key] = value;
  return t;
}

// The default capacity of 1000 is the storage limit that the refund test runs into.
Json Resource(const std::string& id, bool premium = false, int capacity = 1000) {
  return {{"id", id}, {"resource", id}, {"premium", premium}, {"min_warehouse_capacity", capacity}};
}

class Buildings : public ::testing::Test {
 public:
  // Public and static, so the dispatcher test, which doesn't use this fixture, can call it too.
  // Level -1 with building set stands for a first construction under way. The one start value also
  // serves as the last production time.
  static Json Record(const std::string& id, const std::string& templateId, int level, bool building = false,
                     int64_t start = 0) {
    return {{"id", id}, {"templateId", templateId}, {"level", level}, {"bIsBuilding", building ? 1 : 0},
            {"startBuildTime", start}, {"lastProductionTime", start}};
  }

 protected:
  void SetUp() override {
    // The numbers the tests count with: a house costs 100 wood and 60 s for level 0, then 50 wood
    // and 120 s for level 1; a farm makes 60 wood an hour and stores up to 100; and 0 to 60 s of
    // time cost 0 to 6 gems, interpolated between.
    rig.LoadStatic(
        {{"resources",
          {{"wood", Resource("wood")},
           {"stone", Resource("stone")},
           {"gems", Resource("gems", true)},
           {"time",
            {{"id", "time"}, {"premium_conversion_range", {0, 60}}, {"premium_conversion_value", {0, 6}},
             {"interpolate_conversion", true}}}}},
         {"buildings",
          {{"MAIN_BUILDING", Template("MAIN_BUILDING", {0, 0}, {0, 0})},
           {"HOUSE", Template("HOUSE", {100, 50}, {60, 120})},
           {"FARM", Template("FARM", {0, 0}, {0, 0},
                             {{"resource_produced", {"wood", "wood"}},
                              {"resource_production", {60, 60}},
                              {"resource_storage", {100, 100}},
                              {"produce_when_full", true}})}}}});
    // 150 wood pays for one new house and leaves 50, too little for a second.
    rig.user.resources({{"wood", 150}, {"stone", 10}, {"gems", 20}});
    rig.LoadDynamic({{"buildings", {{"MAIN_BUILDING", Record("MAIN_BUILDING", "MAIN_BUILDING", 0)}}}});
    // The system takes its buildings from the dynamic model in Init, so Init follows the loading
    // here and again in each test that loads records of its own.
    buildings = rig.Get<BuildingSystem>();
    buildings->Init();
    rig.analytics.Clear();
  }

  // What the server would send back for one building, with its start at the rig's present time.
  // The level and the building flag are what the system compares with the operation it sent.
  Json Reply(const std::string& id, const std::string& templateId, int level, bool building) {
    return {{"dynamicData", {{"buildings", {{id, Record(id, templateId, level, building, rig.now)}}}}}};
  }
  // Asks the user controller, which works on rig.user, so a wallet set directly by a test is seen
  // here too.
  int32_t Wallet(const std::string& id) { return rig.Get<networking::UserController>()->GetResourceAmount(id); }

  TemplateRig rig;
  BuildingSystem* buildings = nullptr;
};

TEST_F(Buildings, CreatingSpendsExactlyTheCostAndReportsItOnceTheReplyMatches) {
  EXPECT_EQ(buildings->Create("h1", "HOUSE", true), ErrorCodes::BuildingsNone);
  // The wallet and the list change as soon as Create returns; the reply comes later and only sets
  // off the report.
  EXPECT_EQ(Wallet("wood"), 50);
  EXPECT_EQ(Wallet("stone"), 10);
  ASSERT_EQ(rig.Pending().size(), 1u);
  const Json& parameters = rig.Pending()[0]->callParameters;
  EXPECT_EQ(rig.Pending()[0]->command, "BuildingService/Create");
  EXPECT_EQ(parameters.value("templateId", ""), "HOUSE");
  EXPECT_EQ(parameters.value("Id", ""), "h1");
  EXPECT_EQ(parameters.value("Time", ""), std::to_string(rig.now));
  // The new house is alone in the list: the main building loaded in SetUp isn't kept there.
  ASSERT_EQ(buildings->buildings.size(), 1u);
  EXPECT_TRUE(buildings->buildings[0]->IsBuilding());
  // A construction just begun is still at level -1 with its building flag set, and this is the
  // reply the system expects for Create.
  rig.Answer(Reply("h1", "HOUSE", -1, true));
  // One record, for the wood: the second cost of a house is 0 stone, and a cost of 0 isn't
  // reported.
  ASSERT_EQ(rig.analytics.resources.size(), 1u);
  const ResourceEvent& spent = rig.analytics.resources[0];
  EXPECT_EQ(spent.OperationType, ResourceEvent::EType::Substraction);
  EXPECT_EQ(spent.ItemType, "Build");
  EXPECT_EQ(spent.ItemId, "HOUSE_NAME");
  EXPECT_EQ(spent.ResourceType, "wood");
  EXPECT_FLOAT_EQ(spent.ResourceAmount, 100);
  // A reply that doesn't look like the operation is reported nowhere.
  buildings->Create("h2", "HOUSE", false);
  EXPECT_EQ(Wallet("wood"), 50);  // without spending the wallet stays
  rig.Answer(Reply("h2", "HOUSE", 3, false));
  EXPECT_EQ(rig.analytics.resources.size(), 1u);
}

TEST_F(Buildings, TheMainBuildingHasACallOfItsOwn) {
  rig.LoadDynamic({{"buildings", Json::object()}});
  // The main building from SetUp has to go first; while it stands, its id counts as used and
  // Create is refused.
  rig.dynamicModel->RemoveBuilding("MAIN_BUILDING");
  buildings->Init();
  // The main building's id is fixed, while other templates get a new id starting with ID on each
  // request, even for the same template.
  EXPECT_EQ(buildings->GetNewBuildingId("MAIN_BUILDING"), "MAIN_BUILDING");
  const std::string other = buildings->GetNewBuildingId("HOUSE");
  EXPECT_EQ(other.rfind("ID", 0), 0u);
  EXPECT_NE(buildings->GetNewBuildingId("HOUSE"), other);
  EXPECT_EQ(buildings->Create("MAIN_BUILDING", "MAIN_BUILDING", true), ErrorCodes::BuildingsNone);
  ASSERT_EQ(rig.Pending().size(), 1u);
  const auto call = rig.Pending()[0];
  EXPECT_EQ(call->command, "/BuildingService/CreateMainBuilding");
  // There is only one main building, so the call names neither an id nor a template; the time and
  // the session are enough.
  EXPECT_FALSE(call->callParameters.contains("Id"));
  EXPECT_FALSE(call->callParameters.contains("templateId"));
  EXPECT_TRUE(call->callParameters.contains("Time"));
  EXPECT_TRUE(call->callParameters.contains("session"));
}

TEST_F(Buildings, RefusedOperationsChangeAndSendNothing) {
  struct Case {
    const char* name;
    // Held as a function so that the operation runs inside the loop, right before its own checks,
    // and not while the table is built.
    std::function<int32_t()> run;
    int32_t code;
  };
  const Case cases[] = {
      {"unknown template", [&] { return buildings->Create("x1", "NO_SUCH", true); }, ErrorCodes::BuildingsInvalidTemplateId},
      {"used id", [&] { return buildings->Create("MAIN_BUILDING", "HOUSE", true); }, ErrorCodes::BuildingUsedId},
      {"no building", [&] { return buildings->FinishBuild("nowhere", true); }, ErrorCodes::BuildingsInvalidInstanceId},
      {"not building", [&] { return buildings->CancelBuild("MAIN_BUILDING"); }, ErrorCodes::BuildingStateInvalid},
  };
  // The cases share one rig. Since a refusal must leave no call and all 150 wood, each case also
  // starts from the state the first one had.
  for (const Case& c : cases) {
    EXPECT_EQ(c.run(), c.code) << c.name;
    EXPECT_TRUE(rig.Pending().empty()) << c.name;
    EXPECT_EQ(Wallet("wood"), 150) << c.name;
  }
  // One wood short of the 100 that level 0 costs.
  rig.user.resources({{"wood", 99}});
  EXPECT_EQ(buildings->Create("h1", "HOUSE", true), ErrorCodes::BuildingsNoResources);
}

TEST_F(Buildings, ARefundStopsAtTheStorageAndNeverTakes) {
  struct Case {
    int walletBeforeCancel;
    int expected;
  };
  // Cancelling gives back the full 50 wood up to the storage of 1000: 500 becomes 550, and 980
  // stops at 1000 instead of reaching 1030. A wallet already above the storage keeps its 1010 and
  // isn't cut down to 1000.
  for (const Case& c : {Case{500, 550}, Case{980, 1000}, Case{1010, 1010}}) {
    TemplateRig::Json records = {{"buildings", {{"h" + std::to_string(c.walletBeforeCancel),
                                                 Record("h" + std::to_string(c.walletBeforeCancel), "HOUSE", 0)}}}};
    // Each case has a building id of its own, so the records loaded by the cases before don't get
    // in its way.
    rig.LoadDynamic(records);
    buildings->Init();
    const std::string id = "h" + std::to_string(c.walletBeforeCancel);
    ASSERT_EQ(buildings->Build(id, 0, true), ErrorCodes::BuildingsNone);  // level 1 costs 50 wood
    // Set after Build has taken its price, so the result depends on the refund alone.
    rig.user.resources({{"wood", c.walletBeforeCancel}});
    ASSERT_EQ(buildings->CancelBuild(id), ErrorCodes::BuildingsNone);
    EXPECT_EQ(Wallet("wood"), c.expected) << c.walletBeforeCancel;
  }
}

TEST_F(Buildings, CancellingAFirstConstructionLeavesNoBuilding) {
  ASSERT_EQ(buildings->Create("h1", "HOUSE", true), ErrorCodes::BuildingsNone);
  rig.Answer(Reply("h1", "HOUSE", -1, true));
  ASSERT_EQ(buildings->CancelBuild("h1"), ErrorCodes::BuildingsNone);
  // The 100 wood are back at once, before the server has answered. The record is gone just as
  // early from the model, the warehouse and the system's list.
  EXPECT_EQ(Wallet("wood"), 150);
  EXPECT_EQ(rig.dynamicModel->GetBuilding("h1"), nullptr);
  EXPECT_EQ(rig.Get<IWarehouse<data::Building>>()->Find("h1"), nullptr);
  EXPECT_TRUE(buildings->buildings.empty());
  rig.analytics.Clear();
  rig.Answer();
  ASSERT_EQ(rig.analytics.resources.size(), 1u);  // the reply holds no building either
  EXPECT_EQ(rig.analytics.resources[0].ItemType, "Cancel");
  // The cancel is reported under the template's id, unlike the build above, which is reported
  // under its name.
  EXPECT_EQ(rig.analytics.resources[0].ItemId, "HOUSE");
}

TEST_F(Buildings, BuildingAndFinishingExpectTheLevelsTheRulesLeave) {
  rig.LoadDynamic({{"buildings", {{"h1", Record("h1", "HOUSE", 0)}}}});
  buildings->Init();
  // The second argument is the level the building has now, so this starts the way to level 1, at
  // 50 wood.
  ASSERT_EQ(buildings->Build("h1", 0, true), ErrorCodes::BuildingsNone);
  EXPECT_EQ(Wallet("wood"), 100);
  // While the work lasts, the building keeps its old level and only the flag is set; the level
  // rises when it is finished.
  rig.Answer(Reply("h1", "HOUSE", 0, true));  // under way to level 1
  EXPECT_EQ(rig.analytics.resources.size(), 1u);
  EXPECT_EQ(buildings->FinishBuild("h1", true), ErrorCodes::BuildingsInvalidOperation);  // not yet
  // Exactly the 120 s of level 1: the building counts as ready at the very second its time is up,
  // with 0 left.
  rig.now += 120;
  EXPECT_EQ(buildings->CalculateBuildRemainingTime("h1", 1), 0);
  ASSERT_EQ(buildings->FinishBuild("h1", true), ErrorCodes::BuildingsNone);
  // The level rises locally with the finish, ahead of the reply.
  EXPECT_EQ(rig.dynamicModel->GetBuilding("h1")->level, 1);
  rig.analytics.Clear();
  // The reply shows level 1 with no work under way, which matches the finish, so no error is
  // logged.
  rig.Answer(Reply("h1", "HOUSE", 1, false));
  EXPECT_TRUE(rig.analytics.resources.empty());  // a timed finish moves no resources
  EXPECT_TRUE(rig.analytics.errors.empty());
}

TEST_F(Buildings, AFailedCallIsReportedAndAsksForARestart) {
  rig.LoadDynamic({{"buildings", {{"h1", Record("h1", "HOUSE", 0)}}}});
  buildings->Init();
  std::vector<int> syncErrors;
  // The fixture's address is the key of this subscription; the same key must be used to end it.
  rig.bus.SubscribeToGlobalBus<SyncErrorEvent>(this, [&](const SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); });
  ASSERT_EQ(buildings->Build("h1", 0, true), ErrorCodes::BuildingsNone);
  // The code given here comes back in two places, the text of the error record and the event on
  // the bus.
  rig.Fail(205);
  // Beside the call's own report, the building system's.
  const auto failed = std::find_if(rig.analytics.errors.begin(), rig.analytics.errors.end(),
                                   [](const auto& e) { return e.Name == "BUILDING_CREATE_FAILED"; });
  ASSERT_NE(failed, rig.analytics.errors.end());
  // The level in the text is the one passed to Build, not the level 1 being built.
  EXPECT_EQ(failed->Message, "Failed to upgrade building h1(HOUSE) to level 0 with error code 205");
  EXPECT_EQ(failed->Severity, core::analytics::ErrorEvent::ESeverity::Error);
  EXPECT_EQ(syncErrors, (std::vector<int>{205}));
  EXPECT_EQ(Wallet("wood"), 100);  // the optimistic change stays until the restart
  // The handler writes to the local vector, so it is taken off the bus before that vector goes.
  rig.bus.UnSubscribeFromGlobalBus<SyncErrorEvent>(this);
}

TEST_F(Buildings, CollectingProducesFirstAndCreditsNothingLocally) {
  // The last production was 3600 s ago, so at 60 an hour 60 wood are waiting, below the farm's
  // storage of 100.
  rig.LoadDynamic({{"buildings", {{"f1", Record("f1", "FARM", 0, false, rig.now - 3600)}}}});
  buildings->Init();
  EXPECT_EQ(buildings->ProduceAndCollectResources("f1"), 60);
  // The wallet stays at 150 although 60 were collected: here the amount is left to the server's
  // reply, unlike a building's cost, which is taken at once.
  EXPECT_EQ(Wallet("wood"), 150);
  const auto pending = rig.Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0]->command, "/BuildingService/Produce");
  EXPECT_EQ(pending[1]->command, "/BuildingService/Collect");
  // Answer ends the oldest open call, so the first reply goes to Produce and the second to
  // Collect. Of the two, only Collect leaves a resource record.
  rig.Answer();
  rig.Answer();
  ASSERT_EQ(rig.analytics.resources.size(), 1u);
  EXPECT_EQ(rig.analytics.resources[0].ItemType, "Collect");
  EXPECT_EQ(rig.analytics.resources[0].ItemId, "FARM");
  EXPECT_FLOAT_EQ(rig.analytics.resources[0].ResourceAmount, 60);
}

TEST_F(Buildings, PremiumPricesAndTheWalletConversion) {
  // A negative amount and an id with no price both cost 0. For 30 s, halfway along 0 to 60, the
  // price is halfway along 0 to 6, so 3 gems.
  EXPECT_EQ(buildings->GetPremiumForResource("time", -5), 0);
  EXPECT_EQ(buildings->GetPremiumForResource("none", 30), 0);
  EXPECT_EQ(buildings->GetPremiumForResource("time", 30), 3);
  auto* wallet = rig.Get<networking::UserController>();
  // Nothing is had for nothing: no price, and gems for gems, are refused without a call.
  EXPECT_FALSE(wallet->ConvertResourcesFromPremium("gems", "wood", 10));
  EXPECT_FALSE(wallet->ConvertResourcesFromPremium("gems", "gems", 10));
  EXPECT_TRUE(rig.Pending().empty());
  EXPECT_EQ(Wallet("gems"), 20);
  EXPECT_TRUE(wallet->ConvertResourcesFromPremium("gems", "time", 30));
  // The 3 gems are gone before the reply, and the one call is still open.
  EXPECT_EQ(Wallet("gems"), 17);
  EXPECT_EQ(rig.Pending().size(), 1u);
  // Exactly the price: the conversion needs more gems than it costs, so 3 gems don't buy what
  // costs 3.
  rig.user.resources({{"gems", 3}});
  EXPECT_FALSE(wallet->ConvertResourcesFromPremium("gems", "time", 30));  // not above the price
}

TEST(BuildingsDispatcher, ChecksEveryCycleAnnouncesNewBuildingsAndTheFinishesThatWentThrough) {
  TemplateRig rig;
  // The house is free here, so the wallet needs no setting up; only its 60 s matter.
  rig.LoadStatic({{"buildings",
                   {{"MAIN_BUILDING", Template("MAIN_BUILDING", {0}, {0})}, {"HOUSE", Template("HOUSE", {0}, {60})}}}});
  rig.LoadDynamic({{"buildings", {{"MAIN_BUILDING", Buildings::Record("MAIN_BUILDING", "MAIN_BUILDING", 0)}}}});
  auto* system = rig.Get<BuildingSystem>();
  system->Init();
  auto* dispatcher = rig.Get<core::game::base::events::BuildingsEventsDispatcher>();
  // The building that stood at start is in the history already.
  auto warehouse = rig.Get<IWarehouse<data::Building>>();
  // The warehouse starts empty although the main building stands, so the house created below is
  // its only entry.
  EXPECT_EQ(warehouse->Count(), 0);
  std::vector<std::string> heard;
  // Both subscriptions use the address of heard as their key and write into it; they are ended
  // with that key before it goes.
  rig.bus.SubscribeToGlobalBus<BuildingCreatedEvent>(
      &heard, [&](const BuildingCreatedEvent& e) { heard.push_back("created " + e.building->Id()); });
  rig.bus.SubscribeToGlobalBus<BuildingFinishedEvent>(
      &heard, [&](const BuildingFinishedEvent& e) { heard.push_back("finished " + e.building->Id()); });
  // Two seconds of ticks before Enable. They aren't saved up either: the four ticks after Enable
  // still announce nothing.
  for (int i = 0; i < 8; ++i) dispatcher->Tick(0.25f);
  EXPECT_TRUE(heard.empty());  // not enabled
  // Created before the dispatcher is enabled, yet not missed: its first check finds the building
  // and announces it.
  ASSERT_EQ(system->Create("h1", "HOUSE", true), ErrorCodes::BuildingsNone);
  dispatcher->Enable();
  // Four ticks make exactly 1 s, which isn't enough; the fifth, at 1.25 s, goes past it and runs
  // the check.
  for (int i = 0; i < 4; ++i) dispatcher->Tick(0.25f);
  EXPECT_TRUE(heard.empty());
  dispatcher->Tick(0.25f);  // the fifth
  EXPECT_EQ(heard, (std::vector<std::string>{"created h1"}));
  // Time left: nothing; time up: finished through the system, and announced.
  dispatcher->CheckForEvents();
  EXPECT_EQ(heard.size(), 1u);
  // One second past the 60 s the house takes.
  rig.now += 61;
  dispatcher->CheckForEvents();
  EXPECT_EQ(heard, (std::vector<std::string>{"created h1", "finished h1"}));
  // The finish went through the building system itself, even though no call has been answered in
  // this test.
  EXPECT_FALSE(warehouse->Find("h1")->IsBuilding());
  rig.bus.UnSubscribeFromGlobalBus<BuildingCreatedEvent>(&heard);
  rig.bus.UnSubscribeFromGlobalBus<BuildingFinishedEvent>(&heard);
}

}  // namespace
