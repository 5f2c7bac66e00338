#pragma once
// The game's save document: one record per module plus the time it was generated. The game
// root is built before the modules whose records it holds, so each record sits here as its
// JSON tree; the module converts its own record (see PersistenceSections.h). The text is
//   {"timestamp": 1700000000, "cityLevel": 1, "statistics": {...}, "zones": {...}, ...}
// with the keys in the order of kSectionOrder.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/save/SaveService.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"

namespace zentaro::vexmoor::save {

using core::json::Json;

struct VexmoorGamePersistentModel : core::save::GamePersistentModelBase {
  int32_t cityLevel = 0;
  Json statistics;
  Json zones;
  Json improvements;
  Json cases;
  Json clues;
  Json scenes;
  // Nobody fills or reads it; what a read document holds is written back unchanged.
  Json gachas;
  Json detectives;
  Json quests;
  Json inspectors;
  Json tutorials;
  Json playerLevel;
  Json currencies;
  Json videos;
  Json managers;
  Json spins;

  // The record held under a section name (one of kSectionNames but "cityLevel"); null for
  // an unknown name.
  Json* Section(std::string_view name);
  const Json* Section(std::string_view name) const;

  template <class M>
  static void Describe(M& m) {
    // 32-bit in the file, as the server's copy and older files have it.
    m.template Property<int32_t>(
        "timestamp", [](const VexmoorGamePersistentModel& d) { return core::save::ToWireSeconds(d.timestamp); },
        [](VexmoorGamePersistentModel& d, int32_t v) { d.timestamp = v; });
    m.Field("cityLevel", &VexmoorGamePersistentModel::cityLevel);
    m.Field("statistics", &VexmoorGamePersistentModel::statistics);
    m.Field("zones", &VexmoorGamePersistentModel::zones);
    m.Field("improvements", &VexmoorGamePersistentModel::improvements);
    m.Field("cases", &VexmoorGamePersistentModel::cases);
    m.Field("clues", &VexmoorGamePersistentModel::clues);
    m.Field("scenes", &VexmoorGamePersistentModel::scenes);
    m.Field("gachas", &VexmoorGamePersistentModel::gachas);
    m.Field("detectives", &VexmoorGamePersistentModel::detectives);
    m.Field("quests", &VexmoorGamePersistentModel::quests);
    m.Field("inspectors", &VexmoorGamePersistentModel::inspectors);
    m.Field("tutorials", &VexmoorGamePersistentModel::tutorials);
    m.Field("playerLevel", &VexmoorGamePersistentModel::playerLevel);
    m.Field("currencies", &VexmoorGamePersistentModel::currencies);
    m.Field("videos", &VexmoorGamePersistentModel::videos);
    m.Field("managers", &VexmoorGamePersistentModel::managers);
    m.Field("spins", &VexmoorGamePersistentModel::spins);
  }
};

// Section names, which are also the ids their persistence sections are bound under.
namespace sections {
inline constexpr std::string_view kCityLevel = "cityLevel";
inline constexpr std::string_view kStatistics = "statistics";
inline constexpr std::string_view kZones = "zones";
inline constexpr std::string_view kImprovements = "improvements";
inline constexpr std::string_view kCases = "cases";
inline constexpr std::string_view kClues = "clues";
inline constexpr std::string_view kScenes = "scenes";
inline constexpr std::string_view kGachas = "gachas";
inline constexpr std::string_view kDetectives = "detectives";
inline constexpr std::string_view kQuests = "quests";
inline constexpr std::string_view kInspectors = "inspectors";
inline constexpr std::string_view kTutorials = "tutorials";
inline constexpr std::string_view kPlayerLevel = "playerLevel";
inline constexpr std::string_view kCurrencies = "currencies";
inline constexpr std::string_view kVideos = "videos";
inline constexpr std::string_view kManagers = "managers";
inline constexpr std::string_view kSpins = "spins";
}  // namespace sections

// The order in which a save generates the module records (statistics first, as it writes its
// snapshot before the rest; gachas is never generated).
inline constexpr std::array<std::string_view, 16> kGenerationOrder = {
    sections::kStatistics, sections::kCityLevel, sections::kZones,       sections::kImprovements,
    sections::kCases,      sections::kScenes,    sections::kClues,       sections::kDetectives,
    sections::kQuests,     sections::kInspectors, sections::kTutorials,  sections::kPlayerLevel,
    sections::kCurrencies, sections::kVideos,    sections::kManagers,    sections::kSpins};

// The records a new document starts with when no module offers its own default.
Json DefaultStatisticsRecord();
Json DefaultTutorialsRecord();

}  // namespace zentaro::vexmoor::save

// Read and written by one copy, in VexmoorGamePersistentModelJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::save::VexmoorGamePersistentModel);
