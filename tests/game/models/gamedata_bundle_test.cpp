// Loads the shipped game-data bundle through the real loaders and checks that every id
// one section names exists in the section it points to.
#include "vexmoor/SourcePaths.h"
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/json/JsonText.h"
#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::game::models {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, which SetUp turns into a failure.
std::string ReadBundle() {
  std::ifstream in(std::string(VEXMOOR_SOURCE_DATA_DIR) + "/gamedata/gamedata.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Loads a game-data text through the real loader (checksum check included).
::testing::AssertionResult LoadBundle(VexmoorGameStaticModel& model, const std::string& text) {
  // The checksum is computed from the text being loaded, so an edited copy of the bundle passes
  // that check as well and can be used to test the checks themselves.
  core::data::GameDataDocument document{&model};
  // Captures what the loader logs, so that a failed load can quote its last line in the assertion
  // message.
  engine::LogCapture logs;
  if (model.SetAndSave(core::json::Ref(document), "gamedata.json", engine::crypto::Md5Hex(text), text)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << (logs.Lines().empty() ? "" : logs.Lines().back().text);
}

// Every id that one section names but the section it points to lacks, and every
// per-level list whose parallel lists disagree, one line each.
class DanglingIdsCheck {
 public:
  // Keeps a reference, so the model has to outlive the check.
  explicit DanglingIdsCheck(const VexmoorGameStaticModel& model) : model(model) {}

  // The findings of all sections gather in one list that is never cleared, so an object is good
  // for one run. DanglingIds makes a new one for each call.
  std::vector<std::string> Run() {
    ZonesAndTiers();
    Improvements();
    Cases();
    PlayerLevels();
    ItemsAndInspectors();
    Economy();
    return missing;
  }

 private:
  template <class TSection>
  void Expect(const TSection& section, const std::string& id, const std::string& where) {
    if (!section.Contains(id)) missing.push_back(where + " names " + id);
  }
  void Check(bool holds, const std::string& what) {
    if (!holds) missing.push_back(what);
  }

  void ZonesAndTiers() {
    for (const auto& [id, zone] : model.zones) {
      for (const auto& tier : zone->improvementTiers) Expect(model.improvementTiers, tier, "zone " + id);
      // A lab's zone type serves twice: as the clue type it handles and, in upper case, as the end
      // of its worker's id. A lab of type "dna" needs the person WORKER_DNA.
      if (zone->controllerType == "lab") {
        if (!clueTypes.count(zone->zoneType)) missing.push_back("lab " + id + " has clue type " + zone->zoneType);
        std::string worker = "WORKER_" + zone->zoneType;
        // toupper is defined only for values of an unsigned char (and EOF), so a char that may be
        // negative is cast first.
        for (auto& c : worker) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Expect(model.people, worker, "lab " + id);
      }
    }
    for (const auto& [id, tier] : model.improvementTiers) {
      for (const auto& improvement : tier->improvements) Expect(model.improvements, improvement, "tier " + id);
      for (const auto& resource : tier->prizeResouce) Expect(model.resources, resource, "tier " + id);
      // A prize is spread over three lists at the same index: resource, amount and progress
      // needed. A shorter list would leave a prize without its value.
      Check(tier->prizeResouce.size() == tier->prizeAmount.size(), "tier " + id + " has prizes without amounts");
      Check(tier->prizeResouce.size() == tier->progressNeeded.size(), "tier " + id + " has prizes without progress");
    }
  }

  void Improvements() {
    const std::set<std::string> bonusKeys{"INCOME", "PROCESSING_SPEED"};
    for (const auto& [id, improvement] : model.improvements) {
      // The applicator type decides how applicatorData is read: a zone id for BUILD, the fixed
      // word DETECTIVE for HIRE, one of two bonus keys for BONUS. An unknown type is reported
      // itself, so a new one has to be added here.
      const std::string& type = improvement->applicator_type;
      if (type == "BUILD") {
        Expect(model.zones, improvement->applicatorData, "improvement " + id);
      } else if (type == "HIRE") {
        Check(improvement->applicatorData == "DETECTIVE", "improvement " + id + " hires " + improvement->applicatorData);
      } else if (type == "BONUS") {
        Check(bonusKeys.count(improvement->applicatorData) != 0,
              "improvement " + id + " has bonus " + improvement->applicatorData);
      } else {
        missing.push_back("improvement " + id + " has applicator " + type);
      }
    }
  }

  void Cases() {
    for (const auto& [id, c] : model.cases) {
      // Only the number of bounds is checked here; PlayerLevels skips a range that fails this, and
      // reads the two values as first and last level, both included.
      Check(c->Case.validLevelsRange.size() == 2u, "case " + id + " has no level range of two");
      Check(!c->Case.stages.empty(), "case " + id + " has no stages");
      for (const auto& scene : c->Case.scenes) Expect(model.scenes, scene, "case " + id);
      for (const auto& stage : c->Case.stages) {
        for (const auto& clue : stage.clues) {
          // "trace" is what a scene hands out when it holds nothing needed; no quota asks for it.
          if (!clueTypes.count(clue.clue) || clue.clue == "trace") missing.push_back("case " + id + " has clue " + clue.clue);
          Check(clue.minAmount <= clue.maxAmount, "case " + id + " has a clue quota below its minimum");
          // A target is an index into this case's own scenes, not an id. With three scenes, 0 to 2
          // pass while 3 and -1 are reported. The size is cast so that the comparison is between
          // signed numbers.
          for (int32_t scene : clue.targetScenes) {
            if (scene < 0 || scene >= static_cast<int32_t>(c->Case.scenes.size())) {
              missing.push_back("case " + id + " targets scene index " + std::to_string(scene));
            }
          }
        }
      }
    }
  }

  void PlayerLevels() {
    // Levels count from 1 to the number of player levels. A range of 2 to 4 covers levels 2, 3 and
    // 4, and a level that no case covers would leave nothing to draw. The size test comes first,
    // so a malformed range is never indexed.
    for (int32_t level = 1; level <= static_cast<int32_t>(model.playerLevels.Size()); ++level) {
      bool covered = false;
      for (const auto& [id, c] : model.cases) {
        const auto& range = c->Case.validLevelsRange;
        covered = covered || (range.size() == 2u && range[0] <= level && level <= range[1]);
      }
      Check(covered, "no case for level " + std::to_string(level));
    }
    for (const auto& [id, level] : model.playerLevels) {
      Check(level->zonesUnlocked.size() == level->levelsUnlocked.size(), "player level " + id + " lists disagree");
      for (const auto& zone : level->zonesUnlocked) {
        // "NONE" stands for an entry that names no zone; it still counts towards the list length
        // compared above.
        if (zone != "NONE") Expect(model.zones, zone, "player level " + id);
      }
    }
  }

  void ItemsAndInspectors() {
    for (const auto& [id, item] : model.vexmoorItems) {
      Expect(model.zones, item->associatedId, "item " + id);
      Expect(model.tokenEntities, item->tokenEntityId, "item " + id);
    }
    for (const auto& [id, inspector] : model.inspectors) {
      Expect(model.tokenEntities, inspector->tokenEntityId, "inspector " + id);
      Check(!inspector->bonusAmount.empty(), "inspector " + id + " has no bonus");
    }
    for (const auto& [id, entity] : model.tokenEntities) {
      Expect(model.resources, entity->leftoverTokensResource, "token entity " + id);
      // The level-up lists are optional. Where they exist, each level holds a list of its own, and
      // every resource in it is looked up.
      if (entity->levelUpResources) {
        for (const auto& perLevel : *entity->levelUpResources) {
          for (const auto& resource : *perLevel) Expect(model.resources, resource, "token entity " + id);
        }
      }
      Check(entity->MaxLevel() > 0, "token entity " + id + " has no level");
    }
  }

  void Economy() {
    for (const auto& [id, spin] : model.spins) Expect(model.resources, spin->resource, "spin " + id);
    for (const auto& [id, config] : model.config) {
      // An empty creation resource names nothing and is passed over; looked up as an id, it would
      // be reported as missing.
      if (!config->clan_creation_resource.empty()) {
        Expect(model.resources, config->clan_creation_resource, "config " + id);
      }
      for (const auto& resource : config->gift_resources) Expect(model.resources, resource, "config " + id);
    }
    for (const auto& [id, exchange] : model.inGames) {
      Expect(model.resources, exchange->resource, "in-game " + id);
      Expect(model.resources, exchange->result_resource, "in-game " + id);
    }
    for (const auto& [id, group] : model.questGroups) {
      for (const auto& quest : group->quests) Expect(model.quests, quest, "quest group " + id);
    }
    for (const auto& [id, info] : model.salesInfo) Expect(model.inApps, info->inApp, "sale " + id);
    for (const auto& [id, pack] : model.inApps) {
      // A slot whose type is "none" holds no resource and is skipped; the other slots must name
      // one that exists.
      for (int32_t slot = 0; slot < pack->GetResourcesCount(); ++slot)
        if (const std::string* resource = pack->GetResourceType(slot); *resource != "none")
          Expect(model.resources, *resource, "pack " + id);
      // A pack without a managers list is valid, so the pointer is tested before the list is
      // walked.
      if (pack->managers)
        for (const auto& manager : *pack->managers) Expect(model.managers, manager, "pack " + id);
    }
  }

  const VexmoorGameStaticModel& model;
  // "trace" belongs here because a lab may have that type; Cases refuses it separately for clue
  // quotas.
  const std::set<std::string> clueTypes{"dna", "ballistic", "fingerprint", "trace"};
  std::vector<std::string> missing;
};

std::vector<std::string> DanglingIds(const VexmoorGameStaticModel& model) { return DanglingIdsCheck(model).Run(); }

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

class GameDataBundleTest : public ::testing::Test {
 protected:
  // Runs before each test, so each starts from a freshly loaded model. A failed ASSERT here keeps
  // the test body from running on an empty one.
  void SetUp() override {
    RegisterModelTypes();
    text = ReadBundle();
    ASSERT_FALSE(text.empty()) << "data/gamedata/gamedata.json is missing";
    ASSERT_TRUE(LoadBundle(model, text));
  }

  // Records every id that is named but not present.
  template <class Section>
  void Expect(const Section& section, const std::string& id, const std::string& where) {
    if (!section.Contains(id)) missing.push_back(where + " names " + id);
  }

  std::string text;
  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  // Has to stay below json and prefs: it is constructed with both, and members are constructed in
  // declaration order.
  VexmoorGameStaticModel model{json, prefs, nullptr};
  std::vector<std::string> missing;
};

// A start fills the static model from the bundle's tree, parsed ahead, instead of its text.
TEST_F(GameDataBundleTest, TheBundlesTreeFillsTheModelAsItsTextDoes) {
  VexmoorGameStaticModel fromText{json, prefs, nullptr}, fromTree{json, prefs, nullptr};
  core::data::GameDataDocument byText{&fromText}, byTree{&fromTree};
  ASSERT_TRUE(json.PopulateObject(text, core::json::Ref(byText)));
  core::json::Json tree;
  ASSERT_TRUE(core::json::ParseJsonText(text, tree));
  ASSERT_TRUE(json.PopulateFromTree(tree, core::json::Ref(byTree)));
  // Both models are written back to text and compared, which covers whatever the serializer writes
  // without naming the fields one by one.
  std::string written[2];
  ASSERT_TRUE(json.SerializeObject(byText, written[0]));
  ASSERT_TRUE(json.SerializeObject(byTree, written[1]));
  EXPECT_EQ(written[0], written[1]);
  EXPECT_EQ(fromTree.zones.Size(), fromText.zones.Size());
  // Rules out two models that agree only because neither was filled.
  EXPECT_GT(fromTree.zones.Size(), 10u);
  // A tree whose root is an array can't be a document and must be refused.
  EXPECT_FALSE(json.PopulateFromTree(core::json::Json::array(), core::json::Ref(byTree)));
}

TEST_F(GameDataBundleTest, EveryNamedIdExists) {
  const std::vector<std::string> dangling = DanglingIds(model);
  EXPECT_TRUE(dangling.empty()) << Lines(dangling);
}

// The prize draws and the analytics tell inspectors from items by the entity's kind: every
// token entity is of the kind of what stands on it.
std::vector<std::string> EntitiesOfTheWrongKind(const VexmoorGameStaticModel& model) {
  std::vector<std::string> wrong;
  for (const auto& [id, entity] : model.tokenEntities) {
    bool named = false;
    // The kind is compared exactly, letter case included, and only the list that belongs to it is
    // searched. An inspector's entity marked as "item" is therefore reported unless an item names
    // it too.
    if (entity->type == "inspector")
      for (const auto& [inspectorId, inspector] : model.inspectors) named |= inspector->tokenEntityId == id;
    if (entity->type == "item")
      for (const auto& [itemId, item] : model.vexmoorItems) named |= item->tokenEntityId == id;
    // An entity of an unknown kind gets here as well, since neither list was searched for it.
    if (!named) wrong.push_back("token entity " + id + " of kind " + entity->type + " is no inspector's or item's");
  }
  return wrong;
}

TEST_F(GameDataBundleTest, EveryTokenEntityIsOfTheKindOfWhatStandsOnIt) {
  EXPECT_TRUE(EntitiesOfTheWrongKind(model).empty()) << Lines(EntitiesOfTheWrongKind(model));
  core::json::Json document = core::json::Json::parse(text);
  // Only the letter case changes: "ITEM" matches neither kind, so this one entity must be
  // reported.
  document["gameData"]["tokenEntities"]["TE_ITEM_DNA_KIT"]["type"] = "ITEM";
  engine::MemoryPreferences otherPrefs;
  VexmoorGameStaticModel bent{json, otherPrefs, nullptr};
  ASSERT_TRUE(LoadBundle(bent, document.dump()));
  EXPECT_EQ(EntitiesOfTheWrongKind(bent),
            std::vector<std::string>{"token entity TE_ITEM_DNA_KIT of kind ITEM is no inspector's or item's"});
}

// The server's prize tables hand out tokens of entities the game knows.
TEST_F(GameDataBundleTest, EveryTokenPrizeOfThePrizeTablesIsAnEntityOfTheGameData) {
  // If the file can't be read, parse throws and the test fails there.
  std::ifstream in(std::string(VEXMOOR_SOURCE_DATA_DIR) + "/gamedata/prizedraws.json", std::ios::binary);
  const auto draws = nlohmann::ordered_json::parse(in);
  int tokenPrizes = 0;
  for (const auto& [category, prizes] : draws.at("categories").items()) {
    for (const auto& prize : prizes) {
      if (prize.value("type", "") != "TOKENENTITY") continue;
      ++tokenPrizes;
      // For a prize of this type the "json" member holds the token entity's id; a missing member
      // gives an empty id to look up.
      EXPECT_NE(model.GetTokenEntity(prize.value("json", "")), nullptr) << category << " " << prize.dump();
    }
  }
  // Without this count, tables with no token prizes would pass without a single lookup.
  EXPECT_GT(tokenPrizes, 0);
}

// The check itself: the shipped bundle with one id bent out of place must fail it.
TEST_F(GameDataBundleTest, CheckFailsOnADanglingId) {
  struct Case {
    const char* pointer;  // the member to bend, as a JSON pointer under "gameData"
    // The whole line the check must produce, in the form Expect writes: the place, " names ", then
    // the id.
    const char* expected;
  };
  const Case cases[] = {
      {"/zones/LAB_DNA/improvement_tiers/0", "zone LAB_DNA names NO_SUCH_ID"},
      {"/improvementTiers/OFFICE_T01/improvements/0", "tier OFFICE_T01 names NO_SUCH_ID"},
      {"/improvements/LAB_DNA_T02_WS_DNA_02/applicator_data", "improvement LAB_DNA_T02_WS_DNA_02 names NO_SUCH_ID"},
      {"/playerLevel/LEVEL_2/zones_unlocked/0", "player level LEVEL_2 names NO_SUCH_ID"},
      {"/vexmoorItems/ITEM_DNA_KIT/associated_id", "item ITEM_DNA_KIT names NO_SUCH_ID"},
      {"/vexmoorItems/ITEM_DNA_KIT/token_entity_id", "item ITEM_DNA_KIT names NO_SUCH_ID"},
      {"/inspectors/INSPECTOR_01/token_entity_id", "inspector INSPECTOR_01 names NO_SUCH_ID"},
      {"/tokenEntities/TE_INSPECTOR_01/leftover_tokens_resource", "token entity TE_INSPECTOR_01 names NO_SUCH_ID"},
      {"/tokenEntities/TE_ITEM_DNA_KIT/level_up_resources/0/0", "token entity TE_ITEM_DNA_KIT names NO_SUCH_ID"},
      {"/spins/FREE_SPIN/resource", "spin FREE_SPIN names NO_SUCH_ID"},
      {"/config/config/clan_creation_resource", "config config names NO_SUCH_ID"},
      {"/salesInfo/SALE_STARTER/inApp", "sale SALE_STARTER names NO_SUCH_ID"},
      {"/inApps/master_pack/resource2", "pack master_pack names NO_SUCH_ID"},
      {"/inApps/master_pack/managers/1", "pack master_pack names NO_SUCH_ID"},
  };
  for (const auto& c : cases) {
    core::json::Json document = core::json::Json::parse(text);
    const core::json::Json::json_pointer at(std::string("/gameData") + c.pointer);
    // Writing through a JSON pointer creates a member that isn't there. Asserting it first makes
    // sure that the case bends a reference the bundle really has.
    ASSERT_TRUE(document.contains(at)) << c.pointer;
    document[at] = "NO_SUCH_ID";
    // Each bent model gets preferences of its own, apart from the store the fixture's model was
    // built with.
    engine::MemoryPreferences otherPrefs;
    VexmoorGameStaticModel bent{json, otherPrefs, nullptr};
    ASSERT_TRUE(LoadBundle(bent, document.dump()));
    const std::vector<std::string> dangling = DanglingIds(bent);
    // The full list is compared, so one bent id must give exactly one line: a missed reference
    // fails, and so does a second report caused by the same change.
    EXPECT_EQ(dangling, std::vector<std::string>{c.expected}) << c.pointer << "\n" << Lines(dangling);
  }
  // A case's scenes live inside its definition text.
  core::json::Json document = core::json::Json::parse(text);
  // The definition is a string holding JSON of its own, so a pointer from the outer document can't
  // reach into it. It is parsed, bent and dumped back through this reference.
  core::json::Json& definition = document["gameData"]["cases"]["CASE_01"]["definition"];
  core::json::Json inner = core::json::Json::parse(definition.get<std::string>());
  inner["scenes"][0] = "NO_SUCH_ID";
  definition = inner.dump();
  engine::MemoryPreferences otherPrefs;
  VexmoorGameStaticModel bent{json, otherPrefs, nullptr};
  ASSERT_TRUE(LoadBundle(bent, document.dump()));
  EXPECT_EQ(DanglingIds(bent), std::vector<std::string>{"case CASE_01 names NO_SUCH_ID"});
}

TEST_F(GameDataBundleTest, HoldsWhatTheGameLooksUpByName) {
  // The last argument says who asks for the id, so a failure reads "the game names BUREAU_01".
  Expect(model.cities, "BUREAU_01", "the game");
  Expect(model.vips, "VIP_MONEY", "the money VIP");
  Expect(model.people, "DETECTIVE", "the office");
  for (const char* spin : {"FREE_SPIN", "VIDEO_SPIN", "MIX_SPIN", "LAB_SPIN", "INSPECTOR_SPIN"}) {
    Expect(model.spins, spin, "the shop");
  }
  for (const char* resource : {"money", "gems", "builder"}) Expect(model.resources, resource, "the currencies");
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
  // Equality works both ways: each clue type needs a lab, and no lab may have another type.
  // Several labs of one type count once, because the types are gathered in a set.
  EXPECT_EQ(labTypes, (std::set<std::string>{"dna", "ballistic", "fingerprint", "trace"}));
  EXPECT_EQ(model.zones.Find("OFFICE") != nullptr, true);
}

// Per-level arrays cover every level, and the opening is quick: the first zones fit
// the starting money and build in well under a minute.
TEST_F(GameDataBundleTest, ZonesCoverTheirLevelsAndTheOpeningIsQuick) {
  for (const auto& [id, zone] : model.zones) {
    const size_t levels = static_cast<size_t>(zone->maxLevel);
    // Index 0 belongs to the first level, so a list needs at least maxLevel entries. Longer lists
    // are accepted, except for the improvement tiers below, which must match exactly.
    EXPECT_GE(zone->buildCost.size(), levels) << id;
    EXPECT_GE(zone->buildDuration.size(), levels) << id;
    EXPECT_GE(zone->playerLevelRequired.size(), levels) << id;
    if (zone->controllerType == "lab" || zone->controllerType == "office") {
      EXPECT_EQ(zone->improvementTiers.size(), levels) << id;
      EXPECT_GE(zone->jobReward.size(), levels) << id;
      // Starts at 1 so that each level has one before it. Cost and reward must rise at each level,
      // while the duration may stay: costs of 100 and 100 fail, durations of 5 and 5 pass.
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
  // The sum has to fit the starting money, because the player needs both zones; each being
  // affordable alone isn't enough.
  EXPECT_LE(office->buildCost[0] + firstLab->buildCost[0], startingMoney);
  EXPECT_LE(office->buildDuration[0] + firstLab->buildDuration[0], 60.0f);
  EXPECT_EQ(firstLab->playerLevelRequired[0], 1);
}

// A case is drawn among those of the case level, the one just solved included: the first case is
// the first level's alone, and solving it brings the first level's experience, so the next case
// is another (the case level counts the rewards still to be claimed).
TEST_F(GameDataBundleTest, TheFirstCaseIsNotOfferedAgainOnceSolved) {
  std::vector<std::string> first;
  const VexmoorGameCaseStaticModel* found = nullptr;
  for (const auto& [id, c] : model.cases) {
    const auto& range = c->Case.validLevelsRange;
    // Keeps the cases whose range includes level 1: 1 to 1 and 1 to 3 stay, 2 to 4 is dropped. The
    // size is tested before the bounds are read.
    if (range.size() != 2 || range[0] > 1 || 1 > range[1]) continue;
    first.push_back(id);
    // Set whenever an id is added to the list, so the check for exactly one entry also proves that
    // this pointer isn't null. It points into the model.
    found = c.get();
  }
  ASSERT_EQ(first.size(), 1u) << "one case opens the game";
  const auto& opening = found->Case;
  EXPECT_EQ(opening.validLevelsRange[1], 1) << first[0] << " is drawn again at later levels";
  const auto* level1 = model.GetPlayerLevel("LEVEL_1");
  ASSERT_NE(level1, nullptr);
  // Stage experience counts once per stage: 3 stages of 10 with 20 for completion make 50. The
  // values are widened to 64 bits before they are multiplied.
  const int64_t experience =
      int64_t{opening.stageExperience} * static_cast<int64_t>(opening.stages.size()) + opening.completionExperience;
  EXPECT_GE(experience, level1->experience);
}

// The levels the bureau's zones start at (the scene's "initialLevel" of each zone view).
std::map<std::string, int> StartingLevels() {
  std::ifstream in(std::string(VEXMOOR_SOURCE_DATA_DIR) + "/scenes/Bureau01.json");
  // Exceptions are turned off, so a missing or broken file gives a discarded value. The walk finds
  // nothing in it, and the empty map is caught by the caller's ASSERT.
  const auto scene = nlohmann::json::parse(in, nullptr, false);
  std::map<std::string, int> levels;
  // A std::function because the lambda has to call itself by name.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    // An object at any depth counts if it has both members. If a template id occurs twice, the one
    // visited last wins.
    if (j.is_object() && j.contains("templateId") && j.contains("initialLevel"))
      levels[j["templateId"].get<std::string>()] = j["initialLevel"].get<int>();
    if (j.is_structured())
      for (const auto& v : j) walk(v);
  };
  walk(scene);
  return levels;
}

// Each lab starts with its first workstation, so clues are read from the first minute, and an
// improvement that builds a zone names one the bureau starts without: bought, it builds it.
TEST_F(GameDataBundleTest, EveryZoneAnImprovementBuildsStartsUnbuilt) {
  const std::map<std::string, int> levels = StartingLevels();
  ASSERT_FALSE(levels.empty());
  for (const auto& [id, improvement] : model.improvements) {
    if (improvement->applicator_type != "BUILD") continue;
    const auto it = levels.find(improvement->applicatorData);
    // A zone missing from the scene is a failure of its own, and asserting it keeps the next line
    // from reading the end iterator.
    ASSERT_NE(it, levels.end()) << id << " builds " << improvement->applicatorData << ", which the bureau lacks";
    // Level 0 means not built yet, the only state in which buying the improvement has something to
    // build.
    EXPECT_EQ(it->second, 0) << id << " builds " << improvement->applicatorData << ", built from the start";
  }
  for (const auto& [id, zone] : model.zones) {
    // Labs that the scene lacks or that start unbuilt are passed over, since they need no
    // workstation at the start.
    if (zone->controllerType != "lab" || !levels.count(id) || levels.at(id) == 0) continue;
    bool staffed = false;
    for (const auto& [child, level] : levels) {
      // Lab and workstation are matched by id: substr(4) drops "LAB_" from LAB_DNA, and a built
      // workstation whose id contains "DNA" staffs it. Lab ids therefore have to keep a prefix of
      // four characters, and workstation ids the lab's name.
      const auto* workstation = model.GetZone(child);
      if (workstation && workstation->controllerType == "workstation" && level > 0 &&
          child.find(id.substr(4)) != std::string::npos)
        staffed = true;
    }
    EXPECT_TRUE(staffed) << id << " starts built without a workstation";
  }
}

}  // namespace
}  // namespace zentaro::vexmoor::game::models
