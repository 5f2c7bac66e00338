#pragma once
// A case scene's state: its clue stock by type (with the draw weight each type had when its
// entry was made), the detectives assigned to it, and the weighted draw of a clue type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/models/VexmoorGameRecords.h"
#include "kernel/collections/OrderedDictionary.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"
#include "platform/random/Random.h"

namespace zentaro::vexmoor::cases::scenes {

struct SceneClue {
  std::string type;
  int32_t weight = 0;
  int32_t quantity = 0;

  void Add(int32_t n) { quantity += n; }
  // False, and nothing changed, when fewer than n are left.
  bool Remove(int32_t n) {
    if (quantity < n) return false;
    quantity -= n;
    return true;
  }
};

// ---- saved records, "scenes" of the save document ----

struct SceneCluePersistentData {
  std::string clueType;
  int32_t weight = 0;
  int32_t quantity = 0;
  template <class M>
  static void Describe(M& m) {
    m.Field("clueType", &SceneCluePersistentData::clueType);
    m.Field("weight", &SceneCluePersistentData::weight);
    m.Field("quantity", &SceneCluePersistentData::quantity);
  }
};

struct ScenePersistentData {
  std::string id;
  std::string staticId;
  core::OrderedDictionary<std::string, SceneCluePersistentData> clues;
  template <class M>
  static void Describe(M& m) {
    m.Field("id", &ScenePersistentData::id);
    m.Field("staticId", &ScenePersistentData::staticId);
    m.Field("clues", &ScenePersistentData::clues);
  }
};

struct ScenesSystemPersistentData {
  core::OrderedDictionary<std::string, ScenePersistentData> scenes;
  template <class M>
  static void Describe(M& m) {
    m.Field("scenes", &ScenesSystemPersistentData::scenes);
  }
};

class ISceneStaticModel {
 public:
  virtual ~ISceneStaticModel() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::string& VisualSuffix() const = 0;
  virtual const std::string& IconName() const = 0;
  virtual const std::string& LocalizationKey() const = 0;
};

class SceneStaticModel final : public ISceneStaticModel {
 public:
  explicit SceneStaticModel(game::models::VexmoorGameSceneStaticModel record) : record(std::move(record)) {}
  const std::string& Id() const override { return record.id; }
  const std::string& VisualSuffix() const override { return record.visualSuffix; }
  const std::string& IconName() const override { return record.iconName; }
  const std::string& LocalizationKey() const override { return record.localizationKey; }

 private:
  game::models::VexmoorGameSceneStaticModel record;
};

class ISceneModel {
 public:
  virtual ~ISceneModel() = default;
  virtual const ISceneStaticModel& StaticModel() const = 0;
  virtual const std::string& Id() const = 0;
  virtual const std::vector<int32_t>& AssignedDetectives() const = 0;
  virtual int32_t GetClueQuantity(const std::string& type) const = 0;
  virtual std::string CalculateRandomClue() const = 0;
};

class SceneModel final : public ISceneModel {
 public:
  static constexpr const char* TRACE_CLUE_TYPE = "trace";

  SceneModel(std::string id, std::unique_ptr<ISceneStaticModel> staticModel, engine::IRandom& random)
      : id(std::move(id)), staticModel(std::move(staticModel)), random(&random) {}

  const ISceneStaticModel& StaticModel() const override { return *staticModel; }
  const std::string& Id() const override { return id; }
  const std::vector<int32_t>& AssignedDetectives() const override { return assignedDetectives; }
  int32_t GetClueQuantity(const std::string& type) const override;
  // A type in proportion to the weights, in table order; "trace" when no weight is above 0.
  std::string CalculateRandomClue() const override;

  int32_t AssignedDetectivesCount() const { return static_cast<int32_t>(assignedDetectives.size()); }
  // A new type is added as it comes; a known one grows by the quantity and keeps its weight.
  void AddClue(const SceneClue& clue);
  bool RemoveClue(const std::string& type, int32_t n);
  std::string PopRandomClue();
  int32_t GetTotalCluesWeight() const;
  std::vector<std::string> GetClueTypes() const;
  std::vector<SceneClue> GetClues() const;
  int32_t GetClueWeight(const std::string& type) const;
  void AssignDetective(int32_t detectiveId) { assignedDetectives.push_back(detectiveId); }
  void UnassignDetective(int32_t detectiveId);

  ScenePersistentData GeneratePersistentData() const;
  void LoadPersistentData(const ScenePersistentData& record);

 private:
  std::string id;
  std::unique_ptr<ISceneStaticModel> staticModel;
  core::OrderedDictionary<std::string, SceneClue> clues;
  std::vector<int32_t> assignedDetectives;
  engine::IRandom* random;
};

}  // namespace zentaro::vexmoor::cases::scenes

// Read and written by one copy, in SceneModelJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::scenes::SceneCluePersistentData);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::scenes::ScenePersistentData);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::scenes::ScenesSystemPersistentData);
