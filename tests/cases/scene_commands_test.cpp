/*
 * Runs the scripted scene commands and the tap routing against scenes spawned in a bureau, with
 * recorders in place of the camera, selection, pointer and menu. A command is a routine started on
 * a host component and stepped frame by frame, so its length can be measured as well as its calls.
 * Taps go straight to the listener, which finds the scene behind the tapped object and opens its
 * menu unless a zone's view is there too.
 */
#include <gtest/gtest.h>

#include "cases/scenes/SceneUseCases.h"
#include "tests/cases/SceneFakes.h"
#include "tests/zones/game/GameZoneFakes.h"

namespace zentaro::vexmoor::cases::scenes {
namespace {

// One object plays all three services and writes to one list, so the order of calls across
// services can be checked too.
struct Recorder : Secondary::ICameraService, Secondary::ISelectService, Secondary::IWorldPointerService {
  void CenterOn(engine::Vector3, float duration) override { calls.push_back("center " + std::to_string(duration)); }
  void LockOnElement(engine::GameObject* element) override {
    calls.push_back("lock on " + (element ? element->Name() : std::string("nothing")));
  }
  void Lock(const std::string& name) override { calls.push_back("lock " + name); }
  void Unlock() override { calls.push_back("unlock"); }
  void ShowWorldPointer(engine::Vector3) override { calls.push_back("pointer"); }
  std::vector<std::string> calls;
};

struct Host : engine::Component {};

struct SceneCommands : ::testing::Test, testing::ScenesRegistryWorld {
  Recorder recorder;
  Host* host = nullptr;
  void SetUp() override {
    MakeBureau(2);
    // SCENE_02 is made and spawned before SCENE_01, so the order of creation differs from the
    // order of the ids.
    for (const char* id : {"SCENE_02", "SCENE_01"}) scenes->SpawnSceneById(scenes->CreateScene(id)->Model().Id());
    host = &engine.Scenes().GetScene("Bureau")->CreateObject("Script").AddComponent<Host>();
  }
  // Frames of 0.1 s until the command's routine ends.
  float Run(txtcommands::TxtCommandBase& command) {
    engine::RoutineHandle handle = host->StartRoutine(command.Process());
    float seconds = 0;
    // The limit of 10 seconds makes a command that does not end fail its test instead of hanging
    // it. Time is counted in whole frames, so a result can be up to one frame longer than the
    // command's own wait.
    while (handle.IsRunning() && seconds < 10) {
      engine.Step(0.1f);
      seconds += 0.1f;
    }
    return seconds;
  }
};

TEST_F(SceneCommands, CameraCenterLocksOnTheFirstSceneForOnePointSixSeconds) {
  SceneCameraCenterTxtCommand command(scenes.get(), &recorder);
  EXPECT_EQ(command.GetSceneLockElement()->Name(), "Scene_apartment");
  const float took = Run(command);
  // The tolerance is one frame of 0.1 plus a little for float rounding.
  EXPECT_NEAR(took, 1.6f, 0.11f);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"center " + std::to_string(1.5f)});
}

TEST_F(SceneCommands, FilterAndPointerTargetTheFirstSceneAndEndAFrameLater) {
  SceneFilterTxtCommand filter(scenes.get(), &recorder);
  ScenePointTxtCommand point(scenes.get(), &recorder);
  // At most one frame, with the same allowance for rounding.
  EXPECT_LE(Run(filter), 0.11f);
  EXPECT_LE(Run(point), 0.11f);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"lock Scene_apartment", "pointer"}));
}

TEST_F(SceneCommands, TheCommandsAreMadeAnewUnderTheirIds) {
  container.Bind<Secondary::ICameraService>().FromInstance(&recorder);
  container.Bind<IScenesSystem>().FromInstance(scenes.get());
  // The camera and the scenes are bound first, so the commands the factories create can be given
  // them.
  container.Install<ScenesUseCasesInstaller>();
  auto* factory = container.Resolve<engine::Factory<txtcommands::TxtCommandBase>>("SCENE_CAMERA_CENTER");
  ASSERT_NE(factory, nullptr);
  auto a = factory->Create();
  auto b = factory->Create();
  EXPECT_NE(a.get(), b.get());
  EXPECT_NE(dynamic_cast<SceneCameraCenterTxtCommand*>(a.get()), nullptr);
  EXPECT_NE(container.Resolve<engine::Factory<txtcommands::TxtCommandBase>>("SCENE_POINT"), nullptr);
}

struct MenuRecorder : Secondary::IInfoSceneMenuController {
  void Show(const std::string& sceneId) override { shown.push_back(sceneId); }
  std::vector<std::string> shown;
};

// A zone's view on the same object as a scene's: the zone wins.
struct ZoneViewStub : engine::Component, zones::testing::FakeGameZoneView {
  ZoneViewStub() : FakeGameZoneView("LAB_DNA", "lab") {}
};

TEST_F(SceneCommands, ATapOnASceneOpensItsMenuAndOneOnAZoneNeverDoes) {
  MenuRecorder menu;
  SelectSceneUseCases select(&menu);
  VexmoorSelectServiceEventsListener listener(nullptr, nullptr, scenes.get(), &select);
  // Looks for a scene with a view, since the tap needs an object to land on.
  ISceneController* first = scenes->FindFirst([](const ISceneController& c) { return c.View() != nullptr; });
  ASSERT_NE(first, nullptr);
  engine::GameObject& tapped = first->View()->ViewObject();
  listener.OnSceneObjectSelected(tapped);
  EXPECT_EQ(menu.shown, std::vector<std::string>{first->Model().Id()});

  // A view whose scene has left the registry is ignored.
  engine::GameObject& stray = engine.Scenes().GetScene("Bureau")->CreateObject("Stray");
  auto& strayView = stray.AddComponent<SceneView>();
  // The view has an id but no scene in the registry answers to it. The plain object after it has
  // no view at all, and neither opens a menu.
  strayView.SetId("gone");
  listener.OnSceneObjectSelected(stray);
  engine::GameObject& plain = engine.Scenes().GetScene("Bureau")->CreateObject("Plain");
  listener.OnSceneObjectSelected(plain);
  EXPECT_EQ(menu.shown.size(), 1u);

  // This is the same object that opened the menu above, so the zone view added to it is the only
  // thing that can stop the second tap.
  tapped.AddComponent<ZoneViewStub>();
  listener.OnSceneObjectSelected(tapped);
  EXPECT_EQ(menu.shown.size(), 1u) << "a zone's view is routed to the zones, never to the scene menu";
}

}  // namespace
}  // namespace zentaro::vexmoor::cases::scenes
