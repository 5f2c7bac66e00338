// The people registry and the person controller: ids, re-initialising, removal during the
// tick, views from the pool and the machine of a person in the world.
#include "people/runtime/Defaults.h"
#include "people/runtime/People.h"
#include "platform/render/RenderState.h"
#include "people/walk/Walk.h"
#include "tests/people/PeopleFixture.h"

namespace zentaro::people {
namespace {

using people_testing::EngineFixture;

// A view with a real machine on a scene object.
class FakeView final : public IPeopleView {
 public:
  // The graph is loaded before the AsyncLoadedFsm is added. That component is only started later,
  // in Initialize, so a view waiting in the pool has a machine that nobody has initialised yet.
  explicit FakeView(engine::GameObject& object) : object_(&object) {
    auto& machine = object.AddComponent<engine::fsm::MachineComponent>();
    // PeopleId is declared so that a test can read back the id written into the machine. GO leads
    // from Idle to Busy, so the current state tells whether an event arrived.
    machine.Load(EngineFixture::GraphOf(R"({"variables": [{"name": "PeopleId", "type": "int"}],
      "states": [{"name": "Idle", "transitions": [{"event": "GO", "to": "Busy"}]}, {"name": "Busy"}]})"));
    fsm_ = &object.AddComponent<fsm::AsyncLoadedFsm>();
  }
  fsm::IFsm* Fsm() override { return fsm_; }
  fsm::AsyncLoadedFsm* Machine() const { return fsm_; }
  walk::UnitWalkController* Walk() override { return nullptr; }
  engine::Animator* Animator() override { return nullptr; }
  // The count tells a view that was kept from one that was set up again: a second SpawnInWorld
  // must leave it at 1.
  void Initialize(walk::UnitWalkSystem*) override {
    ++initialized;
    fsm_->Initialize();
  }
  void Dispose() override { ++disposed; }
  void Show() override {}
  void Hide() override {}
  // The listener is held as a plain pointer and set back to null by the matching Stop call. Tests
  // compare it with the person's current sub-controller, or with null once the view is given back.
  void ListenToNavigationEvents(walk::INavigationEventsListener* l) override { navigationListener = l; }
  void StopListeningToNavigationEvents() override { navigationListener = nullptr; }
  void ListenToAnimationEvents(IPeopleAnimationEventsListener* l) override { animationListener = l; }
  void StopListeningToAnimationEvents() override { animationListener = nullptr; }
  engine::Vector3 Position() const override { return object_->GetTransform().Position(); }
  void SetPosition(engine::Vector3 p) override { object_->GetTransform().SetPosition(p); }
  engine::Quaternion Rotation() const override { return object_->GetTransform().Rotation(); }
  void SetRotation(engine::Quaternion q) override { object_->GetTransform().SetRotation(q); }
  float Speed() const override { return 1; }
  void SetSpeed(float) override {}
  float RotationSpeed() const override { return 90; }
  bool IsMoving() const override { return false; }
  void SetIsMoving(bool) override {}
  engine::Transform& Transform() override { return object_->GetTransform(); }
  engine::navigation::PathSeeker* PathfindingSeeker() override { return nullptr; }

  int initialized = 0;
  int disposed = 0;
  walk::INavigationEventsListener* navigationListener = nullptr;
  IPeopleAnimationEventsListener* animationListener = nullptr;

 private:
  engine::GameObject* object_;
  fsm::AsyncLoadedFsm* fsm_;
};

// Records its calls in order and lends out a fixed set of views. The log lets a test check the
// order of pool calls as well as their number.
class FakePool final : public IPeopleViewsPoolService {
 public:
  void Initialize() override { log.push_back("init"); }
  void Dispose() override { log.push_back("dispose"); }
  IPeopleView* Spawn(const std::string& type) override {
    log.push_back("spawn " + type);
    // The first free view is lent whatever the type, which only reaches the log. With every view
    // taken, or none in the list, the loop falls through to null.
    for (auto& view : views)
      if (!view.second) {
        view.second = true;
        return view.first.get();
      }
    return nullptr;
  }
  void Despawn(IPeopleView* view) override {
    log.push_back("despawn");
    // The hook runs before the view is marked free, so it sees the person in the state it has
    // while the pool is still taking the view back.
    if (onDespawn) onDespawn(view);
    for (auto& v : views)
      if (v.first.get() == view) v.second = false;
  }
  // The flag is true while the view is lent out. The pool owns the views, so a test may still
  // inspect one after its person has let go of it.
  std::vector<std::pair<std::unique_ptr<FakeView>, bool>> views;
  std::function<void(IPeopleView*)> onDespawn;
  std::vector<std::string> log;
};

// A person whose tick runs a hook, to remove people from inside the registry's tick.
class HookedPerson final : public PeopleController {
 public:
  std::function<void(HookedPerson&)> onTick;
  int ticks = 0;
  int initialized = 0;
  // Shared between several people and not owned; null means this person's ticks are not written
  // down.
  std::vector<std::string>* order = nullptr;

 protected:
  void TickInternal(float) override {
    // The tick and the id are recorded before the hook runs, because the hook may despawn this
    // very person. Nothing of the person is touched after it.
    ++ticks;
    if (order) order->push_back(std::to_string(Id()));
    if (onTick) onTick(*this);
  }
  void InitializeInternal() override { ++initialized; }
};

class FakeModels final : public Secondary::IPeopleModelFactory {
 public:
  std::unique_ptr<PeopleModel> CreateModel(int id, const std::string& templateId) override {
    // "NONE" stands for a template that yields no model. Any other id gets a type derived from it,
    // so WORKER becomes WORKER_TYPE, the name later seen in the pool's log.
    if (templateId == "NONE") return nullptr;
    auto t = std::make_shared<PeopleStaticModel>();
    t->id = templateId;
    t->type = templateId + "_TYPE";
    return std::make_unique<PeopleModel>(id, t);
  }
};

class FakeControllers final : public Secondary::IPeopleControllerFactory {
 public:
  explicit FakeControllers(engine::DiContainer& container) : container_(&container) {}
  std::unique_ptr<PeopleController> CreateController(std::unique_ptr<PeopleModel> model) override {
    // Here a model exists but no controller comes of it, the second way for a spawn to fail. The
    // model was passed by value, so it is dropped with the call.
    if (model->Template()->id == "BROKEN") return nullptr;
    auto person = std::make_unique<HookedPerson>();
    // The person has its model before injection, so whatever Inject triggers can already read the
    // id and the template.
    person->SetModel(std::move(model));
    container_->Inject(*person);
    return person;
  }

 private:
  engine::DiContainer* container_;
};

struct RegistryTest : EngineFixture {
  RegistryTest() {
    container.Bind<IPeopleViewsPoolService>().FromInstance(&pool);
    container.Bind<walk::UnitWalkSystem>().To<walk::UnitWalkSystem>();
    container.Install<PeopleModuleInstaller>();
    // Three views, all free at the start. Their objects belong to the scene, which lives in the
    // fixture's base and so outlasts the pool.
    for (int i = 0; i < 3; ++i)
      pool.views.emplace_back(std::make_unique<FakeView>(scene.CreateObject("View" + std::to_string(i))), false);
    people = std::make_unique<PeopleSystem>(&models, &controllers, &pool);
  }
  HookedPerson* Spawn(int id, const std::string& templateId = "WORKER") {
    // The cast holds because FakeControllers makes nothing but HookedPerson. A failed spawn stays
    // null through it.
    return static_cast<HookedPerson*>(people->Spawn(id, templateId));
  }

  engine::Scene& scene = SceneNamed("People");
  engine::DiContainer container;
  FakePool pool;
  FakeModels models;
  FakeControllers controllers{container};
  // Declared last so that it is destroyed first, while the pool, the models and the controllers it
  // was given pointers to still exist.
  std::unique_ptr<PeopleSystem> people;
};

// The next id is LastGeneratedId plus one, and asking for it changes nothing. Spawning 1 gives 2
// next; spawning 9 and then 4 leaves the counter at 4, so 5 follows, not 10.
TEST_F(RegistryTest, IdsStartAtOneAndAreReservedOnlyBySpawn) {
  EXPECT_EQ(people->GenerateUniqueId(), 1);
  EXPECT_EQ(people->GenerateUniqueId(), 1);
  ASSERT_NE(Spawn(people->GenerateUniqueId()), nullptr);
  EXPECT_EQ(people->GenerateUniqueId(), 2);
  Spawn(9);
  Spawn(4);
  EXPECT_EQ(people->LastGeneratedId, 4) << "the id itself, also when lower";
  EXPECT_EQ(people->GenerateUniqueId(), 5);
}

TEST_F(RegistryTest, SpawnOfARegisteredIdReinitialisesTheSamePerson) {
  HookedPerson* first = Spawn(3);
  // Kept only to compare addresses after the second spawn, never to be called through.
  PeopleNavigationSubController* navigation = first->Navigation();
  Spawn(7);
  HookedPerson* again = Spawn(3, "OTHER");
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->initialized, 2);
  EXPECT_NE(first->Navigation(), navigation) << "new sub-controllers";
  EXPECT_EQ(first->Model()->Template()->id, "WORKER") << "no new model";
  // Only a new registration moves the counter: 3 and then 7 were new, while the second spawn of 3
  // leaves it at 7.
  EXPECT_EQ(people->LastGeneratedId, 7);
}

TEST_F(RegistryTest, FailuresAreLoggedAndRegisterNothing) {
  EXPECT_EQ(Spawn(1, "NONE"), nullptr);
  // A missing model fails without a message. This has to be checked before the BROKEN spawn, which
  // does log "Failed".
  EXPECT_FALSE(log.Contains("Failed"));
  EXPECT_EQ(Spawn(1, "BROKEN"), nullptr);
  EXPECT_TRUE(log.Has("Failed to create controller for people of type BROKEN"));
  EXPECT_EQ(people->Count(), 0u);
  EXPECT_EQ(people->LastGeneratedId, 0);

  HookedPerson* person = Spawn(5);
  // The refused model has id 6, yet the message names 5, the id of the model the person keeps.
  person->SetModel(std::make_unique<PeopleModel>(6, nullptr));
  EXPECT_TRUE(log.Has("ERROR: Trying to set model twice in PeopleController. Model id:5"));
  EXPECT_EQ(person->Id(), 5);
}

TEST_F(RegistryTest, FindersFollowRegistryOrderAndARemovedPlaceIsTakenAgain) {
  EXPECT_TRUE(people->Find([](PeopleController&) { return true; }).empty());
  EXPECT_EQ(people->FindFirst([](PeopleController&) { return true; }), nullptr);
  Spawn(1);
  Spawn(2);
  Spawn(3);
  // Removing 2 opens the middle place, which 4 then takes, giving 1, 4, 3. Id 42 was never
  // registered, and despawning it changes nothing.
  people->Despawn(2);
  people->Despawn(42);
  Spawn(4);
  std::vector<int> ids;
  for (PeopleController* p : people->Find([](PeopleController&) { return true; })) ids.push_back(p->Id());
  EXPECT_EQ(ids, (std::vector<int>{1, 4, 3}));
  // Both 4 and 3 match; 4 wins by its place in the registry, not by its id.
  EXPECT_EQ(people->FindFirst([](PeopleController& p) { return p.Id() > 1; })->Id(), 4);
  EXPECT_EQ(people->Find(2), nullptr);
}

TEST_F(RegistryTest, APersonRemovedDuringTheTickIsNeitherTickedNorTouchedAgain) {
  std::vector<std::string> order;
  HookedPerson* a = Spawn(1);
  HookedPerson* b = Spawn(2);
  HookedPerson* c = Spawn(3);
  for (HookedPerson* p : {a, b, c}) p->order = &order;
  // The first removes itself and the one after it; the last adds a newcomer.
  a->onTick = [this](HookedPerson& self) {
    // The person is removed while its own tick is still running. Person 2 goes before its turn, so
    // "2" never shows up in the order.
    people->Despawn(self.Id());
    people->Despawn(2);
  };
  c->onTick = [this, &order](HookedPerson&) { Spawn(10)->order = &order; };
  people->Tick(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(people->Find(1), nullptr);
  EXPECT_EQ(people->Find(2), nullptr);
  ASSERT_NE(people->Find(10), nullptr);
  // Without this the second tick would spawn 10 again and re-initialise it.
  c->onTick = nullptr;
  people->Tick(0.1f);
  // The newcomer took the place of the last one removed.
  EXPECT_EQ(order, (std::vector<std::string>{"1", "3", "10", "3"})) << "each once per tick, the newcomer from the next";
}

TEST_F(RegistryTest, APersonInTheWorldHasAViewAMachineWithItsIdAndTicksIt) {
  people->Initialize();
  HookedPerson* person = Spawn(8);
  person->Tick(0.1f);
  EXPECT_EQ(person->ticks, 1) << "out of the world only its own tick runs";
  // Without a view there is no machine to take the event, and the call must simply pass. The same
  // is tried again after the despawn at the end.
  person->SendEvent("GO");
  person->SpawnInWorld();
  auto* view = static_cast<FakeView*>(person->BaseView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(pool.log, (std::vector<std::string>{"init", "spawn WORKER_TYPE"}));
  EXPECT_EQ(view->Machine()->GetInt("PeopleId"), 8);
  EXPECT_TRUE(view->Machine()->IsEnabled());
  EXPECT_EQ(view->navigationListener, person->Navigation());
  EXPECT_EQ(view->animationListener, person->Animation());
  person->SendEvent("GO");
  EXPECT_EQ(view->Machine()->RuntimeMachine()->CurrentState(), "Busy");
  person->SpawnInWorld();
  EXPECT_EQ(view->initialized, 1) << "a person with a view keeps it";

  // The pool takes the view back while the person still holds it, and only then is it cleared.
  IPeopleView* heldWhileTaken = nullptr;
  // If the person cleared its view before calling the pool, this would pick up null and the
  // comparison below would fail.
  pool.onDespawn = [&](IPeopleView*) { heldWhileTaken = person->BaseView(); };
  person->DespawnFromWorld();
  EXPECT_EQ(heldWhileTaken, view);
  EXPECT_EQ(person->BaseView(), nullptr);
  EXPECT_FALSE(view->Machine()->IsEnabled());
  EXPECT_EQ(view->navigationListener, nullptr);
  EXPECT_EQ(view->disposed, 1);
  EXPECT_EQ(pool.log.back(), "despawn");
  person->SendEvent("GO");
}

TEST_F(RegistryTest, ReinitialisingASpawnedPersonRebindsItsViewToTheNewSubControllers) {
  HookedPerson* person = Spawn(1);
  person->SpawnInWorld();
  auto* view = static_cast<FakeView*>(person->BaseView());
  // The view stays while the person's sub-controllers are replaced. Its plain listener pointers
  // would otherwise still lead to the old ones.
  person->Initialize();
  EXPECT_EQ(view->navigationListener, person->Navigation());
  EXPECT_EQ(view->animationListener, person->Animation());
}

TEST_F(RegistryTest, NoViewLeavesThePersonRegisteredOutOfTheWorld) {
  // An empty list makes FakePool::Spawn return null, the same answer as when every view is lent
  // out.
  pool.views.clear();
  HookedPerson* person = Spawn(2);
  person->SpawnInWorld();
  EXPECT_EQ(person->BaseView(), nullptr);
  EXPECT_TRUE(log.Has("Failed to spawn people 2 of type WORKER_TYPE using the pool"));
  EXPECT_EQ(people->Find(2), person);
}

TEST_F(RegistryTest, DisposeGivesTheViewsBackAndRemovesEveryone) {
  people->Initialize();
  Spawn(1)->SpawnInWorld();
  Spawn(2);
  people->Dispose();
  EXPECT_EQ(people->Count(), 0u);
  // The pool is disposed before the last view comes back, so a pool must accept Despawn after its
  // own Dispose. There is one "despawn" because person 2 never had a view.
  EXPECT_EQ(pool.log, (std::vector<std::string>{"init", "spawn WORKER_TYPE", "dispose", "despawn"}));
  // Dispose empties the registry but does not start the ids over.
  EXPECT_EQ(people->LastGeneratedId, 2);
}


TEST_F(RegistryTest, TheDefaultViewWalksAndKeepsItsMovingFlagInTheAnimator) {
  auto& object = scene.CreateObject("Default");
  auto& animator = object.AddComponent<engine::Animator>();
  auto& view = object.AddComponent<Secondary::PeopleDefaultView>();
  walk::UnitWalkSystem system;
  system.Initialize(0.0f);
  view.Initialize(&system);
  ASSERT_NE(view.Walk(), nullptr);
  EXPECT_EQ(view.Walk()->JobHandle, 0);
  view.SetIsMoving(true);
  EXPECT_TRUE(animator.GetBool("isMoving"));
  EXPECT_TRUE(view.IsMoving());
  view.Initialize(&system);
  EXPECT_EQ(view.Walk()->JobHandle, 0) << "a reused view keeps its slot";
  // The walk system is local to this test while the view lives on in the scene, so the controller
  // has to let go of the system first.
  view.Walk()->Dispose();
}

TEST_F(RegistryTest, TheDefaultModelFactoryMakesAModelAlsoWithoutATemplate) {
  engine::DiContainer defaults;
  defaults.Bind<Secondary::IPeopleModelFactory>().To<Secondary::PeopleModelDefaultFactory>();
  auto model = defaults.Resolve<Secondary::IPeopleModelFactory>()->CreateModel(3, "ANY");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->id, 3);
  // Code that receives a model from this factory has to allow for a null template.
  EXPECT_EQ(model->Template(), nullptr);
}

}  // namespace
}  // namespace zentaro::people
