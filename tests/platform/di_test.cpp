/*
 * Checks the dependency container and the contexts that wrap it. Bindings go in through Bind and
 * BindFactory, Start makes the non-lazy ones and closes the container to new bindings, and Resolve
 * answers a pointer, or null with a logged reason. The small types here stand in for interfaces,
 * services and factory products. Sharing is proved by numbers and addresses: Store counts its
 * constructions, and pointers got by different routes are compared. Failures are read back from
 * the fixture's log capture, and the order of role calls from a global list.
 */
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace engine {
namespace {

class IReader {
 public:
  virtual ~IReader() = default;
  virtual int Read() = 0;
};
class IWriter {
 public:
  virtual ~IWriter() = default;
  virtual void Write(int) = 0;
};
class Store : public IReader, public IWriter {
 public:
  Store() { ++made; }
  int Read() override { return value; }
  void Write(int v) override { value = v; }
  int value = 0;
  // Counts over all containers together, so a test with two containers sees their sum.
  static inline int made = 0;
};

struct Clock {
  int now = 7;
};

// Takes its collaborators in the constructor.
struct Reporter {
  // A missing clock is an expected case, so TryResolve leaves it null without a log line; a
  // missing reader would be logged.
  explicit Reporter(Injector& in) : reader(in.Resolve<IReader>()), clock(in.TryResolve<Clock>()) {}
  IReader* reader;
  Clock* clock;
};

class DiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The count is static and outlives a test, while the expectations are absolute numbers, so it
    // has to start from zero each time.
    Store::made = 0;
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override { Log::SetConsoleEnabled(true); }
  LogCapture log;
};

TEST_F(DiTest, OneInstanceBehindSeveralInterfacesAndBindingsOfOneType) {
  DiContainer c;
  c.Bind<IReader, IWriter, Store>().To<Store>();
  // Not a cycle: the source asked for is the Store binding without an id, while this one answers
  // only to "again".
  c.Bind<Store>().FromResolve<Store>().WithId("again");
  c.Start();
  c.Resolve<IWriter>()->Write(5);
  EXPECT_EQ(c.Resolve<IReader>()->Read(), 5);
  EXPECT_EQ(c.Resolve<Store>(), dynamic_cast<Store*>(c.Resolve<IReader>()));
  EXPECT_EQ(c.Resolve<Store>("again"), c.Resolve<Store>());
  EXPECT_EQ(Store::made, 1);
}

TEST_F(DiTest, SecondBindingOfTheSameTypeSharesTheSingleton) {
  DiContainer c;
  c.Bind<IReader>().To<Store>();
  // The singleton belongs to the concrete type, not to the Bind call, so the 3 written through
  // this interface is read back through the other.
  c.Bind<IWriter>().To<Store>();
  c.Resolve<IWriter>()->Write(3);
  EXPECT_EQ(c.Resolve<IReader>()->Read(), 3);
  EXPECT_EQ(Store::made, 1);
}

TEST_F(DiTest, LazyBindingsWaitForTheFirstResolveAndNonLazyOnesAreMadeByStart) {
  DiContainer c;
  c.Bind<IReader>().To<Store>();
  c.Start();
  EXPECT_EQ(Store::made, 0);
  c.Resolve<IReader>();
  c.Resolve<IReader>();
  EXPECT_EQ(Store::made, 1);

  DiContainer eager;
  eager.Bind<IReader>().To<Store>().NonLazy();
  // Still the 1 made by the first container: NonLazy alone builds nothing, and Start then takes
  // the count to 2.
  EXPECT_EQ(Store::made, 1);
  eager.Start();
  EXPECT_EQ(Store::made, 2);
}

TEST_F(DiTest, SceneSeesProjectBindingsAndProjectObjectsNeverSeeTheScene) {
  Context project("Project");
  project.Container().Bind<IReader>().To<Store>();
  project.Container().Bind<Reporter>().To<Reporter>();
  project.Run();
  Context scene("Scene", &project);
  Clock sceneClock;
  scene.Container().Bind<Clock>().FromInstance(&sceneClock);
  scene.Run();

  EXPECT_EQ(scene.Container().Resolve<IReader>(), project.Container().Resolve<IReader>());
  // Reporter is lazy, so this call through the scene is what builds it. Its constructor is given
  // an injector that looks in the project alone, hence the null clock although the scene has one.
  // Otherwise a project singleton could keep a pointer to an object that goes away with its scene.
  Reporter* reporter = scene.Container().Resolve<Reporter>();
  ASSERT_NE(reporter, nullptr);
  EXPECT_EQ(reporter->clock, nullptr) << "a project singleton was built from the scene";
  EXPECT_EQ(project.Container().TryResolve<Clock>(), nullptr);
  // sceneClock is declared after scene and so is destroyed before it; disposing here happens while
  // the clock still exists.
  scene.Dispose();
}

TEST_F(DiTest, ChildBindingShadowsTheParentOne) {
  DiContainer parent;
  Clock a, b;
  parent.Bind<Clock>().FromInstance(&a);
  DiContainer child(&parent);
  child.Bind<Clock>().FromInstance(&b);
  EXPECT_EQ(child.Resolve<Clock>(), &b);
  EXPECT_EQ(parent.Resolve<Clock>(), &a);
}

TEST_F(DiTest, IdBindingsAnswerOnlyTheirId) {
  DiContainer c;
  Clock plain, named;
  c.Bind<Clock>().FromInstance(&plain);
  c.Bind<Clock>().FromInstance(&named).WithId("MainClock");
  EXPECT_EQ(c.Resolve<Clock>(), &plain);
  EXPECT_EQ(c.Resolve<Clock>("MainClock"), &named);
  EXPECT_EQ(c.TryResolve<Clock>("Other"), nullptr);
  // Has to come before the Resolve below, which logs this very text for the same id.
  EXPECT_FALSE(log.Contains("No binding")) << "TryResolve must stay quiet";
  EXPECT_EQ(c.Resolve<Clock>("Other"), nullptr);
  EXPECT_TRUE(log.Contains("#DI# No binding of engine::(anonymous namespace)::Clock with id \"Other\""));
}

struct PoolA : IInjectable {
  void Inject(Injector& in) override { clock = in.Resolve<Clock>(); }
  Clock* clock = nullptr;
};
// Inherits Inject unchanged, so a different clock can only come from the type being injected.
// WhenInjectedInto<PoolA> matches that exact type and does not reach classes derived from it.
struct PoolB : PoolA {};

TEST_F(DiTest, ContextualBindingWinsOnlyForItsTarget) {
  DiContainer c;
  Clock general, special;
  c.Bind<Clock>().FromInstance(&general);
  c.Bind<Clock>().FromInstance(&special).WhenInjectedInto<PoolA>();
  c.Bind<PoolA>().To<PoolA>();
  c.Bind<PoolB>().To<PoolB>();
  EXPECT_EQ(c.Resolve<PoolA>()->clock, &special);
  EXPECT_EQ(c.Resolve<PoolB>()->clock, &general);
  EXPECT_EQ(c.Resolve<Clock>(), &general);
}

TEST_F(DiTest, ContextualBindingAloneIsInvisibleToOthers) {
  DiContainer c;
  Clock special;
  c.Bind<Clock>().FromInstance(&special).WhenInjectedInto<PoolA>();
  PoolB b;
  // The object belongs to the test and is bound nowhere; Inject only fills it in, and its type
  // still decides which contextual bindings apply.
  c.Inject(b);
  EXPECT_EQ(b.clock, nullptr);
  EXPECT_TRUE(log.Contains("for injection into engine::(anonymous namespace)::PoolB"));
  PoolA a;
  c.Inject(a);
  EXPECT_EQ(a.clock, &special);
}

class ISale {
 public:
  virtual ~ISale() = default;
  virtual std::string Id() const = 0;
};
struct Sale : ISale {
  // The injector comes first, then the arguments of Create in the order BindFactory lists them.
  Sale(Injector& in, std::string id, int price) : id(std::move(id)), price(price), clock(in.Resolve<Clock>()) {}
  std::string Id() const override { return id; }
  std::string id;
  int price;
  Clock* clock;
};

TEST_F(DiTest, FactoryMakesANewInjectedObjectPerCallWithItsArguments) {
  DiContainer c;
  Clock clock;
  c.Bind<Clock>().FromInstance(&clock);
  c.BindFactory<ISale, std::string, int>().To<Sale>();
  // The factory is itself resolved from the container, under the product type together with the
  // same argument list as in BindFactory.
  auto* factory = c.Resolve<Factory<ISale, std::string, int>>();
  ASSERT_NE(factory, nullptr);
  auto first = factory->Create("SALE_1", 10);
  auto second = factory->Create("SALE_2", 20);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->Id(), "SALE_1");
  auto* sale = static_cast<Sale*>(second.get());
  EXPECT_EQ(sale->price, 20);
  EXPECT_EQ(sale->clock, &clock);
}

TEST_F(DiTest, FactoryFromMethodAndAThrowingProductAnswerNull) {
  DiContainer c;
  // The return type is spelled out because the only return statement would otherwise make it
  // std::nullptr_t.
  c.BindFactory<ISale, int>().FromMethod([](Injector&, int n) -> std::unique_ptr<ISale> {
    if (n < 0) throw std::runtime_error("negative");
    return nullptr;
  });
  using SaleFactory = Factory<ISale, int>;
  EXPECT_EQ(c.Resolve<SaleFactory>()->Create(-1), nullptr);
  EXPECT_TRUE(log.Contains("#DI# Creating engine::(anonymous namespace)::ISale failed: negative"));
}

TEST_F(DiTest, InstantiateBuildsAndInjectsAnUnboundObject) {
  DiContainer c;
  Clock clock;
  c.Bind<Clock>().FromInstance(&clock);
  auto pool = c.Instantiate<PoolA>();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->clock, &clock);
}

TEST_F(DiTest, FromResolveAndFromMethodAnswerTheSameObjectsAsTheirSource) {
  DiContainer c;
  // Store is bound only on the next line; that works because the source is looked up when IReader
  // is resolved, not when it is bound.
  c.Bind<IReader>().FromResolve<Store>();
  c.Bind<Store>().FromMethod([](Injector&) {
    auto s = std::make_unique<Store>();
    s->value = 42;
    return s;
  });
  EXPECT_EQ(c.Resolve<IReader>()->Read(), 42);
  EXPECT_EQ(c.Resolve<IReader>(), c.Resolve<Store>());
  EXPECT_EQ(Store::made, 1);
}

std::vector<std::string> calls;

struct Service : IInitializable, ITickable, IDisposable {
  explicit Service(std::string name) : name(std::move(name)) {}
  void Initialize() override { calls.push_back("init " + name); }
  // Notes the delta in whole milliseconds, so 0.016f becomes "16" and the expected text holds no
  // float digits.
  void Tick(float dt) override { calls.push_back("tick " + name + " " + std::to_string(static_cast<int>(dt * 1000))); }
  void Dispose() override { calls.push_back("dispose " + name); }
  ~Service() override { calls.push_back("delete " + name); }
  std::string name;
};
struct Second : Service {
  Second() : Service("second") {}
};
struct First : Service {
  // Depends on Second, which is bound later: Second is created first, initialised second.
  explicit First(Injector& in) : Service("first") { in.Resolve<Second>(); }
};

TEST_F(DiTest, RolesRunInBindingOrderOncePerObject) {
  calls.clear();
  {
    DiContainer c;
    // Declared after the container, so it is destroyed before it; the explicit Dispose below runs
    // while it is still alive.
    Service given("given");
    c.Bind<First>().To<First>();
    // Second is reached as itself, as IInitializable and, further down, as IDisposable, yet each
    // role must run once for the one object.
    c.Bind<Second, IInitializable>().To<Second>();
    c.Bind<Service>().FromInstance(&given);
    c.Bind<IDisposable>().FromResolve<Second>();
    c.Start();
    c.Tick(0.016f);
    c.Dispose();
    std::vector<std::string> expected{"init first",    "init second",    "init given",   "tick first 16",
                                      "tick second 16", "tick given 16", "dispose first", "dispose second",
                                      "dispose given", "delete first",  "delete second"};
    EXPECT_EQ(calls, expected) << "objects are deleted newest first, given ones never";
    // Leaves only what the end of the block adds: the given object's own destructor, and no second
    // round of calls from the container's.
    calls.clear();
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"delete given"}));
}

struct CycleA {
  // The struct keyword declares CycleB on the spot, since its definition comes only after this
  // type.
  explicit CycleA(Injector& in) : b(in.Resolve<struct CycleB>()) {}
  struct CycleB* b;
};
struct CycleB {
  explicit CycleB(Injector& in) : a(in.Resolve<CycleA>()) {}
  CycleA* a;
};
struct Throws {
  Throws() { throw std::runtime_error("no disk"); }
};

TEST_F(DiTest, FailuresAreLoggedAndAnswerNull) {
  DiContainer c;
  c.Bind<CycleA>().To<CycleA>();
  c.Bind<CycleB>().To<CycleB>();
  c.Bind<Throws>().To<Throws>();
  Clock one, two;
  c.Bind<Clock>().FromInstance(&one);
  // Two bindings without an id are accepted here; it is Resolve that refuses to pick one and
  // answers null.
  c.Bind<Clock>().FromInstance(&two);

  // Building CycleA builds CycleB, which asks for the CycleA still under construction. That inner
  // request is logged and answered null, then both constructors finish, so the outer call succeeds
  // and only the link back is missing.
  CycleA* a = c.Resolve<CycleA>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->b->a, nullptr);
  EXPECT_TRUE(log.Contains("#DI# Dependency cycle while creating engine::(anonymous namespace)::CycleA"));
  EXPECT_EQ(c.Resolve<Throws>(), nullptr);
  EXPECT_TRUE(log.Contains("#DI# Creating engine::(anonymous namespace)::Throws failed: no disk"));
  EXPECT_EQ(c.Resolve<Clock>(), nullptr);
  EXPECT_TRUE(log.Contains("#DI# More than one binding of engine::(anonymous namespace)::Clock"));
  EXPECT_EQ(c.Resolve<IReader>(), nullptr);
  c.Bind<Reporter>().FromInstance(static_cast<Reporter*>(nullptr));
  EXPECT_EQ(c.Resolve<Reporter>(), nullptr);
  EXPECT_TRUE(log.Contains("#DI# The binding of engine::(anonymous namespace)::Reporter was given no instance"));

  c.Start();
  // Too late after Start: the binding is logged and dropped, so the lookup below finds nothing.
  c.Bind<IReader>().To<Store>();
  EXPECT_TRUE(log.Contains("#DI# Bindings are closed once the context started"));
  EXPECT_EQ(c.TryResolve<IReader>(), nullptr);
}

struct NamedInstaller : IInstaller {
  explicit NamedInstaller(Clock* clock) : clock(clock) {}
  void InstallBindings(DiContainer& c) override { c.Bind<Clock>().FromInstance(clock).WithId("MainClock"); }
  Clock* clock;
};
struct RootInstaller : IInstaller {
  explicit RootInstaller(Clock* clock) : clock(clock) {}
  void InstallBindings(DiContainer& c) override {
    // Builds the nested installer with the forwarded clock; its bindings land in the same
    // container.
    c.Install<NamedInstaller>(clock);
    c.Bind<IReader>().To<Store>().NonLazy();
  }
  Clock* clock;
};

TEST_F(DiTest, ContextRunsItsInstallersThenStarts) {
  Clock clock;
  Context context("Scene");
  context.AddInstaller(std::make_unique<RootInstaller>(&clock));
  // Runs the installers before starting the container, so the non-lazy Store exists already with
  // no Resolve made.
  context.Run();
  EXPECT_EQ(Store::made, 1);
  EXPECT_EQ(context.Container().Resolve<Clock>("MainClock"), &clock);
}

}  // namespace
}  // namespace engine
