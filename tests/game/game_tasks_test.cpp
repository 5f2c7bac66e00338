// The save steps of the game's start-up graph.
#include <gtest/gtest.h>

#include "game/root/GameTasks.h"
#include "game/world/city/VexmoorCity.h"
#include "platform/engine/Engine.h"

namespace zentaro::vexmoor::game {
namespace {

// Records the calls in order and answers Load and Deserialize with unfinished tasks, so the test
// decides when and how each one ends.
struct ScriptedSave : IGameSaveService {
  std::vector<std::string> calls;
  GameTaskPtr load = GameTask::Create();
  GameTaskPtr deserialize = GameTask::Create();
  void Initialize() override { calls.push_back("Initialize"); }
  void Save(bool force) override { calls.push_back(force ? "ForceSave" : "Save"); }
  GameTaskPtr Load() override {
    calls.push_back("Load");
    return load;
  }
  GameTaskPtr Deserialize() override {
    calls.push_back("Deserialize");
    return deserialize;
  }
  void Dispose() override {}
};

struct SaveSteps : ::testing::Test {
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  core::TaskManagerSettings settings;
  ScriptedSave save;

  // The save service and settings are set before WaitDependencies, and one frame then lets the
  // step start. The scene keeps the component; the caller gets only a reference.
  template <class T>
  T& Start() {
    T& task = scene.CreateObject("Task").AddComponent<T>();
    task._saveService = &save;
    task.SetSettings(&settings);
    task.WaitDependencies();
    engine.Step(0.02f);
    return task;
  }
};

TEST_F(SaveSteps, LoadStartsFromAFreshDocumentAndWaitsForTheAnswer) {
  auto& task = Start<TaskLoadPersistentData>();
  // Initialize has to come before Load, so that loading doesn't build on an earlier document.
  EXPECT_EQ(save.calls, (std::vector<std::string>{"Initialize", "Load"}));
  EXPECT_FALSE(task.IsCompleted());
  save.load->Complete();
  EXPECT_TRUE(task.IsCompleted());
}

TEST_F(SaveSteps, DeserializeCompletesOnlyWhenTheModulesHaveTheirRecords) {
  auto& task = Start<TaskDeserializePersistentData>();
  EXPECT_EQ(save.calls, std::vector<std::string>{"Deserialize"});
  save.deserialize->Fail("a module's load failed");
  // One more frame gives the step its chance to complete, so the check below shows that a failure
  // really leaves it open.
  engine.Step(0.02f);
  EXPECT_FALSE(task.IsCompleted());  // the steps after it never start
}

}  // namespace
}  // namespace zentaro::vexmoor::game
