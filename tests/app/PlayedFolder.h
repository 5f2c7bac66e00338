#pragma once
// A data folder the game has played in: registered on the embedded server, past its first
// tutorials, with a save whose progress is more than a new game's (a level-4 player with 10,818
// money, a lab at level 2 and the fingerprint lab built), held by the local file and by the
// server copy alike, as the game's own saves left them. Made once per test program by running
// the built game; a test works on a copy. Beside it, what a test needs to read and write save
// files as the game does.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

#include "platform/files/Files.h"
#include "server/save/SaveController.h"
#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"
#include "vexmoor/SourcePaths.h"

namespace vexmoor_testing {

// The save file's cipher, from the game scene's save settings.
inline zentaro::core::save::AESDataEncoder SaveCipher() {
  std::string text;
  engine::ReadFile(std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / "scenes" / "Game.json", text);
  const nlohmann::json scene = nlohmann::json::parse(text, nullptr, false);
  std::string passPhrase, salt;
  for (const auto& object : scene.value("objects", nlohmann::json::array()))
    for (const auto& component : object.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "SaveSettingsInstaller") {
        passPhrase = component["fields"].value("passPhrase", "");
        salt = component["fields"].value("salt", "");
      }
  return zentaro::core::save::AESDataEncoder(passPhrase, salt);
}

// The document a save file holds (encrypted, or plain); null when it holds none.
inline nlohmann::ordered_json ReadSaveDocument(const std::filesystem::path& file) {
  std::string bytes, text;
  if (!engine::ReadFile(file, bytes)) return nullptr;
  if (!SaveCipher().DecodeData(bytes, text)) text = bytes;
  nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
  return document.is_discarded() ? nullptr : document;
}

// The bytes a save file of that document holds.
inline std::string SaveBytes(const nlohmann::ordered_json& document) { return SaveCipher().EncodeData(document.dump()); }

inline std::string FileBytes(const std::filesystem::path& file) {
  std::string bytes;
  engine::ReadFile(file, bytes);
  return bytes;
}

// What a player would miss: a save afterwards must hold at least this much.
struct Progress {
  double money = 0;
  int level = 0;
  int experience = 0;
  std::map<std::string, int> zones;
  std::string caseId;
  int stage = 0;
  int improvementLevels = 0;
};

inline Progress ProgressOf(const nlohmann::ordered_json& document) {
  Progress p;
  if (!document.is_object()) return p;
  const auto at = [&](std::initializer_list<const char*> path) {
    const nlohmann::ordered_json* node = &document;
    for (const char* key : path) {
      if (!node->is_object() || !node->contains(key)) return nlohmann::ordered_json();
      node = &(*node)[key];
    }
    return *node;
  };
  p.money = at({"currencies", "currencies", "money", "amount"}).is_number()
                ? at({"currencies", "currencies", "money", "amount"}).get<double>()
                : 0;
  p.level = at({"playerLevel", "level"}).is_number_integer() ? at({"playerLevel", "level"}).get<int>() : 0;
  p.experience =
      at({"playerLevel", "experience"}).is_number_integer() ? at({"playerLevel", "experience"}).get<int>() : 0;
  const nlohmann::ordered_json zones = at({"zones", "zones"});
  for (const auto& [id, zone] : zones.items())
    if (zone.is_object() && zone.value("level", nlohmann::ordered_json()).is_number_integer())
      p.zones[id] = zone["level"].get<int>();
  const nlohmann::ordered_json current = at({"cases", "currentCase"});
  if (current.is_object()) {
    p.caseId = current.value("id", nlohmann::ordered_json("")).is_string() ? current["id"].get<std::string>() : "";
    p.stage = current.value("currentStageIndex", 0);
  }
  const nlohmann::ordered_json tiers = at({"improvements", "tiers"});
  for (const auto& tier : tiers)
    for (const auto& improvement : tier.value("improvements", nlohmann::ordered_json::array()))
      if (improvement.value("level", nlohmann::ordered_json()).is_number_integer())
        p.improvementLevels += improvement["level"].get<int>();
  return p;
}

// Every part of `after` is at least what `before` held: nothing was lost.
inline void ExpectNothingLost(const Progress& after, const Progress& before) {
  EXPECT_GE(after.money, before.money);
  EXPECT_GE(after.level, before.level);
  if (after.level == before.level) {
    EXPECT_GE(after.experience, before.experience);
  }
  for (const auto& [zone, level] : before.zones) {
    EXPECT_TRUE(after.zones.count(zone)) << zone;
    if (after.zones.count(zone)) {
      EXPECT_GE(after.zones.at(zone), level) << zone;
    }
  }
  EXPECT_GE(after.improvementLevels, before.improvementLevels);
  // The case goes on where it was, or has moved on.
  EXPECT_GE(after.caseId, before.caseId);
  if (after.caseId == before.caseId) {
    EXPECT_GE(after.stage, before.stage);
  }
}

inline void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Made on first use, kept for the program's life.
inline const std::filesystem::path& PlayedFolder() {
  static TempDir folder;
  static const bool made = [] {
    const std::string arguments = " --headless --data-dir " + Quoted(folder.Path());
    // A first start registers, plays its first tutorials and saves to the file and the server.
    const GameRun first = RunGame("--seconds 60" + arguments);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    nlohmann::ordered_json document = ReadSaveDocument(folder / "vexmoor.sav");
    EXPECT_TRUE(document.is_object()) << first.output;
    if (!document.is_object()) return false;
    // Played on: a level-4 player with 10,818 money, a lab at level 2 and the fingerprint lab
    // its tutorial has them build.
    document["currencies"]["currencies"]["money"]["amount"] = 10818.0;
    document["playerLevel"]["level"] = 4;
    document["playerLevel"]["experience"] = 40;
    document["zones"]["zones"]["LAB_DNA"]["level"] = 2;
    document["zones"]["zones"]["LAB_FINGERPRINT"] = {
        {"id", "LAB_FINGERPRINT"}, {"templateId", "LAB_FINGERPRINT"}, {"level", 1}, {"buildJob", nullptr}};
    EXPECT_TRUE(engine::AtomicWriteFile(folder / "vexmoor.sav", SaveBytes(document)));
    // The next start loads it and leaves it in both copies.
    const GameRun second = RunGame("--seconds 2" + arguments);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("#Save# Saved save data to remote server."), std::string::npos) << second.output;
    return true;
  }();
  EXPECT_TRUE(made);
  return folder.Path();
}

}  // namespace vexmoor_testing
