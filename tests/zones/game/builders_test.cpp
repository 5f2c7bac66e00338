/*
 * Runs the builders service against a fake resource count, a recording crew pool and zones from
 * the fake game world, and checks how builders are made, sent to running builds and freed. Setting
 * user.builders reaches the service through the observable, and the service then makes the
 * builders that are lacking. Views are recorded in the order they are spawned, so Crew(0) belongs
 * to the first builder. Initialize runs in SetUp, while each test calls StartService itself, after
 * preparing the zones and the count it wants present at the start.
 */
#include <gtest/gtest.h>

#include "platform/observable/Observable.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "zones/game/builders/VexmoorBuilders.h"

namespace zentaro::vexmoor::zones::testing {
namespace {

using namespace zentaro::builders;
using vexmoor::builders::BuilderTypeConversionService;
using vexmoor::builders::eResource;
using vexmoor::builders::VexmoorBuildersDataProvider;
using vexmoor::builders::VexmoorBuildersEventsListener;
using vexmoor::builders::VexmoorBuildersFactory;

struct FakeUser : IUserController {
  engine::Observable<int> builders{0};
  int GetResourceAmount(const std::string& name) override { return name == "builder" ? builders.Value() : 0; }
  engine::Subscription SubscribeLocal(const std::string& name, std::function<void(int)> handler) override {
    // Only "builder" is backed by the observable. Other names read 0 and get an empty
    // subscription, so their handler is never called.
    if (name != "builder") return {};
    return builders.Subscribe(std::move(handler));
  }
  void UnSubscribeLocal(engine::Subscription& s) override { s.Dispose(); }
};

struct CrewView : IBuilderView {
  void ShowOnSlots(const std::vector<zentaro::zones::SlotController*>& slots) override {
    shownOn = slots;
    visible = true;
  }
  void Hide() override { visible = false; }
  void Dispose() override {}
  std::vector<zentaro::zones::SlotController*> shownOn;
  // Starts as true so that a hidden crew proves the service called Hide, not merely that nothing
  // touched the view.
  bool visible = true;
};

struct CrewPool : IBuilderViewsPoolService {
  void Initialize() override {}
  IBuilderView* Spawn(const std::string& type) override {
    types.push_back(type);
    views.push_back(std::make_unique<CrewView>());
    return views.back().get();
  }
  void Despawn(IBuilderView*) override {}
  void Dispose() override {}
  std::vector<std::string> types;
  // Held by pointer so that the addresses given out by Spawn stay valid while the vector grows.
  // Despawn removes nothing, so a test can still inspect a crew after the service has given it
  // back.
  std::vector<std::unique_ptr<CrewView>> views;
};

struct Header : vexmoor::builders::Secondary::IVexmoorHeader {
  void Refresh(eResource r) override { refreshed.push_back(static_cast<int>(r)); }
  std::vector<int> refreshed;
};

struct BuildersFixture : ::testing::Test {
  GameZoneWorld w;
  FakeUser user;
  VexmoorBuildersDataProvider data{w.zones};
  VexmoorBuildersFactory factory{data};
  Header header;
  VexmoorBuildersEventsListener listener{&header};
  CrewPool pool;
  BuilderTypeConversionService types;
  engine::DiContainer di;
  // Declared last, so it is destroyed first, while the fakes and services it holds pointers to
  // still exist.
  BuildersService service;

  void SetUp() override {
    di.Bind<zentaro::zones::IZonesSystem>().FromInstance(&w.zones);
    service.ResolveDependencies(&user, &data, &factory, &listener, &pool, &types, &di);
    service.Initialize();
    // The build time is above zero and nothing here ticks, so a build that was started stays
    // running for the whole test.
    w.statics.Add("desk", "plain").buildDuration = {10, 10};
  }

  // Makes a level 0 zone with the given number of BUILDERS slots plus one IDLE slot, which a crew
  // must leave alone. With startBuild the zone is already building when the function returns.
  VexmoorZoneController* Zone(const std::string& id, int builderSlots, bool startBuild) {
    auto& v = w.View(id, "desk");
    for (int i = 0; i < builderSlots; ++i) v.AddSlot(eSlotType::BUILDERS);
    v.AddSlot(eSlotType::IDLE);
    auto* zone = w.Make(v, 0);
    zone->BindView(&v);
    if (startBuild) zone->Build()->LevelUp();
    return zone;
  }
  CrewView& Crew(int i) { return *pool.views.at(static_cast<size_t>(i)); }
};

TEST_F(BuildersFixture, CountFollowsTheResourceUpToFourAndNeverDown) {
  user.builders = 2;
  service.StartService();
  EXPECT_EQ(service.Builders().size(), 2u);
  EXPECT_FALSE(service.HasMaxBuilders());
  user.builders = 3;
  EXPECT_EQ(service.Builders().size(), 3u);
  // The first builder has type 0, whose name is "BLUE"; the next ones ask for their number as
  // text.
  EXPECT_EQ(pool.types, (std::vector<std::string>{"BLUE", "1", "2"}));
  EXPECT_FALSE(service.HasMaxBuilders());
  // Dropping from 3 to 1 removes nobody, since the service only adds builders.
  user.builders = 1;
  EXPECT_EQ(service.Builders().size(), 3u);
  // From 3 builders a count of 6 adds just one, because 4 is the cap. Once there, CreateBuilder
  // gives null.
  user.builders = 6;
  EXPECT_EQ(service.Builders().size(), 4u);
  EXPECT_TRUE(service.HasMaxBuilders());
  EXPECT_EQ(service.CreateBuilder("x"), nullptr);
  // A new builder rests with its crew hidden.
  for (auto& view : pool.views) EXPECT_FALSE(view->visible);
}

TEST_F(BuildersFixture, StartPutsIdleBuildersOnRunningBuildsInZoneOrder) {
  Zone("a", 3, true);
  Zone("b", 3, true);
  Zone("c", 3, false);
  // One builder for two running builds: zone "a" was made first and gets it, "b" goes without, and
  // "c" is not building at all.
  user.builders = 1;
  service.StartService();
  ASSERT_EQ(service.BusyBuilders().size(), 1u);
  EXPECT_EQ(service.BusyBuilders()[0]->WorkingZoneId(), "a");
  EXPECT_FALSE(service.ThereIsAnyIdle());
  // The zone has four slots, but the IDLE one is left out.
  EXPECT_EQ(Crew(0).shownOn.size(), 3u);
  EXPECT_TRUE(Crew(0).visible);
}

TEST_F(BuildersFixture, PutToWorkNeedsARunningBuildAndAnIdleBuilder) {
  auto* idleZone = Zone("a", 2, false);
  auto* building = Zone("b", 2, false);
  user.builders = 1;
  service.StartService();
  // Started after StartService, so the pass made at the start found no running build and the
  // builder is still idle here.
  building->Build()->LevelUp();
  IBuilderController* builder = service.AnyIdle();
  ASSERT_NE(builder, nullptr);
  EXPECT_FALSE(service.PutToWork(builder, idleZone));
  EXPECT_FALSE(builder->IsBusy());
  EXPECT_FALSE(service.PutToWork(nullptr, building));
  header.refreshed.clear();
  EXPECT_TRUE(service.PutToWork(builder, building));
  // The builder is busy now, so the second call is refused and must not refresh the header again.
  // The next check expects a single entry for both calls.
  EXPECT_FALSE(service.PutToWork(builder, building));
  EXPECT_EQ(header.refreshed, (std::vector<int>{static_cast<int>(eResource::BUILDER)}));
  EXPECT_FALSE(service.AreEnoughBuildersIdle(1));
  // Asking for 0 builders succeeds even with nobody idle.
  EXPECT_TRUE(service.AreEnoughBuildersIdle(0));
}

TEST_F(BuildersFixture, ReleaseFreesTheOneBuilderOfThatZone) {
  auto* a = Zone("a", 1, true);
  auto* b = Zone("b", 1, true);
  user.builders = 2;
  service.StartService();
  EXPECT_EQ(service.BusyBuilders().size(), 2u);
  header.refreshed.clear();
  EXPECT_TRUE(service.ReleaseFromZone(*a));
  EXPECT_EQ(service.IdleBuilders().size(), 1u);
  // The first builder went to zone "a", so releasing that zone hides crew 0.
  EXPECT_FALSE(Crew(0).visible);
  EXPECT_EQ(header.refreshed.size(), 1u);
  // Nobody works in "a" any more: the call reports false and the header count stays at 1.
  EXPECT_FALSE(service.ReleaseFromZone(*a));
  EXPECT_EQ(header.refreshed.size(), 1u);
  EXPECT_EQ(service.BusyBuilders()[0]->WorkingZoneId(), b->Id());
}

TEST_F(BuildersFixture, CrewIsShownOnlyOnFreeBuilderSlots) {
  auto* zone = Zone("a", 3, true);
  // Taking the first slot for id 42 leaves two of the three BUILDERS slots free for the crew.
  zone->Slots()->Slots()[0]->Associate(42);
  user.builders = 1;
  service.StartService();
  EXPECT_EQ(Crew(0).shownOn.size(), 2u);
  for (auto* slot : Crew(0).shownOn) EXPECT_EQ(slot->Type(), static_cast<int>(eSlotType::BUILDERS));
}

TEST_F(BuildersFixture, DisposeEndsTheResourceSubscription) {
  user.builders = 1;
  service.StartService();
  service.Dispose();
  // A subscription left behind would go on calling the handler of a disposed service.
  EXPECT_EQ(user.builders.SubscriberCount(), 0u);
  EXPECT_TRUE(service.Builders().empty());
}

// A restart disposes the game and starts it again on the same scene and services: the builders
// the player owns come back, to the builds that run, and with the resource as before.
TEST_F(BuildersFixture, AfterADisposeTheNextStartMakesThePlayersBuildersAgain) {
  Zone("a", 1, true);
  user.builders = 2;
  service.StartService();
  service.Dispose();
  service.Initialize();
  service.StartService();
  ASSERT_EQ(service.Builders().size(), 2u);
  // Two builders return but only one build is running, so the other stays idle.
  ASSERT_EQ(service.BusyBuilders().size(), 1u);
  EXPECT_EQ(service.BusyBuilders()[0]->WorkingZoneId(), "a");
  user.builders = 3;
  EXPECT_EQ(service.Builders().size(), 3u);
  // Exactly one subscriber: the new start listens again, and nothing from before Dispose is still
  // attached.
  EXPECT_EQ(user.builders.SubscriberCount(), 1u);
}

TEST(BuilderTypes, NamesAndNumbersConvertBothWays) {
  BuilderTypeConversionService types;
  EXPECT_EQ(types.ConvertToBuilderTypeString(0), "BLUE");
  EXPECT_EQ(types.ConvertToBuilderTypeString(2), "2");
  struct Case {
    const char* text;
    // A plain number reads as itself. Other text falls back to type 0, and so does a number with
    // something after it: "2x" gives 0, not 2.
    int type;
  } cases[] = {{"BLUE", 0}, {"3", 3}, {"default", 0}, {"", 0}, {"2x", 0}};
  for (const auto& c : cases) EXPECT_EQ(types.ConvertToBuilderType(c.text), c.type) << c.text;
}

}  // namespace
}  // namespace zentaro::vexmoor::zones::testing
