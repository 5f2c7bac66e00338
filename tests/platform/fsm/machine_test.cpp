/*
 * Runs state machines built from JSON graphs and compares what their actions write down. GraphOf
 * parses the text, Make builds a Machine on the fixture's action registry and the engine's routine
 * runner, and Enable enters the start state. From there SendEvent, Update and engine.Step move the
 * machine on. Many of the actions write lines to one shared list, so a test can check the exact
 * order of entries, updates, exits and routine steps across states. Refused graphs and faulty
 * actions are checked through a LogCapture made before the step that logs them.
 */
#include "platform/fsm/Machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/engine/Engine.h"
#include "platform/fsm/MachineComponent.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "tests/support/TempDir.h"

namespace engine::fsm {
namespace {

// Actions are created by the registry from a type name, with no way to hand them a list, so they
// reach the running test's log through this pointer. It is null outside a MachineTest and Note
// does not check it, so noting actions need that fixture.
std::vector<std::string>* gLog = nullptr;
void Note(const std::string& line) { gLog->push_back(line); }

// Notes its calls under its label.
class Record : public Action {
 public:
  // The name given here is the key under "params" in the graph; a key that no field was bound to
  // is logged as not a field of the action.
  void Bind(ActionBinder& b) override { b.Bind("label", label_); }
  void OnEnter() override { Note("enter:" + label_.Get()); }
  void OnUpdate(float) override { Note("update:" + label_.Get()); }
  void OnExit() override { Note("exit:" + label_.Get()); }

 protected:
  StringField label_;
};

class Raise : public Record {
 public:
  void Bind(ActionBinder& b) override {
    // Keeps "label" bound; without the base call a label in the graph would count as an unknown
    // param.
    Record::Bind(b);
    b.Bind("event", event_);
  }
  void OnEnter() override {
    Record::OnEnter();
    // Called during an entry, this does not switch states at once: the machine holds the event
    // until the remaining actions of the state have entered.
    SendEvent(event_);
  }

 private:
  EventField event_;
};

// Sends its event and finishes in the same entry, as a one-shot lookup does.
class RaiseAndFinish : public Raise {
 public:
  void OnEnter() override {
    Raise::OnEnter();
    Finish();
  }
};

class FinishOnEnter : public Record {
 public:
  void OnEnter() override {
    Record::OnEnter();
    Finish();
  }
};

class FinishOnUpdate : public Record {
 public:
  void OnUpdate(float dt) override {
    // Noted before finishing, so the update that finishes the action still shows in the log, and
    // the ones it no longer gets do not.
    Record::OnUpdate(dt);
    Finish();
  }
};

// Has no OnUpdate, so a state holding only this action gives Update nothing to do, which the
// counting test relies on.
class CountVisits : public Action {
 public:
  void OnEnter() override { ++visits; }
  int visits = 0;
};

class Store : public Action {
 public:
  void Bind(ActionBinder& b) override {
    b.Bind("in", in_);
    b.Bind("out", out_);
    b.Bind("where", where_);
    b.Bind("seat", seat_);
  }
  void OnEnter() override {
    // A field bound to a variable writes into the machine's variable, so 21 in PeopleId puts 42 in
    // Result. A field that is not bound keeps the value itself: the constant 4 leaves 8 in out_.
    out_.Set(in_.Get() * 2);
    where_.Set(where_.Get() + Vector3{0, 1, 0});
  }
  IntField in_;
  IntField out_;
  Vector3Field where_;
  ObjectField seat_;
};

class Throws : public Action {
 public:
  void OnEnter() override { throw std::runtime_error("kaboom"); }
};

class DisableMachine : public Record {
 public:
  // Switches the machine off while its state is still being entered, with later actions of that
  // state yet to come.
  void OnEnter() override {
    Record::OnEnter();
    GetMachine().Disable();
  }
};

// Steps once a frame, noting each step; stops itself on its second step.
class SelfStopping : public Action {
 public:
  // The first step runs during the entry itself, before the next action enters, so handle_ can't
  // be counted on until a later step. That is why the routine stops itself on step 2 and not on
  // step 1.
  void OnEnter() override { handle_ = StartRoutine(Run()); }
  void OnExit() override { Note("exit:self-stopping"); }

 private:
  Routine Run() {
    for (int step = 1;; ++step) {
      Note("step " + std::to_string(step));
      if (step == 2) {
        // Stopping a routine from inside does not cut the running step short: the note below is
        // still made, and the routine ends at the wait that follows.
        StopRoutine(handle_);
        Note("rest of step 2");
      }
      co_await NextFrame{};
    }
  }
  RoutineHandle handle_;
};

// Raises "NEXT" from its routine a frame after entering.
class RaiseLater : public Action {
 public:
  void OnEnter() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    co_await NextFrame{};
    // Outside an entry the switch happens within this call, so the next state has entered by the
    // time "after raise" is noted. The routine belongs to the state just left and gets no further
    // than its next wait.
    SendEvent("NEXT");
    Note("after raise");
    co_await NextFrame{};
    Note("resumed after leaving");
  }
};

class NeedsService : public Action, public IInjectable {
 public:
  // Goes through the container's injector, so service stays null until the machine's actions are
  // injected.
  void Inject(Injector& injector) override { service = injector.Resolve<std::string>(); }
  std::string* service = nullptr;
};

class MachineTest : public ::testing::Test {
 protected:
  // The names registered here are the ones graphs use under "type"; a new test action has to be
  // added to this list, or the machine logs it as unknown.
  MachineTest() {
    gLog = &log;
    registry.Register<Record>("Record");
    registry.Register<Raise>("Raise");
    registry.Register<FinishOnEnter>("FinishOnEnter");
    registry.Register<RaiseAndFinish>("RaiseAndFinish");
    registry.Register<FinishOnUpdate>("FinishOnUpdate");
    registry.Register<CountVisits>("CountVisits");
    registry.Register<Store>("Store");
    registry.Register<Throws>("Throws");
    registry.Register<DisableMachine>("DisableMachine");
    registry.Register<SelfStopping>("SelfStopping");
    registry.Register<RaiseLater>("RaiseLater");
    registry.Register<NeedsService>("NeedsService");
  }
  ~MachineTest() override { gLog = nullptr; }

  std::shared_ptr<const Graph> GraphOf(const char* text) {
    auto graph = Graph::FromText(text, "test");
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(graph);
    return graph;
  }
  std::unique_ptr<Machine> Make(const char* text) {
    // The machine is given a pointer to the fixture's routine runner, so it must not outlive the
    // fixture; machines held by test locals go first.
    return std::make_unique<Machine>(GraphOf(text), &engine.Routines(), registry);
  }

  std::vector<std::string> log;
  ActionRegistry registry;
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
};

TEST_F(MachineTest, EventRaisedInEntryMovesOnAfterTheWholeEntry) {
  auto m = Make(R"({"start": "A", "states": [
    {"name": "A", "actions": [{"type": "Record", "params": {"label": "a1"}},
                              {"type": "Raise", "params": {"label": "a2", "event": "GO"}},
                              {"type": "Record", "params": {"label": "a3"}}],
     "transitions": [{"event": "GO", "to": "B"}]},
    {"name": "B", "actions": [{"type": "Raise", "params": {"label": "b", "event": "GO"}}],
     "transitions": [{"event": "GO", "to": "C"}]},
    {"name": "C", "actions": [{"type": "Record", "params": {"label": "c"}}]}]})");
  // A's GO waits until a3 has entered, then A exits in the same order as it entered. B raises GO
  // in its own entry, so the machine has gone through both switches and stands in C when Enable
  // returns.
  m->Enable();
  EXPECT_EQ(m->CurrentState(), "C");
  EXPECT_EQ(log, (std::vector<std::string>{"enter:a1", "enter:a2", "enter:a3", "exit:a1", "exit:a2", "exit:a3",
                                           "enter:b", "exit:b", "enter:c"}));
}

TEST_F(MachineTest, FinishedOfAStateLeftByAnEventInItsEntryDoesNotReachTheNextState) {
  // A finds a zone: it raises FOUND and finishes in the same entry. B waits for its walker,
  // so the FINISHED of A's visit must not carry the machine on to C.
  auto m = Make(R"({"states": [
    {"name": "A", "actions": [{"type": "RaiseAndFinish", "params": {"label": "find", "event": "FOUND"}}],
     "transitions": [{"event": "FOUND", "to": "B"}, {"event": "FINISHED", "to": "C"}]},
    {"name": "B", "actions": [{"type": "Record", "params": {"label": "walk"}}],
     "transitions": [{"event": "FINISHED", "to": "C"}]},
    {"name": "C", "actions": [{"type": "Record", "params": {"label": "c"}}]}]})");
  m->Enable();
  EXPECT_EQ(m->CurrentState(), "B");
  m->SendEvent("FINISHED");
  EXPECT_EQ(m->CurrentState(), "C") << "a FINISHED sent from outside still counts";
}

TEST_F(MachineTest, TransitionsOwnBeforeGlobalUnhandledIgnoredAndSelfReenters) {
  // GO_IDLE and WORK each appear both in a state and globally with different targets, so the state
  // reached tells which of the two transitions was taken.
  auto m = Make(R"({"states": [
    {"name": "Idle", "actions": [{"type": "Record", "params": {"label": "idle"}}],
     "transitions": [{"event": "WORK", "to": "Work"}, {"event": "AGAIN", "to": "Idle"}]},
    {"name": "Work", "actions": [{"type": "Record", "params": {"label": "work"}}],
     "transitions": [{"event": "GO_IDLE", "to": "Work"}]}],
    "globalTransitions": [{"event": "GO_IDLE", "to": "Idle"}, {"event": "WORK", "to": "Idle"},
                          {"event": "HOME", "to": "Idle"}]})");
  // Dropped, not kept for later: otherwise Enable would lead on from Idle to Work.
  m->SendEvent("WORK");
  EXPECT_EQ(m->CurrentState(), "") << "a disabled machine ignores events";
  m->Enable();
  EXPECT_EQ(m->CurrentState(), "Idle") << "start defaults to the first state";
  m->SendEvent("NOBODY_LISTENS");
  EXPECT_EQ(m->CurrentState(), "Idle");
  m->SendEvent("WORK");
  EXPECT_EQ(m->CurrentState(), "Work") << "the state's transition wins over the global one";
  m->SendEvent("GO_IDLE");
  EXPECT_EQ(m->CurrentState(), "Work");
  m->SendEvent("HOME");
  EXPECT_EQ(m->CurrentState(), "Idle") << "a global transition serves any state";
  log.clear();
  // A transition to the state itself is a full exit and entry, not a no-op.
  m->SendEvent("AGAIN");
  EXPECT_EQ(log, (std::vector<std::string>{"exit:idle", "enter:idle"}));
}

TEST_F(MachineTest, UpdateAndFinishing) {
  auto m = Make(R"({"states": [
    {"name": "A", "actions": [{"type": "FinishOnUpdate", "params": {"label": "x"}},
                              {"type": "Record", "params": {"label": "y"}}],
     "transitions": [{"event": "FINISHED", "to": "C"}]},
    {"name": "C"}]})");
  m->Enable();
  m->Update(0.1f);
  // x finished on the first update and gets no more, while y is updated again. FINISHED is raised
  // only once all actions of the state are done, so the machine stays in A.
  m->Update(0.1f);
  EXPECT_EQ(m->CurrentState(), "A") << "y never finishes";
  EXPECT_EQ(log, (std::vector<std::string>{"enter:x", "enter:y", "update:x", "update:y", "update:y"}));
  log.clear();

  auto finishing = Make(R"({"states": [
    {"name": "B", "actions": [{"type": "FinishOnEnter", "params": {"label": "b1"}},
                              {"type": "FinishOnUpdate", "params": {"label": "b2"}}],
     "transitions": [{"event": "FINISHED", "to": "Empty"}]},
    {"name": "Empty", "transitions": [{"event": "FINISHED", "to": "C"}]},
    {"name": "C"}]})");
  finishing->Enable();
  EXPECT_EQ(finishing->CurrentState(), "B");
  // b1 finished on entry and b2 finishes now, which raises FINISHED and leads to Empty. A state
  // without actions counts as finished at once, so the same Update goes on to C, which has no
  // transition for it and stays.
  finishing->Update(0.1f);
  EXPECT_EQ(finishing->CurrentState(), "C") << "all finished, then a state without actions at once";
  EXPECT_EQ(log, (std::vector<std::string>{"enter:b1", "enter:b2", "update:b2", "exit:b1", "exit:b2"}));
}

// Only actions with an OnUpdate of their own are updated: one inherited from a base, or one of
// a type registered through a plain creator, still is.
TEST_F(MachineTest, EveryActionWithAnOnUpdateIsUpdatedHoweverItWasRegistered) {
  // The creator answers a plain Action pointer, so the registry never learns the concrete type and
  // can't tell from it whether OnUpdate is overridden.
  registry.Register("Made", [] { return std::unique_ptr<Action>(std::make_unique<Record>()); });
  auto m = Make(R"({"states": [
    {"name": "A", "actions": [{"type": "NeedsService"},
                              {"type": "Made", "params": {"label": "made"}},
                              {"type": "Raise", "params": {"label": "inherited"}}],
     "transitions": [{"event": "GO", "to": "Quiet"}]},
    {"name": "Quiet", "actions": [{"type": "NeedsService"}], "transitions": [{"event": "GO", "to": "A"}]}]})");
  m->Enable();
  log.clear();
  m->Update(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"update:made", "update:inherited"}));
  m->SendEvent("GO");
  log.clear();
  m->Update(0.1f);
  EXPECT_TRUE(log.empty());
  m->SendEvent("GO");
  EXPECT_EQ(m->CurrentState(), "A") << "a state with nothing to update still takes its events";
}

TEST_F(MachineTest, OneActionInstancePerMachineKeptAcrossVisits) {
  const char* text = R"({"states": [
    {"name": "A", "actions": [{"type": "CountVisits"}], "transitions": [{"event": "E", "to": "B"}]},
    {"name": "B", "actions": [{"type": "CountVisits"}], "transitions": [{"event": "E", "to": "A"}]}]})";
  auto first = Make(text);
  auto second = Make(text);
  first->Enable();
  second->Enable();
  // Two events lead from A to B and back, so this machine has entered A twice and B once, while
  // the other one stays at 1 and 0. Counts come in the order of the graph's states, and they add
  // up because an action object is kept when its state is left.
  first->SendEvent("E");
  first->SendEvent("E");
  auto counts = [](Machine& m) {
    std::vector<int> out;
    for (auto* a : m.ActionsOfType<CountVisits>()) out.push_back(a->visits);
    return out;
  };
  EXPECT_EQ(counts(*first), (std::vector<int>{2, 1}));
  EXPECT_EQ(counts(*second), (std::vector<int>{1, 0}));
  EXPECT_NE(first->ActionsOfType<CountVisits>()[0], second->ActionsOfType<CountVisits>()[0]);
}

TEST_F(MachineTest, VariablesAndFields) {
  LogCapture capture;
  // The first Store is bound properly and the second one wrongly on three counts: a string
  // variable for an int field, a word for a vector and an unknown key. Each is logged while the
  // machine is being built, and the action still runs with its good params.
  auto m = Make(R"({"variables": [
      {"name": "PeopleId", "type": "int", "value": 21},
      {"name": "Result", "type": "int"},
      {"name": "ZoneId", "type": "string", "value": "lab_1"},
      {"name": "Spot", "type": "vector3", "value": {"x": 1, "y": 2, "z": 3}},
      {"name": "Facing", "type": "quaternion"},
      {"name": "Seat", "type": "object"},
      {"name": "Speed", "type": "float", "value": 1.5},
      {"name": "Busy", "type": "bool", "value": true}],
    "states": [{"name": "A", "actions": [
      {"type": "Store", "params": {"in": {"var": "PeopleId"}, "out": {"var": "Result"}, "where": {"var": "Spot"},
                                   "seat": {"var": "Seat"}}},
      {"type": "Store", "params": {"in": 4, "out": {"var": "ZoneId"}, "where": "up", "typo": 1}}]}]})");
  Variables& v = m->GetVariables();
  EXPECT_EQ(*v.Find<std::string>("ZoneId"), "lab_1");
  EXPECT_EQ(*v.Find<float>("Speed"), 1.5f);
  EXPECT_TRUE(*v.Find<bool>("Busy"));
  // Variables declared without a value get the default of their type: no rotation here, and an
  // empty reference for Seat.
  EXPECT_EQ(*v.Find<Quaternion>("Facing"), Quaternion::Identity());
  EXPECT_FALSE(v.Find<ObjectRef>("Seat")->Get());
  EXPECT_EQ(v.Find<float>("PeopleId"), nullptr) << "a variable keeps its type";
  // Types must match exactly; a float is not converted for an int variable, even when it holds a
  // whole number.
  EXPECT_FALSE(v.Set("PeopleId", 2.0f));
  EXPECT_FALSE(v.Set("Nobody", 1));
  EXPECT_TRUE(capture.Contains("#FSM# test/A/Store: param out names no variable ZoneId of the field's type"));
  EXPECT_TRUE(capture.Contains("#FSM# test/A/Store: param where is not a constant of the field's type"));
  EXPECT_TRUE(capture.Contains("#FSM# test/A/Store: param typo is not a field of the action"));

  // Entering A runs both Stores once: Result becomes 21 * 2 = 42, and Spot goes from (1, 2, 3) to
  // (1, 3, 3).
  m->Enable();
  EXPECT_EQ(*v.Find<int32_t>("Result"), 42);
  EXPECT_EQ(*v.Find<Vector3>("Spot"), (Vector3{1, 3, 3}));
  auto stores = m->ActionsOfType<Store>();
  EXPECT_EQ(stores[1]->out_.Get(), 8) << "an unbound field keeps what is set on it";
  EXPECT_TRUE(stores[0]->seat_.IsVariable());
  GameObject& chair = engine.Scenes().CreateScene("S").CreateObject("chair");
  // Set long after the fields were bound: a bound field reads the variable each time and holds no
  // copy from when the machine was built.
  v.Set("Seat", ObjectRef(&chair));
  EXPECT_EQ(stores[0]->seat_.Get().Get(), &chair);
}

TEST_F(MachineTest, AnIntegerConstantOutsideItsFieldIsRefused) {
  // Neither fits 32 bits. Cut down to int32 they would turn into 0 and 2147483647, values that
  // look valid, so the constant must be refused instead.
  for (const char* number : {"4294967296", "-2147483649"}) {
    LogCapture capture;
    const std::string text =
        std::string(R"({"states": [{"name": "A", "actions": [{"type": "Store", "params": {"in": )") + number + "}}]}]}";
    auto m = Make(text.c_str());
    EXPECT_TRUE(capture.Contains("#FSM# test/A/Store: param in is not a constant of the field's type")) << number;
  }
}

TEST_F(MachineTest, MalformedGraphsAreRefusedWhole) {
  struct Case {
    std::string text;
    const char* why;
  };
  // Well-formed brackets, but 70,000 levels deep against a limit of 256. The cases put them under
  // params, actions and variables, so the limit has to hold in each of these places.
  const std::string deep = std::string(70000, '[') + std::string(70000, ']');
  std::vector<Case> cases = {
      {R"({"states": [{"name": "A", "actions": [{"type": "T", "params": {"p": )" + deep + "}}]}]}",
       "nested deeper than 256 levels"},
      {R"({"states": [{"name": "A", "actions": )" + deep + "}]}", "nested deeper than 256 levels"},
      {R"({"variables": )" + deep + R"(, "states": [{"name": "A"}]})", "nested deeper than 256 levels"},
      {R"({"states": [{"name": "A"}], "variables": [{"name": "v", "type": "int", "value": 1e300}]})",
       "does not fit an integer"},
      {R"({"states": [{"name": "A"}], "variables": [{"name": "v", "type": "int", "value": 4294967296}]})",
       "does not fit an integer"},
      {R"({"states": [{"name": "A"}], "start": "Z"})", "the start state Z does not exist"},
      {R"({"states": [{"name": "A", "transitions": [{"event": "E", "to": "Q"}]}]})", "to the missing state Q"},
      {R"({"states": [{"name": "A"}], "globalTransitions": [{"event": "E", "to": "Q"}]})", "to the missing state Q"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state A is declared twice"},
      {R"({"states": []})", "it has no state"},
      {R"({"states": [{"name": "A"}], "variables": [{"name": "v", "type": "colour"}]})", "unknown type colour"},
      {R"({"states": [{"name": "A"}], "variables": [{"name": "v", "type": "int", "value": "x"}]})", "refused"},
      {R"({"states": [{"name": "A"}], "variables": [{"name": "o", "type": "object", "value": 3}]})", "object"},
      {R"({"states": [{"nam": "A"}]})", "refused"},
      {R"({"states": )", "it is not JSON"},
  };
  for (const auto& c : cases) {
    LogCapture capture;
    // Shortens the text shown on a failure, since the deeply nested cases run to 140,000
    // characters.
    const std::string shown = c.text.substr(0, 120);
    EXPECT_FALSE(Graph::FromText(c.text, "bad.json")) << shown;
    // A refusal is checked in two parts: the line names the graph by the source name passed to
    // FromText, and it gives the reason for this case.
    EXPECT_TRUE(capture.Contains("#FSM# Graph bad.json refused")) << shown;
    EXPECT_TRUE(capture.Contains(c.why)) << shown;
  }
}

TEST_F(MachineTest, DisableExitsStopsRoutinesAndEnableStartsOver) {
  auto m = Make(R"({"states": [
    {"name": "A", "actions": [{"type": "Record", "params": {"label": "a"}}], "transitions": [{"event": "E", "to": "B"}]},
    {"name": "B", "actions": [{"type": "SelfStopping"}, {"type": "Record", "params": {"label": "b"}}]}]})");
  m->Enable();
  m->SendEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"enter:a", "exit:a", "step 1", "enter:b"}));
  log.clear();
  // Exits the actions of B and leaves the machine in no state. SelfStopping is still waiting for
  // its second step at this point, so a "step 2" in the frames below would show that its routine
  // had survived.
  m->Disable();
  EXPECT_EQ(m->CurrentState(), "");
  EXPECT_EQ(log, (std::vector<std::string>{"exit:self-stopping", "exit:b"}));
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(log.size(), 2u) << "the routine stopped with its state";
  // Starts again from the start state, not from B where it was switched off.
  m->Enable();
  EXPECT_EQ(m->CurrentState(), "A");
}

TEST_F(MachineTest, RoutineThatStopsItselfFinishesItsStepAndRunsNoFurther) {
  auto m = Make(R"({"states": [{"name": "A", "actions": [{"type": "SelfStopping"}]}]})");
  m->Enable();
  // More frames than the two steps need, so a routine that ran on after stopping itself would show
  // up as "step 3".
  for (int i = 0; i < 4; ++i) engine.Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"step 1", "step 2", "rest of step 2"}));
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(MachineTest, EventFromARoutineLeavesTheStateAndTheRoutineStopsAtItsNextWait) {
  auto m = Make(R"({"states": [
    {"name": "A", "actions": [{"type": "RaiseLater"}], "transitions": [{"event": "NEXT", "to": "B"}]},
    {"name": "B", "actions": [{"type": "Record", "params": {"label": "b"}}]}]})");
  m->Enable();
  // The first frame raises NEXT, and B enters inside that call, ahead of "after raise". The later
  // frames give the routine a chance to resume, and its last note must stay out of the log.
  for (int i = 0; i < 4; ++i) engine.Step(0.1f);
  EXPECT_EQ(m->CurrentState(), "B");
  EXPECT_EQ(log, (std::vector<std::string>{"enter:b", "after raise"}));
}

TEST_F(MachineTest, MachineSwitchingItselfOffInsideAnEntry) {
  auto m = Make(R"({"states": [{"name": "A", "actions": [
    {"type": "Record", "params": {"label": "1"}}, {"type": "DisableMachine", "params": {"label": "2"}},
    {"type": "Record", "params": {"label": "3"}}]}]})");
  // The entry breaks off after the action that disables: the third one never enters, and only the
  // two that did are exited.
  m->Enable();
  EXPECT_FALSE(m->IsEnabled());
  EXPECT_EQ(log, (std::vector<std::string>{"enter:1", "enter:2", "exit:1", "exit:2"}));
}

TEST_F(MachineTest, BadActionsAreLoggedAndTheMachineGoesOn) {
  LogCapture capture;
  // The unknown type is left out, the exception is caught, and Raise still enters and sends E. B
  // has no actions, so it finishes at once and leads back to A, which raises E again. Only the
  // limit on events in a row ends this, and the machine stays enabled.
  auto m = Make(R"({"states": [
    {"name": "A", "actions": [{"type": "Nonexistent"}, {"type": "Throws"}, {"type": "Raise", "params": {"event": "E"}}],
     "transitions": [{"event": "E", "to": "B"}]},
    {"name": "B", "transitions": [{"event": "FINISHED", "to": "A"}]}]})");
  EXPECT_TRUE(capture.Contains("#FSM# test/A/Nonexistent: no action type of that name is registered"));
  m->Enable();
  EXPECT_TRUE(capture.Contains("#FSM# test/A/Throws OnEnter threw: kaboom"));
  EXPECT_TRUE(capture.Contains("more than 1000 events in a row")) << "A and B bounce for ever";
  EXPECT_TRUE(m->IsEnabled());
}

TEST_F(MachineTest, InjectionHookReachesEveryAction) {
  auto m = Make(R"({"states": [{"name": "A", "actions": [{"type": "NeedsService"}]},
                               {"name": "B", "actions": [{"type": "NeedsService"}]}]})");
  std::string service = "zones";
  DiContainer container;
  container.Bind<std::string>().FromInstance(&service);
  // The machine was never enabled, so this reaches actions of states not entered yet, B's as well
  // as A's.
  m->InjectActions(container);
  for (auto* a : m->ActionsOfType<NeedsService>()) EXPECT_EQ(a->service, &service);
  int seen = 0;
  // The other overload hands each action to a callback, whatever its type.
  m->InjectActions([&](Action&) { ++seen; });
  EXPECT_EQ(seen, 2);
}

TEST_F(MachineTest, ComponentHostsTheMachineAndCanUpdateItEveryFrame) {
  GameObject& person = engine.Scenes().CreateScene("S").CreateObject("person");
  auto& component = person.AddComponent<MachineComponent>();
  ASSERT_TRUE(component.Load(GraphOf(R"({"states": [{"name": "A", "actions": [
      {"type": "Record", "params": {"label": "a"}}, {"type": "SelfStopping"}]}]})"),
                             registry));
  // Loading only builds the machine; nothing is entered until Enable.
  EXPECT_FALSE(component.Enabled());
  component.Enable();
  engine.Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter:a", "step 1", "step 2", "rest of step 2"}))
      << "manual update: the frame does not update it, but its routines run";
  component.SetManualUpdate(false);
  log.clear();
  engine.Step(0.1f);
  // SelfStopping adds nothing here: it has no OnUpdate and its routine ended in the frame before.
  EXPECT_EQ(log, (std::vector<std::string>{"update:a"}));
  component.SetManualUpdate(true);
  log.clear();
  engine.Step(0.1f);
  EXPECT_TRUE(log.empty()) << "back to manual update: the frame leaves it alone again";
  component.SetManualUpdate(false);
  engine.Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"update:a"}));
  log.clear();
  // Destroying the owner ends the machine as Disable does: by the end of the next frame both
  // actions have exited, in order, including the one whose routine was already over.
  person.Destroy();
  engine.Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"exit:a", "exit:self-stopping"}));
}

// Owners skip their machines' updates while no machine needs one, so the count must cover every
// way a machine comes to have or stop having work for Update.
TEST_F(MachineTest, MachinesAreCountedExactlyWhileTheirUpdateHasWorkToDo) {
  // The count is shared by all machines in the process, so the test measures against what was
  // there before.
  const int base = Machine::NeedingUpdate();
  auto m = Make(R"({"states": [
    {"name": "Idle", "actions": [{"type": "CountVisits"}], "transitions": [{"event": "WORK", "to": "Busy"}]},
    {"name": "Busy", "actions": [{"type": "FinishOnUpdate", "params": {"label": "b"}}],
     "transitions": [{"event": "FINISHED", "to": "Idle"}, {"event": "STAY", "to": "Busy"}]}]})");
  auto counted = [&] { return Machine::NeedingUpdate() - base; };
  EXPECT_EQ(counted(), 0) << "disabled";
  m->Enable();
  EXPECT_FALSE(m->NeedsUpdate());
  EXPECT_EQ(counted(), 0) << "a state without an updating action";
  m->SendEvent("WORK");
  EXPECT_TRUE(m->NeedsUpdate());
  EXPECT_EQ(counted(), 1);
  // Leaves and enters Busy again; the exit and the entry must balance, or the count would drift
  // with each visit.
  m->SendEvent("STAY");
  EXPECT_EQ(counted(), 1) << "entered again, still counted once";
  // The only action finishes, so FINISHED moves the machine to Idle in the middle of Update, and
  // the count has to drop on that path too.
  m->Update(0.1f);
  EXPECT_EQ(m->CurrentState(), "Idle") << "finished on its update";
  EXPECT_EQ(counted(), 0);
  m->SendEvent("WORK");
  m->Disable();
  EXPECT_EQ(counted(), 0) << "disabled in an updating state";
  m->Enable();
  // Puts the machine back into its updating state, so that it is still counted when it is freed
  // below.
  m->SendEvent("WORK");
  auto other = Make(R"({"states": [{"name": "A", "actions": [{"type": "Record", "params": {"label": "a"}}]}]})");
  // Record overrides OnUpdate, so this machine counts from its first state on.
  other->Enable();
  EXPECT_EQ(counted(), 2);
  // Freed without Disable, so the destructor itself must take the machine out of the count.
  m.reset();
  EXPECT_EQ(counted(), 1) << "freed while counted";
  other.reset();
  EXPECT_EQ(counted(), 0);
}

TEST_F(MachineTest, GraphsLoadFromResourceFiles) {
  // A folder of its own, so runs in other checkouts at the same time don't share it.
  vexmoor_testing::TempDir temp;
  const auto root = temp.Path();
  std::filesystem::create_directories(root / "Behaviours");
  {
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before anything loads it.
    std::ofstream(root / "Behaviours" / "Door.json") << R"({"name": "Door", "states": [{"name": "Shut"}]})";
    std::ofstream(root / "Behaviours" / "Broken.json") << "{";
  }
  Resources resources(root);
  // Teaches Resources how to turn a file into a Graph, so it comes before the first Load<Graph>.
  // Paths are given without the .json ending.
  RegisterGraphLoader(resources);
  auto door = resources.Load<Graph>("Behaviours/Door");
  ASSERT_TRUE(door);
  // The file names no start state; parsing fills in the first one.
  EXPECT_EQ(door->start, "Shut");
  LogCapture capture;
  EXPECT_FALSE(resources.Load<Graph>("Behaviours/Broken"));
  EXPECT_TRUE(capture.Contains("Broken.json refused"));
}

}  // namespace
}  // namespace engine::fsm
