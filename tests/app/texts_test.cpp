// Every text the game names is written, in English and in Spanish. The keys are gathered from
// the layouts (scene files and templates), the code's own literals and the formats the code
// fills from the game data, so a label that would show its raw key fails here; a new code
// format must be listed below with what fills it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ShippedFiles.h"

namespace zentaro::vexmoor {
namespace {

using namespace vexmoor_testing::shipped;

const std::vector<std::string> kLanguages = {"EN", "ES"};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Fill(const std::string& format, const std::string& value) {
  std::string out = format;
  out.replace(out.find("{0}"), 3, value);
  return out;
}

// Sheet -> key -> where it was named.
using Named = std::map<std::string, std::map<std::string, std::set<std::string>>>;

struct Texts {
  // Language -> sheet -> keys.
  std::map<std::string, std::map<std::string, std::set<std::string>>> keys;
  Texts() {
    for (const std::string& language : kLanguages)
      for (const auto& entry : fs::directory_iterator(kData / "texts" / language)) {
        const Json sheet = ReadJson(entry.path());
        auto& out = keys[language][entry.path().stem().string()];
        for (const auto& [key, text] : sheet.items()) out.insert(key);
      }
  }
  bool Has(const std::string& language, const std::string& sheet, const std::string& key) const {
    auto l = keys.find(language);
    if (l == keys.end()) return false;
    auto s = l->second.find(sheet);
    return s != l->second.end() && s->second.count(key) > 0;
  }
};

void ExpectWritten(const Texts& texts, const Named& named) {
  for (const auto& [sheet, keys] : named)
    for (const auto& [key, where] : keys)
      for (const std::string& language : kLanguages) {
        std::string places;
        for (const auto& w : where) places += " " + w;
        EXPECT_TRUE(texts.Has(language, sheet, key)) << language << " " << sheet << " has no \"" << key
                                                      << "\", named in" << places;
      }
}

struct GameData {
  Json data = ReadJson(kData / "gamedata/gamedata.json")["gameData"];
  std::vector<std::string> Values(const char* section, const char* key) const {
    std::set<std::string> out;
    for (const auto& [id, record] : data[section].items())
      if (record.is_object() && record.contains(key) && record[key].is_string() && !record[key].get<std::string>().empty())
        out.insert(record[key].get<std::string>());
    return {out.begin(), out.end()};
  }
  std::vector<std::string> Ids(const char* section) const {
    std::vector<std::string> out;
    for (const auto& [id, record] : data[section].items()) out.push_back(id);
    return out;
  }
  std::vector<std::string> Stats() const {
    std::set<std::string> out;
    for (const auto& [id, zone] : data["zones"].items())
      for (const auto& stat : zone.value("stats", Json::array())) out.insert(Upper(stat.get<std::string>()));
    return {out.begin(), out.end()};
  }
};

class TextsTest : public ::testing::Test {
 protected:
  Texts texts;
  GameData gameData;
};

TEST_F(TextsTest, EverySheetHoldsTheSameKeysInEveryLanguage) {
  const auto& english = texts.keys["EN"];
  for (const std::string& language : kLanguages) {
    const auto& other = texts.keys[language];
    for (const auto& [sheet, keys] : english)
      for (const std::string& key : keys) EXPECT_TRUE(texts.Has(language, sheet, key)) << language << " " << sheet << " " << key;
    for (const auto& [sheet, keys] : other)
      for (const std::string& key : keys) EXPECT_TRUE(texts.Has("EN", sheet, key)) << "EN " << sheet << " " << key;
  }
}

TEST_F(TextsTest, EveryTextTheLayoutsNameIsWritten) {
  Named named;
  std::vector<fs::path> layouts;
  for (const char* folder : {"scenes", "resources"})
    for (const auto& entry : fs::recursive_directory_iterator(kData / folder))
      if (entry.path().extension() == ".json") layouts.push_back(entry.path());
  for (const fs::path& file : layouts)
    EachObject(ReadJson(file), [&](const Json& j) {
      if (j.value("type", Json()) != "TextLocalize" || !j.contains("fields")) return;
      const Json& fields = j["fields"];
      const std::string sheet = fields.value("sheet", std::string("UI"));
      named[sheet.empty() ? "UI" : sheet][fields.value("key", std::string())].insert(file.filename().string());
    });
  ASSERT_FALSE(named["UI"].empty());
  ExpectWritten(texts, named);
}

TEST_F(TextsTest, EveryTextTheCodeNamesIsWritten) {
  Named named;
  // A whole key in the code: "UI_..." on the UI sheet, "CM_..." on the common one. A literal
  // that ends in "_" is a prefix, filled below.
  const std::regex literal("\"((UI|CM)_[A-Z0-9_]*[A-Z0-9])\"");
  for (const fs::path& file : CodeFiles()) {
    const std::string text = ReadText(file);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
      named[(*it)[2] == "UI" ? "UI" : "COMMON"][(*it)[1]].insert(file.filename().string());
  }
  ASSERT_FALSE(named["UI"].empty());
  ASSERT_FALSE(named["COMMON"].empty());

  // What fills each format the code writes, and the sheet it reads.
  struct Format {
    std::string sheet, format;
    std::vector<std::string> values;
  };
  std::vector<std::string> vips;
  for (const std::string& id : gameData.Ids("vips")) vips.push_back(Upper(id));
  // A pack's contents: its resource slots (also in the singular, "+1 builder") and its managers.
  std::set<std::string> packResources, packManagers;
  for (const auto& [id, pack] : gameData.data["inApps"].items()) {
    for (const auto& [key, value] : pack.items())
      if (key.rfind("resource", 0) == 0 && value.is_string() && value != "none") packResources.insert(value.get<std::string>());
    for (const auto& manager : pack.value("managers", Json::array())) packManagers.insert(manager.get<std::string>());
  }
  const std::vector<std::string> resources(packResources.begin(), packResources.end());
  const std::vector<std::string> managers(packManagers.begin(), packManagers.end());
  std::vector<std::string> tips;
  for (int n = 1; n <= 17; ++n) tips.push_back(std::to_string(n));
  const std::vector<Format> formats = {
      {"UI", "UI_{0}_WINDOW_TITLE", vips},
      {"UI", "UI_{0}_BODY_TITLE", vips},
      {"UI", "UI_{0}_BODY_DESCRIPTION", vips},
      {"UI", "UI_STAT_{0}_NAME", gameData.Stats()},
      {"UI", "UI_STAT_{0}_SUBTEXT", gameData.Stats()},
      {"UI", "UI_TIP_{0}", tips},
      {"ZONES", "{0}_NAME", gameData.Values("zones", "localization_key")},
      {"IMPROVEMENTS", "{0}_NAME", gameData.Values("improvements", "localization_key")},
      {"IMPROVEMENTS", "{0}_DESC", gameData.Values("improvements", "localization_key")},
      {"SALES", "{0}_MAIN", gameData.Values("salesInfo", "localization_key")},
      {"SALES", "{0}", resources},
      {"SALES", "{0}_ONE", resources},
      {"SALES", "{0}_NAME", managers},
  };
  for (const Format& f : formats) {
    EXPECT_FALSE(f.values.empty()) << f.format << " is filled from nothing";
    for (const std::string& value : f.values) named[f.sheet][Fill(f.format, value)].insert(f.format);
  }
  ExpectWritten(texts, named);
}

// The shop names a pack's resources from the resources sheet, the sale popup from the sales one:
// one word for each in both, in the singular or the plural.
TEST_F(TextsTest, APacksResourceReadsAsTheSameWordInTheShopAndInTheSalePopup) {
  std::set<std::string> packResources;
  for (const auto& [id, pack] : gameData.data["inApps"].items())
    for (const auto& [key, value] : pack.items())
      if (key.rfind("resource", 0) == 0 && value.is_string() && value != "none") packResources.insert(value.get<std::string>());
  ASSERT_FALSE(packResources.empty());
  for (const std::string& language : kLanguages) {
    const Json resources = ReadJson(kData / "texts" / language / "RESOURCES.json");
    const Json sales = ReadJson(kData / "texts" / language / "SALES.json");
    for (const std::string& resource : packResources) {
      // The resources sheet has "builder" for the packs' "builders".
      const std::string key = resources.contains(resource) ? resource : resource.substr(0, resource.size() - 1);
      ASSERT_TRUE(resources.contains(key)) << language << " " << resource;
      const std::string word = resources[key].get<std::string>();
      EXPECT_TRUE(word == sales.value(resource, std::string()) || word == sales.value(resource + "_ONE", std::string()))
          << language << ": the shop's \"" << word << "\" is \"" << sales.value(resource + "_ONE", std::string()) << "\"/\""
          << sales.value(resource, std::string()) << "\" in the sale popup";
    }
  }
}

// A zone's next-level gain reads its value followed straight by the stat's sub-text ("10" and
// " per job"); only the staff's gets its blank from the code.
TEST_F(TextsTest, AStatsSubTextStandsApartFromTheValueItFollows) {
  for (const std::string& language : kLanguages) {
    const Json sheet = ReadJson(kData / "texts" / language / "UI.json");
    for (const std::string& stat : gameData.Stats()) {
      const std::string key = "UI_STAT_" + stat + "_SUBTEXT";
      ASSERT_TRUE(sheet.contains(key)) << language << " " << key;
      const std::string text = sheet[key].get<std::string>();
      if (stat == "EMPLOYEE") continue;
      EXPECT_EQ(text.rfind(' ', 0), 0u) << language << " " << key << " is \"" << text << "\"";
    }
  }
}

}  // namespace
}  // namespace zentaro::vexmoor
