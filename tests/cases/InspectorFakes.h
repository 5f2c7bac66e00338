/*
 * Builds inspectors from a few parameters and lets them act on a real scene, so a test can see
 * which bonuses and figures result. The world first needs a prepared scene; then each inspector
 * made gets its own token entity and level and shares the world's applicator, emitter and figures.
 * Applied bonuses end up in one map keyed by scene id and bonus key, where the test reads them
 * back.
 */
#pragma once
// Inspectors made by hand (their token entities, kinds and bonuses) over a registry of real
// scenes, with recording figures and a bonuses registry that never goes below 0.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cases/inspectors/Inspectors.h"
#include "cases/scenes/SceneServices.h"
#include "kernel/json/Json.h"
#include "tests/cases/SceneFakes.h"

namespace zentaro::vexmoor::cases::inspectors {

// The bonuses registry never takes a key below 0.
struct ClampingBonuses : Secondary::IBonusesSystem {
  // Reading an unset key inserts it with 0, so the map's size doesn't tell how many bonuses were
  // given.
  float GetBonus(const std::string& id, const std::string& key) override { return values[{id, key}]; }
  void AddBonus(const std::string& id, const std::string& key, float amount) override {
    if (amount > 0) values[{id, key}] += amount;
  }
  // Taking 0.5 from 0.25 leaves 0, not -0.25, and amounts of zero or less are ignored as they are
  // when adding.
  void SubstractBonus(const std::string& id, const std::string& key, float amount) override {
    if (amount > 0) values[{id, key}] = std::max(0.0f, values[{id, key}] - amount);
  }
  std::map<std::pair<std::string, std::string>, float> values;
};

struct MapState : tokens::ITokenEntityState {
  const game::models::TokenEntityDynamicModel* Find(const std::string& id) const override {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
  }
  std::map<std::string, game::models::TokenEntityDynamicModel> records;
};

struct FigureView : IInspectorView {
  void SetPositionAndRotation(engine::Vector3 p, engine::Quaternion) override { position = p; }
  engine::Vector3 position{};
};

struct RecordingFigures : IInspectorViewService {
  // A second spawn for the same inspector returns the figure already shown and isn't counted.
  IInspectorView* SpawnView(const InspectorController& inspector) override {
    if (IInspectorView* shown = ViewOf(inspector)) return shown;
    ++spawned;
    live.push_back(std::make_unique<FigureView>());
    of[&inspector] = live.back().get();
    return live.back().get();
  }
  // The view is looked up before either container changes. For an inspector without a figure it is
  // null, which matches no live entry, so the call does nothing.
  void DespawnView(const InspectorController& inspector) override {
    const IInspectorView* view = ViewOf(inspector);
    std::erase_if(live, [&](const auto& v) { return v.get() == view; });
    of.erase(&inspector);
  }
  IInspectorView* ViewOf(const InspectorController& inspector) const override {
    auto it = of.find(&inspector);
    return it == of.end() ? nullptr : it->second;
  }
  int spawned = 0;
  // Owns the figures; the pointers in the map below stay valid as this vector grows, because each
  // figure has its own allocation.
  std::vector<std::unique_ptr<FigureView>> live;
  std::map<const InspectorController*, FigureView*> of;
};

struct ListedInspectors : IInspectorControllerFactory {
  // Gives the inspectors away, so the list must be filled before the call and serves one call.
  std::vector<std::unique_ptr<InspectorController>> CreateAllInspectors() override { return std::move(made); }
  std::vector<std::unique_ptr<InspectorController>> made;
};

// Inspectors made by hand over a registry of real scenes with one scene spawned.
struct InspectorsWorld : testing::ScenesRegistryWorld {
  ClampingBonuses bonuses;
  scenes::BonusesScenesUseCases bonusUseCases{&bonuses};
  MapState state;
  RecordingFigures figures;
  testing::RecordingUI ui;
  // The base class is built first, so its scenes registry already exists when this and the emitter
  // take its pointer.
  InspectorApplicatorService applicator{scenes.get(), &bonusUseCases};
  InspectorEventsEmitter emitter{&ui, nullptr, scenes.get()};
  std::vector<std::unique_ptr<tokens::TokenEntityController>> entities;
  std::string sceneId;

  // Must run before Scene(), which dereferences the lookup of sceneId. The places are made before
  // the scene is spawned.
  void PrepareScene() {
    MakeBureau(2);
    sceneId = scenes->CreateScene("SCENE_01")->Model().Id();
    scenes->SpawnSceneById(sceneId);
  }
  scenes::ISceneController& Scene() { return *scenes->Find(sceneId); }
  float Bonus(const std::string& key) { return bonuses.values[{sceneId, key}]; }

  // The state record goes in before the entity model that is given the state. An id "A" gets the
  // entity "TE_A"; the id is pasted into JSON text, so it can't hold quotes or backslashes. The
  // world keeps the entity and so must outlive the inspector; without views, the shared figures
  // are used.
  std::unique_ptr<InspectorController> Make(const std::string& id, const std::string& type, int32_t level,
                                            IInspectorViewService* views = nullptr) {
    game::models::GameTokenEntityStaticModel definition;
    core::json::ReadText(R"({"id":"TE_)" + id + R"(","type":"inspector","level_up_tokens":[1,1,1]})", definition);
    state.records["TE_" + id] = {"TE_" + id, level, 0};
    entities.push_back(std::make_unique<tokens::TokenEntityController>(std::make_unique<tokens::TokenEntityModel>(
        &state, std::make_shared<tokens::VexmoorTokenEntityStaticModel>(definition))));
    game::models::GameInspectorStaticModel record;
    record.id = id;
    record.type = type;
    record.tokenEntityId = "TE_" + id;
    record.bonusAmount = {0.25f, 0.5f, 0.75f};
    record.visualSuffix = "_01";
    auto wrapper = std::make_unique<InspectorStaticModel>(record, entities.back()->Model().StaticModel());
    return std::make_unique<InspectorController>(std::make_unique<InspectorModel>(*entities.back(), std::move(wrapper)),
                                                 &applicator, &emitter, views ? views : &figures);
  }
};

}  // namespace zentaro::vexmoor::cases::inspectors
