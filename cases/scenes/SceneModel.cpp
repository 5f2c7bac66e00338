/*
 * Keeps a scene's clue stock as one entry per type and draws types from it by weight. Added clues
 * merge into the entry of their type, removal drops an entry once it is used up, and the draw
 * walks what remains in table order. Quantities don't affect the odds: a type with one clue left
 * is as likely as a full one of the same weight. Saving copies the clue table into a record and
 * loading fills it from one; assigned detectives are not part of that record.
 */
#include "cases/scenes/SceneModel.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace zentaro::vexmoor::cases::scenes {

int32_t SceneModel::GetClueQuantity(const std::string& type) const {
  const SceneClue* clue = clues.Find(type);
  return clue ? clue->quantity : 0;
}

std::string SceneModel::CalculateRandomClue() const {
  const int32_t total = GetTotalCluesWeight();
  // With weights 3, 2 and 1 the total is 6. A roll of 3 passes the first entry, since 3 > 3 is
  // false, and picks the second at a running sum of 5.
  const int32_t r = total > 0 ? random->Range(0, total) : 0;
  int64_t sum = 0;
  // A negative weight counts as 0, as in the total and the chance shown.
  for (const auto& [type, clue] : clues) {
    sum += std::max(clue.weight, 0);
    if (sum > r) return type;
  }
  return TRACE_CLUE_TYPE;
}

void SceneModel::AddClue(const SceneClue& clue) {
  // An entry of nothing would be listed, drawn and shown without a clue behind it.
  if (clue.quantity <= 0) return;
  if (SceneClue* held = clues.Find(clue.type)) {
    held->Add(clue.quantity);
    return;
  }
  clues.Set(clue.type, clue);
}

bool SceneModel::RemoveClue(const std::string& type, int32_t n) {
  SceneClue* clue = clues.Find(type);
  if (!clue) return false;
  // Asking for 2 when 1 is left returns false and keeps that 1.
  const bool enough = clue->Remove(n);
  if (clue->quantity < 1) clues.Remove(type);
  return enough;
}

std::string SceneModel::PopRandomClue() {
  std::string type = CalculateRandomClue();
  // The result is ignored: on an empty stock the fallback type is still returned, with nothing
  // removed.
  RemoveClue(type, 1);
  return type;
}

int32_t SceneModel::GetTotalCluesWeight() const {
  int64_t total = 0;
  for (const auto& [type, clue] : clues) total += std::max(clue.weight, 0);
  // Summed in 64 bits and capped, so large weights can't wrap to a negative total.
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

std::vector<std::string> SceneModel::GetClueTypes() const { return clues.Keys(); }

std::vector<SceneClue> SceneModel::GetClues() const {
  std::vector<SceneClue> out;
  for (const auto& [type, clue] : clues) out.push_back(clue);
  return out;
}

int32_t SceneModel::GetClueWeight(const std::string& type) const {
  const SceneClue* clue = clues.Find(type);
  return clue ? clue->weight : 0;
}

void SceneModel::UnassignDetective(int32_t detectiveId) {
  auto it = std::find(assignedDetectives.begin(), assignedDetectives.end(), detectiveId);
  if (it != assignedDetectives.end()) assignedDetectives.erase(it);
}

ScenePersistentData SceneModel::GeneratePersistentData() const {
  ScenePersistentData data;
  data.id = id;
  data.staticId = staticModel->Id();
  for (const auto& [type, clue] : clues)
    data.clues.Set(type, SceneCluePersistentData{clue.type, clue.weight, clue.quantity});
  return data;
}

void SceneModel::LoadPersistentData(const ScenePersistentData& record) {
  for (const auto& [key, saved] : record.clues) {
    // A saved entry with nothing left would hand out clues the stage never asked for.
    if (saved.quantity <= 0) continue;
    if (clues.Contains(key)) {
      engine::Log::Error("#Scenes# Scene " + id + " repeats the saved clue " + key + "; the first is kept");
      continue;
    }
    clues.Set(key, SceneClue{saved.clueType, saved.weight, saved.quantity});
  }
}

}  // namespace zentaro::vexmoor::cases::scenes
