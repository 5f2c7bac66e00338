// What a token prize reaches of the cases: the entity's kind, the inspector standing for it,
// and the acquisition analytics with the log line of the entity's level.
#include <gtest/gtest.h>

#include <map>

#include "cases/inspectors/Inspectors.h"
#include "cases/items/Items.h"
#include "kernel/json/Json.h"
#include "platform/log/Log.h"
#include "server/cases/CasesCalls.h"

namespace zentaro::core::networking {
namespace {

namespace cases = vexmoor::cases;

struct MapState : cases::tokens::ITokenEntityState {
  const vexmoor::game::models::TokenEntityDynamicModel* Find(const std::string& id) const override {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
  }
  std::map<std::string, vexmoor::game::models::TokenEntityDynamicModel> records;
};

struct Definitions : cases::tokens::ITokenEntityStaticModelsRepository {
  std::shared_ptr<cases::tokens::ITokenEntityStaticModel> Get(const std::string& id) override {
    auto it = definitions.find(id);
    return it == definitions.end() ? nullptr : it->second;
  }
  std::vector<std::string> AllIds() override {
    std::vector<std::string> ids;
    for (const auto& [id, d] : definitions) ids.push_back(id);
    return ids;
  }
  void Add(const std::string& id, const std::string& type) {
    vexmoor::game::models::GameTokenEntityStaticModel record;
    json::ReadText(R"({"id":")" + id + R"(","type":")" + type + R"(","level_up_tokens":[1,2,4]})", record);
    definitions[id] = std::make_shared<cases::tokens::VexmoorTokenEntityStaticModel>(record);
  }
  std::map<std::string, std::shared_ptr<cases::tokens::VexmoorTokenEntityStaticModel>> definitions;
};

struct RecordingApplicator : cases::inspectors::IInspectorApplicatorService {
  void ApplyInspector(cases::inspectors::InspectorController&) override { calls.push_back("apply"); }
  void RefreshBonuses(cases::inspectors::InspectorController& i) override {
    calls.push_back("refresh " + i.Model().StaticModel().Id());
  }
  void UnapplyInspector(cases::inspectors::InspectorController&) override { calls.push_back("unapply"); }
  bool HasScene(const std::string&) const override { return true; }
  std::vector<std::string> calls;
};

struct ListedInspectors : cases::inspectors::IInspectorControllerFactory {
  std::vector<std::unique_ptr<cases::inspectors::InspectorController>> CreateAllInspectors() override {
    return std::move(made);
  }
  std::vector<std::unique_ptr<cases::inspectors::InspectorController>> made;
};

struct ListedItems : cases::items::IItemControllerFactory {
  std::vector<std::unique_ptr<cases::items::ItemController>> CreateAllItems() override { return std::move(made); }
  std::vector<std::unique_ptr<cases::items::ItemController>> made;
};

class GachaPortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    definitions.Add("TE_INS_ON", "inspector");
    definitions.Add("TE_INS_OFF", "inspector");
    definitions.Add("TE_KIT", "item");
    definitions.Add("TE_ORPHAN", "inspector");
    tokens.Initialize();
    for (const char* id : {"INS_ON", "INS_OFF"}) {
      vexmoor::game::models::GameInspectorStaticModel record;
      record.id = id;
      record.type = "DNA_CLUE";
      record.tokenEntityId = std::string("TE_") + id;
      record.bonusAmount = {0.1f};
      auto* entity = tokens.Get(record.tokenEntityId);
      listedInspectors.made.push_back(std::make_unique<cases::inspectors::InspectorController>(
          std::make_unique<cases::inspectors::InspectorModel>(
              *entity, std::make_unique<cases::inspectors::InspectorStaticModel>(record, entity->Model().StaticModel())),
          &applicator, nullptr, nullptr));
    }
    inspectors.Initialize();
    vexmoor::game::models::GameItemStaticModel kit;
    kit.id = "ITEM_KIT";
    kit.associatedId = "LAB_DNA";
    kit.bonusType = "INCOME";
    kit.bonusAmount = {0.05f, 0.1f};
    kit.tokenEntityId = "TE_KIT";
    auto* entity = tokens.Get("TE_KIT");
    listedItems.made.push_back(std::make_unique<cases::items::ItemController>(std::make_unique<cases::items::ItemModel>(
        *entity, std::make_unique<cases::items::ItemStaticModel>(kit, entity->Model().StaticModel()))));
    items.Initialize();
  }

  MapState state;
  Definitions definitions;
  cases::tokens::TokenEntityModelFactory models{&definitions, &state};
  cases::tokens::TokenEntityFactory factory{&models, &definitions};
  cases::tokens::TokenEntitySystem tokens{nullptr, nullptr, &factory};
  RecordingApplicator applicator;
  ListedInspectors listedInspectors;
  cases::inspectors::InspectorsSystem inspectors{&listedInspectors};
  ListedItems listedItems;
  cases::items::ItemsSystem items{&listedItems};
};

TEST_F(GachaPortsTest, OnlyTheInspectorOnASceneRefreshesAndOneWithoutAnInspectorIsNotFound) {
  GachaInspectorsPort port(&inspectors);
  inspectors.FindInspectorById("INS_ON")->AssignScene("SCENE_7");
  applicator.calls.clear();
  EXPECT_TRUE(port.RefreshBonusesOfInspectorWithTokenEntity("TE_INS_ON"));
  EXPECT_TRUE(port.RefreshBonusesOfInspectorWithTokenEntity("TE_INS_OFF")) << "found, though off any scene";
  EXPECT_FALSE(port.RefreshBonusesOfInspectorWithTokenEntity("TE_ORPHAN"));
  EXPECT_EQ(applicator.calls, (std::vector<std::string>{"refresh INS_ON"}));
}

TEST_F(GachaPortsTest, TheKindIsTheDefinitionsAndAnItemPrizeLogsItsZonesBonusNow) {
  GachaTokenEntitiesPort port(&tokens, nullptr, &items);
  EXPECT_EQ(port.EntityType("TE_KIT"), std::optional<std::string>("item"));
  EXPECT_EQ(port.EntityType("TE_INS_ON"), std::optional<std::string>("inspector"));
  EXPECT_EQ(port.EntityType("TE_NOBODY"), std::nullopt);

  state.records["TE_KIT"] = {"TE_KIT", 2, 1};
  vexmoor::gachas::GachaPrizesModel prize;
  prize.type = "TOKENENTITY";
  prize.json = "TE_KIT";
  prize.value = 4;
  engine::LogCapture log;
  port.SendTokenEntityAcquired("TE_KIT", prize);
  EXPECT_TRUE(log.Contains("#Gachas# TE_KIT: 4 tokens, level 2 with 1 tokens held; ITEM_KIT gives LAB_DNA INCOME 0.1"));
  port.SendTokenEntityAcquired("TE_NOBODY", prize);
  EXPECT_FALSE(log.Contains("TE_NOBODY"));
}

}  // namespace
}  // namespace zentaro::core::networking
