/*
 * Offers scenes at two depths. The small world wires a single scene controller by hand to fakes
 * the test can adjust; the larger one reuses those same fakes through a dependency container and
 * builds a whole registry with timed jobs and places in an engine scene. Both share one random
 * script, so the draws of every scene come from the same queue in call order. The registry starts
 * without places, and a test that needs them makes the bureau first.
 */
#pragma once
// A scenes registry over a fake static model, with scripted random numbers and settings.
#include <map>
#include <memory>
#include <string>

#include "cases/CasesInstallers.h"
#include "cases/scenes/SceneServices.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderState.h"
#include "platform/scene/SceneManager.h"
#include "tests/cases/CaseFakes.h"

namespace zentaro::vexmoor::cases::testing {

struct SceneStatics : game::models::IVexmoorGameStaticModel {
  std::map<std::string, game::models::VexmoorGameSceneStaticModel> scenes;
  // Add("SCENE_01", "alley") stores the icon "icon_alley" and the last field "SCENE_SCENE_01",
  // since the prefix goes in front of the full id. Adding an id again replaces its record.
  void Add(const std::string& id, const std::string& suffix) { scenes[id] = {id, suffix, "icon_" + suffix, "SCENE_" + id}; }

  game::models::VexmoorGameCityStaticModel* GetCity(const std::string&) const override { return nullptr; }
  game::models::VexmoorGameCaseStaticModel* GetCase(const std::string&) const override { return nullptr; }
  game::models::VexmoorGameZoneStaticModel* GetZone(const std::string&) const override { return nullptr; }
  game::models::VexmoorGamePeopleStaticModel* GetPeople(const std::string&) const override { return nullptr; }
  // The interface hands out a mutable pointer from a const method, hence the cast. It points into
  // the map, so a change through it is seen by later lookups; adding other scenes doesn't move it.
  game::models::VexmoorGameSceneStaticModel* GetScene(const std::string& id) const override {
    auto it = scenes.find(id);
    return it == scenes.end() ? nullptr : const_cast<game::models::VexmoorGameSceneStaticModel*>(&it->second);
  }
  game::models::VexmoorGameImprovementTierStaticModel* GetImprovementTier(const std::string&) const override { return nullptr; }
  game::models::VexmoorGameImprovementStaticModel* GetImprovement(const std::string&) const override { return nullptr; }
  game::models::GameVipStaticModel* GetVip(const std::string&) const override { return nullptr; }
  game::models::GameTokenEntityStaticModel* GetTokenEntity(const std::string&) const override { return nullptr; }
  game::models::GameProgressTimeReductionTierStaticModel* GetProgressTimeReductionTier(const std::string&) const override {
    return nullptr;
  }
  game::models::GameItemStaticModel* GetVexmoorItem(const std::string&) const override { return nullptr; }
  game::models::GamePlayerLevelStaticModel* GetPlayerLevel(const std::string&) const override { return nullptr; }
  game::models::GameInspectorStaticModel* GetInspector(const std::string&) const override { return nullptr; }
  game::models::GameManagerStaticModel* GetManager(const std::string&) const override { return nullptr; }
  game::models::GameSaleInfoStaticModel* GetSaleInfo(const std::string&) const override { return nullptr; }
  game::models::GameVexmoorSpinStaticModel* GetSpinStaticModel(const std::string&) const override { return nullptr; }
  game::models::VexmoorConfigurationStaticModel* GetVexmoorConfiguration() const override { return nullptr; }
  game::models::GameProgressTimeReductionTierStaticModel* GetProgressTimeReductionTierFor(int32_t) const override {
    return nullptr;
  }
};

struct FixedSceneSettings : scenes::ISceneSettingsProvider {
  // A type missing from weights weighs 0, so a test can add or remove clue types by editing the
  // map.
  int32_t GetClueWeight(const std::string& type) override {
    auto it = weights.find(type);
    return it == weights.end() ? 0 : it->second;
  }
  int32_t GetMaxDetectivesAssignedToScene() override { return maxDetectives; }
  std::map<std::string, int32_t> weights{{"dna", 3}, {"fingerprint", 1}, {"trace", 1}};
  int32_t maxDetectives = 2;
};

struct FixedDuration : scenes::ISceneJobDurationService {
  // The same for any scene, and read anew on each call, so a test may change seconds between jobs.
  float GetJobDuration(const scenes::ISceneController&) override { return seconds; }
  float seconds = 20;
};

struct RecordingEmitter : scenes::ISceneEventsEmitter {
  // Notes how many clues were revealed but not which: two clues on "scene_1" give "revealed
  // scene_1 x2".
  void OnClueRevealedOnScene(scenes::ISceneController& scene, const std::vector<std::string>& clues) override {
    calls.push_back("revealed " + scene.Model().Id() + " x" + std::to_string(clues.size()));
  }
  void OnRemovedClue(scenes::ISceneController& scene, const std::string& type, int remaining) override {
    calls.push_back("removed " + scene.Model().Id() + " " + type + " " + std::to_string(remaining));
  }
  std::vector<std::string> calls;
};

// Every collaborator of a scene, given by hand.
struct SceneWorld {
  ScriptedRandom random;
  MapBonuses bonuses;
  CountingIds ids;
  SceneStatics statics;
  FixedSceneSettings settings;
  FixedDuration duration;
  RecordingEmitter emitter;
  // Members are initialised in the order they are declared, so this and cluesService must stay
  // below the members whose addresses they take. For the same reason a copied world would still
  // refer to the first one's members.
  scenes::BonusesScenesUseCases bonusUseCases{&bonuses};
  scenes::SceneCluesService cluesService{&bonusUseCases, nullptr, &random};

  SceneWorld() {
    statics.Add("SCENE_01", "alley");
    statics.Add("SCENE_02", "apartment");
  }

  // The id names the scene, but its template is SCENE_01 whatever the id. Dependencies go in
  // before Initialize, and the null ones are collaborators these tests go without. The caller owns
  // the scene, which is given pointers into this world, so the world has to outlive it.
  std::unique_ptr<scenes::SceneController> Make(const std::string& id = "scene_1") {
    auto model = std::make_unique<scenes::SceneModel>(id, std::make_unique<scenes::SceneStaticModel>(*statics.GetScene("SCENE_01")),
                                                      random);
    auto scene = std::make_unique<scenes::SceneController>(std::move(model));
    scene->InjectDependencies(&settings, nullptr, &duration, &emitter, nullptr, &cluesService, &random);
    scene->Initialize();
    return scene;
  }
};

struct FixedPositions : scenes::IScenePositionsService {
  scenes::IScenePositions* GetScenePositions() override { return positions; }
  // Stays null until MakeBureau sets it, so a registry asked for places before that finds none.
  scenes::IScenePositions* positions = nullptr;
};

// A registry made through the container, over the shipped scene views and a timed-jobs
// system, with a bureau of scene positions built by MakeBureau.
struct ScenesRegistryWorld {
  engine::Engine engine;
  engine::DiContainer container;
  SceneWorld w;
  timedjobs::TimedJobModelDefaultFactory jobModels;
  timedjobs::TimedJobControllerDefaultFactory jobControllers;
  timedjobs::TimedJobsSystem jobs{jobModels, jobControllers};
  FixedPositions positionsService;
  std::unique_ptr<scenes::SceneControllerFactory> factory;
  // Built from the factory above and declared after it, so it is destroyed first, while the
  // factory, jobs, container and engine still exist.
  std::unique_ptr<scenes::ScenesSystem> scenes;
  scenes::ScenePositions* positions = nullptr;

  ScenesRegistryWorld() {
    // Component types are registered before anything creates scene objects that carry them.
    engine::RegisterRenderComponents(engine.Components());
    RegisterCasesComponents(engine.Components());
    // FromInstance binds the very objects held in w, so changing w.settings or the random script
    // in a test reaches scenes that the container wires.
    container.Bind<scenes::ISceneSettingsProvider>().FromInstance(&w.settings);
    container.Bind<scenes::ISceneJobDurationService>().FromInstance(&w.duration);
    container.Bind<scenes::ISceneEventsEmitter>().FromInstance(&w.emitter);
    container.Bind<scenes::ISceneCluesService>().FromInstance(&w.cluesService);
    container.Bind<engine::IRandom>().FromInstance(&w.random);
    container.Bind<timedjobs::ITimedJobsSystem>().FromInstance(&jobs);
    // Bound by type and not to an instance: the container makes this factory itself, so the test
    // has no handle on it.
    container.Bind<scenes::ISceneInfoViewModelFactory>().To<scenes::SceneInfoViewModelFactory>();
    factory = std::make_unique<scenes::SceneControllerFactory>(&w.statics, &container, &w.ids);
    scenes = std::make_unique<scenes::ScenesSystem>(*factory, &positionsService);
    scenes->Initialize();
  }

  // MakeBureau(2) gives children "Place_0" and "Place_1" under one root. The order counts: the
  // component gets its places, then the service gets the component, and last the registry is told
  // to look again, as its Initialize ran while the service still answered null.
  void MakeBureau(int places) {
    engine::GameObject& root = engine.Scenes().CreateScene("Bureau").CreateObject("ScenePositions");
    positions = &root.AddComponent<scenes::ScenePositions>();
    // Weak references, because the engine's scene owns the places.
    std::vector<engine::WeakRef<engine::GameObject>> list;
    for (int i = 0; i < places; ++i) list.emplace_back(&root.CreateChild("Place_" + std::to_string(i)));
    positions->SetPositions(list);
    positionsService.positions = positions;
    scenes->UpdatePositions();
  }
};

}  // namespace zentaro::vexmoor::cases::testing
