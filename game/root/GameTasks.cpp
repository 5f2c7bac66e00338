/*
 * Turns steps of the game's life into tasks for the start-up graph: each Inject resolves one
 * facade or the game system, and DoStart calls it and completes the task. Steps that end at once
 * complete within DoStart, while loading, deserializing, disposing and the main menu complete from
 * a callback. Their order is not enforced here.
 */
#include "game/root/GameTasks.h"

namespace zentaro::vexmoor::game {

namespace {
// Completes the task once `work` has finished without a failure; a failed step leaves it
// incomplete, so the steps after it never start.
template <class T>
void CompleteWhenDone(T* task, const GameTaskPtr& work) {
  // A null task means there is nothing to wait for, so the step counts as done.
  if (!work) {
    task->Complete();
    return;
  }
  // The work may outlive the scene task, so the callback holds only a weak reference and does
  // nothing once the task is gone.
  engine::WeakRef<T> self(task);
  work->OnDone([self](const GameTask& done) {
    if (T* t = self.Get(); t && done.IsCompleted()) t->Complete();
  });
}
}  // namespace

void TaskInitializeGame::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  gameSystem = injector.TryResolve<GameSystem>();
}

void TaskInitializeGame::DoStart() {
  if (gameSystem) gameSystem->Initialize();
  Complete();
}

void TaskStartGame::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _vexmoorGameSystem = injector.TryResolve<GameSystem>();
}

void TaskStartGame::DoStart() {
  if (_vexmoorGameSystem) _vexmoorGameSystem->StartGame();
  Complete();
}

void TaskPauseGame::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  gameSystem = injector.TryResolve<GameSystem>();
}

void TaskPauseGame::DoStart() {
  if (gameSystem) gameSystem->Pause();
  Complete();
}

void TaskDisposeGame::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  gameSystem = injector.TryResolve<GameSystem>();
}

void TaskDisposeGame::DoStart() {
  // Without a game system there is nothing to tear down, and completing keeps the graph moving.
  if (!gameSystem) {
    Complete();
    return;
  }
  // A failed teardown, including a request made while another is still running, leaves this task
  // incomplete.
  CompleteWhenDone(this, gameSystem->Dispose());
}

void TaskStartBuildersService::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _gameBuildersService = injector.TryResolve<IGameBuildersService>();
}

void TaskStartBuildersService::DoStart() {
  LoadPeople();
  Complete();
}

void TaskStartBuildersService::LoadPeople() {
  if (_gameBuildersService) _gameBuildersService->StartService();
}

void TaskShowHeader::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _gameUIService = injector.TryResolve<IGameUIService>();
}

void TaskShowHeader::DoStart() {
  if (_gameUIService) {
    // The header is shown before it is refreshed, and both calls are made before the task
    // completes.
    _gameUIService->ShowHeader();
    _gameUIService->RefreshHeader();
  }
  Complete();
}

void TaskShowMainMenu::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _gameUIService = injector.TryResolve<IGameUIService>();
}

void TaskShowMainMenu::DoStart() {
  if (!_gameUIService) {
    Complete();
    return;
  }
  // The menu may call back long after DoStart has returned, by which time this task may have been
  // destroyed.
  engine::WeakRef<TaskShowMainMenu> self(this);
  _gameUIService->ShowMainMenu([self] {
    if (TaskShowMainMenu* task = self.Get()) task->Complete();
  });
}


void TaskLoadPersistentData::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _saveService = injector.TryResolve<IGameSaveService>();
}

void TaskLoadPersistentData::DoStart() {
  if (!_saveService) {
    Complete();
    return;
  }
  // The service has to be initialized before Load; this is done here because the game system's
  // Initialize leaves the save service out.
  _saveService->Initialize();
  CompleteWhenDone(this, _saveService->Load());
}

void TaskDeserializePersistentData::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _saveService = injector.TryResolve<IGameSaveService>();
}

void TaskDeserializePersistentData::DoStart() {
  if (!_saveService) {
    Complete();
    return;
  }
  CompleteWhenDone(this, _saveService->Deserialize());
}

void TaskEnableTutorials::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _tutorialsService = injector.TryResolve<IGameTutorialService>();
}

void TaskEnableTutorials::DoStart() {
  // Tutorials are enabled in a step of their own, apart from the Initialize call the game system
  // makes on the same service.
  if (_tutorialsService) _tutorialsService->Enable();
  Complete();
}

}  // namespace zentaro::vexmoor::game
