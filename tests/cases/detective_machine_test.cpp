// The detective on the people runtime with the shipped behaviour graph: the events that drive
// it, and the faults that send it back to idle instead of leaving it stuck.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cases/CasesInstallers.h"
#include "cases/detectives/DetectivePeople.h"
#include "cases/detectives/DetectiveServices.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/data/static/GameStaticModel.h"
#include "people/fsm/Fsm.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderState.h"
#include "tests/people/PeopleFixture.h"

namespace zentaro::vexmoor::cases::detectives {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string here, not an error, so the first sign of it comes from the caller.
std::string ReadBundle() {
  std::ifstream in(people_testing::kData / "gamedata" / "gamedata.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Builds the whole people and detectives stack in its constructor, in dependency order: types and
// actions are registered, the static data is filled and bound, the two installers run, and only
// then are the systems resolved and one detective created.
struct DetectiveMachine : people_testing::EngineFixture {
  DetectiveMachine() {
    people::RegisterPeopleComponents(engine.Components());
    people::RegisterPeopleActions();
    engine::RegisterRenderComponents(engine.Components());
    RegisterCasesInstallers();
    game::models::RegisterModelTypes();
    core::data::GameDataDocument document{&statics};
    // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor does
    // not allow that.
    EXPECT_TRUE(statics.Set(core::json::Ref(document), ReadBundle()));
    container.Bind<game::models::IVexmoorGameStaticModel>().FromInstance(&statics);
    auto& object = scene.CreateObject("People");
    auto& installer = object.AddComponent<people::VexmoorPeopleModuleInstaller>();
    installer.poolsSettings.poolsSetup.push_back({people::eVexmoorPeopleType::DETECTIVE, "People/Views/DETECTIVE", 1});
    installer.InstallBindings(container);
    container.Install<DetectivesModuleInstaller>();
    // The people system is initialised before the detectives system, whose detective is a person
    // made through it.
    container.Resolve<zentaro::people::IPeopleSystem>()->Initialize();
    system = container.Resolve<IDetectivesSystem>();
    system->Initialize();
    // A failed cast leaves null, which is why each test begins with an ASSERT on this pointer.
    detective = dynamic_cast<DetectiveController*>(system->CreateDetective());
  }
  // The graph loads and its first events land over a few frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.1f);
  }
  std::string State() const {
    auto* person = detective ? dynamic_cast<DetectivePeopleController*>(detective->GamePerson()) : nullptr;
    auto* wrapper = person ? dynamic_cast<zentaro::fsm::AsyncLoadedFsm*>(person->Fsm()) : nullptr;
    engine::fsm::Machine* machine = wrapper ? wrapper->RuntimeMachine() : nullptr;
    return machine ? machine->CurrentState() : std::string("<none>");
  }

  engine::Scene& scene = SceneNamed("Game");
  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  // Built from json and prefs, so it must stay declared after them. The container comes later
  // still and is therefore destroyed before the model it points to.
  game::models::VexmoorGameStaticModel statics{json, prefs, nullptr};
  engine::DiContainer container;
  IDetectivesSystem* system = nullptr;
  DetectiveController* detective = nullptr;
};

TEST_F(DetectiveMachine, TheDetectiveIsAPersonOfTheRegistryThatFindsItsController) {
  ASSERT_NE(detective, nullptr);
  auto* person = dynamic_cast<DetectivePeopleController*>(detective->GamePerson());
  ASSERT_NE(person, nullptr);
  EXPECT_EQ(DetectiveOf(person), detective);
  detective->AssignOffice("OFFICE");
  detective->SpawnInWorld();
  Frames(2);
  EXPECT_EQ(State(), "Waiting");
  // The office was assigned before the spawn, yet the machine has it as its ZoneId.
  EXPECT_EQ(person->PeopleController::Fsm()->GetString("ZoneId"), "OFFICE");
  // A new speed reaches the view it walks with.
  person->ApplyNewSpeed(5.5f);
  ASSERT_NE(person->BaseView(), nullptr);
  EXPECT_FLOAT_EQ(person->BaseView()->Speed(), 5.5f);
}

TEST_F(DetectiveMachine, EveryFaultIsLoggedAndEndsInIdleNeverStuckInAPhase) {
  ASSERT_NE(detective, nullptr);
  detective->AssignOffice("OFFICE");
  detective->SpawnInWorld();
  Frames(2);
  struct Case {
    const char* event;
    const char* logged;
  };
  // No zones, no scenes, no clues: each phase has nothing to work with.
  const Case cases[] = {
      {"GO_IDLE", "DetectiveIdleAction couldnt find office with id OFFICE"},
      {"SCENE_PROCESSED", "has no clue to take to a lab"},
      {"DELIVER_CLUES", "DetectiveIdleAction couldnt find office with id OFFICE"},
      {"ASSIGNED_SCENE", "DetectiveIdleAction couldnt find office with id OFFICE"},
  };
  // One detective goes through all the rows, so each event after the first is sent from the Idle
  // that the row before ended in. Clearing the log matters because three rows expect the same
  // message, and an old one would satisfy them.
  for (const Case& c : cases) {
    log.Clear();
    detective->Fsm()->SendEvent(c.event);
    Frames(2);
    EXPECT_TRUE(log.Contains(c.logged)) << c.event;
    EXPECT_EQ(State(), "Idle") << c.event;
  }
}

}  // namespace
}  // namespace zentaro::vexmoor::cases::detectives
