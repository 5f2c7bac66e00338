// Loads the shipped game-data bundle through the real loaders and checks that every id
// one section names exists in the section it points to.
#include "vexmoor/SourcePaths.h"
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "game/models/VexmoorGameStaticModel.h"
#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::game::models {
namespace {

std::string ReadBundle() {
  std::ifstream in(std::string(VEXMOOR_SOURCE_DATA_DIR) + "/gamedata/gamedata.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class GameDataBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelTypes();
    text = ReadBundle();
    ASSERT_FALSE(text.empty()) << "data/gamedata/gamedata.json is missing";
    core::data::GameDataDocument document{&model};
    engine::LogCapture logs;
    ASSERT_TRUE(model.SetAndSave(core::json::Ref(document), "gamedata.json", engine::crypto::Md5Hex(text), text))
        << (logs.Lines().empty() ? "" : logs.Lines().back().text);
  }

  // Records every id that is named but not present.
  template <class Section>
  void Expect(const Section& section, const std::string& id, const std::string& where) {
    if (!section.Contains(id)) missing.push_back(where + " names " + id);
  }

  std::string text;
  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  VexmoorGameStaticModel model{json, prefs, nullptr};
  std::vector<std::string> missing;
};

TEST_F(GameDataBundleTest, EveryNamedIdExists) {
  const std::set<std::string> clueTypes{"dna", "ballistic", "fingerprint", "trace"};
  const std::set<std::string> bonusKeys{"INCOME", "PROCESSING_SPEED"};

  for (const auto& [id, zone] : model.zones) {
    for (const auto& tier : zone->improvementTiers) Expect(model.improvementTiers, tier, "zone " + id);
    if (zone->controllerType == "lab") {
      if (!clueTypes.count(zone->zoneType)) missing.push_back("lab " + id + " has clue type " + zone->zoneType);
      std::string worker = "WORKER_" + zone->zoneType;
      for (auto& c : worker) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      Expect(model.people, worker, "lab " + id);
    }
  }
  for (const auto& [id, tier] : model.improvementTiers) {
    for (const auto& improvement : tier->improvements) Expect(model.improvements, improvement, "tier " + id);
    for (const auto& resource : tier->prizeResouce) Expect(model.resources, resource, "tier " + id);
    EXPECT_EQ(tier->prizeResouce.size(), tier->prizeAmount.size()) << id;
    EXPECT_EQ(tier->prizeResouce.size(), tier->progressNeeded.size()) << id;
  }
  for (const auto& [id, improvement] : model.improvements) {
    const std::string& type = improvement->applicator_type;
    if (type == "BUILD") {
      Expect(model.zones, improvement->applicatorData, "improvement " + id);
    } else if (type == "HIRE") {
      EXPECT_EQ(improvement->applicatorData, "DETECTIVE") << id;
    } else if (type == "BONUS") {
      EXPECT_TRUE(bonusKeys.count(improvement->applicatorData)) << id;
    } else {
      missing.push_back("improvement " + id + " has applicator " + type);
    }
  }
  for (const auto& [id, c] : model.cases) {
    ASSERT_EQ(c->Case.validLevelsRange.size(), 2u) << id;
    EXPECT_FALSE(c->Case.stages.empty()) << id;
    for (const auto& scene : c->Case.scenes) Expect(model.scenes, scene, "case " + id);
    for (const auto& stage : c->Case.stages) {
      for (const auto& clue : stage.clues) {
        if (!clueTypes.count(clue.clue)) missing.push_back("case " + id + " has clue " + clue.clue);
        EXPECT_LE(clue.minAmount, clue.maxAmount) << id;
        for (int32_t scene : clue.targetScenes) {
          if (scene < 0 || scene >= static_cast<int32_t>(c->Case.scenes.size())) {
            missing.push_back("case " + id + " targets scene index " + std::to_string(scene));
          }
        }
      }
    }
  }
  for (const auto& [id, level] : model.playerLevels) {
    EXPECT_EQ(level->zonesUnlocked.size(), level->levelsUnlocked.size()) << id;
    for (const auto& zone : level->zonesUnlocked) {
      if (zone != "NONE") Expect(model.zones, zone, "player level " + id);
    }
  }
  for (const auto& [id, item] : model.vexmoorItems) {
    Expect(model.zones, item->associatedId, "item " + id);
    Expect(model.tokenEntities, item->tokenEntityId, "item " + id);
  }
  for (const auto& [id, inspector] : model.inspectors) {
    Expect(model.tokenEntities, inspector->tokenEntityId, "inspector " + id);
    EXPECT_FALSE(inspector->bonusAmount.empty()) << id;
  }
  for (const auto& [id, entity] : model.tokenEntities) {
    Expect(model.resources, entity->leftoverTokensResource, "token entity " + id);
    if (entity->levelUpResources) {
      for (const auto& perLevel : *entity->levelUpResources) {
        for (const auto& resource : *perLevel) Expect(model.resources, resource, "token entity " + id);
      }
    }
    EXPECT_GT(entity->MaxLevel(), 0) << id;
  }
  for (const auto& [id, spin] : model.spins) Expect(model.resources, spin->resource, "spin " + id);

  EXPECT_TRUE(missing.empty()) << [&] {
    std::string all;
    for (const auto& m : missing) all += m + "\n";
    return all;
  }();
}

TEST_F(GameDataBundleTest, HoldsWhatTheGameLooksUpByName) {
  Expect(model.cities, "BUREAU_01", "the game");
  Expect(model.vips, "VIP_MONEY", "the money VIP");
  Expect(model.people, "DETECTIVE", "the office");
  for (const char* spin : {"FREE_SPIN", "VIDEO_SPIN", "MIX_SPIN", "LAB_SPIN", "INSPECTOR_SPIN"}) {
    Expect(model.spins, spin, "the shop");
  }
  for (const char* resource : {"money", "gems", "builders"}) Expect(model.resources, resource, "the currencies");
  EXPECT_TRUE(missing.empty()) << (missing.empty() ? "" : missing.front());

  ASSERT_NE(model.GetVexmoorConfiguration(), nullptr);
  EXPECT_EQ(model.GetPremiumResourceId(), "gems");
  const auto* money = model.GetResource("money");
  ASSERT_NE(money, nullptr);
  EXPECT_TRUE(money->is_primary);
  EXPECT_FALSE(money->premium);

  std::set<std::string> labTypes;
  for (const auto& [id, zone] : model.zones) {
    if (zone->controllerType == "lab") labTypes.insert(zone->zoneType);
  }
  EXPECT_EQ(labTypes, (std::set<std::string>{"dna", "ballistic", "fingerprint", "trace"}));
  EXPECT_EQ(model.zones.Find("OFFICE") != nullptr, true);
}

// Per-level arrays cover every level, and the opening is quick: the first zones fit
// the starting money and build in well under a minute.
TEST_F(GameDataBundleTest, ZonesCoverTheirLevelsAndTheOpeningIsQuick) {
  for (const auto& [id, zone] : model.zones) {
    const size_t levels = static_cast<size_t>(zone->maxLevel);
    EXPECT_GE(zone->buildCost.size(), levels) << id;
    EXPECT_GE(zone->buildDuration.size(), levels) << id;
    EXPECT_GE(zone->playerLevelRequired.size(), levels) << id;
    if (zone->controllerType == "lab" || zone->controllerType == "office") {
      EXPECT_EQ(zone->improvementTiers.size(), levels) << id;
      EXPECT_GE(zone->jobReward.size(), levels) << id;
      for (size_t i = 1; i < levels; ++i) {
        EXPECT_GT(zone->buildCost[i], zone->buildCost[i - 1]) << id;
        EXPECT_GE(zone->buildDuration[i], zone->buildDuration[i - 1]) << id;
        EXPECT_GT(zone->jobReward[i], zone->jobReward[i - 1]) << id;
      }
    }
  }
  const double startingMoney = model.GetResource("money")->initial;
  const auto* office = model.GetZone("OFFICE");
  const auto* firstLab = model.GetZone("LAB_DNA");
  ASSERT_TRUE(office && firstLab);
  EXPECT_LE(office->buildCost[0] + firstLab->buildCost[0], startingMoney);
  EXPECT_LE(office->buildDuration[0] + firstLab->buildDuration[0], 60.0f);
  EXPECT_EQ(firstLab->playerLevelRequired[0], 1);
  // The first workstation comes with the first tier, so processing can start at once.
  const auto* firstTier = model.GetImprovementTier(firstLab->improvementTiers[0]);
  ASSERT_NE(firstTier, nullptr);
  bool buildsWorkstation = false;
  for (const auto& improvementId : firstTier->improvements) {
    const auto* improvement = model.GetImprovement(improvementId);
    if (improvement && improvement->applicator_type == "BUILD" && improvement->priceBase == 0.0f) buildsWorkstation = true;
  }
  EXPECT_TRUE(buildsWorkstation);
}

}  // namespace
}  // namespace zentaro::vexmoor::game::models
