#pragma once
// The game's steps in the scene's start-up task graph. A facade that is not installed is
// skipped and the task completes.
#include "game/root/GameServices.h"
#include "game/root/GameSystem.h"
#include "kernel/tasks/Task.h"

namespace zentaro::vexmoor::game {

class TaskInitializeGame final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;
  GameSystem* gameSystem = nullptr;

 protected:
  void DoStart() override;
};

class TaskStartGame final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;
  GameSystem* _vexmoorGameSystem = nullptr;

 protected:
  void DoStart() override;
};

class TaskPauseGame final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;
  GameSystem* gameSystem = nullptr;

 protected:
  void DoStart() override;
};

class TaskDisposeGame final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;
  GameSystem* gameSystem = nullptr;

 protected:
  void DoStart() override;
};

class TaskStartBuildersService final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;
  IGameBuildersService* _gameBuildersService = nullptr;

 protected:
  void DoStart() override;

 private:
  void LoadPeople();
};

class TaskShowHeader final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;
  IGameUIService* _gameUIService = nullptr;

 protected:
  void DoStart() override;
};

class TaskShowMainMenu final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;
  IGameUIService* _gameUIService = nullptr;

 protected:
  void DoStart() override;
};

// Starts the save service from a fresh default document and waits until it has answered.
class TaskLoadPersistentData final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;
  IGameSaveService* _saveService = nullptr;

 protected:
  void DoStart() override;
};

// Hands the loaded document to the modules; must wait for both the load and the game's
// initialisation, which makes the registries the load fills.
class TaskDeserializePersistentData final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;
  IGameSaveService* _saveService = nullptr;

 protected:
  void DoStart() override;
};

class TaskEnableTutorials final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;
  IGameTutorialService* _tutorialsService = nullptr;

 protected:
  void DoStart() override;
};

}  // namespace zentaro::vexmoor::game
