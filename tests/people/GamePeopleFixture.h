/*
 * Builds the people module as the game does, from the shipped data file and installer settings,
 * with statistics kept in a map. The base fixture prepares everything up to the installer, and
 * Install then creates the bindings and starts the people system. The walking fixture adds a
 * waypoint graph and one spawned detective before the test body runs. Its Frames call then drives
 * engine, tweens and walk job in a fixed order, while a listener records what the navigation
 * reports.
 */
#pragma once
// The game's people over the module's installers and the shipped data, and the same with a
// path finder on a line of waypoints and the frame steps of the walk.
#include "people/game/GamePeople.h"

#include <fstream>
#include <sstream>

#include "game/models/VexmoorGameStaticModel.h"
#include "game/world/effects/RenderEffects.h"
#include "kernel/data/static/GameStaticModel.h"
#include "people/game/PeopleCommands.h"
#include "people/runtime/People.h"
#include "platform/navigation/PathFinderComponent.h"
#include "platform/tween/Tween.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderState.h"
#include "tests/people/PeopleFixture.h"

namespace zentaro::vexmoor::people::fixtures {

using people_testing::EngineFixture;

class MapStatistics final : public Secondary::IPeopleStatistics {
 public:
  // Reading an unknown name returns 0 and also adds it to the map, so the size of values grows
  // with reads as well as writes.
  int GetInt(const std::string& name) override { return values[name]; }
  void SetInt(const std::string& name, int value) override { values[name] = value; }
  std::map<std::string, int> values;
};

// A file that cannot be opened gives an empty string and no error here; the check on Set in the
// constructor is the first to look at the text.
inline std::string ReadBundle() {
  std::ifstream in(people_testing::kData / "gamedata" / "gamedata.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The constructor stops short of Install, so a test can still change the installer's settings,
// which must be complete before the bindings are made.
struct GamePeopleTest : EngineFixture {
  GamePeopleTest() {
    RegisterPeopleComponents(engine.Components());
    engine::RegisterRenderComponents(engine.Components());
    game::RegisterRenderEffectsComponents(engine.Components());
    game::models::RegisterModelTypes();
    core::data::GameDataDocument document{&statics};
    // An EXPECT, since the fatal ASSERT macros cannot be used in a constructor; a test body would
    // still run after a failure here.
    EXPECT_TRUE(statics.Set(core::json::Ref(document), ReadBundle()));
    container.Bind<game::models::IVexmoorGameStaticModel>().FromInstance(&statics);
    container.Bind<Secondary::IPeopleStatistics>().FromInstance(&statistics);
    auto& object = scene.CreateObject("People");
    installer = &object.AddComponent<VexmoorPeopleModuleInstaller>();
    // DETECTIVE, for example, gets the view path People/Views/DETECTIVE and the visual prefix
    // detective. A type used by a test needs an entry in both lists.
    for (auto [type, prefix] : {std::pair{"DETECTIVE", "detective"}, std::pair{"WORKER_DNA", "worker_dna"}}) {
      eVexmoorPeopleType parsed = MoraqPeopleUtils::ToPeopleType(type);
      installer->poolsSettings.poolsSetup.push_back({parsed, std::string("People/Views/") + type, 1});
      installer->visualSettings.visualSettings.push_back({parsed, "People/Visuals", prefix, 3});
    }
  }
  void Install() {
    installer->InstallBindings(container);
    people = container.Resolve<IPeopleSystem>();
    ASSERT_NE(people, nullptr);
    people->Initialize();
  }

  engine::Scene& scene = SceneNamed("Game");
  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  // Takes json and prefs by name, so it has to be declared after them. The container comes later
  // still and is destroyed before the objects bound into it by address.
  game::models::VexmoorGameStaticModel statics{json, prefs, nullptr};
  MapStatistics statistics;
  engine::DiContainer container;
  VexmoorPeopleModuleInstaller* installer = nullptr;
  IPeopleSystem* people = nullptr;
};

// ---- movement of a game person ----

class NavigationLog final : public zentaro::people::Secondary::IPeopleNavigationEventsListener {
 public:
  // Events of all four kinds go into one list, so a test can check their order; the person and the
  // node position are dropped.
  void OnTargetPointReached(PeopleController&) override { events.push_back("reached"); }
  void OnPathNodeReached(PeopleController&, engine::Vector3) override { events.push_back("node"); }
  void OnLookDirectionReached(PeopleController&) override { events.push_back("look"); }
  void OnNavigationError(const std::string& message) override { events.push_back("error " + message); }
  std::vector<std::string> events;
};

// The order in SetUp matters: the graph is in place before Install, and the person is spawned
// before the listener is added, so events from the spawn itself are not recorded.
struct WalkingPeopleTest : GamePeopleTest {
  void SetUp() override {
    auto& finderObject = scene.CreateObject("PathFinder");
    finder = &finderObject.AddComponent<engine::navigation::PathFinderComponent>();
    // A line of nodes one unit apart, so every whole point is on the graph.
    engine::navigation::WaypointGraph graph;
    // Gives nodes n0 to n10 at x = 0 to 10, joined by ten edges. An edge is added only once both
    // its nodes exist.
    for (int i = 0; i <= 10; ++i) {
      graph.AddNode("n" + std::to_string(i), {static_cast<float>(i), 0, 0});
      if (i > 0) graph.AddEdge("n" + std::to_string(i - 1), "n" + std::to_string(i));
    }
    finder->Finder().SetGraph(std::move(graph));
    Install();
    walk = container.Resolve<walk::UnitWalkSystem>();
    walk->Initialize(0.0f);
    person = container.Resolve<IPeopleGeneratorSystem>()->CreatePeople("DETECTIVE");
    person->SpawnInWorld();
    person->Navigation()->AddExternalEventsListener(&events);
  }
  // Each pass ends the job started by the pass before, hands out its events and starts the next
  // one. The last job is thus still open when Frames returns, and its events come with the next
  // call. Frames(10) advances the time by one second.
  void Frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) {
      engine.Step(dt);
      engine::tween::TweenManager::Default().Update(dt);
      walk->EndJob();
      walk->ProcessEvents();
      walk->StartJob(dt);
    }
  }

  engine::navigation::PathFinderComponent* finder = nullptr;
  walk::UnitWalkSystem* walk = nullptr;
  VexmoorPeopleController* person = nullptr;
  NavigationLog events;
};

}  // namespace zentaro::vexmoor::people::fixtures
