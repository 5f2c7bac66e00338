// Machine wrappers: the first enabled machine below gets ticks and events, typed variables by
// name, global setters down the hierarchy, and sub-machines loaded by name.
#include "people/fsm/Fsm.h"
#include "people/game/GamePeople.h"
#include "tests/people/PeopleFixture.h"
#include "tests/support/TempDir.h"

#include <fstream>

namespace zentaro::fsm {
namespace {

using people_testing::EngineFixture;

// Counts its updates into the int variable "Ticks".
class CountTicks : public engine::fsm::Action {
 public:
  // Ties the field to the "ticks" parameter, which the graph points at its variable "Ticks". What
  // OnUpdate writes can therefore be read from outside through GetInt.
  void Bind(engine::fsm::ActionBinder& b) override { b.Bind("ticks", ticks_); }
  void OnUpdate(float) override { ticks_.Set(ticks_.Get() + 1); }

 private:
  engine::fsm::IntField ticks_;
};

// PING switches between the two states, but only A has the counting action. A machine that has
// taken a PING stands in B and counts no further, so the tests can tell ticks and events apart.
constexpr const char* kGraph = R"({"start": "A",
  "variables": [{"name": "Ticks", "type": "int"}, {"name": "PeopleId", "type": "int"},
                {"name": "ZoneId", "type": "string"}, {"name": "Speed", "type": "float"}],
  "states": [{"name": "A", "actions": [{"type": "FsmTestCountTicks", "params": {"ticks": {"var": "Ticks"}}}],
              "transitions": [{"event": "PING", "to": "B"}]},
             {"name": "B", "transitions": [{"event": "PING", "to": "A"}]}]})";

struct FsmTest : EngineFixture {
  // The graph names its action by string, so the type has to be registered before any test loads
  // kGraph.
  FsmTest() { engine::fsm::ActionRegistry::Default().Register<CountTicks>("FsmTestCountTicks"); }

  // The machine is added and loaded before the wrapper, so the wrapper finds a graph on its own
  // object and needs no path in its graph field.
  template <class W = AsyncLoadedFsm>
  W& Wrapper(engine::GameObject& object, const char* graph = kGraph) {
    auto& machine = object.AddComponent<engine::fsm::MachineComponent>();
    machine.Load(GraphOf(graph));
    return object.AddComponent<W>();
  }
  static int Ticks(IFsm& fsm) { return fsm.GetInt("Ticks"); }
  static std::string State(AsyncLoadedFsm& fsm) { return fsm.RuntimeMachine()->CurrentState(); }

  engine::Scene& scene = SceneNamed("Fsm");
};

TEST_F(FsmTest, TicksAndEventsGoToTheFirstEnabledChildOnly) {
  auto& rootObject = scene.CreateObject("Root");
  auto& root = Wrapper(rootObject);
  auto& a = Wrapper(rootObject.CreateChild("A"));
  auto& b = Wrapper(rootObject.CreateChild("B"));
  // Initialising the root covers the wrappers below it: a and b are enabled later without an
  // Initialize of their own.
  root.Initialize();
  root.Enable();
  EXPECT_EQ(root.FsmEnabled(), "Main");
  root.Tick(0.1f);
  EXPECT_EQ(Ticks(root), 1);

  // Enabled in the reverse of their child order on purpose. If the latest or earliest enabled
  // machine won, b would run instead of a.
  b.Enable();
  a.Enable();
  EXPECT_EQ(root.FsmEnabled(), "A");
  root.Tick(0.1f);
  // Sent after the tick, so a has counted once in state A before it moves to B.
  root.SendEvent("PING");
  EXPECT_EQ(Ticks(root), 1) << "the parent's graph stands still while a child runs";
  EXPECT_EQ(State(root), "A");
  EXPECT_EQ(Ticks(a), 1);
  EXPECT_EQ(State(a), "B");
  EXPECT_EQ(Ticks(b), 0) << "only the first enabled child in hierarchy order";
  EXPECT_EQ(State(b), "A");

  a.Disable();
  b.Disable();
  root.Tick(0.1f);
  // The root never received the PING, so it is still in the counting state A and goes from 1 to 2.
  EXPECT_EQ(Ticks(root), 2) << "the parent runs again once no child is enabled";
}

TEST_F(FsmTest, FsmEnabledNamesTheChildNotTheGrandchildAndDisableReachesDown) {
  auto& rootObject = scene.CreateObject("Root");
  auto& root = Wrapper(rootObject);
  auto& aObject = rootObject.CreateChild("A");
  auto& a = Wrapper(aObject);
  auto& b = Wrapper(aObject.CreateChild("B"));
  root.Initialize();
  EXPECT_FALSE(a.IsEnabled()) << "initialising leaves every machine below disabled";
  root.Enable();
  a.Enable();
  b.Enable();
  // B is enabled as well, but the name given is that of the direct child, which in turn passes
  // work down to its own.
  EXPECT_EQ(root.FsmEnabled(), "A");
  EXPECT_EQ(a.Parent(), &root);
  EXPECT_EQ(b.Parent(), &a);
  root.Disable();
  EXPECT_FALSE(root.IsEnabled());
  EXPECT_FALSE(a.IsEnabled());
  EXPECT_FALSE(b.IsEnabled());
  // "Main" means that no child is enabled. It is also the answer when the root itself is disabled,
  // so it does not show that anything is running.
  EXPECT_EQ(root.FsmEnabled(), "Main");
}

TEST_F(FsmTest, ADisabledWrapperDoesNotTickButStillPassesEvents) {
  auto& root = Wrapper(scene.CreateObject("Root"));
  root.Initialize();
  root.Tick(1.0f);
  root.SendEvent("PING");
  EXPECT_EQ(Ticks(root), 0);
  // The empty name shows that the start state is entered on enabling, not on initialising.
  EXPECT_EQ(root.RuntimeMachine()->CurrentState(), "") << "a disabled machine ignores events";
}

TEST_F(FsmTest, TypedVariablesAndMissingOnes) {
  auto& root = Wrapper(scene.CreateObject("Person"));
  root.Initialize();
  root.SetInt("PeopleId", 7);
  root.SetFloat("Speed", 1.5f);
  root.SetString("ZoneId", "OFFICE");
  EXPECT_EQ(root.GetInt("PeopleId"), 7);
  EXPECT_FLOAT_EQ(root.GetFloat("Speed"), 1.5f);
  EXPECT_EQ(root.GetString("ZoneId"), "OFFICE");

  // Reading a missing variable gives the type's zero value and a log line, and the caller carries
  // on.
  EXPECT_EQ(root.GetInt("Missing"), 0);
  EXPECT_TRUE(log.Has("Fsm Person has no variable named Missing"));
  // Cleared between the steps, since the same message from an earlier call would otherwise satisfy
  // the next check.
  log.Clear();
  root.SetBool("Missing", true);
  EXPECT_EQ(log.Count("Fsm Person has no variable named Missing"), 1);
  log.Clear();
  root.SetInt("ZoneId", 3);  // a variable of another type is missing too
  EXPECT_TRUE(log.Has("Fsm Person has no variable named ZoneId"));
  EXPECT_EQ(root.GetString("ZoneId"), "OFFICE");
  log.Clear();
  root.SetVector3("Missing", engine::Vector3{1, 2, 3});
  root.SetQuaternion("Missing", engine::Quaternion::Identity());
  EXPECT_FALSE(log.Contains("has no variable")) << "vector, rotation and object setters are quiet";
}

TEST_F(FsmTest, GlobalSettersReachEveryWrapperBelowAndEachMissingOneLogs) {
  auto& rootObject = scene.CreateObject("Root");
  auto& root = Wrapper(rootObject);
  auto& aObject = rootObject.CreateChild("A");
  auto& a = Wrapper(aObject);
  auto& b = Wrapper(aObject.CreateChild("B"));
  // This graph declares no variables at all, so the global setter cannot store anything here and
  // has to log the name of this object.
  Wrapper(rootObject.CreateChild("Bare"), R"({"states": [{"name": "S"}]})");
  root.Initialize();
  // Each machine keeps its own variables, so the value must be written into every one of them; a
  // child does not read through to its parent.
  root.SetGlobalInt("PeopleId", 7);
  EXPECT_EQ(root.GetInt("PeopleId"), 7);
  EXPECT_EQ(a.GetInt("PeopleId"), 7);
  EXPECT_EQ(b.GetInt("PeopleId"), 7) << "grandchildren too";
  EXPECT_TRUE(log.Has("Fsm Bare has no variable named PeopleId"));
  root.SetGlobalString("ZoneId", "LAB");
  EXPECT_EQ(b.GetString("ZoneId"), "LAB");
}

TEST_F(FsmTest, AWrapperLoadsItsGraphFromItsField) {
  auto& object = scene.CreateObject("Worker");
  // No MachineComponent is added here. Initialize has to produce the machine from the path in the
  // graph field, and leaves it disabled.
  auto& fsm = object.AddComponent<AsyncLoadedFsm>();
  fsm.graph = "Behaviours/People/Worker";
  fsm.Initialize();
  ASSERT_NE(fsm.RuntimeMachine(), nullptr);
  EXPECT_EQ(fsm.RuntimeMachine()->Name(), "Worker");
  EXPECT_FALSE(fsm.IsEnabled());
  fsm.Enable();
  EXPECT_TRUE(fsm.IsEnabled());
}

TEST_F(FsmTest, LoaderPathsAndTheScanOfExistingSubMachines) {
  auto& container = scene.CreateObject("Container");
  Wrapper(container.CreateChild("pre_Walk"));
  auto& second = container.CreateChild("pre_Walkpre_");  // the same key once the prefix is cut out
  Wrapper(second);
  Wrapper(container.CreateChild("Other"));
  // The constructor scans the container's children, so they have to exist by now. "Other" lacks
  // the prefix and is left out, and the remaining two share the key "Walk", which makes one entry
  // of three children.
  SubFSMLoader loader("Behaviours/People", "pre_", &container, nullptr);
  EXPECT_EQ(loader.FullPath("Walk"), "Behaviours/People/pre_Walk");
  // A folder that already ends in a slash must not get a second one.
  EXPECT_EQ(SubFSMLoader("Behaviours/People/", "pre_", &container, nullptr).FullPath("Walk"),
            "Behaviours/People/pre_Walk");
  ASSERT_EQ(loader.InstancesInScene.size(), 1u);
  EXPECT_EQ(loader.InstancesInScene.at("Walk")->Name(), "pre_Walk") << "the first in child order wins";
  // Load returns the instance found by the scan and creates no second one.
  EXPECT_EQ(loader.Load("Walk"), loader.InstancesInScene.at("Walk").Get());

  // Nothing in the scene has this key and no template can be loaded, so the result is null and the
  // log carries the full path that was tried.
  EXPECT_EQ(loader.Load("Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("Behaviours/People/pre_Nothing"));
}

TEST(FsmSubMachines, EnableSubFsmLoadsOnceAndPassesTheOwnerOn) {
  vexmoor_testing::TempDir dir;
  std::filesystem::create_directories(dir / "Sub");
  std::ofstream(dir / "Sub" / "g.json") << R"({"name": "SubGraph", "states": [{"name": "S"}]})";
  // The object inside is called "Made" so that the test can tell its name from the template's. The
  // name matters, as the prefix is cut from it to form the key and FsmEnabled reports it.
  std::ofstream(dir / "Sub" / "pre_Walk.json")
      << R"({"objects": [{"name": "Made", "components": [{"type": "AsyncLoadedFsm", "fields": {"graph": "Sub/g"}}]}]})";
  engine::Engine engine{engine::EngineOptions(std::make_shared<engine::ManualClock>(), dir.Path(), dir.Path())};
  // This test builds its own engine without the fixture, so it must register the graph loader
  // itself before any wrapper loads "Sub/g".
  engine::fsm::RegisterGraphLoader(engine.GetResources());
  RegisterFsmComponents(engine.Components());
  auto& object = engine.Scenes().CreateScene("Sub").CreateObject("Worker");
  auto& fsm = object.AddComponent<AsyncLoadedFsm>();
  fsm.graph = "Sub/g";
  fsm.folderPath = "Sub";
  fsm.prefix = "pre_";
  fsm.Initialize();
  fsm.Enable();
  IFsmReference owner;
  // The owner is set before the sub-machine exists, so it has to be handed on when that machine is
  // made.
  fsm.SetReferences(&owner);
  AsyncLoadedFsm* sub = fsm.EnableSubFsm("Walk");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->Name(), "pre_Walk") << "the object takes the template's name";
  // A second request must find the first instance; a fresh one each time would add a child per
  // call.
  EXPECT_EQ(fsm.EnableSubFsm("Walk"), sub);
  EXPECT_EQ(fsm.Children().size(), 1u);
  EXPECT_EQ(sub->Controller(), &owner);
  EXPECT_TRUE(sub->IsEnabled());
  EXPECT_EQ(fsm.FsmEnabled(), "pre_Walk");
  EXPECT_EQ(fsm.EnableSubFsm("Run"), nullptr);
}

}  // namespace
}  // namespace zentaro::fsm
