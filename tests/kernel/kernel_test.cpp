/*
 * Runs the kernel through scene changes, with scene files on disk and frames stepped by hand. The
 * fixture writes scenes as JSON into a temporary directory and registers the component types they
 * name. Boot then loads the kernel scene, and Frames moves routines and tasks on. Tests judge the
 * outcome by the kernel's flags, by which scenes are loaded, by the captured log and by the static
 * counters of HoldTask. Frame counts are part of the expectations: a check made before the first
 * frame sees a kernel whose context hasn't started.
 */
#include "kernel/scenes/Kernel.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "kernel/KernelComponents.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/Messages.h"
#include "platform/di/SceneContexts.h"
#include "platform/engine/Engine.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "tests/support/TempDir.h"

namespace zentaro::core {
namespace {

using nlohmann::json;

// Completes only when released; counts its starts.
class HoldTask : public Task {
 public:
  // Static because the scene loader creates the tasks from JSON, so a test has no pointer of its
  // own to them.
  static inline int started = 0;
  // Not owned. Use it only while the scene that holds the task is loaded, and copy it before
  // another HoldTask starts and replaces it.
  static inline HoldTask* last = nullptr;

 protected:
  // Doesn't call Complete(), so whatever waits for this task goes on waiting until the test calls
  // it through last.
  void DoStart() override {
    ++started;
    last = this;
  }
};

// Its reset fails, as a broken task's might.
class ThrowOnStopTask : public Task {
 protected:
  void DoStop() override { throw std::runtime_error("reset failed"); }
};

// The id has to match the "id" key of an object in the same scene file: Ref("enter") gives
// {"$ref": "enter"}.
json Ref(const std::string& id) { return {{"$ref", id}}; }

// A scene with a controller whose enter and exit managers hold the given task types.
json SceneWithController(const std::string& name, const std::string& enterTask, const std::string& exitTask) {
  // The manager names itself as its task container, so its tasks are its own children.
  // manager("enter", "HoldTask") gives an object "enter" with a child "enterTask" that holds a
  // HoldTask.
  auto manager = [](const std::string& id, const std::string& task) {
    // References go by id while FindObject goes by name, so both get the same text. The explicit
    // json is needed because a lambda can't deduce its return type from a bare braced list.
    return json{{"id", id},
                {"name", id},
                {"components", {{{"type", "TaskManager"}, {"fields", {{"taskContainer", Ref(id)}}}}}},
                {"children", {{{"name", id + "Task"}, {"components", {{{"type", task}, {"fields", {{"isBoot", true}}}}}}}}}};
  };
  // The object's name must equal the sceneControllerName in KernelScene's settings, as "Main"
  // gives "MainController". Mind the brace depth: nlohmann turns a list of string-led pairs into
  // an object, and the extra level around it makes the array of objects.
  return {{"objects",
           {{{"name", name + "Controller"},
             {"components",
              {{{"type", "SceneController"}, {"fields", {{"enterTasks", Ref("enter")}, {"exitTasks", Ref("exit")}}}}}}},
            manager("enter", enterTask), manager("exit", exitTask)}}};
}

class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    // The statics outlive a test; a count left by an earlier one would break checks such as
    // started being 1.
    HoldTask::started = 0;
    HoldTask::last = nullptr;
    // Scene files name components by string, so the types have to be registered before a scene is
    // loaded.
    RegisterKernelComponents(engine.Components());
    RegisterTask<HoldTask>(engine.Components(), "HoldTask");
    RegisterTask<ThrowOnStopTask>(engine.Components(), "ThrowOnStopTask");
    engine.Scenes().SetScenesRoot(temp.Path());
    project.Run();
    Write("Main", SceneWithController("Main", "Task", "Task"));
    // Other enters with a HoldTask, so a change into it stays in its enter step until a test
    // completes the task. Extra, below, has neither controller nor tasks.
    Write("Other", SceneWithController("Other", "HoldTask", "Task"));
    Write("Extra", {{"objects", {{{"name", "ExtraThing"}}}}});
  }
  // The console switch is static too, so it has to be turned back on for tests that run after this
  // fixture.
  void TearDown() override { engine::Log::SetConsoleEnabled(true); }

  // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, not
  // the calling test. Writing a name again replaces the scene, as long as it happens before the
  // load.
  void Write(const std::string& name, const json& scene) {
    ASSERT_TRUE(engine::AtomicWriteFile(temp / (name + ".json"), scene.dump()));
  }
  // The kernel scene: installers, the kernel and a start-up manager with one boot task.
  json KernelScene(const std::string& bootTask = "TaskEnterInitialScene", const std::string& activeName = "Kernel") {
    // Ids equal list positions here, which the index look-ups rely on. Another activeName changes
    // only this entry, not the scene that is loaded, so the kernel then can't find its own scene
    // in the list.
    json scenes = {{{"sceneName", activeName}, {"id", 0}, {"sceneControllerName", "KernelController"}, {"loadType", "ADDITIVE_SYNC"}},
                   {{"sceneName", "Main"}, {"id", 1}, {"sceneControllerName", "MainController"}, {"loadType", "ASYNC"}},
                   {{"sceneName", "Other"}, {"id", 2}, {"sceneControllerName", "OtherController"}, {"loadType", "SYNC"}},
                   {{"sceneName", "Extra"}, {"id", 3}, {"sceneControllerName", ""}, {"loadType", "ADDITIVE_SYNC"}}};
    // persistent keeps this scene loaded when Main or Other replaces the rest. initialSceneId 1 is
    // Main. The order of objects and components matters: the malformed settings test reaches
    // DIKernelInstaller as component 2 of object 0.
    return {{"persistent", true},
            {"objects",
             {{{"id", "kernel"},
               {"name", "Kernel"},
               {"components",
                {{{"type", "DIMessageBusInstaller"}},
                 {{"type", "DITaskManagerInstaller"}, {"fields", {{"settings", {{"checkCompletedTaskInterval", 0.016}}}}}},
                 {{"type", "DIKernelInstaller"},
                  {"fields", {{"kernel", Ref("kernel")}, {"settings", {{"initialSceneId", 1}, {"scenes", scenes}}}}}},
                 {{"type", "Kernel"}, {"fields", {{"tasks", Ref("startup")}}}}}}},
              {{"name", "KernelController"}, {"components", {{{"type", "SceneController"}}}}},
              {{"id", "startup"},
               {"name", "StartupTasks"},
               {"components", {{{"type", "TaskManager"}, {"fields", {{"taskContainer", Ref("startup")}}}}}},
               {"children", {{{"name", "Boot"}, {"components", {{{"type", bootTask}, {"fields", {{"isBoot", true}}}}}}}}}}}}};
  }
  // A default json is null and stands for the plain kernel scene. No frame is stepped here, so the
  // start-up tasks haven't begun on return. The result is null if the scene has no object named
  // Kernel or that object has no Kernel component.
  Kernel* Boot(const json& scene = json()) {
    Write("Kernel", scene.is_null() ? KernelScene() : scene);
    EXPECT_TRUE(engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
    engine::GameObject* object = engine.Scenes().FindObject("Kernel");
    return object ? object->GetComponent<Kernel>() : nullptr;
  }
  // A frame lasts about 0.0167 s, just over the 0.016 of checkCompletedTaskInterval, so each frame
  // spans a whole interval.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
  }
  bool Loaded(const char* name) { return engine.Scenes().IsLoaded(name); }

  // Members are built from top to bottom and destroyed in reverse. The contexts therefore go
  // before the project and the engine they were given, and the engine before its clock and the
  // scene directory.
  vexmoor_testing::TempDir temp;
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Engine engine{engine::EngineOptions{clock}};
  engine::Context project{"Project"};
  engine::SceneContexts contexts{engine.Scenes(), project};
  // The tests don't clear it, so a check that a text is absent speaks for the whole test up to
  // that point.
  engine::LogCapture log;
};

TEST_F(KernelTest, BootsThroughItsTasksEntersTheInitialSceneAndThenItsEnterTasks) {
  Kernel* kernel = Boot();
  ASSERT_NE(kernel, nullptr);
  // The bus is resolved and subscribed to before the first frame, so no end event can be missed.
  auto* bus = contexts.ContextOf(kernel->GetGameObject().GetScene()).Container().Resolve<IMessageBus>();
  ASSERT_NE(bus, nullptr);
  int ends = 0;
  // Both expected events name Main, even the start-up manager's, whose only boot task is the one
  // that enters Main.
  bus->Subscribe<LoadingEndEvent>(this, [&](const LoadingEndEvent& e) {
    ++ends;
    EXPECT_EQ(e.scene, "Main");
  });
  EXPECT_FALSE(log.Contains("#Kernel# Kernel initialized")) << "the context starts in the next frame";
  Frames(1);
  EXPECT_EQ(engine.GetTime().TargetFrameRate(), 60);
  EXPECT_TRUE(log.Contains("#Kernel# Kernel initialized. Start tasks can now be started."));
  EXPECT_TRUE(log.Contains("#Kernel# Starting kernel initial tasks."));
  EXPECT_FALSE(log.Contains("isn't defined in KernelSettings"));
  Frames(10);
  EXPECT_TRUE(Loaded("Main"));
  EXPECT_TRUE(Loaded("Kernel")) << "the kernel's scene is persistent";
  EXPECT_EQ(kernel->currentScene()->sceneName, "Main");
  EXPECT_EQ(kernel->previousScene()->sceneName, "Kernel");
  EXPECT_FALSE(kernel->changingMainScene());
  EXPECT_EQ(ends, 2) << "the start-up manager's and Main's enter manager's, both on the kernel's bus";
  // Other.json also has an object named "enter", but only Main is loaded here, so the look-up by
  // name is unambiguous.
  auto* enter = engine.Scenes().FindObject("enter")->GetComponent<TaskManager>();
  EXPECT_TRUE(enter->bootCompleted()) << "the start-up routine entered the initial scene after the boot";
  EXPECT_FALSE(log.Contains("Unable to enter"));
}

TEST_F(KernelTest, AnActiveSceneThatIsNotListedIsReportedAndTheTasksStillStart) {
  // The loaded scene is still called Kernel while the settings list NotTheKernel. The boot task is
  // a plain Task that enters no scene, so there is still no current scene when the boot ends.
  Kernel* kernel = Boot(KernelScene("Task", "NotTheKernel"));
  Frames(1);
  EXPECT_EQ(kernel->currentScene(), nullptr);
  EXPECT_TRUE(log.Contains("The initial scene isn't defined in KernelSettings. Add it to fix the error."));
  EXPECT_TRUE(log.Contains("#Kernel# Starting kernel initial tasks."));
  Frames(3);
  EXPECT_TRUE(kernel->tasks->bootCompleted());
  EXPECT_TRUE(log.Contains("Unable to enter current scene from kernel: there is no current scene"));
}

TEST_F(KernelTest, SceneChangeRefusalsAndLookUps) {
  Kernel* kernel = Boot(KernelScene("Task"));
  // Enough frames for the start-up to finish, so that the changes below come from the test alone.
  Frames(3);
  kernel->EnterScene(42);
  EXPECT_TRUE(log.Contains("The scene doesn't exist, id: 42"));
  // An unknown id gives index 0, which is also the index of the Kernel entry, so the index alone
  // doesn't tell whether the id exists.
  EXPECT_EQ(kernel->Settings()->GetSceneIndexById(42), 0);
  EXPECT_EQ(kernel->Settings()->GetSceneIndexById(2), 2);
  kernel->EnterScene(1);  // Main loads over a few frames
  EXPECT_TRUE(kernel->enterMainSceneLocked());
  kernel->EnterScene(2);
  EXPECT_TRUE(log.Contains("EnterScene ignored, already changing scene"));
  // A null scene is tolerated, and the running change into Main still comes to its end.
  kernel->EnterScene(nullptr);
  Frames(5);
  EXPECT_EQ(kernel->currentScene()->sceneName, "Main");
  EXPECT_FALSE(Loaded("Other"));
}

TEST_F(KernelTest, AdditiveSceneWithoutControllerLoadsBesideWithoutTouchingTheChange) {
  Kernel* kernel = Boot(KernelScene("Task"));
  Frames(3);
  kernel->EnterScene(1);
  ASSERT_TRUE(kernel->changingMainScene());
  // Extra has an empty sceneControllerName, so the running change doesn't cause a refusal as it
  // does for Other. ADDITIVE_SYNC has it loaded before the call returns.
  kernel->EnterScene(3);
  EXPECT_TRUE(Loaded("Extra"));
  EXPECT_FALSE(log.Contains("EnterScene ignored"));
  EXPECT_EQ(kernel->currentScene()->sceneName, "Main");
  EXPECT_TRUE(kernel->changingMainScene());
  Frames(5);
  EXPECT_TRUE(Loaded("Main"));
  EXPECT_FALSE(Loaded("Extra")) << "Main's replacing load ended after Extra's";
}

TEST_F(KernelTest, ChangeIntoTheInitialSceneExitsTheOldOneButDoesNotEnterTheNewOne) {
  Kernel* kernel = Boot(KernelScene("Task"));
  Frames(3);
  kernel->EnterScene(2);  // Other: SYNC, enter tasks hold
  // No frame is needed: KernelController has no exit tasks and Other loads synchronously, so its
  // enter task has started by the time EnterScene returns.
  EXPECT_TRUE(Loaded("Other"));
  EXPECT_EQ(HoldTask::started, 1);
  // The two flags cover different spans. The lock lasts through the exit tasks and the load and
  // refuses other main scene changes; changingMainScene stays true until the enter tasks are done
  // as well.
  EXPECT_FALSE(kernel->enterMainSceneLocked()) << "the lock ends before the enter step";
  EXPECT_TRUE(kernel->changingMainScene());
  HoldTask::last->Complete();
  Frames(3);
  ASSERT_FALSE(kernel->changingMainScene());

  // Fetched before the change, since OtherController goes away with its scene, and read only
  // before the next frame.
  auto* exit = engine.Scenes().FindObject("OtherController")->GetComponent<SceneController>()->exitTasks.Get();
  kernel->EnterScene(1);
  EXPECT_FALSE(exit->bootCompleted()) << "Other's exit tasks run first";
  Frames(6);
  EXPECT_FALSE(Loaded("Other"));
  ASSERT_TRUE(Loaded("Main"));
  // Main is the scene of initialSceneId. In the boot test the start-up routine runs its enter
  // tasks; here that routine is long over, and EnterScene leaves them alone.
  auto* enter = engine.Scenes().FindObject("MainController")->GetComponent<SceneController>()->enterTasks.Get();
  EXPECT_TRUE(enter->Tasks().empty()) << "the initial scene's enter tasks never started";
  EXPECT_FALSE(kernel->changingMainScene());
}

TEST_F(KernelTest, ChangeIntoALoadedSceneSkipsTheLoadAndASecondChangeDuringEnterTasksWins) {
  Kernel* kernel = Boot(KernelScene("Task"));
  Frames(3);
  kernel->EnterScene(2);
  ASSERT_EQ(HoldTask::started, 1);
  // Kept only to compare addresses: the same Scene object afterwards means that it wasn't unloaded
  // and loaded again.
  engine::Scene* other = engine.Scenes().GetScene("Other");
  kernel->EnterScene(2);  // accepted during the enter tasks: already loaded, entered again
  EXPECT_FALSE(log.Contains("EnterScene ignored"));
  Frames(3);  // Other's exit tasks first
  EXPECT_EQ(engine.Scenes().GetScene("Other"), other) << "not loaded again";
  EXPECT_EQ(HoldTask::started, 2);
  // Other is now both the current and the previous scene.
  EXPECT_EQ(kernel->previousScene()->sceneName, "Other");
}

TEST_F(KernelTest, ASceneChangeFreesUnusedAssetsAfterTheExitTasksEvenIntoALoadedScene) {
  struct Note {
    std::string text;
  };
  Kernel* kernel = Boot(KernelScene("Task"));
  Frames(3);
  kernel->EnterScene(2);
  HoldTask::last->Complete();
  Frames(3);
  ASSERT_FALSE(kernel->changingMainScene());

  engine::Resources& resources = engine.GetResources();
  resources.SetRoot(temp.Path());
  ASSERT_TRUE(engine::AtomicWriteFile(temp / "kept.txt", "kept"));
  ASSERT_TRUE(engine::AtomicWriteFile(temp / "dropped.txt", "dropped"));
  resources.RegisterLoader<Note>([](const engine::TextAsset& a) { return std::make_shared<Note>(Note{a.text}); });
  auto kept = resources.Load<Note>("kept");
  // The returned pointer dies with this statement, so afterwards only the cache holds "dropped",
  // while kept goes on holding the other note. That difference takes the count from 2 to 1.
  ASSERT_NE(resources.Load<Note>("dropped"), nullptr);
  ASSERT_EQ(resources.CachedCount(), 2u);

  engine::Scene* other = engine.Scenes().GetScene("Other");
  kernel->EnterScene(2);  // Other again: it is loaded
  EXPECT_EQ(resources.CachedCount(), 2u) << "Other's exit tasks come first";
  Frames(3);
  EXPECT_EQ(resources.CachedCount(), 1u) << "only what nothing else holds is freed";
  EXPECT_EQ(resources.Load<Note>("kept"), kept);
  EXPECT_EQ(engine.Scenes().GetScene("Other"), other) << "not loaded again";
  EXPECT_EQ(HoldTask::started, 2) << "and entered";
}

TEST_F(KernelTest, RestartSceneDropsARunningChangeAndEntersThePreviousScene) {
  Kernel* kernel = Boot(KernelScene("Task"));
  Frames(3);
  kernel->EnterScene(1);
  Frames(6);
  ASSERT_EQ(kernel->currentScene()->sceneName, "Main");
  kernel->EnterScene(2);  // Main's exit tasks first: the change is still locked
  ASSERT_TRUE(kernel->enterMainSceneLocked());
  // During the change into Other the previous scene is Main, so the restart leads back there. It
  // gets past the lock that would refuse an EnterScene.
  kernel->RestartScene();
  EXPECT_FALSE(log.Contains("EnterScene ignored"));
  EXPECT_EQ(kernel->currentScene()->sceneName, "Main");
  Frames(6);
  EXPECT_FALSE(Loaded("Other")) << "the dropped change never loaded its scene";
  EXPECT_TRUE(Loaded("Main"));
  EXPECT_EQ(HoldTask::started, 0);
  EXPECT_FALSE(kernel->changingMainScene());
  EXPECT_FALSE(kernel->enterMainSceneLocked());

  kernel->EnterScene(2);
  Frames(3);
  ASSERT_EQ(HoldTask::started, 1);
  HoldTask::last->Complete();
  Frames(3);
  kernel->RestartScene();  // no change running: back to Main
  Frames(6);
  EXPECT_EQ(kernel->currentScene()->sceneName, "Main");
  EXPECT_TRUE(Loaded("Main"));
  EXPECT_FALSE(Loaded("Other"));
}

TEST_F(KernelTest, AFailureWhileEnteringTheCurrentSceneIsReportedAsAWarning) {
  // Replaces the Main.json written by SetUp, which works because Boot hasn't loaded anything yet.
  Write("Main", SceneWithController("Main", "ThrowOnStopTask", "Task"));
  Kernel* kernel = Boot();
  ASSERT_NE(kernel, nullptr);
  Frames(12);
  EXPECT_EQ(kernel->currentScene()->sceneName, "Main");
  // The text after the colon is the message of the exception thrown in ThrowOnStopTask. Main stays
  // the current scene although entering it failed.
  EXPECT_TRUE(log.Contains("Unable to enter current scene from kernel: reset failed"));
}

TEST_F(KernelTest, TaskSetSceneContextHandsItsContainerToTheInjectionSystem) {
  // Container is static: clearing it first rules out a value from an earlier test, and clearing it
  // at the end leaves no pointer into this fixture's context.
  InjectionSystem::UpdateContext(nullptr);
  Kernel* kernel = Boot(KernelScene("TaskSetSceneContext"));
  Frames(2);
  EXPECT_EQ(InjectionSystem::Container, &contexts.ContextOf(kernel->GetGameObject().GetScene()).Container());
  InjectionSystem::UpdateContext(nullptr);
  EXPECT_EQ(InjectionSystem::Container, nullptr);
}

TEST_F(KernelTest, SceneLoadFollowsTheLoadTypeAndEndsAtFullProgress) {
  struct Case {
    LOAD_TYPE type;
    bool keepsTheOthers;
    bool overFrames;
  };
  // An additive type keeps the other scenes, and an async type needs frames; the four cases cover
  // each combination.
  for (const Case& c : {Case{LOAD_TYPE::SYNC, false, false}, Case{LOAD_TYPE::ADDITIVE_SYNC, true, false},
                        Case{LOAD_TYPE::ASYNC, false, true}, Case{LOAD_TYPE::ADDITIVE_ASYNC, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Drops the scenes of the case before, so that finding Base or Extra loaded says something
    // about this case only.
    for (engine::Scene* loaded : engine.Scenes().LoadedScenes()) engine.Scenes().UnloadScene(*loaded);
    Frames(1);
    engine.Scenes().CreateScene("Base");
    SceneModel scene{"Extra", 3, "", c.type, 0.5f};
    int host = 0;
    // The routine works on the local scene through a pointer, so it has to end within this pass of
    // the loop. Synchronous types are already done when Start returns.
    auto load = engine.Routines().Start(&host, SceneLoad::LoadScene(engine.Scenes(), &scene));
    EXPECT_EQ(load.IsRunning(), c.overFrames);
    std::vector<float> progress;
    // Sampled before each frame: 0, then 0.5, and after the second frame the load is over, so 1 is
    // checked separately. The limit of 5 keeps a load that never ends from hanging the test.
    for (int i = 0; i < 5 && load.IsRunning(); ++i) {
      progress.push_back(scene.loadProgress);
      Frames(1);
    }
    EXPECT_FALSE(load.IsRunning());
    EXPECT_FLOAT_EQ(scene.loadProgress, 1.0f);
    EXPECT_TRUE(Loaded("Extra"));
    EXPECT_EQ(Loaded("Base"), c.keepsTheOthers);
    if (c.overFrames) {
      EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.5f})) << "the load's own progress, frame by frame";
    }
  }
}

// Show makes the screen visible at once, yet the kernel doesn't take that as shown; the test has
// to call MarksLoadingScreenAsShown.
struct FakeLoadingScreen : ILoadingScreen {
  bool visible = false;
  int shows = 0;
  std::vector<float> progress;
  bool IsVisible() const override { return visible; }
  void Show() override {
    ++shows;
    visible = true;
  }
  void Hide() override { visible = false; }
  void SetProgress(float p) override { progress.push_back(p); }
};

TEST_F(KernelTest, LoadingScreenIsWaitedForFedWithProgressAndHidden) {
  Kernel* kernel = Boot(KernelScene("Task"));
  Frames(3);
  FakeLoadingScreen screen;
  kernel->EnterScene(kernel->Settings()->GetSceneById(1), &screen);
  EXPECT_EQ(screen.shows, 1);
  // Five frames are enough to enter Main without a screen, as the refusal test shows, so its
  // absence here proves the wait.
  Frames(5);
  EXPECT_FALSE(Loaded("Main")) << "nothing happens until the screen has finished showing";
  kernel->MarksLoadingScreenAsShown();
  Frames(6);
  EXPECT_TRUE(Loaded("Main"));
  EXPECT_FALSE(screen.visible);
  ASSERT_FALSE(screen.progress.empty());
  EXPECT_FLOAT_EQ(screen.progress.back(), 1.0f);
  EXPECT_NE(std::find(screen.progress.begin(), screen.progress.end(), 0.5f), screen.progress.end());
  // The scene's own progress reads 0 after the change, though the screen was last given 1.
  EXPECT_FLOAT_EQ(kernel->currentScene()->loadProgress, 0.0f);

  FakeLoadingScreen shown;
  shown.visible = true;  // already visible: not shown again, not waited for
  kernel->EnterScene(kernel->Settings()->GetSceneById(2), &shown);
  EXPECT_EQ(shown.shows, 0);
  Frames(3);  // Main's exit tasks, then the load
  EXPECT_TRUE(Loaded("Other"));
}

TEST_F(KernelTest, StopTasksStopsTheStartUpAndTheCurrentScenesTasks) {
  Kernel* kernel = Boot(KernelScene("HoldTask"));
  Frames(2);
  ASSERT_EQ(HoldTask::started, 1);
  // Saved because StartTasks below starts a HoldTask again, which overwrites last.
  HoldTask* boot = HoldTask::last;
  kernel->StopTasks();
  boot->Complete();
  Frames(3);
  EXPECT_FALSE(log.Contains("Unable to enter")) << "the start-up routine was stopped";
  kernel->StartTasks();
  EXPECT_EQ(HoldTask::started, 2);
}

TEST_F(KernelTest, MissingOrMalformedSettingsInTheSceneAreReportedWithTheFile) {
  json scene = KernelScene("Task");
  // Follows KernelScene's layout: object 0 is the kernel, component 2 is DIKernelInstaller and
  // scene 1 is Main.
  scene["objects"][0]["components"][2]["fields"]["settings"]["scenes"][1]["loadType"] = "SIDEWAYS";
  // Boot still expects the load to succeed: bad fields of one component are logged and don't fail
  // the scene.
  Boot(scene);
  EXPECT_TRUE(log.Contains("Kernel.json: fields of 'DIKernelInstaller' on 'Kernel': unknown loadType \"SIDEWAYS\""));
}

}  // namespace
}  // namespace zentaro::core
