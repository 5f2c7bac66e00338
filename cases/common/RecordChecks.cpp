/*
 * Each check reads one record and returns a message for the first problem it meets, or an empty
 * string when it finds none; the records themselves are left unchanged. The checks for cases,
 * clues and scenes share ClueTypesOf as their list of accepted clue types, while those for
 * detectives and inspectors need just the game data. Since a check sees a single record, ids that
 * point into another record are tested for being non-empty, not for existing.
 */
#include "cases/common/RecordChecks.h"

#include "cases/cases/CasesSystem.h"
#include "cases/clues/Clues.h"
#include "cases/detectives/Detectives.h"
#include "cases/inspectors/Inspectors.h"
#include "cases/scenes/SceneModel.h"
#include "cases/scenes/SceneServices.h"
#include "game/save/RecordChecks.h"

namespace zentaro::vexmoor::cases {

using save::CheckNotNegative;
using save::KeyMismatch;
using save::NotInGameData;
using save::OutsideRange;

// Defined here so that RecordChecks.h can do without the scene headers; CheckAgainstCasesData
// falls back on it when no clue settings are bound.
game::CluesSettings DefaultCluesSettings() { return scenes::SceneSettingsProvider::DefaultCluesSettings(); }

// Weights naming A and B and a stage asking for B and C give A, B, C and the trace type.
std::set<std::string> ClueTypesOf(const CasesData& data) {
  std::set<std::string> types{scenes::SceneModel::TRACE_CLUE_TYPE};
  // Added whatever the weight's value, so a type with weight 0 still passes the checks.
  for (const auto& weight : data.clues._clueWeights) types.insert(weight.clue);
  for (const auto& [id, definition] : data.game.cases) {
    if (!definition) continue;
    for (const auto& stage : definition->Case.stages)
      for (const auto& clue : stage.clues) types.insert(clue.clue);
  }
  return types;
}

std::string CheckCasesRecord(const cases::CasesSystemPersistentData& record, const CasesData& data) {
  const GameData& game = data.game;
  if (record.currentCase) {
    const cases::CasePersistentData& saved = *record.currentCase;
    const auto* definition = game.GetCase(saved.id);
    // Must come before the stage check, which reads the definition.
    if (!definition) return NotInGameData("case", saved.id);
    // Made a double before 1 is taken off: as an unsigned size, a case without stages would wrap
    // round to a huge upper bound instead of -1. A case with 3 stages takes indexes 0 to 2.
    const double stages = static_cast<double>(definition->Case.stages.size());
    if (!save::Within(saved.currentStageIndex, 0, stages - 1))
      return OutsideRange("the stage of case " + saved.id, saved.currentStageIndex, 0, stages - 1);
    const std::set<std::string> types = ClueTypesOf(data);
    for (const auto& [type, amount] : saved.currentStage.neededClues) {
      if (!types.count(type)) return NotInGameData("clue type", type);
      if (std::string problem = CheckNotNegative("the " + type + " clues the stage needs", amount); !problem.empty())
        return problem;
    }
    for (const auto& [what, value] : {std::pair{"the clues the stage needed", saved.currentStage.initialNeedAmount},
                                      std::pair{"the clues the stage still needs", saved.currentStage.cluesLeft}})
      if (std::string problem = CheckNotNegative(what, value); !problem.empty()) return problem;
    for (const std::string& scene : saved.currentScenes)
      if (scene.empty()) return "case " + saved.id + " names a scene without an id";
  }
  // Both reward lists are optional, and they are checked even when there is no current case.
  if (record.caseRewards)
    for (const auto& reward : *record.caseRewards) {
      if (!game.GetCase(reward.caseId)) return NotInGameData("rewarded case", reward.caseId);
      if (std::string problem = CheckNotNegative("the experience of a case's reward", reward.experience); !problem.empty())
        return problem;
    }
  if (record.stageRewards)
    for (const auto& reward : *record.stageRewards) {
      // The bound is the total in the reward itself, not the game data's count. With totalStages
      // 3, stage number 3 fits, where the index above would stop at 2.
      if (!save::Within(reward.stageNumber, 0, reward.totalStages))
        return OutsideRange("a rewarded stage", reward.stageNumber, 0, reward.totalStages);
      if (std::string problem = CheckNotNegative("the experience of a stage's reward", reward.experience); !problem.empty())
        return problem;
    }
  return {};
}

std::string CheckCluesRecord(const clues::CluesSystemPersistentData& record, const CasesData& data) {
  const std::set<std::string> types = ClueTypesOf(data);
  for (const auto& [key, clue] : record.currentClues) {
    if (key.empty()) return "a clue is kept without an id";
    // Loading files the clue under the key but gives its model the id, so if they differed,
    // FindClue with the model's id would miss it.
    if (clue.id != key) return KeyMismatch("clue", key, clue.id);
    if (!types.count(clue.type)) return NotInGameData("clue type", clue.type);
    // Compared as exact text through ClueStateName, so the check follows the names that saving
    // writes; "processed" in lower case is refused.
    if (clue.state != clues::ClueStateName(clues::eClueState::FOUND) &&
        clue.state != clues::ClueStateName(clues::eClueState::PROCESSED))
      return "clue " + key + " is in the state \"" + clue.state + "\", which the game does not have";
  }
  return {};
}

std::string CheckScenesRecord(const scenes::ScenesSystemPersistentData& record, const CasesData& data) {
  const GameData& game = data.game;
  const std::set<std::string> types = ClueTypesOf(data);
  for (const auto& [key, scene] : record.scenes) {
    if (key.empty()) return "a scene is kept without an id";
    if (scene.id != key) return KeyMismatch("scene", key, scene.id);
    // The key is the scene's runtime id; staticId is what names it in the game data.
    if (!game.GetScene(scene.staticId)) return NotInGameData("scene", scene.staticId);
    for (const auto& [type, clue] : scene.clues) {
      // Draws are keyed by clue type, and the entry repeats that type, so the two must agree
      // before the type is looked up.
      if (clue.clueType != type) return KeyMismatch("clue draw of scene " + key, type, clue.clueType);
      if (!types.count(type)) return NotInGameData("clue type", type);
      for (const auto& [what, value] : {std::pair{"weight", clue.weight}, std::pair{"quantity", clue.quantity}})
        if (std::string problem = CheckNotNegative("the " + std::string(what) + " of " + type + " clues at scene " + key, value);
            !problem.empty())
          return problem;
    }
  }
  return {};
}

std::string CheckDetectivesRecord(const detectives::DetectivesSystemPersistentData& record, const GameData& game) {
  for (const auto& detective : record.detectives) {
    // An empty office is accepted as none; any other value must be a zone of the game data.
    if (!detective.associatedOffice.empty() && !game.GetZone(detective.associatedOffice))
      return NotInGameData("office", detective.associatedOffice);
    // An absent scene is fine, but one that is present and empty is refused.
    if (detective.associatedScene && detective.associatedScene->empty()) return "a detective is on a scene without an id";
    for (const std::string& clue : detective.clues)
      if (clue.empty()) return "a detective carries a clue without an id";
  }
  return {};
}

// Takes the game data directly, as the detectives check does, so neither fits
// CheckAgainstCasesData, which expects a function over CasesData.
std::string CheckInspectorsRecord(const inspectors::InspectorsSystemPersistentData& record, const GameData& game) {
  for (const auto& inspector : record.inspectors)
    if (!game.GetInspector(inspector.id)) return NotInGameData("inspector", inspector.id);
  return {};
}

}  // namespace zentaro::vexmoor::cases
