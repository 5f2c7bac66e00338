/*
 * Creates zones through a real DiContainer and checks which controller classes and services come
 * out of it. ContainerFixture puts zone records into an in-memory static model, binds it with a
 * bonus fake, runs the zone installers and starts the container; tests then create zones by id and
 * template. BureauFixture adds the other fakes, an engine scene and the builders module before it
 * hands over to that same set-up, because the container is started at its end. Time is fed in by
 * hand through Tick calls, so jobs and builds end after a known number of frames.
 */
#include <gtest/gtest.h>

#include "game/models/VexmoorGameStaticModel.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "platform/engine/Engine.h"
#include "platform/observable/Observable.h"
#include "platform/time/Clock.h"
#include "zones/engine/ZonesInstallers.h"
#include "zones/game/builders/BuilderViews.h"
#include "zones/game/services/ZoneFactories.h"
#include "zones/game/usecases/IncomeZonesUseCases.h"

namespace zentaro::vexmoor::zones::testing {
namespace {

using game::models::VexmoorGameZoneStaticModel;

// Only the zones section is read.
struct ZonesOnlyStaticModel : game::models::IVexmoorGameStaticModel {
  std::map<std::string, VexmoorGameZoneStaticModel> zones;
  VexmoorGameZoneStaticModel* GetZone(const std::string& id) const override {
    // An id without a record gives null, which is how a test gets an unknown template. The cast
    // drops the const that this method puts on the map, because the interface hands out mutable
    // records. A std::map node keeps its address when more records are added, so pointers given
    // out earlier stay valid.
    auto it = zones.find(id);
    return it == zones.end() ? nullptr : const_cast<VexmoorGameZoneStaticModel*>(&it->second);
  }
  game::models::VexmoorGameCityStaticModel* GetCity(const std::string&) const override { return nullptr; }
  game::models::VexmoorGameCaseStaticModel* GetCase(const std::string&) const override { return nullptr; }
  game::models::VexmoorGamePeopleStaticModel* GetPeople(const std::string&) const override { return nullptr; }
  game::models::VexmoorGameSceneStaticModel* GetScene(const std::string&) const override { return nullptr; }
  game::models::VexmoorGameImprovementTierStaticModel* GetImprovementTier(const std::string&) const override {
    return nullptr;
  }
  game::models::VexmoorGameImprovementStaticModel* GetImprovement(const std::string&) const override { return nullptr; }
  game::models::GameVipStaticModel* GetVip(const std::string&) const override { return nullptr; }
  game::models::GameTokenEntityStaticModel* GetTokenEntity(const std::string&) const override { return nullptr; }
  game::models::GameProgressTimeReductionTierStaticModel* GetProgressTimeReductionTier(const std::string&) const override {
    return nullptr;
  }
  game::models::GameItemStaticModel* GetVexmoorItem(const std::string&) const override { return nullptr; }
  game::models::GamePlayerLevelStaticModel* GetPlayerLevel(const std::string&) const override { return nullptr; }
  game::models::GameInspectorStaticModel* GetInspector(const std::string&) const override { return nullptr; }
  game::models::GameManagerStaticModel* GetManager(const std::string&) const override { return nullptr; }
  game::models::GameSaleInfoStaticModel* GetSaleInfo(const std::string&) const override { return nullptr; }
  game::models::GameVexmoorSpinStaticModel* GetSpinStaticModel(const std::string&) const override { return nullptr; }
  game::models::VexmoorConfigurationStaticModel* GetVexmoorConfiguration() const override { return nullptr; }
  game::models::GameProgressTimeReductionTierStaticModel* GetProgressTimeReductionTierFor(int32_t) const override {
    return nullptr;
  }

  // Stores a record under id, which doubles as the zone type; a second call with the same id
  // overwrites the first. Rewards and durations are listed by level: level 1 earns 12 for a 3 s
  // job, level 2 earns 24 for a 2 s one. The build duration keeps its default, so a test that
  // needs a timed build sets it afterwards.
  void Add(const std::string& id, const std::string& controllerType) {
    VexmoorGameZoneStaticModel record;
    record.id = id;
    record.zoneType = id;
    record.controllerType = controllerType;
    record.maxLevel = 3;
    record.jobReward = {12, 24};
    record.jobDuration = {3, 2};
    record.buildCost = {100};
    zones[id] = record;
  }
};

// The zones as the game's container builds them.
struct ContainerFixture : ::testing::Test {
  // These two are bound by address, so they are declared before the container and outlive it when
  // the fixture is destroyed.
  ZonesOnlyStaticModel statics;
  FixedLabBonuses labBonuses;
  engine::DiContainer container;

  void SetUp() override {
    statics.Add("dna", "lab");
    statics.Add("dna_ws", "workstation");
    statics.Add("office", "office");
    // Differs from the first record's controller type in case alone, which gives the tests a type
    // that should not match.
    statics.Add("Lab", "Lab");
    labBonuses.income = 2;
    container.Bind<game::models::IVexmoorGameStaticModel>().FromInstance(&statics);
    container.Bind<ILaboratoryBonusesService>().FromInstance(&labBonuses);
    container.Install<zentaro::zones::TimedJobsModuleInstaller>();
    container.Install<zentaro::zones::TimedJobsGameDefaultInstaller>();
    container.Install<zentaro::zones::ZonesModuleInstaller>();
    container.Install<services::VexmoorZonesServicesInstaller>();
    // The method returns a unique_ptr, so the settings are handed over to the container, unlike
    // the instances above, which stay with the fixture.
    container.Bind<zentaro::zones::IZoneSettings>().FromMethod(
        [](engine::Injector&) { return std::make_unique<zentaro::zones::ZoneDefaultSettings>(std::vector<float>{1, 1}); });
    // Comes after the last binding, so a derived fixture has to add its own bindings before it
    // calls this SetUp.
    container.Start();
  }
  // Needs the zones module installed and the container started, since the resolved pointer is
  // dereferenced at once.
  zentaro::zones::IZonesSystem& Zones() { return *container.Resolve<zentaro::zones::IZonesSystem>(); }
};

// Matching is case-sensitive: "lab" gives a LabController, while "Lab" still gives a zone, but one
// that is just a VexmoorZoneController. A template with no record creates nothing.
TEST_F(ContainerFixture, ControllerTypeOfTheRecordPicksTheClassExactlyAsWritten) {
  zentaro::zones::IZonesSystem& zones = Zones();
  EXPECT_NE(dynamic_cast<LabController*>(zones.Create("lab_1", "dna")), nullptr);
  EXPECT_NE(dynamic_cast<WorkstationController*>(zones.Create("ws_1", "dna_ws")), nullptr);
  EXPECT_NE(dynamic_cast<OfficeController*>(zones.Create("office_1", "office")), nullptr);
  auto* wrongCase = zones.Create("x_1", "Lab");
  // Rules out null first: dynamic_cast on a null pointer also gives null, so the next check would
  // pass for a zone that was not created.
  ASSERT_NE(wrongCase, nullptr);
  EXPECT_EQ(dynamic_cast<LabController*>(wrongCase), nullptr);
  EXPECT_NE(dynamic_cast<VexmoorZoneController*>(wrongCase), nullptr);
  EXPECT_EQ(zones.Create("y_1", "missing"), nullptr);
}

TEST_F(ContainerFixture, ControllersGetTheirServicesFromTheContainer) {
  auto* lab = dynamic_cast<LabController*>(Zones().Create("lab_1", "dna"));
  ASSERT_NE(lab, nullptr);
  lab->Model().level = 2;
  // Level 2 reads the second reward, 24, and the bound bonus fake doubles it: 24 * 2 = 48. The
  // cost list has a single entry, and 100 is still the answer at level 2.
  EXPECT_DOUBLE_EQ(lab->GetJobDoneReward(0), 48);
  EXPECT_DOUBLE_EQ(lab->GetCurrentBuildCost(), 100);
  auto* income = container.Resolve<usecases::IncomeZonesUseCases>();
  ASSERT_NE(income, nullptr);
  // The lab has no workstation and there is no office, so the coefficient is expected to be zero.
  EXPECT_EQ(income->GetBestLabCoefficient(), 0.0);
}

struct OneBuilderUser : zentaro::builders::IUserController {
  // Answers for whatever resource id is asked. The starting value of 1 is why the builders service
  // is later expected to hold one builder.
  engine::Observable<int> builders{1};
  int GetResourceAmount(const std::string&) override { return builders.Value(); }
  engine::Subscription SubscribeLocal(const std::string&, std::function<void(int)> handler) override {
    return builders.Subscribe(std::move(handler));
  }
  void UnSubscribeLocal(engine::Subscription& s) override { s.Dispose(); }
};

// Hands a finished build's builder back, as the game's zones event proxy does.
struct ReleasingProxy : zentaro::zones::IZonesEventsListenerProxy {
  // Stays null until the end of SetUp, when the facade can be resolved; a build that finished
  // before that would release nothing.
  game::IGameBuildersService* builders = nullptr;
  void OnZoneClicked(zentaro::zones::ZoneController&) override {}
  void OnZoneBuildStarted(zentaro::zones::ZoneController&) override {}
  void OnZoneBuildFinished(zentaro::zones::ZoneController& zone) override {
    if (builders) builders->ReleaseFromZone(zone);
  }
};

// The bureau as the game's container wires it: labs pay for the clues they process and
// builders go to the zone being built and come back when it is done.
struct BureauFixture : ContainerFixture {
  // Declared ahead of scene, whose initializer already uses it. The manual clock keeps real time
  // out of the tests.
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Scene& scene = engine.Scenes().CreateScene("Bureau");
  FakeWorkerFactory workers;
  RecordingRewards rewards;
  RecordingTxtEvents txtEvents;
  OneBuilderUser user;
  ReleasingProxy proxy;
  GameZoneWorld::LabDuration durations;
  builders::BuilderViewsPoolService::Settings crews;
  // Holds the views by pointer, so a reference obtained from ViewOf survives later growth of the
  // vector.
  std::vector<std::unique_ptr<FakeGameZoneView>> views;

  // Adds its records and bindings first and calls the base SetUp near the end, because that call
  // starts the container and the start should see the complete set.
  void SetUp() override {
    statics.Add("desk", "plain");
    statics.zones["desk"].buildDuration = {5};
    engine::GameObject& crewBox = scene.CreateObject("Crews");
    auto& buildersInstaller = scene.CreateObject("Installer").AddComponent<builders::VexmoorBuildersServicesInstaller>();
    // Filled in before the installer is passed to the container below, so the field is in place
    // when the installer runs.
    buildersInstaller._poolContainer = &crewBox;
    // The factory creates the crew under the parent it is given and puts a BuilderView on it, the
    // type the builder test later casts a builder's view to.
    crews.poolsSetup = {{0, [](engine::GameObject& parent) {
                           engine::GameObject& crew = parent.CreateChild("Crew");
                           crew.AddComponent<builders::BuilderView>();
                           return &crew;
                         }}};
    container.Bind<IWorkstationWorkerFactory>().FromInstance(&workers);
    container.Bind<IWorkStationGiveRewards>().FromInstance(&rewards);
    container.Bind<ITxtEventService>().FromInstance(&txtEvents);
    container.Bind<zentaro::builders::IUserController>().FromInstance(&user);
    container.Bind<zentaro::zones::IZonesEventsListenerProxy>().FromInstance(&proxy);
    container.Bind<zentaro::zones::ITimedJobDurationProvider>().FromInstance(&durations);
    container.Bind<builders::BuilderViewsPoolService::Settings>().FromInstance(&crews);
    container.Install<builders::BuildersModuleInstaller>();
    builders::BindGameBuildersService(container);
    container.Install(buildersInstaller);
    ContainerFixture::SetUp();
    // Has to follow the base SetUp, which sets this factor to 2. With 1, a level 1 lab pays its
    // plain 12 per clue.
    labBonuses.income = 1;
    proxy.builders = container.Resolve<game::IGameBuildersService>();
  }

  // Stores the view first, then creates the controller and writes the level straight into its
  // model, so the zone has that level without a build having run. Returns null if the template is
  // unknown or the controller is not a T; the view is kept even then.
  template <class T = VexmoorZoneController>
  T* Zone(const std::string& id, const std::string& templateId, int level, FakeGameZoneView* parent = nullptr) {
    views.push_back(std::make_unique<FakeGameZoneView>(id, templateId, level, parent));
    auto* zone = dynamic_cast<T*>(Zones().Create(id, templateId));
    if (zone) zone->Model().level = level;
    return zone;
  }
  // An unknown id falls back to the first view instead of failing, so at least one zone must have
  // been made before the call.
  FakeGameZoneView& ViewOf(const std::string& id) {
    for (auto& v : views)
      if (v->Id() == id) return *v;
    return *views.front();
  }
};

TEST_F(BureauFixture, LabWorkstationProcessesEveryClueAndPaysTheLabsReward) {
  auto* office = Zone<OfficeController>("office_1", "office", 1);
  auto* lab = Zone<LabController>("lab_1", "dna", 1);
  FakeGameZoneView& labView = ViewOf("lab_1");
  // The queue and the slot are put on the views before BindView, so they are already there when
  // the controllers bind.
  labView.queueView = std::make_shared<FakeQueueView>(3);
  auto* ws = Zone<WorkstationController>("ws_1", "dna_ws", 1, &labView);
  ViewOf("ws_1").AddSlot(eSlotType::POINT);
  ASSERT_TRUE(office && lab && ws);
  lab->Hierarchy()->Add(ws);
  office->BindView(&ViewOf("office_1"));
  ws->BindView(&ViewOf("ws_1"));
  lab->BindView(&labView);

  FakeLabElement detective(9, 2);
  ASSERT_TRUE(lab->ReceiveElement(&detective));
  // The zones get one tick between the lab accepting the element and the check that the
  // workstation holds it as its client.
  Zones().Tick(0.016f);
  ASSERT_EQ(ws->Client(), &detective);
  auto* jobs = container.Resolve<zentaro::timedjobs::ITimedJobsSystem>();
  for (int clue = 0; clue < detective.clues; ++clue) {
    ws->StartJob();
    // Jobs advance through their own system, not through the zones' tick. 240 frames of 1/60 s
    // make 4 s, which ends the level 1 job of 3 s with room for rounding in the summed frames.
    for (int frame = 0; frame < 4 * 60; ++frame) jobs->Tick(1.0f / 60.0f);
  }
  EXPECT_EQ(rewards.paid, (std::vector<double>{12, 12}));
  EXPECT_EQ(txtEvents.events.size(), 2u);
  ws->DispatchClient();
  EXPECT_TRUE(ws->IsReadyToReceiveElement());
  // 12 per clue over the lab's 3 s and the office's 3 s, one built workstation.
  EXPECT_DOUBLE_EQ(container.Resolve<usecases::IncomeZonesUseCases>()->GetBestLabCoefficient(), 2.0);
}

TEST_F(BureauFixture, BuilderGoesToTheZoneBeingBuiltAndComesBackWhenItIsDone) {
  auto* desk = Zone("desk_1", "desk", 0);
  FakeGameZoneView& deskView = ViewOf("desk_1");
  deskView.AddSlot(eSlotType::BUILDERS);
  desk->BindView(&deskView);
  game::IGameBuildersService* facade = container.Resolve<game::IGameBuildersService>();
  auto* service = container.Resolve<zentaro::builders::IBuildersService>();
  ASSERT_TRUE(facade && service);
  facade->Initialize();
  facade->StartService();
  ASSERT_EQ(service->Builders().size(), 1u);
  EXPECT_TRUE(service->ThereIsAnyIdle());

  // Starting the build and assigning a builder are separate calls: LevelUp begins the 5 s build,
  // and PutToWork ties the idle builder to the zone.
  desk->Build()->LevelUp();
  ASSERT_TRUE(service->PutToWork(service->AnyIdle(), desk));
  EXPECT_EQ(service->BusyBuilders().front()->WorkingZoneId(), "desk_1");
  // This view was made by the pool factory from SetUp, so the cast also shows that the crew
  // settings reached the service.
  auto* crew = dynamic_cast<builders::BuilderView*>(service->Builders().front()->View());
  ASSERT_NE(crew, nullptr);

  // 360 frames of 1/60 s are 6 s, past the 5 s build. Its end raises the level to 1 and reaches
  // the proxy, whose release call makes the builder idle again.
  for (int frame = 0; frame < 6 * 60; ++frame) Zones().Tick(1.0f / 60.0f);
  EXPECT_EQ(desk->Level(), 1);
  EXPECT_TRUE(service->ThereIsAnyIdle());
  facade->Dispose();
}

}  // namespace
}  // namespace zentaro::vexmoor::zones::testing
