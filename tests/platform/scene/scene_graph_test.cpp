/*
 * Builds small object trees in one scene of a running engine, changes them, and checks order,
 * lookups, poses, activation, destruction and the update pass. The fixture owns a journal, an
 * engine and a scene; Probe components write their callbacks into the journal, so the sequence of
 * its entries is the evidence for who was called and when. Frame() runs one whole engine step, in
 * which waiting components start, updates run and destroyed things are freed. Many tests first run
 * a frame to get the starts out of the way and clear the journal, so that an expectation covers
 * one phase only.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

// Records the calls it gets into a shared journal.
struct Probe : Component {
  // Without a journal the probe stays silent and only counts, which suits tests that look at
  // updates alone.
  explicit Probe(std::vector<std::string>* journal = nullptr, std::string label = {})
      : journal_(journal), label_(std::move(label)) {}
  void Start() override { Note("start"); }
  void Update(float) override {
    // Counted before the journal is looked at, so the number is right for silent probes too.
    ++updates;
    Note("update");
  }
  void OnDestroy() override { Note("destroy"); }
  void OnDisable() override { Note("disable"); }
  // An entry is the label, a colon and the call, so label "x" gives "x:destroy".
  void Note(const std::string& what) {
    if (journal_) journal_->push_back(label_ + ":" + what);
  }
  int updates = 0;
  // Not owned. OnDestroy still writes through it, so the vector has to live longer than the
  // component.
  std::vector<std::string>* journal_;
  std::string label_;
};

// Has no callbacks of its own, so it can sit on an object for lookups without adding to the update
// pass or the journal.
struct Marker : Component {};

class SceneGraphTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the engine, whose shutdown still reports
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  // Taken from the engine above, so it must stay declared after it: members are initialised in the
  // order of declaration.
  Scene& scene = engine.Scenes().CreateScene("Main");
  // Starts, updates and the freeing of destroyed objects all happen inside this one call.
  void Frame() { engine.Step(1.0f / 60.0f); }
};

// Keeps the order given, so comparing the result checks order as well as content. The pointers
// must not be null.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> out;
  for (auto* o : objects) out.push_back(o->Name());
  return out;
}

TEST_F(SceneGraphTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
  GameObject& root = scene.CreateObject("root");
  root.CreateChild("a");
  root.CreateChild("b");
  GameObject& c = root.CreateChild("c");
  EXPECT_EQ(Names(root.Children()), (std::vector<std::string>{"a", "b", "c"}));
  // Moves c to the front and shifts the others back by one: a, b, c becomes c, a, b.
  c.SetSiblingIndex(0);
  EXPECT_EQ(Names(root.Children()), (std::vector<std::string>{"c", "a", "b"}));
  // The child at place 2 is now b, so this checks that the stored index followed the move.
  EXPECT_EQ(root.Child(2)->SiblingIndex(), 2u);
  // Child 1 is a. With no parent it becomes a root of the same scene, placed after the existing
  // root.
  root.Child(1)->SetParent(nullptr);
  EXPECT_EQ(Names(root.Children()), (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(Names(scene.RootObjects()), (std::vector<std::string>{"root", "a"}));
  EXPECT_EQ(root.FindChild("b"), root.Child(1));
}

TEST_F(SceneGraphTest, DescendantLookupIsDepthFirstAndSkipsInactiveUnlessAsked) {
  GameObject& root = scene.CreateObject("root");
  GameObject& a = root.CreateChild("a");
  GameObject& a1 = a.CreateChild("a1");
  GameObject& b = root.CreateChild("b");
  GameObject& hidden = root.CreateChild("hidden");
  GameObject& underHidden = hidden.CreateChild("underHidden");
  // Added in an order that differs from the tree's, so the order of the results below can come
  // only from the walk and not from when a component was made.
  for (GameObject* o : {&b, &a1, &root, &underHidden, &a, &hidden}) o->AddComponent<Marker>();
  // Clears the object's own flag only. underHidden keeps its own flag set but is inactive through
  // its parent, which is what the two checks on it tell apart.
  hidden.SetActive(false);

  auto names = [](const std::vector<Marker*>& markers) {
    std::vector<std::string> out;
    for (auto* m : markers) out.push_back(m->Name());
    return out;
  };
  EXPECT_EQ(names(root.GetComponentsInChildren<Marker>()), (std::vector<std::string>{"root", "a", "a1", "b"}));
  EXPECT_EQ(names(root.GetComponentsInChildren<Marker>(true)),
            (std::vector<std::string>{"root", "a", "a1", "b", "hidden", "underHidden"}));
  EXPECT_FALSE(underHidden.ActiveInHierarchy());
  EXPECT_TRUE(underHidden.ActiveSelf());
  // The search begins with the object itself, so an inactive starting object is skipped as well
  // unless inactive ones are asked for.
  EXPECT_EQ(hidden.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(hidden.GetComponentInChildren<Marker>(true)->Name(), "hidden");

  // The search that builds no list looks in the same order and skips the same objects.
  std::vector<std::string> seen;
  // Refusing every candidate makes the search go through all of them, so seen ends up holding the
  // complete visiting order.
  auto noting = [&seen](const Marker& m) {
    seen.push_back(m.Name());
    return false;
  };
  EXPECT_EQ(root.FindComponentInChildren<Marker>(noting), nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "a1", "b"}));
  seen.clear();
  EXPECT_EQ(root.FindComponentInChildren<Marker>(noting, true), nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "a1", "b", "hidden", "underHidden"}));
  // The inner lambda copies name, because the parameter is gone once the outer one returns.
  auto named = [](std::string name) { return [name](const Marker& m) { return m.Name() == name; }; };
  EXPECT_EQ(root.FindComponentInChildren<Marker>(named("a1")), a1.GetComponent<Marker>());
  EXPECT_EQ(root.FindComponentInChildren<Marker>(named("underHidden")), nullptr);
  EXPECT_EQ(root.FindComponentInChildren<Marker>(named("underHidden"), true), underHidden.GetComponent<Marker>());
  // The name matches, yet the result is null: inactive objects are passed over before the
  // predicate could accept them.
  EXPECT_EQ(hidden.FindComponentInChildren<Marker>(named("hidden")), nullptr);

  // On one object: the first accepted of several of a type.
  Probe& first = b.AddComponent<Probe>();
  Probe& second = b.AddComponent<Probe>();
  // An object may hold several components of one type; this count is what lets a predicate tell
  // the second from the first.
  second.updates = 2;
  EXPECT_EQ(b.FindComponent<Probe>([](const Probe& p) { return p.updates == 2; }), &second);
  EXPECT_EQ(b.FindComponent<Probe>([](const Probe&) { return true; }), &first);
  // The object does have a Marker; a predicate that accepts none still gives null.
  EXPECT_EQ(b.FindComponent<Marker>([](const Marker&) { return false; }), nullptr);
}

// Every expectation here is met without a frame, so the disable call comes straight from
// SetEnabled or SetActive and does not wait for the component to have started.
TEST_F(SceneGraphTest, OnlyEnabledComponentsThatGoInactiveAreToldTheyAreDisabled) {
  GameObject& root = scene.CreateObject("Root");
  GameObject& child = root.CreateChild("Child");
  GameObject& asleep = root.CreateChild("Asleep");
  root.AddComponent<Probe>(&journal, "root");
  child.AddComponent<Probe>(&journal, "child");
  asleep.AddComponent<Probe>(&journal, "asleep");
  // Shares its object with the enabled "child" probe, so the later deactivation has to tell two
  // components of one object apart.
  auto& off = child.AddComponent<Probe>(&journal, "off");
  off.SetEnabled(false);
  asleep.SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"off:disable", "asleep:disable"}));
  journal.clear();
  // Reaches four probes but tells two: "off" is already disabled and "asleep" already inactive.
  // The parent is told before its child.
  root.SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"root:disable", "child:disable"}));
  journal.clear();
  // Nothing more for what is already inactive or disabled.
  child.SetActive(false);
  // Already disabled since the setup, so this changes nothing and is not reported again.
  off.SetEnabled(false);
  root.SetActive(true);
  child.SetActive(true);
  // Probe has no callback for becoming active, so the empty journal speaks of repeated disable
  // calls only.
  EXPECT_TRUE(journal.empty());
}

// The walk starts at the object itself and goes up. The marker on top is there to catch a search
// that begins at the root: it would return that one instead of mid's.
TEST_F(SceneGraphTest, AncestorLookupFindsTheNearestFirst) {
  GameObject& top = scene.CreateObject("top");
  GameObject& mid = top.CreateChild("mid");
  GameObject& leaf = mid.CreateChild("leaf");
  top.AddComponent<Marker>();
  Marker& near = mid.AddComponent<Marker>();
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &near);
  Marker& own = leaf.AddComponent<Marker>();
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &own);
}

TEST_F(SceneGraphTest, SetParentKeepsOrLeavesTheWorldPose) {
  GameObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  // The turn by 90 degrees about y makes the parent's local z point along world x, and its local x
  // along world -z. The numbers below follow from that.
  parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent.GetTransform().SetLocalScale({2, 2, 2});

  GameObject& kept = scene.CreateObject("kept");
  kept.GetTransform().SetPosition({10, 0, 5});
  kept.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
  // With true the world pose stays and the local one is worked out anew. The world offset from the
  // parent is (0, 0, 5), which is -5 along the parent's local x, and the scale of 2 halves it to
  // -2.5.
  ASSERT_TRUE(kept.SetParent(&parent, true));
  EXPECT_TRUE(Vector3::Approximately(kept.GetTransform().Position(), {10, 0, 5}));
  EXPECT_NEAR(Quaternion::Angle(kept.GetTransform().Rotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
  // A world scale of 1 under a parent scaled by 2 means the local scale became 0.5.
  EXPECT_TRUE(Vector3::Approximately(kept.GetTransform().LossyScale(), {1, 1, 1}));
  // 5 units ahead of a parent turned 90 degrees and scaled 2: local (-2.5, 0, 0).
  EXPECT_TRUE(Vector3::Approximately(kept.GetTransform().LocalPosition(), {-2.5f, 0, 0}));

  GameObject& moved = scene.CreateObject("moved");
  moved.GetTransform().SetPosition({0, 0, 1});
  // With false the local numbers stay and the world pose changes: (0, 0, 1) is scaled to (0, 0,
  // 2), turned to (2, 0, 0) and shifted by the parent's (10, 0, 0).
  ASSERT_TRUE(moved.SetParent(&parent, false));
  EXPECT_TRUE(Vector3::Approximately(moved.GetTransform().LocalPosition(), {0, 0, 1}));
  // Forward of the parent is +x now; scale 2.
  EXPECT_TRUE(Vector3::Approximately(moved.GetTransform().Position(), {12, 0, 0}));
  EXPECT_TRUE(Vector3::Approximately(moved.GetTransform().Forward(), {1, 0, 0}));

  // The same steps backwards: (12, 0, 0) less the parent's position is (2, 0, 0), turned back (0,
  // 0, 2), and halved (0, 0, 1).
  EXPECT_TRUE(Vector3::Approximately(parent.GetTransform().InverseTransformPoint(moved.GetTransform().Position()),
                                     {0, 0, 1}));
}

TEST_F(SceneGraphTest, SetParentRefusesCycles) {
  // Made before the refused calls so that it is there to catch what they log.
  LogCapture logs;
  GameObject& a = scene.CreateObject("a");
  GameObject& b = a.CreateChild("b");
  // Both a descendant and the object itself are refused as the new parent. The call reports it by
  // returning false and logging, and the checks below show the old links untouched.
  EXPECT_FALSE(a.SetParent(&b));
  EXPECT_FALSE(a.SetParent(&a));
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_TRUE(logs.Contains("its own ancestor"));
}

TEST_F(SceneGraphTest, StartRunsOnceBeforeTheFirstUpdateAndWaitsForActivation) {
  GameObject& on = scene.CreateObject("on");
  GameObject& off = scene.CreateObject("off");
  off.SetActive(false);
  on.AddComponent<Probe>(&journal, "on");
  Probe& late = off.AddComponent<Probe>(&journal, "off");
  // Two frames, because one could not show that start is called once and update each time.
  Frame();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"on:start", "on:update", "on:update"}));
  EXPECT_FALSE(late.HasStarted());
  journal.clear();
  off.SetActive(true);
  Frame();
  // Waiting starts run before any update of the frame. That is why "off:start" comes ahead of
  // "on:update", although the object "on" stands first in the scene.
  EXPECT_EQ(journal, (std::vector<std::string>{"off:start", "on:update", "off:update"}));
}

// Waiting components are only looked at again when something could have made them able to
// start; each way of becoming able must be seen, however many idle frames came before.
TEST_F(SceneGraphTest, AWaitingComponentStartsInTheFirstFrameItCanWhateverMadeItAble) {
  // The text in how is both the label in a failure trace and the key by which the loop picks the
  // matching way to block the component.
  struct Case {
    const char* how;
    std::function<void(GameObject& parked, GameObject& holder, Probe& probe)> makeAble;
  };
  const Case cases[] = {
      {"enabled", [](GameObject&, GameObject&, Probe& p) { p.SetEnabled(true); }},
      {"ancestor activated", [](GameObject&, GameObject& holder, Probe&) { holder.SetActive(true); }},
      {"moved out from under it", [](GameObject& parked, GameObject&, Probe&) { parked.SetParent(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject& holder = scene.CreateObject("holder");
    GameObject& parked = holder.CreateChild("parked");
    Probe& probe = parked.AddComponent<Probe>(&journal, "parked");
    // The obstacle must be the one that makeAble lifts: the first case disables the component
    // itself, the other two switch off its parent.
    if (std::string(c.how) == "enabled")
      probe.SetEnabled(false);
    else
      holder.SetActive(false);
    // Several idle frames give the engine time to stop looking at the component, so the next
    // change has to bring it back.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(probe.HasStarted());
    journal.clear();
    c.makeAble(parked, holder, probe);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"parked:start", "parked:update"}));
    // Destroyed on its own, since in the last case it no longer hangs under holder and would stay
    // for the rest of the test.
    parked.Destroy();
    holder.Destroy();
    // Frees both objects and writes "parked:destroy", which the clear below removes before the
    // next case.
    Frame();
    journal.clear();
  }
}

TEST_F(SceneGraphTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject& root = scene.CreateObject("root");
  GameObject& doomed = root.CreateChild("doomed");
  doomed.CreateChild("grandchild").AddComponent<Probe>(&journal, "grandchild");
  // The weak references are how the test can ask about the objects after they are freed; the plain
  // reference doomed must not be used then.
  WeakRef<GameObject> ref = &doomed;
  WeakRef<Probe> probeRef = doomed.GetComponentInChildren<Probe>();

  // An updater that destroys the object mid-frame still finds it in place afterwards.
  struct Destroyer : Component {
    GameObject* target = nullptr;
    bool sawItAfterDestroy = false;
    void Update(float) override {
      if (!target) return;
      target->Destroy();
      // Read right after Destroy() in the same update: the object is already marked as destroyed
      // but still linked to its parent.
      sawItAfterDestroy = target->Parent() != nullptr && target->IsDestroyed();
      // Dropped at once, since the object is freed at the end of this frame and a later update
      // must not touch it.
      target = nullptr;
    }
  };
  Frame();  // start everything
  journal.clear();
  // Made after root, so it updates after the grandchild. That is why the journal still holds
  // "grandchild:update" for the frame of the destruction.
  Destroyer& destroyer = scene.CreateObject("destroyer").AddComponent<Destroyer>();
  destroyer.target = &doomed;
  Frame();
  EXPECT_TRUE(destroyer.sawItAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probeRef);
  // The freed object has also left its parent's list, so no dangling child remains.
  EXPECT_EQ(root.ChildCount(), 0u);
  EXPECT_EQ(journal, (std::vector<std::string>{"grandchild:update", "grandchild:destroy"}));
}

TEST_F(SceneGraphTest, DestroyedObjectsAreNotUpdatedForTheRestOfTheFrame) {
  struct Killer : Component {
    GameObject* target = nullptr;
    void Update(float) override {
      if (target) target->Destroy();
    }
  };
  // Made before the victim, so its update comes first. The victim's turn would come later in the
  // same frame and has to be skipped.
  Killer& killer = scene.CreateObject("killer").AddComponent<Killer>();
  GameObject& victim = scene.CreateObject("victim");
  victim.AddComponent<Probe>(&journal, "victim");
  Frame();
  journal.clear();
  killer.target = &victim;
  Frame();
  // No "victim:update" here: the mark set by Destroy() counts at once, while the freeing waits for
  // the end of the frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"victim:destroy"}));
}

TEST_F(SceneGraphTest, RemovingOneComponentKeepsTheObject) {
  GameObject& o = scene.CreateObject("o");
  Marker& m = o.AddComponent<Marker>();
  o.AddComponent<Probe>();
  WeakRef<Marker> ref = &m;
  m.Destroy();
  // Alive() turns false as soon as the component is marked, while the plain test of the reference
  // turns false only once the component is freed.
  EXPECT_FALSE(ref.Alive());
  EXPECT_TRUE(ref);  // still there until the end of the frame
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
  EXPECT_NE(o.GetComponent<Probe>(), nullptr);
}

TEST_F(SceneGraphTest, LookupsAcrossLoadedScenes) {
  Scene& other = engine.Scenes().CreateScene("Other");
  GameObject& a = scene.CreateObject("a");
  a.SetTag("CityView");
  a.AddComponent<Marker>();
  GameObject& b = other.CreateObject("b");
  b.AddComponent<Marker>();
  GameObject& c = other.CreateObject("c");
  c.SetTag("CityView");
  // A disabled component on an active object; unlike an inactive object, it still counts in the
  // lookups by type.
  c.AddComponent<Marker>().SetEnabled(false);
  GameObject& d = other.CreateObject("d");
  d.AddComponent<Marker>();
  d.SetActive(false);

  SceneManager& scenes = engine.Scenes();
  // Both a and c carry the tag. The scene made first is searched first, so a wins.
  EXPECT_EQ(scenes.FindWithTag("CityView"), &a);
  EXPECT_EQ(Names(scenes.FindObjectsWithTag("CityView")), (std::vector<std::string>{"a", "c"}));
  // Counts the markers of a, b and c. The one on d is left out because its object is inactive, and
  // asking for inactive ones brings the number to 4.
  EXPECT_EQ(scenes.FindObjectsOfType<Marker>().size(), 3u);
  EXPECT_EQ(scenes.FindObjectsOfType<Marker>(true).size(), 4u);
  EXPECT_EQ(scenes.FindObject("b"), &b);
  // Lookup by name skips inactive objects too.
  EXPECT_EQ(scenes.FindObject("d"), nullptr);
  // Making a second scene does not make it the active one.
  EXPECT_EQ(scenes.ActiveSceneName(), "Main");
}

// Look-ups of a final type skip objects by their components' kind bits: a component of the
// type is found however it was made, and among many other kinds.
struct Sealed final : Component {};
// A second final type, so that objects can carry another type's bit with or without that of
// Sealed.
struct AlsoSealed final : Component {};

TEST_F(SceneGraphTest, AFinalTypeIsFoundHoweverItsComponentWasMade) {
  GameObject& made = scene.CreateObject("made");
  made.AddComponent<AlsoSealed>();
  made.AddComponent<Sealed>();
  GameObject& handed = scene.CreateObject("handed");
  handed.AddComponent(std::make_unique<Sealed>());  // not through Component::Create
  GameObject& plain = scene.CreateObject("plain");
  plain.AddComponent<Marker>();
  plain.AddComponent<AlsoSealed>();
  GameObject& child = plain.CreateChild("child");
  child.AddComponent<Sealed>();

  EXPECT_NE(made.GetComponent<Sealed>(), nullptr);
  EXPECT_NE(handed.GetComponent<Sealed>(), nullptr);
  // Has a Marker and an AlsoSealed, so the object is not empty; neither may be taken for a Sealed.
  EXPECT_EQ(plain.GetComponent<Sealed>(), nullptr);
  EXPECT_EQ(plain.GetComponentInChildren<Sealed>(), child.GetComponent<Sealed>());
  // These are the ones on made, handed and child. The other type sits on made and plain, which
  // gives 2.
  EXPECT_EQ(engine.Scenes().FindObjectsOfType<Sealed>(true).size(), 3u);
  EXPECT_EQ(engine.Scenes().FindObjectsOfType<AlsoSealed>(true).size(), 2u);

  // A removed component leaves its bit behind, which only costs a look.
  made.GetComponent<Sealed>()->Destroy();
  Frame();
  EXPECT_EQ(made.GetComponent<Sealed>(), nullptr);
  EXPECT_NE(made.GetComponent<AlsoSealed>(), nullptr);
  // Those on handed and child are left. The check just above shows that the other component of
  // made was not taken along.
  EXPECT_EQ(engine.Scenes().FindObjectsOfType<Sealed>(true).size(), 2u);
}

TEST_F(SceneGraphTest, UnloadingASceneFreesItsObjectsAtTheEndOfTheFrame) {
  Scene& extra = engine.Scenes().CreateScene("Extra");
  extra.CreateObject("x").AddComponent<Probe>(&journal, "x");
  WeakRef<Scene> sceneRef = &extra;
  // Lets the probe start and update, so that only its end remains to be seen after the unload.
  Frame();
  // The name is gone from the manager at once, but the scene object itself stays until the end of
  // the next frame.
  ASSERT_TRUE(engine.Scenes().UnloadScene("Extra"));
  EXPECT_FALSE(engine.Scenes().IsLoaded("Extra"));
  EXPECT_TRUE(sceneRef);
  journal.clear();
  Frame();
  EXPECT_FALSE(sceneRef);
  // There is no "x:update": objects of an unloaded scene get no further updates, only their
  // destruction.
  EXPECT_EQ(journal, (std::vector<std::string>{"x:destroy"}));
  EXPECT_TRUE(engine.Scenes().IsLoaded("Main"));
}

TEST_F(SceneGraphTest, AnUpdateThatThrowsIsLoggedAndTheFrameGoesOn) {
  LogCapture logs;
  struct Thrower : Component {
    void Update(float) override { throw std::runtime_error("boom"); }
  };
  scene.CreateObject("bad").AddComponent<Thrower>();
  // Made after the throwing object, so its turn comes after the exception. A count of 1 proves
  // that the pass went on in the same frame.
  Probe& after = scene.CreateObject("good").AddComponent<Probe>();
  Frame();
  EXPECT_EQ(after.updates, 1);
  EXPECT_TRUE(logs.Contains("boom"));
  // The log line names the object as well as the error, so the culprit can be found among many.
  EXPECT_TRUE(logs.Contains("'bad'"));
}

TEST_F(SceneGraphTest, UpdatesFollowTheHierarchyAsItIsReorderedMovedAndSwitched) {
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  GameObject& c = scene.CreateObject("c");
  // Each label equals its object's name, so the journal reads as the order of the tree.
  for (GameObject* o : {&a, &b, &c}) o->AddComponent<Probe>(&journal, o->Name());
  scene.CreateObject("plain").AddComponent<Marker>();  // nothing to update, never in the way
  Frame();
  journal.clear();
  // Clears first, so disable entries written by the switching between two frames do not show; the
  // result is a copy that covers one frame.
  auto frame = [&] {
    journal.clear();
    Frame();
    return journal;
  };
  using Calls = std::vector<std::string>;
  EXPECT_EQ(frame(), (Calls{"a:update", "b:update", "c:update"}));
  c.SetSiblingIndex(0);
  EXPECT_EQ(frame(), (Calls{"c:update", "a:update", "b:update"}));
  // As a child of b, a now updates right after its parent instead of before it.
  a.SetParent(&b);
  EXPECT_EQ(frame(), (Calls{"c:update", "b:update", "a:update"}));
  b.SetActive(false);
  EXPECT_EQ(frame(), (Calls{"c:update"})) << "a is under b";
  a.SetParent(&c);
  EXPECT_EQ(frame(), (Calls{"c:update", "a:update"})) << "moved out from under the inactive b";
  b.SetActive(true);
  // Disabling a component does not hold back children as an inactive object does: a, now under c,
  // still updates.
  c.GetComponent<Probe>()->SetEnabled(false);
  EXPECT_EQ(frame(), (Calls{"a:update", "b:update"}));
  c.GetComponent<Probe>()->SetEnabled(true);
  b.AddComponent<Probe>(&journal, "b2");
  // The new probe starts before any update of the frame, then updates after the older probe on the
  // same object.
  EXPECT_EQ(frame(), (Calls{"b2:start", "c:update", "a:update", "b:update", "b2:update"}));
  b.GetComponent<Probe>()->Destroy();
  // The marked probe gets no update any more, and its destroy entry comes last because the freeing
  // closes the frame.
  EXPECT_EQ(frame(), (Calls{"c:update", "a:update", "b2:update", "b:destroy"}));
  EXPECT_EQ(frame(), (Calls{"c:update", "a:update", "b2:update"}));
}

// Only a type with no Update of its own anywhere below Component is left out of the pass;
// an override that chains to the base one, or one inherited from a base, keeps running.
struct Chaining : Component {
  int updates = 0;

 protected:
  void Update(float deltaTime) override {
    ++updates;
    Component::Update(deltaTime);
  }
};
// Declares nothing, so its own update has to be recognised through the base class.
struct InheritsChaining : Chaining {};
struct PublicOverride : Component {
  void Update(float) override {}
};
// The override cannot be called from outside, but the engine reaches it through the virtual call,
// so it counts like a public one.
struct PrivateOverride : Component {
 private:
  void Update(float) override {}
};
struct UnderMarker : Marker {};
// Checked while compiling. Marker and a type derived from it have no override, at either depth;
// the next two lines cover overrides that are protected, inherited, public and private.
static_assert(Component::KeepsBaseUpdate<Marker>() && Component::KeepsBaseUpdate<UnderMarker>());
static_assert(!Component::KeepsBaseUpdate<Chaining>() && !Component::KeepsBaseUpdate<InheritsChaining>());
static_assert(!Component::KeepsBaseUpdate<PublicOverride>() && !Component::KeepsBaseUpdate<PrivateOverride>());

TEST_F(SceneGraphTest, OverridesThatChainToTheBaseUpdateRunEveryFrame) {
  Chaining& own = scene.CreateObject("own").AddComponent<Chaining>();
  InheritsChaining& inherited = scene.CreateObject("inherited").AddComponent<InheritsChaining>();
  auto made = Component::Create<Chaining>();
  // The reference is taken before the move, since made is empty afterwards. It stays good because
  // the object now owns the component.
  Chaining& handed = *made;
  scene.CreateObject("handed").AddComponent(std::move(made));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(own.updates, 3);
  EXPECT_EQ(inherited.updates, 3);
  EXPECT_EQ(handed.updates, 3);
}

TEST_F(SceneGraphTest, WhoIsUpdatedIsSettledWhenTheFrameStarts) {
  // The switcher updates first and changes the others for the rest of the frame.
  struct Switcher : Component {
    std::function<void()> act;
    void Update(float) override {
      // Empties act before calling it, so the change is made in one frame only.
      if (act) std::exchange(act, nullptr)();
    }
  };
  Switcher& switcher = scene.CreateObject("switcher").AddComponent<Switcher>();
  Probe& disabled = scene.CreateObject("disabled").AddComponent<Probe>(&journal, "disabled");
  GameObject& parked = scene.CreateObject("parked");
  parked.AddComponent<Probe>(&journal, "parked");
  Probe& running = scene.CreateObject("running").AddComponent<Probe>(&journal, "running");
  // Starts all four components, so later frames can show updates and disables alone.
  Frame();
  disabled.SetEnabled(false);
  parked.SetActive(false);
  journal.clear();
  switcher.act = [&] {
    disabled.SetEnabled(true);
    parked.SetActive(true);
    running.SetEnabled(false);
  };
  // The two switched on during the frame have to wait for the next one, while the one switched off
  // loses its turn at once.
  Frame();
  // Only the disable is heard in the frame that switches them.
  EXPECT_EQ(journal, (std::vector<std::string>{"running:disable"}));
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"disabled:update", "parked:update"}));
}

TEST_F(SceneGraphTest, ActiveInHierarchyFollowsEveryAncestorThroughMoves) {
  GameObject& top = scene.CreateObject("top");
  GameObject& mid = top.CreateChild("mid");
  GameObject& leaf = mid.CreateChild("leaf");
  GameObject& other = scene.CreateObject("other");
  top.SetActive(false);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  // A child made under an inactive parent is inactive from the beginning, with its own flag still
  // set.
  EXPECT_FALSE(mid.CreateChild("born-inactive").ActiveInHierarchy());
  // Moving under an active parent is enough to make it active; nothing is switched on the object
  // itself.
  leaf.SetParent(&other);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  mid.SetActive(false);
  top.SetActive(true);
  EXPECT_TRUE(top.ActiveInHierarchy());
  // Child 0 is "born-inactive" here, since leaf has moved away. It stays child 0 below, as leaf
  // comes back behind it.
  EXPECT_FALSE(mid.Child(0)->ActiveInHierarchy()) << "its own parent is still off";
  leaf.SetParent(&mid);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  mid.SetActive(true);
  // Active again only now that its own flag and those of mid and top are all set.
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  EXPECT_TRUE(mid.Child(0)->ActiveInHierarchy());
}

}  // namespace
}  // namespace engine
