#include <gtest/gtest.h>

#include "game/models/VexmoorGameStaticModel.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "zones/engine/ZonesInstallers.h"
#include "zones/game/services/ZoneFactories.h"
#include "zones/game/usecases/IncomeZonesUseCases.h"

namespace zentaro::vexmoor::zones::testing {
namespace {

using game::models::VexmoorGameZoneStaticModel;

// Only the zones section is read.
struct ZonesOnlyStaticModel : game::models::IVexmoorGameStaticModel {
  std::map<std::string, VexmoorGameZoneStaticModel> zones;
  VexmoorGameZoneStaticModel* GetZone(const std::string& id) const override {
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
  ZonesOnlyStaticModel statics;
  FixedLabBonuses labBonuses;
  engine::DiContainer container;

  void SetUp() override {
    statics.Add("dna", "lab");
    statics.Add("dna_ws", "workstation");
    statics.Add("office", "office");
    statics.Add("Lab", "Lab");
    labBonuses.income = 2;
    container.Bind<game::models::IVexmoorGameStaticModel>().FromInstance(&statics);
    container.Bind<ILaboratoryBonusesService>().FromInstance(&labBonuses);
    container.Install<zentaro::zones::TimedJobsModuleInstaller>();
    container.Install<zentaro::zones::TimedJobsGameDefaultInstaller>();
    container.Install<zentaro::zones::ZonesModuleInstaller>();
    container.Install<services::VexmoorZonesServicesInstaller>();
    container.Bind<zentaro::zones::IZoneSettings>().FromMethod(
        [](engine::Injector&) { return std::make_unique<zentaro::zones::ZoneDefaultSettings>(std::vector<float>{1, 1}); });
    container.Start();
  }
  zentaro::zones::IZonesSystem& Zones() { return *container.Resolve<zentaro::zones::IZonesSystem>(); }
};

TEST_F(ContainerFixture, ControllerTypeOfTheRecordPicksTheClassExactlyAsWritten) {
  zentaro::zones::IZonesSystem& zones = Zones();
  EXPECT_NE(dynamic_cast<LabController*>(zones.Create("lab_1", "dna")), nullptr);
  EXPECT_NE(dynamic_cast<WorkstationController*>(zones.Create("ws_1", "dna_ws")), nullptr);
  EXPECT_NE(dynamic_cast<OfficeController*>(zones.Create("office_1", "office")), nullptr);
  auto* wrongCase = zones.Create("x_1", "Lab");
  ASSERT_NE(wrongCase, nullptr);
  EXPECT_EQ(dynamic_cast<LabController*>(wrongCase), nullptr);
  EXPECT_NE(dynamic_cast<VexmoorZoneController*>(wrongCase), nullptr);
  EXPECT_EQ(zones.Create("y_1", "missing"), nullptr);
}

TEST_F(ContainerFixture, ControllersGetTheirServicesFromTheContainer) {
  auto* lab = dynamic_cast<LabController*>(Zones().Create("lab_1", "dna"));
  ASSERT_NE(lab, nullptr);
  lab->Model().level = 2;
  EXPECT_DOUBLE_EQ(lab->GetJobDoneReward(0), 48);
  EXPECT_DOUBLE_EQ(lab->GetCurrentBuildCost(), 100);
  auto* income = container.Resolve<usecases::IncomeZonesUseCases>();
  ASSERT_NE(income, nullptr);
  EXPECT_EQ(income->GetBestLabCoefficient(), 0.0);
}

}  // namespace
}  // namespace zentaro::vexmoor::zones::testing
