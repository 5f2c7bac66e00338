/*
 * Finds a save document's JSON records by section name and builds the empty statistics and
 * tutorials records, each with its keys already in place.
 */
#include "game/save/VexmoorGamePersistentModel.h"

namespace zentaro::vexmoor::save {

Json* VexmoorGamePersistentModel::Section(std::string_view name) {
  // Casting const away is allowed because this overload runs on a non-const document; the table of
  // names then exists once, in the const overload.
  return const_cast<Json*>(static_cast<const VexmoorGamePersistentModel*>(this)->Section(name));
}

const Json* VexmoorGamePersistentModel::Section(std::string_view name) const {
  using namespace sections;
  if (name == kStatistics) return &statistics;
  if (name == kZones) return &zones;
  if (name == kImprovements) return &improvements;
  if (name == kCases) return &cases;
  if (name == kClues) return &clues;
  if (name == kScenes) return &scenes;
  if (name == kGachas) return &gachas;
  if (name == kDetectives) return &detectives;
  if (name == kQuests) return &quests;
  if (name == kInspectors) return &inspectors;
  if (name == kTutorials) return &tutorials;
  if (name == kPlayerLevel) return &playerLevel;
  if (name == kCurrencies) return &currencies;
  if (name == kVideos) return &videos;
  if (name == kManagers) return &managers;
  if (name == kSpins) return &spins;
  // "cityLevel" ends here too: it is a plain integer with no Json to point at, so a caller walking
  // kGenerationOrder must handle it apart.
  return nullptr;
}

Json DefaultStatisticsRecord() {
  return Json{{"intValues", Json::object()}, {"doubleValues", Json::object()}, {"floatValues", Json::object()}};
}

Json DefaultTutorialsRecord() {
  return Json{{"tutorialsSteps", Json::object()}, {"completedTutorials", Json::array()}};
}

}  // namespace zentaro::vexmoor::save
