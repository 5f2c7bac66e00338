// The zone actions of the behaviour machines, each run by a small machine over a zone world.
#include <gtest/gtest.h>

#include "tests/support/LogLines.h"

#include <string>
#include <vector>

#include "platform/fsm/Graph.h"
#include "platform/fsm/Machine.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "tests/zones/ZoneFakes.h"
#include "zones/engine/fsm/ZoneActions.h"

namespace zentaro::zones {
namespace {

using testing::FakeSlotView;
using testing::FakeZoneView;

using ::vexmoor::testing::LogLines;

// Returns the scripted number whatever range is asked for, so a test must keep it within the
// number of candidates.
struct ScriptedRandom final : engine::IRandom {
  int next = 0;
  int Range(int, int) override { return next; }
  float Value() override { return 0; }
  float Range(float a, float) override { return a; }
};

class ZoneActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterZoneActions(registry);
    w.statics.Add("lab", 3, {1});
    w.statics.Add("ws", 1, {1});
    // Creation order matters here: a search by type that is not random returns LAB_1 because it
    // was created before LAB_2.
    lab1 = w.zones.Create("LAB_1", "lab");
    lab2 = w.zones.Create("LAB_2", "lab");
    ws1 = w.zones.Create("WS_1", "ws");
    ws2 = w.zones.Create("WS_2", "ws");
    // Only LAB_1 and WS_1 are given level 1. A child counts as built only if its parent is built
    // too, so both are needed.
    lab1->Model().level = 1;
    ws1->Model().level = 1;
    lab1->Hierarchy()->Add(ws1);
    lab1->Hierarchy()->Add(ws2);
    view.slots = {&a, &b, &c};
    // The slot list is filled before binding, because the zone makes its slots from the bound
    // view.
    lab1->BindView(&view);
  }

  static nlohmann::json State(const std::string& name, nlohmann::json actions = nlohmann::json::array(),
                              nlohmann::json transitions = nlohmann::json::array()) {
    // Built key by key, since a nested brace list of string pairs could be turned into an object
    // where an array is meant.
    nlohmann::json state = nlohmann::json::object();
    state["name"] = name;
    state["actions"] = std::move(actions);
    state["transitions"] = std::move(transitions);
    return state;
  }
  static nlohmann::json ActionOf(const std::string& type, nlohmann::json params) {
    nlohmann::json action = nlohmann::json::object();
    action["type"] = type;
    action["params"] = std::move(params);
    // A state holds a list of actions, so the single action is wrapped in an array.
    return nlohmann::json::array({action});
  }
  static nlohmann::json To(const std::string& event, const std::string& state) {
    nlohmann::json t = nlohmann::json::object();
    t["event"] = event;
    t["to"] = state;
    return t;
  }
  static nlohmann::json Variable(const std::string& name, const std::string& type) {
    nlohmann::json v = nlohmann::json::object();
    v["name"] = name;
    v["type"] = type;
    return v;
  }
  std::unique_ptr<engine::fsm::Machine> Make(const nlohmann::json& states, nlohmann::json variables) {
    nlohmann::json graph = nlohmann::json::object();
    graph["name"] = "Test";
    graph["variables"] = std::move(variables);
    graph["states"] = states;
    auto machine = std::make_unique<engine::fsm::Machine>(engine::fsm::Graph::FromJson(graph, "test"), nullptr, registry);
    // Must happen before Enable, which enters the first state and runs its actions at once. They
    // would otherwise run without a zones system or a random source.
    machine->InjectActions([this](engine::fsm::Action& action) {
      // Actions that are not zone actions, such as the test's own reader, are passed over.
      if (auto* zoneAction = dynamic_cast<ZoneStateMachineBaseAction*>(&action)) {
        // The machine's actions get pointers into the fixture, so a machine must not outlive the
        // test that made it.
        zoneAction->SetZonesSystem(&w.zones);
        zoneAction->SetRandom(&random);
      }
    });
    machine->Enable();
    return machine;
  }
  // A machine whose start state runs the action with these params; its events lead to
  // empty states named after them.
  std::unique_ptr<engine::fsm::Machine> Run(const std::string& type, nlohmann::json params,
                                            std::vector<std::string> events = {}) {
    nlohmann::json transitions = nlohmann::json::array();
    nlohmann::json states = nlohmann::json::array();
    // An event left out of the list has no transition, so the machine stays in "Act" when it is
    // sent. Tests use this to tell a sent event from a missing one.
    for (const std::string& e : events) transitions.push_back(To(e, e));
    // Pushed first because the first state in the list is where the machine starts.
    states.push_back(State("Act", ActionOf(type, std::move(params)), transitions));
    for (const std::string& e : events) states.push_back(State(e));
    nlohmann::json variables = nlohmann::json::array(
        {Variable("Zone", "string"), Variable("Slot", "int"), Variable("Name", "string"), Variable("Point", "vector3"),
         Variable("Facing", "quaternion")});
    // Index 1 is "Slot" in the list above, so the two must stay in step. 99 is neither a slot
    // index nor a person id used here, which makes an untouched variable visible.
    variables[1]["value"] = 99;
    return Make(states, variables);
  }
  static std::string Text(engine::fsm::Machine& m, const char* name) {
    // The result is dereferenced unchecked, so the name must be declared in the graph with exactly
    // this type.
    return *m.GetVariables().Find<std::string>(name);
  }
  static int Int(engine::fsm::Machine& m, const char* name) { return *m.GetVariables().Find<int32_t>(name); }
  SlotController* Slot(int index) const { return lab1->Slots()->FindSlot(index); }

  engine::fsm::ActionRegistry registry;
  testing::ZoneWorld w;
  ScriptedRandom random;
  // Slot 1 depends on slot 0, while slot 2 stands alone.
  FakeSlotView a, b{0, &a}, c;
  FakeZoneView view{"LAB_1", "lab"};
  ZoneController *lab1 = nullptr, *lab2 = nullptr, *ws1 = nullptr, *ws2 = nullptr;
};

// The next state reads the id the action found: it is written before the event.
struct ReadZoneOnEnter final : engine::fsm::Action {
  // Static because the machine creates the action from the registry and the test never holds the
  // instance. The value outlives a machine, so it is cleared before each run.
  static std::string seen;
  engine::fsm::StringField zone;
  void Bind(engine::fsm::ActionBinder& b) override { b.Bind("zone", zone); }
  void OnEnter() override { seen = zone.Get(); }
};
std::string ReadZoneOnEnter::seen;

TEST_F(ZoneActionsTest, FindByTypeTakesTheFirstInCreationOrderOrARandomOne) {
  registry.Register<ReadZoneOnEnter>("ReadZoneOnEnter");
  // A plain value is used as it stands, while an object with "var" ties the field to the graph
  // variable of that name.
  nlohmann::json params = {{"zoneType", "lab"}, {"storeZoneId", {{"var", "Zone"}}},
                           {"onZoneFoundEvent", "FOUND"}, {"onZoneNotFoundEvent", "NONE"}};
  nlohmann::json reader = nlohmann::json::object();
  reader["zone"] = {{"var", "Zone"}};
  nlohmann::json states = nlohmann::json::array();
  states.push_back(State("Act", ActionOf("ZoneFindByType", params), nlohmann::json::array({To("FOUND", "Use")})));
  states.push_back(State("Use", ActionOf("ReadZoneOnEnter", reader)));
  // Two runs with the same answer show that the search does not depend on chance or on an earlier
  // run.
  for (int run = 0; run < 2; ++run) {
    ReadZoneOnEnter::seen.clear();
    auto m = Make(states, nlohmann::json::array({Variable("Zone", "string")}));
    EXPECT_EQ(m->CurrentState(), "Use");
    // Had the event been sent before the id was stored, the next state would have read an empty
    // zone here.
    EXPECT_EQ(ReadZoneOnEnter::seen, "LAB_1");
  }
  // Two labs match, and scripted index 1 selects the second.
  random.next = 1;
  params["selectRandom"] = true;
  auto m = Run("ZoneFindByType", params, {"FOUND", "NONE"});
  EXPECT_EQ(Text(*m, "Zone"), "LAB_2");
  // No zone has this type, so the not-found event is taken even with random selection on.
  params["zoneType"] = "morgue";
  m = Run("ZoneFindByType", params, {"FOUND", "NONE"});
  EXPECT_EQ(m->CurrentState(), "NONE");
}

TEST_F(ZoneActionsTest, FindChildTakesOnlyBuiltChildrenOfTheType) {
  nlohmann::json params = {{"parentZoneId", "LAB_1"}, {"childZoneType", "ws"},
                           {"storeChildZoneId", {{"var", "Zone"}}}, {"onChildFoundEvent", "FOUND"},
                           {"onChildNotFoundEvent", "NONE"}};
  // The type string must match the name under which the action is registered, letter for letter.
  auto m = Run("ZoneFindChidlByType", params, {"FOUND", "NONE"});
  EXPECT_EQ(m->CurrentState(), "FOUND");
  EXPECT_EQ(Text(*m, "Zone"), "WS_1");
  // A built child under an unbuilt parent is not built.
  lab1->Model().level = 0;
  EXPECT_EQ(Run("ZoneFindChidlByType", params, {"FOUND", "NONE"})->CurrentState(), "NONE");
  // An unknown parent takes the same not-found path as a parent without a fitting child.
  params["parentZoneId"] = "NOWHERE";
  EXPECT_EQ(Run("ZoneFindChidlByType", params, {"FOUND", "NONE"})->CurrentState(), "NONE");
}

TEST_F(ZoneActionsTest, SlotReservationLifecycle) {
  // Each machine lasts for one call, but the reservation stays in the zone world, so the calls
  // build on each other.
  Run("ZoneAssignSlot", {{"zoneId", "LAB_1"}, {"slotId", 1}, {"idToAssign", 7}});
  EXPECT_EQ(Slot(1)->PersonId(), 7);
  nlohmann::json canUse = {{"zoneId", "LAB_1"}, {"slotId", 1}, {"yesEvent", "YES"}, {"noEvent", "NO"}};
  // Reserved but nobody there yet (and its dependency slot empty too).
  EXPECT_EQ(Run("ZoneCanUseSlot", canUse, {"YES", "NO"})->CurrentState(), "NO");
  // Slot 1 can be used only after the slot it depends on is reserved and reached as well. That is
  // why person 8 is brought to slot 0 first.
  Run("ZoneAssignSlot", {{"zoneId", "LAB_1"}, {"slotId", 0}, {"idToAssign", 8}});
  Run("ZoneReachSlot", {{"zoneId", "LAB_1"}, {"slotId", 0}});
  Run("ZoneReachSlot", {{"zoneId", "LAB_1"}, {"slotId", 1}});
  EXPECT_EQ(Run("ZoneCanUseSlot", canUse, {"YES", "NO"})->CurrentState(), "YES");

  nlohmann::json held = {{"zoneId", "LAB_1"}, {"slotId", 1}, {"storeAssociatedId", {{"var", "Slot"}}},
                         {"onAssociatedIdFoundEvent", "HELD"}, {"onNoAssociatedIdFoundEvent", "FREE"}};
  auto m = Run("ZoneGetSlotAssociatedId", held, {"HELD", "FREE"});
  EXPECT_EQ(Int(*m, "Slot"), 7);

  // Leaving keeps the state running; the slot is still held.
  auto leaving = Run("ZoneLeaveSlot", {{"zoneId", "LAB_1"}, {"slotId", 1}}, {"FINISHED"});
  // The FINISHED transition exists but is not taken when the slot is found. For a missing slot the
  // same action does finish, as the last test shows.
  EXPECT_EQ(leaving->CurrentState(), "Act");
  EXPECT_FALSE(Slot(1)->Model().isPersonInSlot);
  // Only this step gives up the reservation of person 7.
  Run("ZoneFreeSlot", {{"zoneId", "LAB_1"}, {"slotId", 1}});
  EXPECT_TRUE(Slot(1)->IsFree());
  m = Run("ZoneGetSlotAssociatedId", held, {"HELD", "FREE"});
  EXPECT_EQ(m->CurrentState(), "FREE");
  EXPECT_EQ(Int(*m, "Slot"), 99);  // left as it was
}

TEST_F(ZoneActionsTest, LinkedSlotAnimationAndWorldPoint) {
  nlohmann::json linked = {{"zoneId", "LAB_1"}, {"slotId", 1}, {"storeLinkedSlotId", {{"var", "Slot"}}},
                           {"onLinkedSlotEvent", "LINKED"}, {"onNoLinkedSlotEvent", "ALONE"}};
  auto m = Run("ZoneGetLinkedSlotId", linked, {"LINKED", "ALONE"});
  EXPECT_EQ(m->CurrentState(), "LINKED");
  // The stored number is the index of the slot that slot 1 depends on. The 99 it replaces shows
  // that 0 was really written.
  EXPECT_EQ(Int(*m, "Slot"), 0);
  // Slot 2 has no dependency, so the other event is sent.
  linked["slotId"] = 2;
  EXPECT_EQ(Run("ZoneGetLinkedSlotId", linked, {"LINKED", "ALONE"})->CurrentState(), "ALONE");
  // A fake slot view is not a BaseSlotView: the name stays.
  m = Run("ZoneGetSlotAnimation", {{"zoneId", "LAB_1"}, {"slotId", 0}, {"storeAnimationName", {{"var", "Name"}}}});
  EXPECT_EQ(Text(*m, "Name"), "");
  m = Run("ZoneGetSlotWorldPoint", {{"zoneId", "LAB_1"}, {"slotId", 0}, {"storeWorldPoint", {{"var", "Point"}}},
                                    {"storeRotation", {{"var", "Facing"}}}});
  // An unrotated quaternion has w = 1.
  EXPECT_FLOAT_EQ(m->GetVariables().Find<engine::Quaternion>("Facing")->w, 1.0f);
}

// With a known zone, the slot lookup logs its own line and the action adds another. With an
// unknown zone the lookup is never reached, so only the action's line appears.
TEST_F(ZoneActionsTest, MissingSlotsAreLoggedOnceForAnUnknownZoneAndTwiceForAMissingIndex) {
  struct Case {
    const char* type;
    const char* zone;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"ZoneFreeSlot", "LAB_1",
       {"Unable to find slot 9 from zone LAB_1", "Unable to free slot 9. No slot found with that id in zone LAB_1"}},
      {"ZoneFreeSlot", "GONE", {"Unable to free slot 9. No slot found with that id in zone GONE"}},
      {"ZoneAssignSlot", "GONE", {"Unable to assign slot 9. No slot found with that id in zone GONE"}},
      {"ZoneReachSlot", "GONE", {"Unable to reach slot 9. No slot found with that id in zone GONE"}},
      {"ZoneLeaveSlot", "GONE", {"Unable to leave slot 9. No slot found with that id in zone GONE"}},
      {"ZoneCanUseSlot", "GONE", {}},
  };
  for (const Case& c : cases) {
    // A new capture for each case, and comparing the whole list makes an extra line fail as well
    // as a missing one.
    LogLines log;
    // The zone has slots 0 to 2, so index 9 is missing in LAB_1 too.
    auto m = Run(c.type, {{"zoneId", c.zone}, {"slotId", 9}}, {"FINISHED"});
    EXPECT_EQ(log.lines, c.lines) << c.type << " " << c.zone;
    // A missing slot must not leave the machine stuck: each of these actions still sends FINISHED.
    EXPECT_EQ(m->CurrentState(), "FINISHED") << c.type;
  }
}

}  // namespace
}  // namespace zentaro::zones
